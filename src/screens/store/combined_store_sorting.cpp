/*
 * Reduces each offer to a few sort keys when its wrapper is built, and orders a tab's offers by
 * comparing those keys. A constructor picks a bucket from the offer's data and the store settings,
 * then copies the times and counts it needs; the comparers read the stored keys and do not look at
 * the view again. A comic's bucket also decides which jump link it belongs to. The tie-breaking
 * index is not filled by these constructors, so it has to be set before sorting for equal offers
 * to keep their order.
 */
#include "screens/store/combined_store_sorting.h"

#include <algorithm>

#include "content/records/combined_store_settings.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "screens/store/combined_store.h"
#include "screens/store/store_wall_widgets.h"

namespace tsr {

TSR_ENUM(BundleOfferSortBucket, Available, ComingSoon, Purchased);
TSR_ENUM(ComicOfferSortBucket, GeneralNonCommandPoints, ExplicitlyOrderedNonCommandPoints, GeneralCommandPoints,
         ExplicitlyOrderedCommandPoints, GeneralExpired);
TSR_ENUM(ComicOfferJumpLinkCategory, Limited, Standard, CommandPoints, Legacy);
TSR_ENUM(VaultOfferSortBucket, CannotBeReset, CanBeReset, ExplicitlyOrdered, Expired);

TSR_TYPE(ComicOfferJumpLink) {
    TSR_FIELDS(button, label, txtNotifications, category);
}

namespace {

// Gives the first match, or -1 when the id is not listed; callers therefore test for 0 or more,
// since 0 is a valid position.
int PositionIn(const std::vector<std::string>& ids, std::string_view id) {
    const auto found = std::ranges::find(ids, id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

// Needs only operator< and returns exactly -1, 0 or 1, so a caller can negate the result to
// reverse the order.
template <class T>
int Order(const T& left, const T& right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Buckets, explicit positions, expiry and the order before the sort, in that order.
template <class Wrapper>
int CompareByBucketAndExpiry(const Wrapper& left, const Wrapper& right) {
    // The same offer counts as equal to itself even if its two wrappers hold different keys.
    if (left.offerId == right.offerId) {
        return 0;
    }
    // The enumerators' numeric values are the display order, so reordering the enum reorders the
    // list. A result other than 0 settles the comparison at once.
    if (const int bucket = Order(static_cast<int>(left.sortBucket), static_cast<int>(right.sortBucket))) {
        return bucket;
    }
    // Unlisted offers all carry -1 and tie here, which passes the decision on to the expiry.
    // Listed offers in one bucket have different positions, so 0 comes before 2 whatever their
    // expiry.
    if (const int index = Order(left.explicitSortIndexWithinBucket, right.explicitSortIndexWithinBucket)) {
        return index;
    }
    if (const int expiry = Order(left.expiresAt, right.expiresAt)) {
        return expiry;
    }
    return Order(left.indexForSortTieBreaking, right.indexForSortTieBreaking);
}

}  // namespace

BundleOfferViewWrapper::BundleOfferViewWrapper(std::string id, CombinedStoreBundleOfferView view)
    : OfferViewWrapper(std::move(id), std::move(view)) {
    // The parameters have been moved from by now, so the body reads the base's offerId and
    // offerView instead. The offer data must not be null here.
    const CombinedStoreBundleOfferData& data = *offerView.GetOfferData();
    sortBucket = AssignSortingBucket(offerId, data, offerView);
    // The choice between start and end is fixed when the wrapper is built, unlike the direction
    // and the use of priority, which are read from the settings at each comparison.
    sortTime = CombinedStore::settings().OffersSortByStartNotEnd ? data.startTime : data.endTime;
    sortPriority = data.sortPriority;
    isPinned = data.isPinned;
}

BundleOfferSortBucket BundleOfferViewWrapper::AssignSortingBucket(std::string_view /*offerId*/,
                                                                  const CombinedStoreBundleOfferData& offerData,
                                                                  const CombinedStoreBundleOfferView& /*view*/) {
    // Purchased is tested first, so a bought bundle goes to that bucket even while it is still
    // available.
    if (offerData.purchased) {
        return BundleOfferSortBucket::Purchased;
    }
    return offerData.currentlyAvailable ? BundleOfferSortBucket::Available : BundleOfferSortBucket::ComingSoon;
}

int BundleOfferViewWrapper::CompareForSorting(const BundleOfferViewWrapper& left, const BundleOfferViewWrapper& right) {
    if (left.offerId == right.offerId) {
        return 0;
    }
    if (const int bucket = Order(static_cast<int>(left.sortBucket), static_cast<int>(right.sortBucket))) {
        return bucket;
    }
    // Pinning works only within a bucket, because the buckets were compared first.
    if (left.isPinned != right.isPinned) {
        return left.isPinned ? -1 : 1;
    }
    const CombinedStoreSettings& settings = CombinedStore::settings();
    if (settings.UseSortPriority) {
        // The sides are swapped so that the higher priority comes first: 10 on the left against 5
        // on the right gives -1.
        if (const int priority = Order(right.sortPriority, left.sortPriority)) {
            return priority;
        }
    }
    if (const int time = Order(left.sortTime, right.sortTime)) {
        // Only the time is reversed for a descending sort; the tie-breaking below keeps its
        // direction.
        return settings.OffersSortAscending ? time : -time;
    }
    return Order(left.indexForSortTieBreaking, right.indexForSortTieBreaking);
}

ComicOfferViewWrapper::ComicOfferViewWrapper(std::string id, CombinedStoreComicOfferView view)
    : OfferViewWrapper(std::move(id), std::move(view)) {
    const CombinedStoreComicOfferData& data = offerView.GetOfferData();
    std::tie(sortBucket, explicitSortIndexWithinBucket) = AssignSortingBucketAndIndex(offerId, data, offerView);
    expiresAt = data.expiresAt;
    haveTokensCount = offerView.GetHaveTokensCount();
    // Has to follow the bucket's assignment, from which the category is derived.
    jumpLinkCategory = GetJumpLinkForSortBucket(sortBucket);
}

// The settings' lists come before any look at the offer, so a listed comic keeps its explicit
// place even when expired. An id in both lists counts as standard, because that list is searched
// first.
std::pair<ComicOfferSortBucket, int> ComicOfferViewWrapper::AssignSortingBucketAndIndex(
    std::string_view offerId, const CombinedStoreComicOfferData& offerData, const CombinedStoreComicOfferView& view) {
    const CombinedStoreSettings& settings = CombinedStore::settings();
    if (const int standard = PositionIn(settings.OrderedStandardComicOfferIds, offerId); standard >= 0) {
        return {ComicOfferSortBucket::ExplicitlyOrderedNonCommandPoints, standard};
    }
    if (const int commandPoints = PositionIn(settings.OrderedCommandPointComicOfferIds, offerId); commandPoints >= 0) {
        return {ComicOfferSortBucket::ExplicitlyOrderedCommandPoints, commandPoints};
    }
    // An expired offer that takes only tokens still sorts with the current ones. One pack with a
    // command point cost is enough: costs of 0 and 300 give the command points bucket, while an
    // offer without packs does not.
    if (!offerData.expired || offerData.tokenOnlyOffer) {
        const bool costsCommandPoints = std::ranges::any_of(
            view.GetPacks(), [](const CombinedStoreComicPackData& pack) { return pack.costCommandPoints != 0; });
        return {costsCommandPoints ? ComicOfferSortBucket::GeneralCommandPoints
                                   : ComicOfferSortBucket::GeneralNonCommandPoints,
                -1};
    }
    return {ComicOfferSortBucket::GeneralExpired, -1};
}

ComicOfferJumpLinkCategory ComicOfferViewWrapper::GetJumpLinkForSortBucket(ComicOfferSortBucket bucket) {
    switch (bucket) {
        case ComicOfferSortBucket::GeneralNonCommandPoints: return ComicOfferJumpLinkCategory::Limited;
        case ComicOfferSortBucket::ExplicitlyOrderedNonCommandPoints: return ComicOfferJumpLinkCategory::Standard;
        case ComicOfferSortBucket::GeneralCommandPoints:
        case ComicOfferSortBucket::ExplicitlyOrderedCommandPoints: return ComicOfferJumpLinkCategory::CommandPoints;
        // Expired comics land here, as would any bucket added without a case of its own.
        default: return ComicOfferJumpLinkCategory::Legacy;
    }
}

int ComicOfferViewWrapper::CompareForSorting(const ComicOfferViewWrapper& left, const ComicOfferViewWrapper& right) {
    return CompareByBucketAndExpiry(left, right);
}

VaultOfferViewWrapper::VaultOfferViewWrapper(std::string id, CombinedStoreVaultOfferView view)
    : OfferViewWrapper(std::move(id), std::move(view)) {
    const CombinedStoreVaultOfferData& data = offerView.GetOfferData();
    std::tie(sortBucket, explicitSortIndexWithinBucket) = AssignSortingBucketAndIndex(offerId, data, offerView);
    expiresAt = data.expiresAt;
    haveTokensCount = offerView.GetHaveTokensCount();
}

std::pair<VaultOfferSortBucket, int> VaultOfferViewWrapper::AssignSortingBucketAndIndex(
    std::string_view offerId, const CombinedStoreVaultOfferData& offerData, const CombinedStoreVaultOfferView& view) {
    // Unlike for comics, expiry is tested before the settings' list, so an expired vault loses its
    // explicit place.
    if (offerData.expired) {
        return {VaultOfferSortBucket::Expired, -1};
    }
    if (const int position = PositionIn(CombinedStore::settings().OrderedVaultOfferIds, offerId); position >= 0) {
        return {VaultOfferSortBucket::ExplicitlyOrdered, position};
    }
    // A single pack with a draw count of 0 makes the vault resettable; a vault without packs is
    // not.
    const bool resettable = std::ranges::any_of(
        view.GetPacks(), [](const CombinedStoreVaultPackData& pack) { return pack.drawCount == 0; });
    return {resettable ? VaultOfferSortBucket::CanBeReset : VaultOfferSortBucket::CannotBeReset, -1};
}

int VaultOfferViewWrapper::CompareForSorting(const VaultOfferViewWrapper& left, const VaultOfferViewWrapper& right) {
    return CompareByBucketAndExpiry(left, right);
}

// Label and badge may be missing, but the category and both counters are set regardless. The badge
// starts hidden to match the zeroed counts, and the button is left untouched.
void ComicOfferJumpLink::Setup(std::string_view labelText, ComicOfferJumpLinkCategory linkCategory) {
    if (label) {
        label->SetText(labelText);
    }
    if (txtNotifications) {
        txtNotifications->Object().SetActive(false);
    }
    category = linkCategory;
    offerCount = 0;
    tokenCount = 0;
}

}  // namespace tsr
