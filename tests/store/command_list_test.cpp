/*
 * Checks that a list decoded from JSON keeps its records as views into the text it was read from,
 * that records added later are copied in, and that neither origin shows in comparison or encoding.
 * JSON goes through FileText and decodeCommands; the tests take the resulting commands, change
 * them with push_back or keepOnly, then compare or encode them. Some lists end in inner blocks on
 * purpose, to show what outlives them.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "store/command_codec.h"

namespace velto::store {
namespace {

// Whether every field of `record` lies inside `text`.
bool viewsInto(CommandView record, std::string_view text) {
    // The check is on addresses, so an empty field counts as inside only if it points into the
    // text, its end included.
    const auto inside = [&](std::string_view field) {
        return field.data() >= text.data() &&
               field.data() + field.size() <= text.data() + text.size();
    };
    return inside(record.Name) && inside(record.Command) && inside(record.Type);
}

TEST(CommandList, ReadRecordsViewTheReadTextUnlessTheyNeedMoreRoomThanTheirBytes) {
    struct Case {
        const char* json;
        Command record;
        bool view;
    };
    // Each 0xFF byte is read as U+FFFD, which takes three bytes in UTF-8. Twenty of them grow to
    // 60 bytes, while the whole record around them has 31, so this name cannot be stored over its
    // own record.
    const std::string invalidBytes(20, '\xff');
    const std::string replaced = [] {
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += "\uFFFD";
        return text;
    }();
    const std::string manyInvalid = R"({"name":")" + invalidBytes + R"("})";
    const Case cases[] = {
        {R"({"name":"a","command":"b c","type":"SSH"})", {"a", "b c", "SSH"}, true},
        {R"({"name":"","command":"","type":""})", {}, true},
        {R"({"name":"é <&> 界","command":"x","type":"y"})", {"é <&> 界", "x", "y"}, true},
        {R"({"name":"a\"b","command":"x","type":"y"})", {"a\"b", "x", "y"}, true},
        {R"({"name":"a\u0026\u003c","command":"\ud83d\ude00 \\","type":"y"})",
         {"a&<", "\U0001F600 \\", "y"},
         true},
        {"{\"name\":\"bad \xff\",\"command\":\"x\",\"type\":\"y\"}",
         {"bad \uFFFD", "x", "y"},
         true},
        {manyInvalid.c_str(), {replaced, "", ""}, false},
        {"{\r\n\t\"name\" : \"a\",\r\n\t\"command\":\"b\",\"type\":\"c\"\r\n}",
         {"a", "b", "c"},
         true},
        {R"({"command":"b","name":"a","type":"c"})", {"a", "b", "c"}, true},
        {R"({"name":"a","command":"b"})", {"a", "b", ""}, true},
        {R"({"NAME":"a","Command":"b","tYPE":"c"})", {"a", "b", "c"}, true},
        {R"({"name":"a","command":"b","type":"c","name":"d"})", {"d", "b", "c"}, false},
        {R"({"name":"a","command":null,"type":"c"})", {"a", "", "c"}, false},
        {R"({"name":"a","other":"x","type":"c"})", {"a", "", "c"}, false},
    };
    for (const Case& c : cases) {
        // The record stands twice and the second is checked, so reading the first must not disturb
        // its neighbour's text.
        const std::string content = std::string("[") + c.json + "," + c.json + "]";
        const DecodedCommands decoded = decodeCommands(FileText(content));
        // The message after << is evaluated only on failure, so an empty error is not
        // dereferenced.
        ASSERT_FALSE(decoded.error) << c.json << ": " << *decoded.error;
        ASSERT_EQ(decoded.commands.size(), 2u);
        const CommandView record = decoded.commands[1];
        EXPECT_EQ(record, c.record) << c.json;
        EXPECT_EQ(viewsInto(record, decoded.commands.fileText()), c.view) << c.json;
    }
}

// A record views its list's texts. One is not taken from a list about to end: that does
// not compile. A copy is said as such, and outlives its list.
template <class List>
concept GivesRecords = requires(List&& list) {
    // With List an lvalue reference the forward yields an lvalue, otherwise an rvalue. The three
    // forms are joined by ||, so a negated check proves that none of them compiles.
    std::forward<List>(list)[0];
}
|| requires(List&& list) {
    std::forward<List>(list).front();
}
|| requires(List&& list) {
    std::forward<List>(list).back();
};
static_assert(GivesRecords<const CommandList&> && GivesRecords<CommandList&>);
static_assert(!GivesRecords<CommandList> && !GivesRecords<const CommandList>);
// Only the implicit conversion is ruled out; the test below copies with an explicit
// Command(list[0]).
static_assert(!std::is_convertible_v<CommandView, Command>);

TEST(CommandList, ARecordCopiedOutOfAListOutlivesIt) {
    Command kept;
    {
        // The DecodedCommands is a temporary that ends with this statement, so the list must
        // itself keep the text alive.
        const CommandList list =
            decodeCommands(FileText(std::string_view(
                               R"([{"name":"build","command":"make","type":"Command"}])")))
                .commands;
        kept = Command(list[0]);
    }
    EXPECT_EQ(kept, (Command{"build", "make", "Command"}));
}

TEST(CommandList, CopiesShareTheTextsAndOutliveTheOriginal) {
    CommandList copy;
    {
        CommandList original =
            decodeCommands(FileText(std::string_view(R"([{"name":"a","command":"b","type":"c"}])")))
                .commands;
        // Pushed onto a read list, so the copy has to carry both kinds of text. The push after the
        // copy must stay out of it.
        original.push_back({"new", "record", "SSH"});
        copy = original;
        original.push_back({"only", "in", "original"});
        EXPECT_EQ(original.size(), 3u);
    }
    EXPECT_EQ(copy, (CommandList{{"a", "b", "c"}, {"new", "record", "SSH"}}));
}

TEST(CommandList, PushBackCopiesTheTexts) {
    CommandList list;
    std::string name = "first";
    list.push_back({name, "cmd", "type"});
    // Overwrites the string the record was pushed from; a list that only viewed it would now show
    // other bytes.
    name = "changed after the push";
    EXPECT_EQ(list.front().Name, "first");
    EXPECT_EQ(list.textBytes(), 5u + 3u + 4u);
}

TEST(CommandList, KeepOnlyKeepsOrderAndTheSizeOfTheTexts) {
    CommandList list =
        decodeCommands(FileText(std::string_view(R"([{"name":"a","command":"1","type":"t"},)"
                                                 R"({"name":"b","command":"22","type":"t"},)"
                                                 R"({"name":"a","command":"333","type":"t"}])")))
            .commands;
    // Adds a copied record behind three read ones, so that keepOnly has to drop one of each kind.
    list.push_back({"b", "4444", "t"});
    list.keepOnly([](CommandView record) { return record.Name != "b"; });
    EXPECT_EQ(list, (CommandList{{"a", "1", "t"}, {"a", "333", "t"}}));
    // Only the kept texts count: a, 1, t make 3 bytes and a, 333, t make 5, of 18 before the
    // removal.
    EXPECT_EQ(list.textBytes(), 3u + 5u);
    EXPECT_EQ(encodeCommands(list).view(),
              R"([{"name":"a","command":"1","type":"t"},{"name":"a","command":"333","type":"t"}])");
}

TEST(CommandList, EqualityComparesRecordsWhereverTheirBytesLive) {
    const CommandList read =
        decodeCommands(FileText(std::string_view(R"([{"name":"a","command":"b","type":"c"}])")))
            .commands;
    EXPECT_EQ(read, (CommandList{{"a", "b", "c"}}));
    EXPECT_NE(read, (CommandList{{"a", "b", "d"}}));
    EXPECT_NE(read, (CommandList{{"a", "b", "c"}, {"a", "b", "c"}}));
}

// A read list is written from its text where a record stands there as it would be written,
// in runs of neighbours; the result is the text the same records give when built anew.
TEST(CommandList, ReadRecordsAreWrittenAsTheSameRecordsBuiltAnew) {
    // The line separators come from an ordinary literal, so the characters themselves are in the
    // text, not escapes. The space after the record named h parts it from the next.
    const std::string content = "["
                                R"({"name":"a","command":"b","type":"c"},)"
                                R"({"name":"d","command":"e","type":"f"},)"
                                R"({"name":"<&>","command":")"
                                "\u2028 raw \u2029"
                                R"(","type":"g"},)"
                                R"({"name":"h","command":"i","type":"j"}, )"
                                R"({"name":"k","command":"l\\m","type":"n"},)"
                                R"({"name":"é","command":"界","type":"😀"},)"
                                R"({"name":"o","command":"p","type":"q"}])";
    DecodedCommands decoded = decodeCommands(FileText(content));
    ASSERT_FALSE(decoded.error) << *decoded.error;
    CommandList read = decoded.commands;
    ASSERT_EQ(read.size(), 7u);
    EXPECT_EQ(read[4].Command, "l\\m");
    // The first round compares all seven records, the second the five left once d and é are gone.
    for (int round = 0; round < 2; ++round) {
        const CommandList built(read.begin(), read.end());
        EXPECT_EQ(encodeCommands(read).view(), encodeCommands(built).view());
        // Gaps between kept records break the runs.
        read.keepOnly([](CommandView record) { return record.Name != "d" && record.Name != "é"; });
    }
}

} // namespace
} // namespace velto::store
