/*
 * Tests SendResults, which writes the loaded group to a results file beside the group file, asks
 * whether to mail it to the secretary's addresses, and mails it through a transport.
 * SendResultsTest builds a group file in a temporary folder, loads it, and marks every publisher
 * as reported for the report month. Each test therefore starts with a group whose groupPath names
 * a real file. Tests using FakeTransport check the outcome, the sink's messages and reasons, and
 * the MailMessage handed over. SendResultsSmtpTest repeats the mailing and its failures against
 * local SMTP test servers, and in each failure the results file must still hold
 * GroupFile::Serialize(group).
 */
#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "mail/smtp_transport.h"
#include "services/send_results.h"
#include "testing/fake_transport.h"
#include "testing/read_all.h"
#include "testing/recording_sink.h"
#include "testing/smtp_test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using rekol::test::FakeTransport;
using rekol::test::ReadAll;
using rekol::test::RecordingSink;

namespace {

// The only message shown when no address with '@' is set; %1 is the results file path.
const QString kSaved = QString::fromUtf8("Sus archivos puestos al día se resguardaron en el archivo %1");
// %1 is the results file path and %2 the secretary's address as stored; when reports are missing,
// a line counting them goes in front.
const QString kQuestion = QString::fromUtf8(
    "Sus archivos puestos al día se resguardaron en el archivo %1\n\n"
    "Haga Clic en 'Sí' para enviar e-mail del archivo .k19 a %2,\n\n       o\n\n"
    "Haga Clic en No para enviar el archivo al secretario más tarde.");

class SendResultsTest : public ::testing::Test {
protected:
    // Writes a group of `publishers` publishers with the secretary's address
    // to `name` in the temporary folder and loads it; then each publisher
    // reports the month, as the overseer enters the reports.
    void Load(const QByteArray& secretary, int publishers = 3, const QString& name = QStringLiteral("Grupo.k09"))
    {
        GroupBuilder b(5, 2);
        b.SecretaryEmail(secretary);
        // Past three publishers the names repeat, so any publisher count can be built.
        const QString names[] = {QStringLiteral("Ana"), QStringLiteral("Luis"), QStringLiteral("Eva")};
        for (int i = 0; i < publishers; ++i)
            b.AddPublisher(names[i % 3], QStringLiteral("Ruiz"));
        groupPath = dir.filePath(name);
        // name may include a subfolder, which must exist before the builder writes into it.
        QDir().mkpath(QFileInfo(groupPath).absolutePath());
        ASSERT_TRUE(b.WriteTo(groupPath));
        ASSERT_EQ(GroupFile(groupPath).Read().ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
        // The load keeps the path it read, and SendResults derives the results file from that
        // path.
        ASSERT_EQ(group.groupPath, groupPath);
        // Every publisher starts as reported, so the question carries no missing-reports line
        // until a test clears some.
        for (int i = 1; i <= group.publisherCount; ++i)
            SetReported(i, true);
    }
    void SetReported(int i, bool reported)
    {
        // The whole cell is set to the participated bit or to zero, and zero is how a publisher is
        // made to count as not reported here.
        group.Record(i).SetCell(layout::StudyWord, group.reportMonth, group.yearSlot,
                                reported ? layout::ParticipatedBit : 0);
    }
    // Drops the last four characters, the .k09 ending in either case, and appends .k19, so
    // "Grupo.K09" gives "Grupo.k19".
    QString Results() const { return groupPath.left(groupPath.size() - 4) + QStringLiteral(".k19"); }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so each
    // test writes to a fresh folder.
    QTemporaryDir dir;
    RecordingSink sink;
    GroupData group;
    QString groupPath;
    FakeTransport transport;
};

TEST_F(SendResultsTest, WritesAsksAndMailsTheResultsFile)
{
    Load("secretario@example.org");
    // Read before the send so the test can prove that SendResults leaves the group file untouched.
    const QByteArray groupBefore = ReadAll(groupPath);
    const SendResultsOutcome sent = SendResults(group, transport, sink);
    EXPECT_EQ(sent.outcome, SendOutcome::Mailed);
    EXPECT_EQ(sent.notice, QStringLiteral("Resultados enviados a secretario@example.org.")) << "for the caller to show";

    // The results file is the serialized group, byte for byte.
    EXPECT_EQ(ReadAll(Results()), GroupFile::Serialize(group));
    EXPECT_EQ(ReadAll(groupPath), groupBefore) << "the group list file is written only at exit";
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0], kQuestion.arg(Results(), QStringLiteral("secretario@example.org")));
    EXPECT_EQ(sink.lastIcon, MessageIcon::Question);

