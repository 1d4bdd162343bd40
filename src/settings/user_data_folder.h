#pragma once

#include <QString>

namespace rekol {

// Where the program keeps what belongs to the user rather than to a group
// file: "rekol" in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share).
QString UserDataFolder();

// The group file's name without its extension, as a file name: letters,
// digits, "-", "_" and "." kept (no leading "."), any other character "_",
// cut to 40 bytes; "_" for a name with nothing left.
QString SafeGroupName(const QString& groupPath);

// The folder of UserDataFolder() that holds what the program keeps about one
// group file (recovery copies, drafts): SafeGroupName, "-" and the first 12
// hex digits of the SHA-256 of the file's absolute path with
// symbolic links resolved. The same file reached by another path (a link, a
// relative path) has the same folder; two files of the same name have two.
// A path whose file, or whose folders, are missing now resolves as far as
// they exist, and a link whose target is gone still leads there, so that a
// drive taken away and brought back keeps the folder's name.
QString GroupDataFolder(const QString& groupPath);

// Makes the folder `path` and those above it that are missing, each new one
// readable by the user only (0700): what they hold are the user's reports.
// False with the reason in `error` when it cannot.
bool MakePrivateFolders(const QString& path, QString* error = nullptr);

} // namespace rekol
