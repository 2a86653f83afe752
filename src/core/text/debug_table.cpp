/*
 * Builds a plain-text table whose columns size themselves to their cells. Columns come first:
 * adding a row runs each of its cells through its column's AddCell just to widen that column, and
 * the text is thrown away. Printing formats the cells again through Pad, by then with the widths
 * that all rows have settled. ToString sorts by a whole-number key, folds runs of similar rows and
 * repeats the headers, while OutputToConsole sorts by the raw cell values and writes bare lines.
 * Formatting updates the columns' widths, so even printing changes state in the table.
 */
#include "core/text/debug_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/device/device.h"
#include "engine/host/host.h"
#include "engine/text/utf16.h"

namespace tsr {
namespace {

// Below this squared length a vector counts as zero.
constexpr float kZeroVectorSquaredLength = 9.9999994e-11f;

// Widths, limits and padding in this table are all counted in UTF-16 units rather than bytes, so
// text beyond ASCII is measured the same way when it is cut and when it is padded.
int Length(std::string_view text) {
    return Utf16Length(text);
}

// A negative count gives an empty string. Pad relies on this when a text is already wider than its
// column; without the clamp the cast to size_t would ask for an enormous string.
std::string Spaces(int count) {
    return std::string(static_cast<size_t>(std::max(count, 0)), ' ');
}

std::string FirstUnits(std::string_view text, int count) {
    return std::string(TruncateUtf16(text, std::max(count, 0)));
}

std::string LastUnits(std::string_view text, int count) {
    const std::u16string units = ToUtf16(text);
    // Keeping no more than the text has means the subtraction below cannot wrap around. For
    // "abcdef" and a count of 4 the substring starts at 2 and gives "cdef".
    const size_t keep = std::min(units.size(), static_cast<size_t>(std::max(count, 0)));
    return FromUtf16(std::u16string_view(units).substr(units.size() - keep));
}

std::string LineBreaksToSpaces(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    return text;
}

// Gives one entry more than there are line breaks, so an empty text yields one empty line and
// "a\n" yields "a" and "". Callers that don't want empty lines drop them themselves.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// The standard numeric formats that tables use: N (grouped), F (fixed) and D (whole numbers, padded with zeros), each
// with an optional count of digits, and G or nothing for the plain text. Halves round away from zero, on the value's
// exact decimal digits.
struct NumberFormat {
    char kind = 'G';
    std::optional<int> digits;

    // Throws std::invalid_argument for a letter or a count it doesn't know. "n2" becomes kind N
    // with 2 digits, while "N" leaves the digits unset so that each formatter can apply its own
    // default.
    static NumberFormat Parse(std::string_view format) {
        NumberFormat parsed;
        if (format.empty()) {
            return parsed;
        }
        parsed.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
        if (format.size() > 1) {
            int digits = 0;
            const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), digits);
            // The number must run to the end of the format, so "N2x" throws. The cap of 99 also
            // keeps FormatFloat inside the 150 decimal places it prints.
            if (error != std::errc() || end != format.data() + format.size() || digits > 99) {
                throw std::invalid_argument(fmt::format("Unsupported number format '{}'", format));
            }
            parsed.digits = digits;
        }
        if (parsed.kind != 'N' && parsed.kind != 'F' && parsed.kind != 'D' && parsed.kind != 'G') {
            throw std::invalid_argument(fmt::format("Unsupported number format '{}'", format));
        }
        return parsed;
    }
};

