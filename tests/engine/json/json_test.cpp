/*
 * Checks the JSON and YAML parsers, the writer and the tree they share, by parsing short texts and
 * comparing what Dump() gives back or the position that an error carries. Refused texts go through
 * ErrorOf, which takes the parser as an argument so that both formats are tried alike. Expected
 * line numbers are counted from the line breaks in each text, so moving a break changes them.
 */
#include "engine/json/json.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace tsr {
namespace {

using ParseFunction = Json (*)(std::string_view, std::string_view);

// A text that parses yields an error reading "no error", so the caller's checks of line and path
// have something to fail on.
JsonError ErrorOf(ParseFunction parse, std::string_view text) {
    try {
        parse(text, "a");
    } catch (const JsonError& error) {
        return error;
    }
    return JsonError("no error");
}

TEST(Json, KeepsOrderExactNumbersAndLines) {
    const Json json = Json::Parse(
        "\xEF\xBB\xBF{\"z\": -9223372036854775808, // the least\n"
        "\"a\": 18446744073709551615\n"
        ", /* two\nlines */ \"list\": [0.1, 100000.0, 1e300, -0.0, null, true],\n"
        "\"text\": \"q\\\"\\\\\\n\\u0001\\ud83d\\ude00\"}");
    EXPECT_EQ(json.Dump(),
              R"({"z":-9223372036854775808,"a":18446744073709551615,"list":[0.1,100000.0,1e+300,-0.0,null,true],)"
              R"("text":"q\"\\\n\u0001😀"})");
    EXPECT_EQ(json["z"].Line(), 1);
    EXPECT_EQ(json["a"].Line(), 2);
    EXPECT_EQ(json["list"].Line(), 4);
    EXPECT_EQ(json["text"].Line(), 5);
}

TEST(Json, WhateverIsWrittenCanBeReadBack) {
    using Limits = std::numeric_limits<float>;
    for (const float value : {0.1f, 1.f / 3, 16777216.f, Limits::max(), Limits::denorm_min(), -Limits::infinity()}) {
        EXPECT_EQ(Json::Parse(Json(value).Dump()).AsFloat(), value);
    }
    // NaN is unequal even to itself, so it cannot join the loop above.
    EXPECT_TRUE(std::isnan(Json::Parse(Json(Limits::quiet_NaN()).Dump()).AsFloat()));
    // The two bytes of a cut three-byte character become one U+FFFD together, and the stray 0xFF
    // becomes another.
    EXPECT_EQ(Json::Parse(Json("cut \xE2\x82 \xFF.").Dump()).Text(), "cut \uFFFD \uFFFD.");

    Json deep = Json::Array();
    // One array wrapped kMaxDepth - 1 times is exactly as deep as is allowed, so a single further
    // wrapping must make Dump() throw.
    for (int depth = 1; depth < Json::kMaxDepth; ++depth) {
        deep = Json::Array({deep});
    }
    EXPECT_EQ(Json::Parse(deep.Dump()), deep);
    EXPECT_THROW(Json::Array({deep}).Dump(), JsonError);
}

TEST(Json, EscapesWhatNeedsItWhereverItStandsInALongText) {
    const struct {
        const char* why;
        std::string_view given, written;
    } cases[] = {
        {"quote", "\"", "\\\""},
        {"backslash", "\\", "\\\\"},
        {"line break", "\n", "\\n"},
        {"control character", "\x01", "\\u0001"},
        {"last control character", "\x1f", "\\u001f"},
        {"first plain character", " ", " "},
        {"last ASCII character", "\x7f", "\x7f"},
        {"two bytes of UTF-8", "\xC3\xA9", "\xC3\xA9"},
        {"a broken sequence", "\xFF", "\uFFFD"},
    };
    for (const auto& c : cases) {
        // With 17 letters of padding, a writer that scans 8 or 16 bytes at a time meets the
        // sequence at every offset of a block and just past it.
        for (size_t at = 0; at <= 17; ++at) {
            SCOPED_TRACE(fmt::format("{} at {}", c.why, at));
            const std::string before(at, 'a');
            const std::string after(17 - at, 'b');
            EXPECT_EQ(Json(before + std::string(c.given) + after).Dump(),
                      "\"" + before + std::string(c.written) + after + "\"");
        }
    }
}

