/*
 * Runs the character screen as a window that takes most of its work from the shared
 * `GameStateData`: fields there carry requests and answers, which this code reads, acts on and
 * clears. `OnLoad` chooses the view's mode and serves the requests that came with the opening,
 * `Update` polls for later ones, and `OnEnterState` takes up pending recruits. Purchases and
 * confirmations span several updates: a waiting member marks what was asked, and
 * `UpdateConfirmationsAndPurchases` acts once this window is on top and the answer has come.
 * `OnDisable` clears the shared fields for the next opening. Display goes through the
 * `CharacterInfo` view.
 */
#include "screens/comics/character/ui_character_info.h"

#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/ability_respec_popup_args.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/currency_type.h"
#include "content/records/help_popup_types.h"
#include "content/records/shard_type.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "rewards/pending_reward.h"
#include "save/currency_type_extension.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UICharacterInfo, Window) {
    TSR_METHOD(SelectedBoost);
    TSR_METHOD(OnViewAlliance);
    TSR_METHOD(TryJumpLevel);
    TSR_METHOD(OnFinishAddingXP);
    TSR_METHOD(OnAttemptBoostWithNoOrix);
    TSR_METHOD(TryChampionUnlock);
    TSR_METHOD(TryAscension);
    TSR_METHOD(OpenChampionRewardsList);
    TSR_METHOD(OnBankingCoversSaveButtonClicked);
    TSR_METHOD(OnSavedCoversMoreInfoClicked);
    TSR_METHOD(OnRecruitAgainMoreInfoClicked);
    TSR_METHOD(SelectedSupportDetails);
    TSR_METHOD(SelectedSupportEquip);
    TSR_METHOD(SelectedSupportLocked);
}

namespace {

// For code that needs the game state to exist. `ResetGameStateData` may run without one, so it
// tests the pointer itself.
GameStateData& InfoGameState() {
    return Deref(GameStateData::GetInstance());
}

void ReportScreenEvent(FTUEEventType event) {
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->OnScreenEvent(event);
    }
}

}  // namespace

// With no cover to bank, `pendingCoverToBank` holds an empty reward rather than null; a fresh one
// is put back after each banking or refusal.
UICharacterInfo::UICharacterInfo() : pendingCoverToBank(std::make_shared<PendingReward>()) {}

UICharacterInfo::~UICharacterInfo() = default;

// --- Modes ---

bool UICharacterInfo::IsUnownedCharacter() const {
    // The treat-as-unowned flag wins even when there is a `charComic`. Without it, three things
    // must hold together: no `charComic`, a known identifier and the unowned flag.
    const GameStateData& state = InfoGameState();
    return state.characterInfoTreatAsUnownedCharacter ||
           (!charComic && !characterIdentifier.empty() && state.characterInfoIsUnownedCharacter);
}

// A loaned hero is a kind of unowned one: the mission flag alone, on a hero the player holds, does
// not make this true.
bool UICharacterInfo::IsLoanedCharacter() const {
    return IsUnownedCharacter() && InfoGameState().comicInfoLoanedCharacterFromMission;
}

// Rules out loaned and remote heroes, which may also lack a `charComic`, so that what remains is a
// hero opened from the roster whom the player does not have.
bool UICharacterInfo::IsPlayersUnownedRosterCharacter() const {
    return !charComic && !characterIdentifier.empty() && !IsLoanedCharacter() && !IsRemotePlayerCharacter() &&
           InfoGameState().characterInfoFromRoster;
}

bool UICharacterInfo::IsRemotePlayerCharacter() const {
    return InfoGameState().remotePlayerData.IsValid();
}

// A giver is named by name, and with an id the name opens their roster: both together must not rule the mode out, or
// the name would never show.
bool UICharacterInfo::IsTeamUpGiverCharacter() const {
    const GameStateData& state = InfoGameState();
    return !IsRemotePlayerCharacter() && !state.comicInfoTeamUpPlayerDataGiverName.empty();
}

bool UICharacterInfo::IsTopWindow() const {
    return IsTop();
}

// --- Life cycle ---

void UICharacterInfo::OnCreate() {
    Window::OnCreate();
    // Drops a mark left from before, so that `Update` does not report the page as opened a second
    // time on top of the report in `OnLoad`.
    InfoGameState().comicInfoSupportStateClosed = false;
}

