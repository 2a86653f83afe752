/*
 * Answers yes-or-no questions about what the player is looking at and what the battle allows.
 * Evaluate reads live screens, the UI state machine, the battle flow, managers and player data
 * afresh at each call and stores no result. A screen that is not live makes the conditions that
 * ask it false. RecheckEvents names the script events on which an answer should be asked again, so
 * an Evaluate that starts to read something new may need a further event there. The tables at the
 * end bind the configurable fields to their data keys.
 */
#include "triggers/conditions/screen_conditions.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/board/tile_frozen_type.h"
#include "battle/flow/battle_flow.h"
#include "comics/comic_manager.h"
#include "content/records/color_type.h"
#include "content/records/script_events.h"
#include "content/records/team_type.h"
#include "content/records/tile_sub_type.h"
#include "content/records/ui_names.h"
#include "core/values/tile_type.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "triggers/quests/quest_screen_queries.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

using namespace ScriptEventComparatorConstants;

// The screens' state machine.
bool InGameScreensState(std::string_view state, bool considerPendingTransitions, bool requireInput = true) {
    // Fixes the machine, so callers give only the state. Conditions without a field for pending
    // transitions pass false themselves.
    return InUIStateGameCondition::InUIState(UIMachine::kGameScreens, state, considerPendingTransitions, requireInput);
}

const GameStateData* State() {
    return GameStateData::GetInstance();
}

// A mission that the game state names, and that is the condition's.
bool IsNamedMission(const std::string& stateMission, const HString& missionId) {
    // The emptiness test matters when both are empty: without it, a condition with no mission
    // would match a state with no mission. An empty missionId therefore matches nothing here.
    return !stateMission.empty() && stateMission == missionId.ToString();
}

template <class T>
bool IsEmptyOrHolds(const std::shared_ptr<std::vector<T>>& list, T value) {
    // For lists that narrow a choice: null and empty both mean no restriction.
    return !list || list->empty() || std::ranges::find(*list, value) != list->end();
}

template <class T>
bool Holds(const std::shared_ptr<std::vector<T>>& list, T value) {
    // For lists that forbid: null and empty both forbid nothing, the reverse of the helper above.
    return list && std::ranges::find(*list, value) != list->end();
}

// The viewed character's instance, when the character information view is the top window.
const CharacterInfoConditionScreen* TopCharacterInfo() {
    const CharacterInfoConditionScreen* screen = CharacterInfoConditionScreen::Live();
    // A live view covered by another window gives null, so it does not count as being viewed.
    return screen && screen->IsTop() ? screen : nullptr;
}

bool IsComicBeingViewed() {
    const GameStateData* state = State();
    // True also proves that the state exists and the id is set, which
    // CharacterCanLevelUpGameCondition relies on before it dereferences both.
    return state && state->comicInfoComicInstanceID.has_value();
}

// The viewed character shows the ability's upgrade mark.
bool ViewedCharacterCanUpgrade(int abilityIndex) {
    const CharacterInfoConditionScreen* screen = TopCharacterInfo();
    // The screen alone is not enough: a comic must be set in the game state before the ability's
    // mark is asked for.
    return screen && IsComicBeingViewed() && screen->ShouldShowAbilityBreadCrumb(abilityIndex);
}

// The ability in the viewed popup can be upgraded.
bool ViewedAbilityCanUpgrade() {
    const CharacterInfoConditionScreen* screen = TopCharacterInfo();
    return screen && screen->CanUpgradeCurrentAbilityInPopup();
}

const BattleBoardConditionView* BoardView() {
    return BattleBoardConditionView::Live();
}

// The board is valid: its view exists and a battle runs on it.
const BattleFlow* ValidBoard() {
    // The result can be null, so it must be tested before use. Conditions that ask BattleFlow
    // directly skip the test for the view.
    return BoardView() && BattleFlow::IsValid() ? BattleFlow::Current() : nullptr;
}

// The caller decides what open means, since the portrait panel and the landscape hover are asked
// separately but share the displayed tile and the filter.
bool ShownTilePasses(const TileConditionFilter& filter, bool open) {
    const BattleBoardConditionView* view = BoardView();
    if (!view || !open) {
        return false;
    }
    const std::optional<BattleBoardConditionView::DisplayedTile> tile = view->GetDisplayedTile();
    // An open panel with no displayed tile fails, even under a filter without restrictions.
    return tile && filter.Passes(*tile);
}

}  // namespace

