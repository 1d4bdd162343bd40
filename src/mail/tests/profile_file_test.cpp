#include "mail/profile_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    void Write(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("rekol.ini"));
};

TEST_F(ProfileFileTest, ReadsLikeTheProfileFunctions)
{
    Write("; settings\n"
          "[Last]\n"
          "LoadPath=/home/ana/Grupo.k09\n"
          "[ mail ]\n"
          "  SERVER = smtps://smtp.example.org:465  \n"
          "From=\"  rek@example.org \"\n"
          ";User=commented\n"
          "[Phone]\n"
          "User=not this one\n");
    const ProfileFile file(path);
    EXPECT_EQ(file.GetString(QStringLiteral("Mail"), QStringLiteral("Server")), QStringLiteral("smtps://smtp.example.org:465"));
    EXPECT_EQ(file.GetString(QStringLiteral("MAIL"), QStringLiteral("from")), QStringLiteral("  rek@example.org "));
    EXPECT_EQ(file.GetString(QStringLiteral("Mail"), QStringLiteral("User"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(file.GetString(QStringLiteral("Last"), QStringLiteral("LoadPath")), QStringLiteral("/home/ana/Grupo.k09"));
    EXPECT_EQ(ProfileFile(dir.filePath(QStringLiteral("missing.ini"))).GetString(QStringLiteral("Mail"), QStringLiteral("Server"), QStringLiteral("x")),
              QStringLiteral("x"));
}

TEST_F(ProfileFileTest, WritingChangesOnlyItsOwnLines)
{
    const QByteArray before = "[Last]\r\nLoadPath=C:\\Grupos\\Grupo.k09\r\nPost=Ruiz, Ana \xE9\r\n\r\n"
                              "[Mail]\r\nserver=smtp://old:25\r\nX-Other=kept\r\n\r\n[Phone]\r\nCommand=dial\r\n";
    Write(before);
    ProfileFile file(path);
    ASSERT_TRUE(file.WriteStrings(QStringLiteral("Mail"), {{QStringLiteral("Server"), QStringLiteral("smtps://new:465")},
                                                           {QStringLiteral("From"), QStringLiteral("rek@example.org")},
                                                           {QStringLiteral("Password"), std::nullopt}}));
    EXPECT_EQ(Read(), QByteArray("[Last]\r\nLoadPath=C:\\Grupos\\Grupo.k09\r\nPost=Ruiz, Ana \xE9\r\n\r\n"
                                 "[Mail]\r\nServer=smtps://new:465\r\nX-Other=kept\r\nFrom=rek@example.org\r\n\r\n"
                                 "[Phone]\r\nCommand=dial\r\n"));

    ASSERT_TRUE(file.WriteStrings(QStringLiteral("mail"), {{QStringLiteral("SERVER"), std::nullopt}}));
    EXPECT_EQ(file.GetString(QStringLiteral("Mail"), QStringLiteral("Server"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_EQ(file.GetString(QStringLiteral("Mail"), QStringLiteral("X-Other")), QStringLiteral("kept"));
}

TEST_F(ProfileFileTest, AddsTheSectionToAFileWithoutIt)
{
    Write("[Last]\nPost=Ana");
    ProfileFile file(path);
    ASSERT_TRUE(file.WriteStrings(QStringLiteral("Mail"), {{QStringLiteral("User"), QStringLiteral("rek")}}));
    EXPECT_EQ(Read(), QByteArray("[Last]\nPost=Ana\n\n[Mail]\nUser=rek\n"));

    ProfileFile fresh(dir.filePath(QStringLiteral("new.ini")));
    ASSERT_TRUE(fresh.WriteStrings(QStringLiteral("Mail"), {{QStringLiteral("User"), QStringLiteral("rek")}}));
    EXPECT_EQ(fresh.GetString(QStringLiteral("Mail"), QStringLiteral("User")), QStringLiteral("rek"));
}

TEST_F(ProfileFileTest, ValuesReadBackExactly)
{
    ProfileFile file(path);
    const QString values[] = {QStringLiteral(" leading"), QStringLiteral("trailing "), QStringLiteral("\"quoted\""),
                              QStringLiteral("a=b;c"), QString::fromUtf8("contraseña")};
    for (const QString& value : values) {
        ASSERT_TRUE(file.WriteStrings(QStringLiteral("Mail"), {{QStringLiteral("Password"), value}}));
        EXPECT_EQ(file.GetString(QStringLiteral("Mail"), QStringLiteral("Password")), value);
    }
}

TEST_F(ProfileFileTest, RefusesALineBreakAndLeavesTheFileAlone)
{
    Write("[Mail]\nUser=rek\n");
    ProfileFile file(path);
    QString error;
    EXPECT_FALSE(file.WriteStrings(QStringLiteral("Mail"), {{QStringLiteral("User"), QStringLiteral("rek\n[Last]")}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(), QByteArray("[Mail]\nUser=rek\n"));
}

} // namespace
