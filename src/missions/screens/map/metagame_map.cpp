/*
 * Shows a chapter's map with its mission pins and keeps selection, scrolling, bottom panel and
 * side boxes in step. OnCreate wires the buttons, OnLoad hides most parts and indexes the maps by
 * name, and callers then fill the screen through its setters. ShowChapterMap swaps the map in,
 * gives the pins their places and scrolls. A chosen pin reports to OnPinSelected, which leads to
 * SelectMission and the bottom panel; opening or warning follows separately. The records, the pin
 * holders and nSelectedMission are tied together by index, so they must be changed together.
 */
#include "missions/screens/map/metagame_map.h"

#include <fmt/format.h>

#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "assets/asset_reference_loader.h"
#include "battle/characters/progress/player_xp_state.h"
#include "battle/screen/hud/character_info_panel.h"
#include "comics/screens/comic_cover_widget.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/events/event_dispatcher.h"
#include "engine/reflect/describe.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/input.h"
#include "menus/screens/main_menu/main_menu_nav_bar.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/screens/map/current_chapter.h"
#include "missions/screens/map/mission_pin.h"
#include "missions/screens/map/pin_information_popup.h"
#include "missions/screens/team_up_selection_widget.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(MetagameMap::ProgressIndicator) {
    TSR_FIELDS(root, rewardProgress, rewardProgressLabel, missionProgress, missionProgressLabel);
}

TSR_TYPE(MetagameMap::LeaderboardData) {
    TSR_FIELDS(root, button, alertYourAlliance, eventName, resourceIcon, eventNameLabel, eventNameShadowLabel,
               pvpRanking, rankingPvpRatingNumber, scorePvpRatingNumber, scoreCaption, btnGotoPlayerRank, shieldStatus,
               shieldStates, btnShieldDisplay, shieldedIcon, btnShieldDisplayStatus, winCount, winCountText, animator,
               allianceLeaderboardPVPRanking, allianceLeaderboardPVPScore, timeLeftCounter, timeLeftCounterLabel,
               timeLeftCounterTimeLeftTxt, timeLeftIcon);
}

TSR_TYPE(AnteRewardsDisplaySubMaskedMC) {
    TSR_FIELDS(mcRegistration, mcShape);
}

TSR_TYPE(AnteTextOverlayMC) {
    TSR_FIELDS(mcAnteRewardsText, mcAnteRewardsTextShadow, animator);
}

TSR_TYPE(MetagameMap, UIMetagameMap) {
    TSR_FIELDS(pip, oPip, txtPIPMissionName, txtPIPMissionDesc, txtPIPMissionDescHeroic, txtPIPPuzzleMode,
               btnPIPStoryTab, btnPIPPuzzleTab, txtPIPPVPRatingNumber, txtPIPPVPYieldRatingChange,
               btnPIPPVPDismissManager, mcRequiredTaskContainer, btnPIPStartMission, btnPIPSubchapterRulesManager,
               mcRemotePlayerDataPipInfo, mcRemotePlayerDataPipInfoHitShape, btnRemotePlayerDataPipInfo,
               bmpPIPEnvironmentBG);
    TSR_OPTIONAL_FIELDS(mcTeamUpWidget, mcTeamUpInfoPanel);
    TSR_FIELDS(leaderboardVertical, leaderboardHorizontal, mcScoreTargetProgress, mcFillBar, txtTargetScore,
               mcScoreTargetRoundText, mcScoreTargetRoundTextLabel, mcScoreTargetRoundBG, mcEventCountdown,
               mcEventCountdownNewMissionsCountdownLabel, mcInfoResourceIcon, mcEventResourceIcon);
    TSR_FIELDS(mcAntePurchase, mcAntePurchaseBody, btnAnte, mcBtnAnte, mcBtnAnteButtonState,
               mcBtnAnteButtonStateCurrencyValueLabel, mcAntePurchaseBodyPopupAnim, mcAntePurchaseBodyHeadingTxtLabel,
               mcAntePurchaseBodyHeadingTxtLabelShadow, mcAntePurchaseBodyDetailTxtLabel,
               mcAntePurchaseBodyAnteRewardsDisplayRegistration,
               mcAntePurchaseBodyAnteRewardsDisplayForegroundRegistration,
               mcAntePurchaseBodyAnteRewardsDisplayRegistrationShape,
               mcAntePurchaseBodyAnteRewardsDisplayForegroundRegistrationShape, aAnteRewardsDisplaySubMaskedMCs,
               aAnteTextOverlayMCs);
    TSR_FIELDS(mcMap, oChapterMapScroller, missionPinTemplate, missionPinPlaceholder, mcBannerTop, mcBottomPanel,
               txtBottomPanelMissionInfo, mcRemotePlayerVersus, mcRemotePlayerVersusPlayerDetailsPlayerNameTxtLabel,
               mcRemotePlayerVersusPlayerDetailsAllianceNameTxt, mcRemotePlayerVersusPlayerDetailsAllianceNameTxtLabel,
               mcEarnedRewards, mcEarnedRewardsEarnedRewards, progressIndicatorPortrait, progressIndicatorLandscape,
               btnBack, btnOptions, btnFeedback, btnComicManagement, btnUpgrade, btnSupports, btnComicStore,
               btnAlliances, btnAlliancesPC, btnAlliancesChatAlert, btnAlliancesPCChatAlert, btnEventReplay,
               btnEventReplayHelp, btnRemotePlayerVersusMissionInfo, mcEventReplayUI, txtEventReplayCurrency,
               txtEventReplayButtonLabel, mcComicStoreFrameComicPackTokenCount,
               mcComicStoreFrameComicPackTokenCountLabel, mcCacheFilledNotify, mcCacheFilledNotifyCacheNotifyLabel,
               mcUpgradeHighlightArrowPulse, oCurrencyWidget, mainMenuNavBar, mcNavBarDisabled, mcBlank, mcDailyReward,
               mcMissionCompleteFXAnchor, mcFirstEntranceClip, mcSecondEntranceClip,
               mcComicStoreFrameDynamicImageRegistrationPoint, mcComicStoreFrameDynamicImageRegistrationPointShape,
               mcComicStoreFrameBoostedCharacterBuffCharArtRegistrationPoint, aAnimatedCharacterMCs,
               aAnimatedCharacterBitmaps, aDynamicRecruitButtonOverlayBitmaps, amcStoryTabNewIndicators,
               amcEventTabNewIndicators, mcDebugMousePositionContainer, tEntranceAnimClips, bControllerDriven);
    TSR_METHOD(OnBackClicked);
    TSR_METHOD(OnOptionsClicked);
    TSR_METHOD(OnEventReplayButtonClicked);
    TSR_METHOD(OnEventReplayHelpButtonClicked);
    TSR_METHOD(OnFeedbackClicked);
    TSR_METHOD(OnComicManagementClicked);
    TSR_METHOD(OnUpgradeClicked);
    TSR_METHOD(OnSupportsClicked);
    TSR_METHOD(OnComicStoreClicked);
    TSR_METHOD(OnLeaderboardsClicked);
    TSR_METHOD(OnAlertAllianceClicked);
    TSR_METHOD(OnAlliancesClickedFromView);
    TSR_METHOD(OnBottomPanelClicked);
    TSR_METHOD(OnAnteClicked);
    TSR_METHOD(OnShieldDisplayClicked);
    TSR_METHOD(OnClickedRemotePlayerData);
    TSR_METHOD(OnGotoPlayerRankClicked);
    TSR_METHOD(OnPIPStoryTabClicked);
    TSR_METHOD(OnPIPPuzzleTabClicked);
    TSR_METHOD(OnDismissClicked);
    TSR_METHOD(OnStartMissionClicked);
    TSR_METHOD(OnSubchapterRulesClicked);
    TSR_METHOD(ToggleHeroicMode);
    TSR_METHOD(ClosePIP);
    TSR_METHOD(ComicSelected);
}

