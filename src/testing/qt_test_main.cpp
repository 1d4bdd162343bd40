// Test main for tests that need a QApplication: runs headless unless a
// platform is chosen, keeps the user's data folder out of reach, and fails a
// test on a modal window it does not wait for.
#include "testing/data_home.h"
#include "testing/modal_watcher.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the program keeps for the user (recovery copies, drafts) goes
    // to a folder of this run's own.
    const rekol::test::TemporaryDataHome dataHome;
    QApplication app(argc, argv);
    rekol::test::GuardModalWindows();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
