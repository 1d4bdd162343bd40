// One language at a time: the program run in each of its languages shows,
// prints and mails no text of the other. The tour collects the texts of the
// dialogs (their controls, titles, tooltips and what a screen reader says),
// the printed form and the preview's table, the results mail and the
// reminder as they are handed to the mail system, the messages of the
// common failures as the window shows them, and every text of the string
// table; LanguageWords finds the other language's words among them.
#include "data/builder/demo_group.h"
#include "data/group_file.h"
#include "form/collection_form.h"
#include "form/recording_device.h"
#include "fs/group_lock.h"
#include "mail/curl_library.h"
#include "mail/smtp_transport.h"
#include "main/widgets/tests/dialog_tour.h"
#include "main/widgets/tests/language_words.h"
#include "res/string_table.h"
#include "services/dialing.h"
#include "services/reminder.h"
#include "services/send_results.h"
#include "testing/fake_transport.h"
#include "testing/languages.h"
#include "testing/recording_sink.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using namespace rekol::test;

namespace {

// The demo group is written with this date in SetUp and read back with it in each Open, so the
// file and the group the window holds agree on the day.
const QDate kToday(2024, 4, 10); // report month March

// The demo group's notes: the overseer's own words, in his language whatever
// the program speaks.
const QStringList kDemoNotes = {QStringLiteral("Asamblea regional"), QStringLiteral("Enviado por correo"),
                                QStringLiteral("15 Escuela de precursores"), QStringLiteral("Enfermo")};
// A server's own words, shown as they are after the program's lead.
const QString kServerWords = QStringLiteral("550 5.1.1 Mailbox unknown");

// One collected text. `text` is what ExpectOneLanguage checks, and `where` only labels a failure
// so the maintainer can find the source.
struct Shown {
    QString where;
    QString text;
};

// Every text the dialog shows in this state, hidden controls aside.
void CollectDialog(const DialogState& s, QList<Shown>& shown)
{
    // Every entry of a tour stop is labelled with the dialog's name and state, for example "name
    // (state) title".
    const QString where = s.dialogName + " (" + s.state + ")";
    QList<QWidget*> widgets = s.dialog.findChildren<QWidget*>();
    // findChildren returns descendants only, so the dialog is put first so that its own tooltip
    // and accessible texts are collected too.
    widgets.prepend(&s.dialog);
    shown.append({where + " title", s.dialog.windowTitle()});
    for (QWidget* w : widgets) {
        // A child counts only if it would be visible when the dialog is, so controls hidden in
        // this state are not checked. The dialog itself is exempt from this check.
        if (w != &s.dialog && !w->isVisibleTo(&s.dialog))
            continue;
        // The label holds the class and the object name, so two unnamed controls of one class
        // share a label.
        const QString name = where + " " + w->metaObject()->className() + " " + w->objectName();
        shown.append({name + " tooltip", w->toolTip()});
        shown.append({name + " accessible name", w->accessibleName()});
        shown.append({name + " accessible description", w->accessibleDescription()});
        shown.append({name + " what's this", w->whatsThis()});
        // These casts are separate ifs, so a widget matching several classes contributes the text
        // of each.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            shown.append({name, button->text()});
        if (auto* label = qobject_cast<QLabel*>(w))
            shown.append({name, label->text()});
        if (auto* box = qobject_cast<QGroupBox*>(w))
            shown.append({name, box->title()});
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            shown.append({name + " placeholder", edit->placeholderText()});
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            // Every row is read, whether or not it is scrolled into view.
            for (int i = 0; i < list->count(); ++i) {
                shown.append({name + " item", list->item(i)->text()});
                shown.append({name + " item tooltip", list->item(i)->toolTip()});
            }
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                shown.append({name + " item", combo->itemText(i)});
        }
        // The tab texts are read from the bar itself, which findChildren reaches like any other
        // child.
        if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                shown.append({name + " tab", tabs->tabText(i)});
        }
    }
}