namespace {

// A missing object is passed over, so a layout without some of the parts can use the same code.
void Show(const Ref<SceneObject>& object, bool visible) {
    if (object) {
        object->SetActive(visible);
    }
}

// Switches the whole scene object that the component sits on, and with it whatever hangs below
// that object.
template <class T>
void Show(const Ref<T>& component, bool visible) {
    if (component) {
        component->Object().SetActive(visible);
    }
}

}  // namespace

MetagameMap::MetagameMap() : _recordData(std::make_unique<AutoGameTestRecordData_Empty>()) {}

// OnReleasedToPool does the same; this covers a map that is destroyed without having been
// released.
MetagameMap::~MetagameMap() {
    MetagameMapConditionScreen::ClearLive(this);
}

// `n` counts in the mission manager's visible missions. Without a manager, or with `n` out of
// range, such as -1 for no selection, the answer is an empty string.
std::string MetagameMap::GetMissionIdentifier(int n) {
    const MissionManager* missions = MissionManager::GetInstance();
    if (!missions || n < 0 || n >= static_cast<int>(missions->GetVisibleMissions().size())) {
        return {};
    }
    return missions->GetVisibleMissions()[static_cast<size_t>(n)]->GetIdentifier();
}

// An empty missionID asks whether the popup is open for whichever mission; otherwise it must be
// the selected one.
bool MetagameMap::IsPinInfoOpenFor(std::string_view missionID) const {
    if (!bIsPIPOpen) {
        return false;
    }
    return missionID.empty() || GetMissionIdentifier(nSelectedMission) == missionID;
}

void MetagameMap::OnCreate() {
    UIMetagameMap::OnCreate();
    // Buttons that the layout lacks are skipped, so the list below can name them without checks.
    const auto bind = [](const Ref<TSRButton>& button, Action action) {
        if (button) {
            button->AddListener(TSRButtonActionEmpty(std::move(action)));
        }
    };
    bind(btnBack, {this, &MetagameMap::OnBackClicked});
    bind(btnOptions, {this, &MetagameMap::OnOptionsClicked});
    bind(btnEventReplay, {this, &MetagameMap::OnEventReplayButtonClicked});
    bind(btnEventReplayHelp, {this, &MetagameMap::OnEventReplayHelpButtonClicked});
    bind(btnFeedback, {this, &MetagameMap::OnFeedbackClicked});
    bind(btnComicManagement, {this, &MetagameMap::OnComicManagementClicked});
    bind(btnUpgrade, {this, &MetagameMap::OnUpgradeClicked});
    bind(btnSupports, {this, &MetagameMap::OnSupportsClicked});
    bind(btnComicStore, {this, &MetagameMap::OnComicStoreClicked});
    // The vertical and the horizontal box are separate sets of controls, so a listener has to go
    // to both, whichever one is being shown.
    for (LeaderboardData* box : {&leaderboardVertical, &leaderboardHorizontal}) {
        bind(box->button, {this, &MetagameMap::OnLeaderboardsClicked});
    }
    for (LeaderboardData* box : {&leaderboardVertical, &leaderboardHorizontal}) {
        bind(box->alertYourAlliance, {this, &MetagameMap::OnAlertAllianceClicked});
    }
    bind(btnAlliances, {this, &MetagameMap::OnAlliancesClickedFromView});
    bind(btnAlliancesPC, {this, &MetagameMap::OnAlliancesClickedFromView});
    // The banner and the bottom panel share one handler, so a press on either opens the selected
    // mission.
    bind(mcBannerTop, {this, &MetagameMap::OnBottomPanelClicked});
    bind(mcBottomPanel, {this, &MetagameMap::OnBottomPanelClicked});
    bind(btnAnte, {this, &MetagameMap::OnAnteClicked});
    for (LeaderboardData* box : {&leaderboardVertical, &leaderboardHorizontal}) {
        bind(box->btnShieldDisplay, {this, &MetagameMap::OnShieldDisplayClicked});
    }
    bind(btnRemotePlayerVersusMissionInfo, {this, &MetagameMap::OnClickedRemotePlayerData});
    bind(btnRemotePlayerDataPipInfo, {this, &MetagameMap::OnClickedRemotePlayerData});
    for (LeaderboardData* box : {&leaderboardVertical, &leaderboardHorizontal}) {
        bind(box->btnGotoPlayerRank, {this, &MetagameMap::OnGotoPlayerRankClicked});
    }
    bind(btnPIPStoryTab, {this, &MetagameMap::OnPIPStoryTabClicked});
    bind(btnPIPPuzzleTab, {this, &MetagameMap::OnPIPPuzzleTabClicked});
    bind(btnPIPPVPDismissManager, {this, &MetagameMap::OnDismissClicked});
    bind(btnPIPStartMission, {this, &MetagameMap::OnStartMissionClicked});
    bind(btnPIPSubchapterRulesManager, {this, &MetagameMap::OnSubchapterRulesClicked});
    // The two heroic mode buttons call the same toggle, so the handler has to find out the current
    // mode by itself.
    if (pip) {
        bind(pip->heroicModeOffButton, {this, &MetagameMap::ToggleHeroicMode});
        bind(pip->heroicModeOnButton, {this, &MetagameMap::ToggleHeroicMode});
    }
    disableDismissTimer.AddEventListener({this, &MetagameMap::OnDismissTimerCompleted});
}

