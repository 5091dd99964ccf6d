// Two menus on one command file, and a hand edit while one is open: no save loses what
// the other wrote.

#include <gtest/gtest.h>

#include <fstream>

#include "velto_script.h"

namespace velto::e2e {
namespace {

TEST(EndToEnd, TwoMenusAndAHandEditLoseNothing) {
    TempHome home(R"([{"name":"A","command":"true","type":"Command"},)"
                  R"({"name":"B","command":"true","type":"Command"}])");
    TmuxPane first(veltoScript(home), 60, 12);
    first.waitForText(menuTitle);
    TmuxPane second(veltoScript(home), 60, 12);
    second.waitForText(menuTitle);

    // The first deletes A; the second, opened before, then creates C: A stays deleted.
    first.sendKeys("d Home Enter");
    first.waitForText("Deleted, Restart");
    second.sendKeys("a");
    second.waitForText("Create New Command");
    second.sendKeys("-l C");
    second.sendKeys("Tab");
    second.sendKeys("-l id");
    second.sendKeys("Tab Tab Enter");
    second.waitForText("() C");
    EXPECT_EQ(home.read(".commands.json"), R"([{"name":"B","command":"true","type":"Command"},)"
                                           R"({"name":"C","command":"id","type":"Command"}])");

    // A record added by hand at the front survives the first menu's next deletion.
    std::ofstream(home.file(".commands.json"), std::ios::binary)
        << "[\n  {\"name\": \"Hand\", \"command\": \"true\", \"type\": \"Command\"},\n"
           "  {\"name\": \"B\", \"command\": \"true\", \"type\": \"Command\"},\n"
           "  {\"name\": \"C\", \"command\": \"id\", \"type\": \"Command\"}\n]\n";
    first.sendKeys("Home Down Enter"); // the entry B, where the menu shows it
    first.waitForText("Deleted, Restart");
    EXPECT_EQ(home.read(".commands.json"), R"([{"name":"Hand","command":"true","type":"Command"},)"
                                           R"({"name":"C","command":"id","type":"Command"}])");
    first.sendKeys("q");
    EXPECT_TRUE(hasLine(first.waitForText("status="), "status=0"));
    second.sendKeys("C-c");
    EXPECT_TRUE(hasLine(second.waitForText("status="), "status=0"));
}

} // namespace
} // namespace velto::e2e
