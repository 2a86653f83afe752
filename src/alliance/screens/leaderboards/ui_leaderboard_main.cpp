/*
 * Runs the leaderboard screen in two layers: UILeaderboardMain picks the leaderboard or alliance
 * war to show, asks for its total and builds the prize rows, and LeaderboardMain puts them in
 * widgets. The logic reaches the widgets through View(), and the view's button handlers call back
 * into the logic. Loading settles leaderboardGuid, isAvALeaderboard and focusedTier, on which the
 * later steps rely. SetPrizeInfo fills a recycling list with typed records, which BindPrizeElement
 * turns into visible rows. Tier paging passes back and forth between the layers, driven by the
 * animation events of prizesContainer.
 */
#include "alliance/screens/leaderboards/ui_leaderboard_main.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "alliance/screens/leaderboards/leaderboard_reward_widgets.h"
#include "app/common/kelm_utilities.h"
#include "app/game_app.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/event_display_manager.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/leaderboard.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "rewards/reward_spec.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(UILeaderboardMain, Window) {}

TSR_TYPE(LeaderboardMain, UILeaderboardMain) {
    TSR_METHOD(OnBackClicked);
    TSR_FIELDS(btnBack, btnMgrRules, btnMgrRulesWide, btnMgrPrizes, btnMgrPrizesWide, btnMgrPlayerScores,
               btnMgrPlayerScoresBoth, btnMgrPlayerScoresWide, btnMgrPlayerScoresBothWide, btnMgrAllianceScores,
               btnMgrAllianceScoresBoth, btnMgrAllianceScoresWide, btnMgrAllianceScoresBothWide,
               btnMgrAvAOffensiveScores, btnMgrAvAOffensiveScoresWide, btnMgrAvAOperationScores,
               btnMgrAvAOperationScoresWide, btnSwapPrizeView, leaderboardHeaderTitleHeader,
               leaderboardHeaderSubHeadingSubheading, leadeboardHeaderHeadingHeading, detailsBodyTxt,
               detailsBodyTxtDeatils, resourceIcon, pvpRanking, pvpRankingPVPRatingNumber, pvpScorePVPRatingNumber,
               winCountWinRatingNumber, timeLeft, timeLeftTimeLeftLabel, timeLeftTimeLeftCounterTimeLeft, totalScore,
               totalScoreScorePercentCompletePercentComplete, textFadeUpper, textFadeLower, bubble, leaderboardHeader,
               AvARulesPanel, prizeViewButton, backgroundPlayer, backgroundAlliance, navigationBar, navigationBarH,
               prizesContainer, leaderboardAwards, leaderboardAwardsTitle, prizeViewButtonButtonState, prizesScrollArea,
               leaderboardAwardsTierSelectTierLabelLabel, dynamicScrollingList, scrollContentsScroller,
               prizeHeaderTemplate, tierSeparatorTemplate, rewardTierTemplate, rewardTierExtraTextTemplate);
    // The optional widgets may be absent, so code that touches the pager buttons or the opt-in
    // displays tests for null first. Most other buttons are used in OnCreate without such a test
    // and have to be bound.
    TSR_FIELD(btnPrevTier).Optional();
    TSR_FIELD(btnNextTier).Optional();
    TSR_FIELD(OptInDisplayPortrait).Optional();
    TSR_FIELD(OptInDisplayLandscape).Optional();
    TSR_METHOD(OnJoinAvAEventPressed);
    TSR_METHOD(OnWithdrawAvAEventPressed);
    TSR_METHOD(OnHelpCenterButtonPressed);
}

