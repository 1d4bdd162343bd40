#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace rekol::test {

// For as long as it lives, the user's data folder ($XDG_DATA_HOME, where
// recovery copies and drafts go) is a temporary folder of its own, so that
// a test never writes into, nor reads from, the real one.
class TemporaryDataHome {
public:
    TemporaryDataHome()
        : had_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        , before_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path()));
    }
    ~TemporaryDataHome()
    {
        if (had_)
            qputenv("XDG_DATA_HOME", before_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    TemporaryDataHome(const TemporaryDataHome&) = delete;
    TemporaryDataHome& operator=(const TemporaryDataHome&) = delete;

    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool had_;
    QByteArray before_;
};

} // namespace rekol::test
