#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/build.h"

namespace tsr::engine {
class Sprite;
}

namespace tsr::sdk {

class AchievementDatabase;
class DlcDatabase;
class LeaderboardsDatabase;
class RichPresenceDatabase;

enum class FilePathRoot { None, DataPath, PersistentDataPath, StreamingAssetsPath, NativeStorage };

namespace FilePathRootExtensions {

// The root's folder followed by the suffix; empty for None.
std::string Path(FilePathRoot root, std::string_view suffix = {});

}  // namespace FilePathRootExtensions

// How a container's id enters the path of its files.
enum class StandaloneStorageContainerBehaviour { Ignore, PrefixFilename, CreateSubdirectory };

// Which of two versions of a cloud saved game is kept.
enum class StorageConflictResolution {
    UseLongestPlaytime,
    UseOriginal,
    UseUnmerged,
    UseManual,
    UseLastKnownGood,
    UseMostRecentlySaved
};

// What all platforms have in common.
struct SharedPlatformSettings {
    AchievementDatabase* achievements = nullptr;
    RichPresenceDatabase* richPresence = nullptr;
    LeaderboardsDatabase* leaderboards = nullptr;
    DlcDatabase* dlcs = nullptr;
    std::string localisationServiceType;  // The name of a class.
    std::string systemMessengerTemplate;  // The key of a template.
};

// The name and caption of the preferences file.
struct PlatformPlayerPrefsSettings {
    // Only a console shows a picture.
    const Sprite* PlayerPrefsImage() const { return nullptr; }

    std::string playerPrefsFileName = "UserData";
    std::string playerPrefsTitle = "UserData";
    Sprite* playstation4ContainerImage = nullptr;
};

// Storage on a desktop.
struct StandalonePlatformSettings {
    const std::string& StorageRootSuffix() const { return storageRootSuffixPc; }

    FilePathRoot storageRoot = FilePathRoot::PersistentDataPath;
    std::string storageRootSuffixPc;
    std::string storageRootSuffixOsX;
    std::string storageRootSuffixLinux;
    StandaloneStorageContainerBehaviour storageContainerBehaviour =
        StandaloneStorageContainerBehaviour::CreateSubdirectory;
};

// The desktop store.
struct SteamPlatformSettings {
    uint32_t appId = 0;
    std::string wishlistURL;
    bool useSteamRemoteStorageApi = true;
};

// The game's name on iOS.
struct iOSPlatformSettings {
    std::string bundleId;
};

// The plain file back end.
struct AndroidPlatformSettings {
    Sprite* storageSnapshotImage = nullptr;  // The cover of a cloud saved game.
    uint64_t appId = 0;
    std::string storageNameExtension = "BrackenStudios";  // The folder that cloud saved games are copied into.
    FilePathRoot storageRoot = FilePathRoot::PersistentDataPath;
    StandaloneStorageContainerBehaviour storageContainerBehaviour =
        StandaloneStorageContainerBehaviour::CreateSubdirectory;
};

// The games-service back end.
struct GooglePlayGamesPlatformSettings : AndroidPlatformSettings {
    StorageConflictResolution storageConflictResolution = StorageConflictResolution::UseLongestPlaytime;
    bool useCloudSaves = false;
    // Copies local files to the cloud after a sign-in, and saved games to the device before a sign-out.
    bool syncCloudAndLocalData = false;
};

// The asset that configures the platform layer, with a section for each platform.
struct PlatformSettings {
    static constexpr std::string_view kMainAssetName = "MainGamePlatformSettings";

    SharedPlatformSettings shared;
    PlatformPlayerPrefsSettings playerPrefs;
    StandalonePlatformSettings standalone;
    SteamPlatformSettings steam;
    iOSPlatformSettings ios;
    AndroidPlatformSettings android;
    GooglePlayGamesPlatformSettings googlePlayGames;
};

}  // namespace tsr::sdk
