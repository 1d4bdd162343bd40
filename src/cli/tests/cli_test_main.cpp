// Test main of the rekol-cli tests: the application object that rekol-cli's
// own main makes, so that RunCliInProcess runs a command line as the
// program does.
#include "res/version.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rekol-cli"));
    QCoreApplication::setApplicationVersion(rekol::ProgramVersion());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
