/*
 * Fills the leaderboard window's scrolling prize list and turns its pages between reward tiers.
 * The Add methods queue headers, separators and reward rows as shared data, and BindPrizeElement
 * draws whichever item an element is to show. A page turn has two halves: DirectionalScrollToTier
 * plays an Out clip and OnTierScrolledOut asks for the new tier, then ResumeScroll plays the
 * matching In clip. The halves share scrolledTier and scrollDirection, while
 * lastBackgroundFrameUsed carries the shading from one bound row to the next.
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
#include "screens/alliance/leaderboards/leaderboard_screen_detail.h"
#include "screens/rewards/leaderboard_reward_widgets.h"

namespace tsr {

using namespace leaderboards::detail;

namespace {

using HeaderPtr = std::shared_ptr<LeaderboardMain::PrizeHeaderData>;
using SeparatorPtr = std::shared_ptr<LeaderboardMain::TierSeparatorData>;
using RowPtr = std::shared_ptr<LeaderboardMain::LeaderboardRewardTierData>;
using ExtraRowPtr = std::shared_ptr<LeaderboardMain::LeaderboardRewardTierWithExtraTextData>;

}  // namespace

// --- The prize list ---

void LeaderboardMain::ShowPrizeList(bool shown) {
    ShowComponent(dynamicScrollingList.Get(), shown);
}

// Empties the list before a new set of prizes is added. The shade memory is cleared with it, so
// the first reward row bound afterwards is light, whatever the old list ended on.
void LeaderboardMain::ClearPrizeInfo() {
    GoTo(prizesContainer.Get(), "Open");
    dynamicScrollingList->Restart();
    prizeItems.clear();
    lastBackgroundFrameUsed = "";
}

// Forgets a pending scroll direction and redraws the pager from the stored tier and count; the
// tier itself does not change.
void LeaderboardMain::ResetScrollerState() {
    scrollDirection = "";
    UpdateTierScroller(scrolledTier, tiers);
}

void LeaderboardMain::RefreshScrollers() {
    if (scrollContentsScroller) {
        scrollContentsScroller->SetNormalizedPosition({1, 1});
    }
}

// Builds one of four frame names. SetDisplayPrizeSwapButton passes the negated swapPossible as
// `only`, so a player view that cannot be swapped gives "OnlyPlayer", and an alliance view that
// can gives "Alliance".
std::string LeaderboardMain::GetLeaderboardFrame(bool only, bool player) {
    return std::string(only ? "Only" : "") + (player ? "Player" : "Alliance");
}

void LeaderboardMain::SetDisplayPrizeSwapButton(bool swapPossible, bool showingPlayer, bool showTiers) {
    // SetShowRules reads this flag, so from here on the swap button comes back whenever the prizes
    // tab is opened.
    showPrizeViewSwapButton = true;
    showingPlayerPrizes = showingPlayer;
    GoTo(leaderboardAwards.Get(), showTiers ? "Tiered" : "Normal");
    GoTo(prizesScrollArea.Get(), showTiers ? "Tiered" : "Normal");
    GoTo(leaderboardAwardsTitle.Get(), showingPlayer ? "Player" : "Alliance");
    // Prizes may be set while the rules are open; the button then stays hidden until SetShowRules
    // turns back to the prizes.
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

// The same shared object goes into prizeItems and into the list. The typeid picks the template
// registered in OnCreate, while BindPrizeElement tests for the shared pointer type, so the two
// must be changed together.
void LeaderboardMain::AddRewardsHeader(PlayerRewardType type, bool showScoreTargetAsRaid) {
    auto data = std::make_shared<PrizeHeaderData>(PrizeHeaderData{type, showScoreTargetAsRaid, false});
    prizeItems.emplace_back(data);
    dynamicScrollingList->AddItem(DynamicScrollingListRecycle::Item(Arg(data), typeid(PrizeHeaderData)));
}

void LeaderboardMain::AddTierSeparator(int tier, std::string_view description, bool showTierNumber) {
    // A separator with neither text nor number would be a blank row, so none is added. An empty
    // description with showTierNumber set still gets one.
    if (description.empty() && !showTierNumber) {
        return;
    }
    // The description is copied because the row may be bound later, when the caller's view is no
    // longer valid.
    auto data = std::make_shared<TierSeparatorData>(TierSeparatorData{tier, std::string(description), showTierNumber});
    prizeItems.emplace_back(data);
    dynamicScrollingList->AddItem(DynamicScrollingListRecycle::Item(Arg(data), typeid(TierSeparatorData)));
}

// Takes a copy of the record, so the caller may change or drop its own afterwards.
void LeaderboardMain::AddRewardTier(const LeaderboardRewardTierData& record) {
    auto data = std::make_shared<LeaderboardRewardTierData>(record);
    prizeItems.emplace_back(data);
    dynamicScrollingList->AddItem(DynamicScrollingListRecycle::Item(Arg(data), typeid(LeaderboardRewardTierData)));
}

// Stored under its own type, since that selects the template with the extra text and the
// ExtraRowPtr branch in BindPrizeElement.
void LeaderboardMain::AddRewardTier(const LeaderboardRewardTierWithExtraTextData& record) {
    auto data = std::make_shared<LeaderboardRewardTierWithExtraTextData>(record);
    prizeItems.emplace_back(data);
    dynamicScrollingList->AddItem(
        DynamicScrollingListRecycle::Item(Arg(data), typeid(LeaderboardRewardTierWithExtraTextData)));
}

// Despite its name, this moves the shading on by one step and returns the new shade, so it must be
// called once per reward row. After a clear, the player view yields LightBG, DarkBG, LightBG and
// so on.
std::string LeaderboardMain::GetLastBackgroundFrameUsed() {
    // Both dark variants count here, so the alternation holds across a change of view: after
    // DarkBG, the alliance view goes on with LightBG_Alliance. An empty name counts as dark, which
    // makes the first row light.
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

// Called through the delegate given to the list's Setup in OnCreate. The stored pointer type
// decides how the element is drawn, and an element without the expected component is left as it
// is.
void LeaderboardMain::BindPrizeElement(SceneObject& element, const Arg& item) {
    if (item.Is<HeaderPtr>()) {
        PrizeHeader* header = element.GetComponent<PrizeHeader>();
        if (!header) {
            return;
        }
        const PrizeHeaderData& data = *item.Get<HeaderPtr>();
        // The button is wired on every header, but is enabled only for the alliance offer below.
        header->InitButton({this, &LeaderboardMain::OnJoinAllianceClicked});
        // An empty optional leaves the button's state alone, and an empty subheading leaves the
        // description text alone.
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
        // Tokens are this prefix plus a suffix: token("Placement_Heading") gives
        // "UI_LeaderboardsMain_PrizeSeparator_Placement_Heading".
        constexpr std::string_view P = "UI_LeaderboardsMain_PrizeSeparator_";
        const auto token = [&](std::string_view rest) { return std::string(P) + std::string(rest); };
        switch (data.rewardType) {
            case PlayerRewardType::ProgressScore:
            case PlayerRewardType::ProgressWins:
            case PlayerRewardType::ProgressWinsOrScore:
                set("Rewards", false, token("Progression_Heading"), token("Progression_Subheading"));
                break;
            case PlayerRewardType::ProgressScoreTarget:
                // One reward type with two wordings: the flag stored by AddRewardsHeader picks the
                // raid texts.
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
                // Without an alliance the header turns into an offer to join one, and its button
                // leads to OnJoinAllianceClicked.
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
            // A reward type not listed leaves the header's frame and texts untouched, so a new
            // type needs its own case here.
            default: break;
        }
    } else if (item.Is<SeparatorPtr>()) {
        if (TierSeparator* separator = element.GetComponent<TierSeparator>()) {
            const TierSeparatorData& data = *item.Get<SeparatorPtr>();
            separator->Init(data.tier, data.description, data.showTierNumber);
        }
    } else if (item.Is<RowPtr>() || item.Is<ExtraRowPtr>()) {
        const bool extra = item.Is<ExtraRowPtr>();
        // Both kinds of row are brought to the wider type so that the shared fields are read in
        // one way. For a plain row, extraText is not used.
        const LeaderboardRewardTierWithExtraTextData data =
            extra ? *item.Get<ExtraRowPtr>() : static_cast<LeaderboardRewardTierWithExtraTextData>(*item.Get<RowPtr>());
        // Taken once per bound row, before the branches, because each call moves the shading on.
        const std::string shade = GetLastBackgroundFrameUsed();
        // True only when a tier holds both currency and comics; either one alone gives false.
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
        // Runs for both kinds of row, so an extra-text element must also answer to
        // LeaderboardRewardTier for its comics to be added.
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
    // Tiers count from zero inside and from one on screen. For tier 0 of 3 the label is given 1,
    // the previous arrow is hidden and the next one shown; with a single tier both arrows are
    // hidden.
    SetText(leaderboardAwardsTierSelectTierLabelLabel.Get(),
            LocalizationManager::LocalizeAndReplace("UI_Leaderboards_TieredRewards_TierName", "${Tier}",
                                                    std::to_string(tier + 1)));
    ShowComponent(btnPrevTier.Get(), tier != 0);
    ShowComponent(btnNextTier.Get(), tier < tierCount - 1);
    scrolledTier = tier;
}

// Draws the pager for the given tier. The count has to be stored, since DirectionalScrollToTier
// checks its target against it and ResetScrollerState reuses it.
void LeaderboardMain::PrizesUpdated(int tier, int tierCount) {
    RefreshScrollers();
    tiers = tierCount;
    UpdateTierScroller(tier, tierCount);
}

// First half of a page turn. With scrolledTier 1 and three tiers, a step of 1 makes the target 2
// and plays "OutRtoL"; a further step gives 3, which is out of range and ignored.
void LeaderboardMain::DirectionalScrollToTier(int step, std::string_view direction) {
    const int target = scrolledTier + step;
    if (target < 0 || target >= tiers) {
        return;
    }
    // A direction still set means the last turn has not yet reached ResumeScroll. scrolledTier
    // already holds that turn's target, so the pager is brought up to it before moving on.
    if (!scrollDirection.empty()) {
        UpdateTierScroller(scrolledTier, tiers);
    }
    if (prizesContainer) {
        prizesContainer->GotoAndPlayByLabel("Out" + std::string(direction));
    }
    // Stored now but not yet drawn: OnTierScrolledOut reads the target when the Out clip raises
    // its event, and ResumeScroll needs the direction.
    scrolledTier = target;
    scrollDirection = std::string(direction);
}

void LeaderboardMain::OnScrollToNextTier() {
    DirectionalScrollToTier(1, "RtoL");
}

void LeaderboardMain::OnScrollToPrevTier() {
    DirectionalScrollToTier(-1, "LtoR");
}

// Bound in OnCreate to both Out clips, so the tier is switched between the Out and In halves of
// the turn.
void LeaderboardMain::OnTierScrolledOut() {
    SwitchTier(scrolledTier);
}

// Second half of a page turn: the container comes back with the clip that matches the one it left
// by, so "OutRtoL" is followed by "InRtoL". The direction is cleared only after the label is
// built; once empty, it tells DirectionalScrollToTier that no turn is pending.
void LeaderboardMain::ResumeScroll() {
    if (prizesContainer) {
        prizesContainer->GotoAndPlayByLabel("In" + scrollDirection);
    }
    scrollDirection = "";
}

// Bound to both In clips. It resets the scroll position as PrizesUpdated does, so a finished turn
// starts from the same place as a freshly filled list.
void LeaderboardMain::OnTierScrollComplete() {
    RefreshScrollers();
}

void LeaderboardMain::OnSwapPrizeViewClicked() {
    SwapPrizeView();
}

}  // namespace tsr
