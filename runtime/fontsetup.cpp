/*
 * Runs FcInit on a second thread, which Wait joins at most once.
 */
#include "fontsetup.h"

#include <fontconfig/fontconfig.h>

namespace rudizer {

FontSetUp::FontSetUp() : thread_([] { FcInit(); }) {}

void FontSetUp::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace rudizer
