#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "alliance/alliance_role.h"
#include "content/records/leaderboard_types.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"
#include "screens/alliance/leaderboards/ui_leaderboards_base.h"

namespace tsr::engine {
class Image;
class Label;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class LeaderboardList;

namespace leaderboards::detail {
struct RankPanel;
}

class SimpleAnimator;
class TSRButton;
struct LeaderboardData;
struct LeaderboardRanking;

namespace LeaderboardListStateExtensions {
constexpr bool IsPlayerBased(LeaderboardListState state) {
    return state == LeaderboardListState::Player;
}
constexpr bool IsAllianceBased(LeaderboardListState state) {
    return state != LeaderboardListState::Player;
}
}  // namespace LeaderboardListStateExtensions

// Which part of a ranking a page of the standings shows.
struct LeaderboardPage {
    int first = 0;         // The first ranking shown.
    int count = 0;         // How many are shown.
    int highlighted = -1;  // The own row among them, or -1.
};

// The page of `n` rankings, `p` a page, around the own one (`own`, -1 for none) in the *your rank* view, from the
// top otherwise. The page never reaches past the last ranking.
LeaderboardPage ChooseLeaderboardPage(int n, int p, int own, bool showYourScores);

// One row of the standings: rank, name, alliance, score and the buttons over the name and the score.
class ListPlayerInfoMC : public OssaBehaviour {
public:
    using ClickCallback = Delegate<void(int index)>;

    void SetCallbacks(int rowIndex, ClickCallback onName, ClickCallback onScore);
    void OnPlayerInfoClicked();
    void OnResourceClicked();

    Ref<SceneObject> bgDark;
    Ref<SimpleAnimator> animator;  // "PlayerAlliance", "PlayerOnly", "highlighted", "default", ...
    Ref<TSRButton> playerDetailsPlayerInfo;
    Ref<TSRButton> resourceButton;
    Ref<SceneObject> rank;
    Ref<engine::Label> rankLabel;
    Ref<SceneObject> playerDetails;
    Ref<engine::Label> playerDetailsPlayerNameLabel;
    Ref<engine::Label> playerDetailsAllianceNameLabel;
    Ref<SimpleAnimator> resourceButtonFrame;  // "ShowButton", "HideButton"
    Ref<engine::Label> resourceButtonFrameRatingLabel;
    Ref<engine::Image> resourceButtonFrameResourceIcon;
    Ref<SceneObject> resourceButtonHitShape;
    Ref<SceneObject> shieldedIcon;

private:
    TSR_REFLECTED(ListPlayerInfoMC);

    int index = -1;
    ClickCallback onName, onScore;
};

// The standings of one leaderboard: players, alliances or the alliance war's two rankings, from the top or around
// the player. The logic half; its view is `LeaderboardList`.
class UILeaderboardList : public UILeaderboardsBase<LeaderboardList, UILeaderboardList> {
public:
    static constexpr char leaderboardsMain[] = "LeaderboardsMain";
    static constexpr char leaderboardsListLoading[] = "LeaderboardsListLoading";
    static constexpr char leaderboardsUnrankedAllianceMessage[] = "UI_LeaderboardsList_UnrankedAlliance";

    void OnLoad() override;
    void Update() override;
    void OnReleasedToPool() override;

    void ShowAllianceScores() override;
    void ShowPlayerScore();
    void ShowAvAOffensiveScores();
    void ShowAvAOperationScores();
    void ToggleScores();
    void ShowRules();
    void ShowPrizes();

    void LoadScores();
    void LoadAvAScores(bool operation, float delay);
    void OnScoresReceived(bool success);
    void OnAvAScoresReceived(bool success, const LeaderboardData* data, std::string_view errorMessage);
    void UpdateScores();
    void UpdateAvAScores(const std::vector<LeaderboardRanking>& rankings, int ownIndex, std::string_view message);

    LeaderboardListState scoreState = LeaderboardListState::Player;
    bool showYourScores = true;
    int numLeaderboardEntriesPerPage = 1;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(UILeaderboardList);

    void SwitchState(LeaderboardListState state);
    void HandleAllianceChanged();
    void OnAvAReply(bool success, const LeaderboardData* data, const std::string& error);

    // Seconds until the unranked alliance war is answered; negative while nothing waits.
    float pendingUnrankedDelay = -1;
    // The player's standing and score in the event when the shown page came: a refresh that moves them, as a won
    // defence does, loads the page again.
    std::optional<std::pair<int, int>> rankOfShownPage;
};

// The standings as the player sees them.
class LeaderboardList : public UILeaderboardList {
public:
    static constexpr int NumLeaderboardEntriesPerSinglePage = 10;

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;
    void OnBackClicked();

