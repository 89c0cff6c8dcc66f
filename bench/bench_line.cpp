// A sewer line of 10,000 manholes: evaluation of every reach at both ends, and the line file
// written and read. Counters: reaches per second, and the process's peak resident memory (VmHWM)
// after the run, next to the bytes the results and the file text hold.
// `bench_line --generate MANHOLES FILE` writes such a line's file; `bench_line --read FILE` only
// reads one and prints the time per manhole (bench_line.sh adds the peak memory).
#include "line/depth_band.h"
#include "line/evaluate.h"
#include "line/line_file.h"
#include "line/sn_choice.h"

#include "peak_memory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

using namespace sewer;

namespace
{

constexpr std::size_t kManholes = 10000;

// A varied line: ground rolling over a falling pipe, so depths run from about 1.5 to 8 m and
// layers drop in and out; every 7th reach a bigger pipe, every 11th under a road, every 13th
// with a higher water level. The chainages stay within the 100 km either side of 0 where a pipe
// can lie, so a million manholes stand 18 cm apart and the bigger pipe's reaches are marked short.
SewerLine LongLine(std::size_t manholes = kManholes)
{
    SewerLine line;
    line.Defaults.HasWater = true;
    line.Defaults.WaterLevel = 95.0;
    line.Defaults.DiameterMm = 160.0f;
    line.Manholes.reserve(manholes);
    const double spacing = std::min(40.0, 180000.0 / static_cast<double>(manholes));
    for (std::size_t i = 0; i < manholes; ++i) {
        const double x = static_cast<double>(i);
        Manhole m;
        m.Name = "S" + std::to_string(i + 1);
        m.Chainage = -90000.0 + spacing * x;
        m.BottomLevel = 100.0 - 0.0005 * x;
        m.GroundLevel = m.BottomLevel + 1.5 + 6.5 * (0.5 + 0.5 * std::sin(0.37 * x));
        if (i % 7 == 0)
            m.Overrides[static_cast<std::size_t>(ReachField::DiameterMm)] = 315.0;
        if (i % 11 == 0)
            m.Overrides[static_cast<std::size_t>(ReachField::TrafficClass)] = 2.0;
        if (i % 13 == 0)
            m.Overrides[static_cast<std::size_t>(ReachField::WaterLevel)] = m.GroundLevel - 1.0;
        line.Manholes.push_back(std::move(m));
    }
    return line;
}

void BM_EvaluateLine(benchmark::State &state)
{
    const SewerLine line = LongLine();
    std::size_t reaches = 0;
    for (auto _ : state) {
        const std::vector<ReachResult> results = EvaluateLine(line);
        reaches += results.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(reaches));
    state.counters["ResultKiB"] = static_cast<double>((kManholes - 1) * sizeof(ReachResult)) / 1024;
    state.counters["PeakKiB"] = PeakKib();
}
BENCHMARK(BM_EvaluateLine)->Unit(benchmark::kMillisecond);

// The same reach by reach, as the batch tool takes it: nothing is kept.
void BM_EvaluateLineStreamed(benchmark::State &state)
{
    const SewerLine line = LongLine();
    std::size_t reaches = 0;
    for (auto _ : state)
        EvaluateLine(line, [&](ReachResult &&r) {
            benchmark::DoNotOptimize(r.Notes.data());
            ++reaches;
        });
    state.SetItemsProcessed(static_cast<std::int64_t>(reaches));
}
BENCHMARK(BM_EvaluateLineStreamed)->Unit(benchmark::kMillisecond);

// The bare calculation on the same ends, what the check of a line cannot be faster than.
void BM_EvaluateDesignOnTheLineEnds(benchmark::State &state)
{
    std::vector<DesignInput> ends;
    for (const ReachResult &r : EvaluateLine(LongLine()))
        if (r.Computed)
            for (const EndCase &end : r.Ends)
                ends.push_back(end.Input);
    for (auto _ : state)
        for (const DesignInput &in : ends)
            benchmark::DoNotOptimize(EvaluateDesign(in));
    // Reaches, as BM_EvaluateLine counts them.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ends.size() / 2));
}
BENCHMARK(BM_EvaluateDesignOnTheLineEnds)->Unit(benchmark::kMillisecond);

// The band where each reach's pipe may lie, at both ends: a scan and bisections per end.
void BM_DepthBands(benchmark::State &state)
{
    const SewerLine line = LongLine();
    const std::vector<ReachResult> results = EvaluateLine(line);
    std::size_t intervals = 0;
    for (auto _ : state) {
        intervals = 0;
        for (const ReachResult &r : results)
            for (const DepthBand &band : ReachDepthBands(line, r))
                intervals += band.Intervals.size();
        benchmark::DoNotOptimize(intervals);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * results.size()));
    state.counters["Intervals"] = static_cast<double>(intervals);
}
BENCHMARK(BM_DepthBands)->Unit(benchmark::kMillisecond);

// The lightest sufficient SN class of every reach: the whole list tried at both ends.
void BM_ChooseSn(benchmark::State &state)
{
    const SewerLine line = LongLine();
    const std::vector<ReachResult> results = EvaluateLine(line);
    for (auto _ : state)
        for (const ReachResult &r : results)
            benchmark::DoNotOptimize(ChooseSn(line, r));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * results.size()));
}
BENCHMARK(BM_ChooseSn)->Unit(benchmark::kMillisecond);

void BM_WriteLineJson(benchmark::State &state)
{
    const SewerLine line = LongLine();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = WriteProjectJson(ProjectOfLine(line));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["FileKiB"] = static_cast<double>(bytes) / 1024;
    state.counters["PeakKiB"] = PeakKib();
}
BENCHMARK(BM_WriteLineJson)->Unit(benchmark::kMillisecond);

void BM_ReadLineJson(benchmark::State &state)
{
    const std::string text = WriteProjectJson(ProjectOfLine(LongLine()));
    for (auto _ : state) {
        const ProjectFileResult read = ReadProjectJson(text);
        benchmark::DoNotOptimize(read.Project->Lines.front().Manholes.data());
    }
    state.counters["PeakKiB"] = PeakKib();
}
BENCHMARK(BM_ReadLineJson)->Unit(benchmark::kMillisecond);

// Reads a line file once; prints manholes and microseconds per manhole, or the error.
int ReadOnce(const char *path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    const auto start = std::chrono::steady_clock::now();
    const ProjectFileResult read = ReadProjectJson(text);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    if (!read.Project) {
        std::fprintf(stderr, "%s\n", read.Error.Message().c_str());
        return 1;
    }
    std::size_t manholes = 0;
    for (const SewerLine &line : read.Project->Lines)
        manholes += line.Manholes.size();
    std::printf("%zu %.3f\n", manholes, took.count() / static_cast<double>(manholes));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--generate") {
        std::ofstream(argv[3], std::ios::binary)
            << WriteProjectJson(ProjectOfLine(LongLine(std::stoul(argv[2]))));
        return 0;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--read")
        return ReadOnce(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