namespace {

using HeaderPtr = std::shared_ptr<LeaderboardMain::PrizeHeaderData>;
using SeparatorPtr = std::shared_ptr<LeaderboardMain::TierSeparatorData>;
using RowPtr = std::shared_ptr<LeaderboardMain::LeaderboardRewardTierData>;
using ExtraRowPtr = std::shared_ptr<LeaderboardMain::LeaderboardRewardTierWithExtraTextData>;
using SpecList = std::vector<std::shared_ptr<RewardSpec>>;

// When a reward carries this display flag, the header that SetPrizeInfo adds for its type uses the
// raid wording, which matters only for ProgressScoreTarget.
constexpr char kRaidFlag[] = "display_score_target_as_raid";

// A default-constructed DateTime stands for "no time known", so a start or end that was never
// filled in is not taken for a moment in the past.
bool IsSet(DateTime time) {
    return time != DateTime();
}

void Show(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Switches the whole scene object that carries the component, so everything else on that object is
// shown or hidden with it.
template <class T>
void ShowComponent(T* component, bool shown) {
    if (component) {
        component->Object().SetActive(shown);
    }
}

void SetText(engine::Label* label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

void GoTo(SimpleAnimator* animator, std::string_view label) {
    if (animator) {
        animator->GotoAndStopByLabel(label);
    }
}

void SetInteractable(TSRButton* button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

std::string Bold(std::string_view text) {
    return "<b>" + std::string(text) + "</b>";
}

// Empty when the loader or the player is not there yet; OnLoad treats that the same as having no
// chapter selected.
std::string SelectedChapterName() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    const PlayerData* player = loader ? loader->GetPlayerData() : nullptr;
    return player ? player->GetChapterName() : "";
}

const Chapter* FindChapter(std::string_view name) {
    const MissionManager* missions = MissionManager::GetInstance();
    return missions && !name.empty() ? missions->GetChapter(name) : nullptr;
}

// Looks among the running leaderboards first and turns to the expired ones when that gives nothing
// valid, so a finished event can still show its prizes. The result may still be null or invalid,
// and callers have to test both.
std::shared_ptr<Leaderboard> LookUpLeaderboard(std::string_view guid) {
    const EventsManager* events = EventsManager::GetInstance();
    if (!events) {
        return nullptr;
    }
    std::shared_ptr<Leaderboard> board = events->GetLeaderboardInfo(guid, false);
    if (!board || !board->IsValid()) {
        board = events->GetExpiredLeaderboardInfo(guid);
    }
    return board;
}

bool AllianceWindowOpen() {
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    return windows && windows->FindOpenWindow("UIAllianceView");
}

// Turns a currency comic into the amounts it sells for, so that a prize row can list them as plain
// currencies.
std::vector<Currency> SaleCurrencies(const ComicBaseData& comic) {
    std::vector<Currency> currencies;
    for (const auto& [type, amount] : comic.GetSellResultCurrencies(1)) {
        currencies.push_back(Currency{type, amount});
    }
    return currencies;
}

}  // namespace

// Lets a plain row be used where one with extra text is wanted. The values are matched by
// position, so a field added to or moved in either record has to be followed here. The extra text
// starts empty and is filled in by the caller.
LeaderboardMain::LeaderboardRewardTierData::operator LeaderboardRewardTierWithExtraTextData() const {
    return {rewardTier,       targetText,     "",         earned,
            containsCurrency, containsComics, currencies, currentRewardsAreProgression};
}

// --- The logic ---

void UILeaderboardMain::OnCreate() {
    // A change of alliance noted before this screen existed needs no rebuild, so the flag is
    // dropped before the first Update can see it.
    UILeaderboardsBase::OnCreate();
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UILeaderboardAllianceChanged = false;
    }
}

// Decides what the screen shows. An alliance war chapter needs no guid; otherwise the guid comes
// from GameStateData or, failing that, from the selected chapter. Without a guid the screen goes
// back at once and none of the later steps run.
void UILeaderboardMain::OnLoad() {
    UILeaderboardsBase::OnLoad();
    // Forgets the last countdown text, so the first UpdateTimeLeft after loading reaches the view
    // even if the text happens to be the same as last time.
    timeLeftCache.reset();
    const std::string chapterId = SelectedChapterName();
    if (chapterId.empty()) {
        // Loading goes on after this: a leaderboard guid left in GameStateData is enough to show
        // the screen without a chapter.
        UIManager::SetCondition("BackToMainMenu", true);
    }
    if (ComicPackManager* packs = ComicPackManager::GetInstance(); packs && packs->HasInitializedOffers()) {
        packs->RefreshTimedOffers();
    }
    GameStateData* state = GameStateData::GetInstance();
    const Chapter* chapter = FindChapter(chapterId);
    if (chapter && chapter->isAllianceVsAlliance) {
        // An empty guid together with isAvALeaderboard is how SetPrizeInfo recognises the war and
        // reads its schedule instead of a leaderboard.
        leaderboardGuid = "";
        focusedTier = 0;
        isAvALeaderboard = true;
    } else {
        std::string guid = state ? state->leaderboardsMainLeaderboardGuid : "";
        if (guid.empty()) {
            if (const EventsManager* events = EventsManager::GetInstance()) {
                guid = events->GetALeaderboardGuidForChapter(chapterId);
            }
        }
        if (guid.empty()) {
            UIManager::TriggerTransition("Back");
            return;
        }
        leaderboardGuid = guid;
        isAvALeaderboard = false;
        const std::shared_ptr<Leaderboard> board = LookUpLeaderboard(leaderboardGuid);
        // The tier the leaderboard itself reports wins; -1 means it has none, and then the tier
        // from the offset popup is used. With a board tier of 2 the screen opens on 2; with -1 and
        // a popup tier of 1 it opens on 1.
        focusedTier = board && board->IsValid() && board->tier != -1 ? board->tier
                                                                     : (state ? state->eventOffsetSelectPopupTier : 0);
        // Needs leaderboardGuid to be set already, since the request is made for it. The loading
        // state entered next is left by OnTotalScoreReceived; the alliance war takes neither step.
        LoadTotalScore();
        UIManager::TriggerTransition(LeaderboardsMainLoading);
    }
    UILeaderboardsBase::SetLeaderboardInfo();
    // Comes after isAvALeaderboard is settled, because the view uses it to choose between the
    // event's rules and the war's rules panel.
    View().SetShowRules(state && state->leaderboardsMainShowRules);
}

// The alliance flag is polled here and cleared after handling, so several changes between two
// updates lead to one rebuild.
void UILeaderboardMain::Update() {
    UpdateTimeLeft();
    if (GameStateData* state = GameStateData::GetInstance(); state && state->UILeaderboardAllianceChanged) {
        HandleAllianceChanged();
        state->UILeaderboardAllianceChanged = false;
    }
}

// Refreshes what depends on membership, but only while the alliance window is open. Update clears
// the flag in either case, so a change seen with that window closed is not handled later.
void UILeaderboardMain::HandleAllianceChanged() {
    if (!AllianceWindowOpen()) {
        return;
    }
    const GameClient* client = GameClient::GetInstance();
    View().hasAlliance = client && !client->GetCurrentAllianceGuid().value_or("").empty();
    const GameStateData* state = GameStateData::GetInstance();
    // The prize list has to be rebuilt because the header for alliance placement picks its look
    // from hasAlliance when it is bound. This is skipped when the screen was opened on its rules.
    if (!state || !state->leaderboardsMainShowRules) {
        SetPrizeInfo(leaderboardGuid);
    }
}

// Undoes what outlives the screen. The total score delegate points at this object and must not
// fire once it is back in the pool, and the GameStateData values would otherwise steer the next
// leaderboard that is opened.
void UILeaderboardMain::OnReleasedToPool() {
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->ClearRefreshLeaderboardRankDelegate();
        events->ClearLeaderboardTotalScoreDelegate();
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->leaderboardsMainShowRules = false;
        state->leaderboardsMainLeaderboardGuid = "";
        state->UILeaderboardAllianceChanged = false;
    }
    UILeaderboardsBase::OnReleasedToPool();
}

void UILeaderboardMain::LoadTotalScore() {
    if (GameClient* client = GameClient::GetInstance()) {
        client->GetLeaderboardTotalScore(leaderboardGuid);
    }
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->SetLeaderboardTotalScoreDelegate({this, &UILeaderboardMain::OnTotalScoreReceived});
    }
}

// Ends the loading state either way. On failure the view keeps the "0" target set when it was
// loaded, which leaves the total hidden.
void UILeaderboardMain::OnTotalScoreReceived(bool success, int64_t total, int64_t target) {
    if (success) {
        UpdateTotalScore(total, target);
        UIManager::TriggerTransition("Loaded");
    } else {
        UIManager::TriggerTransition("LoadFailed");
    }
}

// The share of the target reached, from 0 to 1 for scores that are not negative: 250 of 1000 gives
// 0.25, and 1200 of 1000 gives 1. A target of 0 gives 0, which avoids dividing by it.
float UILeaderboardMain::CompletionRatio(int64_t total, int64_t target) {
    const float targetValue = static_cast<float>(target);
    const float shown = std::min(static_cast<float>(total), targetValue);
    if (target == 0) {
        return 0;
    }
    return total >= target ? 1.0F : shown / targetValue;
}

