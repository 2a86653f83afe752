#pragma once

namespace tsr {

// The parts of the game that open to each player in turn.
enum class KelmFeature {
    MilestoneQuests,
    Shop,
    Campaign,
    CloudSaving,
    Roster,
    RetentionLocalNotifications,
    YouLostTips,
    SellingComics,
    NoDamageAchievement,
    TeamUps,
    Boosts,
    DailyRewards,
    PVEEventsTab,
    NewPlayerPVEEventParticipation,
    SpecialQuests,
    PVEDailyEventsParticipation,
    FavoriteHeroes,
    PVEEventsParticipation,
    PVPEventsParticipation,
    Alliance,
    VIP,
    Supports,
    DailyQuests,
    RosterSortAndFilter,
    SavedTeams,
    LegacyPrologue,
    QuickClaimTokens,
    ServerMessages,
    InterstitialOffers,
    NormalChapterFeaturing,
    DefaultToBundlesInStore,
};

}  // namespace tsr
