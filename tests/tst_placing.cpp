// Where a window goes on an X desktop, without an X server: each row hands the placing the events
// a window manager's ways lead to, in order, and checks the actions it asks for and the phase it
// ends in.
#include <QTest>

#include <sstream>
#include <string>

#include "runtime/qt/x11/placing/placing.h"

using namespace rudizer::x11::placing;

namespace {

std::string Text(const std::optional<int>& v) {
    return v ? std::to_string(*v) : "-";
}

std::string Text(const Frame& f) {
    std::ostringstream out;
    out << f.left << ',' << f.top << ',' << f.right << ',' << f.bottom;
    return out.str();
}

// An action as a line that a row can name: "native 100,200", "map centred", "shown" and so on.
std::string Text(const Action& action) {
    struct {
        std::string operator()(const MoveNative& a) {
            return "native " + Text(a.left) + "," + Text(a.top);
        }
        std::string operator()(const MoveClient& a) {
            return "client " + Text(a.left) + "," + Text(a.top);
        }
        std::string operator()(const MoveBy& a) {
            return "by " + std::to_string(a.dx) + "," + std::to_string(a.dy);
        }
        std::string operator()(const Map& a) { return a.keepCentre ? "map centred" : "map"; }
        std::string operator()(const AwaitFrame&) { return "await"; }
        std::string operator()(const Shown&) { return "shown"; }
        std::string operator()(const TellOwner& a) { return "owner " + Text(a.frame); }
    } visitor;
    return std::visit(visitor, action);
}

const char* Name(Phase phase) {
    switch (phase) {
        case Phase::Unshown:
            return "unshown";
        case Phase::AwaitingFrame:
            return "awaiting";
        case Phase::Framing:
            return "framing";
        case Phase::Placed:
            return "placed";
    }
    return "?";
}

using Events = std::vector<Event>;

// The window of the rows: placed so that, framed by openbox's frame (1 at the sides, 20 above,
// 1 below on a 1280x1024 screen), its outer frame is centred: outer 302x223 at 489,400.5.
constexpr Frame kOpenbox{1, 20, 1, 1};
constexpr double kLeft = 489, kTop = 400.5;
const Events kPlaced{Place{true, kLeft}, Place{false, kTop}};

Events Then(Events first, const Events& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

}  // namespace

Q_DECLARE_METATYPE(Events)

class TestPlacing : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void configureNotices_data();
    void configureNotices();
    void recognise_data();
    void recognise();
    void scales_data();
    void scales();
};

