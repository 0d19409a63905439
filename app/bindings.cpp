/*
 * Wires window events to handlers through lambdas that capture by reference, so whatever they
 * capture must still exist when an event is raised.
 */
#include "app/bindings.h"

#include "about/about.h"
#include "mainwindow/form1.h"

namespace rudizer {

void BindForm1(Form1& f, AboutWindow& about) {
    // clang-format off
    //  source        event   handler
    f.Command1       .Click  .Bind([&f] { f.Command1_Click(); });
    f.Command2       .Click  .Bind([&f] { f.Command2_Click(); });
    f.Command3       .Click  .Bind([&f] { f.Command3_Click(); });
    f.Timer1         .Tick   .Bind([&f] { f.Timer1_Timer(); });
    f.Timer2         .Tick   .Bind([&f] { f.Timer2_Timer(); });
    // Captures the shared reference, not a window, which may be closed and recreated between
    // clicks.
    f.Aboutmenu      .Click  .Bind([&about] { Aboutmenu_Click(about); });
    f                .Load   .Bind([&f] { f.Form_Load(); });
    // clang-format on
}

// AboutWindow runs this on every window it creates.
void BindAbout(About& a) {
    // clang-format off
    //  source        event   handler
    a                .Unload .Bind([&a](Integer& cancel) { a.Form_Unload(cancel); });
    // clang-format on
}

}  // namespace rudizer