// --- Screens ---

bool InBattleEndComicAwardGameCondition::Evaluate() {
    const GameStateData* state = State();
    return InGameScreensState(UIStateId::kBattleEndSPComicInfo, ConsiderPendingTransitions) && state &&
           IsNamedMission(state->battleEndSPCompletedMission, MissionID);
}

bool InBattleEndPointsTotalGameCondition::Evaluate() {
    const BattleEndConditionScreen* screen = BattleEndConditionScreen::Live();
    const GameStateData* state = State();
    // The live screen stands in for a UI state test here, so pending transitions play no part. The
    // screen is asked last, once the mission is known to match.
    return screen && state && IsNamedMission(state->battleEndSPCompletedMission, MissionID) &&
           screen->AdvancedToEventTally();
}

RecheckEventSet InBattleEndPointsTotalGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnEventTallyReachedScriptEvent});
}

bool InLeaderboardViewGameCondition::Evaluate() {
    const QuestScreenQueries* screens = QuestScreenQueries::Get();
    std::vector<std::string> shown;
    // The list must be open before any names are compared.
    if (!screens || !screens->IsLeaderboardListOpen(shown)) {
        return false;
    }
    const EventsManager* events = EventsManager::GetInstance();
    // An unset list matches nothing, unlike the tile filters, where an unset list lets everything
    // through.
    if (!events || !Leaderboards) {
        return false;
    }
    const std::vector<std::string> displaying = events->GetDisplayingChapterNames();
    // One shared name is enough: with chapters A and B displaying and Leaderboards holding B and
    // C, the answer is true. An empty list on either side gives false.
    return std::ranges::any_of(displaying, [this](const std::string& name) {
        return std::ranges::find(*Leaderboards, name) != Leaderboards->end();
    });
}

bool InMainMenuTilesGameCondition::Evaluate() {
    const MainMenuConditionScreen* menu = MainMenuConditionScreen::Live();
    // The state alone does not settle it, because the main menu can show the chapter selection in
    // place of its tiles.
    return InGameScreensState(UIStateId::kMainMenu, ConsiderPendingTransitions) && menu && menu->TilesVisible();
}

RecheckEventSet InMainMenuTilesGameCondition::RecheckEvents() {
    // Switching between tiles and chapter selection can leave the UI state as it is, hence the
    // menu's own event.
    return WithUIStateEvents({kOnMainMenuStateChangedScriptEvent});
}

bool InMetagameMapGameCondition::Evaluate() {
    const GameStateData* state = State();
    // While the map is set to show its intro it does not count as open. A missing flag, or a
    // missing game state, reads as no intro.
    if (!InGameScreensState(UIStateId::kMetagameMap, ConsiderPendingTransitions) ||
        (state && state->metagameMapWillShowIntro.value_or(false))) {
        return false;
    }
    // No chapter means any chapter, and this returns before player data is needed. With a chapter
    // set, player data that is not loaded gives false.
    if (ChapterID.IsEmpty()) {
        return true;
    }
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    return player && player->GetChapterName() == ChapterID.ToString();
}

RecheckEventSet InMetagameMapGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnMainMenuStateChangedScriptEvent});
}

bool InMetagameMapIntroMessageGameCondition::Evaluate() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // There is no shortcut for an empty ChapterID as in InMetagameMapGameCondition: it is compared
    // with the player's chapter name like any other value.
    return InGameScreensState(UIStateId::kMetagameMapIntroMessage, ConsiderPendingTransitions) && player &&
           player->GetChapterName() == ChapterID.ToString();
}

bool InMetagameMapPinInfoGameCondition::Evaluate() {
    const MetagameMapConditionScreen* map = MetagameMapConditionScreen::Live();
    // An empty MissionID asks for any pin, so it is passed on as it is and not sent through
    // IsNamedMission, which would refuse it.
    return InGameScreensState(UIStateId::kMetagameMap, ConsiderPendingTransitions) && map &&
           map->IsPinInfoOpenFor(MissionID.ToString());
}

RecheckEventSet InMetagameMapPinInfoGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnMetagameMapStateChangedScriptEvent});
}

