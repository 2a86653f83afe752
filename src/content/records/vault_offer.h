#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

class ComicPackOfferButtonDisplayConfiguration;
class ComicPackOfferPageDisplayConfiguration;

// One way of filling a vault's box: `count` comics, each drawn from a comic set or picked from a list.
struct VaultContents {
    HString comicSet;
    std::vector<HString> comicIdentifiers;
    int count = 0;
};

// When a vault price is locked: the first condition that matches gives the answer.
struct VaultPriceVisCondition {
    bool everPurchased = false;
    HString ownToken;
    HString visibilityFlag;
    HString prevPackVisible;
    bool locked = false;
};

// What one purchase of a vault costs and how many comics it draws. A price that draws nothing resets the box.
class VaultPrice {
public:
    bool IsReset() const { return drawCount == 0; }
    // Whether the price is locked for a player who bought it so many times, with those packs visible.
    bool Locked(int purchaseCount, const std::set<std::string>& visiblePackIds) const;
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;

    HString identifier;  // Also the id of the comic pack and its tokens; the key in the price table.
    int costHeroPoints = 0;
    int firstPurchaseDiscountCostHeroPoints = 0;
    int drawCount = 0;
    int playerXPRewardTier = 0;
    std::vector<VaultPriceVisCondition> lockConditions;
    bool visibleWhenLocked = false;
    bool lockedByDefault = false;
    bool requiresToken = false;
    HString missingRequiredTokenLocToken;
    HString missingRequiredTokenInfoLocToken;
    HString lockedDescriptionLocToken;
    FilePath lockedDescriptionImage;
    HString displayConfigName;
    // Written inline in the vault's content; none when it has no look of its own.
    std::shared_ptr<ComicPackOfferButtonDisplayConfiguration> displayConfig;
    int costOrix = 0;
    int costCommandPoints = 0;
    int firstPurchaseDiscountCostOrix = 0;
    int firstPurchaseDiscountCostCommandPoints = 0;
};

// A store offer with a finite box of comics, drawn until it is empty.
class VaultOffer {
public:
    // Deep: the prices' and the offer's display configurations are copied too.
    void CopyFrom(const VaultOffer& other);
    // The button's pictures, then the page's.
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
    // The sum of the contents' counts.
    int BoxSize() const;

    HString title;
    HString buttonDisplayConfigName;
    HString pageDisplayConfigName;
    std::vector<VaultContents> contents;
    std::vector<VaultPrice> prices;
    bool FTUE = false;  // Offered during the old tutorial only.
    // Written inline in the vault's content; empty ones when it gives none.
    std::shared_ptr<ComicPackOfferButtonDisplayConfiguration> storeButtonDisplayConfiguration;
    std::shared_ptr<ComicPackOfferPageDisplayConfiguration> comicPackOfferPageDisplayConfiguration;

    VaultOffer();
};

}  // namespace tsr
