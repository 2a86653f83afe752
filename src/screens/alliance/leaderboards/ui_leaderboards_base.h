#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "engine/time/date_time.h"

namespace tsr {

class Leaderboard;

// What a leaderboard window shows, worked out without the window.
struct LeaderboardWindowInfo {
    std::string name, description, header, subheader, type;
    // The window's guid, start, end and target, as the look-up settled them.
    std::string leaderboardAllianceGuid;
    bool expiredLeaderboard = false;
    DateTime startTime, endTime;
    int64_t targetScore = 0, totalScore = 0;
    bool showPlayerScores = false, showAllianceScores = false, showAvAScores = false;
    // Null for the alliance-versus-alliance window, and for none found.
    std::shared_ptr<Leaderboard> leaderboard;
    // False when no leaderboard at all could be shown: the window changes nothing more.
    bool found = true;
};

// The steps of a leaderboard window's fill that need no window.
namespace leaderboards_base {

// Reads the event leaderboard `guid`, or an expired one of that guid, or any, into `info`. `endTime` is kept when the
// alliance-versus-alliance schedule is absent.
LeaderboardWindowInfo ReadEventLeaderboard(std::string_view guid);
LeaderboardWindowInfo ReadAvALeaderboard(DateTime currentEndTime);
std::vector<std::string> GetLeaderboardChain(std::string_view guid);
// The summary widget for the leaderboard; false while its rank is still loading.
bool UpdateLeaderboardWidget(std::string_view guid, bool avA);
void RequestAvALeaderboards();
bool HasAvASchedule();
void RequestAvASchedule(Delegate<void()> onReceived);
void RefreshRank(std::string_view guid, Delegate<void(bool, const std::string&)> callback);
bool PlayerHasAlliance();
// The chapter of the event of that guid while it runs, else empty: a window opened on a running event follows the
// chapter's runs.
std::string RunningEventChapter(std::string_view guid);
// The guid of the run that follows the shown one in the chapter, once the shown run has ended and the server has named
// the next; empty before, and without a chapter to follow.
std::string NextRunGuid(std::string_view shownGuid, std::string_view chapter);
[[noreturn]] void NotImplemented(std::string_view operation);

}  // namespace leaderboards_base

// The base of the leaderboard windows: it fills them from an event's leaderboard or from the alliance-versus-alliance
// schedule. The concrete window sets `leaderboardGuid` or `isAvALeaderboard` and overrides what it shows.
template <class TFront, class TBack>
class UILeaderboardsBase : public GenericWindow<TFront, TBack> {
public:
    std::vector<std::string> GetDisplayingChapterNames() const {
        return leaderboards_base::GetLeaderboardChain(leaderboardGuid);
    }

    // Fills the window, and returns the leaderboard shown (null for the alliance-versus-alliance one).
    std::shared_ptr<Leaderboard> SetLeaderboardInfo() {
        LeaderboardWindowInfo info = isAvALeaderboard ? leaderboards_base::ReadAvALeaderboard(endTime)
                                                      : leaderboards_base::ReadEventLeaderboard(leaderboardGuid);
        expiredLeaderboard = false;
        leaderboardAllianceGuid = info.leaderboardAllianceGuid;
        if (!info.found) {
            return info.leaderboard;
        }
        expiredLeaderboard = info.expiredLeaderboard;
        endTime = info.endTime;
        if (isAvALeaderboard) {
            SetLeaderboardAvailableScores(false, false, true);
            if (!leaderboards_base::UpdateLeaderboardWidget("", true)) {
                leaderboards_base::RequestAvALeaderboards();
            }
            if (leaderboards_base::HasAvASchedule()) {
                SetPrizeInfo("");
            } else {
                leaderboards_base::RequestAvASchedule({this, &UILeaderboardsBase::OnAvAScheduleReceived});
            }
        } else {
            startTime = info.startTime;
            ptargetScore = info.targetScore;
            UpdateTotalScore(info.totalScore, info.targetScore);
            SetLeaderboardAvailableScores(info.showPlayerScores, info.showAllianceScores, false);
            if (leaderboards_base::UpdateLeaderboardWidget(leaderboardGuid, false)) {
                SetPrizeInfo(leaderboardGuid);
            } else {
                leaderboards_base::RefreshRank(leaderboardGuid, {this, &UILeaderboardsBase::OnRefreshLeaderboardRank});
            }
        }
        SetLeaderboardInfo(info.name, info.description, info.header, info.subheader, info.type, false,
                           expiredLeaderboard);
        UpdateTimeLeft();
        SetHasAlliance(leaderboards_base::PlayerHasAlliance());
        return info.leaderboard;
    }

    // A window opened on a running event follows its chapter's runs: once the shown run has ended and the server names
    // the next, the window takes it. True when it did; the window then loads what it shows again.
    bool TakeNextRun() {
        std::string next = leaderboards_base::NextRunGuid(leaderboardGuid, followedChapter);
        if (next.empty()) {
            return false;
        }
        leaderboardGuid = std::move(next);
        return true;
    }

    // Whatever the answer, the summary is drawn again.
    void OnRefreshLeaderboardRank(bool /*bSuccess*/, const std::string& sLeaderboardGuid) {
        leaderboards_base::UpdateLeaderboardWidget(sLeaderboardGuid, false);
        SetPrizeInfo(sLeaderboardGuid);
    }

    virtual void UpdateTotalScore(int64_t /*uTotalScore*/, int64_t /*uTargetScore*/) {}
    virtual void SetHasAlliance(bool /*hasAlliance*/) { leaderboards_base::NotImplemented("SetHasAlliance"); }
    virtual void ShowAllianceScores() {}
    virtual void ShowPlayerScores() {}
    virtual void SetLeaderboardAvailableScores(bool /*bPlayerScores*/, bool /*bAllianceScores*/, bool /*bAvAScores*/) {
        leaderboards_base::NotImplemented("SetLeaderboardAvailableScores");
    }
    virtual void UpdateTimeLeft() {}
    virtual void SetPrizeInfo(std::string_view /*pleaderboardGuid*/) {}
    virtual void SetLeaderboardInfo(std::string_view /*sName*/, std::string_view /*sDescription*/,
                                    std::string_view /*sHeader*/, std::string_view /*sSubheader*/,
                                    std::string_view /*type*/, bool /*bDisplayPrizeViewSwapButton*/,
                                    bool /*expiredLeaderboard*/) {}

    bool expiredLeaderboard = false;
    std::string leaderboardAllianceGuid;
    std::string leaderboardGuid;
    // The chapter whose runs the window follows (see `TakeNextRun`); empty for one opened on an ended event.
    std::string followedChapter;
    int64_t ptargetScore = 0;
    DateTime endTime;
    DateTime startTime;
    bool isAvALeaderboard = false;

private:
    // The schedule's answer may come after the window has gone: the delegate then skips it.
    void OnAvAScheduleReceived() { SetPrizeInfo(""); }
};

}  // namespace tsr
