/*
 * Describes the id tables to the reflection code and rebuilds each database's look-up map once its
 * list has been read. Look-ups go to that map and not to the public list, so entries added to the
 * list by hand stay invisible until BuildMap runs again. The rest turns a trophy's progress into a
 * point of its range and pairs a trophy's id with that range.
 */
#include "platform/settings/platform_databases.h"

#include "engine/base/math.h"
#include "engine/reflect/describe.h"

namespace tsr::sdk {

TSR_TYPE(SteamAchievementInfo) {
    TSR_FIELD(statName);
    TSR_FIELD(statType);
    TSR_FIELD(minValue);
    TSR_FIELD(maxValue);
}

TSR_TYPE(Ps5TrophyInfo) {
    TSR_FIELD(minValue);
    TSR_FIELD(maxValue);
}

TSR_TYPE(AchievementInfo) {
    TSR_FIELD(key);
    TSR_FIELD(steamAPI);
    TSR_FIELD(steamExtras);
    TSR_FIELD(gogAPI);
    TSR_FIELD(epicAPI);
    TSR_FIELD(playstation4);
    TSR_FIELD(playstation5);
    TSR_FIELD(ps5Extras);
    TSR_FIELD(gamecoreAPI);
    TSR_FIELD(iosAPI);
    TSR_FIELD(googlePlayGamesAPI);
}

TSR_TYPE(LeaderboardInfo) {
    TSR_FIELD(key);
    TSR_FIELD(ps4API);
    TSR_FIELD(gdkAPI);
    TSR_FIELD(iosAPI);
    TSR_FIELD(googlePlayGamesAPI);
    TSR_FIELD(epicAPI);
    TSR_FIELD(epicStatAPI);
}

TSR_TYPE(RichPresenceInfo) {
    TSR_FIELD(key);
    TSR_FIELD(steamAPI);
    TSR_FIELD(gdkAPI);
    TSR_FIELD(gogAPI);
    TSR_FIELD(epicAPI);
    TSR_FIELD(androidAPI);
    TSR_FIELD(ps4API);
}

TSR_TYPE(PS4DlcInfo) {
    TSR_FIELD(SIEE);
    TSR_FIELD(SIEA);
}

TSR_TYPE(DlcInfo) {
    TSR_FIELD(key);
    TSR_FIELD(steamAPI);
    TSR_FIELD(gogAPI);
    TSR_FIELD(epicAPI);
    TSR_FIELD(switchAPI);
    TSR_FIELD(gdkGamePassAPI);
    TSR_FIELD(gdkConsoleAPI);
    TSR_FIELD(xboxAPI);
    TSR_FIELD(playstation4API);
}

TSR_TYPE(AchievementDatabase) {
    TSR_FIELD(achievements);
    // The map holds copies of the entries and is cleared first, so reading again leaves no old
    // keys behind.
    type.AfterRead([](AchievementDatabase& self) { self.BuildMap(self.achievements); });
}

TSR_TYPE(LeaderboardsDatabase) {
    TSR_FIELD(leaderboards);
    type.AfterRead([](LeaderboardsDatabase& self) { self.BuildMap(self.leaderboards); });
}

TSR_TYPE(RichPresenceDatabase) {
    TSR_FIELD(richPresences);
    type.AfterRead([](RichPresenceDatabase& self) { self.BuildMap(self.richPresences); });
}

TSR_TYPE(DlcDatabase) {
    TSR_FIELD(dlcs);
    type.AfterRead([](DlcDatabase& self) { self.BuildMap(self.dlcs); });
}

// Progress outside 0 to 1 is clamped, and halves go to the even number: with a range of 10 to 20,
// 0.25 gives 12.5 and so 12, 0.75 gives 17.5 and so 18, and 1.5 gives 20.
int Ps5TrophyInfo::GetValue(float progress) const {
    return RoundHalfEvenToInt(Clamp01(progress) * static_cast<float>(maxValue - minValue) +
                              static_cast<float>(minValue));
}

std::optional<std::pair<int, Ps5TrophyInfo>> AchievementDatabase::TryGetPS5TrophyInfo(ID id) const {
    // An unknown achievement and one whose trophy was left at its default both come out as -1, and
    // both answer none.
    const int trophy = Find(id, &Info::playstation5).value_or(-1);
    if (trophy == -1) {
        return std::nullopt;
    }
    // This second look-up needs no check: a trophy other than -1 can only have come from an
    // existing entry.
    return std::pair(trophy, *Find(id, &Info::ps5Extras));
}

}  // namespace tsr::sdk
