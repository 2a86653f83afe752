/*
 * Shows one leaderboard as a scrolling list of players or alliances, either from the top or around
 * the player's own place. UILeaderboardList holds the logic: it picks the board, requests scores
 * and turns replies into rows, while LeaderboardList derives from it and draws them. LoadScores
 * sends the request for the current scoreState, and the reply ends in UpdateScores or
 * UpdateAvAScores. Both fill the view in a fixed order: StartAddingScores, SetScoreData for each
 * row, HighlightScore, DoneAddingScores, then a message. Rows report clicks by index, which the
 * view looks up in lists kept parallel to the rows. GameStateData carries the chosen board and tab
 * between screens.
 */
#include "screens/alliance/leaderboards/ui_leaderboard_list.h"

#include <algorithm>
#include <string>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/event_display_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tab_look.h"
#include "core/controls/tsr_button.h"
#include "core/display/ui_utils.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/replies/leaderboard_replies.h"
#include "net/war/operation_schedule.h"
#include "net/war/war_leaderboard.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/alliance/leaderboards/leaderboard_screen_detail.h"

namespace tsr {

TSR_TYPE(ListPlayerInfoMC, OssaBehaviour) {
    TSR_FIELDS(bgDark, animator, playerDetailsPlayerInfo, resourceButton, rank, rankLabel, playerDetails,
               playerDetailsPlayerNameLabel, playerDetailsAllianceNameLabel, resourceButtonFrame,
               resourceButtonFrameRatingLabel, resourceButtonFrameResourceIcon, resourceButtonHitShape, shieldedIcon);
    TSR_METHOD(OnPlayerInfoClicked);
    TSR_METHOD(OnResourceClicked);
}

TSR_TYPE(UILeaderboardList, Window) {}

TSR_TYPE(LeaderboardList, UILeaderboardList) {
    TSR_METHOD(OnBackClicked);
    // The events manager sends the player's rank by these names.
    TSR_METHOD(SetLeaderboardRank);
    TSR_METHOD(SetLeaderboardRankLoading);
    TSR_METHOD(SetLeaderboardRankFailed);
    TSR_FIELDS(navigationBar, navigationBarH, btnBack, btnMgrRules, btnMgrRulesWide, btnMgrPrizes, btnMgrPrizesWide,
               btnMgrPlayerScores, btnMgrPlayerScoresBoth, btnMgrPlayerScoresWide, btnMgrPlayerScoresBothWide,
               btnMgrAllianceScores, btnMgrAllianceScoresBoth, btnMgrAllianceScoresWide, btnMgrAllianceScoresBothWide,
               btnMgrAvAOffensiveScores, btnMgrAvAOffensiveScoresWide, btnMgrAvAOperationScores,
               btnMgrAvAOperationScoresWide, btnMgrScoreToggle, btnMgrJoinAlliance, btnToggleLeaderboardButtonState,
               scroller, scrollerContent, rowTemplate, scrollingListContentListHeaderPlayerText, remotePlayerTip,
               backgroundPlayer, backgroundAlliance, noRank, noRankNoRankText, pvpRanking, pvpRankingPVPRatingNumber,
               pvpScorePVPRatingNumber, winCountWinRatingNumber, leaderboardHeaderTitleHeader,
               leaderboardHeaderSubHeadingSubHeading, leaderboardHeaderHeadingHeading, resourceIcon);
}

using namespace leaderboards::detail;

namespace {

using namespace LeaderboardListStateExtensions;

// What other players wrote, shown as it stands.
void SetPlainText(engine::Label* label, std::string_view text) {
    if (label) {
        label->SetRichText(false);
        label->SetText(text);
    }
}

const PlayerData* Player() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? loader->GetPlayerData() : nullptr;
}

std::string CurrentAllianceGuid() {
    const GameClient* client = GameClient::GetInstance();
    // An empty string stands for no alliance as well as for no client, and callers test for it
    // with empty().
    return client ? client->GetCurrentAllianceGuid().value_or("") : "";
}

std::string_view RoleLabel(AllianceRole role) {
    switch (role) {
        case AllianceRole::Member: return "Member";
        case AllianceRole::Admin: return "Admin";
        // Every role other than Member and Admin ends up as "Applicant".
        default: return "Applicant";
    }
}

std::string ResolveText(std::string_view text) {
    // Accepts either a localization token or finished text, because the messages of the alliance
    // war boards may be one of our tokens or an error string from the reply.
    return LocalizationManager::IsValidToken(text) ? LocalizationManager::Localize(text) : std::string(text);
}

}  // namespace

// Picks which p of n rankings to show; `own` is a zero-based index, or -1 for none. With n = 100,
// p = 10 and own = 50 the page starts at 45 and highlights row 5. With own = 98 it starts at 90,
// not 93, and highlights row 8. When the top is asked for, own = 50 gives a page from 0 with no
// highlight.
LeaderboardPage ChooseLeaderboardPage(int n, int p, int own, bool showYourScores) {
    LeaderboardPage page;
    n = std::max(n, 0);
    p = std::max(p, 0);
    page.count = std::min(n, p);
    // An index past the end is treated as having no ranking at all.
    if (own >= n) {
        own = -1;
    }
    // The page starts at the top when everything fits on it, or when centring would need a
    // negative start, as with own = 3 and p = 10.
    if (own == -1 || !showYourScores || n <= p || own < p / 2) {
        page.first = 0;
    } else {
        // Centred on the own ranking, but never past the last one: an odd page would reach one beyond it.
        page.first = std::min(own - p / 2, n - p);
    }
    // The highlight is relative to the page, not to the full ranking, and is -1 when the own
    // ranking lies outside the page.
    page.highlighted = own >= page.first && own < page.first + page.count ? own - page.first : -1;
    return page;
}