void MetagameMap::OnOptionsClicked() {
    UIManager::TriggerTransition("Options");
}

void MetagameMap::OnComicManagementClicked() {
    UIManager::TriggerTransition("ComicManagement");
}

void MetagameMap::OnUpgradeClicked() {
    UIManager::TriggerTransition("UpgradeManagement");
}

void MetagameMap::OnSupportsClicked() {
    UIManager::TriggerTransition("SupportManagement");
}

void MetagameMap::OnLeaderboardsClicked() {
    UIManager::TriggerTransition("Leaderboards");
}

// Does nothing unless the selected mission is a versus one whose opponent has both a guid and a
// name, the same test by which SelectMission shows the opponent in the panel.
void MetagameMap::OnClickedRemotePlayerData() {
    const MissionDisplayInfoHolder* record = SelectedRecord();
    if (record && record->abMissionIsPVP && !record->asMissionPVPOpponentGuid.empty() &&
        !record->asMissionPVPOpponentName.empty()) {
        UIMovieHelpers::ShowRemotePlayerData(record->asMissionPVPOpponentGuid, record->asMissionPVPOpponentName);
    }
}

void MetagameMap::OnBottomPanelClicked() {
    const MissionDisplayInfoHolder* record = SelectedRecord();
    // A versus mission is not opened from the panel. The index is checked too, so that nothing
    // happens while no mission is selected.
    if (nSelectedMission >= 0 && record && !record->abMissionIsPVP) {
        OpenWarningOrPIP();
    }
}

// Just leaves a request in the game state; no button is refreshed here.
void MetagameMap::OnPlayerXPUpdated(EventArgs) {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->FTUERefreshButtons = true;
    }
}

// Brings the screen to a blank state, since an instance may come back from the pool with what it
// last showed. Parts stay hidden until a setter or ShowChapterMap brings them back. The base
// class's OnLoad runs last, so it finds the parts already reset.
void MetagameMap::OnLoad() {
    // Paired with the UnSubscribe in OnReleasedToPool: the listener there must name the same
    // object and method.
    EventDispatcher::Subscribe(PlayerXPState::kPlayerXPUpdatedEvent, {this, &MetagameMap::OnPlayerXPUpdated});
    MetagameMapConditionScreen::SetLive(this);
    Show(progressIndicatorPortrait.root, false);
    Show(progressIndicatorLandscape.root, false);
    // Scrolling stays off until ShowChapterMap turns it on for a chapter.
    SetChapterMapScrollRectEnabled(false);
    SetupPIP();
    // -1 means that no mission is selected, for which SelectedRecord answers null.
    nSelectedMission = -1;

    for (const Ref<SceneObject>& hidden :
         {mcRemotePlayerVersus, mcMissionCompleteFXAnchor, mcComicStoreFrameComicPackTokenCount,
          mcUpgradeHighlightArrowPulse, mcDailyReward, mcAntePurchaseBody}) {
        Show(hidden, false);
    }
    Show(mcBannerTop, false);
    Show(txtBottomPanelMissionInfo, false);
    Show(btnSupports, false);
    Show(btnAlliances, false);
    Show(btnAlliancesPC, false);
    Show(mcAntePurchase, false);
    for (LeaderboardData* box : {&leaderboardVertical, &leaderboardHorizontal}) {
        Show(box->alertYourAlliance, false);
        Show(box->btnGotoPlayerRank, false);
        Show(box->eventName, false);
    }
    for (const AnteTextOverlayMC& overlay : aAnteTextOverlayMCs) {
        Show(overlay.mcAnteRewardsText, false);
        Show(overlay.mcAnteRewardsTextShadow, false);
    }
    // Takes ten entries at most and ends at the first one without a shape, so entries behind such
    // a gap are not touched.
    for (size_t i = 0; i < std::min<size_t>(aAnteRewardsDisplaySubMaskedMCs.size(), 10); ++i) {
        if (!aAnteRewardsDisplaySubMaskedMCs[i].mcShape) {
            break;
        }
        Show(aAnteRewardsDisplaySubMaskedMCs[i].mcShape, false);
    }

    if (mcMap) {
        // Inactive maps have to be included: this loop switches the maps off, so a later load
        // would otherwise not find them.
        for (CurrentChapter* chapter : mcMap->GetComponentsInChildren<CurrentChapter>(Inactive::Include)) {
            if (!chapter->txtChapterName) {
                continue;
            }
            // The text of the name label is the map's id, the key by which SelectMap looks it up.
            // Changing that text in a layout cuts the map off from its chapters.
            const std::string& name = chapter->txtChapterName->Text();
            // The first map of a name is kept, also over repeated loads. A second one with the
            // same name is hidden but cannot be selected.
            if (!oChapterMap.Contains(name)) {
                oChapterMap.Set(name, Ref<CurrentChapter>(chapter));
            }
            chapter->Object().SetActive(false);
            chapter->txtChapterName->Object().SetActive(false);
        }
    }
    Show(mcComicStoreFrameDynamicImageRegistrationPointShape, false);
    Show(mcComicStoreFrameBoostedCharacterBuffCharArtRegistrationPoint, false);
    // Emptied first, so that a clip entered by an earlier load does not linger when its reference
    // is now missing.
    entranceAnimClips.Clear();
    for (const auto& [name, clip] :
         {std::pair{"FirstEntranceClip", mcFirstEntranceClip}, std::pair{"SecondEntranceClip", mcSecondEntranceClip}}) {
        if (clip) {
            clip->Object().SetActive(false);
            entranceAnimClips.Set(name, clip);
        }
    }
    for (LeaderboardData* box : {&leaderboardVertical, &leaderboardHorizontal}) {
        Show(box->shieldStatus, false);
    }
    Show(mcScoreTargetProgress, false);
    Show(mcScoreTargetRoundText, false);
    Show(mcScoreTargetRoundBG, false);
    Show(mcEventCountdown, false);
    Show(mcDebugMousePositionContainer, false);
    bUsesEventReplay = false;
    Show(mcEventReplayUI, false);
    UpdateLeaderboardButtonVisibility();
    if (btnUpgrade) {
        if (Label* label = btnUpgrade->Object().GetComponentInChildren<Label>(Inactive::Include)) {
            label->SetText(LocalizationManager::Localize("UI_MetagameMap_UpgradeButton"));
        }
    }
    // Reports the button's present state without changing it; a missing button counts as hidden.
    OptionButtonVisibilityChanged(btnOptions && btnOptions->Object().ActiveSelf());
    Show(btnRemotePlayerDataPipInfo, false);
    Show(mcRemotePlayerDataPipInfo, false);
    Show(mcRemotePlayerDataPipInfoHitShape, false);
    Show(btnAlliancesChatAlert, false);
    Show(btnAlliancesPCChatAlert, false);
    for (const Ref<SceneObject>& marker : amcStoryTabNewIndicators) {
        Show(marker, false);
    }
    for (const Ref<SceneObject>& marker : amcEventTabNewIndicators) {
        Show(marker, false);
    }
    for (const Ref<TSRButton>& button :
         {btnComicManagement, btnUpgrade, btnComicStore, btnSupports, btnAlliances, btnAlliancesPC}) {
        Show(button, false);
    }
    if (mainMenuNavBar) {
        mainMenuNavBar->Object().SetActive(true);
        // The bar's store button thereby runs the same handler as btnComicStore, which is hidden
        // above.
        mainMenuNavBar->OverrideStoreButtonCallback({this, &MetagameMap::OnComicStoreClicked});
    }
    Show(mcBlank, false);
    Show(mcNavBarDisabled, false);
    OnWindowModeChanged(WindowManager::Mode().Value());
    if (mainMenuNavBar) {
        mainMenuNavBar->Refresh();
    }
    UIMetagameMap::OnLoad();
}