    void SetHasAlliance(bool hasAlliance) override;
    void SetLeaderboardAvailableScores(bool playerScores, bool allianceScores, bool avAScores) override;
    void SetLeaderboardInfo(std::string_view name, std::string_view description, std::string_view header,
                            std::string_view subheader, std::string_view type, bool displayPrizeViewSwapButton,
                            bool expiredLeaderboard) override;
    using UILeaderboardsBase::SetLeaderboardInfo;

    void SetLeaderboardRankLoading();
    void SetLeaderboardRank(std::string_view ranking, std::string_view rating, std::string_view wins, bool useWins,
                            bool shielded);
    void SetLeaderboardRankFailed();

    void StartAddingScores();
    // Names come from other players and are shown as they are, never as markup.
    void SetScoreData(int index, bool visible, std::string_view rankText, std::string_view name, std::string_view id,
                      std::string_view allianceName, std::string_view allianceId, std::string_view allianceRole,
                      std::string_view rating, bool shielded);
    void SetEntryHighlighted(int index, bool on);
    void HighlightScore(int index);
    void DoneAddingScores();
    void SetShowScoreState(LeaderboardListState state);
    void UpdateButtons();
    void SetMessage(std::string_view text);
    void ShowJoinAllianceMessage(bool featureUnlocked);
    void OnRemotePlayerDataButtonClicked(int index);
    void OnResourceButtonClicked(int index);

    int highlightedEntry = -1;
    bool showYourScore = true;
    LeaderboardListState currentListState = LeaderboardListState::Player;
    std::vector<Ref<ListPlayerInfoMC>> playerEntries;
    std::vector<std::string> scoreEntriesNameStr;
    std::vector<std::string> scoreEntriesGuidStr;
    std::vector<std::string> scoreEntriesAllianceNameStr;
    std::vector<std::string> scoreEntriesAllianceGuidStr;
    std::vector<std::string> scoreEntriesAllianceRole;
    std::string resourceIconFrame;
    bool enableAllianceMemberScoreboard = false;
    bool hasAlliance = false;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(LeaderboardList);

    leaderboards::detail::RankPanel Rank() const;

    void SnapToRow(int index);

    Ref<SimpleAnimator> navigationBar, navigationBarH;
    Ref<TSRButton> btnBack;
    Ref<TSRButton> btnMgrRules, btnMgrRulesWide;
    Ref<TSRButton> btnMgrPrizes, btnMgrPrizesWide;
    Ref<TSRButton> btnMgrPlayerScores, btnMgrPlayerScoresBoth, btnMgrPlayerScoresWide, btnMgrPlayerScoresBothWide;
    Ref<TSRButton> btnMgrAllianceScores, btnMgrAllianceScoresBoth, btnMgrAllianceScoresWide,
        btnMgrAllianceScoresBothWide;
    Ref<TSRButton> btnMgrAvAOffensiveScores, btnMgrAvAOffensiveScoresWide;
    Ref<TSRButton> btnMgrAvAOperationScores, btnMgrAvAOperationScoresWide;
    Ref<TSRButton> btnMgrScoreToggle;
    Ref<TSRButton> btnMgrJoinAlliance;
    Ref<SimpleAnimator> btnToggleLeaderboardButtonState;  // "ShowTopRanks", "ShowYourRank"
    Ref<engine::ScrollView> scroller;
    Ref<Transform> scrollerContent;
    Ref<SceneObject> rowTemplate;
    Ref<SimpleAnimator> scrollingListContentListHeaderPlayerText;  // "Player", "Alliance"
    Ref<SimpleAnimator> remotePlayerTip;
    Ref<SceneObject> backgroundPlayer, backgroundAlliance;
    Ref<SimpleAnimator> noRank;  // "Message", "AllianceUpsell", "AlliancesNotUnlocked"
    Ref<engine::Label> noRankNoRankText;
    Ref<SceneObject> pvpRanking;
    Ref<engine::Label> pvpRankingPVPRatingNumber;
    Ref<engine::Label> pvpScorePVPRatingNumber;
    Ref<engine::Label> winCountWinRatingNumber;
    Ref<engine::Label> leaderboardHeaderTitleHeader;
    Ref<engine::Label> leaderboardHeaderSubHeadingSubHeading;
    Ref<engine::Label> leaderboardHeaderHeadingHeading;
    Ref<engine::Image> resourceIcon;
};

}  // namespace tsr
