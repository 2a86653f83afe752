/*
 * Answers, for each kind of store condition, whether a bundle shows now and, for some kinds,
 * whether it can be bought and when its window starts or ends. The type blocks bind the fields to
 * the keys of the stored data; the methods then read the current player, the server's offer
 * windows and the store timers afresh on each call, so an answer can change between two calls.
 * Conditions that look up their own bundle need storeBundleID set first. Asking is read-only but
 * for PurchaseHistoryCheck, which can restamp a purchase in the player's data.
 */
#include "store/store_bundle_conditions.h"

#include <algorithm>

#include "content/records/store_records.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "heroes/progress/player_mission_data.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "store/store_timers.h"

namespace tsr {

TSR_ENUM(Visibility, None, PackInvisible, PackVisible, PackPC, PackAndroid, PackiOS, PackAmazon);

TSR_TYPE(StoreBundleCondition) {
    type.Polymorphic();
}

// The alias and keys are the names used by stored data, so a member can be renamed freely, while a
// changed string would no longer match data already written with it.
TSR_TYPE(StoreBundleConditionAvailabilityDuration, StoreBundleCondition) {
    type.Alias("AvailabilityDuration");
    TSR_FIELD(days).Key("Days");
    TSR_FIELD(hours).Key("Hours");
    // Both repeat parts negative means a single showing counted from the first sight; one part at
    // 0 or more is enough to make the offer repeat.
    TSR_FIELD(repeatIntervalDays).Key("RepeatIntervalDays");
    TSR_FIELD(repeatIntervalHours).Key("RepeatIntervalHours");
}

// The alias here is not the class name without its prefix, unlike that of most other kinds, so it
// can't be derived from the class.
TSR_TYPE(StoreBundleConditionConditionListCount, StoreBundleCondition) {
    type.Alias("StoreConditionListCount");
    TSR_FIELD(conditionList).Key("Conditions");
    TSR_FIELD(trueCount).Key("TrueCount");
    TSR_FIELD(compareType).Key("CompareType");
}

TSR_TYPE(StoreBundleConditionFTUEVersion, StoreBundleCondition) {
    type.Alias("FTUEVersion");
    TSR_FIELD(requiredVersion).Key("RequiredVersion");
}

TSR_TYPE(StoreBundleConditionFeatureUnlocked, StoreBundleCondition) {
    type.Alias("FeatureUnlocked");
    TSR_FIELD(feature).Key("Feature");
    TSR_FIELD(unlocked).Key("Unlocked");
}

TSR_TYPE(StoreBundleConditionInstallmentCheck, StoreBundleCondition) {
    type.Alias("InstallmentCheck");
    TSR_FIELD(itemIDToCheck).Key("ItemID");
    TSR_FIELD(active).Key("Active");
}

TSR_TYPE(StoreBundleConditionLastSeen, StoreBundleCondition) {
    type.Alias("LastSeen");
    TSR_FIELD(daysAgo).Key("DaysAgo");
    TSR_FIELD(hoursAgo).Key("HoursAgo");
    TSR_FIELD(compareType).Key("CompareType");
}

TSR_TYPE(StoreBundleConditionMissionCompletion, StoreBundleCondition) {
    type.Alias("MissionCompletion");
    TSR_FIELD(missionID).Key("MissionID");
    TSR_FIELD(contextID).Key("ContextID");
    TSR_FIELD(hasCompleted).Key("HasCompleted");
}

TSR_TYPE(StoreBundleConditionMonetizer, StoreBundleCondition) {
    type.Alias("Monetizer");
    TSR_FIELD(value).Key("Value");
}

TSR_TYPE(StoreBundleConditionPlatform, StoreBundleCondition) {
    type.Alias("Platform");
    TSR_FIELD(visibility).Key("EnabledPlatform");
}

TSR_TYPE(StoreBundleConditionPlayerAge, StoreBundleCondition) {
    type.Alias("PlayerAge");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(days).Key("DaysOld");
}

TSR_TYPE(StoreBundleConditionPlayerLevel, StoreBundleCondition) {
    type.Alias("PlayerLevel");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(level).Key("Level");
}

TSR_TYPE(StoreBundleConditionPurchaseHistoryCheck, StoreBundleCondition) {
    type.Alias("PurchaseHistoryCheck");
    TSR_FIELD(storeBundleIDToCheck).Key("StoreBundleID");
    TSR_FIELD(hasPurchased).Key("HasPurchased");
    // The history check tries its windows in a fixed order: this interval, then the store timer,
    // then the server's window. An interval with either part at 0 or more makes the later two
    // settings go unread.
    TSR_FIELD(sinceDaysAgo).Key("SinceDaysAgo");
    TSR_FIELD(sinceHoursAgo).Key("SinceHoursAgo");
    TSR_FIELD(allowDisplayAlreadyPurchased).Key("AllowDisplayAlreadyPurchased");
    TSR_FIELD(sinceServerAvailabilityStart).Key("SinceServerAvailabilityStart");
    TSR_FIELD(storeTimerID).Key("StoreTimerID");
}

TSR_TYPE(StoreBundleConditionServerDrivenAvailability, StoreBundleCondition) {
    type.Alias("ServerDrivenAvailability");
    TSR_FIELD(allowDisplayComingSoon).Key("AllowDisplayComingSoon");
}

TSR_TYPE(StoreBundleConditionWorldTime, StoreBundleCondition) {
    type.Alias("StoreWorldTime");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(time).Key("Time");
}

namespace {

using PurchaseCheck = StoreBundleCanPurchaseResult;

// The server's time on the device's calendar, which the offers' cards count down by: an offer is shown and sold while
// its card counts, and a moved calendar moves both at once.
DateTime Now() {
    return GameClient::GetServerTimeOnDeviceClock();
}

// A player whose data is still loading counts as no player, so no condition judges by half-filled
// data. Callers must handle null.
PlayerData* Player() {
    PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsLoaded() ? player : nullptr;
}

// False means either no loaded player or no record of the bundle; callers can't tell which. The
// record filled is the caller's own, so changes to it don't reach the player's data.
bool RecordOf(std::string_view bundleId, StoreBundlePlayerData& record) {
    const PlayerData* player = Player();
    return player && player->TryGetStoreBundlePlayerData(bundleId, record);
}

// Comparing the type names first is what makes the static_cast valid: each kind must therefore
// return a name of its own. On a mismatch self stays unchanged and the caller gets false.
template <class T>
bool CopyIfSameKind(T& self, const StoreBundleCondition& other) {
    if (self.type() != other.type()) {
        Log::Info("Detected Update in Polymorphic class: {} != {}", self.type(), other.type());
        return false;
    }
    self = static_cast<const T&>(other);
    return true;
}

// No manager reads the same as no window for the bundle. The window is meaningful only when this
// returns true.
bool ServerWindow(HString bundleId, ComicPackOfferVisibilityInfo& window) {
    const StoreBundleManager* manager = StoreBundleManager::Inst();
    return manager && manager->TryGetServerVisibilityForOffer(bundleId.ToString(), window);
}

}  // namespace

// One part can be left negative without shortening the other: 1 day and -1 hours give 24 hours.
// Two negative parts give zero, not "no limit", so callers for which a negative pair means "not
// set" test for it before they call.
TimeSpan StoreBundleCondition::ConstructInterval(int days, int hours) {
    return TimeSpan::FromDays(std::max(days, 0)) + TimeSpan::FromHours(std::max(hours, 0));
}

// --- AvailabilityDuration ---

bool StoreBundleConditionAvailabilityDuration::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

// Time starts to run only once the bundle has been seen, so an unseen bundle, or one with no
// record, shows.
bool StoreBundleConditionAvailabilityDuration::EvaluateCanDisplay() const {
    StoreBundlePlayerData record;
    if (!RecordOf(storeBundleID.ToString(), record) || record.firstSeenAt == DateTime()) {
        return true;
    }
    const TimeSpan duration = ConstructInterval(days, hours);
    const DateTime now = Now();
    // A single showing runs from the first sight and never comes back: with 2 days, an offer first
    // seen on the 1st at noon hides from the 3rd at noon.
    if (repeatIntervalDays < 0 && repeatIntervalHours < 0) {
        return now < record.firstSeenAt + duration;
    }
    if (record.GetLastPresentationEnabled() == DateTime() || now < record.GetLastPresentationEnabled() + duration) {
        return true;
    }
    // The running presentation has outlived its duration. Until the record marks it as ended, the
    // offer stays hidden, even if the repeat interval has already passed.
    if (record.GetPresentationEnabled()) {
        return false;
    }
    // The repeat interval counts from the start of the last presentation, not from its end. With a
    // duration of 1 day and a repeat of 7, an offer presented on the 1st hides on the 2nd and may
    // return just after the 8th, a gap of 6 days.
    return record.GetLastPresentationEnabled() + ConstructInterval(repeatIntervalDays, repeatIntervalHours) < now;
}

// An end is given even for an offer that has not started: it is then the end that a showing begun
// now would have.
bool StoreBundleConditionAvailabilityDuration::GetEndTime(DateTime& end) const {
    const TimeSpan duration = ConstructInterval(days, hours);
    const DateTime now = Now();
    StoreBundlePlayerData record;
    const bool known = RecordOf(storeBundleID.ToString(), record);
    // A showing stamped ahead of now, by a calendar since moved back, starts its window now, as its next showing
    // records: the window never runs longer than its length.
    if (repeatIntervalDays < 0 && repeatIntervalHours < 0) {
        end = known && record.firstSeenAt != DateTime() ? std::min(record.firstSeenAt, now) + duration : now + duration;
    } else {
        const DateTime began = std::min(record.GetLastPresentationEnabled(), now);
        // A past showing that has run out is no use as a start, so the end is that of a new
        // showing from now. With a duration of 24 hours, one begun 10 hours ago ends in 14 hours,
        // while one begun 30 hours ago gives an end 24 hours from now.
        end = known && record.GetLastPresentationEnabled() != DateTime() && began + duration >= now ? began + duration
                                                                                                    : now + duration;
    }
    return true;
}

// --- StoreConditionListCount ---

bool StoreBundleConditionConditionListCount::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

// Only the nested display answers are counted, and a null entry counts as not met. With three
// conditions of which two show, a trueCount of 2 and GreaterThanOrEqualTo, the comparison is 2 >=
// 2 and the offer shows.
bool StoreBundleConditionConditionListCount::EvaluateCanDisplay() const {
    int count = 0;
    for (const std::shared_ptr<StoreBundleCondition>& condition : conditionList) {
        count += condition && condition->EvaluateCanDisplay() ? 1 : 0;
    }
    return CompareTypeExtension::Compare(compareType, count, trueCount);
}

// --- FTUEVersion, FeatureUnlocked, InstallmentCheck ---

bool StoreBundleConditionFTUEVersion::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

bool StoreBundleConditionFTUEVersion::EvaluateCanDisplay() const {
    return FTUESettingsData::Current().GetFTUEType() == requiredVersion;
}

bool StoreBundleConditionFeatureUnlocked::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

bool StoreBundleConditionFeatureUnlocked::EvaluateCanDisplay() const {
    const PlayerData* player = Player();
    // Without a loaded player the feature counts as locked, so a condition that asks for a locked
    // feature passes.
    return (player && player->IsFeatureUnlocked(feature)) == unlocked;
}

bool StoreBundleConditionInstallmentCheck::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

// The mere existence of a record for the item is compared with active; nothing in the record is
// read. An empty id sets no demand, and a missing player reads as no record.
bool StoreBundleConditionInstallmentCheck::EvaluateCanDisplay() const {
    if (itemIDToCheck.empty()) {
        return true;
    }
    StoreBundlePlayerData record;
    return RecordOf(itemIDToCheck, record) == active;
}

// --- LastSeen, MissionCompletion, Monetizer, Platform ---

bool StoreBundleConditionLastSeen::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

bool StoreBundleConditionLastSeen::EvaluateCanDisplay() const {
    StoreBundlePlayerData record;
    // A bundle with no record passes whatever the comparison is, even one that asks for a recent
    // sight.
    if (!RecordOf(storeBundleID.ToString(), record)) {
        return true;
    }
    // With no interval set the question becomes "never seen", and compareType is not used.
    if (daysAgo < 0 && hoursAgo < 0) {
        return record.lastSeenAt == DateTime();
    }
    // The time since the last sight is the left side. With 3 days and LessThan, a bundle seen 2
    // days ago shows and one seen 4 days ago does not.
    return CompareTypeExtension::Compare(compareType, Now() - record.lastSeenAt, ConstructInterval(daysAgo, hoursAgo));
}

bool StoreBundleConditionMissionCompletion::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

bool StoreBundleConditionMissionCompletion::EvaluateCanDisplay() const {
    const PlayerData* player = Player();
    // Unlike the feature and spending checks, a missing player fails here whichever answer
    // hasCompleted asks for, and so does a mission the player has no data for.
    if (missionID.empty() || !player) {
        return false;
    }
    const std::shared_ptr<PlayerMissionData> mission = player->LookupMissionData(std::string_view(missionID));
    if (!mission) {
        return false;
    }
    const auto& contexts = mission->GetCompletedContexts();
    // No context named means that any completed one will do. A null set of contexts counts as
    // nothing completed, which satisfies a condition with hasCompleted false.
    if (contextID.empty()) {
        return hasCompleted == (contexts && !contexts->IsEmpty());
    }
    return hasCompleted == (contexts && contexts->GetValue(contextID));
}

bool StoreBundleConditionMonetizer::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

bool StoreBundleConditionMonetizer::EvaluateCanDisplay() const {
    const PlayerData* player = Player();
    // A missing player counts as one who never spent, so a condition with value false passes
    // before the player is loaded.
    return (player && player->GetEverSpentMoney()) == value;
}

bool StoreBundleConditionPlatform::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

// The game runs as the phone build, so only the offers for every platform and for phones show.
bool StoreBundleConditionPlatform::EvaluateCanDisplay() const {
    // None hides the offer just as PackInvisible does.
    return visibility == Visibility::PackVisible || visibility == Visibility::PackAndroid;
}

// --- PlayerAge, PlayerLevel ---

bool StoreBundleConditionPlayerAge::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

bool StoreBundleConditionPlayerAge::EvaluateCanDisplay() const {
    const PlayerData* player = Player();
    // The player test must come first, as it guards the call. With no player the offer is hidden
    // under every comparison.
    return player && CompareTypeExtension::Compare(compareType, player->CalculateAge(), days);
}

// Only an upper limit on age ends the offer; the other comparisons give no end and leave the
// argument untouched. For a day zero of June 1 and 7 days, the end is June 8 at the same time of
// day.
bool StoreBundleConditionPlayerAge::GetEndTime(DateTime& end) const {
    const PlayerData* player = Player();
    if (!player || (compareType != CompareType::LessThan && compareType != CompareType::LessThanOrEqualTo)) {
        return false;
    }
    end = player->GetDayZeroTime().AddDays(days);
    return true;
}

bool StoreBundleConditionPlayerLevel::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

bool StoreBundleConditionPlayerLevel::EvaluateCanDisplay() const {
    const PlayerData* player = Player();
    return player && CompareTypeExtension::Compare(compareType, player->GetPlayerXPState().GetPlayerLevel(), level);
}

// --- PurchaseHistoryCheck ---

bool StoreBundleConditionPurchaseHistoryCheck::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

// Display follows from the purchase answer, so the two can't disagree. A Hidden answer never
// shows; an already bought offer shows only if the data allows it, still without being for sale.
bool StoreBundleConditionPurchaseHistoryCheck::EvaluateCanDisplay() const {
    const PurchaseCheck answer = EvaluateCanPurchase();
    return answer == PurchaseCheck::CanPurchase ||
           (answer == PurchaseCheck::CannotPurchase_AlreadyPurchased && allowDisplayAlreadyPurchased);
}

// The first window that is set decides, and the rest are not looked at. This method is const yet
// may change the player's stored record, so even a display check can do so.
StoreBundleCanPurchaseResult StoreBundleConditionPurchaseHistoryCheck::EvaluateCanPurchase() const {
    // Turns "bought within the window" into an answer. If hasPurchased is false, a purchase inside
    // gives AlreadyPurchased; if it is true, the lack of one gives Hidden, since the offer is
    // meant only for earlier buyers.
    const auto byWindow = [this](bool boughtWithin) {
        if (boughtWithin == hasPurchased) {
            return PurchaseCheck::CanPurchase;
        }
        return boughtWithin ? PurchaseCheck::CannotPurchase_AlreadyPurchased : PurchaseCheck::CannotPurchase_Hidden;
    };
    if (storeBundleIDToCheck.empty()) {
        return PurchaseCheck::CanPurchase;
    }
    StoreBundlePlayerData record;
    // Past this point a purchase exists and a player is loaded, on which the later steps rely.
    if (!RecordOf(storeBundleIDToCheck, record) || record.lastPurchasedAt == DateTime()) {
        return byWindow(false);
    }
    DateTime last = record.lastPurchasedAt;
    const DateTime now = Now();
    if (sinceDaysAgo >= 0 || sinceHoursAgo >= 0) {
        // A purchase stamped by a clock ahead of this one counts as bought now, and the window runs its length from
        // here and no longer: the stamp is brought back to the clock here, where the window is judged, and not at a
        // load, which keeps it whole. The stamp as it was stays among the earlier purchases for the turn it fell in.
        if (last > now) {
            // The lookup goes back to the player's data because record is a separate object.
            // Player() can't be null here, as the record was found through it. Erasing the stamp
            // before adding it keeps it from being listed twice.
            if (StoreBundlePlayerData* kept = Player()->storeBundleData.Lookup(storeBundleIDToCheck)) {
                std::erase(kept->earlierPurchases, last);
                kept->earlierPurchases.push_back(last);
                kept->lastPurchasedAt = now;
            }
            // Say it is June 10, the stamp is June 15 and the window is 3 days: the purchase now
            // counts until June 13, where the old stamp would have held it until June 18.
            last = now;
        }
        // The comparison is strict, so a purchase exactly as old as the interval is already
        // outside. An interval of 0 days and 0 hours therefore never counts a purchase as within
        // it.
        return byWindow(now - last < ConstructInterval(sinceDaysAgo, sinceHoursAgo));
    }
    // A timer that can't be found counts as no purchase in its turn: an offer with hasPurchased
    // false is then for sale, and one with hasPurchased true is hidden.
    if (!storeTimerID.empty()) {
        const StoreTimerManager* timers = StoreTimerManager::Inst();
        const StoreTimer* timer = timers ? timers->GetStoreTimer(storeTimerID) : nullptr;
        // Bought in the running turn by any purchase kept: one made in a later turn while the clock stood ahead waits
        // for its own turn, though a purchase at the right time followed it.
        return byWindow(timer &&
                        record.AnyPurchase([timer](DateTime bought) { return !timer->ShouldRefresh(bought); }));
    }
    // With no window of any kind, a purchase at any time counts for good.
    if (!sinceServerAvailabilityStart) {
        return byWindow(true);
    }
    ComicPackOfferVisibilityInfo window;
    // All kept purchases are tried, not just the latest, and both ends of the server's window
    // count as inside it.
    if (ServerWindow(HString::Create(storeBundleIDToCheck), window)) {
        return byWindow(record.AnyPurchase(
            [&window](DateTime bought) { return bought >= window.startTime && bought <= window.endTime; }));
    }
    // Without a server window the offer stands only if this id is forced visible.
    if (StoreBundle::GetForcedVisibility(storeBundleIDToCheck) != Ternary::TernaryTrue) {
        return PurchaseCheck::CannotPurchase_Hidden;
    }
    // The generated start takes the place of the server's. A purchase before it doesn't block the
    // offer, and one at or after it does. With hasPurchased true, any earlier purchase is enough.
    if (last >= StoreBundle::GenerateStartTimeForForcedVisibility() && !hasPurchased) {
        return PurchaseCheck::CannotPurchase_AlreadyPurchased;
    }
    return PurchaseCheck::CanPurchase;
}

// True only for a check of the owning bundle itself that forbids a purchase and sets no interval.
// Either part at 0 or more, even 0, means that the purchase is judged by age, so the offer is not
// one-time.
bool StoreBundleConditionPurchaseHistoryCheck::IsOneTimeOffer() const {
    return storeBundleIDToCheck == storeBundleID.ToString() && !hasPurchased && sinceDaysAgo < 0 && sinceHoursAgo < 0;
}

// --- ServerDrivenAvailability ---

bool StoreBundleConditionServerDrivenAvailability::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

// A bundle ahead of its window can show as coming soon, if the data allows it, while
// EvaluateCanPurchase still refuses the sale.
bool StoreBundleConditionServerDrivenAvailability::EvaluateCanDisplay() const {
    const PurchaseCheck answer = EvaluateCanPurchase();
    return answer == PurchaseCheck::CanPurchase ||
           (answer == PurchaseCheck::CannotPurchase_ComingSoon && allowDisplayComingSoon);
}

StoreBundleCanPurchaseResult StoreBundleConditionServerDrivenAvailability::EvaluateCanPurchase() const {
    ComicPackOfferVisibilityInfo window;
    if (!ServerWindow(storeBundleID, window)) {
        return PurchaseCheck::CannotPurchase_Hidden;
    }
    const DateTime now = Now();
    // Both ends belong to the window: at exactly endTime or startTime the bundle can be bought.
    // Forced visibility plays no part in this answer, only in the start and end times below.
    if (now > window.endTime) {
        return PurchaseCheck::CannotPurchase_Hidden;
    }
    return now < window.startTime ? PurchaseCheck::CannotPurchase_ComingSoon : PurchaseCheck::CanPurchase;
}

// The server's window wins over a forced one, so forcing a bundle visible doesn't move the start
// it already has. With neither, start is left as the caller set it.
bool StoreBundleConditionServerDrivenAvailability::GetStartTime(DateTime& start) const {
    ComicPackOfferVisibilityInfo window;
    if (ServerWindow(storeBundleID, window)) {
        start = window.startTime;
        return true;
    }
    if (StoreBundle::GetForcedVisibility(storeBundleID.ToString()) == Ternary::TernaryTrue) {
        start = StoreBundle::GenerateStartTimeForForcedVisibility();
        return true;
    }
    return false;
}

// Must choose its source in the same order as GetStartTime, or a bundle could pair the server's
// start with a generated end.
bool StoreBundleConditionServerDrivenAvailability::GetEndTime(DateTime& end) const {
    ComicPackOfferVisibilityInfo window;
    if (ServerWindow(storeBundleID, window)) {
        end = window.endTime;
        return true;
    }
    if (StoreBundle::GetForcedVisibility(storeBundleID.ToString()) == Ternary::TernaryTrue) {
        end = StoreBundle::GenerateEndTimeForForcedVisibility();
        return true;
    }
    return false;
}

// --- StoreWorldTime ---

bool StoreBundleConditionWorldTime::PolymorphicCopyFrom(const StoreBundleCondition& other) {
    return CopyIfSameKind(*this, other);
}

bool StoreBundleConditionWorldTime::EvaluateCanDisplay() const {
    // Now is the left side: GreaterThanOrEqualTo shows the offer from the given time on,
    // LessThanOrEqualTo up to and including it.
    return CompareTypeExtension::Compare(compareType, Now(), time);
}

// One condition gives at most one side of a window, picked by compareType. An offer from June 1 to
// June 8 takes two of them: GreaterThanOrEqualTo June 1 supplies the start, LessThanOrEqualTo June
// 8 the end.
bool StoreBundleConditionWorldTime::GetStartTime(DateTime& start) const {
    if (compareType != CompareType::GreaterThanOrEqualTo) {
        return false;
    }
    start = time;
    return true;
}

bool StoreBundleConditionWorldTime::GetEndTime(DateTime& end) const {
    if (compareType != CompareType::LessThanOrEqualTo) {
        return false;
    }
    end = time;
    return true;
}

}  // namespace tsr