// Undoes the subscription and the live registration that OnLoad made, so that a pooled map does
// not go on reacting to player XP events.
void MetagameMap::OnReleasedToPool() {
    UIMetagameMap::OnReleasedToPool();
    EventDispatcher::UnSubscribe(PlayerXPState::kPlayerXPUpdatedEvent, {this, &MetagameMap::OnPlayerXPUpdated});
    MetagameMapConditionScreen::ClearLive(this);
}

// ShowChapterMap refuses a chapter that is not in this set, unless one is forced. SelectMap
// empties the set, so the valid chapters have to be added again before the next ShowChapterMap.
void MetagameMap::AddValidChapter(const std::string& chapter) {
    oValidChapterNamesMap.Add(chapter);
}

void MetagameMap::ResetValidChapters() {
    oValidChapterNamesMap = {};
}

CurrentChapter* MetagameMap::CurrentChapterShown() const {
    return mcCurChapter.Get();
}

// Null while no chapter is shown, or when the shown one has no object for its pins.
Transform* MetagameMap::PinContainer() const {
    const CurrentChapter* chapter = CurrentChapterShown();
    return chapter && chapter->mcPinLocations ? chapter->mcPinLocations.Get() : nullptr;
}

// Hides the old map and shows the one called mapId. An unknown id leaves mcCurChapter as it was,
// so the previous map comes back on; with no previous map nothing is shown.
void MetagameMap::SelectMap(const std::string& mapId) {
    const Ref<CurrentChapter> previous = mcCurChapter;
    if (previous) {
        previous->Object().SetActive(false);
    }
    // Safe to empty here for ShowChapterMap, which has already tested the chapter by the time it
    // calls this.
    ResetValidChapters();
    if (const Ref<CurrentChapter>* found = oChapterMap.Find(mapId)) {
        mcCurChapter = *found;
    }
    CurrentChapter* chapter = CurrentChapterShown();
    if (!chapter) {
        return;
    }
    if (oChapterMapScroller) {
        // The scroller takes over the axes that this map allows. SetScrollPosition applies the
        // same two flags to positions set by code.
        oChapterMapScroller->horizontal = chapter->scrollHorizontal;
        oChapterMapScroller->vertical = chapter->scrollVertical;
    }
    chapter->GetTransform().SetLocalPosition(Vec3(0, 0, 0));
    // A refresh of the same map keeps its scroll position; a change of map starts from the centre.
    if (mcCurChapter != previous) {
        ScrollToCentre(true);
    }
    chapter->Object().SetActive(true);
    UpdateLeaderboardButtonVisibility();
}

// Tests the chapter, puts its map in place, hands out pin locations, then scrolls and moves the
// focus. Pins must have their positions before the scrolling, which reads them. The unnamed flag
// is ignored.
void MetagameMap::ShowChapterMap(const std::string& chapterName, const std::string& mapId,
                                 const std::optional<Vec2>& scrollPosition, bool, const SpriteReference& mapPicture) {
    const CurrentChapter* before = CurrentChapterShown();
    // Has to be worked out before SelectMap replaces the current chapter; it decides at the end
    // whether the intro plays.
    const bool sameMap = before && before->txtChapterName && before->txtChapterName->Text() == mapId;
    EnableBackButton(bChapterSelectUnlocked);
    // Must come before the scrolling below, since CanScroll is false while the scroller is
    // disabled.
    EnableManualScrolling(true);
    // A forced chapter skips the test. Otherwise an empty name or one that was not added as valid
    // leaves the chapter instead of showing a map.
    if (MissionManager::ChapterForceID.empty() &&
        (chapterName.empty() || !oValidChapterNamesMap.Contains(chapterName))) {
        BackOutOfChapterFromView();
        return;
    }
    sChapterName = chapterName;
    SelectMap(mapId);
    CurrentChapter* chapter = CurrentChapterShown();
    if (chapter && chapter->mcMapImageSwapTarget) {
        AssetReferenceLoader::SetSprite(*chapter->mcMapImageSwapTarget, mapPicture);
    }
    ClearBottomMissionText();

    // Counts the places needed. A mission that names an earlier one as its pair shares that one's
    // place: A, B and C, with C paired to B, need two. The order matters, as a pair that comes
    // later in the list is not seen yet.
    std::vector<HString> slots;
    for (const std::unique_ptr<MissionDisplayInfoHolder>& record : missionDisplays) {
        if (std::ranges::find(slots, record->pairedMissionID) == slots.end()) {
            slots.push_back(record->missionID);
        }
    }
    for (size_t i = 0; i < slots.size() && i < missionPinHolders.size(); ++i) {
        MissionPinHolder& holder = *missionPinHolders[i];
        // The first holder that already has a location ends the loop, so a refresh does not hand
        // out locations again.
        if (holder.pinParent) {
            break;
        }
        if (chapter && i < chapter->mcMissionPinLoc.size() && chapter->mcMissionPinLoc[i]) {
            holder.pinParent = chapter->mcMissionPinLoc[i];
            // The location object serves as a marker, so it is hidden once it belongs to a holder;
            // its position can still be read below.
            holder.pinParent->SetActive(false);
        }
    }
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        if (!holder->pinParent) {
            continue;
        }
        // Read and written through Position rather than LocalPosition, so the pins need not hang
        // below the marker. The normal and the heroic pin of a holder get the same spot.
        const Vec3 where = holder->pinParent->GetTransform().Position();
        for (MissionPin* pin : {holder->normalPin.Get(), holder->heroicPin.Get()}) {
            if (pin) {
                pin->GetTransform().SetPosition(where);
            }
        }
    }
    // NewlyOpenedPin stands first on purpose: it also stores which missions can be started now,
    // and that must happen even when the map cannot scroll.
    if (MissionPin* opened = NewlyOpenedPin(); opened && CanScroll()) {
        SetScrollPosition(opened);
        // Kept as the chapter's place, so that a refresh of the map does not take it back where it was left.
        SaveScrollPosition(chapterName);
    } else {
        ScrollTo(scrollPosition);
    }
    UpdateMissionFocus();
    // Redrawing the same map does not repeat its intro.
    if (!sameMap && chapter && chapter->animator) {
        chapter->animator->GotoAndPlayByLabel("IntroAnim", 1);
    }
    DoneSettingUpChapterMap(oPip && oPip->baseObject && oPip->baseObject->ActiveSelf());
}