// --- A row ---

void ListPlayerInfoMC::SetCallbacks(int rowIndex, ClickCallback name, ClickCallback score) {
    // The index is the row's only link to its data: both click handlers pass it back, and the list
    // uses it to find the name and guid.
    index = rowIndex;
    onName = name;
    onScore = score;
}

void ListPlayerInfoMC::OnPlayerInfoClicked() {
    if (onName) {
        onName(index);
    }
}

void ListPlayerInfoMC::OnResourceClicked() {
    if (onScore) {
        onScore(index);
    }
}

// --- The logic ---

void UILeaderboardList::OnCreate() {
    UILeaderboardsBase::OnCreate();
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Drops a change flagged before this screen was created. Left set, it would make the first
        // Update handle it and possibly load the scores a second time.
        state->UILeaderboardAllianceChanged = false;
    }
}

void UILeaderboardList::OnLoad() {
    UILeaderboardsBase::OnLoad();
    GameStateData* state = GameStateData::GetInstance();
    // The tab comes back as it was last left, since SwitchState stores it; without game state the
    // player tab is used.
    scoreState = state ? state->leaderboardsListState : LeaderboardListState::Player;
    const PlayerData* player = Player();
    const std::string chapterId = player ? player->GetChapterName() : "";
    const MissionManager* missions = MissionManager::GetInstance();
    const Chapter* chapter = missions && !chapterId.empty() ? missions->GetChapter(chapterId) : nullptr;
    // A chapter of the alliance war has no board guid. Its scores are requested by player instead,
    // in LoadAvAScores.
    if (chapter && chapter->isAllianceVsAlliance) {
        leaderboardGuid = "";
        isAvALeaderboard = true;
    } else {
        isAvALeaderboard = false;
        // The stored guid is used when the player is in no chapter or the caller asked to ignore
        // the chapter. Otherwise the chapter decides, and its guid is stored so that both agree
        // afterwards.
        if (chapterId.empty() || (state && state->leaderboardsListIgnorePlayerChapter)) {
            leaderboardGuid = state ? state->leaderboardsListLeaderboardGuid : "";
        } else {
            const EventsManager* events = EventsManager::GetInstance();
            leaderboardGuid = events ? events->GetALeaderboardGuidForChapter(chapterId) : "";
            if (state) {
                state->leaderboardsListLeaderboardGuid = leaderboardGuid;
            }
        }
    }
    followedChapter = isAvALeaderboard ? std::string() : leaderboards_base::RunningEventChapter(leaderboardGuid);
    // Set before any scores are requested, because SetScoreData reads it to decide whether a row
    // gets its score button.
    View().enableAllianceMemberScoreboard = GameSettingsManager::settings().GetEnableAllianceMemberScoreboard();
    const std::shared_ptr<Leaderboard> board = UILeaderboardsBase::SetLeaderboardInfo();
    // When the board is missing or not valid, its type is inferred from the kind of chapter, so
    // that a page size can still be chosen.
    const LeaderboardInstanceType instanceType = board && board->IsValid() ? board->instanceType
                                                 : isAvALeaderboard        ? LeaderboardInstanceType::AllianceOnly
                                                                           : LeaderboardInstanceType::RandomPlayers;
    // Must be settled before LoadScores, which sends this number with the player and alliance
    // requests; the alliance war boards cut their page with it later.
    numLeaderboardEntriesPerPage = instanceType == LeaderboardInstanceType::AllianceOnly
                                       ? GameSettingsManager::settings().GetAllianceOnlyLeaderboardEntriesPerPage()
                                       : GameSettingsManager::settings().GetLeaderboardEntriesPerPage();
    LoadScores();
}

void UILeaderboardList::Update() {
    // When another run takes over, its guid is stored and everything is loaded again behind the
    // loading transition. The remembered rank belonged to the previous board, so it is dropped
    // first.
    if (TakeNextRun()) {
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->leaderboardsListLeaderboardGuid = leaderboardGuid;
        }
        rankOfShownPage.reset();
        UILeaderboardsBase::SetLeaderboardInfo();
        UIManager::TriggerTransition(leaderboardsListLoading);
        LoadScores();
    } else if (const EventsManager* events = EventsManager::GetInstance(); events && rankOfShownPage) {
        const LeaderboardPlayer rank = events->GetCachedLeaderboardRank(leaderboardGuid);
        // The cached rank is compared with the one the page was shown with, and a change in
        // standing or score reloads the page. Resetting the remembered pair keeps this from firing
        // again every frame; OnScoresReceived sets it anew. No loading transition is fired for
        // this reload.
        if (rank.IsInitialized() && std::pair(rank.standing, rank.score) != *rankOfShownPage) {
            rankOfShownPage.reset();
            LoadScores();
        }
    }
    // A negative value means that no countdown is running. LoadAvAScores starts it, and the step
    // that takes it below zero delivers the unranked message once.
    if (pendingUnrankedDelay >= 0) {
        pendingUnrankedDelay -= Clock::DeltaTime();
        if (pendingUnrankedDelay < 0) {
            OnAvAScoresReceived(false, nullptr, leaderboardsUnrankedAllianceMessage);
        }
    }
    if (GameStateData* state = GameStateData::GetInstance(); state && state->UILeaderboardAllianceChanged) {
        HandleAllianceChanged();
        // Cleared even when HandleAllianceChanged chose to do nothing, so a change is looked at
        // once and not kept for later.
        state->UILeaderboardAllianceChanged = false;
    }
}

