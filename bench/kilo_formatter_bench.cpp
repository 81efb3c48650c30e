/*
 * Times two number-to-text formatters under the invariant culture, changing the value after each
 * call so that successive iterations format different numbers.
 */
#include <benchmark/benchmark.h>

#include "util/height_formatter.h"
#include "util/kilo_formatter.h"

// The HUD and the open windows write a handful of amounts through numStr every frame.
static void BM_KiloFormatterNumStr(benchmark::State& state) {
    const bq::NumberCulture culture = bq::NumberCulture::Invariant();
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bq::KiloFormatter::numStr(value, culture));
        // Grows geometrically, 1234.5678 to about 1692.36 and so on, crossing many magnitudes
        // before restarting once past 1e30.
        value = value * 1.37 + 1.0;
        if (value > 1e30) value = 1234.5678;
    }
}
BENCHMARK(BM_KiloFormatterNumStr);

static void BM_HeightFormatter(benchmark::State& state) {
    const bq::NumberCulture culture = bq::NumberCulture::Invariant();
    double value = 36.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bq::HeightFormatter::MilimeterToImperial(value, culture));
        // Never reset, so longer runs reach larger heights.
        value += 0.37;
    }
}
BENCHMARK(BM_HeightFormatter);
