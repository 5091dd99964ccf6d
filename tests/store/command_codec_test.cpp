/*
 * Encodes command lists to JSON and decodes JSON back, comparing exact bytes, records and error
 * messages. The parameterised tests run once for each form of the byte search, and their decoding
 * goes through the fixture, which also gives the content to the general reader and demands the
 * same result. A case in a table therefore checks both the expected outcome and the agreement of
 * two readers. The last test stands outside the fixture and compares the forms of the search with
 * one another.
 */
#include <gtest/gtest.h>

#include "store/command_codec.h"

namespace velto::store {
namespace {

using namespace std::string_literals;
using json_bytes::Scanner;

const CommandList twoRecords = {{"Build", "make all", "Command"},
                                {"Backups", "ssh backup-box", "SSH"}};
// The layout a save produces: no spaces, no line break at the end, and the members in the order
// name, command, type.
constexpr std::string_view twoRecordsText =
    R"([{"name":"Build","command":"make all","type":"Command"},{"name":"Backups","command":"ssh backup-box","type":"SSH"}])";

// Every case runs with each form of the byte search this processor has.
class CommandCodec : public ::testing::TestWithParam<Scanner> {
  protected:
    std::string encode(const CommandList& commands) const {
        // The copy is made while the temporary result of encodeCommands still exists; a view
        // returned from here could outlive it.
        return std::string(encodeCommands(commands, GetParam()).view());
    }

    // Every content is read as well by the general reader alone, which the readers of
    // usual records must agree with, record for record and message for message.
    DecodedCommands decode(std::string_view content) const {
        DecodedCommands decoded = decodeCommands(FileText(content), GetParam());
        const DecodedCommands general = decodeCommandsGenerally(FileText(content));
        EXPECT_EQ(decoded.error, general.error) << "content: " << content;
        EXPECT_EQ(decoded.commands, general.commands) << "content: " << content;
        return decoded;
    }

    CommandList decodeOk(std::string_view content) const {
        DecodedCommands decoded = decode(content);
        // The error is read only when the check fails, which is when there is one, so an empty
        // optional is not dereferenced.
        EXPECT_FALSE(decoded.error) << "content: " << content << "\nerror: " << *decoded.error;
        return decoded.commands;
    }

    std::string decodeError(std::string_view content) const {
        // An unexpected success turns into a text no case expects, so it shows up as a plain
        // mismatch.
        return decode(content).error.value_or("<no error>");
    }

    // Encodes one record whose name is `name` and returns just the name's JSON string body.
    std::string encodedName(const std::string& name) const {
        // With command and type empty, the text around the name is fixed, and what remains between
        // prefix and suffix is the name as written. A name of one quote gives two characters, a
        // backslash and the quote.
        const std::string text = encode({{name, "", ""}});
        const std::string prefix = R"([{"name":")";
        const std::string suffix = R"(","command":"","type":""}])";
        EXPECT_EQ(text.substr(0, prefix.size()), prefix);
        EXPECT_GE(text.size(), prefix.size() + suffix.size());
        return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    }
};

// The instances come from the list of forms found at run time, so their number depends on the
// processor. The scanner's name becomes part of the test's name and tells which form failed.
INSTANTIATE_TEST_SUITE_P(EveryScanner, CommandCodec,
                         ::testing::ValuesIn(json_bytes::availableScanners().begin(),
                                             json_bytes::availableScanners().end()),
                         [](const auto& test) { return json_bytes::scannerName(test.param); });

TEST_P(CommandCodec, TwoRecordsAreWrittenAsExactly115Bytes) {
    const std::string text = encode(twoRecords);
    EXPECT_EQ(text, twoRecordsText);
    // The keys and punctuation of a record take 34 bytes. Build adds 20 bytes of text, making 54,
    // and Backups adds 24, making 58; the two brackets and the comma bring the sum to 115.
    EXPECT_EQ(text.size(), 115u);
    EXPECT_EQ(decodeOk(text), twoRecords);
}

TEST_P(CommandCodec, HtmlCharactersAndBackslashesAreEscaped) {
    const CommandList logs = {{"Logs & <errors>", R"(notepad C:\logs\app.log)", "Command"}};
    const std::string text = encode(logs);
    EXPECT_EQ(
        text,
        R"([{"name":"Logs \u0026 \u003cerrors\u003e","command":"notepad C:\\logs\\app.log","type":"Command"}])");
    EXPECT_EQ(decodeOk(text), logs);
}

