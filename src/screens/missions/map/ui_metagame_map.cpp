/*
 * Runs the chapter map window: it chooses the chapter, hands the view its missions, leaderboard
 * and currencies, and decides which popup may come next. Refresh settles the chapter and rebuilds
 * the screen through RefreshChapter and ShowChapterMap, while Update does the work of each frame
 * and calls Refresh when a flag asks for it. Requests such as a chapter to open, a clip to play or
 * a mission to select wait in GameStateData and are cleared when taken. The selected mission is
 * held as a list position and a pointer, which later frames use to send changed values to the
 * view.
 */
#include "screens/missions/map/ui_metagame_map.h"

#include <algorithm>
#include <string>

#include "app/common/kelm_utilities.h"
#include "app/game_app.h"
#include "app/settings/environment_manager.h"
#include "app/ui/async_player_message_manager.h"
#include "app/ui/ui_manager.h"
#include "app/ui/you_got_currency_popup.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/help_popup_types.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/main_menu_shared_helpers.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "missions/pvp_battle.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/missions/map/metagame_map.h"
#include "screens/rewards/ui_vip_popup.h"
#include "screens/store/ui_interstitial_offer.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UIMetagameMap, Window) {}

namespace {

// Gives a reference, so callers rely on the record being there. OnReleasedToPool asks GetInstance
// itself, because it must also work without one.
GameStateData& State() {
    return Deref(GameStateData::GetInstance());
}

// Without the mission manager the map has no chapter and no visible mission.
MissionManager* Missions() {
    return MissionManager::GetInstance();
}

// The static empty list gives the returned reference something that outlives the call when there
// is no manager. Code that may change the missions while looping takes a copy instead.
const std::vector<Mission*>& VisibleMissions() {
    static const std::vector<Mission*> kNone;
    const MissionManager* missions = Missions();
    return missions ? missions->GetVisibleMissions() : kNone;
}

const Chapter* FindChapter(std::string_view chapterId) {
    const MissionManager* missions = Missions();
    return missions ? missions->GetChapter(chapterId) : nullptr;
}

std::string ChapterOneID() {
    const MissionManager* missions = Missions();
    return missions ? missions->GetChapterOneID() : std::string();
}

// With no current player a feature counts as locked.
bool Unlocked(KelmFeature feature) {
    const PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsFeatureUnlocked(feature);
}

// The start of an entrance clip and the check for its end must both read this clock, or the wait
// in Update would be measured wrongly.
DateTime Now() {
    return GameClient::GetCurrentServerTime();
}

void SendScreenEvent(FTUEEventType type) {
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->OnScreenEvent(type);
    }
}

}  // namespace

bool UIMetagameMap::PopupGateOpen() const {
    return MainMenuSharedHelpers::ShouldCheckForPopupsAndTransitions(*this);
}

void UIMetagameMap::OnLoad() {
    Window::OnLoad();
    GameStateData& state = State();
    state.metagameMapInMetagameMap = true;
    // Both flags are reset before Refresh runs below, since it reads chapterShownSinceLoad to
    // decide whether a newly unlocked chapter may still replace the player's current one.
    displayingPendingRewards = false;
    chapterShownSinceLoad = false;
    UIVipPopup::ShowIfReady("VipPopup");
    const GameClient* client = GameClient::GetInstance();
    // Update returns early while this block holds, so a refresh left to it keeps waiting without
    // being lost.
    const bool blocked = client && client->GetBlockOnMetagameMap();
    state.leaderboardsMainLeaderboardGuid.clear();
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->TryUpdatePendingRank();
    }
    // Cleared after TryUpdatePendingRank, so the paused guid is still in place during that call.
    state.leaderboardGuidRankPaused.clear();
    SendScreenEvent(FTUEEventType::MetagameMapOpened);
    if (blocked) {
        // The refresh waits for the first frame without the block.
        state.metagameMapForceRefresh = true;
    } else {
        Refresh();
    }
    DetermineIfIntroMessageShouldBeShown();
    if (const Ref<GameApp> app = GameApp::Inst()) {
        app->IssueVersionCheck();
    }
    // An unset value counts as true, so the first load makes the check and stores false, which
    // later loads then find. The save is written only when something was claimed.
    if (state.metagameMapCheckForMissedComics.value_or(true)) {
        ComicManager* comics = ComicManager::GetInstance();
        if (comics && comics->ClaimMissedItemComics()) {
            CurrentPlayer().SaveToSaveGame();
        }
        state.metagameMapCheckForMissedComics = false;
    }
    if (GameClient* gameClient = GameClient::GetInstance()) {
        gameClient->ClaimPendingDeepLinkCampaigns();
    }
    // A missing tutorial manager counts as a finished tutorial, here and in the popup chain.
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    View().SetFTUEFinished(!ftue || ftue->IsFTUEFinished());
    // The value is kept as well as sent, so that Update can compare against it and tell the view
    // only about a change.
    supportsEnabled = Unlocked(KelmFeature::Supports);
    View().bSupportsEnabled = supportsEnabled;
}

