// Stands in for the main menu, the story's missions and the choice of a team until those exist: a fixed road of
// battles, fought with loaned heroes. Its stops and heroes are written in "ui/unbuilt/skirmish_road".

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/settings/environment_manager.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "core/clips/simple_animator.h"
#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// Fight fills three numbered sets of fields from team[0] to team[2], so this number cannot change
// without changing Fight too.
constexpr int kTeamSize = 3;
// Progress is saved under these names: renaming one makes saved progress read as if it had never
// been written.
constexpr std::string_view kStopsWonKey = "SkirmishRoad.StopsWon";
constexpr std::string_view kStopKey = "SkirmishRoad.Stop";

// Slot 1 gives "SkirmishRoad.Hero1". OnLoad and ShowAndSave both build the key here, so they agree
// on it.
std::string HeroKey(int slot) {
    return fmt::format("SkirmishRoad.Hero{}", slot);
}

// A slot past the end gives an empty name, which lets a stop list fewer than three foes.
std::string NameAt(const std::vector<std::string>& names, int slot) {
    return IsValidIndex(names, slot) ? names[slot] : std::string();
}

}  // namespace

// One battle of the road: what Fight copies into the game state, and the animator that shows the
// stop as chosen, open or locked.
class SkirmishStop : public Component {
public:
    std::vector<std::string> foes;
    // A fixed starting board, row by row, or none: the first stop's lets the tutorial force its first swap.
    std::vector<HString> tileSetup;
    // Given to all three abilities of each foe.
    int abilityLevel = 1;
    std::string scenery;
    Ref<SimpleAnimator> thisAnimator;

private:
    TSR_REFLECTED(SkirmishStop);
};

// A hero who can be loaned. The team refers to heroes by their index in the window's list, so
// reordering that list changes who a saved team means.
class SkirmishHero : public Component {
public:
    std::string identifier;
    Ref<SimpleAnimator> thisAnimator;

private:
    TSR_REFLECTED(SkirmishHero);
};

// Lets the player pick a stop and a team, starts the battle and, when loaded again afterwards,
// takes its result. Progress outlives the window through Preferences alone, so each change ends in
// ShowAndSave.
class UISkirmishRoad : public Window {
public:
    void OnLoad() override;

private:
    TSR_REFLECTED(UISkirmishRoad);

    void TakeResult();
    void ChooseStop(int index);
    // The hero who has been in the team longest makes room.
    void ChooseHero(int index);
    void Fight();
    void ShowAndSave();

    std::vector<Ref<SkirmishStop>> stops;
    std::vector<Ref<SkirmishHero>> heroes;
    Ref<SimpleAnimator> outcome;

    // Runs from 0 to the number of stops, and so is also the index of the first stop not yet won,
    // until all are.
    int stopsWon = 0;
    int chosenStop = 0;
    // Indexes into heroes, the longest-serving first; holds kTeamSize entries once OnLoad has run.
    std::vector<int> team;
};

TSR_TYPE(SkirmishStop, Component) {
    TSR_FIELD(foes);
    TSR_FIELD(tileSetup);
    TSR_FIELD(abilityLevel);
    TSR_FIELD(scenery);
    TSR_FIELD(thisAnimator);
}

TSR_TYPE(SkirmishHero, Component) {
    TSR_FIELD(identifier);
    TSR_FIELD(thisAnimator);
}

// The progress members are left out of the description because OnLoad reads them from Preferences.
TSR_TYPE(UISkirmishRoad, Window) {
    TSR_FIELD(stops);
    TSR_FIELD(heroes);
    TSR_FIELD(outcome);
    TSR_METHOD(ChooseStop);
    TSR_METHOD(ChooseHero);
    TSR_METHOD(Fight);
}

// Restores the progress first, because TakeResult credits the win to the restored chosenStop, and
// saves last, so that the win is kept. Needs at least one stop and one hero, since std::clamp
// requires a low bound no higher than the high one.
void UISkirmishRoad::OnLoad() {
    stopsWon = std::clamp(Preferences::GetInt(kStopsWonKey), 0, Count(stops));
    // With 5 stops all won, stopsWon is 5 but the highest stop to choose is 4; with 2 won it is 2,
    // the next one to win.
    chosenStop = std::clamp(Preferences::GetInt(kStopKey), 0, std::min(stopsWon, Count(stops) - 1));
    team.clear();
    for (int slot = 0; slot < kTeamSize; ++slot) {
        // Without a saved team, slots 0, 1 and 2 take heroes 0, 1 and 2.
        team.push_back(std::clamp(Preferences::GetInt(HeroKey(slot), slot), 0, Count(heroes) - 1));
    }
    TakeResult();
    ShowAndSave();
}