// The texts of a drawing trace (`text ... "TEXT"`), unquoted.
void CollectTrace(const QString& where, const RecordingDevice& dc, QList<Shown>& shown)
{
    // Only the "text" operations of the trace carry words; the other drawing lines are skipped.
    for (const QByteArray& line : dc.Lines()) {
        if (!line.startsWith("text "))
            continue;
        const qsizetype open = line.indexOf('"');
        // The text runs from the first quote to the last one, so escaped quotes inside it stay in
        // the text.
        QByteArray text = line.mid(open + 1, line.lastIndexOf('"') - open - 1);
        // `\"` is unescaped before `\\`, so `say \"hi\"` becomes `say "hi"`.
        text.replace("\\\"", "\"").replace("\\\\", "\\");
        shown.append({where, QString::fromUtf8(text)});
    }
}

// Each test gets its own temporary directory holding the demo group's file. Every Collect method
// reopens that file, so none of them sees what another one changed.
class LanguageTourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("G5.k09"));
        // ASSERT in SetUp stops the test before any collection if the demo group cannot be
        // written.
        ASSERT_TRUE(MakeDemoGroup(kToday).WriteTo(path));
    }

    // The demo group as the window has it open.
    GroupData Open() const
    {
        GroupData group;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_EQ(GroupFile(path).Read().ApplyTo(group, kToday), LoadStatus::Loaded);
        return group;
    }

    void CollectForm(QList<Shown>& shown) const
    {
        GroupData group = Open();
        CollectionForm form(group);
        // The form prints the month the group reports, not a default.
        form.month = group.reportMonth;
        RecordingDevice paper(600, 600);
        form.Print(paper);
        // The printed page and the preview table are traced on separate devices and labelled
        // apart. Only rows from 0 to RowsPerScreen of the preview are collected.
        CollectTrace(QStringLiteral("printed form"), paper, shown);
        RecordingDevice screen(96, 96);
        form.PaintTable({0, 0, 760, 520}, screen, 0, CollectionForm::RowsPerScreen);
        CollectTrace(QStringLiteral("preview table"), screen, shown);
    }

    void CollectMails(QList<Shown>& shown) const
    {
        const GroupData group = Open();
        // Both sends share one FakeTransport, so `sent` holds the results mail and then the
        // reminder, which the size check after the loop relies on.
        FakeTransport transport;
        RecordingSink messages;
        EXPECT_EQ(SendResults(group, transport, messages).outcome, SendOutcome::Mailed);
        ReminderOptions hint;
        // The reply hint is turned on so the reminder's hint text is collected as well.
        hint.replyHint = true;
        EXPECT_TRUE(SendReminder(group, "ana.ruiz@ejemplo.org", transport, messages, hint).sent);
        for (const MailMessage& mail : transport.sent) {
            // A mail with no subject adds an empty entry.
            shown.append({QStringLiteral("mail subject"), mail.subject.value_or(QString())});
            shown.append({QStringLiteral("mail text"), mail.noteText});
        }
        EXPECT_EQ(transport.sent.size(), 2u);
    }

    // The messages the window shows, with the reasons under them, for the
    // common failures and questions.
    void CollectMessages(QList<Shown>& shown) const
    {
        const GroupData group = Open();
        RecordingSink messages;
        FakeTransport mailed;
        // The notice of a successful send is returned rather than recorded, so it is appended to
        // the sink by hand and checked with the rest.
        messages.messages.append(SendResults(group, mailed, messages).notice);
        // A transport built from default MailSettings, so the messages the window shows for that
        // case reach the sink.
        SmtpTransport unset(MailSettings{});
        SendResults(group, unset, messages);
        FakeTransport refusing;
        refusing.status = MAPI_E_FAILURE;
        // The server's reply is kServerWords, which ExpectOneLanguage passes as data, so the
        // English reply does not fail the Spanish run.
        refusing.reason = ServerReplied(kServerWords);
        SendResults(group, refusing, messages);
        messages.messages.append(SendReminder(group, "ana.ruiz@ejemplo.org", mailed, messages).notice);
        SendReminder(group, "ana.ruiz@ejemplo.org", refusing, messages);
        PreviewReminder(group, messages);

        // A Telephony stub whose answer is switched between the two DialNumber calls, so both the
        // NotAvailable and the BadEntry messages are recorded.
        struct Dialler : Telephony {
            CallRequest RequestMakeCall(const QString&, const QString&) override { return answer; }
            CallRequest answer = CallRequest::NotAvailable;
        } telephony;
        DialNumber(QStringLiteral("555 1234"), QStringLiteral("Ana Ruiz"), telephony, messages, dir.filePath("rekol.ini"));
        telephony.answer = CallRequest::BadEntry;
        DialNumber(QStringLiteral("555 1234"), QStringLiteral("Ana Ruiz"), telephony, messages, dir.filePath("rekol.ini"));

        GroupFileLock holder;
        // The first lock is held with zero wait, and the second Lock on the same path also waits
        // zero, so it fails at once with the busy Failure.
        EXPECT_TRUE(holder.Take(path, std::chrono::milliseconds(0)));
        GroupFile second(path);
        const std::optional<Failure> busy = second.Lock(std::chrono::milliseconds(0));
        EXPECT_TRUE(busy.has_value());
        if (busy)
            messages.ShowFailure(FormatMessage(LoadResString(IDS_READ_ONLY_OPENED), busy->Text()), busy->reason);

        // The arguments "0" and "63" are formatted into the out-of-range message by Text, so the
        // collected text is the one the window would show.
        const Failure failures[] = {
            {.message = IDS_OUT_OF_RANGE, .arguments = {QStringLiteral("0"), QStringLiteral("63")}},
            {.message = IDS_NOT_A_NUMBER},
            {.message = IDS_GROUP_TOO_SMALL},
            {.message = IDS_LOW_MEMORY},
            {.message = IDS_NO_PRINTER},
            {.message = IDS_NO_HDC},
        };
        for (const Failure& failure : failures)
            messages.ShowFailure(failure.Text(), failure.reason);

        // Both the messages and the reasons shown under them are checked.
        for (const QString& text : messages.messages)
            shown.append({QStringLiteral("message"), text});
        for (const QString& reason : messages.reasons)
            shown.append({QStringLiteral("reason"), reason});
    }

    // Declared before `path`. The directory and the group file in it are removed when the fixture
    // is destroyed.
    QTemporaryDir dir;
    QString path;
};