TEST_P(CommandCodec, EmptyListIsWrittenAsNull) {
    // An empty list is not written as []; loading accepts both forms as an empty list.
    EXPECT_EQ(encode({}), "null");
}

TEST_P(CommandCodec, EmptyFieldsAreWrittenAsEmptyStrings) {
    // The inner braces are one record with three empty fields, so the list has an element and is
    // not written as null.
    EXPECT_EQ(encode({{}}), R"([{"name":"","command":"","type":""}])");
}

TEST_P(CommandCodec, EscapeTable) {
    struct Case {
        std::string text;
        // The body of the JSON string, without the quotes around it.
        std::string written;
    };
    const Case cases[] = {
        {"\"", R"(\")"},
        {"\\", R"(\\)"},
        {"\n", R"(\n)"},
        {"\r", R"(\r)"},
        {"\t", R"(\t)"},
        {std::string(1, '\0'), R"(\u0000)"},
        {"\b\f\x1b\x1f", R"(\u0008\u000c\u001b\u001f)"},
        {"<>&", R"(\u003c\u003e\u0026)"},
        {"\u2028\u2029", R"(\u2028\u2029)"},
        {"\x7f /'", "\x7f /'"},
        {"é€😀\u2027\u202a", "é€😀\u2027\u202a"},
        {"\xff", R"(\ufffd)"},
        {"a\xe2\x82"
         "b",
         R"(a\ufffd\ufffdb)"},                               // cut sequence: one per byte
        {"\xc0\xaf", R"(\ufffd\ufffd)"},                     // overlong
        {"\xed\xa0\x80", R"(\ufffd\ufffd\ufffd)"},           // surrogate
        {"\xf4\x90\x80\x80", R"(\ufffd\ufffd\ufffd\ufffd)"}, // above U+10FFFF
        {"\xe2\x80", R"(\ufffd\ufffd)"},                     // cut at the end of the text
        // Long texts take the word-at-a-time path; marked bytes at every offset.
        {"plain text longer than a word", "plain text longer than a word"},
        {"0123456<89abcdef", R"(0123456\u003c89abcdef)"},
        {"01234567\"9abcdef\\", R"(01234567\"9abcdef\\)"},
        {"a\nbcdefghijklmnop\u2028qr", R"(a\nbcdefghijklmnop\u2028qr)"},
        {"abcdefg\xff"
         "hijklmno",
         R"(abcdefg\ufffdhijklmno)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodedName(c.text), c.written) << "text: " << c.text;
    }
}

TEST_P(CommandCodec, EscapedTextsLoadBackUnchanged) {
    // The s suffix on the second name keeps the bytes after its NUL; as a plain literal the text
    // would end at "nul ".
    const CommandList records = {
        {"quote \" backslash \\ slash /", "tab\tline\nfeed\rreturn", "<>&"},
        {"nul \0 esc \x1b del \x7f"s, "\u2028\u2029 é 😀", "SSH"},
        {"a fairly long name that spans several words", "ssh -p 2222 user@host", ""},
    };
    EXPECT_EQ(decodeOk(encode(records)), records);
}

TEST_P(CommandCodec, InvalidUtf8IsWrittenAsReplacementAndLoadsAsIt) {
    const CommandList records = decodeOk(encode({{"bad \xff byte", "", ""}}));
    EXPECT_EQ(records[0].Name, "bad \uFFFD byte");
}

TEST_P(CommandCodec, DecodesEveryStringEscape) {
    struct Case {
        // The JSON string with its quotes, placed as it is after the name key below.
        std::string json;
        std::string text;
    };
    const Case cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u0041\u00e9\u20AC\u0000")", "Aé€\0"s},
        {R"("\ud83d\ude00")", "😀"},
        {R"("\ud83d")", "\uFFFD"},              // high surrogate at the end
        {R"("\ud83dx")", "\uFFFDx"},            // high surrogate before a plain character
        {R"("\ude00")", "\uFFFD"},              // lone low surrogate
        {R"("\ud83d\u0041")", "\uFFFDA"},       // high surrogate before a non-surrogate escape
        {R"("\ud83d\ud83d\ude00")", "\uFFFD😀"}, // second high surrogate pairs with the low
        {"\"a\xff"
         "b\"",
         "a\uFFFDb"},
        {"\"\xe2\x82"
         "b\"",
         "\uFFFD\uFFFDb"},
        {"\"\xe2\x82\"", "\uFFFD\uFFFD"}, // cut sequence before the closing quote
        {"\"\xed\xa0\x80\"", "\uFFFD\uFFFD\uFFFD"},
        {"\"\xf0\x9f\x98\x80 ok\"", "😀 ok"},
        {"\"raw \u2028 stays\"", "raw \u2028 stays"},
        {R"("0123456789abcdef\n0123456789abcdef")", "0123456789abcdef\n0123456789abcdef"},
    };
    for (const Case& c : cases) {
        const CommandList records = decodeOk("[{\"name\":" + c.json + "}]");
        // The assertion ends the test before an empty list could be indexed.
        ASSERT_EQ(records.size(), 1u) << c.json;
        EXPECT_EQ(records[0].Name, c.text) << c.json;
    }
}