// The game state may already be gone when the window returns to its pool, hence the null test
// instead of State().
void UIMetagameMap::OnReleasedToPool() {
    Window::OnReleasedToPool();
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->missionPIPOpen = false;
        state->metagameMapInMetagameMap = false;
    }
}

// Stores the position under the chapter that is current now; ShowChapterMap loads it again by
// chapter name.
void UIMetagameMap::OnDisable() {
    if (const PlayerData* player = CurrentPlayerOrNull()) {
        SaveScrollPosition(player->GetChapterName());
    }
}

// Without a tutorial manager manual scrolling stays enabled. The buttons follow the player's
// unlocked features, so this runs again when the popup of a mission closes and when either
// tutorial flag is raised.
void UIMetagameMap::RefreshFTUE() {
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    View().SetDisableManualScrolling(ftue && !ftue->IsManualScrollingEnabled());
    View().SetRecruitHeroesButtonVisible(Unlocked(KelmFeature::Shop));
    View().bTrainEnabled = false;
    View().SetRosterButtonVisible(Unlocked(KelmFeature::Roster));
    View().SetAllianceButtonVisible(Unlocked(KelmFeature::Alliance));
}

// The colour depends on the number of active comics against the player's slots; without a comic
// manager the number is taken as 0.
void UIMetagameMap::UpdateComicManagementText() {
    const ComicManager* comics = ComicManager::GetInstance();
    const PlayerData& player = CurrentPlayer();
    const int colour = GameSettingsManager::settings().GetHTMLTextColorIndexNumComicCovers(
        comics ? comics->GetNumActiveCharacterComics() : 0, player.GetCurrentNumberOfComicSlots());
    View().SetComicManagementText(LocalizationManager::Localize("UI_MetagameMap_ComicManagementButton"), colour);
}

// The manager's chapters and the view's are emptied together, so neither keeps one that the other
// has dropped.
void UIMetagameMap::ClearEnabledChapters() {
    if (MissionManager* missions = Missions()) {
        missions->ResetValidChapters();
    }
    View().ResetValidChapters();
}

void UIMetagameMap::UpdateMissionList() {
    if (MissionManager* missions = Missions()) {
        missions->_Update();
    }
}

// Settles which chapter is to be shown before drawing anything. The early returns after
// SetChapterName are needed because a successful choice has already run a nested Refresh, and
// going on would draw the map a second time.
void UIMetagameMap::Refresh() {
    GameStateData& state = State();
    PlayerData& player = CurrentPlayer();
    // Another pass is made when the player's chapter changes here, since the missions and
    // notifications gathered above belonged to the previous choice.
    for (;;) {
        state.metagameMapForceRefresh = false;
        RefreshFTUE();
        UpdateComicManagementText();
        ClearEnabledChapters();
        UpdateMissionList();
        player.CheckForExpiredShields();
        player.CheckForNewlyExpiredEvents();
        View().SetRewardsCacheNotification(player.GetAllPendingRewardsCount());
        // The flag keeps a second pass or a later refresh from starting the comic popup again
        // while it is marked as showing.
        if (!showingAwardedComics && PopupGateOpen()) {
            ComicPackManager* packs = ComicPackManager::GetInstance();
            if (packs && packs->TryShowNextAwardedComic("ShowAwardedComics", "", true)) {
                showingAwardedComics = true;
            }
        }
        // A newly unlocked chapter moves the player only before the map has been shown since
        // loading. Once chapter one has been opened, a waiting chapter request also ends the loop,
        // because that request is served below.
        if (chapterShownSinceLoad || !player.UnlockedNewChapter() ||
            (player.openedChapterOne && !state.metagameMapGoToChapter.empty())) {
            break;
        }
        // The first time the new name is that of chapter one. Later it stays empty, and unless the
        // checks below pick a chapter, RefreshChapter answers an empty name by going to the main
        // menu.
        std::string chapter;
        if (!player.openedChapterOne) {
            player.SetOpenedChapterOne(true);
            player.SetShouldShowMetamapPinPopup(true);
            player.SaveToSaveGame();
            chapter = ChapterOneID();
        }
        player.SetChapterName(chapter);
    }

    const std::string chapterOne = ChapterOneID();
    // Until the campaign is unlocked the map is held on chapter one, whatever chapter the player's
    // record names.
    if (!player.IsFeatureUnlocked(KelmFeature::Campaign) && player.GetChapterName() != chapterOne) {
        SetChapterName(chapterOne);
        return;
    }
    if (player.IsFeatureUnlocked(KelmFeature::Campaign) && !state.metagameMapGoToChapter.empty()) {
        // The request is emptied before SetChapterName, so the nested Refresh cannot take it
        // again. The refresh flag covers a refused choice: Update then refreshes next frame, while
        // a successful choice clears the flag in its own Refresh.
        const std::string chapter = std::exchange(state.metagameMapGoToChapter, std::string());
        state.metagameMapForceRefresh = true;
        SetChapterName(chapter);
        return;
    }

    EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetCurrentChapterLeaderboard() : nullptr;
    // When the join screen for the event comes up, the map behind it is not drawn in this call.
    // UpdateMissionList was run after the valid chapters were cleared, and here they are entered
    // again from the visible missions.
    if (leaderboard && leaderboard->IsValid() && events->TryShowEventJoinUI(leaderboard)) {
        MissionManager* missions = Missions();
        if (missions && GameSettingsManager::settings().ShouldUseChapterSelectUIRefresh2022()) {
            missions->_Update();
            // Loops over a copy, so a call inside that changes the manager's list cannot disturb
            // the iteration.
            for (const Mission* mission : std::vector(missions->GetVisibleMissions())) {
                missions->AddValidChapter(mission->chapter.ToString());
            }
        }
        return;
    }

    if (state.shouldPromptAuthLogin) {
        player.TriggerAuthLoginPrompt();
    }
    View().SetChapterSelectUnlocked(player.IsFeatureUnlocked(KelmFeature::Campaign));
    RefreshChapter(true);
    View().SetUpgradeAnimationVisible(UpgradeAnimationVisible());
    RefreshRecruitButton();
    UpdateRecruitHeroesButton();
    View().SetIsVip(player.IsVip(), player.HasBeenVip());
    View().EnableVipButton(player.IsFeatureUnlocked(KelmFeature::VIP));
    // Comes after RefreshChapter has redrawn the map, because it passes the view a position in the
    // list of visible missions.
    SelectReEntryMission();
    UpdateEventReplayInfo();
    if (player.IsLoaded() && player.UpdateSavedVIPStatus()) {
        player.SaveToSaveGame();
    }
}