void UICharacterInfo::OnLoad() {
    Window::OnLoad();
    sentBack = false;
    GameStateData& state = InfoGameState();
    state.characterInfoActive = true;
    // With no mission in the state, `currentMission` keeps the value it had.
    if (!state.teamSelectCurrentMission.empty()) {
        currentMission = state.teamSelectCurrentMission;
    }
    CharacterInfo& view = View();
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    // Without an FTUE manager the FTUE counts as finished.
    view.SetFTUEFinished(!ftue || ftue->IsFTUEFinished());
    view.SetDamageHelpURL(GameSettingsManager::settings().GetDamageHelpURL());
    // The remote player comes first: `IsTeamUpGiverCharacter` is false while remote data is valid,
    // so at most one of the two modes is turned on here.
    if (state.remotePlayerData.IsValid()) {
        view.EnableRemotePlayerDataMode(state.remotePlayerData.GetRosterText(), state.remotePlayerData.allianceName);
    } else if (IsTeamUpGiverCharacter()) {
        view.EnableTeamUpPlayerDataMode(state.comicInfoTeamUpPlayerDataGiverName,
                                        state.comicInfoTeamUpPlayerDataGiverGuid);
    }
    const PlayerData& player = CurrentPlayer();
    view.raiseCharacterLevelButtonVisible = player.CanUseComicInfoRaiseXPButtons();
    view.jumpCharacterLevelButtonVisible = player.CanUseComicInfoJumpXPButtons();
    Refresh();
    view.SkipToSummaryPage();
    if (comic && comic->GetBaseData()) {
        CurrencyTypeExtension::UpdateTextureReplacementForCurrencies(comic->GetBaseData()->GetSellResultCurrencies(1));
    }
    // Arms the acknowledgement that `OnExitState` makes later. It stays off for another player's
    // hero and when there is no `charComic`, as neither has a shard count for this player to
    // acknowledge here.
    acknowledgeShardCount = !state.remotePlayerData.IsValid() && charComic != nullptr;
    // The request is cleared before the call, so it is taken once even if the call leads back to
    // this state.
    if (state.comicInfoAddChampionLevelAfterLoad) {
        state.comicInfoAddChampionLevelAfterLoad = false;
        TryChampionAddLevel(false);
    }
    if (state.comicInfoBankPendingRewardAfterLoad) {
        view.OpenToBankCovers();
        // `BankCover` takes no argument, so the reward has to be in `pendingCoverToBank` before
        // the call, and is replaced by an empty one after it.
        pendingCoverToBank = state.comicInfoBankPendingRewardAfterLoad;
        BankCover();
        state.comicInfoBankPendingRewardAfterLoad = nullptr;
        pendingCoverToBank = std::make_shared<PendingReward>();
    }
    if (state.characterInfoStatsPopupEnabled) {
        state.characterInfoStatsPopupEnabled = false;
        view.ShowDetailsPopup();
    }
    ReportScreenEvent(FTUEEventType::ComicInfoPageOpened);
    // A snapshot from the time of loading: a later change to `supportEquipFlowType` does not alter
    // it.
    enteredStateWithinSupportEquipFlow = state.supportEquipFlowType.has_value();
}

void UICharacterInfo::Update() {
    GameStateData& state = InfoGameState();
    if (state.playSupportEquipFXInComicInfo) {
        state.playSupportEquipFXInComicInfo = false;
        PlaySupportEquipFX();
    }
    OnRespecReturn();
    if (state.comicInfoPlayUpgradeAbilityEffect) {
        // The slot is copied out first, since `reset` empties the optional before the view is
        // told.
        const int slot = *state.comicInfoPlayUpgradeAbilityEffect;
        state.comicInfoPlayUpgradeAbilityEffect.reset();
        View().OnAbilityUpgraded(slot);
    }
    // The hero shown was sold, by the Sell popup over this screen: the refresh finds him gone and goes back, as no
    // control here may act on him.
    const ComicManager* comics = ComicManager::GetInstance();
    // A sold hero is acted on only once this window is on top, so not under the popup that sold
    // him. A modified hero is refreshed without that wait.
    const bool heroGone = charComic && comics && !comics->IsInstanceIDValid(charComic->GetInstanceID());
    if (state.comicManagementModifiedCharacter || (heroGone && IsTopWindow())) {
        Refresh();
    }
    if (state.comicInfoRefreshPlayerCurrency) {
        UpdatePlayerCurrency();
    }
    UpdateConfirmationsAndPurchases();
    if (state.FTUERefreshButtons) {
        RefreshFTUE();
        state.FTUERefreshButtons = false;
    }
    // The flag stays set until this window is on top again, so a return from the other screen is
    // kept rather than lost.
    if (state.ascensionComicManagementReturnMode && IsTopWindow()) {
        TryAscension();
        state.ascensionComicManagementReturnMode = false;
    }
    // The mode and the hero's id are stored before the transition is triggered, so that they are
    // in place for the state it opens. The id is 0 when there is no `charComic`.
    if (state.ascensionSelectSacrifice) {
        state.ascensionComicManagementSacrificeMode = true;
        state.ascensionAscensionComicInstanceID = charComic ? charComic->GetInstanceID() : 0;
        UIManager::TriggerTransition(ksTransitionAscensionSelectSacrifice);
        state.ascensionSelectSacrifice = false;
    }
    if (state.ascensionConfirmAscension) {
        DoAscension();
        state.ascensionConfirmAscension = false;
    }
    if (state.ascensionPlayRefreshVFX) {
        DoAscensionVFXRefresh();
        state.ascensionPlayRefreshVFX = false;
    }
    RefreshBasicCharacterData(false);
    // Reports the page as opened again after a support state has closed over it, but waits until
    // nothing lies on top.
    if (IsTopWindow() && state.comicInfoSupportStateClosed) {
        state.comicInfoSupportStateClosed = false;
        ReportScreenEvent(FTUEEventType::ComicInfoPageOpened);
    }
}

