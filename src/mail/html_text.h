#pragma once

#include <QString>

namespace rekol {

// The text an HTML message shows, as plain lines: tags dropped (scripts,
// styles and the head with their contents), character references decoded
// (&nbsp; as a blank), runs of blanks made one, a line break for <br> and
// around every block, and each line inside a <blockquote> begun with "> "
// (once per level, up to eight), as a quoting mail program writes it.
// Linear in the length of the HTML whatever it holds.
QString HtmlToText(const QString& html);

} // namespace rekol
