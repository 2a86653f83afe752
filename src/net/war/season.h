#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tsr {

namespace Season {

// Two alliances' fight, as the server keeps it. Its key for the second ends in a space.
struct Offensive {
    std::string guid;
    std::string stage;
    std::string allianceOne;
    std::string allianceTwo;
    std::vector<std::string> players;
    int domainMap = 0;
};

}  // namespace Season

// An operation, as the server keeps it.
struct Operation {
    std::string guid;
    std::string schedule;
    std::vector<std::string> alliances;
    std::string seasonBuff;
};

// One round of an operation.
struct OffensiveStage {
    std::optional<Operation> operation;
    int stageNumber = 0;
};

}  // namespace tsr