// `confirmationPopupConfirmed` is one answer shared by all the waits below: empty means no answer
// yet, false a refusal, true a yes. The block that takes it resets it, so that a later block does
// not read the same answer as its own. For example, if a jump is waiting and the answer is false,
// `DoLevelJump` is skipped, yet the answer and the wait are both cleared.
void UICharacterInfo::UpdateConfirmationsAndPurchases() {
    GameStateData& state = InfoGameState();
    const bool top = IsTopWindow();
    // The top-up holds its need while it is open, and clears it as it closes: only then is there an answer.
    const bool topUpClosed =
        state.currencyPurchaseOneItemCurrencyNeeded.IsEmpty() && !state.currencyPurchaseOneItemWaitingForPurchaseResult;
    if (waitingOnCurrencyPurchaseForChampionUnlock && topUpClosed && top) {
        // Ability confirmations are held back only while an ability top-up is outstanding and this
        // window is on top. In just that case control reaches the last branch, which handles the
        // result once the top-up has closed.
        OnChampionPurchaseResult();
    } else if (!(waitingOnCurrencyPurchaseForAbilitySlot && top)) {
        if (waitingForConfirmationForAbilitySlot != kNoSlot && top && state.confirmationPopupConfirmed) {
            if (*state.confirmationPopupConfirmed) {
                if (waitingForConfirmationForAbilitySlotIsFree) {
                    // A free champion upgrade was confirmed at a price of nothing, and costs nothing.
                    UIMovieHelpers::TrainPower(waitingForConfirmationForAbilitySlot, charComic,
                                               AbilityUpgradeContext::ChampionPowerShiftForFree, nullptr, false, false);
                } else {
                    TrainPowerWithCurrency(waitingForConfirmationForAbilitySlot, false);
                }
            }
            state.confirmationPopupConfirmed.reset();
            waitingForConfirmationForAbilitySlot = kNoSlot;
            waitingForConfirmationForAbilitySlotIsFree = false;
        }
    } else if (topUpClosed) {
        OnAbilityPurchaseResult();
    }
    // While the currency purchase for the unlock is outstanding, a confirmation is not read as the
    // answer to the unlock.
    if (waitForConfirmationForChampionUnlock && !waitingOnCurrencyPurchaseForChampionUnlock && top &&
        state.confirmationPopupConfirmed) {
        if (*state.confirmationPopupConfirmed) {
            DoChampionUnlock();
        }
        state.confirmationPopupConfirmed.reset();
        waitForConfirmationForChampionUnlock = false;
        // The view is told on a refusal as well as on a yes, so that its side of the attempt ends
        // either way.
        View().OnFinishTryChampionUnlock();
    }
    if (waitForConfirmationForJump && top && state.confirmationPopupConfirmed) {
        if (*state.confirmationPopupConfirmed) {
            DoLevelJump();
        }
        state.confirmationPopupConfirmed.reset();
        waitForConfirmationForJump = false;
    }
    if (waitForConfirmationForBankCover && top && state.confirmationPopupConfirmed) {
        if (*state.confirmationPopupConfirmed) {
            // Has to run before the pending cover is replaced below. A refusal replaces it too, so
            // the cover is not carried into a later confirmation.
            BankCover();
        }
        state.confirmationPopupConfirmed.reset();
        waitForConfirmationForBankCover = false;
        pendingCoverToBank = std::make_shared<PendingReward>();
    }
    if (waitForTryUpgradeWithBankedCoversConfirmation && top && state.confirmationPopupConfirmed) {
        if (*state.confirmationPopupConfirmed) {
            TryUpgradeWithBankedCovers();
        }
        state.confirmationPopupConfirmed.reset();
        waitForTryUpgradeWithBankedCoversConfirmation = false;
        // Cleared after the upgrade and on a refusal alike, so that no slot is left over for the
        // next question.
        pendingAbilitySlotToUpgradeWithBankedCover = kNoSlot;
    }
}

