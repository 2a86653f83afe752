#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"

namespace tsr {

class BattleEndSP;
class CharacterBaseData;
class Leaderboard;
class Mission;
class TeamUpToken;

// What a single-player battle earned, shown page by page after it ends (and after a comic pack's purchase, the comic
// that it awarded). The logic collects the rewards at load and hands them to the view, which shows them in order and
// fires "Advance" after the last page.
class UIBattleEndSP : public GenericWindow<BattleEndSP, UIBattleEndSP> {
public:
    static constexpr std::array<std::string_view, 3> kaEnemyPortraitSym = {"EnemyPortrait_0", "EnemyPortrait_1",
                                                                           "EnemyPortrait_2"};
    static constexpr std::array<std::string_view, 3> kaEnemySupportPortraitSym = {
        "EnemySupportPortrait_0", "EnemySupportPortrait_1", "EnemySupportPortrait_2"};
    // Caps of the old score and wins on the tally.
    static constexpr int64_t kMaxEventScore = 9999999;
    static constexpr int64_t kMaxEventWins = 9999999;

    static constexpr std::string_view ksCharacterIconKey = "BattleEndSP_CharacterIcon";
    static constexpr std::string_view ksComicCoverKey = "BattleEndSp_ComicCover";
    static constexpr std::string_view ksTeamUpIconKey = "BattleEndSP_TeamUpIcon";
    static constexpr std::string_view ksBoostIconKey = "BattleEndSP_BoostIcon";
    static constexpr std::string_view ksTeamUpTileKey = "TileBase_Auxiliary";
    static constexpr std::string_view ksCharacterInfoPanelImageKey = "CharacterInfoPanel_CharacterImage";

    void OnEnterState(UIState* previous, UIState* next, bool wasInPreviousState) override;
    void OnLoad() override;
    void OnReleasedToPool() override;
    void Update() override;

    void UpdateComicRewardDisplay(int index);
    void SetupForComicStoreReward();
    void AttemptDiscardTeamUp();
    void UpdateCharacterInfoPanelImageWithTeamUp(int slot);
    // Opens a web page that the screen offers; nothing but an http or https address is opened.
    void EventQuestionYesClicked(std::string_view url);
    void OnShowCharacterInfoPanel() {}
    void OnHideCharacterInfoPanel() {}
    void AddEventInfo(const std::shared_ptr<Leaderboard>& leaderboard, bool showPopup);
    void SetupEventRewardInfo(const std::shared_ptr<Leaderboard>& leaderboard, int oldScore, int newScore,
                              bool isParent, int newWins);
    void WaitForScore();

    // The index of a mission enemy's support among its group's supports: its rank counts from 1, and a rank outside
    // 1..count takes the first. -1 for an empty group.
    static int SupportIndexForRank(int rank, int count);
    // True for an address that may be handed to the system's browser.
    static bool IsWebAddress(std::string_view url);

    const std::vector<int64_t>& GetComicRewards() const { return comicRewards; }
    const std::shared_ptr<TeamUpToken>& GetTeamUpToken() const { return teamUpToken; }
    bool IsWaitingToConfirmDiscardTeamUp() const { return waitToConfirmDiscardTeamUp; }

protected:
    std::shared_ptr<TeamUpToken> teamUpToken;
    bool waitToConfirmDiscardTeamUp = false;
    bool waitingForScore = false;
    bool shouldInitializeNextReward = false;
    // The comic shown is the hero that a full roster sent to the rewards cache: once its information closes, the
    // player is told where the hero waits and how to keep it.
    bool showingRewardSentToCache = false;
    std::vector<int64_t> comicRewards;

private:
    TSR_REFLECTED(UIBattleEndSP);

    void TidyAfterBattle();
    void LoadComicRewards();
    // The comic pages pass over the supports that the battle brought: as the results close, each goes to the support
    // unlock, which shows it over the screen that follows.
    static void QueueAwardedSupportsForUnlock();
    void AddBoostAwards();
    void AddTeamUpAward();
    void ShowFullTeamUps();
    void ShowNewTeamUps(const std::vector<std::shared_ptr<TeamUpToken>>& list);
    void SetDynamicTeamUpTextureSubstitutionSpecHelper(int slot, const CharacterBaseData& character);
    void AddMissionData();
    void AddRuckusPoints();
    void AddPlayingWithRewards();
    void SetEnemyData(Mission& mission);
    void UpdateNextReward();
    void UpdateWaitForScore();
};

}  // namespace tsr