TEST_P(CommandCodec, EmptyListForms) {
    // Spaces, tabs and both line break characters are allowed around the value and between the
    // brackets.
    for (std::string_view content : {"null", " null ", "[]", "\t[ ]\r\n", "\n\n[\n]\n"}) {
        EXPECT_TRUE(decodeOk(content).empty()) << content;
    }
}

TEST_P(CommandCodec, NullElementsAndMissingMembersGiveEmptyFields) {
    // A null element is not skipped: it becomes an empty record and keeps its place, so three
    // elements give three records.
    const CommandList records = decodeOk(R"([null,{},{"type":"SSH"}])");
    EXPECT_EQ(records, (CommandList{{}, {}, {"", "", "SSH"}}));
}

TEST_P(CommandCodec, KeysMatchIgnoringAsciiCase) {
    struct Case {
        std::string json;
        Command record;
    };
    const Case cases[] = {
        {R"({"NAME":"a","Command":"b","tYpE":"c"})", {"a", "b", "c"}},
        {R"({"n\u0061me":"escaped key"})", {"escaped key", "", ""}},
        {R"({"N\u0041ME":"escaped upper"})", {"escaped upper", "", ""}},
        {R"({"names":"x","nam":"y","name ":"z","COMMAND_":"k"})", {}},
        {R"({"name":"first","NAME":"later wins"})", {"later wins", "", ""}},
        {R"({"name":"kept","name":null,"Name":null})", {"kept", "", ""}},
        {R"({"type":null})", {}},
    };
    for (const Case& c : cases) {
        const CommandList records = decodeOk("[" + c.json + "]");
        ASSERT_EQ(records.size(), 1u) << c.json;
        EXPECT_EQ(records[0], c.record) << c.json;
    }
}

TEST_P(CommandCodec, UnknownMembersAreDroppedOnTheNextSave) {
    // Unknown values stand both before and after the known members. Skipping one has to end
    // exactly where its nesting ends, or the members behind it would be lost. Nothing of them is
    // kept in the record, so the encoder cannot write them back.
    const CommandList records = decodeOk(R"([ {
        "extra": {"deep": [1, -2.5e+3, {"x": null}, "s\"", true, false], "e": {}},
        "Name": "a", "command": "b", "type": "c", "zzz": [[], [[]]] } ])");
    EXPECT_EQ(encode(records), R"([{"name":"a","command":"b","type":"c"}])");
}

TEST_P(CommandCodec, DuplicateRecordsAllLoadInFileOrder) {
    const CommandList records = decodeOk(R"([{"name":"x","command":"1"},{"name":"x","command":"2"},
                                             {"name":"x","command":"2"}])");
    // Records are not merged, not even the last two, which are equal in every field.
    EXPECT_EQ(records, (CommandList{{"x", "1", ""}, {"x", "2", ""}, {"x", "2", ""}}));
}

