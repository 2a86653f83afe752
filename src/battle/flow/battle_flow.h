#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/board/events/player_input.h"
#include "battle/board/fwd.h"
#include "battle/flow/battle_timings.h"
#include "battle/flow/character_ui_ability_value_utils.h"
#include "battle/flow/queue/ui_interaction_queue.h"
#include "battle/flow/requests/ability_list_walks.h"
#include "battle/rules/battle_types.h"
#include "content/records/color_type.h"
#include "engine/base/ref.h"

namespace tsr {

class FxFactory;
struct AbilityListEntry;
struct FloatingMessage;
struct HealthChangeOverTimeMessage;
enum class EnvironmentType;
enum class StatusType;
enum class TeamType;
enum class TileFrozenType;
enum class TileSubType;
enum class TileType;
enum class UITeamValueType;

// One battle from its start to its end. It owns the rules, turns what they ask for into queued commands, and turns what
// the player does into calls of the rules. It needs no scene: with no view the same commands run, and draw nothing.
// Each section below has its own source file.
class BattleFlow : public Trackable, public UIInteractionQueue {
public:
    using Phase = UIInteractionPhase;
    using Locations = std::vector<TileLocation>;

    // Life: battle_flow.cpp. The view must outlive the flow.
    explicit BattleFlow(BattleView* view = nullptr, const BattleTimings& timings = BattleTimings::Get());
    ~BattleFlow();
    BattleFlow(const BattleFlow&) = delete;
    BattleFlow& operator=(const BattleFlow&) = delete;

    // The battle that is going on, or null.
    static BattleFlow* Current();
    static bool IsValid() { return Current() != nullptr; }

    // Starts the battle that the GameStateData describes, in place of any earlier one.
    void Load();
    // One frame.
    void Update(float deltaSeconds);
    // The rules can still be read until the next load.
    void Dispose();

    GameModeGameBoard* GetGameBoard() const { return gameBoard.get(); }
    // Null when the battle is not drawn: then nobody reads the texts and pictures of a request.
    BattleView* GetView() const { return view; }
    // Ends the battle under way, if there is one.
    void SetView(BattleView* newView);
    bool IsDrawn() const { return view != nullptr; }
    FxFactory* GetFxFactory() const;
    bool HasGameEnded() const;
    bool AcceptingInput() const { return acceptInput && !AnyCommandBlocksInput(); }
    void SetAcceptInput(bool accept) { acceptInput = accept; }
    void Paused(bool value) { paused = value; }
    void SetAPBarState(bool showAPBar);
    void DisablePauseButton();
    void RetreatEvent();
    float GetPostAbilityFireEventFireDelaySec() const { return timings.postAbilityFireEventFireDelaySec; }
    float GetPostAIAbilityDelaySec() const { return timings.postAIAbilityDelaySec; }
    float GetPostAISwappingDelaySec() const { return timings.postAISwappingDelaySec; }
    float GetAbilityActivatedPostDelaySec() const { return timings.abilityActivatedPostDelaySec; }

    // Stamps the command with the rules' resolve and cascade counters. Ignores null.
    void QueueUIInteraction(Phase phase, UIInteractionPtr command);
    void QueueWaitForTime(Phase phase, float delaySec);
    // How the rules go on once the screen has caught up.
    void QueueActivateDelegate(Phase phase, UIInteractionType delegateType, UIInteraction::GeneralDelegate deleg,
                               float preWaitTime = 0, float postWaitTime = 0);
    void QueueAdvanceCountdownTiles(Phase phase, int turn, int team);
    void NotifyBattleEnded(bool showPostMissionDialog);

