/*
 * Wires up the leaderboard window and keeps its rules and prizes tabs, rank, timer and total score
 * up to date. OnCreate attaches the buttons, the prize list's templates and the paging clips, and
 * OnLoad puts the display into a neutral state. Later calls hand in texts and numbers, and what is
 * visible depends on showingRules together with isAvALeaderboard. The setters store the values
 * that visibility depends on, so SetShowRules can work it out afresh at any tab change.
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
#include "core/controls/tab_look.h"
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

// Null is skipped, so SetScoreButtonsInteractable can run through its whole list even when a
// button is absent.
void SetInteractable(TSRButton* button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

}  // namespace

// --- The view ---

void LeaderboardMain::OnCreate() {
    UILeaderboardMain::OnCreate();
    // Each tab has a normal and a wide button, and both get the same handler so that either one
    // works. The pointers are used without a check, so they must be bound by the time the base
    // OnCreate returns.
    for (TSRButton* button : {btnMgrRules.Get(), btnMgrRulesWide.Get()}) {
        button->AddListener(Action(this, [this] { SetShowRules(true); }));
    }
    for (TSRButton* button : {btnMgrPrizes.Get(), btnMgrPrizesWide.Get()}) {
        button->AddListener(Action(this, [this] { SetShowRules(false); }));
    }
    // Player and alliance scores also have a Both form of the button, hence four buttons each,
    // against two for each of the AvA scores.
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

    // Maps each item type to its template and hands all binding to BindPrizeElement. A new kind of
    // row needs an entry here, an Add method using the same typeid, and a branch in
    // BindPrizeElement.
    dynamicScrollingList->Setup(
        {{typeid(PrizeHeaderData), prizeHeaderTemplate, 4},
         {typeid(TierSeparatorData), tierSeparatorTemplate, 4},
         {typeid(LeaderboardRewardTierData), rewardTierTemplate, 4},
         {typeid(LeaderboardRewardTierWithExtraTextData), rewardTierExtraTextTemplate, 4}},
        {}, {this, [this](SceneObject& element, const Arg& item) { BindPrizeElement(element, item); }});
    // The clip names below must match the labels that DirectionalScrollToTier and ResumeScroll
    // build from "Out" or "In" plus the direction. Without the Out events a page turn would never
    // reach SwitchTier.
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

// Resets the window to the player view with blank texts, so that nothing from an earlier use is
// seen before new data is set.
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
    // With no text the timer stays hidden, while the first flag leaves the score buttons usable.
    SetTimeLeft("", true, true);
    // A target of zero hides the total score, here and in later SetShowRules calls, until a real
    // target is set.
    SetTotalScore(0, 0);
    Show(textFadeUpper.Get(), false);
    Show(textFadeLower.Get(), false);
    // Opens on the prizes tab. It comes after the time and score resets because it reads the
    // values they store.
    SetShowRules(false);
    dynamicScrollingList->Restart();
    lastBackgroundFrameUsed = "";
    // The base load runs last, so anything it fills in is not overwritten by the blanks above.
    UILeaderboardMain::OnLoad();
}

void LeaderboardMain::OnBackClicked() {
    UIManager::TriggerTransition("Back");
}

void LeaderboardMain::OnBindingDown(std::string_view bindingName) {
    // Cancel is tried first; once it has been taken as going back, the same press must not also
    // switch tabs.
    if (leaderboards::detail::GoBackOnCancel(bindingName)) {
        return;
    }
    if (bindingName == KelmConstants::InputBinding::kOtherAction) {
        if (showingRules) {
            ShowPlayerScores();
        } else {
            SetShowRules(true);
        }
    }
}

// BindPrizeElement reads this flag when it binds a final alliance rank header, to choose between
// the prize texts and the offer to join. Setting it does not redraw headers already bound.
void LeaderboardMain::SetHasAlliance(bool value) {
    hasAlliance = value;
}

void LeaderboardMain::ShowPlayerScores() {
    ShowPlayerScore();
}

void LeaderboardMain::SetLeaderboardAvailableScores(bool playerScores, bool allianceScores, bool avAScores) {
    ShowAvailableScores(navigationBar.Get(), navigationBarH.Get(), playerScores, allianceScores, avAScores);
}

// Takes the texts that the base's overload without arguments has read. The two unnamed flags
// belong to the base's signature and have no effect here.
void LeaderboardMain::SetLeaderboardInfo(std::string_view name, std::string_view description, std::string_view header,
                                         std::string_view subheader, std::string_view type, bool, bool) {
    SetText(leadeboardHeaderHeadingHeading.Get(), name);
    SetText(leaderboardHeaderTitleHeader.Get(), header);
    SetText(leaderboardHeaderSubHeadingSubheading.Get(), subheader);
    SetText(detailsBodyTxtDeatils.Get(), description);
    if (resourceIcon) {
        EventDisplayManager::DynamicReplaceResourceIcon(type, resourceIcon.Get());
    }
    // Kept for BindPrizeElement, which passes it to the reward rows. It is copied because the view
    // need not outlast this call.
    leaderboardType = std::string(type);
}

// Gathers the rank widgets in one place, so that the loading, ranked and failed displays all work
// on the same set.
RankPanel LeaderboardMain::Rank() const {
    return {pvpRanking.Get(), pvpRankingPVPRatingNumber.Get(), pvpScorePVPRatingNumber.Get(),
            winCountWinRatingNumber.Get()};
}

void LeaderboardMain::SetLeaderboardRankLoading() {
    ShowRankLoading(Rank());
}

void LeaderboardMain::SetLeaderboardRank(std::string_view ranking, std::string_view rating, std::string_view wins,
                                         bool useWins) {
    ShowRank(Rank(), ranking, rating, wins, useWins);
}

void LeaderboardMain::SetLeaderboardRankFailed() {
    ShowRankFailed(Rank());
}

// Covers the score buttons in all their forms. The rules and prizes tabs are left out, so they
// stay usable while the scores cannot be opened.
void LeaderboardMain::SetScoreButtonsInteractable(bool interactable) {
    for (TSRButton* button :
         {btnMgrPlayerScores.Get(), btnMgrPlayerScoresBoth.Get(), btnMgrPlayerScoresWide.Get(),
          btnMgrPlayerScoresBothWide.Get(), btnMgrAllianceScores.Get(), btnMgrAllianceScoresBoth.Get(),
          btnMgrAllianceScoresWide.Get(), btnMgrAllianceScoresBothWide.Get(), btnMgrAvAOffensiveScores.Get(),
          btnMgrAvAOffensiveScoresWide.Get(), btnMgrAvAOperationScores.Get(), btnMgrAvAOperationScoresWide.Get()}) {
        SetInteractable(button, interactable);
    }
}

// scoresVisible governs whether the score buttons respond, not whether they are seen. eventStarted
// picks between the label for the time to completion and the one for the time until the next
// event.
void LeaderboardMain::SetTimeLeft(std::string_view text, bool scoresVisible, bool eventStarted) {
    SetScoreButtonsInteractable(scoresVisible);
    SetText(timeLeftTimeLeftLabel.Get(),
            LocalizationManager::Localize(eventStarted ? "UI_LeaderboardsMain_TimeToComplete"
                                                       : "UI_LeaderboardsMain_TimeTillNext"));
    // Stored because SetShowRules must know later whether there is a time to show.
    timeLeftText = std::string(text);
    SetText(timeLeftTimeLeftCounterTimeLeft.Get(), text);
    Show(timeLeft.Get(), !text.empty() && showingRules && !isAvALeaderboard);
}

void LeaderboardMain::SetTotalScore(int64_t target, float ratio) {
    targetScore = target;
    // Without a target the label keeps its old text, which is not seen because the whole widget is
    // hidden below.
    if (targetScore != 0) {
        // The ratio is cut, not rounded, and capped: 0.456 gives 45%, and 1.3 gives 100%.
        const int percent = std::min(100, static_cast<int>(ratio * 100));
        SetText(totalScoreScorePercentCompletePercentComplete.Get(), std::to_string(percent) + "%");
    }
    Show(totalScore.Get(), showingRules && targetScore != 0);
}

// Works out visibility from the stored values rather than from what is on screen, so a repeated
// call with the same argument ends in the same display.
void LeaderboardMain::SetShowRules(bool rules) {
    showingRules = rules;
    ShowTabSelected(btnMgrRules.Get(), rules);
    ShowTabSelected(btnMgrRulesWide.Get(), rules);
    ShowTabSelected(btnMgrPrizes.Get(), !rules);
    ShowTabSelected(btnMgrPrizesWide.Get(), !rules);
    ShowComponent(prizesContainer.Get(), !rules);
    ShowComponent(leaderboardAwards.Get(), !rules);
    Show(prizeViewButton.Get(), !rules && showPrizeViewSwapButton);
    Show(totalScore.Get(), rules && targetScore != 0);
    // The rules tab has two bodies. An event board shows the header, the fades and the details
    // text; an alliance-versus-alliance board shows AvARulesPanel instead, so the two are never
    // switched on together.
    const bool eventRules = rules && !isAvALeaderboard;
    for (SceneObject* object :
         {textFadeUpper.Get(), textFadeLower.Get(), bubble.Get(), leaderboardHeader.Get(), detailsBodyTxt.Get()}) {
        Show(object, eventRules);
    }
    Show(timeLeft.Get(), eventRules && !timeLeftText.empty());
    Show(AvARulesPanel.Get(), rules && isAvALeaderboard);
    // Done last, so the opt-in widgets are restarted after the rules panel has taken its new
    // visibility.
    RefreshOptInDisplay();
}

void LeaderboardMain::RefreshOptInDisplay() {
    // The alliance war's opt-in widgets read their state themselves when shown again.
    if (!isAvALeaderboard) {
        return;
    }
    for (SceneObject* display : {OptInDisplayPortrait.Get(), OptInDisplayLandscape.Get()}) {
        // A display that is switched off is skipped, so restarting never turns on the orientation
        // that is not in use.
        if (display && display->ActiveSelf()) {
            display->SetActive(false);
            display->SetActive(true);
        }
    }
}

// Reached from the button that BindPrizeElement enables on the alliance prize header when the
// player has no alliance.
void LeaderboardMain::OnJoinAllianceClicked() {
    StartSoundEvent("onJoinAllianceClicked");
    UIManager::TriggerTransition("AllianceView");
}

}  // namespace tsr
