// The toolkit goes on where it could not start a thread of its own: without its X event thread
// the window is drawn but never reads a click or its close box, and without its session-bus
// thread it waits for that thread for good. Such a program looks alive and cannot be used, so it
// says so in one line and ends with status 1 instead, as where no display can be opened.
#pragma once

namespace rudizer {

// From now on, a thread the toolkit reports it could not start ends the program. Every other
// message of the toolkit is written to standard error as the toolkit would write it.
void EndWhereToolkitThreadFails();

}  // namespace rudizer
