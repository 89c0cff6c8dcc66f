// Design calculations per second on one core, in the program's extended type and in the
// portable one (the type of platforms without the x87 format).
#include "engine/design.h"
#include "engine/design_with.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// Sections of a varied sewer line, so that the branches (layers, water, traffic row) change
// from call to call as they do in a batch run.
std::vector<DesignInput> VariedSections()
{
    std::vector<DesignInput> sections;
    for (int i = 0; i < 1024; ++i) {
        DesignInput in;
        in.Layers = 1 + i % 3;
        in.Level1 = -0.5f - 0.01f * static_cast<float>(i % 150);
        in.Level2 = in.Level1 - 0.1f - 0.01f * static_cast<float>(i % 170);
        in.Level3 = in.Level2 - 0.1f - 0.01f * static_cast<float>(i % 190);
        in.DiameterMm = 160.0f + 10.0f * static_cast<float>(i % 50);
        const float bottom = in.Layers == 1 ? in.Level1 : in.Layers == 2 ? in.Level2 : in.Level3;
        if (bottom > -(in.DiameterMm * 0.001f + 0.1f))
            in.Level1 = in.Level2 = in.Level3 = -(in.DiameterMm * 0.001f + 0.5f);
        in.WaterLevel = -0.01f * static_cast<float>(i % 997);
        in.SN = 2.0f * static_cast<float>(1 + i % 8);
        in.Compaction = 75 + 5 * (i % 4);
        in.TrafficClass = i % 3;
        sections.push_back(in);
    }
    return sections;
}

void BM_EvaluateDesign_StartValues(benchmark::State &state)
{
    const DesignInput in;
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluateDesign(in));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateDesign_StartValues);

void BM_EvaluateDesign_VariedSections(benchmark::State &state)
{
    const std::vector<DesignInput> sections = VariedSections();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvaluateDesign(sections[i]));
        i = (i + 1) % sections.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateDesign_VariedSections);

void BM_EvaluateDesignPortable_VariedSections(benchmark::State &state)
{
    const std::vector<DesignInput> sections = VariedSections();
    std::size_t i = 0;
    const char *computing = nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvaluateDesignWith<SoftExtended>(sections[i], computing));
        i = (i + 1) % sections.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateDesignPortable_VariedSections);

} // namespace
