/*
 * Picks, for each direction, a small base size from which whole steps at the window's scale reach
 * its current size.
 */
#include "runtime/qt/x11/size_steps.h"

#include <QWidget>
#include <algorithm>

namespace rudizer::x11 {

void KeepSizeAtScale(QWidget& window) {
    const qreal ratio = window.devicePixelRatioF();
    if (qFuzzyCompare(ratio, 1.0)) {
        return;  // the toolkit asks for no steps
    }
    const int step = std::max(1, qRound(ratio));
    const auto base = [ratio, step](int extent) {
        const int wanted = qRound(extent * ratio);
        for (int b = 1; b <= 2 * step; ++b) {
            // Width 262 at 1.5 wants 393 in steps of 2: b = 1 rounds to 2 and leaves 391, odd; b =
            // 2 gives 3 and leaves 390, so 2 is returned.
            if ((wanted - qRound(b * ratio)) % step == 0) {
                return b;
            }
        }
        return 0;
    };
    window.setBaseSize(base(window.width()), base(window.height()));
}

}  // namespace rudizer::x11
