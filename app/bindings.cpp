#include "bindings.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

#include "about/about.h"
#include "mainwindow/form1.h"

namespace rudizer {

namespace {

template <class Source, class Signal, class Handler>
void On(Source& source, Signal event, Handler handler) {
    QObject::connect(&source, event, handler);
}

}  // namespace

void BindForm1(Form1& f, AboutWindow& about) {
    // clang-format off
    //  source                  event                  handler
    On(f.Button("Command1"),   &QPushButton::clicked, [&f] { f.Command1_Click(); });
    On(f.Button("Command2"),   &QPushButton::clicked, [&f] { f.Command2_Click(); });
    On(f.Button("Command3"),   &QPushButton::clicked, [&f] { f.Command3_Click(); });
    On(f.Timer("Timer1"),      &FormTimer::Tick,      [&f] { f.Timer1_Timer(); });
    On(f.Timer("Timer2"),      &FormTimer::Tick,      [&f] { f.Timer2_Timer(); });
    On(f.MenuItem("Aboutmenu"), &QAction::triggered,  [&about] { Aboutmenu_Click(about); });
    On(f,                      &Form::Load,           [&f] { f.Form_Load(); });
    // clang-format on
}

void BindAbout(About& a) {
    // clang-format off
    //  source  event          handler
    On(a,      &Form::Unload, [&a](Integer& cancel) { a.Form_Unload(cancel); });
    // clang-format on
}

}  // namespace rudizer