void UILeaderboardMain::UpdateTotalScore(int64_t total, int64_t target) {
    // Below 1 the view is not told anything, so its target stays "0" and the total stays hidden.
    if (ptargetScore >= 1) {
        View().SetTotalScore(std::to_string(target), CompletionRatio(total, target));
    }
}

// Works out which moment to count down to and passes it on only when the text changes. Before the
// start it counts to the start; afterwards it counts to the end, or gives an empty text when no
// end is known.
void UILeaderboardMain::UpdateTimeLeft() {
    const DateTime now = GameClient::GetCurrentServerTime();
    std::string text;
    bool started = false;
    bool scoresVisible = false;
    // Until the start both flags stay false, so the score buttons are off and the label speaks of
    // the next event. Truncating drops the part of a second: 59.9 seconds left is shown as 59.
    if (IsSet(startTime) && startTime > now) {
        text = KelmUtilities::TimeToString(static_cast<int64_t>(std::trunc((startTime - now).TotalSeconds())));
    } else {
        // A leaderboard without an end time counts as not started for the label, even though its
        // scores can be opened.
        started = IsSet(endTime);
        if (started) {
            text = KelmUtilities::TimeToString(static_cast<int64_t>(std::trunc((endTime - now).TotalSeconds())));
        }
        scoresVisible = true;
        if (!isAvALeaderboard) {
            const std::shared_ptr<Leaderboard> board = LookUpLeaderboard(leaderboardGuid);
            // A valid leaderboard that has offsets keeps its score buttons off even while it is
            // running.
            if (board && board->IsValid() && !board->leaderboardOffsets.empty()) {
                scoresVisible = false;
            }
        }
    }
    // The cache is optional rather than a plain string, so an empty text is still sent once after
    // loading instead of being taken for unchanged.
    if (timeLeftCache && *timeLeftCache == text) {
        return;
    }
    timeLeftCache = text;
    View().SetTimeLeft(text, scoresVisible, started);
}

// The choice of list travels through GameStateData, not through the transition, so it has to be
// written before the transition is triggered.
void UILeaderboardMain::OpenList(LeaderboardListState state, std::string_view guid) {
    if (GameStateData* data = GameStateData::GetInstance()) {
        data->leaderboardsListState = state;
        data->leaderboardsListLeaderboardGuid = std::string(guid);
    }
    UIManager::TriggerTransition(LeaderboardsListLoading);
}

void UILeaderboardMain::ShowPlayerScore() {
    OpenList(LeaderboardListState::Player, leaderboardGuid);
}

void UILeaderboardMain::ShowAllianceScores() {
    OpenList(LeaderboardListState::Alliance, leaderboardGuid);
}

// The war's lists pass an empty guid, which also overwrites one left by an earlier player or
// alliance list.
void UILeaderboardMain::ShowAvAOffensiveScore() {
    OpenList(LeaderboardListState::AvAOffensive, "");
}

void UILeaderboardMain::ShowAvAOperationScore() {
    OpenList(LeaderboardListState::AvAOperation, "");
}

// Joining and withdrawing share one callback. Without player data the request still goes out, with
// an empty id; without a client nothing happens.
void UILeaderboardMain::OnJoinAvAEventPressed() {
    if (GameClient* client = GameClient::GetInstance()) {
        const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
        const PlayerData* player = loader ? loader->GetPlayerData() : nullptr;
        client->AvAOptIn(player ? player->GetPublicGUID() : "", {this, &UILeaderboardMain::OnOptInChanged});
    }
}

void UILeaderboardMain::OnWithdrawAvAEventPressed() {
    if (GameClient* client = GameClient::GetInstance()) {
        const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
        const PlayerData* player = loader ? loader->GetPlayerData() : nullptr;
        client->AvAOptOut(player ? player->GetPublicGUID() : "", {this, &UILeaderboardMain::OnOptInChanged});
    }
}

// The outcome is not looked at: on success and failure alike the opt-in widgets are made to read
// their state again.
void UILeaderboardMain::OnOptInChanged(bool, const ChangeOptInResult*, int64_t) {
    View().RefreshOptInDisplay();
}

void UILeaderboardMain::OnHelpCenterButtonPressed() {
    GameApp::OpenURL(GameSettingsManager::settings().GetAllianceVsAllianceHelpURL());
}

// Turns the three-way comparison into the strict "comes before" that sorting needs; equal rewards
// must give false in both directions.
bool UILeaderboardMain::LeaderboardPrizeComparator(const RewardSpec& a, const RewardSpec& b) {
    return Leaderboard::LeaderboardPrizeComparator::Compare(a, b) < 0;
}

// The flipped choice is only a wish: SetPrizeInfo overrides it when just one of the two prize
// lists has entries.
void UILeaderboardMain::SwapPrizeView() {
    displayPlayerRewards = !displayPlayerRewards;
    SetPrizeInfo(leaderboardGuid);
}

// Moves to a tier and rebuilds its prizes; tiers run from 0, and one outside the non-placeholder
// tiers is ignored. The rebuild comes before ResumeScroll, so the new rows are in place when the
// container moves back in.
void UILeaderboardMain::SwitchTier(int tier) {
    const std::shared_ptr<Leaderboard> board = LookUpLeaderboard(leaderboardGuid);
    if (tier >= 0 && board && board->IsValid() && tier < board->GetNumNonPlaceholderTiers()) {
        focusedTier = tier;
        SetPrizeInfo(leaderboardGuid);
        View().ResumeScroll();
    }
}

