// The window reads the month's replies from a real mailbox and the overseer
// stores, skips and assigns them with the keys of "Respuestas"; each store
// is in the file and the journal at once, and nothing is stored without a
// key.
#include "data/builder/group_builder.h"
#include "data/group_changes.h"
#include "data/group_file.h"
#include "entry/entry_controls.h"
#include "entry/widgets/entry_dlg.h"
#include "mail/builder/reply_builder.h"
#include "mail/widgets/mailbox_progress_dlg.h"
#include "main/widgets/replies_dlg.h"
#include "main/widgets/reports_dlg.h"
#include "settings/journal.h"
#include "testing/data_home.h"
#include "testing/imap_test_server.h"
#include "testing/modal_watcher.h"
#include "testing/read_all.h"
#include "testing/recording_sink.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace rekol;
using test::ReadAll;

namespace {

// Any day in April makes March the report month; kMarch is March as a zero-based month index.
const QDate kToday(2024, 4, 2); // report month March
constexpr int kMarch = 2;
// Milliseconds, the unit QTest's waits take.
constexpr int kPatience = 30000;

// Builds a reply from `from` dated within March, its text quoted-printable UTF-8 so accented text
// has to be decoded by the reader.
QByteArray Message(const QByteArray& from, const QString& text)
{
    return ReplyBuilder()
        .From(from)
        .Subject("Re: Informe")
        .Date("Sat, 30 Mar 2024 20:15:00 +0100")
        .Text(text, TransferEncoding::QuotedPrintable, "UTF-8")
        .Build();
}

void Key(Qt::Key key)
{
    // The focused widget, not a fixed one, receives the key, so the test follows wherever the
    // dialog moved the focus.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, key);
}

class RepliesWindowTest : public ::testing::Test {
protected:
    // Group 5 for March with four publishers; only Luis already has a March report, which makes a
    // differing reply from him "ya informado con otras cifras".
    void SetUp() override
    {
        // The test server must be up first; its log is shown if it is not.
        ASSERT_TRUE(imap.IsRunning()) << imap.Log().toStdString();
        GroupBuilder b(5, kMarch);
        b.AddPublisher("Ana", "Ruiz").Email("ana@ejemplo.org");
        b.AddPublisher("Luis", "Vega").Email("luis@ejemplo.org").Report(kMarch, 0, true, 1);
        b.AddPublisher("Eva", "Sanz").Email("eva@ejemplo.org");
        b.AddPublisher("Zoe", "Mora").Email("zoe@ejemplo.org");
        ASSERT_TRUE(b.WriteTo(file));
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Points the window's IMAP settings at the local test server, without encryption.
        f.write(QStringLiteral("[Imap]\nServer=%1\nUser=%2\nPassword=%3\nSecurity=none\n")
                    .arg(imap.Url(), test::ImapTestServer::User(), test::ImapTestServer::Password())
                    .toUtf8());
    }

    void Open()
    {
        // A new window over the same settings and group file for each test.
        window = std::make_unique<CReportsDlg>(sink, settings);
        // The fixed clock makes March the report month whatever the real date.
        window->Model().SetClock([] { return kToday; });
        window->OnInitDialog(file);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kPatience));
        // Lets events queued during startup run before the test presses keys.
        QTest::qWait(0);
    }

    // Ctrl+L: the mailbox read under its progress dialog, then `review`
    // in "Respuestas".
    void ReadReplies(const std::function<void(CRepliesDlg&)>& review)
    {
        // The outer RunModal waits for "Respuestas"; the inner one catches the progress dialog
        // that Ctrl+L opens and waits until it closes by itself. Rejecting the replies window ends
        // its modal loop so the outer call returns.
        test::RunModal<CRepliesDlg>(
            [&] {
                test::RunModal<CMailboxProgressDlg>(
                    [&] { QTest::keyClick(window->PublisherList(), Qt::Key_L, Qt::ControlModifier); },
                    [](CMailboxProgressDlg& progress) {
                        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, kPatience));
                    });
            },
            [&](CRepliesDlg& dlg) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg, kPatience));
                review(dlg);
                dlg.reject();
            });
    }

    MonthFigures InFile(int record) const
    {
        // Read fresh from disk, so the tests see what was stored in the file, not what the window
        // holds in memory.
        GroupData g;
        EXPECT_EQ(GroupFile(file).Read().ApplyTo(g, kToday), LoadStatus::Loaded);
        return FiguresOf(g, record, kMarch, g.yearSlot);
    }

    test::TemporaryDataHome home;
    test::ImapTestServer imap;
    QTemporaryDir dir;
    QString file = dir.filePath("Grupo5.k09");
    QString settings = dir.filePath("rekol.ini");
    test::RecordingSink sink;
    std::unique_ptr<CReportsDlg> window;
    // The same moment as the Date header that Message writes.
    const QDateTime march{QDate(2024, 3, 30), QTime(20, 15)};
};

} // namespace

