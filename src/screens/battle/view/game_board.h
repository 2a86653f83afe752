#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/command_info.h"
#include "battle/flow/battle_view.h"
#include "engine/routines/routine.h"
#include "engine/ui/input/key_code.h"
#include "screens/battle/hud/hud_host.h"
#include "screens/battle/tiles/board_pieces.h"
#include "screens/battle/ui_game_board.h"
#include "screens/battle/view/battle_values.h"
#include "triggers/conditions/condition_screens.h"

namespace tsr {

namespace engine {
class Image;
class Label;
}  // namespace engine

class AbilityChargeIndicator;
class BattleBanners;
class CharacterInfoPanel;
class CharacterSelectionPanelBase;
class DamageNumberWithShadow;
class GameStatus;
class Match4FullRowExplosionsMC;
class MenuAbilityData;
class MessageSpawn;
class SimpleAnimator;
class TabbedAbilityList;
class TileInfoPanelMC;
class TilePromptPanel;
class TileWidgetMono;
class UIAbilityActivatedMessage;
class UIGameBoardTiles;

// All that a battle draws. The flow's commands call it, and it keeps what they tell it in `Values`. Each section below
// has its own source file.
class GameBoard : public UIGameBoard, public BattleView, public HudHost, public BattleBoardConditionView {
public:
    // What a controller's keys go to.
    enum FocusPanel { PANEL_Tiles, PANEL_HeroAbilities, PANEL_VillainAbilities, PANEL_CharacterInfo };

    // The tile whose information is showing.
    struct FTUETileInfo {
        TileType tileType;
        TileSubType tileSubType;
        TileFrozenType tileFrozenType;
        int tileOwningTeam;
    };

    // Set-up: game_board.cpp.
    static bool verticalLayout();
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
    void OnCharacterSwitchingComplete() override;
    BattleFlow& HudFlow() override { return Flow(); }
    int HudCharacterCount(int team) const override { return Count(Values(team).characters); }
    std::string HudValue(int team, UITeamValueType type) const override { return Values(team).Text(type); }
    std::string HudValue(int team, int character, UIValueType type) const override;
    std::string HudValue(int team, int character, int slot, int set, UIAbilityValueType type) const override;
    const AuxiliaryAbilityInfo* HudTeamUp(int team, int index) const override {
        return GetAuxiliaryAbilityInfo(team, index);
    }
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
    void UpdateRuckusPoints(int cost, int64_t ruckusPoints) override;

    // Effects, messages and banners: effects.cpp.
    // In the world. A negative row is where new tiles start.
    Vec2 GetTileScreenLoc(int col, int row) const;
    Vec2 GetCharScreenLoc(int team, int character) const;
    // Where to touch the tile.
    Vec2 GetTilePixel(TileLocation loc) const;
    // By AP pool: the six colours, then the team-ups'.
    static constexpr std::array asHorzMatch3EffectNames = {"YellowAPFx_Horiz", "RedAPFx_Horiz",    "BlueAPFx_Horiz",
                                                           "GreenAPFx_Horiz",  "PurpleAPFx_Horiz", "BlackAPFx_Horiz",
                                                           "EOAPFx_Horiz"};
    static constexpr std::array asVertMatch3EffectNames = {"YellowAPFx_Vert", "RedAPFx_Vert",    "BlueAPFx_Vert",
                                                           "GreenAPFx_Vert",  "PurpleAPFx_Vert", "BlackAPFx_Vert",
                                                           "EOAPFx_Vert"};
    static std::string Match3EffectName(int pool, bool vertical);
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
    // The page buttons go as far as the pages do: left ends on the player's last, right on the enemies' last.
    void ConfigureCharacterInfoPanelPageButtons(int team, int character);
    void ShowCharacterInfoPanel(int team, int character) override;
    void SetCharacterInfoPanelPortraitFlipped(bool flipped) override;
    void UpdateComicState(bool show) override;

