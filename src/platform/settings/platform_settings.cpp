/*
 * Describes the platform layer's settings to the reflection code, section by section and then the
 * asset that holds them all, and turns a storage root into a folder path. The sections are plain
 * data with defaults in the header.
 */
#include "platform/settings/platform_settings.h"

#include "engine/files/folders.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "platform/settings/platform_databases.h"

namespace tsr::sdk {

TSR_ENUM(FilePathRoot, None, DataPath, PersistentDataPath, StreamingAssetsPath, NativeStorage);
TSR_ENUM(StandaloneStorageContainerBehaviour, Ignore, PrefixFilename, CreateSubdirectory);
TSR_ENUM(StorageConflictResolution, UseLongestPlaytime, UseOriginal, UseUnmerged, UseManual, UseLastKnownGood,
         UseMostRecentlySaved);

// The four databases are raw pointers that start null; this struct does not own or delete them.
TSR_TYPE(SharedPlatformSettings) {
    TSR_FIELD(achievements);
    TSR_FIELD(richPresence);
    TSR_FIELD(leaderboards);
    TSR_FIELD(dlcs);
    TSR_FIELD(localisationServiceType);
    TSR_FIELD(systemMessengerTemplate);
}

TSR_TYPE(PlatformPlayerPrefsSettings) {
    TSR_FIELD(playerPrefsFileName);
    TSR_FIELD(playerPrefsTitle);
    TSR_FIELD(playstation4ContainerImage);
}

TSR_TYPE(StandalonePlatformSettings) {
    TSR_FIELD(storageRoot);
    TSR_FIELD(storageRootSuffixPc);
    TSR_FIELD(storageRootSuffixOsX);
    TSR_FIELD(storageRootSuffixLinux);
    TSR_FIELD(storageContainerBehaviour);
}

TSR_TYPE(SteamPlatformSettings) {
    TSR_FIELD(appId);
    TSR_FIELD(wishlistURL);
    TSR_FIELD(useSteamRemoteStorageApi);
}

TSR_TYPE(iOSPlatformSettings) {
    TSR_FIELD(bundleId);
}

TSR_TYPE(AndroidPlatformSettings) {
    TSR_FIELD(storageSnapshotImage);
    TSR_FIELD(appId);
    TSR_FIELD(storageNameExtension);
    TSR_FIELD(storageRoot);
    TSR_FIELD(storageContainerBehaviour);
}

// Names its base, so only the three fields that it adds are listed here. The inherited ones are a
// separate copy from those in the android section: changing storageRoot in one leaves the other as
// it was.
TSR_TYPE(GooglePlayGamesPlatformSettings, AndroidPlatformSettings) {
    TSR_FIELD(storageConflictResolution);
    TSR_FIELD(useCloudSaves);
    TSR_FIELD(syncCloudAndLocalData);
}

TSR_TYPE(PlatformSettings) {
    TSR_FIELD(shared);
    TSR_FIELD(playerPrefs);
    TSR_FIELD(standalone);
    TSR_FIELD(steam);
    TSR_FIELD(ios);
    TSR_FIELD(android);
    TSR_FIELD(googlePlayGames);
}

// Four roots share two folders, one for shipped data and one for the player's. The suffix is
// appended as it stands, with no separator: a folder "/data" and the suffix "saves" give
// "/datasaves", so a subfolder needs "/saves". For None the suffix is dropped too and the result
// is empty.
std::string FilePathRootExtensions::Path(FilePathRoot root, std::string_view suffix) {
    switch (root) {
        case FilePathRoot::DataPath:
        case FilePathRoot::StreamingAssetsPath: return Folders::ShippedData().string().append(suffix);
        case FilePathRoot::PersistentDataPath:
        case FilePathRoot::NativeStorage: return Folders::PlayerData().string().append(suffix);
        default: return {};
    }
}

}  // namespace tsr::sdk