// Each request is emptied as it is taken, so it acts once. The search by opponent name goes first
// and returns, leaving a mission id for the refresh that a hit asks for. An id that matches no
// visible mission is dropped.
void UIMetagameMap::SelectReEntryMission() {
    GameStateData& state = State();
    if (!state.testBattle_ShowPIPForPVPMissionWithName.empty()) {
        const std::string name = std::exchange(state.testBattle_ShowPIPForPVPMissionWithName, std::string());
        ShowPIPForPVPMissionWithName(name);
        return;
    }
    if (state.metagameMapSelectedMissionOnReEntry.empty()) {
        return;
    }
    const std::string id = std::exchange(state.metagameMapSelectedMissionOnReEntry, std::string());
    const std::vector<Mission*>& visible = VisibleMissions();
    for (size_t i = 0; i < visible.size(); ++i) {
        if (visible[i]->identifier.ToString() == id) {
            View().SetSelectedReEntryMission(static_cast<int>(i));
            return;
        }
    }
}

// Looks for an opponent by dismissing the others until the name turns up. A hit is not selected
// here: its id is stored and a refresh requested, and SelectReEntryMission then does the rest.
void UIMetagameMap::ShowPIPForPVPMissionWithName(const std::string& name) {
    MissionManager* missions = Missions();
    if (!missions) {
        return;
    }
    // Limits the search, which otherwise might not end if the name never appears. With three
    // player battles visible in each pass, at most thirty opponents are looked at.
    for (int pass = 0; pass < 10; ++pass) {
        // Copied, because dismissing missions inside the loop may change the list that the manager
        // holds.
        const std::vector<Mission*> visible = missions->GetVisibleMissions();
        for (size_t i = 0; i < visible.size(); ++i) {
            Mission& mission = *visible[i];
            if (!mission.pvp || !mission.GetPVPData()) {
                continue;
            }
            if (mission.GetPVPData()->GetOpponentName() == name) {
                State().metagameMapSelectedMissionOnReEntry = mission.identifier.ToString();
                State().metagameMapForceRefresh = true;
                return;
            }
            mission.Dismiss(true);
            View().RemovePin(static_cast<int>(i));
        }
        missions->UpdatePVPMissions();
    }
}

// Fills the view in a fixed order: the skip cost, the missions, which also yield the background,
// then the leaderboard and last the map. An unknown chapter gives an empty map id and a skip count
// of 0; an empty name leaves for the main menu instead of showing a map.
void UIMetagameMap::RefreshChapter(bool refreshLeaderboard) {
    const std::string chapterName = CurrentPlayer().GetChapterName();
    const Chapter* chapter = FindChapter(chapterName);
    const std::string mapId = chapter ? chapter->GetMapID() : std::string();
    const int skips = chapter ? CurrentPlayer().GetChapterContextSkipCount(chapter->GetChapterContext()) : 0;
    View().nPVPSkipOrixCost = GameSettingsManager::settings().GetPVPSkipOrixBonus(skips);
    const std::optional<SpriteReference> background = RefreshMissionsAndDailyRewardButton(chapterName, mapId, chapter);
    if (refreshLeaderboard) {
        RefreshLeaderboardDisplay(chapterName);
    }
    if (chapterName.empty()) {
        GoToMainMenu();
        return;
    }
    ShowChapterMap(chapterName, mapId, background.value_or(SpriteReference()));
}

