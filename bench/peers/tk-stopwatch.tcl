#!/usr/bin/env wish
# A minimal Tk stopwatch, the kind of program a user could pick instead: a one-second tick that
# counts while running, START, STOP and CLEAR.
wm title . "Tk Stopwatch"
set seconds 0
set running 0
label .time -text "00:00:00" -font {Helvetica 40 bold} -fg green -bg black
frame .buttons
button .buttons.start -text START -command {set running 1}
button .buttons.stop -text STOP -command {set running 0}
button .buttons.clear -text CLEAR -command {set seconds 0; show}
pack .buttons.start .buttons.stop .buttons.clear -side left
pack .time .buttons
proc show {} {
    global seconds
    .time configure -text [format "%02d:%02d:%02d" [expr {$seconds / 3600}] [expr {$seconds / 60 % 60}] [expr {$seconds % 60}]]
}
proc tick {} {
    global seconds running
    if {$running} { incr seconds; show }
    after 1000 tick
}
after 1000 tick
# Started with "counting", it counts from the start, as after a click on START.
if {[lindex $argv 0] eq "counting"} { set running 1 }