void TestPlacing::steps_data() {
    QTest::addColumn<Events>("events");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("phase");

    const Decide unknown{std::nullopt, std::nullopt};
    // Held back for the answer, placed by its own edges meanwhile: the native window is moved at
    // once, so that a place the window manager tells the hidden window is not taken for its own.
    const QStringList placedUnknown{"native 489,-", "native 489,401"};

    QTest::newRow("answered before the sizes were worked out")
        << Then(Then({Decide{kOpenbox, std::nullopt}}, kPlaced), {Show{true}, Stated{kOpenbox}})
        << QStringList{"native 490,421", "map", "shown", "owner 1,20,1,1"} << "placed";
    QTest::newRow("answered while held back")
        << Then(Then({unknown}, kPlaced), {Show{true}, Learnt{kOpenbox}})
        << placedUnknown +
               QStringList{"await", "owner 1,20,1,1", "client 489,410", "native 489,410",
                           "map",   "shown"}
        << "placed";
    QTest::newRow("no answer in time, the centre kept")
        << Then(Then({unknown}, kPlaced),
                {Show{true}, Learnt{std::nullopt}, Seen{true, kOpenbox, Point{489, 410}, true}})
        << placedUnknown + QStringList{"await", "native 489,401", "map centred", "shown"}
        << "placed";
    QTest::newRow("no answer in time, framed at the corner asked for")
        << Then(Then({unknown}, kPlaced),
                {Show{true}, Learnt{std::nullopt}, Seen{true, kOpenbox, Point{490, 421}, true}})
        << placedUnknown +
               QStringList{"await", "native 489,401", "map centred", "shown", "client 489,410"}
        << "placed";
    QTest::newRow("the frame stated after the bound")
        << Then(Then({unknown}, kPlaced), {Show{true}, Learnt{std::nullopt}, Stated{kOpenbox},
                                           Seen{true, kOpenbox, Point{490, 421}, true}})
        << placedUnknown + QStringList{"await", "native 489,401", "map centred",
                                       "shown", "owner 1,20,1,1", "client 489,410"}
        << "placed";
    // twm states no frames and takes no request: shown at once, and moved by the toolkit's frame.
    QTest::newRow("no conventions (twm)")
        << Then(Then({unknown}, kPlaced),
                {Show{false}, Seen{true, Frame{1, 22, 1, 1}, Point{490, 423}, true}})
        << placedUnknown + QStringList{"native 489,401", "map centred", "shown", "client 489,411"}
        << "placed";
    // fluxbox takes the request but answers only once it has framed the window: never held back.
    QTest::newRow("no answer before framing (fluxbox)")
        << Then(Then({unknown}, kPlaced),
                {Show{false}, Seen{true, Frame{1, 20, 1, 6}, Point{489, 408}, true}})
        << placedUnknown + QStringList{"native 489,401", "map centred", "shown"} << "placed";
    // kwin maps a 1x1 placeholder first, then its frame at the screen's corner, and hands the
    // window back without a reparent: none of that is the window's place.
    QTest::newRow("kwin: placeholder, corner, then its place")
        << Then(Then({unknown}, kPlaced),
                {Show{false}, Seen{false, std::nullopt, std::nullopt, false},
                 Seen{true, Frame{}, Point{0, 0}, false},
                 Seen{true, Frame{2, 30, 2, 2}, Point{2, 30}, false},
                 Seen{true, Frame{2, 30, 2, 2}, Point{490, 429}, true}})
        << placedUnknown + QStringList{"native 489,401", "map centred", "shown", "client 489,415"}
        << "placed";
    QTest::newRow("kwin: its frame at the screen's corner")
        << Then(Then({unknown}, kPlaced),
                {Show{false}, Seen{true, Frame{2, 30, 2, 2}, Point{2, 30}, false}})
        << placedUnknown + QStringList{"native 489,401", "map centred", "shown"} << "framing";
    QTest::newRow("framing seen before a place is known")
        << Then(Then({unknown}, kPlaced),
                {Show{false}, Seen{true, Frame{2, 30, 2, 2}, std::nullopt, false}})
        << placedUnknown + QStringList{"native 489,401", "map centred", "shown"} << "framing";
    // With no window manager the window is never framed: once the bound has passed, it stays
    // where it is, and the server is no longer read for it.
    QTest::newRow("no window manager")
        << Then(Then({unknown}, kPlaced),
                {Show{false}, Seen{true, Frame{}, Point{489, 401}, true}, FramingOver{},
                 Seen{true, kOpenbox, Point{490, 421}, true}})
        << placedUnknown + QStringList{"native 489,401", "map centred", "shown"} << "placed";
    QTest::newRow("mapped without a frame")
        << Then(Then({unknown}, kPlaced),
                {Show{false}, MappedUnframed{}, Seen{true, kOpenbox, Point{490, 421}, true}})
        << placedUnknown + QStringList{"native 489,401", "map centred", "shown"} << "placed";
    QTest::newRow("the bound after framing")
        << Then(Then({unknown}, kPlaced),
                {Show{false}, Seen{true, kOpenbox, Point{489, 410}, true}, FramingOver{}})
        << placedUnknown + QStringList{"native 489,401", "map centred", "shown"} << "placed";
    // About, not asked: the frame stated for its owner's last window serves until its own is.
    QTest::newRow("About by its owner's last frame")
        << Then(Then({Decide{std::nullopt, kOpenbox}}, kPlaced), {Show{false}, Stated{kOpenbox}})
        << QStringList{"native 490,421", "map", "shown", "owner 1,20,1,1"} << "placed";
    QTest::newRow("About, the theme changed meanwhile")
        << Then(Then({Decide{std::nullopt, kOpenbox}}, kPlaced),
                {Show{false}, Stated{Frame{2, 24, 2, 2}}, Stated{Frame{3, 30, 3, 3}}})
        << QStringList{"native 490,421", "map",    "shown",
                       "owner 2,24,2,2", "by 0,1", "owner 3,30,3,3"}
        << "placed";
    // Absurd frames on a 1280x1024 screen, stated at each point a frame is read: lopsided, deeper
    // than a quarter of the screen, negative, huge. None is believed: the window is placed as with
    // no frame known, and stays framing.
    QTest::newRow("absurd frames")
        << Events{Decide{Frame{5000, 0, 3000, 0}, std::nullopt, 1280, 1024},
                  Place{true, kLeft},
                  Place{false, kTop},
                  Show{true},
                  Learnt{Frame{1, 20, 1, -5}},
                  Seen{true, Frame{10000, 20, 1, 1}, Point{490, 421}, true},
                  Stated{Frame{1, 20, 1, 2000000000}}}
        << placedUnknown + QStringList{"await", "native 489,401", "map centred", "shown"}
        << "framing";
    QTest::newRow("an absurd frame of the owner's last window")
        << Then({Decide{std::nullopt, Frame{-3, 20, 1, 1}, 1280, 1024}}, kPlaced) << placedUnknown
        << "unshown";
    QTest::newRow("a sane frame on a known screen")
        << Then(Then({Decide{std::nullopt, std::nullopt, 1280, 1024}}, kPlaced),
                {Show{true}, Learnt{kOpenbox}})
        << placedUnknown +
               QStringList{"await", "owner 1,20,1,1", "client 489,410", "native 489,410",
                           "map",   "shown"}
        << "placed";
    QTest::newRow("decided once") << Then({Decide{std::nullopt, std::nullopt},
                                           Decide{kOpenbox, std::nullopt}},
                                          kPlaced)
                                  << placedUnknown << "unshown";
    QTest::newRow("called off while held back")
        << Then(Then({unknown}, kPlaced), {Show{true}, CancelShow{}, Learnt{kOpenbox}})
        << placedUnknown + QStringList{"await", "owner 1,20,1,1", "client 489,410"} << "unshown";
    QTest::newRow("shown twice while held back")
        << Then(Then({unknown}, kPlaced), {Show{true}, Show{true}, Learnt{std::nullopt}})
        << placedUnknown + QStringList{"await", "native 489,401", "map centred", "shown"}
        << "framing";
    QTest::newRow("shown again once placed")
        << Then(Then({Decide{kOpenbox, std::nullopt}}, kPlaced), {Show{true}, Show{true}})
        << QStringList{"native 490,421", "map", "shown", "native 490,421", "map", "shown"}
        << "placed";
    // At a scale of 1.5 the edges fall between device pixels: each goes to the nearer one, a half
    // to the right and down.
    QTest::newRow("fractional scale")
        << Events{unknown, Place{true, 489.75}, Place{false, 400.25}, Show{true},
                  Learnt{Frame{2, 30, 2, 2}}}
        << QStringList{"native 490,-",   "native 490,400", "await", "owner 2,30,2,2",
                       "client 490,414", "native 490,414", "map",   "shown"}
        << "placed";
}