bool InQuestTabGameCondition::Evaluate() {
    const QuestManagementConditionScreen* quests = QuestManagementConditionScreen::Live();
    // The selected tab is read only while the quest state is active and its screen is live.
    return InGameScreensState(UIStateId::kQuestManagement, ConsiderPendingTransitions) && quests &&
           quests->GetSelectedTab() == Tab;
}

RecheckEventSet InQuestTabGameCondition::RecheckEvents() {
    // A tab can change within the same UI state, so button clicks prompt the recheck.
    return WithUIStateEvents({kOnButtonClickedScriptEvent});
}

bool InTeamSelectGameCondition::Evaluate() {
    const GameStateData* state = State();
    // Compares with the mission of the game board, not the completed one that the battle end
    // conditions use. An empty MissionID gives false.
    return InGameScreensState(UIStateId::kBattleTeamSelect, ConsiderPendingTransitions) && state &&
           IsNamedMission(state->gameBoardMission, MissionID);
}

bool SellingCharacterGameCondition::Evaluate() {
    // Pending transitions are not considered: the confirmation has to be the current state.
    if (!InGameScreensState(UIStateId::kRewardsCacheSellConfirmation, false)) {
        return false;
    }
    const GameStateData* state = State();
    // The pending comic must be a character's before its recruit group is looked up; other comics
    // and an empty id end here.
    if (!state || state->UIRewardsCachePendingSellComicID.empty() ||
        !ComicManager::IsCharComic(state->UIRewardsCachePendingSellComicID)) {
        return false;
    }
    return ComicManager::TryGetRecruitGroupForComicID(state->UIRewardsCachePendingSellComicID) ==
           CharacterId.ToString();
}

// One slot that passes is enough. With no filled slot the answer is false, whichever comparison is
// configured.
bool TeamSelectCharacterHealthIsGameCondition::Evaluate() {
    const TeamSelectConditionScreen* teamSelect = TeamSelectConditionScreen::Live();
    if (!teamSelect) {
        return false;
    }
    for (int slot = 0; slot < 3; ++slot) {
        int current = 0;
        int maximum = 0;
        if (!teamSelect->GetCurrentAndMaxHealth(slot, current, maximum)) {
            // An empty slot is skipped, not treated as zero percent, which a test for low health
            // would otherwise accept.
            continue;
        }
        // The product is taken in 64 bits: a health of 30,000,000 times 100 is 3,000,000,000, too
        // large for a 32-bit int. Negative health counts as 0, and a maximum below 1 counts as 1
        // to avoid dividing by zero. Division drops the fraction, so 1999 of 3000 gives 66.
        const int64_t percentage = int64_t{std::max(current, 0)} * 100 / std::max(maximum, 1);
        if (AboveOrBelow(CompareType, static_cast<int>(percentage), Percentage)) {
            return true;
        }
    }
    return false;
}

RecheckEventSet TeamSelectCharacterHealthIsGameCondition::RecheckEvents() {
    // Putting another character in a slot can change the answer without a change of UI state.
    return WithUIStateEvents({kOnSetCharInSlotTeamSelectScriptEvent});
}

bool CharacterInfoStateGameCondition::Evaluate() {
    const CharacterInfoConditionScreen* screen = CharacterInfoConditionScreen::Live();
    // State is the condition's field here and hides the file's helper of that name. The screen
    // need not be the top window, unlike in the conditions that use TopCharacterInfo.
    return screen && screen->IsStateActive(State);
}

RecheckEventSet CharacterInfoStateGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnCharacterInfoStateChangedScriptEvent});
}

bool CharacterCanLevelUpGameCondition::Evaluate() {
    const ComicManager* comics = ComicManager::GetInstance();
    if (!comics) {
        return false;
    }
    // Without the flag, the question covers all characters and no screen has to be open.
    if (!IsCharacterInfoBeingViewed) {
        return comics->CanAnyCharacterGainBasicLevels();
    }
    // These tests must come before the last line, which dereferences the game state and its
    // optional comic id; IsComicBeingViewed vouches for both.
    if (!CharacterManager::GetInstance() || !TopCharacterInfo() || !IsComicBeingViewed()) {
        return false;
    }
    return comics->CanCharacterGainBasicLevels(*Deref(State()).comicInfoComicInstanceID);
}

