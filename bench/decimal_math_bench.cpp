// Decimal elementary functions against their double counterparts, each over the same small
// set of arguments so no call can be folded away.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "util/decimal_math.h"

namespace bq {
namespace {

// All values are positive, so log and square root stay within their domain, and each is a sum of a
// few powers of two, so the double literals carry no rounding.
constexpr std::array<double, 8> kArguments = {0.0625, 0.5, 0.75, 1.25, 2.5, 3.0, 7.5, 10.25};

std::array<Decimal, kArguments.size()> DecimalArguments() {
    std::array<Decimal, kArguments.size()> values;
    for (std::size_t i = 0; i < kArguments.size(); ++i) values[i] = Decimal(kArguments[i]);
    return values;
}

// The function is a template argument, so each benchmark gets its own loop with the callee fixed
// at compile time instead of read from a pointer at run time.
template <Decimal (*Function)(Decimal)>
void DecimalFunction(benchmark::State& state) {
    // Converted once before the timed loop, so the cost of building a Decimal from a double stays
    // out of the result.
    const auto arguments = DecimalArguments();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Function(arguments[i]));
        i = (i + 1) % arguments.size();
    }
}

template <double (*Function)(double)>
void DoubleFunction(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        double x = kArguments[i];
        // The table is constexpr, so x goes through DoNotOptimize first; otherwise the compiler
        // could work out results from values it already knows.
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(Function(x));
        i = (i + 1) % kArguments.size();
    }
}

// Sqrt takes a second argument, so this adapter gives it the one-argument shape DecimalFunction
// requires.
Decimal DecimalSqrt(Decimal x) {
    return DecimalMath::Sqrt(x, DecimalMath::Zero);
}
// std::exp is overloaded; a plain double wrapper names exactly one function for the template
// argument.
double DoubleExp(double x) {
    return std::exp(x);
}
double DoubleLog(double x) {
    return std::log(x);
}
double DoubleSqrt(double x) {
    return std::sqrt(x);
}
double DoubleSin(double x) {
    return std::sin(x);
}

void BM_DecimalExp(benchmark::State& state) {
    DecimalFunction<DecimalMath::Exp>(state);
}
void BM_DoubleExp(benchmark::State& state) {
    DoubleFunction<DoubleExp>(state);
}
void BM_DecimalLog(benchmark::State& state) {
    DecimalFunction<DecimalMath::Log>(state);
}
void BM_DoubleLog(benchmark::State& state) {
    DoubleFunction<DoubleLog>(state);
}
void BM_DecimalSqrt(benchmark::State& state) {
    DecimalFunction<DecimalSqrt>(state);
}
void BM_DoubleSqrt(benchmark::State& state) {
    DoubleFunction<DoubleSqrt>(state);
}
void BM_DecimalSin(benchmark::State& state) {
    DecimalFunction<DecimalMath::Sin>(state);
}
void BM_DoubleSin(benchmark::State& state) {
    DoubleFunction<DoubleSin>(state);
}

BENCHMARK(BM_DecimalExp);
BENCHMARK(BM_DoubleExp);
BENCHMARK(BM_DecimalLog);
BENCHMARK(BM_DoubleLog);
BENCHMARK(BM_DecimalSqrt);
BENCHMARK(BM_DoubleSqrt);
BENCHMARK(BM_DecimalSin);
BENCHMARK(BM_DoubleSin);

}  // namespace
}  // namespace bq
