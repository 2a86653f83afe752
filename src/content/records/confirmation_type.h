#pragma once

namespace tsr {

// What the confirmation popup asks about.
enum class ConfirmationType {
    None = -1,
    ComicPack,
    Shield,
    AbilityRespec,
    UpgradeAlliance,
    SellAllRewards,
    LevelJump,
    HealthPack,
    DeleteTeamUp,
    TeamUpRecall,
    BoxGachaToken,
    AbilityPurchase,
    ChampionUnlock,
    DailyBundlePurchase,
    SupportLevelJump,
    BankCover,
    UpgradeWithBankedCover,
    EventReplay,
    EventReplayTicketsJITPurchase,
    SeasonPassPremium,
    CoverSwap,
    AvAResolve,
};

}  // namespace tsr