TEST_F(RepliesWindowTest, ThreeRepliesStoredAndOneSkippedWithTheirKeys)
{
    // Ana's reply ends with a "-- " signature; Luis writes from his address in other letter case;
    // Eva writes from an address no publisher has, so her row starts unassigned.
    ASSERT_NE(imap.Save(Message("ana@ejemplo.org", "Gracias.\n2 estudios\n\n-- \nAna"), march), 0u);
    ASSERT_NE(imap.Save(Message("Luis@Ejemplo.org", "Estudios: 3"), march), 0u);
    ASSERT_NE(imap.Save(Message("otra@ejemplo.org", "4 estudios, soy Eva"), march), 0u);
    ASSERT_NE(imap.Save(Message("zoe@ejemplo.org", "5 estudios"), march), 0u);
    Open();
    // Byte snapshot proving nothing is written until a key stores a row.
    const QByteArray before = ReadAll(file);

    ReadReplies([&](CRepliesDlg& dlg) {
        QTableWidget& table = *dlg.Table();
        // One row per message, in the order they were saved.
        ASSERT_EQ(table.rowCount(), 4);
        const char* states[] = {"nuevo", "ya informado con otras cifras", "sin asignar", "nuevo"};
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(table.item(row, 2)->text(), QString::fromUtf8(states[row])) << row;
        EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("Ruiz, Ana"));
        EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("participó, 2 estudios"));
        EXPECT_EQ(table.item(2, 0)->text(), QStringLiteral("sin asignar"));
        EXPECT_TRUE(dlg.TextView()->toPlainText().contains(QStringLiteral("2 estudios")));
        EXPECT_FALSE(dlg.TextView()->toPlainText().contains(QStringLiteral("-- "))) << "the signature is not its own text";
        EXPECT_EQ(ReadAll(file), before) << "nothing stored before a key";

        // Return stores the current row and moves to the next.
        Key(Qt::Key_Return); // Ana
        EXPECT_EQ(table.currentRow(), 1);
        // With no answer queued in the sink the store goes ahead, as Luis's 3 studies in the file
        // show afterwards.
        Key(Qt::Key_Return); // Luis, after the question
        ASSERT_FALSE(sink.messages.isEmpty());
        EXPECT_TRUE(sink.messages.last().contains(QStringLiteral("Vega, Luis ya informó otras cifras para marzo")))
            << sink.messages.last().toStdString();
        EXPECT_EQ(sink.lastButtons, MessageButtons::YesNo);
        EXPECT_EQ(table.currentRow(), 2);
        // F2 opens a chooser; picking Eva's display name assigns the unassigned reply to her.
        test::RunModal<QInputDialog>([] { Key(Qt::Key_F2); }, [](QInputDialog& chooser) {
            chooser.setTextValue(QStringLiteral("Sanz, Eva"));
            chooser.accept();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &table; }, kPatience))
            << "the keys go on in the table";
        EXPECT_EQ(table.item(2, 0)->text(), QStringLiteral("Sanz, Eva"));
        EXPECT_EQ(table.item(2, 2)->text(), QStringLiteral("nuevo"));
        Key(Qt::Key_Return); // the reply assigned to Eva
        EXPECT_EQ(table.currentRow(), 3);
        // Delete skips the row; Zoe's reply is left unstored.
        Key(Qt::Key_Delete); // Zoe's
        const char* done[] = {"guardada", "guardada", "guardada", "omitida"};
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(table.item(row, 2)->text(), QString::fromUtf8(done[row])) << row;
        Key(Qt::Key_Return); // a row done takes no key
    });

    // In the file at once, Zoe's month untouched.
    const int studies[] = {2, 3, 4};
    // Records 1 to 3 are Ana, Luis and Eva in builder order, holding the 2, 3 and 4 studies of
    // their replies.
    for (int record = 1; record <= 3; ++record) {
        const MonthFigures held = InFile(record);
        EXPECT_TRUE(held.participated) << record;
        EXPECT_EQ(held.studies, studies[record - 1]) << record;
    }
    // Zoe is record 4; the joined messages are printed to help if a store happened anyway.
    EXPECT_FALSE(InFile(4).reported) << sink.messages.join("|").toStdString();
    // One Store entry per stored reply, in store order, each naming the publisher's record number.
    const JournalRead journal = Journal(JournalPath(file)).Read();
    ASSERT_EQ(journal.entries.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(journal.entries[static_cast<std::size_t>(k)].kind, ChangeKind::Store) << k;
        EXPECT_EQ(journal.entries[static_cast<std::size_t>(k)].publisher, k + 1) << k;
        EXPECT_EQ(journal.entries[static_cast<std::size_t>(k)].months.at(0).after.studies, studies[k]) << k;
    }
}

