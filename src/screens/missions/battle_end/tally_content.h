#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "core/clips/simple_animator.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"
#include "screens/missions/battle_end/event_tally_info.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class BattleEndSP;
class ComicCoverWidget;

// One text drawn twice, on a label and on the shadow label under it, with optional bold and alignment markup.
class ShadowText {
public:
    enum class AlignMode { DontModify = 0, Left = 1, Center = 2 };

    ShadowText() = default;
    ShadowText(Ref<engine::Label> text, Ref<engine::Label> shadow)
        : txtText(std::move(text)), txtShadow(std::move(shadow)) {}

    // The text as given; reading gives the label's text, markup included.
    void SetHtmlText(std::string_view text);
    std::string GetHtmlText() const;
    void SetBold(bool bold);
    void SetAlignMode(AlignMode mode);
    void SetVisible(bool visible);
    bool GetVisible() const;
    // The markup around the text for a mode and weight.
    static std::string Markup(std::string_view text, AlignMode mode, bool bold);

private:
    void UpdateText();

    Ref<engine::Label> txtText, txtShadow;
    AlignMode alignMode = AlignMode::DontModify;
    bool isBold = false;
    std::string _htmlText;
};

// A bar of the event tally: the entry's heading, a total that counts up, and a progress bar that fills from one
// reward's threshold to the next, with the cover of the reward being approached and an unlock when one is passed.
class TallyContent {
public:
    // The widgets of one bar, from the screen's template.
    struct TallyContentData {
        Ref<SimpleAnimator> top;
        Ref<engine::Label> topTallyHeadingTxtLabel, topTallyHeadingTxtShadowLabel;
        Ref<engine::Label> topTallySubheadingTxtLabel, topTallySubheadingTxtShadowLabel;
        Ref<engine::Label> topTotalScoreLabel, topTotalScoreShadowLabel;
        Ref<engine::Label> topProgressBarNextRewardTxtLabel, topProgressBarNextRewardTxtShadowLabel;
        Ref<SceneObject> topNextRewardScore;  // Optional, with the two labels below.
        Ref<engine::Label> topNextRewardScoreLabel, topNextRewardScoreShadowLabel;
        Ref<SceneObject> topChapterImgChapterImgBitmap;
        Ref<engine::Image> bmpChapterImage;
        Ref<SimpleAnimator> topProgressBar;
        Ref<SimpleAnimator> topProgressBarRewardAnim;  // Optional.
        Ref<SimpleAnimator> topResourceIcon;
        Ref<SimpleAnimator> topProgressBarFillBarAnim;
        Ref<engine::Label> topTallyScoreAnimScoreLabel;
        Ref<SimpleAnimator> topTallyScoreAnim;
        Ref<SimpleAnimator> topProgressBarFillBarHighlight;
        Ref<ComicCoverWidget> topProgressBarRewardAnimComicBookWidget;
    };

    // A whole run lasts about this long, at the frame rate of the frame that set it up.
    static constexpr float kRunSeconds = 1.5f;

    TallyContent(const TallyContentData& data, BattleEndSP& view);
    virtual ~TallyContent() = default;

    virtual void SetEventTallyInfo(const EventTallyInfo& entry);
    void SetLeaderboardType(std::string_view type);
    // Marks the bar started, and runs it when its total changes.
    virtual void TryStartProgressAnimation();
    void Update();
    void CancelAnimations();
    // The end of an unlock's clip, on whichever bar's animator it was.
    void OnRewardAnimComplete(const SimpleAnimator& sender);
    void SetVisible(bool visible);
    bool GetVisible() const;

    bool startedPlayedProgressAnim() const { return _startedPlayedProgressAnim; }
    bool IsRunning() const { return progressAnimActive; }
    int GetCurrentTotalProgress() const { return currentTotalProgress; }
    int GetTargetTotalProgress() const { return targetTotalProgress; }
    float GetCurrentProgressPct() const { return currentProgressPct; }
    int GetCurrentRewardIdx() const { return currentRewardIdx; }
    const EventTallyInfo& GetEventTallyInfo() const { return eventTallyInfo; }

protected:
    virtual void SetupRewardsProgressAnim();
    virtual void UpdateRewardProgress();
    virtual void UpdateRewardCover();
    void ShowFill(float fill);
    void ShowChapterImage(std::string_view symbol);
    void SetTotalText(int total);
    void Stop();
    void PlayScoreFlash(int points);

    BattleEndSP& view;
    TallyContentData widgets;
    Ref<SimpleAnimator> top;
    Ref<SimpleAnimator> progressBarParent;  // "ProgressBar", or "ComicOnly" for wins.
    ShadowText chapterName, scoreTitle, totalScore, nextRewardLabel, nextRewardScoreLabel;
    bool hasNextRewardScore = false;
    EventTallyInfo eventTallyInfo;
    bool useWinProgression = false;
    int currentTotalProgress = 0, targetTotalProgress = 0;
    float currentTotalProgressAccumulator = 0;
    int totalProgressDelta = 0;
    float totalScoreDeltaPerFrame = 2;
    float currentProgressPct = 0, targetProgressPct = 0, currentProgressPctAccumulator = 0;
    float progressPctPerFrame = 2;
    float totalProgressPctGained = 0;
    int currentRewardIdx = 0;
    bool waitingOnRewardAnim = false, startedRewardAnim = false;
    bool progressAnimActive = false, updateRewardProgress = false;
    bool _startedPlayedProgressAnim = false;
    bool playedProgressBarFlashAnim = false, playedScoreFlashAnim = false;
    bool achievedFinalReward = false;
};

// One round of a score target's bar: its size in points, and the points still missing at its start and its end.
struct ScoreTargetAnimInfo {
    int round = 0;
    int roundTotal = 0;
    int initialProgress = 0;
    int finalProgress = 0;

    std::string ToString() const;
};

// The bar of a score target, whose rounds count the missing points down to each target in turn.
class ScoreTargetTallyContent : public TallyContent {
public:
    // The least change of fill that a round shows.
    static constexpr float kiMinProgressPctGain = 0.05f;

    using TallyContent::TallyContent;

    void SetEventTallyInfo(const EventTallyInfo& entry) override;
    static float RatioToPercent(float num, float divisor);
    const std::deque<ScoreTargetAnimInfo>& GetRounds() const { return scoreTargetAnimInfo; }

protected:
    void SetupRewardsProgressAnim() override;
    void UpdateRewardProgress() override;
    void UpdateRewardCover() override {}

private:
    void InitRound();

    std::deque<ScoreTargetAnimInfo> scoreTargetAnimInfo;
};

}  // namespace tsr
