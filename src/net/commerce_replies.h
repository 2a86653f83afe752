#pragma once

#include <vector>

namespace tsr {

struct ComicPackOfferVisibilityInfo;
struct ComicPackOffersInfo;
struct CurrencySale;

// What the game client hands on to the store of the server's replies: the comic packs on offer, the windows in which
// offers show, the currency sales, and how a cloud save ended, which purchases wait for. The net owns this, so that it
// includes none of the store above it; the store implements it, and sets itself up as the answer as the program starts.
// A reply with nobody to answer it is a fault, and throws.
class CommerceReplies {
public:
    static CommerceReplies& Get();
    static void SetAnswer(CommerceReplies* answer);

    virtual void SetComicPackOffers(const ComicPackOffersInfo& offers) = 0;
    virtual void SetVaultOfferVisibility(const std::vector<ComicPackOfferVisibilityInfo>& windows) = 0;
    virtual void SetBundleOfferServerVisibility(const std::vector<ComicPackOfferVisibilityInfo>& windows) = 0;
    virtual void OnReceiveCurrencySales(const std::vector<CurrencySale>& sales) = 0;
    // `savedPurchaseIds` are the ids of the purchases that the stored save holds (ActivityResult::savedPurchaseIds).
    virtual void CloudSaveComplete(int savedSaveCounter, const std::vector<std::string>& savedPurchaseIds) = 0;
    virtual void CloudSaveFailed(bool remoteLogin) = 0;

protected:
    ~CommerceReplies() = default;
};

}  // namespace tsr
