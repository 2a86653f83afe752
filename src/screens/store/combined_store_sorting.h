#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/components/ossa_behaviour.h"
#include "engine/time/date_time.h"
#include "screens/store/store_front.h"
#include "store/combined/combined_store_offers.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class JumpLinkButton;

enum class BundleOfferSortBucket { Available = 0, ComingSoon = 1, Purchased = 2 };

enum class ComicOfferSortBucket {
    GeneralNonCommandPoints = 0,
    ExplicitlyOrderedNonCommandPoints = 1,
    GeneralCommandPoints = 2,
    ExplicitlyOrderedCommandPoints = 3,
    GeneralExpired = 4,
};

enum class ComicOfferJumpLinkCategory { Limited = 0, Standard = 1, CommandPoints = 2, Legacy = 3 };

enum class VaultOfferSortBucket { CannotBeReset = 0, CanBeReset = 1, ExplicitlyOrdered = 2, Expired = 3 };

// A bundle offer of the store's list with what it sorts by, fixed when it is wrapped.
class BundleOfferViewWrapper : public OfferViewWrapper<CombinedStoreBundleOfferView> {
public:
    BundleOfferViewWrapper(std::string offerId, CombinedStoreBundleOfferView view);

    static BundleOfferSortBucket AssignSortingBucket(std::string_view offerId,
                                                     const CombinedStoreBundleOfferData& offerData,
                                                     const CombinedStoreBundleOfferView& view);
    // Negative puts `left` first.
    static int CompareForSorting(const BundleOfferViewWrapper& left, const BundleOfferViewWrapper& right);

    BundleOfferSortBucket sortBucket = BundleOfferSortBucket::Available;
    DateTime sortTime;
    int sortPriority = 0;
    bool isPinned = false;
    int indexForSortTieBreaking = 0;
};

// A comic offer of the store's list with what it sorts by and the jump link it falls under.
class ComicOfferViewWrapper : public OfferViewWrapper<CombinedStoreComicOfferView> {
public:
    ComicOfferViewWrapper(std::string offerId, CombinedStoreComicOfferView view);

    static std::pair<ComicOfferSortBucket, int> AssignSortingBucketAndIndex(
        std::string_view offerId, const CombinedStoreComicOfferData& offerData,
        const CombinedStoreComicOfferView& view);
    static ComicOfferJumpLinkCategory GetJumpLinkForSortBucket(ComicOfferSortBucket bucket);
    static int CompareForSorting(const ComicOfferViewWrapper& left, const ComicOfferViewWrapper& right);

    ComicOfferSortBucket sortBucket = ComicOfferSortBucket::GeneralNonCommandPoints;
    // -1 outside the explicit orders.
    int explicitSortIndexWithinBucket = -1;
    DateTime expiresAt;
    ComicOfferJumpLinkCategory jumpLinkCategory = ComicOfferJumpLinkCategory::Limited;
    int64_t haveTokensCount = 0;
    int indexForSortTieBreaking = 0;
};

// A vault offer of the store's list with what it sorts by.
class VaultOfferViewWrapper : public OfferViewWrapper<CombinedStoreVaultOfferView> {
public:
    VaultOfferViewWrapper(std::string offerId, CombinedStoreVaultOfferView view);

    static std::pair<VaultOfferSortBucket, int> AssignSortingBucketAndIndex(
        std::string_view offerId, const CombinedStoreVaultOfferData& offerData,
        const CombinedStoreVaultOfferView& view);
    static int CompareForSorting(const VaultOfferViewWrapper& left, const VaultOfferViewWrapper& right);

    VaultOfferSortBucket sortBucket = VaultOfferSortBucket::CannotBeReset;
    int explicitSortIndexWithinBucket = -1;
    DateTime expiresAt;
    int64_t haveTokensCount = 0;
    int indexForSortTieBreaking = 0;
};

// One of the comic tab's jump links, with the offers and tokens under it.
class ComicOfferJumpLink {
public:
    void Setup(std::string_view labelText, ComicOfferJumpLinkCategory linkCategory);

    Ref<JumpLinkButton> button;
    Ref<engine::Label> label;
    Ref<engine::Label> txtNotifications;
    ComicOfferJumpLinkCategory category = ComicOfferJumpLinkCategory::Limited;
    int offerCount = 0;
    int64_t tokenCount = 0;
};

}  // namespace tsr
