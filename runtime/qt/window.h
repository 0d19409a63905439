// The toolkit's window for a Form: the menu bar over the client area, laid out by the toolkit;
// the controls built from the declared layout, bottommost first, in their declared state; the
// buttons in tab order; the window's timers. It raises the form's Unload when it is being
// closed. Twips and the runtime's own operations are the Form's (runtime/form.h), not this
// widget's.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/form.h"
#include "runtime/qt/label.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/timer.h"
#include "runtime/qt/wayland/drawn_frame.h"
#include "runtime/qt/x11/placement.h"

class QAction;
class QMenuBar;
class QPushButton;

namespace rudizer {

class FormClient;

class FormWindow final : public QWidget {
    Q_OBJECT

public:
    FormWindow(Form& form, const WindowPictures& pictures, std::span<const MenuItemLayout> menu,
               std::span<const TimerLayout> timers, QWidget* owner);

    QWidget* Client() const;
    QMenuBar* MenuBar() const { return menuBar_; }
    // A control by the name of its layout; nullptr where the window has none of that name.
    QWidget* Control(std::string_view name) const;

    // Each kind in the order of the layout's tables.
    const std::vector<FormLabel*>& Labels() const { return labels_; }
    const std::vector<QPushButton*>& Buttons() const { return buttons_; }
    const std::vector<QAction*>& MenuItems() const { return menuItems_; }
    const std::vector<FormTimer*>& Timers() const { return timers_; }

    // The frame around the client area and menu bar, and the outer size and placing before the
    // window is shown: see x11::Placement.
    QMargins FrameMargins();
    double OuterExtent(Qt::Orientation edge);
    void PlacedBeforeShown(Qt::Orientation edge, double devicePosition);

    // Shown once its place is known; until then the window is not visible, but to be shown.
    void setVisible(bool visible) override;
    bool ShowPending() const;

    // Shows the window with the focus on the first control in tab order that can take it.
    void ShowWithFocus();
    // The controls screen readers meet, in the form's reading order.
    QList<QWidget*> InReadingOrder() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override;

private:
    Form& form_;
    FormClient* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    // Where the toolkit's frame would offer boxes too many; the window's.
    DrawnFrameActions* drawnFrame_ = nullptr;
    std::optional<x11::Placement> placement_;  // made once the window's size is fixed
    bool drawAhead_ = false;                   // the first frame is drawn ahead once shown
    std::vector<FormLabel*> labels_;
    std::vector<QPushButton*> buttons_;
    std::vector<QAction*> menuItems_;
    std::vector<FormTimer*> timers_;
};

// What a Form holds of the toolkit. A window of its own is deleted with the Form; a window that
// belongs to another is deleted when it closes, and window then drops to null.
struct FormImpl {
    ~FormImpl();

    // The pictures of a window that belongs to this one, made at its first opening and kept for
    // the later ones.
    const WindowPictures& PicturesFor(const WindowLayout& declared);

    QPointer<FormWindow> window;
    std::unique_ptr<const WindowPictures> ownPictures;  // a window that belongs to none
    std::map<const WindowLayout*, std::unique_ptr<const WindowPictures>> ownedPictures;
};

// The toolkit's objects behind the runtime's, for the tests and the benchmarks. The form's
// window must still exist.
FormWindow& Native(const Form& form);
FormLabel& Native(const Label& label);
QPushButton& Native(const CommandButton& button);
QAction& Native(const MenuItem& item);
FormTimer& Native(const Timer& timer);

}  // namespace rudizer
