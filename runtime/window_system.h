// Requests to the window system that the toolkit would otherwise send only when its event loop
// next runs.
#pragma once

namespace rudizer {

// Sends the requests queued so far (a window's mapping, say) to the X server at once, so that
// the window manager can get on with them while the program works on; nothing elsewhere.
void SendPendingRequests();

}  // namespace rudizer
