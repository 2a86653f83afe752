/*
 * Keeps one pointer, not owned, to the implementer; SetAnswer must run before the first Get, and
 * setting null makes Get throw again.
 */
#include "save/player_reports.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit PlayerReports* theReports = nullptr;

}  // namespace

PlayerReports& PlayerReports::Get() {
    if (!theReports) {
        throw std::logic_error("a report of the player's record with nobody to answer it");
    }
    return *theReports;
}

void PlayerReports::SetAnswer(PlayerReports* answer) {
    theReports = answer;
}

}  // namespace tsr
