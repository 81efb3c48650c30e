/*
 * Round-trips plain structs through JSON text and pins down the exact output, the defaults and the
 * error messages. Each record type supplies a pair of free functions, one naming its members to a
 * writer and one naming them to a reader; ToJson and FromJson do their work through these, and
 * nested records go through the same pair for their own type. Most tests start either from a
 * default Sample or from Filled(), then compare whole records or search the text. FromJson hands
 * back a JsonResult, so ok() has to be checked before the value is used. Two tests also install a
 * global log listener and clear it again before their locals go away.
 */
#include "platform/json/json_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {
namespace {

// Travels as its underlying number, so Kind::C appears as 2 in the text, not as a name.
enum class Kind : std::int32_t { A = 0, B = 1, C = 2 };

// The label starts non-empty so that a defaulted Inner can be told from one whose text was
// blanked.
struct Inner {
    std::string label = "inner";
    bool operator==(const Inner&) const = default;
};

// One field of every kind the record layer reads and writes.
struct Sample {
    // The scalar and text defaults differ from their types' zero values, which lets a test tell a
    // member that was left alone from one that was reset. A null name, for example, gives "" when
    // nulls are read and "default" when they are ignored.
    std::int32_t count = 7;
    float ratio = 0.5f;
    double amount = 2.25;
    bool flag = true;
    std::string name = "default";
    std::vector<std::int32_t> ints;
    std::vector<float> floats;
    DateTimeOffset when;
    Kind kind = Kind::B;
    Inner inner;
    std::vector<Inner> inners;
    // Compares member by member, so a new field joins the equality checks by itself, but it still
    // has to be added to both JSON functions below and to Filled().
    bool operator==(const Sample&) const = default;
};

// Chosen by argument type when Sample writes its inner record and its list of them, as well as
// when an Inner is written on its own.
void WriteJsonMembers(JsonObjectWriter& w, const Inner& r) {
    w.Write("label", r.label);
}
void ReadJsonMembers(JsonObjectReader& r, Inner& out) {
    r.Read("label", out.label);
}

// The order of these calls is the order of the members in the text, and the compact test compares
// that text in full. Nested records need WriteObject or WriteObjectList instead of Write.
void WriteJsonMembers(JsonObjectWriter& w, const Sample& r) {
    w.Write("count", r.count);
    w.Write("ratio", r.ratio);
    w.Write("amount", r.amount);
    w.Write("flag", r.flag);
    w.Write("name", r.name);
    w.Write("ints", r.ints);
    w.Write("floats", r.floats);
    w.Write("when", r.when);
    w.Write("kind", r.kind);
    w.WriteObject("inner", r.inner);
    w.WriteObjectList("inners", r.inners);
}

// The keys must match those of the writer exactly. With default settings a misspelt key raises no
// error: the member just keeps its default, and only the round-trip comparison would notice.
void ReadJsonMembers(JsonObjectReader& r, Sample& out) {
    r.Read("count", out.count);
    r.Read("ratio", out.ratio);
    r.Read("amount", out.amount);
    r.Read("flag", out.flag);
    r.Read("name", out.name);
    r.Read("ints", out.ints);
    r.Read("floats", out.floats);
    r.Read("when", out.when);
    r.Read("kind", out.kind);
    r.ReadObject("inner", out.inner);
    r.ReadObjectList("inners", out.inners);
}

// Gives each member a value other than its default, so a member forgotten by the writer or the
// reader makes the round trip unequal.
Sample Filled() {
    Sample s;
    s.count = -3;
    s.ratio = 0.1f;
    s.amount = 1e21;
    s.flag = false;
    // Mixes a non-ASCII letter, which is written as it is, with quotes, which must come out
    // escaped.
    s.name = "J\u00FCrgen \"the\" lifter";
    // The last number is the largest 32-bit integer; one more is refused by the type mismatch
    // test.
    s.ints = {1, -2, 2147483647};
    s.floats = {0.1f, 1.0f, 3.4028235e38f};
    // The 1234567 becomes the fraction .1234567 of a second and the 60 is an offset in minutes,
    // written as +01:00.
    s.when = *DateTimeOffset::FromParts(2026, 12, 23, 14, 0, 0, 1234567, 60);
    s.kind = Kind::C;
    s.inner.label = "x";
    s.inners = {Inner{"a"}, Inner{"b"}};
    return s;
}

TEST(JsonRecord, WritesMembersInOrderCompactOrIndented) {
    const std::string compact = ToJson(Filled());
    // A whole float keeps its ".0", so 1.0f is written as 1.0 and still looks like a fraction,
    // while the enum and the integers have no decimal point.
    EXPECT_EQ(compact,
              "{\"count\":-3,\"ratio\":0.1,\"amount\":1e+21,\"flag\":false,"
              "\"name\":\"J\u00FCrgen \\\"the\\\" lifter\",\"ints\":[1,-2,2147483647],"
              "\"floats\":[0.1,1.0,3.4028235e+38],\"when\":\"2026-12-23T14:00:00.1234567+01:00\","
              "\"kind\":2,\"inner\":{\"label\":\"x\"},\"inners\":[{\"label\":\"a\"},{\"label\":\"b\"}]}");

    Inner inner;
    EXPECT_EQ(ToJson(inner, JsonWriteSettings{.indented = true}), "{\n  \"label\": \"inner\"\n}");
    Sample empty;
    const std::string indented = ToJson(empty, JsonWriteSettings{.indented = true});
    // Indenting adds two spaces per level and a space after the colon. An empty list stays on one
    // line as [].
    EXPECT_NE(indented.find("{\n  \"count\": 7,\n  \"ratio\": 0.5,"), std::string::npos) << indented;
    EXPECT_NE(indented.find("\n  \"ints\": [],\n"), std::string::npos) << indented;
    EXPECT_NE(indented.find("\n  \"inner\": {\n    \"label\": \"inner\"\n  },\n"), std::string::npos)
        << indented;
}

TEST(JsonRecord, RoundTripsEveryFieldKind) {
    const Sample original = Filled();
    for (bool indented : {false, true}) {
        const JsonResult<Sample> back =
            FromJson<Sample>(ToJson(original, JsonWriteSettings{.indented = indented}));
        // Must stop the test here on failure, because the next lines dereference the result.
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(*back, original);
        EXPECT_TRUE(back->when.EqualsExact(original.when));
    }
}

TEST(JsonRecord, FloatsAreWrittenAsTheirShortestRoundTripDecimal) {
    struct Case {
        float value;
        const char* text;
    };
    // Covers the switch between plain and exponent form, and the limits of the type. 16777217 is
    // 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before it is
    // written. The last two are the smallest normal and the smallest subnormal float.
    const Case cases[] = {{0.1f, "0.1"},
                          {1.0f, "1.0"},
                          {-2.5f, "-2.5"},
                          {1e8f, "100000000.0"},
                          {3.3f, "3.3"},
                          {1e-10f, "1e-10"},
                          {0.0f, "0.0"},
                          {16777217.0f, "16777216.0"},
                          {1.17549435e-38f, "1.1754944e-38"},
                          {1e-45f, "1e-45"}};
    for (const Case& c : cases) {
        Sample s;
        s.ratio = c.value;
        const std::string text = ToJson(s);
        // Searching with the key in front and the comma behind makes the match exact: 0.1 written
        // as 0.10000000149 would not be found.
        EXPECT_NE(text.find(std::string("\"ratio\":") + c.text + ","), std::string::npos) << text;
    }
    // Any float reads back as itself.
    std::mt19937 random(7);
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    for (int i = 0; i < 20000; ++i) {
        // The generator yields 32 random bits, which are taken as a float's bit pattern. This
        // reaches subnormals, both signs and extreme exponents far more evenly than drawing from a
        // numeric range.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // NaN and infinity are written as zero, so they cannot read back as themselves.
        if (!std::isfinite(value)) continue;
        Sample s;
        s.ratio = value;
        const JsonResult<Sample> back = FromJson<Sample>(ToJson(s));
        ASSERT_TRUE(back.ok());
        // Compares bits because == would accept 0.0 for -0.0.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back->ratio), std::bit_cast<std::uint32_t>(value))
            << ToJson(s);
    }
}

TEST(JsonRecord, NonFiniteNumbersAreWrittenAsZeroAndLogged) {
    std::vector<std::string> warnings;
    // The listener holds a reference to the local vector, so it must be removed before this test
    // returns.
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    Sample s;
    s.ratio = std::numeric_limits<float>::quiet_NaN();
    s.amount = -std::numeric_limits<double>::infinity();
    s.floats = {1.0f, std::numeric_limits<float>::infinity()};
    const std::string text = ToJson(s);
    // Cleared ahead of the checks, since a failing ASSERT returns at once and would leave the
    // listener pointing at a dead vector.
    Log::SetListener({});
    EXPECT_NE(text.find("\"ratio\":0.0,\"amount\":0.0,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"floats\":[1.0,0.0]"), std::string::npos) << text;
    // One warning per replaced value, in writing order: ratio, amount, then the second element of
    // floats, which is named with its index.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("ratio"), std::string::npos);
    EXPECT_NE(warnings[2].find("floats[1]"), std::string::npos);
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreSkipped) {
    // The unknown member holds a list with an object inside, so skipping it means passing over a
    // whole nested value.
    const JsonResult<Sample> read =
        FromJson<Sample>(R"({"count": 12, "extra": [1, {"x": null}], "$type": "X"})");
    ASSERT_TRUE(read.ok()) << read.error();
    Sample expected;
    expected.count = 12;
    EXPECT_EQ(*read, expected);

    // Strict reading reaches into nested records too, and the error gives the dotted path to the
    // stray member.
    const JsonResult<Sample> strict = FromJson<Sample>(R"({"count": 12, "inner": {"label": "y", "size": 3}})",
                                                       JsonReadSettings{.ignoreMissingMembers = false});
    ASSERT_FALSE(strict.ok());
    EXPECT_EQ(strict.error(), "inner.size: the record has no such member");
    // "$type" is let through even in strict mode.
    EXPECT_TRUE(
        FromJson<Sample>(R"({"count": 1, "$type": "X"})", JsonReadSettings{.ignoreMissingMembers = false})
            .ok());
}

TEST(JsonRecord, NullMembers) {
    const char* text =
        R"({"name": null, "ints": null, "inner": null, "inners": [null, {"label": "z"}, null]})";
    // By default a null text becomes empty, a null record ends up as a default one, and null
    // elements are dropped from a list of records: three entries with two nulls leave one.
    const JsonResult<Sample> included = FromJson<Sample>(text);
    ASSERT_TRUE(included.ok()) << included.error();
    EXPECT_EQ(included->name, "");
    EXPECT_EQ(included->inner, Inner{});
    EXPECT_EQ(included->inners, (std::vector<Inner>{Inner{"z"}}));

    const JsonResult<Sample> ignored = FromJson<Sample>(text, JsonReadSettings{.ignoreNullValues = true});
    ASSERT_TRUE(ignored.ok()) << ignored.error();
    EXPECT_EQ(ignored->name, "default");

    // Numbers, bools and date-times cannot be null unless nulls are ignored.
    for (const char* member : {"count", "ratio", "flag", "when", "kind"}) {
        const std::string nullText = std::string("{\"") + member + "\": null}";
        const JsonResult<Sample> failed = FromJson<Sample>(nullText);
        ASSERT_FALSE(failed.ok()) << member;
        // rfind with position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(failed.error().rfind(std::string(member) + ": expected", 0), 0u) << failed.error();
        EXPECT_TRUE(FromJson<Sample>(nullText, JsonReadSettings{.ignoreNullValues = true}).ok()) << member;
    }
}

TEST(JsonRecord, TypeMismatchesFailTheReadNamingTheMember) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Errors begin with the path to the value: a dot for a nested member, an index in brackets for
    // a list element, and "record" for the top level. Integers are strict about form as well as
    // range, so 2.0 is refused although it is whole. 1e39 is a valid double but lies beyond the
    // largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"count": 2.9})", "count: expected a 32-bit integer, found 2.9"},
        {R"({"count": 2.0})", "count: expected a 32-bit integer, found 2.0"},
        {R"({"count": 2147483648})", "count: expected a 32-bit integer, found 2147483648"},
        {R"({"count": -2147483649})", "count: expected a 32-bit integer, found -2147483649"},
        {R"({"count": "3"})", "count: expected a 32-bit integer, found text \"3\""},
        {R"({"count": true})", "count: expected a 32-bit integer, found a bool true"},
        {R"({"ratio": 1e39})", "ratio: expected a 32-bit float, found 1e+39"},
        {R"({"ratio": "0.5"})", "ratio: expected a 32-bit float, found text \"0.5\""},
        {R"({"flag": 1})", "flag: expected true or false, found 1"},
        {R"({"name": 5})", "name: expected text, found 5"},
        {R"({"ints": [1, 2.5]})", "ints[1]: expected a 32-bit integer, found 2.5"},
        {R"({"floats": {}})", "floats: expected a list of numbers, found an object"},
        {R"({"when": "2026-02-30T00:00:00+01:00"})",
         "when: expected an ISO 8601 date-time with its UTC offset, found text "
         "\"2026-02-30T00:00:00+01:00\""},
        {R"({"inner": []})", "inner: expected an object, found a list"},
        {R"({"inners": [{"label": 1}]})", "inners[0].label: expected text, found 1"},
        {R"({"inners": [3]})", "inners[0]: expected an object, found 3"},
        {R"([1, 2])", "record: expected an object, found a list"},
        {R"("text")", "record: expected an object, found text \"text\""},
    };
    for (const Case& c : cases) {
        const JsonResult<Sample> read = FromJson<Sample>(c.text);
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_EQ(read.error(), c.error) << c.text;
    }
    // Integers are fine where a float or a double is expected.
    const JsonResult<Sample> widened = FromJson<Sample>(R"({"ratio": 3, "amount": -4, "floats": [1, 2]})");
    ASSERT_TRUE(widened.ok()) << widened.error();
    EXPECT_EQ(widened->ratio, 3.0f);
    EXPECT_EQ(widened->floats, (std::vector<float>{1.0f, 2.0f}));
}

