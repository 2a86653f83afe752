/*
 * Builds small debug tables and compares their rendered text character by character. Columns are
 * declared first, and the cells of a row are matched to them by position. Apart from the tests for
 * refusals and the clipboard, rendering goes through one helper that turns the line count's out
 * parameter into an optional pointer. The headers are printed above and below the rows, which is
 * why the expected texts end with the column names.
 */
#include "core/text/debug_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/device/device.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

using SortOrder = DebugTable::SortOrder;

// Folding is on by default here, so equal neighbouring rows show up once, followed by a count.
std::string Render(DebugTable& table, int* lines = nullptr, std::optional<std::string> sortColumn = {},
                   SortOrder order = SortOrder::Ascending, bool collapse = true) {
    int totalLines = 0;
    std::string text = table.ToString(totalLines, sortColumn, order, collapse);
    if (lines) {
        *lines = totalLines;
    }
    return text;
}

TEST(DebugTable, FormatsNumbersByColumnKind) {
    // 0.125 is exact in binary and therefore a true tie, so .13 rather than .12 shows the rounding
    // direction. A Value keeps the type it was built from, so a float column reports the double
    // 0.5 as a type error.
    const struct {
        const char* why;
        DebugTable::Value value;
        const char* cell;
    } floats[] = {
        {"a fraction loses its leading zero", 0.25f, ".25"},
        {"zero shows the dash text", 0.0f, "-  "},
        {"a negative fraction keeps its zero", -0.25f, "-0.25"},
        {"halves round away from zero", 0.125f, ".13"},
        {"thousands are grouped", 1234.5f, "1,234.50"},
        {"a double is no float", 0.5, "type error (want float, got double '0.5')"},
        {"absent", {}, "null"},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.why);
        DebugTable table;
        table.AddFloatColumn("F");
        table.AddRow({c.value});
        // The row is the third line; the column is as wide as the cell, or narrower.
        const std::string text = Render(table);
        const size_t start = text.find("\n\n") + 2;
        EXPECT_EQ(text.substr(start, text.find('\n', start) - start), " " + std::string(c.cell));
    }

    DebugTable table;
    table.AddIntColumn("Count").AddIntColumn("Zero", "N0", true, -1, {}, {}, 1, false, false, {}, false, "none");
    table.AddRow({1234567, 0});
    // Error texts are written in full without widening the column: Count stays as wide as
    // 1,234,567. An absent value prints null, whereas the real 0 above prints the column's own
    // text for zero.
    table.AddRow({2.5f, nullptr});
    EXPECT_EQ(Render(table),
              "     Count   Zero\n"
              "\n"
              " 1,234,567   none\n"
              " type error (want integral, got float '2.5')   null\n"
              "\n"
              "     Count   Zero\n");
}

TEST(DebugTable, CutsLongCellsToTheColumnLimitButNeverText) {
    // Lies above the signed 64-bit maximum of about 9.22e18, so it has to be held unsigned to
    // print correctly.
    const uint64_t twentyDigits = 12345678901234567890u;
    DebugTable table("|");
    table.AddColumn("N", true, 10, "[", "]");
    // The last flag keeps the end of a number instead of its start. Of the 10 places, brackets and
    // dots take 4 and leave 6 digits: [123456..] against [..567890]. Text gets no brackets and may
    // run past the limit.
    table.AddColumn("S", true, 10, "[", "]", 1, true);
    table.AddRow({twentyDigits, twentyDigits});
    table.AddRow({"abcdefghijklmnopqrst", "short"});
    const std::string headers = " N" + std::string(9, ' ') + " S" + std::string(9, ' ') + "\n";
    EXPECT_EQ(Render(table), headers + "\n [123456..]|[..567890]\n abcdefghijklmnopqrst|short     \n\n" + headers);
}

TEST(DebugTable, HidesInvisibleColumnsThatStillCount) {
    DebugTable table;
    const auto bracketed = [](const DebugTable::Value& value) { return "<" + value.ToText() + ">"; };
    table.AddColumn("A").AddColumn("B", true, -1, {}, {}, 1, false, false, {}, /*invisible=*/true);
    // The limit of 4 covers the cut text 12.. but not the angle brackets from the formatter, so
    // the header is padded to 4 places although the cell takes 6.
    table.AddColumn("C", true, 4, {}, {}, 1, false, false, " | ", false, false, bracketed);
    table.AddRow({"a", "1", 12345678}).AddRow({"a", "2", 12345678}).AddRow({"b", "0", 12345678});
    // The hidden column orders the rows and parts the last two; a cut cell goes through the column's formatter.
    EXPECT_EQ(Render(table, nullptr, "B"), " A   C   \n\n b   <12..>\n a   <12..>\n a   <12..>\n\n A   C   \n");
}