std::string Grouped(std::string_view digits) {
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For "1234567"
        // that is at index 1, with 6 left, and at index 4, with 3 left, which gives "1,234,567".
        // The test on i keeps "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// `whole` and `fraction` are digits without a sign.
std::string Assemble(bool negative, std::string_view whole, std::string_view fraction, bool grouped) {
    std::string text = negative ? "-" : "";
    text += grouped ? Grouped(whole) : std::string(whole);
    // Without fraction digits the point goes too, so N0 prints "1,234" and not "1,234.".
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

std::string FormatInteger(int64_t value, std::string_view format) {
    const NumberFormat parsed = NumberFormat::Parse(format);
    const bool negative = value < 0;
    // Through unsigned, so that the smallest value has its digits too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string whole = std::to_string(magnitude);
    // A whole number has no fraction of its own, so N and F append zeros, two of them by default:
    // 1234 is "1,234.00" under N and "1,234" under N0.
    switch (parsed.kind) {
        case 'N':
            return Assemble(negative, whole, std::string(static_cast<size_t>(parsed.digits.value_or(2)), '0'), true);
        case 'F':
            return Assemble(negative, whole, std::string(static_cast<size_t>(parsed.digits.value_or(2)), '0'), false);
        case 'D':
            // The sign doesn't count towards the padding: -42 under D5 has the two digits "42",
            // gets three zeros in front and comes out as "-00042". A number that is already long
            // enough isn't shortened.
            if (static_cast<int>(whole.size()) < parsed.digits.value_or(0)) {
                whole.insert(0, static_cast<size_t>(*parsed.digits) - whole.size(), '0');
            }
            return Assemble(negative, whole, {}, false);
        default: return std::to_string(value);
    }
}

std::string FormatFloat(float value, std::string_view format) {
    const NumberFormat parsed = NumberFormat::Parse(format);
    // NumberFormat::Parse accepts D, so a float column can be created with it; the refusal comes
    // here, when a cell is formatted.
    if (parsed.kind == 'D') {
        throw std::invalid_argument("The format D is for whole numbers");
    }
    // Infinities and NaN have no decimal digits for the rounding below to work on, so they take
    // the plain text whatever the format.
    if (parsed.kind == 'G' || !std::isfinite(value)) {
        return fmt::format("{}", value);
    }
    const int digits = parsed.digits.value_or(2);
    // 150 places hold every float's exact value, so a half is a true half.
    const std::string exact = fmt::format("{:.150f}", std::fabs(static_cast<double>(value)));
    const size_t point = exact.find('.');
    // The whole part and the wanted decimals are joined without the point, so that a carry can run
    // from one into the other.
    std::string kept = exact.substr(0, point) + exact.substr(point + 1, static_cast<size_t>(digits));
    // The first digit that is dropped decides the rounding. 2.5 under F0 keeps "2", sees the 5 and
    // becomes "3".
    if (exact[point + 1 + static_cast<size_t>(digits)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        // A carry turns trailing nines into zeros and moves left. 9.996 under F2 keeps "999" and
        // drops a 6; all three turn to zero, i ends below 0, and the leading 1 makes it "1000".
        for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i) {
            kept[static_cast<size_t>(i)] = '0';
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[static_cast<size_t>(i)];
        }
    }
    // Counted back from the end, because a carry may have added a digit in front: "1000" with 2
    // decimals has 2 whole digits and reads "10.00".
    const size_t wholeDigits = kept.size() - static_cast<size_t>(digits);
    // The sign comes from the value before rounding, so -0.001 under F2 prints "-0.00".
    return Assemble(std::signbit(value), std::string_view(kept).substr(0, wholeDigits),
                    std::string_view(kept).substr(wholeDigits), parsed.kind == 'N');
}

// Whole numbers as they are; other numbers to the nearest, halves to even; texts parsed. Throws for anything else.
int SortKeyOf(const DebugTable::Value& value) {
    if (value.IsAbsent()) {
        return 0;
    }
    if (value.IsIntegral()) {
        // An unsigned value above the signed 64-bit range makes Integral throw
        // std::overflow_error, which OrderedRows passes on to its caller. The range check below
        // throws std::out_of_range instead, which OrderedRows logs and sorts as 0.
        const int64_t number = *value.Integral();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            throw std::out_of_range(fmt::format("{} does not fit a 32-bit integer", number));
        }
        return static_cast<int>(number);
    }
    const std::string text = value.ToText();
    if (const std::string* cell = value.Text()) {
        const size_t start = cell->find_first_not_of(' ');
        const size_t end = cell->find_last_not_of(' ');
        int number = 0;
        // For a text that is empty or all spaces both pointers land on the end of the cell, and
        // the test for an empty range below rejects it.
        const char* first = cell->data() + (start == std::string::npos ? cell->size() : start);
        const char* last = cell->data() + (end == std::string::npos ? cell->size() : end + 1);
        // std::from_chars doesn't take a leading plus, so it is stepped over here: " +12 " is
        // trimmed to "+12" and read as 12. Text left over after the number, as in "12a", counts as
        // an error.
        const auto [stop, error] = std::from_chars(first + (first != last && *first == '+' ? 1 : 0), last, number);
        if (error != std::errc() || stop != last || first == last) {
            throw std::invalid_argument(fmt::format("'{}' is not a 32-bit integer", *cell));
        }
        return number;
    }
    if (value.Float() || value.TypeName() == "double") {
        // A double is read back from its text. The "{}" format of fmt writes the shortest digits
        // that give the same double again, so nothing is lost on the way.
        const double number = value.Float() ? *value.Float() : std::stod(text);
        // Written as a negated range so that NaN, which fails both comparisons, throws as well.
        // The upper bound is exclusive because 2147483647.5 would round to the even 2147483648,
        // which doesn't fit; the lower one is inclusive because -2147483648.5 rounds to
        // -2147483648, which does.
        if (!(number >= std::numeric_limits<int>::min() - 0.5 && number < std::numeric_limits<int>::max() + 0.5)) {
            throw std::out_of_range(fmt::format("{} does not fit a 32-bit integer", text));
        }
        return RoundHalfEvenToInt(number);
    }
    if (value.TypeName() == "bool") {
        // Depends on the exact word that ToText writes for a true bool; the two must change
        // together.
        return text == "True" ? 1 : 0;
    }
    // A Vec3 ends up here, since every other type that a Value holds has returned or thrown above.
    throw std::invalid_argument(fmt::format("A {} is not a number", value.TypeName()));
}

}  // namespace

