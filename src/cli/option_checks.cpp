/*
 * Checks a command's parsed options before it runs and returns the first reason found as text.
 * Repeats are checked across all given options first. Then each declared option gets its number
 * check, followed by its required check.
 */
#include "cli/option_checks.h"

#include <QRegularExpression>

namespace rekol::cli {
namespace {

bool IsWrittenAs(const QString& text, NumberSyntax syntax)
{
    // Anchored at both ends: a trailing line break is not a digit either.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    static const QRegularExpression decimal(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+\\.?[0-9]*|\\.[0-9]+")));
    return (syntax == NumberSyntax::Digits ? digits : decimal).match(text).hasMatch();
}

bool IsInRange(const QString& text, const NumberRule& rule)
{
    // Decimal values have no range; only their form is checked.
    if (rule.syntax == NumberSyntax::Decimal)
        return true;
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt reports failure on overflow, so a very long digit string is out of range rather than
    // wrapped.
    return ok && value >= rule.low && value <= rule.high;
}

} // namespace

QString CheckOptions(const QCommandLineParser& parser, const Command& command)
{
    const QStringList given = parser.optionNames();
    for (const QString& name : given) {
        // optionNames lists a name once for each time it was given, so a count above one means a
        // repeat.
        if (given.count(name) > 1)
            return QStringLiteral("%1 given twice").arg(OptionWord(name));
    }
    for (const CommandOption& o : command.options) {
        const QString name = o.option.names().first();
        if (o.number && parser.isSet(name)) {
            const QString text = parser.value(name);
            if (!IsWrittenAs(text, o.number->syntax) || !IsInRange(text, *o.number))
                return QStringLiteral("%1 needs %2, not \"%3\"").arg(OptionWord(name), o.number->need, text);
        }
        if (o.required && parser.value(name).isEmpty())
            return QStringLiteral("%1 needs %2 %3").arg(command.name, OptionWord(name), o.option.valueName());
    }
    return {};
}

} // namespace rekol::cli
