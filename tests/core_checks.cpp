// The core's behaviour where the program runs, without any toolkit: natively and, for the
// Windows build, under Wine. Each table row is one case; the last line counts them.
#include <cstddef>
#include <cstdio>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/base/centre.h"
#include "core/base/text.h"
#include "core/clock/join.h"
#include "core/counter/counter.h"
#include "tests/checks.h"
#include "tests/states.h"

using namespace rudizer;

namespace {

// One object holds the counts for the whole run, and main ends by asking it for the total.
Checks Check;

// Writes are appended in the order they were made, so comparing the whole line also catches a
// missing, extra or reordered write. Running reads as "running" for kTrue alone, and any other
// value reads as "stopped".
std::string Describe(const Outcome& o) {
    const CounterState& s = o.state;
    std::string text = std::to_string(s.Hours) + ":" + std::to_string(s.Minutes) + ":" +
                       std::to_string(s.Seconds) + (s.Running == kTrue ? " running" : " stopped");
    for (const Write& write : o.writes) {
        // The lambda is instantiated for each alternative of Write. Whatever is not a CaptionWrite
        // takes the else branch and must have command and enabled members to compile.
        std::visit(
            [&text](const auto& w) {
                using W = std::decay_t<decltype(w)>;
                if constexpr (std::is_same_v<W, CaptionWrite>) {
                    // Indexed by the enumerator's numeric value, so the names must stand in the
                    // enumerators' order. The same holds for the buttons' names below.
                    const char* names[] = {"hours", "minutes", "seconds"};
                    text += std::string(", ") + names[static_cast<int>(w.field)] + " " + w.text;
                } else {
                    const char* names[] = {"START", "STOP", "CLEAR"};
                    text += std::string(", ") + names[static_cast<int>(w.command)] +
                            (w.enabled == kTrue ? " on" : " off");
                }
            },
            write);
    }
    return text;
}

// Gives CentreOnScreen fixed sizes and keeps the position it sets, so centring is checked without
// a window.
class Recorder final : public CentringTarget {
public:
    Recorder(double sw, double sh, float w, float h) : sw_(sw), sh_(sh), w_(w), h_(h) {}
    double ScreenWidth() override { return sw_; }
    double ScreenHeight() override { return sh_; }
    float Width() override { return w_; }
    float Height() override { return h_; }
    void SetLeft(float left) override { left_ = left; }
    void SetTop(float top) override { top_ = top; }
    // Both stay at -1 until a setter runs, a value neither centring case below expects.
    float left_ = -1, top_ = -1;

private:
    double sw_, sh_;
    float w_, h_;
};

}  // namespace

