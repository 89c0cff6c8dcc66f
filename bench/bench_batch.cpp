// The batch tool end to end on a generated sewer line: CSV file in, CSV out to /dev/null, with
// and without refused rows. `bench_batch --generate ROWS FILE [--errors]` only writes the data
// file (bench_batch.sh uses it).
#include "batch/batch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace
{

constexpr const char *kHeader =
    "Section,Layers,Level1,Level2,Level3,UnitWeight1,UnitWeight2,UnitWeight3,WaterLevel,"
    "DiameterMm,SN,InstallationFactor,BeddingFactor,Compaction,TrafficClass,SafetyFactor,"
    "ShortLimit,LongLimit\n";

// Every 12th row of a file with errors is refused, in turn for a number that is none, an input
// no pipe can have and a safety factor of 0: 8 % of the rows.
constexpr long kErrorEvery = 12;
constexpr const char *kErrorRows[] = {
    "K0-K1,2,-1.2,-2.5,-4.0,19.0,20.5,21.0,-2.00,5OO,8.0,1.5,2.0,80,0,2.0,9.0,15.0\n",
    "K0-K1,2,-1.2,-2.5,-4.0,19.0,20.5,21.0,-2.00,-400,8.0,1.5,2.0,80,0,2.0,9.0,15.0\n",
    "K0-K1,2,-1.2,-2.5,-4.0,19.0,20.5,21.0,-2.00,400,8.0,1.5,2.0,80,0,0,9.0,15.0\n",
};

// Rows that vary as a long line does: depth, layers, water, diameter, traffic.
void Generate(long rows, const std::string &path, bool errors)
{
    std::ofstream out(path, std::ios::binary);
    out << kHeader;
    char line[256];
    for (long i = 0; i < rows; ++i) {
        if (errors && i % kErrorEvery == kErrorEvery - 1) {
            out << kErrorRows[i / kErrorEvery % std::size(kErrorRows)];
            continue;
        }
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

std::string DataFile(long rows, bool errors)
{
    const std::string path = std::string(BENCH_DATA_DIR) + "/batch-" + std::to_string(rows) +
                             (errors ? "-errors" : "") + ".csv";
    if (!std::filesystem::exists(path))
        Generate(rows, path, errors);
    return path;
}

// Arguments: rows, and 1 for a file with refused rows.
void BM_BatchEndToEnd(benchmark::State &state)
{
    const long rows = state.range(0);
    const bool errors = state.range(1) != 0;
    const std::string path = DataFile(rows, errors);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::ofstream out("/dev/null", std::ios::binary);
        std::ostringstream err;
        if (RunBatch(in, out, err) != (errors ? kBatchRowFailed : kBatchOk))
            state.SkipWithError(err.str().substr(0, 200).c_str());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BatchEndToEnd)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if ((argc == 4 || argc == 5) && std::string_view(argv[1]) == "--generate") {
        Generate(std::stol(argv[2]), argv[3], argc == 5 && std::string_view(argv[4]) == "--errors");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
