// The checks of the test programs in plain C++, which run wherever the program does, natively and
// under Wine: each check one case, each failure one line, and a last line that counts them.
#pragma once

#include <cstdio>
#include <string>

namespace rudizer {

class Checks {
public:
    void operator()(bool ok, const std::string& what) {
        ok ? ++passed_ : ++failed_;
        if (!ok) {
            std::printf("FAIL: %s\n", what.c_str());
        }
    }
    // Prints the count; the status for main.
    int Done() const {
        std::printf("%d passed, %d failed\n", passed_, failed_);
        return failed_ == 0 ? 0 : 1;
    }

private:
    int passed_ = 0, failed_ = 0;
};

}  // namespace rudizer
