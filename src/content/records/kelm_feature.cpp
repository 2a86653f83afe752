/*
 * Lists the game's unlockable features for reflection, in the order of the header's enum.
 */
#include "content/records/kelm_feature.h"

#include "engine/reflect/enum.h"

namespace tsr {

// A feature added to the enum has to be added here as well, at the same place, to keep the two
// lists alike.
TSR_ENUM(KelmFeature, MilestoneQuests, Shop, Campaign, CloudSaving, Roster, RetentionLocalNotifications, YouLostTips,
         SellingComics, NoDamageAchievement, TeamUps, Boosts, DailyRewards, PVEEventsTab,
         NewPlayerPVEEventParticipation, SpecialQuests, PVEDailyEventsParticipation, FavoriteHeroes,
         PVEEventsParticipation, PVPEventsParticipation, Alliance, VIP, Supports, DailyQuests, RosterSortAndFilter,
         SavedTeams, LegacyPrologue, QuickClaimTokens, ServerMessages, InterstitialOffers, NormalChapterFeaturing,
         DefaultToBundlesInStore);

}  // namespace tsr
