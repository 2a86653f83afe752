#pragma once

#include <string>
#include <vector>

namespace tsr {

// The combined store's explicit offer orders, the offer it scrolls to when the wanted one is missing, and how bundles
// sort. Content may replace every list.
class CombinedStoreSettings {
public:
    static constexpr int MaxComicTabNotificationCount = 999;
    static constexpr int MaxBundleTabNotificationCount = 999;
    static constexpr int MaxVaultsTabNotificationCount = 999;

    std::string FallbackTargetComicOfferId = "All_ComicPacks";
    std::vector<std::string> OrderedStandardComicOfferIds = {"All_ComicPacks"};
    std::vector<std::string> OrderedCommandPointComicOfferIds = {"Legendary_ComicPacks",
                                                                 "Legendary_Classic_ComicPacks"};
    std::vector<std::string> OrderedVaultOfferIds = {
        "PVE_Daily_A_Vault",   "PVE_Daily_B_Vault",         "PVE_Daily_C_Vault",         "PVE_Daily_D_Vault",
        "PVE_Daily_All_Vault", "PVE_Daily_TransferA_Vault", "PVE_Daily_TransferB_Vault", "DailyQuest_Vault"};
    bool OffersSortByStartNotEnd = true;
    bool OffersSortAscending = true;
    bool UseSortPriority = true;
};

}  // namespace tsr
