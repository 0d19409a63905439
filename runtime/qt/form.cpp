// The runtime's window operations on the toolkit: Form, its controls and their events.
#include "runtime/form.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "runtime/qt/convert.h"
#include "runtime/qt/wayland/keyboard.h"
#include "runtime/qt/window.h"
#include "runtime/qt/x11/x11.h"

namespace rudizer {

void FormImplDeleter::operator()(FormImpl* impl) const {
    delete impl;
}

FormImplPtr MakeFormImpl(Form& form, std::span<const MenuItemLayout> menu,
                         std::span<const TimerLayout> timers, Form* owner) {
    FormImplPtr impl(new FormImpl);
    FormWindow* ownerWindow = owner != nullptr ? owner->Impl().window.data() : nullptr;
    const WindowPictures* pictures = nullptr;
    if (owner != nullptr) {
        pictures = &owner->Impl().PicturesFor(form.Declared());
    } else {
        impl->ownPictures = std::make_unique<const WindowPictures>(form.Declared());
        pictures = impl->ownPictures.get();
    }
    auto* window = new FormWindow(form, *pictures, menu, timers, ownerWindow);
    if (owner != nullptr) {
        // It comes and goes; the program ends when its owner closes, whether it is open or not.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setAttribute(Qt::WA_QuitOnClose, false);
    }
    impl->window = window;
    // The toolkit's signals raise the form's events.
    for (std::size_t i = 0; i < window->Buttons().size(); ++i) {
        QObject::connect(window->Buttons()[i], &QPushButton::clicked, window,
                         [&form, i] { form.RaiseClick(i); });
    }
    for (std::size_t i = 0; i < window->MenuItems().size(); ++i) {
        QObject::connect(window->MenuItems()[i], &QAction::triggered, window,
                         [&form, i] { form.RaiseChosen(i); });
    }
    for (std::size_t i = 0; i < window->Timers().size(); ++i) {
        QObject::connect(window->Timers()[i], &FormTimer::Tick, window,
                         [&form, i] { form.RaiseTick(i); });
    }
    return impl;
}

Form::~Form() = default;

namespace {

// The primary monitor's width or height in pixels. The toolkit holds it in whole pixels at the
// scale (1024 device pixels are 683 at 1.5); the X server's own device pixels keep it exact.
double ScreenExtent(Qt::Orientation edge) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 0;
    }
    // The toolkit keeps a monitor's corner in device pixels, and only its size at the scale;
    // at a scale of 1 that size is the device size.
    const QRect geometry = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    if (!qFuzzyCompare(ratio, 1.0)) {
        if (const std::optional<QSize> device = MonitorSizeAt(geometry.topLeft())) {
            return (edge == Qt::Horizontal ? device->width() : device->height()) / ratio;
        }
    }
    return edge == Qt::Horizontal ? geometry.width() : geometry.height();
}

// Screen coordinates start at the primary monitor's top-left corner, as on the desktop the
// program was made for, wherever that monitor stands on the virtual desktop.
QPoint ScreenOrigin() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

// Left and Top place the outer frame, by placing the client area inside it: inside the frame the
// window manager states once the window is shown, before that inside the one it said it will
// draw, to the device pixel where that is known. The toolkit's own moving by the outer corner
// reckons with the frame it learnt when the window last moved, which for a window shown where
// it stays can be from before the window manager framed it: none.
void PlaceEdge(FormWindow* w, Qt::Orientation edge, float twips) {
    if (w == nullptr) {
        return;
    }
    const bool across = edge == Qt::Horizontal;
    const QPoint screen = ScreenOrigin();
    const int origin = across ? screen.x() : screen.y();
    const int at = origin + ToPixel(twips);
    const QMargins frame = w->FrameMargins();
    const QRect now = w->geometry();
    w->setGeometry(across ? at + frame.left() : now.x(), across ? now.y() : at + frame.top(),
                   now.width(), now.height());
    if (!w->isVisible()) {
        w->PlacedBeforeShown(edge, origin + ToExactDevicePixel(twips, w->devicePixelRatioF()));
    }
}

}  // namespace

