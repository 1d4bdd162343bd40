// One report stored and the group saved at once, as the main window does
// after every store, on the largest group the file allows (127 publishers,
// 254 notes), in a folder beside the working directory (the local disk the
// program's files are on, not a tmpfs). Each repetition is one store and
// its save, timed by the clock on the wall (the save waits for the disk);
// the median and the 95th percentile over 200 of them are reported.
// Enter after Enter never waits on the disk while the 95th percentile stays
// within one frame (16 ms). Each save journals its change as the window's
// does (appended to the journal and synced before the group file is
// renamed into place); the journal is kept in the same folder.
#include "data/builder/group_builder.h"
#include "entry/report_rules.h"
#include "main/reports_model.h"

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

struct OpenGroup {
    OpenGroup()
    {
        // The journal on the same disk as the group file, never the user's.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        rekol::GroupBuilder b(7, 2);
        b.SecretaryEmail("secretario@example.org");
        for (int i = 0; i < rekol::layout::MaxPublishers; ++i)
            b.AddPublisher(QStringLiteral("Nombre%1").arg(i), QStringLiteral("Apellido%1").arg(i))
                .Email(QStringLiteral("persona%1@example.org").arg(i))
                .Phones(QStringLiteral("555 %1").arg(1000 + i), QStringLiteral("600 123 %1").arg(100 + i));
        for (int k = 0; k < 254; ++k)
            b.AddNote(QByteArray("nota ") + QByteArray::number(k));
        const QString path = dir.filePath("Grupo.k09");
        if (!b.WriteTo(path) || !model.Start(path) || model.Group().publisherCount != rekol::layout::MaxPublishers)
            std::abort();
    }

    QTemporaryDir dir{QDir::current().filePath(QStringLiteral("bench-XXXXXX"))};
    SilentSink sink;
    NoQuestions questions;
    rekol::ReportsModel model{sink, dir.filePath(QStringLiteral("rekol.ini"))};
    int stores = 0;
};

OpenGroup& Fixture()
{
    static OpenGroup fixture;
    return fixture;
}

// The report of the next publisher in turn, as the entry dialog stores it.
void StoreNextReport(OpenGroup& open)
{
    rekol::GroupData& group = open.model.Group();
    const int i = open.stores % group.publisherCount + 1;
    rekol::ReportRules rules(group, i);
    const int m = group.reportMonth;
    rekol::TypedReport report = rules.Load(m, group.yearSlot, rules.Pioneer(m, group.yearSlot)).report;
    rules.SetParticipated(report, true);
    report.studies = QString::number(1 + open.stores % 5);
    if (rules.Store(m, report, std::nullopt).failure)
        std::abort();
    ++open.stores;
}

void BM_StoreAndSave(benchmark::State& state)
{
    OpenGroup& open = Fixture();
    for (auto _ : state) {
        StoreNextReport(open);
        if (open.model.Session().SaveAfterStore(open.questions) != rekol::SaveOutcome::Saved)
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

} // namespace

BENCHMARK_MAIN();
