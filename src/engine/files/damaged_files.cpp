/*
 * Keeps one process-wide list of kinds without duplicates; Take hands it over and leaves it empty,
 * so a kind can be noted again afterwards.
 */
#include "engine/files/damaged_files.h"

#include <algorithm>
#include <utility>

namespace tsr::engine {
namespace {

std::vector<std::string>& Noted() {
    static std::vector<std::string> noted;
    return noted;
}

}  // namespace

void DamagedFiles::Note(std::string_view kind) {
    if (std::ranges::find(Noted(), kind) == Noted().end()) {
        Noted().emplace_back(kind);
    }
}

std::vector<std::string> DamagedFiles::Take() {
    return std::exchange(Noted(), {});
}

}  // namespace tsr::engine