TEST(DebugTable, FoldsRunsOfSimilarRows) {
    const struct {
        const char* why;
        std::vector<std::vector<DebugTable::Value>> rows;
        std::string printed;
    } cases[] = {
        {"between two others",
         {{"x", 1}, {"y", 2}, {"y", 2}, {"y", 2}, {"z", 3}},
         " x   1\n y   2\n  + 2 similar lines\n z   3\n"},
        {"at the end", {{"x", 1}, {"y", 2}, {"y", 2}, {"y", 2}}, " x   1\n y   2\n  + 2 similar lines\n"},
        {"differing only in an ignored column", {{"x", 1}, {"x", 2}}, " x   1\n  + 1 similar lines\n"},
        {"a shorter row is no copy", {{"x", 1}, {"x"}}, " x   1\n x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DebugTable table;
        // Values in B do not keep rows apart, but the number of cells does: x 1 and x 2 fold under
        // the first one, while a row holding just x stays separate.
        table.AddColumn("A").AddIntColumn("B", "N0", true, -1, {}, {}, 1, false, /*ignoreForLineComparisons=*/true);
        for (const auto& row : c.rows) {
            table.AddRow(row);
        }
        EXPECT_EQ(Render(table), " A   B\n\n" + c.printed + "\n A   B\n");
    }

    DebugTable table;
    table.AddColumn("A");
    table.AddRow({"x"}).AddRow({"x"}).AddMessageRow("note", {"x"});
    EXPECT_EQ(Render(table, nullptr, {}, SortOrder::Ascending, false), " A\n\n x\n x\n-x    note\n\n A\n");
    // The message text is left out of the comparison, but a message is not similar to a plain row
    // with the same cells.
    EXPECT_TRUE(table.RowsAreSimilar(DebugTable::MessageRow("one", {"x"}), DebugTable::MessageRow("two", {"x"})));
    EXPECT_FALSE(table.RowsAreSimilar(DebugTable::Row({"x"}, {}), DebugTable::MessageRow("one", {"x"})));
}

TEST(DebugTable, SortsByAColumnWithMessagesAfterTheirNumber) {
    DebugTable table;
    table.AddIntColumn("N").AddColumn("Name");
    table.AddRow({1, "one"}).AddRow({2, "two"}).AddMessageRow("note\nmore", {2}).AddRow({2, "deux"}).AddRow({});
    EXPECT_EQ(table.rowCount(), 5);
    // Descending turns ties round as well. The message sorts after the rows numbered 2 and so
    // comes before them here, and deux, added after two, stands above it. The row without cells
    // ends up last.
    EXPECT_EQ(Render(table, nullptr, "N", SortOrder::Descending),
              " N   Name\n"
              "\n"
              "-2    note\n"
              "-     more\n"
              " 2   deux\n"
              " 2   two \n"
              " 1   one \n"
              " \n"
              "\n"
              " N   Name\n");

    ExpectError error("Specified sort column 'Nope' does not exist");
    EXPECT_EQ(Render(table, nullptr, "Nope"), Render(table));
}

TEST(DebugTable, CountsItsLinesAndRepeatsHeadersAfterFoldedRuns) {
    DebugTable titled("   ", -1, "Title");
    titled.AddColumn("A");
    int lines = 0;
    EXPECT_EQ(Render(titled, &lines), "Title\n=====\n\n A\n\n\n A\n");
    EXPECT_EQ(lines, 7);

    DebugTable repeating("   ", 2);
    repeating.AddColumn("A");
    for (const char* cell : {"x", "x", "x", "y", "z"}) {
        repeating.AddRow({cell});
    }
    // The repeated header comes after the fold line, so it does not part the run of x from its
    // count.
    EXPECT_EQ(Render(repeating, &lines), " A\n\n x\n  + 2 similar lines\n\n A\n\n y\n z\n\n A\n");
    EXPECT_EQ(lines, 11);
}

TEST(DebugTable, ShowsVectorsInSubColumnsUnderTwoHeaderLines) {
    DebugTable table;
    table.AddColumn("Name").AddVectorColumn("Pos", "N2", true, -1, " \u2591 ", " \u2591 ", 1, false, false, {}, false,
                                            {}, {}, " ", /*magnitudeColumn=*/true);
    table.AddRow({"a", Vec3(3, 4, 0)});
    const std::string subNames = "     X " + std::string(" ") + "     Y " + " " + "     Z   " + " " + "   Mag";
    const std::string cell =
        " \u2591 " + std::string("  3.00 ") + " " + "  4.00 " + " " + "   .00 \u2591 " + " " + "  5.00";
    // Pos is right-aligned over its whole group of 35 places: 3 for the left frame, then 7 + 1 + 7
    // + 1 + 9 + 1 + 6. The frame sign counts as one place although it takes three bytes in UTF-8.
    const std::string headers =
        " Name   " + std::string(32, ' ') + "Pos\n" + " " + std::string(7, ' ') + "   " + subNames + "\n";
    EXPECT_EQ(Render(table), headers + "\n a      " + cell + "\n\n" + headers);
}

TEST(DebugTable, RefusesWhatItCannotHold) {
    DebugTable table;
    table.AddIntColumn("N");
    EXPECT_THROW(table.AddRow({1, 2}), std::invalid_argument);
    // An integer column cannot take the largest unsigned 64-bit value, although a plain column
    // prints numbers above the signed range.
    EXPECT_THROW(table.AddRow({std::numeric_limits<uint64_t>::max()}), std::overflow_error);
    EXPECT_THROW(table.AddIntColumn("Bad", "X3"), std::invalid_argument);
    // An unknown sort column throws here, while ToString logs an error and renders the table as if
    // no column had been given.
    EXPECT_THROW(table.OutputToConsole("Missing"), std::invalid_argument);
}

TEST(DebugTable, CopiesItsTextToTheClipboard) {
    DebugTable table("   ", -1, "Keys");
    table.AddColumn("Path").AddIntColumn("Bytes");
    table.AddRow({"b", 20}).AddRow({"a", 100});
    table.OutputToClipboard("Bytes", SortOrder::Descending);
    EXPECT_EQ(engine::Device::Get().Clipboard(),
              "Keys\n====\n\n Path   Bytes\n\n a        100\n b         20\n\n Path   Bytes\n");
}

}  // namespace
}  // namespace tsr
