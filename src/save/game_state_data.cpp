/*
 * Implements the shared game state that screens and battles read and write: the current mission,
 * refresh flags, boosts, timers and sign-in values. The first instance created becomes the one
 * that GetInstance serves, and the comics reach that same object through ComicGameState. Most
 * methods set or clear a group of fields together, so a new field of a group must be added to its
 * method.
 */
#include "save/game_state_data.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {
namespace {

// Takes the list by value and so edits a copy; the caller's list stays whole. Order and duplicates
// are kept.
std::vector<std::string> WithoutEmpty(std::vector<std::string> ids) {
    std::erase(ids, "");
    return ids;
}

// The comics reach their part of the game's state through the interface that they own, and the state answers it.
const bool kComicGameStateAnswered = [] {
    // Registered during static initialisation, before any instance is needed: the lambda asks for
    // the instance only when it is called.
    ComicGameState::SetAnswer([]() -> ComicGameState* { return GameStateData::GetInstance(); });
    return true;
}();

}  // namespace

TSR_TYPE(GameStateData, Component) {
    TSR_FIELD(flags);
}

GameStateData::GameStateData() = default;
GameStateData::~GameStateData() = default;

void GameStateData::OnCreate() {
    // A later instance does not replace the first.
    if (!InstExists()) {
        _inst = this;
    }
}

bool GameStateData::MatchesGameBoardMission(std::string_view missionID) const {
    // With no mission set nothing matches, not even an empty missionID.
    return !gameBoardMission.empty() && gameBoardMission == missionID;
}

void GameStateData::SetDebugPlayerHazardIDs(const std::vector<std::string>& ids) {
    debugPlayerHazardIDs = WithoutEmpty(ids);
}

void GameStateData::SetDebugEnemyHazardIDs(const std::vector<std::string>& ids) {
    debugEnemyHazardIDs = WithoutEmpty(ids);
}

void GameStateData::SetAllCurrencyUpdateValues(bool value) {
    powerPurchaseUpdateCurrency = value;
    UIRewardsCacheForceUpdateCurrency = value;
    UIShieldPurchaseForceUpdateCurrency = value;
    comicInfoRefreshPlayerCurrency = value;
    UIAllianceViewForceUpdateCurrency = value;
    comicSlotPurchaseUpdateCurrency = value;
    comicManagementRefreshPlayerCurrency = value;
    supportManagementRefreshPlayerCurrency = value;
    teamUpRecallRefreshPlayerCurrency = value;
    vipPurchaseUpdateCurrency = value;
    supportInfoUpdateCurrency = value;
    perkInfoUpdateCurrency = value;
    currencyPurchaseRefreshCurrency = value;
}

// Returns a reference, so callers can set or reset the level through it. Slots other than 0 to 2
// throw.
std::optional<int>& GameStateData::comicInfoPreviousCharacterAbilityLevel(int slot) {
    switch (slot) {
        case 0: return comicInfoPreviousCharacterAbilityLevel0;
        case 1: return comicInfoPreviousCharacterAbilityLevel1;
        case 2: return comicInfoPreviousCharacterAbilityLevel2;
        default: throw std::out_of_range(fmt::format("There is no ability slot {} to note a level for.", slot));
    }
}

void GameStateData::IncrementNumericValueInHashTable(SerializableDictionary<CurrencyType, int64_t>& table,
                                                     CurrencyType type, int64_t amount) {
    // A missing type gets its entry first. A negative amount subtracts, with no floor at zero.
    table.GetOrAdd(type) += amount;
}

void GameStateData::EraseValueInHashTable(SerializableDictionary<CurrencyType, int64_t>& table, CurrencyType type) {
    table.Remove(type);
}

const SpriteReference& GameStateData::GetFlagColor(int colorIndex) const {
    // The reference points into flags, so it must not outlive a change to that list.
    return At(flags, colorIndex);
}

void GameStateData::ClearTimers() {
    preDialogueDuration = 0;
    matchStartTimeInGameSeconds = 0;
    loadDuration = 0;
}

void GameStateData::ResetBoostAndTeamUpInfo() {
    gameBoardPlayerBoost0 = gameBoardPlayerBoost1 = gameBoardPlayerBoost2 = "";
    gameBoardPlayerBoost0StackSize = gameBoardPlayerBoost1StackSize = gameBoardPlayerBoost2StackSize = 0;
    gameBoardPlayerTeamUp0 = gameBoardPlayerTeamUp1 = gameBoardPlayerTeamUp2 = nullptr;
}

void GameStateData::ResetEmailAuthValues() {
    authEmailToVerify.clear();
    authCognitoSessionId.clear();
    awsCognitoAuthId.clear();
    authRemotePlayerGuid.clear();
}

}  // namespace tsr
