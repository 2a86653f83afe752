// The results' event tally: the points (or wins) that the battle earned in the event, on up to three bars that run one
// after the other.

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/label.h"
#include "screens/missions/battle_end/battle_end_sp.h"

namespace tsr {

namespace {

// Pause between two steps of CountUpEventPoints, which makes at most 25 steps a second.
constexpr float kPointStepSeconds = 0.04f;

// Clips of the outer tally animator whose start sets the bars going. "AnimIn_EventInfo" is not
// among them, so the page without a tally leaves the bars at rest.
constexpr std::string_view kBeginProgressLabels[] = {"AnimIn_EventTally1",
                                                     "EventTally1",
                                                     "EventTally1",
                                                     "AnimIn_EventTally2",
                                                     "AnimIn_EventTallyScoreTarget",
                                                     "AnimIn_EventTallyWins1",
                                                     "EventTallyWins1",
                                                     "AnimIn_EventTallyWins2",
                                                     "EventTallyWins2"};

// The number is formatted for the player's language before it replaces the placeholder in the
// localized text.
std::string Points(std::string_view token, int points) {
    return ReplaceAll(LocalizationManager::Localize(token), "${Points}", LocalizationManager::FormatNumber(points));
}

// A label that the layout lacks is skipped, so callers need no check of their own.
void SetText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

// Overload for plain scene objects. For such a reference it is preferred to the template below, as
// a non-template function wins when both match equally well.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Overload for components, which are shown or hidden through the scene object they sit on.
template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) {
        component->Object().SetActive(active);
    }
}

}  // namespace

// Prepares the tally for one showing: it pairs each text with its shadow, builds the bars and
// hooks the animators' events. UpdateEventTally does nothing until the bars exist, so this has to
// run before the setters can show anything on them.
void BattleEndSP::InitTally() {
    _eventTallyHeading = ShadowText(eventTallyHeadingLabel, eventTallyHeadingShadowLabel);
    _chapterName = ShadowText(chapterNameLabel, chapterNameShadowLabel);
    _missionName = ShadowText(missionNameLabel, missionNameShadowLabel);
    _eventScore = ShadowText(eventScoreLabel, eventScoreShadowLabel);
    _eventScoreSeason = ShadowText(eventScoreSeasonLabel, eventScoreSeasonShadowLabel);
    _eventScoreStationary = ShadowText(eventScoreStationaryLabel, eventScoreStationaryShadowLabel);
    // The heading is left out and keeps its normal weight.
    for (ShadowText* text : {&_chapterName, &_missionName, &_eventScore, &_eventScoreSeason, &_eventScoreStationary}) {
        text->SetBold(true);
    }
    // The position decides the meaning: bar i shows entry i of chapterTallyData. The first is the
    // event, the second the season, and the third is of the kind that counts down to a score
    // target.
    tallyContents.clear();
    tallyContents.push_back(std::make_unique<TallyContent>(eventTallyTopTallyContent1, *this));
    tallyContents.push_back(std::make_unique<TallyContent>(eventTallyTopTallyContent2, *this));
    tallyContents.push_back(std::make_unique<ScoreTargetTallyContent>(eventTallyTopTallyContent3, *this));
    // The tally's animators lose their events with the window only when it goes back to the pool with the tally shown;
    // what an earlier load left on them is taken off before it is added again, so that each stays to its number.
    const SimpleAnimator::EventCallback begin(this, &BattleEndSP::OnBeginProgressAnims);
    const SimpleAnimator::EventCallback scores(this, &BattleEndSP::UpdateWinProgressionEventSeasonScores);
    for (std::string_view label : kBeginProgressLabels) {
        eventTallyTop->RemoveEventListener(label, begin);
    }
    for (std::string_view label : kBeginProgressLabels) {
        eventTallyTop->AddAnimationEvent(label, begin, 0);
    }
    eventTallyTopEventTallyTop->RemoveEventListener("TopmcWinProgression", scores);
    // Fires at 0.7 of the clip rather than at its start, so the win scores appear when the clip is
    // well under way.
    eventTallyTopEventTallyTop->AddAnimationEvent("TopmcWinProgression", scores, 0.7f);
}

// chapterGuids and chapterTallyData run in parallel, so the position of the guid is the position
// of its entry. Returns null for an unknown guid. The pointer is meant for use at once, as adding
// another entry may move the data.
EventTallyInfo* BattleEndSP::FindTallyEntry(std::string_view guid) {
    const auto found = std::ranges::find(chapterGuids, guid);
    return found == chapterGuids.end() ? nullptr : &chapterTallyData[static_cast<size_t>(found - chapterGuids.begin())];
}

