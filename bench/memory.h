// The resident memory of this process, for the benchmarks and the tests that hold it to no
// growth.
#pragma once

#include <unistd.h>

#include <fstream>

namespace rudizer {

// In KiB; -1 where it cannot be read.
inline long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = -1;
    if (!(statm >> size >> resident)) {
        return -1;
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace rudizer