void UILeaderboardList::HandleAllianceChanged() {
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    // The change matters only for a board that has not expired, and only while the alliance view
    // is open.
    if (expiredLeaderboard || !windows || !windows->FindOpenWindow("UIAllianceView")) {
        return;
    }
    // Only a missing guid is filled in; one that is already known for this board is kept.
    if (leaderboardAllianceGuid.empty()) {
        leaderboardAllianceGuid = CurrentAllianceGuid();
    }
    LoadScores();
    UIManager::TriggerTransition(leaderboardsListLoading);
}

void UILeaderboardList::OnReleasedToPool() {
    // The scores delegate points at this object, so it is removed before the object goes back to
    // the pool; a late reply would otherwise reach a screen no longer shown. LoadScores registers
    // it again.
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->SetLeaderboardScoresDelegate({});
        events->ClearRefreshLeaderboardRankDelegate();
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UILeaderboardAllianceChanged = false;
    }
    // Stops a countdown that would otherwise carry on when the pooled screen is used again.
    pendingUnrankedDelay = -1;
    UILeaderboardsBase::OnReleasedToPool();
}

void UILeaderboardList::LoadScores() {
    LeaderboardList& view = View();
    // Copied before UpdateButtons, which reads the view's own flag to label the toggle button.
    view.showYourScore = showYourScores;
    view.UpdateButtons();
    view.SetShowScoreState(scoreState);
    EventsManager* events = EventsManager::GetInstance();
    if (events) {
        // Registered before the request goes out, so that the reply finds its receiver. The
        // alliance war requests do not use it; they carry their own callback.
        events->SetLeaderboardScoresDelegate({this, &UILeaderboardList::OnScoresReceived});
    }
    GameClient* client = GameClient::GetInstance();
    switch (scoreState) {
        case LeaderboardListState::Player:
            if (client) {
                // Either the entries around the player or the first page counted from 0. The
                // alliance tab makes the same choice with its own pair of calls.
                showYourScores ? client->GetLeaderboardNeighbors(leaderboardGuid, numLeaderboardEntriesPerPage)
                               : client->GetLeaderboardPlayers(leaderboardGuid, 0, numLeaderboardEntriesPerPage);
            }
            break;
        case LeaderboardListState::Alliance:
            if (client) {
                showYourScores ? client->GetLeaderboardAlliancesNeighbors(leaderboardGuid, numLeaderboardEntriesPerPage)
                               : client->GetLeaderboardAlliances(leaderboardGuid, 0, numLeaderboardEntriesPerPage);
            }
            break;
        case LeaderboardListState::AvAOffensive: LoadAvAScores(false, 0.25F); break;
        case LeaderboardListState::AvAOperation: LoadAvAScores(true, 0.25F); break;
    }
}

void UILeaderboardList::LoadAvAScores(bool operation, float delay) {
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<OperationSchedule> schedule = events ? events->GetAllianceVsAllianceInfo() : nullptr;
    GameClient* client = GameClient::GetInstance();
    // Scores are requested only in a phase that has them. In any other phase, or without a
    // schedule or client, nothing is sent and the unranked message is scheduled instead.
    if (schedule && client && HasLeaderboardScores(schedule->currentPhase)) {
        const PlayerData* player = Player();
        const std::string playerGuid = player ? player->GetPublicGUID() : "";
        if (operation) {
            client->GetAvAOperationLeaderboards(playerGuid, {this, &UILeaderboardList::OnAvAReply});
        } else {
            client->GetAvAOffensiveLeaderboards(playerGuid, {this, &UILeaderboardList::OnAvAReply});
        }
        return;
    }
    // The message waits for Update instead of being shown here. HandleAllianceChanged fires the
    // loading transition after LoadScores, so an immediate "Loaded" would come before it and the
    // screen would end in its loading state.
    pendingUnrankedDelay = delay;
}

void UILeaderboardList::OnAvAReply(bool success, const LeaderboardData* data, const std::string& error) {
    OnAvAScoresReceived(success, data, error);
}

void UILeaderboardList::OnScoresReceived(bool success) {
    if (!success) {
        UIManager::TriggerTransition("LoadFailed");
        return;
    }
    // The rows are filled before "Loaded" is fired, so the list is complete when the transition
    // starts.
    UpdateScores();
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->UpdateLeaderboardWidget(leaderboardGuid, false);
        const LeaderboardPlayer rank = events->GetCachedLeaderboardRank(leaderboardGuid);
        // Remembers the rank that goes with this page for the comparison in Update. An
        // uninitialized rank leaves it empty, which turns that comparison off.
        rankOfShownPage = rank.IsInitialized() ? std::optional(std::pair(rank.standing, rank.score)) : std::nullopt;
    }
    UIManager::TriggerTransition("Loaded");
}

