#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/identifiers.h"

namespace tsr::engine {
class Sprite;
}

// The settings of the consoles and stores that have no back end in this game.
namespace tsr::sdk {

enum class Playstation4CpuCoreAffinity {
    Core0 = 1,
    Core1 = 2,
    Core2 = 4,
    Core3 = 8,
    Core4 = 16,
    Core5 = 32,
    AllAvailableCores = 60
};
enum class Playstation5CpuCoreAffinity { Core2 = 4, Core3 = 8, Core4 = 16, Core5 = 32, AllCores = 60 };
enum class ProgressType { Int32, Uint32, Int64, Uint64 };

// Where saves are mounted, and how much may be written to them.
struct NintendoSwitchPlatformSettings {
    std::string appId;
    std::string mountName = "SaveData";
    bool writeFrequencyLimit = true;
    int writeFrequencyBudget = 32;
    bool writeAmountLimit = true;
    int writeAmountBudget = 16;
};

// The least age for one country.
struct Playstation4AgeRestriction {
    std::string country;
    int ageRestriction = 0;
};

// Saves, ages and processor cores.
struct Playstation4PlatformSettings {
    Sprite* defaultSaveIcon = nullptr;
    bool usesOnlineFeatures = false;
    int defaultAgeRestriction = 0;
    std::vector<Playstation4AgeRestriction> ageRestrictions = {{"en", 10}};
    Playstation4CpuCoreAffinity cpuCoreAffinity = Playstation4CpuCoreAffinity::AllAvailableCores;
    Playstation4CpuCoreAffinity saveDataCoreAffinity = Playstation4CpuCoreAffinity::Core5;
    std::vector<Language> richPresenceAdditionalLanguages;
    int minSaveDataSizeMB = 5;
    bool continueIfNoFreeSpace = true;
};

// The event that reports a trophy's progress.
struct Playstation5TrophyRequestSettings {
    bool useCustomEvents = false;
    std::string eventName = "CustomUpdateTrophyProgress";
    std::string trophyIdParam = "trophy_id";
    std::string trophyProgressParam = "trophy_progress";
    ProgressType trophyProgressType = ProgressType::Int32;
};

// Saves and trophies.
struct Playstation5PlatformSettings {
    Sprite* defaultSaveIcon = nullptr;
    int minSaveDataSizeMB = 5;
    bool continueIfNoFreeSpace = true;
    Playstation5CpuCoreAffinity saveDataCoreAffinity = Playstation5CpuCoreAffinity::Core5;
    uint32_t udsMemoryPoolSizeKb = 256;
    std::optional<Playstation5TrophyRequestSettings> progressiveTrophySettings;
};

// The title's ids on consoles and on Windows. Where one is asked for, it is the console's.
struct GameCorePlatformSettings {
    const std::string& SCID() const { return scidConsoles; }
    const std::string& MSAAppId() const { return msaAppIdConsoles; }
    const std::string& TitleId() const { return titleIdConsoles; }
    uint32_t NumericTitleId() const { return numericTitleIdConsoles; }
    const std::string& StoreId() const { return storeIdConsoles; }
    const std::string& WishlistStoreId() const { return wishlistStoreIdConsoles; }

    bool usesXBL = false;
    bool syncStorageOnDemand = false;
    std::string scidConsoles;
    std::string msaAppIdConsoles;
    std::string titleIdConsoles;
    uint32_t numericTitleIdConsoles = 0;
    std::string storeIdConsoles;
    std::string wishlistStoreIdConsoles;
    std::string scidWin10;
    std::string msaAppIdWin10;
    std::string titleIdWin10;
    uint32_t numericTitleIdWin10 = 0;
    std::string storeIdWin10;
};

// The game's account with the store.
struct GogPlatformSettings {
    std::string clientId;
    std::string clientSecret;
    std::string wishlistURL;
};

// The game's account with the store, and where a developer signs in.
struct EpicPlatformSettings {
    // The developer's credential starts as the setting "devCredentialsToken".
    EpicPlatformSettings();

    std::string clientId;
    std::string clientSecret;
    std::string productName;
    std::string productVersion;
    std::string productId;
    std::string sandboxId;
    std::string deploymentId;
    int devCredentialsPort = 1234;
    std::string devCredentialsToken;
};

}  // namespace tsr::sdk