// --- Values ---

bool DebugTable::Value::IsIntegral() const {
    return std::holds_alternative<int64_t>(value) || std::holds_alternative<uint64_t>(value);
}

// Gives nullopt for a value that isn't a whole number, which IntColumn turns into a type error in
// the cell. An unsigned value too large for int64_t throws instead of wrapping to a negative one.
std::optional<int64_t> DebugTable::Value::Integral() const {
    if (const int64_t* number = std::get_if<int64_t>(&value)) {
        return *number;
    }
    if (const uint64_t* number = std::get_if<uint64_t>(&value)) {
        if (*number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            throw std::overflow_error(fmt::format("{} does not fit a signed 64-bit integer", *number));
        }
        return static_cast<int64_t>(*number);
    }
    return std::nullopt;
}

std::string_view DebugTable::Value::TypeName() const {
    // Indexed by the position of the held alternative, so the names must stay in the order of the
    // variant's types. SortKeyOf also compares against "double" and "bool", so a changed name
    // would alter how cells sort.
    static constexpr std::string_view kNames[] = {"null",   "string", "bool",   "int64",
                                                  "uint64", "float",  "double", "Vec3"};
    return kNames[value.index()];
}

std::string DebugTable::Value::ToText() const {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<Held, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<Held, Vec3>) {
                return fmt::format("({:.2f}, {:.2f}, {:.2f})", held.x, held.y, held.z);
            } else {
                return fmt::format("{}", held);
            }
        },
        value);
}

bool DebugTable::Value::operator<(const Value& other) const {
    // Values of different types are ordered by type alone, in the order of kNames: an int64 of 5
    // comes before a float of 1. Past this point both hold the same type, so the std::get below
    // cannot throw.
    if (value.index() != other.value.index()) {
        return value.index() < other.value.index();
    }
    return std::visit(
        [&other](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            const Held& theirs = std::get<Held>(other.value);
            if constexpr (std::is_same_v<Held, Vec3>) {
                return std::tie(held.x, held.y, held.z) < std::tie(theirs.x, theirs.y, theirs.z);
            } else {
                return held < theirs;
            }
        },
        value);
}

// --- Columns ---

int DebugTable::Column::NameWidth() const {
    int width = 0;
    // A name may span several lines, and the widest one counts: "Damage\nper hit" needs 7 units.
    for (const std::string& line : SplitLines(Name)) {
        width = std::max(width, Length(line));
    }
    return width;
}

// The width a padded cell takes, marks included. A column with sub-columns is as wide as they and
// the gaps between them, unless its own name or minimum needs more: sub-columns 7, 7 and 6 wide
// with a gap of 1 make 22.
int DebugTable::Column::DisplayWidth() const {
    int content = std::max({_contentWidth, MinWidth, NameWidth()});
    if (!subColumns.empty()) {
        int sum = Length(subColumnGap) * (static_cast<int>(subColumns.size()) - 1);
        for (const auto& column : subColumns) {
            sum += column->DisplayWidth();
        }
        content = std::max(content, sum);
    }
    return content + Length(Open) + Length(Close);
}

std::string DebugTable::Column::FormatCell(const std::string& text) {
    // MaxWidth includes the marks around the cell, while _contentWidth doesn't, so the marks are
    // taken off first. -1 stands for no limit.
    const std::optional<int> limit =
        MaxWidth == -1 ? std::nullopt : std::optional(MaxWidth - Length(Open) - Length(Close));
    // The minimum width and the name come before the limit: a column with a name of 8 units keeps
    // 8 even if its limit is 5.
    _contentWidth = std::max({_contentWidth, MinWidth, NameWidth()});
    const int length = Length(text);
    // A text that doesn't fit first widens the column as far as the limit allows, and is cut only
    // if that wasn't enough. With a limit of 8, a text of 12 units sets the width to 8 and is then
    // cut to 6 units and two dots. In this method the width can grow but not shrink, so cells
    // formatted earlier still fit.
    if (length > _contentWidth) {
        if (!limit) {
            _contentWidth = length;
        } else if (_contentWidth < *limit) {
            _contentWidth = std::min(length, *limit);
        }
    }
    if (length <= _contentWidth) {
        return Open + LineBreaksToSpaces(text) + Close;
    }
    std::string cut;
    // The two dots take their place out of the width, so there must be room for them; a narrower
    // column gets a plain cut.
    if (length >= 3 && _contentWidth >= 2) {
        cut = TruncateAtStart ? ".." + LastUnits(text, _contentWidth - 2) : FirstUnits(text, _contentWidth - 2) + "..";
    } else {
        cut = TruncateAtStart ? LastUnits(text, _contentWidth) : FirstUnits(text, _contentWidth);
    }
    if (customToString) {
        return Open + LineBreaksToSpaces(customToString(Value(cut))) + Close;
    }
    return Open + LineBreaksToSpaces(cut) + Close;
}

