// The cost of a long run of the counter alone: every step from 0:00:00 to 32767:59:59, the
// largest time it holds, and a few steps past it. Prints the time per step and the number of
// allocations made while stepping, which should be none.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/counter/counter.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main() {
    using namespace rudizer;
    CounterState state = StartCommand(CounterState{}).state;
    const long steps = 32768L * 3600 - 1 + 10;
    const long before = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    std::size_t writes = 0;
    for (long i = 0; i < steps; ++i) {
        Outcome out = Step(std::move(state));
        writes += out.writes.size();
        state = std::move(out.state);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long made = allocations.load() - before;
    std::printf("steps=%ld ns_per_step=%.2f allocations=%ld writes=%zu final=%d:%d:%d\n", steps,
                seconds * 1e9 / double(steps), made, writes, state.Hours, state.Minutes,
                state.Seconds);
    return made == 0 && state.Hours == 32767 && state.Minutes == 59 && state.Seconds == 59 ? 0 : 1;
}
