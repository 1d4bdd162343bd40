/*
 * Returns the build's version string, taken from the REKOL_VERSION macro.
 */
#include "res/version.h"

namespace rekol {

QString ProgramVersion() { return QStringLiteral(REKOL_VERSION); }

} // namespace rekol
