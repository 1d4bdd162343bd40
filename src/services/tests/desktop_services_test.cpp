#include "services/command_telephony.h"
#include "services/desktop_telephony.h"
#include "settings/profile_file.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

class TelHandler : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

TEST(DesktopTelephonyTest, HandsATelLinkToTheDesktop)
{
    TelHandler handler;
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &handler, "Open");
    DesktopTelephony telephony;
    EXPECT_EQ(telephony.RequestMakeCall(QStringLiteral("+34 555 12%34"), QStringLiteral("Ana Ruiz")), CallRequest::Requested);
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    ASSERT_EQ(handler.urls.size(), 1);
    EXPECT_EQ(handler.urls[0].scheme(), QStringLiteral("tel"));
    EXPECT_EQ(handler.urls[0].path(), QStringLiteral("+34 555 12%34"));
    EXPECT_EQ(handler.urls[0].toEncoded(), "tel:+34%20555%2012%2534");
}

TEST(DesktopTelephonyTest, SettingsChooseTheCommandOrTheDesktop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rekol.ini"));
    EXPECT_NE(dynamic_cast<DesktopTelephony*>(ConfiguredTelephony(path).get()), nullptr);
    ProfileFile phone(path);
    phone.WriteString(QStringLiteral("Phone"), QStringLiteral("Command"), QStringLiteral("dialer --now"));
    ASSERT_TRUE(phone.Save());
    EXPECT_NE(dynamic_cast<CommandTelephony*>(ConfiguredTelephony(path).get()), nullptr);
}

} // namespace

#include "desktop_services_test.moc"
