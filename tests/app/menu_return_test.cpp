/*
 * Checks which entry is chosen once the list may have changed: a record equal in all three fields,
 * else the first of that name, else entry 0, which also answers for an empty list.
 */
#include <gtest/gtest.h>

#include "app/menu_return.h"

namespace velto::app {
namespace {

TEST(MenuReturn, ThePickedRecordIsFoundAgainInTheFileAsItIsNow) {
    const store::CommandList now{{"Build", "make all", "Command"},
                                 {"Deploy", "./deploy test", "Command"},
                                 {"Deploy", "./deploy prod", "Command"},
                                 {"web", "ssh web", "SSH"}};
    struct Case {
        const char* what;
        store::Command picked;
        std::size_t entry;
    };
    // "./deploy prod" gives 2 although entry 1 has the same name; "./deploy dev" equals no record,
    // so the name alone decides and gives 1.
    const Case cases[] = {
        {"the same record", {"web", "ssh web", "SSH"}, 3},
        {"equal in all three fields, not just the name", {"Deploy", "./deploy prod", "Command"}, 2},
        {"edited outside: the first of its name", {"Deploy", "./deploy dev", "Command"}, 1},
        {"another type: the first of its name", {"web", "ssh web", "Command"}, 3},
        {"gone: the first entry", {"Old", "true", "Command"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryOfPick(now, c.picked), c.entry) << c.what;
    EXPECT_EQ(entryOfPick(store::CommandList{}, {"web", "ssh web", "SSH"}), 0u);
}

} // namespace
} // namespace velto::app
