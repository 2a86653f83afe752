/*
 * Gives the heroes code access to the scene's GameStateData through the HeroGameState interface.
 * Questions are answered from its fields, while requests to the UI only set flags or queue IDs
 * there and refresh nothing themselves. The object stores nothing of its own, and a static
 * initialiser registers it.
 */
#include "engine/base/checked.h"
#include "heroes/hero_game_state.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// The save answers what the heroes read and raise of the game state from the game state of the scene.
class GameStateForTheHeroes final : public HeroGameState {
public:
    std::array<LineUpSlot, kLineUpSlots> GetLineUpSlots() override {
        GameStateData& s = State();
        // Filled by position, so each row must follow the member order of LineUpSlot. The array
        // index is the slot, so row 1 must use the fields numbered 1.
        return {{{s.gameBoardPlayerCharacterComic0, s.gameBoardLoanedCharacterIdentifier0,
                  s.gameBoardLoanedCharacterLevel0, s.gameBoardLoanedCharacter0AbilityLevels,
                  s.gameBoardLoanedCharacter0AbilityStartingSetIndexes, s.gameBoardLoanedOriginComicId0},
                 {s.gameBoardPlayerCharacterComic1, s.gameBoardLoanedCharacterIdentifier1,
                  s.gameBoardLoanedCharacterLevel1, s.gameBoardLoanedCharacter1AbilityLevels,
                  s.gameBoardLoanedCharacter1AbilityStartingSetIndexes, s.gameBoardLoanedOriginComicId1},
                 {s.gameBoardPlayerCharacterComic2, s.gameBoardLoanedCharacterIdentifier2,
                  s.gameBoardLoanedCharacterLevel2, s.gameBoardLoanedCharacter2AbilityLevels,
                  s.gameBoardLoanedCharacter2AbilityStartingSetIndexes, s.gameBoardLoanedOriginComicId2}}};
    }
    std::vector<int>& GetLoanedCharacterEffectiveLevelOverrides() override {
        return State().gameBoardLoanedCharacterEffectiveLevelOverrides;
    }
    const std::string& GetGameBoardMission() override { return State().gameBoardMission; }

    std::optional<int64_t> GetShownComicInstanceID() override { return State().comicInfoComicInstanceID; }
    RemotePlayerData& GetRemotePlayerData() override { return State().remotePlayerData; }
    std::optional<SupportEquipFlowType> GetSupportEquipFlowType() override { return State().supportEquipFlowType; }

    void RefreshPlayerCurrency() override { State().comicInfoRefreshPlayerCurrency = true; }
    // Appended with no duplicate check, so an ID queued twice is in the list twice.
    void QueueUnlockNotification(std::string_view characterId) override {
        State().UIUnlockNotificationIds.emplace_back(characterId);
    }
    // The flags are only raised, so calling this twice before they are read has the same effect as
    // calling it once.
    void RefreshAfterCharacterChanged() override {
        GameStateData& state = State();
        state.comicManagementModifiedCharacter = true;
        state.comicInfoRefreshSkipSave = true;
        state.comicManagementModifiedComicList = true;
        state.metagameMapForceRefresh = true;
        state.UIRewardsCacheForceRefresh = true;
    }

private:
    // Looked up on each call and not cached, so the object can be registered before the game state
    // exists. By the time of a call there must be one.
    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }
};

// Runs at start-up for its side effect. The static object outlives the lambda, as the address
// given to HeroGameState requires.
const bool kAnswersTheHeroesGameState = [] {
    static GameStateForTheHeroes answer;
    HeroGameState::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