void UIMetagameMap::ShowChapterMap(const std::string& name, const std::string& mapId, const SpriteReference& image) {
    const Chapter* chapter = FindChapter(name);
    EventsManager* events = EventsManager::GetInstance();
    std::shared_ptr<Leaderboard> leaderboard = events ? events->GetChapterLeaderboard(name) : nullptr;
    const bool chapterLeaderboardValid = leaderboard && leaderboard->IsValid();
    SpriteReference picture = image;
    // With no picture passed in, the chapter supplies one for the leaderboard's tier, or for tier
    // 0 when its own leaderboard is not valid.
    if (!picture.IsSet() && chapter) {
        picture = chapter->GetMapImagePath(chapterLeaderboardValid ? leaderboard->tier : 0).Get();
    }
    UIManager::UpdateTextureReplacement(MapImage, picture);
    // From here until the next load, Refresh no longer moves the player to a newly unlocked
    // chapter.
    chapterShownSinceLoad = true;

    PlayerData& player = CurrentPlayer();
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    // The pin popup is allowed during the tutorial, or once for a player marked to see it who has
    // not seen it yet.
    const bool pinPopup = (ftue && !ftue->IsFTUEFinished()) ||
                          (player.ShouldShowMetamapPinPopup() && !player.ShowedMetagameMapPinPopup());
    View().ShowChapterMap(name, mapId, LoadScrollPosition(name), pinPopup, picture);

    if (!player.ShowedTeamScoreTutorial() && player.ShouldShowTeamScoreTutorial() && Missions() &&
        name == Missions()->GetChapterIdentifierForTeamScoreTutorial()) {
        UIManager::TriggerTransition("TeamScorePopup");
        // Both flags change together, so the tutorial is neither shown again nor still marked as
        // due.
        player.SetShowedTeamScoreTutorial(true);
        player.SetShouldShowTeamScoreTutorial(false);
    }

    // A chapter without a valid leaderboard of its own may have one that supplies its timer. The
    // picture above was chosen before this, so its tier does not come from the timer's
    // leaderboard.
    if (!chapterLeaderboardValid && events) {
        const std::string timerGuid = events->GetTimerLeaderboardGuidForChapter(name);
        if (!timerGuid.empty()) {
            leaderboard = events->GetTimerLeaderboardInfo(timerGuid);
        }
    }
    const bool valid = leaderboard && leaderboard->IsValid();

    GameStateData& state = State();
    // The name is left in place here, because Update still needs it to play the clip and clears it
    // afterwards.
    if (!state.metagameMapMissionCompleteEntranceClipName.empty() &&
        state.metagameMapMissionCompleteEntranceClipChapter == name) {
        View().EnableEntranceAnimClip(state.metagameMapMissionCompleteEntranceClipName);
    }

    // Without a valid leaderboard, progress is summed over the chapter's missions. Two missions
    // with 3 and 2 shown rewards, of which 1 and 0 remain, give a total of 5 and 1 remaining. With
    // a leaderboard the sums stay 0 and the first argument tells the view that progress does not
    // apply.
    int completed = 0, total = 0, remaining = 0, missionCount = 0;
    if (!valid) {
        std::vector<Mission*> chapterMissions;
        if (MissionManager* missions = Missions()) {
            missions->GetMissionsMatchingCriteria(chapterMissions, ChapterBasedMissionFilter(HString(name), -1, false));
        }
        missionCount = static_cast<int>(chapterMissions.size());
        for (const Mission* mission : chapterMissions) {
            completed += mission->IsCompleted(false) ? 1 : 0;
            int missionTotal = 0, missionRemaining = 0;
            mission->GetShownRewardsProgress(missionTotal, missionRemaining);
            total += missionTotal;
            remaining += missionRemaining;
        }
    } else {
        UpdateBuyInDisplay(*leaderboard, chapter);
    }
    View().SetCurrentChapterProgress(!valid, remaining, total, completed, missionCount);
    // The pointer is null when neither lookup found a leaderboard, so UpdateShieldDisplay has to
    // be able to take null.
    UpdateShieldDisplay(leaderboard.get());
    cachedMissionCooldowns.Clear();
}

