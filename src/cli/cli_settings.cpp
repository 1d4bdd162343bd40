/*
 * Chooses the settings file a command reads: the --settings value when given, else the default
 * path.
 */
#include "cli/cli_settings.h"

#include "settings/settings_path.h"

namespace rekol::cli {

QString SettingsPathFor(const CliArgs& args)
{
    return args.values.value(QStringLiteral("--settings"), DefaultSettingsPath());
}

} // namespace rekol::cli