TEST_P(CommandCodec, DecodeErrors) {
    struct Case {
        std::string content;
        std::string error;
    };
    // Content that stops too early has one message of its own; otherwise the message names the
    // first character that does not fit and what was being read there. In "01" the 0 is a complete
    // number, so the 1 is extra text after it. A byte from 0x80 up is shown as the code point of
    // the same number, not decoded as UTF-8: \xEF appears as ï. Literals are compared with their
    // case, unlike keys, so nulL fails at the L.
    const Case cases[] = {
        {"", "unexpected end of JSON input"},
        {" \t\r\n", "unexpected end of JSON input"},
        {"[", "unexpected end of JSON input"},
        {R"([{"name":"x")", "unexpected end of JSON input"},
        {R"([{"name":"x)", "unexpected end of JSON input"},
        {R"(["\u12)", "unexpected end of JSON input"},
        {"[tr", "unexpected end of JSON input"},
        {"[-", "unexpected end of JSON input"},
        {R"([{"x":[[{"y":)", "unexpected end of JSON input"},
        {"\xEF\xBB\xBF[]", "invalid character 'ï' looking for beginning of value"},
        {"\xFF\xFE[\0]\0"s, "invalid character 'ÿ' looking for beginning of value"},
        {"hello", "invalid character 'h' looking for beginning of value"},
        {"\x01", R"(invalid character '\x01' looking for beginning of value)"},
        {"\x7f", R"(invalid character '\x7f' looking for beginning of value)"},
        {"\x80", R"(invalid character '\u0080' looking for beginning of value)"},
        {"\xa0", R"(invalid character '\u00a0' looking for beginning of value)"},
        {"'", R"(invalid character '\'' looking for beginning of value)"},
        {"\\", R"(invalid character '\\' looking for beginning of value)"},
        {"\f", R"(invalid character '\f' looking for beginning of value)"},
        {"[] []", "invalid character '[' after top-level value"},
        {"null x", "invalid character 'x' after top-level value"},
        {"[]\"", "invalid character '\"' after top-level value"},
        {"nullx", "invalid character 'x' after top-level value"},
        {"01", "invalid character '1' after top-level value"},
        {R"([{"name" "x"}])", "invalid character '\"' after object key"},
        {R"([{"name":"x" "y"}])", "invalid character '\"' after object key:value pair"},
        {R"([{"a":{"b":1 "c"}}])", "invalid character '\"' after object key:value pair"},
        {"[1 2]", "invalid character '2' after array element"},
        {"[{} {}]", "invalid character '{' after array element"},
        {"[[1 2]]", "invalid character '2' after array element"},
        {"[{name:1}]", "invalid character 'n' looking for beginning of object key string"},
        {R"([{"name":"x",}])", "invalid character '}' looking for beginning of object key string"},
        {R"({"a":1,})", "invalid character '}' looking for beginning of object key string"},
        {"[1,]", "invalid character ']' looking for beginning of value"},
        {"[,]", "invalid character ',' looking for beginning of value"},
        {"[\"a\x01\"]", R"(invalid character '\x01' in string literal)"},
        {"[{\"name\":\"a\tb\"}]", R"(invalid character '\t' in string literal)"},
        {"[{\"na\nme\":\"\"}]", R"(invalid character '\n' in string literal)"},
        {R"(["\q"])", "invalid character 'q' in string escape code"},
        {R"([{"name":"\x"}])", "invalid character 'x' in string escape code"},
        {R"(["\u12g4"])", R"(invalid character 'g' in \u hexadecimal character escape)"},
        {R"([{"name":"\u00"}])", R"(invalid character '"' in \u hexadecimal character escape)"},
        {R"([{"name":"\ud83d\u12"}])",
         R"(invalid character '"' in \u hexadecimal character escape)"},
        {"[-a]", "invalid character 'a' in numeric literal"},
        {"[1.]", "invalid character ']' after decimal point in numeric literal"},
        {"[1e+]", "invalid character ']' in exponent of numeric literal"},
        {"[1E]", "invalid character ']' in exponent of numeric literal"},
        {"[tru]", "invalid character ']' in literal true (expecting 'e')"},
        {"[fals3]", "invalid character '3' in literal false (expecting 'e')"},
        {"nil", "invalid character 'i' in literal null (expecting 'u')"},
        {"[{\"name\":nulL}]", "invalid character 'L' in literal null (expecting 'l')"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeError(c.content), c.error) << "content: " << c.content;
    }
}

TEST_P(CommandCodec, WrongKindErrors) {
    struct Case {
        std::string content;
        std::string error;
    };
    const std::string list = "the command list, which must be an array or null";
    // These contents are valid JSON with a value of the wrong kind. Records are counted from 1 and
    // a null counts too, so [null,"x"] blames record 2. The field is named in lower case however
    // the file spells it: TYPE is reported as "type".
    const Case cases[] = {
        {"{}", "json: cannot unmarshal object into " + list},
        {R"({"name":"x"})", "json: cannot unmarshal object into " + list},
        {R"("x")", "json: cannot unmarshal string into " + list},
        {"-1.5e3", "json: cannot unmarshal number into " + list},
        {"true", "json: cannot unmarshal bool into " + list},
        {"[[]]", "json: cannot unmarshal array into record 1, which must be an object or null"},
        {R"([null,"x"])",
         "json: cannot unmarshal string into record 2, which must be an object or null"},
        {"[0]", "json: cannot unmarshal number into record 1, which must be an object or null"},
        {R"([{"name":5}])", "json: cannot unmarshal number into field \"name\" of record 1, "
                            "which must be a string or null"},
        {R"([{},{"TYPE":false}])", "json: cannot unmarshal bool into field \"type\" of record 2, "
                                   "which must be a string or null"},
        {R"([{"command":{}}])", "json: cannot unmarshal object into field \"command\" of record "
                                "1, which must be a string or null"},
        {R"([{"name":[]}])", "json: cannot unmarshal array into field \"name\" of record 1, "
                             "which must be a string or null"},
        // The first wrong kind is reported.
        {R"([{"name":"a","type":1},{"name":true},[]])",
         "json: cannot unmarshal number into field \"type\" of record 1, "
         "which must be a string or null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeError(c.content), c.error) << "content: " << c.content;
    }
}

TEST_P(CommandCodec, SyntaxErrorAnywhereWinsOverWrongKind) {
    // The wrong kind at the 5 is met first but cannot be reported yet: the rest has to be read to
    // its end, and the x there makes the content no JSON at all.
    EXPECT_EQ(decodeError(R"([{"name":5}, x])"),
              "invalid character 'x' looking for beginning of value");
    EXPECT_EQ(decodeError(R"({"a":1} [)"), "invalid character '[' after top-level value");
    EXPECT_EQ(decodeError(R"([1, {"name":"x")"), "unexpected end of JSON input");
}

TEST_P(CommandCodec, DeepNestingEndsInACleanError) {
    // A reader that called itself for each level would be likely to exhaust the stack at a million
    // levels.
    const std::size_t depth = 1'000'000;
    EXPECT_EQ(decodeError(std::string(depth, '[')), "unexpected end of JSON input");

    const std::string deepArray = std::string(depth, '[') + std::string(depth, ']');
    // The outermost array is the command list and the one inside it stands where record 1 should
    // be, so the error names that record and not the depth.
    EXPECT_EQ(decodeError(deepArray),
              "json: cannot unmarshal array into record 1, which must be an object or null");
    // One closing bracket too many is a syntax error, found only after the million levels have
    // closed, and it replaces the wrong kind.
    EXPECT_EQ(decodeError(deepArray + "]"), "invalid character ']' after top-level value");

    // Builds {"a":{"a": and so on around a single 1, the object counterpart of the nested arrays
    // above.
    std::string deepObject;
    for (std::size_t i = 0; i < depth; ++i)
        deepObject += R"({"a":)";
    deepObject += "1" + std::string(depth, '}');
    // Under an unknown key the deep value is merely skipped, and the record around it loads with
    // its name.
    const CommandList records = decodeOk(R"([{"name":"n","skipped":)" + deepObject + "}]");
    EXPECT_EQ(records, (CommandList{{"n", "", ""}}));
}

TEST_P(CommandCodec, IndentedFileLoadsAndIsWrittenCompact) {
    const std::string indented = R"([
    {
        "name": "Build",
        "command": "make all",
        "type": "Command"
    },
    {
        "name": "Backups",
        "command": "ssh backup-box",
        "type": "SSH"
    }
]
)";
    // The layout of the file is not remembered: loading and saving gives the compact text, byte
    // for byte.
    EXPECT_EQ(encode(decodeOk(indented)), twoRecordsText);
}

// Records of every layout people write by hand, with escapes where the writer puts them
// and where it does not, and the shapes left to the general reader.
TEST_P(CommandCodec, RecordsOfEveryLayoutReadAsTheGeneralReaderReadsThem) {
    // Keys change case and order, spaces stand before and after colons, and the lines end in
    // different ways. Some characters are escaped and others raw, > among them, which the writer
    // itself would escape.
    const std::string content =
        "[\r\n\t{\r\n\t\t\"Name\": \"a \\u0026\\u0026 b\",\r\n\t\t\"COMMAND\" :\"x > y\","
        "\"type\":\"SSH\"\r\n\t},\n  { \"type\": \"t\", \"command\": \"C:\\\\dir\\\\\\\"q\\\"\","
        " \"name\": \"\\ud83d\\ude00 \\ud800 caf\xc3\xa9 \xff\" },"
        R"({"name":"a\u003cb","command":"x\u0026\u0026y","type":"Command"},)"
        R"({"name":"n","name":"m"},{"name":null,"command":"c"},{"x":[1,{"y":2}],"type":"t"},)"
        R"({},null,{"nAmE":"q","namf":"r"},{"command":""}])";
    const CommandList expected = {
        {"a && b", "x > y", "SSH"},
        {"\U0001F600 \uFFFD caf\u00e9 \uFFFD", "C:\\dir\\\"q\"", "t"},
        {"a<b", "x&&y", "Command"},
        {"m", "", ""},
        {"", "c", ""},
        {"", "", "t"},
        {},
        {},
        {"q", "", ""},
        {},
    };
    EXPECT_EQ(decodeOk(content), expected);
    // Here it is enough that there is an error, since the fixture already compares its message
    // with the general reader's. The breaks fall at different points of a record: between key and
    // value, inside an escape, and at the end of the content.
    for (const char* broken :
         {R"([{"name" "a"}])", R"([{"name":"a" "command":"b"}])", R"([{"name":"a",}])",
          R"([{"name":"a\q"}])", "[{\"name\":\"a\x01\"}]", R"([{"name":"a\u12"}])",
          R"([{"name":"a"},{"name":1}])", R"([{"name":"a", "command":tru}])", R"([{"name":"a"])",
          R"([{"name":"a)", R"([{"name)"}) {
        EXPECT_NE(decodeError(broken), "<no error>") << broken;
    }
}

// The forms of the byte search look at 8, 16 or 32 bytes at a time and at the last
// bytes one by one. A byte that needs attention at every offset of texts of every length
// around those sizes gives the same written text and the same records with each form.
TEST(CommandCodecScanners, AgreeWithTheWordAtATimeFormAtEveryOffset) {
    // Characters of one to four bytes, some escaped by the writer and some not, along with one
    // invalid byte and one cut sequence.
    const std::string specials[] = {"\"", "\\",     "\n",   std::string(1, '\0'),
                                    "<",  "&",      "\xff", "é",
                                    "界", "\u2028", "😀",    "\xe2\x82"};
    // The first available form is left out; the results the others are held to come from
    // Scanner::Portable below.
    const std::vector<json_bytes::Scanner> others(json_bytes::availableScanners().begin() + 1,
                                                  json_bytes::availableScanners().end());
    // Length 70 is two blocks of 32 bytes and 6 more, so even the widest form goes through full
    // blocks and a remainder.
    for (std::size_t length = 0; length <= 70; ++length) {
        // The last offset equals the length, which puts the special at the very end of the text.
        for (std::size_t at = 0; at <= length; ++at) {
            for (const std::string& special : specials) {
                std::string text(length, 'a');
                text.insert(at, special);
                // The three fields vary the surroundings: the special can be the last thing before
                // the closing quote, has a plain byte after it in the second field, and moves on
                // by one in the third.
                const CommandList records = {{text, text + "b", "c" + text}};
                const std::string written(encodeCommands(records, Scanner::Portable).view());
                const DecodedCommands read = decodeCommands(FileText(written), Scanner::Portable);
                // What was read is not compared with the records themselves: the invalid specials
                // come back as U+FFFD.
                ASSERT_FALSE(read.error);
                // A raw control byte in a string is refused, also by the faster forms.
                const std::string raw = "[{\"name\":\"" + text + "\"}]";
                // Here the special stands unescaped in the JSON. An é is simply read, a quote ends
                // the string early and a line break is refused, so both successful and failing
                // reads are compared.
                const DecodedCommands readRaw = decodeCommands(FileText(raw), Scanner::Portable);
                for (const Scanner scanner : others) {
                    // Leaves the test at the first difference. There are 2556 pairs of length and
                    // offset, each with 12 specials, and one fault could otherwise be reported
                    // thousands of times.
                    ASSERT_EQ(encodeCommands(records, scanner).view(), written) << text;
                    EXPECT_EQ(decodeCommands(FileText(written), scanner).commands, read.commands);
                    const DecodedCommands again = decodeCommands(FileText(raw), scanner);
                    ASSERT_EQ(again.error, readRaw.error) << raw;
                    // The records are compared after an error as well, so the forms must also
                    // agree on what a failed read returns.
                    EXPECT_EQ(again.commands, readRaw.commands) << raw;
                }
            }
        }
    }
}

} // namespace
} // namespace velto::store
