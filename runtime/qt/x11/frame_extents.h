// The frame an X window manager will put around a window, learnt before the window is first
// seen, so that the window can be placed by its outer edges and mapped where it stays.
//
// Nothing here waits. The window manager is asked when the window is made; its answers come as
// events of the window, which the window hands on (Handle) while the event loop runs, and every
// step is bounded by a timer, so that timers tick, windows repaint and input is read meanwhile.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace rudizer::x11 {

class FrameExtents final : private QAbstractNativeEventFilter {
public:
    // Creates the window's native window and, where the window manager supports the request and
    // ask holds, asks it which frame it will give the window. Not asked, it states the frame once
    // it has framed the window, and the frame is learnt then.
    FrameExtents(QWidget& window, bool ask);
    ~FrameExtents() override;
    FrameExtents(const FrameExtents&) = delete;
    FrameExtents& operator=(const FrameExtents&) = delete;

    // Whether the window manager states the frames it draws (_NET_FRAME_EXTENTS), in answer to
    // the request or once it has framed the window.
    bool Stated() const { return connection_ != nullptr; }

    // The frame it has stated by now, in device pixels (one round trip); nullopt where it has
    // stated none yet, or states none.
    std::optional<QMargins> StatedNow() const;

    // Learns the frame and calls done with it once, from the event loop: at once where it is
    // stated already; where the window manager was asked, once it answers; where it was not,
    // once it has framed the window unseen (mapped iconic, then withdrawn again). done is given
    // nullopt where no frame was learnt within the bounds. The window must not be mapped meanwhile.
    void Learn(std::function<void(std::optional<QMargins>)> done);
    bool Learning() const { return step_ != Step::Idle; }

    // Whether one of the window's X events is the window manager stating its frame.
    bool IsStatement(const void* event) const;

    // One of the window's X events. Returns true where the toolkit must not see it: an event of
    // the unseen framing, which it would take for the window being shown, minimised or moved, or
    // a place or size told to the hidden window before it has its own again.
    bool Handle(const void* event);

private:
    enum class Step { Idle, Answer, Iconic, Release };

    void Begin(Step step);
    void Finish(std::optional<QMargins> frame);
    void MapIconic();
    void Withdraw();
    bool ParentIsRoot() const;
    bool MarkedIconic() const;
    bool Released() const;
    bool Listed() const;
    // The root window's events while the window is being let go: the window manager's list of
    // the windows it manages.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
    void Watch(bool watching);
    void KeepSize();

    void* connection_ = nullptr;  // the toolkit's X connection, where frames are stated
    QWidget* window_ = nullptr;
    std::uint32_t id_ = 0;
    std::uint32_t root_ = 0;
    std::uint32_t extentsAtom_ = 0;
    std::uint32_t wmStateAtom_ = 0;
    std::uint32_t netWmStateAtom_ = 0;
    std::uint32_t clientListAtom_ = 0;
    bool watching_ = false;
    std::uint32_t skipAtoms_[2] = {};  // left out of taskbars and pagers
    bool requested_ = false;           // the window manager was asked, and answers before framing
    Step step_ = Step::Idle;
    bool framed_ = false;          // the unseen window was put in a frame
    bool unmapped_ = false;        // the server has unmapped it, withdrawing it
    std::uint32_t hints_[9] = {};  // WM_HINTS as the toolkit set them
    bool hadHints_ = false;
    std::optional<QMargins> learnt_;
    bool keepingSize_ = false;  // the toolkit is not told of places before staleBefore_
    std::uint16_t staleBefore_ = 0;
    std::function<void(std::optional<QMargins>)> done_;
    QTimer bound_;
};

}  // namespace rudizer::x11