void UILeaderboardList::UpdateScores() {
    LeaderboardList& view = View();
    view.StartAddingScores();
    const EventsManager* events = EventsManager::GetInstance();
    int rows = 0;
    int own = -1;
    bool anyEntry = false;
    if (events && scoreState == LeaderboardListState::Alliance) {
        const std::vector<LeaderboardAlliance>& entries = events->GetCachedLeaderboardAlliancesScores();
        anyEntry = !entries.empty();
        for (const LeaderboardAlliance& entry : entries) {
            // The first entry without a standing or a score ends the list instead of being
            // skipped, so ranked entries are expected to come first.
            if (entry.standing < 1 || entry.score <= 0) {
                break;
            }
            if (entry.allianceGuid == leaderboardAllianceGuid) {
                own = rows;
            }
            // The alliance takes the place of the player: its name and guid go in as the row's
            // name and id, and the alliance columns stay blank. A click on the row therefore finds
            // the alliance's guid in scoreEntriesGuidStr.
            view.SetScoreData(rows++, true, LocalizationManager::FormatNumber(entry.standing), entry.allianceName,
                              entry.allianceGuid, "", "", "", LocalizationManager::FormatNumber(entry.score), false);
        }
    } else if (events && scoreState == LeaderboardListState::Player) {
        const std::vector<LeaderboardPlayer>& entries = events->GetCachedLeaderboardScores();
        anyEntry = !entries.empty();
        const PlayerData* player = Player();
        // The own row is the one with the player's id: two players may share a name.
        const std::string ownGuid = player ? player->GetPublicGUID() : "";
        for (const LeaderboardPlayer& entry : entries) {
            if (!entry.HasStandingAndScore()) {
                break;
            }
            if (!ownGuid.empty() && entry.guid == ownGuid) {
                own = rows;
            }
            view.SetScoreData(rows++, true, LocalizationManager::FormatNumber(entry.standing), entry.name, entry.guid,
                              entry.allianceName, entry.allianceGuid, RoleLabel(entry.allianceRole),
                              LocalizationManager::FormatNumber(entry.score), entry.shielded);
        }
    }
    // Fills up with hidden rows to the size of a single page, so a short or empty board still has
    // that many rows.
    while (rows < LeaderboardList::NumLeaderboardEntriesPerSinglePage) {
        view.SetScoreData(rows++, false, "", "", "", "", "", "", "", false);
    }
    // Called once the rows exist, because an index without a row cannot be highlighted. -1 stands
    // for no own row.
    view.HighlightScore(own);
    view.DoneAddingScores();
    if (anyEntry) {
        view.SetMessage("");
        return;
    }
    const bool allianceBased = IsAllianceBased(scoreState);
    const PlayerData* player = Player();
    const bool allianceUnlocked = player && player->IsFeatureUnlocked(KelmFeature::Alliance);
    // The top list depends on the alliance the player is in now, the list around the own place on
    // leaderboardAllianceGuid, the alliance that counts for this board. Without one an alliance
    // board offers to join; with one, the message says that there are no scores or that the
    // alliance is unranked.
    if (!showYourScores) {
        if (allianceBased && CurrentAllianceGuid().empty()) {
            view.ShowJoinAllianceMessage(allianceUnlocked);
        } else {
            view.SetMessage(LocalizationManager::Localize("UI_LeaderboardsList_NoScores"));
        }
    } else if (allianceBased && leaderboardAllianceGuid.empty()) {
        view.ShowJoinAllianceMessage(allianceUnlocked);
    } else if (allianceBased) {
        view.SetMessage(LocalizationManager::Localize(leaderboardsUnrankedAllianceMessage));
    } else {
        view.SetMessage(LocalizationManager::Localize("UI_LeaderboardsList_Unranked"));
    }
}

void UILeaderboardList::OnAvAScoresReceived(bool success, const LeaderboardData* data, std::string_view errorMessage) {
    // Only a failure without a text counts as a failed load. A failure with a text still shows the
    // list, empty if there is no data, with that text as its message; Update relies on this for
    // the unranked case.
    if (!success && errorMessage.empty()) {
        UIManager::TriggerTransition("LoadFailed");
        return;
    }
    // Static, so that the reference below stays valid when there is no data.
    static const std::vector<LeaderboardRanking> kNone;
    const std::vector<LeaderboardRanking>& rankings = data ? data->rankings : kNone;
    const std::string ownId = data && data->ownAllianceRanking ? data->ownAllianceRanking->allianceGuid : "";
    int ownIndex = -1;
    if (!ownId.empty()) {
        // Standings count from 1, so standing 4 should be at index 3. The guid is checked there
        // because position and standing need not agree, and if it is another alliance the whole
        // list is searched.
        const int guess = data->ownAllianceRanking->standing - 1;
        if (guess >= 0 && guess < static_cast<int>(rankings.size()) && rankings[guess].allianceGuid == ownId) {
            ownIndex = guess;
        } else {
            for (size_t i = 0; i < rankings.size(); ++i) {
                if (rankings[i].allianceGuid == ownId) {
                    ownIndex = static_cast<int>(i);
                    break;
                }
            }
        }
    }
    UpdateAvAScores(rankings, ownIndex, errorMessage);
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->UpdateLeaderboardWidget("", true);
    }
    UIManager::TriggerTransition("Loaded");
}

