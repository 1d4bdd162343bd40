/*
 * Returns REKOL_SETTINGS when it is set and non-empty, otherwise rekol/rekol.ini under the generic
 * writable configuration location.
 */
#include "settings/settings_path.h"

#include <QStandardPaths>

namespace rekol {

QString DefaultSettingsPath()
{
    const QString chosen = qEnvironmentVariable("REKOL_SETTINGS");
    if (!chosen.isEmpty())
        return chosen;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/rekol/rekol.ini");
}

} // namespace rekol