    // The rules' requests about tiles: requests/tile_requests.cpp. Every request copies what it is given.
    void QueueSelectTile(TileLocation loc, bool select);
    void QueueAISelectTile(TileLocation loc, bool select);
    void QueueSwapTiles(TileLocation loc1, TileLocation loc2, SwapType swapType);
    void QueueSwapPairs(std::span<const std::pair<TileLocation, TileLocation>> pairs, SwapType swapType);
    void QueueInvalidSwapTiles(TileLocation loc1, TileLocation loc2, SwapType swapType, SwapResult swapResult);
    void QueueModifyTileGroup(const GameBoardTileModificationGroup& group);
    void QueueModifyTiles(const GameBoardTileModificationSet& set);
    void QueueTrapDisarmedMessage(const GameBoardTileModification* mod);
    void QueueSettleTiles(const Locations& oldLocs, const Locations& newLocs);
    void QueueDropTiles(const Locations& locs);
    void QueueAssignTileOwner(TileLocation loc, int team);
    void QueueAssignTileDisplayAsOwner(TileLocation loc, int team);
    void QueueSetTileCounterText(TileLocation loc, const std::string& text, bool textVisible);
    void QueueUpdateTileCounterText(TileLocation loc, const std::string& text, bool textVisible);
    void QueueSetTileColorIconOpacity(TileColorIconContext context, ColorType color, const SpriteReference& icon,
                                      int percent, bool pulseVisible);
    void QueueHighlightTileSubtypeEffect(const Locations& locs);
    void QueueHighlightOwnedTiles(const Locations& tiles) { QueueHighlightTileSubtypeEffect(tiles); }
    void QueueSetMoveHint(const Locations& match, std::pair<TileLocation, TileLocation> swapPair, bool emphasize);
    void QueueResetMoveHintTimer();
    void QueueSetHintSuppressed(bool suppressed);
    // Also for the battles to come.
    static void SetHintSuppressed(bool suppressed);

    // Effects, messages and banners: requests/message_requests.cpp.
    void QueueEffect(const GameBoardEffect& effect);
    void QueueTileEffects(const GameBoardEffect& effect, const Locations& tiles);
    void QueueDamageDisplay(const HealthChange& damage, int team, int character);
    void QueueClearCharacterDamageDisplay(int team, int character, bool useDelay);
    void QueueDamageOverTimeEffect(const std::vector<HealthChangeOverTimeMessage>& messages, std::string_view fxId);
    void QueuePostDamageOverTimeResolutionEffect();
    void QueueStatusImmunityMessage(int team, int character, StatusType status);
    void QueueAbilityActivatedMessage(const std::string& characterID, const std::string& abilityName,
                                      ColorType abilityColor, const std::string& playOverride, TileLocation loc,
                                      int team, int character, bool teamUp, bool passive, bool countdown, bool support,
                                      Phase phase, Phase postPhase, float preBannerDelay, float postBannerDelay);
    void QueueExtraMoveMessage();
    void QueueUpdateCurrentWaveInfo(int wave, int enemiesLeft);
    void QueueWaveBeginMessage(int wave, int totalWaves, int enemiesInWave);
    void QueueWaveCompleteMessage(const std::string& waveMissionID, int wave, int totalWaves, int enemiesInNextWave,
                                  const std::string& reward, bool sendCompletedMessage);
    void UpdateRuckusPointDisplay(int metaAbilityCost, int64_t ruckusPoints);
    void UpdatePuzzleModeText(std::string winConditionTitle, std::string winConditionProgress,
                              std::vector<std::string> ruleModifierDescriptions);
    void UpdatePuzzleModeProgress(std::string winConditionProgress);

    // Characters and teams: requests/team_requests.cpp.
    void QueueSetActiveTeam(int team);
    void QueueSetActiveCharacter(int team, int character, SetActiveCharContext context, bool useCachedTextures);
    void QueueSetUIValue(int team, int character, UIValueType type, std::string value, bool displayHealthChange);
    void QueueSetUIValue(int team, int character, UIValues values, bool displayHealthChange);
    void QueueSetUIAbilityValue(int team, int character, UIAbilityValues abilityValues);
    // The values of those kinds for each of the character's abilities, which are looked up only for a view.
    void QueueSetUIAbilityValue(int team, int index, const Character& character,
                                std::initializer_list<UIAbilityValueType> kinds);
    void QueueSetUITeamValue(int team, UITeamValueType status, const std::string& value, bool fromMatch,
                             bool showDeltaUI);
    void QueueUpdateCharUIValues(int team, int character, UIValues values, UIAbilityValues abilityValues);
    void QueueUpdateTeamUIValues(int team, TeamUIValues values, TeamUIAbilityValues abilityValues);
    void QueueUpdateTeamSize(int team, int numChars);
    void QueueUpdateTeamSize(int team, TeamUIValues values, TeamUIAbilityValues abilityValues);
    void QueueResetFullTeam(int team);
    void QueueUpdateCharacterDisplay(int team, int character, bool clearFirst);
    void QueueUpdateShapeshiftAppearance(int team, int character, bool enablingShapeshift);
    void ResetHealthAndStatus(int team, int charIndex);