double Form::ScreenWidth() {
    return ToTwips(ScreenExtent(Qt::Horizontal));
}

double Form::ScreenHeight() {
    return ToTwips(ScreenExtent(Qt::Vertical));
}

float Form::Width() {
    FormWindow* w = impl_->window.data();
    return w != nullptr ? static_cast<float>(ToTwips(w->OuterExtent(Qt::Horizontal))) : 0;
}

float Form::Height() {
    FormWindow* w = impl_->window.data();
    return w != nullptr ? static_cast<float>(ToTwips(w->OuterExtent(Qt::Vertical))) : 0;
}

void Form::SetLeft(float left) {
    PlaceEdge(impl_->window.data(), Qt::Horizontal, left);
}

void Form::SetTop(float top) {
    PlaceEdge(impl_->window.data(), Qt::Vertical, top);
}

void Form::SetVisible(Integer visible) {
    FormWindow* w = impl_->window.data();
    if (w == nullptr) {
        return;
    }
    w->setVisible(visible != kFalse);
    // Window managers let a window be minimised though it asks for no minimise box; a window
    // that is to be shown must then come back, or it stays out of sight.
    if (visible != kFalse && w->isMinimized()) {
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
}

void Form::SetFocus() {
    if (FormWindow* w = impl_->window.data()) {
        w->raise();
        w->activateWindow();
        wayland::ActivateAgainOnceInputIsHandled(*w);
    }
}

bool Form::Exists() const {
    return !impl_->window.isNull();
}

bool Form::Visible() const {
    return impl_->window && (impl_->window->isVisible() || impl_->window->ShowPending());
}

bool Form::Active() const {
    return impl_->window && impl_->window->isActiveWindow();
}

CommandButton* Form::FocusedButton() const {
    const FormWindow* w = impl_->window.data();
    if (w == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < w->Buttons().size(); ++i) {
        if (w->focusWidget() == w->Buttons()[i]) {
            return &const_cast<Form*>(this)->buttons_[i];
        }
    }
    return nullptr;
}

void Form::LoadAndShow() {
    Load.Raise();
    if (FormWindow* w = impl_->window.data()) {
        w->ShowWithFocus();
    }
}

void Form::Close() {
    if (FormWindow* w = impl_->window.data()) {
        w->close();
    }
}

void Label::Show() {
    if (FormWindow* w = Window().Impl().window.data()) {
        w->Labels()[Index()]->SetCaption(ToQString(Caption()));
    }
}

std::vector<bool> Label::InkColumns() const {
    std::vector<bool> ink;
    if (FormWindow* w = Window().Impl().window.data()) {
        FormLabel& label = *w->Labels()[Index()];
        const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb back = label.BackColor().rgb();
        ink.resize(static_cast<std::size_t>(image.width()));
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((row[x] & 0xFFFFFFu) != (back & 0xFFFFFFu)) {
                    ink[static_cast<std::size_t>(x)] = true;
                }
            }
        }
    }
    return ink;
}

void CommandButton::SetFocus() {
    if (FormWindow* w = Window().Impl().window.data()) {
        w->Buttons()[Index()]->setFocus(Qt::OtherFocusReason);
    }
}

void CommandButton::SetEnabled(Integer enabled) {
    if (FormWindow* w = Window().Impl().window.data()) {
        w->Buttons()[Index()]->setEnabled(enabled != kFalse);
    }
}

Integer CommandButton::Enabled() const {
    const FormWindow* w = Window().Impl().window.data();
    return w != nullptr && w->Buttons()[Index()]->isEnabled() ? kTrue : kFalse;
}

FormWindow& Native(const Form& form) {
    return *form.Impl().window;
}

FormLabel& Native(const Label& label) {
    return *Native(label.Window()).Labels()[label.Index()];
}

QPushButton& Native(const CommandButton& button) {
    return *Native(button.Window()).Buttons()[button.Index()];
}

QAction& Native(const MenuItem& item) {
    return *Native(item.Window()).MenuItems()[item.Index()];
}

FormTimer& Native(const Timer& timer) {
    return *Native(timer.Window()).Timers()[timer.Index()];
}

}  // namespace rudizer