RecheckEventSet CharacterCanLevelUpGameCondition::RecheckEvents() {
    // Besides screen changes, levels, sales, unlocks, training and currency can each alter who can
    // gain a level.
    return WithUIStateEvents({kOnCharacterLeveledUpScriptEvent, kOnCharacterSoldScriptEvent,
                              kOnCharacterUnlockedScriptEvent, kOnAbilityTrainedScriptEvent,
                              kOnCurrencyChangedScriptEvent});
}

// The two flags combine. With both set, the viewed character must show the mark for AbilityIndex
// and the ability in the popup must be upgradeable. With one set, only its own test counts. With
// neither, any upgradeable comic will do and no screen is needed.
bool CharacterCanUpgradeAbilitiesGameCondition::Evaluate() {
    if (IsCharacterInfoBeingViewed) {
        return ViewedCharacterCanUpgrade(AbilityIndex) &&
               (!IsUpgradeableAbilityBeingViewed || ViewedAbilityCanUpgrade());
    }
    if (IsUpgradeableAbilityBeingViewed) {
        // AbilityIndex is not used on this path; whichever ability the popup shows is the one
        // tested.
        return ViewedAbilityCanUpgrade();
    }
    const ComicManager* comics = ComicManager::GetInstance();
    return comics && comics->HasUpgradeableComic(false);
}

RecheckEventSet CharacterCanUpgradeAbilitiesGameCondition::RecheckEvents() {
    // Covers, rewards, championing, sales, unlocks and training are listed because they can change
    // an upgrade without a change of screen.
    return WithUIStateEvents({kOnBankedCoversChangedScriptEvent, kOnRewardsCacheChangedScriptEvent,
                              kOnCharacterChampionedScriptEvent, kOnCharacterSoldScriptEvent,
                              kOnCharacterUnlockedScriptEvent, kOnAbilityTrainedScriptEvent});
}

bool CanSpendShardsGameCondition::Evaluate() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    return player && player->CanSpendShardsOnAnyCharacter();
}

RecheckEventSet CanSpendShardsGameCondition::RecheckEvents() {
    // The answer reads player data and no screen, so the UI state events are left out.
    return {kOnShardsChangedScriptEvent};
}

// --- The battle ---

bool BattleCharacterInfoDisplayingGameCondition::Evaluate() {
    const BattleBoardConditionView* view = BoardView();
    if (!view || !view->IsCharacterInfoPanelVisible()) {
        return false;
    }
    // Only AbilityInfo narrows the page. An unset page, or another value, accepts whichever page
    // is showing.
    if (Page.HasValue && Page.Value == PageType::AbilityInfo && !view->IsCharacterInfoPanelOnAbilitiesPage()) {
        return false;
    }
    // Only Friendly narrows the team; unset or with another value, the panel may show a character
    // of either side.
    return !(Team.HasValue && Team.Value == TeamType::Friendly && !view->IsCharacterInfoPanelOnFriendlyCharacter());
}

RecheckEventSet BattleCharacterInfoDisplayingGameCondition::RecheckEvents() {
    return {kOnBattleCharacterInfoChangedScriptEvent};
}

bool BattleInputAllowedGameCondition::Evaluate() {
    // A transition under way does not count, so the board itself must be the current state.
    if (!InGameScreensState(UIStateId::kGameBoard, false)) {
        return false;
    }
    const BattleBoardConditionView* view = BoardView();
    // Any one of these panels or menus blocks the answer. The landscape hover is not among them,
    // so it does not stop input from counting as allowed.
    if (!view || view->IsTilePromptPanelOpen() || view->IsAbilitySelectionMenuOpen() ||
        view->IsCharacterInfoPanelVisible() || view->IsTileInfoPanelOpen()) {
        return false;
    }
    const BattleFlow* flow = BattleFlow::Current();
    // Asked last: the battle must also accept input once nothing covers the board.
    return flow && flow->AcceptingInput();
}

RecheckEventSet BattleInputAllowedGameCondition::RecheckEvents() {
    // The panels tested above open and close within one UI state, so their own events are needed
    // beside the battle's input event.
    return WithUIStateEvents({kOnAbilityInputPanelToggledScriptEvent, kOnAbilityMenuToggledScriptEvent,
                              kOnBattleInputStateChangedScriptEvent, kOnBattleCharacterInfoChangedScriptEvent,
                              kOnTileInfoToggledScriptEvent});
}

bool CanActivateAbilityGameCondition::Evaluate() {
    // Unset, the colour's stored value is White's.
    return BattleFlow::CanActivateAbility(Color.Value, CharacterIndex, CharacterId.ToString());
}

