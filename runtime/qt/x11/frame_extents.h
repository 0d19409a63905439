// The frame an X window manager will put around a window, learnt before the window is first
// seen where the window manager answers a request for it, so that the window can be placed by its
// outer edges and mapped where it stays.
//
// Nothing here waits. The window manager is asked when the window is made; its answer comes as
// an event of the window, which the window hands on (Handle) while the event loop runs, and the
// wait for it is bounded by a timer, so that timers tick, windows repaint and input is read
// meanwhile.
#pragma once

#include <QMargins>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/qt/x11/placing/placing.h"

class QWidget;

namespace rudizer::x11 {

class FrameExtents final {
public:
    // Creates the window's native window and, where the window manager supports the request and
    // ask is true, asks it which frame it will give the window. Not asked, it states the frame
    // once it has framed the window, and the frame is learnt then. What the window manager is,
    // and what it supports, is asked of the server only where no other window's (like) has
    // learnt it already.
    explicit FrameExtents(QWidget& window, const FrameExtents* like = nullptr, bool ask = true);
    ~FrameExtents();
    FrameExtents(const FrameExtents&) = delete;
    FrameExtents& operator=(const FrameExtents&) = delete;

    // Whether the window manager states the frames it draws (_NET_FRAME_EXTENTS), in answer to
    // the request or once it has framed the window.
    bool Stated() const { return connection_ != nullptr; }
    // Whether it was asked, and answers before it frames the window.
    bool Asked() const { return requested_; }

    // The frame it has stated by now, in device pixels (one round trip); nullopt where it has
    // stated none yet, or states none.
    std::optional<QMargins> StatedNow() const;
    // The same reading of the server, begun now and finished later (FinishReading), so that the
    // program need not wait for the server meanwhile. One reading is kept; begun again, the one
    // finished is the later.
    void StartReading();
    bool Reading() const { return reading_.has_value(); }
    // The frame the reading begun found (one round trip at most), or StatedNow where none was.
    std::optional<QMargins> FinishReading();

    // Learns the frame the window manager was asked for and calls done with it once, from the
    // event loop: at once where it has answered already, otherwise once it answers. done is given
    // nullopt where it was not asked, or did not answer within a bound. The window must not be
    // mapped meanwhile.
    void Learn(std::function<void(std::optional<QMargins>)> done);

    // Whether one of the window's X events is the window manager stating its frame.
    bool IsStatement(const void* event) const;

    // One of the window's X events: where it is the window manager's answer, awaited, the wait
    // is over (Learn).
    void Handle(const void* event);
    // Whether one of the window's X events is a notice of its place and size.
    bool IsConfigureNotice(const void* event) const;

private:
    void Finish(std::optional<QMargins> frame);

    void* connection_ = nullptr;       // the toolkit's X connection, where frames are stated
    std::optional<unsigned> reading_;  // the sequence number of the reading begun
    QWidget* window_ = nullptr;
    std::uint32_t id_ = 0;
    placing::Manager manager_;
    std::uint32_t extentsAtom_ = 0;
    std::uint32_t requestAtom_ = 0;
    bool requested_ = false;  // the window manager was asked, and answers before framing
    bool answering_ = false;  // its answer is awaited
    std::function<void(std::optional<QMargins>)> done_;
    QTimer bound_;
};

}  // namespace rudizer::x11
