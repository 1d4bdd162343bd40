#include "services/command_telephony.h"
#include "services/desktop_telephony.h"
#include "services/dialing.h"
#include "settings/profile_file.h"
#include "testing/recording_sink.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// Collects the URLs QDesktopServices is asked to open; Open must be a slot because setUrlHandler
// calls it by name.
class TelHandler : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

// A stand-in for xdg-mime, first on PATH while it lives: it records its
// arguments and names `handler` (nothing: no program takes the links).
class StandInXdgMime {
public:
    explicit StandInXdgMime(const QByteArray& handler) : path_(qgetenv("PATH"))
    {
        QFile script(dir_.filePath(QStringLiteral("xdg-mime")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes each argument on its own line to a file named "asked" beside itself.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/asked\"\n");
        // With an empty handler the script prints nothing, as when no program takes tel: links.
        if (!handler.isEmpty())
            script.write("echo " + handler + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        // The temporary directory comes first so that this xdg-mime is found before any installed
        // one.
        qputenv("PATH", dir_.path().toLocal8Bit() + ':' + path_);
    }
    ~StandInXdgMime() { qputenv("PATH", path_); }
    QByteArray Asked() const
    {
        QFile asked(dir_.filePath(QStringLiteral("asked")));
        // Empty when the script never ran.
        return asked.open(QIODevice::ReadOnly) ? asked.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

TEST(DesktopTelephonyTest, HandsATelLinkToTheDesktop)
{
    TelHandler handler;
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &handler, "Open");
    DesktopTelephony telephony;
    {
        const StandInXdgMime xdgMime("linphone.desktop");
        EXPECT_EQ(telephony.RequestMakeCall(QStringLiteral("+34 555 12%34"), QStringLiteral("Ana Ruiz")),
                  CallRequest::Requested);
        // The desktop was asked "xdg-mime query default x-scheme-handler/tel".
        EXPECT_EQ(xdgMime.Asked(), "query\ndefault\nx-scheme-handler/tel\n");
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    ASSERT_EQ(handler.urls.size(), 1);
    EXPECT_EQ(handler.urls[0].scheme(), QStringLiteral("tel"));
    EXPECT_EQ(handler.urls[0].path(), QStringLiteral("+34 555 12%34"));
    // The space and the percent sign are encoded, ' ' as %20 and '%' as %25, so "12%34" becomes
    // "12%2534", while path() gives the number back as it was passed in.
    EXPECT_EQ(handler.urls[0].toEncoded(), "tel:+34%20555%2012%2534");
}

TEST(DesktopTelephonyTest, ADesktopWithoutAProgramForTelLinksHasNoService)
{
    TelHandler handler;
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &handler, "Open");
    rekol::test::RecordingSink sink;
    DesktopTelephony telephony;
    {
        const StandInXdgMime xdgMime("");
        DialNumber(QStringLiteral("5551234"), QStringLiteral("Ana Ruiz"), telephony, sink, QStringLiteral("rekol.ini"));
        // The script ran and named no program, which DialNumber reports as having no telephony
        // service.
        EXPECT_FALSE(xdgMime.Asked().isEmpty());
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith(QStringLiteral("Servicio de teléfono no disponible\n\n")))
        << sink.messages[0].toStdString();
    EXPECT_TRUE(handler.urls.isEmpty()) << "nothing handed over";
}

TEST(DesktopTelephonyTest, WhereXdgMimeCannotBeAskedTheDesktopDecides)
{
    TelHandler handler;
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &handler, "Open");
    const QByteArray path = qgetenv("PATH");
    const QTemporaryDir empty;
    // PATH names only an empty directory, so no xdg-mime can be found at all; the request still
    // goes to the desktop handler.
    qputenv("PATH", empty.path().toLocal8Bit());
    const CallRequest request = DesktopTelephony().RequestMakeCall(QStringLiteral("5551234"), QStringLiteral("Ana"));
    qputenv("PATH", path);
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    EXPECT_EQ(request, CallRequest::Requested);
    EXPECT_EQ(handler.urls.size(), 1);
}

TEST(DesktopTelephonyTest, SettingsChooseTheCommandOrTheDesktop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rekol.ini"));
    // Without a settings file the desktop is used; a Command= line in [Phone] switches to
    // CommandTelephony.
    EXPECT_NE(dynamic_cast<DesktopTelephony*>(ConfiguredTelephony(path).get()), nullptr);
    ProfileFile phone(path);
    phone.WriteString(QStringLiteral("Phone"), QStringLiteral("Command"), QStringLiteral("dialer --now"));
    ASSERT_TRUE(phone.Save());
    EXPECT_NE(dynamic_cast<CommandTelephony*>(ConfiguredTelephony(path).get()), nullptr);
}

} // namespace

#include "desktop_services_test.moc"