int main() {
    struct StepCase {
        int h, m, s;
        Integer running;
        const char* expected;
    };
    // Each row is one step from the given time. A caption is expected only for a part that
    // changes: 0:0:59 carries to 0:1:0, so minutes and seconds are written and hours are not.
    const StepCase steps[] = {
        {0, 0, 0, kFalse, "0:0:0 stopped"},
        {0, 0, 0, 1, "0:0:0 stopped"},  // only -1 counts
        {0, 0, 0, kTrue, "0:0:1 running, seconds 01"},
        {0, 0, 9, kTrue, "0:0:10 running, seconds 10"},
        {0, 0, 59, kTrue, "0:1:0 running, minutes 01, seconds 00"},
        {0, 9, 59, kTrue, "0:10:0 running, minutes 10, seconds 00"},
        {0, 59, 59, kTrue, "1:0:0 running, hours 01, minutes 00, seconds 00"},
        {9, 59, 59, kTrue, "10:0:0 running, hours 10, minutes 00, seconds 00"},
        {99, 59, 59, kTrue, "100:0:0 running, hours 100, minutes 00, seconds 00"},
        {32767, 59, 58, kTrue, "32767:59:59 running, seconds 59"},
        {32767, 59, 59, kTrue, "32767:59:59 running"},  // the largest time stays
    };
    for (const StepCase& c : steps) {
        const std::string got = Describe(Step(At(c.h, c.m, c.s, c.running)));
        Check(got == c.expected, "step: " + got + " != " + c.expected);
    }

    Check(Describe(StartCommand(At(0, 1, 2, kFalse))) ==
              "0:1:2 running, START off, STOP on, CLEAR off",
          "START");
    Check(
        Describe(StopCommand(At(0, 1, 2, kTrue))) == "0:1:2 stopped, START on, STOP off, CLEAR on",
        "STOP");
    // Starts with all three parts nonzero, so a part left uncleared would show. No button write is
    // expected.
    Check(Describe(ClearCommand(At(3, 1, 2, kFalse))) ==
              "0:0:0 stopped, hours 00, minutes 00, seconds 00",
          "CLEAR");

    // The first element names the pair type and the braced ones after it take it. Two digits is a
    // minimum: 100 is not cut.
    for (const auto& [n, text] : {std::pair{0, "00"}, {9, "09"}, {10, "10"}, {100, "100"}}) {
        Check(TwoDigitText(static_cast<Integer>(n)) == text, "TwoDigitText " + std::to_string(n));
    }
    // Str puts a space where a minus sign would stand, and Trim leaves inner spaces alone.
    Check(Str(7) == " 7" && Str(-5) == "-5" && Trim("  a b  ") == "a b", "Str and Trim");
    Check(JoinDateTimeLine("Tuesday, August 20, 2002", "10:36 PM") ==
              "Tuesday, August 20, 2002    10:36 PM",
          "the date-and-time line");
    Check(JoinDateTimeLine("منگل، 20 اگست، 2002", "10:36 PM") ==
              "منگل، 20 اگست، 2002    \u206810:36 PM\u2069",
          "the date-and-time line keeps the time of day together beside right-to-left text");
    // Adlam stands beyond U+FFFF, four bytes a letter in UTF-8.
    Check(JoinDateTimeLine("\U0001E909\U0001E92B\U0001E924 20 \U0001E914\U0001E92E 2002",
                           "10:36 PM") ==
              "\U0001E909\U0001E92B\U0001E924 20 \U0001E914\U0001E92E 2002    \u206810:36 PM\u2069",
          "the date-and-time line keeps the time of day together beside Adlam");
    Check(JoinDateTimeLine("Tuesday, August 20, 2002", "10:36 \U0001E923\U0001E924") ==
              "Tuesday, August 20, 2002    \u206810:36 \U0001E923\U0001E924\u2069",
          "an Adlam designator alone makes the line right-to-left");
    // This character also takes four bytes and shares its first byte, F0, with the Adlam letters,
    // so neither length nor lead byte is enough to tell right-to-left text.
    Check(JoinDateTimeLine("\U0001F600 20 2002", "10:36 PM") == "\U0001F600 20 2002    10:36 PM",
          "a left-to-right character beyond U+FFFF leaves the line as it is");

    // Lines at ten pixels a byte: a line that fits the width exactly is kept whole. An estimate
    // off by up to its slack, either way, breaks them where measuring does.
    int measured = 0;
    const auto measure = [&measured](std::string_view candidate) {
        ++measured;
        return static_cast<int>(candidate.size()) * 10;
    };
    const auto join = [](const std::vector<std::string>& lines) {
        std::string joined;
        for (const std::string& line : lines) {
            joined += (joined.empty() ? "" : "|") + line;
        }
        return joined;
    };
    // Errs by a tenth less than the slack, upwards where from + to is even and downwards where it
    // is odd, so both directions are tried.
    const EstimateWidth roughly = [](std::size_t from, std::size_t to) {
        const double off = (from + to) % 2 == 0 ? kEstimateSlack - 0.1 : 0.1 - kEstimateSlack;
        return static_cast<double>(to - from) * 10 + off;
    };
    // Breaks the text with and without the estimate, checks that both agree, and returns the
    // measured result for the caller to compare.
    const auto broken = [&](std::string_view text, int width) {
        const std::string lines = join(BreakLines(text, width, measure));
        Check(join(BreakLines(text, width, measure, roughly)) == lines,
              std::string("BreakLines estimated \"") + std::string(text) + "\" at " +
                  std::to_string(width));
        return lines;
    };
    // "aa bb" is 5 bytes, 50 pixels, and just fits 50. Spaces at a break are dropped, both of them
    // in "aaa  bbb" at 40, and a word wider than the line stays whole.
    for (const auto& [text, width, lines] : {std::tuple{"aaa bbb", 70, "aaa bbb"},
                                             {"aaa bbb", 69, "aaa|bbb"},
                                             {"aaa  bbb", 80, "aaa  bbb"},
                                             {"aaa  bbb", 40, "aaa|bbb"},
                                             {"abcdefgh", 30, "abcdefgh"},
                                             {"aa bb cc", 50, "aa bb|cc"},
                                             {"", 10, ""}}) {
        Check(broken(text, width) == lines,
              std::string("BreakLines \"") + text + "\" at " + std::to_string(width));
    }
    // Where the estimate stands clear of the width, nothing is measured.
    measured = 0;
    // Three words come to 110 and four to 150, so the width of 115 is 5 away from the nearest
    // estimate. A slack larger than that would call for measuring here.
    const std::vector<std::string> longLines =
        BreakLines("aaa bbb ccc ddd eee fff ggg hhh iii", 115, measure,
                   [](std::size_t from, std::size_t to) { return (to - from) * 10.0; });
    Check(join(longLines) == "aaa bbb ccc|ddd eee fff|ggg hhh iii" && measured == 0,
          "BreakLines measures only what the estimate leaves open (" + std::to_string(measured) +
              " measured)");

    // (15360 - 4050) / 2 = 5655 and (11520 - 2745) / 2 = 4387.5. The half is kept, and float holds
    // both exactly, so == is enough.
    Recorder worked(15360, 11520, 4050, 2745);
    CentreOnScreen(worked);
    Check(worked.left_ == 5655.0f && worked.top_ == 4387.5f, "centring: the worked example");
    // (15360 - 16000) / 2 = -320: an oversized window overhangs both sides equally and is not held
    // at 0.
    Recorder wide(15360, 11520, 16000, 12000);
    CentreOnScreen(wide);
    Check(wide.left_ == -320.0f && wide.top_ == -240.0f, "centring: wider than the screen");

    return Check.Done();
}
