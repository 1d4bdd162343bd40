// One report stored and the group saved at once, as the main window does
// after every store, on the largest group the file allows (127 publishers,
// 254 notes), in a folder beside the working directory (the local disk the
// program's files are on, not a tmpfs). Each repetition is one store and
// its save, timed by the clock on the wall (the save waits for the disk);
// the median and the 95th percentile over 200 of them are reported.
// Enter after Enter never waits on the disk while the 95th percentile stays
// within one frame (16 ms). The window's save journals each store (the
// changes since the last save, appended to the journal and synced before the
// group file is written); the second benchmark saves the same group with no
// journal, for comparison.
#include "data/builder/group_builder.h"
#include "data/group_file.h"
#include "entry/report_rules.h"
#include "main/reports_model.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class SilentSink : public rekol::MessageSink {
public:
    rekol::MessageAnswer ShowMessage(const QString&, rekol::MessageButtons, rekol::MessageIcon) override
    {
        return rekol::MessageAnswer::Ok;
    }
};

// A save that asks anything has failed: the figures would not be a save's.
class NoQuestions : public rekol::Questions {
public:
    int Choose(const QString&, const QStringList&) override { std::abort(); }
    QString ChooseCopyPath(const QString&) override { std::abort(); }
};

// A group file of the largest size in a folder of its own, with the user's
// data folder (the journal, the copy kept before the session) beside it.
struct GroupFolder {
    GroupFolder()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        rekol::GroupBuilder b(7, 2);
        b.SecretaryEmail("secretario@example.org");
        for (int i = 0; i < rekol::layout::MaxPublishers; ++i)
            b.AddPublisher(QStringLiteral("Nombre%1").arg(i), QStringLiteral("Apellido%1").arg(i))
                .Email(QStringLiteral("persona%1@example.org").arg(i))
                .Phones(QStringLiteral("555 %1").arg(1000 + i), QStringLiteral("600 123 %1").arg(100 + i));
        for (int k = 0; k < 254; ++k)
            b.AddNote(QByteArray("nota ") + QByteArray::number(k));
        if (!b.WriteTo(path))
            std::abort();
    }

    QTemporaryDir dir{QDir::current().filePath(QStringLiteral("bench-XXXXXX"))};
    QString path = dir.filePath(QStringLiteral("Grupo.k09"));
};

// The group open in the window's model.
struct OpenGroup {
    OpenGroup()
    {
        if (!model.Start(folder.path) || model.Group().publisherCount != rekol::layout::MaxPublishers)
            std::abort();
    }

    GroupFolder folder;
    SilentSink sink;
    NoQuestions questions;
    rekol::ReportsModel model{sink, folder.dir.filePath(QStringLiteral("rekol.ini"))};
    int stores = 0;
};

// The group read and saved by its file alone, with no journal.
struct BareGroup {
    BareGroup()
    {
        if (file.Read().ApplyTo(group, QDate(2024, 3, 10)) != rekol::LoadStatus::Loaded)
            std::abort();
    }

    GroupFolder folder;
    rekol::GroupFile file{folder.path};
    rekol::GroupData group;
    int stores = 0;
};

// The report of the next publisher in turn, as the entry dialog stores it.
void StoreNextReport(rekol::GroupData& group, int& stores)
{
    const int i = stores % group.publisherCount + 1;
    rekol::ReportRules rules(group, i);
    const int m = group.reportMonth;
    rekol::TypedReport report = rules.Load(m, group.yearSlot, rules.Pioneer(m, group.yearSlot)).report;
    rules.SetParticipated(report, true);
    report.studies = QString::number(1 + stores % 5);
    if (rules.Store(m, report, std::nullopt).failure)
        std::abort();
    ++stores;
}

void BM_StoreAndSave(benchmark::State& state)
{
    static OpenGroup open;
    for (auto _ : state) {
        StoreNextReport(open.model.Group(), open.stores);
        if (open.model.Session().SaveAfterStore(open.questions) != rekol::SaveOutcome::Saved)
            state.SkipWithError("the save failed");
    }
}

void BM_StoreAndSaveUnjournalled(benchmark::State& state)
{
    static BareGroup bare;
    for (auto _ : state) {
        StoreNextReport(bare.group, bare.stores);
        if (bare.file.Save(bare.group, rekol::ChangedFile::Refuse).outcome != rekol::SaveBack::Saved)
            state.SkipWithError("the save failed");
    }
}

double Percentile95(const std::vector<double>& times)
{
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // The nearest rank: 190 of 200 times are at most this one.
    const auto rank = static_cast<std::size_t>((sorted.size() * 95 + 99) / 100);
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

// Each store and save timed alone, 200 times, as wall-clock milliseconds.
void TimedOneByOne(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(200)
        ->ComputeStatistics("p95", Percentile95)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_StoreAndSave)->Apply(TimedOneByOne);
BENCHMARK(BM_StoreAndSaveUnjournalled)->Apply(TimedOneByOne);

} // namespace

BENCHMARK_MAIN();