TEST(JsonRecord, TextThatDoesNotParseComesBackAsAnError) {
    for (const char* text : {"", "   ", "{", "{\"count\": }", "{\"count\": 1,}", "nul", "{\"a\":1} trailing",
                             "{\"name\": \"\xff\"}"}) {
        const JsonResult<Sample> read = FromJson<Sample>(text);
        EXPECT_FALSE(read.ok()) << text;
        EXPECT_FALSE(read.error().empty());
        // A failed read yields the fallback and not a partly filled record.
        EXPECT_EQ(read.value_or(Sample{}), Sample{});
    }
    std::vector<std::string> warnings;
    // Records messages of any level, so the exact comparison below also proves that the successful
    // read logs nothing.
    Log::SetListener([&](LogLevel, std::string_view module, std::string_view text) {
        warnings.push_back(std::string(module) + ": " + std::string(text));
    });
    EXPECT_FALSE(
        FromJsonOrLog<Sample>(R"({"count": 1.5})", {}, "versus", "\"VersusMatchStats\"").has_value());
    EXPECT_EQ(FromJsonOrLog<Sample>(R"({"count": 1})", {}, "versus", "x").value_or(Sample{}).count, 1);
    Log::SetListener({});
    EXPECT_EQ(
        warnings,
        std::vector<std::string>{
            "versus: could not read \"VersusMatchStats\": count: expected a 32-bit integer, found 1.5"});

    // A hundred open brackets exceed the limit of 64 levels. The same brackets inside a string are
    // plain text and must not count towards it.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    EXPECT_EQ(FromJson<Sample>(deep).error(), "nested deeper than 64 levels");
    const std::string deepInString = "{\"name\": \"" + std::string(100, '[') + "\"}";
    EXPECT_TRUE(FromJson<Sample>(deepInString).ok());
}

TEST(JsonRecord, InvalidUtf8IsReplacedOnWriting) {
    Sample s;
    // The byte 0xFF never occurs in UTF-8. Reading rejects it, as the parse test shows, whereas
    // writing replaces it with U+FFFD so that the output can be read back.
    s.name = "bad \xff byte";
    const JsonResult<Sample> back = FromJson<Sample>(ToJson(s));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->name, "bad \uFFFD byte");
}

}  // namespace
}  // namespace bq
