/*
 * Walks two JSON trees side by side and collects a readable line for each place where they differ.
 * Compare picks the treatment by kind and calls CompareObjects or CompareArrays, which call it
 * back for their children with a longer path. The lines gather in one vector handed down by
 * reference, and equal trees leave it empty.
 */
#include "core/json/json_comparer.h"

#include <fmt/format.h>

#include <algorithm>

namespace tsr {
namespace {

using Lines = std::vector<std::string>;

std::string_view KindName(const Json& json) {
    // The kind's number is the index, so the names must stay in the order of the enum behind
    // GetKind.
    constexpr std::string_view kNames[] = {"Null", "Boolean", "Integer", "Float", "String", "Array", "Object"};
    return kNames[static_cast<int>(json.GetKind())];
}

void Compare(const Json& expected, const Json& actual, const std::string& path, Lines& lines);

void CompareObjects(const Json& expected, const Json& actual, const std::string& path, Lines& lines) {
    // Three passes fix the order of the lines: missing members first, then extra ones, then
    // differences inside the members that both sides have.
    for (const JsonMember& member : expected.Members()) {
        if (!actual.Has(member.key)) {
            lines.push_back("➖ Missing property at " + path + "." + member.key);
        }
    }
    for (const JsonMember& member : actual.Members()) {
        if (!expected.Has(member.key)) {
            lines.push_back("➕ Extra property at " + path + "." + member.key);
        }
    }
    for (const JsonMember& member : expected.Members()) {
        if (const Json* other = actual.Find(member.key)) {
            Compare(member.value, *other, path + "." + member.key, lines);
        }
    }
}

void CompareArrays(const Json& expected, const Json& actual, const std::string& path, Lines& lines) {
    // Items are matched by position alone. Expected [1,2,3] against actual [1,5] reports a value
    // mismatch at [1] and a missing item at [2].
    for (size_t i = 0; i < std::max(expected.Size(), actual.Size()); ++i) {
        const std::string itemPath = fmt::format("{0}[{1}]", path, i);
        if (i >= actual.Size()) {
            lines.push_back("➖ Missing item at array index " + itemPath);
        } else if (i >= expected.Size()) {
            lines.push_back("➕ Extra item at array index " + itemPath);
        } else {
            Compare(expected.At(i), actual.At(i), itemPath, lines);
        }
    }
}

void Compare(const Json& expected, const Json& actual, const std::string& path, Lines& lines) {
    if (expected == actual) {
        return;
    }
    // Past this test both sides are of one kind, so the branches below need to ask only about
    // expected.
    if (expected.GetKind() != actual.GetKind()) {
        lines.push_back(
            fmt::format("❌ Type mismatch at {0}: expected {1}, got {2}", path, KindName(expected), KindName(actual)));
    } else if (expected.IsObject()) {
        CompareObjects(expected, actual, path, lines);
    } else if (expected.IsArray()) {
        CompareArrays(expected, actual, path, lines);
    } else {
        lines.push_back(fmt::format("~ Value mismatch at {0}: expected '{1}', got '{2}'", path, expected.AsText(),
                                    actual.AsText()));
    }
}

}  // namespace

Lines JsonComparer::PrintDifferences(const Json& expected, const Json& actual, const std::string& path) {
    Lines lines;
    Compare(expected, actual, path, lines);
    return lines;
}

}  // namespace tsr
