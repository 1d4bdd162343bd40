#include "mail/cmapi_mail.h"
#include "testing/fake_transport.h"
#include "res/string_table.h"

#include <gtest/gtest.h>

using namespace rekol;
using rekol::test::FakeTransport;

namespace {

// What the mail's caller is to show: the failure's text, or nothing.
QStringList Said(const CMapiMail& mail)
{
    return mail.Failed() ? QStringList{mail.Failed()->Text()} : QStringList();
}

struct OpenCase {
    MailState opened;
    MailState taken;
    QString message;
};

class CMapiMailOpenTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(CMapiMailOpenTest, ReportsAMailSystemThatCannotBeUsedAndSendsNothing)
{
    FakeTransport transport;
    transport.openState = GetParam().opened;
    const QString reason = GetParam().opened == MailOk ? QString() : QStringLiteral("no mail server is set");
    transport.openReason = reason;
    CMapiMail mail(transport);
    EXPECT_EQ(mail.TakeError(), GetParam().taken);
    EXPECT_EQ(mail.TakeError(), MailOk) << "TakeError resets the state";
    EXPECT_EQ(mail.FailureReason(), reason) << "and keeps the reason";
    EXPECT_EQ(Said(mail), GetParam().message.isEmpty() ? QStringList() : QStringList{GetParam().message});
    if (mail.Failed()) {
        EXPECT_EQ(mail.Failed()->reason, reason) << "the reason under the message";
        EXPECT_EQ(mail.Failed()->icon, MessageIcon::Warning);
    }

