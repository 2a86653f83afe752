/*
 * Drives the chapter map screen: hooks its buttons to handlers, puts the widgets in their start
 * state, and places a chapter's art and pins. OnCreate adds the button listeners, and OnLoad then
 * hides what needs data and indexes the chapters found under mcMap by their label text. To show a
 * chapter, its name goes in through AddValidChapter, then ShowChapterMap checks it, lets SelectMap
 * swap the art, places the pins and scrolls. The click handlers, the popup and the pin condition
 * share nSelectedMission, where -1 means that no mission is selected.
 */
#include "screens/missions/map/metagame_map.h"

#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/events/event_dispatcher.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/player_xp_state.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/game_state_data.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/menus/main_menu/main_menu_nav_bar.h"
#include "screens/missions/map/current_chapter.h"
#include "screens/missions/map/mission_pin.h"
#include "screens/missions/map/pin_information_popup.h"

namespace tsr {

// The reflected names are the members' own, so a member renamed in the header must be renamed in
// its list here too. The same holds for the other descriptions below.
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

// The second argument names the base class. Widgets are listed by area: popup, leaderboard and
// score target, buy-in panel, then the map and its buttons.
TSR_TYPE(MetagameMap, UIMetagameMap) {
    TSR_FIELDS(pip, oPip, txtPIPMissionName, txtPIPMissionDesc, txtPIPMissionDescHeroic, txtPIPPuzzleMode,
               btnPIPStoryTab, btnPIPPuzzleTab, txtPIPPVPRatingNumber, txtPIPPVPYieldRatingChange,
               btnPIPPVPDismissManager, mcRequiredTaskContainer, btnPIPStartMission, btnPIPSubchapterRulesManager,
               mcRemotePlayerDataPipInfo, mcRemotePlayerDataPipInfoHitShape, btnRemotePlayerDataPipInfo,
               bmpPIPEnvironmentBG);
    // Kept apart from the required fields because a layout may lack the team-up widgets; code that
    // uses them has to allow for null.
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
    // Nearly all of these are widgets, but bControllerDriven at the end is a plain flag. The
    // tEntranceAnimClips listed here is not the entranceAnimClips that OnLoad fills.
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
    // Handlers listed by name, next to the listeners that OnCreate adds in code. Some are thin
    // private wrappers, such as OnBackClicked over GoBack, so the wrapper's name is the one to
    // keep stable.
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
    // The events manager sends the player's rank to the map's box by these names.
    TSR_METHOD(SetLeaderboardRank);
    TSR_METHOD(SetLeaderboardRankLoading);
    TSR_METHOD(SetLeaderboardRankFailed);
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

using SceneObjects::Show;

}  // namespace

// Starts with an empty record rather than null, because AutoGameTestRecordingData and
// OnPostAutoGameTest dereference the pointer without a test.
MetagameMap::MetagameMap() : _recordData(std::make_unique<AutoGameTestRecordData_Empty>()) {}

// OnReleasedToPool clears the live screen as well; doing it here covers a map destroyed without
// going back to the pool, which would otherwise leave the condition screen pointing at a dead
// object.
MetagameMap::~MetagameMap() {
    MetagameMapConditionScreen::ClearLive(this);
}

// The index counts visible missions only. With three of them, 0 to 2 give an id, while -1 and 3
// give an empty string.
std::string MetagameMap::GetMissionIdentifier(int n) {
    const MissionManager* missions = MissionManager::GetInstance();
    // The null test must come first, since the size is read through the pointer. The cast to int
    // keeps the comparison signed, so a negative n is not turned into a huge unsigned number.
    if (!missions || n < 0 || n >= static_cast<int>(missions->GetVisibleMissions().size())) {
        return {};
    }
    return missions->GetVisibleMissions()[static_cast<size_t>(n)]->GetIdentifier();
}

// An empty id asks whether the popup is open at all; any other id must also match the selected
// mission.
bool MetagameMap::IsPinInfoOpenFor(std::string_view missionID) const {
    if (!bIsPIPOpen) {
        return false;
    }
    // With nothing selected the index is -1 and GetMissionIdentifier gives an empty string, which
    // cannot equal the non-empty id being compared here.
    return missionID.empty() || GetMissionIdentifier(nSelectedMission) == missionID;
}

// Adds the button listeners once for the life of the object. OnReleasedToPool does not take them
// off, so adding them in OnLoad would make a reused map answer one click several times.
void MetagameMap::OnCreate() {
    UIMetagameMap::OnCreate();
    // Skips a null button, so a layout may leave out any of the buttons bound below.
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
    // Both leaderboard boxes get the same handlers, here and in the loops below, so a click works
    // whichever box the layout shows. The handler is not told which box it came from.
    for (LeaderboardData* box : {&leaderboardVertical, &leaderboardHorizontal}) {
        bind(box->button, {this, &MetagameMap::OnLeaderboardsClicked});
    }
    for (LeaderboardData* box : {&leaderboardVertical, &leaderboardHorizontal}) {
        bind(box->alertYourAlliance, {this, &MetagameMap::OnAlertAllianceClicked});
    }
    bind(btnAlliances, {this, &MetagameMap::OnAlliancesClickedFromView});
    bind(btnAlliancesPC, {this, &MetagameMap::OnAlliancesClickedFromView});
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
    // The off and on buttons share one toggle, so the handler has to take the present mode from
    // state and not from the button pressed.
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

// Serves both the versus banner's button and the popup's. It does nothing unless the selected
// mission is a versus one whose opponent has both an id and a name, so a click before the opponent
// is known is ignored.
void MetagameMap::OnClickedRemotePlayerData() {
    const MissionDisplayInfoHolder* record = SelectedRecord();
    if (record && record->abMissionIsPVP && !record->asMissionPVPOpponentGuid.empty() &&
        !record->asMissionPVPOpponentName.empty()) {
        UIMovieHelpers::ShowRemotePlayerData(record->asMissionPVPOpponentGuid, record->asMissionPVPOpponentName);
    }
}

// Reached from the top banner and the bottom panel alike. Versus missions are left out, so their
// popup does not open from here.
void MetagameMap::OnBottomPanelClicked() {
    const MissionDisplayInfoHolder* record = SelectedRecord();
    if (nSelectedMission >= 0 && record && !record->abMissionIsPVP) {
        OpenWarningOrPIP();
    }
}

// Only raises a flag in the game state; no button is touched here. Without a game state the event
// is dropped.
void MetagameMap::OnPlayerXPUpdated(EventArgs) {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->FTUERefreshButtons = true;
    }
}

// Runs for each use of the map, so it must undo whatever the last use left visible. The event
// subscription and the live screen set here are both released in OnReleasedToPool.
void MetagameMap::OnLoad() {
    EventDispatcher::Subscribe(PlayerXPState::kPlayerXPUpdatedEvent, {this, &MetagameMap::OnPlayerXPUpdated});
    MetagameMapConditionScreen::SetLive(this);
    Show(progressIndicatorPortrait.root, false);
    Show(progressIndicatorLandscape.root, false);
    SetChapterMapScrollRectEnabled(false);
    SetupPIP();
    // Clears a selection left from an earlier use, whose index could point at a different mission
    // in the next chapter.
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
    // Hides at most the first ten shapes, and stops at the first slot without one. With 12 slots,
    // 10 and 11 are left alone; with slot 3 empty, only 0 to 2 are hidden.
    for (size_t i = 0; i < std::min<size_t>(aAnteRewardsDisplaySubMaskedMCs.size(), 10); ++i) {
        if (!aAnteRewardsDisplaySubMaskedMCs[i].mcShape) {
            break;
        }
        Show(aAnteRewardsDisplaySubMaskedMCs[i].mcShape, false);
    }

    // Builds the index that SelectMap searches. The key is the text of the chapter's name label,
    // so the map ids passed in must match those texts exactly.
    if (mcMap) {
        // Inactive chapters have to be included: this loop deactivates each one it indexes, so a
        // later load would otherwise miss them.
        for (CurrentChapter* chapter : mcMap->GetComponentsInChildren<CurrentChapter>(Inactive::Include)) {
            // A chapter without a name label has no key. It is neither indexed nor hidden.
            if (!chapter->txtChapterName) {
                continue;
            }
            const std::string& name = chapter->txtChapterName->Text();
            // The first chapter with a given name keeps the key, also across later loads, as the
            // index is not cleared. A second one with the same name is hidden like the rest but
            // cannot be selected.
            if (!oChapterMap.Contains(name)) {
                oChapterMap.Set(name, Ref<CurrentChapter>(chapter));
            }
            chapter->Object().SetActive(false);
            // The label serves as a key and not as text for the player, so it stays hidden even
            // when its chapter is shown.
            chapter->txtChapterName->Object().SetActive(false);
        }
    }
    Show(mcComicStoreFrameDynamicImageRegistrationPointShape, false);
    Show(mcComicStoreFrameBoostedCharacterBuffCharArtRegistrationPoint, false);
    // Rebuilt on each load, unlike oChapterMap, so a clip from an earlier load does not linger.
    entranceAnimClips.Clear();
    // Both pairs deduce the same type, since the literals decay to character pointers despite
    // their different lengths; that lets them share one list.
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
        // The label may sit under an inactive object, so inactive children are searched too.
        if (Label* label = btnUpgrade->Object().GetComponentInChildren<Label>(Inactive::Include)) {
            label->SetText(LocalizationManager::Localize("UI_MetagameMap_UpgradeButton"));
        }
    }
    // Reports the options button's state as it stands now; a missing button counts as hidden.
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
    // These start hidden even though some were given text or state above. The navigation bar below
    // is switched on and takes over the comic store callback.
    for (const Ref<TSRButton>& button :
         {btnComicManagement, btnUpgrade, btnComicStore, btnSupports, btnAlliances, btnAlliancesPC}) {
        Show(button, false);
    }
    if (mainMenuNavBar) {
        mainMenuNavBar->Object().SetActive(true);
        mainMenuNavBar->OverrideStoreButtonCallback({this, &MetagameMap::OnComicStoreClicked});
    }
    Show(mcBlank, false);
    Show(mcNavBarDisabled, false);
    // Calls the handler directly with the present mode, so the layout is right from the start and
    // does not wait for the window to change.
    OnWindowModeChanged(WindowManager::Mode().Value());
    if (mainMenuNavBar) {
        mainMenuNavBar->Refresh();
    }
    // The base runs last here, after the widgets are reset; run earlier, anything it showed could
    // be hidden again by the lines above.
    UIMetagameMap::OnLoad();
}

