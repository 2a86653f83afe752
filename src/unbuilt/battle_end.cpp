/*
 * Defines the comic reward and event score steps of the battle end screen as bodies holding just
 * the TSR_UNBUILT marker. None of them calls another, so no order of steps is set here.
 */
#include "missions/screens/battle_end/battle_end_sp.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

// The comic rewards of a battle.
void UIBattleEndSP::LoadComicRewards() {
    TSR_UNBUILT();
}

void UIBattleEndSP::UpdateComicRewardDisplay(int) {
    TSR_UNBUILT();
}

void UIBattleEndSP::SetupForComicStoreReward() {
    TSR_UNBUILT();
}

// Makes no call to a base class version of this method.
void UIBattleEndSP::OnEnterState(UIState*, UIState*, bool) {
    TSR_UNBUILT();
}

void UIBattleEndSP::UpdateNextReward() {
    TSR_UNBUILT();
}

// Belongs to BattleEndSP, a different class from the UIBattleEndSP of its neighbours.
void BattleEndSP::ShowNextComicReward() {
    TSR_UNBUILT();
}

// The event's score and its tally.
void UIBattleEndSP::AddEventInfo(const std::shared_ptr<Leaderboard>&, bool) {
    TSR_UNBUILT();
}

// The shared pointer comes by const reference, so the call alone takes no share in the
// leaderboard's ownership.
void UIBattleEndSP::SetupEventRewardInfo(const std::shared_ptr<Leaderboard>&, int, int, bool, int) {
    TSR_UNBUILT();
}

void UIBattleEndSP::WaitForScore() {
    TSR_UNBUILT();
}

void UIBattleEndSP::UpdateWaitForScore() {
    TSR_UNBUILT();
}

}  // namespace tsr