// Fails with every text that holds a word of a language other than
// `language`.
void ExpectOneLanguage(const QList<Shown>& shown, const QString& language)
{
    for (const Shown& s : shown) {
        // The demo notes and the server reply are fixed words that stay the same in every
        // language. They are passed as data, so only the program's own words are judged.
        const QStringList foreign = LanguageWords::Foreign(s.text, language, kDemoNotes + QStringList{kServerWords});
        EXPECT_TRUE(foreign.isEmpty()) << language.toStdString() << ", " << s.where.toStdString() << ": \""
                                       << s.text.toStdString() << "\" has " << foreign.join(", ").toStdString();
    }
}

} // namespace

TEST_F(LanguageTourTest, EveryTextShownPrintedOrMailedIsInTheProgramsLanguage)
{
    // Keyed by language code. TourInEveryLanguage walks every language's dialogs first, and the
    // loop below then reads each language's list.
    QHash<QString, QList<Shown>> dialogs;
    // operator[] creates a language's list on its first stop.
    TourInEveryLanguage([&](const DialogState& s, const QString& language) { CollectDialog(s, dialogs[language]); });
    for (const QString& language : ProgramLanguages()) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_TRUE(UseLanguage(language));
        QList<Shown> form, mails, messages, table;
        CollectForm(form);
        CollectMails(mails);
        CollectMessages(messages);
        // Every id of the string table is loaded in the current language, except IDS_LANGUAGE.
        for (const int id : StringTableIds()) {
            if (id != IDS_LANGUAGE)
                table.append({QStringLiteral("string %1").arg(id), LoadResString(id)});
        }
        for (const auto& [what, texts] : {std::pair{"dialogs", dialogs.value(language)}, std::pair{"form", form},
                                          std::pair{"mails", mails}, std::pair{"messages", messages},
                                          std::pair{"string table", table}}) {
            // Each group must hold at least one text, so a collection that gathers nothing fails
            // instead of passing without checking anything.
            EXPECT_FALSE(texts.isEmpty()) << what;
            ExpectOneLanguage(texts, language);
        }
    }
    // The first language is restored so that later tests start in it.
    ASSERT_TRUE(UseLanguage(ProgramLanguages().constFirst()));
}

