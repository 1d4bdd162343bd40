// Feeds arbitrary bytes to the group file reader, then asks every query of
// every publisher and month and writes the group back, as the program would
// for a file that arrived by e-mail. What it writes must load again and be
// written the same: otherwise the run aborts and says where they differ.
#include "data/group_data.h"
#include "data/group_file.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void AskEverything(rekol::GroupData& group)
{
    for (int s = 0; s < 2; ++s)
        for (int m = 0; m < 12; ++m)
            group.CountNotReported(m, s);
    for (int i = 1; i <= group.publisherCount; ++i) {
        group.GetDisplayName(i, true);
        group.GetDisplayName(i, false);
        rekol::ContactCache contacts;
        group.CollectContacts(i, contacts);
        group.GetFormPhone(i, 0);
        group.GetFormPhone(i, 1);
        for (int m = 0; m < 12; ++m) {
            group.IsLateFlagSet(i, m);
            for (int s = 0; s < 2; ++s) {
                for (int kind = rekol::CellPubs; kind <= rekol::CellStudies; ++kind)
                    group.GetReportCell(i, m, s, static_cast<rekol::CellKind>(kind));
                QByteArray note;
                group.FindNote(i, m, s, &note, true);
            }
        }
        QByteArray note;
        group.FindNote(i, group.reportMonth, group.yearSlot, &note, false);
        group.SetLateFlag(i, i % 12);
    }
}

const QDate kToday(2024, 1, 15);

rekol::LoadStatus Load(rekol::GroupData& group, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return rekol::GroupFile::Read(buffer, QStringLiteral("fuzz.k09")).ApplyTo(group, kToday);
}

[[noreturn]] void Fail(const QString& what)
{
    std::fprintf(stderr, "fuzz_group_file: %s\n", qPrintable(what));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rekol::GroupData group;
    group.DeriveReportPeriod(kToday);
    if (Load(group, QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))) !=
        rekol::LoadStatus::Loaded)
        return 0;
    AskEverything(group);
    const QByteArray first = rekol::GroupFile::Serialize(group);

    if (Load(group, first) != rekol::LoadStatus::Loaded)
        Fail("the group as saved does not load again");
    const QByteArray second = rekol::GroupFile::Serialize(group);
    if (second != first) {
        const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first;
        Fail(QStringLiteral("the group as saved, loaded again, is saved differently (%1 bytes, then %2; "
                            "from byte %3 on)")
                 .arg(first.size())
                 .arg(second.size())
                 .arg(differ - first.begin()));
    }
    AskEverything(group);
    return 0;
}
