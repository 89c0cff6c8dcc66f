// The LandXML import of a generated network of 10,000 structures: a main line of 4,000 with a
// branch of 6 structures joining at every 4th of its manholes. Counters: structures per second,
// the text's size, and the process's peak resident memory (VmHWM) before the first import (the
// text alone) and after the run.
// `bench_landxml --generate FILE` writes the network; `bench_landxml --import FILE` reads and
// imports it once and prints the time and the peak memory with the text alone and after.
#include "landxml/network_import.h"

#include "peak_memory.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace sewer;

namespace
{

constexpr int kMain = 4000;
constexpr int kBranches = 1000;
constexpr int kBranchLength = 6;

std::string Number(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

struct Writer {
    std::string Structs, Pipes;
    int PipeCount = 0;

    void Struct(const std::string &name, double rim, double north, double east,
                const std::string &inverts)
    {
        Structs += "<Struct name=\"" + name + "\" elevRim=\"" + Number(rim) + "\"><Center>" +
                   Number(north) + " " + Number(east) + "</Center>" + inverts + "</Struct>\n";
    }
    // The pipe's name; its inverts go to the structures' texts.
    std::string Pipe(const std::string &from, const std::string &to, double length, bool big)
    {
        const std::string name = "R" + std::to_string(++PipeCount);
        Pipes += "<Pipe name=\"" + name + "\" refStart=\"" + from + "\" refEnd=\"" + to +
                 "\" length=\"" + Number(length) + "\"><CircPipe diameter=\"" +
                 (big ? "376.6\" thickness=\"11.7\"" : "299.6\" thickness=\"7.7\"") +
                 " material=\"PP\"/></Pipe>\n";
        return name;
    }
};

std::string Invert(double elev, const char *dir, const std::string &pipe)
{
    return "<Invert elev=\"" + Number(elev) + "\" flowDir=\"" + dir + "\" refPipe=\"" + pipe +
           "\"/>";
}

// A falling main line (40 m reaches, 0.3 %) and branches (30 m, 0.5 %) entering 0.3 m higher.
std::string Network()
{
    Writer w;
    std::vector<std::string> mainInverts(kMain);
    for (int i = 1; i < kMain; ++i) {
        const std::string pipe =
            w.Pipe("M" + std::to_string(i), "M" + std::to_string(i + 1), 40.0, i > kMain / 2);
        mainInverts[i - 1] += Invert(150.0 - 0.12 * (i - 1) - 0.01, "out", pipe);
        mainInverts[i] += Invert(150.0 - 0.12 * i, "in", pipe);
    }
    for (int b = 0; b < kBranches; ++b) {
        const int at = 4 * b + 4;
        const double joins = 150.0 - 0.12 * (at - 1) + 0.3;
        std::vector<std::string> inverts(kBranchLength);
        for (int j = 0; j < kBranchLength; ++j) {
            const std::string from = "B" + std::to_string(b) + "." + std::to_string(j);
            const std::string to = j + 1 < kBranchLength
                                       ? "B" + std::to_string(b) + "." + std::to_string(j + 1)
                                       : "M" + std::to_string(at);
            const std::string pipe = w.Pipe(from, to, 30.0, false);
            const double low = joins + 0.15 * (kBranchLength - 1 - j);
            inverts[j] += Invert(low + 0.15, "out", pipe);
            (j + 1 < kBranchLength ? inverts[j + 1] : mainInverts[at - 1]) +=
                Invert(low, "in", pipe);
        }
        for (int j = 0; j < kBranchLength; ++j)
            w.Struct("B" + std::to_string(b) + "." + std::to_string(j), 155.0, 40.0 * at,
                     30.0 * (kBranchLength - j), inverts[j]);
    }
    for (int i = 0; i < kMain; ++i)
        w.Struct("M" + std::to_string(i + 1), 153.0 - 0.1 * i, 40.0 * i, 0.0, mainInverts[i]);
    return "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Units><Metric "
           "linearUnit=\"meter\" diameterUnit=\"millimeter\"/></Units><PipeNetworks>"
           "<PipeNetwork name=\"K\"><Structs>\n" +
           w.Structs + "</Structs><Pipes>\n" + w.Pipes +
           "</Pipes></PipeNetwork></PipeNetworks></LandXML>\n";
}

void BM_ImportNetwork(benchmark::State &state)
{
    const std::string text = Network();
    const double before = PeakKib();
    std::size_t structures = 0, lines = 0, notes = 0;
    for (auto _ : state) {
        const NetworkImport import = ImportLandXml(text);
        structures += import.Structures;
        lines = import.Project ? import.Project->Lines.size() : 0;
        notes = import.Notes.size();
        benchmark::DoNotOptimize(import.Project);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(structures));
    state.counters["TextKiB"] = static_cast<double>(text.size()) / 1024;
    state.counters["Lines"] = static_cast<double>(lines);
    state.counters["Notes"] = static_cast<double>(notes);
    state.counters["PeakKiBBefore"] = before;
    state.counters["PeakKiB"] = PeakKib();
}
BENCHMARK(BM_ImportNetwork)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "--generate") {
        std::ofstream(argv[2], std::ios::binary) << Network();
        return 0;
    }
    if (mode == "--import") {
        std::ifstream file(argv[2], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        const double before = PeakKib();
        const auto start = std::chrono::steady_clock::now();
        const NetworkImport import = ImportLandXml(text);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::printf("%zu structures, %zu pipes, %zu lines, %zu notes: %.1f ms; peak memory "
                    "%.1f MB with the %.1f MB text, %.1f MB after the import\n",
                    import.Structures, import.Pipes,
                    import.Project ? import.Project->Lines.size() : 0, import.Notes.size(),
                    took.count(), before / 1024, static_cast<double>(text.size()) / 1048576,
                    PeakKib() / 1024);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