// Takes the battle's outcome, chooses between the bars and the plain info page, and fills the
// texts of both. The entries for the bars come separately through AddEventDetails.
void BattleEndSP::SetupEventTallyInfo(int oldScoreValue, int newScoreValue, bool eventEnded, bool isHorde,
                                      int hordeWavesCompleted, int hordeWavesTotal, int nextWaveRewardValue,
                                      bool retreated, bool won, bool partialPoints, bool waitingForScoreValue,
                                      bool useWins) {
    showRetreat = retreated;
    showEventTally = true;
    // The bars are for a running event in which the battle could earn something. An ordinary
    // battle that was lost without partial points gives false, and AdvanceToEventTally then plays
    // the info page; a horde battle gives true even when lost.
    showEventTallyWin = !eventEnded && (isHorde || partialPoints || (won && !retreated));
    waitingForScoreReceived = waitingForScoreValue;
    useWinProgression = useWins;

    std::string heading;
    // A horde battle names its waves as soon as it was won or the score moved, for example 3 of 5
    // waves; only a loss without any change gets the heading for no points.
    if (!isHorde) {
        heading = LocalizationManager::Localize("UI_BattleEndSP_EventTallyHeading");
    } else if (newScoreValue != oldScoreValue || won) {
        heading =
            ReplaceAll(ReplaceAll(LocalizationManager::Localize("UI_BattleEndSP_EventTallyHeading_CompletedWaves"),
                                  "${WavesCompleted}", std::to_string(hordeWavesCompleted)),
                       "${WavesTotal}", std::to_string(hordeWavesTotal));
    } else {
        heading = LocalizationManager::Localize("UI_BattleEndSP_EventTallyHeading_LostWithoutPoints");
    }
    // An empty translation leaves the heading that is already there.
    if (!heading.empty()) {
        _eventTallyHeading.SetHtmlText(heading);
    }

    eventTallyTop->GotoAndPlayByLabel(useWins ? "WinProgression" : "Default");
    for (const Ref<SimpleAnimator>& score :
         {eventTallyTopEventScore, eventTallyTopEventScoreSeason, eventTallyTopEventScoreStationary}) {
        score->GotoAndPlayByLabel(useWins ? "HideIcon" : "ShowIcon");
    }
    // With wins the icon beside the score is hidden, so the texts are centred instead of standing
    // left next to it.
    const ShadowText::AlignMode align = useWins ? ShadowText::AlignMode::Center : ShadowText::AlignMode::Left;
    for (ShadowText* text :
         {&_eventTallyHeading, &_missionName, &_eventScore, &_eventScoreSeason, &_eventScoreStationary}) {
        text->SetAlignMode(align);
    }

    const bool nextWave = isHorde && nextWaveRewardValue > 0;
    if (nextWave) {
        const std::string text = ReplaceAll(LocalizationManager::Localize("UI_BattleEnd_ToNextWaveReward"), "${Wave}",
                                            LocalizationManager::FormatNumber(nextWaveRewardValue));
        SetText(nextWaveRewardLabel, text);
        SetText(nextWaveRewardShadowLabel, text);
    }
    // Set in both cases, so that a reward line from an earlier showing disappears when there is no
    // next wave to name.
    SetActive(nextWaveReward, nextWave);

    oldScore = oldScoreValue;
    newScore = newScoreValue;
    // Once the event has ended the total shown is the one from before the battle.
    SetText(eventInfoTotalScore, LocalizationManager::FormatNumber(eventEnded ? oldScore : newScore));
    const int change = newScore - oldScore;
    // The plus sign is added only above zero, so an unchanged score reads without a sign here,
    // whereas UpdateEventTally gives it a plus.
    SetText(eventInfoScoreChange, (change > 0 ? "+" : "") + LocalizationManager::FormatNumber(change));
    eventInfoScoreChangeTone->GotoAndStopByLabel(change < 0 ? "Loss" : "Gain");
    // The end of the event takes precedence over a retreat, and a retreat over a loss.
    SetText(eventInfoHeading, LocalizationManager::Localize(eventEnded  ? "UI_BattleEndSP_EventComplete"
                                                            : retreated ? "UI_BattleEndSP_Retreat"
                                                                        : "UI_BattleEndSP_Lost"));
    SetActive(eventInfoScoreChangeObject, !eventEnded);
    SetActive(rewardsArrive, eventEnded);
    SetActive(notCounted, false);
    // Comes last because the refresh reads the scores and the win mode stored above.
    UpdateEventTally();
}