// The order here is the priority of what the player sees: entrance clip, intro, refresh, counters,
// tutorial, popups, then mission effects. While the client blocks the map nothing runs, and
// requests in the game state wait. The popup gate is read once, so the whole frame works with the
// same answer.
void UIMetagameMap::Update() {
    const GameClient* client = GameClient::GetInstance();
    if (client && client->GetBlockOnMetagameMap()) {
        return;
    }
    GameStateData& state = State();
    PlayerData& player = CurrentPlayer();
    const DateTime now = Now();
    const bool gate = PopupGateOpen();

    // While this flag is set the intro, the tutorial, the gifts and the popup chain are held back.
    // It ends by elapsed time, not by a signal from the clip.
    if (playingEntranceClipWithPriority && (now - startedPlayingEntranceClipAt).TotalSeconds() > waitForEntranceClip) {
        playingEntranceClipWithPriority = false;
    }
    // Chapters with this setting play their clip ahead of the intro. For others the clip waits for
    // the gated part further down, behind the popups.
    const Chapter* current = FindChapter(player.GetChapterName());
    if (IsActiveAndEnabled() && !playingEntranceClipWithPriority &&
        !state.metagameMapMissionCompleteEntranceClipName.empty() && current &&
        current->displayEntranceClipBeforeIntro) {
        TryPlayEntranceClip();
    }
    // The value is optional, and comparing with true is false for an empty one. Resetting it
    // before the transition keeps the intro from starting again next frame.
    if (gate && state.metagameMapWillShowIntro == true && !playingEntranceClipWithPriority) {
        state.metagameMapWillShowIntro.reset();
        UIManager::TriggerTransition("IntroMessage");
    }
    // The box's next second is on the server's time on the device's calendar, as its countdown: a calendar moved either
    // way redraws it at once.
    const DateTime eventsNow = GameClient::GetServerTimeOnDeviceClock();
    if (selectedRunEnd && eventsNow >= *selectedRunEnd) {
        // The map takes the next run, whose pins are others, as it does with no popup open.
        selectedRunEnd.reset();
        if (View().IsPIPOpen()) {
            View().ClosePIP();
        }
    }
    if (state.metagameMapForceRefresh) {
        Refresh();
    } else if (eventsNow > nextCounterRefresh || nextCounterRefresh > eventsNow.AddSeconds(1)) {
        // With the next redraw due at 10:00:05, a clock at 10:00:06 is past it and redraws. A
        // clock moved back to 09:00:00 also does, as the due time is then more than one second
        // ahead. A full refresh has no need of this, since it redraws the leaderboard itself.
        RefreshLeaderboardDisplay(player.GetChapterName());
    }
    // The flag is cleared even when no valid leaderboard is found, so the request is not repeated
    // every frame.
    if (state.metagameMapForceRefreshShieldDisplay) {
        EventsManager* events = EventsManager::GetInstance();
        const std::shared_ptr<Leaderboard> leaderboard =
            events ? events->GetChapterLeaderboard(player.GetChapterName()) : nullptr;
        if (leaderboard && leaderboard->IsValid()) {
            UpdateShieldDisplay(leaderboard.get());
        }
        state.metagameMapForceRefreshShieldDisplay = false;
    }
    UpdateEventTimeLeft(false);
    UpdateShieldDisplayText();
    UpdateMissionPinCooldowns();
    // With this window on top again the prize notification is no longer above it, so TryPopupChain
    // may announce rewards that are still pending.
    if (IsTop()) {
        displayingPendingRewards = false;
    }
    // The request is dropped also for a player who has already seen the tutorial; otherwise it
    // would stay raised.
    if (gate && state.showCommandPointsTutorial && !playingEntranceClipWithPriority) {
        if (!player.GetHasSeenCommandPointsTutorial()) {
            UIManager::TriggerTransition("FirstCommandPointTutorial");
            player.SetHasSeenCommandPointsTutorial(true);
        }
        state.showCommandPointsTutorial = false;
    }
    // Taking the name empties it, so one purchase plays its effect once. The sound below works in
    // the same way.
    if (const std::string fx = std::exchange(state.onShieldPurchaseFXName, std::string()); !fx.empty()) {
        View().PlayShieldPurchaseFX(fx);
    }
    if (const std::string sound = std::exchange(state.onShieldPurchaseSoundName, std::string()); !sound.empty()) {
        View().PlayShieldPurchaseSound(sound);
    }
    View().SetPlayerCurrency(player.GetCurrency(CurrencyType::Orix), player.GetCurrency(CurrencyType::HeroPoints),
                             player.GetCurrency(CurrencyType::CommandPoints));
    // Gifts and daily rewards are handed to the events manager; without it they wait in the record.
    if (!playingEntranceClipWithPriority && EventsManager::GetInstance()) {
        player.TryQueuePendingGiftRewards();
        player.TryShowQueuedDailyRewards();
    }
    // A popup that takes the frame ends it here, so mission effects, chat state, joined events and
    // the other requests below wait for a frame without one.
    if (gate && !playingEntranceClipWithPriority && TryPopupChain()) {
        return;
    }
    if (state.metagameMapVisitedComicManagement) {
        View().SetUpgradeAnimationVisible(UpgradeAnimationVisible());
        state.metagameMapVisitedComicManagement = false;
    }
    if (gate) {
        MainMenuSharedHelpers::TryShowRateMeMessage();
        const std::string& chapterName = player.GetChapterName();
        // Completion effects and the entrance clip are held while an intro with both title and
        // body is waiting, so they do not play behind it.
        const bool introWaits = !state.metagameMapIntroTitle.empty() && !state.metagameMapIntroBody.empty();
        if (!introWaits) {
            if (!state.metagameMapMissionCompleteFXName.empty()) {
                if (!state.metagameMapMissionCompleteFXChapter.empty() &&
                    state.metagameMapMissionCompleteFXChapter == chapterName) {
                    View().PlayMissionCompleteFX(state.metagameMapMissionCompleteFXName);
                }
                // Cleared whether or not the effect played: one meant for another chapter is
                // dropped, not kept until that chapter is opened.
                state.metagameMapMissionCompleteFXName.clear();
                state.metagameMapMissionCompleteFXChapter.clear();
            }
            // A clip reaching this point plays without priority, so it does not hold back popups
            // in later frames as one started by TryPlayEntranceClip does.
            if (!state.metagameMapMissionCompleteEntranceClipName.empty()) {
                if (state.metagameMapMissionCompleteEntranceClipChapter == chapterName) {
                    View().PlayEntranceAnimClip(state.metagameMapMissionCompleteEntranceClipName);
                }
                state.metagameMapMissionCompleteEntranceClipName.clear();
                state.metagameMapMissionCompleteEntranceClipChapter.clear();
            }
        }
        // The exchange stands first in the condition, so the warning flag is cleared even when no
        // mission id is waiting to be completed.
        if (std::exchange(state.metagameMapPinWarningShown, false) &&
            !state.metagameMapCompleteMissionSelectionID.empty()) {
            CompletePinSelection();
        }
    }
    if (displayingPendingChat != state.metagameMapPendingChatMessage) {
        displayingPendingChat = state.metagameMapPendingChatMessage;
        View().SetPendingChatMessageVisibility(displayingPendingChat);
    }
    UpdateDimReturnsDisplay();
    // Both values are needed: the joined flag alone names no chapter. The name and flag are
    // cleared before Refresh, which builds the map for the joined event's chapter within this same
    // frame.
    if (state.UIJoinLeaderboardJoined && !state.UIJoinLeaderboardChapterName.empty()) {
        const std::string chapter = std::exchange(state.UIJoinLeaderboardChapterName, std::string());
        state.UIJoinLeaderboardJoined = false;
        player.SetChapterName(chapter);
        Refresh();
    }
    // The two flags are requested separately but lead to the same work, as RefreshFTUE sets
    // scrolling and buttons together.
    if (std::exchange(state.FTUERefreshScrolling, false)) {
        RefreshFTUE();
    }
    if (std::exchange(state.FTUERefreshButtons, false)) {
        RefreshFTUE();
    }
    if (const bool supports = Unlocked(KelmFeature::Supports); supports != supportsEnabled) {
        supportsEnabled = supports;
        View().bSupportsEnabled = supports;
    }
    HandleEventReplayConfirmation();
    if (std::exchange(state.tryViewMissionChildLeaderboard, false)) {
        TryViewMissionChildLeaderboard();
    }
}

