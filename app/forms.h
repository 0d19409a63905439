// The forms adapter: the one place where declared layouts (layout.h) become Qt widgets. It turns
// twips into pixels, 0x00BBGGRR values and system colours into QColors and font descriptions into
// QFonts, builds each window with its controls in their declared state, and offers the window
// operations that handlers use: outer size and position in twips, showing, and focus. What the
// controls do is left to the windows that own them and to the binding of their events.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "app/frame_extents.h"
#include "app/layout.h"
#include "app/text.h"
#include "mainwindow/centre.h"

class QAction;
class QApplication;
class QMenuBar;
class QPushButton;

namespace rudizer {

// Font substitutions, accessibility for our labels and the quit rule; once, before any window.
void SetUpToolkit(QApplication& app);

QColor ToColor(Colour colour);
QFont ToFont(const FontDesc& desc);
QRect ToPixels(Twips left, Twips top, Twips width, Twips height);

// A windowless text field: it fills its rectangle with its back colour and draws its caption from
// the top edge, left-aligned or centred, breaking lines at spaces only. A word too long for its
// line stays whole and is cut off at the edge. Plain text: no markup and no mnemonics.
class FormLabel final : public QWidget {
    Q_OBJECT

public:
    FormLabel(const ControlSpec& declared, QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    Align Alignment() const { return align_; }
    QColor ForeColor() const { return fore_; }
    QColor BackColor() const { return back_; }

    // The lines the caption is drawn in, as the current width breaks it.
    QStringList Lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor fore_;
    QColor back_;
    Align align_;
};

// A window's timer. Ticks that fell due while the event loop was held up come in a burst when
// it runs again, one right after the other; they are merged into the first, which comes late, so
// that no missed tick is made up. Tick is never raised twice within a twentieth of an interval,
// which ticks on time never come within.
class FormTimer final : public QTimer {
    Q_OBJECT

public:
    explicit FormTimer(QObject* parent);

signals:
    void Tick();

private:
    std::chrono::steady_clock::time_point last_{};
};

struct MenuItemSpec {
    std::string_view name;
    std::string_view caption;
};

struct TimerSpec {
    std::string_view name;
    int intervalMs;
    bool enabled;
};

// A top-level window built from its declared layout. Positions and sizes that pass through its
// operations are in twips, as single-precision numbers.
class Form : public QWidget, public CentringTarget {
    Q_OBJECT

public:
    Form(const WindowSpec& declared, std::span<const MenuItemSpec> menu,
         std::span<const TimerSpec> timers, QWidget* owner = nullptr);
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