    // The tile information panel, and the panel that an ability waits for: panels.cpp.
    // The steps in which a tile's information is shown: the tile, each of its abilities, the totals, then open.
    void InitTileInfoPanel(const TileInfo& tile);
    void SetTileInfoPanelAbilityData(int n, const TileInfo::AbilityInfo& ability);
    void SetTileInfoPanelSpecialTileTotals(const TileInfo::Totals& friendly, const TileInfo::Totals& enemy);
    void SetTileInfoPanelReady(const TileInfo& tile, bool forceOpen);
    // The line that stands in for the panel in landscape.
    void ShowTileInfoPanelH();
    void ClearTileInfoPanelH();
    bool IsTileInfoPanelOpen() const override { return verticalLayout() && ftueTileInfo; }
    bool IsTileInfoHoverOpen() const override { return !verticalLayout() && ftueTileInfo; }
    const std::optional<FTUETileInfo>& GetDisplayingTileInfo() const { return ftueTileInfo; }
    void HideTileInfoPanel(bool deselectTile);
    bool IsTilePromptPanelOpen() const override;
    // What the conditions of tutorials and quests ask.
    bool IsCharacterInfoPanelVisible() const override;
    bool IsCharacterInfoPanelOnAbilitiesPage() const override;
    bool IsCharacterInfoPanelOnFriendlyCharacter() const override;
    bool IsAbilitySelectionMenuOpen() const override;
    std::optional<DisplayedTile> GetDisplayedTile() const override;
    void ShowTileInfoPanel(const TileInfo& info, bool keepOpen) override;
    void SwapTile(TileLocation loc1, TileLocation loc2) override;
    void InvalidSwapTile(TileLocation loc1, TileLocation loc2) override;
    void TileHoveredChanged(TileLocation loc) override;
    void ShowRuckusInput(int cost, int64_t ruckusPoints, HString costumeID) override;
    void HideRuckusInput() override;
    void AddInputCharacterChoice(const std::string& choice, const std::string& imageKey, bool enabled,
                                 int team) override;
    void ShowCharacterChoiceInput(const std::string& prompt) override;
    void HideCharacterChoiceInput() override;
    void AddInputEffectSetChoice(const std::string& choice, const std::string& imageKey, bool enabled) override;
    void ShowEffectSetChoiceInput(const std::string& headerText, int numChoices, const std::string& backgroundKey,
                                  bool isShowcase) override;
    void HideEffectSetChoiceInput() override;
    void AddInputPatternChoice(const std::string& choice, const std::string& imageKey, bool enabled) override;
    void ShowPatternInput(const std::string& headerText, int patternLength) override;
    void HidePatternInput() override;
    void ShowTilePromptPanel(const std::string& message, int totalTiles) override;
    void UpdateTilePromptMessage(const std::string& message, bool enableDone, int selected) override;
    void HideTilePromptPanel() override;

    // Keys, focus and taps on the portraits: controls.cpp.
    void OnBindingDown(std::string_view bindingName) override;
    void OnBindingUp(std::string_view bindingName) override;
    void SetPanelFocus(FocusPanel panel);
    void OnCharSelected(int team, int character);
    // With the sound of a choice.
    void SendSelectedTarget(int team, int character);
    // The entry that the hero list's focus is on, if any.
    void TryActivateFocusedHeroAbility();
    // A controller's walk along the portraits: towards the middle of the screen and on to the other team for a
    // negative step from a front portrait, else outwards as far as there are characters.
    void MoveGameStatusFocus(int delta);
    // Only an enemy can be targeted; the focus then goes back to the front.
    void TargetFocusedCharacter();
    void ShowInfoForFocusedCharacter();
    int GetFocusedTeamInStatus() const { return focusedTeamInStatus; }
    // A controller's move starts from the selected cell, the top left one: it swaps the tile that the rules hold
    // selected with the one that far from that cell, when that is on the board.
    bool IsTileSelected() const { return selectedTileRow != -1 && selectedTileCol != -1; }
    void TrySwapSelectedTile(int deltaRows, int deltaCols);
    void SendTrySwapTileWithSelected(int col, int row);
    void PauseGame();
    // The cells, row by row from the top, whose tiles pass the filter as the player's first fighter sees them. Empty
    // outside a battle. For the tutorials' pointers.
    static std::vector<TileLocation> GetTilesOnBoard(const std::vector<TileType>& types,
                                                     const std::vector<TileSubType>& subTypes,
                                                     const std::vector<TileFrozenType>& frozenTypes, bool requireAlly,
                                                     bool requireEnemy, bool excludeAlly, bool excludeEnemy);