// Plays the waiting clip if it belongs to the current chapter and starts the time that Update
// measures. The request is cleared either way, so a clip for another chapter is dropped.
void UIMetagameMap::TryPlayEntranceClip() {
    GameStateData& state = State();
    if (state.metagameMapMissionCompleteEntranceClipChapter == CurrentPlayer().GetChapterName()) {
        View().PlayEntranceAnimClip(state.metagameMapMissionCompleteEntranceClipName);
        playingEntranceClipWithPriority = true;
        startedPlayingEntranceClipAt = Now();
    }
    state.metagameMapMissionCompleteEntranceClipName.clear();
    state.metagameMapMissionCompleteEntranceClipChapter.clear();
    // The completion effect goes along with the clip only if the clip started. Otherwise its name
    // is kept, and the gated part of Update deals with it.
    if (playingEntranceClipWithPriority && !state.metagameMapMissionCompleteFXName.empty()) {
        if (!state.metagameMapMissionCompleteFXChapter.empty() &&
            state.metagameMapMissionCompleteFXChapter == CurrentPlayer().GetChapterName()) {
            View().PlayMissionCompleteFX(state.metagameMapMissionCompleteFXName);
        }
        state.metagameMapMissionCompleteFXName.clear();
        state.metagameMapMissionCompleteFXChapter.clear();
    }
}