std::string DebugTable::Column::AddCell(const Value& value) {
    // The word for an absent value skips FormatCell, so it gets no marks and doesn't widen the
    // column.
    return value.IsAbsent() ? "null" : FormatCell(value.ToText());
}

// A text value is taken to be finished and is padded as it stands, without AddCell. HeaderBlock
// depends on this to lay out its header lines.
std::string DebugTable::Column::Pad(const Value& value) {
    const std::string text = value.Text() ? *value.Text() : AddCell(value);
    // Must come after AddCell, which may have widened the column that DisplayWidth measures.
    const std::string padding = Spaces(DisplayWidth() - Length(text));
    return AlignRight ? padding + text : text + padding;
}

std::string DebugTable::IntColumn::AddCell(const Value& value) {
    if (value.IsAbsent()) {
        return "null";
    }
    // The type check comes before customToString, so a custom function on this column sees whole
    // numbers and nothing else. A wrong type doesn't throw; it is written into the cell as a
    // message.
    const std::optional<int64_t> number = value.Integral();
    if (!number) {
        return fmt::format("type error (want integral, got {} '{}')", value.TypeName(), value.ToText());
    }
    if (customToString) {
        return customToString(value);
    }
    if (*number == 0 && _zeroRepresentation) {
        return *_zeroRepresentation;
    }
    return FormatCell(FormatInteger(*number, _formatStr));
}

// Unlike in IntColumn, customToString comes first and is handed the value whatever it is, absent
// or of another type included.
std::string DebugTable::FloatColumn::AddCell(const Value& value) {
    if (customToString) {
        return customToString(value);
    }
    if (value.IsAbsent()) {
        return "null";
    }
    const float* number = value.Float();
    if (!number) {
        return fmt::format("type error (want float, got {} '{}')", value.TypeName(), value.ToText());
    }
    if (*number == 0 && _zeroRepresentation) {
        return FormatCell(*_zeroRepresentation);
    }
    std::string text = FormatFloat(*number, _formatStr);
    // Drops the zero before the point, so "0.50" becomes ".50". A negative number starts with its
    // sign and keeps the zero: "-0.50" stays.
    if (text.starts_with("0.")) {
        text.erase(0, 1);
    }
    return FormatCell(text);
}

DebugTable::VectorColumn::VectorColumn(std::string format, std::optional<std::string> zeroComponentRepresentation,
                                       bool magnitudeColumn, std::string close)
    : _magnitudeColumn(magnitudeColumn) {
    // Each sub-column is a full FloatColumn with a width of its own, which lets the components
    // line up from row to row. The format and the zero text are copied for each one, so they must
    // not be moved from here.
    const auto addSubColumn = [&](std::string name, std::string subClose) {
        auto column = std::make_unique<FloatColumn>();
        column->Name = std::move(name);
        column->_formatStr = format;
        column->_zeroRepresentation = zeroComponentRepresentation;
        column->AlignRight = true;
        column->MinWidth = 6;
        column->Close = std::move(subClose);
        subColumns.push_back(std::move(column));
    };
    // The order must match the components array in AddCell, which pairs them by index. Z carries
    // the close mark of the whole vector, so a magnitude stands after that mark.
    addSubColumn("X", " ");
    addSubColumn("Y", " ");
    addSubColumn("Z", std::move(close));
    if (magnitudeColumn) {
        addSubColumn("Mag", "");
    }
}

std::string DebugTable::VectorColumn::AddCell(const Value& value) {
    if (customToString) {
        return customToString(value);
    }
    if (value.IsAbsent()) {
        return "null";
    }
    const Vec3* vector = value.Vector();
    if (!vector) {
        return fmt::format("type error (want Vector3, got {} '{}')", value.TypeName(), value.ToText());
    }
    const float squaredLength = vector->x * vector->x + vector->y * vector->y + vector->z * vector->z;
    // The zero text is used when it is set and the length is below about 0.00001: (0.000001, 0, 0)
    // has a squared length of 1e-12 and counts as zero. Without a zero text such a vector is
    // written out by its components.
    if (squaredLength < kZeroVectorSquaredLength && _zeroVectorRepresentation) {
        return *_zeroVectorRepresentation;
    }
    std::string text = Open;
    // The magnitude is worked out either way; the loop runs over the sub-columns and reaches it
    // when there is a fourth one.
    const float components[] = {vector->x, vector->y, vector->z, std::sqrt(squaredLength)};
    for (size_t i = 0; i < subColumns.size(); ++i) {
        // Pad runs the sub-column's AddCell, which widens the sub-column, and DisplayWidth of this
        // column picks that up through its sum.
        text += (i > 0 ? subColumnGap : "") + subColumns[i]->Pad(components[i]);
    }
    return text;
}