RecheckEventSet CanActivateAbilityGameCondition::RecheckEvents() {
    // Ability points can change while the screen stays the same.
    return WithUIStateEvents({kOnAPChangedScriptEvent});
}

bool CanRotateCharactersGameCondition::Evaluate() {
    const BattleFlow* flow = BattleFlow::Current();
    // The board is checked before the question about cycling, which concerns the enemy team. The
    // view is not needed here, so ValidBoard is not used.
    return flow && flow->GetGameBoard() && flow->CanCycleActiveCharIndex(TeamType::Enemy);
}

RecheckEventSet CanRotateCharactersGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnBattleInputStateChangedScriptEvent, kOnStatusAppliedScriptEvent});
}

bool EnemyBelowHealthPercentGameCondition::Evaluate() {
    // The threshold itself counts: with HealthThreshold 50, a lowest enemy health of 50 percent is
    // enough and 51 is not. The board is checked first, so the health is not asked for without a
    // battle.
    return ValidBoard() && BattleFlow::GetLowestEnemyHealthPercent() <= HealthThreshold;
}

RecheckEventSet EnemyBelowHealthPercentGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnCharacterDamagedScriptEvent});
}

bool MatchCanSwapCharactersGameCondition::Evaluate() {
    const BattleFlow* flow = ValidBoard();
    // The cheap tests come first, and the tiles are searched only when team index 0 has the turn
    // and input is accepted.
    return flow && flow->GetCurrentTeamIndex() == 0 && flow->AcceptingInput() &&
           BattleFlow::TilesWithDifferentStrongestCharactersExist();
}

RecheckEventSet MatchCanSwapCharactersGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnBattleInputStateChangedScriptEvent});
}

bool MatchSizePossibleGameCondition::Evaluate() {
    const BattleFlow* flow = ValidBoard();
    // The turn test is the reverse of the one in MatchCanSwapCharactersGameCondition: team index 0
    // must not be the current one. Accepting input is not required.
    return flow && flow->GetCurrentTeamIndex() != 0 && flow->AnyPossibleMatchesForSwapsOfSize(Size);
}

RecheckEventSet MatchSizePossibleGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnBattleInputStateChangedScriptEvent});
}

// The three lists work together: a tile must pass each of them, while within a list one matching
// value is enough. With two TileTypes and no other restriction, a tile of either type passes.
bool TileConditionFilter::Passes(const BattleBoardConditionView::DisplayedTile& tile) const {
    if (!IsEmptyOrHolds(TileTypes, tile.tileType) || !IsEmptyOrHolds(TileSubTypes, tile.tileSubType) ||
        !IsEmptyOrHolds(TileFrozenTypes, tile.tileFrozenType)) {
        return false;
    }
    // Only these two teams can be forbidden; another value in ForbiddenTeams has no effect.
    for (const TeamType team : {TeamType::Friendly, TeamType::Enemy}) {
        if (Holds(ForbiddenTeams, team) && tile.owningTeam == team) {
            return false;
        }
    }
    // A team that is both required and forbidden lets no tile through, because the loop above has
    // already refused it. Any other RequiredTeam value accepts every owner left.
    switch (RequiredTeam) {
        case TeamType::Friendly:
        case TeamType::Enemy: return tile.owningTeam == RequiredTeam;
        default: return true;
    }
}

bool TileInfoDisplayingGameCondition::Evaluate() {
    const BattleBoardConditionView* view = BoardView();
    // The condition is itself the filter, so it passes itself along. The view is tested before it
    // is asked, since arguments are evaluated before ShownTilePasses makes its own null test.
    return ShownTilePasses(*this, view && view->IsTileInfoPanelOpen());
}

RecheckEventSet TileInfoDisplayingGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnTileInfoToggledScriptEvent});
}

