// How the automated play-tester drives the team selection: it heals and unlocks what a run needs, fills the slots
// that ask for a hero, then presses the screen's buttons by weight.

#include <memory>
#include <vector>

#include "app/ui/auto_game_test.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/comics/roster/character_portrait_filtered_list.h"
#include "screens/comics/roster/character_portrait_list.h"
#include "screens/missions/team_select/battle_team_select.h"
#include "screens/missions/team_select/battle_team_slots.h"

namespace tsr {
namespace {

// Only the ratio of the two matters when reading them: Fight weighs 7.5 times as much as the back
// button (1.875 / 0.25).
constexpr float kFightWeight = 1.875f;
constexpr float kTeamSelectBackWeight = 0.25f;

}  // namespace

// The map is keyed by raw button pointers, which cannot tell when a button is gone, so a parallel
// list of Refs stands guard: one null Ref there makes the whole cache stale. Both containers are
// cleared and refilled together and must stay in step. The result refers to the member, so a later
// call may change what an earlier caller holds.
const IAutoGameTestController::Weights& BattleTeamSelect::GetMenuWeightingDictionary() {
    const bool stale =
        std::ranges::any_of(cachedWeightingButtons, [](const Ref<TSRButton>& button) { return !button; });
    if (stale || cachedWeightingButtons.empty()) {
        cachedWeightingItems.clear();
        cachedWeightingButtons.clear();
        if (btnFight) {
            cachedWeightingItems[btnFight.Get()] = kFightWeight;
            cachedWeightingButtons.push_back(btnFight);
        }
        // A button that is absent gets no entry. If both are absent the list stays empty, and the
        // next call tries the rebuild again.
        if (btnBack) {
            cachedWeightingItems[btnBack.Get()] = kTeamSelectBackWeight;
            cachedWeightingButtons.push_back(btnBack);
        }
    }
    return cachedWeightingItems;
}

void BattleTeamSelect::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    // AutoGameTestRecordingData and OnPostAutoGameTest hand out references to this object, so one
    // taken before this call must not be used after it.
    recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

// Runs as a coroutine: the preparation up to the main loop happens once, then each pass picks a
// slot, scrolls the roster and presses one button. It ends when the screen is gone or inactive, or
// when no button can be found for too long.
Routine BattleTeamSelect::AutoGameTestLoop() {
    // Counts down the passes that find no button over the whole run; a successful press does not
    // refill it.
    int budget = MAX_LOOPS_BEFORE_NO_BUTTON_BAIL_OUT;
    co_await WaitSeconds(1);
    // The screen can be destroyed while the routine is suspended, so inside the loop this Ref is
    // tested after a wait before members are touched again.
    const Ref<BattleTeamSelect> self = this;
    PlayerData& player = CurrentPlayer();

    // Heroes who can fight: all are healed when none is whole, and a pack is given for each downed one in the team.
    const ComicManager* comics = ComicManager::GetInstance();
    std::vector<std::shared_ptr<CharacterProgressData>> owned;
    for (const std::shared_ptr<ComicCharacter>& comic :
         comics ? comics->CopyCharacterComicList() : std::vector<std::shared_ptr<ComicCharacter>>()) {
        // Comics without progress data are left out here, which is why the lambda and the loop
        // below may dereference each entry unchecked.
        if (const std::shared_ptr<CharacterProgressData> progress =
                comic ? comic->GetCharacterProgressData() : nullptr) {
            owned.push_back(progress);
        }
    }
    // One hero at full health is enough to skip the healing. With no heroes at all the test is
    // true as well, and the loop simply has nothing to do.
    if (std::ranges::none_of(owned, [](const auto& progress) { return progress->IsAtMaxHealth(); })) {
        for (const std::shared_ptr<CharacterProgressData>& progress : owned) {
            progress->ApplyHealthPack();
        }
    }
    const int downed = static_cast<int>(teamSlots->GetDownedCharacterInfos().size());
    if (downed > 0) {
        player.AddHealthPacks(downed, true);
    }
    // A slot that asks for heroes whom the roster lacks gets one of each hero, and the screen starts again.
    if (const auto& requirements = teamSlots->GetRequirements()) {
        for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
            const BattleTeamSelectSlotRequirement* requirement =
                BattleTeamSelectSlotRequirement::GetRequirementAt(*requirements, slot);
            // Allowed categories hold for the whole team, so with them slot 0 already passes.
            // Otherwise the first slot with a required level counts: levels 0, 0 and 5 skip slots
            // 0 and 1 and stop at slot 2. The break below means the roster is checked at most
            // once.
            if (!requirements->hasAllowedCategories && !(requirement && requirement->requiredDisplayLevel > 0)) {
                continue;
            }
#if TSR_DEVELOPER
            // Unlocking the whole roster is a cheat, which release builds do not carry.
            int unlocked = 0;
            for (const CharacterPortraitList::Ptr& entry : characterPortraitList->GetData()) {
                unlocked += entry && !entry->IsLocked() ? 1 : 0;
            }
            // Two unlocked heroes for three slots lead to the unlock; three for three leave the
            // roster alone.
            if (unlocked < requirements->slotCount) {
                player.UnlockAllCharacters();
                OnLoad();
            }
#endif
            break;
        }
    }

    while (self && Object().ActiveInHierarchy()) {
        // Waiting behind a loading screen costs nothing from the budget.
        if (IsShowingLoadingScreen()) {
            co_await NextFrame();
            continue;
        }
        co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
        if (!self) {
            co_return;
        }
        // Three picks follow in rising priority, and the last one made stands: an empty slot, then
        // a slot lacking its required hero, then a downed hero. With slot 1 empty and the hero in
        // slot 0 downed, slot 0 ends up selected.
        for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
            if (teamSlots->IsSlotEmpty(slot)) {
                teamSlots->SelectSlot(slot);
                break;
            }
        }
        if (const int missing = teamSlots->GetMissingRequiredCharacterSlot(); missing >= 0) {
            teamSlots->SelectSlot(missing);
        }
        if (const int first = teamSlots->GetFirstDownedCharacterIdx(); first >= 0) {
            teamSlots->SelectSlot(first);
        }
        characterPortraitScroller->ScrollToRandomItem();
        std::vector<TSRButton*> actions = GetSortedPossibleActionsForSceneObject(
            &Object(), nullptr, nullptr, GetMenuWeightingDictionary(), DEFAULT_MIN_PRIORITY_RANDOMIZE,
            DEFAULT_MAX_PRIORITY_RANDOMIZE, nullptr);
        // The raw pointers in the list are used only before the next wait; the chosen button is
        // kept as a Ref because it may disappear between its selection and its submit.
        const Ref<TSRButton> button = AutoGameTestManager::GetFirstValidSelectableFromList(actions);
        if (button) {
            button->Select();
            co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
            if (button) {
                button->OnSubmit();
            }
            co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
            co_await NextFrame();
        } else if (budget > 0 && IsTop()) {
            // An idle pass is tolerated only while this screen is on top. If something else covers
            // it, or the budget has reached zero, the routine ends.
            --budget;
            co_await NextFrame();
        } else {
            co_return;
        }
    }
}

}  // namespace tsr