// --- Rows ---

int DebugTable::Row::AppendCells(const Columns& columns, std::string& builder, std::string_view separator) {
    int width = 0;
    for (size_t i = 0; i < Cells.size(); ++i) {
        // AppendRow refuses rows with more cells than columns, so at() has a column for every
        // cell.
        Column& column = *columns.at(i);
        if (column.Invisible) {
            continue;
        }
        std::string text = column.Pad(Cells[i]);
        if (i + 1 < Cells.size()) {
            // The separator belongs to the column that follows, which may replace the table's own.
            // HeaderBlock takes its widths by the same rule, and the two must agree for headers to
            // stand above their cells.
            text += columns.at(i + 1)->separatorBefore.value_or(std::string(separator));
        }
        width += Length(text);
        builder += text;
    }
    return width;
}

void DebugTable::Row::AppendToStringBuilder(const Columns& columns, std::string& builder, std::string_view separator) {
    // One character leads every line: a space here and in the headers, a dash in message rows.
    // This keeps the cells of all of them aligned.
    builder += ' ';
    AppendCells(columns, builder, separator);
    builder += '\n';
}

void DebugTable::MessageRow::AppendToStringBuilder(const Columns& columns, std::string& builder,
                                                   std::string_view separator) {
    builder += '-';
    const int width = AppendCells(columns, builder, separator);
    builder += "    ";
    for (const char c : message) {
        builder += c;
        if (c == '\n') {
            // Later lines of a message are indented to start below its first one. The 4 matches
            // the four spaces written above: with cells 20 wide, each message line starts after 25
            // characters.
            builder += '-' + Spaces(width + 4);
        }
    }
    builder += '\n';
}

// --- The table ---

DebugTable::DebugTable(std::string columnSeparator, int repeatHeadersAfterCollapsedLinesMinRows,
                       std::optional<std::string> title)
    : columnSeparator(std::move(columnSeparator)),
      title(std::move(title)),
      repeatHeadersAfterCollapsedLinesMinRows(repeatHeadersAfterCollapsedLinesMinRows) {}

// Takes ownership of the column. The order of these calls decides which cell of a row belongs to
// which column.
DebugTable& DebugTable::AddColumn(std::unique_ptr<Column> column) {
    _columns.push_back(std::move(column));
    return *this;
}

namespace {

// The settings that all kinds of column share. It is filled by position, and neighbours such as
// open and close have the same type, so a change in the order of the fields must be carried into
// every initializer or values swap without a compile error.
struct SharedColumnFields {
    std::string name;
    bool header;
    int maxWidth;
    std::string open;
    std::string close;
    int minWidth;
    bool truncateAtStart;
    bool ignoreForLineComparisons;
    std::optional<std::string> separatorBefore;
    bool invisible;
    bool alignRight;
    DebugTable::ToStringFunction customToString;

    // Callable on an rvalue, because it moves the strings out and leaves the fields spent.
    void Apply(DebugTable::Column& column) && {
        column.Name = std::move(name);
        column.Header = header;
        column.MaxWidth = maxWidth;
        column.Open = std::move(open);
        column.Close = std::move(close);
        column.MinWidth = minWidth;
        column.TruncateAtStart = truncateAtStart;
        column.IgnoreForLineComparisons = ignoreForLineComparisons;
        column.separatorBefore = std::move(separatorBefore);
        column.Invisible = invisible;
        column.AlignRight = alignRight;
        column.customToString = std::move(customToString);
    }
};

}  // namespace

DebugTable& DebugTable::AddColumn(std::string name, bool header, int maxWidth, std::string open, std::string close,
                                  int minWidth, bool truncateAtStart, bool ignoreForLineComparisons,
                                  std::optional<std::string> separatorBefore, bool invisible, bool alignRight,
                                  ToStringFunction customToString) {
    auto column = std::make_unique<Column>();
    SharedColumnFields{std::move(name),
                       header,
                       maxWidth,
                       std::move(open),
                       std::move(close),
                       minWidth,
                       truncateAtStart,
                       ignoreForLineComparisons,
                       std::move(separatorBefore),
                       invisible,
                       alignRight,
                       std::move(customToString)}
        .Apply(*column);
    return AddColumn(std::move(column));
}

namespace {

template <class NumberColumn>
std::unique_ptr<NumberColumn> MakeNumberColumn(SharedColumnFields fields, std::string format,
                                               std::optional<std::string> zeroRepresentation) {
    // Called for its exception; the result is dropped. A bad format thus fails where the column is
    // added and not later at some row.
    NumberFormat::Parse(format);
    auto column = std::make_unique<NumberColumn>();
    std::move(fields).Apply(*column);
    column->_formatStr = std::move(format);
    column->_zeroRepresentation = std::move(zeroRepresentation);
    return column;
}

}  // namespace