void MetagameMap::OnReleasedToPool() {
    UIMetagameMap::OnReleasedToPool();
    // Must name the same event, object and method as the subscription in OnLoad, or a pooled map
    // would go on receiving XP events.
    EventDispatcher::UnSubscribe(PlayerXPState::kPlayerXPUpdatedEvent, {this, &MetagameMap::OnPlayerXPUpdated});
    MetagameMapConditionScreen::ClearLive(this);
}

// Must be called before ShowChapterMap for each showing, because SelectMap empties the set again.
void MetagameMap::AddValidChapter(const std::string& chapter) {
    oValidChapterNamesMap.Add(chapter);
}

void MetagameMap::ResetValidChapters() {
    oValidChapterNamesMap = {};
}

// Null until SelectMap has found a chapter, so callers test the result.
CurrentChapter* MetagameMap::CurrentChapterShown() const {
    return mcCurChapter.Get();
}

// Null both when no chapter is shown and when the chapter has no pin locations.
Transform* MetagameMap::PinContainer() const {
    const CurrentChapter* chapter = CurrentChapterShown();
    return chapter && chapter->mcPinLocations ? chapter->mcPinLocations.Get() : nullptr;
}

// Swaps the visible chapter art. An id that is not in the index leaves the former chapter current:
// it is hidden first and shown again at the end. If there was none, the method returns after
// clearing the valid names.
void MetagameMap::SelectMap(const std::string& mapId) {
    // Held as its own reference, because mcCurChapter may be replaced below and the two are
    // compared afterwards.
    const Ref<CurrentChapter> previous = mcCurChapter;
    if (previous) {
        previous->Object().SetActive(false);
    }
    // Uses up the names added for this showing. ShowChapterMap therefore checks its chapter before
    // it calls this method.
    ResetValidChapters();
    if (const Ref<CurrentChapter>* found = oChapterMap.Find(mapId)) {
        mcCurChapter = *found;
    }
    CurrentChapter* chapter = CurrentChapterShown();
    if (!chapter) {
        return;
    }
    // Each chapter decides along which axes its art can be dragged.
    if (oChapterMapScroller) {
        oChapterMapScroller->horizontal = chapter->scrollHorizontal;
        oChapterMapScroller->vertical = chapter->scrollVertical;
    }
    chapter->GetTransform().SetLocalPosition(Vec3(0, 0, 0));
    // Recentres only when the chapter changes, so choosing the same map again does not throw the
    // view back to the middle.
    if (mcCurChapter != previous) {
        ScrollToCentre(true);
    }
    chapter->Object().SetActive(true);
    UpdateLeaderboardButtonVisibility();
}