    void SetUIPlatform(bool isControllerDriven);
    // With cheats on, a shift key holds the developer console open. Both leave the key to others.
    void SetCheatsEnabled(bool enabled) { cheatsEnabled = enabled; }
    bool OnButtonDownEvent(KeyCode key);
    bool OnButtonReleasedEvent(KeyCode key);

    // Developer hooks: debug_hooks.cpp.
    // The first cell, row by row from the top, whose tile the pointer is over; none when it is off the board.
    std::optional<TileLocation> UnderCursor() const;
#if TSR_DEVELOPER
    // These find the tile under the pointer and leave it as it is.
    void DebugSetTileTypeUnderCursor(TileType type);
    void DebugSetTileSubTypeUnderCursor(TileSubType subType);
    void DebugSetTileFrozenUnderCursor(TileFrozenType frozen);
    // The battle lists no developer commands of its own: these take an entry of such a list and keep nothing.
    void DebugClearCommandInfo();
    void DebugSetCommandInfo(int index, bool enabled, const std::string& label, const std::string& command);
    void DebugSetCommandInfo1Arg(int index, bool enabled, const std::string& label, const std::string& command,
                                 const CommandValue& arg1);
    void DebugSetCommandInfo2Arg(int index, bool enabled, const std::string& label, const std::string& command,
                                 const CommandValue& arg1, const CommandValue& arg2);
    void DebugSetCommandInfo3Arg(int index, bool enabled, const std::string& label, const std::string& command,
                                 const CommandValue& arg1, const CommandValue& arg2, const CommandValue& arg3);
    void DebugSetCommandInfo4Arg(int index, bool enabled, const std::string& label, const std::string& command,
                                 const CommandValue& arg1, const CommandValue& arg2, const CommandValue& arg3,
                                 const CommandValue& arg4);
    void DebugSetCommandInfoWithArgsInArray(int index, bool enabled, const std::string& label,
                                            const std::string& command, const std::vector<CommandValue>& args);
    void DebugResetCommands();
#endif

    bool acceptGameplayInput = false;
    bool controllerDriven = false;
    bool showAuxiliaryTab = false;
    int curTeam = -1;  // Whose turn is shown.
    int ruckusMetaCost = 0;
    int64_t ruckusPoints = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(GameBoard);

    AbilityChargeIndicator& Indicator(int team) const;
    TabbedAbilityList& AbilityList(int team) const;

    CharacterValues* FindCharacter(int team, int character);
    void DrawHealth(int team, int character);
    void DrawStatus(int team, int character);
    void DrawCharUIValue(int team, bool fromMatch = false, bool showDeltaUI = false);
    void DisplayHealthChange(int team, int character, int delta);
    // A number shown on a health bar goes with its character to the bar of the slot it has switched to.
    void MoveHealthChangesWithCharacters(int team);

    void InitAbilityList(int team);
    void ForgetChargeOfEmptySlots(int team);
    void ListCharacterAbilities(int team, int character);
    bool ListTeamUps(int team, int tab);
    int ListSlotOf(const AbilityListEntry& entry) const;
    bool ShowsInPortrait(const AbilityListEntry& entry) const;
    void OnAbilityClickedFromAbilityList(MenuAbilityData* data);

    template <class T>
    T& SpawnFor(float seconds, const T& prototype);
    Routine RemoveChildCallback(Ref<SceneObject> child, float seconds);
    void ShowLines(Vec2 at, const FloatingMessage& message);
    void AnimatePopupText(Vec2 from, Vec2 to, const FloatingMessage& message, float seconds);
    Vec2 GetDamageLoc(const FloatingMessage::Target& target, const std::string& clip) const;
    void PlayMatchEffect(const GameBoardEffect& effect, Vec2 at);
    void PlayRowExplosion(Vec2 at, bool horizontal);
    void PlayAbilityEffect(const GameBoardEffect& effect, Vec2 at);
    Routine ShowTutorialTileHighlightTimed(float seconds);
    void ShowPuzzleShutter();
    void OnPuzzleModeShutterButtonClicked();