void UILeaderboardList::UpdateAvAScores(const std::vector<LeaderboardRanking>& rankings, int ownIndex,
                                        std::string_view message) {
    LeaderboardList& view = View();
    view.StartAddingScores();
    // The reply is not cut to a page beforehand, so the page is chosen here, unlike for the other
    // tabs, whose requests already carry the page size.
    const LeaderboardPage page = ChooseLeaderboardPage(static_cast<int>(rankings.size()), numLeaderboardEntriesPerPage,
                                                       ownIndex, showYourScores);
    int rows = 0;
    for (int i = page.first; i < page.first + page.count; ++i) {
        const LeaderboardRanking& ranking = rankings[i];
        view.SetScoreData(rows++, true, LocalizationManager::FormatNumber(ranking.standing), ranking.allianceName,
                          ranking.allianceGuid, "", "", "", LocalizationManager::FormatNumber(ranking.score), false);
    }
    // Noted before the padding, which raises `rows` to a full page even on an empty board.
    const bool shown = rows > 0;
    while (rows < LeaderboardList::NumLeaderboardEntriesPerSinglePage) {
        view.SetScoreData(rows++, false, "", "", "", "", "", "", "", false);
    }
    // Already relative to the page, so it matches the row indices used above.
    view.HighlightScore(page.highlighted);
    view.DoneAddingScores();
    if (shown) {
        view.SetMessage("");
    } else {
        view.SetMessage(ResolveText(message.empty() ? leaderboardsUnrankedAllianceMessage : message));
    }
}

void UILeaderboardList::SwitchState(LeaderboardListState state) {
    // Pressing the tab that is already shown neither reloads nor fires the loading transition.
    if (state == scoreState) {
        return;
    }
    scoreState = state;
    // Kept for the next showing too: the standings come back from an alliance or a roster on the view left.
    if (GameStateData* data = GameStateData::GetInstance()) {
        data->leaderboardsListState = state;
    }
    UIManager::TriggerTransition(leaderboardsListLoading);
    LoadScores();
}

void UILeaderboardList::ShowPlayerScore() {
    SwitchState(LeaderboardListState::Player);
}

void UILeaderboardList::ShowAllianceScores() {
    SwitchState(LeaderboardListState::Alliance);
}

void UILeaderboardList::ShowAvAOffensiveScores() {
    SwitchState(LeaderboardListState::AvAOffensive);
}

void UILeaderboardList::ShowAvAOperationScores() {
    SwitchState(LeaderboardListState::AvAOperation);
}

void UILeaderboardList::ToggleScores() {
    // Switches between the top of the board and the player's surroundings on the same tab. Unlike
    // the tab, the choice is not written to GameStateData here.
    showYourScores = !showYourScores;
    UIManager::TriggerTransition(leaderboardsListLoading);
    LoadScores();
}

void UILeaderboardList::ShowRules() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Rules and prizes share the leaderboardsMain transition; this flag tells them apart, so
        // it has to be written before the transition fires. ShowPrizes writes false.
        state->leaderboardsMainShowRules = true;
        state->leaderboardsMainLeaderboardGuid = leaderboardGuid;
    }
    UIManager::TriggerTransition(leaderboardsMain);
}

void UILeaderboardList::ShowPrizes() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->leaderboardsMainShowRules = false;
        state->leaderboardsMainLeaderboardGuid = leaderboardGuid;
    }
    UIManager::TriggerTransition(leaderboardsMain);
}

// --- The view ---

void LeaderboardList::OnCreate() {
    UILeaderboardList::OnCreate();
    // The buttons wired in this method must all be assigned, since they are used directly, without
    // the null-tolerant helpers that the rest of the view relies on.
    for (TSRButton* button : {btnMgrRules.Get(), btnMgrRulesWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowRules(); }));
    }
    for (TSRButton* button : {btnMgrPrizes.Get(), btnMgrPrizesWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowPrizes(); }));
    }
    for (TSRButton* button : {btnMgrPlayerScores.Get(), btnMgrPlayerScoresBoth.Get(), btnMgrPlayerScoresWide.Get(),
                              btnMgrPlayerScoresBothWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowPlayerScore(); }));
    }
    for (TSRButton* button : {btnMgrAllianceScores.Get(), btnMgrAllianceScoresBoth.Get(),
                              btnMgrAllianceScoresWide.Get(), btnMgrAllianceScoresBothWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowAllianceScores(); }));
    }
    for (TSRButton* button : {btnMgrAvAOffensiveScores.Get(), btnMgrAvAOffensiveScoresWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowAvAOffensiveScores(); }));
    }
    for (TSRButton* button : {btnMgrAvAOperationScores.Get(), btnMgrAvAOperationScoresWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowAvAOperationScores(); }));
    }
    btnMgrScoreToggle->AddListener(Action(this, [this] { ToggleScores(); }));
    btnMgrJoinAlliance->AddListener(Action(this, [] { UIManager::TriggerTransition("AllianceView"); }));
    // The template itself stays hidden; SetScoreData makes copies of it and switches each of them
    // on.
    Show(rowTemplate.Get(), false);
}

