/*
 * Drives the leaderboard screen: it picks the leaderboard to show, keeps the countdown current,
 * fetches the total score and turns reward specs into prize rows. OnLoad settles on the alliance
 * war or on one event's guid; an empty leaderboardGuid with isAvALeaderboard set stands for the
 * war. Results reach the widgets through View(). The total score arrives later through a delegate,
 * which ends the loading transition, while Update polls the clock and the alliance flag in
 * GameStateData. SetPrizeInfo rebuilds the prize list from scratch, and tier changes, swaps and
 * alliance changes go through it.
 */
#include "screens/alliance/leaderboards/ui_leaderboard_main.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/common/kelm_utilities.h"
#include "app/game_app.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/event_display_manager.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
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
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "rewards/reward_spec.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/rewards/leaderboard_reward_widgets.h"

namespace tsr {

TSR_TYPE(UILeaderboardMain, Window) {}

TSR_TYPE(LeaderboardMain, UILeaderboardMain) {
    TSR_METHOD(OnBackClicked);
    // The events manager sends the player's rank by these names.
    TSR_METHOD(SetLeaderboardRank);
    TSR_METHOD(SetLeaderboardRankLoading);
    TSR_METHOD(SetLeaderboardRankFailed);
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
    // Marked optional together with the two opt-in displays, so code that touches these references
    // has to cope with one that was not bound.
    TSR_FIELD(btnPrevTier).Optional();
    TSR_FIELD(btnNextTier).Optional();
    TSR_FIELD(OptInDisplayPortrait).Optional();
    TSR_FIELD(OptInDisplayLandscape).Optional();
    TSR_METHOD(OnJoinAvAEventPressed);
    TSR_METHOD(OnWithdrawAvAEventPressed);
    TSR_METHOD(OnHelpCenterButtonPressed);
}

namespace {

using SpecList = std::vector<std::shared_ptr<RewardSpec>>;

// SetPrizeInfo looks for this exact text among the displayFlags of the spec that opens a new
// reward type; a match passes raid = true to that header.
constexpr char kRaidFlag[] = "display_score_target_as_raid";

// A default-constructed DateTime marks a time that was not set, which UpdateTimeLeft must tell
// apart from a real start or end.
bool IsSet(DateTime time) {
    return time != DateTime();
}

// Falls back to an empty name when the loader or its player data is absent; OnLoad and FindChapter
// both treat that as no chapter selected.
std::string SelectedChapterName() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    const PlayerData* player = loader ? loader->GetPlayerData() : nullptr;
    return player ? player->GetChapterName() : "";
}

const Chapter* FindChapter(std::string_view name) {
    const MissionManager* missions = MissionManager::GetInstance();
    return missions && !name.empty() ? missions->GetChapter(name) : nullptr;
}

// Prefers the current record and turns to the expired one when that is null or invalid, so a
// finished event can still show its prizes. The fallback is not validated here, which is why
// callers test both the pointer and IsValid().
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

// A currency comic stands for the currencies that selling one copy yields, hence the count of 1.
std::vector<Currency> SaleCurrencies(const ComicBaseData& comic) {
    std::vector<Currency> currencies;
    for (const auto& [type, amount] : comic.GetSellResultCurrencies(1)) {
        currencies.push_back(Currency{type, amount});
    }
    return currencies;
}

}  // namespace

// The target is filled by position, so this list has to follow the field order of
// LeaderboardRewardTierWithExtraTextData. The empty string is extraText, which SetPrizeInfo sets
// afterwards. Swapping two of the neighbouring bools would still compile.
LeaderboardMain::LeaderboardRewardTierData::operator LeaderboardRewardTierWithExtraTextData() const {
    return {rewardTier,       targetText,     "",         earned,
            containsCurrency, containsComics, currencies, currentRewardsAreProgression};
}

// --- The logic ---

void UILeaderboardMain::OnCreate() {
    UILeaderboardsBase::OnCreate();
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Drops a change flagged before this window was created; otherwise the first Update would
        // react to it.
        state->UILeaderboardAllianceChanged = false;
    }
}