    // The lists of abilities: requests/ability_requests.cpp.
    void UpdateAbilityListNamesAndDescriptions(int team);
    void UpdateAbilityListColors(int team);
    void UpdateAbilityListCostsAndActiveStatus(int team);
    // For a test: false walks every list in full also with no view.
    void SetReusesAbilityListWalks(bool value) { abilityListWalks.SetReuses(value); }
    void QueueSwitchToActivatedAbility(int team, int character, int abilityNum, bool passive, bool isEOAbility);
    void QueueSetAuxiliaryAbilityInfo(int team, int index, std::string name, std::string desc, int chargeCost,
                                      ColorType color, std::string charName, std::string charSubName,
                                      int effectiveLevel, bool hasMissionBonus, std::string missionBonusFrameName,
                                      int characterInfoPanelPortraitOffsetX, int characterInfoPanelPortraitOffsetY);
    void QueueSetAuxiliaryAbilityDisabled(int team, int index);

    // What an ability asks of the player: requests/input_requests.cpp. The board is locked until the answer.
    void RequestPlayerInputTileList(const std::vector<TilePrompt>& prompts, int totalTiles, int tiles,
                                    bool specifyValidLocs, const Locations& validLocs);
    void RequestRuckusInput(int cost, int64_t ruckusPoints, HString costumeID);
    // Team -2 offers both teams, three choices each.
    void RequestCharacterChoiceInput(CharacterChoiceInputType choiceType, const std::vector<InputChoice>& choices,
                                     int team);
    void RequestEffectSetChoiceInput(EffectSetChoiceInputType choiceType, const std::vector<InputChoice>& choices,
                                     const std::string& headerText, const SpriteReference& background, bool isShowcase);
    void RequestPatternInput(PatternInputType choiceType, const std::vector<InputChoice>& choices,
                             const std::string& headerText, int patternLength);
    void AllInputConsumed();
    std::string MakeTilePromptString(int totalTiles, int tilesLeft) const;
    Locations TilePromptBlast() const;
    void MarkTilePromptBlast();
    // The prompt, led by the name of the ability that waits for it.
    std::string NameAimedAbility(const std::string& message) const;

    // The tile information panel: requests/tile_info.cpp.
    void QueueShowTileInfoPanel(TileLocation loc, bool forceTIPOpenUntilUseAbility);
    void ShowTileInfoPanelForColRow(int col, int row) { QueueShowTileInfoPanel({col, row}, false); }
    std::string MakeTileNameString(const GameBoardTile& tile) const { return MakeTileNameOrDescString(tile, "Name"); }
    std::string MakeTileDescString(const GameBoardTile& tile) const { return MakeTileNameOrDescString(tile, "Desc"); }
    std::string MakeTileNameOrDescString(const GameBoardTile& tile, std::string_view nameOrDesc) const;

    // The player's move: input/move_input.cpp. Input that comes while none is accepted is dropped.
    // A second tile next to the first is a swap.
    void SelectedTile(int col, int row, bool drag, bool tipAllowed);
    void TrySwapTileWithSelected(int col, int row);
    void DeselectSelectedTiles();
    void DeselectedTile(int col, int row);
    void TileHoveredChanged(int col, int row);
    void SelectedTarget(int team, int character);
    const Locations& GetSelectedTiles() const { return selectedTiles; }
    static bool TileFulfillsHelpPopupManagerTileSelectRestrictions(const GameBoardTile& tile);

    // The player's abilities, and the answers that they wait for: input/ability_input.cpp.
    // Owner -1 names the team-up with that index.
    void TryActivateHeroAbility(int ownerIndex, int abilityIndex);
    void TileInfoPanelAbilityActivated(int color, int ownerTeam, int ownerChar, int abilitySlot);
    void SetPendingInputAbility(Ability* ability, bool ignoreAPCost, bool activateStatusExpirationEffects);
    Ability* GetPendingInputAbility() const { return inputPendingAbility.ability; }
    bool IsWaitingForAbilityInput() const { return inputPendingAbility.ability != nullptr; }
    bool IsWaitingForTiles() const { return tileInputWaiting; }
    // The answers so far.
    const PlayerInputData& GetPlayerInput() const { return *playerInput; }
    bool IsWaitingForPanel() const { return gameBoardBlockingInputWaiting; }
    void OnFinishedPendingAbility();
    void SelectedConfirmTilePrompt();
    void SelectedCancelTilePrompt();
    void SelectedCharacterChoiceInput(std::string choice);
    void SelectedCharacterChoiceInputCancel();
    void SelectedEffectSetChoiceInput(std::string choice);
    void SelectedEffectSetChoiceInputCancel();
    void AddSelectedPatternChoice(int choice) { patternInputChoices.push_back(choice); }
    void SelectedPatternInput();
    void SelectedPatternInputCancel();
    void HandleRuckusInput(bool choice);
    void SelectedRuckusInputYes() { HandleRuckusInput(true); }
    void SelectedRuckusInputNo() { HandleRuckusInput(false); }
    void SelectedRuckusInputCancel();

