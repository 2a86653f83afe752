/*
 * Registers the names of the confirmation kinds with reflection.
 */
#include "content/records/confirmation_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

// None is -1 in the enum, so ComicPack is 0 although it stands second here.
TSR_ENUM(ConfirmationType, None, ComicPack, Shield, AbilityRespec, UpgradeAlliance, SellAllRewards, LevelJump,
         HealthPack, DeleteTeamUp, TeamUpRecall, BoxGachaToken, AbilityPurchase, ChampionUnlock, DailyBundlePurchase,
         SupportLevelJump, BankCover, UpgradeWithBankedCover, EventReplay, EventReplayTicketsJITPurchase,
         SeasonPassPremium, CoverSwap, AvAResolve);

}  // namespace tsr
