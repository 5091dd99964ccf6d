// The replacement's policy against files that a fake system keeps in memory, with each
// step made to fail as a real system may: success only where the command file's place
// holds the new text, and never the only copy of either text deleted.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/replacement.h"

namespace velto::store {
namespace {

using namespace replacement_codes;

constexpr unsigned long diskFull = 112;

// What stands at the command file's place and at the new file's.
struct Files {
    std::optional<std::string> target = "old";
    std::optional<std::string> newFile = "new";
};

class FakeSteps : public ReplacementSteps {
  public:
    // A failing replacement: its code, and whether it took the old file away first.
    std::optional<unsigned long> replaceFails;
    bool replaceTakesOldAway = false;
    std::optional<unsigned long> moveFails;
    std::optional<unsigned long> rewriteFails;

    Files files;
    bool traitsRestored = false;
    bool rewritten = false;

    std::optional<unsigned long> replace() override {
        if (!replaceFails) {
            files.target = files.newFile;
            files.newFile.reset();
            return std::nullopt;
        }
        if (replaceTakesOldAway)
            files.target.reset();
        return replaceFails;
    }
    std::optional<unsigned long> moveOver() override {
        if (moveFails)
            return moveFails;
        files.target = files.newFile;
        files.newFile.reset();
        return std::nullopt;
    }
    bool targetExists() override { return files.target.has_value(); }
    void deleteNewFile() override { files.newFile.reset(); }
    void restoreTraits() override { traitsRestored = true; }
    std::optional<FileError> rewriteInPlace() override {
        rewritten = true;
        if (rewriteFails)
            return failure(*rewriteFails);
        files.target = "new";
        return std::nullopt;
    }
    FileError failure(unsigned long code) override {
        return fileError(FileStep::Write, "f", std::to_string(code));
    }
};

TEST(Replacement, EachStepFailingAsASystemMay) {
    struct Case {
        const char* what;
        std::optional<unsigned long> replaceFails;
        bool replaceTakesOldAway;
        std::optional<unsigned long> moveFails;
        std::optional<unsigned long> rewriteFails;
        std::optional<std::string> error; // the code reported
        Files after;
        bool rewritten;
    };
    const Case cases[] = {
        {"replaced", {}, false, {}, {}, {}, {"new", {}}, false},
        {"replace fails, the rename does it",
         unableToRemoveReplaced,
         false,
         {},
         {},
         {},
         {"new", {}},
         false},
        {"1176 took the old file away, the rename puts the new one there",
         unableToMoveReplacement,
         true,
         {},
         {},
         {},
         {"new", {}},
         false},
        {"1176 took the old file away and the rename fails: the new file is kept",
         unableToMoveReplacement,
         true,
         accessDenied,
         {},
         "1176",
         {{}, "new"},
         false},
        {"1177 likewise", unableToMoveReplacement2, true, diskFull, {}, "1177", {{}, "new"}, false},
        {"1176 left the old file: it is rewritten in place",
         unableToMoveReplacement,
         false,
         sharingViolation,
         {},
         {},
         {"new", {}},
         true},
        {"a file that refuses replacement is rewritten in place",
         accessDenied,
         false,
         accessDenied,
         {},
         {},
         {"new", {}},
         true},
        {"the rewrite fails too: the old text stays",
         accessDenied,
         false,
         accessDenied,
         diskFull,
         "112",
         {"old", {}},
         true},
        {"another failure of both is reported, the old text stays",
         diskFull,
         false,
         diskFull,
         {},
         "112",
         {"old", {}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSteps steps;
        steps.replaceFails = c.replaceFails;
        steps.replaceTakesOldAway = c.replaceTakesOldAway;
        steps.moveFails = c.moveFails;
        steps.rewriteFails = c.rewriteFails;
        const std::optional<FileError> error = putReplacement(steps);
        EXPECT_EQ(error ? std::optional<std::string>(error->text.substr(9)) : std::nullopt,
                  c.error);
        EXPECT_EQ(steps.files.target, c.after.target);
        EXPECT_EQ(steps.files.newFile, c.after.newFile);
        EXPECT_EQ(steps.rewritten, c.rewritten);
        // Success means the new text is in place, with the old file's traits.
        if (!error) {
            EXPECT_EQ(steps.files.target, "new");
        }
        EXPECT_EQ(steps.traitsRestored, !error && !c.rewritten);
        // Some copy of the new text, or the old one, is always left.
        EXPECT_TRUE(steps.files.target || steps.files.newFile);
    }
}

} // namespace
} // namespace velto::store
