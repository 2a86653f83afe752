#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/battle_help.h"
#include "content/records/color_type.h"
#include "core/components/manager_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "triggers/help_popup_info.h"

namespace tsr {

class Ability;
class BattleFlow;
class GameModeGameBoard;
class Mission;
class MissionFTUETurn;
class OutsideFTUETask;
enum class SwapType;
enum class TileSubType;

// What a player did that an open help popup may close on.
enum class HelpPopupActionType {
    None,
    OpenedTileInfoPanel,
    ClosedTileInfoPanel,
    OpenedAbilityMenu,
    ClosedAbilityMenu,
    FiredAbility,
    SwapMade,
    IllegalSwapMade,
    SelectedTile
};

// An ability whose use tutorial waits to be shown.
struct PendingAbilityUseData {
    std::string abilityOwnerIdentifer;
    std::string abilityName;
    ColorType abilityColor{};

    bool operator==(const PendingAbilityUseData&) const = default;
};

// The ability that the reminders are about.
struct HelpPopupAbilityChargedInfo {
    HelpPopupAbilityChargedInfo() = default;
    HelpPopupAbilityChargedInfo(std::string charName, std::string abilityName)
        : charName(std::move(charName)), abilityName(std::move(abilityName)) {}

    std::string charName;
    std::string abilityName;
    ColorType abilityColor = static_cast<ColorType>(-1);
};

// The screen that shows the active help popup, as the manager sees it.
class IHelpPopupScreen {
public:
    // Takes no input until it has closed; closes at once when asked to.
    virtual void BlockInputUntilClosed() = 0;

protected:
    ~IHelpPopupScreen() = default;
};

// Decides from what happens in a battle when the player could use a word of help, keeps the popups in a queue and
// opens them one at a time while the board is idle.
class HelpPopupManager : public ManagerBehaviour<HelpPopupManager>, public BattleHelp {
public:
    // Null while the scene has none.
    static HelpPopupManager* GetInstance() { return ManagerBehaviour::GetInstance(); }

    // The queue.
    void QueuePopup(HelpPopupInfo popup);
    void QueueSimplePopup(HelpPopupType type, std::string_view titleToken, std::string_view bodyToken);
    void ShowThisPopupNext(HelpPopupInfo popup);
    bool HasNewPopups() const { return !popupList.empty(); }
    // Null when the queue is empty.
    const HelpPopupInfo* GetNextPopup() const { return popupList.empty() ? nullptr : &popupList.front(); }
    void RemoveNextPopup();
    bool HasPopupOfTypeQueued(HelpPopupType type) const;
    bool IsHelpPopupOpen() const { return helpPopupOpen || activePopup.has_value(); }
    // Null while none is active.
    const HelpPopupInfo* GetCurrentPopupInfo() const { return activePopup ? &*activePopup : nullptr; }

    // Opening and closing.
    void ShowQueuedPopupHelp();
    void NotifyHelpPopupOpened();
    void NotifyHelpPopupClosed(bool failedToOpen);
    void OnHelpPopupLoaded(IHelpPopupScreen& screen);
    void OnHelpPopupDestroyed() { activeHelpPopupScreen = nullptr; }
    void CloseCurrentHelpPopup(bool bCloseImmediately);
    void CloseAndRemoveAllPopupsOfType(HelpPopupType type);
    void OnPlayerAction(HelpPopupActionType action);
    static bool CanPopupCloseOnAction(const HelpPopupInfo& popup, HelpPopupActionType action);
    void ResetHelpPopupState();

    void NotifyBattleStarted(std::string_view missionId) override;
    // The mission's start message, on the board or before it.
    void TryQueueStartMessagePopup(const Mission& mission, bool isOnGameBoard);
    void QueueMatchPopup(HelpPopupType type, const std::vector<ColorType>& colors, bool hideDone);
    void QueueMatchThreePopup(const std::vector<ColorType>& colors, bool hideDone);
    void QueueMatchFourPopup(const std::vector<ColorType>& colors, bool hideDone);
    void QueueMatchFivePopup(const std::vector<ColorType>& colors, bool hideDone);
    void NotifyBattleEnded() override;
    void NotifyPlayerTurnStarted(int turn, int extraTurn) override;
    // The popup of a scripted turn of the older tutorial.
    void QueueFTUETurnInfoPopup(const MissionFTUETurn& turnInfo, bool allowWaiting);
    void InitPopupInfoFromFTUETurnInfo(HelpPopupInfo& popup, const MissionFTUETurn& turnInfo, bool allowWaiting) const;
    // The character's dialogue of a task of the older tutorial outside battle.
    void QueueCharacterDialoguePopup(const OutsideFTUETask& task, bool allowWaiting);
    void NotifyPlayerActivatedAbility(std::string_view characterName, std::string_view abilityName,
                                      ColorType color) override;
    void NotifySwapMade(SwapType swapType) override;
    void NotifyIllegalSwapMade() override;
    void NotifyAbilityCharged(GameModeGameBoard* board, Ability* ability, ColorType color) override;
    void NotifyTeamUpAbilityCharged() override;
    void NotifyAbilityChargedWithSequence(GameModeGameBoard* board, Ability* ability, ColorType color);
    void ShowNextPopupInAbilityTutorialSequence();
    void ShowAbilityUseTutorial(std::string_view owner, std::string_view abilityName, ColorType color, bool force);
    void RemoveQueuedAbilityUseTutorial(std::string_view owner, std::string_view abilityName, ColorType color);
    void ClearAllAbilityUseTutorials();
    const std::vector<PendingAbilityUseData>& GetPendingAbilityUseData() const { return pendingAbilityUseData; }