bool TileOnBoardGameCondition::Evaluate() {
    // The search below is a static call that receives no flow, so the battle has to be checked
    // here.
    if (!ValidBoard()) {
        return false;
    }
    // Turns an unset list into an empty one, because the search takes lists and not pointers. The
    // decay is needed since dereferencing yields a reference type, which cannot be constructed
    // empty.
    const auto listOf = [](const auto& list) { return list ? *list : std::decay_t<decltype(*list)>(); };
    // Searches the whole board and not the displayed tile, so the filter's fields are passed on
    // instead of calling Passes. The four flags go in the order required friendly, required enemy,
    // forbidden friendly, forbidden enemy; as plain booleans they could be swapped without a
    // compile error.
    return BattleFlow::IsTilePresentOnBoard(listOf(TileTypes), listOf(TileSubTypes), listOf(TileFrozenTypes),
                                            RequiredTeam == TeamType::Friendly, RequiredTeam == TeamType::Enemy,
                                            Holds(ForbiddenTeams, TeamType::Friendly),
                                            Holds(ForbiddenTeams, TeamType::Enemy));
}

RecheckEventSet TileOnBoardGameCondition::RecheckEvents() {
    // Tiles change without a change of screen; the battle's input event prompts a new search.
    return WithUIStateEvents({kOnBattleInputStateChangedScriptEvent});
}

bool WidescreenTileHoverDisplayingGameCondition::Evaluate() {
    const BattleBoardConditionView* view = BoardView();
    // Same filter and displayed tile as TileInfoDisplayingGameCondition, but for the hover, which
    // has its own toggle event.
    return ShownTilePasses(*this, view && view->IsTileInfoHoverOpen());
}

RecheckEventSet WidescreenTileHoverDisplayingGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnTileHoverToggledScriptEvent});
}

// --- Their tables ---

TSR_ENUM(PageType, Unknown, AbilityInfo, TileStrength);
// Lists the enumerators by name, so one added to the enum in the header has to be added here as
// well.
TSR_ENUM(CharacterInfoStateType, MainUIShowing, AbilityPopupOpen, LevelUpPopupOpen);

// The alias is the type name without its GameCondition ending, a pattern the tables below share.
// Keys are written out as strings, so renaming a member leaves its data key unchanged.
TSR_TYPE(InBattleEndComicAwardGameCondition, GameCondition) {
    type.Alias("InBattleEndComicAward");
    TSR_FIELD(MissionID).Key("MissionID");
    TSR_FIELD(ConsiderPendingTransitions).Key("ConsiderPendingTransitions");
}

// There is no entry for pending transitions, because this Evaluate does not consult the UI state.
TSR_TYPE(InBattleEndPointsTotalGameCondition, GameCondition) {
    type.Alias("InBattleEndPointsTotal");
    TSR_FIELD(MissionID).Key("MissionID");
}

TSR_TYPE(InLeaderboardViewGameCondition, GameCondition) {
    type.Alias("InLeaderboardView");
    TSR_FIELD(Leaderboards).Key("Leaderboards");
}

TSR_TYPE(InMainMenuTilesGameCondition, GameCondition) {
    type.Alias("InMainMenuTiles");
    TSR_FIELD(ConsiderPendingTransitions).Key("ConsiderPendingTransitions");
}

TSR_TYPE(InMetagameMapGameCondition, GameCondition) {
    type.Alias("InMetagameMap");
    TSR_FIELD(ChapterID).Key("ChapterID");
    TSR_FIELD(ConsiderPendingTransitions).Key("ConsiderPendingTransitions");
}

TSR_TYPE(InMetagameMapIntroMessageGameCondition, GameCondition) {
    type.Alias("InMetagameMapIntroMessage");
    TSR_FIELD(ChapterID).Key("ChapterID");
    TSR_FIELD(ConsiderPendingTransitions).Key("ConsiderPendingTransitions");
}

TSR_TYPE(InMetagameMapPinInfoGameCondition, GameCondition) {
    type.Alias("InMetagameMapPinInfo");
    TSR_FIELD(MissionID).Key("MissionID");
    TSR_FIELD(ConsiderPendingTransitions).Key("ConsiderPendingTransitions");
}

TSR_TYPE(InQuestTabGameCondition, GameCondition) {
    type.Alias("InQuestTab");
    TSR_FIELD(Tab).Key("Tab");
    TSR_FIELD(ConsiderPendingTransitions).Key("ConsiderPendingTransitions");
}

TSR_TYPE(InTeamSelectGameCondition, GameCondition) {
    type.Alias("InTeamSelect");
    TSR_FIELD(MissionID).Key("MissionID");
    TSR_FIELD(ConsiderPendingTransitions).Key("ConsiderPendingTransitions");
}

