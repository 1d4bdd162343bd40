/*
 * Holds three fixed word lists, each split on spaces: Spanish-only words, English-only words and
 * words spelt alike in both. Foreign uses them to find, in one text, the words that belong only to
 * the language other than the one given. It first returns nothing when the trimmed text is part of
 * one of the `data` texts. Otherwise it blanks out the `data` texts, the mnemonic '&'s and the
 * patterns that are no language's words. It then matches the remaining letter runs, lowercases
 * them and splits hyphenated ones, keeping each part found in the other language's list and not in
 * the shared list.
 */
#include "main/widgets/tests/language_words.h"

#include <QRegularExpression>

namespace rekol::test {
namespace {

// Words of the program's texts and of everyday Spanish that English does
// not have.
const QStringList kSpanish = QString::fromUtf8(
    "informe informes informó informar informado informaron publicador publicadores mes meses hora horas grupo "
    "archivo archivos correo electrónico enviar envíe enviado enviados envío nombre apellido teléfono cerrar "
    "imprimir impresora cancelar aceptar ayuda ayudas marcar nota notas precursor precursores especial "
    "especiales participó participaron ministerio sin de del el la los las que para con por una un y sí cursos "
    "bíblicos estudio estudios crédito tardío salir descargar secretario lista recoger página páginas versión "
    "acerca servidor dirección contraseña usuario buzón respuesta respuestas cambio cambios deshacer rehacer "
    "copia resumen historial exportar año servicio mensaje prueba gracias está hay puede guardar abrir "
    "memoria insuficiente entero número escriba disponible ningún ninguna recordatorio recordatorios todos "
    "modos faltan falta solo lectura leer escribir programa otro abierto uso proceso en al su sus se lo le "
    "más menos activo inactivo anciano siervo hermano auxiliar indefinido aviso sucursal resultados "
    "configurar nuevo carpeta enero febrero marzo abril mayo junio julio agosto septiembre octubre noviembre "
    "diciembre cambiar entrar cero semana dos tres cuatro cinco diez").split(u' ');

// The same for English.
const QStringList kEnglish = QString::fromUtf8(
    "report reports reported publisher publishers month months hour hours group file files mail send sent "
    "name surname telephone close print printer cancel accept help dial notes pioneer pioneers special "
    "participated ministry without of the and for with yes studies study bible credit late exit open "
    "secretary list collection form page pages version about server address mailbox replies reply changes "
    "undo redo copy summary history export year service message test thanks please is could couldn't cannot "
    "memory low bad failed enter integer positive between available nobody reminder reminders missing "
    "only read write writing program another in process to on has have was were this that there not "
    "more less active inactive elder servant brother auxiliary indefinite warning branch results set up "
    "new folder january february march april may june july august september october november december "
    "change zero week two three four five ten").split(u' ');

// Spelt alike in both, so in neither list: a text may hold them in either.
const QStringList kShared = QString::fromUtf8(
    "no regular irregular total normal error general local ok e-mail email video videos rekol a "
    "ministerial final").split(u' ');

} // namespace

// Only "en" selects English; any other code, "es" or one the program does not know, gets the
// Spanish list.
const QStringList& LanguageWords::OnlyIn(const QString& language)
{
    return language == QLatin1String("en") ? kEnglish : kSpanish;
}

const QStringList& LanguageWords::SharedWords() { return kShared; }

// The other language is chosen the same way as in OnlyIn: "en" is checked against the Spanish
// words, and anything else against the English ones.
QStringList LanguageWords::Foreign(const QString& text, const QString& language, const QStringList& data)
{
    QString kept = text;
    for (const QString& words : data) {
        // A form prints a long note on two lines.
        if (words.contains(text.trimmed()))
            return {};
        // Each occurrence becomes one space so the words on either side cannot join. With
        // kServerWords as data, "El servidor respondió: 550 5.1.1 Mailbox unknown" keeps only "El
        // servidor respondió:", and "mailbox" is no longer found.
        kept.replace(words, QStringLiteral(" "));
    }
    kept.remove(QLatin1Char('&')); // a mnemonic splits no word
    // Built once. Each match is replaced by a space further down: a run with '/' or '@' (path,
    // URL, address), a token ending in ".k" and two digits, a "[Section]", a "key=value", a
    // "--option" and a key name in brackets.
    static const QRegularExpression noWords[] = {
        QRegularExpression(QStringLiteral("\\S*[/@]\\S*")),
        QRegularExpression(QStringLiteral("\\S*\\.k\\d\\d\\b")),
        QRegularExpression(QStringLiteral("\\[\\w+\\]")),
        QRegularExpression(QStringLiteral("\\b\\w+=\\S*")),
        QRegularExpression(QStringLiteral("--[\\w-]+")),
        // A key as the keyboard names it: "Entrar (Enter)", "Omitir (Supr)".
        QRegularExpression(QStringLiteral("\\((?:Enter|Intro|Del|Supr|Esc|Space|Espacio|F\\d+)\\)")),
    };
    // The patterns run after the '&' removal, so "Ser&vidor" is already "Servidor" and is matched
    // as one word.
    for (const QRegularExpression& pattern : noWords)
        kept.replace(pattern, QStringLiteral(" "));

    const QStringList& other = OnlyIn(language == QLatin1String("en") ? QStringLiteral("es") : QStringLiteral("en"));
    // A word starts and ends with a letter and may hold letters, combining marks, straight or
    // curly apostrophes and hyphens in between; a single letter is a word too. "couldn't" stays
    // whole, and digits split words, so "5.1.1" yields none.
    static const QRegularExpression word(QStringLiteral("\\p{L}[\\p{L}\\p{M}'’-]*\\p{L}|\\p{L}"));
    QStringList foreign;
    for (QRegularExpressionMatchIterator it = word.globalMatch(kept); it.hasNext();) {
        // Lowercased to match the lists, so "Report" is found as "report".
        const QString w = it.next().captured().toLower();
        // Shared words are skipped before splitting. "E-mail" is shared, so "E-mail - %1" shown in
        // Spanish gives nothing, although its part "mail" is in the English list.
        if (kShared.contains(w))
            continue;
        // "read-only" is read as "read" and "only".
        const QStringList parts = w.contains(u'-') ? w.split(u'-', Qt::SkipEmptyParts) : QStringList{w};
        for (const QString& part : parts) {
            // A part is dropped if it is a shared word, even when the word as a whole was not.
            if (other.contains(part) && !kShared.contains(part))
                foreign.append(part);
        }
    }
    // Parts are returned in the order they appear, and a word found twice is listed twice.
    return foreign;
}

} // namespace rekol::test
