#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "content/records/store_replies.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"
#include "engine/content/handle.h"
#include "engine/scene/component.h"
#include "engine/time/date_time.h"

namespace tsr {

class VaultDataHolder;
class VaultOffer;
struct VaultContents;
struct VaultInstance;

// A vault that the player can buy from now. Its token counts follow the order of the offer's prices.
struct VaultOfferInfo {
    void Setup() { *this = {}; }

    std::string offerID;
    DateTime expiresAt;  // The earliest date when only tokens unlock the offer.
    DateTime startsAt;   // The start of its window.
    bool expired = false;
    std::vector<int64_t> tokenCount;
};

// The vaults: their definitions, which of them the player can buy from now, and the draws from a player's box.
class VaultManager : public Component, public IContentPreloader {
public:
    static constexpr int kSeedDaysWithoutWindow = 30;
    static constexpr int kSeedHoursAfterWindow = 8;

    static VaultManager* GetInstance();
    static inline VaultManager* instance = nullptr;

    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 0.1f; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override;
    // Uses that content, as a finished load would. The content outlives the manager.
    void SetHolder(const VaultDataHolder* loaded);

    const SerializableDictionary<HString, std::shared_ptr<VaultOffer>>& GetVaultOfferTable() const;
    const std::vector<HString>& vaultOfferPrices() const;
    bool HasOfferPrice(std::string_view priceId) const;
    const VaultOffer* FindOffer(std::string_view offerId) const;

    // The server's windows; those of offers that do not exist are dropped.
    void SetOfferVisibility(const std::vector<ComicPackOfferVisibilityInfo>& windows);
    const std::vector<ComicPackOfferVisibilityInfo>& GetOfferVisibilityInfos() const { return offerVisibility; }
    // True when a new random stream was made for an offer.
    bool RefreshAvailableOffers();
    const std::vector<VaultOfferInfo>& GetAvailableOffers() const { return availableOffers; }
    bool IsOfferVisible(std::string_view offerId) const;
    bool SeedVaultOffer(const VaultOfferInfo& info);

    // A new, full box; false, with the reason logged, when a comic of it cannot be received.
    bool FillVaultInstance(std::string_view offerId, const VaultOffer* offer, VaultInstance& instance) const;
    static std::string PickComicForContents(const VaultContents& contents);
    // Draws that many unclaimed comics from the box with the vault's own stream. Refuses, drawing nothing, when fewer
    // remain.
    [[nodiscard]] static bool DrawComics(VaultInstance& instance, int drawCount, std::vector<std::string>& drawn);

    AssetReference holderAsset;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnHolderLoaded(VaultDataHolder* loaded) { SetHolder(loaded); }

    ContentHandle loadOperation;
    const VaultDataHolder* holder = nullptr;
    std::vector<VaultOfferInfo> availableOffers;
    std::vector<ComicPackOfferVisibilityInfo> offerVisibility;
    bool isLoaded = false;
};

}  // namespace tsr
