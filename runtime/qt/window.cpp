#include "runtime/qt/window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "runtime/qt/client.h"
#include "runtime/qt/convert.h"
#include "runtime/qt/quick_start.h"
#include "runtime/qt/wayland/keyboard.h"
#include "runtime/qt/x11/x11.h"

namespace rudizer {

namespace {

Qt::WindowFlags FlagsFor(Frame frame, const QWidget* owner) {
    // The hints of a frame's boxes would make the toolkit drop the frameless hint.
    if (frame == Frame::FixedSingle && DrawnFrame::WantedBeside(owner)) {
        return Qt::Window | Qt::FramelessWindowHint;
    }
    switch (frame) {
        case Frame::FixedSingle:
            // A fixed window of another's is its dialog, which window managers give a close box
            // only: one they take for a window of its own gets a minimise box too, whatever it
            // asks for (kwin).
            return (owner != nullptr ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint;
        case Frame::Sizable:
            break;
    }
    return Qt::Window;
}

QPushButton* BuildButton(const ControlLayout& declared, QWidget* client) {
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
    return button;
}

void SetDeclaredState(QWidget& widget, const ControlLayout& declared, Faces& faces) {
    widget.setObjectName(ToQString(declared.name));
    widget.setGeometry(ToPixels(declared.left, declared.top, declared.width, declared.height));
    widget.setFont(ToFont(declared.font, ToQString(declared.caption), faces));
    widget.setEnabled(declared.enabled);
    if (!declared.description.empty()) {
        widget.setAccessibleDescription(ToQString(declared.description));
    }
}

// A menu bar whose items without a menu of their own are chosen by their access key once Alt
// has been pressed and let go, as by Alt and the key together; the toolkit's only highlights them.
// The bar holds the keyboard only while it is navigated from the keyboard; whether an item is
// highlighted then does not matter, since the toolkit clears the highlight that choosing an item
// by its shortcut left behind a moment later, also after Alt has been pressed again.
class FormMenuBar final : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void keyPressEvent(QKeyEvent* event) override {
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
};

// At any scale but 1 the toolkit asks the window manager to size a window in steps of one pixel
// at the scale, rounded (two device pixels at 1.5 and at 2), from a base size of -1 at the scale.
// A window manager that keeps to the steps (openbox) then takes a width of 393 device pixels,
// 262 at 1.5, down to 392; one that takes the base size for unsigned (fluxbox) makes the window
// 65534 pixels wide at 2. A base size of the window's own remainder lets the steps reach the size
// the window asks for, in each direction.
void KeepSizeAtScale(QWidget& window) {
    const qreal ratio = window.devicePixelRatioF();
    if (qFuzzyCompare(ratio, 1.0)) {
        return;  // the toolkit asks for no steps
    }
    const int step = std::max(1, qRound(ratio));
    const auto base = [ratio, step](int extent) {
        const int wanted = qRound(extent * ratio);
        for (int b = 1; b <= 2 * step; ++b) {
            if ((wanted - qRound(b * ratio)) % step == 0) {
                return b;
            }
        }
        return 0;
    };
    window.setBaseSize(base(window.width()), base(window.height()));
}

}  // namespace

FormWindow::FormWindow(Form& form, const WindowPictures& pictures,
                       std::span<const MenuItemLayout> menu, std::span<const TimerLayout> timers,
                       QWidget* owner)
    : QWidget(owner, FlagsFor(form.Declared().frame, owner)), form_(form) {
    const WindowLayout& declared = form.Declared();
    setObjectName(ToQString(declared.name));
    setWindowTitle(ToQString(declared.caption));
    if (!pictures.Icon().isNull()) {
        setWindowIcon(pictures.Icon());
    }

    // Made frameless above only to draw a frame of its own.
    if (windowFlags().testFlag(Qt::FramelessWindowHint)) {
        drawnFrame_.emplace(DrawnFrame::Like(*owner));
        // Its corners are rounded, and what lies outside them shows what is behind the window.
        setAttribute(Qt::WA_TranslucentBackground);
    }
    const QMargins drawn = drawnFrame_ ? drawnFrame_->Margins() : QMargins();
    const QSize client(ToPixel(declared.clientWidth), ToPixel(declared.clientHeight));
    // A fixed frame is told to the window manager before it is asked about the frame it draws.
    if (declared.frame == Frame::FixedSingle) {
        setFixedSize(client.grownBy(drawn));
    }
    // Asked now, the window manager answers while the fonts load for the menu bar below.
    std::function<x11::Placement*()> ownerPlacement;
    if (auto* ownerWindow = qobject_cast<FormWindow*>(owner)) {
        ownerPlacement = [ownerWindow = QPointer<FormWindow>(ownerWindow)]() -> x11::Placement* {
            return ownerWindow && ownerWindow->placement_ ? &*ownerWindow->placement_ : nullptr;
        };
    }
    placement_.emplace(*this, std::move(ownerPlacement));
    wayland::KeepKeyboardForOwner(*this);

    client_ = new FormClient(ToColor(declared.back), pictures.Picture(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(drawn);
    layout->setSpacing(0);
    // The window may be made smaller than its controls need; what does not fit is cut off.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    int menuHeight = 0;
    if (!menu.empty()) {
        menuBar_ = new FormMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        for (const MenuItemLayout& item : menu) {
            QAction* action = menuBar_->addAction(ToQString(item.caption));
            action->setObjectName(ToQString(item.name));
            menuItems_.push_back(action);
        }
        layout->setMenuBar(menuBar_);
        menuHeight = menuBar_->sizeHint().height();
    }
    layout->addWidget(client_);

    // Created bottommost first, so that each control ends up above those listed after it.
    std::vector<std::pair<const ControlLayout*, QWidget*>> built;
    Faces faces;
    for (auto it = declared.controls.rbegin(); it != declared.controls.rend(); ++it) {
        QWidget* widget = it->kind == Kind::Label
                              ? static_cast<QWidget*>(new FormLabel(*it, client_))
                              : BuildButton(*it, client_);
        SetDeclaredState(*widget, *it, faces);
        built.emplace_back(&*it, widget);
    }
    std::reverse(built.begin(), built.end());
    for (const auto& [control, widget] : built) {
        if (control->kind == Kind::Label) {
            labels_.push_back(static_cast<FormLabel*>(widget));
        } else {
            buttons_.push_back(static_cast<QPushButton*>(widget));
        }
    }
    const std::vector<CommandButton*>& tabOrder = form.TabOrder();
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(buttons_[tabOrder[i - 1]->Index()], buttons_[tabOrder[i]->Index()]);
    }

    for (const TimerLayout& t : timers) {
        auto* timer = new FormTimer(this);
        timer->setObjectName(ToQString(t.name));
        timer->setInterval(t.intervalMs);
        // Very coarse timers fire on whole seconds of the monotonic clock: two such timers
        // started together share one wake-up, never fire early and keep no growing drift.
        timer->setTimerType(Qt::VeryCoarseTimer);
        timers_.push_back(timer);
        if (t.enabled) {
            timer->start();
        }
    }

    const QSize size = QSize(client.width(), client.height() + menuHeight).grownBy(drawn);
    if (declared.frame == Frame::FixedSingle) {
        setFixedSize(size);
    }
    setGeometry(ToPixel(declared.clientLeft) - drawn.left(),
                ToPixel(declared.clientTop) - menuHeight - drawn.top(), size.width(),
                size.height());
    KeepSizeAtScale(*this);
}

QWidget* FormWindow::Client() const {
    return client_;
}

QWidget* FormWindow::Control(std::string_view name) const {
    const QString wanted = ToQString(name);
    for (QObject* child : client_->children()) {
        if (child->isWidgetType() && child->objectName() == wanted) {
            return static_cast<QWidget*>(child);
        }
    }
    return nullptr;
}

QMargins FormWindow::FrameMargins() {
    return placement_->FrameMargins();
}

double FormWindow::OuterExtent(Qt::Orientation edge) {
    return placement_->OuterExtent(edge);
}

void FormWindow::PlacedBeforeShown(Qt::Orientation edge, double devicePosition) {
    placement_->PlacedBeforeShown(edge, devicePosition);
}

bool FormWindow::ShowPending() const {
    return placement_->ShowPending();
}

// A window is shown once its place is known, which on an X desktop may take the window manager
// a moment to tell; the event loop runs meanwhile.
void FormWindow::setVisible(bool visible) {
    if (!visible || isVisible()) {
        placement_->CancelShow();
        QWidget::setVisible(visible);
        return;
    }
    placement_->Show([this] {
        if (drawAhead_) {
            drawAhead_ = false;
            DrawFirstFrameAhead(*this);
            return;
        }
        // The labels break their captions into lines while the window manager maps the window,
        // rather than once it is exposed.
        SendPendingRequests();
        for (const FormLabel* label : labels_) {
            label->BreakAhead();
        }
    });
}

bool FormWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
        case QEvent::Show:
            if (windowHandle() != nullptr) {
                windowHandle()->installEventFilter(this);
            }
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::WindowActivate:
            placement_->Moved();
            break;
        default:
            break;
    }
    return handled;
}

void FormWindow::paintEvent(QPaintEvent* event) {
    if (drawnFrame_) {
        QPainter painter(this);
        drawnFrame_->Paint(painter, *this);
    }
    QWidget::paintEvent(event);
}

void FormWindow::changeEvent(QEvent* event) {
    if (drawnFrame_ && event->type() == QEvent::ActivationChange) {
        update(QRegion(rect()) - QRegion(client_->geometry()));
    }
    QWidget::changeEvent(event);
}

// A frame of the window's own acts as the toolkit's would: the close box closes on release, the
// icon opens the window menu, and the rest of the title bar moves the window.
void FormWindow::mousePressEvent(QMouseEvent* event) {
    if (!drawnFrame_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    closePressed_ = drawnFrame_->CloseBox(*this).contains(at);
    if (closePressed_) {
        return;
    }
    if (drawnFrame_->IconBox(*this).contains(at)) {
        if (windowMenu_ == nullptr) {
            windowMenu_ = new QMenu(this);
            windowMenu_->addAction(tr("Close"), this, &QWidget::close);
        }
        windowMenu_->popup(mapToGlobal(QPoint(0, drawnFrame_->Margins().top())));
        return;
    }
    if (drawnFrame_->TitleBar(*this).contains(at) && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
    }
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (drawnFrame_ && closePressed_ && event->button() == Qt::LeftButton) {
        closePressed_ = false;
        if (drawnFrame_->CloseBox(*this).contains(event->position().toPoint())) {
            close();
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool FormWindow::nativeEvent(const QByteArray& type, void* message, qintptr* result) {
    if (type != "xcb_generic_event_t") {
        return QWidget::nativeEvent(type, message, result);
    }
    if (placement_->NativeEvent(message)) {
        *result = 0;
        return true;
    }
    // The X server gives this window the keys, so it has the keyboard, though the toolkit may not
    // know: focus that only follows the pointer (as where it has fallen back to the pointer's
    // window) is not reported to it as focus. The toolkit then takes no window for active and
    // matches no shortcut, so Alt+A would do nothing while Space and Tab work. The window is made
    // the active one before the toolkit handles the key, and asks for the focus it has in fact.
    if (IsKeyPress(message) && QApplication::activeWindow() != this &&
        QApplication::activePopupWidget() == nullptr) {
        // Later Qt releases deprecate this call, but offer nothing else that does it at once.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(this);
        QT_WARNING_POP
        if (windowHandle() != nullptr) {
            windowHandle()->requestActivate();
        }
    }
    return QWidget::nativeEvent(type, message, result);
}

// The window manager frames the window before it shows it: the first exposure finds the frame.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() &&
        (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
        placement_->Moved();
    }
    return QWidget::eventFilter(watched, event);
}

void FormWindow::ShowWithFocus() {
    if (CommandButton* first = form_.FirstInTabOrder()) {
        first->SetFocus();
    }
    drawAhead_ = true;
    show();
}

QList<QWidget*> FormWindow::InReadingOrder() const {
    QList<QWidget*> ordered;
    for (const ControlLayout* control : form_.ReadingOrder()) {
        if (QWidget* widget = Control(control->name)) {
            ordered << widget;
        }
    }
    return ordered;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->setAccepted(form_.RaiseUnload());
}

FormImpl::~FormImpl() {
    delete window.data();
}

const WindowPictures& FormImpl::PicturesFor(const WindowLayout& declared) {
    auto& pictures = ownedPictures[&declared];
    if (!pictures) {
        pictures = std::make_unique<const WindowPictures>(declared);
    }
    return *pictures;
}

}  // namespace rudizer