    // While the battle waits for the player.
    bool ShouldForceShowMoveHint() const;
    void NotifySecondsInBattleElapsed(int seconds) override;
    void OnCascadesAndPowersFinished(BattleFlow& battle) override;
    bool CanQueueMorePopups() const override;
    void ShowQueuedPopupHelp(BattleFlow& battle) override;
    void SetHighlightTileDelegates(Delegate<void(int, int)> highlight, Delegate<void()> turnOff) override;
    void ResetHighlightTileDelegates() override;

    // Each answers whether it queued a popup.
    bool NotifyCountdownTileCreated(ColorType color, int turnsLeft, bool showOnTop, int col, int row,
                                    bool isEnemy) override;
    bool NotifyHeroStrikeTileCreated(ColorType color, bool showOnTop, int col, int row) override;
    bool NotifyHeroProtectTileCreated(ColorType color, bool showOnTop, int col, int row) override;
    bool NotifyHeroWebTileCreated(ColorType color, bool showOnTop, int col, int row) override;
    bool NotifyHeroDamageOverTimeTileCreated(ColorType color, bool showOnTop, int col, int row) override;
    bool NotifyEnemyStrikeTileCreated(ColorType color, bool showOnTop, int col, int row) override;
    bool NotifyEnemyProtectTileCreated(ColorType color, bool showOnTop, int col, int row) override;
    bool NotifyEnemyWebTileCreated(ColorType color, bool showOnTop, int col, int row) override;
    bool NotifyEnemyDamageOverTimeTileCreated(ColorType color, bool showOnTop, int col, int row) override;
    bool NotifyHeroCritTileCreated(bool showOnTop, int col, int row) override;
    void QueueSpecialTileInfoPopup(HelpPopupType type, std::string_view titleToken, std::string_view bodyToken,
                                   TileSubType subType, ColorType color, bool helpOnTop, bool isEnemy, int col,
                                   int row);

    // The open popup may allow only some tiles to be chosen.
    bool HasTileSelectRestrictions() const override;
    TileSubType GetTileSelectRestrictedToSubType() const override;
    ColorType GetTileSelectRestrictedToColorType() const override;
    int GetTileSelectRestrictedToTeam() const override;
    // Answers whether the tile's panel is to stay open.
    bool NotifySelectedValidTileDuringTileRestrictions(int col, int row) override;
    void NotifySelectedTile(int col, int row) override;

    void NotifyTileInfoPanelOpened(ColorType color, TileSubType subType) override;
    void NotifyTileInfoPanelClosed() override;
    void NotifyTIPAbilitySelected() override;
    void NotifyComicInfoOpened();
    void NotifyComicInfoClosedWithoutViewingDetails();
    void CloseAllHealButtonPopups() { CloseAndRemoveAllPopupsOfType(HelpPopupType::Healing); }
    // The team selection shows a character's heal button; the tutorial may explain it, and give a pack to try.
    void OnDisplayedHealButton(int64_t comicId, bool downed);
    void Initialize() {}
    void DoneClicked() {}
    void NotifyAbilityMenuOpened() override;
    void NotifyAbilityMenuClosed() override;

    int GetSecondsSinceMatchStart() const { return secondsSinceMatchStart; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowQueuedPopupHelp(BattleFlow* battle);
    // Asks the machines to show the active popup.
    void Open();
    // The popup shows nothing: it is done at once.
    void FinishWithoutShowing();
    // The swap reminder, when the player has gone long enough without a match.
    void TryQueueSwapReminder();

    std::vector<HelpPopupInfo> popupList;
    std::vector<PendingAbilityUseData> pendingAbilityUseData;
    HelpPopupAbilityChargedInfo abilityChargedInfo;
    std::optional<HelpPopupInfo> activePopup;
    IHelpPopupScreen* activeHelpPopupScreen = nullptr;
    bool displayedHelpAbilitiesThisBattle = false;
    bool displayedHelpAuxiliaryAbilitiesThisBattle = false;
    int secondsSinceMatchStart = 0;
    int timeLastMatchWasMadeOrTileHelpShown = 0;
    bool chargedAtLeastOneAbilityThisBattle = false;
    bool playerUsedAbilityThisGame = false;
    bool chargedAtLeastOneAuxiliaryAbilityThisBattle = false;
    bool playerUsedAuxiliaryAbilityThisGame = false;
    int showStartOfMatchPopupAfterNMoves = -1;
    int swapsMadeThisBattle = 0;
    int movesUntilShowNextAbilityReminder = -1;
    int currentAbilityTutorialSequenceStage = 0;
    bool abilityMenuIsOpen = false;
    Delegate<void(int, int)> highlightTileDelegate;
    Delegate<void()> hideHighlightTileDelegate;
    bool helpPopupOpen = false;
    float closePopupTimer = 0;
    bool tipOpened = false;
};

}  // namespace tsr
