// Per-call cost of reading and writing field texts: every recalculation reads all fields and
// writes the results, so these run many times per track-bar drag.
#include "numtext/numtext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

void BM_ReadNumber(benchmark::State &state, std::string text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNumber(text, ','));
}
BENCHMARK_CAPTURE(BM_ReadNumber, depth, std::string("-2,00"));
BENCHMARK_CAPTURE(BM_ReadNumber, diameter, std::string(" 500,0 "));
BENCHMARK_CAPTURE(BM_ReadNumber, exponent, std::string("1,235E4"));
BENCHMARK_CAPTURE(BM_ReadNumber, long_mantissa, "0," + std::string(1000, '3'));

void BM_FormatFixed(benchmark::State &state, long double value, int precision, int decimals)
{
    const Extended x = ExtendedOf(value);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatFixed(x, precision, decimals, ','));
}
BENCHMARK_CAPTURE(BM_FormatFixed, depth, -2.0L, 4, 2);
BENCHMARK_CAPTURE(BM_FormatFixed, result, 633.333L, 4, 2);
BENCHMARK_CAPTURE(BM_FormatFixed, exponent, 12345.678L, 4, 2);

} // namespace
