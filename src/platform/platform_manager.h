#pragma once

#include <string>

#include "core/components/singleton_behaviour.h"
#include "core/values/internal_platform.h"
#include "engine/base/bytes.h"
#include "engine/reflect/fwd.h"
#include "engine/time/date_time.h"
#include "platform/sdk/async_request.h"

namespace tsr {

namespace sdk {
struct PlatformSettings;
}
enum class AuthConnectType;
enum class KelmLocalNotificationID;

// The game's one door to whatever depends on the device's platform. Creating it brings the platform layer up, reads the
// device identity, and signs in a player who has done so before.
class PlatformManager : public SingletonBehaviour<PlatformManager> {
public:
    using SignInCallback = Delegate<void(sdk::AsyncRequestState)>;
    using TokenCallback = Delegate<void(const std::string& token, bool ok)>;

    // The platform's user may have changed.
    static inline Event<> onPlatformSignInStatusChanged;

    // The shipped asset, unless another is set before creation.
    sdk::PlatformSettings* platformSettings = nullptr;

    bool IsSignInSupported() const;
    bool IsSignedIn() const;
    // Unless somebody is signed in already, the callback waits for the player's record to be loaded.
    void SignIn(sdk::SignInOptions options, SignInCallback callback = {});
    void SignOut();
    // Fetches the games service's identity token, for linking the account. Only the callback counts.
    void AuthorizeSignIn(AuthConnectType type, bool acceptRemoteSave, bool updateExistingAuth, TokenCallback callback);
    // Whether the player has cancelled a sign-in; no platform here tells.
    bool HaveAnyCancellationsOccurred() const { return false; }
    // The signed-in user's id in decimal, or empty.
    const std::string& LocalPlayerId() const { return localPlayerId; }
    void SetIDToken(std::string token, const std::string& /*oldToken*/) { sessionToken = std::move(token); }

    // The identity of this installation.
    static const std::string& GetPlatformUUID();
    // False for the empty text.
    static bool UpdatePlatformUUID(const std::string& id);

    // PC until the platform layer is up.
    static InternalPlatform GetPlatform();
    // "android", "ios" or "pc".
    static std::string GetPlatformNameLower();
    std::string GetPlatformAnalyticsName() const;

    void SetAchievementProgress(const std::string& id, float progress);
    void ShowAchievementsUI();

    void EnableNotification(bool forcePrompt);
    void CancelNotification(KelmLocalNotificationID id);
    void ScheduleNotification(KelmLocalNotificationID id, DateTime utcFireTime, const std::string& body,
                              const std::string& action);

    void SetGDPRAccepted(bool accepted);
    bool GetGDPRAccepted();
    void RequestTrackingAuthorization();
    void ShowAppStoreReview();
    // True the first time that it is asked in an installation, which also reports a new user.
    bool FirstRunAfterInstalation();

private:
    void OnCreate() override;

    Routine SignInRoutine(sdk::SignInOptions options, SignInCallback callback);
    Routine SignOutRoutine();
    Routine ReviewRoutine();
    void AnnounceUser();

    static inline std::string platformUUID;
    static inline InternalPlatform internalPlatform = InternalPlatform::Count;  // Count until it is known.

    std::string localPlayerId;
    std::string sessionToken;
    bool gdprAccepted = false;
    bool signInProgress = false;
};

}  // namespace tsr
