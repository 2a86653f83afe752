#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/text/strings.h"
#include "platform/sdk/identifiers.h"

// The assets that turn the game's own ids into each platform's.
namespace tsr::sdk {

// The stat behind an achievement that has progress.
struct SteamAchievementInfo {
    std::string statName;
    StatType statType = StatType::Int;
    float minValue = 0;
    float maxValue = 0;
};

// The range of a trophy that has progress.
struct Ps5TrophyInfo {
    bool IsPartial() const { return minValue != 0 || maxValue != 0; }
    // The point of the range for a progress from 0 to 1.
    int GetValue(float progress) const;

    int minValue = 0;
    int maxValue = 0;
};

// One achievement on every platform.
struct AchievementInfo {
    std::string key;
    std::string steamAPI;
    SteamAchievementInfo steamExtras;
    std::string gogAPI;
    std::string epicAPI;
    int playstation4 = -1;
    int playstation5 = -1;
    Ps5TrophyInfo ps5Extras;
    std::string gamecoreAPI;
    std::string iosAPI;
    std::string googlePlayGamesAPI;
};

// One leaderboard on every platform.
struct LeaderboardInfo {
    std::string key;
    uint32_t ps4API = 0;
    std::string gdkAPI;
    std::string iosAPI;
    std::string googlePlayGamesAPI;
    std::string epicAPI;
    std::string epicStatAPI;
};

// One status text on every platform.
struct RichPresenceInfo {
    std::string key;
    std::string steamAPI;
    std::string gdkAPI;
    std::string gogAPI;
    std::string epicAPI;
    std::string androidAPI;
    std::string ps4API;
};

// A download's label in each region.
struct PS4DlcInfo {
    std::string SIEE;
    std::string SIEA;
};

// One download on every platform.
struct DlcInfo {
    std::string key;
    uint32_t steamAPI = 0;
    uint64_t gogAPI = 0;
    std::string epicAPI;
    int switchAPI = 0;
    std::string gdkGamePassAPI;
    std::string gdkConsoleAPI;
    std::string xboxAPI;
    PS4DlcInfo playstation4API;
};

// Entries by the game's id. A text look-up answers none without an entry, and the empty text for a field left blank.
template <class ID, class Info>
class PlatformDatabase {
public:
    std::vector<ID> Keys() const {
        const std::vector<std::string> keys = map.Keys();
        return {keys.begin(), keys.end()};
    }

    // Blank keys are left out, and of two equal keys the later counts.
    void BuildMap(const std::vector<Info>& entries) {
        map.Clear();
        for (const Info& entry : entries) {
            if (!IsBlank(entry.key)) {
                map.Set(entry.key, entry);
            }
        }
    }

protected:
    using Text = std::optional<std::string>;

    template <class T>
    std::optional<T> Find(const ID& id, T Info::* field) const {
        const Info* entry = map.Find(id.id);
        return entry ? std::optional(entry->*field) : std::nullopt;
    }

private:
    OrderedMap<std::string, Info> map;
};

// The achievements.
class AchievementDatabase : public PlatformDatabase<AchievementID, AchievementInfo> {
    using ID = const AchievementID&;
    using Info = AchievementInfo;

public:
    Text GetSteamAchivementID(ID id) const { return Find(id, &Info::steamAPI); }
    SteamAchievementInfo GetSteamAchivementInfo(ID id) const {
        return Find(id, &Info::steamExtras).value_or(SteamAchievementInfo());
    }
    Text GetGOGAchievementID(ID id) const { return Find(id, &Info::gogAPI); }
    int GetPS4AchievementID(ID id) const { return Find(id, &Info::playstation4).value_or(-1); }
    // The trophy's id and range.
    std::optional<std::pair<int, Ps5TrophyInfo>> TryGetPS5TrophyInfo(ID id) const;
    Text GetGDKAchievementID(ID id) const { return Find(id, &Info::gamecoreAPI); }
    Text GetiOSAchievementID(ID id) const { return Find(id, &Info::iosAPI); }
    Text GetGooglePlayGamesAchivementID(ID id) const { return Find(id, &Info::googlePlayGamesAPI); }
    Text GetEpicAchivementID(ID id) const { return Find(id, &Info::epicAPI); }

    std::vector<Info> achievements;
};

// The leaderboards.
class LeaderboardsDatabase : public PlatformDatabase<StatID, LeaderboardInfo> {
    using ID = const StatID&;
    using Info = LeaderboardInfo;

public:
    uint32_t GetPS4ID(ID id) const { return Find(id, &Info::ps4API).value_or(0); }
    Text GetGDKID(ID id) const { return Find(id, &Info::gdkAPI); }
    Text GetEpicID(ID id) const { return Find(id, &Info::epicAPI); }
    Text GetEpicStatID(ID id) const { return Find(id, &Info::epicStatAPI); }
    Text GetiOSID(ID id) const { return Find(id, &Info::iosAPI); }
    Text GetGooglePlayGamesID(ID id) const { return Find(id, &Info::googlePlayGamesAPI); }

    std::vector<Info> leaderboards;
};

// The texts that tell friends what the player is doing.
class RichPresenceDatabase : public PlatformDatabase<RichPresenceID, RichPresenceInfo> {
    using ID = const RichPresenceID&;
    using Info = RichPresenceInfo;

public:
    Text GetSteamRichPresenceID(ID id) const { return Find(id, &Info::steamAPI); }
    Text GetGOGRichPresenceID(ID id) const { return Find(id, &Info::gogAPI); }
    Text GetGDKRichPresenceID(ID id) const { return Find(id, &Info::gdkAPI); }
    Text GetPS4RichPresenceID(ID id) const { return Find(id, &Info::ps4API); }
    Text GetEpicRichPresenceID(ID id) const { return Find(id, &Info::epicAPI); }
    Text GetAndroidRichPresenceID(ID id) const { return Find(id, &Info::androidAPI); }

    std::vector<Info> richPresences;
};

// The downloadable content.
class DlcDatabase : public PlatformDatabase<DlcID, DlcInfo> {
    using ID = const DlcID&;
    using Info = DlcInfo;

public:
    uint32_t GetSteamID(ID id) const { return Find(id, &Info::steamAPI).value_or(0); }
    uint64_t GetGogID(ID id) const { return Find(id, &Info::gogAPI).value_or(0); }
    int GetSwitchID(ID id) const { return Find(id, &Info::switchAPI).value_or(0); }
    Text GetGDKGamePassID(ID id) const { return Find(id, &Info::gdkGamePassAPI); }
    Text GetGDKConsoleID(ID id) const { return Find(id, &Info::gdkConsoleAPI); }
    Text GetXboxID(ID id) const { return Find(id, &Info::xboxAPI); }
    Text GetEpicID(ID id) const { return Find(id, &Info::epicAPI); }
    // The label depends on the console's region, and here there is none.
    Text GetPlaystation4EntitlementLabel(ID) const { return std::nullopt; }

    std::vector<Info> dlcs;
};

}  // namespace tsr::sdk