// True when a popup took this frame.
bool UIMetagameMap::TryPopupChain() {
    // The steps are in order of priority, and a step that opens a popup returns, so that two do
    // not open in the same frame. The remaining steps get their turn in later frames.
    GameStateData& state = State();
    PlayerData& player = CurrentPlayer();
    // A start that opens on the map tells first what it paid for the cards that an earlier session left open.
    if (UIYouGotCurrencyPopup::TryTellMissedRewards("YouGotCurrencyFromExpiredRewards")) {
        return true;
    }
    player.CheckAndAutoSellRewards();
    if (UIYouGotCurrencyPopup::TryTransitionToExpiredComicRewards("YouGotCurrencyFromExpiredRewards")) {
        // Selling expired rewards can change what the map shows, so it is rebuilt in a following
        // frame.
        state.metagameMapForceRefresh = true;
        return true;
    }
    AsyncPlayerMessageManager* messages = AsyncPlayerMessageManager::GetInstance();
    // A message already on screen holds the chain without trying another. Server messages are
    // tried only when the message manager is absent or has shown nothing.
    if (state.UIMessagePopupDisplayingMessage == true || (messages && messages->TryShowMessage()) ||
        player.TryShowServerMessage()) {
        return true;
    }
    const EventsManager* events = EventsManager::GetInstance();
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    // Pending rewards hold the chain in every frame until they are collected or the pick popup is
    // minimized. The flag limits the transition itself to one, until Update sees this window on
    // top again.
    if (player.IsFeatureUnlocked(KelmFeature::Campaign) && (!ftue || ftue->IsFTUEFinished()) && events &&
        events->HasPendingPlayerRewards() && !state.minimizedPickPopup) {
        if (!displayingPendingRewards) {
            UIManager::TriggerTransition(kASKeyPrizeNotification);
            displayingPendingRewards = true;
        }
        return true;
    }
    if (player.TryShowQueuedPVPBattleResults()) {
        return true;
    }
    if (GameSettingsManager::settings().GetCostumeUnlockNotificationEnabled() &&
        !state.UICostumeUnlockNotificationCostumeIds.empty()) {
        UIManager::TriggerTransition("CostumeUnlock");
        return true;
    }
    if (UIYouGotCurrencyPopup::TryTransitionToDuplicateCostume()) {
        return true;
    }
    // The flag test comes first, so a request that arrives while comics are showing is kept.
    // Showing comics does not end the chain here; the steps below still run.
    if (!showingAwardedComics && std::exchange(state.UICheckForAwardedComics, false)) {
        ComicPackManager* packs = ComicPackManager::GetInstance();
        if (packs && packs->TryShowNextAwardedComic("ShowAwardedComics", "", true)) {
            showingAwardedComics = true;
        }
    }
    if (!hasTriedToShowInterstitial) {
        // Set before the attempt, so an offer that is not shown now is not tried again in each
        // following frame.
        hasTriedToShowInterstitial = true;
        if (UIInterstitialOffer::TryShowInterstitialOffer()) {
            return true;
        }
    }
    return false;
}

// Keeps the open popup in step with values that change over time, comparing each with the last one
// sent so the view is called only on a change. Player battles have no such values and are left
// out.
void UIMetagameMap::UpdateDimReturnsDisplay() {
    if (!missionPIPIsOpen || !pSelectedMission || pSelectedMission->pvp || selectedMission < 0) {
        return;
    }
    const std::string recharge =
        KelmUtilities::TimeToString(static_cast<int64_t>(pSelectedMission->GetTimeUntilPointsFull().TotalSeconds()));
    if (recharge != curMissionDimReturnsRechargeTime) {
        curMissionDimReturnsRechargeTime = recharge;
        View().UpdateDimReturnsRechargeTime(selectedMission, recharge);
    }
    const float scale = pSelectedMission->GetCurrentDiminishingReturnsScale();
    if (scale != curMissionDimReturnsScale) {
        curMissionDimReturnsScale = scale;
        // The last argument tells the view whether the reward is scaled: a scale of 1 sends false,
        // 0.5 sends true.
        View().UpdateDimReturnsScale(selectedMission, scale, scale != 1);
    }
    const int points = pSelectedMission->GetCompletionEventScore();
    if (points != curMissionPoints) {
        curMissionPoints = points;
        View().UpdateMissionPoints(selectedMission, points);
    }
}

