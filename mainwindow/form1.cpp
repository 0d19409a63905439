#include "form1.h"

#include <QPushButton>
#include <type_traits>

#include "clock/datetimeline.h"
#include "mainwindow/form1_layout.h"

namespace rudizer {

namespace {

std::string_view LabelOf(Field field) {
    switch (field) {
        case Field::Hours:
            return "Label1";
        case Field::Minutes:
            return "Label2";
        case Field::Seconds:
            return "Label3";
    }
    return {};
}

std::string_view ButtonOf(Button button) {
    switch (button) {
        case Button::Start:
            return "Command1";
        case Button::Stop:
            return "Command2";
        case Button::Clear:
            return "Command3";
    }
    return {};
}

}  // namespace

Form1::Form1(const Clock& clock)
    : Form(form1::kWindow, WindowPictures(form1::kWindow), form1::kMenu, form1::kTimers),
      clock_(clock) {}

void Form1::Apply(Outcome outcome) {
    counter_ = std::move(outcome.state);
    for (const Write& write : outcome.writes) {
        std::visit(
            [this](const auto& w) {
                using W = std::decay_t<decltype(w)>;
                if constexpr (std::is_same_v<W, CaptionWrite>) {
                    Label(LabelOf(w.field)).SetCaption(QString::fromStdString(w.text));
                } else {
                    Form::Button(ButtonOf(w.button)).setEnabled(w.enabled != kFalse);
                }
            },
            write);
    }
}

void Form1::Form_Load() {
    CentreOnScreen(*this);
    Label("DateTime").SetCaption(DateTimeLine(clock_));
    counter_.Seconds = 0;
    counter_.Minutes = 0;
    counter_.Hours = 0;
}

void Form1::Command1_Click() {
    Apply(StartCommand(counter_));
    KeepFocusOnAControl();
}

void Form1::Command2_Click() {
    Apply(StopCommand(counter_));
    KeepFocusOnAControl();
}

void Form1::Command3_Click() {
    Apply(ClearCommand(counter_));
    KeepFocusOnAControl();
}

void Form1::Timer1_Timer() {
    Apply(Step(counter_));
}

void Form1::Timer2_Timer() {
    Label("DateTime").SetCaption(DateTimeLine(clock_));
}

}  // namespace rudizer
