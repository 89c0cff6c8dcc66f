// The batch tool end to end on a generated sewer line: CSV file in, CSV out to /dev/null.
// `bench_batch --generate ROWS FILE` only writes the data file (bench_batch.sh uses it).
#include "batch/batch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace
{

constexpr const char *kHeader =
    "Section,Layers,Level1,Level2,Level3,UnitWeight1,UnitWeight2,UnitWeight3,WaterLevel,"
    "DiameterMm,SN,InstallationFactor,BeddingFactor,Compaction,TrafficClass,SafetyFactor,"
    "ShortLimit,LongLimit\n";

// Rows that vary as a long line does: depth, layers, water, diameter, traffic.
void Generate(long rows, const std::string &path)
{
    std::ofstream out(path, std::ios::binary);
    out << kHeader;
    char line[256];
    for (long i = 0; i < rows; ++i) {
        const double level1 = -0.8 - 0.01 * static_cast<double>(i % 120);
        const double level2 = level1 - 1.0 - 0.01 * static_cast<double>(i % 90);
        const double level3 = level2 - 1.5 - 0.01 * static_cast<double>(i % 70);
        const int diameter = 200 + 50 * static_cast<int>(i % 13);
        const double water = -0.5 - 0.01 * static_cast<double>(i % 800);
        std::snprintf(line, sizeof line,
                      "K%ld-K%ld,%d,%.2f,%.2f,%.2f,19.0,20.5,21.0,%.2f,%d,%.1f,1.5,2.0,%d,%d,"
                      "2.0,9.0,15.0\n",
                      i + 1, i + 2, 2 + static_cast<int>(i % 2), level1, level2, level3, water,
                      diameter, 2.0 * static_cast<double>(1 + i % 8),
                      75 + 5 * static_cast<int>(i % 4), static_cast<int>(i % 3));
        out << line;
    }
}

std::string DataFile(long rows)
{
    const std::string path =
        std::string(BENCH_DATA_DIR) + "/batch-" + std::to_string(rows) + ".csv";
    if (!std::filesystem::exists(path))
        Generate(rows, path);
    return path;
}

void BM_BatchEndToEnd(benchmark::State &state)
{
    const long rows = state.range(0);
    const std::string path = DataFile(rows);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::ofstream out("/dev/null", std::ios::binary);
        std::ostringstream err;
        if (RunBatch(in, out, err) != kBatchOk)
            state.SkipWithError(err.str().substr(0, 200).c_str());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BatchEndToEnd)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--generate") {
        Generate(std::stol(argv[2]), argv[3]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