    // What the information panels and menus report: input/panel_hooks.cpp.
    void TileInfoPanelAbilitySelected(int ownerTeam, int ownerChar, bool teamUp, bool hazard, bool support);
    void TileInfoPanelClosed();
    void OpenedAbilityMenu();
    void ClosedAbilityMenu();
    void ShowCharacterInfoPanel(int team, int character);
    void OnShowCharacterInfoPanel() { characterInfoPanelVisible = true; }
    void OnHideCharacterInfoPanel();
    void UnPauseDynamicResolutionScalingForCharacterInfoPanel() { characterInfoPanelVisible = false; }
    // The team-ups are numbered on from the regular characters.
    void CharacterInfoPanelActivated(int team, int character);
    void SetCharacterInfoSupportComic(int team, int character);
    void SupportSelectedFromCIP(int team, int character);

    // The pictures that the view's images wait for: pictures.cpp. These do nothing in a battle that is not drawn.
    void UpdateEnvironmentTextures(EnvironmentType environment);
    void ReplaceEnvironmentTextures(const SpriteReference& gameStatusFG, const SpriteReference& boardBG);
    void UpdateCharacterAbilityIcon(int team, int character);
    void UpdateCharacterPortrait(int team, int character);
    void UpdateTeamPortraits(int team, int activeChar, bool useCachedTextures);

    // What triggers and help popups ask: queries.cpp. The static ones answer false, 0 or "" outside a battle. Asking
    // leaves the rules' draws where they were, so that the battle goes the same way whether or not anyone asks.
    // None, -1 and "" each accept any. Auxiliary asks for the team-ups.
    static bool CanActivateAbility(ColorType color, int requiredCharacterIndex, std::string_view characterId);
    static bool IsTilePresentOnBoard(const std::vector<TileType>& types, const std::vector<TileSubType>& subTypes,
                                     const std::vector<TileFrozenType>& frozenTypes, bool requireAlly,
                                     bool requireEnemy, bool excludeAlly, bool excludeEnemy);
    static bool TilesWithDifferentStrongestCharactersExist();
    static float GetLowestEnemyHealthPercent();
    static std::string GetCurrentMissionID();
    Character* GetCharacter(int team, int character) const;
    bool CanCycleActiveCharIndex(TeamType team) const;
    int GetCurrentTeamIndex() const;
    bool AnyPossibleMatchesForSwapsOfSize(int size) const;
    bool GetIsValidTileForCountdownHelp(int col, int row) const;
    // On failure `character` is the size of the team.
    bool GetCharacterIndex(int team, std::string_view charName, int& character) const;
    int GetNumCharactersInTeam(int team) const;

    const BattleTimings& timings;
    bool acceptInput = false;  // From the load on.
    bool paused = false;

private:
    // The ability that waits for the player's answer, and how to fire it then.
    struct InputPendingAbility {
        Ability* ability = nullptr;
        bool ignoreAPCost = false;
        bool activateStatusExpirationEffects = false;
    };

    // The pictures of a character, at the front and behind.
    struct AttackAndPortraitTexturePaths {
        SpriteReference attackTexturePath;
        SpriteReference portraitTexturePath;
    };

    // Whom the character information panel showed last.
    struct DisplayedCharacter {
        int teamIndex = 0;
        int charIndex = 0;
        bool isTeamUp = false;
    };

    GameModeGameBoard& Rules() const;
    void ResetState();
    void ApplyMissionSettings(const std::string& missionId);
    void ShowFirstStandingEnemy();
    void QueueBoostActivations();
    // True when the queue is empty then. Run in each frame, and worked out in place there.
    [[gnu::always_inline]] bool RunQueue(float deltaSeconds);
    void UpdateWhileIdle(float deltaSeconds);
    void CheckForNewTileHelpPopups();