    int GetSlotForChar(int team, int character) const;
    void ShowCharacterInSlot(int team, int slot);
    void BrowseCharacters(int team, int character, int direction);
    void DescribeCharacter(int team, int character);
    void DescribeAbilities(int team, const CharacterValues& values);
    void DescribeTeamUp(const AuxiliaryAbilityInfo& info);

    void OnTileInfoPanelClosed();
    void OnTileAreaPressed();
    void OnPromptOpened();
    void UpdateAbilityInput();

    void OnBindingDownTiles(std::string_view binding);
    void OnBindingDownHeroAbilities(std::string_view binding);
    void OnBindingDownVillainAbilities(std::string_view binding);
    void OnBindingDownCharacterInfo(std::string_view binding);
    void OnBindingDownTilePromptPanel(std::string_view binding);
    void OnBindingUpHeroAbilities(std::string_view binding);
    void OnBindingUpVillainAbilities(std::string_view binding);
    void TargetNextEnemy();

    Ref<UIGameBoardTiles> gameBoardTiles;
    Ref<GameStatus> gameStatus;
    Ref<CharacterSelectionPanelBase> charSelectLeftH, charSelectRightH;
    Ref<TabbedAbilityList> heroAbilities, villainAbilities;
    Ref<Image> bmpGameBoardBG, bmpGameStatusBG;
    Ref<SimpleAnimator> gameStatusBackground;

    Ref<CharacterInfoPanel> characterInfoPanel;
    Ref<TileInfoPanelMC> tileInfoPanel;
    Ref<SceneObject> debugConsole;
    Ref<SceneObject> tileInfoLine;  // In place of that panel, in landscape.
    Ref<Label> txtTileInfoPanelLine1H, txtTileInfoPanelLine2H;
    Ref<TileWidgetMono> tileInfoPanelTileWidgetH;
    Ref<TilePromptPanel> tilePromptPanel;
    Ref<SimpleAnimator> puzzleModeShutter;
    Ref<Label> txtPuzzleMode, txtPuzzleModeProgress;

    Ref<BattleBanners> banners;
    Ref<Transform> messageContainer, abilityActivatedMessagePosition;
    Ref<MessageSpawn> tileMessageTemplate;
    Ref<UIAbilityActivatedMessage> abilityActivatedMessageTemplate;
    Ref<DamageNumberWithShadow> damageNumberTemplate;
    Ref<Match4FullRowExplosionsMC> rowExplosionTemplate;
    Ref<SimpleAnimator> extraMoveMessage, tutorialTileHighlight;

    int cols = 0;
    int rows = 0;
    FocusPanel focusedPanel = PANEL_Tiles;
    FocusPanel previousFocusedPanel = PANEL_Tiles;
    int focusedTeamInStatus = 0;  // Whose portraits a controller walks.
    int selectedTileRow = 0;
    int selectedTileCol = 0;
    std::string winConditionText;  // Empty unless the battle is a puzzle.
    TeamUpPicture teamUpPicture;   // For the next team-up's banner.
    bool tutorialHighlightOn = false;
    bool cheatsEnabled = false;  // Off at each load.
    RoutineHandle tutorialTileHighlightTimedCor;

    std::array<TeamValues, 2> teams;
    // Of each slot's health bar, the character whose change it shows, or -1.
    std::array<std::array<int, kMaxTeamSize>, 2> healthChangeShownFor{{{-1, -1, -1}, {-1, -1, -1}}};
    std::optional<FTUETileInfo> ftueTileInfo;
    TileInfoPanelHInfo tileInfoPanelHInfo;
    int characterInfoPanelTeam = 0;  // The last shown.
    int characterInfoPanelChar = 0;
};

}  // namespace tsr
