#pragma once

#include <QString>

namespace rekol {

// Why a reply's figures were not understood.
enum class ReplyDoubt {
    None,          // understood
    NoFigures,     // neither hours or studies above 0 nor a phrase of not participating
    Contradiction, // hours or studies above 0 and a phrase of not participating
    TwoHours,      // two different hours figures
    TwoStudies,    // two different studies figures
    StrayNumber,   // a number that is neither hours nor studies (a year, 1900-2099, aside)
    Ambiguous,     // a number that may be read as hours or as studies
    Absurd,        // a figure with a sign, several decimal points or more than two decimals,
                   // hours above 744 (a month's), studies above 99 or with decimals
};

// What a reply says, as far as it is understood.
struct ReplyFigures {
    ReplyDoubt doubt = ReplyDoubt::NoFigures;
    bool participated = false; // meaningful when understood
    QString hours;             // digits with at most one '.' ("10", "2.5"); empty when no hours were said
    int studies = 0;           // 0 also when no studies were said
    QString note;              // the rest of the line after "Nota:", "Note:" or "Comentario:", kept whatever else

    bool understood() const { return doubt == ReplyDoubt::None; }
};

// Reads the figures of a reply's own text (OwnText), case and accents aside:
// - hours: a number (digits, at most one '.' or ',' as decimal point)
//   directly before or after "horas", "hora", "hrs", "hr", "h", "hours",
//   "hour", with blanks, ':' or '=' between or nothing ("10h");
// - studies: a number before or after "estudios", "estudio", "cursos",
//   "curso", "studies", "study" (these optionally followed by "bíblicos" or
//   "bíblico", or preceded by "bible");
// - not participated: "no participé", "no prediqué", "no salí", "no pude
//   salir", "sin actividad", "did not participate", "didn't participate",
//   "no activity", "no ministry";
// - the note: the rest of the line after "Nota:", "Note:" or "Comentario:"
//   (its numbers are the note's, not figures); several such lines are
//   joined with a blank.
// The lines of a forwarded message's header ("De:", "From:", "Date:",
// "Fecha:", "Enviado:", "Sent:", "Para:", "To:", "Cc:", "Asunto:",
// "Subject:") hold no figures.
// A number next to two words is bound where the other numbers leave room
// ("horas 10 estudios 2"). Participated is true with hours or studies above
// 0, false with a phrase of not participating and no figure above 0;
// anything else, and every doubt above, is not understood: nothing is
// guessed.
ReplyFigures UnderstandReply(const QString& ownText);

} // namespace rekol
