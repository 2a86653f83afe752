#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/singleton_behaviour.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/content/handle.h"
#include "engine/reflect/arg.h"
#include "engine/time/date_time.h"
#include "platform/engine_virtuals.h"

namespace tsr {

class PlayerData;
struct GameMainSettings;
struct KelmVersionRequestData;
struct ReceivedFacebookGift;

// One screen mode of the options screen.
struct ResolutionOption {
    std::string text;
    Action action;
    Vec2i resolution{};  // Zero for the two windowed modes.
};

// The application's root: what concerns the whole game and belongs to no feature.
class GameApp : public SingletonBehaviour<GameApp> {
public:
    // The number of detail levels that every texture drops.
    enum class TextureQualitySetting { Full, Half };
    enum class NetworkConnectionType { Unknown, Mobile, LocalAreaNetwork };

    static constexpr std::string_view kTransitionsUrl = "tsr_internal://transitions=";
    static constexpr bool IsDebugBuild() { return kDeveloperBuild; }
    static NetworkConnectionType QueryNetworkConnectionType();

    // Starts the play session, the first time.
    void ApplyPlayerData(PlayerData& playerData);

    // Pauses nest. The outermost stops the board and its sounds.
    void Pause();
    void UnPause();
    bool IsPaused() const { return pauseCounter != 0; }
    // Only counts.
    void SetPaused(bool paused);
    // For the battle screen: true as the outermost pause begins, false as it ends.
    static inline Event<bool> onBoardPaused;

    // Opens a web, mail, store or support address, or fires the triggers of "tsr_internal://transitions=A,B".
    // Anything else is refused, with a warning.
    static void OpenURL(std::string_view url);
    static bool IsDeveloperTrigger(std::string_view trigger);
    static void ShowAppStoreToRateThisApp();

    // Whether the server wants a newer version of the app.
    void IssueVersionCheck() const;
    // A recommendation is shown once for each record.
    void HandleVersionCheckData(const std::shared_ptr<const KelmVersionRequestData>& data);
    static bool DoesCurrentPlatformRequireVersionCheck() { return true; }
    static std::string GetGameUpdateURL();

    // Gifts and friends on the social network. The main menu ticks every frame.
    void TickRecurringFacebookOperations();
    void TryUpdateFacebookGiftUsers();
    void UpdateFacebookFriendsList();
    bool HasEverUpdatedFacebookFriendsList() const { return initialFriendUpdateSent; }
    void OnGetFacebookGifts(const std::vector<ReceivedFacebookGift>& gifts);

    // The screen and its pictures.
    static const std::vector<ResolutionOption>& GetAvailableResolutions();
    // -1 for a full screen whose size is not listed.
    static int GetActiveRenderModeIndex();
    static void SetResolution(int index);
    // Chosen by the device's memory until the player has chosen.
    static TextureQualitySetting GetTextureQuality();
    static void SetTextureQuality(TextureQualitySetting value);
    static void SetRecommendedAsyncQualitySettings();
    // What is not above 0, or not given, stays as it is.
    static void SetAsyncQualitySettings(int bufferMb, int timeSliceMs, std::optional<bool> persistentBuffer = {});

    // The download cache is cleaned after the major version has changed. A first run only notes the version.
    static bool DoesBundleCacheNeedUpdating();
    // Not valid when there is nothing to clean.
    static ContentHandle CleanBundleCache();
    void DebugResetCacheCleanVersion();

    // The low-memory handling, which frees memory at most once every 30 seconds.
    void ApplicationLowOnMemory() { OnLowMemory(); }

    std::string serverDownMessage;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;
    void OnLowMemory() override;

    void OnPlatformSignInStatusChanged();
    static void OnUIStateChange(std::span<const Arg>);
    static void ApplyTextureQualitySetting(TextureQualitySetting value);

    // The store's callbacks, which go to those installed before as well.
    bool CanHandlePurchasedItems() const;
    void OnItemPurchased(const std::string& itemId, EPurchaseResult result, const PurchaseReceiptData& receipt) const;
    void OnItemInfoRefreshed(ERefreshResult result) const;

    std::shared_ptr<const KelmVersionRequestData> lastKelmVersionRequestData;
    DateTime lastFacebookGiftCheckTime;
    DateTime lastFacebookFriendListUpdateTime;
    bool initialFriendUpdateSent = false;
    bool sessionRunning = false;
    EngineVirtuals* previousVirtuals = nullptr;
    EngineVirtuals currentVirtuals;
    int pauseCounter = 0;
    float timeOfLastMemRelease = 0;
};

// The way to the main settings asset.
class GameMain : public SingletonBehaviour<GameMain> {
public:
    static GameMainSettings& settings();
    static void OnSettingsLoaded(const Delegate<void(GameMainSettings&)>& callback) { callback(settings()); }
};

}  // namespace tsr
