/*
 * Hands the note to the rules, records whether it went unstored, and drops any held draft unless
 * the text failed.
 */
#include "entry/note_editor.h"

namespace rekol {

NoteKept NoteEditor::Keep(const QString& text, int h)
{
    NoteKept kept = rules_.KeepNote(text, h);
    refused_ = kept.failure.has_value() || kept.stored == NoteStored::Refused;
    if (!kept.failure)
        held_.reset();
    return kept;
}

} // namespace rekol