// The words that tell the languages apart: each text below, shown by a
// program in `language`, holds exactly `foreign` of the other.
TEST(LanguageWords, FindTheOtherLanguagesWordsAndOnlyThose)
{
    // A text shown in `language`, the other language's words expected in it, and the `data` passed
    // to Foreign.
    struct Case {
        QString text;
        QString language;
        QStringList foreign;
        QStringList data;
    };
    // For example, "&Cerrar" loses its '&' and yields "cerrar", and "'read-only'" is split into
    // "read" and "only". The last two cases share a text: with kServerWords as data the reply is
    // blanked, and without it "mailbox" is found.
    const Case cases[] = {
        {"Group has less than 3 publishers", "es", {"group", "has", "less", "publishers"}, {}},
        {"El grupo tiene menos de 3 publicadores", "en", {"el", "grupo", "menos", "de", "publicadores"}, {}},
        {"El grupo tiene menos de 3 publicadores", "es", {}, {}},
        {"No hay ninguna impresora", "es", {}, {}},
        {"Regular Pioneer: no report", "en", {}, {}},
        {"&Cerrar", "en", {"cerrar"}, {}},
        {"Couldn't open", "es", {"couldn't", "open"}, {}},
        {"Ser&vidor", "en", {"servidor"}, {}},
        {"E-mail - %1", "es", {}, {}},
        {"Quite el atributo 'read-only'", "es", {"read", "only"}, {}},
        {"añada --yes para enviarlo", "es", {}, {}},
        {"presione Entrar (Enter)", "es", {}, {}},
        {"S&kip (Del)", "en", {}, {}},
        {"Enter the Report", "es", {"enter", "the", "report"}, {}},
        {" de precursores", "en", {}, {"15 Escuela de precursores"}},
        {"Nota: de precursores", "en", {"nota", "de", "precursores"}, {"15 Escuela de precursores"}},
        // Paths, addresses, group files and the settings' words are no
        // language's.
        {"Security=none en [Phone] smtps://the.server/report con report@example.org y Report.k19", "es", {}, {}},
        {"/home/ana/The Reports/Grupo.k09", "en", {}, {}},
        {"El servidor respondió: 550 5.1.1 Mailbox unknown", "es", {}, {kServerWords}},
        {"El servidor respondió: 550 5.1.1 Mailbox unknown", "es", {"mailbox"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageWords::Foreign(c.text, c.language, c.data), c.foreign) << c.text.toStdString();

    // The lists must be disjoint. A word in both languages' lists, or in a list and in the shared
    // words, would be skipped by Foreign's shared check or counted against both languages.
    for (const QString& word : LanguageWords::OnlyIn("es")) {
        EXPECT_FALSE(LanguageWords::OnlyIn("en").contains(word)) << word.toStdString();
        EXPECT_FALSE(LanguageWords::SharedWords().contains(word)) << word.toStdString();
    }
    for (const QString& word : LanguageWords::OnlyIn("en"))
        EXPECT_FALSE(LanguageWords::SharedWords().contains(word)) << word.toStdString();
}