TEST_F(RepliesWindowTest, NoToTheQuestionStoresNothingAndSpaceOpensTheEntryFilledIn)
{
    ASSERT_NE(imap.Save(Message("luis@ejemplo.org", "Estudios: 3"), march), 0u);
    ASSERT_NE(imap.Save(Message("ana@ejemplo.org", "no entiendo el correo"), march), 0u);
    Open();
    const QByteArray before = ReadAll(file);
    // Queued answer for the question about Luis's differing figures.
    sink.answers.push_back(MessageAnswer::No);
    ReadReplies([&](CRepliesDlg& dlg) {
        // With No, Luis's row keeps its state and the selection does not move.
        Key(Qt::Key_Return);
        EXPECT_EQ(dlg.Table()->item(0, 2)->text(), QStringLiteral("ya informado con otras cifras"));
        EXPECT_EQ(dlg.Table()->currentRow(), 0);
        // Ana's reply proposes no figures, so its row is "no entendida".
        dlg.Table()->selectRow(1);
        EXPECT_TRUE(dlg.TextView()->toPlainText().contains(QStringLiteral("no entiendo el correo")));
        EXPECT_EQ(dlg.Table()->item(1, 2)->text(), QStringLiteral("no entendida"));
        // Return on such a row explains that there is nothing to store instead of storing.
        Key(Qt::Key_Return);
        EXPECT_EQ(sink.messages.last(),
                  QStringLiteral("Esta respuesta no propone cifras que guardar: escriba el informe con Espacio."));
        // Neither the group file nor the journal changed after the refusals.
        EXPECT_EQ(ReadAll(file), before);
        EXPECT_TRUE(Journal(JournalPath(file)).Read().entries.empty());

        // Space: Luis's entry with the reply's figures in its boxes, changed
        // before it is stored.
        dlg.Table()->selectRow(0);
        // Space opens Luis's entry dialog; the checks wait until the focus is inside it so the
        // Return below reaches the entry.
        test::RunModal<CEntryDlg>([] { Key(Qt::Key_Space); }, [](CEntryDlg& entry) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&entry, kPatience));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &entry; },
                kPatience));
            EXPECT_EQ(entry.Logic().Control(IdcStudies).text, QStringLiteral("3"));
            EXPECT_TRUE(entry.Logic().Control(IdcParticipated).checked);
            // Focus on OK is what lets the following Return accept and store the entry.
            EXPECT_EQ(entry.Logic().Focus(), IdcOk);
            Key(Qt::Key_Return);
        });
        EXPECT_EQ(dlg.Table()->item(0, 2)->text(), QStringLiteral("guardada"));
    });
    // Luis is record 2; the single journal entry is the one from the entry dialog.
    EXPECT_EQ(InFile(2).studies, 3);
    ASSERT_EQ(Journal(JournalPath(file)).Read().entries.size(), 1u);
}
