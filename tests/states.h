// Test helper without any toolkit: a counter state at a given time, running unless told.
#pragma once

#include "core/counter/counter.h"

namespace rudizer {

inline CounterState At(int h, int m, int s, Integer running = kTrue) {
    CounterState state;
    state.Hours = static_cast<Integer>(h);
    state.Minutes = static_cast<Integer>(m);
    state.Seconds = static_cast<Integer>(s);
    state.Running = running;
    return state;
}

}  // namespace rudizer
