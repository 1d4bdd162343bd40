/*
 * Tests how a publisher's phone numbers are cycled and dialled. CollectContacts fills a
 * ContactCache for one record, NextPhone steps through the numbers it kept, and DialSelected hands
 * the number last shown to a Telephony together with the publisher's name. FakeTelephony records
 * each request and returns a chosen CallRequest, so a test can check both the arguments and the
 * message DialNumber shows for each answer. CommandTelephony is run with a real script to show
 * that the number and the name arrive as separate arguments and never pass through a shell.
 */
#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "services/command_telephony.h"
#include "services/dialing.h"
#include "testing/recording_sink.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace rekol;
using rekol::test::RecordingSink;

namespace {

// Expected to appear unchanged in the no-service message; no file at this path is needed.
const QString kSettings = QStringLiteral("/home/ana/.config/rekol/rekol.ini");

class FakeTelephony : public Telephony {
public:
    CallRequest RequestMakeCall(const QString& destAddress, const QString& calledParty) override
    {
        calls.append({destAddress, calledParty});
        return answer;
    }
    // Set per case to drive the message DialNumber shows.
    CallRequest answer = CallRequest::Requested;
    QList<QStringList> calls;
};

class DialingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        // Ana has three distinct numbers; José has a duplicate of Ana's second, a short one and
        // one with punctuation; Eva has only one.
        b.AddPublisher(QStringLiteral("Ana"), QStringLiteral("Ruiz")).Phones(QStringLiteral("5551111"), QStringLiteral("5552222"), QStringLiteral("5553333"));
        b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz")).Phones(QStringLiteral("12345"), QStringLiteral("5552222"), QStringLiteral("(555) 44-44 x9"));
        b.AddPublisher(QStringLiteral("Eva"), QStringLiteral("Sanz")).Phones(QStringLiteral("5551111"));
        QByteArray bytes = b.Build();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_EQ(GroupFile::Read(buffer, QStringLiteral("Grupo.k09")).ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
    }
    // Collects the record's contacts afresh, so every call starts from the same point, then
    // presses `presses` times and returns each number shown.
    QList<QByteArray> Cycle(int i, int presses)
    {
        group.CollectContacts(i, contacts);
        QList<QByteArray> shown;
        for (int k = 0; k < presses; ++k)
            shown << NextPhone(contacts);
        return shown;
    }

    RecordingSink sink;
    GroupData group;
    ContactCache contacts;
    FakeTelephony telephony;
};

TEST_F(DialingTest, NextPhoneCyclesThroughTheUsableNumbers)
{
    // Ana's first press shows her second number, and after the third the cycle wraps. José's 12345
    // never appears, so his cycle holds two numbers, starting at the second. Eva's single number
    // repeats.
    EXPECT_EQ(Cycle(1, 4), QList<QByteArray>({"5552222", "5553333", "5551111", "5552222"}));
    EXPECT_EQ(Cycle(2, 3), QList<QByteArray>({"(555) 44-44 x9", "5552222", "(555) 44-44 x9"}));
    EXPECT_EQ(Cycle(3, 2), QList<QByteArray>({"5551111", "5551111"}));
}

