/*
 * Describes the settings of consoles and stores to the reflection code, so that they can be
 * handled field by field without code of their own for each struct. The enumerations come first,
 * then one description per struct, with the nested structs ahead of those that hold them. The
 * defaults live in the header; the one value fetched at run time is the developer credential, read
 * in the constructor at the end.
 */
#include "platform/settings/console_settings.h"

#include "engine/files/settings.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"

namespace tsr::sdk {

// Flags, because each core is one bit and values can be combined. AllAvailableCores is 60 = 4 + 8
// + 16 + 32, that is Core2 to Core5; Core0 (1) and Core1 (2) are not in it.
TSR_FLAGS(Playstation4CpuCoreAffinity, Core0, Core1, Core2, Core3, Core4, Core5, AllAvailableCores);
TSR_FLAGS(Playstation5CpuCoreAffinity, Core2, Core3, Core4, Core5, AllCores);
// Numbered 0 to 3 with no bits to combine, hence a plain enumeration and not flags.
TSR_ENUM(ProgressType, Int32, Uint32, Int64, Uint64);

TSR_TYPE(NintendoSwitchPlatformSettings) {
    TSR_FIELD(appId);
    TSR_FIELD(mountName);
    TSR_FIELD(writeFrequencyLimit);
    TSR_FIELD(writeFrequencyBudget);
    TSR_FIELD(writeAmountLimit);
    TSR_FIELD(writeAmountBudget);
}

TSR_TYPE(Playstation4AgeRestriction) {
    TSR_FIELD(country);
    TSR_FIELD(ageRestriction);
}

TSR_TYPE(Playstation4PlatformSettings) {
    TSR_FIELD(defaultSaveIcon);
    TSR_FIELD(usesOnlineFeatures);
    TSR_FIELD(defaultAgeRestriction);
    TSR_FIELD(ageRestrictions);
    TSR_FIELD(cpuCoreAffinity);
    TSR_FIELD(saveDataCoreAffinity);
    TSR_FIELD(richPresenceAdditionalLanguages);
    TSR_FIELD(minSaveDataSizeMB);
    TSR_FIELD(continueIfNoFreeSpace);
}

TSR_TYPE(Playstation5TrophyRequestSettings) {
    TSR_FIELD(useCustomEvents);
    TSR_FIELD(eventName);
    TSR_FIELD(trophyIdParam);
    TSR_FIELD(trophyProgressParam);
    TSR_FIELD(trophyProgressType);
}

// The trophy settings are optional and start absent, which is a different state from present with
// useCustomEvents off.
TSR_TYPE(Playstation5PlatformSettings) {
    TSR_FIELD(defaultSaveIcon);
    TSR_FIELD(minSaveDataSizeMB);
    TSR_FIELD(continueIfNoFreeSpace);
    TSR_FIELD(saveDataCoreAffinity);
    TSR_FIELD(udsMemoryPoolSizeKb);
    TSR_FIELD(progressiveTrophySettings);
}

TSR_TYPE(GameCorePlatformSettings) {
    TSR_FIELD(usesXBL);
    TSR_FIELD(syncStorageOnDemand);
    TSR_FIELD(scidConsoles);
    TSR_FIELD(msaAppIdConsoles);
    TSR_FIELD(titleIdConsoles);
    TSR_FIELD(numericTitleIdConsoles);
    TSR_FIELD(storeIdConsoles);
    TSR_FIELD(wishlistStoreIdConsoles);
    TSR_FIELD(scidWin10);
    TSR_FIELD(msaAppIdWin10);
    TSR_FIELD(titleIdWin10);
    TSR_FIELD(numericTitleIdWin10);
    TSR_FIELD(storeIdWin10);
}

TSR_TYPE(GogPlatformSettings) {
    TSR_FIELD(clientId);
    TSR_FIELD(clientSecret);
    TSR_FIELD(wishlistURL);
}

TSR_TYPE(EpicPlatformSettings) {
    TSR_FIELD(clientId);
    TSR_FIELD(clientSecret);
    TSR_FIELD(productName);
    TSR_FIELD(productVersion);
    TSR_FIELD(productId);
    TSR_FIELD(sandboxId);
    TSR_FIELD(deploymentId);
    TSR_FIELD(devCredentialsPort);
    TSR_FIELD(devCredentialsToken);
}

// The setting is copied each time an instance is made, so settings must be readable by then, and a
// later change does not reach an instance that already exists.
EpicPlatformSettings::EpicPlatformSettings() : devCredentialsToken(Settings::GetString("devCredentialsToken")) {}

}  // namespace tsr::sdk