DebugTable& DebugTable::AddIntColumn(std::string name, std::string format, bool header, int maxWidth, std::string open,
                                     std::string close, int minWidth, bool truncateAtStart,
                                     bool ignoreForLineComparisons, std::optional<std::string> separatorBefore,
                                     bool invisible, std::optional<std::string> zeroRepresentation,
                                     ToStringFunction customToString) {
    // The fixed true is alignRight: number columns don't offer the choice.
    return AddColumn(MakeNumberColumn<IntColumn>(
        {std::move(name), header, maxWidth, std::move(open), std::move(close), minWidth, truncateAtStart,
         ignoreForLineComparisons, std::move(separatorBefore), invisible, true, std::move(customToString)},
        std::move(format), std::move(zeroRepresentation)));
}

DebugTable& DebugTable::AddFloatColumn(std::string name, std::string format, bool header, int maxWidth,
                                       std::string open, std::string close, int minWidth, bool truncateAtStart,
                                       bool ignoreForLineComparisons, std::optional<std::string> separatorBefore,
                                       bool invisible, std::optional<std::string> zeroRepresentation,
                                       ToStringFunction customToString) {
    return AddColumn(MakeNumberColumn<FloatColumn>(
        {std::move(name), header, maxWidth, std::move(open), std::move(close), minWidth, truncateAtStart,
         ignoreForLineComparisons, std::move(separatorBefore), invisible, true, std::move(customToString)},
        std::move(format), std::move(zeroRepresentation)));
}

DebugTable& DebugTable::AddVectorColumn(std::string name, std::string format, bool header, int maxWidth,
                                        std::string open, std::string close, int minWidth, bool truncateAtStart,
                                        bool ignoreForLineComparisons, std::optional<std::string> separatorBefore,
                                        bool invisible, std::optional<std::string> zeroComponentRepresentation,
                                        std::optional<std::string> zeroVectorRepresentation, std::string subColumnGap,
                                        bool magnitudeColumn, ToStringFunction customToString) {
    // Checked before the format is moved into the column below.
    NumberFormat::Parse(format);
    // The close mark goes to the last component; the column's own stays empty.
    auto column = std::make_unique<VectorColumn>(std::move(format), std::move(zeroComponentRepresentation),
                                                 magnitudeColumn, std::move(close));
    SharedColumnFields{std::move(name),
                       header,
                       maxWidth,
                       std::move(open),
                       {},
                       minWidth,
                       truncateAtStart,
                       ignoreForLineComparisons,
                       std::move(separatorBefore),
                       invisible,
                       true,
                       std::move(customToString)}
        .Apply(*column);
    column->_zeroVectorRepresentation = std::move(zeroVectorRepresentation);
    column->subColumnGap = std::move(subColumnGap);
    return AddColumn(std::move(column));
}

DebugTable& DebugTable::AddRow(std::vector<Value> cells) {
    return AddRow(Ref<SceneObject>(), std::move(cells));
}

DebugTable& DebugTable::AddRow(Ref<SceneObject> context, std::vector<Value> cells) {
    // The row keeps the context next to its cells; nothing in the formatting here reads it.
    return AppendRow(std::make_unique<Row>(std::move(cells), context));
}

DebugTable& DebugTable::AddMessageRow(std::string message, std::vector<Value> cells) {
    return AppendRow(std::make_unique<MessageRow>(std::move(message), std::move(cells)));
}

DebugTable& DebugTable::AppendRow(std::unique_ptr<Row> row) {
    // A row may have fewer cells than there are columns but not more. The check comes before any
    // column is widened, so a refused row leaves the table as it was.
    if (row->Cells.size() > _columns.size()) {
        throw std::invalid_argument(
            fmt::format("A row of {} cells for a table of {} columns", row->Cells.size(), _columns.size()));
    }
    // The columns widen to fit.
    for (size_t i = 0; i < row->Cells.size(); ++i) {
        // If a cell throws here, such as an unsigned value too large for an int column, the row
        // isn't stored, though the columns before it may already have widened.
        _columns[i]->AddCell(row->Cells[i]);
    }
    _rows.push_back(std::move(row));
    return *this;
}

// Decides whether a row can be folded into the one printed before it. Columns marked
// IgnoreForLineComparisons may differ, which suits counters or times that change on each line.
bool DebugTable::RowsAreSimilar(const Row& a, const Row& b, bool log) const {
    const auto differ = [log](std::string_view why) {
        if (log) {
            Log::Info("Rows differ: {}", why);
        }
        return false;
    };
    if ((dynamic_cast<const MessageRow*>(&a) != nullptr) != (dynamic_cast<const MessageRow*>(&b) != nullptr)) {
        return differ("one is a message row");
    }
    if (a.Cells.size() != b.Cells.size()) {
        return differ("cell counts");
    }
    for (size_t i = 0; i < _columns.size(); ++i) {
        if (_columns[i]->IgnoreForLineComparisons) {
            continue;
        }
        // The cell counts are equal by now, so checking one row covers both. Two short rows count
        // as different if a compared column has no cell in them.
        if (i >= a.Cells.size()) {
            return differ(fmt::format("column {} has no cell", i));
        }
        if (!(a.Cells[i] == b.Cells[i])) {
            return differ(fmt::format("column {}", i));
        }
    }
    return true;
}