// Shows a chapter or refreshes the one already shown. The unnamed flag is not used. The order
// matters: validity is checked first, the art is chosen next, pins get their places from that art,
// and only then can the map scroll to a pin.
void MetagameMap::ShowChapterMap(const std::string& chapterName, const std::string& mapId,
                                 const std::optional<Vec2>& scrollPosition, bool, const SpriteReference& mapPicture) {
    // Must be worked out before SelectMap, which replaces the current chapter. It later keeps a
    // refresh from replaying the intro.
    const CurrentChapter* before = CurrentChapterShown();
    const bool sameMap = before && before->txtChapterName && before->txtChapterName->Text() == mapId;
    EnableBackButton(bChapterSelectUnlocked);
    EnableManualScrolling(true);
    // A chapter must have been added through AddValidChapter, unless a forced chapter id is set,
    // in which case any name passes. A refused chapter leaves the map through
    // BackOutOfChapterFromView, with the art and pins untouched.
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

    // Counts the places needed, one for each normal and heroic pair. With records A (paired with
    // B), B (paired with A) and C, B is skipped because A is already listed, so two places are
    // used and not three.
    std::vector<HString> slots;
    for (const std::unique_ptr<MissionDisplayInfoHolder>& record : missionDisplays) {
        if (std::ranges::find(slots, record->pairedMissionID) == slots.end()) {
            slots.push_back(record->missionID);
        }
    }
    // Holder i takes the chapter's location i. Holders beyond the number of places, or beyond the
    // chapter's locations, get no parent here.
    for (size_t i = 0; i < slots.size() && i < missionPinHolders.size(); ++i) {
        MissionPinHolder& holder = *missionPinHolders[i];
        // A holder that already has a parent ends the pass, so a refresh does not move pins whose
        // places were set before.
        if (holder.pinParent) {
            break;
        }
        if (chapter && i < chapter->mcMissionPinLoc.size() && chapter->mcMissionPinLoc[i]) {
            holder.pinParent = chapter->mcMissionPinLoc[i];
            // The location object only marks a position, which can still be read while it is
            // inactive.
            holder.pinParent->SetActive(false);
        }
    }
    // The normal and heroic pins of a holder go to the same point, so changing between them does
    // not shift the pin. Holders without a place are left as they are.
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        if (!holder->pinParent) {
            continue;
        }
        const Vec3 where = holder->pinParent->GetTransform().Position();
        for (MissionPin* pin : {holder->normalPin.Get(), holder->heroicPin.Get()}) {
            if (pin) {
                pin->GetTransform().SetPosition(where);
            }
        }
    }
    // NewlyOpenedPin is asked even when the map cannot scroll, as the scroll test comes second. A
    // new pin takes precedence over the position passed in.
    if (MissionPin* opened = NewlyOpenedPin(); opened && CanScroll()) {
        SetScrollPosition(opened);
        // Kept as the chapter's place, so that a refresh of the map does not take it back where it was left.
        SaveScrollPosition(chapterName);
    } else {
        ScrollTo(scrollPosition);
    }
    UpdateMissionFocus();
    // Only a change of map plays the intro; a refresh of the same one leaves the animation alone.
    if (!sameMap && chapter && chapter->animator) {
        chapter->animator->GotoAndPlayByLabel("IntroAnim", 1);
    }
    // A popup left open takes what the refresh has found of its mission, as a rest that has ended lets it start.
    if (bIsPIPOpen && nSelectedMission >= 0 && nSelectedMission < static_cast<int>(missionDisplays.size()) &&
        missionDisplays[static_cast<size_t>(nSelectedMission)]->missionID == popupMissionID) {
        // The id is compared as well as the index because a refresh may put another mission at
        // that index; filling then would show the wrong mission in the open popup.
        FillPopup(100.0f);
    }
    // Passes on whether the popup's frame object is active, with any missing link counted as
    // closed.
    DoneSettingUpChapterMap(oPip && oPip->baseObject && oPip->baseObject->ActiveSelf());
}

// Clears the selected mission's banner text before the base leaves the chapter, so the text does
// not outlast its chapter.
void MetagameMap::BackOutOfChapterFromView() {
    ClearBottomMissionText();
    UIMetagameMap::BackOutOfChapter();
}

}  // namespace tsr
