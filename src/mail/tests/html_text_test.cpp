#include "mail/html_text.h"
#include "testing/cpu_time.h"

#include <gtest/gtest.h>

using namespace rekol;

namespace {

TEST(HtmlTextTest, TheTextAMailProgramShows)
{
    struct Case {
        const char* name;
        const char* html;
        const char* text;
    };
    const Case cases[] = {
        {"tags dropped, blanks made one", "<p>10   <b>horas</b>\n\n y 2 <i>estudios</i></p>", "10 horas y 2 estudios"},
        {"line breaks and blocks", "uno<br>dos<BR/>tres<div>cuatro</div>cinco<p>seis</p>",
         "uno\ndos\ntres\ncuatro\ncinco\nseis"},
        {"no more than one empty line", "a<br><br><br><br>b", "a\n\nb"},
        {"character references", "10&nbsp;horas &amp; 2 estudios b&iacute;blicos &#8211; &#x2014; &lt;ok&gt; &quot;",
         "10 horas & 2 estudios bíblicos – — <ok> \""},
        {"a reference without its semicolon", "particip&eacute este mes", "participé este mes"},
        {"references that stand for nothing", "&bogus; &#0; &#xD800; &#1114112; & amp",
         "&bogus; \uFFFD \uFFFD \uFFFD & amp"},
        {"scripts, styles and the title hidden",
         "<html><head><title>Informe</title><style>p{color:red}</style><script>var h = '99 horas';</script></head>"
         "<body>3 horas</body></html>",
         "3 horas"},
        {"comments hidden", "3 <!-- 99 horas -->horas<!-- never closed 44 h", "3 horas"},
        {"a quotation marked as quoting programs mark it",
         "<div>10 horas</div><div class=\"gmail_quote\">El lun, Rekol escribi&oacute;:<br>"
         "<blockquote>Por favor env&iacute;e<br>su informe<blockquote>anterior</blockquote></blockquote></div>",
         "10 horas\nEl lun, Rekol escribió:\n> Por favor envíe\n> su informe\n> > anterior"},
        {"a table read across", "<table><tr><td>Horas</td><td>10</td></tr><tr><td>Estudios</td><td>2</td></tr></table>",
         "Horas 10\nEstudios 2"},
        {"attributes with '>' inside quotes", "<a title=\"a > b\" href='x>y'>5 h</a>", "5 h"},
        {"a '<' that begins no tag", "menos de 5 < 6 horas", "menos de 5 < 6 horas"},
        {"preformatted text keeps its lines", "<pre>Horas:    10\nEstudios:  2</pre>", "Horas:    10\nEstudios:  2"},
        {"a tag never closed", "5 horas <span title=\"sin fin", "5 horas"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlToText(QString::fromUtf8(c.html)).toStdString(), c.text) << c.name;
}

TEST(HtmlTextTest, HostileHtmlTakesLinearTime)
{
    const struct {
        const char* name;
        QString html;
    } cases[] = {
        {"quotations 20,000 deep",
         QStringLiteral("<blockquote>").repeated(20000) + QStringLiteral("x<br>").repeated(20000)},
        {"unclosed scripts", QStringLiteral("<script>").repeated(20000)},
        {"unclosed comments", QStringLiteral("<!--").repeated(20000)},
        {"unclosed references", QStringLiteral("&").repeated(100000)},
        {"attribute quotes", QStringLiteral("<a b='").repeated(20000)},
    };
    for (const auto& c : cases) {
        const long long start = test::ThreadCpuMilliseconds();
        const QString text = HtmlToText(c.html);
        // Well under a second; work growing with the square of the length
        // would take minutes.
        EXPECT_LT(test::ThreadCpuMilliseconds() - start, 5000) << c.name;
        EXPECT_LE(text.size(), 10 * c.html.size()) << c.name;
    }
    const QString deep = HtmlToText(QStringLiteral("<blockquote>").repeated(50) + QStringLiteral("x"));
    EXPECT_EQ(deep, QStringLiteral("> ").repeated(8) + u'x') << "the marks stop growing";
}

} // namespace
