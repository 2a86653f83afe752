#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tsr {

// Lays rows of values out as aligned plain text, for developers.
class DebugTable {
public:
    using Cell = std::variant<std::string, int64_t>;

    explicit DebugTable(std::string title) : title(std::move(title)) {}

    void AddColumn(std::string name);
    void AddIntColumn(std::string name);
    void AddRow(std::vector<Cell> cells);
    void OutputToClipboard() const;

private:
    std::string title;
};

}  // namespace tsr
