#include "platform/platform_manager.h"

#include <exception>

#include "content/services/gdpr_compliance_provider.h"
#include "engine/content/content.h"
#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"
#include "platform/games_service/games_service_client.h"
#include "platform/platform_player.h"
#include "platform/platform_services.h"
#include "platform/platform_uuid_provider.h"
#include "platform/sdk/async_request.h"
#include "platform/sdk/platform.h"
#include "platform/store_review.h"

namespace tsr {

TSR_TYPE(PlatformManager, Component) {
    TSR_FIELD(platformSettings);
}

namespace {

using sdk::AsyncRequestState;
using sdk::PlatformIdentifier;

constexpr std::string_view kGoogleSignInApproved = "GoogleSignInApproved";
constexpr std::string_view kFirstRunCompleted = "FirstRunCompleted";

sdk::IPlatformSDK& BackEnd() {
    return Deref(sdk::Platform::SDK());
}

InternalPlatform PlatformOf(PlatformIdentifier id) {
    if (id == PlatformIdentifier::GooglePlayGames || id == PlatformIdentifier::Amazon) {
        return InternalPlatform::Android;
    }
    return id == PlatformIdentifier::IOS ? InternalPlatform::IOS : InternalPlatform::PC;
}

// Whether the platform refused the request for want of the feature.
bool IsUnsupported(const sdk::AsyncRequest& request) {
    try {
        if (request.Error()) {
            std::rethrow_exception(request.Error());
        }
    } catch (const sdk::PlatformFeatureNotSupportedException&) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

}  // namespace

void PlatformManager::OnCreate() {
    if (_inst && _inst != this) {
        Destroy(this);
        return;
    }
    _inst = this;
    Object().KeepAcrossScenes();

    if (!platformSettings) {
        platformSettings =
            &Content::Get<sdk::PlatformSettings>(fmt::format("platform/{}", sdk::PlatformSettings::kMainAssetName));
    }
    sdk::Platform::RegisterDefaults();
    sdk::Platform::Init(*platformSettings);
    platformUUID = PlatformUUIDProvider::GetUUID();
    if (Preferences::GetInt(kGoogleSignInApproved) == 1 && IsSignInSupported()) {
        SignIn(sdk::SignInOptions::TrySilent);
    }
}

bool PlatformManager::IsSignInSupported() const {
    return PlatformOf(BackEnd().PlatformId()) != InternalPlatform::PC;
}

bool PlatformManager::IsSignedIn() const {
    return BackEnd().User() != nullptr;
}

void PlatformManager::SignIn(sdk::SignInOptions options, SignInCallback callback) {
    StartRoutine(SignInRoutine(options, std::move(callback)));
}

Routine PlatformManager::SignInRoutine(sdk::SignInOptions options, SignInCallback callback) {
    if (!IsSignedIn()) {
        co_await WaitWhile([this] { return signInProgress; });
    }
    if (IsSignedIn()) {
        AnnounceUser();
        callback(AsyncRequestState::Success);
        co_return;
    }

    signInProgress = true;
    const sdk::RequestPtr request = BackEnd().SignIn(options);
    co_await sdk::WaitFor(request);
    if (const std::string error = request->ErrorMessage(); !error.empty()) {
        // A platform without accounts, as the desktop is, refuses every sign-in: that is no fault.
        if (IsUnsupported(*request)) {
            Log::Info("[PlatformManager] {}", error);
        } else {
            Log::Error("{}", error);
        }
    }
    co_await WaitUntil(platform_player::IsRecordLoaded);

    Guarded("a sign-in callback", [&] { callback(request->State()); });
    if (IsSignedIn()) {
        AnnounceUser();
        Preferences::SetInt(kGoogleSignInApproved, 1);
    }
    signInProgress = false;
}

void PlatformManager::AnnounceUser() {
    localPlayerId = std::to_string(Deref(BackEnd().User()).UserID());
    onPlatformSignInStatusChanged();
}

void PlatformManager::SignOut() {
    if (IsSignedIn()) {
        StartRoutine(SignOutRoutine());
    }
}

Routine PlatformManager::SignOutRoutine() {
    const sdk::RequestPtr request = BackEnd().SignOut();
    co_await sdk::WaitFor(request);
    if (IsSignedIn()) {
        Log::Warning("[PlatformManager] Failed to sign out ({})", request->ErrorMessage());
        co_return;
    }
    localPlayerId.clear();
    onPlatformSignInStatusChanged();
    sessionToken.clear();
    Preferences::DeleteKey(kGoogleSignInApproved);
}

void PlatformManager::AuthorizeSignIn(AuthConnectType, bool, bool, TokenCallback callback) {
    const auto reportToken = [callback] {
        const std::string token = sdk::IGamesServiceClient::Get().IdToken();
        callback(token, !token.empty());
    };
    sdk::IGamesServiceClient& service = sdk::IGamesServiceClient::Get();
    if (service.LocalUser().authenticated) {
        reportToken();
    } else {
        service.Authenticate(sdk::SignInInteractivity::CanPromptAlways,
                             [reportToken](sdk::SignInStatus) { reportToken(); });
    }
}

const std::string& PlatformManager::GetPlatformUUID() {
    if (platformUUID.empty()) {
        platformUUID = PlatformUUIDProvider::GetUUID();
    }
    return platformUUID;
}

bool PlatformManager::UpdatePlatformUUID(const std::string& id) {
    if (!id.empty() && id != platformUUID) {
        PlatformUUIDProvider::SaveUUID(id);
        platformUUID = id;
    }
    return !id.empty();
}

InternalPlatform PlatformManager::GetPlatform() {
    if (internalPlatform == InternalPlatform::Count) {
        if (!sdk::Platform::SDK()) {
            return InternalPlatform::PC;
        }
        internalPlatform = PlatformOf(BackEnd().PlatformId());
    }
    return internalPlatform;
}

std::string PlatformManager::GetPlatformNameLower() {
    return GetPlatform() == InternalPlatform::Android ? "android"
           : GetPlatform() == InternalPlatform::IOS   ? "ios"
                                                      : "pc";
}

std::string PlatformManager::GetPlatformAnalyticsName() const {
    switch (BackEnd().PlatformId()) {
        case PlatformIdentifier::GooglePlayGames: return "ANDROID";
        case PlatformIdentifier::IOS: return Device::Get().IsPhone() ? "IOS_MOBILE" : "IOS_TABLET";
        case PlatformIdentifier::Amazon: return "AMAZON";
        default: return "PC_CLIENT";
    }
}

void PlatformManager::SetAchievementProgress(const std::string& id, float progress) {
    BackEnd().SetAchievementProgress(id, progress);
}

void PlatformManager::ShowAchievementsUI() {
    BackEnd().ShowAchievementsUI();
}

void PlatformManager::EnableNotification(bool forcePrompt) {
    PlatformServices::Get().EnableNotifications(forcePrompt);
}

void PlatformManager::CancelNotification(KelmLocalNotificationID id) {
    PlatformServices::Get().CancelNotification(id);
}

void PlatformManager::ScheduleNotification(KelmLocalNotificationID id, DateTime utcFireTime, const std::string& body,
                                           const std::string& action) {
    PlatformServices::Get().ScheduleNotification(id, utcFireTime, body, action);
}

void PlatformManager::SetGDPRAccepted(bool accepted) {
    gdprAccepted = accepted;
    GDPRComplianceProvider::SetGDPRAccepted(accepted);
}

bool PlatformManager::GetGDPRAccepted() {
    gdprAccepted = gdprAccepted || GDPRComplianceProvider::GetGDPRAccepted();
    return gdprAccepted;
}

void PlatformManager::RequestTrackingAuthorization() {
    PlatformServices::Get().RequestTrackingAuthorization();
}

void PlatformManager::ShowAppStoreReview() {
    StartRoutine(ReviewRoutine());
}

Routine PlatformManager::ReviewRoutine() {
    IStoreReviewService& store = IStoreReviewService::Get();
    if (const ReviewErrorCode error = co_await store.RequestReviewFlow(); error != ReviewErrorCode::NoError) {
        Log::Warning("[PlatformManager] Failed to initialize review flow ({})", EnumName(error));
        co_return;
    }
    if (const ReviewErrorCode error = co_await store.LaunchReviewFlow(); error != ReviewErrorCode::NoError) {
        Log::Warning("[PlatformManager] Failed to launch review ({})", EnumName(error));
    }
}

bool PlatformManager::FirstRunAfterInstalation() {
    if (Preferences::HasKey(kFirstRunCompleted)) {
        return false;
    }
    PlatformServices::Get().OnNewUser();
    Preferences::SetInt(kFirstRunCompleted, 1);
    return true;
}

}  // namespace tsr