// Rebuilds the whole prize list. It collects the source, chooses player or alliance prizes, sorts
// them, brings the earned marks up to date, and then adds separators, headers and rows in display
// order.
void UILeaderboardMain::SetPrizeInfo(std::string_view guid) {
    LeaderboardMain& view = View();
    EventsManager* events = EventsManager::GetInstance();
    bool hasSource = false;
    SpecList playerPrizes, alliancePrizes;
    std::vector<LeaderboardTier> tierRecords;
    int tierCount = 0;
    if (guid.empty() && isAvALeaderboard) {
        // The war counts as a source even when its schedule is not there; the list is then shown
        // empty, with no tiers.
        hasSource = true;
        if (const std::shared_ptr<OperationSchedule> schedule =
                events ? events->GetAllianceVsAllianceInfo() : nullptr) {
            playerPrizes = schedule->playerRewards;
            alliancePrizes = schedule->allianceRewards;
        }
    } else if (const std::shared_ptr<Leaderboard> board = LookUpLeaderboard(guid);
               board && board->IsValid() && (focusedTier != -1 || board->tiers.empty())) {
        hasSource = true;
        playerPrizes = board->rewards;
        alliancePrizes = board->allianceRewards;
        tierRecords = board->tiers;
        tierCount = board->GetNumNonPlaceholderTiers();
    }
    // The list stays hidden while it is refilled. Without a source it is left that way, and the
    // pager is told of 0 tiers, so the next button is hidden as well.
    view.ShowPrizeList(false);
    view.ClearPrizeInfo();
    if (!hasSource) {
        view.SetDisplayPrizeSwapButton(false, displayPlayerRewards, false);
        view.PrizesUpdated(focusedTier, 0);
        return;
    }
    bool swap = false;
    // Exactly one filled list forces the view to that list; two empty ones fall back to the
    // player's. Only with both filled does the player's own choice stand and swapping become
    // possible.
    if (playerPrizes.empty() != alliancePrizes.empty()) {
        displayPlayerRewards = !playerPrizes.empty();
    } else if (playerPrizes.empty()) {
        displayPlayerRewards = true;
    } else {
        swap = true;
    }
    view.SetDisplayPrizeSwapButton(swap, displayPlayerRewards, !tierRecords.empty());

    SpecList specs = displayPlayerRewards ? playerPrizes : alliancePrizes;
    // Null entries have to go before sorting, because the comparison and the loops below
    // dereference each one.
    std::erase(specs, nullptr);
    // The sort is stable, so rewards that compare equal keep the order in which they were
    // delivered. The loops below rely on sorted input, as they add a separator or header where a
    // value changes.
    engine::StableSort(specs, [](const auto& a, const auto& b) { return LeaderboardPrizeComparator(*a, *b); });

    // A progression reward counts as earned when a higher one of its type already is.
    const auto recentlyEarned = [&](const RewardSpec& spec) {
        return events && events->HasRecentlyEarnedProgressionReward(spec.guid);
    };
    // Holds the highest threshold already earned for each reward type. If 500 is earned and 100
    // and 300 of that type are not yet marked, the second loop marks both, while 800 is left
    // alone.
    std::map<PlayerRewardType, int> highestEarned;
    for (const auto& spec : specs) {
        if (!spec->rewardIDs.empty() && spec->progressionReward && recentlyEarned(*spec)) {
            auto [it, added] = highestEarned.try_emplace(spec->rewardType, -1);
            it->second = std::max(it->second, spec->threshold);
        }
    }
    for (const auto& spec : specs) {
        if (spec->rewardIDs.empty() || !spec->progressionReward || recentlyEarned(*spec)) {
            continue;
        }
        if (auto it = highestEarned.find(spec->rewardType);
            it != highestEarned.end() && spec->threshold <= it->second) {
            if (events) {
                events->MarkProgressionRewardEarned(spec->leaderboardGuid, spec->guid, false);
            }
        }
    }

    // These describe the last row added, not the last reward looked at, so skipped rewards do not
    // disturb them. A change against them is what brings a new separator, a new header or a fresh
    // threshold range.
    PlayerRewardType lastType = PlayerRewardType::Generic;
    int lastTier = -1;
    int lastSeparatorTier = -1;
    int previousThreshold = 0;
    for (const auto& spec : specs) {
        if (spec->rewardIDs.empty()) {
            continue;
        }
        // A new type or tier starts its own range, so its first row must not continue from the
        // threshold of the group before it.
        if (spec->rewardType != lastType || spec->tier != lastTier) {
            previousThreshold = 0;
        }
        // Rewards of tier -1 belong to no tier and appear under each one. With focusedTier 1,
        // tiers -1 and 1 pass and tier 0 is left out; a focusedTier of -1 lets everything through.
        if (focusedTier != -1 && spec->tier != -1 && spec->tier != focusedTier) {
            continue;
        }
        LeaderboardMain::LeaderboardRewardTierData row;
        // This first pass only finds out what the row contains. The widgets need that answer
        // complete: with a currency comic listed before an ordinary one, a single pass would add
        // the currency's widget before knowing that the row is mixed.
        for (const std::string& id : spec->rewardIDs) {
            const ComicBaseData* comic = id.empty() ? nullptr : ComicManager::GetComicBaseData(id, true);
            if (!comic) {
                continue;
            }
            if (comic->IsACurrencyComic()) {
                for (const Currency& currency : SaleCurrencies(*comic)) {
                    row.currencies.push_back(currency);
                }
                row.containsCurrency = true;
            } else {
                row.containsComics = true;
            }
        }
        // The separator goes in before the header, so a tier's title stands above its groups.
        // Rewards without a tier get none, but are remembered, so the next real tier still gets
        // its own.
        if (spec->tier != lastSeparatorTier) {
            if (spec->tier >= 0) {
                // Tier numbers index the leaderboard's tier records; a tier beyond them, or any
                // tier of the war, gets an empty description.
                const std::string description =
                    spec->tier < static_cast<int>(tierRecords.size()) ? tierRecords[spec->tier].rewardDetail : "";
                view.AddTierSeparator(spec->tier, description, !tierRecords.empty());
            }
            lastSeparatorTier = spec->tier;
        }
        // Headers follow the type alone: when the next tier opens with the same type, its rows
        // come straight after the separator.
        if (spec->rewardType != lastType) {
            const bool raid = std::ranges::find(spec->displayFlags, kRaidFlag) != spec->displayFlags.end();
            view.AddRewardsHeader(spec->rewardType, raid);
        }
        // Amounts of zero are not listed, but containsCurrency stays set, so the row is still
        // treated as one that holds currency.
        std::erase_if(row.currencies, [](const Currency& currency) { return currency.GetAmount() == 0; });
        for (size_t i = 0; i < spec->rewardIDs.size(); ++i) {
            const std::string& id = spec->rewardIDs[i];
            // Amounts are paired with ids by position, and the list of amounts may be shorter:
            // with three ids and one amount, the second and third get no override.
            const int amount = i < spec->dynamicRewardAmounts.size() ? spec->dynamicRewardAmounts[i]
                                                                     : ComicWidgetSmallConfig::kNoAmountOverride;
            const ComicBaseData* comic = id.empty() ? nullptr : ComicManager::GetComicBaseData(id, true);
            // In a mixed row the currencies are already listed as amounts, so their comics are
            // left out here. A row of nothing but currency keeps its comic widgets.
            if (!comic || (row.containsComics && comic->IsACurrencyComic())) {
                continue;
            }
            row.rewardTier.push_back(std::make_shared<ComicWidgetSmallConfig>(comic, id, amount));
        }
        row.targetText = spec->GetTargetText(previousThreshold);
        // Asked again here rather than remembered from above, because the marking loop may have
        // changed the answer since.
        row.earned = spec->progressionReward && recentlyEarned(*spec);
        row.currentRewardsAreProgression = !EnumUtils::IsPlacementReward(spec->rewardType);
        if (spec->additionalReward.empty()) {
            view.AddRewardTier(row);
        } else {
            // The conversion operator copies the row; only the additional text still has to be put
            // in.
            LeaderboardMain::LeaderboardRewardTierWithExtraTextData extra = row;
            extra.extraText = LocalizationManager::Localize(spec->additionalReward);
            view.AddRewardTier(extra);
        }
        lastType = spec->rewardType;
        // Only placement rows hand their threshold on. Final ranks of 1, 10 and 50 are given 0, 1
        // and 10 as previous thresholds, while rows of other types get 0 each time.
        if (lastType == PlayerRewardType::FinalRank || lastType == PlayerRewardType::FinalAllianceRank) {
            previousThreshold = spec->threshold;
        }
        lastTier = spec->tier;
    }
    view.ShowPrizeList(true);
    view.PrizesUpdated(focusedTier, tierCount);
}