void UILeaderboardMain::OnLoad() {
    UILeaderboardsBase::OnLoad();
    // An empty optional differs from a cached empty text, so the next UpdateTimeLeft call reaches
    // the view even if it has no time to show.
    timeLeftCache.reset();
    const std::string chapterId = SelectedChapterName();
    if (chapterId.empty()) {
        UIManager::SetCondition("BackToMainMenu", true);
    }
    if (ComicPackManager* packs = ComicPackManager::GetInstance(); packs && packs->HasInitializedOffers()) {
        packs->RefreshTimedOffers();
    }
    GameStateData* state = GameStateData::GetInstance();
    const Chapter* chapter = FindChapter(chapterId);
    if (chapter && chapter->isAllianceVsAlliance) {
        // The empty guid together with isAvALeaderboard makes SetPrizeInfo read the operation
        // schedule instead of a leaderboard.
        leaderboardGuid = "";
        focusedTier = 0;
        isAvALeaderboard = true;
    } else {
        // A guid already in GameStateData wins over the one found from the chapter. If neither
        // source gives one, the screen goes back and returns before LoadTotalScore or
        // SetLeaderboardInfo runs.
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
        followedChapter = leaderboards_base::RunningEventChapter(leaderboardGuid);
        isAvALeaderboard = false;
        const std::shared_ptr<Leaderboard> board = LookUpLeaderboard(leaderboardGuid);
        // A valid board with a tier of its own decides the focus. At -1 it has none, and the tier
        // kept in GameStateData is used, or 0 without state. With board->tier at 2, the prizes
        // open on tier 2 whatever the state holds.
        focusedTier = board && board->IsValid() && board->tier != -1 ? board->tier
                                                                     : (state ? state->eventOffsetSelectPopupTier : 0);
        LoadTotalScore();
        // Loading ends when OnTotalScoreReceived triggers Loaded or LoadFailed. The war branch
        // requests no total here and so starts no loading transition.
        UIManager::TriggerTransition(LeaderboardsMainLoading);
    }
    UILeaderboardsBase::SetLeaderboardInfo();
    View().SetShowRules(state && state->leaderboardsMainShowRules);
}

void UILeaderboardMain::Update() {
    // Once TakeNextRun succeeds, the countdown, total score and info are renewed much as in
    // OnLoad, without reopening the window. The guid is stored as well because OnLoad reads it
    // from GameStateData.
    if (TakeNextRun()) {
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->leaderboardsMainLeaderboardGuid = leaderboardGuid;
        }
        timeLeftCache.reset();
        LoadTotalScore();
        UIManager::TriggerTransition(LeaderboardsMainLoading);
        UILeaderboardsBase::SetLeaderboardInfo();
    }
    UpdateTimeLeft();
    if (GameStateData* state = GameStateData::GetInstance(); state && state->UILeaderboardAllianceChanged) {
        HandleAllianceChanged();
        state->UILeaderboardAllianceChanged = false;
    }
}

// Prizes are rebuilt only when the rules are not on show, because SetPrizeInfo ends by making the
// prize list visible. A missing client and an absent or empty alliance guid both count as having
// no alliance.
void UILeaderboardMain::HandleAllianceChanged() {
    if (!AllianceWindowOpen()) {
        return;
    }
    const GameClient* client = GameClient::GetInstance();
    View().hasAlliance = client && !client->GetCurrentAllianceGuid().value_or("").empty();
    const GameStateData* state = GameStateData::GetInstance();
    if (!state || !state->leaderboardsMainShowRules) {
        SetPrizeInfo(leaderboardGuid);
    }
}

