#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"

namespace tsr {

// Lays rows of values out as aligned plain text, for developers: typed columns whose widths grow with their content up
// to a limit, sorting by a column, runs of similar rows folded into one line, message rows, a title and headers.
//
//     DebugTable table("   ", -1, "Sprites");
//     table.AddColumn("Name").AddIntColumn("Bytes");
//     table.AddRow({"hero", 4096});
//     table.OutputToClipboard("Bytes", DebugTable::SortOrder::Descending);
class DebugTable {
public:
    // One cell: absent, text, a flag, a whole number, a float, a double or a vector.
    class Value {
    public:
        Value() = default;
        Value(std::nullptr_t) {}
        Value(std::string text) : value(std::move(text)) {}
        Value(std::string_view text) : value(std::string(text)) {}
        Value(const char* text) : value(std::string(text)) {}
        Value(bool flag) : value(flag) {}
        template <std::integral T>
            requires(!std::same_as<T, bool>)
        Value(T number) {
            if constexpr (std::is_signed_v<T>) {
                value = static_cast<int64_t>(number);
            } else {
                value = static_cast<uint64_t>(number);
            }
        }
        Value(float number) : value(number) {}
        Value(double number) : value(number) {}
        Value(Vec3 vector) : value(vector) {}

        bool IsAbsent() const { return std::holds_alternative<std::monostate>(value); }
        const std::string* Text() const { return std::get_if<std::string>(&value); }
        bool IsIntegral() const;
        // Throws for a number beyond a signed 64-bit integer; nullopt for anything that is not a whole number.
        std::optional<int64_t> Integral() const;
        const float* Float() const { return std::get_if<float>(&value); }
        const Vec3* Vector() const { return std::get_if<Vec3>(&value); }

        // "string", "int64", "float", "Vec3" ...
        std::string_view TypeName() const;
        // As the value writes itself: 0.5, (1.00, 2.00, 3.00), True; the empty text when absent.
        std::string ToText() const;
        // In the natural order of the kind, absent values first; values of different kinds order by kind.
        bool operator<(const Value& other) const;
        bool operator==(const Value& other) const = default;

    private:
        std::variant<std::monostate, std::string, bool, int64_t, uint64_t, float, double, Vec3> value;
    };

    using ToStringFunction = std::function<std::string(const Value&)>;

    enum class SortOrder { Ascending = 0, Descending = 1 };

    // A column of text cells, and the base of the typed ones.
    class Column {
    public:
        virtual ~Column() = default;

        // The cell's text padded to the display width; a longer text is not cut.
        virtual std::string Pad(const Value& value);
        // The cell's text, widening the column as it goes.
        virtual std::string AddCell(const Value& value);

        // Marks included.
        int DisplayWidth() const;
        int ContentWidth() const { return _contentWidth; }

        std::string Name;  // One header line for each line of it.
        bool Header = true;
        bool TruncateAtStart = false;
        bool IgnoreForLineComparisons = false;
        bool Invisible = false;  // Still counts for comparisons and sorting.
        bool AlignRight = false;
        int MinWidth = 1;
        int MaxWidth = -1;  // Marks included; -1 for none.
        std::string Open;
        std::string Close;
        std::optional<std::string> separatorBefore;  // None: the table's.
        std::string subColumnGap;
        ToStringFunction customToString;
        std::vector<std::unique_ptr<Column>> subColumns;

    protected:
        // Cuts the text to the column's limit when it has to, puts it between the marks and widens the column.
        std::string FormatCell(const std::string& text);
        // The longest line of the name, shown or not.
        int NameWidth() const;

        int _contentWidth = 0;
    };

    class IntColumn : public Column {
    public:
        std::string AddCell(const Value& value) override;

        std::string _formatStr = "N0";
        std::optional<std::string> _zeroRepresentation;
    };

    class FloatColumn : public Column {
    public:
        std::string AddCell(const Value& value) override;

        std::string _formatStr = "N2";
        std::optional<std::string> _zeroRepresentation;
    };

    // Shows X, Y and Z, and optionally the length, each in a sub-column of its own.
    class VectorColumn : public Column {
    public:
        VectorColumn(std::string format, std::optional<std::string> zeroComponentRepresentation, bool magnitudeColumn,
                     std::string close);

        std::string AddCell(const Value& value) override;

        std::optional<std::string> _zeroVectorRepresentation;
        bool _magnitudeColumn = false;
    };

    using Columns = std::vector<std::unique_ptr<Column>>;

    class Row {
    public:
        Row(std::vector<Value> cells, Ref<SceneObject> context) : Cells(std::move(cells)), Context(context) {}
        virtual ~Row() = default;