// Builds the header lines and adds their number to `lines`, which keeps the caller's count right.
// ToString calls it again for each repeat.
std::string DebugTable::HeaderBlock(int& lines) {
    const bool anySubColumns =
        std::ranges::any_of(_columns, [](const auto& column) { return !column->subColumns.empty(); });
    std::vector<std::vector<std::string>> headerLines;
    size_t height = 0;
    for (const auto& column : _columns) {
        std::vector<std::string>& own = headerLines.emplace_back();
        if (column->Header) {
            for (std::string& line : SplitLines(column->Name)) {
                if (!line.empty()) {
                    own.push_back(std::move(line));
                }
            }
        }
        if (!column->subColumns.empty()) {
            std::string names;
            for (size_t i = 0; i < column->subColumns.size(); ++i) {
                Column& sub = *column->subColumns[i];
                // Spaces stand in for the marks of the sub-column, so that its name sits over the
                // number and not over the marks.
                names += (i > 0 ? Spaces(Length(column->subColumnGap)) : "") +
                         sub.Pad(Spaces(Length(sub.Open)) + sub.Name + Spaces(Length(sub.Close)));
            }
            own.push_back(std::move(names));
        } else if (anySubColumns) {
            // An empty bottom line lifts the name of a plain column to the level of the vector
            // names, above the row of X, Y and Z.
            own.emplace_back();
        }
        height = std::max(height, own.size());
    }
    std::string block;
    for (size_t k = 0; k < height; ++k) {
        block += ' ';
        for (size_t i = 0; i < _columns.size(); ++i) {
            Column& column = *_columns[i];
            if (column.Invisible) {
                continue;
            }
            const std::vector<std::string>& own = headerLines[i];
            // Shorter headers sit at the bottom: with a height of 3 and one line of its own, a
            // column has two blank lines first and its name on the third.
            const size_t skipped = height - own.size();
            block += column.Pad(k < skipped ? std::string() : own[k - skipped]);
            if (i + 1 < _columns.size()) {
                block += Spaces(Length(_columns[i + 1]->separatorBefore.value_or(columnSeparator)));
            }
        }
        block += '\n';
    }
    lines += static_cast<int>(height);
    return block;
}

// Sorts pointers and leaves _rows in the order of insertion. They point into the table's own rows,
// so they are good for as long as those rows exist.
std::vector<DebugTable::Row*> DebugTable::OrderedRows(const std::optional<std::string>& sortColumnName,
                                                      SortOrder order) const {
    std::vector<Row*> rows;
    for (const auto& row : _rows) {
        rows.push_back(row.get());
    }
    if (!sortColumnName) {
        return rows;
    }
    const auto found =
        std::ranges::find_if(_columns, [&](const auto& column) { return column->Name == *sortColumnName; });
    if (found == _columns.end()) {
        // An unknown sort column isn't fatal: it is logged, and the rows come in the order they
        // were added.
        Log::Error("{}", "Specified sort column '" + *sortColumnName + "' does not exist");
        return rows;
    }
    const size_t index = static_cast<size_t>(found - _columns.begin());
    std::vector<std::pair<double, Row*>> keyed;
    for (Row* row : rows) {
        const Value cell = index < row->Cells.size() ? row->Cells[index] : Value();
        double key = 0;
        try {
            key = SortKeyOf(cell);
        } catch (const std::overflow_error&) {
            throw;
        } catch (const std::exception& error) {
            // Such a row sorts as 0, with the absent cells.
            Log::Error("Type of sort cell: {}; column index: {}; sort column: {}", cell.TypeName(), index,
                       *sortColumnName);
            Log::Error("{}", error.what());
        }
        // Keys are whole numbers, so the added half puts a message row after the ordinary rows
        // with the same key and before the next key: 7, then 7.5, then 8.
        keyed.emplace_back(key + (dynamic_cast<const MessageRow*>(row) ? 0.5 : 0), row);
    }
    StableSortBy(keyed, &std::pair<double, Row*>::first);
    if (order == SortOrder::Descending) {
        // Reversing after the sort also reverses ties, so in descending order rows with equal keys
        // come out last added first, and message rows stand before the ordinary rows of their key.
        std::ranges::reverse(keyed);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = keyed[i].second;
    }
    return rows;
}

std::string DebugTable::ToString() {
    int totalLines = 0;
    return ToString(totalLines);
}

