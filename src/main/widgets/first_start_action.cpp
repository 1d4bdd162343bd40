// The window's first start: the demo group or a file of the user's own.
#include "main/first_start.h"
#include "main/widgets/reports_dlg.h"

namespace rekol {

bool CReportsDlg::OfferFirstStart()
{
    if (!model_.FirstStart())
        return false;
    const QString folder = DemoFolder();
    switch (AskFirstStart(questions_, folder)) {
    case FirstStartChoice::OpenDemo: {
        const DemoGroup demo = PlaceDemoGroup(folder, model_.Session().Today());
        if (demo.failure)
            Messages().Show(*demo.failure);
        else
            OpenGroupPath(demo.path);
        FitToGroup();
        break;
    }
    case FirstStartChoice::OpenFile:
        OpenGroupFile();
        FitToGroup();
        break;
    case FirstStartChoice::Nothing:
        FocusList();
        break;
    }
    return true;
}

} // namespace rekol