void LeaderboardList::OnLoad() {
    // The view is brought back to a blank state before the base class loads. The base fills in the
    // board's header and requests its scores, so resetting afterwards would wipe what it had just
    // set.
    Show(backgroundPlayer.Get(), true);
    Show(backgroundAlliance.Get(), false);
    GoTo(navigationBar.Get(), "PlayersOnly");
    GoTo(navigationBarH.Get(), "PlayersOnly");
    UpdateButtons();
    for (engine::Label* label : {leaderboardHeaderTitleHeader.Get(), leaderboardHeaderSubHeadingSubHeading.Get(),
                                 leaderboardHeaderHeadingHeading.Get()}) {
        SetText(label, "");
    }
    SetLeaderboardRankLoading();
    SetMessage("");
    ShowComponent(remotePlayerTip.Get(), false);
    // Removes the rows of an earlier showing, so they are not seen while the new scores are on
    // their way.
    StartAddingScores();
    UILeaderboardList::OnLoad();
}

void LeaderboardList::OnBackClicked() {
    UIManager::TriggerTransition("Back");
}

void LeaderboardList::OnBindingDown(std::string_view bindingName) {
    // A handled cancel ends here, since the screen is already being left.
    if (leaderboards::detail::GoBackOnCancel(bindingName)) {
        return;
    }
    if (bindingName == KelmConstants::InputBinding::kOtherAction) {
        if (showYourScores) {
            ShowPlayerScore();
        } else {
            ShowPrizes();
        }
    }
}

void LeaderboardList::SetHasAlliance(bool value) {
    hasAlliance = value;
}

void LeaderboardList::SetLeaderboardAvailableScores(bool playerScores, bool allianceScores, bool avAScores) {
    ShowAvailableScores(navigationBar.Get(), navigationBarH.Get(), playerScores, allianceScores, avAScores);
}

void LeaderboardList::SetLeaderboardInfo(std::string_view name, std::string_view, std::string_view header,
                                         std::string_view subheader, std::string_view type, bool, bool) {
    SetText(leaderboardHeaderTitleHeader.Get(), header);
    SetText(leaderboardHeaderSubHeadingSubHeading.Get(), subheader);
    SetText(leaderboardHeaderHeadingHeading.Get(), name);
    if (resourceIcon) {
        EventDisplayManager::DynamicReplaceResourceIcon(type, resourceIcon.Get());
    }
    // The icon is replaced in the rows that exist already, and the type is kept below for rows
    // that SetScoreData makes later. The header and the rows thus show the same icon whichever
    // arrives first.
    for (const Ref<ListPlayerInfoMC>& row : playerEntries) {
        if (row && row->resourceButtonFrameResourceIcon) {
            EventDisplayManager::DynamicReplaceResourceIcon(type, row->resourceButtonFrameResourceIcon.Get());
        }
    }
    resourceIconFrame = std::string(type);
}

RankPanel LeaderboardList::Rank() const {
    // The order must match RankPanel: panel, ranking, rating, wins. The last three have the same
    // type, so the compiler would not notice a swap.
    return {pvpRanking.Get(), pvpRankingPVPRatingNumber.Get(), pvpScorePVPRatingNumber.Get(),
            winCountWinRatingNumber.Get()};
}

void LeaderboardList::SetLeaderboardRankLoading() {
    ShowRankLoading(Rank());
}

void LeaderboardList::SetLeaderboardRank(std::string_view ranking, std::string_view rating, std::string_view wins,
                                         bool useWins, bool) {
    ShowRank(Rank(), ranking, rating, wins, useWins);
}

void LeaderboardList::SetLeaderboardRankFailed() {
    ShowRankFailed(Rank());
    // ShowRankFailed leaves the wins alone, and here they are hidden, so that wins from an earlier
    // reply do not stand beside the dashes.
    ShowComponent(winCountWinRatingNumber.Get(), false);
}

void LeaderboardList::StartAddingScores() {
    // Reset along with the rows. HighlightScore returns early for an unchanged index, so a stale
    // value would leave the own row of the new list without its highlight.
    highlightedEntry = -1;
    playerEntries.clear();
    scoreEntriesNameStr.clear();
    scoreEntriesGuidStr.clear();
    scoreEntriesAllianceNameStr.clear();
    scoreEntriesAllianceGuidStr.clear();
    scoreEntriesAllianceRole.clear();
    if (scrollerContent) {
        SceneObjects::DestroyChildren(*scrollerContent);
    }
}

