// The elapsed-time counter: hours, minutes and seconds with a running flag, the one-second step
// and the START, STOP and CLEAR commands. Each operation takes the counter state and gives back
// the new state with the ordered list of writes a window has to make: texts for the hours,
// minutes and seconds fields and enabled states for the three buttons. The counter never reads a
// clock and never touches a widget; the main window owns the state and applies the writes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <variant>

#include "core/base/text.h"

namespace rudizer {

enum class Field { Hours, Minutes, Seconds };
enum class Command { Start, Stop, Clear };  // the START, STOP and CLEAR buttons

struct CaptionWrite {
    Field field;
    std::string text;
    bool operator==(const CaptionWrite&) const = default;
};

struct EnabledWrite {
    Command command;
    Integer enabled;  // kTrue or kFalse
    bool operator==(const EnabledWrite&) const = default;
};

using Write = std::variant<CaptionWrite, EnabledWrite>;

// An ordered list of at most three writes. It keeps them in place, so that a step, which runs
// every second for as long as the program is open, never allocates.
class Writes {
public:
    static constexpr std::size_t kCapacity = 3;

    void Add(Write write);
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Write& operator[](std::size_t i) const { return items_[i]; }
    const Write* begin() const { return items_.data(); }
    const Write* end() const { return items_.data() + size_; }
    bool operator==(const Writes& other) const;

private:
    std::array<Write, kCapacity> items_{};
    std::size_t size_ = 0;
};

struct CounterState {
    Integer Seconds = 0;
    Integer Minutes = 0;
    Integer Hours = 0;
    Integer Running = kFalse;
    std::string SecondsText;
    std::string MinutesText;
    std::string HoursText;
    bool operator==(const CounterState&) const = default;
};

struct Outcome {
    CounterState state;
    Writes writes;
};

// The text of a count of 0 or more: two digits below 100, all its digits from 100 on.
std::string TwoDigitText(Integer n);

// One timer tick. Counts a second only while Running is exactly kTrue. At 32767:59:59, the
// largest time the hours count can hold, the counter stays where it is instead of wrapping.
Outcome Step(CounterState state);

Outcome StartCommand(CounterState state);
Outcome StopCommand(CounterState state);
Outcome ClearCommand(CounterState state);

}  // namespace rudizer
