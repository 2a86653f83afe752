#include "save/player_reports.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit PlayerReports* theAnswer = nullptr;

}  // namespace

PlayerReports& PlayerReports::Get() {
    if (!theAnswer) {
        throw std::logic_error("a report of the player's record with nobody to answer it");
    }
    return *theAnswer;
}

void PlayerReports::SetAnswer(PlayerReports* answer) {
    theAnswer = answer;
}

}  // namespace tsr
