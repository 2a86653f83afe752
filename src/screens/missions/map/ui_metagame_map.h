#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "content/records/comic_pack_records.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"

namespace tsr {

class Chapter;
class Leaderboard;
class MetagameMap;
class Mission;
class PVPBattle;
struct DynamicTextureSubstitutionSpec;

// The logic half of the chapter map: the missions of one chapter as pins, the information panel of the one picked,
// and the road on to team selection ("Mission"). It decides what the view (`MetagameMap`) shows and when, reads and
// writes the player record and `GameStateData`, and tries the map's popups each frame, one at most.
class UIMetagameMap : public GenericWindow<MetagameMap, UIMetagameMap> {
public:
    enum class EventReplayFlowState { None, EventReplay, EventReplayTicketsJITPurchase };

    static constexpr std::string_view ksLeaderboardTransition = "Leaderboards";
    static constexpr std::string_view ksShieldSaleText = "UI_MetagameMap_Shield_Sell";

    void OnLoad() override;
    void OnReleasedToPool() override;

    void Refresh();
    void RefreshChapter(bool refreshLeaderboard);
    void ShowChapterMap(const std::string& chapter, const std::string& mapId, const SpriteReference& mapImage);
    void SelectedMission(int nMission);
    void SetChapterName(const std::string& name);
    bool UpgradeAnimationVisible() const;
    void OpenedPIP();
    void ClosedPIP();
    void DoneSettingUpChapterMap(bool bMissionInfoPanelOpen);
    void OptionButtonVisibilityChanged(bool visible);

    // Intro message and pin warnings.
    void ShowPinWarning();
    void CompletePinSelection();

    // The player's actions.
    void TryStartMission();
    void DismissMission(int nMission);
    void TryViewMissionChildLeaderboard();
    void ShowLeaderboardsList(bool bShowPlayerScores);
    void AlertAlliance();
    void OnAlliancesClicked();
    void OpenComicStore();
    void OpenFeedbackForm();
    void OnInfo(const std::string& comicId);
    void OnEventReplayButton();
    void OnEventReplayHelpButton();
    void BackOutOfChapter();
    void GoToMainMenu();
    std::optional<Vec2> LoadScrollPosition(const std::string& chapter) const;
    void SaveScrollPosition(const std::string& chapter);

    // Developer builds only.
    void CompleteLatestMission();
    void ResetMissionRewards();
    void ResetMissionPins();

    // Event panel.
    void OnSelectShieldPurchase();
    void TryBuyIntoTournament();
    void OnRefreshLeaderboardRank(bool success, std::string guid);

    // Which support of its group shows on an enemy of that support rank: ranks count from 1, and a rank outside the
    // group shows its first. None for an empty group.
    static std::optional<size_t> SupportCoverIndex(size_t count, int rank);

    // Unearned before earned, then the rarer first.
    static int ComicRewardSort(const std::vector<int64_t>& rewarded, const ComicSetEntry& a, const ComicSetEntry& b);

protected:
    void Update() override;
    void OnDisable() override;

    // The map scroller's position; the view knows it.
    virtual std::optional<Vec2> GetScrollPosition() const { return std::nullopt; }

    int selectedMission = -1;
    Mission* pSelectedMission = nullptr;
    // The end of the event's run in which the selected mission was chosen: its popup closes there, and its Start
    // starts nothing after it.
    std::optional<DateTime> selectedRunEnd;
    std::vector<ComicSetEntry> sortedRewards;
    std::string curMissionDimReturnsRechargeTime;
    float curMissionDimReturnsScale = 0;
    int curMissionPoints = 0;
    bool missionPIPIsOpen = false;
    bool showingAwardedComics = false;
    // A chapter stands on the map since the screen was loaded: a chapter that opens meanwhile, as an event's does when
    // the events come, waits for the map's next load to send the player back to the choice of chapters, rather than
    // take the map away from under the player at the next refresh, which a purchase or a reward asks for.
    bool chapterShownSinceLoad = false;
    DateTime eventEndTime;
    DateTime nextCounterRefresh;
    std::string eventTimeLeftCache;
    std::string MapImage = "MetagameMapMapImage";
    OrderedMap<std::string, std::string> cachedMissionCooldowns;
    DateTime shieldExpirationTime;
    std::string cachedShieldExpirationTimeString;
    bool shieldActive = false;
    std::string lastUsedRecruitButtonDisplayConfig;
    EventReplayFlowState eventReplayFlowState = EventReplayFlowState::None;
    bool firstTimeSettingUpChapterMap = false;
    bool supportsEnabled = false;
    bool playingEntranceClipWithPriority = false;
    DateTime startedPlayingEntranceClipAt;
    double waitForEntranceClip = 10;
    bool displayingPendingRewards = false;
    std::string kASKeyPrizeNotification = "PrizeNotification";
    bool hasTriedToShowInterstitial = false;
    bool displayingPendingChat = false;

private:
    TSR_REFLECTED(UIMetagameMap);

    // Load, refresh and each frame.
    void RefreshFTUE();
    void UpdateComicManagementText();
    void ClearEnabledChapters();
    void UpdateMissionList();
    void ShowPIPForPVPMissionWithName(const std::string& name);
    void SelectReEntryMission();
    void TryPlayEntranceClip();
    bool TryPopupChain();
    void UpdateDimReturnsDisplay();
    void DetermineIfIntroMessageShouldBeShown();
    void UpdateEventReplayInfo();
    void HandleEventReplayConfirmation();
    void DoEventReplay();
    void PayForEventReplay();

    // Mission information.
    std::optional<SpriteReference> RefreshMissionsAndDailyRewardButton(const std::string& chapterID,
                                                                       const std::string& mapID,
                                                                       const Chapter* chapter);
    void SendMissionInfoToScript(int nMission, Mission& mission, const Chapter* chapter);
    void SendPVPInfoToActionScript(int nMission, const Mission& mission, const PVPBattle& pvpData);
    std::string FormatPuzzleModeDescription(const Mission* mission) const;
    void BuildSortedRewards();
    void SetSelectedMissionRewards();
    void UpdateMissionPinCooldowns();

    // Event panel.
    void RefreshLeaderboardDisplay(const std::string& chapterID);
    void UpdateEventTimeLeft(bool bForceUpdate);
    void UpdateShieldDisplay(const Leaderboard* leaderboard);
    void UpdateShieldDisplayText();
    void UpdateBuyInDisplay(const Leaderboard& leaderboard, const Chapter* chapter);
    void RefreshRecruitButton();
    void UpdateRecruitHeroesButton();
    static void AddDynamicTexturesHelper(const std::vector<DynamicTextureSubstitutionSpec>& specs,
                                         const std::function<void(const DynamicTextureSubstitutionSpec&)>& action,
                                         int firstCounter);
    // The chapter's own leaderboard when it is valid, else its timer leaderboard.
    const Leaderboard* CurrentOrTimerLeaderboard() const;

    // Tells whether the map's popups may open now.
    bool PopupGateOpen() const;
};

}  // namespace tsr
