#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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

// What a confirmation's text puts in one of its places: a text as it stands, or a number, which the popup writes as the
// language writes numbers and by which it picks the singular or the plural text.
struct ConfirmationSubstitution {
    ConfirmationSubstitution() = default;
    ConfirmationSubstitution(std::string text) : text(std::move(text)) {}
    ConfirmationSubstitution(const char* text) : text(text) {}
    template <std::integral Number>
        requires(!std::same_as<Number, bool>)
    ConfirmationSubstitution(Number number) : number(static_cast<int64_t>(number)) {}

    std::string text;
    std::optional<int64_t> number;
};

}  // namespace tsr