    // Queues a command that makes one call of the view. Defined in "battle/flow/queue/draw_commands.h".
    template <class Draw>
    void QueueDraw(Phase phase, UIInteractionType type, Draw draw, float seconds = 0);
    void QueuePlaceholder(Phase phase, UIInteractionType type);
    void QueuePostInitialize();
    void PurgeForSwap(SwapType swapType);
    void QueueTileWait(Phase phase, UIInteractionType type, TileLocation loc);
    // With no view, the waits that are to follow the one queued last, as many as `waits`, each hold the queue one frame
    // more, and true; false, with nothing done, where the first of them would not be taken into the one queued last.
    bool HoldLastTileWaitForMore(Phase phase, int waits);
    void QueueTileChange(const GameBoardTileModification& mod);
    void QueueCounterText(Phase phase, TileLocation loc, const std::string& text, bool textVisible);
    // One who took a share of a match's damage, as the rules dealt it after any guard or redirect.
    struct MatchDamageTaker {
        int team = -1;
        int character = -1;
        int amount = 0;
    };
    void QueueMatchDamageMessage(const GameBoardTileModificationGroup& group, const GameBoardTileModification& mod,
                                 std::span<const MatchDamageTaker> takers);
    FloatingMessage MatchDamageMessage(const GameBoardTileModificationGroup& group,
                                       const GameBoardTileModification& mod, int team, int character) const;
    void QueueTileNotice(TileLocation loc, const char* token);
    void QueueTileMessage(Phase phase, TileLocation loc, FloatingMessage message);
    void QueueSound(Phase phase, const char* sound, TileLocation loc);
    void QueuePlayEffect(Phase phase, const GameBoardEffect& effect, float seconds);
    float GetFxDuration(const std::string& fxId) const;
    bool NeedsBannerSeparation(Phase phase) const;
    void QueueWaveMessage(Phase phase, bool completed, int wave, int totalWaves, int enemies);
    void QueueTeamSize(int team, int numChars, TeamUIValues values, TeamUIAbilityValues abilityValues);
    // With no view, queues again what the last walk of the list queued, and answers true, where that one saw the same
    // characters as the walk of `numCharacters` and the team-ups would.
    bool RepeatAbilityListWalk(AbilityListWalks::List list, int team, int numCharacters);
    // The walks that queue a list's values afresh, and record them where there is no view.
    void WalkAbilityListNamesAndDescriptions(int team, int numCharacters);
    void WalkAbilityListCostsAndActiveStatus(int team, const Team& pools);
    void QueueAbilityTexts(const AbilityListEntry& entry, const Character& owner, int slot, int set);
    void QueueAbilityCost(const AbilityListEntry& entry, int cost, bool passive, bool active);

    void ToggleInputTile(TileLocation loc);
    void AttemptSwap(SwapType swapType, bool forceTIPOpen);
    SwapResult SwapSelectedTiles(SwapType swapType);
    void ClearSelection();
    void InternalActivateAbility(Ability& ability);
    void RetryAbilityAfterInput();
    bool CloseTilePrompt();
    bool ClosePanel(UIInteractionType hideCommand, void (BattleView::*hide)());

    void BindTilePictures();
    void SetUpTeamDisplays();
    void UnbindPictures();
    void UpdateCachedCharTexturePaths(int team, int character);
    void BindPortrait(int team, int character, bool isActive);

    BattleView* view;
    std::unique_ptr<GameModeGameBoard> gameBoard;
    bool isRunning = false;  // From the load to the disposal.
    // Who took the damage of the match whose tiles are shown next: the rules deal it before the group is shown.
    std::vector<MatchDamageTaker> matchDamageTakers;
    bool uiInteractionsWasEmpty = true;
    float runningTimeSeconds = 0;                   // Spent waiting for the player.
    std::array<int, 2> uiActiveCharacters{-1, -1};  // As they will be shown once the queue has run.

    Locations selectedTiles;
    InputPendingAbility inputPendingAbility;
    std::shared_ptr<PlayerInputData> playerInput;
    bool tileInputWaiting = false;
    std::vector<TilePrompt> tilePrompts;
    // The cells around the chosen tiles that the aimed ability's blast reaches, marked as the chosen ones are.
    Locations tilePromptBlast;
    int tileInputTilesNeeded = 0;
    bool gameBoardBlockingInputWaiting = false;
    std::vector<int> patternInputChoices;

    bool characterInfoPanelVisible = false;
    DisplayedCharacter lastCharacterInfoPanelDisplayed;
    std::array<std::array<AttackAndPortraitTexturePaths, kMaxTeamSize>, 2> cachedCharPortraitTexturePaths;
    AbilityListWalks abilityListWalks;
};

}  // namespace tsr
