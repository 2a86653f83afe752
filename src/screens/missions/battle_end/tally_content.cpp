/*
 * Animates the bars of the event tally. The view hands a bar its entry, which sets the start, the
 * goal and the step per frame; TryStartProgressAnimation then releases it and Update moves it
 * frame by frame. The ordinary bar fills one segment per reward and pauses for the unlock clip,
 * while the score target's bar counts the missing points down, round by round. When a bar is done
 * it calls back into the view, which starts the next. The texts are pairs of a label and its
 * shadow that always receive the same markup.
 */
#include "screens/missions/battle_end/tally_content.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "app/ui/ui_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/missions/battle_end/battle_end_sp.h"

namespace tsr {

namespace {

constexpr float kUnlockCompleteAt = 0.9f;
constexpr std::string_view kUnlockLabels[] = {"RewardUnlock", "AllRewardsUnlocked"};

// Gives the position of a value within a span as 0 to 1: 150 between 100 and 300 is 0.25. Values
// outside are clamped, and an empty span gives 0 instead of a division by zero.
float Fraction(int value, int from, int to) {
    if (to == from) {
        return 0;
    }
    return std::clamp(static_cast<float>(value - from) / static_cast<float>(to - from), 0.0f, 1.0f);
}

std::string Localized(std::string_view token, std::string_view placeholder, int value) {
    return ReplaceAll(LocalizationManager::Localize(token), placeholder, LocalizationManager::FormatNumber(value));
}

// Parts of the layout are optional, so a missing animator is skipped here rather than at each
// call.
void Play(const Ref<SimpleAnimator>& animator, std::string_view label) {
    if (animator) {
        animator->GotoAndPlayByLabel(label);
    }
}

}  // namespace

// --- ShadowText ---

std::string ShadowText::Markup(std::string_view text, AlignMode mode, bool bold) {
    std::string prefix, suffix;
    if (mode == AlignMode::Left) {
        prefix = "<align=\"left\">";
        suffix = "</align>";
    } else if (mode == AlignMode::Center) {
        prefix = "<align=\"center\">";
        suffix = "</align>";
    }
    if (bold) {
        prefix += "<b>";
        // The closing bold tag goes in front of the closing align tag, because tags have to close
        // in the reverse order of their opening.
        suffix = "</b>" + suffix;
    }
    return prefix + std::string(text) + suffix;
}

// Builds the marked-up text from the raw text, the alignment and the weight, which are kept apart
// so that one can change without the others.
void ShadowText::UpdateText() {
    const std::string text = Markup(_htmlText, alignMode, isBold);
    for (const Ref<engine::Label>& label : {txtText, txtShadow}) {
        if (label) {
            label->SetText(text);
        }
    }
}

void ShadowText::SetHtmlText(std::string_view text) {
    _htmlText = text;
    UpdateText();
}

// Returns what the label holds, with the markup included, and not the raw text given to
// SetHtmlText.
std::string ShadowText::GetHtmlText() const {
    return txtText ? txtText->Text() : std::string();
}

void ShadowText::SetBold(bool bold) {
    // An unchanged setting does not touch the labels; SetHtmlText, by contrast, writes every time.
    if (bold != isBold) {
        isBold = bold;
        UpdateText();
    }
}

void ShadowText::SetAlignMode(AlignMode mode) {
    if (mode != alignMode) {
        alignMode = mode;
        UpdateText();
    }
}

void ShadowText::SetVisible(bool visible) {
    for (const Ref<engine::Label>& label : {txtText, txtShadow}) {
        if (label) {
            label->Object().SetActive(visible);
        }
    }
}

// Stricter than SetVisible, which accepts a missing label: here both labels must exist and both
// must be switched on.
bool ShadowText::GetVisible() const {
    return txtText && txtShadow && txtText->Object().ActiveSelf() && txtShadow->Object().ActiveSelf();
}

// --- TallyContent ---

TallyContent::TallyContent(const TallyContentData& data, BattleEndSP& view)
    : view(view),
      widgets(data),
      top(data.top),
      progressBarParent(data.topProgressBar),
      chapterName(data.topTallyHeadingTxtLabel, data.topTallyHeadingTxtShadowLabel),
      scoreTitle(data.topTallySubheadingTxtLabel, data.topTallySubheadingTxtShadowLabel),
      totalScore(data.topTotalScoreLabel, data.topTotalScoreShadowLabel),
      nextRewardLabel(data.topProgressBarNextRewardTxtLabel, data.topProgressBarNextRewardTxtShadowLabel),
      hasNextRewardScore(static_cast<bool>(data.topNextRewardScore)) {
    // Only some layouts have this second label for the next reward, so each later use is guarded
    // by the same flag.
    if (hasNextRewardScore) {
        nextRewardScoreLabel = ShadowText(data.topNextRewardScoreLabel, data.topNextRewardScoreShadowLabel);
        nextRewardScoreLabel.SetBold(true);
    }
    chapterName.SetBold(true);
    totalScore.SetBold(true);
    // The reward stays hidden until an entry with rewards arrives and SetupRewardsProgressAnim
    // shows it.
    Play(top, "HideReward");
    if (widgets.topProgressBarRewardAnim) {
        widgets.topProgressBarRewardAnim->Object().SetActive(false);
        // An unlock holds the bar until its clip nearly ends. The view hears it, since the bar lives only as long as
        // one showing and the animator may outlive it.
        const SimpleAnimator::EventCallback done(&view, &BattleEndSP::OnTallyRewardAnimComplete);
        for (std::string_view label : kUnlockLabels) {
            // The same view builds its bars anew on each InitTally, so the listener of the former
            // bar is removed before the new one is added.
            widgets.topProgressBarRewardAnim->RemoveEventListener(label, done);
            widgets.topProgressBarRewardAnim->AddAnimationEvent(label, done, kUnlockCompleteAt);
        }
    }
}

void TallyContent::SetVisible(bool visible) {
    if (top) {
        top->Object().SetActive(visible);
    }
}

// Asks for the bar's own switch, so it does not depend on whether the page around it is shown.
// StartEventAnims uses this to pass over bars without an entry.
bool TallyContent::GetVisible() const {
    return top && top->Object().ActiveSelf();
}

void TallyContent::SetLeaderboardType(std::string_view type) {
    Play(widgets.topResourceIcon, type);
}

// Wins are shown in a phrase that depends on the quantity, points as a bare number.
// useWinProgression must be set before this is called.
void TallyContent::SetTotalText(int total) {
    totalScore.SetHtmlText(useWinProgression
                               ? ReplaceAll(LocalizationManager::LocalizeByQuantity(
                                                total, "UI_BattleEnd_CurrentWins_Singular", "UI_BattleEnd_CurrentWins"),
                                            "${Wins}", LocalizationManager::FormatNumber(total))
                               : LocalizationManager::FormatNumber(total));
}

// A chapter without a picture shows no empty frame.
void TallyContent::ShowChapterImage(std::string_view symbol) {
    if (widgets.bmpChapterImage) {
        UIManager::WaitForTexture(symbol, widgets.bmpChapterImage.Get());
    }
    if (widgets.topChapterImgChapterImgBitmap) {
        widgets.topChapterImgChapterImgBitmap->SetActive(UIManager::GetTextureReplacement(symbol).IsSet());
    }
}

// The fill clip serves as a gauge: it is stopped at the given fraction, from 0 for empty to 1 for
// full, and does not play by itself.
void TallyContent::ShowFill(float fill) {
    if (widgets.topProgressBarFillBarAnim) {
        widgets.topProgressBarFillBarAnim->GotoAndStop(fill);
    }
}

// Copies the entry and sets the bar to its starting state without moving it. The mode is stored
// first, since the total text and the reward setup both depend on it.
void TallyContent::SetEventTallyInfo(const EventTallyInfo& entry) {
    eventTallyInfo = entry;
    currentRewardIdx = 0;
    chapterName.SetHtmlText(entry.leaderboardNameLocalized);
    scoreTitle.SetHtmlText(
        LocalizationManager::Localize(entry.isParent ? "UI_BattleEnd_OverallScore" : "UI_BattleEnd_EventScore"));
    useWinProgression = entry.useWinProgression;
    currentTotalProgress = useWinProgression ? entry.oldWins : entry.oldScore;
    targetTotalProgress = useWinProgression ? entry.newWins : entry.newScore;
    Play(progressBarParent, useWinProgression ? "ComicOnly" : "ProgressBar");
    // A total that fell starts at its goal. From 50 to 40 both values become 40, the difference is
    // 0 and the bar will not run.
    currentTotalProgress = std::min(currentTotalProgress, targetTotalProgress);
    totalProgressDelta = targetTotalProgress - currentTotalProgress;
    currentTotalProgressAccumulator = static_cast<float>(currentTotalProgress);
    SetTotalText(currentTotalProgress);
    // Must come before the travel is computed below, because it sets the start and the goal of the
    // first segment.
    SetupRewardsProgressAnim();

    const std::vector<EventRewardInfo>& rewards = eventTallyInfo.rewards;
    float travel = 0;
    if (!rewards.empty()) {
        const std::string toNext = Localized("UI_BattleEnd_ToNextReward", "${AmountToNext}", rewards.front().threshold);
        nextRewardLabel.SetHtmlText(toNext);
        nextRewardLabel.SetVisible(true);
        if (hasNextRewardScore) {
            nextRewardScoreLabel.SetHtmlText(toNext);
            nextRewardScoreLabel.SetVisible(true);
        }
        travel = targetProgressPct - currentProgressPct;
        const EventRewardInfo& last = rewards.back();
        // With several rewards the travel adds the rest of the first segment, each full segment
        // between, and the part of the last. Going from 50 to 250 with thresholds 100, 200 and 300
        // gives 0.5 + 1 + 0.5 = 2 bar lengths.
        if (travel > 0 && rewards.size() >= 2) {
            // The new score counts for the last segment in wins too.
            travel += Fraction(entry.newScore, last.prevThreshold, last.threshold);
            travel += static_cast<float>(rewards.size() - 2);
            achievedFinalReward = last.threshold <= (last.thresholdIsScore ? entry.newScore : entry.newWins);
        } else {
            achievedFinalReward = last.threshold <= (useWinProgression ? entry.newWins : entry.newScore);
        }
    } else {
        nextRewardLabel.SetVisible(false);
        if (hasNextRewardScore) {
            nextRewardScoreLabel.SetVisible(false);
        }
    }
    totalProgressPctGained = travel;
    // The steps are fixed here from the length of the current frame, so that total and bar both
    // take about kRunSeconds. A frame of 0.02 s and a gain of 300 give 6 / kRunSeconds points per
    // frame.
    if (totalProgressDelta > 0) {
        const float frame = engine::Clock::DeltaTime();
        totalScoreDeltaPerFrame = frame * static_cast<float>(totalProgressDelta) / kRunSeconds;
        // Without any travel the step is a whole bar length, so the bar reaches its goal in the
        // first update and only the total is left to count.
        progressPctPerFrame = travel > 0 ? travel * frame / kRunSeconds : 1;
    }
    ShowChapterImage(entry.chapterImageSymbol);
}

// Prepares the segment of the current reward. It runs once for the entry and again each time
// UpdateRewardProgress moves on to the next reward.
void TallyContent::SetupRewardsProgressAnim() {
    const std::vector<EventRewardInfo>& rewards = eventTallyInfo.rewards;
    if (rewards.empty()) {
        Play(top, useWinProgression ? "HideWinReward" : "HideReward");
        return;
    }
    playedProgressBarFlashAnim = false;
    Play(top, useWinProgression ? "ShowWinReward" : "ShowReward");
    const int before = useWinProgression ? eventTallyInfo.oldWins : eventTallyInfo.oldScore;
    const int after = useWinProgression ? eventTallyInfo.newWins : eventTallyInfo.newScore;
    const EventRewardInfo& reward = rewards.at(static_cast<size_t>(currentRewardIdx));
    // A threshold below one or a segment without length cannot show progress, so the bar stays
    // empty and is at its goal at once.
    if (reward.threshold < 1 || reward.threshold == reward.prevThreshold) {
        currentProgressPct = targetProgressPct = 0;
    } else if (currentRewardIdx > 0 || (rewards.size() == 1 && (before <= 0 || before <= reward.prevThreshold))) {
        // Later segments start empty, because the bar was filled to the end of the one before. So
        // does a single reward whose segment had not been entered before the battle.
        currentProgressPct = 0;
        targetProgressPct = Fraction(after, reward.prevThreshold, reward.threshold);
    } else if (before >= reward.threshold) {
        targetProgressPct = 1;
        currentProgressPct = Fraction(before, reward.prevThreshold, reward.threshold);
    } else {
        // Both ends are measured within the segment: from 120 to 160 between 100 and 200 the bar
        // goes from 0.2 to 0.6. A result beyond the threshold stops at 1, and the rest belongs to
        // the next segment.
        currentProgressPct = Fraction(before, reward.prevThreshold, reward.threshold);
        targetProgressPct = Fraction(after, reward.prevThreshold, reward.threshold);
    }
    currentProgressPctAccumulator = currentProgressPct;
    const std::string toNext = Localized("UI_BattleEnd_ToNextReward", "${AmountToNext}", reward.threshold);
    nextRewardLabel.SetHtmlText(toNext);
    if (hasNextRewardScore) {
        nextRewardScoreLabel.SetHtmlText(toNext);
    }
    ShowFill(currentProgressPct);
    // Cleared for each segment, otherwise the unlock clip would play only for the first reward.
    waitingOnRewardAnim = startedRewardAnim = false;
    UpdateRewardCover();
}

// Shows the comic of the current reward. An index beyond the rewards leaves the cover as it is.
void TallyContent::UpdateRewardCover() {
    const std::vector<EventRewardInfo>& rewards = eventTallyInfo.rewards;
    if (currentRewardIdx < 0 || static_cast<size_t>(currentRewardIdx) >= rewards.size()) {
        return;
    }
    if (widgets.topProgressBarRewardAnim) {
        widgets.topProgressBarRewardAnim->Object().SetActive(true);
        // The first reward simply stands there, while each later one comes in with a clip of its
        // own after the one before was unlocked.
        Play(widgets.topProgressBarRewardAnim, currentRewardIdx == 0 ? "Default" : "NewRewardTarget");
    }
    const EventRewardInfo& reward = rewards[static_cast<size_t>(currentRewardIdx)];
    if (widgets.topProgressBarRewardAnimComicBookWidget && reward.comicCoverWidgetConfig.nativeConfig) {
        widgets.topProgressBarRewardAnimComicBookWidget->Configure(reward.comicCoverWidgetConfig);
    }
}

void TallyContent::TryStartProgressAnimation() {
    // Set even when there is nothing to count. StartEventAnims then does not offer this bar again,
    // and UpdateEventTally no longer replaces its entry.
    _startedPlayedProgressAnim = true;
    if (!progressAnimActive && totalProgressDelta != 0) {
        progressAnimActive = updateRewardProgress = true;
    }
}

void TallyContent::Update() {
    if (progressAnimActive && updateRewardProgress) {
        UpdateRewardProgress();
    }
}

// The segment setup does not reset the flag, so a bar with several segments or rounds flashes its
// gain only once.
void TallyContent::PlayScoreFlash(int points) {
    if (playedScoreFlashAnim) {
        return;
    }
    playedScoreFlashAnim = true;
    if (widgets.topTallyScoreAnimScoreLabel) {
        widgets.topTallyScoreAnimScoreLabel->SetText(Localized("UI_BattleEndSP_TallyScoreAnim", "${Score}", points));
    }
    Play(widgets.topTallyScoreAnim, "AnimIn");
}

// Lets the held bar continue. The view sends every bar's event to all of them, hence the
// comparison with the bar's own animator.
void TallyContent::OnRewardAnimComplete(const SimpleAnimator& sender) {
    if (&sender == widgets.topProgressBarRewardAnim.Get()) {
        waitingOnRewardAnim = false;
    }
}

// Ends this bar and lets the view start the next one within the same call, so the bar's own state
// and sound have to be settled first.
void TallyContent::Stop() {
    progressAnimActive = updateRewardProgress = false;
    view.StopIncrementProgressSound();
    view.OnCompleteEventAnim();
}

// One frame of the ordinary bar: it moves the total and the fill, and once the segment has reached
// its goal it plays the unlock, goes on to the next reward or stops.
void TallyContent::UpdateRewardProgress() {
    // While an unlock clip plays, the total waits together with the bar.
    if (waitingOnRewardAnim) {
        return;
    }
    if (currentTotalProgress < targetTotalProgress) {
        if (!useWinProgression) {
            view.StartIncrementProgressSound();
        }
        // The float keeps the fractions: at 0.4 points per frame a whole number would be cut back
        // to the same value each time and never advance.
        currentTotalProgressAccumulator += totalScoreDeltaPerFrame;
        currentTotalProgress = std::min(static_cast<int>(currentTotalProgressAccumulator), targetTotalProgress);
        SetTotalText(currentTotalProgress);
        if (eventTallyInfo.oldScore < eventTallyInfo.newScore) {
            // The flash names the points gained even when the bar itself counts wins.
            PlayScoreFlash(eventTallyInfo.newScore - eventTallyInfo.oldScore);
        }
    }
    const float before = currentProgressPct;
    currentProgressPctAccumulator += progressPctPerFrame;
    currentProgressPct = std::min(currentProgressPctAccumulator, targetProgressPct);
    ShowFill(currentProgressPct);
    if (currentProgressPct > before && !playedProgressBarFlashAnim) {
        playedProgressBarFlashAnim = true;
        Play(widgets.topProgressBarFillBarHighlight, "AnimIn");
    }
    if (currentProgressPct < targetProgressPct) {
        return;
    }
    const std::vector<EventRewardInfo>& rewards = eventTallyInfo.rewards;
    const bool last = rewards.empty() || static_cast<size_t>(currentRewardIdx) + 1 >= rewards.size();
    // Every segment but the last ends in an unlock, since a further reward means its threshold was
    // passed. The last one is unlocked only if the new value reaches it.
    if (!rewards.empty() && !startedRewardAnim && (!last || achievedFinalReward)) {
        startedRewardAnim = true;
        // Without an animator no event would ever clear the flag and the bar would hang, so it
        // waits only if there is one.
        waitingOnRewardAnim = static_cast<bool>(widgets.topProgressBarRewardAnim);
        Play(widgets.topProgressBarRewardAnim, last ? "AllRewardsUnlocked" : "RewardUnlock");
        view.PlayUnlockSound();
        // The counting sound pauses with the bar; the next update that still has points to add
        // starts it again.
        view.StopIncrementProgressSound();
        return;
    }
    if (!last) {
        // Reached after the unlock clip has released the bar, as startedRewardAnim then keeps the
        // unlock from playing twice. The setup clears that flag for the new segment.
        ++currentRewardIdx;
        SetupRewardsProgressAnim();
    } else if (currentTotalProgress >= targetTotalProgress) {
        // The last segment may be full before the total has been counted, so the bar ends only
        // when both have arrived.
        Stop();
    }
}

// Halts the bar without telling the view, so unlike Stop it does not start the next one. The flags
// are left as if the bar had run, which keeps it from being started or given its entry again.
void TallyContent::CancelAnimations() {
    progressAnimActive = updateRewardProgress = false;
    view.StopIncrementProgressSound();
    waitingOnRewardAnim = false;
    startedRewardAnim = true;
    _startedPlayedProgressAnim = true;
}

// --- The score target's bar ---

std::string ScoreTargetAnimInfo::ToString() const {
    return fmt::format(
        "ScoreTargetAnimInfo[ m_iRound: {} m_iRoundTotal: {} m_iInitialProgress: {} m_iFinalProgress: {} ]", round,
        roundTotal, initialProgress, finalProgress);
}

// A round without size counts as empty instead of dividing by zero.
float ScoreTargetTallyContent::RatioToPercent(float num, float divisor) {
    return divisor == 0 ? 0 : std::clamp(num / divisor, 0.0f, 1.0f);
}

// Splits the gain into one item per round, each with the points missing at its start and end. With
// targets 100 and 250, a score from 60 to 180 gives a round of size 100 going from 40 to 0 and one
// of size 150 going from 150 to 70.
void ScoreTargetTallyContent::SetEventTallyInfo(const EventTallyInfo& entry) {
    eventTallyInfo = entry;
    SinglePlayerScoreTargetInfo& rounds = eventTallyInfo.spScoreTargetInfo;
    rounds.CacheRoundInfo();
    chapterName.SetHtmlText(entry.leaderboardNameLocalized);
    scoreTitle.SetHtmlText(LocalizationManager::Localize("UI_BattleEnd_ScoreTarget"));
    ShowChapterImage(entry.chapterImageSymbol);
    scoreTargetAnimInfo.clear();
    if (!rounds.targets.empty()) {
        // The part of the gain not yet assigned to a round; a score that fell counts as no gain.
        int gainedLeft = std::max(0, rounds.newScore - rounds.initialScore);
        for (int round = std::max(rounds.initialRound, 0);
             round <= rounds.newRound && static_cast<size_t>(round) < rounds.targets.size(); ++round) {
            const int target = rounds.targets[static_cast<size_t>(round)];
            // Targets are running totals, so a round's size is the distance from the target before
            // it.
            const int size = target - (round > 0 ? rounds.targets[static_cast<size_t>(round) - 1] : 0);
            const int missingAtStart = round == rounds.initialRound ? target - rounds.initialScore : size;
            int missingAtEnd = 0;
            if (round == rounds.newRound) {
                missingAtEnd = missingAtStart - gainedLeft;
                gainedLeft = 0;
            } else {
                gainedLeft -= missingAtStart;
            }
            scoreTargetAnimInfo.push_back({round, size, missingAtStart, missingAtEnd});
        }
    } else {
        // Without rounds there is one item, which counts down from the sum of both scores to the
        // old one. A target of 500 with scores 200 and 50 goes from 250 to 200, which is 0.5 to
        // 0.4 of the bar.
        scoreTargetAnimInfo.push_back(
            {-1, entry.targetScore, entry.oldScore + entry.newScore, std::max(entry.oldScore, 0)});
    }
    InitRound();
}

void ScoreTargetTallyContent::SetupRewardsProgressAnim() {
    InitRound();
}

// Takes the next round from the front of the queue and sets the bar to its start. The queue
// shrinks with each call, so a call is also the step to the next round; with an empty queue
// nothing changes.
void ScoreTargetTallyContent::InitRound() {
    if (scoreTargetAnimInfo.empty()) {
        return;
    }
    const ScoreTargetAnimInfo round = scoreTargetAnimInfo.front();
    // The count only goes down, so a goal above the start becomes the start as well and the total
    // stands still.
    currentTotalProgress = std::max(round.initialProgress, round.finalProgress);
    targetTotalProgress = round.finalProgress;
    totalProgressDelta = currentTotalProgress - targetTotalProgress;
    currentTotalProgressAccumulator = static_cast<float>(currentTotalProgress);
    SetTotalText(currentTotalProgress);
    const auto size = static_cast<float>(round.roundTotal);
    currentProgressPct = RatioToPercent(static_cast<float>(currentTotalProgress), size);
    targetProgressPct = RatioToPercent(static_cast<float>(targetTotalProgress), size);

    playedProgressBarFlashAnim = false;
    Play(top, "ShowReward");
    waitingOnRewardAnim = startedRewardAnim = false;
    nextRewardLabel.SetHtmlText(Localized("UI_BattleEnd_ToTarget", "${Target}", round.roundTotal));
    nextRewardLabel.SetVisible(true);

    // However small the change, the bar moves enough to be seen.
    float travel = targetProgressPct - currentProgressPct;
    // Travel is negative here, so this catches a movement shorter than the minimum. The start is
    // raised above the goal, and if that would pass the full bar, both ends are shifted down to
    // fit below 1.
    if (travel > -kiMinProgressPctGain) {
        travel = -kiMinProgressPctGain;
        currentProgressPct = targetProgressPct + kiMinProgressPctGain;
        if (currentProgressPct > 1) {
            currentProgressPct = 1;
            targetProgressPct = 1 - kiMinProgressPctGain;
        }
    }
    currentProgressPctAccumulator = currentProgressPct;
    ShowFill(currentProgressPct);
    if (totalProgressDelta >= 1) {
        const float frame = engine::Clock::DeltaTime();
        // Both steps are negative because total and bar run downwards, the reverse of the ordinary
        // bar.
        totalScoreDeltaPerFrame = -static_cast<float>(totalProgressDelta) * frame / kRunSeconds;
        progressPctPerFrame = -std::abs(travel) * frame / kRunSeconds;
    }
    scoreTargetAnimInfo.pop_front();
}

// The mirror image of the ordinary update: values fall, and the goals are lower limits. No unlock
// clip plays between rounds.
void ScoreTargetTallyContent::UpdateRewardProgress() {
    if (waitingOnRewardAnim) {
        return;
    }
    if (currentTotalProgress > targetTotalProgress) {
        view.StartIncrementProgressSound();
        currentTotalProgressAccumulator += totalScoreDeltaPerFrame;
        // The goal acts as a floor, so a large step cannot carry the count below it.
        currentTotalProgress = std::max(static_cast<int>(currentTotalProgressAccumulator), targetTotalProgress);
        SetTotalText(currentTotalProgress);
        if (eventTallyInfo.newScore > 0) {
            PlayScoreFlash(eventTallyInfo.newScore);
        }
    }
    const float before = currentProgressPct;
    currentProgressPctAccumulator += progressPctPerFrame;
    currentProgressPct = std::max(currentProgressPctAccumulator, targetProgressPct);
    ShowFill(currentProgressPct);
    if (currentProgressPct < before && !playedProgressBarFlashAnim) {
        playedProgressBarFlashAnim = true;
        Play(widgets.topProgressBarFillBarHighlight, "AnimIn");
    }
    // Both the fill and the total have to arrive before the round is over, as either may get there
    // first.
    if (currentProgressPct > targetProgressPct || currentTotalProgress > targetTotalProgress) {
        return;
    }
    if (!scoreTargetAnimInfo.empty()) {
        // The next round starts from its own values, so the bar jumps back up and the countdown
        // begins again.
        InitRound();
    } else {
        Stop();
    }
}

}  // namespace tsr