std::string DebugTable::ToString(int& totalLines, const std::optional<std::string>& sortColumnName, SortOrder order,
                                 bool collapseSimilarLines) {
    // Starts at 1 for the blank line after the first headers; the 1 added at the end is for the
    // blank line before the closing ones. With no title, a header of one line and two rows, that
    // is 1 + 1 + 2 + 1 + 1 = 6 lines.
    int counter = 1;
    std::string text;
    // A title of nothing but white space is left out along with its underline. Otherwise it adds
    // three lines: the title, the underline and a blank.
    if (title && title->find_first_not_of(" \t\n\r") != std::string::npos) {
        text += *title + "\n" + std::string(static_cast<size_t>(Length(*title)), '=') + "\n\n";
        counter += 3;
    }
    text += HeaderBlock(counter) + "\n";

    const int repeatAfter = repeatHeadersAfterCollapsedLinesMinRows;
    int lastHeaders = 0;
    bool headersDue = false;
    // Marks the headers as due once enough lines have passed since the last ones; a negative
    // setting turns this off. With a setting of 20, the first repeat falls due when the counter
    // reaches 21. It is asked after a line of folded rows and at a message row, so a long run of
    // ordinary rows isn't broken up.
    const auto checkHeadersDue = [&] {
        if (repeatAfter >= 0 && counter - repeatAfter > lastHeaders) {
            headersDue = true;
        }
    };
    int similarCount = 0;
    // Closes a run of folded rows with one line that counts them, and does nothing when there was
    // no run.
    const auto writeSimilarCount = [&] {
        if (similarCount >= 1) {
            text += fmt::format("  + {} similar lines\n", similarCount);
            ++counter;
            similarCount = 0;
            checkHeadersDue();
        }
    };
    const Row* lastPrinted = nullptr;
    for (Row* row : OrderedRows(sortColumnName, order)) {
        // Compared with the last row printed and not with the last one folded, so a run is held to
        // the row the reader can see. Only neighbours in the sorted order are folded.
        if (collapseSimilarLines && lastPrinted && RowsAreSimilar(*row, *lastPrinted)) {
            ++similarCount;
            continue;
        }
        writeSimilarCount();
        const bool isMessage = dynamic_cast<const MessageRow*>(row) != nullptr;
        if (isMessage) {
            checkHeadersDue();
        } else if (headersDue) {
            text += "\n" + HeaderBlock(counter) + "\n";
            lastHeaders = counter;
            // The blank lines before and after the repeated headers; HeaderBlock has counted the
            // headers themselves.
            counter += 2;
            headersDue = false;
        }
        row->AppendToStringBuilder(_columns, text, columnSeparator);
        ++counter;
        lastPrinted = row;
    }
    // A run that reaches the last row has no later row to close it, so it is closed here.
    writeSimilarCount();
    text += "\n" + HeaderBlock(counter);
    totalLines = counter + 1;
    return text;
}

void DebugTable::OutputToClipboard(const std::optional<std::string>& sortColumnName, SortOrder order,
                                   bool collapseSimilarLines) {
    int totalLines = 0;
    Device::Get().SetClipboard(ToString(totalLines, sortColumnName, order, collapseSimilarLines));
}

void DebugTable::OutputToConsole(const std::string& sortColumnName, SortOrder order,
                                 const std::optional<std::string>& separator) {
    const auto named = [&](const auto& column) { return column->Name == sortColumnName; };
    // Stricter than ToString, which takes the first column of that name and only logs an unknown
    // one: here a missing or repeated name throws.
    if (std::ranges::count_if(_columns, named) != 1) {
        throw std::invalid_argument(fmt::format("The sort column '{}' must name exactly one column", sortColumnName));
    }
    const size_t index = static_cast<size_t>(std::ranges::find_if(_columns, named) - _columns.begin());
    std::vector<const Row*> rows;
    for (const auto& row : _rows) {
        rows.push_back(row.get());
    }
    const auto cellOf = [index](const Row* row) { return index < row->Cells.size() ? row->Cells[index] : Value(); };
    // Compares the cells by value and type, so texts sort as texts and fractions count, where
    // ToString would turn both into whole numbers. A row too short for the column is compared by
    // an empty Value.
    StableSort(rows, [&](const Row* a, const Row* b) { return cellOf(a) < cellOf(b); });
    if (order == SortOrder::Descending) {
        std::ranges::reverse(rows);
    }
    std::string lines;
    for (const Row* row : rows) {
        for (size_t i = 0; i < row->Cells.size(); ++i) {
            // The lines are bare, without headers, leading character or message, and one separator
            // serves between all cells.
            lines += (i > 0 ? separator.value_or(columnSeparator) : "") + _columns[i]->Pad(row->Cells[i]);
        }
        lines += '\n';
    }
    // The text is written out when the host runs headless and is dropped otherwise. The checks and
    // the sorting above run in both cases.
    if (Host::Options().headless) {
        std::fputs(lines.c_str(), stdout);
        std::fflush(stdout);
    }
}

}  // namespace tsr