// --- The view ---

void LeaderboardMain::OnCreate() {
    // Wires each button and its layout variants to the same action, so the handlers need not know
    // which layout is showing. Being done at creation, it is not repeated when the screen is
    // loaded again.
    UILeaderboardMain::OnCreate();
    for (TSRButton* button : {btnMgrRules.Get(), btnMgrRulesWide.Get()}) {
        button->AddListener(Action(this, [this] { SetShowRules(true); }));
    }
    for (TSRButton* button : {btnMgrPrizes.Get(), btnMgrPrizesWide.Get()}) {
        button->AddListener(Action(this, [this] { SetShowRules(false); }));
    }
    for (TSRButton* button : {btnMgrPlayerScores.Get(), btnMgrPlayerScoresBoth.Get(), btnMgrPlayerScoresWide.Get(),
                              btnMgrPlayerScoresBothWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowPlayerScores(); }));
    }
    for (TSRButton* button : {btnMgrAllianceScores.Get(), btnMgrAllianceScoresBoth.Get(),
                              btnMgrAllianceScoresWide.Get(), btnMgrAllianceScoresBothWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowAllianceScores(); }));
    }
    for (TSRButton* button : {btnMgrAvAOffensiveScores.Get(), btnMgrAvAOffensiveScoresWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowAvAOffensiveScore(); }));
    }
    for (TSRButton* button : {btnMgrAvAOperationScores.Get(), btnMgrAvAOperationScoresWide.Get()}) {
        button->AddListener(Action(this, [this] { ShowAvAOperationScore(); }));
    }
    btnSwapPrizeView->AddListener(Action(this, &LeaderboardMain::OnSwapPrizeViewClicked));

    // Ties each record type to the template that displays it. The type given to AddItem has to be
    // one of these four, and BindPrizeElement has to know it as well.
    dynamicScrollingList->Setup(
        {{typeid(PrizeHeaderData), prizeHeaderTemplate, 4},
         {typeid(TierSeparatorData), tierSeparatorTemplate, 4},
         {typeid(LeaderboardRewardTierData), rewardTierTemplate, 4},
         {typeid(LeaderboardRewardTierWithExtraTextData), rewardTierExtraTextTemplate, 4}},
        {}, {this, [this](SceneObject& element, const Arg& item) { BindPrizeElement(element, item); }});
    // The Out clips lead to loading the chosen tier, and the In clips to resetting the scroll
    // position. The labels are put together elsewhere as "Out" or "In" plus a direction, so the
    // names here must match that pattern.
    const SimpleAnimator::EventCallback scrolledOut(this, &LeaderboardMain::OnTierScrolledOut);
    const SimpleAnimator::EventCallback scrolledIn(this, &LeaderboardMain::OnTierScrollComplete);
    prizesContainer->AddAnimationEvent("OutRtoL", scrolledOut, 1.0F);
    prizesContainer->AddAnimationEvent("OutLtoR", scrolledOut, 1.0F);
    prizesContainer->AddAnimationEvent("InLtoR", scrolledIn, 1.0F);
    prizesContainer->AddAnimationEvent("InRtoL", scrolledIn, 1.0F);
    if (btnPrevTier) {
        btnPrevTier->AddListener(Action(this, &LeaderboardMain::OnScrollToPrevTier));
    }
    if (btnNextTier) {
        btnNextTier->AddListener(Action(this, &LeaderboardMain::OnScrollToNextTier));
    }
}

// Blanks the widgets first and calls the logic last, so that nothing the logic sets is wiped and a
// reused screen does not show the previous leaderboard.
void LeaderboardMain::OnLoad() {
    Show(backgroundPlayer.Get(), true);
    Show(backgroundAlliance.Get(), false);
    GoTo(navigationBar.Get(), "PlayersOnly");
    GoTo(navigationBarH.Get(), "PlayersOnly");
    for (engine::Label* label : {leaderboardHeaderTitleHeader.Get(), leaderboardHeaderSubHeadingSubheading.Get(),
                                 leadeboardHeaderHeadingHeading.Get(), detailsBodyTxtDeatils.Get()}) {
        SetText(label, "");
    }
    SetLeaderboardRankLoading();
    SetTimeLeft("", true, true);
    SetTotalScore("0", 0);
    Show(textFadeUpper.Get(), false);
    Show(textFadeLower.Get(), false);
    SetShowRules(false);
    dynamicScrollingList->Restart();
    lastBackgroundFrameUsed = "";
    UILeaderboardMain::OnLoad();
}

void LeaderboardMain::OnBackClicked() {
    UIManager::TriggerTransition("Back");
}

void LeaderboardMain::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        UIManager::TriggerTransition("Back");
    } else if (bindingName == KelmConstants::InputBinding::kOtherAction) {
        // The same binding steps onward: from the prizes it opens the rules, and from the rules it
        // opens the player scores.
        if (showingRules) {
            ShowPlayerScores();
        } else {
            SetShowRules(true);
        }
    }
}

void LeaderboardMain::SetHasAlliance(bool value) {
    // Headers that are already bound keep their look; the prize list has to be rebuilt for this to
    // show.
    hasAlliance = value;
}

void LeaderboardMain::ShowPlayerScores() {
    ShowPlayerScore();
}

