#include "app/commands/debug_table.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void DebugTable::AddColumn(std::string) {
    TSR_UNBUILT();
}

void DebugTable::AddIntColumn(std::string) {
    TSR_UNBUILT();
}

void DebugTable::AddRow(std::vector<Cell>) {
    TSR_UNBUILT();
}

void DebugTable::OutputToClipboard() const {
    TSR_UNBUILT();
}

}  // namespace tsr
