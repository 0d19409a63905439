/*
 * Turns a counter state taken by value into a new state and the writes that show it, so the caller
 * must store the returned state or the change is lost. Step carries full seconds into minutes and
 * full minutes into hours, and writes the fields it changed. Start and Stop share one helper that
 * sets the running flag and the buttons together.
 */
#include "counter.h"

#include <cassert>
#include <limits>
#include <utility>

namespace rudizer {

// Callers must hold fewer than three writes here; the fullest case in Step, a new hour, ends with
// exactly three.
void Writes::Add(Write write) {
    assert(size_ < kCapacity);
    items_[size_++] = std::move(write);
}

bool Writes::operator==(const Writes& other) const {
    if (size_ != other.size_) {
        return false;
    }
    // Slots past size_ are not part of the list and are not compared.
    for (std::size_t i = 0; i < size_; ++i) {
        if (!(items_[i] == other.items_[i])) {
            return false;
        }
    }
    return true;
}

std::string TwoDigitText(Integer n) {
    std::string text;
    if (n < 10) {
        // "0" put in front, written as an append: GCC 12 warns falsely about the operator+ form.
        std::string padded = "0";
        padded += Trim(Str(n));
        text = Trim(padded);
    }
    if (n > 9) {
        text = Trim(Str(n));
    }
    return text;
}

Outcome Step(CounterState s) {
    Outcome out;
    if (s.Running != kTrue) {
        out.state = std::move(s);
        return out;
    }
    // Tested before anything is counted, so that ++s.Hours below never goes past the largest
    // Integer.
    const bool atLargestTime =
        s.Hours == std::numeric_limits<Integer>::max() && s.Minutes == 59 && s.Seconds == 59;
    if (atLargestTime) {
        out.state = std::move(s);
        return out;
    }
    // From 0:59:59 the seconds reach 60 and the minutes 60, both return to 0 and the hours become
    // 1: the writes are "01", "00", "00", hours first.
    ++s.Seconds;
    if (s.Seconds == 60) {
        s.Seconds = 0;
        ++s.Minutes;
        if (s.Minutes == 60) {
            s.Minutes = 0;
            ++s.Hours;
            s.HoursText = TwoDigitText(s.Hours);
            out.writes.Add(CaptionWrite{Field::Hours, s.HoursText});
        }
        s.MinutesText = TwoDigitText(s.Minutes);
        out.writes.Add(CaptionWrite{Field::Minutes, s.MinutesText});
    }
    if (s.Seconds == 0) {
        out.writes.Add(CaptionWrite{Field::Seconds, "00"});
    }
    if (s.Seconds > 0) {
        s.SecondsText = TwoDigitText(s.Seconds);
        out.writes.Add(CaptionWrite{Field::Seconds, s.SecondsText});
    }
    out.state = std::move(s);
    return out;
}

namespace {

Outcome SetRunning(CounterState s, Integer running) {
    Outcome out;
    s.Running = running;
    // Start and Clear get the opposite of Stop, so after a start only STOP is enabled.
    const Integer stopped = running == kTrue ? kFalse : kTrue;
    out.writes.Add(EnabledWrite{Command::Start, stopped});
    out.writes.Add(EnabledWrite{Command::Stop, running});
    out.writes.Add(EnabledWrite{Command::Clear, stopped});
    out.state = std::move(s);
    return out;
}

}  // namespace

Outcome StartCommand(CounterState s) {
    return SetRunning(std::move(s), kTrue);
}

Outcome StopCommand(CounterState s) {
    return SetRunning(std::move(s), kFalse);
}

Outcome ClearCommand(CounterState s) {
    Outcome out;
    s.Running = kFalse;
    s.Seconds = 0;
    s.Minutes = 0;
    s.Hours = 0;
    // Three captions fill the list, leaving no place for button writes.
    out.writes.Add(CaptionWrite{Field::Hours, "00"});
    out.writes.Add(CaptionWrite{Field::Minutes, "00"});
    out.writes.Add(CaptionWrite{Field::Seconds, "00"});
    out.state = std::move(s);
    return out;
}

}  // namespace rudizer
