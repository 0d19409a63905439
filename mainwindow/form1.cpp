/*
 * Connects the counter to the window's controls. The three button handlers and Timer1's pass a
 * copy of counter_ to a counter function and hand the result to Apply, which stores the new state
 * and then carries out the writes in order. Form_Load and Timer2's handler set the date-and-time
 * caption directly from the clock.
 */
#include "mainwindow/form1.h"

#include <type_traits>

#include "mainwindow/datetimeline.h"
#include "mainwindow/form1_layout.h"

namespace rudizer {

// The lookups return references to controls the base Form owns, so it has to be built first. The
// clock is held by reference and must outlive the window.
Form1::Form1(const Clock& clock)
    : Form(form1::kWindow, form1::kMenu, form1::kTimers),
      Label1(LabelNamed("Label1")),
      Label2(LabelNamed("Label2")),
      Label3(LabelNamed("Label3")),
      DateTime(LabelNamed("DateTime")),
      Command1(ButtonNamed("Command1")),
      Command2(ButtonNamed("Command2")),
      Command3(ButtonNamed("Command3")),
      Timer1(TimerNamed("Timer1")),
      Timer2(TimerNamed("Timer2")),
      Aboutmenu(MenuItemNamed("Aboutmenu")),
      clock_(clock) {}

Label& Form1::FieldLabel(Field field) {
    switch (field) {
        case Field::Hours:
            return Label1;
        case Field::Minutes:
            return Label2;
        case Field::Seconds:
            break;
    }
    return Label3;
}

CommandButton& Form1::ButtonFor(Command command) {
    switch (command) {
        case Command::Start:
            return Command1;
        case Command::Stop:
            return Command2;
        case Command::Clear:
            break;
    }
    return Command3;
}

void Form1::Apply(Outcome outcome) {
    // Only the state is moved out; the writes stay whole for the loop.
    counter_ = std::move(outcome.state);
    for (const Write& write : outcome.writes) {
        std::visit(
            [this](const auto& w) {
                using W = std::decay_t<decltype(w)>;
                // Whatever is not a CaptionWrite is treated as an EnabledWrite, so a third kind of
                // write would need its own branch.
                if constexpr (std::is_same_v<W, CaptionWrite>) {
                    FieldLabel(w.field).SetCaption(w.text);
                } else {
                    ButtonFor(w.command).SetEnabled(w.enabled);
                }
            },
            write);
    }
}

void Form1::Form_Load() {
    CentreOnScreen(*this);
    DateTime.SetCaption(DateTimeLine(clock_));
    counter_.Seconds = 0;
    counter_.Minutes = 0;
    counter_.Hours = 0;
}

void Form1::Command1_Click() {
    Apply(StartCommand(counter_));
}

void Form1::Command2_Click() {
    Apply(StopCommand(counter_));
}

void Form1::Command3_Click() {
    Apply(ClearCommand(counter_));
}

void Form1::Timer1_Timer() {
    // While the counter is stopped, Step returns no writes and the labels keep their text.
    Apply(Step(counter_));
}

void Form1::Timer2_Timer() {
    DateTime.SetCaption(DateTimeLine(clock_));
}

}  // namespace rudizer