TEST(Json, IsBuiltAndEditedInCode) {
    Json json = Json::Object({{"id", 3}, {"gone", true}, {"empty", Json::Object()}});
    json.Set("list", Json()).Add("x");
    // Setting a key that exists keeps its place, so "id" is still written first.
    json.Set("id", 4);
    EXPECT_TRUE(json.Remove("gone"));
    EXPECT_EQ(json.Dump(true), "{\n  \"id\": 4,\n  \"empty\": {},\n  \"list\": [\n    \"x\"\n  ]\n}");
    // Neither the order of keys nor 4 against 4.0 makes two trees differ.
    EXPECT_EQ(json, Json::Parse(R"({"list":["x"], "empty":{}, "id":4.0})"));
    EXPECT_NE(json, Json::Parse(R"({"list":["y"], "empty":{}, "id":4})"));
    EXPECT_TRUE(json["no"]["such"].IsNull());
    EXPECT_THROW(json.At("no"), JsonError);
    EXPECT_THROW(json["list"].At(1), JsonError);
    // The new value lies inside the tree it replaces, so the assignment must not destroy the old
    // tree before it has taken the child.
    json = json["list"];
    EXPECT_EQ(json.At(0).Text(), "x");
}

TEST(Json, RefusesBadTextWithItsPosition) {
    const struct {
        std::string text;
        int line;
        const char* path;
    } cases[] = {
        {"", 1, ""},
        {"{\"a\": [1,\n{\"b\": tru}]}", 2, "a[1].b"},
        {"{\"a\":\n\n\"secret", 3, "a"},
        {"{}\n{}", 2, ""},
        {"[1,]", 1, "[1]"},
        {"[1e999]", 1, "[0]"},
        {"[\"\xFF\"]", 1, "[0]"},
        {"\n" + std::string(100'000, '['), 2, ""},
    };
    for (const auto& c : cases) {
        const JsonError error = ErrorOf(Json::Parse, c.text);
        SCOPED_TRACE(error.what());
        EXPECT_EQ(error.File(), "a");
        EXPECT_EQ(error.Line(), c.line);
        EXPECT_EQ(error.Path(), c.path);
        // A reason may be logged, so it must not quote the unfinished text.
        EXPECT_EQ(error.Reason().find("secret"), std::string::npos);
    }
    EXPECT_EQ(ErrorOf(Json::Parse, "[1,\n  ?]").Column(), 3);

    // The object closes only with its last character, so each shorter piece, the empty one
    // included, is incomplete.
    const std::string_view whole = R"({"a":[1.5,"x\n",{"b":null}]})";
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(Json::TryParse(whole.substr(0, length))) << length;
    }
}

TEST(Yaml, ReadsIntoTheSameTree) {
    const Json json = Json::ParseYaml(R"(# A comment.
plain: [12, -0.5, .5, true, ~, no, 007, inf, 1st]
quoted: ["12", 'true', ""]
empty:
shared: &pad {gap: 8}
children:
  - name: title
    box: *pad
    text: |
      two
      lines
list: 1,000
)");
    // Only plain scalars turn into numbers, booleans or null; quoted ones stay text, as do no,
    // 007, inf and 1,000.
    EXPECT_EQ(json.Dump(),
              R"({"plain":[12,-0.5,0.5,true,null,"no","007","inf","1st"],"quoted":["12","true",""],"empty":null,)"
              R"("shared":{"gap":8},"children":[{"name":"title","box":{"gap":8},"text":"two\nlines\n"}],)"
              R"("list":"1,000"})");
    EXPECT_EQ(json["children"].At(0)["name"].Line(), 7);
    EXPECT_TRUE(Json::ParseYaml("").IsNull());
}

TEST(Yaml, RefusesSlipsAndBombsWithTheirLine) {
    // Each round binds `a` anew to two copies of the last, so 30 rounds would expand to 2^30
    // copies of [x].
    std::string bomb = "\n[&a [x]";
    for (int i = 0; i < 30; ++i) {
        bomb += ", &a [*a, *a]";
    }
    // Every fault stands on the second line, so one expected number serves all cases.
    const std::string cases[] = {
        "a: 1\na: 2", "a: 1\nb: c: d",    "a: 1\nb: *none", "a: 1\n[b]: 2",
        "a: 1\n---",  "a: 1\nb: &b [*b]", bomb + "]",       "\n" + std::string(500, '[') + std::string(500, ']'),
    };
    for (const std::string& text : cases) {
        const JsonError error = ErrorOf(Json::ParseYaml, text);
        EXPECT_EQ(error.Line(), 2) << text << ": " << error.what();
    }
}

}  // namespace
}  // namespace tsr