void UICharacterInfo::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
    GameStateData& state = InfoGameState();
    // Asks about the state being entered, not the current one, as the change is still under way.
    const bool top = UIManager::IsTop(next, this);
    if (top && state.battleEndSPBonusComic) {
        View().PlayBonusRewardAnimation();
    }
    // A confirmed recruit needs this window on top and applies to the hero shown. A pending
    // recruit names its own group and does not need the top; it is looked at only when the first
    // case does not hold. A missing ability index counts as 0 in both.
    if (top && state.characterInfoConfirmRecruitConfirmed) {
        // The index is read out and the fields are cleared before recruiting, so that a state
        // change set off by the recruit does not start it again.
        const int index = state.characterInfoAbilityIndexToConfirmRecruit.value_or(0);
        state.characterInfoAbilityIndexToConfirmRecruit.reset();
        state.characterInfoCharacterToConfirmRecruit.clear();
        state.characterInfoConfirmRecruitConfirmed = false;
        RecruitCurrentCharacterWithShards(index, false);
    } else if (!state.characterInfoCharacterPendingRecruitId.empty()) {
        // A copy, not a reference: the field is cleared before the group is used.
        const std::string group = state.characterInfoCharacterPendingRecruitId;
        const int index = state.characterInfoCharacterPendingRecruitStartingAbilityIndex.value_or(0);
        state.characterInfoCharacterPendingRecruitId.clear();
        state.characterInfoCharacterPendingRecruitStartingAbilityIndex.reset();
        RecruitCharacterIdWithShards(group, index);
    }
}

void UICharacterInfo::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnExitState(previous, next, bIsInNextState);
    // Shards are acknowledged only when the window is not part of the next state, so a popup that
    // opens over it and keeps it does not count as leaving.
    if (!bIsInNextState) {
        CheckForAcknowledgingShardCount();
    }
    if (next && next->GetStateIdentifier() == "UpgradeManagement" && charComic) {
        InfoGameState().upgradeManagementPreviousSelection = charComic->GetInstanceID();
    }
}

void UICharacterInfo::OnDisable() {
    Window::OnDisable();
    ResetGameStateData();
    // The managers and the player may already be gone when the window is disabled, hence the tests
    // here and below. Each listed symbol is given an empty sprite, so that it no longer refers to
    // this hero's art.
    if (UIManager::GetInstance()) {
        for (const std::string_view symbol :
             {ksCoverTextureSymbol, ksAbilityCharIconSymbol, ksCharacterPoseSymbolSummary, ksCharacterPoseSymbolInside1,
              ksCharacterPoseSymbolInside2, ksCharacterPoseSymbolInside3, ksCharacterPoseSymbolSupports,
              ksCharacterPoseSymbolCostumes}) {
            UIManager::UpdateTextureReplacement(symbol, SpriteReference());
        }
    }
    if (PlayerData* player = CurrentPlayerOrNull()) {
        // Describes the last Orix spending as a level-up: with a starting level of 20 and a
        // current one of 23, the record carries 20 and 23. The rarity and recruit group are added
        // only when the hero's base data is there.
        CurrencySpendParameters spend;
        spend.spentOn = "character_level_up";
        spend.description = characterBoostXPAnalyticsData.characterRecruitmentGroup;
        spend.startingLevel = characterBoostXPAnalyticsData.startingXPLevel;
        spend.finalLevel = characterBoostXPAnalyticsData.currentXPLevel;
        if (characterBaseData) {
            spend.characterRecruitGroup = characterBaseData->GetCharacterRecruitmentGroup();
            spend.characterRarity = characterBaseData->GetRarityValue();
        }
        player->AnalyticsRecordLastCurrencySpent(CurrencyType::Orix, spend);
    }
    UIManager::SetCondition("UnlockedComic", false);
}

