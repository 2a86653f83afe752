/*
 * Stores the debug table's layout options on construction; the column, row and output calls hold
 * the TSR_UNBUILT marker and store nothing.
 */
#include "app/commands/debug_table.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

// The strings are taken by value and moved into place, which spares a second copy. Within the
// initialisers the bracketed names mean the parameters, which hide the members of the same name.
DebugTable::DebugTable(std::string columnSeparator, int repeatHeadersAfterCollapsedLinesMinRows,
                       std::optional<std::string> title)
    : columnSeparator(std::move(columnSeparator)),
      title(std::move(title)),
      repeatHeadersAfterCollapsedLinesMinRows(repeatHeadersAfterCollapsedLinesMinRows) {}

// Returns the table itself, as do AddIntColumn and AddRow, so that calls can be chained.
DebugTable& DebugTable::AddColumn(std::string, bool, int, std::string, std::string, int, bool, bool,
                                  std::optional<std::string>, bool, bool, ToStringFunction) {
    TSR_UNBUILT();
    return *this;
}

DebugTable& DebugTable::AddIntColumn(std::string, std::string, bool, int, std::string, std::string, int, bool, bool,
                                     std::optional<std::string>, bool, std::optional<std::string>, ToStringFunction) {
    TSR_UNBUILT();
    return *this;
}

DebugTable& DebugTable::AddRow(std::vector<Value>) {
    TSR_UNBUILT();
    return *this;
}

void DebugTable::OutputToClipboard(const std::optional<std::string>&, SortOrder, bool) {
    TSR_UNBUILT();
}

}  // namespace tsr
