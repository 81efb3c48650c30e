// Frame cost of the runtime core: an empty frame, and a frame with 1,000 updating
// components and 1,000 routines waiting on scaled time. Also reports heap allocations per
// frame, which must stay at zero in the steady state (the passes allocate nothing).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/runtime/runtime.h"

namespace {

std::atomic<long long> gAllocations{0};

}  // namespace

// Counting every allocation of the process: only deltas around the frames are reported.
// (GCC 12 mistakes the malloc/free pairing of a replaced operator new for a mismatch.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace bq {
namespace {

constexpr float kDt = 1.0f / 60;

// A component with a little per-frame work, as HUD texts and timers have.
class Spinner : public Component {
  public:
    float angle = 0;
    void Update() override { angle += runtime().time().deltaTime * 90.0f; }

    Routine Pulse() {
        for (;;) co_await Seconds{1.0f + angle};
    }
};

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                        static_cast<double>(state.iterations()));
}

void BM_EmptyFrame(benchmark::State& state) {
    Runtime rt;
    rt.Frame(kDt);
    const long long before = gAllocations.load();
    for (auto _ : state) rt.Frame(kDt);
    ReportAllocations(state, before);
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame1000ComponentsAnd1000Routines(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 1000; ++i) {
        Spinner* spinner = rt.scene().CreateObject("spinner")->AddComponent<Spinner>();
        spinner->angle = static_cast<float>(i) / 1000.0f;  // spreads the routines' wake-ups
        spinner->StartRoutine(spinner->Pulse());
    }
    // Warm up past the first Start pass and the first round of wake-ups.
    for (int i = 0; i < 180; ++i) rt.Frame(kDt);
    const long long before = gAllocations.load();
    for (auto _ : state) rt.Frame(kDt);
    ReportAllocations(state, before);
    state.counters["components"] = static_cast<double>(rt.scene().componentCount());
    state.counters["routines"] = static_cast<double>(rt.routines().size());
}
BENCHMARK(BM_Frame1000ComponentsAnd1000Routines);

}  // namespace
}  // namespace bq
