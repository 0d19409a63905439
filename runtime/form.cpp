#include "form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "runtime/client.h"
#include "runtime/convert.h"
#include "runtime/twips.h"
#include "runtime/window_system.h"

namespace rudizer {

namespace {

Qt::WindowFlags FlagsFor(Frame frame) {
    switch (frame) {
        case Frame::FixedSingle:
            return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint;
        case Frame::Sizable:
            break;
    }
    return Qt::Window;
}

QWidget* BuildControl(const ControlSpec& declared, QWidget* client) {
    QWidget* widget = nullptr;
    switch (declared.kind) {
        case Kind::Label:
            widget = new FormLabel(declared, client);
            break;
        case Kind::Button: {
            auto* button = new QPushButton(ToQString(declared.caption), client);
            button->setAutoDefault(false);
            button->setDefault(false);
            // A button in system colours keeps the desktop's palette, disabled text included.
            QPalette palette = QApplication::palette();
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                if (declared.back.system == Colour::System::None) {
                    palette.setColor(group, QPalette::Button, ToColor(declared.back));
                }
                if (declared.fore.system == Colour::System::None) {
                    palette.setColor(group, QPalette::ButtonText, ToColor(declared.fore));
                }
            }
            button->setPalette(palette);
            widget = button;
            break;
        }
    }
    widget->setObjectName(ToQString(declared.name));
    widget->setGeometry(ToPixels(declared.left, declared.top, declared.width, declared.height));
    widget->setFont(ToFont(declared.font, ToQString(declared.caption)));
    widget->setEnabled(declared.enabled);
    if (!declared.accessibleName.empty()) {
        widget->setAccessibleName(ToQString(declared.accessibleName));
    }
    return widget;
}

}  // namespace

Form::Form(const WindowSpec& declared, const WindowPictures& pictures,
           std::span<const MenuItemSpec> menu, std::span<const TimerSpec> timers, QWidget* owner)
    : QWidget(owner, FlagsFor(declared.frame)) {
    setObjectName(ToQString(declared.name));
    setWindowTitle(ToQString(declared.caption));
    if (!pictures.Icon().isNull()) {
        setWindowIcon(pictures.Icon());
    }

    const QSize client(TwipsToPixels(declared.clientWidth), TwipsToPixels(declared.clientHeight));
    // A fixed frame is told to the window manager before it is asked about the frame it draws.
    if (declared.frame == Frame::FixedSingle) {
        setFixedSize(client);
    }
    // Asked now, the window manager answers while the fonts load for the menu bar below.
    frameRequest_.emplace(*this);

    client_ = new FormClient(ToColor(declared.back), pictures.Picture(), this);

    int menuHeight = 0;
    if (!menu.empty()) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        for (const MenuItemSpec& item : menu) {
            QAction* action = menuBar_->addAction(ToQString(item.caption));
            action->setObjectName(ToQString(item.name));
            named_.emplace_back(item.name, action);
        }
        menuHeight = menuBar_->sizeHint().height();
    }

    // Created bottommost first, so that each control ends up above those listed after it.
    for (auto it = declared.controls.rbegin(); it != declared.controls.rend(); ++it) {
        QWidget* widget = BuildControl(*it, client_);
        named_.emplace_back(it->name, widget);
    }
    std::vector<std::pair<int, QWidget*>> focusable;
    for (const ControlSpec& c : declared.controls) {
        if (c.kind == Kind::Button) {
            focusable.emplace_back(c.tabIndex, Control(c.name));
        }
    }
    std::sort(focusable.begin(), focusable.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : focusable) {
        if (!tabOrder_.empty()) {
            QWidget::setTabOrder(tabOrder_.back(), entry.second);
        }
        tabOrder_.push_back(entry.second);
    }

    for (const TimerSpec& t : timers) {
        auto* timer = new FormTimer(this);
        timer->setObjectName(ToQString(t.name));
        timer->setInterval(t.intervalMs);
        // Very coarse timers fire on whole seconds of the monotonic clock: two such timers
        // started together share one wake-up, never fire early and keep no growing drift.
        timer->setTimerType(Qt::VeryCoarseTimer);
        named_.emplace_back(t.name, timer);
        if (t.enabled) {
            timer->start();
        }
    }

    const QSize size(client.width(), client.height() + menuHeight);
    if (declared.frame == Frame::FixedSingle) {
        setFixedSize(size);
    }
    setGeometry(TwipsToPixels(declared.clientLeft), TwipsToPixels(declared.clientTop) - menuHeight,
                size.width(), size.height());
}