// Makes one visible mission the selection: its data goes to the game state, its portraits and
// support covers to the view, and its pointer and position are kept for later frames. The position
// counts within the visible missions, so it holds only as long as that list keeps its order.
void UIMetagameMap::SelectedMission(int nMission) {
    selectedMission = nMission;
    const std::vector<Mission*>& visible = VisibleMissions();
    if (nMission < 0 || nMission >= static_cast<int>(visible.size())) {
        // The selection stays; its rewards go to the view again.
        SetSelectedMissionRewards();
        return;
    }
    Mission& mission = *visible[static_cast<size_t>(nMission)];
    // A visible mission comes from the manager.
    Deref(Missions()).SetMissionGameStateData(mission);
    State().ClearTimers();
    UIManager::SetCondition(UICondition::kHasPreDialog, mission.DoesHavePreBattleDialogue());
    UIManager::SetCondition(UICondition::kHasPostDialog, mission.DoesHavePostBattleDialogue());

    const std::vector<HString>& enemies = mission.runtimeEnemies;
    static constexpr std::array<std::string_view, 3> kPortraitSlots = {"EnemyPortrait_0", "EnemyPortrait_1",
                                                                       "EnemyPortrait_2"};
    // There are three portrait slots, so of five enemies the first three are shown, and with one
    // enemy the loop runs once.
    for (size_t i = 0; i < std::min<size_t>(enemies.size(), kPortraitSlots.size()); ++i) {
        const CharacterBaseData* enemy = CharacterManager::GetCharacter(enemies[i]);
        // The costume, support and rank lists run parallel to the enemies but may be shorter. A
        // missing costume becomes an empty one and a missing rank becomes 0.
        const HString costume = i < mission.runtimeCostumes.size() ? mission.runtimeCostumes[i] : HString();
        const SpriteReference portrait =
            enemy ? enemy->GetMissionInfoPortraitFilePath(costume).Get() : SpriteReference();
        View().kasEnemyPortraitSym[i] = portrait;
        UIManager::UpdateTextureReplacement(kPortraitSlots[i], portrait);

        // The cover stays unset if any step of the lookup finds nothing: no support group, no
        // support, or no comic that awards it.
        SpriteReference cover;
        if (i < mission.runtimeSupportRGs.size() && !mission.runtimeSupportRGs[i].IsEmpty()) {
            const std::vector<CharacterBaseData*>& supports =
                CharacterManager::GetSupportDataListForRecruitmentGroup(mission.runtimeSupportRGs[i].ToString());
            const int rank = i < mission.runtimeSupportRanks.size() ? mission.runtimeSupportRanks[i] : 0;
            const std::optional<size_t> shown = SupportCoverIndex(supports.size(), rank);
            const CharacterBaseData* support = shown ? supports[*shown] : nullptr;
            const ComicBaseData* comic =
                support ? ComicManager::GetComicBaseDataThatAwardsCharacter(support->GetIdentifier()) : nullptr;
            if (comic) {
                cover = comic->GetCoverIconFilePath();
            }
        }
        // Sent even when unset, so that this enemy's slot does not keep the cover of an earlier
        // selection.
        UIManager::UpdateTextureReplacement(MetagameMap::kasEnemySupportPortraitSym[i], cover);
    }
    if (const EnvironmentManager* environments = EnvironmentManager::GetInstance()) {
        UIManager::UpdateTextureReplacement("EOMissionInfoBG",
                                            environments->GetEOMissionInfoBGFilePath(mission.GetEnvironment()));
    }
    // The mission belongs to the manager; this pointer does not own it.
    pSelectedMission = &mission;
    // Cleared first, so the end of an earlier selection's run cannot close this one. A default end
    // time means the run has no end to watch, and Update then leaves the popup open.
    selectedRunEnd.reset();
    if (const EventsManager* events = EventsManager::GetInstance()) {
        if (const std::shared_ptr<Leaderboard> run = events->GetChapterLeaderboard(mission.GetChapterId());
            run && run->IsValid() && run->endTime != DateTime()) {
            selectedRunEnd = run->endTime;
        }
    }
    BuildSortedRewards();
    if (!mission.pvp) {
        // The scale and points sent here are also stored, so UpdateDimReturnsDisplay sends them
        // again only after they change.
        curMissionDimReturnsRechargeTime = mission.GetTimeUntilPointsFull().ToString();
        curMissionDimReturnsScale = mission.GetCurrentDiminishingReturnsScale();
        curMissionPoints = mission.GetCompletionEventScore();
        View().UpdateDimReturnsRechargeTime(nMission, curMissionDimReturnsRechargeTime);
        View().UpdateDimReturnsScale(nMission, curMissionDimReturnsScale, curMissionDimReturnsScale != 1);
        View().UpdateMissionPoints(nMission, curMissionPoints);
    }
    SetSelectedMissionRewards();
}

// Turns a rank counted from 1 into a list position and falls back to the first entry. With three
// supports, rank 2 gives 1, while rank 0 or 5 gives 0; an empty list gives no position. Testing
// for at least 1 before the cast matters, as a negative rank would turn into a huge unsigned
// number.
std::optional<size_t> UIMetagameMap::SupportCoverIndex(size_t count, int rank) {
    if (count == 0) {
        return std::nullopt;
    }
    return rank >= 1 && static_cast<size_t>(rank) <= count ? static_cast<size_t>(rank - 1) : 0;
}

// A refused chapter changes nothing on screen, since Refresh runs only after a successful choice.
void UIMetagameMap::SetChapterName(const std::string& name) {
    if (MainMenuSharedHelpers::TrySelectChapter(name)) {
        Refresh();
    }
}

bool UIMetagameMap::UpgradeAnimationVisible() const {
    const ComicManager* comics = ComicManager::GetInstance();
    return comics && comics->HasUpgradeableComic(true);
}

// The state is kept twice: the member lets UpdateDimReturnsDisplay run, and the copy in the game
// state can be read outside this window. Both must change together here and in ClosedPIP.
void UIMetagameMap::OpenedPIP() {
    missionPIPIsOpen = true;
    State().missionPIPOpen = true;
}

void UIMetagameMap::ClosedPIP() {
    missionPIPIsOpen = false;
    State().missionPIPOpen = false;
    // Applies the scrolling and button rules again, as features or the tutorial may have moved on
    // while the popup was open.
    RefreshFTUE();
}

void UIMetagameMap::DoneSettingUpChapterMap(bool) {
    // The flag reads the other way round from its name: it is false until the first set-up is done
    // and true from then on. This way the tutorial event goes out once, however often the map is
    // built again.
    if (!firstTimeSettingUpChapterMap) {
        SendScreenEvent(FTUEEventType::MissionPinsDisplayed);
        firstTimeSettingUpChapterMap = true;
    }
}

void UIMetagameMap::OptionButtonVisibilityChanged(bool visible) {
    State().metagameMapHelpPopupShowOptionsButton = visible;
}

}  // namespace tsr