void UISkirmishRoad::TakeResult() {
    // Reading the result also resets it to Unknown, so one win counts once even if the window
    // loads again without a battle between.
    const BattleResult result =
        std::exchange(Deref(GameStateData::GetInstance()).gameBoardBattleResult, BattleResult::Unknown);
    if (result == BattleResult::Win) {
        // The maximum keeps a replay from lowering progress: with 3 won, winning stop 0 again
        // gives max(3, 1) = 3.
        stopsWon = std::max(stopsWon, chosenStop + 1);
        outcome->GotoAndPlayByLabel(chosenStop + 1 == Count(stops) ? "finished" : "won");
        // Moves on only after the label was picked from the stop just fought. On the last stop the
        // choice stays where it is.
        chosenStop = std::min(chosenStop + 1, Count(stops) - 1);
    } else {
        outcome->GotoAndPlayByLabel(result == BattleResult::Lose ? "lost" : "none");
    }
}

// The index must lie within stops: Fight uses it unchecked.
void UISkirmishRoad::ChooseStop(int index) {
    chosenStop = index;
    ShowAndSave();
}

// Team {0, 1, 2} with hero 4 chosen becomes {1, 2, 4}, so the others move down a slot. Choosing a
// hero already in the team changes nothing, which keeps the three distinct.
void UISkirmishRoad::ChooseHero(int index) {
    if (std::ranges::find(team, index) == team.end()) {
        team.erase(team.begin());
        team.push_back(index);
        ShowAndSave();
    }
}

// Writes the whole battle into the shared game state, then asks for the transition. Saves nothing
// itself: the chosen stop was already saved when it was chosen or loaded.
void UISkirmishRoad::Fight() {
    const SkirmishStop& stop = *stops[chosenStop];
    GameStateData& state = Deref(GameStateData::GetInstance());

    state.gameBoardLoanedCharacterIdentifier0 = heroes[team[0]]->identifier;
    state.gameBoardLoanedCharacterIdentifier1 = heroes[team[1]]->identifier;
    state.gameBoardLoanedCharacterIdentifier2 = heroes[team[2]]->identifier;
    state.gameBoardLoanedCharacterEffectiveLevelOverrides.assign(kTeamSize, 1);
    state.gameBoardLoanedCharacter0AbilityLevels = state.gameBoardLoanedCharacter1AbilityLevels =
        state.gameBoardLoanedCharacter2AbilityLevels = {1, 1, 1};
    state.gameBoardLoanedCharacter0AbilityStartingSetIndexes =
        state.gameBoardLoanedCharacter1AbilityStartingSetIndexes =
            state.gameBoardLoanedCharacter2AbilityStartingSetIndexes = {0, 0, 0};

    state.gameBoardTileSetup = stop.tileSetup;
    // All three foes are written each time, so a stop with one foe clears the other two left by an
    // earlier battle.
    state.gameBoardEnemyCharacter0 = NameAt(stop.foes, 0);
    state.gameBoardEnemyCharacter1 = NameAt(stop.foes, 1);
    state.gameBoardEnemyCharacter2 = NameAt(stop.foes, 2);
    state.gameBoardEnemyCharacter0AbilityLevels = state.gameBoardEnemyCharacter1AbilityLevels =
        state.gameBoardEnemyCharacter2AbilityLevels = std::vector(3, stop.abilityLevel);

    EnvironmentManager& environments = Deref(EnvironmentManager::GetInstance());
    const EnvironmentType environment = EnvironmentManager::GetEnvironmentTypeForCurrentMission();
    const FilePath scenery = FilePath::Create(stop.scenery, TextureType::Environment);
    // Foreground and board background get the same picture, under the environment type that the
    // current mission resolves to.
    environments.eoGameStateFG.GetOrAdd(environment) = scenery;
    environments.eoGameBoardBG.GetOrAdd(environment) = scenery;

    // Comes last, so that the battle it leads to finds the state complete.
    UIManager::TriggerTransition("StartSkirmish");
}

void UISkirmishRoad::ShowAndSave() {
    for (int i = 0; i < Count(stops); ++i) {
        // With 2 stops won and stop 1 chosen, stops 0 and 2 show open, 1 chosen and 3 onward
        // locked.
        stops[i]->thisAnimator->GotoAndPlayByLabel(i == chosenStop ? "chosen" : i <= stopsWon ? "open" : "locked");
    }
    for (int i = 0; i < Count(heroes); ++i) {
        heroes[i]->thisAnimator->GotoAndPlayByLabel(std::ranges::find(team, i) != team.end() ? "chosen" : "open");
    }

    Preferences::SetInt(kStopsWonKey, stopsWon);
    Preferences::SetInt(kStopKey, chosenStop);
    for (int slot = 0; slot < kTeamSize; ++slot) {
        Preferences::SetInt(HeroKey(slot), team[slot]);
    }
    Preferences::Save();
}

}  // namespace tsr
