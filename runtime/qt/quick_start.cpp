#include "runtime/qt/quick_start.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <QImage>
#include <QWidget>
#include <system_error>
#include <thread>

#include "runtime/qt/label.h"
#include "runtime/qt/x11/x11.h"

namespace rudizer {

FontSetUp::FontSetUp() {
    // One malloc arena for the program: what fontconfig allocates on this thread stays for the
    // program's life, and in an arena of its own it would keep some 100 KiB more resident than
    // in the main one, for a thread that lives a few milliseconds. The toolkit's own threads
    // allocate little and rarely.
    mallopt(M_ARENA_MAX, 1);
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had (a process limit, too little memory): the work is done here.
        FcInit();
    }
}

void FontSetUp::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool FontSetUp::AnyFont() {
    Wait();
    const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    return fonts != nullptr && fonts->nfont > 0;
}

void WhileMapped(QWidget& window, bool drawWhole, const std::vector<FormLabel*>& labels) {
    SendPendingRequests();
    if (!drawWhole) {
        for (const FormLabel* label : labels) {
            label->BreakAhead();
        }
        return;
    }
    const qreal ratio = window.devicePixelRatioF();
    QImage scratch(window.size() * ratio, QImage::Format_RGB32);
    scratch.setDevicePixelRatio(ratio);
    window.render(&scratch);
}

}  // namespace rudizer