    ASSERT_EQ(transport.sent.size(), 1u);
    const MailMessage& m = transport.sent[0];
    EXPECT_EQ(m.originator.name, QStringLiteral("Rek"));
    ASSERT_EQ(m.recips.size(), 1u);
    EXPECT_EQ(m.recips[0].address, QStringLiteral("SMTP:secretario@example.org"));
    EXPECT_EQ(m.subject, QStringLiteral("Archivo de Recogidos - Marzo - Grupo 5"));
    EXPECT_EQ(m.noteText, QStringLiteral("Marzo archivo .k19 para Grupo 5 "));
    ASSERT_EQ(m.files.size(), 1u);
    EXPECT_EQ(m.files[0].pathName, Results());
    // fileName is left unset; the real SMTP test below shows the attachment arriving under the
    // results file's own name.
    EXPECT_FALSE(m.files[0].fileName.has_value());
    EXPECT_EQ(m.files[0].position, 31u);
    // sentFlags records the flags of each send, in the same order as sent.
    EXPECT_EQ(transport.sentFlags[0], MAPI_LOGON_UI);
}

// A month not reported by all is not sent without a word: the question says
// how many reports are missing before it asks.
TEST_F(SendResultsTest, TheQuestionSaysFirstHowManyReportsAreMissing)
{
    Load("secretario@example.org");
    const QString question = kQuestion.arg(Results(), QStringLiteral("secretario@example.org"));
    // Each case clears the first `missing` publishers: 0 gives the bare question, 1 the singular
    // "Falta", and 3 the plural "Faltan" with every report missing.
    const std::pair<int, QString> cases[] = {
        {0, question},
        {1, QString::fromUtf8("Falta 1 de 3 informes. ¿Enviar de todos modos?\n\n") + question},
        {3, QString::fromUtf8("Faltan 3 de 3 informes. ¿Enviar de todos modos?\n\n") + question},
    };
    for (const auto& [missing, expected] : cases) {
        // i > missing clears publishers 1 through missing; with missing 1, only the first is
        // cleared.
        for (int i = 1; i <= group.publisherCount; ++i)
            SetReported(i, i > missing);
        // A fresh sink for each case, so messages holds only this round's question.
        RecordingSink messages;
        // Answering No stops before any mail is sent, so the loop can go on without resetting the
        // transport.
        messages.answers = {MessageAnswer::No};
        EXPECT_EQ(SendResults(group, transport, messages).outcome, SendOutcome::SavedDeclined);
        EXPECT_EQ(messages.messages, QStringList{expected}) << missing;
        EXPECT_EQ(messages.lastButtons, MessageButtons::YesNo);
    }
}

TEST_F(SendResultsTest, AnsweringNoKeepsTheFileForLaterAndAsksAgainNextTime)
{
    Load("secretario@example.org");
    // One No for each of the two calls below.
    sink.answers = {MessageAnswer::No, MessageAnswer::No};
    EXPECT_EQ(SendResults(group, transport, sink).outcome, SendOutcome::SavedDeclined);
    ASSERT_TRUE(QFile::exists(Results()));
    // Removing the file proves the second call writes it again, not that it was left over from the
    // first.
    QFile::remove(Results());
    EXPECT_EQ(SendResults(group, transport, sink).outcome, SendOutcome::SavedDeclined);
    EXPECT_TRUE(QFile::exists(Results())) << "written again";
    EXPECT_EQ(sink.messages.size(), 2);
    // opens stays at 0, so the answer is taken before the transport is ever opened.
    EXPECT_EQ(transport.opens, 0);
    EXPECT_TRUE(transport.sent.empty());
}

