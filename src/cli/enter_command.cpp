#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/publisher_json.h"
#include "entry/entry_logic.h"
#include "res/string_table.h"

namespace rekol::cli {
namespace {

// The main window's side of an entry; without a window there are no status
// lines to refresh.
class CliEntryOwner : public EntryOwner {
public:
    explicit CliEntryOwner(MessageSink& messages) : messages_(messages) {}

    void SetLastRegistered(const QString& name) override { lastRegistered = name; }
    void UpdateStatus() override {}
    void ShowFailure(const Failure& failure) override { messages_.Show(failure); }

    QString lastRegistered;

private:
    MessageSink& messages_;
};

int Refuse(const QString& why)
{
    PrintError(why);
    return ExitRefused;
}

QString NotShown(const QString& option, const QString& box)
{
    return QStringLiteral("%1: the box \"%2\" is not shown for this publisher and month").arg(option, box);
}

// Sets a check box to `state` by clicking it when it differs, as a person
// would; false when the box is not shown.
bool SetCheckBox(EntryLogic& entry, int id, bool state)
{
    if (!entry.Control(id).visible)
        return false;
    if (entry.Control(id).checked != state) {
        entry.SetFocus(id);
        if (id == IdcAuxPioneer)
            entry.ClickAuxPioneer();
        else
            entry.ClickParticipated();
    }
    return true;
}

// Goes into a number box as Tab does (its text selected), types `text`
// through the box's filter and leaves it as Tab does; false when the box is
// not shown.
bool TypeInto(EntryLogic& entry, int id, const QString& text)
{
    if (!entry.Control(id).visible)
        return false;
    entry.SetFocus(id);
    for (QChar c : text)
        entry.TypeChar(id, c);
    entry.Tab(true);
    return true;
}

constexpr QLatin1String kMonth("month");
constexpr QLatin1String kParticipated("participated");
constexpr QLatin1String kAux("aux");
constexpr QLatin1String kHours("hours");
constexpr QLatin1String kStudies("studies");
constexpr QLatin1String kNote("note");

CommandOption BitOption(const QString& name, const QString& description)
{
    return {QCommandLineOption(name, description, QStringLiteral("0|1")),
            NumberRule{NumberSyntax::Digits, 0, 1, QStringLiteral("0|1")}};
}

// The text is typed into the box as it stands, so only its form is checked.
CommandOption BoxOption(const QString& name, const QString& description, const QString& valueName)
{
    return {QCommandLineOption(name, description, valueName),
            NumberRule{NumberSyntax::Decimal, 0, 0, QStringLiteral("digits with at most one \".\"")}};
}

class EnterCommand : public Command {
public:
    EnterCommand()
        : Command(QStringLiteral("enter"), QStringLiteral("enter one report as the entry dialog does, save FILE"))
    {
        options = {
            PublisherOption(),
            MonthOption(),
            BitOption(kParticipated, QStringLiteral("set the participation box to that state")),
            BitOption(kAux, QStringLiteral("set the \"Precursor Auxiliar\" box to that state")),
            BoxOption(kHours, QStringLiteral("type H into the hours box"), QStringLiteral("H")),
            BoxOption(kStudies, QStringLiteral("type N into the studies box"), QStringLiteral("N")),
            {QCommandLineOption(kNote, QStringLiteral("store TEXT as the month's note"), QStringLiteral("TEXT"))},
        };
        groupListFileOnly = true;
        locksGroup = true;
    }

    int Execute(Invocation& run) override;
};

} // namespace

std::unique_ptr<Command> MakeEnterCommand() { return std::make_unique<EnterCommand>(); }

int EnterCommand::Execute(Invocation& run)
{
    GroupData& group = run.group;
    const int i = *run.Number(QStringLiteral("publisher"));
    const std::optional<int> month = run.Number(kMonth);
    const std::optional<int> participated = run.Number(kParticipated);
    const std::optional<int> aux = run.Number(kAux);
    const std::optional<QString> hours = run.Text(kHours);
    const std::optional<QString> studies = run.Text(kStudies);
    const std::optional<QString> note = run.Text(kNote);
    if (!IsRecordInRange(group, i))
        return ExitUsage;

    CliEntryOwner owner(run.sink);
    EntryLogic entry(group, owner, i);
    entry.Open();
    if (month && *month != entry.EntryMonth()) {
        entry.OpenMonthList();
        entry.SelectMonth(*month);
        entry.CloseMonthList();
    }
    if (aux && !SetCheckBox(entry, IdcAuxPioneer, *aux == 1))
        return Refuse(NotShown(OptionWord(kAux), entry.Control(IdcAuxPioneer).text));
    if (participated)
        SetCheckBox(entry, IdcParticipated, *participated == 1);
    if (hours && !TypeInto(entry, IdcHours, *hours))
        return Refuse(NotShown(OptionWord(kHours), entry.Control(IdcLabelHours).text));
    if (studies && !TypeInto(entry, IdcStudies, *studies))
        return Refuse(NotShown(OptionWord(kStudies), entry.Control(IdcLabelStudies).text));
    if (note) {
        entry.OpenNoteEditor();
        entry.SetEditText(IdcNoteEdit, *note);
        entry.PressEnter();
        // The reason has been shown: a character the file cannot hold, or a
        // full note table when the month was shown.
        if (entry.NoteRefused())
            return ExitRefused;
    }
    // The OK button, clicked.
    entry.SetFocus(IdcOk);
    entry.OnEnter();
    if (!entry.Stored())
        return ExitRefused;

    const SaveResult saved = run.groupFile.Save(group, ChangedFile::Refuse);
    switch (saved.outcome) {
    case SaveBack::Saved:
        break;
    case SaveBack::NotSaved:
        run.sink.Show(*saved.failure);
        return ExitRefused;
    case SaveBack::ChangedOnDisk:
        return Refuse(QStringLiteral("%1 has changed on disk since it was loaded (another program wrote it); "
                                     "nothing was written")
                          .arg(run.file));
    }
    PrintJson(PublisherJson(group, i, entry.EntryMonth()));
    return ExitOk;
}

} // namespace rekol::cli