Form::~Form() = default;

QWidget* Form::Control(std::string_view name) const {
    for (const auto& [n, object] : named_) {
        if (n == name && object->isWidgetType()) {
            return static_cast<QWidget*>(object);
        }
    }
    return nullptr;
}

FormLabel& Form::Label(std::string_view name) const {
    auto* label = qobject_cast<FormLabel*>(Control(name));
    Q_ASSERT(label);
    return *label;
}

QPushButton& Form::Button(std::string_view name) const {
    auto* button = qobject_cast<QPushButton*>(Control(name));
    Q_ASSERT(button);
    return *button;
}

template <class T>
T& Form::Named(std::string_view name) const {
    T* found = nullptr;
    for (const auto& [n, object] : named_) {
        if (n == name) {
            found = qobject_cast<T*>(object);
        }
    }
    Q_ASSERT(found);
    return *found;
}

QAction& Form::MenuItem(std::string_view name) const {
    return Named<QAction>(name);
}

FormTimer& Form::Timer(std::string_view name) const {
    return Named<FormTimer>(name);
}

double Form::ScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return PixelsToTwips(screen ? screen->geometry().width() : 0);
}

double Form::ScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return PixelsToTwips(screen ? screen->geometry().height() : 0);
}

QMargins Form::FrameMargins() {
    if (isVisible() && windowHandle() != nullptr) {
        return windowHandle()->frameMargins();
    }
    if (!expectedFrame_) {
        expectedFrame_ = frameRequest_->Answer().value_or(QMargins());
    }
    return *expectedFrame_;
}

float Form::Width() {
    const QMargins frame = FrameMargins();
    return static_cast<float>(PixelsToTwips(width() + frame.left() + frame.right()));
}

float Form::Height() {
    const QMargins frame = FrameMargins();
    return static_cast<float>(PixelsToTwips(height() + frame.top() + frame.bottom()));
}

// Left and Top place the outer frame. Once the window is shown the toolkit knows its frame and
// moves it by its outer corner; before that the client area is placed inside the frame the
// window manager said it will draw.
void Form::SetLeft(float left) {
    const int x = TwipsToPixels(left);
    if (isVisible()) {
        move(x, pos().y());
    } else {
        setGeometry(x + FrameMargins().left(), geometry().y(), width(), height());
    }
}

void Form::SetTop(float top) {
    const int y = TwipsToPixels(top);
    if (isVisible()) {
        move(pos().x(), y);
    } else {
        setGeometry(geometry().x(), y + FrameMargins().top(), width(), height());
    }
}

void Form::SetVisible(Integer visible) {
    setVisible(visible != kFalse);
    // Window managers let a window be minimised though it asks for no minimise box; a window
    // that is to be shown must then come back, or it stays out of sight.
    if (visible != kFalse && isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
}

void Form::SetFocus() {
    raise();
    activateWindow();
}

void Form::KeepFocusOnAControl() {
    const QWidget* focus = focusWidget();
    if (focus != nullptr && focus->isEnabled() && focus->focusPolicy() != Qt::NoFocus) {
        return;
    }
    if (QWidget* first = FirstInTabOrder()) {
        first->setFocus(Qt::TabFocusReason);
    }
}

QWidget* Form::FirstInTabOrder() const {
    for (QWidget* w : tabOrder_) {
        if (w->isEnabled()) {
            return w;
        }
    }
    return nullptr;
}

void Form::LoadAndShow() {
    emit Load();
    if (QWidget* first = FirstInTabOrder()) {
        first->setFocus(Qt::OtherFocusReason);
    }
    show();
    // While the window manager maps the window, draw it once off screen: the font engines,
    // glyphs and text layouts its first frame needs are then ready when it is exposed.
    SendPendingRequests();
    const qreal ratio = devicePixelRatioF();
    QImage scratch(size() * ratio, QImage::Format_RGB32);
    scratch.setDevicePixelRatio(ratio);
    render(&scratch);
}

void Form::closeEvent(QCloseEvent* event) {
    Integer cancel = kFalse;
    emit Unload(cancel);
    if (cancel != kFalse) {
        event->ignore();
    } else {
        event->accept();
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) {
        menuBar_->setGeometry(0, 0, width(), menuHeight);
    }
    client_->setGeometry(0, menuHeight, width(), height() - menuHeight);
    QWidget::resizeEvent(event);
}

}  // namespace rudizer
