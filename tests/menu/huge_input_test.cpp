// Command files far beyond what anyone types: a million records, and a name of ten
// megabytes. They load through the real store, draw and scroll like small ones.

#include <string>

#include "screens_fixture.h"
#include "text/utf8.h"

namespace velto::menu::testing {
namespace {

using tui::Key;
using tui::KeyCode;

// Records named "n0", "n1", ... with the command "c".
std::string numberedFile(std::size_t count) {
    std::string file = "[";
    file.reserve(count * 44);
    for (std::size_t i = 0; i < count; ++i) {
        file += i ? ",{\"name\":\"n" : "{\"name\":\"n";
        file += std::to_string(i);
        file += R"(","command":"c","type":"Command"})";
    }
    return file + "]";
}

// The main texts shown, one per entry row: from column 5 of the inner area (past the
// frame and the shortcut column) to the frame's right edge, without trailing blanks.
std::vector<std::string> shownNames(const tui::Screen& frame) {
    std::vector<std::string> names;
    for (int y = 1; y + 1 < frame.height(); y += 2) {
        std::string text;
        for (int x = 5; x + 1 < frame.width(); ++x) {
            if (frame.at(x, y).width > 0)
                text::appendUtf8(text, frame.at(x, y).ch);
        }
        text.erase(text.find_last_not_of(' ') + 1);
        names.push_back(text);
    }
    return names;
}

class HugeInput : public ScreensTest {};

TEST_F(HugeInput, MillionRecordsLoadDrawAndScroll) {
    constexpr std::size_t count = 1'000'000;
    start(numberedFile(count));
    ASSERT_EQ(screens->commands().size(), count);
    tui::List& menu = screens->mainMenu();
    ASSERT_EQ(menu.itemCount(), count + 3);

    EXPECT_EQ(shownNames(draw(40, 12)), (std::vector<std::string>{"n0", "n1", "n2", "n3", "n4"}));

    press(Key::special(KeyCode::End));
    EXPECT_EQ(menu.currentItem(), count + 2);
    EXPECT_EQ(
        shownNames(draw(40, 12)),
        (std::vector<std::string>{"n999998", "n999999", "Add Command", "Toggle Delete", "Quit"}));

    // Ten rows inside the frame: PgUp moves ten entries.
    press(Key::special(KeyCode::PageUp));
    EXPECT_EQ(menu.currentItem(), count + 2 - 10);
    EXPECT_EQ(shownNames(draw(40, 12)).front(), "n999992");

    press(Key::special(KeyCode::Home));
    press(Key::special(KeyCode::Up)); // wraps to the last entry
    EXPECT_EQ(menu.currentItem(), count + 2);
    EXPECT_TRUE(launches.empty());
}

TEST_F(HugeInput, TenMegabyteNameLoadsDrawsAndScrolls) {
    const std::string name = "BEGIN" + std::string(10 << 20, 'x') + "END";
    start(R"([{"name":")" + name + R"(","command":"c","type":"Command"}])");
    ASSERT_EQ(screens->commands().front().Name, name);

    // 34 cells between the shortcut column and the frame.
    EXPECT_EQ(shownNames(draw(40, 8)).front(), "BEGIN" + std::string(29, 'x'));
    // The name is cut at the right edge, so Right scrolls the texts instead of moving on.
    press(
        {Key::special(KeyCode::Right), Key::special(KeyCode::Right), Key::special(KeyCode::Right)});
    EXPECT_EQ(screens->mainMenu().currentItem(), 0u);
    EXPECT_EQ(shownNames(draw(40, 8)).front(), std::string(34, 'x'));
}

} // namespace
} // namespace velto::menu::testing