void MetagameMap::BackOutOfChapterFromView() {
    ClearBottomMissionText();
    UIMetagameMap::BackOutOfChapter();
}

void MetagameMap::SetChapterMapScrollRectEnabled(bool on) {
    if (oChapterMapScroller) {
        oChapterMapScroller->SetEnabled(on);
    }
}

bool MetagameMap::IsChapterMapScrollRectEnabled() const {
    return oChapterMapScroller && oChapterMapScroller->IsEnabled();
}

// Code may move the map in portrait mode with the scroller enabled; in other modes the map is kept
// centred.
bool MetagameMap::CanScroll() const {
    return IsChapterMapScrollRectEnabled() && WindowManager::Mode().Value() == WindowMode::Portrait;
}

// SetDisableManualScrolling has the last word: while it is in force, `on` has no effect.
void MetagameMap::EnableManualScrolling(bool on) {
    SetChapterMapScrollRectEnabled(on && !bDisableManualScrolling);
}

// When the map cannot scroll, the position is dropped and the map is centred. `force` skips that
// test, but an axis that the chapter does not scroll is still set to 0.
void MetagameMap::SetScrollPosition(Vec2 position, bool force) {
    if (!CanScroll() && !force) {
        ScrollToCentre(true);
        return;
    }
    const CurrentChapter* chapter = CurrentChapterShown();
    if (chapter && !chapter->scrollHorizontal) {
        position.x = 0;
    }
    if (chapter && !chapter->scrollVertical) {
        position.y = 0;
    }
    if (mcMap) {
        mcMap->GetTransform().SetLocalPosition(Vec3(position.x, position.y, 0));
    }
}

void MetagameMap::SetScrollPosition(const MissionPin* pin) {
    if (!CanScroll() || !pin || !mcMap) {
        ScrollToCentre(true);
        return;
    }
    // Along one axis, with parents that are not scaled: the map is drawn at 130 and scrolled by
    // 30, so unscrolled it would be at 100. A pin at 180 lies 50 from the map's origin, so the map
    // goes to 130 - 30 - 50 = 50 and the pin lands on 100.
    const Vec3 where = pin->GetTransform().Position();
    const Vec3 map = mcMap->GetTransform().Position();
    const Vec3 mapLocal = mcMap->GetTransform().LocalPosition();
    // The map moves so that the pin comes to where the map's origin is drawn when it is not scrolled.
    mcMap->GetTransform().SetPosition(
        Vec3(map.x - mapLocal.x - (where.x - map.x), map.y - mapLocal.y - (where.y - map.y), 0));
    // The result goes through the other overload, so that an axis the chapter does not scroll
    // falls back to 0 after the move above.
    SetScrollPosition(Vec2(mcMap->GetTransform().LocalPosition()), false);
}

// Empty when the map cannot scroll. Given back to ScrollTo, an empty position lets it pick a
// mission by itself.
std::optional<Vec2> MetagameMap::GetScrollPosition() const {
    if (!CanScroll() || !mcMap) {
        return std::nullopt;
    }
    const Vec3 local = mcMap->GetTransform().LocalPosition();
    return Vec2(local.x, local.y);
}

// `index` counts the mission records, whereas a record's anMissionLocation counts the pin holders.
// The two differ once paired missions share a holder, so they must not be mixed. Null when either
// is out of range or the holder has no pin for the mission.
MissionPin* MetagameMap::PinOf(size_t index) const {
    if (index >= missionDisplays.size()) {
        return nullptr;
    }
    const MissionDisplayInfoHolder& record = *missionDisplays[index];
    MissionPinHolder* holder =
        record.anMissionLocation >= 0 && record.anMissionLocation < static_cast<int>(missionPinHolders.size())
            ? missionPinHolders[static_cast<size_t>(record.anMissionLocation)].get()
            : nullptr;
    return holder ? holder->PinForMissionIndex(static_cast<int>(index)) : nullptr;
}

// Finds the first mission that can be started now and could not when this chapter was last asked
// about: with A stored and A and B startable, it answers B's pin. The first call for a chapter
// answers null, there being nothing to compare with. The stored list is replaced by the call, so a
// second call straight after finds nothing new.
MissionPin* MetagameMap::NewlyOpenedPin() {
    std::vector<HString> startable;
    for (const std::unique_ptr<MissionDisplayInfoHolder>& record : missionDisplays) {
        if (record->abMissionCanStart && !record->abMissionIsCompleted && !record->abMissionIsPVP &&
            !record->hasBeenReset && !record->isLoadBearing) {
            startable.push_back(record->missionID);
        }
    }
    const std::vector<HString>* before = startableWhenLastShown.Find(sChapterName);
    MissionPin* opened = nullptr;
    for (size_t i = 0; before && !opened && i < missionDisplays.size(); ++i) {
        const HString id = missionDisplays[i]->missionID;
        if (std::ranges::find(startable, id) != startable.end() && std::ranges::find(*before, id) == before->end()) {
            opened = PinOf(i);
        }
    }
    // Stored after the search, because `before` points at the entry that is replaced here.
    startableWhenLastShown.Set(sChapterName, std::move(startable));
    return opened;
}

