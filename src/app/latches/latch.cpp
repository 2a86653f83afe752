/*
 * Counts down named conditions and runs Execute() from within the Trigger() call that removes the
 * last one.
 */
#include "app/latches/latch.h"

#include <algorithm>

namespace tsr {

ELatchStatus Latch::Trigger(std::string_view condition) {
    if (status == ELatchStatus::LatchClosed || status == ELatchStatus::LatchError) {
        return status;
    }
    status = ELatchStatus::LatchOpen;
    std::erase(conditions, condition);
    if (conditions.empty()) {
        // Closed before Execute(), so a Trigger() made from inside it returns at once instead of
        // running the work twice.
        status = ELatchStatus::LatchClosed;
        Execute();
    }
    return status;
}

void Latch::Require(std::string_view condition) {
    if (status == ELatchStatus::LatchError) {
        return;
    }
    if (status == ELatchStatus::LatchClosed) {
        // This is the base overload: a derived Reset() isn't run, and its stored data stays.
        Reset({});
    }
    if (!Check(condition)) {
        conditions.emplace_back(condition);
    }
}

bool Latch::Check(std::string_view condition) const {
    return std::ranges::find(conditions, condition) != conditions.end();
}

void Latch::Reset(std::vector<std::string> newConditions) {
    conditions = std::move(newConditions);
    status = ELatchStatus::LatchNew;
}

}  // namespace tsr
