#include "runtime/qt/menu_bar.h"

#include <QAction>
#include <QKeyEvent>

namespace rudizer {

// The bar holds the keyboard only while it is navigated from the keyboard; whether an item is
// highlighted then does not matter, since the toolkit clears the highlight that choosing an item
// by its shortcut left behind a moment later, also after Alt has been pressed again.
void FormMenuBar::keyPressEvent(QKeyEvent* event) {
    const bool navigating = hasFocus();
    QMenuBar::keyPressEvent(event);
    QAction* chosen = activeAction();
    if (!navigating || chosen == nullptr || chosen->menu() != nullptr ||
        event->text().size() != 1) {
        return;
    }
    const QString caption = chosen->text();
    const qsizetype mark = caption.indexOf(u'&');
    if (mark >= 0 && mark + 1 < caption.size() &&
        caption.at(mark + 1).toUpper() == event->text().at(0).toUpper()) {
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QMenuBar::keyPressEvent(&choose);
    }
}

}  // namespace rudizer
