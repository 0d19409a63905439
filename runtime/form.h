// A top-level window built from its declared layout (layout.h), with its controls in their
// declared state, and the window operations that handlers use: outer size and position in
// twips, showing, and focus. What the controls do is left to the window that owns them and to
// the binding of their events.
#pragma once

#include <QMargins>
#include <QWidget>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/centre.h"
#include "runtime/frame_extents.h"
#include "runtime/label.h"
#include "runtime/layout.h"
#include "runtime/pictures.h"
#include "runtime/text.h"
#include "runtime/timer.h"

class QAction;
class QMenuBar;
class QPushButton;

namespace rudizer {

// Positions and sizes that pass through its operations are in twips, as single-precision numbers.
class Form : public QWidget, public CentringTarget {
    Q_OBJECT

public:
    // The pictures are the window's own (WindowPictures made from the same layout); they may be
    // shared with earlier and later openings of the window.
    Form(const WindowSpec& declared, const WindowPictures& pictures,
         std::span<const MenuItemSpec> menu, std::span<const TimerSpec> timers,
         QWidget* owner = nullptr);
    ~Form() override;

    QWidget* Client() const { return client_; }
    QMenuBar* MenuBar() const { return menuBar_; }

    // Controls by the names of their layouts; nullptr where the window has none of that name.
    QWidget* Control(std::string_view name) const;
    FormLabel& Label(std::string_view name) const;
    QPushButton& Button(std::string_view name) const;
    QAction& MenuItem(std::string_view name) const;
    FormTimer& Timer(std::string_view name) const;

    // The window operations handlers use.
    double ScreenWidth() override;
    double ScreenHeight() override;
    float Width() override;
    float Height() override;
    void SetLeft(float left) override;
    void SetTop(float top) override;
    void SetVisible(Integer visible);
    void SetFocus();

    // Where no enabled control of the window has the keyboard focus, the first enabled one in tab
    // order takes it, so that a keyboard user is never left without one.
    void KeepFocusOnAControl();

    // The runtime's load: raise the load event, then show the window with the focus on the first
    // control in tab order that can take it.
    void LoadAndShow();

signals:
    void Load();
    void Unload(rudizer::Integer& cancel);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <class T>
    T& Named(std::string_view name) const;
    QMargins FrameMargins();
    QWidget* FirstInTabOrder() const;

    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::optional<FrameExtentsRequest> frameRequest_;
    std::optional<QMargins> expectedFrame_;
    std::vector<std::pair<std::string_view, QObject*>> named_;
    std::vector<QWidget*> tabOrder_;
};

}  // namespace rudizer