// "Grupo.k19" that links to "Grupo.k09" would have the results written over
// the group file: refused with a message, nothing written, nothing mailed.
TEST_F(SendResultsTest, AResultsFileThatIsTheGroupFileIsRefused)
{
    Load("secretario@example.org");
    // The link gives the results file a path different from the group file that still reaches the
    // same file, so SendResults must compare the files and not just their paths.
    ASSERT_TRUE(QFile::link(groupPath, Results()));
    const QByteArray before = ReadAll(groupPath);
    group.SetLateFlag(1, 2); // a change the results file would carry
    EXPECT_EQ(SendResults(group, transport, sink).outcome, SendOutcome::NotSaved);
    EXPECT_EQ(sink.messages,
              QStringList{QStringLiteral("No se puede escribir en %1: es el mismo archivo que el grupo abierto, %2.")
                              .arg(Results(), groupPath)});
    EXPECT_EQ(sink.lastIcon, MessageIcon::Warning);
    // The group file keeps its bytes, so nothing was written through the link.
    EXPECT_EQ(ReadAll(groupPath), before);
    // The link itself is left in place and not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(Results()).isSymLink());
    EXPECT_EQ(transport.opens, 0);
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(SendResultsTest, WithoutAnAtSignOnlyTellsWhereTheFileIs)
{
    struct Case {
        QByteArray address;
        bool asks;
    };
    // Only a '@' decides: an empty address or one without '@' gets just kSaved, while even a lone
    // "@" is asked about and mailed.
    const Case cases[] = {{"", false}, {"secretario.example.org", false}, {"@", true}, {"@example.org", true}};
    for (const Case& c : cases) {
        RecordingSink messages;
        FakeTransport mail;
        // Each round loads the group again into the same folder, writing over the previous round's
        // group file.
        Load(c.address);
        sink.messages.clear();
        const SendOutcome outcome = SendResults(group, mail, messages).outcome;
        // Exactly one message either way: the question when asking, kSaved when not.
        ASSERT_EQ(messages.messages.size(), 1) << c.address.toStdString();
        if (c.asks) {
            // The fresh sink has no queued answer, so the question is taken as accepted and the
            // mail goes out.
            EXPECT_EQ(outcome, SendOutcome::Mailed) << c.address.toStdString();
        } else {
            EXPECT_EQ(outcome, SendOutcome::SavedNoAddress);
            EXPECT_EQ(messages.messages[0], kSaved.arg(Results()));
            EXPECT_EQ(mail.opens, 0);
        }
    }
}

TEST_F(SendResultsTest, EveryAddressOfTheListIsARecipientOfOneMessage)
{
    // The trailing ';' leaves an empty entry that must not become a recipient, so two addresses
    // give exactly two recipients.
    Load("secretario@example.org;ayudante@example.org;");
    EXPECT_EQ(SendResults(group, transport, sink).outcome, SendOutcome::Mailed);
    ASSERT_EQ(transport.sent.size(), 1u);
    ASSERT_EQ(transport.sent[0].recips.size(), 2u);
    // Each recipient's name is its bare address.
    EXPECT_EQ(transport.sent[0].recips[1].name, QStringLiteral("ayudante@example.org"));
}

TEST_F(SendResultsTest, ResultsFileNameChangesOnlyTheEnding)
{
    // The folder also ends in .k09 and the file's ending is upper case; only the last four
    // characters of the path change, so the folder stays as it is and the new ending is lower
    // case.
    Load("", 3, QStringLiteral("Grupos.k09/Grupo.K09"));
    EXPECT_EQ(SendResults(group, transport, sink).outcome, SendOutcome::SavedNoAddress);
    const QString results = dir.filePath(QStringLiteral("Grupos.k09/Grupo.k19"));
    EXPECT_TRUE(QFile::exists(results));
    EXPECT_EQ(sink.messages, QStringList{kSaved.arg(results)});
}

TEST_F(SendResultsTest, NothingHappensWithoutAGroupListFile)
{
    Load("secretario@example.org");
    // A path that ends in .k19 is not taken as a group list file: SendResults returns NotGroupFile
    // with no message.
    group.groupPath = dir.filePath(QStringLiteral("Grupo.k19"));
    EXPECT_EQ(SendResults(group, transport, sink).outcome, SendOutcome::NotGroupFile);
    // An empty path is refused the same way.
    group.groupPath.clear();
    EXPECT_EQ(SendResults(group, transport, sink).outcome, SendOutcome::NotGroupFile);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Results()));
}