// Uses the given position, or else looks for the mission that the player would go on with, and
// centres the map when there is none.
void MetagameMap::ScrollTo(const std::optional<Vec2>& position) {
    if (position) {
        SetScrollPosition(*position, false);
        return;
    }
    const auto pinOf = [&](const MissionDisplayInfoHolder&, int index) { return PinOf(static_cast<size_t>(index)); };
    MissionPin* target = nullptr;
    // The first pass takes the first unfinished mission that can be started. If none has a pin,
    // the second settles for one that cannot be started yet, so long as no exclusion locks it.
    for (int pass = 0; pass < 2 && !target; ++pass) {
        for (size_t i = 0; i < missionDisplays.size() && !target; ++i) {
            const MissionDisplayInfoHolder& record = *missionDisplays[i];
            if (record.hasBeenReset || record.abMissionIsPVP || record.abMissionIsCompleted || record.isLoadBearing) {
                continue;
            }
            const bool wanted = pass == 0 ? record.abMissionCanStart : !record.abMissionIsLockedByExclusion;
            if (wanted) {
                target = pinOf(record, static_cast<int>(i));
            }
        }
    }
    if (target) {
        SetScrollPosition(target);
    } else {
        ScrollToCentre(false);
    }
}

// Selects the pin of the holder that is being shown, the normal one before the heroic. If neither
// is active, it takes the first that exists, in the same order.
void MetagameMap::SelectPin(int location) {
    if (location < 0 || location >= static_cast<int>(missionPinHolders.size())) {
        return;
    }
    MissionPinHolder& holder = *missionPinHolders[static_cast<size_t>(location)];
    MissionPin* normal = holder.normalPin.Get();
    MissionPin* heroic = holder.heroicPin.Get();
    if (normal && normal->Object().ActiveSelf()) {
        normal->Select();
    } else if (heroic && heroic->Object().ActiveSelf()) {
        heroic->Select();
    } else if (normal) {
        normal->Select();
    } else if (heroic) {
        heroic->Select();
    }
}

void MetagameMap::OnPinSelected(MissionPin& pin) {
    // Selecting the same pin again must not unselect it, hence the comparison.
    if (oSelectedPin && oSelectedPin.Get() != &pin) {
        oSelectedPin->UnSelect();
    }
    // Set before SelectMission, so that what runs from there already finds the new pin.
    oSelectedPin = Ref<MissionPin>(&pin);
    SelectMission(pin.missionIndex);
}

void MetagameMap::OnPinOpened(MissionPin&) {
    OpenPIP(shouldOpenPIPInstantly);
}

void MetagameMap::OnPinWarning(MissionPin&) {
    ShowPinWarning();
}

// The pin is selected before the popup opens. Unlike CompletePinSelection, this goes on to open
// the popup itself, even if no holder has a pin for the mission.
void MetagameMap::SetSelectedReEntryMission(int nMission) {
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        if (MissionPin* pin = holder->PinForMissionIndex(nMission)) {
            pin->Select();
            break;
        }
    }
    OpenPIP(false);
}

// Leaves the opening to the pin and stops at the first holder that has one for the mission;
// without a match nothing happens.
void MetagameMap::CompletePinSelection(int nMission) {
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        if (MissionPin* pin = holder->PinForMissionIndex(nMission)) {
            pin->HandleOpen(false);
            return;
        }
    }
}

// Needs a selected pin. One that carries a warning shows the warning in place of the popup.
void MetagameMap::OpenWarningOrPIP() {
    if (!oSelectedPin) {
        return;
    }
    if (oSelectedPin->hasPinWarning()) {
        ShowPinWarning();
    } else {
        OpenPIP(false);
    }
}

// Null for no selection and for an index beyond the records, which can happen when the list has
// become shorter. Callers have to test the answer.
MetagameMap::MissionDisplayInfoHolder* MetagameMap::SelectedRecord() {
    return nSelectedMission >= 0 && nSelectedMission < static_cast<int>(missionDisplays.size())
               ? missionDisplays[static_cast<size_t>(nSelectedMission)].get()
               : nullptr;
}

// Stores the selection and fills the bottom panel from its record: the opponent for a versus
// mission, the mission's name otherwise. -1 clears the panel; another index without a record
// leaves the panel as it is.
void MetagameMap::SelectMission(int n) {
    SetCurrentSelectedMission(n);
    if (n == -1) {
        ClearBottomMissionText();
    } else if (n >= 0 && n < static_cast<int>(missionDisplays.size())) {
        const MissionDisplayInfoHolder& record = *missionDisplays[static_cast<size_t>(n)];
        if (record.abMissionIsPVP && !record.asMissionPVPOpponentGuid.empty() &&
            !record.asMissionPVPOpponentName.empty()) {
            Show(txtBottomPanelMissionInfo, false);
            Show(mcRemotePlayerVersus, true);
            // The name was chosen by a player and the label reads rich text, so it is escaped to
            // keep markup in it from taking effect. The alliance name below gets the same
            // treatment.
            mcRemotePlayerVersusPlayerDetailsPlayerNameTxtLabel->SetText(
                RichText::Escape(record.asMissionPVPOpponentName));
            // An opponent may be without an alliance, in which case its line is hidden.
            const bool hasAlliance = !record.asMissionPVPOpponentAllianceName.empty();
            Show(mcRemotePlayerVersusPlayerDetailsAllianceNameTxt, hasAlliance);
            mcRemotePlayerVersusPlayerDetailsAllianceNameTxtLabel->SetText(
                RichText::Escape(record.asMissionPVPOpponentAllianceName));
        } else {
            Show(mcRemotePlayerVersus, false);
            Show(txtBottomPanelMissionInfo, true);
            txtBottomPanelMissionInfo->SetText(record.asMissionName);
        }
        Show(mcBannerTop, true);
        SetMissionRewardsProgress(record.anMissionRemainingMissionRewards, record.anMissionTotalMissionRewards,
                                  record.abMissionIsRepeatable, record.abMissionIsCompleted, record.abMissionIsPVP);
    }
    // Passes the stored selection rather than `n`, so it follows whatever
    // SetCurrentSelectedMission kept.
    SelectedMission(nSelectedMission);
}

