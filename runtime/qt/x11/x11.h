// The toolkit's connection to the X server, and requests on it that the toolkit would otherwise
// send only when its event loop next runs, or cannot make at all: it holds sizes and places in
// whole pixels at the scale, which at a fractional scale skip device pixels.
#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <QPoint>
#include <QSize>
#include <cstdlib>
#include <memory>
#include <optional>

class QWidget;

namespace rudizer {

// A reply of the X server, which the library leaves to its caller to free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The toolkit's X connection; nullptr on any other platform.
xcb_connection_t* X11Connection();

// Sends the requests queued so far (a window's mapping, say) to the X server at once, so that
// the window manager can get on with them while the program works on; nothing elsewhere.
void SendPendingRequests();

// Whether an event the toolkit hands on from the X server is a key being pressed.
bool IsKeyPress(const void* event);

// Whether an event the toolkit hands on from the X server tells that the window was mapped, or
// given another parent.
bool IsMapOf(const void* event, QWidget& window);
bool IsReparentOf(const void* event, QWidget& window);

// Whether the X server shows the window now, its frame included (one round trip); false on any
// other platform.
bool Viewable(const QWidget& window);

// Where the window's content stands on the screen, in device pixels, as the X server has it now
// (one round trip); nullopt where it does not say, or on any other platform.
std::optional<QPoint> DevicePosition(const QWidget& window);

// The size, in device pixels, of the monitor whose top-left corner is at the given place in
// device pixels; nullopt where the X server does not say (no monitors listed there) or on any
// other platform.
std::optional<QSize> MonitorSizeAt(QPoint corner);

// Moves a top-level window's native window so that its left edge, its top edge or both are at
// the places given in device pixels; does nothing on any other platform.
void MoveInDevicePixels(QWidget& window, std::optional<int> left, std::optional<int> top);

// Has the X server fill the window with the colour wherever it shows the window before the
// program has drawn it, as it does between mapping the window and the first drawing, rather than
// leave there what was on the screen before (the toolkit's windows have no background). Only on a
// screen of 24 bits or more a pixel, whose pixels are the colour's red, green and blue; nothing
// elsewhere or on any other platform.
void FillUndrawn(QWidget& window, QRgb colour);

// Shows a top-level window as the toolkit shows it, but has the window manager put the centre of
// the frame it draws where the window's own centre was placed (the centre gravity of the X
// conventions), so that a window whose frame is not known yet is centred by its frame where it
// was centred by its own edges. On any other platform it only shows the window.
void ShowCentredInFrame(QWidget& window);

}  // namespace rudizer
