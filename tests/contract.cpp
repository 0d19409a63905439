// One contract, two runtimes: what runtime/*.h promises the windows, checked the same way on the
// toolkit's runtime (on its offscreen platform) and on the Win32 runtime (under Wine, 64-bit and
// 32-bit). It reaches the windows only through the runtime's own operations. Each check is one
// case; the last line counts them. It is run in US English.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/project.h"
#include "core/clock/join.h"
#include "runtime/application.h"
#include "runtime/datetime.h"
#include "tests/checks.h"

using namespace rudizer;

namespace {

Checks Check;

// Tuesday 20 August 2002, 10:36:45 in the evening.
class FixedClock final : public Clock {
public:
    LocalDateTime Now() const override { return {{2002, 8, 20}, {22, 36, 45}}; }
};

// A clock the test sets.
class SetClock final : public Clock {
public:
    LocalDateTime Now() const override { return now; }
    LocalDateTime now{{2002, 8, 20}, {22, 36, 45}};
};

// Handles events until the test holds, for two seconds at most unless told.
bool Eventually(Application& app, const std::function<bool()>& test, int seconds = 2) {
    for (int i = 0; i < 100 * seconds; ++i) {
        app.DoEvents();
        if (test()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string Name(const CommandButton* button) {
    return button != nullptr ? std::string(button->Name()) : std::string("none");
}

std::string Names(const std::vector<CommandButton*>& buttons) {
    std::string names;
    for (const CommandButton* b : buttons) {
        names += names.empty() ? "" : " ";
        names += Name(b);
    }
    return names;
}

std::string Names(const std::vector<const ControlLayout*>& controls) {
    std::string names;
    for (const ControlLayout* c : controls) {
        names += names.empty() ? "" : " ";
        names += c->name;
    }
    return names;
}

// After a click on the button, the focus is on the one named, as the runtime reports it.
void FocusAfterClick(Application& app, Form& form, CommandButton& clicked, const char* expected,
                     const std::string& what) {
    form.RaiseClick(clicked.Index());
    CommandButton* focused = nullptr;
    const bool ok = Eventually(app, [&] {
        focused = form.FocusedButton();
        return Name(focused) == expected;
    });
    Check(ok, what + ": the focus is on " + Name(focused) + ", not " + expected);
}

// The two parts of a label's one line of text as drawn, each as its first and last column with
// ink: split at the widest run of columns with none between them, the four spaces of a date line.
struct Parts {
    int leftFrom = -1, leftTo = -1, rightFrom = -1, rightTo = -1;
    int LeftWidth() const { return leftTo - leftFrom + 1; }
    int RightWidth() const { return rightTo - rightFrom + 1; }
};

Parts SplitAtWidestGap(const std::vector<bool>& ink) {
    Parts parts;
    int first = -1, last = -1, gapFrom = -1, gapTo = -1, runEnd = -1;
    for (int x = 0; x < static_cast<int>(ink.size()); ++x) {
        if (!ink[static_cast<std::size_t>(x)]) {
            continue;
        }
        if (first < 0) {
            first = x;
        } else if (x - runEnd - 1 > gapTo - gapFrom) {
            gapFrom = runEnd;
            gapTo = x;
        }
        runEnd = last = x;
    }
    if (gapFrom >= 0) {
        parts = {first, gapFrom, gapTo, last};
    }
    return parts;
}

// A label lays its lines out left to right, whatever they hold: a date line whose date is right
// to left shows the date at the left and the time at the right, as one of left-to-right text
// does.
void LinesLeftToRight(Application& app, Label& line) {
    const struct {
        const char* what;
        std::string caption;
    } rows[] = {
        {"English", JoinDateTimeLine("20 August 2002", "1:00")},
        {"Hebrew", JoinDateTimeLine("20 \u05D1\u05D0\u05D5\u05D2\u05D5\u05E1\u05D8 2002", "1:00")},
        {"Arabic", JoinDateTimeLine("20 \u0623\u063A\u0633\u0637\u0633 2002", "1:00 \u0645")},
    };
    for (const auto& row : rows) {
        line.SetCaption(row.caption);
        Parts parts;
        Eventually(app, [&] {
            parts = SplitAtWidestGap(line.InkColumns());
            return parts.leftFrom >= 0;
        });
        Check(parts.leftFrom >= 0 && parts.LeftWidth() > parts.RightWidth(),
              std::string("a date line in ") + row.what +
                  " is not drawn with the date at the left: " + std::to_string(parts.LeftWidth()) +
                  " px of ink at the left, " + std::to_string(parts.RightWidth()) +
                  " px at the right");
    }
}

void MainWindow(Application& app, const Clock& clock) {
    Project project(clock);
    Form1& f = project.MainWindow();
    bool shownAtLoad = true;
    f.Load.Bind([&] {
        shownAtLoad = f.Visible();
        f.Form_Load();
    });
    project.Start();
    Check(!shownAtLoad, "load: raised before the window is shown");
    Check(f.Visible(), "load: the window is shown once its load has run");
    Check(f.DateTime.Caption() == "Tuesday, August 20, 2002    10:36 PM",
          "load: the date line reads \"" + f.DateTime.Caption() + "\"");

    Check(Names(f.TabOrder()) == "Command2 Command3 Command1", "tab order: " + Names(f.TabOrder()));
    Check(Eventually(app, [&] { return f.FocusedButton() == &f.Command1; }),
          "first focus: on " + Name(f.FocusedButton()) + ", not START");
    Check(Name(f.FirstInTabOrder()) == "Command1", "first enabled in tab order: START");

    // A focused button that disables itself hands the focus back along the tab order.
    FocusAfterClick(app, f, f.Command1, "Command2", "START, focused, hands the focus to STOP");
    FocusAfterClick(app, f, f.Command2, "Command1", "STOP, focused, hands the focus to START");
    f.Command3.SetFocus();
    FocusAfterClick(app, f, f.Command3, "Command3", "CLEAR, still enabled, keeps the focus");
    // A click that disables the focused button, though it is another's, hands the focus on too.
    f.Command3.SetFocus();
    FocusAfterClick(app, f, f.Command1, "Command2", "START clicked while CLEAR has the focus");
    f.RaiseClick(f.Command2.Index());

    Check(Names(f.ReadingOrder()) == "Label1 Label2 Label3 Command1 Command2 Command3 DateTime",
          "reading order of the main window: " + Names(f.ReadingOrder()));

    f.Label3.SetCaption("17");
    f.Label3.SetCaption("17");
    app.DoEvents();
    Check(f.Label3.Caption() == "17", "caption: the same text written twice reads back");
    Check(f.Label1.Caption() == "00", "caption: a declared caption reads back");
    LinesLeftToRight(app, f.DateTime);

    Aboutmenu_Click(project.AboutBox());
    About* about = project.AboutBox().IfOpen();
    Check(about != nullptr && about->Visible(), "About: opened by its menu item");
    if (about == nullptr) {
        return;
    }
    Check(Names(about->ReadingOrder()) == "Label1 Label2 Label3 Label4 Label5",
          "reading order of the About window: " + Names(about->ReadingOrder()));
    Label& version = about->LabelNamed("Label2");
    version.SetCaption("Version 2.0");
    int unloads = 0;
    about->Unload.Bind([&](Integer& cancel) {
        ++unloads;
        cancel = kTrue;
    });
    about->Close();
    app.DoEvents();
    Check(unloads == 1 && about->Exists() && about->Visible(),
          "unload: raised once, and a nonzero cancel flag keeps the window open");
    about->Unload.Bind([&](Integer&) { ++unloads; });
    about->Close();
    Check(Eventually(app, [&] { return !about->Exists(); }) && unloads == 2,
          "unload: raised again, and the flag left at 0 closes the window");
    // STOP, the last click, handed the focus to START; the main window, active again, gives it
    // back to START rather than to the first button that can be chosen (CLEAR).
    Check(Eventually(app, [&] { return f.FocusedButton() == &f.Command1; }),
          "About closed: the focus is on " + Name(f.FocusedButton()) + ", not back on START");
    Check(version.Caption() == "Version 2.0",
          "caption: reads back after its window has closed: \"" + version.Caption() + "\"");
    f.Close();
    Check(Eventually(app, [&] { return !f.Visible(); }), "the main window closes");
}

// Each timer's tick runs its own handler: while counting, the count goes up by one for each
// second that passes and no faster, and the date line follows the clock.
void Ticks(Application& app) {
    SetClock clock;
    Project project(clock);
    Form1& f = project.MainWindow();
    project.Start();
    f.RaiseClick(f.Command1.Index());
    const auto started = std::chrono::steady_clock::now();
    // The timer runs free from the window's load, so the fifth counted tick falls due four
    // seconds after START at the soonest; a timer may fire a little early, never a second.
    const bool counted = Eventually(
        app, [&] { return f.Counter().Seconds >= 5; }, 20);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Check(counted, "ticks: the count did not reach 5 seconds in 20 seconds");
    Check(took >= 3.5, "ticks: the count reached 5 seconds in " + std::to_string(took) +
                           " seconds, faster than one a second");
    clock.now = {{2031, 1, 2}, {9, 5, 0}};
    const bool followed = Eventually(
        app, [&] { return f.DateTime.Caption() == "Thursday, January 2, 2031    9:05 AM"; }, 10);
    Check(followed,
          "ticks: the date line did not follow the clock: \"" + f.DateTime.Caption() + "\"");
    f.Close();
    Eventually(app, [&] { return !f.Visible(); });
}

// Another window takes the focus, then the user comes back: the main window gives the focus back
// to the button that had it, in every state of the buttons, and never to one disabled meanwhile.
void FocusComesBack(Application& app) {
    const FixedClock clock;
    Project project(clock);
    Form1& f = project.MainWindow();
    project.Start();
    Eventually(app, [&] { return f.Active(); });
    const auto awayAndBack = [&](const std::string& what, CommandButton& focus,
                                 CommandButton* disabledMeanwhile, const char* expected) {
        focus.SetFocus();
        Eventually(app, [&] { return f.FocusedButton() == &focus; });
        Aboutmenu_Click(project.AboutBox());
        About* about = project.AboutBox().IfOpen();
        const bool away = about != nullptr && Eventually(app, [&] { return about->Active(); });
        Check(away, what + ": the About window did not become active");
        if (disabledMeanwhile != nullptr) {
            disabledMeanwhile->SetEnabled(kFalse);
        }
        if (about != nullptr) {
            about->Close();
        }
        CommandButton* focused = nullptr;
        const bool back = Eventually(app, [&] {
            focused = f.FocusedButton();
            return f.Active() && focused != nullptr && Name(focused) == expected;
        });
        Check(back && focused->Enabled() != kFalse,
              what + ": back in the main window the focus is on " + Name(focused) + ", not " +
                  expected);
    };
    awayAndBack("at start, START focused", f.Command1, nullptr, "Command1");
    f.RaiseClick(f.Command1.Index());
    awayAndBack("counting, STOP focused", f.Command2, nullptr, "Command2");
    f.RaiseClick(f.Command2.Index());
    awayAndBack("stopped, START focused", f.Command1, nullptr, "Command1");
    awayAndBack("stopped, CLEAR focused", f.Command3, nullptr, "Command3");
    awayAndBack("stopped, CLEAR focused and disabled meanwhile", f.Command3, &f.Command3,
                "Command1");
    // The same for the About window: left for the main window and come back to, it is active
    // again, and the main window keeps its focused button for when it is next active.
    f.Command1.SetEnabled(kTrue);
    f.Command1.SetFocus();
    Aboutmenu_Click(project.AboutBox());
    if (About* about = project.AboutBox().IfOpen()) {
        Eventually(app, [&] { return about->Active(); });
        f.SetFocus();
        const bool left = Eventually(app, [&] { return f.Active(); });
        about->SetFocus();
        const bool back = Eventually(app, [&] { return about->Active() && !f.Active(); });
        Check(left && back, "About left for the main window and come back to is not active");
        Check(f.FocusedButton() == &f.Command1,
              "with About active again, the main window's focus is on " + Name(f.FocusedButton()) +
                  ", not START");
        about->Close();
        Eventually(app, [&] { return !about->Exists(); });
    }
    f.Close();
    Eventually(app, [&] { return !f.Visible(); });
}

void Formats() {
    struct Row {
        TimeOfDay time;
        const char* expected;
    };
    for (const Row& row :
         {Row{{22, 36, 45}, "10:36 PM"}, Row{{9, 5, 7}, "9:05 AM"}, Row{{0, 0, 0}, "12:00 AM"},
          Row{{12, 0, 59}, "12:00 PM"}, Row{{23, 59, 59}, "11:59 PM"}}) {
        const std::string text = Format(row.time, NamedFormat::MediumTime);
        Check(text == row.expected, "Medium Time of " + std::to_string(row.time.hour) + ":" +
                                        std::to_string(row.time.minute) + " is \"" + text +
                                        "\", not \"" + row.expected + "\"");
    }
    const std::string date = Format(CalendarDate{2026, 5, 4}, NamedFormat::LongDate);
    Check(date == "Monday, May 4, 2026", "Long Date is \"" + date + "\"");
}

}  // namespace

int main(int argc, char** argv) {
    // "formats" prints the two named formats of 22:36:45 on 20 August 2002 in the user's settings,
    // for a test that sets them.
    if (argc > 1 && std::string(argv[1]) == "formats") {
        std::printf("%s\n%s\n", Format(CalendarDate{2002, 8, 20}, NamedFormat::LongDate).c_str(),
                    Format(TimeOfDay{22, 36, 45}, NamedFormat::MediumTime).c_str());
        return 0;
    }
    Application app(argc, argv, kProject);
    if (!app.Started()) {
        return 1;
    }
    const FixedClock clock;
    // First, while no window has ended the event loop: on Windows a main window that closes
    // leaves the quit message waiting, which comes before any timer's tick.
    Ticks(app);
    MainWindow(app, clock);
    FocusComesBack(app);
    Formats();
    return Check.Done();
}