// Overrides parts of what SetupEventTallyInfo has set, so it must be called after it. With
// showEventTallyWin off, AdvanceToEventTally chooses the info page.
void BattleEndSP::SetEventTallyNotCounted() {
    showEventTallyWin = false;
    SetText(eventInfoHeading, LocalizationManager::Localize("UI_BattleEndSP_NotCounted"));
    SetActive(eventInfoScoreChangeObject, false);
    SetActive(rewardsArrive, false);
    SetActive(notCounted, true);
}

// Adds an entry or replaces the one with the same guid. The order of first arrival decides the
// bar: the first entry goes to the event's bar, the second to the season's, the third to the score
// target's.
void BattleEndSP::AddEventDetails(std::string_view guid, std::string_view name, int oldScoreValue, int newScoreValue,
                                  bool isParent, std::string_view chapterImageSymbol, int targetScore,
                                  bool isScoreTarget, bool useWins, int oldWins, int newWins) {
    EventTallyInfo entry;
    entry.guid = guid;
    entry.leaderboardNameLocalized = name;
    entry.oldScore = oldScoreValue;
    entry.newScore = newScoreValue;
    entry.isParent = isParent;
    entry.chapterImageSymbol = chapterImageSymbol;
    entry.targetScore = targetScore;
    entry.isScoreTarget = isScoreTarget;
    entry.useWinProgression = useWins;
    entry.oldWins = oldWins;
    entry.newWins = newWins;
    // A known guid keeps its place but gets a wholly new entry, so rewards and targets added to
    // the old one are gone and have to be added again.
    if (EventTallyInfo* known = FindTallyEntry(guid)) {
        *known = std::move(entry);
        return;
    }
    chapterGuids.emplace_back(guid);
    chapterTallyData.push_back(std::move(entry));
}

// Targets are kept in the order of the calls. They have to come in rising order, since the search
// for the round stops at the first one above the score. An unknown guid is ignored.
void BattleEndSP::AddSinglePlayerScoreTarget(std::string_view guid, int target) {
    if (EventTallyInfo* entry = FindTallyEntry(guid)) {
        entry->spScoreTargetInfo.targets.push_back(target);
    }
}

// Stores running totals, not the gain of the battle; the rounds are worked out from them later,
// when the bar receives the entry.
void BattleEndSP::AddSinglePlayerScoreTargetDetails(std::string_view guid, int oldScoreValue, int newScoreValue) {
    if (EventTallyInfo* entry = FindTallyEntry(guid)) {
        entry->spScoreTargetInfo.initialScore = oldScoreValue;
        entry->spScoreTargetInfo.newScore = newScoreValue;
    }
}

// Needs the entry from AddEventDetails, both to find it and because AddRewardInfo compares the
// threshold with the entry's old score or wins. A reward that was already passed is dropped there.
void BattleEndSP::AddEventRewardInfo(std::string_view guid, int index, int prevThreshold, int threshold, bool achieved,
                                     bool thresholdIsScore, const ComicCoverWidget::Configuration& config) {
    if (EventTallyInfo* entry = FindTallyEntry(guid)) {
        EventRewardInfo reward;
        reward.rewardIndex = index;
        reward.prevThreshold = prevThreshold;
        reward.threshold = threshold;
        reward.achievedReward = achieved;
        reward.thresholdIsScore = thresholdIsScore;
        reward.comicCoverWidgetConfig = config;
        entry->AddRewardInfo(reward);
    }
}

// May come before or after SetupEventTallyInfo, since both end in the same refresh.
void BattleEndSP::SetEventTallyTitle(std::string_view name, std::string_view mission) {
    leaderboardNameLocalized = name;
    missionName = mission;
    UpdateEventTally();
}

