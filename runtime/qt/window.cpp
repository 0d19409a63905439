#include "runtime/qt/window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "runtime/qt/client.h"
#include "runtime/qt/convert.h"
#include "runtime/qt/menu_bar.h"
#include "runtime/qt/quick_start.h"
#include "runtime/qt/wayland/keyboard.h"
#include "runtime/qt/x11/size_steps.h"
#include "runtime/qt/x11/unreported_focus.h"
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
        drawnFrame_ = new DrawnFrameActions(*this, DrawnFrame::Like(*owner));
        // Its corners are rounded, and what lies outside them shows what is behind the window.
        setAttribute(Qt::WA_TranslucentBackground);
    }
    const QMargins drawn = drawnFrame_ != nullptr ? drawnFrame_->Frame().Margins() : QMargins();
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
    FillUndrawn(*this, ToColor(declared.back).rgb());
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
    x11::KeepSizeAtScale(*this);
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
    placement_->Show([this] { WhileMapped(*this, std::exchange(drawAhead_, false), labels_); });
}

bool FormWindow::nativeEvent(const QByteArray& type, void* message, qintptr* result) {
    if (type != "xcb_generic_event_t") {
        return QWidget::nativeEvent(type, message, result);
    }
    x11::TakeUnreportedFocus(*this, message);
    return QWidget::nativeEvent(type, message, result);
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
