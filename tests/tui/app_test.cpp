/*
 * Runs the App's loop against a terminal in memory that plays back a script of bytes, resizes,
 * timeouts and closings. Each test queues its input through the Harness first and then calls run,
 * which returns no value after a normal end, the end of the script included, or the error text
 * when the terminal cannot be opened. The tests then look at the keys and draws that
 * RecordingWidget counted, at the bytes written, and at how often the terminal was opened, closed
 * and read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tui/app.h"
#include "tui/memory_terminal.h"

#include "key_printer.h"
#include "terminal_model.h"

namespace velto::tui {
namespace {

// A root that records its keys and shows how many it got.
class RecordingWidget : public Widget {
  public:
    void draw(Screen& screen, Rect area) override {
        ++draws;
        lastArea = area;
        screen.putText(area.x, area.y, "keys " + std::to_string(keys.size()), Style{}, area);
    }
    bool handleKey(const Key& key) override {
        // Recorded before the hook runs, so a key whose hook stops the app still counts.
        keys.push_back(key);
        if (onKey)
            onKey(key);
        return true;
    }

    std::vector<Key> keys;
    int draws = 0;
    Rect lastArea;
    std::function<void(const Key&)> onKey;
};

struct Harness {
    Harness() {
        // The app owns the terminal; the plain pointer is kept to queue input and read output, and
        // is valid only as long as the app.
        auto owned = std::make_unique<MemoryTerminal>(TerminalSize{40, 10});
        terminal = owned.get();
        app = std::make_unique<App>(std::move(owned));
        app->setRoot(&root);
    }
    MemoryTerminal* terminal;
    std::unique_ptr<App> app;
    RecordingWidget root;
};

TEST(App, DrawsAtStartAndAfterEveryKey) {
    Harness h;
    EXPECT_TRUE(h.root.hasFocus());
    h.terminal->pushBytes("ab");
    h.terminal->pushBytes("\x1b[B");
    EXPECT_EQ(h.app->run(), std::nullopt);
    EXPECT_EQ(h.root.keys, (std::vector<Key>{Key::character('a'), Key::character('b'),
                                             Key::special(KeyCode::Down)}));
    // One draw at the start and one for each of the three keys, though a and b arrive in one read.
    EXPECT_EQ(h.root.draws, 4);
    EXPECT_EQ(h.app->screen().rowText(0).substr(0, 6), "keys 3");
    // Replaying the bytes on a model terminal shows that what was sent adds up to the screen the
    // app holds.
    TerminalModel model(40, 10);
    model.apply(h.terminal->output());
    EXPECT_TRUE(model.differences(h.app->screen()).empty());
    EXPECT_EQ(h.terminal->openCount(), 1);
    EXPECT_EQ(h.terminal->closeCount(), 1);
}

TEST(App, CtrlCStopsWithoutReachingTheRoot) {
    Harness h;
    // The y shares a read with Ctrl+C and is dropped; the z is in a second read that must not
    // happen.
    h.terminal->pushBytes("x\x03y");
    h.terminal->pushBytes("z");
    EXPECT_EQ(h.app->run(), std::nullopt);
    EXPECT_EQ(h.root.keys, std::vector<Key>{Key::character('x')});
    EXPECT_FALSE(h.terminal->isOpen());
    EXPECT_EQ(h.terminal->readCount(), 1);
}

TEST(App, StopInsideAKeyHandlerGivesTheTerminalBackAtOnce) {
    Harness h;
    // Starts as true so that the test fails if the hook never sees the q.
    bool openAfterStop = true;
    std::size_t bytesAtStop = 0;
    h.root.onKey = [&](const Key& key) {
        if (key != Key::character('q'))
            return;
        h.app->stop();
        openAfterStop = h.terminal->isOpen();
        bytesAtStop = h.terminal->output().size();
        h.app->stop(); // a second stop does nothing
    };
    h.terminal->pushBytes("aqb");
    EXPECT_EQ(h.app->run(), std::nullopt);
    EXPECT_FALSE(openAfterStop);
    EXPECT_EQ(h.terminal->closeCount(), 1);
    EXPECT_EQ(h.root.keys, (std::vector<Key>{Key::character('a'), Key::character('q')}));
    // The b after the q in the same read is not delivered either.
    EXPECT_EQ(h.terminal->output().size(), bytesAtStop); // nothing drawn after the stop
    EXPECT_FALSE(h.app->running());
}

TEST(App, ResizeRepaintsAtTheNewSize) {
    Harness h;
    h.terminal->pushBytes("a");
    h.terminal->pushResize({60, 20});
    EXPECT_EQ(h.app->run(), std::nullopt);
    EXPECT_EQ(h.app->screen().width(), 60);
    EXPECT_EQ(h.app->screen().height(), 20);
    EXPECT_EQ(h.root.lastArea, (Rect{0, 0, 60, 20}));
    const std::string& out = h.terminal->output();
    const std::size_t lastClear = out.rfind("\x1b[2J");
    EXPECT_NE(lastClear, out.find("\x1b[2J")); // cleared at start and after the resize
    TerminalModel model(60, 20);
    // The model sees only the bytes from the last clear on, so the repaint must draw the whole new
    // screen and not rely on cells sent before.
    model.apply(std::string_view(out).substr(lastClear));
    EXPECT_TRUE(model.faults.empty());
    EXPECT_TRUE(model.differences(h.app->screen()).empty());
    // The start, the key and the resize.
    EXPECT_EQ(h.root.draws, 3);
}

TEST(App, LoneEscapeArrivesAfterTheTimeout) {
    Harness h;
    // An Escape byte may begin a longer sequence, so it is held back. The timeout settles the
    // first one as the Escape key; the second is followed by x without a timeout and becomes
    // Alt+x.
    h.terminal->pushBytes("\x1b");
    h.terminal->pushTimeout();
    h.terminal->pushBytes("\x1b");
    h.terminal->pushBytes("x");
    EXPECT_EQ(h.app->run(), std::nullopt);
    EXPECT_EQ(h.root.keys, (std::vector<Key>{Key::special(KeyCode::Escape),
                                             Key{KeyCode::Char, U'x', ModAlt, {}}}));
}

// No timeout is queued here, so the end of the input has to release the held Escape.
TEST(App, EscapeAtTheEndOfInputIsStillDelivered) {
    Harness h;
    h.terminal->pushBytes("\x1b");
    EXPECT_EQ(h.app->run(), std::nullopt);
    EXPECT_EQ(h.root.keys, std::vector<Key>{Key::special(KeyCode::Escape)});
}

TEST(App, TerminalGoneEndsTheLoop) {
    Harness h;
    h.terminal->pushBytes("a");
    h.terminal->pushClosed();
    // Queued after the closing, so it must not reach the root.
    h.terminal->pushBytes("b");
    EXPECT_EQ(h.app->run(), std::nullopt);
    EXPECT_EQ(h.root.keys, std::vector<Key>{Key::character('a')});
    EXPECT_EQ(h.terminal->closeCount(), 1);
}

TEST(App, TerminalThatCannotBeTakenOverIsReported) {
    Harness h;
    h.terminal->failOpen("open /dev/tty: No such device or address");
    EXPECT_EQ(h.app->run(), "open /dev/tty: No such device or address");
    // A failed open comes before the first draw, so nothing is drawn or written.
    EXPECT_EQ(h.root.draws, 0);
    EXPECT_EQ(h.terminal->output(), "");
}

TEST(App, RunsAgainAfterAStop) {
    Harness h;
    // Ctrl+C ends the first run; the second must start afresh, open the terminal again and still
    // deliver keys.
    h.terminal->pushBytes("\x03");
    EXPECT_EQ(h.app->run(), std::nullopt);
    h.terminal->pushBytes("k");
    EXPECT_EQ(h.app->run(), std::nullopt);
    EXPECT_EQ(h.root.keys, std::vector<Key>{Key::character('k')});
    EXPECT_EQ(h.terminal->openCount(), 2);
    EXPECT_EQ(h.terminal->closeCount(), 2);
}

TEST(App, NewRootTakesTheFocusFromTheOld) {
    Harness h;
    RecordingWidget other;
    h.app->setRoot(&other);
    EXPECT_FALSE(h.root.hasFocus());
    EXPECT_TRUE(other.hasFocus());
}

TEST(App, SendsASequenceAfterTheNextFrameOnlyWhileRunning) {
    Harness h;
    // Before run the sequence is refused, not kept for later: its eA== must not turn up in the
    // output.
    EXPECT_FALSE(h.app->sendAfterFrame("\x1b]52;c;eA==\x1b\\"));
    h.root.onKey = [&](const Key&) { EXPECT_TRUE(h.app->sendAfterFrame("\x1b]52;c;eQ==\x1b\\")); };
    h.terminal->pushBytes("y");
    EXPECT_EQ(h.app->run(), std::nullopt);
    const std::string& out = h.terminal->output();
    EXPECT_EQ(out.find("eA=="), std::string::npos);
    const std::size_t sent = out.find("\x1b]52;c;eQ==\x1b\\");
    ASSERT_NE(sent, std::string::npos);
    // After the frame drawn for the key, whole: the frame's update is over.
    EXPECT_LT(out.rfind("\x1b[?2026l"), sent);
    // No new frame begins after the sequence, so it follows the last one. The check above also
    // fails when no frame end is found, since npos is greater than any position.
    EXPECT_EQ(out.find("\x1b[?2026h", sent), std::string::npos);
}

} // namespace
} // namespace velto::tui