// Rebuilds the whole page from the stored data, so it can be called again after each setter. It
// also resets the values from which CountUpEventPoints starts.
void BattleEndSP::UpdateEventTally() {
    if (tallyContents.empty()) {
        return;
    }
    _chapterName.SetHtmlText(leaderboardNameLocalized);
    eventTitle->GotoAndPlayByLabel(useWinProgression ? "WinProgression" : "Default");
    _missionName.SetHtmlText(missionName);

    const int change = newScore - oldScore;
    std::string changeText = (change >= 0 ? "+" : "") + LocalizationManager::FormatNumber(change);
    if (useWinProgression) {
        // The wording depends on the quantity, singular or plural, and the signed number goes into
        // it: a change of 5 puts "+5" in the placeholder.
        changeText = ReplaceAll(LocalizationManager::LocalizeByQuantity(change, "UI_BattleEndSP_PointsChange_Singular",
                                                                        "UI_BattleEndSP_PointsChange"),
                                "${Points}", changeText);
    }
    for (ShadowText* text : {&_eventScore, &_eventScoreSeason, &_eventScoreStationary}) {
        text->SetHtmlText(changeText);
    }

    // Everything that depends on an entry is hidden first and shown again only if its entry turns
    // up in the loop, so nothing from an earlier set of entries stays visible.
    SetActive(eventPointsLabel, false);
    SetActive(seasonPointsLabel, false);
    SetActive(seasonScore, false);
    SetActive(seasonStar, false);
    hasSeasonScore = false;
    for (size_t i = 0; i < tallyContents.size(); ++i) {
        TallyContent& bar = *tallyContents[i];
        // A bar without an entry, or with a placeholder entry, is hidden. With an event and a
        // season, the third bar is hidden here.
        if (i >= chapterTallyData.size() || chapterTallyData[i].guid.empty()) {
            bar.SetVisible(false);
            continue;
        }
        const EventTallyInfo& entry = chapterTallyData[i];
        if (i == 1) {
            SetText(seasonPointsLabel, Points("UI_BattleEndSP_SeasonPointsLabel", entry.oldScore));
            SetActive(seasonPointsLabel, true);
            SetActive(seasonStar, true);
            SetActive(seasonScore, true);
            hasSeasonScore = true;
            // The count starts at the old score and runs to the new one; the label above shows the
            // same old score, so the first step causes no jump.
            seasonScoreProgressAccumulator = static_cast<float>(entry.oldScore);
            targetSeasonScore = entry.newScore;
        } else if (i == 0) {
            SetText(eventNameHeading, entry.leaderboardNameLocalized);
            SetText(eventPointsLabel, Points("UI_BattleEndSP_EventPointsLabel", entry.oldScore));
            SetActive(eventPointsLabel, true);
            eventScoreProgressAccumulator = static_cast<float>(entry.oldScore);
            targetEventScore = entry.newScore;
        }
        bar.SetVisible(true);
        // A bar that runs keeps its entry: the page refreshes while the bars count.
        if (!bar.startedPlayedProgressAnim()) {
            bar.SetEventTallyInfo(entry);
        }
    }
}

// Ends the wait for the score. If the window is already parked on "Empty", it moves on from here;
// if the score comes earlier, clearing the flag is enough and AdvanceToEventTally will later pass
// straight through.
void BattleEndSP::GotScore() {
    waitingForScoreReceived = false;
    if (top->GetCurrentLabel() == "Empty") {
        AdvanceToEventTally();
    }
}

// Opens the tally page, or parks the window on "Empty" while the score is still awaited; GotScore
// then calls this again.
void BattleEndSP::AdvanceToEventTally() {
    if (waitingForScoreReceived) {
        WaitForScore();
        top->GotoAndPlayByLabel("Empty");
        return;
    }
    std::string clip = "AnimIn_EventInfo";
    if (showEventTallyWin) {
        // The number of entries selects the layout: one for the event alone, two for event and
        // season, and any other number for the layout with the score target.
        const size_t entries = chapterTallyData.size();
        const bool wins = entries > 0 && chapterTallyData.front().useWinProgression;
        if (entries == 2) {
            clip = wins ? "AnimIn_EventTallyWins2" : "AnimIn_EventTally2";
        } else if (entries == 1) {
            clip = wins ? "AnimIn_EventTallyWins1" : "AnimIn_EventTally1";
        } else {
            clip = "AnimIn_EventTallyScoreTarget";
        }
    }
    // The start of this clip raises OnBeginProgressAnims when it is one of the labels hooked in
    // InitTally, and that sets the first bar going.
    eventTallyTop->GotoAndPlayByLabel(clip);
    top->GotoAndPlayByLabel("AnimIn_EventTally");
    advancedToEventTally = true;
    UIManager::BroadcastEvent("SCRIPT_OnEventTallyReached");
}

