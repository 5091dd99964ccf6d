#include "fake_clipboard.h"
#include "menu/copy_line.h"
#include "menu/menu_style.h"
#include "screens_fixture.h"

namespace velto::menu::testing {
namespace {

using namespace tui::script;

const tui::Key copyKey = tui::Key::ctrl('y');

class CopyKeyTest : public ScreensTest {
  protected:
    // The screens with xclip as the session's one way, answered by the fake.
    void startWithClipboard(const std::string& file) {
        clipboard = ClipboardAccess{{toolWay("xclip")}, &fake};
        start(file);
        before = fileContent();
    }
    std::string title() { return screens->mainMenu().title(); }
    // Nothing ran and the file is as it was.
    void expectNothingRunOrSaved() {
        EXPECT_TRUE(launches.empty());
        EXPECT_EQ(fileContent(), before);
    }

    FakeClipboard fake;
    std::string before;
};

TEST_F(CopyKeyTest, CopiesTheCurrentEntrysLineAndSaysSoUntilTheNextKey) {
    startWithClipboard(twoRecords);
    press({down, copyKey});
    EXPECT_EQ(fake.texts, std::vector<std::string>{"ssh backup-box"});
    EXPECT_EQ(draw(30, 6).rowText(0), "╔══════Copied: Backups═══════╗");
    expectNothingRunOrSaved();
    press(up);
    EXPECT_EQ(title(), menuTitle);
    EXPECT_EQ(fake.texts.size(), 1u);
    // Pressed again, it copies again; the title it came back to is the menu's own.
    press({copyKey, copyKey, down});
    EXPECT_EQ(fake.texts, (std::vector<std::string>{"ssh backup-box", "make all", "make all"}));
    EXPECT_EQ(title(), menuTitle);
    expectNothingRunOrSaved();
}

TEST_F(CopyKeyTest, AFixedEntryCopiesNothing) {
    for (const char* file : {twoRecords.c_str(), "[]"}) {
        startWithClipboard(file);
        for (const tui::Key& move : {end, up, up}) { // Quit, Toggle Delete, Add Command
            press({move, copyKey});
            EXPECT_EQ(title(), menuTitle);
        }
        EXPECT_TRUE(fake.tried.empty()) << file;
        EXPECT_FALSE(screens->deleteMode());
        EXPECT_EQ(screens->pages().frontPage(), mainMenuPage);
        expectNothingRunOrSaved();
    }
}

TEST_F(CopyKeyTest, CopiesInTheFilterWhichHasNoRedo) {
    startWithClipboard(twoRecords);
    press(keys(tui::Key::ctrl('f'), "bak", backspace, copyKey));
    EXPECT_EQ(fake.texts, std::vector<std::string>{"ssh backup-box"});
    EXPECT_EQ(title(), "Copied: Backups");
    EXPECT_TRUE(screens->mainMenu().filterOpen());
    // The filter text stays "ba": Ctrl+Y did not redo the deleted "k".
    EXPECT_EQ(draw(30, 6).rowText(5), "╚Filter: ba ═════════════════╝");
    // Nothing shown, nothing copied.
    press(keys("zzz", copyKey));
    EXPECT_EQ(fake.texts.size(), 1u);
    EXPECT_EQ(title(), menuTitle);
    expectNothingRunOrSaved();
}

TEST_F(CopyKeyTest, DeleteModeCopiesWithoutDeleting) {
    startWithClipboard(twoRecords);
    press({tui::Key::character(U'd'), home, copyKey});
    EXPECT_EQ(fake.texts, std::vector<std::string>{"make all"});
    EXPECT_EQ(title(), "Copied: Build");
    press(down);
    EXPECT_EQ(title(), deleteModeTitle);
    expectNothingRunOrSaved();
}

TEST_F(CopyKeyTest, TheTitleSaysWhyACopyFailed) {
    fake.answers["xclip"] = ClipboardAttempt{ClipboardAttempt::Kind::NotFound, 0, {}};
    startWithClipboard(twoRecords);
    // The loop is not running here, so the terminal cannot take the sequence either.
    press(copyKey);
    EXPECT_EQ(title(), "Copy failed: xclip not found and no terminal to send it to");
    press(tui::Key::character(U'x')); // a key that does nothing still ends the message
    EXPECT_EQ(title(), menuTitle);
    expectNothingRunOrSaved();
}

TEST_F(CopyKeyTest, TheRebuiltMenuCopiesItsRecords) {
    startWithClipboard(twoRecords);
    press(keys(tui::Key::character(U'a'), "Logs", tab, "tail -f log", tab, tab, enter));
    ASSERT_NE(screens->rebuiltMenu(), nullptr);
    const std::string saved = fileContent();
    press({end, copyKey});
    EXPECT_EQ(fake.texts, std::vector<std::string>{"tail -f log"});
    EXPECT_EQ(screens->rebuiltMenu()->title(), "Copied: Logs");
    press(up);
    EXPECT_EQ(screens->rebuiltMenu()->title(), menuTitle);
    EXPECT_EQ(fileContent(), saved);
    EXPECT_TRUE(launches.empty());
}

// A Shell line with parameters is copied with their defaults; any other line as stored.
// In the values form Ctrl+Y stays the fields' redo.
TEST_F(CopyKeyTest, ParametersAreCopiedWithTheirDefaults) {
    startWithClipboard(
        R"([{"name":"Connect","command":"ssh {{host=prod}} -p {{port}} {{host}}","type":"Shell"},)"
        R"({"name":"Play","command":"ansible {{host=prod}}","type":"Command"}])");
    press({copyKey, down, copyKey});
    EXPECT_EQ(fake.texts,
              (std::vector<std::string>{"ssh prod -p {{port}} prod", "ansible {{host=prod}}"}));
    press({up, enter});
    ASSERT_NE(screens->valuesForm(), nullptr);
    EXPECT_EQ(screens->pages().frontPage(), valuesFormPage);
    press(copyKey);
    EXPECT_EQ(fake.texts.size(), 2u);
    expectNothingRunOrSaved();
}

TEST_F(CopyKeyTest, F1ListsItInTheMenuAndInDeleteMode) {
    startWithClipboard(twoRecords);
    const tui::Key f1{tui::KeyCode::Function, 1, tui::ModNone, {}};
    for (const std::vector<tui::Key>& page : {keys(), keys(tui::Key::character(U'd'))}) {
        press(page);
        press(f1);
        const tui::Screen screen = draw(60, 22);
        bool listed = false;
        for (int y = 0; y < screen.height(); ++y)
            listed |= screen.rowText(y).find("Ctrl+Y                 copy the command line") !=
                      std::string::npos;
        EXPECT_TRUE(listed);
        press(escape); // closes the box
    }
    EXPECT_TRUE(fake.tried.empty());
}

// The running loop: without a tool the line goes to the terminal as OSC 52, after the
// frame, and the frame shows the title.
TEST(CopyKeyInTheLoop, SendsTheClipboardSequenceAfterTheFrame) {
    auto owned = std::make_unique<tui::MemoryTerminal>(tui::TerminalSize{40, 8});
    tui::MemoryTerminal& terminal = *owned;
    tui::App app(std::move(owned));
    Screens screens(app, store::CommandList{{"Build", "make all", "Command"}}, Services{});
    app.setRoot(&screens.root());
    terminal.pushBytes("\x19"); // Ctrl+Y
    ASSERT_EQ(app.run(), std::nullopt);
    const std::string sequence = "\x1b]52;c;bWFrZSBhbGw=\x1b\\";
    const std::string& output = terminal.output();
    ASSERT_NE(output.find(sequence), std::string::npos);
    EXPECT_EQ(output.find(sequence), output.rfind(sequence)); // sent once
    EXPECT_TRUE(output.ends_with(sequence));
    EXPECT_NE(app.screen().rowText(0).find("Copied: Build"), std::string::npos);
}

} // namespace
} // namespace velto::menu::testing