void LeaderboardList::SetScoreData(int index, bool visible, std::string_view rankText, std::string_view name,
                                   std::string_view id, std::string_view allianceName, std::string_view allianceId,
                                   std::string_view allianceRole, std::string_view rating, bool shielded) {
    // Rows are appended, so callers must pass 0, 1, 2 and so on after StartAddingScores; only then
    // does the index stored in a row match its place in the lists. The template and the scroller's
    // content must both be assigned.
    SceneObject& made = Instantiate(*rowTemplate, scrollerContent.Get());
    made.SetActive(true);
    ListPlayerInfoMC* row = made.GetComponent<ListPlayerInfoMC>();
    if (!row) {
        return;
    }
    // Alternating background: row 0 is plain, row 1 dark, row 2 plain.
    Show(row->bgDark.Get(), index % 2 != 0);
    playerEntries.emplace_back(row);
    // Hidden rows add blanks to each list, which keeps the lists as long as playerEntries and lets
    // one index serve them all.
    scoreEntriesNameStr.emplace_back(visible ? name : "");
    scoreEntriesGuidStr.emplace_back(visible ? id : "");
    scoreEntriesAllianceNameStr.emplace_back(visible ? allianceName : "");
    scoreEntriesAllianceGuidStr.emplace_back(visible ? allianceId : "");
    scoreEntriesAllianceRole.emplace_back(visible ? allianceRole : "");
    row->SetCallbacks(index, {this, &LeaderboardList::OnRemotePlayerDataButtonClicked},
                      {this, &LeaderboardList::OnResourceButtonClicked});
    if (!visible) {
        // A hidden row pads the list without a frame of its own, so that an empty board shows its message alone.
        made.SetActive(false);
        Show(row->rank.Get(), false);
        Show(row->playerDetails.Get(), false);
        Show(row->shieldedIcon.Get(), false);
        ShowComponent(row->playerDetailsPlayerInfo.Get(), false);
        ShowComponent(row->resourceButton.Get(), false);
        return;
    }
    // An alliance's own row has no separate alliance name either, so it uses the "PlayerOnly"
    // layout too.
    GoTo(row->animator.Get(), allianceName.empty() ? "PlayerOnly" : "PlayerAlliance");
    SetText(row->rankLabel.Get(), rankText);
    SetPlainText(row->playerDetailsPlayerNameLabel.Get(), name);
    ShowComponent(row->playerDetailsAllianceNameLabel.Get(), !allianceName.empty());
    if (!allianceName.empty()) {
        SetPlainText(row->playerDetailsAllianceNameLabel.Get(), allianceName);
    }
    SetText(row->resourceButtonFrameRatingLabel.Get(), rating);
    ShowComponent(row->resourceButtonFrameResourceIcon.Get(), true);
    // Empty until SetLeaderboardInfo has run; that call then replaces the icon in rows made before
    // it.
    if (!resourceIconFrame.empty() && row->resourceButtonFrameResourceIcon) {
        EventDisplayManager::DynamicReplaceResourceIcon(resourceIconFrame, row->resourceButtonFrameResourceIcon.Get());
    }
    Show(row->shieldedIcon.Get(), shielded);
    // While a list is being filled highlightedEntry is still -1, so the info button starts out
    // shown; HighlightScore hides it on the own row afterwards.
    ShowComponent(row->playerDetailsPlayerInfo.Get(), index != highlightedEntry);
    // The score button leads to the scores of an alliance's members, so it needs the setting and
    // the alliance tab. The hit shape below doubles as the permission that OnResourceButtonClicked
    // checks.
    const bool scoreButton = enableAllianceMemberScoreboard && currentListState == LeaderboardListState::Alliance;
    Show(row->resourceButtonHitShape.Get(), scoreButton);
    GoTo(row->resourceButtonFrame.Get(), scoreButton ? "ShowButton" : "HideButton");
    ShowComponent(row->resourceButton.Get(), true);
}

void LeaderboardList::SetEntryHighlighted(int index, bool on) {
    // -1 and rows that do not exist are ignored, so HighlightScore can pass the previous index
    // without checking it.
    if (index < 0 || index >= static_cast<int>(playerEntries.size()) || !playerEntries[index]) {
        return;
    }
    ListPlayerInfoMC& row = *playerEntries[index];
    const bool player = currentListState == LeaderboardListState::Player;
    GoTo(row.animator.Get(),
         on ? (player ? "highlighted" : "highlighted_alliance") : (player ? "default" : "default_alliance"));
    // The own row and blank rows get no info button, which also makes
    // OnRemotePlayerDataButtonClicked ignore them.
    ShowComponent(row.playerDetailsPlayerInfo.Get(), !on && !scoreEntriesNameStr[index].empty());
}

void LeaderboardList::SnapToRow(int index) {
    if (scroller && scrollerContent && index >= 0 && index < static_cast<int>(playerEntries.size()) &&
        playerEntries[index]) {
        UIUtils::SnapTo(*scroller, *scrollerContent, playerEntries[index]->GetTransform());
    }
}

void LeaderboardList::HighlightScore(int index) {
    if (index == highlightedEntry) {
        return;
    }
    SetEntryHighlighted(highlightedEntry, false);
    SetEntryHighlighted(index, true);
    highlightedEntry = index;
    // Scrolling is needed only when the list is longer than a single page, and wanted only in the
    // view around the own place.
    if (showYourScore && static_cast<int>(playerEntries.size()) > NumLeaderboardEntriesPerSinglePage) {
        SnapToRow(index);
    }
}

void LeaderboardList::DoneAddingScores() {
    // Sets the final scroll position once all rows are in place. A top list, a list without an own
    // row and one that fits on a single page all start at the top.
    if (showYourScore && highlightedEntry != -1 &&
        static_cast<int>(playerEntries.size()) > NumLeaderboardEntriesPerSinglePage) {
        SnapToRow(highlightedEntry);
    } else if (scroller) {
        // From the top: the first ranks lead, whatever the layout's height.
        scroller->SetVerticalNormalizedPosition(1);
    }
}

