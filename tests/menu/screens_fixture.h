#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "menu/screens.h"
#include "store/command_store.h"
#include "store/store_results.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "tui/app.h"
#include "tui/key_script.h"
#include "tui/memory_terminal.h"

namespace velto::menu::testing {

// The screens built on a real command file in a throwaway home folder, with the
// launches recorded instead of run.
class ScreensTest : public ::testing::Test {
  protected:
    // Writes the command file and builds the screens from what it loads.
    void start(const std::string& file, std::vector<IncludedCommands> included = {}) {
        writeFile(file);
        Services services{
            [this](const store::CommandList& intended, const store::CommandChange& change) {
                store::CommandFileSession::Saved saved = session_.save(path(), intended, change);
                if (!saveMayFail) {
                    EXPECT_EQ(saved.error, std::nullopt);
                }
                lastSaveError = saved.error;
                return std::move(saved.merged);
            },
            [this](store::CommandView record, bool alwaysOne) {
                launches.emplace_back(store::Command(record), alwaysOne);
            }};
        screens = std::make_unique<Screens>(
            app, store::commandsOf(session_.load(path(), store::MissingFile::Fails)), services,
            clipboard, std::move(included));
        screens->root().setFocus(true);
    }

    void press(const std::vector<tui::Key>& keys) {
        for (const tui::Key& key : keys)
            screens->root().handleKey(key);
    }
    void press(const tui::Key& key) { screens->root().handleKey(key); }

    // What another program writes to the command file.
    void writeFile(const std::string& content) const {
        std::ofstream(home_ / ".commands.json", std::ios::binary) << content;
    }
    std::string path() const { return (home_ / ".commands.json").string(); }

    std::string fileContent() const {
        std::ifstream in(home_ / ".commands.json", std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    tui::Screen draw(int width, int height) {
        tui::Screen screen(width, height);
        screens->root().draw(screen, screen.bounds());
        return screen;
    }

    static void expectRows(const tui::Screen& screen, const std::vector<std::string>& expected) {
        ASSERT_EQ(static_cast<std::size_t>(screen.height()), expected.size());
        for (int y = 0; y < screen.height(); ++y)
            EXPECT_EQ(screen.rowText(y), expected[y]) << y;
    }

    tui::App app{std::make_unique<tui::MemoryTerminal>()};
    // Where Ctrl+Y copies to: set before start().
    ClipboardAccess clipboard;
    std::unique_ptr<Screens> screens;
    std::vector<std::pair<store::Command, bool>> launches;
    // A failing save ends the program; here it is recorded, and fails the test unless
    // the test expects it.
    bool saveMayFail = false;
    std::optional<store::StoreError> lastSaveError;

  private:
    testing_support::TempFolder folder_{"velto-menu-"};
    std::filesystem::path home_ = folder_.path();
    testing_support::ScopedEnvironmentVariable homeVariable_{
        std::string(store::homeFolderVariable()), home_.string()};
    store::CommandFileSession session_;
};

inline const std::string twoRecords =
    R"([{"name":"Build","command":"make all","type":"Command"},)"
    R"({"name":"Backups","command":"ssh backup-box","type":"SSH"}])";

} // namespace velto::menu::testing
