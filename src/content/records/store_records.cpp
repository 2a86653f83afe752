/*
 * Describes the store's saved records for each player and keeps the purchase history of a bundle.
 * Moments are saved as Unix milliseconds. A new purchase moves the previous one into the earlier
 * list, and AnyPurchase then looks through both places.
 */
#include "content/records/store_records.h"

#include <algorithm>

#include "core/collections/period_records.h"
#include "core/json/converters.h"
#include "core/random/pseudo_random.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(PurchasedBundle) {
    TSR_FIELD(bundleID).Key("BundleID");
    TSR_FIELD(endTime).Key("EndTime").With(UnixMillisecondsConverter());
}

TSR_TYPE(StoreBundlePlayerData) {
    TSR_FIELD(firstSeenAt).Key("FirstSeenAt").With(UnixMillisecondsConverter());
    TSR_FIELD(lastSeenAt).Key("LastSeenAt").With(UnixMillisecondsConverter());
    TSR_FIELD(lastPurchasedAt).Key("LastPurchasedAt").With(UnixMillisecondsConverter());
    TSR_FIELD(earlierPurchases).Key("EarlierPurchasesAt").With(UnixMillisecondsConverter());
    TSR_FIELD(presentationWasEnabled).Key("PresentationEnabled");
    TSR_FIELD(lastPresentationEnabled).Key("LastPresentationEnabled").With(UnixMillisecondsConverter());
}

// With a last purchase at 10, a purchase at 20 leaves 20 as the last and 10 among the earlier. If
// the clock then goes back and one is made at 5, 5 becomes the last, and 10 and 20 both stay,
// being later than now.
void StoreBundlePlayerData::AddPurchase(DateTime now) {
    constexpr size_t kEarlierPurchasesKept = 4;
    if (lastPurchasedAt != DateTime()) {
        // Erasing before adding keeps one entry for each moment, even if a loaded record already
        // listed it.
        std::erase(earlierPurchases, lastPurchasedAt);
        earlierPurchases.push_back(lastPurchasedAt);
    }
    lastPurchasedAt = now;
    // The last purchase must not also count as an earlier one. Two purchases at the same moment 20
    // first push 20 into the list, and this takes it out again.
    std::erase(earlierPurchases, now);
    // A purchase is a moment, so its own time serves as the end of its period.
    KeepNewestEndedPeriods(earlierPurchases, kEarlierPurchasesKept, now, [](DateTime bought) { return bought; });
}

// An unset last purchase is never passed to the test, and with no purchases at all the answer is
// false. The search stops at the first match, and any_of works on a copy of the test, so a test
// should not count calls in its own state.
bool StoreBundlePlayerData::AnyPurchase(const std::function<bool(DateTime)>& test) const {
    return (lastPurchasedAt != DateTime() && test(lastPurchasedAt)) || std::ranges::any_of(earlierPurchases, test);
}

TSR_TYPE(TargetedDailyBundleRecord) {
    TSR_FIELD(endTime).Key("EndTime").With(UnixMillisecondsConverter());
    TSR_FIELD(startTime).Key("StartTime").With(UnixMillisecondsConverter());
    TSR_FIELD(delay).Key("Delay");
    TSR_FIELD(chosenComicId).Key("ChosenComicId");
}

TSR_TYPE(TimedPseudoRandom) {
    TSR_FIELD(random).Key("Random");
    TSR_FIELD(expiresAt).Key("ExpiresAt").With(UnixMillisecondsConverter());
}

TSR_TYPE(ComicPackPityCounter) {
    TSR_FIELD(expiresAt).Key("ExpiresAt").With(UnixMillisecondsConverter());
    TSR_FIELD(counter).Key("Counter");
    TSR_FIELD(target).Key("Target");
}

TSR_TYPE(VaultInstance) {
    TSR_FIELD(totalDraws).Key("TotalDraws");
    TSR_FIELD(vaultIdentifier).Key("VaultIdentifier");
    TSR_FIELD(claimedComics).Key("ClaimedComics");
    TSR_FIELD(comics).Key("Comics");
    // Runs parallel to the comics, so the two lists must keep the same order and length.
    TSR_FIELD(claimedList).Key("ClaimedList");
    TSR_FIELD(expiresAt).Key("ExpiresAt").With(UnixMillisecondsConverter());
    TSR_FIELD(startsAt).Key("StartsAt").With(UnixMillisecondsConverter());
}

TSR_TYPE(StorePoolTurn) {
    TSR_FIELD(refreshed).Key("Refreshed").With(UnixMillisecondsConverter());
    TSR_FIELD(draws).Key("Draws");
}

}  // namespace tsr
