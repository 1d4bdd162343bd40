#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <utility>

namespace rekol::test {

// A readable device that serves `bytes` like a file of that size, but whose
// reads fail once `failAt` bytes have been read: a disk or a network share
// that gives up half-way. Every read from there on fails with `reason`.
class FailingDevice : public QIODevice {
public:
    FailingDevice(QByteArray bytes, qint64 failAt, QString reason = QStringLiteral("Input/output error"))
        : bytes_(std::move(bytes)), failAt_(failAt), reason_(std::move(reason))
    {
    }

    // Unbuffered, so that every read reaches readData at pos().
    bool open(OpenMode mode) override { return QIODevice::open(mode | QIODevice::Unbuffered); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (pos() >= failAt_) {
            setErrorString(reason_);
            return -1;
        }
        const qint64 count = std::min({maxSize, failAt_ - pos(), static_cast<qint64>(bytes_.size()) - pos()});
        std::copy_n(bytes_.constData() + pos(), count, data);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 failAt_;
    QString reason_;
};

} // namespace rekol::test