TEST_F(SendResultsTest, AGroupTooSmallIsNotWrittenNorMailed)
{
    // One publisher is fewer than the three required; this is checked before any results file is
    // written.
    Load("secretario@example.org", 1);
    EXPECT_EQ(SendResults(group, transport, sink).outcome, SendOutcome::NotSaved);
    EXPECT_EQ(sink.messages, QStringList{QStringLiteral("El grupo tiene menos de 3 publicadores")});
    EXPECT_FALSE(QFile::exists(Results()));
    EXPECT_EQ(transport.opens, 0);
}

TEST_F(SendResultsTest, MailFailuresLeaveTheResultsFileWritten)
{
    // open and status set how the fake's open and send end; message is the box expected last, and
    // reason the text expected under it and in the outcome.
    struct Case {
        MailState open;
        std::uint32_t status;
        SendOutcome outcome;
        QString message;
        QString reason;
    };
    const QString noServer = QStringLiteral("no hay ningún servidor de correo configurado");
    const QString badServer = QStringLiteral("el servidor \"smtp.example.org\" no es una dirección smtp:// ni smtps://");
    const QString refused = QStringLiteral("535 5.7.8 Authentication credentials invalid");
    // A send that ends in MAPI_USER_ABORT still counts as Mailed, with only the question shown and
    // no reason.
    const Case cases[] = {
        {MailNoLibrary, SUCCESS_SUCCESS, SendOutcome::MailUnavailable, QStringLiteral("No se pudo cargar el sistema de correo electrónico."), noServer},
        {MailBadLibrary, SUCCESS_SUCCESS, SendOutcome::MailUnavailable, QStringLiteral("El sistema de correo electrónico no es válido."), badServer},
        {MailOk, MAPI_E_FAILURE, SendOutcome::MailFailed, QStringLiteral("No se pudo enviar el mensaje."), refused},
        {MailOk, MAPI_USER_ABORT, SendOutcome::Mailed, QString(), QString()},
    };
    // Loaded once; each case removes the results file first, so the check at the end proves this
    // round wrote it again.
    Load("secretario@example.org");
    for (const Case& c : cases) {
        QFile::remove(Results());
        RecordingSink messages;
        FakeTransport mail;
        mail.openState = c.open;
        // The fake gets an open reason only when opening is set to fail.
        mail.openReason = c.open == MailOk ? QString() : c.reason;
        mail.status = c.status;
        mail.reason = c.status == SUCCESS_SUCCESS ? QString() : refused;
        const SendResultsOutcome sent = SendResults(group, mail, messages);
        EXPECT_EQ(sent.outcome, c.outcome);
        EXPECT_EQ(sent.reason, c.reason);
        EXPECT_EQ(messages.reasons, c.message.isEmpty() ? QStringList() : QStringList{c.reason}) << "under the message";
        // A notice is given only when the outcome is Mailed.
        EXPECT_EQ(sent.notice.isEmpty(), c.outcome != SendOutcome::Mailed);
        // One message, the question, on success, or two when a failure box follows it.
        EXPECT_EQ(messages.messages.size(), c.message.isEmpty() ? 1 : 2);
        EXPECT_EQ(messages.messages.last(), c.message.isEmpty() ? messages.messages.first() : c.message);
        EXPECT_EQ(ReadAll(Results()), GroupFile::Serialize(group));
    }
}

