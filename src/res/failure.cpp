#include "res/failure.h"
#include "res/string_table.h"

namespace rekol {

Failure Failure::Plain(const QString& text, MessageIcon icon)
{
    Failure failure;
    failure.icon = icon;
    failure.plain = text;
    return failure;
}

QString Failure::Text() const
{
    if (message == 0)
        return plain;
    // One pass, as FormatMessage does: a "%2" inside an argument stays as it is.
    const QString text = LoadResString(message);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype k = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        if (text[i] == u'%' && k >= 1 && k <= arguments.size()) {
            out += arguments[k - 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace rekol
