// What the player starts from the chapter map: a mission, a versus skip, an event replay, the side buttons, leaving
// the chapter; the chapter's intro and the pins' warnings; and the developer operations.

#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/settings/application_settings.h"
#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/event_records.h"
#include "content/records/kelm_feature.h"
#include "content/records/purchaseable_items.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "heroes/progress/player_mission_data.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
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
#include "screens/missions/map/ui_metagame_map.h"
#include "store/store_transition.h"

namespace tsr {
namespace {

// The map and the screens it opens pass values to each other through this shared object, so the
// methods below fill its fields before they trigger a transition.
GameStateData& GameState() {
    return Deref(GameStateData::GetInstance());
}

// Without the mission manager the map has no chapter and no visible mission.
MissionManager* TheMissions() {
    return MissionManager::GetInstance();
}

// The static empty list gives the returned reference something that outlives the call when there
// is no mission manager. Positions in this list are the mission numbers that DismissMission and
// CompletePinSelection use.
const std::vector<Mission*>& ShownMissions() {
    static const std::vector<Mission*> kNone;
    const MissionManager* missions = TheMissions();
    return missions ? missions->GetVisibleMissions() : kNone;
}

Chapter* FindMutableChapter(std::string_view chapterId) {
    const MissionManager* missions = TheMissions();
    return missions ? missions->GetChapter(chapterId) : nullptr;
}

// Null without a current player, without a mission manager, or when the lookup of the player's
// chapter name finds nothing. Callers test this one result instead of the three causes.
Chapter* PlayersChapter() {
    const PlayerData* player = CurrentPlayerOrNull();
    return player ? FindMutableChapter(player->GetChapterName()) : nullptr;
}

// Only a web page leaves the game from here.
bool IsWebAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

// The chapter's missions have no reward left to earn.
bool ChapterRewardsMaxed(const Chapter& chapter) {
    std::vector<Mission*> missions;
    // The callers found their chapter through the mission manager, so it exists by the time this
    // runs. An empty match leaves the loop without a pass and counts as maxed.
    Deref(TheMissions())
        .GetMissionsMatchingCriteria(missions, ChapterBasedMissionFilter(chapter.identifier, -1, false));
    for (const Mission* mission : missions) {
        int total = 0, remaining = 0;
        mission->GetRewardsProgress(total, remaining);
        if (remaining > 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Runs on the selection fields alone and opens the "Mission" screen only when every check passes;
// otherwise the call does nothing. A selection without a run end skips the time check, and the
// exact moment of the end already counts as ended.
void UIMetagameMap::TryStartMission() {
    // A mission chosen in a run that has ended starts nothing: the map closes its popup and takes the next run.
    if (selectedRunEnd && GameClient::GetServerTimeOnDeviceClock() >= *selectedRunEnd) {
        return;
    }
    // A completed mission starts again only if it is repeatable, and CanBeStarted must agree in
    // either case.
    if (pSelectedMission && selectedMission >= 0 && pSelectedMission->CanBeStarted() &&
        (!pSelectedMission->IsCompleted(false) || pSelectedMission->repeatable)) {
        UIManager::TriggerTransition("Mission");
    }
}

// Skips a versus mission: takes the price if there is one, settles and dismisses the battle, then
// rebuilds the map. An index outside the visible list, or a mission without a battle, changes
// nothing.
void UIMetagameMap::DismissMission(int nMission) {
    const std::vector<Mission*>& visible = ShownMissions();
    if (nMission < 0 || nMission >= static_cast<int>(visible.size())) {
        return;
    }
    Mission& mission = *visible[static_cast<size_t>(nMission)];
    // This shared pointer keeps the battle alive until the method returns, whatever the mission
    // does with its own share.
    const std::shared_ptr<PVPBattle> pvp = mission.GetPVPData();
    if (!mission.pvp || !pvp) {
        return;
    }
    PlayerData& player = CurrentPlayer();
    const Chapter* chapter = mission.GetChapter();
    const std::string context = chapter ? chapter->GetChapterContext() : std::string();
    // The sign carries the meaning: a negative value is a price, while zero or more takes nothing
    // from the player. The skips already counted for the chapter's context decide the value.
    const int cost = GameSettingsManager::settings().GetPVPSkipOrixBonus(player.GetChapterContextSkipCount(context));
    // Skipping a retaliation costs nothing and leaves the context's skip count as it was.
    if (!pvp->retaliation) {
        if (cost < 0) {
            // Widened before the negation, so that even the lowest int turns into a valid positive
            // price. A value of -30 gives a price of 30.
            const int64_t price = -static_cast<int64_t>(cost);
            const int64_t held = player.GetCurrency(CurrencyType::Orix);
            // With a price of 30 and 10 held, the purchase offer is for the missing 20. The return
            // comes before any change to the player or the mission, so the battle stays on the
            // map.
            if (held < price) {
                Currency need;
                need.currencyType = CurrencyType::Orix;
                need.amount = price - held;
                UIMovieHelpers::ShowPurchaseCurrencyPack(need, "skip_pvp_match", nullptr);
                return;
            }
            CurrencySpendParameters spend;
            spend.spentOn = "skip_pvp_match";
            spend.description = mission.GetIdentifier();
            player.SpendCurrency(CurrencyType::Orix, price, spend);
        }
        // Stands outside the price branch, so a skip that cost nothing is counted too.
        player.SkippedMissionInChapterContext(context);
    }
    // A battle with losses is closed with its loss count before the dismissal; one without losses
    // goes straight to Dismiss.
    if (mission.NumPVPLosses() > 0) {
        pvp->SetAsComplete(false, mission.NumPVPLosses(), false, mission.heroic, 0, 0, {}, {});
    }
    mission.Dismiss(true);
    View().OnDismissSucceed();
    // The pin is removed by its index in the list as it stood on entry, so this comes before
    // UpdateMissionList and RefreshChapter renew what the map shows.
    View().RemovePin(nMission);
    ClearEnabledChapters();
    UpdateMissionList();
    RefreshChapter(false);
    View().SetSelectedReEntryMission(nMission);
}

// Opens the leaderboards on the selected mission's child leaderboard. The mission is remembered by
// identifier rather than by index, since an index holds only for the current visible list.
void UIMetagameMap::TryViewMissionChildLeaderboard() {
    if (!pSelectedMission || pSelectedMission->GetChildLeaderboardGuid().empty()) {
        return;
    }
    GameStateData& state = GameState();
    state.leaderboardsListIgnorePlayerChapter = true;
    state.leaderboardsMainLeaderboardGuid = pSelectedMission->GetChildLeaderboardGuid();
    state.metagameMapSelectedMissionOnReEntry = pSelectedMission->GetIdentifier();
    UIManager::TriggerTransition(ksLeaderboardTransition);
}

void UIMetagameMap::ShowLeaderboardsList(bool bShowPlayerScores) {
    if (CurrentPlayer().GetName().empty()) {
        return;
    }
    GameState().leaderboardsListState =
        bShowPlayerScores ? LeaderboardListState::Player : LeaderboardListState::Alliance;
    UIManager::TriggerTransition("LeaderboardsListLoading");
}

// Does nothing without a game client, or when the player's chapter yields no leaderboard guid,
// which includes having no events manager.
void UIMetagameMap::AlertAlliance() {
    const EventsManager* events = EventsManager::GetInstance();
    const std::string guid = events ? events->GetALeaderboardGuidForChapter(CurrentPlayer().GetChapterName()) : "";
    if (GameClient* client = GameClient::GetInstance(); client && !guid.empty()) {
        client->AlertAlliance(guid);
    }
}

void UIMetagameMap::OnAlliancesClicked() {
    UIMovieHelpers::ShowAllianceView();
}

void UIMetagameMap::OpenComicStore() {
    KelmUtilities::TransitionToStoreForCurrentChapter();
}

void UIMetagameMap::OpenFeedbackForm() {
    const std::string& url = GameMain::settings().GetFeedbackFormURL();
    // The prefix must match exactly, lower case included. An empty setting is refused and logged
    // like any other address that fails.
    if (!IsWebAddress(url)) {
        Log::Warning("The feedback form is not a web address: '{}'", url);
        return;
    }
    GameApp::OpenURL(url);
}

void UIMetagameMap::OnInfo(const std::string& comicId) {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicId);
}

// Sends the view the replay button's state. A price is shown only when the cost holds exactly one
// currency; without a chapter everything is sent as off.
void UIMetagameMap::UpdateEventReplayInfo() {
    const Chapter* chapter = PlayersChapter();
    if (!chapter) {
        View().SendEventReplayInformation(false, false, "", 0, 0);
        return;
    }
    const int index = CurrentPlayer().GetLeaderboardEventReplayIndex(chapter->GetActiveLeaderboardGuid());
    const bool uses = chapter->GetUsesEventReplay();
    const SerializableDictionary<CurrencyType, int> cost = chapter->GetEventReplayCost(index);
    if (uses && cost.Count() == 1) {
        // The binding refers into the local copy of the cost, which therefore has to stay in scope
        // until the view has been called.
        const auto& [type, amount] = *std::as_const(cost).begin();
        View().SendEventReplayInformation(true, chapter->GetEventReplayAvailable(index),
                                          std::string(Currency::GetHTMLTextSourceForCurrencyType(type)),
                                          CurrentPlayer().GetCurrency(type), amount);
        return;
    }
    // A cost of no currency or of several has no single price to show, yet the availability is
    // still passed on for a chapter that uses replays.
    View().SendEventReplayInformation(false, uses && chapter->GetEventReplayAvailable(index), "", 0, 0);
}

// First step of the replay: it opens the confirmation and returns at once. The answer arrives
// later in GameStateData, where HandleEventReplayConfirmation picks it up. While the flow state is
// not None, another press does nothing.
void UIMetagameMap::OnEventReplayButton() {
    const Chapter* chapter = PlayersChapter();
    if (eventReplayFlowState != EventReplayFlowState::None || !chapter || !chapter->GetUsesEventReplay()) {
        return;
    }
    const int index = CurrentPlayer().GetLeaderboardEventReplayIndex(chapter->GetActiveLeaderboardGuid());
    if (!chapter->GetEventReplayAvailable(index)) {
        return;
    }
    // The popup takes 64-bit amounts while the chapter gives int, so the cost is copied entry by
    // entry.
    SerializableDictionary<CurrencyType, int64_t> cost;
    for (const auto& [type, amount] : chapter->GetEventReplayCost(index)) {
        cost.Add(type, amount);
    }
    // Rewards left to earn change only the wording of the question; the replay is offered either
    // way.
    const char* token =
        ChapterRewardsMaxed(*chapter) ? "UI_EventReplay_Maxed_Confirmation" : "UI_EventReplay_NotMaxed_Confirmation";
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::EventReplay, cost, token, "", nullptr);
    eventReplayFlowState = EventReplayFlowState::EventReplay;
}

// Second step of the replay. It acts only while a replay is pending, the popups' gate is open, an
// answer is there and the chapter still exists; until then the answer stays where it is for a
// later call.
void UIMetagameMap::HandleEventReplayConfirmation() {
    GameStateData& state = GameState();
    if (eventReplayFlowState == EventReplayFlowState::None || !PopupGateOpen() ||
        !state.confirmationPopupConfirmed.has_value() || !PlayersChapter()) {
        return;
    }
    // Takes the answer out of the shared state, so one confirmation cannot pay for two replays.
    const bool confirmed = *std::exchange(state.confirmationPopupConfirmed, std::nullopt);
    if (!confirmed) {
        eventReplayFlowState = EventReplayFlowState::None;
        return;
    }
    PayForEventReplay();
}

// The replay costs what the confirmation showed; a player who is short is offered the rest and replays nothing.
void UIMetagameMap::PayForEventReplay() {
    // The caller has just checked that the chapter exists, so the pointer is not tested again
    // here.
    Chapter& chapter = *PlayersChapter();
    PlayerData& player = CurrentPlayer();
    const std::string guid = chapter.GetActiveLeaderboardGuid();
    const int index = player.GetLeaderboardEventReplayIndex(guid);
    const SerializableDictionary<CurrencyType, int> cost = chapter.GetEventReplayCost(index);
    // Every currency is checked before any is spent, so a shortage in the second never leaves the
    // first already taken. With a cost of 100 and 70 held, the offer is for 30 and the flow ends.
    for (const auto& [type, amount] : cost) {
        if (player.GetCurrency(type) < amount) {
            Currency need;
            need.currencyType = type;
            need.amount = amount - player.GetCurrency(type);
            UIMovieHelpers::ShowPurchaseCurrencyPack(need, "event_replay", nullptr);
            eventReplayFlowState = EventReplayFlowState::None;
            return;
        }
    }
    CurrencySpendParameters spend;
    spend.spentOn = "event_replay";
    spend.description = chapter.GetIdentifier();
    for (const auto& [type, amount] : cost) {
        if (amount > 0) {
            player.SpendCurrency(type, amount, spend);
        }
    }
    // The index rises only after its own cost was read and paid. The save comes last, so that the
    // spending, the new index and the missions' updated counts are all in place before it.
    player.IncrementLeaderboardEventReplayIndex(guid);
    DoEventReplay();
    player.SaveToSaveGame(0);
}

void UIMetagameMap::DoEventReplay() {
    // Set before the state check, so the map is asked to refresh even when no replay is pending.
    GameState().metagameMapForceRefresh = true;
    if (eventReplayFlowState == EventReplayFlowState::None) {
        return;
    }
    eventReplayFlowState = EventReplayFlowState::None;
    const Chapter* chapter = PlayersChapter();
    if (!chapter) {
        return;
    }
    std::vector<Mission*> missions;
    Deref(TheMissions())
        .GetMissionsMatchingCriteria(missions, ChapterBasedMissionFilter(chapter->identifier, -1, true));
    for (Mission* mission : missions) {
        mission->UpdateWinLossCountsOnEventReplay();
    }
}

void UIMetagameMap::OnEventReplayHelpButton() {
    UIGenericTextDialogue::ShowMessage(LocalizationManager::Localize("UI_EventReplayHelp_Title"),
                                       LocalizationManager::Localize("UI_EventReplayHelp_Body"));
}

void UIMetagameMap::BackOutOfChapter() {
    PlayerData& player = CurrentPlayer();
    // Has to run while the player's chapter name still names this chapter, because the name is
    // cleared just below and the position is stored through it.
    SaveScrollPosition(player.GetChapterName());
    if (player.IsFeatureUnlocked(KelmFeature::Campaign)) {
        UIMetagameMap::SetChapterName("");
    } else {
        // A player without the Campaign feature is not sent back to a choice of chapters: backing
        // out asks the engine to quit.
        Engine::RequestQuit();
    }
}

void UIMetagameMap::GoToMainMenu() {
    UIManager::TriggerTransition("MainMenu");
}

// The position is kept by chapter context, not by name, so chapters that share a context share one
// position. An unknown chapter reads the entry of the empty context.
std::optional<Vec2> UIMetagameMap::LoadScrollPosition(const std::string& chapter) const {
    const Chapter* found = FindMutableChapter(chapter);
    return CurrentPlayer().GetChapterMapScrollPos(found ? found->GetChapterContext() : std::string());
}

void UIMetagameMap::SaveScrollPosition(const std::string& chapter) {
    const Chapter* found = FindMutableChapter(chapter);
    // Without a position from the scroller the saved one stays as it was.
    if (const std::optional<Vec2> position = GetScrollPosition()) {
        CurrentPlayer().SetChapterMapScrollPos(found ? found->GetChapterContext() : std::string(), position->x,
                                               position->y);
    }
}

// Completes the first mission in visible order that belongs to the player's chapter and is not yet
// completed, then announces it by the script event.
void UIMetagameMap::CompleteLatestMission() {
    // This is not a template, so the code after the return is still compiled in other builds and
    // must stay valid there.
    if constexpr (!kDeveloperBuild) {
        return;
    }
    MissionManager* missions = TheMissions();
    if (!missions) {
        return;
    }
    const std::string& chapterName = CurrentPlayer().GetChapterName();
    // Loops over a copy of the list, because completing a mission may change the visible missions
    // during the loop.
    for (Mission* mission : std::vector(missions->GetVisibleMissions())) {
        if (mission->chapter.ToString() != chapterName || missions->IsMissionCompleted(mission->GetIdentifier())) {
            continue;
        }
        missions->ForceCompleteMission(*mission, false, false);
        const EventsManager* events = EventsManager::GetInstance();
        const std::shared_ptr<Leaderboard> leaderboard =
            events ? events->GetChapterLeaderboard(mission->chapter.ToString()) : nullptr;
        std::vector<std::string> chain;
        // The chain stays empty unless the leaderboard is valid. A leaderboard can only have come
        // from the events manager, so that pointer needs no second check.
        if (leaderboard && leaderboard->IsValid()) {
            chain = events->GetLeaderboardChain(leaderboard->guid);
        }
        std::vector<std::string> tags;
        for (const HString& tag : mission->questTags) {
            tags.push_back(tag.ToString());
        }
        UIManager::BroadcastEvent("SCRIPT_OnMissionCompleted",
                                  {Arg(mission->GetIdentifier()), Arg(true), Arg(mission->pvp), Arg(chain), Arg(),
                                   Arg(tags), Arg(true), Arg(false)});
        break;
    }
    Refresh();
}

void UIMetagameMap::ResetMissionRewards() {
    if constexpr (!kDeveloperBuild) {
        return;
    }
    PlayerData& player = CurrentPlayer();
    const std::string& chapterName = player.GetChapterName();
    for (Mission* mission : std::vector(ShownMissions())) {
        if (mission->chapter.ToString() == chapterName) {
            const std::shared_ptr<PlayerMissionData> record = player.AcquireMissionData(mission->identifier);
            record->ClearRewards();
            // The live mission reads the cleared record back; otherwise it would keep the rewards
            // it had loaded earlier.
            mission->ReadFromMissionData(record);
        }
    }
    GameState().metagameMapForceRefresh = true;
}

void UIMetagameMap::ResetMissionPins() {
    if constexpr (!kDeveloperBuild) {
        return;
    }
    PlayerData& player = CurrentPlayer();
    const std::string& chapterName = player.GetChapterName();
    for (const Mission* mission : std::vector(ShownMissions())) {
        if (mission->chapter.ToString() == chapterName) {
            player.RemoveMissionData(mission->GetIdentifier());
        }
    }
}

// Decides whether the intro waiting in GameStateData is to be shown. It needs both a title and a
// body, and a map that is either unseen or forced; the first visit is recorded along the way.
void UIMetagameMap::DetermineIfIntroMessageShouldBeShown() {
    const std::string& chapter = CurrentPlayer().GetChapterName();
    if (chapter.empty()) {
        return;
    }
    GameStateData& state = GameState();
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetChapterLeaderboard(chapter) : nullptr;
    MapViewedRecord record;
    // Every chapter without an event shares the record of the empty leaderboard, as the save has it.
    record.leaderboardID = leaderboard ? leaderboard->guid : std::string();
    // The end time goes into the record beside the guid, so two runs of one leaderboard with
    // different ends give different records. Without a valid leaderboard it is a default DateTime.
    record.endTime = leaderboard && leaderboard->IsValid() ? leaderboard->endTime : DateTime();
    PlayerData& player = CurrentPlayer();
    if (player.HasMapBeenViewed(record)) {
        // For a map already seen, the texts are dropped as well as the flag, so they cannot
        // surface on a later map. Forcing keeps them and goes on to the check below.
        if (!state.forceShowMetagameMapIntroMessage) {
            state.metagameMapIntroTitle.clear();
            state.metagameMapIntroBody.clear();
            state.metagameMapWillShowIntro.reset();
            return;
        }
    } else {
        // Recorded before the texts are looked at, so a map without an intro counts as viewed too.
        player.MarkMapViewed(record);
    }
    if (!state.metagameMapIntroTitle.empty() && !state.metagameMapIntroBody.empty()) {
        state.metagameMapWillShowIntro = true;
    } else {
        state.metagameMapWillShowIntro.reset();
    }
}

void UIMetagameMap::ShowPinWarning() {
    GameStateData& state = GameState();
    // Cleared first, so that nothing from an earlier pin remains when there is no selection or the
    // mission has no warning.
    state.metagameMapPinWarningToken.clear();
    state.metagameMapPinWarningFrame.clear();
    state.metagameMapCompleteMissionSelectionID.clear();
    if (!pSelectedMission) {
        return;
    }
    // Stored even when the mission has no warning, because CompletePinSelection can use it to find
    // the pin again.
    state.metagameMapCompleteMissionSelectionID = pSelectedMission->GetIdentifier();
    if (pSelectedMission->pinWarningToken.IsEmpty()) {
        return;
    }
    state.metagameMapPinWarningToken = pSelectedMission->pinWarningToken.ToString();
    state.metagameMapPinWarningFrame = pSelectedMission->GetPinWarningFrame();
    UIManager::TriggerTransition("PinWarning");
}

// Finishes the selection that ShowPinWarning noted. The current selection wins; without one, the
// stored identifier is looked up among the visible missions.
void UIMetagameMap::CompletePinSelection() {
    GameStateData& state = GameState();
    int index = selectedMission;
    if (index < 0) {
        const std::vector<Mission*>& visible = ShownMissions();
        for (size_t i = 0; i < visible.size(); ++i) {
            if (visible[i]->GetIdentifier() == state.metagameMapCompleteMissionSelectionID) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // Cleared whether or not a pin was found, so an old identifier cannot complete a later
    // selection.
    state.metagameMapCompleteMissionSelectionID.clear();
    if (index >= 0) {
        View().CompletePinSelection(index);
    }
}

}  // namespace tsr