// The war takes precedence over the other two flags, and with no scores at all the bar falls back
// to "PlayersOnly".
void LeaderboardMain::SetLeaderboardAvailableScores(bool playerScores, bool allianceScores, bool avAScores) {
    const char* label = avAScores                        ? "AllianceVsAlliance"
                        : playerScores && allianceScores ? "Both"
                        : allianceScores                 ? "AlliancesOnly"
                                                         : "PlayersOnly";
    GoTo(navigationBar.Get(), label);
    GoTo(navigationBarH.Get(), label);
}

// The name goes into the heading widget and the header into the title widget, which is easy to mix
// up. The type is kept because prize rows need it later, when they are bound. The two last flags
// are not used by this view.
void LeaderboardMain::SetLeaderboardInfo(std::string_view name, std::string_view description, std::string_view header,
                                         std::string_view subheader, std::string_view type, bool, bool) {
    SetText(leadeboardHeaderHeadingHeading.Get(), name);
    SetText(leaderboardHeaderTitleHeader.Get(), header);
    SetText(leaderboardHeaderSubHeadingSubheading.Get(), subheader);
    SetText(detailsBodyTxtDeatils.Get(), description);
    if (resourceIcon) {
        EventDisplayManager::DynamicReplaceResourceIcon(type, resourceIcon.Get());
    }
    leaderboardType = std::string(type);
}

// Hides the ranking, rating and wins until SetLeaderboardRank or SetLeaderboardRankFailed shows
// them again.
void LeaderboardMain::SetLeaderboardRankLoading() {
    Show(pvpRanking.Get(), false);
    ShowComponent(pvpScorePVPRatingNumber.Get(), false);
    ShowComponent(winCountWinRatingNumber.Get(), false);
}

void LeaderboardMain::SetLeaderboardRank(std::string_view ranking, std::string_view rating, std::string_view wins,
                                         bool useWins) {
    Show(pvpRanking.Get(), true);
    SetText(pvpRankingPVPRatingNumber.Get(), Bold(ranking));
    ShowComponent(pvpScorePVPRatingNumber.Get(), true);
    SetText(pvpScorePVPRatingNumber.Get(), Bold(rating));
    ShowComponent(winCountWinRatingNumber.Get(), useWins);
    if (useWins) {
        SetText(winCountWinRatingNumber.Get(),
                LocalizationManager::LocalizeAndReplace("UI_Leaderboard_WinsCount", "${Wins}", Bold(wins)));
    }
}

// Shows dashes for rank and rating. The wins count is not touched, so after loading it stays
// hidden.
void LeaderboardMain::SetLeaderboardRankFailed() {
    Show(pvpRanking.Get(), true);
    SetText(pvpRankingPVPRatingNumber.Get(), Bold("-"));
    ShowComponent(pvpScorePVPRatingNumber.Get(), true);
    SetText(pvpScorePVPRatingNumber.Get(), Bold("-"));
}

void LeaderboardMain::SetScoreButtonsInteractable(bool interactable) {
    for (TSRButton* button :
         {btnMgrPlayerScores.Get(), btnMgrPlayerScoresBoth.Get(), btnMgrPlayerScoresWide.Get(),
          btnMgrPlayerScoresBothWide.Get(), btnMgrAllianceScores.Get(), btnMgrAllianceScoresBoth.Get(),
          btnMgrAllianceScoresWide.Get(), btnMgrAllianceScoresBothWide.Get(), btnMgrAvAOffensiveScores.Get(),
          btnMgrAvAOffensiveScoresWide.Get(), btnMgrAvAOperationScores.Get(), btnMgrAvAOperationScoresWide.Get()}) {
        SetInteractable(button, interactable);
    }
}

// Despite its name, scoresVisible only switches whether the score buttons can be pressed. The text
// is kept because SetShowRules needs it to decide whether the countdown appears.
void LeaderboardMain::SetTimeLeft(std::string_view text, bool scoresVisible, bool eventStarted) {
    SetScoreButtonsInteractable(scoresVisible);
    SetText(timeLeftTimeLeftLabel.Get(),
            LocalizationManager::Localize(eventStarted ? "UI_LeaderboardsMain_TimeToComplete"
                                                       : "UI_LeaderboardsMain_TimeTillNext"));
    timeLeftText = std::string(text);
    SetText(timeLeftTimeLeftCounterTimeLeft.Get(), text);
    Show(timeLeft.Get(), !text.empty() && showingRules && !isAvALeaderboard);
}

void LeaderboardMain::SetTotalScore(std::string_view target, float ratio) {
    targetScore = std::string(target);
    if (targetScore != "0") {
        const int percent = std::min(100, static_cast<int>(ratio * 100));
        SetText(totalScoreScorePercentCompletePercentComplete.Get(), std::to_string(percent) + "%");
    }
    Show(totalScore.Get(), showingRules && targetScore != "0");
}

// Switches between rules and prizes; the button of the side being shown is disabled. Visibility
// also depends on the stored countdown text, target score and kind of leaderboard, so the setters
// of those values repeat the same conditions and must stay in step with this one.
void LeaderboardMain::SetShowRules(bool rules) {
    showingRules = rules;
    SetInteractable(btnMgrRules.Get(), !rules);
    SetInteractable(btnMgrRulesWide.Get(), !rules);
    SetInteractable(btnMgrPrizes.Get(), rules);
    SetInteractable(btnMgrPrizesWide.Get(), rules);
    ShowComponent(prizesContainer.Get(), !rules);
    ShowComponent(leaderboardAwards.Get(), !rules);
    Show(prizeViewButton.Get(), !rules && showPrizeViewSwapButton);
    Show(totalScore.Get(), rules && targetScore != "0");
    const bool eventRules = rules && !isAvALeaderboard;
    for (SceneObject* object :
         {textFadeUpper.Get(), textFadeLower.Get(), bubble.Get(), leaderboardHeader.Get(), detailsBodyTxt.Get()}) {
        Show(object, eventRules);
    }
    Show(timeLeft.Get(), eventRules && !timeLeftText.empty());
    Show(AvARulesPanel.Get(), rules && isAvALeaderboard);
    RefreshOptInDisplay();
}

void LeaderboardMain::RefreshOptInDisplay() {
    // The alliance war's opt-in widgets read their state themselves when shown again.
    if (!isAvALeaderboard) {
        return;
    }
    for (SceneObject* display : {OptInDisplayPortrait.Get(), OptInDisplayLandscape.Get()}) {
        // Only a display that is already active is switched off and on; the inactive one must not
        // be brought up by a refresh.
        if (display && display->ActiveSelf()) {
            display->SetActive(false);
            display->SetActive(true);
        }
    }
}

