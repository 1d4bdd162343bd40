// Loading and saving the largest valid group file (127 publishers, 254
// notes) and counting who has not reported.
#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Built once: 127 publishers, each with an e-mail, two phones and a report in month 4, plus 254
// notes. Everything is written into a temporary directory that lives as long as the fixture.
struct LargestGroup {
    LargestGroup()
    {
        rekol::GroupBuilder b(7, 4);
        b.SecretaryEmail("secretario@example.org");
        for (int i = 0; i < 127; ++i)
            b.AddPublisher(QStringLiteral("Nombre%1").arg(i), QStringLiteral("Apellido%1").arg(i))
                .Email(QStringLiteral("persona%1@example.org").arg(i))
                .Phones(QStringLiteral("555 %1").arg(1000 + i), QStringLiteral("600 123 %1").arg(100 + i))
                .Report(4, i % 2, i % 3 != 0, i % 4, i % 50);
        for (int k = 0; k < 254; ++k)
            b.AddNote(QByteArray("nota ") + QByteArray::number(k));
        path = dir.filePath("Grupo.k09");
        b.WriteTo(path);
    }
    QTemporaryDir dir;
    QString path;
};

LargestGroup& Fixture()
{
    // This function-local static is built on first use and shared by every benchmark, so building
    // and writing the file is never timed.
    static LargestGroup fixture;
    return fixture;
}

rekol::GroupData LoadedGroup()
{
    rekol::GroupData group;
    rekol::GroupFile(Fixture().path).Read().ApplyTo(group, QDate::currentDate());
    return group;
}

void BM_LoadGroupFile(benchmark::State& state)
{
    rekol::GroupData group;
    rekol::GroupFile file(Fixture().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Read().ApplyTo(group, QDate::currentDate()));
}
BENCHMARK(BM_LoadGroupFile)->Unit(benchmark::kMicrosecond);

void BM_SerializeGroup(benchmark::State& state)
{
    const rekol::GroupData group = LoadedGroup();
    for (auto _ : state)
        benchmark::DoNotOptimize(rekol::GroupFile::Serialize(group));
}
BENCHMARK(BM_SerializeGroup)->Unit(benchmark::kMicrosecond);

void BM_SaveGroupFile(benchmark::State& state)
{
    const rekol::GroupData group = LoadedGroup();
    // Saves under a second name, so the fixture's own file stays as built for the load benchmark.
    const QString out = Fixture().dir.filePath("Grupo.k19");
    for (auto _ : state)
        benchmark::DoNotOptimize(rekol::GroupFile::SaveAs(group, out));
}
BENCHMARK(BM_SaveGroupFile)->Unit(benchmark::kMicrosecond);

void BM_CountNotReported(benchmark::State& state)
{
    const rekol::GroupData group = LoadedGroup();
    for (auto _ : state)
        benchmark::DoNotOptimize(group.CountNotReported(4, 0));
}
BENCHMARK(BM_CountNotReported)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