void MetagameMap::ClearBottomMissionText() {
    Show(txtBottomPanelMissionInfo, false);
    Show(mcBannerTop, false);
    Show(mcEarnedRewards, false);
    Show(mcRemotePlayerVersus, false);
}

void MetagameMap::SetMissionRewardsProgress(int remaining, int total, bool repeatable, bool completed, bool pvp) {
    // There is no progress to show without rewards, for a versus mission, or for a completed
    // mission that cannot be repeated. The line in the popup follows the same rule as the one in
    // the panel.
    const bool hidden = total < 1 || (completed && !repeatable) || pvp;
    Show(mcEarnedRewards, !hidden);
    if (pip) {
        Show(pip->earnedRewards, !hidden);
    }
    if (hidden) {
        return;
    }
    // The texts count what has been earned, while the records count what remains: 2 remaining of 5
    // gives 3. The clamp keeps 7 remaining of 5 from showing as -2.
    const std::string text = LocalizationManager::LocalizeAndReplace(
        "UI_MetagameMap_RemainingRewards", "${EARNED}", std::to_string(std::clamp(total - remaining, 0, total)),
        "${TOTAL}", std::to_string(total));
    mcEarnedRewardsEarnedRewards->SetText(text);
    if (pip && pip->earnedRewardsText) {
        pip->earnedRewardsText->SetText(text);
    }
}

void MetagameMap::SetCurrentChapterProgress(bool visible, int remainingRewards, int totalRewards, int completedMissions,
                                            int totalMissions) {
    // The portrait and the landscape indicator are filled alike, so a turn of the window needs no
    // new numbers. A hidden one keeps its old texts.
    for (ProgressIndicator* indicator : {&progressIndicatorPortrait, &progressIndicatorLandscape}) {
        Show(indicator->root, visible);
        if (!visible) {
            continue;
        }
        // A total of zero hides its own line, while the other line can still show.
        Show(indicator->rewardProgress, totalRewards >= 1);
        if (totalRewards >= 1) {
            indicator->rewardProgressLabel->SetText(LocalizationManager::LocalizeAndReplace(
                "UI_MetagameMap_ChapterSelectRewards", "${EARNED}",
                std::to_string(std::clamp(totalRewards - remainingRewards, 0, totalRewards)), "${TOTAL}",
                std::to_string(totalRewards)));
        }
        Show(indicator->missionProgress, totalMissions >= 1);
        if (totalMissions >= 1) {
            indicator->missionProgressLabel->SetText(LocalizationManager::LocalizeAndReplace(
                "UI_MetagameMap_ChapterCompletedMissions", "${COMPLETED}", std::to_string(completedMissions),
                "${TOTAL}", std::to_string(totalMissions)));
        }
    }
}

// Back and options exclude each other. An open popup keeps back visible whatever `on` says, since
// back is then the way to close it; options needs both a closed popup and `on` being false.
// Nothing changes if either button is missing.
void MetagameMap::EnableBackButton(bool on) {
    if (!btnBack || !btnOptions) {
        return;
    }
    btnBack->Object().SetActive(bIsPIPOpen || on);
    btnOptions->Object().SetActive(!bIsPIPOpen && !on);
    OptionButtonVisibilityChanged(btnOptions->Object().ActiveSelf());
}

// The first press closes an open popup, and the next one leaves the chapter.
void MetagameMap::GoBack() {
    if (oPip && oPip->baseObject && oPip->baseObject->ActiveSelf()) {
        ClosePIP();
    } else {
        BackOutOfChapterFromView();
    }
}

void MetagameMap::SetComicPackTokenCount(int64_t count) {
    Show(mcComicStoreFrameComicPackTokenCount, count >= 1);
    if (count >= 1) {
        // 99 is written out and 100 becomes "99+". Below 1 the badge is hidden, and its text is
        // not touched.
        mcComicStoreFrameComicPackTokenCountLabel->SetText(count < 100 ? fmt::format("<b>{0}</b>", count)
                                                                       : std::string("<b>99+</b>"));
    }
}

// The number that comes with the text is not used.
void MetagameMap::SetComicManagementText(const std::string& text, int) {
    if (btnComicManagement) {
        if (Label* label = btnComicManagement->Object().GetComponentInChildren<Label>(Inactive::Include)) {
            label->SetText(text);
        }
    }
}

void MetagameMap::SetRewardsCacheNotification(int count) {
    // The notice belongs to the comic management button, so a layout without that button does not
    // update it.
    if (!btnComicManagement) {
        return;
    }
    Show(mcCacheFilledNotify, count >= 1);
    if (count >= 1) {
        mcCacheFilledNotifyCacheNotifyLabel->SetText(
            LocalizationManager::LocalizeAndReplace(sCacheFilledNotifyLabel, "${NumRewards}", std::to_string(count)));
    }
}

// `uses` shows or hides the whole event replay part. `available` affects the button alone, so the
// owned amount stays readable when no replay can be bought.
void MetagameMap::SendEventReplayInformation(bool uses, bool available, const std::string& currencyIcon, int64_t owned,
                                             int64_t cost) {
    bUsesEventReplay = uses;
    Show(mcEventReplayUI, uses);
    if (!uses) {
        return;
    }
    Show(btnEventReplay, available);
    txtEventReplayButtonLabel->SetText(LocalizationManager::LocalizeAndReplace(
        "UI_MetagameMap_EventReplayButton", "${Cost}", std::to_string(cost), "${CurrencyIcon}", currencyIcon));
    txtEventReplayCurrency->SetText(LocalizationManager::LocalizeAndReplace(
        "UI_MetagameMap_EventReplayCurrencyOwned", "${Owned}", std::to_string(owned), "${CurrencyIcon}", currencyIcon));
}

// Moves the slot's picture if the slot exists in both lists and both entries are set. Whatever the
// slot, it then switches from the dynamic picture back to the animated characters.
void MetagameMap::SetRecruitButtonCharacterBitmap(const std::string&, int slot, float x, float y) {
    if (slot >= 0 && slot < static_cast<int>(aAnimatedCharacterBitmaps.size()) &&
        slot < static_cast<int>(aAnimatedCharacterMCs.size()) && aAnimatedCharacterBitmaps[slot] &&
        aAnimatedCharacterMCs[slot]) {
        aAnimatedCharacterBitmaps[slot]->GetTransform().SetPosition(Vec3(x, y, 0));
    }
    SetDynamicCharacterVisible(false);
}