        virtual void AppendToStringBuilder(const Columns& columns, std::string& builder, std::string_view separator);

        std::vector<Value> Cells;
        Ref<SceneObject> Context;  // What the row is about; not printed.

    protected:
        // Appends the cells and their separators, and answers how wide they came out.
        int AppendCells(const Columns& columns, std::string& builder, std::string_view separator);
    };

    class MessageRow : public Row {
    public:
        MessageRow(std::string message, std::vector<Value> cells)
            : Row(std::move(cells), {}), message(std::move(message)) {}

        void AppendToStringBuilder(const Columns& columns, std::string& builder, std::string_view separator) override;

        std::string message;
    };

    explicit DebugTable(std::string columnSeparator = "   ", int repeatHeadersAfterCollapsedLinesMinRows = -1,
                        std::optional<std::string> title = {});

    DebugTable& AddColumn(std::string name, bool header = true, int maxWidth = -1, std::string open = {},
                          std::string close = {}, int minWidth = 1, bool truncateAtStart = false,
                          bool ignoreForLineComparisons = false, std::optional<std::string> separatorBefore = {},
                          bool invisible = false, bool alignRight = false, ToStringFunction customToString = {});
    // Right-aligned.
    DebugTable& AddIntColumn(std::string name, std::string format = "N0", bool header = true, int maxWidth = -1,
                             std::string open = {}, std::string close = {}, int minWidth = 1,
                             bool truncateAtStart = false, bool ignoreForLineComparisons = false,
                             std::optional<std::string> separatorBefore = {}, bool invisible = false,
                             std::optional<std::string> zeroRepresentation = {}, ToStringFunction customToString = {});
    DebugTable& AddFloatColumn(std::string name, std::string format = "N2", bool header = true, int maxWidth = -1,
                               std::string open = {}, std::string close = {}, int minWidth = 1,
                               bool truncateAtStart = false, bool ignoreForLineComparisons = false,
                               std::optional<std::string> separatorBefore = {}, bool invisible = false,
                               std::optional<std::string> zeroRepresentation = "-  ",
                               ToStringFunction customToString = {});
    DebugTable& AddVectorColumn(std::string name, std::string format = "N2", bool header = true, int maxWidth = -1,
                                std::string open = " \u2591 ", std::string close = " \u2591 ", int minWidth = 1,
                                bool truncateAtStart = false, bool ignoreForLineComparisons = false,
                                std::optional<std::string> separatorBefore = {}, bool invisible = false,
                                std::optional<std::string> zeroComponentRepresentation = {},
                                std::optional<std::string> zeroVectorRepresentation = {},
                                std::string subColumnGap = " ", bool magnitudeColumn = false,
                                ToStringFunction customToString = {});

    // Throws when there are more cells than columns.
    DebugTable& AddRow(std::vector<Value> cells);
    DebugTable& AddRow(Ref<SceneObject> context, std::vector<Value> cells);
    DebugTable& AddMessageRow(std::string message, std::vector<Value> cells = {});

    int rowCount() const { return static_cast<int>(_rows.size()); }

    // Of the same kind, with equal cells in every column that counts for comparisons.
    bool RowsAreSimilar(const Row& a, const Row& b, bool log = false) const;

    // In insertion order, with similar lines folded.
    std::string ToString();
    // `totalLines` receives the number of lines written.
    std::string ToString(int& totalLines, const std::optional<std::string>& sortColumnName = {},
                         SortOrder order = SortOrder::Ascending, bool collapseSimilarLines = true);

    // Puts the text of ToString on the system's clipboard.
    void OutputToClipboard(const std::optional<std::string>& sortColumnName = {},
                           SortOrder order = SortOrder::Ascending, bool collapseSimilarLines = true);
    // Writes one line a row to standard output, ordered by the column of that name, which must be the name of
    // exactly one (throws otherwise). Only a run without a window writes anything.
    void OutputToConsole(const std::string& sortColumnName, SortOrder order = SortOrder::Ascending,
                         const std::optional<std::string>& separator = ", ");

    std::string columnSeparator;
    std::optional<std::string> title;
    int repeatHeadersAfterCollapsedLinesMinRows = -1;  // Below 0: never.

private:
    DebugTable& AddColumn(std::unique_ptr<Column> column);
    DebugTable& AppendRow(std::unique_ptr<Row> row);
    std::string HeaderBlock(int& lines);
    std::vector<Row*> OrderedRows(const std::optional<std::string>& sortColumnName, SortOrder order) const;

    Columns _columns;
    std::vector<std::unique_ptr<Row>> _rows;
};

}  // namespace tsr
