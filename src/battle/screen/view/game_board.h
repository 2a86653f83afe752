/*
 * Declares the drawing side of a battle as one class, whose methods are split over several sources
 * but share its state. The two `TeamValues` are read back through `Values()`, for instance when
 * the tile information needs AP figures. `ftueTileInfo` records the tile being described, and the
 * open, hover and displayed-tile queries are all answered from it. The prompts that an ability
 * waits for share a single panel: choices are added to it one at a time, the Show calls open it
 * and the Hide calls close it. While that panel is open, or while `acceptGameplayInput` is false,
 * the ability indicators of both teams refuse input.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/battle_view.h"
#include "battle/screen/ui_game_board.h"
#include "battle/screen/view/battle_values.h"

namespace tsr {

// A forward declaration is enough while this header only returns a reference to the panel; a
// source that calls its methods has to include the panel's own header.
class CharacterSelectionPanelBase;

// All that a battle draws. The flow's commands call it, and it keeps what they tell it in `Values`. Each section below
// has its own source file.
class GameBoard : public UIGameBoard, public BattleView {
public:
    // What a controller's keys go to.
    enum FocusPanel { PANEL_Tiles, PANEL_HeroAbilities, PANEL_VillainAbilities, PANEL_CharacterInfo };

    // The tile whose information is showing.
    struct FTUETileInfo {
        // ShowTileInfoPanel() fills these four fields by position, so a change to their order has
        // to be made there as well.
        TileType tileType;
        TileSubType tileSubType;
        TileFrozenType tileFrozenType;
        // A plain int in the numbering that `Values()` takes. GetDisplayedTile() casts it to
        // TeamType, so the two numberings have to agree.
        int tileOwningTeam;
    };

    // Set-up: game_board.cpp.
    static bool verticalLayout();
    // There are two teams, so the index has to be 0 or 1. The reference is to the live values: it
    // shows later updates, and a caller that needs a before-and-after comparison must take a copy.
    const TeamValues& Values(int team) const { return At(teams, team); }
    CharacterSelectionPanelBase& GetCharSelectPanel(int team) const;
    void OnLoad() override;
    BattleTileView& Tiles() override;
    FxFactory* GetFx() override;
    float GetEffectDuration(const std::string& fxId) override;
    void SetShowAPBar(bool show) override;
    void SetEnvironmentPictures(const SpriteReference& gameStatusFG, const SpriteReference& boardBG) override;
    void DisableAP(int team) override;
    void EnableAuxiliaryRelatedUI(bool enable) override;
    void InitNumTeams(int numTeams) override;
    void InitTeam(int team, int numCharacters) override;
    void PostInitialize(float tileHighlightDelayMs, int ruckusMetaCost, int64_t ruckusPoints) override;
    void SetAcceptGameplayInput(bool accept) override;
    void DisablePauseButton() override;
    void NotifyBattleEnded(bool showPostMissionDialog) override;

    // Teams, characters and their values: team_display.cpp.
    // For the portrait panels, once their characters have changed places.
    void OnCharacterSwitchingComplete();
    void SetActiveTeam(int team, float secondsToAnimate, bool shouldEnemyAPBarSwitch) override;
    void SetActiveCharacter(int team, int character, bool useCachedTextures) override;
    void SetTeamUIValue(int team, UITeamValueType type, const std::string& value, bool fromMatch,
                        bool showDeltaUI) override;
    void SetTeamCharUIValue(int team, int character, UIValueType type, const std::string& value,
                            bool displayHealthChange) override;
    void UpdateTeamSize(int team, int numChars) override;
    void ResetTeam(int team) override;
    void ResetCharacterDisplay(int team, int character) override;
    void DisplayDamage(int team, int character, int before, int after, int bonus) override;
    void ClearCharacterDamageDisplay(int team, int character) override;

    // The lists of abilities: ability_display.cpp.
    // Null when the team has none there.
    const AuxiliaryAbilityInfo* GetAuxiliaryAbilityInfo(int team, int index) const;
    void SetForcedAbilitySelectOnNextAbilityMenuOpened(int character, int ability);
    void UpdateAbilitySlotCount(int team, int character, int slot, int numSets) override;
    void SetTeamCharAbilityUIValue(int team, int character, int slot, int set, UIAbilityValueType type,
                                   const std::string& value) override;
    void UpdateAbilityNameAndDescription(AbilityListEntry entry, const std::string& name,
                                         const std::string& description) override;
    void UpdateAbilityCost(AbilityListEntry entry, int cost, bool passive) override;
    void UpdateAbilityColor(AbilityListEntry entry, ColorType color) override;
    void UpdateAbilityActive(AbilityListEntry entry, bool active) override;
    void OnActivateAbility(int team, int character, int abilityNum, bool passive, bool isEOAbility) override;
    void SetAuxiliaryAbilityInfo(int team, int index, const AuxiliaryAbilityInfo& info) override;
    void SetAuxiliaryAbilityDisabled(int team, int index) override;
    void SetTeamUpAbilitySelectorPortraitInfo(int slot, const TeamUpPicture& picture) override;
    void HideAbilityListHoverHint() override;
    // Defined in panels.cpp, because it refreshes the prompt panel along with the ability display
    // of the current layout.
    void UpdateRuckusPoints(int cost, int64_t ruckusPoints) override;

    // Effects, messages and banners: effects.cpp.
    // In the world. A negative row is where new tiles start.
    Vec2 GetTileScreenLoc(int col, int row) const;
    Vec2 GetCharScreenLoc(int team, int character) const;
    void PlayEffect(const GameBoardEffect& effect) override;
    void PlaySound(const std::string& sound, TileLocation loc) override;
    void DisplayTileMessage(TileLocation loc, const FloatingMessage& message) override;
    void DisplayCharMessage(int team, int character, const FloatingMessage& message) override;
    void SetAbilityActivatedMessageTeamUpData(const TeamUpPicture& picture) override;
    void DisplayAbilityActivatedMessage(const AbilityActivatedBanner& banner) override;
    void DisplayExtraMoveMessage() override;
    void DisplayBoostActivation(const std::string& name, const std::string& subtitle,
                                const std::string& bitmapID) override;
    void ShowTutorialTileHighlight(int col, int row) override;
    void HideTutorialTileHighlight() override;
    void UpdateCurrentWaveInfo(int wave, int enemiesLeft) override;
    void ShowWaveMessage(bool completed, int curWave, int totalWaves, int numEnemiesInNextWave) override;
    void SetWaveRewardComicData(const ComicBaseData& comic) override;
    void ShowWaveRewardMessage(const std::string& leaderboardType, const std::string& reward, int scoreChange) override;
    void UpdateWinConditionTitle(const std::string& title) override;
    void UpdateWinConditionProgress(const std::string& progress) override;
    void AddRuleModifierDescriptions(const std::vector<std::string>& descriptions) override;

    // The character information panel: character_info.cpp.
    void TryShowCharacterInfoPanel(int team, int character);
    void OnCharacterInfoPanelClose();
    void ShowCharacterInfoPanel(int team, int character) override;
    void SetCharacterInfoPanelPortraitFlipped(bool flipped) override;
    void UpdateComicState(bool show) override;

    // The tile information panel, and the panel that an ability waits for: panels.cpp.
    bool IsTileInfoPanelOpen() const { return verticalLayout() && ftueTileInfo; }
    // The counterpart of IsTileInfoPanelOpen() for the horizontal layout. Both read the same
    // record and differ in the layout test, so at most one of them is true at a time.
    bool IsTileInfoHoverOpen() const { return !verticalLayout() && ftueTileInfo; }
    // The optional is empty while no tile is described. The reference follows the board's own
    // record, so it empties when the information closes; copy the value to keep it longer.
    const std::optional<FTUETileInfo>& GetDisplayingTileInfo() const { return ftueTileInfo; }
    // Asks the vertical panel to hide and does not itself clear the record behind
    // GetDisplayingTileInfo(). The horizontal line is hidden by TileHoveredChanged() instead.
    void HideTileInfoPanel(bool deselectTile);
    bool IsTilePromptPanelOpen() const;
    // `keepOpen` matters in the vertical layout alone; the horizontal line ignores it and stays
    // until the hovered tile changes.
    void ShowTileInfoPanel(const TileInfo& info, bool keepOpen) override;
    void SwapTile(TileLocation loc1, TileLocation loc2) override;
    // A refused swap closes the tile information just as a completed one does.
    void InvalidSwapTile(TileLocation loc1, TileLocation loc2) override;
    void TileHoveredChanged(TileLocation loc) override;
    void ShowRuckusInput(int cost, int64_t ruckusPoints, HString costumeID) override;
    void HideRuckusInput() override;
    // The order of the calls matters: a choice's place is worked out from the number of choices
    // already added, so a skipped character would shift those after it. Pass a disabled choice
    // rather than leaving one out.
    void AddInputCharacterChoice(const std::string& choice, const std::string& imageKey, bool enabled,
                                 int team) override;
    void ShowCharacterChoiceInput(const std::string& prompt) override;
    void HideCharacterChoiceInput() override;
    void AddInputEffectSetChoice(const std::string& choice, const std::string& imageKey, bool enabled) override;
    // `numChoices` is not used. The number of buttons follows from the AddInputEffectSetChoice()
    // calls.
    void ShowEffectSetChoiceInput(const std::string& headerText, int numChoices, const std::string& backgroundKey,
                                  bool isShowcase) override;
    void HideEffectSetChoiceInput() override;
    void AddInputPatternChoice(const std::string& choice, const std::string& imageKey, bool enabled) override;
    void ShowPatternInput(const std::string& headerText, int patternLength) override;
    // All four Hide...Input() methods close the same panel, whichever kind of prompt it is
    // showing.
    void HidePatternInput() override;
    void ShowTilePromptPanel(const std::string& message, int totalTiles) override;
    // `enableDone` is passed to the panel as given; the board does not work it out from
    // `selected`, so the caller has to keep the two consistent.
    void UpdateTilePromptMessage(const std::string& message, bool enableDone, int selected) override;
    void HideTilePromptPanel() override;

    // Keys, focus and taps on the portraits: controls.cpp.
    void OnBindingDown(std::string_view bindingName) override;
    void OnBindingUp(std::string_view bindingName) override;
    void SetPanelFocus(FocusPanel panel);
    void OnCharSelected(int team, int character);
    void PauseGame();

    // Gates taps on the tile area and, together with the prompt panel, the ability indicators.
    // Writing the field does not refresh the indicators; they change when UpdateAbilityInput()
    // next runs.
    bool acceptGameplayInput = false;
    bool controllerDriven = false;
    bool showAuxiliaryTab = false;
    // Starts at -1, which is not an index into `teams`, so it must not be given to Values() before
    // a team has been set.
    int curTeam = -1;  // Whose turn is shown.
    int ruckusMetaCost = 0;
    int64_t ruckusPoints = 0;

private:
    TSR_REFLECTED(GameBoard);

    // Indexed by team number. The fixed size means that code looping over the teams has to stay
    // within two.
    std::array<TeamValues, 2> teams;
    // Set by ShowTileInfoPanel() and emptied by OnTileInfoPanelClosed(). In both, the change comes
    // before the script event, so that a listener asking the board finds the new state.
    std::optional<FTUETileInfo> ftueTileInfo;
};

}  // namespace tsr