// In win mode the inner animator has to play its own clip as well, since that clip carries the
// event that reveals the scores and starts the count of points.
void BattleEndSP::OnBeginProgressAnims() {
    if (useWinProgression) {
        eventTallyTopEventTallyTop->GotoAndPlayByLabel("WinProgression");
    }
    StartEventAnims();
}

// Starts the next bar that is visible and has not run yet, and returns as soon as one is running.
// It is called at the start of the clip and again each time a bar stops, which makes the bars run
// one after the other.
void BattleEndSP::StartEventAnims() {
    // Once the player has moved past the tally, a late animation event must not start a bar again.
    if (advancedBeyondEventTally) {
        return;
    }
    // A bar whose total does not move is passed over, so that the bars after it still run.
    for (const std::unique_ptr<TallyContent>& bar : tallyContents) {
        if (!bar->GetVisible() || bar->startedPlayedProgressAnim()) {
            continue;
        }
        bar->TryStartProgressAnimation();
        if (bar->IsRunning()) {
            return;
        }
    }
}

// The sender is passed to all bars, and each compares it with its own reward animator, so only the
// right one resumes.
void BattleEndSP::OnTallyRewardAnimComplete(SimpleAnimator& sender) {
    for (const std::unique_ptr<TallyContent>& bar : tallyContents) {
        bar->OnRewardAnimComplete(sender);
    }
}

// Called by a bar from its Stop, after that bar has marked itself as no longer running.
void BattleEndSP::OnCompleteEventAnim() {
    StartEventAnims();
}

// Raised in win mode by the inner animator's clip. It shows the bars that have a real entry and
// starts the count of the points labels.
void BattleEndSP::UpdateWinProgressionEventSeasonScores() {
    for (size_t i = 0; i < chapterTallyData.size() && i < tallyContents.size(); ++i) {
        const EventTallyInfo& entry = chapterTallyData[i];
        if (entry.guid.empty()) {
            continue;
        }
        if (i == 1) {
            SetActive(seasonScore, true);
            // A bar that has started keeps its state, since handing it the entry again would reset
            // its progress.
            if (!tallyContents[i]->startedPlayedProgressAnim()) {
                tallyContents[i]->SetEventTallyInfo(entry);
            }
        } else if (i == 0) {
            SetText(eventNameHeading, entry.leaderboardNameLocalized);
        }
        tallyContents[i]->SetVisible(true);
    }
    StartRoutine(CountUpEventPoints());
}

// Counts the event's and the season's points labels up from the old to the new score. This is
// separate from the bars, which DriveTallyBars moves.
Routine BattleEndSP::CountUpEventPoints() {
    const Ref<BattleEndSP> self = this;
    // The condition is tested again after each wait, before any member is touched, so the routine
    // ends if the window has gone in the meantime.
    while (self) {
        // The sum is kept as a float so that fractions of a step are not lost, and is cut only for
        // display. From 100 to 103 with a step of 1.5 it shows 101 and then 103. A new score below
        // the old one is reached in the first step.
        eventScoreProgressAccumulator =
            std::min(eventScoreProgressAccumulator + scoreWidgetsDeltaPerFrame, static_cast<float>(targetEventScore));
        SetText(eventPointsLabel,
                Points("UI_BattleEndSP_EventPointsLabel", static_cast<int>(eventScoreProgressAccumulator)));
        if (hasSeasonScore) {
            seasonScoreProgressAccumulator = std::min(seasonScoreProgressAccumulator + scoreWidgetsDeltaPerFrame,
                                                      static_cast<float>(targetSeasonScore));
            SetText(seasonPointsLabel,
                    Points("UI_BattleEndSP_SeasonPointsLabel", static_cast<int>(seasonScoreProgressAccumulator)));
        }
        if (eventScoreProgressAccumulator >= static_cast<float>(targetEventScore)) {
            co_return;
        }
        co_await WaitSeconds(kPointStepSeconds);
    }
}

// Gives every bar one update per frame for as long as the window exists. Bars that are not running
// return at once, so the routine needs no knowledge of whose turn it is.
Routine BattleEndSP::DriveTallyBars() {
    const Ref<BattleEndSP> self = this;
    while (self) {
        for (const std::unique_ptr<TallyContent>& bar : tallyContents) {
            bar->Update();
        }
        co_await NextFrame();
    }
}

}  // namespace tsr