TEST_F(DialingTest, DialsTheNumberShownWithTheNameGivenFirst)
{
    // Two presses leave Ana's third number, 5553333, as the one shown.
    Cycle(1, 2);
    DialSelected(group, 1, contacts, telephony, sink, kSettings);
    ASSERT_EQ(telephony.calls.size(), 1);
    EXPECT_EQ(telephony.calls[0], QStringList({QStringLiteral("5553333"), QStringLiteral("Ana Ruiz")}))
        << "pressed twice: the third number";

    Cycle(2, 1);
    DialSelected(group, 2, contacts, telephony, sink, kSettings);
    EXPECT_EQ(telephony.calls[1], QStringList({QStringLiteral("(555) 44-44 x9"), QString::fromUtf8("José Muñoz")}))
        << "passed on as it stands";

    // With this language the name is given surname first, comma-separated, so Eva is dialled as
    // "Sanz, Eva".
    group.language = QStringLiteral("cz");
    // Collected with no press, so the number dialled is the first one kept.
    group.CollectContacts(3, contacts);
    DialSelected(group, 3, contacts, telephony, sink, kSettings);
    EXPECT_EQ(telephony.calls[2], QStringList({QStringLiteral("5551111"), QStringLiteral("Sanz, Eva")}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Without a telephony service the message says what to do, and where: the
// settings file named is the one the program reads.
TEST_F(DialingTest, FailuresOfTheTelephonyServiceAreShown)
{
    const QString noService = QString::fromUtf8(
        "Servicio de teléfono no disponible\n\n"
        "Para marcar, Rekol necesita un programa de teléfono:\n"
        "- instale uno que abra los enlaces tel: (un softphone, por ejemplo linphone), o\n"
        "- escriba en el archivo de configuración /home/ana/.config/rekol/rekol.ini, en la sección [Phone], una "
        "línea Command= con el programa o el guion que marca (recibe el número y el nombre del publicador).\n"
        "Luego pulse \"Marcar\" otra vez.");
    // Requested shows nothing, NotAvailable shows the full help naming the settings file, and
    // BadEntry shows the short line about Command=.
    const std::pair<CallRequest, QStringList> cases[] = {
        {CallRequest::Requested, {}},
        {CallRequest::NotAvailable, {noService}},
        {CallRequest::BadEntry, {QStringLiteral("La línea Command= de la sección [Phone] no indica ningún programa")}},
    };
    for (const auto& [answer, expected] : cases) {
        // A fresh sink per case keeps one case's messages out of the next one's comparison.
        RecordingSink messages;
        telephony.answer = answer;
        DialNumber(QStringLiteral("5551111"), QStringLiteral("Ana Ruiz"), telephony, messages, kSettings);
        EXPECT_EQ(messages.messages, expected);
    }
}

TEST(CommandTelephonyTest, RunsTheCommandWithNumberAndNameAsArgumentsWithoutAShell)
{
    QTemporaryDir dir;
    // The script's name holds a space to show that the quoted program path in the command is kept
    // whole.
    const QString script = dir.filePath(QStringLiteral("dial stand-in.sh"));
    const QString record = dir.filePath(QStringLiteral("call.txt"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes its argument count and its arguments to a temporary file and then
        // moves it, so the record only appears once complete.
        f.write("#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\n' \"$#\" \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
    }
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    const QString witness = dir.filePath(QStringLiteral("witness"));

    // The configured command already holds the script and the record path; the number and the name
    // are added after them.
    CommandTelephony telephony(QStringLiteral("\"%1\" \"%2\"").arg(script, record));
    // The number holds shell syntax that would create the witness file if it were ever run through
    // a shell.
    const QString number = QStringLiteral("555 1234; touch %1 $(touch %1)").arg(witness);
    EXPECT_EQ(telephony.RequestMakeCall(number, QString::fromUtf8("José Muñoz")), CallRequest::Requested);

    // The stand-in runs on its own; its record appears when it has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000)) << "the stand-in did not run";
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Exactly two arguments arrive after the record path: the number and the name, unchanged.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("2\n%1\n%2\n").arg(number, QString::fromUtf8("José Muñoz")));
    EXPECT_FALSE(QFile::exists(witness)) << "nothing went through a shell";
}

TEST(CommandTelephonyTest, AMissingProgramIsNoService)
{
    // A program that does not exist gives NotAvailable, while an empty quoted program gives
    // BadEntry.
    CommandTelephony missing(QStringLiteral("/nonexistent/rekol-dialer --call"));
    EXPECT_EQ(missing.RequestMakeCall(QStringLiteral("5551111"), QStringLiteral("Ana")), CallRequest::NotAvailable);
    CommandTelephony empty(QStringLiteral("\"\""));
    EXPECT_EQ(empty.RequestMakeCall(QStringLiteral("5551111"), QStringLiteral("Ana")), CallRequest::BadEntry);
}

} // namespace
