// The toolkit's connection to the X server, and requests on it that the toolkit would otherwise
// send only when its event loop next runs.
#pragma once

#include <xcb/xcb.h>

namespace rudizer {

// The toolkit's X connection; nullptr on any other platform.
xcb_connection_t* X11Connection();

// Sends the requests queued so far (a window's mapping, say) to the X server at once, so that
// the window manager can get on with them while the program works on; nothing elsewhere.
void SendPendingRequests();

// Whether an event the toolkit hands on from the X server is a key being pressed.
bool IsKeyPress(const void* event);

}  // namespace rudizer