TSR_TYPE(SellingCharacterGameCondition, GameCondition) {
    type.Alias("SellingCharacter");
    // The key ends in capital ID although the member does not; CanActivateAbility spells its own
    // key CharacterId, so the two are not interchangeable.
    TSR_FIELD(CharacterId).Key("CharacterID");
}

TSR_TYPE(TeamSelectCharacterHealthIsGameCondition, GameCondition) {
    type.Alias("TeamSelectCharacterHealthIs");
    TSR_FIELD(CompareType).Key("CompareType");
    TSR_FIELD(Percentage).Key("Percentage");
}

TSR_TYPE(CharacterInfoStateGameCondition, GameCondition) {
    // Bound to the field of the condition; the enum's names come from the table above.
    type.Alias("CharacterInfoState");
    TSR_FIELD(State).Key("State");
}

TSR_TYPE(CharacterCanLevelUpGameCondition, GameCondition) {
    type.Alias("CharacterCanLevelUp");
    TSR_FIELD(IsCharacterInfoBeingViewed).Key("IsCharacterInfoBeingViewed");
}

TSR_TYPE(CharacterCanUpgradeAbilitiesGameCondition, GameCondition) {
    type.Alias("CharacterCanUpgradeAbilities");
    TSR_FIELD(IsCharacterInfoBeingViewed).Key("IsCharacterInfoBeingViewed");
    TSR_FIELD(AbilityIndex).Key("AbilityIndex");
    TSR_FIELD(IsUpgradeableAbilityBeingViewed).Key("IsUpgradeableAbilityBeingViewed");
}

TSR_TYPE(CanSpendShardsGameCondition, GameCondition) {
    // Has nothing to configure, so the alias is the whole entry.
    type.Alias("CanSpendShards");
}

TSR_TYPE(BattleCharacterInfoDisplayingGameCondition, GameCondition) {
    type.Alias("BattleCharacterInfoDisplaying");
    TSR_FIELD(Page).Key("Page");
    TSR_FIELD(Team).Key("Team");
}

TSR_TYPE(BattleInputAllowedGameCondition, GameCondition) {
    type.Alias("BattleInputAllowed");
}

TSR_TYPE(CanActivateAbilityGameCondition, GameCondition) {
    type.Alias("CanActivateAbility");
    TSR_FIELD(Color).Key("Color");
    TSR_FIELD(CharacterIndex).Key("CharacterIndex");
    TSR_FIELD(CharacterId).Key("CharacterId");
}

TSR_TYPE(CanRotateCharactersGameCondition, GameCondition) {
    type.Alias("CanRotateCharacters");
}

TSR_TYPE(EnemyBelowHealthPercentGameCondition, GameCondition) {
    type.Alias("EnemyBelowHealthPercent");
    TSR_FIELD(HealthThreshold).Key("HealthThreshold");
}

TSR_TYPE(MatchCanSwapCharactersGameCondition, GameCondition) {
    type.Alias("MatchCanSwapCharacters");
}

TSR_TYPE(MatchSizePossibleGameCondition, GameCondition) {
    type.Alias("MatchSizePossible");
    TSR_FIELD(Size).Key("Size");
}

// Shared by the three tile conditions so that their keys stay the same. The last line has no
// semicolon because the place of use supplies it, and the macro is undefined after the last table.
#define TSR_TILE_CONDITION_FIELDS()                    \
    TSR_FIELD(ForbiddenTeams).Key("ForbiddenTeams");   \
    TSR_FIELD(TileFrozenTypes).Key("TileFrozenTypes"); \
    TSR_FIELD(TileSubTypes).Key("TileSubTypes");       \
    TSR_FIELD(RequiredTeam).Key("RequiredTeam");       \
    TSR_FIELD(TileTypes).Key("TileTypes")

TSR_TYPE(TileInfoDisplayingGameCondition, GameCondition) {
    type.Alias("TileInfoDisplaying");
    TSR_TILE_CONDITION_FIELDS();
}

TSR_TYPE(TileOnBoardGameCondition, GameCondition) {
    type.Alias("TileOnBoard");
    TSR_TILE_CONDITION_FIELDS();
}

TSR_TYPE(WidescreenTileHoverDisplayingGameCondition, GameCondition) {
    type.Alias("WidescreenTileHoverDisplaying");
    TSR_TILE_CONDITION_FIELDS();
}

#undef TSR_TILE_CONDITION_FIELDS

}  // namespace tsr