void LeaderboardList::SetShowScoreState(LeaderboardListState state) {
    // The animator labels differ between the player tab and the others, so rows that already exist
    // are redrawn, the highlighted one included.
    if (state != currentListState) {
        currentListState = state;
        for (int i = 0; i < static_cast<int>(playerEntries.size()); ++i) {
            SetEntryHighlighted(i, i == highlightedEntry);
        }
    }
    const char* kind = IsAllianceBased(state) ? "Alliance" : "Player";
    GoTo(scrollingListContentListHeaderPlayerText.Get(), kind);
    GoTo(remotePlayerTip.Get(), kind);
    Show(backgroundPlayer.Get(), IsPlayerBased(state));
    Show(backgroundAlliance.Get(), !IsPlayerBased(state));
    UpdateButtons();
}

void LeaderboardList::UpdateButtons() {
    // A tab is pressable unless it is the view shown.
    const auto set = [](TSRButton* button, bool on) { ShowTabSelected(button, !on); };
    // True means that the tab can be pressed, which is when it is not the one shown. `set` turns
    // this round, because ShowTabSelected expects whether the tab is selected.
    const bool player = scoreState != LeaderboardListState::Player;
    for (TSRButton* button : {btnMgrPlayerScores.Get(), btnMgrPlayerScoresBoth.Get(), btnMgrPlayerScoresWide.Get(),
                              btnMgrPlayerScoresBothWide.Get()}) {
        set(button, player);
    }
    const bool alliance = scoreState != LeaderboardListState::Alliance;
    for (TSRButton* button : {btnMgrAllianceScores.Get(), btnMgrAllianceScoresBoth.Get(),
                              btnMgrAllianceScoresWide.Get(), btnMgrAllianceScoresBothWide.Get()}) {
        set(button, alliance);
    }
    for (TSRButton* button : {btnMgrAvAOffensiveScores.Get(), btnMgrAvAOffensiveScoresWide.Get()}) {
        set(button, scoreState != LeaderboardListState::AvAOffensive);
    }
    for (TSRButton* button : {btnMgrAvAOperationScores.Get(), btnMgrAvAOperationScoresWide.Get()}) {
        set(button, scoreState != LeaderboardListState::AvAOperation);
    }
    // The button names what a press will bring, not what is shown: around the own place it offers
    // the top ranks.
    GoTo(btnToggleLeaderboardButtonState.Get(), showYourScore ? "ShowTopRanks" : "ShowYourRank");
}

void LeaderboardList::SetMessage(std::string_view text) {
    GoTo(noRank.Get(), "Message");
    // The message and the tip about rows take turns, so an empty text hides the one and brings
    // back the other. The join button is hidden either way; only ShowJoinAllianceMessage can show
    // it.
    if (text.empty()) {
        ShowComponent(noRank.Get(), false);
        ShowComponent(btnMgrJoinAlliance.Get(), false);
        ShowComponent(remotePlayerTip.Get(), true);
    } else {
        ShowComponent(noRank.Get(), true);
        SetText(noRankNoRankText.Get(), text);
        ShowComponent(remotePlayerTip.Get(), false);
        ShowComponent(btnMgrJoinAlliance.Get(), false);
    }
}

void LeaderboardList::ShowJoinAllianceMessage(bool featureUnlocked) {
    GoTo(noRank.Get(), featureUnlocked ? "AllianceUpsell" : "AlliancesNotUnlocked");
    ShowComponent(noRank.Get(), true);
    // A player who has not unlocked alliances yet sees the explanation without a button to join
    // one.
    ShowComponent(btnMgrJoinAlliance.Get(), featureUnlocked);
    ShowComponent(remotePlayerTip.Get(), false);
}

void LeaderboardList::OnRemotePlayerDataButtonClicked(int index) {
    // The info button's own active flag decides whether a click counts, so the highlighted row and
    // the hidden padding rows do nothing.
    if (index < 0 || index >= static_cast<int>(playerEntries.size()) || !playerEntries[index] ||
        !playerEntries[index]->playerDetailsPlayerInfo ||
        !playerEntries[index]->playerDetailsPlayerInfo->Object().ActiveSelf()) {
        return;
    }
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    if (IsAllianceBased(scoreState)) {
        // Written before the transition, so that the alliance view can find out which alliance to
        // show. On the alliance tabs the row's guid is the alliance's.
        state->UIAllianceViewDisplayAllianceGuid = scoreEntriesGuidStr[index];
        UIManager::TriggerTransition("AllianceView");
    } else if (!scoreEntriesGuidStr[index].empty() && !scoreEntriesNameStr[index].empty()) {
        state->UIRemotePlayerDataPlayerGUID = scoreEntriesGuidStr[index];
        state->UIRemotePlayerDataPlayerName = scoreEntriesNameStr[index];
        UIManager::TriggerTransition("RemotePlayerData");
    }
}

void LeaderboardList::OnResourceButtonClicked(int index) {
    // The hit shape is active only on rows made on the alliance tab with the member scoreboard
    // enabled, so the guid and name read below are those of an alliance.
    if (index < 0 || index >= static_cast<int>(playerEntries.size()) || !playerEntries[index] ||
        !playerEntries[index]->resourceButtonHitShape || !playerEntries[index]->resourceButtonHitShape->ActiveSelf()) {
        return;
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UIAllianceMemberScoresAllianceGuid = scoreEntriesGuidStr[index];
        state->UIAllianceMemberScoresAllianceName = scoreEntriesNameStr[index];
    }
    UIManager::TriggerTransition("AllianceMemberScores");
}

}  // namespace tsr