// Against a real SMTP server.
class SendResultsSmtpTest : public SendResultsTest {
protected:
    static SmtpTransport Transport(const QString& server)
    {
        return SmtpTransport({server, QStringLiteral("rek@example.org"), {}, {}, {}},
                             {std::chrono::milliseconds(10000), std::chrono::milliseconds(30000)});
    }
};

TEST_F(SendResultsSmtpTest, TheSecretaryReceivesTheResultsFile)
{
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    // The space after ';' is dropped from the envelope recipients, but the notice repeats the list
    // as stored.
    Load("secretario@example.org; ayudante@example.org");
    SmtpTransport smtp = Transport(server.Url());
    const SendResultsOutcome sent = SendResults(group, smtp, sink);
    ASSERT_EQ(sent.outcome, SendOutcome::Mailed) << sent.reason.toStdString();
    EXPECT_TRUE(sent.reason.isEmpty());
    EXPECT_EQ(sent.notice, QStringLiteral("Resultados enviados a secretario@example.org; ayudante@example.org."));

    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 1u);
    const QJsonObject& m = arrived[0];
    EXPECT_EQ(m[QStringLiteral("rcpt_tos")].toArray(),
              QJsonArray({QStringLiteral("secretario@example.org"), QStringLiteral("ayudante@example.org")}));
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("Archivo de Recogidos - Marzo - Grupo 5"));
    // The From header carries the sender address under the name Rek.
    EXPECT_EQ(m[QStringLiteral("from")].toString(), QStringLiteral("Rek <rek@example.org>"));
    EXPECT_EQ(m[QStringLiteral("body")].toString().trimmed(), QStringLiteral("Marzo archivo .k19 para Grupo 5"));
    const QJsonObject file = m[QStringLiteral("attachments")].toArray()[0].toObject();
    EXPECT_EQ(file[QStringLiteral("filename")].toString(), QStringLiteral("Grupo.k19"));
    // The server keeps the attachment as base64, and once decoded it must equal the file on disk.
    EXPECT_EQ(QByteArray::fromBase64(file[QStringLiteral("data")].toString().toLatin1()), ReadAll(Results()));
    EXPECT_EQ(sink.messages.size(), 1) << "only the question";
}

