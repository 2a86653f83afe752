#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"

namespace tsr {

class CharacterProgressData;

// What the player's record and its load ask of the missions' manager: its missions and chapters, their completion,
// and the missions of the older tutorial. The record owns this, so that it includes none of the missions above it; the
// missions implement it, each question with the manager's own operation of the same name, and set up how it is found
// as the program starts.
class PlayerMissions {
public:
    // Null while the scenes have no missions' manager, or when nothing has set up how to find it.
    static PlayerMissions* Find() { return finder ? finder() : nullptr; }
    static void SetFinder(PlayerMissions* (*find)()) { finder = find; }

    virtual bool IsLoaded() const = 0;
    virtual void ReadFromProgress() = 0;
    virtual void ResolveCompletedMissionTree() = 0;

    // Missions.
    virtual bool HasMission(std::string_view missionId) const = 0;
    virtual bool IsMissionIdentifierValid(std::string_view missionId) const = 0;
    virtual bool IsMissionCompleted(std::string_view missionId) const = 0;
    virtual void RecursivelyCompleteMission(std::string_view missionId, bool provideRewards) = 0;
    virtual void ForceCompleteMission(std::string_view missionId, bool bBaseMissionOnly, bool alsoProvideRewards) = 0;
    // Of a mission that the manager knows: its chapter, and whether it is one of the prologue's.
    virtual std::string GetMissionChapterId(std::string_view missionId) const = 0;
    virtual bool IsMissionInPrologue(std::string_view missionId) const = 0;
    virtual std::string GetChapterSelectUnlockMissionIdentifier() const = 0;
    virtual std::string GetChapterOneFinishedMissionIdentifier() const = 0;

    // Chapters.
    virtual std::vector<std::string> GetChapterIdentifiers() const = 0;
    virtual bool HasChapter(std::string_view chapterId) const = 0;
    // Of a chapter that the manager knows: its context, and whether it is the alliance war's or the new players'
    // event's.
    virtual std::string GetChapterContext(std::string_view chapterId) const = 0;
    virtual bool IsAllianceVsAllianceChapter(std::string_view chapterId) const = 0;
    virtual bool IsNewPlayerEventChapter(std::string_view chapterId) const = 0;
    virtual int GetBestTeamScoreForChapter(std::string_view chapterId,
                                           const std::vector<std::shared_ptr<CharacterProgressData>>& roster) = 0;

    // Whether the older tutorial's missions that open parts of the screens are done.
    virtual bool IsOldFTUEEnableComicInfoNavigationButtonsMissionComplete() const = 0;
    virtual bool IsOldFTUEEnableComicInfoRaiseXPButtonMissionComplete() const = 0;
    virtual bool IsOldFTUEEnableComicInfoJumpXPButtonMissionComplete() const = 0;
    virtual bool IsOldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionComplete() const = 0;
    virtual bool IsOldFTUEEnableUpgradeManagementRaiseXPButtonMissionComplete() const = 0;

protected:
    ~PlayerMissions() = default;

private:
    static inline constinit PlayerMissions* (*finder)() = nullptr;
};

// What the player's record asks of the team-ups' manager: to sell a team-up that a reward generated, and when the
// newest request for a team-up was made. The record owns this, so that it includes none of the missions above it; the
// team-ups' manager's module implements it, and sets up how it is found as the program starts.
class PlayerTeamUps {
public:
    // Null while the scenes have no team-ups' manager, or when nothing has set up how to find it.
    static PlayerTeamUps* Find() { return finder ? finder() : nullptr; }
    static void SetFinder(PlayerTeamUps* (*find)()) { finder = find; }

    virtual void SellTeamUp(std::string_view characterId) = 0;
    // None while no request is current.
    virtual std::optional<DateTime> GetNewestTeamUpRequestTime() const = 0;

protected:
    ~PlayerTeamUps() = default;

private:
    static inline constinit PlayerTeamUps* (*finder)() = nullptr;
};

}  // namespace tsr
