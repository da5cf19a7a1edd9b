/*
 * Checks the exact text JsonWriter builds and, by reading it back, that nothing was lost. Floats
 * go through FloatText, which writes a lone value; the later tests build nested objects and feed
 * in awkward strings.
 */
#include "host/automation/JsonWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace ashfront {
namespace {

std::string FloatText(float value) {
    JsonWriter json;
    json.Value(value);
    return json.text();
}

TEST(JsonWriterTest, FloatsAreTheShortestTextThatReadsBackAsTheSameFloat) {
    // A third needs eight digits to read back, while the smallest subnormal needs one: 1e-45 is
    // nearer to it than to any other float.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},                    // not 0.100000001
        {0.96f, "0.96"},                  // a button's highlighted tint
        {1.0f, "1"},
        {-0.0f, "-0"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.text;
}

TEST(JsonWriterTest, EveryFiniteFloatReadsBackBitForBit) {
    // The fixed seed makes a failure repeatable. Random bit patterns reach tiny and huge values
    // alike, which random decimals would rarely do.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        const std::string text = FloatText(value);
        // Compares bits because == would let -0 pass for 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)), std::bit_cast<std::uint32_t>(value))
            << text;
    }
}

TEST(JsonWriterTest, NumbersJsonCannotHoldAreNull) {
    EXPECT_EQ(FloatText(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(FloatText(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(FloatText(-std::numeric_limits<float>::infinity()), "null");
}

TEST(JsonWriterTest, NestedValuesGetTheirCommasAndIntegersStayIntegers) {
    JsonWriter json;
    // 9000000000 doesn't fit in 32 bits, so a narrowing on the way would show.
    json.BeginObject().Field("ok", true).Field("frame", std::int64_t{9000000000});
    json.Key("list").BeginArray().Value(1).Value(std::uint64_t{2}).BeginObject().Key("none").Null().EndObject();
    json.BeginArray().EndArray().EndArray();
    json.Key("empty").BeginObject().EndObject();
    json.Key("position").Floats({1.5f, -2.0f, 0.25f});
    json.EndObject();
    EXPECT_EQ(json.text(),
              R"({"ok":true,"frame":9000000000,"list":[1,2,{"none":null},[]],"empty":{},"position":[1.5,-2,0.25]})");

    // Clear must also forget that a value was written, or the next object would start with a
    // comma.
    json.Clear();
    json.BeginObject().Field("reused", false).EndObject();
    EXPECT_EQ(json.text(), R"({"reused":false})");
}

TEST(JsonWriterTest, TextsStayOnOneLineAndAreValidJsonWhateverTheirBytes) {
    // Valid UTF-8 passes unchanged, while each byte of a broken sequence becomes one U+FFFD (ef bf
    // bd): the cut-off pair gives two, the surrogate three. The last case passes its length, 12,
    // because the text would otherwise end at the nul.
    const struct {
        std::string raw;
        std::string decoded;
    } cases[] = {
        {"say \"hi\"\\", "say \"hi\"\\"},
        {"two\nlines\r\tand a bell\x07", "two\nlines\r\tand a bell\x07"},
        {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\xab", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\xab"},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"},
        {"cut \xe2\x82", "cut \xef\xbf\xbd\xef\xbf\xbd"},
        {"overlong \xc0\xaf", "overlong \xef\xbf\xbd\xef\xbf\xbd"},
        {"surrogate \xed\xa0\x80", "surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {std::string("nul \0 inside", 12), std::string("nul \0 inside", 12)},
    };
    for (const auto& c : cases) {
        JsonWriter json;
        json.BeginObject().Field("text", c.raw).EndObject();
        // The session answers one line per command, so a raw line break would split an answer.
        EXPECT_EQ(json.text().find_first_of("\n\r"), std::string::npos) << json.text();
        EXPECT_EQ(nlohmann::json::parse(json.text())["text"], c.decoded) << json.text();
    }
}

}  // namespace
}  // namespace ashfront