// The dynamic picture and the character bitmaps take turns: showing one hides the other. Bitmaps
// beyond the number of clips are left alone.
void MetagameMap::SetDynamicCharacterVisible(bool visible) {
    Show(mcComicStoreFrameDynamicImageRegistrationPoint, visible);
    for (size_t i = 0; i < aAnimatedCharacterMCs.size() && i < aAnimatedCharacterBitmaps.size(); ++i) {
        Show(aAnimatedCharacterBitmaps[i], !visible);
    }
}

void MetagameMap::AddRecruitButtonBackgroundImage(const DynamicTextureSubstitutionSpec& spec) {
    if (mainMenuNavBar) {
        mainMenuNavBar->SetStoreButtonBackgroundImage(spec);
    }
}

void MetagameMap::ResetRecruitButton() {
    if (mainMenuNavBar) {
        mainMenuNavBar->ResetStoreButtonArt();
    }
}

void MetagameMap::CompletedAddingRecruitButtonOverlayImage() {
    if (!aDynamicRecruitButtonOverlayBitmaps.empty()) {
        AdvanceRecruitButtonOverlayBitmapIndex();
    }
}

// Goes on to the next overlay and hides the others, so one is visible at a time. With three
// overlays, index 2 is followed by (2 + 1) % 3 = 0. An empty list returns early, as the remainder
// by zero is undefined.
void MetagameMap::AdvanceRecruitButtonOverlayBitmapIndex() {
    const int count = static_cast<int>(aDynamicRecruitButtonOverlayBitmaps.size());
    if (count == 0) {
        return;
    }
    iRecruitButtonOverlayBitmapIndex = (iRecruitButtonOverlayBitmapIndex + 1) % count;
    for (int i = 0; i < count; ++i) {
        Show(aDynamicRecruitButtonOverlayBitmaps[static_cast<size_t>(i)], i == iRecruitButtonOverlayBitmapIndex);
    }
}

void MetagameMap::SetPlayerCurrency(int64_t upgradeCurrency, int64_t heroPoints, int64_t commandPoints) {
    if (oCurrencyWidget) {
        oCurrencyWidget->SetOrix(upgradeCurrency);
        oCurrencyWidget->SetHeroPoints(heroPoints);
        oCurrencyWidget->SetCommandPoints(commandPoints);
    }
}

void MetagameMap::SetFTUEFinished(bool finished) {
    bFTUEFinished = finished;
}

void MetagameMap::SetUpgradeAnimationVisible(bool visible) {
    Show(mcUpgradeHighlightArrowPulse, visible);
}

void MetagameMap::SetPendingChatMessageVisibility(bool visible) {
    Show(btnAlliancesChatAlert, visible);
    Show(btnAlliancesPCChatAlert, visible);
}

void MetagameMap::SetIsVip(bool isVip, bool hasBeenVip) {
    bIsVip = isVip;
    bHasBeenVip = hasBeenVip;
}

// Locking hides the back button at once, unless a popup is open. Unlocking does not bring it back
// here; the next ShowChapterMap does.
void MetagameMap::SetChapterSelectUnlocked(bool unlocked) {
    bChapterSelectUnlocked = unlocked;
    if (!unlocked) {
        EnableBackButton(false);
    }
}

// Disabling stops the scroller at once. Lifting the ban just permits scrolling again, and a later
// EnableManualScrolling has to turn it on.
void MetagameMap::SetDisableManualScrolling(bool disable) {
    bDisableManualScrolling = disable;
    if (disable) {
        SetChapterMapScrollRectEnabled(false);
    }
}

void MetagameMap::EnableEntranceAnimClip(const std::string& name) {
    if (const Ref<SimpleAnimator>* clip = tEntranceAnimClips.Find(name); clip && *clip) {
        (*clip)->Object().SetActive(true);
        (*clip)->GotoAndStopByLabel("Default");
    }
}

// Knows the clips that OnLoad entered, "FirstEntranceClip" and "SecondEntranceClip"; another name
// does nothing.
void MetagameMap::PlayEntranceAnimClip(const std::string& name) {
    if (const Ref<SimpleAnimator>* clip = entranceAnimClips.Find(name); clip && *clip) {
        (*clip)->GotoAndPlayByLabel("Play", 1);
    }
}

// Without an anchor the effect starts at the origin instead of being dropped.
void MetagameMap::PlayMissionCompleteFX(const std::string& name) {
    const Vec3 where = mcMissionCompleteFXAnchor ? mcMissionCompleteFXAnchor->GetTransform().Position() : Vec3(0);
    StartFx(name, where.x, where.y);
}

void MetagameMap::PlayShieldPurchaseSound(const std::string& name) {
    StartSoundEvent(name);
}

void MetagameMap::PlayShieldPurchaseFX(const std::string& name) {
    const Vec3 where = leaderboard->shieldedIcon ? leaderboard->shieldedIcon->GetTransform().Position() : Vec3(0);
    StartFx(name, where.x, where.y);
}

void MetagameMap::OnDismissSucceed() {
    // Stopped before the popup closes, so that the timer does not complete after a dismissal that
    // has already succeeded.
    disableDismissTimer.stop();
    ClosePIP();
}

void MetagameMap::ForceMissionPinWarrning() {
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        for (MissionPin* pin : {holder->normalPin.Get(), holder->heroicPin.Get()}) {
            if (pin) {
                // With an argument hasPinWarning sets the mark; without one, as in
                // OpenWarningOrPIP, it reads it. Hidden pins are marked too.
                pin->hasPinWarning(true);
            }
        }
    }
}

Vec2 MetagameMap::pinPlacementOffsetFromMouse() const {
    Transform* container = PinContainer();
    if (!container) {
        return Vec2(0, 0);
    }
    std::vector<Transform*> levels;
    // Each parent is put in front, so the list runs from the root down to the pin container, the
    // order in which scales build up.
    for (Transform* level = container; level; level = level->Parent()) {
        levels.insert(levels.begin(), level);
    }
    Vec2 sum(0, 0), scale(1, 1);
    for (Transform* level : levels) {
        const Vec3 where = level->Position();
        sum += Vec2(where.x * scale.x, where.y * scale.y);
        const Vec3 own = level->LocalScale();
        // Multiplied in after the level's own position was added, so a level's scale acts on the
        // levels below it and not on itself.
        scale *= Vec2(own.x, own.y);
    }
    const Vec2 pointer = Input::PointerPosition();
    return Vec2((pointer.x - sum.x) / scale.x, (pointer.y - sum.y) / scale.y + 20);
}

}  // namespace tsr
