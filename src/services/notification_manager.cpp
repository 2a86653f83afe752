/*
 * Brings notifications up in stages, then schedules and cancels them through the device's centre.
 * StartUp waits for the push set-up begun in OnCreate, for online services and for loading; it
 * then prepares the centre, starts the permission request and reads the last notification the
 * player responded to before it sets `isInitialized`. Until then, schedule and cancel calls
 * collect in `postponed`, and one routine replays them. A permission answer is stored and passed
 * to both push managers, unless a quick refusal of a forced request leads to the device settings;
 * the request is then made again when the game regains focus.
 */
#include "services/notification_manager.h"

#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "assets/loading_stage.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_local_notification_id.h"
#include "engine/base/log.h"
#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "net/requests/aws_request_factory.h"
#include "platform/push/online_services.h"
#include "platform/push/push_managers.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "services/analytics/analytics_events.h"

namespace tsr {

TSR_TYPE(NotificationManager, Component) {}

bool NotificationManager::HasAuthorizedNotifications() {
    return Preferences::GetInt(HAS_AUTHORIZED_NOTIFICATIONS_KEY) == 1;
}

void NotificationManager::SetHasAuthorizedNotifications(bool authorized) {
    Preferences::SetInt(HAS_AUTHORIZED_NOTIFICATIONS_KEY, authorized ? 1 : 0);
    Preferences::Save();
}

bool NotificationManager::IsPushNotificationsEnabled() {
    return OssaFirebaseManager::InternalEnableFirebaseMessagesOnInit();
}

void NotificationManager::Log(std::string_view text) {
    engine::Log::Info("{}", text);
}

void NotificationManager::OnCreate() {
    _inst = this;
    pushNotificationInitAwaitable = InitPushNotifications();
}

void NotificationManager::OnStart() {
    StartRoutine(StartUp());
}

void NotificationManager::OnDestroy() {
    CleanUpPushNotifications();
    // OnCreate overwrites `_inst`, so a newer manager may hold it by now; destroying the older one
    // must not clear it.
    if (_inst == this) {
        _inst = nullptr;
    }
}

Routine NotificationManager::StartUp() {
    co_await WaitUntil([this] { return pushNotificationInitAwaitable.IsDone(); });
    co_await WaitUntil([] { return IOnlineServices::Get().State() == ServicesState::Initialized; });
    co_await WaitUntil([] { return loading_stage::HasFinishedLoading(); });
    // Only starts the permission request. StartUp does not wait for the answer, so the manager can
    // become ready while the player has yet to reply.
    EnableNotifications(false);
    co_await QueryLastRespondedNotification();
    isInitialized = true;
}

Future<> NotificationManager::InitPushNotifications() {
    return StartTask(PushSetUp());
}

Routine NotificationManager::PushSetUp() {
    // Added before either manager starts, so that an identifier delivered during Init is not
    // missed.
    OssaBaseNotificationManager::AddOnNotificationIdentifierReceived(
        {this, &NotificationManager::OnPushNotificationIdentifierReceived});
    // Both are started before either is awaited, so they can overlap and the routine ends with the
    // slower one.
    const Future<> messaging = OssaFirebaseManager::Inst().Init();
    const Future<> engine = OssaEnginePushNotificationManager::Inst().Init();
    co_await messaging;
    co_await engine;
}

void NotificationManager::CleanUpPushNotifications() {
    lastOnAuthorizedCallback = {};
    OssaBaseNotificationManager::RemoveOnNotificationIdentifierReceived(
        {this, &NotificationManager::OnPushNotificationIdentifierReceived});
    RequestAuthorizationHandle.Stop();
}

void NotificationManager::EnableNotifications(bool forcePrompt) {
    INotificationCentre& centre = INotificationCentre::Get();
    centre.Initialize(kPresentation, std::string(DEFAULT_CHANNEL_ID), std::string(DEFAULT_CHANNEL_ID),
                      "Generic Notifications");
    RequestAuthorization(forcePrompt);
}

RoutineHandle NotificationManager::RequestAuthorization(bool forcePrompt, AuthorizedCallback callback) {
    // At most one request runs at a time. One stopped while it waits for the player never reaches
    // its callback.
    RequestAuthorizationHandle.Stop();
    RequestAuthorizationHandle = StartRoutine(PermissionRoutine(forcePrompt, std::move(callback)));
    return RequestAuthorizationHandle;
}

void NotificationManager::CallBack(const AuthorizedCallback& callback, bool granted) {
    // A caller may pass the manager's own handler; without this comparison the answer would then
    // be stored and passed on twice.
    const AuthorizedCallback own = {this, &NotificationManager::OnRequestAuthorizationComplete};
    if (callback && callback != own) {
        callback(granted);
    }
    OnRequestAuthorizationComplete(granted);
}

Routine NotificationManager::PermissionRoutine(bool forcePrompt, AuthorizedCallback callback) {
    // An unforced request from a new player without stored permission ends here, with no prompt
    // and no callback. With a limit of 3 days, a player on day 3 who has not completed the new
    // player event is passed over; on day 4, or once the event is complete, the request goes on.
    // It also goes on when no player is loaded.
    if (!forcePrompt && !HasAuthorizedNotifications()) {
        const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        const int newPlayerDays = GameSettingsManager::settings().maxNotificationNewPlayerNumDaysSignedIn;
        if (player && player->totalUniqueDaysSignedIn <= newPlayerDays && !player->newPlayerEventComplete) {
            co_return;
        }
    }
    // Taken before the request, because the wait below includes the time the player needs to
    // answer. A forced request made at 10.0 s and refused at 10.4 s leads to the settings
    // dialogue; one refused at 14 s is reported as a refusal.
    const double promptlessUntil = Clock::PreciseRealTime() + kPromptlessAnswerSeconds;
    const bool granted = co_await INotificationCentre::Get().RequestPermission();
    AnalyticsEvents::OnPushNotificationPopup(granted, granted);
    hasOpenedNotificationSettings = false;
    if (forcePrompt && !granted && Clock::PreciseRealTime() <= promptlessUntil) {
        // Kept for OnFocus, which repeats the request with it. The answer is neither stored nor
        // given to the callback yet.
        lastOnAuthorizedCallback = callback;
        OpenNotificationSettings();
        co_return;
    }
    // `callback` is the routine's own copy, so clearing the member leaves it intact even when
    // OnFocus passed that member in.
    lastOnAuthorizedCallback = {};
    CallBack(callback, granted);
}

void NotificationManager::OnRequestAuthorizationComplete(bool granted) {
    SetHasAuthorizedNotifications(granted);
    OssaFirebaseManager::Inst().EnablePushNotifications(granted);
    OssaEnginePushNotificationManager::Inst().EnablePushNotifications(granted);
}

void NotificationManager::OpenNotificationSettings() {
    UIGenericTextDialogue::ShowMessage(LocalizationManager::Localize("UI_ShowNotificationSettings"),
                                       LocalizationManager::Localize("UI_ShowNotificationSettings_Body"),
                                       "UI_ShowNotification_Button_Cancel", "UI_ShowNotification_Button_Confirm",
                                       Delegate<void(int)>([this](int option) {
                                           if (option == 1) {
                                               OpenNotificationSettingsImmediate();
                                           }
                                       }));
}

void NotificationManager::OpenNotificationSettingsImmediate() {
    INotificationCentre::Get().OpenSettings();
    hasOpenedNotificationSettings = true;
}

void NotificationManager::OnFocus(bool focused) {
    if (focused && isInitialized && hasOpenedNotificationSettings) {
        // Unforced, so a second refusal goes to the callback instead of bringing the dialogue up
        // again.
        RequestAuthorization(false, lastOnAuthorizedCallback);
    }
}

Routine NotificationManager::QueryLastRespondedNotification() {
    const std::optional<DeviceNotification> responded = co_await INotificationCentre::Get().LastRespondedNotification();
    if (responded) {
        lastRespondedNotification = responded;
        notificationMessage = responded->title;
    }
}

void NotificationManager::ScheduleNotification(KelmLocalNotificationID notificationId, DateTime utcFireTime,
                                               const std::string& notificationText,
                                               const std::string& notificationTitle) {
    // Checked here as well as in ScheduleNotificationDirect, so that the replay repeats this whole
    // method. If only the inner call were postponed, it would return false here and the analytics
    // event would never be sent.
    if (!isInitialized) {
        OnNotInitializedRetry(
            [=, this] { ScheduleNotification(notificationId, utcFireTime, notificationText, notificationTitle); });
        return;
    }
    const int id = static_cast<int>(notificationId);
    if (ScheduleNotificationDirect(id, notificationTitle, notificationText, utcFireTime,
                                   std::string(DEFAULT_CHANNEL_ID), "icon_small", "icon_large", true)) {
        AnalyticsEvents::OnNotificationSent("SENT", id, notificationTitle, notificationId);
    }
}

bool NotificationManager::ScheduleNotificationDirect(int notificationId, const std::string& notificationTitle,
                                                     const std::string& notificationText, DateTime fireTime,
                                                     const std::string& channelId, const std::string& smallIcon,
                                                     const std::string& largeIcon, bool usingInternalFunction) {
    if (!isInitialized) {
        OnNotInitializedRetry([=, this] {
            ScheduleNotificationDirect(notificationId, notificationTitle, notificationText, fireTime, channelId,
                                       smallIcon, largeIcon, usingInternalFunction);
        });
        return false;
    }
    INotificationCentre& centre = INotificationCentre::Get();
    try {
        // Keeps one notification to an id by removing the earlier one first. If Send then throws,
        // the earlier one is already gone.
        centre.Cancel(notificationId);
        centre.Send({.identifier = notificationId,
                     .title = notificationTitle,
                     .text = notificationText,
                     .showInForeground = true,
                     .smallIcon = smallIcon,
                     .largeIcon = largeIcon,
                     .fireTime = fireTime,
                     .channelId = channelId});
    } catch (const std::exception& failure) {
        engine::Log::Error("Failed to Send Notification as the following failed: {0}", failure.what());
        return false;
    }
    // ScheduleNotification passes true because it sends its own event; sending one here too would
    // count the notification twice.
    if (!usingInternalFunction) {
        AnalyticsEvents::OnNotificationSent("SENT", notificationId, notificationTitle,
                                            static_cast<KelmLocalNotificationID>(notificationId));
    }
    return true;
}

void NotificationManager::CancelNotification(KelmLocalNotificationID notificationId) {
    if (!isInitialized) {
        OnNotInitializedRetry([=, this] { CancelNotification(notificationId); });
        return;
    }
    INotificationCentre::Get().Cancel(static_cast<int>(notificationId));
}

void NotificationManager::OnNotInitializedRetry(std::function<void()> action) {
    // Counts postponed calls as well as failed looks, and the count is the next wait in seconds.
    // After a single call the looks come about 1, 3 and 6 seconds later, so a manager ready at 4
    // seconds runs the call at 6.
    ++numNotInitializedFailures;
    postponed.push_back(std::move(action));
    if (!replayHandle.IsRunning()) {
        replayHandle = StartRoutine(ReplayPostponed());
    }
}

Routine NotificationManager::ReplayPostponed() {
    // Each look waits a second longer than the one before; the calls then run in the order they were made.
    while (!isInitialized) {
        co_await WaitRealSeconds(static_cast<float>(numNotInitializedFailures));
        if (!isInitialized) {
            ++numNotInitializedFailures;
        }
    }
    // The list is taken out before the calls run, so nothing they postpone can change the list
    // being walked.
    for (const std::function<void()>& action : std::exchange(postponed, {})) {
        action();
    }
}

void NotificationManager::OnPushNotificationIdentifierReceived(const std::string& id, NotificationSystemType,
                                                               NotificationIdentifierType type) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    // A token that arrives while the setting is off is dropped, not kept for later.
    if (type != NotificationIdentifierType::FirebaseToken || !settings.registerPushNotificationIdentifier) {
        return;
    }
    const std::string& language = LocalizationManager::GetLanguageCode();
    AWSRequestFactory::CreateFirebaseRegisterRequest(id, language.empty() ? "en" : language)->Submit();
}

}  // namespace tsr