void LeaderboardMain::OnJoinAllianceClicked() {
    StartSoundEvent("onJoinAllianceClicked");
    UIManager::TriggerTransition("AllianceView");
}

// --- The prize list ---

void LeaderboardMain::ShowPrizeList(bool shown) {
    ShowComponent(dynamicScrollingList.Get(), shown);
}

// Resets the container's pose, the list, the records and the row shading together, so a rebuilt
// list starts from its first shade again.
void LeaderboardMain::ClearPrizeInfo() {
    GoTo(prizesContainer.Get(), "Open");
    dynamicScrollingList->Restart();
    prizeItems.clear();
    lastBackgroundFrameUsed = "";
}

// An empty direction means no tier change is under way; the pager is redrawn for the tier it last
// aimed at.
void LeaderboardMain::ResetScrollerState() {
    scrollDirection = "";
    UpdateTierScroller(scrolledTier, tiers);
}

// Called once when new prizes are in and again when the In clip's event arrives, so each tier is
// shown from the same position.
void LeaderboardMain::RefreshScrollers() {
    if (scrollContentsScroller) {
        scrollContentsScroller->SetNormalizedPosition({1, 1});
    }
}

std::string LeaderboardMain::GetLeaderboardFrame(bool only, bool player) {
    return std::string(only ? "Only" : "") + (player ? "Player" : "Alliance");
}

// Whether swapping is possible does not hide the button; it only selects its frame, such as
// "OnlyPlayer" against "Player". The button itself is hidden just while the rules are showing.
void LeaderboardMain::SetDisplayPrizeSwapButton(bool swapPossible, bool showingPlayer, bool showTiers) {
    showPrizeViewSwapButton = true;
    showingPlayerPrizes = showingPlayer;
    GoTo(leaderboardAwards.Get(), showTiers ? "Tiered" : "Normal");
    GoTo(prizesScrollArea.Get(), showTiers ? "Tiered" : "Normal");
    GoTo(leaderboardAwardsTitle.Get(), showingPlayer ? "Player" : "Alliance");
    Show(prizeViewButton.Get(), !showingRules);
    Show(backgroundPlayer.Get(), showingPlayer);
    Show(backgroundAlliance.Get(), !showingPlayer);
    GoTo(prizeViewButtonButtonState.Get(), GetLeaderboardFrame(!swapPossible, showingPlayer));
    if (btnPrevTier) {
        btnPrevTier->AddListener(Action(this, &LeaderboardMain::OnScrollToPrevTier));
    }
    if (btnNextTier) {
        btnNextTier->AddListener(Action(this, &LeaderboardMain::OnScrollToNextTier));
    }
}

void LeaderboardMain::AddRewardsHeader(PlayerRewardType type, bool showScoreTargetAsRaid) {
    auto data = std::make_shared<PrizeHeaderData>(PrizeHeaderData{type, showScoreTargetAsRaid, false});
    prizeItems.emplace_back(data);
    dynamicScrollingList->AddItem(DynamicScrollingListRecycle::Item(Arg(data), typeid(PrizeHeaderData)));
}

void LeaderboardMain::AddTierSeparator(int tier, std::string_view description, bool showTierNumber) {
    // Without a description or a number the separator would be blank, so none is added.
    if (description.empty() && !showTierNumber) {
        return;
    }
    auto data = std::make_shared<TierSeparatorData>(TierSeparatorData{tier, std::string(description), showTierNumber});
    prizeItems.emplace_back(data);
    dynamicScrollingList->AddItem(DynamicScrollingListRecycle::Item(Arg(data), typeid(TierSeparatorData)));
}

void LeaderboardMain::AddRewardTier(const LeaderboardRewardTierData& record) {
    // Each record is copied into shared ownership, because the caller's row is a local that is
    // gone before the list binds it. The shared pointer's type is also what BindPrizeElement tests
    // for.
    auto data = std::make_shared<LeaderboardRewardTierData>(record);
    prizeItems.emplace_back(data);
    dynamicScrollingList->AddItem(DynamicScrollingListRecycle::Item(Arg(data), typeid(LeaderboardRewardTierData)));
}

void LeaderboardMain::AddRewardTier(const LeaderboardRewardTierWithExtraTextData& record) {
    auto data = std::make_shared<LeaderboardRewardTierWithExtraTextData>(record);
    prizeItems.emplace_back(data);
    dynamicScrollingList->AddItem(
        DynamicScrollingListRecycle::Item(Arg(data), typeid(LeaderboardRewardTierWithExtraTextData)));
}

// Moves on to the next shade and returns it, so it is to be called once for each row bound. From
// empty it gives light, then dark, then light again; the alliance shades are tested too, so the
// alternation holds for both prize views.
std::string LeaderboardMain::GetLastBackgroundFrameUsed() {
    const bool light = lastBackgroundFrameUsed.empty() || lastBackgroundFrameUsed == LeaderboardRewardTier::DarkBG ||
                       lastBackgroundFrameUsed == LeaderboardRewardTier::DarkBG_Alliance;
    if (showingPlayerPrizes) {
        lastBackgroundFrameUsed = light ? LeaderboardRewardTier::LightBG : LeaderboardRewardTier::DarkBG;
    } else {
        lastBackgroundFrameUsed =
            light ? LeaderboardRewardTier::LightBG_Alliance : LeaderboardRewardTier::DarkBG_Alliance;
    }
    return lastBackgroundFrameUsed;
}