void UILeaderboardMain::OnReleasedToPool() {
    // The total score delegate points at this object, so it is cleared before the window is
    // pooled; a late answer could otherwise trigger transitions for a closed screen.
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->ClearRefreshLeaderboardRankDelegate();
        events->ClearLeaderboardTotalScoreDelegate();
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        // OnLoad reads the rules flag and the guid from GameStateData, so leftovers would decide
        // what the next opening shows.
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

// Both outcomes trigger a transition, so the loading state ends on failure as well. On success the
// score is written first and is in place when Loaded fires.
void UILeaderboardMain::OnTotalScoreReceived(bool success, int64_t total, int64_t target) {
    if (success) {
        UpdateTotalScore(total, target);
        UIManager::TriggerTransition("Loaded");
    } else {
        UIManager::TriggerTransition("LoadFailed");
    }
}

float UILeaderboardMain::CompletionRatio(int64_t total, int64_t target) {
    const float targetValue = static_cast<float>(target);
    const float shown = std::min(static_cast<float>(total), targetValue);
    // Tested before the comparison below, since a total of 0 against a target of 0 would otherwise
    // count as complete.
    if (target == 0) {
        return 0;
    }
    // The full case is decided on the integers, which a float may not hold exactly beyond 2^24.
    // For example, 50 of 200 gives 0.25 and 250 of 200 gives 1.0.
    return total >= target ? 1.0F : shown / targetValue;
}

void UILeaderboardMain::UpdateTotalScore(int64_t total, int64_t target) {
    if (ptargetScore >= 1) {
        View().SetTotalScore(target, CompletionRatio(total, target));
    }
}

// Before startTime the text counts down to the start; afterwards it counts down to endTime if one
// is set; with no end the text is empty and started stays false. Fractions of a second are cut, so
// 90.7 seconds are passed on as 90.
void UILeaderboardMain::UpdateTimeLeft() {
    const DateTime now = GameClient::GetCurrentServerTime();
    std::string text;
    bool started = false;
    bool scoresVisible = false;
    if (IsSet(startTime) && startTime > now) {
        text = KelmUtilities::TimeToString(static_cast<int64_t>(std::trunc((startTime - now).TotalSeconds())));
    } else {
        started = IsSet(endTime);
        if (started) {
            text = KelmUtilities::TimeToString(static_cast<int64_t>(std::trunc((endTime - now).TotalSeconds())));
        }
        scoresVisible = true;
        // An event whose valid board lists leaderboardOffsets keeps its scores hidden. The war
        // skips this check because it has no guid to look up.
        if (!isAvALeaderboard) {
            const std::shared_ptr<Leaderboard> board = LookUpLeaderboard(leaderboardGuid);
            if (board && board->IsValid() && !board->leaderboardOffsets.empty()) {
                scoresVisible = false;
            }
        }
    }
    // Update calls this each time it runs, but the view is told only when the text differs from
    // the last one sent.
    if (timeLeftCache && *timeLeftCache == text) {
        return;
    }
    timeLeftCache = text;
    View().SetTimeLeft(text, scoresVisible, started);
}

// The kind of list and its guid are stored before the transition is triggered, so they are in
// place when the list loads. The two war lists pass an empty guid.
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

void UILeaderboardMain::ShowAvAOffensiveScore() {
    OpenList(LeaderboardListState::AvAOffensive, "");
}

void UILeaderboardMain::ShowAvAOperationScore() {
    OpenList(LeaderboardListState::AvAOperation, "");
}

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

// Redraws the opt-in display whether the request succeeded or failed, so the arguments are not
// needed. Joining and withdrawing share this callback.
void UILeaderboardMain::OnOptInChanged(bool, const ChangeOptInResult*, int64_t) {
    View().RefreshOptInDisplay();
}

void UILeaderboardMain::OnHelpCenterButtonPressed() {
    GameApp::OpenURL(GameSettingsManager::settings().GetAllianceVsAllianceHelpURL());
}

// Turns the three-way result into the strict less-than that sorting needs. Equal prizes give false
// both ways, and the stable sort then keeps their incoming order.
bool UILeaderboardMain::LeaderboardPrizeComparator(const RewardSpec& a, const RewardSpec& b) {
    return Leaderboard::LeaderboardPrizeComparator::Compare(a, b) < 0;
}

// The flip is only a request: SetPrizeInfo sets displayPlayerRewards again unless both lists hold
// prizes.
void UILeaderboardMain::SwapPrizeView() {
    displayPlayerRewards = !displayPlayerRewards;
    SetPrizeInfo(leaderboardGuid);
}

// Accepts 0 up to one less than the number of non-placeholder tiers: with 3 tiers, 0 to 2 pass and
// 3 is ignored. An ignored tier leaves focus, list and scroll as they are. The scroll resumes
// after the rebuild, when the new rows are in place.
void UILeaderboardMain::SwitchTier(int tier) {
    const std::shared_ptr<Leaderboard> board = LookUpLeaderboard(leaderboardGuid);
    if (tier >= 0 && board && board->IsValid() && tier < board->GetNumNonPlaceholderTiers()) {
        focusedTier = tier;
        SetPrizeInfo(leaderboardGuid);
        View().ResumeScroll();
    }
}

// Finds the prize source, clears the view, chooses the player or alliance list, sorts it, settles
// earned progression rewards, then emits separators, headers and rows. The last step depends on
// the sort, since it adds a separator or header when tier or type differs from the row before.
void UILeaderboardMain::SetPrizeInfo(std::string_view guid) {
    LeaderboardMain& view = View();
    EventsManager* events = EventsManager::GetInstance();
    bool hasSource = false;
    SpecList playerPrizes, alliancePrizes;
    std::vector<LeaderboardTier> tierRecords;
    int tierCount = 0;
    if (guid.empty() && isAvALeaderboard) {
        // Set even when there is no schedule, so the war then ends with an empty list on show
        // rather than a hidden one.
        hasSource = true;
        if (const std::shared_ptr<OperationSchedule> schedule =
                events ? events->GetAllianceVsAllianceInfo() : nullptr) {
            playerPrizes = schedule->playerRewards;
            alliancePrizes = schedule->allianceRewards;
        }
    } else if (const std::shared_ptr<Leaderboard> board = LookUpLeaderboard(guid);
               board && board->IsValid() && (focusedTier != -1 || board->tiers.empty())) {
        // A board with tiers gets here only with a focused tier; one without tiers may have
        // focusedTier at -1.
        hasSource = true;
        playerPrizes = board->rewards;
        alliancePrizes = board->allianceRewards;
        tierRecords = board->tiers;
        tierCount = board->GetNumNonPlaceholderTiers();
    }
    // The list is hidden while it is rebuilt and shown again at the end; the early return below
    // leaves it hidden.
    view.ShowPrizeList(false);
    view.ClearPrizeInfo();
    if (!hasSource) {
        view.SetDisplayPrizeSwapButton(false, displayPlayerRewards, false);
        view.PrizesUpdated(focusedTier, 0);
        return;
    }
    bool swap = false;
    // If just one list is filled, it is shown without a swap. Two empty lists fall back to the
    // player view, and two filled ones keep the current choice and offer the swap.
    if (playerPrizes.empty() != alliancePrizes.empty()) {
        displayPlayerRewards = !playerPrizes.empty();
    } else if (playerPrizes.empty()) {
        displayPlayerRewards = true;
    } else {
        swap = true;
    }
    view.SetDisplayPrizeSwapButton(swap, displayPlayerRewards, !tierRecords.empty());

    SpecList specs = displayPlayerRewards ? playerPrizes : alliancePrizes;
    // The comparator call and the loops below dereference the entries, so null ones have to go
    // first.
    std::erase(specs, nullptr);
    engine::StableSort(specs, [](const auto& a, const auto& b) { return LeaderboardPrizeComparator(*a, *b); });

    // A progression reward counts as earned when a higher one of its type already is. The war's prizes name their own
    // leaderboard; an event's are those of the run shown.
    const auto leaderboardOf = [&](const RewardSpec& spec) -> std::string_view {
        return guid.empty() ? std::string_view(spec.leaderboardGuid) : guid;
    };
    const auto recentlyEarned = [&](const RewardSpec& spec) {
        return events && events->HasRecentlyEarnedProgressionReward(leaderboardOf(spec), spec.guid);
    };
    // First pass: the highest recently earned threshold for each reward type, taken across tiers
    // and before the focus filter. Starting at -1 lets a threshold of 0 count.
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
        // With thresholds 100, 200 and 300 of one type and 200 earned, 100 is marked and 300 is
        // not. This pass runs before the rows are built because row.earned asks recentlyEarned
        // again.
        if (auto it = highestEarned.find(spec->rewardType);
            it != highestEarned.end() && spec->threshold <= it->second) {
            if (events) {
                events->MarkProgressionRewardEarned(leaderboardOf(*spec), spec->guid, false);
            }
        }
    }

    // These carry state from one emitted row to the next. Because they start at Generic and -1, a
    // leading Generic reward gets no header and leading untiered rewards get no separator.
    PlayerRewardType lastType = PlayerRewardType::Generic;
    int lastTier = -1;
    int lastSeparatorTier = -1;
    int previousThreshold = 0;
    for (const auto& spec : specs) {
        if (spec->rewardIDs.empty()) {
            continue;
        }
        // A new type or tier starts its own sequence, so a threshold from the previous group must
        // not reach its target text.
        if (spec->rewardType != lastType || spec->tier != lastTier) {
            previousThreshold = 0;
        }
        // A spec with tier -1 belongs to no tier and passes whichever one is focused; a focus of
        // -1 filters nothing.
        if (focusedTier != -1 && spec->tier != -1 && spec->tier != focusedTier) {
            continue;
        }
        LeaderboardMain::LeaderboardRewardTierData row;
        // This first walk over the ids classifies the row as a whole, because the widget loop
        // further down must know whether an ordinary comic appears anywhere in it. Ids that are
        // empty or have no comic data count for neither kind.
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
        if (spec->tier != lastSeparatorTier) {
            if (spec->tier >= 0) {
                // The war has no tier records, and the index is checked against their number, so a
                // tier without a record gets an empty description.
                const std::string description =
                    spec->tier < static_cast<int>(tierRecords.size()) ? tierRecords[spec->tier].rewardDetail : "";
                view.AddTierSeparator(spec->tier, description, !tierRecords.empty());
            }
            lastSeparatorTier = spec->tier;
        }
        if (spec->rewardType != lastType) {
            const bool raid = std::ranges::find(spec->displayFlags, kRaidFlag) != spec->displayFlags.end();
            view.AddRewardsHeader(spec->rewardType, raid);
        }
        std::erase_if(row.currencies, [](const Currency& currency) { return currency.GetAmount() == 0; });
        for (size_t i = 0; i < spec->rewardIDs.size(); ++i) {
            const std::string& id = spec->rewardIDs[i];
            // The amounts run parallel to rewardIDs but may be fewer: with three ids and one
            // amount, the first id gets it and the other two use kNoAmountOverride.
            const int amount = i < spec->dynamicRewardAmounts.size() ? spec->dynamicRewardAmounts[i]
                                                                     : ComicWidgetSmallConfig::kNoAmountOverride;
            const ComicBaseData* comic = id.empty() ? nullptr : ComicManager::GetComicBaseData(id, true);
            // In a mixed row the currency comics get no widget, as row.currencies already carries
            // them; in a row of currency alone they do.
            if (!comic || (row.containsComics && comic->IsACurrencyComic())) {
                continue;
            }
            row.rewardTier.push_back(std::make_shared<ComicWidgetSmallConfig>(comic, id, amount));
        }
        row.targetText = spec->GetTargetText(previousThreshold);
        row.earned = spec->progressionReward && recentlyEarned(*spec);
        row.currentRewardsAreProgression = !EnumUtils::IsPlacementReward(spec->rewardType);
        if (spec->additionalReward.empty()) {
            view.AddRewardTier(row);
        } else {
            LeaderboardMain::LeaderboardRewardTierWithExtraTextData extra = row;
            extra.extraText = LocalizationManager::Localize(spec->additionalReward);
            view.AddRewardTier(extra);
        }
        lastType = spec->rewardType;
        // Only the two final-rank types pass their threshold on: a row at 10 hands 10 to
        // GetTargetText for the next row of its type and tier. Rows of other types get 0.
        if (lastType == PlayerRewardType::FinalRank || lastType == PlayerRewardType::FinalAllianceRank) {
            previousThreshold = spec->threshold;
        }
        lastTier = spec->tier;
    }
    view.ShowPrizeList(true);
    // Comes last, when the rows are in place; tierCount is still 0 for the war.
    view.PrizesUpdated(focusedTier, tierCount);
}

}  // namespace tsr
