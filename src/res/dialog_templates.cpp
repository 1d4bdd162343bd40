/*
 * Keeps the four dialog layouts as constant tables and finds them by id. Each kTemplates entry
 * ties a dialog's font and style to its control array and, where one exists, its screen-reader
 * names, both as spans into static storage. Texts stay as the Spanish source strings marked with
 * QT_TRANSLATE_NOOP. They are translated in the DialogTemplate context only when ControlText or
 * CaptionText runs.
 */
#include "res/dialog_template.h"
#include "res/string_table.h"

#include <QCoreApplication>

namespace rekol {
namespace {

using K = ControlKind;

// The translations of the template texts are those of this context; the
// Spanish texts are the source texts (QT_TRANSLATE_NOOP marks them for
// lupdate).
constexpr char kContext[] = "DialogTemplate";

// Empty texts skip the lookup and give an empty QString. `text` must not be null; every table
// entry writes "" for no text.
QString Translated(const char* text) { return *text ? QCoreApplication::translate(kContext, text) : QString(); }

// Only the main publisher list uses this style; the entry dialog's month list names its own bits,
// without VScroll or Sort.
constexpr unsigned kListStyle = VScroll | Border | Notify | Sort | NoIntegralHeight;
// Shared by all six edits of the entry dialog: the five number boxes and the note box 163.
constexpr unsigned kEditStyle = AutoHScroll | Border;

constexpr ControlTemplate kAbout[] = {
    {K::Icon, IDC_STATIC, "", 11, 11, 20, 20, StyleNone, false},
    {K::Static, 1000, QT_TRANSLATE_NOOP("DialogTemplate", "Rekol versión 5a"), 40, 10, 91, 8, NoPrefix, false},
    {K::Static, IDC_STATIC, QT_TRANSLATE_NOOP("DialogTemplate", "Copyright © 2025"), 40, 24, 70, 8, StyleNone, false},
    {K::DefPushButton, IDOK, QT_TRANSLATE_NOOP("DialogTemplate", "OK"), 145, 15, 30, 14, StyleNone, false},
    {K::Static, IDC_STATIC, QT_TRANSLATE_NOOP("DialogTemplate", "Consultas: el secretario de su congregación"), 10, 41, 167, 8, StyleNone, false},
};

// Ids are unique only within one dialog: 3, 1000, 1004 and 1005 recur in other tables with other
// meanings. Controls with empty text get their words at run time, and 1003, 1004, 1006 and 1007
// start hidden.
constexpr ControlTemplate kMain[] = {
    {K::DefPushButton, IDOK, QT_TRANSLATE_NOOP("DialogTemplate", "OK"), 138, 135, 171, 14, StyleNone, false},
    {K::PushButton, IDCANCEL, QT_TRANSLATE_NOOP("DialogTemplate", "&Salirse de la aplicación"), 228, 177, 82, 13, StyleNone, false},
    {K::ListBox, 138, "", 10, 10, 118, 139, kListStyle, false},
    {K::AutoCheckBox, 162, QT_TRANSLATE_NOOP("DialogTemplate", "&Limite Lista a 'Sin Informe'"), 148, 101, 154, 10, StyleNone, false},
    {K::AutoCheckBox, 163, QT_TRANSLATE_NOOP("DialogTemplate", "Solo &irregulares e inactivos"), 148, 112, 154, 10, StyleNone, false},
    {K::GroupBox, IDC_STATIC, QT_TRANSLATE_NOOP("DialogTemplate", " Último publicador registrado "), 10, 162, 118, 29, StyleNone, false},
    {K::Static, 133, "", 18, 175, 103, 9, AlignCentre, false},
    {K::PushButton, 3, QT_TRANSLATE_NOOP("DialogTemplate", "&Descargar Listado del Secretario"), 138, 10, 171, 13, StyleNone, false},
    {K::PushButton, 4, QT_TRANSLATE_NOOP("DialogTemplate", "&Enviar informes al Secretario"), 138, 46, 171, 13, StyleNone, false},
    {K::Static, 1000, "", 148, 92, 152, 8, StyleNone, false},
    {K::Static, 1001, "", 148, 75, 152, 8, StyleNone, false},
    {K::Static, 1002, "", 182, 159, 82, 8, AlignCentre, false},
    {K::PushButton, 1003, QT_TRANSLATE_NOOP("DialogTemplate", "&Marcar"), 138, 156, 37, 13, StyleNone, true},
    {K::PushButton, 1004, QT_TRANSLATE_NOOP("DialogTemplate", "> > >"), 272, 156, 37, 13, StyleNone, true},
    {K::PushButton, 1005, QT_TRANSLATE_NOOP("DialogTemplate", "Ayuda"), 137, 177, 84, 13, StyleNone, false},
    {K::EtchedFrame, IDC_STATIC, "", 138, 64, 172, 61, StyleNone, false},
    {K::PushButton, 5, QT_TRANSLATE_NOOP("DialogTemplate", "&Ver o Imprimir Lista para Recoger"), 138, 28, 171, 13, StyleNone, false},
    {K::PushButton, 1006, "", 137, 195, 173, 13, StyleNone, true},
    {K::PushButton, 1007, QT_TRANSLATE_NOOP("DialogTemplate", "Vista &previa del correo electrónico"), 9, 195, 118, 13, StyleNone, true},
};

// The five number edits 139 to 143 share the row at y 55, each under a label 147 to 151 at the
// same x. Button 160 also reads '&OK' but is a plain button, so Enter still presses IDOK.
constexpr ControlTemplate kEntry[] = {
    {K::AutoCheckBox, 1126, QT_TRANSLATE_NOOP("DialogTemplate", "Participó en el ministerio"), 16, 54, 53, 16, TextLeft | CentreBoth | Multiline, false},
    {K::Edit, 139, "", 14, 55, 26, 12, kEditStyle, false},
    {K::Edit, 140, "", 45, 55, 26, 12, kEditStyle, false},
    {K::Edit, 141, "", 76, 55, 26, 12, kEditStyle, false},
    {K::Edit, 142, "", 106, 55, 26, 12, kEditStyle, false},
    {K::Edit, 143, "", 137, 55, 26, 12, kEditStyle, false},
    {K::DefPushButton, IDOK, QT_TRANSLATE_NOOP("DialogTemplate", "&OK"), 212, 81, 54, 14, StyleNone, false},
    {K::PushButton, IDCANCEL, QT_TRANSLATE_NOOP("DialogTemplate", "&Cancelar"), 212, 57, 54, 14, StyleNone, false},
    {K::GroupBox, IDC_STATIC, "", 10, 30, 157, 44, StyleNone, false},
    {K::Static, 146, "", 151, 6, 51, 9, AlignCentre, false},
    {K::Static, 147, "", 14, 42, 25, 10, AlignCentre, false},
    {K::Static, 148, "", 45, 42, 25, 10, AlignCentre, false},
    {K::Static, 149, "", 76, 42, 25, 10, AlignCentre, false},
    {K::Static, 150, "", 106, 42, 25, 10, AlignCentre, false},
    {K::Static, 151, "", 137, 42, 25, 10, AlignCentre, false},
    {K::EtchedFrame, IDC_STATIC, "", 150, 3, 54, 15, StyleNone, false},
    {K::Static, 154, "", 17, 7, 120, 8, StyleNone, false},
    {K::EtchedFrame, IDC_STATIC, "", 10, 3, 133, 15, StyleNone, false},
    {K::Static, 155, "", 128, 22, 74, 8, StyleNone, false},
    {K::Static, 156, "", 10, 22, 109, 8, StyleNone, false},
    {K::ListBox, 158, "", 212, 3, 54, 99, Border | Notify | NoIntegralHeight, false},
    {K::PushButton, 129, "", 10, 81, 118, 14, StyleNone, false},
    {K::GroupBox, IDC_STATIC, "", 10, 101, 256, 41, StyleNone, false},
    {K::Static, 159, "", 15, 110, 245, 28, StyleNone, false},
    {K::PushButton, 160, QT_TRANSLATE_NOOP("DialogTemplate", "&OK"), 65, 81, 50, 14, StyleNone, false},
    {K::PushButton, 3, QT_TRANSLATE_NOOP("DialogTemplate", "&Notas"), 212, 34, 54, 14, StyleNone, false},
    {K::Edit, 163, "", 22, 82, 116, 13, kEditStyle, false},
    {K::Static, 270, "", 214, 6, 46, 10, AlignCentre, false},
    {K::Static, 152, "", 143, 83, 56, 9, AlignCentre, false},
    {K::AutoCheckBox, 1050, QT_TRANSLATE_NOOP("DialogTemplate", "Precursor Auxiliar"), 124, 22, 84, 10, StyleNone, true},
    {K::AutoCheckBox, 1125, QT_TRANSLATE_NOOP("DialogTemplate", "<1h"), 172, 56, 32, 10, StyleNone, false},
    {K::Static, 165, "", 10, 145, 256, 25, StyleNone, false},
    {K::Static, 166, "", 10, 171, 256, 9, StyleNone, false},
};

// The five number boxes take the names of the labels above them; the note
// box and the month list show no label.
constexpr ControlName kEntryNames[] = {
    {139, 147, 0},
    {140, 148, 0},
    {141, 149, 0},
    {142, 150, 0},
    {143, 151, 0},
    {163, 0, IDS_NOTES_HEADING},
    {158, 0, IDS_MONTH_LIST},
};

// The publisher list shows no label of its own, so its accessible name comes from the string
// table.
constexpr ControlName kMainNames[] = {
    {138, 0, IDS_PUBLISHER_LIST},
};

// The frame at 5,3 of 386 by 178 encloses panel 130 at 6,4 of 383 by 173, one unit inside it on
// the left and top.
constexpr ControlTemplate kCollect[] = {
    {K::PushButton, IDCANCEL, QT_TRANSLATE_NOOP("DialogTemplate", "&Cerrar"), 320, 184, 66, 14, StyleNone, false},
    {K::PushButton, 3, QT_TRANSLATE_NOOP("DialogTemplate", "&Imprimir"), 219, 184, 66, 14, StyleNone, false},
    {K::PushButton, 129, QT_TRANSLATE_NOOP("DialogTemplate", "&Configurar Impresora"), 102, 184, 78, 14, StyleNone, false},
    {K::OwnerDrawButton, 130, "", 6, 4, 383, 173, Flat | NoTabStop, false},
    {K::EtchedFrame, IDC_STATIC, "", 5, 3, 386, 178, StyleNone, false},
    {K::PushButton, 1004, QT_TRANSLATE_NOOP("DialogTemplate", "< < <"), 5, 184, 26, 14, StyleNone, false},
    {K::PushButton, 1005, QT_TRANSLATE_NOOP("DialogTemplate", "> > >"), 40, 184, 26, 14, StyleNone, false},
    {K::Static, 1006, "", 5, 201, 386, 8, NoPrefix, false},
};

// The panel the form is drawn on.
constexpr ControlName kCollectNames[] = {
    {130, 0, IDS_FORM_DOCUMENT},
};

// Used by the entry and collect dialogs, which have no system menu and no task-bar entry, unlike
// the main dialog.
constexpr unsigned kChildDialog = DialogVisible | DialogCaption | DialogModalFrame;

// The collect dialog uses an 8-point font, so its dialog units are smaller than the others'. The
// about box lacks DialogVisible, and its name table is an empty span.
constexpr DialogTemplate kTemplates[] = {
    {IDD_ABOUTBOX, QT_TRANSLATE_NOOP("DialogTemplate", "Acerca de Rekol"), "MS Sans Serif", 10, 184, 58, DialogCaption | DialogModalFrame, kAbout, {}},
    {IDD_REKOL_DIALOG, QT_TRANSLATE_NOOP("DialogTemplate", "Informes del Servicio del Campo"), "MS Sans Serif", 10, 320, 213,
     DialogVisible | DialogCaption | DialogSysMenu | DialogModalFrame | DialogAppWindow, kMain, kMainNames},
    {IDD_ENTRY, "", "MS Sans Serif", 10, 275, 183, kChildDialog, kEntry, kEntryNames},
    {IDD_COLLECT, "", "MS Sans Serif", 8, 394, 212, kChildDialog, kCollect, kCollectNames},
};

} // namespace

// A linear scan; the returned pointer points into static storage and stays valid for the whole
// run.
const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate& t : kTemplates) {
        if (t.id == id)
            return &t;
    }
    // An id not in the table, such as 101, ends here, so callers must check for nullptr.
    return nullptr;
}

// Translates on each call, so the text follows whichever translators are installed at that moment.
QString ControlText(const ControlTemplate& control) { return Translated(control.text); }

QString CaptionText(const DialogTemplate& dialog) { return Translated(dialog.caption); }

bool IsTabStop(const ControlTemplate& control)
{
    switch (control.kind) {
    case ControlKind::Static:
    case ControlKind::Icon:
    case ControlKind::GroupBox:
    case ControlKind::EtchedFrame:
    case ControlKind::OwnerDrawButton:
        // Kinds that never take focus answer false, whatever their style bits.
        return false;
    default:
        // Other kinds are tab stops unless they carry NoTabStop; for example, an Edit with
        // kEditStyle gives true.
        return (control.style & NoTabStop) == 0;
    }
}

} // namespace rekol