// Fills an element that the list provides according to the type of its record. An element without
// the expected component is left as it is.
void LeaderboardMain::BindPrizeElement(SceneObject& element, const Arg& item) {
    if (item.Is<HeaderPtr>()) {
        PrizeHeader* header = element.GetComponent<PrizeHeader>();
        if (!header) {
            return;
        }
        const PrizeHeaderData& data = *item.Get<HeaderPtr>();
        header->InitButton({this, &LeaderboardMain::OnJoinAllianceClicked});
        // Sets up one header. Without a button value the button's state is left alone, and an
        // empty subheading leaves the description alone.
        const auto set = [&](std::string_view frame, std::optional<bool> button, std::string_view heading,
                             std::string_view subheading) {
            GoTo(header->Animator(), frame);
            if (button) {
                header->buttonEnabled(*button);
            }
            header->label(LocalizationManager::Localize(heading));
            if (!subheading.empty()) {
                header->description(LocalizationManager::Localize(subheading));
            }
        };
        constexpr std::string_view P = "UI_LeaderboardsMain_PrizeSeparator_";
        const auto token = [&](std::string_view rest) { return std::string(P) + std::string(rest); };
        switch (data.rewardType) {
            case PlayerRewardType::ProgressScore:
            case PlayerRewardType::ProgressWins:
            case PlayerRewardType::ProgressWinsOrScore:
                set("Rewards", false, token("Progression_Heading"), token("Progression_Subheading"));
                break;
            case PlayerRewardType::ProgressScoreTarget:
                if (data.showScoreTargetAsRaid) {
                    set("Rewards", false, token("ScoreTargetRaid_Heading"), token("ScoreTargetRaid_Subheading"));
                } else {
                    set("Rewards", false, token("ScoreTarget_Heading"), token("ScoreTarget_Subheading"));
                }
                break;
            case PlayerRewardType::FinalRank:
                set("Rewards", false, token("Placement_Heading"), token("Placement_Subheading"));
                break;
            case PlayerRewardType::FinalAllianceRank:
                // This is the one header that depends on membership: without an alliance it
                // becomes an invitation whose button leads to OnJoinAllianceClicked.
                if (hasAlliance) {
                    set("Rewards", false, token("Placement_Heading"), token("Placement_Subheading_Alliance"));
                } else {
                    set("AllianceUpsell", true, token("Placement_Heading"), "");
                }
                break;
            case PlayerRewardType::SinglePlayerScoreTarget:
                set("Rewards", false, token("ScoreTarget_Heading"), token("SinglePlayerScoreTarget_Subheading"));
                break;
            case PlayerRewardType::FinalAttackStaminaUsed:
                set("Rewards", std::nullopt, token("AttackStaminaUsed_Heading"), token("AttackStamina_Subheading"));
                break;
            case PlayerRewardType::FinalDefenseStaminaUsed:
                set("Rewards", std::nullopt, token("DefenseStaminaUsed_Heading"), token("DefenseStamina_Subheading"));
                break;
            case PlayerRewardType::FinalControlledSegments:
                set("Rewards", std::nullopt, token("FinalSegmentControl_Heading"), token("SegmentControl_Subheading"));
                break;
            default: break;
        }
    } else if (item.Is<SeparatorPtr>()) {
        if (TierSeparator* separator = element.GetComponent<TierSeparator>()) {
            const TierSeparatorData& data = *item.Get<SeparatorPtr>();
            separator->Init(data.tier, data.description, data.showTierNumber);
        }
    } else if (item.Is<RowPtr>() || item.Is<ExtraRowPtr>()) {
        // Both kinds of row are brought to the wider record, so shade, box and comics are handled
        // once and only Init differs.
        const bool extra = item.Is<ExtraRowPtr>();
        const LeaderboardRewardTierWithExtraTextData data =
            extra ? *item.Get<ExtraRowPtr>() : static_cast<LeaderboardRewardTierWithExtraTextData>(*item.Get<RowPtr>());
        const std::string shade = GetLastBackgroundFrameUsed();
        // The box is for mixed rows only, those with currency as well as ordinary comics.
        const bool box = data.containsCurrency && data.containsComics;
        if (extra) {
            if (auto* row = element.GetComponent<LeaderboardRewardTierWithExtraText>()) {
                row->Init(leaderboardType, data.targetText, data.currencies, box, data.earned, shade,
                          data.currentRewardsAreProgression, data.extraText);
            }
        } else if (auto* row = element.GetComponent<LeaderboardRewardTier>()) {
            row->Init(leaderboardType, data.targetText, data.currencies, box, data.earned, shade,
                      data.currentRewardsAreProgression);
        }
        // The comics of both kinds of row are added through this component, after Init has set up
        // the row.
        if (auto* row = element.GetComponent<LeaderboardRewardTier>()) {
            row->RefreshScroller();
            for (const auto& config : data.rewardTier) {
                row->AddComicReward(config);
            }
        }
    }
}

// --- The tier pager ---

void LeaderboardMain::UpdateTierScroller(int tier, int tierCount) {
    SetText(leaderboardAwardsTierSelectTierLabelLabel.Get(),
            LocalizationManager::LocalizeAndReplace("UI_Leaderboards_TieredRewards_TierName", "${Tier}",
                                                    std::to_string(tier + 1)));
    ShowComponent(btnPrevTier.Get(), tier != 0);
    ShowComponent(btnNextTier.Get(), tier < tierCount - 1);
    scrolledTier = tier;
}

void LeaderboardMain::PrizesUpdated(int tier, int tierCount) {
    RefreshScrollers();
    tiers = tierCount;
    UpdateTierScroller(tier, tierCount);
}

// Starts a tier change but does not load anything: it plays the Out clip and stores the target,
// which OnTierScrolledOut passes to SwitchTier. Steps beyond the first or last tier are ignored.
void LeaderboardMain::DirectionalScrollToTier(int step, std::string_view direction) {
    const int target = scrolledTier + step;
    if (target < 0 || target >= tiers) {
        return;
    }
    // A direction still set means that an earlier change has not finished. The pager then catches
    // up with that target first: two quick steps from tier 0 show tier 1 in the pager and go on to
    // tier 2.
    if (!scrollDirection.empty()) {
        UpdateTierScroller(scrolledTier, tiers);
    }
    if (prizesContainer) {
        prizesContainer->GotoAndPlayByLabel("Out" + std::string(direction));
    }
    scrolledTier = target;
    scrollDirection = std::string(direction);
}

void LeaderboardMain::OnScrollToNextTier() {
    DirectionalScrollToTier(1, "RtoL");
}

void LeaderboardMain::OnScrollToPrevTier() {
    DirectionalScrollToTier(-1, "LtoR");
}

void LeaderboardMain::OnTierScrolledOut() {
    // The tier is read only now, so when the player has stepped on in the meantime, the latest
    // target is loaded.
    SwitchTier(scrolledTier);
}

// Plays the In clip that matches the Out clip, such as "InRtoL" after "OutRtoL". The direction is
// cleared only afterwards, as the label needs it, and that marks the change as finished.
void LeaderboardMain::ResumeScroll() {
    if (prizesContainer) {
        prizesContainer->GotoAndPlayByLabel("In" + scrollDirection);
    }
    scrollDirection = "";
}

void LeaderboardMain::OnTierScrollComplete() {
    RefreshScrollers();
}

void LeaderboardMain::OnSwapPrizeViewClicked() {
    SwapPrizeView();
}

}  // namespace tsr