TEST_F(SendResultsSmtpTest, EveryFailureIsReportedAndKeepsTheResultsFile)
{
    // This server is set up to refuse the message with a 554 reply.
    rekol::test::SmtpTestServer refusing({QStringLiteral("554 5.7.1 Message refused"), {}, {}, {}});
    ASSERT_TRUE(refusing.IsRunning()) << refusing.Log().toStdString();
    rekol::test::SmtpTestServer running;
    ASSERT_TRUE(running.IsRunning()) << running.Log().toStdString();
    QString stopped;
    {
        rekol::test::SmtpTestServer down;
        ASSERT_TRUE(down.IsRunning());
        stopped = down.Url();
    }
    struct Case {
        const char* what;
        QString server;
        QByteArray secretary;
        QString message;
        QString reason; // what the reason says
    };
    const QString failed = QStringLiteral("No se pudo enviar el mensaje.");
    const QString noConnection = QStringLiteral("Couldn't connect to server");
    const Case cases[] = {
        {"server refuses", refusing.Url(), "secretario@example.org", failed, QString::fromUtf8("El servidor respondió: 554 5.7.1 Message refused")},
        {"server down", stopped, "secretario@example.org", failed, noConnection},
        {"wrong port", QStringLiteral("smtp://127.0.0.1:%1").arg(rekol::test::FreeLoopbackPort()), "secretario@example.org", failed, noConnection},
        {"bad address list", running.Url(), "secretario@example.org;secretario en example.org", failed, QStringLiteral("\"secretario en example.org\"")},
        {"no server configured", QString(), "secretario@example.org", QStringLiteral("No se pudo cargar el sistema de correo electrónico."), QStringLiteral("no hay ningún servidor de correo configurado")},
    };
    for (const Case& c : cases) {
        // Each case loads the group again with its own secretary list.
        Load(c.secretary);
        QFile::remove(Results());
        RecordingSink messages;
        SmtpTransport smtp = Transport(c.server);
        const SendResultsOutcome sent = SendResults(group, smtp, messages);
        const SendOutcome outcome = sent.outcome;
        // Either outcome passes: with no server configured the failure comes at opening, and in
        // the other cases at sending.
        EXPECT_TRUE(outcome == SendOutcome::MailFailed || outcome == SendOutcome::MailUnavailable) << c.what;
        // contains is used because the transport may wrap the expected text in more detail.
        EXPECT_TRUE(sent.reason.contains(c.reason)) << c.what << ": " << sent.reason.toStdString();
        EXPECT_EQ(messages.messages.last(), c.message) << c.what;
        // The sink shows under the message exactly the reason that is returned.
        EXPECT_EQ(messages.reasons, QStringList{sent.reason}) << c.what;
        EXPECT_EQ(ReadAll(Results()), GroupFile::Serialize(group)) << c.what;
    }
    // The bad-address case used the running server and nothing reached it, so a list with an
    // invalid entry stops before any mail is sent.
    EXPECT_TRUE(running.Messages().empty()) << "a list with a bad address sends nothing";
}

TEST_F(SendResultsSmtpTest, ARefusedLogOnOrRecipientIsShownUnderTheMessage)
{
    // This server refuses the log-on.
    rekol::test::SmtpTestServer noLogOn({{}, {}, {}, {}, true});
    ASSERT_TRUE(noLogOn.IsRunning()) << noLogOn.Log().toStdString();
    // This server rejects the secretary's address as a recipient.
    rekol::test::SmtpTestServer noSecretary({{}, {}, {}, QStringLiteral("secretario@example.org")});
    ASSERT_TRUE(noSecretary.IsRunning()) << noSecretary.Log().toStdString();
    // Even with a display name in the address, the rejection names the bare address.
    Load("Secretario <secretario@example.org>");
    const SmtpTimeouts bounded{std::chrono::milliseconds(10000), std::chrono::milliseconds(30000)};
    struct Case {
        MailSettings settings;
        QString reason;
    };
    // The first case logs on with a user and password that the server refuses; the second sends
    // without logging on, to a server that refuses the recipient.
    const Case cases[] = {
        {{noLogOn.Url(), QStringLiteral("rek@example.org"), QStringLiteral("rek"), QStringLiteral("mala"),
          QStringLiteral("none")},
         QString::fromUtf8("El servidor respondió: 535 5.7.8 Authentication credentials invalid")},
        {{noSecretary.Url(), QStringLiteral("rek@example.org"), {}, {}, {}},
         QString::fromUtf8("El servidor respondió: 550 5.1.1 User unknown (secretario@example.org)")},
    };
    for (const Case& c : cases) {
        RecordingSink messages;
        SmtpTransport smtp(c.settings, bounded);
        const SendResultsOutcome sent = SendResults(group, smtp, messages);
        EXPECT_EQ(sent.outcome, SendOutcome::MailFailed);
        EXPECT_EQ(messages.messages.last(), QStringLiteral("No se pudo enviar el mensaje."));
        EXPECT_EQ(messages.reasons, QStringList{c.reason});
        // A failed send gives no notice.
        EXPECT_TRUE(sent.notice.isEmpty());
    }
}

} // namespace