void TestPlacing::steps() {
    QFETCH(Events, events);
    QFETCH(QStringList, actions);
    QFETCH(QString, phase);
    State state;
    QStringList done;
    for (const Event& event : events) {
        Result result = Step(state, event);
        state = result.state;
        for (const Action& action : result.actions) {
            done << QString::fromStdString(Text(action));
        }
    }
    QCOMPARE(done, actions);
    QCOMPARE(QString(Name(state.phase)), phase);
}

// openbox tells the hidden window where it would stand as it answers: the toolkit, told, would
// take that place and its own first size for the window's.
void TestPlacing::configureNotices_data() {
    QTest::addColumn<Events>("events");
    QTest::addColumn<bool>("hidden");

    const Decide unknown{std::nullopt, std::nullopt};
    QTest::newRow("made") << Then({unknown}, kPlaced) << false;
    QTest::newRow("held back for the answer")
        << Then(Then({unknown}, kPlaced), {Show{true}}) << true;
    QTest::newRow("answered") << Then(Then({unknown}, kPlaced), {Show{true}, Learnt{kOpenbox}})
                              << false;
    QTest::newRow("called off") << Then(Then({unknown}, kPlaced), {Show{true}, CancelShow{}})
                                << false;
    QTest::newRow("shown at once") << Then(Then({unknown}, kPlaced), {Show{false}}) << false;
}

void TestPlacing::configureNotices() {
    QFETCH(Events, events);
    QFETCH(bool, hidden);
    State state;
    for (const Event& event : events) {
        state = Step(state, event).state;
    }
    QCOMPARE(HidesConfigureNotices(state), hidden);
}

void TestPlacing::recognise_data() {
    QTest::addColumn<bool>("namesItself");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("extents");
    QTest::addColumn<bool>("request");
    QTest::addColumn<bool>("states");
    QTest::addColumn<bool>("answers");

    QTest::newRow("openbox") << true << "Openbox" << true << true << true << true;
    QTest::newRow("kwin") << true << "KWin" << true << true << true << true;
    QTest::newRow("fluxbox") << true << "Fluxbox" << true << true << true << false;
    QTest::newRow("frames but no request") << true << "IceWM" << true << false << true << false;
    QTest::newRow("no frames stated") << true << "dwm" << false << true << false << false;
    QTest::newRow("a stale check window") << false << "Openbox" << true << true << false << false;
}

void TestPlacing::recognise() {
    QFETCH(bool, namesItself);
    QFETCH(QString, name);
    QFETCH(bool, extents);
    QFETCH(bool, request);
    QFETCH(bool, states);
    QFETCH(bool, answers);
    const std::string text = name.toStdString();
    const Manager manager = Recognise({namesItself, text, extents, request});
    QCOMPARE(manager.statesFrames, states);
    QCOMPARE(manager.answersBeforeFraming, answers);
}

void TestPlacing::scales_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("atScale");

    QTest::newRow("1") << 1.0 << 21 << 21;
    QTest::newRow("1.5, one device pixel") << 1.5 << 1 << 1;
    QTest::newRow("1.5, half up") << 1.5 << 3 << 2;
    QTest::newRow("1.5, a third down") << 1.5 << 20 << 13;
    QTest::newRow("2, one device pixel") << 2.0 << 1 << 1;
    QTest::newRow("1.25, negative") << 1.25 << -5 << -4;
}

void TestPlacing::scales() {
    QFETCH(double, ratio);
    QFETCH(int, device);
    QFETCH(int, atScale);
    QCOMPARE(ToScale(device, ratio), atScale);
    if (device >= 0) {
        QCOMPARE(AtScale(Frame{device, device, device, device}, ratio),
                 (Frame{atScale, atScale, atScale, atScale}));
    }
}

QTEST_APPLESS_MAIN(TestPlacing)
#include "tst_placing.moc"
