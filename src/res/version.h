#pragma once

#include <QString>

namespace rekol {

// The program's version, set once in the top-level CMakeLists.txt.
QString ProgramVersion();

} // namespace rekol
