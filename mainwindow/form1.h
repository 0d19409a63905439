// The main window: the elapsed-time fields, the START, STOP and CLEAR buttons, the date-and-time
// line, the two timers and the About menu item. It owns the counter state and maps the counter's
// writes onto its controls; the counting itself is the counter's, the line's text the clock's,
// and which event reaches which handler is decided by the binding of the application.
#pragma once

#include "core/counter/counter.h"
#include "runtime/form.h"

namespace rudizer {

class Clock;

class Form1 final : public Form {
public:
    explicit Form1(const Clock& clock);

    const CounterState& Counter() const { return counter_; }

    // Handlers.
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // The controls the handlers and the binding reach, by the names of the layout.
    Label& Label1;  // hours
    Label& Label2;  // minutes
    Label& Label3;  // seconds
    Label& DateTime;
    CommandButton& Command1;  // START
    CommandButton& Command2;  // STOP
    CommandButton& Command3;  // CLEAR
    Timer& Timer1;
    Timer& Timer2;
    MenuItem& Aboutmenu;

private:
    void Apply(Outcome outcome);
    Label& FieldLabel(Field field);
    CommandButton& ButtonFor(Command command);

    const Clock& clock_;
    CounterState counter_;
};

}  // namespace rudizer