    mail.AddRecipients(QStringLiteral("a@example.org"));
    const bool sent = mail.Send(0);
    EXPECT_EQ(sent, GetParam().opened == MailOk);
    EXPECT_EQ(transport.sent.size(), GetParam().opened == MailOk ? 1u : 0u);
    EXPECT_EQ(Said(mail), GetParam().message.isEmpty() ? QStringList() : QStringList{GetParam().message})
        << "the failure is still the opening's, none of sending";
}

INSTANTIATE_TEST_SUITE_P(
    States, CMapiMailOpenTest,
    ::testing::Values(OpenCase{MailOk, MailOk, {}},
                      OpenCase{MailNoLibrary, MailNoLibrary, QStringLiteral("No se pudo cargar el sistema de correo electrónico.")},
                      OpenCase{MailBadLibrary, MailBadLibrary, QStringLiteral("El sistema de correo electrónico no es válido.")}));

TEST(CMapiMailTest, HandsOverTheMessageAsComposed)
{
    FakeTransport transport;
    CMapiMail mail(transport);
    ASSERT_EQ(mail.TakeError(), MailOk);
    mail.SetOriginatorName(QStringLiteral("Rek"));
    EXPECT_TRUE(mail.AddRecipients(QStringLiteral("sec@example.org")));
    mail.SetSubject(QStringLiteral("Archivo de Recogidos - Marzo - Grupo 5"));
    mail.SetNoteText(QStringLiteral("abc"));
    EXPECT_TRUE(mail.AddAttachment(QStringLiteral("/g/Grupo.k19")));
    EXPECT_TRUE(mail.AddAttachment(QStringLiteral("/g/Otro.k19"), QStringLiteral("Otro")));
    EXPECT_TRUE(mail.Send(0));

    ASSERT_EQ(transport.sent.size(), 1u);
    const MailMessage& m = transport.sent.front();
    EXPECT_EQ(m.originator.recipClass, MAPI_ORIG);
    EXPECT_EQ(m.originator.name, QStringLiteral("Rek"));
    EXPECT_TRUE(m.originator.address.isEmpty());
    ASSERT_EQ(m.recips.size(), 1u);
    EXPECT_EQ(m.recips[0].recipClass, MAPI_TO);
    EXPECT_EQ(m.recips[0].name, QStringLiteral("sec@example.org"));
    EXPECT_EQ(m.recips[0].address, QStringLiteral("SMTP:sec@example.org"));
    EXPECT_EQ(m.subject, QStringLiteral("Archivo de Recogidos - Marzo - Grupo 5"));
    EXPECT_EQ(m.noteText, QStringLiteral("abc  ")) << "one blank per attachment";
    ASSERT_EQ(m.files.size(), 2u);
    EXPECT_EQ(m.files[0].pathName, QStringLiteral("/g/Grupo.k19"));
    EXPECT_FALSE(m.files[0].fileName.has_value());
    EXPECT_EQ(m.files[0].position, 3u);
    EXPECT_EQ(m.files[1].fileName, QStringLiteral("Otro"));
    EXPECT_EQ(m.files[1].position, 4u);
    EXPECT_EQ(m.flags, 0u);
    EXPECT_EQ(transport.sentFlags.front(), MAPI_LOGON_UI) << "log-on allowed, never the compose window";
    EXPECT_EQ(mail.Failed(), std::nullopt);
}

TEST(CMapiMailTest, BodyWithoutAttachmentAndWithoutSubjectIsHandedOverUnchanged)
{
    FakeTransport transport;
    CMapiMail mail(transport);
    mail.SetNoteText(QStringLiteral("abc"));
    mail.AddRecipients(QString());
    EXPECT_TRUE(mail.Send(0));
    ASSERT_EQ(transport.sent.size(), 1u) << "an empty recipient list still goes to the mail system";
    EXPECT_EQ(transport.sent[0].noteText, QStringLiteral("abc"));
    EXPECT_FALSE(transport.sent[0].subject.has_value());
    EXPECT_TRUE(transport.sent[0].recips.empty());
}

TEST(CMapiMailTest, SplitsTheAddressListLikeATokenizer)
{
    struct Case {
        QString list;
        QStringList names;
    };
    const Case cases[] = {
        {QStringLiteral("a;;b;"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral(";a"), {QStringLiteral("a")}},
        {QStringLiteral(" a"), {QStringLiteral(" a")}},
        {QStringLiteral("a; b "), {QStringLiteral("a"), QStringLiteral(" b ")}},
        {QStringLiteral(";;"), {}},
    };
    for (const Case& c : cases) {
        FakeTransport transport;
        CMapiMail mail(transport);
        EXPECT_TRUE(mail.AddRecipients(c.list));
        QStringList names;
        for (const MailRecipient& r : mail.Message().recips) {
            names << r.name;
            EXPECT_EQ(r.address, QStringLiteral("SMTP:") + r.name);
        }
        EXPECT_EQ(names, c.names) << c.list.toStdString();
    }
}

TEST(CMapiMailTest, OnlySuccessUserAbortAndLogOnFailureCountAsSent)
{
    struct Case {
        std::uint32_t status;
        bool sent;
    };
    const Case cases[] = {{SUCCESS_SUCCESS, true},         {MAPI_USER_ABORT, true},
                          {MAPI_E_LOGIN_FAILURE, true},    {MAPI_E_FAILURE, false},
                          {MAPI_E_INSUFFICIENT_MEMORY, false}, {MAPI_E_UNKNOWN_RECIPIENT, false},
                          {MAPI_E_INVALID_RECIPS, false}};
    for (const Case& c : cases) {
        FakeTransport transport;
        transport.status = c.status;
        transport.reason = QStringLiteral("554 5.7.1 Message refused");
        CMapiMail mail(transport);
        EXPECT_EQ(mail.Send(0), c.sent) << c.status;
        EXPECT_EQ(mail.FailureReason(), c.sent ? QString() : transport.reason) << c.status;
        EXPECT_EQ(Said(mail), c.sent ? QStringList() : QStringList{QStringLiteral("No se pudo enviar el mensaje.")})
            << c.status;
        if (!c.sent) {
            EXPECT_EQ(mail.Failed()->reason, transport.reason) << c.status;
        }
    }
}

} // namespace
