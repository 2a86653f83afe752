#include "support/engine/loaded_copy.h"

#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "support/engine/temp_folder.h"

namespace tsr {
namespace {

// The exit of a declined copy; the runner reads the report, not this.
constexpr int kDeclined = 75;

struct CopyState {
    std::optional<LoadedCopy::Preparation> offered;
    LoadedCopy::Report* report = nullptr;
    pid_t copy = 0;
    std::string loadedKind;  // Empty in a fresh copy.
};

CopyState& TheCopyState() {
    static CopyState& state = *new CopyState;
    return state;
}

// Not in a copy that the test made of its own.
bool InRunnersCopy() {
    const CopyState& state = TheCopyState();
    return state.report && state.copy == getpid();
}

[[noreturn]] void Decline() {
    // Nothing here is the test's: no destructor, no buffered output. What it made on disk goes with it.
    TempFolder::RemoveThoseMadeHere();
    _exit(kDeclined);
}

}  // namespace

void LoadedCopy::Offer(Preparation preparation) {
    TheCopyState().offered = std::move(preparation);
}

const LoadedCopy::Preparation* LoadedCopy::Offered() {
    const CopyState& state = TheCopyState();
    return state.offered ? &*state.offered : nullptr;
}

void LoadedCopy::BeginCopy(Report& report, std::string_view loadedKind) {
    CopyState& state = TheCopyState();
    state.report = &report;
    state.copy = getpid();
    state.loadedKind = loadedKind;
    report.taken = false;
    report.kindBytes = 0;
}

bool LoadedCopy::Waiting() {
    const CopyState& state = TheCopyState();
    return InRunnersCopy() && !state.loadedKind.empty() && !state.report->taken;
}

bool LoadedCopy::Take(std::string_view kind) {
    if (!InRunnersCopy()) {
        return false;
    }
    CopyState& state = TheCopyState();
    if (Waiting() && kind == state.loadedKind) {
        state.report->taken = true;
        return true;
    }
    if (state.report->kindBytes == 0 && kind.size() <= Report::kMostKindBytes) {
        std::memcpy(state.report->kind, kind.data(), kind.size());
        state.report->kindBytes = kind.size();
    }
    if (Waiting()) {
        Decline();
    }
    return false;
}

void LoadedCopy::DeclineIfWaiting() {
    if (Waiting()) {
        Decline();
    }
}

}  // namespace tsr
