// The menu bar of a window: its items without a menu of their own are chosen by their access
// key once Alt has been pressed and let go, as by Alt and the key together; the toolkit's own bar
// only highlights them.
#pragma once

#include <QMenuBar>

class QKeyEvent;

namespace rudizer {

class FormMenuBar final : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rudizer
