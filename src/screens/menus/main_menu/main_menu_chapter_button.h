/*
 * Declares the chapter button and its featured variant, with the scene references they drive and
 * the state kept between calls. The owner fills a button through SetActiveData or SetExpiredData,
 * which call the setters for text, progress, participants and results in the order these need. The
 * stored flags, ids and times are then read by the click handler and the timed refresh.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "core/events/event_dispatcher.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;
struct MainMenuActiveChapterData;
struct MainMenuChapterData;
struct MainMenuExpiredChapterData;

// One chapter of the main menu's older per-chapter layout: the chapter art with its overlays, its progress or its event
// rank and score, participants, a countdown, the versus shield and a "new" bar, and an ended event's final results. A
// click opens the chapter, or the final leaderboard of an ended event.
class MainMenuChapterButton : public OssaBehaviour {
public:
    MainMenuChapterButton();

    // Virtual so that the featured button can adjust its banner after the common fill.
    virtual void SetActiveData(const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active);
    void SetExpiredData(const MainMenuChapterData& chapter, const MainMenuExpiredChapterData& expired);
    void OnClicked();
    void OnTimedRefresh(EventArgs arguments);
    int GetArc() const { return arc; }
    void SetName(std::string_view name);

    // Hides the progress, participant and result parts, so it comes before the setters that show
    // them.
    void SetChapterInfo(std::string_view nameToken, bool hasEnabledOverlay, bool hasDisabledOverlay,
                        bool hasAdditionalOverlay, bool hasOffsets);
    void SetChapterProgress(int remainingRewards, int totalRewards, int completedMissions, int totalMissions,
                            std::string_view leaderboardType, int standing, int score, int64_t targetScore,
                            std::string_view targetScoreText, std::string_view totalScoreText);
    // Call after SetChapterProgress, which hides the alliance rank block.
    void SetChapterProgress2(std::string_view leaderboardType, bool hasAlliance, int allianceRank);
    void SetChapterNumPlayers(int count);
    void UpdateChapterTimer();
    void UpdateShieldTimer();
    void UpdateNewIndicator();
    void SetExpiredEventResultInfo(int rank, int score, int totalPlayers, int allianceRank, int allianceScore,
                                   int totalAlliances, std::string_view leaderboardType, bool placementRewardReceived);
    bool ShouldShowName(std::string_view nameToken) const;

    const std::string& ChapterId() const { return chapterId; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    TSR_REFLECTED(MainMenuChapterButton);

    void SetUpBitmaps(const MainMenuChapterData& chapter);
    void HideInfoBlocks();

    // Name tokens that may be written over the art.
    std::vector<std::string> chapterTitlesToShow;
    std::string chapterId;
    // When empty, the "new" bar stays hidden and a click has no highlight to clear.
    std::string leaderboardGuid;
    // Chooses where a click leads, and rules out the "new" bar when true.
    bool expired = false;
    // Taken from MissionManager for an active chapter and set to true for an ended one.
    bool validChapter = false;
    // Matches the tab index in the chapter select, and is stored for the player on a click.
    int arc = 0;
    // DateTime::MinValue() in this or the next two means not set; the timer and shield updates
    // test for it before they compare.
    DateTime startTime;
    DateTime endTime;
    DateTime shieldExpirationTime;

    Ref<SceneObject> imageContainer;
    // SetChapterInfo shows at most one of this and the disabled container.
    Ref<SceneObject> imageEnabledOverlayContainer;
    Ref<SceneObject> imageDisabledOverlayContainer;
    Ref<SceneObject> imageAdditionalOverlayCounter;
    Ref<SceneObject> imageExpiredOverlayContainer;
    Ref<engine::Image> chapterButtonImage;
    Ref<engine::Image> enabledOverlayImage;
    Ref<engine::Image> disableOverlayImage;
    Ref<engine::Image> additionalOverlayImage;
    Ref<engine::Image> postEnabledOverlayImage;
    Ref<SceneObject> chapterSelectRewardsEarned;
    Ref<SceneObject> chapterSelectAllianceScore;
    Ref<SceneObject> chapterSelectMissionComplete;
    Ref<SceneObject> chapterSelectLeaderboard;
    Ref<SceneObject> chapterSelectAllianceRank;
    Ref<engine::Label> chapterSelectRewardsEarnedLabel;
    Ref<engine::Label> chapterSelectMissionCompleateLabel;
    // Shared by several texts: total against target, rank, or the score of an ended event,
    // depending on the mode.
    Ref<engine::Label> chapterSelectLeaderboardLabel;
    Ref<engine::Label> chapterSelectAllianceRankLabel;
    Ref<engine::Label> chapterSelectLeaderboardTxtLabel;
    Ref<engine::Label> chapterSelectAllianceScoreTxtLabel;
    Ref<engine::Image> resourceIcon;
    Ref<engine::Label> labelExtraTextTxtLabelExtraText;
    Ref<SceneObject> eventTextOverlay;
    Ref<SceneObject> frameTimeLeft;
    Ref<engine::Label> frameTimeLeftLabel;
    Ref<TSRButton> btnChapterButton;
    Ref<engine::Label> btnChapterButtonLabel;
    Ref<SimpleAnimator> mcResults;
    Ref<engine::Label> resultsPlayerTxt;
    Ref<engine::Label> resultsPlayerTxtShadow;
    Ref<engine::Label> resultsAllianceTxt;
    Ref<engine::Label> resultsAllianceTxtShadow;
    // Used when a single rank is shown, the player's or the alliance's; the four labels above
    // serve the double layout.
    Ref<engine::Label> resultsTxt;
    Ref<engine::Label> resultsTxtShadow;
    Ref<engine::Label> prizesPendingTxt;
    Ref<SceneObject> loadingEvent;
    Ref<SceneObject> previewRewards;
    Ref<SceneObject> frameNumPlayers;
    Ref<engine::Label> frameNumPlayersTxtNumPlayers;
    Ref<SceneObject> shieldIcon;
    Ref<SceneObject> newChapterBar;
    Ref<SceneObject> previewEventRewards;
    Ref<SceneObject> chapterMcPreviewEventRewards;
};

// The chapter button in the featured slot, with its banner.
class MainMenuFeaturedChapterButton : public MainMenuChapterButton {
public:
    void SetActiveData(const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active) override;
    void SetBannerVisible(bool visible);

private:
    TSR_REFLECTED(MainMenuFeaturedChapterButton);

    // One letter away from the base's private imageEnabledOverlayContainer, but a separate
    // reference: this one is the banner.
    Ref<SceneObject> imageEnableOverlayContainer;
};

}  // namespace tsr