void UICharacterInfo::ResetGameStateData() {
    GameStateData* maybeState = GameStateData::GetInstance();
    if (!maybeState) {
        return;
    }
    GameStateData& state = *maybeState;
    state.characterInfoActive = false;
    // These fields are left alone while `comicInfoActive` is true; those after the block are
    // cleared in either case. A new field must go on the side that matches whether it has to
    // outlive this screen in that case.
    if (state.comicInfoActive != true) {
        state.comicInfoComicInstanceID.reset();
        state.comicInfoCharacterIdentifier.clear();
        state.comicInfoShowContinueButton = false;
        state.comicInfoOpenToDetailCover = false;
        state.comicInfoComicFromComicPackIdentifier.clear();
        state.comicInfoComicFromVipReward = false;
        state.comicInfoHideUnlockedNotification = false;
        state.comicInfoSupportStateClosed = false;
        state.comicInfoEnablePersonalHeroes = false;
        state.characterInfoIsUnownedCharacter = false;
        state.characterInfoTreatAsUnownedCharacter = false;
        state.comicInfoLoanedCharacterAbilityLevel0 = 0;
        state.comicInfoLoanedCharacterAbilityLevel1 = 0;
        state.comicInfoLoanedCharacterAbilityLevel2 = 0;
    }
    state.comicInfoCharacterLevel.reset();
    state.comicInfoCharacterEffectiveLevel = 0;
    state.comicInfoCharacterChampionStatus = false;
    state.comicInfoLoanedCharacterFromMission = false;
    state.comicInfoPreviousCharacterAbilityLevel0.reset();
    state.comicInfoPreviousCharacterAbilityLevel1.reset();
    state.comicInfoPreviousCharacterAbilityLevel2.reset();
    state.comicInfoOpenToBoostButton = false;
    state.comicInfoOpenToBoostButtonWithLeftRight = false;
    state.comicInfoOpenToAbilitiesPage = false;
    state.comicInfoTeamUpPlayerDataGiverName.clear();
    state.comicInfoTeamUpPlayerDataGiverGuid.clear();
    state.UIAbilityRespecArgs = nullptr;
    state.comicInfoAddChampionLevelAfterLoad = false;
    state.comicInfoBankPendingRewardAfterLoad = nullptr;
    state.remoteSupportProgressData = nullptr;
    state.remoteCharacterProgressData = nullptr;
    state.characterInfoFromRoster = false;
}

void UICharacterInfo::RefreshFTUE() {
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    CharacterInfo& view = View();
    // The back button is disabled only when an FTUE manager exists and forbids it. `UpdatePage`
    // comes after both settings so that the page is updated with them.
    view.SetDisableBackButton(ftue && !ftue->IsBackButtonEnabled());
    view.SetDisableNavigationButtons(!CurrentPlayer().CanUseComicInfoNavigationButtons());
    view.UpdatePage();
}

void UICharacterInfo::CheckForAcknowledgingShardCount() {
    if (acknowledgeShardCount && charComic) {
        if (const CharacterBaseData* character = CharacterManager::TryGetData(charComic->GetIdentifier())) {
            PlayerData& player = CurrentPlayer();
            const std::string& group = character->GetCharacterRecruitmentGroup();
            // Asked before the acknowledgement, which would change the answer. Only a first
            // acknowledgement saves the game and asks for a comic management refresh.
            const bool seen = player.HasAcknowledgedShardCount(ShardType::Character, group);
            player.AcknowledgeShardCount(ShardType::Character, group);
            if (!seen) {
                player.SaveToSaveGame(-1, false);
                InfoGameState().comicManagementRefresh = true;
            }
        }
    }
    // Cleared even when nothing was acknowledged, so a further exit does nothing until `OnLoad`
    // arms it again.
    acknowledgeShardCount = false;
}

void UICharacterInfo::SelectedBoost() {
    if (charComic) {
        InfoGameState().comicManagementBoostCharacterComicInstanceID = charComic->GetInstanceID();
    }
}

void UICharacterInfo::DisplayingComicCover(std::string_view textureSymbol, std::string_view comicIdentifier) {
    // An identifier without a definition leaves the symbol's present texture in place.
    if (const ComicBaseData* definition = ComicManager::GetComicBaseData(comicIdentifier, true)) {
        UIManager::UpdateTextureReplacement(textureSymbol, definition->GetCoverFilePath());
    }
}

void UICharacterInfo::OnViewAlliance() {
    UIMovieHelpers::ShowAllianceViewFromRemotePlayerData();
}

}  // namespace tsr
