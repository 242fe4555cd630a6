/*
 * Checks the JSON reader's contract: reads return an optional, and a bad read gives nothing and
 * records one message naming the file and the key. A text that cannot be used at all yields a
 * reader holding a single error, and reads on it stay quiet. Readers for nested objects and
 * entries share the error list with the root, so the root can be asked once at the end whether
 * everything was fine. The last part covers the limits on depth and size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/json_reader.h"

namespace {

using engine::JsonReader;

TEST(JsonReader, ReadsARecordFieldByField) {
    const JsonReader doc = JsonReader::Parse(
        R"({"totalCoin": -2147483648, "max": 2147483647, "whole": 5.0, "speed": 1.25,
            "on": true, "name": "Torch", "empty": "",
            "item": {"id": 3, "hp": 0.1},
            "names": ["Weapon_Rune_", "Belt_Rune_"], "counts": [0, 7], "none": []})",
        "InventoryManager");

    EXPECT_EQ(doc.GetInt("totalCoin"), INT32_MIN);
    EXPECT_EQ(doc.GetInt("max"), INT32_MAX);
    // 5.0 is accepted as an integer because it has no fractional part; 2.5 is refused further
    // down.
    EXPECT_EQ(doc.GetInt("whole"), 5);
    EXPECT_EQ(doc.GetFloat("speed"), 1.25f);
    // A 32-bit float has 24 significant bits, so 2147483647 becomes 2147483648 on both sides. The
    // loss of precision is not an error.
    EXPECT_EQ(doc.GetFloat("max"), 2147483647.0f);
    EXPECT_EQ(doc.GetBool("on"), true);
    EXPECT_EQ(doc.GetString("name"), "Torch");
    EXPECT_EQ(doc.GetString("empty"), "");
    const auto item = doc.GetObject("item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetInt("id"), 3);
    // A float written with enough digits comes back as the same 32-bit value.
    EXPECT_EQ(item->GetFloat("hp"), 0.1f);
    EXPECT_EQ(doc.GetStringList("names"), (std::vector<std::string>{"Weapon_Rune_", "Belt_Rune_"}));
    EXPECT_EQ(doc.GetIntList("counts"), (std::vector<int32_t>{0, 7}));
    EXPECT_EQ(doc.GetIntList("none"), std::vector<int32_t>{});
    // Counts the top-level keys: the "id" and "hp" inside "item" are not among the 11.
    EXPECT_EQ(doc.Keys().size(), 11u);
    EXPECT_TRUE(doc.Ok()) << doc.Error();
    EXPECT_EQ(doc.Error(), "");
}

struct ParseCase {
    const char* text;
    const char* error;  // expected start of the message

    // GoogleTest finds this by argument lookup and uses it to show the parameter, so a failing
    // case is identified by its text.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << "text '" << c.text << "'"; }
};

class JsonReaderParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonReaderParse, BadTextIsOneErrorAndEveryReadThenFailsQuietly) {
    const JsonReader doc = JsonReader::Parse(GetParam().text, "EconomyManager");
    ASSERT_FALSE(doc.Ok());
    // A search that may start only at position 0 is a prefix test. The rest of the message comes
    // from the JSON library, so it is left open.
    EXPECT_EQ(doc.Error().rfind(GetParam().error, 0), 0u) << doc.Error();
    EXPECT_FALSE(doc.HasKey("totalCoin"));
    EXPECT_EQ(doc.GetInt("totalCoin"), std::nullopt);
    EXPECT_EQ(doc.GetObject("x"), std::nullopt);
    EXPECT_TRUE(doc.Keys().empty());
    // Still one after the reads above: a failed parse is reported once and is not followed by a
    // "missing key" for each field asked for.
    EXPECT_EQ(doc.Errors().size(), 1u);
}

// Whitespace alone counts as empty. A cut-off text, a surplus closing brace and a byte that is not
// valid UTF-8 are syntax errors, while the last three are valid JSON whose top level is not an
// object and get a message naming the kind found.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaderParse,
    ::testing::Values(
        ParseCase{"", "EconomyManager: the file is empty"},
        ParseCase{" \n\t", "EconomyManager: the file is empty"},
        ParseCase{"{\"totalCoin\": 5", "EconomyManager: not valid JSON: parse error"},
        ParseCase{"{\"totalCoin\": 5}}", "EconomyManager: not valid JSON"},
        ParseCase{"{\"a\": \"\xff\"}", "EconomyManager: not valid JSON"},
        ParseCase{"\x01\x02garbage", "EconomyManager: not valid JSON"},
        ParseCase{"[1, 2]", "EconomyManager: the file holds an array, not a JSON object"},
        ParseCase{"42", "EconomyManager: the file holds an integer, not a JSON object"},
        ParseCase{"null", "EconomyManager: the file holds null, not a JSON object"}));

TEST(JsonReader, ErrorTextDropsTheLibraryTagAndCutsLongMessages) {
    struct Case {
        std::string what;
        std::string text;
    };
    // Longer than the cut: the tag is removed first, then 160 of the 200 characters are kept and
    // "..." is added, giving 163. A bracket that is not closed is no tag, so that text stays
    // whole.
    const std::string tail(200, 'x');
    const std::vector<Case> cases = {
        {"[json.exception.parse_error.101] parse error at line 1", "parse error at line 1"},
        {"parse error at line 1", "parse error at line 1"},
        {"[unclosed tag", "[unclosed tag"},
        {"", ""},
        {"[json.exception.parse_error.101] " + tail, std::string(160, 'x') + "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonReader::ErrorText(c.what.c_str()), c.text) << c.what;
    }
}

struct FieldCase {
    const char* json;
    const char* error;  // the exact message

    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.json; }
};

class JsonReaderIntField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(JsonReaderIntField, BadValueGivesNothingAndAnErrorNamingFileAndKey) {
    const JsonReader doc = JsonReader::Parse(GetParam().json, "EconomyManager");
    // The text parses, so the reader starts out without errors; it is the read below that records
    // one, even on a const reader.
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    EXPECT_EQ(doc.GetInt("totalCoin"), std::nullopt);
    ASSERT_EQ(doc.Errors().size(), 1u);
    EXPECT_EQ(doc.Error(), GetParam().error);
}

// Keys are case-sensitive. The range cases sit one step outside the limits, 2147483648 and
// -2147483649, and 18446744073709551615 is the largest unsigned 64-bit value, which a plain cast
// to a signed type would turn into -1. A whole number in float form, such as 2147483648.0, is held
// to the same range.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonReaderIntField,
    ::testing::Values(
        FieldCase{R"({})", "EconomyManager: key 'totalCoin' is missing"},
        FieldCase{R"({"totalcoin": 1})", "EconomyManager: key 'totalCoin' is missing"},
        FieldCase{R"({"totalCoin": "5"})",
                  "EconomyManager: key 'totalCoin' is a string, not an integer"},
        FieldCase{R"({"totalCoin": null})",
                  "EconomyManager: key 'totalCoin' is null, not an integer"},
        FieldCase{R"({"totalCoin": true})",
                  "EconomyManager: key 'totalCoin' is a boolean, not an integer"},
        FieldCase{R"({"totalCoin": [5]})",
                  "EconomyManager: key 'totalCoin' is an array, not an integer"},
        FieldCase{R"({"totalCoin": 2.5})",
                  "EconomyManager: key 'totalCoin' is not a whole number (2.5)"},
        FieldCase{R"({"totalCoin": 1e20})",
                  "EconomyManager: key 'totalCoin' is out of the 32-bit integer range (1e+20)"},
        FieldCase{
            R"({"totalCoin": 2147483648})",
            "EconomyManager: key 'totalCoin' is out of the 32-bit integer range (2147483648)"},
        FieldCase{
            R"({"totalCoin": -2147483649})",
            "EconomyManager: key 'totalCoin' is out of the 32-bit integer range (-2147483649)"},
        FieldCase{R"({"totalCoin": 18446744073709551615})",
                  "EconomyManager: key 'totalCoin' is out of the 32-bit integer range "
                  "(18446744073709551615)"},
        FieldCase{R"({"totalCoin": 2147483648.0})",
                  "EconomyManager: key 'totalCoin' is out of the 32-bit integer range "
                  "(2147483648.0)"}));

TEST(JsonReader, OtherKindsRejectWrongTypesAndOutOfRangeFloats) {
    // 1e39 is a valid JSON number but exceeds the largest 32-bit float, about 3.4e38. Nothing is
    // converted: 1 is not a boolean, the text "1.0" is not a number, and an empty array is not an
    // empty object.
    const JsonReader doc = JsonReader::Parse(
        R"({"f": "1.0", "big": 1e39, "b": 1, "s": 5, "o": [], "a": {}})", "EnergyManager");
    EXPECT_EQ(doc.GetFloat("f"), std::nullopt);
    EXPECT_EQ(doc.GetFloat("big"), std::nullopt);
    EXPECT_EQ(doc.GetBool("b"), std::nullopt);
    EXPECT_EQ(doc.GetString("s"), std::nullopt);
    EXPECT_EQ(doc.GetObject("o"), std::nullopt);
    EXPECT_EQ(doc.GetArray("a"), std::nullopt);
    // Errors are kept in the order of the reads, not in the order of the keys in the text.
    EXPECT_EQ(doc.Errors(), (std::vector<std::string>{
                                "EnergyManager: key 'f' is a string, not a number",
                                "EnergyManager: key 'big' is out of the 32-bit float range (1e+39)",
                                "EnergyManager: key 'b' is an integer, not a boolean",
                                "EnergyManager: key 's' is an integer, not a string",
                                "EnergyManager: key 'o' is an array, not an object",
                                "EnergyManager: key 'a' is an object, not an array",
                            }));
}

TEST(JsonReader, NestedErrorsNameThePathAndReachTheRootReader) {
    const JsonReader doc = JsonReader::Parse(
        R"({"itemList": [{"id": 1, "itemBaseName": "Torch"}, {"itemBaseName": 7}, 3],
            "materialCount": [1, "two", 3]})",
        "InventoryManager");
    // Getting the array does not judge its entries: the 3 at the end is not an object, yet it
    // counts towards the size, and the reader is still without errors until a field of it is read.
    const auto items = doc.GetArray("itemList");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0].GetInt("id"), 1);
    EXPECT_TRUE(doc.Ok());

    // These reads go through the entries, but their messages land in the list that the root
    // returns below.
    EXPECT_EQ((*items)[1].GetInt("id"), std::nullopt);
    EXPECT_EQ((*items)[1].GetString("itemBaseName"), std::nullopt);
    EXPECT_EQ((*items)[2].GetInt("id"), std::nullopt);
    // One bad entry voids the whole list; the caller does not get a shortened {1, 3}.
    EXPECT_EQ(doc.GetIntList("materialCount"), std::nullopt);

    EXPECT_FALSE(doc.Ok());
    EXPECT_EQ(doc.Errors(),
              (std::vector<std::string>{
                  "InventoryManager: key 'itemList[1].id' is missing",
                  "InventoryManager: key 'itemList[1].itemBaseName' is an integer, not a string",
                  "InventoryManager: entry 'itemList[2]' is an integer, not an object, so it has "
                  "no key 'id'",
                  "InventoryManager: entry 'materialCount[1]' is a string, not an integer",
              }));
}

TEST(JsonReader, NestedReadersOutliveTheRootReader) {
    // Declared outside the block so that it lives on after the root is destroyed. The nested
    // reader must therefore keep the parsed data, the file name and its path "item" alive by
    // itself.
    std::optional<JsonReader> item;
    {
        const JsonReader doc =
            JsonReader::Parse(R"({"item": {"upgCount": 4}})", "InventoryManager");
        item = doc.GetObject("item");
    }
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetInt("upgCount"), 4);
    EXPECT_EQ(item->GetInt("hp"), std::nullopt);
    EXPECT_EQ(item->Error(), "InventoryManager: key 'item.hp' is missing");
}

TEST(JsonReader, HasKeyAndKindTestsRecordNothing) {
    const JsonReader doc = JsonReader::Parse(R"({"flag": "", "volume": 0.5})", "preferences.json");
    EXPECT_TRUE(doc.HasKey("flag"));
    EXPECT_FALSE(doc.HasKey("other"));
    // Get hands back a reader for a value of whatever kind, so the kind can be tested before
    // choosing a typed read that would record an error on a mismatch.
    const auto volume = doc.Get("volume");
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->IsNumber());
    EXPECT_FALSE(volume->IsString());
    EXPECT_FALSE(volume->IsObject());
    EXPECT_TRUE(doc.Ok());
}

}  // namespace

namespace {

// Builds text of exactly the given depth. The object is one level, so depth - 1 arrays go inside
// it: Nested(3) is {"a":[[1]]}. The depth must be at least 1.
std::string Nested(int depth) {
    return "{\"a\":" + std::string(static_cast<size_t>(depth - 1), '[') + "1" +
           std::string(static_cast<size_t>(depth - 1), ']') + "}";
}

}  // namespace

// A parse and every later pass over the value recurse per level, so deep nesting is refused
// before it is parsed; brackets inside strings are text, not nesting.
TEST(JsonReader, NestingIsCappedAndBracketsInStringsDoNotCount) {
    const int cap = engine::JsonReader::kMaxDepth;
    EXPECT_TRUE(engine::JsonReader::Parse(Nested(cap), "deep.json").Ok());
    // The first depth is one level past the limit. The large ones could exhaust the stack if they
    // reached a recursive parser.
    for (const int depth : {cap + 1, 50000, 2000000}) {
        SCOPED_TRACE(depth);
        const engine::JsonReader doc = engine::JsonReader::Parse(Nested(depth), "deep.json");
        EXPECT_FALSE(doc.Ok());
        EXPECT_NE(doc.Error().find("deep.json: arrays and objects are nested deeper than 64"),
                  std::string::npos)
            << doc.Error().substr(0, 200);
    }
    // The string value holds 1000 brackets and then an escaped quote. A scan that took that quote
    // for the end of the string would lose track of where the text stops, so the depth must come
    // out as 1, for the object alone.
    const std::string brackets = "{\"a\":\"" + std::string(1000, '[') + "\\\"\"}";
    EXPECT_TRUE(engine::JsonReader::Parse(brackets, "text.json").Ok());
    EXPECT_EQ(engine::JsonReader::NestingDepth(brackets), 1);
    // The text is an empty object after too many spaces, so it would parse; its length alone gets
    // it refused.
    EXPECT_FALSE(engine::JsonReader::Parse(
                     std::string(engine::JsonReader::kMaxTextBytes + 1, ' ') + "{}", "big.json")
                     .Ok());
}
