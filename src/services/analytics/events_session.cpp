/*
 * Gathers facts about the play session and the player and sends them as named analytics events.
 * Most functions collect what they need first, then hand Send an event name and a lambda that
 * fills the record; a few only pass their arguments on to Analytics. The lambdas capture locals by
 * reference, so they are good only for a call made before Send returns. A session's end has two
 * routes: OnGameEnded sends it from the live counters, while UpdateSessionEndDictionary copies
 * them into a record that SendSessionEndEvent can send afterwards. The set of notification kinds
 * already reported is kept between calls.
 */
#include <cmath>
#include <unordered_set>

#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "content/records/kelm_local_notification_id.h"
#include "content/records/options.h"
#include "core/time/date_time_extension.h"
#include "engine/base/math.h"
#include "engine/device/device.h"
#include "engine/scene/clock.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/player_data.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/event_sending.h"
#include "services/attribution_manager.h"
#include "services/deep_links/deep_link_manager.h"
#include "services/notification_manager.h"

namespace tsr {

using EventSending::Send;

namespace {

// The set is built on the first call and lives until the program ends. It is returned by
// reference, so OnNotificationSent and ForgetSentNotifications work on the same one. It holds the
// kinds of notification as ints, not their ids.
std::unordered_set<int>& SentNotifications() {
    static std::unordered_set<int> sent;
    return sent;
}

// Null when there is no window manager; "Unknown" when no window is on top.
std::optional<std::string> FinalScreen() {
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    if (!windows) {
        return std::nullopt;
    }
    const Window* window = windows->GetCurrentWindow();
    // A missing window is still worth an event and gets a name, while a missing window manager
    // makes both callers give up the session's end altogether.
    return window ? window->windowName : std::string("Unknown");
}

// Fills in the nine battle counters of a session sent live. UpdateSessionEndDictionary and
// SendSessionEndEvent carry the same nine through the stored record, so a counter added or renamed
// here has to change in both of them too, or the two forms of "sessionEnd" drift apart.
void SetSessionCounts(GenericAnalyticsSource& record, const SessionInfo& session) {
    record.Set("allBattlesPlayed", session.AllBattlesPlayed());
    record.Set("allBattlesWon", session.AllBattlesWon());
    record.Set("allBattlesLost", session.AllBattlesLost());
    record.Set("pveBattlesPlayed", session.PveBattlesPlayed());
    record.Set("pveBattlesWon", session.PVEBattlesWon);
    record.Set("pveBattlesLost", session.PVEBattlesLost);
    record.Set("pvpBattlesPlayed", session.PvpBattlesPlayed());
    record.Set("pvpBattlesWon", session.PVPBattlesWon);
    record.Set("pvpBattlesLost", session.PVPBattlesLost);
}

// Measured by the calendar clock against the start kept in the session info. The fraction of a
// second is dropped, so 90.7 seconds count as 90.
int SessionLength() {
    // The calendar may have been moved by years since the session began: the length saturates rather than overflow.
    return TruncateToInt((Clock::UtcNow() - Analytics::CurrentSessionInfo().sessionStart).TotalSeconds());
}

// The one record shape behind the Facebook, Google and Apple events, which differ in nothing but
// their name.
void SendConnected(std::string_view name, bool loadedExistingSave, bool serverError) {
    Send(name, [&](GenericAnalyticsSource& record) {
        record.Set("loadedExistingSave", loadedExistingSave);
        record.Set("serverError", serverError);
    });
}

}  // namespace

// The cast keeps the bits of the flag, so one that uses the top bit, and is negative as an int,
// reaches Analytics as the same bit.
bool AnalyticsEvents::FirstTimeFiringEvent(int flag, bool onlyCountAfterFTUE) {
    return Analytics::FirstTimeFiringEvent(static_cast<uint32_t>(flag), onlyCountAfterFTUE);
}

void AnalyticsEvents::TrackingManagerTrackEvent(std::string_view milestone) {
    Analytics::TrackingManagerTrackEvent(milestone);
}

void AnalyticsEvents::FacebookTrackEvent(std::string_view milestone) {
    Analytics::FacebookTrackEvent(milestone);
}

void AnalyticsEvents::OnFirstExperience() {
    Analytics::OnFirstExperience();
}

void AnalyticsEvents::OnNewPlayer() {
    // The event has no values of its own, so the lambda leaves the record as Send passes it.
    Send("newPlayer", [](GenericAnalyticsSource&) {});
}

void AnalyticsEvents::OnNewUser() {
    const Ref<AttributionManager> attribution = AttributionManager::Inst();
    Send("newUser", [&](GenericAnalyticsSource& record) {
        // "NONE" is also what the manager's campaignName holds before any install data arrives, so
        // a missing manager and an unknown campaign look the same in the event.
        record.Set("campaign", attribution ? attribution->campaignName : std::string("NONE"));
    });
}

// The event goes out even when no save is loaded; the rewards are then an empty text and a count
// of 0. A missing attribution manager likewise leaves an empty attributionID.
void AnalyticsEvents::OnGameStarted() {
    const Ref<AttributionManager> attribution = AttributionManager::Inst();
    PlayerData* player = EventSending::LoadedPlayer();
    std::string rewardsCache;
    int rewardsInCache = 0;
    if (player) {
        for (const std::shared_ptr<PendingReward>& reward : player->GetAllPendingRewards()) {
            // The test sees the count before it goes up, so the first reward gets no comma in
            // front: rewards a, b and c give "a,b,c" and a count of 3.
            if (rewardsInCache++ > 0) {
                rewardsCache += ",";
            }
            rewardsCache += reward->GetComicID();
        }
    }
    Send("sessionStart", [&](GenericAnalyticsSource& record) {
        // This is the id last given to SetCustomerId, and it is empty until that has been called.
        record.Set("attributionID", attribution ? attribution->currentUserId : std::string());
        record.Set("userLocale", Device::Get().locale);
        record.Set("osVersion", Device::Get().operatingSystem);
        record.Set("deviceModel", Device::Get().model);
        record.Set("rewardsCache", rewardsCache);
        record.Set("rewardsInCache", rewardsInCache);
        // Rounded to the nearest second, not truncated. In the default rounding mode a half goes
        // to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        record.Set("timeSinceAppOpen", static_cast<int>(std::nearbyint(Clock::PreciseRealTime())));
    });
}

// Sends the end of the running session at once. Unlike the stored form, this record sets no
// sessionEndTime and no sessionEndID. Without a window manager nothing is sent.
void AnalyticsEvents::OnGameEnded() {
    const std::optional<std::string> finalScreen = FinalScreen();
    if (!finalScreen) {
        return;
    }
    Send("sessionEnd", [&](GenericAnalyticsSource& record) {
        record.Set("finalScreen", *finalScreen);
        record.Set("startPushNotificationText", NotificationManager::notificationMessage);
        SetSessionCounts(record, Analytics::CurrentSessionInfo());
        record.Set("sessionLength", SessionLength());
    });
}

// Takes a snapshot of the session as it stands now, keeps it in sessionEndEvent and returns a
// copy. Without a window manager the caller gets a blank record, and sessionEndEvent keeps what it
// held before.
AnalyticsEventSessionEnd AnalyticsEvents::UpdateSessionEndDictionary() {
    const std::optional<std::string> finalScreen = FinalScreen();
    if (!finalScreen) {
        return {};
    }
    const SessionInfo& session = Analytics::CurrentSessionInfo();
    // A reference, so the assignments below write into sessionEndEvent itself. They cover each
    // field of the struct, so nothing from an earlier snapshot remains; a new field needs its own
    // line here.
    AnalyticsEventSessionEnd& record = sessionEndEvent;
    record.finalScreen = *finalScreen;
    record.startPushNotificationText = NotificationManager::notificationMessage;
    record.allBattlesPlayed = session.AllBattlesPlayed();
    record.allBattlesWon = session.AllBattlesWon();
    record.allBattlesLost = session.AllBattlesLost();
    record.pveBattlesPlayed = session.PveBattlesPlayed();
    record.pveBattlesWon = session.PVEBattlesWon;
    record.pveBattlesLost = session.PVEBattlesLost;
    record.pvpBattlesPlayed = session.PvpBattlesPlayed();
    record.pvpBattlesWon = session.PVPBattlesWon;
    record.pvpBattlesLost = session.PVPBattlesLost;
    record.sessionLength = SessionLength();
    // The time and the session id are fixed with the snapshot, because both may have moved on by
    // the time SendSessionEndEvent is called.
    record.sessionEndTime = HelperExtensions::ToAnalyticsString(Clock::UtcNow());
    record.sessionEndID = GameClient::GetSessionID();
    return record;
}

// Reads nothing but its argument, so the values stay those of the moment of the snapshot, whatever
// the live session has done since. It uses the event name of OnGameEnded and adds the end's time
// and session id. A blank record is not filtered out: it would go out with empty texts and zeros.
void AnalyticsEvents::SendSessionEndEvent(const AnalyticsEventSessionEnd& stored) {
    Send("sessionEnd", [&](GenericAnalyticsSource& record) {
        record.Set("finalScreen", stored.finalScreen);
        record.Set("startPushNotificationText", stored.startPushNotificationText);
        record.Set("sessionEndTime", stored.sessionEndTime);
        record.Set("sessionEndID", stored.sessionEndID);
        record.Set("allBattlesPlayed", stored.allBattlesPlayed);
        record.Set("allBattlesWon", stored.allBattlesWon);
        record.Set("allBattlesLost", stored.allBattlesLost);
        record.Set("pveBattlesPlayed", stored.pveBattlesPlayed);
        record.Set("pveBattlesWon", stored.pveBattlesWon);
        record.Set("pveBattlesLost", stored.pveBattlesLost);
        record.Set("pvpBattlesPlayed", stored.pvpBattlesPlayed);
        record.Set("pvpBattlesWon", stored.pvpBattlesWon);
        record.Set("pvpBattlesLost", stored.pvpBattlesLost);
        record.Set("sessionLength", stored.sessionLength);
    });
}

void AnalyticsEvents::OnClientDevice() {
    Send("gameEnded", [](GenericAnalyticsSource&) {});
}

void AnalyticsEvents::OnAnalyticsForgetMe() {
    Send("analyticsForgetMe", [](GenericAnalyticsSource&) {});
}

void AnalyticsEvents::OnFacebookConnected(bool loadedExistingSave, bool serverError) {
    SendConnected("facebookConnected", loadedExistingSave, serverError);
}

void AnalyticsEvents::OnGoogleConnected(bool loadedExistingSave, bool serverError) {
    SendConnected("googleConnected", loadedExistingSave, serverError);
}

void AnalyticsEvents::OnAppleConnected(bool loadedExistingSave, bool serverError) {
    SendConnected("appleConnected", loadedExistingSave, serverError);
}

// Reports the settings held in the loaded save, and sends nothing while no save is loaded.
void AnalyticsEvents::OnSettings() {
    PlayerData* player = EventSending::LoadedPlayer();
    if (!player) {
        return;
    }
    const Options& options = player->options;
    const NotificationPreferences& prefs = options.notificationPrefs;
    Send("settings", [&](GenericAnalyticsSource& record) {
        record.Set("settingMusic", options.musicVolume);
        record.Set("settingSoundEffects", options.soundEffectsVolume);
        record.Set("settingTeamRecovered", prefs.teamRecovered);
        record.Set("settingDailyRewards", prefs.dailyRewards);
        record.Set("settingShields", prefs.shieldExpiration);
        record.Set("settingEvents", prefs.events);
        record.Set("settingVersus", prefs.pvp);
        record.Set("settingNewsAndUpdates", prefs.newsAndUpdates);
        record.Set("settingCharacaterEffects", options.characterEffects);
        record.Set("settingAutoFireAbilities", options.autoFireAbilities);
        record.Set("settingPlayEffectsOnce", options.effectsOncePerMatch);
        // This value is the player data's own answer, not a field of the options like most of its
        // neighbours.
        record.Set("settingShowEnemyAP", player->ShouldEnemyAPBarSwitch());
        // The setting has more states than two, but the event carries a bool: whatever is not
        // TernaryTrue is reported as false.
        record.Set("settingTilePhysics", options.useTilePhysics == Ternary::TernaryTrue);
        record.Set("settingDimBoard", options.dimBoardOnEnemyTurn);
        // Asked of the Options class as a whole, not of this player's options object.
        record.Set("settingBatterySaverModeOn", Options::BatterySaverModeOn());
    });
}

void AnalyticsEvents::OnPushNotificationPopup(bool acceptFirstPrompt, bool acceptSecondPrompt) {
    Send("pushNotificationPopup", [&](GenericAnalyticsSource& record) {
        record.Set("acceptFirstPrompt", acceptFirstPrompt);
        record.Set("acceptSecondPrompt", acceptSecondPrompt);
    });
}

// Reports a kind of notification once, until ForgetSentNotifications is called. The kind alone
// decides: if one kind comes with id 10 and then with id 11, only the event for 10 is sent. The
// kind itself is not part of the record.
void AnalyticsEvents::OnNotificationSent(std::string_view communicationState, int notificationId,
                                         std::string_view notificationName, KelmLocalNotificationID kind) {
    // insert tells in one step whether the kind was new and marks it as sent; second is false for
    // a kind that is already in the set.
    if (!SentNotifications().insert(static_cast<int>(kind)).second) {
        return;
    }
    Send("notificationSent", [&](GenericAnalyticsSource& record) {
        record.Set("communicationState", communicationState);
        record.Set("notificationId", notificationId);
        record.Set("notificationName", notificationName);
    });
}

// Once the set is empty, each kind can be reported one more time.
void AnalyticsEvents::ForgetSentNotifications() {
    SentNotifications().clear();
}

void AnalyticsEvents::OnFtueTracking(std::string_view ftueType, std::string_view ftueID, int seenTimes) {
    Send("ftueTracking", [&](GenericAnalyticsSource& record) {
        record.Set("ftueType", ftueType);
        record.Set("ftueID", ftueID);
        record.Set("seenTimes", seenTimes);
    });
}

// Null means there is no link to report, and no event is sent. An empty map is not null and still
// gives an event, with "none" as its deepLinkID.
void AnalyticsEvents::OnDeepLinkOpened(const OrderedMap<std::string, Arg>* parameters) {
    if (!parameters) {
        return;
    }
    Send("deepLinkOpened", [&](GenericAnalyticsSource& record) {
        std::string machine;
        std::string state;
        // The location is set only when the link yields both parts, so an event can lack the key.
        // A machine "shop" with the state "offers" gives "shop.offers".
        if (DeepLinkManager::GetDeepLinkStateValues(*parameters, machine, state)) {
            record.Set("location", machine + "." + state);
        }
        const Arg* id = parameters->Find("ID");
        // The type is checked before the value is read, so an ID that is present but not text is
        // reported as "none", just like a missing one.
        record.Set("deepLinkID", id && id->Is<std::string>() ? id->Get<std::string>() : std::string("none"));
    });
}

void AnalyticsEvents::OnDeepLinkRewardClaimed(std::string_view campaign, std::string_view result) {
    Send("deepLinkRewardClaimed", [&](GenericAnalyticsSource& record) {
        record.Set("deepLinkCampaign", campaign);
        record.Set("deepLinkCampaignResult", result);
    });
}

// Flattens the characters, costumes and supports of the loaded save into three texts and sends
// them as one event. Nothing is sent while no save is loaded.
void AnalyticsEvents::SendInventory() {
    PlayerData* player = EventSending::LoadedPlayer();
    if (!player) {
        return;
    }
    std::string roster;
    for (const auto& character : player->GetAllCharacterProgressData()) {
        // The order of the tests matters: a character that has champion status and is also
        // ascended is reported as "c", never as "a".
        const char* state = character->IsChampionStatusUnlocked() ? "c" : character->IsAscended() ? "a" : "n";
        // An entry reads identifier, rarity, level and state, for example "name_4_35_a,". The
        // comma follows each entry, the last one too, as it does for costumes and supports;
        // rewardsCache in OnGameStarted has no comma at its end.
        roster += fmt::format("{}_{}_{}_{},", character->GetIdentifier(), character->GetRarityValue(),
                              character->GetCurrentEffectiveLevel(), state);
    }
    std::string costumes;
    for (const HString& costume : player->GetOwnedCostumes()) {
        costumes += costume.ToString() + ",";
    }
    std::string supports;
    for (const auto& support : player->GetAllSupportProgressData()) {
        supports += support->GetIdentifier() + ",";
    }
    // This call gives Send a third argument, which the other events in these functions leave out.
    Send(
        "playerInventory",
        [&](GenericAnalyticsSource& record) {
            record.Set("playerPublicId", player->publicGUID);
            record.Set("saveCounter", player->GetSaveCounter());
            record.Set("costumes", costumes);
            record.Set("roster", roster);
            record.Set("supports", supports);
            record.Set("sessionGUID", GameClient::GetSessionID());
        },
        false);
}

}  // namespace tsr
