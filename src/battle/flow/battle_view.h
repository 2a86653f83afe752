/*
 * Sets the boundary between the battle flow and the screen: the flow calls these pure virtual
 * operations, and the screen implements them. Tiles are drawn through a second interface, which
 * `Tiles()` returns. Many calls are wrapped in lambdas and run when the queue reaches them, so
 * their arguments are values captured at queueing time and not the present state of the rules.
 * Answers do not come back as return values: the player's choice enters the flow as a separate
 * operation, which then queues the matching hide call.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/characters/ui_value_type.h"
#include "battle/flow/battle_tile_view.h"
#include "battle/flow/view_records.h"
#include "core/ids/hstring.h"

namespace tsr {

// Forward declarations are enough here, since these classes appear only behind pointers and
// references.
class ComicBaseData;
class FxFactory;
class GameBoardEffect;
// A scoped enum without a stated base has `int` beneath it, so it can be passed by value below
// without its enumerators being known.
enum class UITeamValueType;

// What a battle asks of the screen that draws it. Most calls come from queued commands, long after the rules have moved
// on. A picture is named by the key that the flow has bound it to with `UIManager::UpdateTextureReplacement`.
class BattleView {
public:
    // Returned by reference, so an implementation must have a tile view for as long as it can be
    // called.
    virtual BattleTileView& Tiles() = 0;
    virtual FxFactory* GetFx() = 0;
    // In seconds; 0 for an unknown effect.
    virtual float GetEffectDuration(const std::string& fxId) = 0;

    // Set-up.
    virtual void SetShowAPBar(bool show) = 0;
    virtual void SetEnvironmentPictures(const SpriteReference& gameStatusFG, const SpriteReference& boardBG) = 0;
    virtual void DisableAP(int team) = 0;
    virtual void EnableAuxiliaryRelatedUI(bool enable) = 0;
    virtual void InitNumTeams(int numTeams) = 0;
    virtual void InitTeam(int team, int numCharacters) = 0;
    virtual void SetTeamUpAbilitySelectorPortraitInfo(int slot, const TeamUpPicture& picture) = 0;
    // Also after each refresh of a character's or a team's values.
    virtual void PostInitialize(float tileHighlightDelayMs, int ruckusMetaCost, int64_t ruckusPoints) = 0;
    virtual void SetAcceptGameplayInput(bool accept) = 0;
    virtual void DisablePauseButton() = 0;
    virtual void NotifyBattleEnded(bool showPostMissionDialog) = 0;

    // The board.
    virtual void SwapTile(TileLocation loc1, TileLocation loc2) = 0;
    virtual void InvalidSwapTile(TileLocation loc1, TileLocation loc2) = 0;
    // Queued by the flow's operation of the same name, which does not test whether input is
    // accepted. It can therefore arrive while the player may not move.
    virtual void TileHoveredChanged(TileLocation loc) = 0;
    virtual void ShowTutorialTileHighlight(int col, int row) = 0;
    virtual void HideTutorialTileHighlight() = 0;

    // Effects and messages.
    virtual void PlayEffect(const GameBoardEffect& effect) = 0;
    virtual void PlaySound(const std::string& sound, TileLocation loc) = 0;
    virtual void DisplayTileMessage(TileLocation loc, const FloatingMessage& message) = 0;
    virtual void DisplayCharMessage(int team, int character, const FloatingMessage& message) = 0;
    // `before` and `after` are the damage without and with its reductions; `bonus` is what strike tiles added.
    virtual void DisplayDamage(int team, int character, int before, int after, int bonus) = 0;
    virtual void ClearCharacterDamageDisplay(int team, int character) = 0;
    virtual void SetAbilityActivatedMessageTeamUpData(const TeamUpPicture& picture) = 0;
    virtual void DisplayAbilityActivatedMessage(const AbilityActivatedBanner& banner) = 0;
    virtual void DisplayExtraMoveMessage() = 0;
    virtual void DisplayBoostActivation(const std::string& name, const std::string& subtitle,
                                        const std::string& bitmapID) = 0;

    // Waves and puzzles.
    virtual void UpdateCurrentWaveInfo(int wave, int enemiesLeft) = 0;
    virtual void ShowWaveMessage(bool completed, int curWave, int totalWaves, int numEnemiesInNextWave) = 0;
    virtual void SetWaveRewardComicData(const ComicBaseData& comic) = 0;
    virtual void ShowWaveRewardMessage(const std::string& leaderboardType, const std::string& reward,
                                       int scoreChange) = 0;
    virtual void UpdateWinConditionTitle(const std::string& title) = 0;
    virtual void UpdateWinConditionProgress(const std::string& progress) = 0;
    virtual void AddRuleModifierDescriptions(const std::vector<std::string>& descriptions) = 0;

    // Teams and characters.
    virtual void SetActiveTeam(int team, float secondsToAnimate, bool shouldEnemyAPBarSwitch) = 0;
    virtual void SetActiveCharacter(int team, int character, bool useCachedTextures) = 0;
    // Values travel as finished text, and `type` says which one it is. The view has nothing to
    // format or compute.
    virtual void SetTeamUIValue(int team, UITeamValueType type, const std::string& value, bool fromMatch,
                                bool showDeltaUI) = 0;
    virtual void SetTeamCharUIValue(int team, int character, UIValueType type, const std::string& value,
                                    bool displayHealthChange) = 0;
    virtual void UpdateTeamSize(int team, int numChars) = 0;
    virtual void ResetTeam(int team) = 0;
    virtual void ResetCharacterDisplay(int team, int character) = 0;
    // The points are 64 bits wide while the cost is an `int`, so an implementation should not
    // narrow the points to compare the two.
    virtual void UpdateRuckusPoints(int cost, int64_t ruckusPoints) = 0;

    // Abilities.
    virtual void UpdateAbilitySlotCount(int team, int character, int slot, int numSets) = 0;
    // `CharacterUIAbilityValueUtils::Apply` calls this once for each gathered text, after it has
    // given the slot's number of sets through `UpdateAbilitySlotCount`. `slot` and `set` both
    // count from 0.
    virtual void SetTeamCharAbilityUIValue(int team, int character, int slot, int set, UIAbilityValueType type,
                                           const std::string& value) = 0;
    virtual void UpdateAbilityNameAndDescription(AbilityListEntry entry, const std::string& name,
                                                 const std::string& description) = 0;
    virtual void UpdateAbilityCost(AbilityListEntry entry, int cost, bool passive) = 0;
    virtual void UpdateAbilityColor(AbilityListEntry entry, ColorType color) = 0;
    virtual void UpdateAbilityActive(AbilityListEntry entry, bool active) = 0;
    virtual void OnActivateAbility(int team, int character, int abilityNum, bool passive, bool isEOAbility) = 0;
    virtual void SetAuxiliaryAbilityInfo(int team, int index, const AuxiliaryAbilityInfo& info) = 0;
    virtual void SetAuxiliaryAbilityDisabled(int team, int index) = 0;
    // `InternalActivateAbility` calls this directly and not through the queue, so it takes effect
    // before commands that are still waiting.
    virtual void HideAbilityListHoverHint() = 0;

    // The panels that an ability waits for. The answers go to the flow's `Selected...` operations.
    virtual void ShowRuckusInput(int cost, int64_t ruckusPoints, HString costumeID) = 0;
    // Called for a yes, a no and a cancel alike. The hide operations of the input panels share the
    // shape `void()`, because `BattleFlow::ClosePanel` takes them as a pointer to member; one with
    // a parameter could not be passed to it.
    virtual void HideRuckusInput() = 0;
    virtual void AddInputCharacterChoice(const std::string& choice, const std::string& imageKey, bool enabled,
                                         int team) = 0;
    virtual void ShowCharacterChoiceInput(const std::string& prompt) = 0;
    // Queued by both `SelectedCharacterChoiceInput` and its cancelling counterpart, before the
    // flow retries or ends the ability.
    virtual void HideCharacterChoiceInput() = 0;
    virtual void AddInputEffectSetChoice(const std::string& choice, const std::string& imageKey, bool enabled) = 0;
    virtual void ShowEffectSetChoiceInput(const std::string& headerText, int numChoices,
                                          const std::string& backgroundKey, bool isShowcase) = 0;
    // Follows the same path as the character choice, through `SelectedEffectSetChoiceInput` or its
    // cancel.
    virtual void HideEffectSetChoiceInput() = 0;
    virtual void AddInputPatternChoice(const std::string& choice, const std::string& imageKey, bool enabled) = 0;
    virtual void ShowPatternInput(const std::string& headerText, int patternLength) = 0;
    // Follows the same path again. The choices made so far are kept in the flow, not in the view,
    // so hiding the panel loses none of them.
    virtual void HidePatternInput() = 0;
    virtual void ShowTilePromptPanel(const std::string& message, int totalTiles) = 0;
    // Sent after each tap that changes the chosen tiles. `selected` is how many are chosen now,
    // and `enableDone` is true once the last one needed has been added. With 3 needed, the second
    // tile gives `selected` 2 and `enableDone` false, and the third gives 3 and true.
    virtual void UpdateTilePromptMessage(const std::string& message, bool enableDone, int selected) = 0;
    // Queued on confirming and on cancelling. The marks on the tiles are not its business: the
    // flow queues their removal separately.
    virtual void HideTilePromptPanel() = 0;

    // The information panels.
    virtual void ShowTileInfoPanel(const TileInfo& info, bool keepOpen) = 0;
    virtual void ShowCharacterInfoPanel(int team, int character) = 0;
    virtual void SetCharacterInfoPanelPortraitFlipped(bool flipped) = 0;
    virtual void UpdateComicState(bool show) = 0;

protected:
    // Protected and not virtual, so nobody can delete a view through this interface. Whoever owns
    // the concrete screen destroys it.
    ~BattleView() = default;
};

}  // namespace tsr
