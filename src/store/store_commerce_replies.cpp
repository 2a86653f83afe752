/*
 * Connects the game client's commerce replies to the store's managers, so that the client needs to
 * know only the CommerceReplies interface. One object is registered while the program's globals
 * are initialised, and each call is passed on unchanged to the manager concerned.
 */
#include "comics/comic_pack_manager.h"
#include "net/commerce_replies.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle_manager.h"
#include "store/vault_manager.h"

namespace tsr {
namespace {

// The store answers what the game client hands on, each manager that runs taking its part as it did before the game
// client owned the interface.
class StoreCommerceReplies final : public CommerceReplies {
public:
    void SetComicPackOffers(const ComicPackOffersInfo& offers) override {
        // If the manager does not exist at that moment, the reply is dropped and not kept for
        // later; the same holds for the other methods.
        if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
            packs->SetComicPackOffers(offers);
        }
    }
    void SetVaultOfferVisibility(const std::vector<ComicPackOfferVisibilityInfo>& windows) override {
        if (VaultManager* vaults = VaultManager::GetInstance()) {
            vaults->SetOfferVisibility(windows);
        }
    }
    void SetBundleOfferServerVisibility(const std::vector<ComicPackOfferVisibilityInfo>& windows) override {
        if (StoreBundleManager* bundles = StoreBundleManager::Inst().Get()) {
            bundles->SetOfferServerVisibility(windows);
        }
    }
    void OnReceiveCurrencySales(const std::vector<CurrencySale>& sales) override {
        if (KelmCommerce* commerce = KelmCommerce::Inst().Get()) {
            commerce->OnReceiveCurrencySales(sales);
        }
    }
    void CloudSaveComplete(int savedSaveCounter, const std::vector<std::string>& savedPurchaseIds) override {
        if (KelmCommerce* commerce = KelmCommerce::Inst().Get()) {
            commerce->CloudSaveComplete(savedSaveCounter, savedPurchaseIds);
        }
    }
    void CloudSaveFailed(bool remoteLogin) override {
        if (KelmCommerce* commerce = KelmCommerce::Inst().Get()) {
            commerce->CloudSaveFailed(remoteLogin);
        }
    }
};

// The constant exists for its initialiser, which does the registering. Nothing else refers to this
// file's contents, so it has to be linked in as an object; a linker may leave it out of a static
// library.
const bool kAnswersTheGameClient = [] {
    // Static, because the registered pointer must stay valid after the lambda returns.
    static StoreCommerceReplies answer;
    CommerceReplies::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
