#pragma once

#include "res/failure.h"

#include <QString>

#include <optional>

namespace rekol {

// Whether the paths `a` and `b` lead to one file: the same device and inode
// when both exist, else the same path once made absolute with symbolic links
// followed (a link to a file not yet made leads to that file's name). An
// empty path names no file.
bool NamesSameFile(const QString& a, const QString& b);

// Why `output` must not be written while the group of `groupPath` is open
// (message 2600): it is the group file itself, however its name is spelled,
// and a PDF, a trace, a spreadsheet or a results file written there would
// replace the group. None when it may be written.
std::optional<Failure> OutputOverGroup(const QString& output, const QString& groupPath);

} // namespace rekol
