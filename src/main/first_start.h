#pragma once

#include "res/failure.h"

#include <QDate>
#include <QString>

#include <optional>

namespace rekol {

class Questions;

// What a start with no group file named and none remembered offers instead
// of an empty window.
enum class FirstStartChoice { OpenDemo, OpenFile, Nothing };

// Asks whether to open the demo group, kept in `demoFolder`, or a file of
// the user's own; Escape chooses neither.
FirstStartChoice AskFirstStart(Questions& ask, const QString& demoFolder);

// The folder the demo group is kept in: "Rekol" among the user's documents,
// where the user sees it, and with it the results file and the exports
// written beside the group.
QString DemoFolder();

// The demo group's file in `folder`, or why it could not be had.
struct DemoGroup {
    QString path;
    std::optional<Failure> failure;
};

// Makes the demo group for `today` in `folder` (made too where missing). A
// demo file already there is kept as it is, to be opened: it may hold the
// reports the user entered.
DemoGroup PlaceDemoGroup(const QString& folder, QDate today);

} // namespace rekol
