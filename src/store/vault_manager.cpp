/*
 * Keeps the table of vault offers from loaded content, works out which of them the player can buy
 * from now, and fills and draws from boxes of comics. Content comes first: SetHolder supplies the
 * table that SetOfferVisibility checks the server's windows against. RefreshAvailableOffers then
 * turns the kept windows and the player's tokens into the list of available offers and asks the
 * player data to seed a random stream for each. FillVaultInstance takes a box's dates from that
 * list when the offer is on it, and DrawComics claims slots of such a box with the vault's stream.
 */
#include "store/vault_manager.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_reference_loader.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/featured_vaults.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/store_holders.h"
#include "content/records/comic_pack_records.h"
#include "content/records/store_records.h"
#include "content/records/vault_offer.h"
#include "core/random/pseudo_random.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_item.h"
#include "missions/mission_manager.h"
#include "missions/vault_offers.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/vault_data_holder_proxy.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(VaultManager, Component) {
    TSR_FIELD(holderAsset);
}

TSR_TYPE(VaultContents) {
    TSR_FIELD(comicSet).Key("ComicSet");
    TSR_FIELD(comicIdentifiers).Key("ComicIdentifiers");
    TSR_FIELD(count).Key("Count");
}

TSR_TYPE(VaultPriceVisCondition) {
    TSR_FIELD(everPurchased).Key("EverPurchased");
    TSR_FIELD(ownToken).Key("OwnToken");
    TSR_FIELD(visibilityFlag).Key("VisibilityFlag");
    TSR_FIELD(prevPackVisible).Key("PrevPackVisible");
    // The data key is "Lock", not the field's name. The value is the outcome when the condition
    // matches, so a condition can open a price as well as lock it.
    TSR_FIELD(locked).Key("Lock");
}

TSR_TYPE(VaultPrice) {
    TSR_FIELD(identifier);
    TSR_FIELD(costHeroPoints).Key("CostHeroPoints");
    TSR_FIELD(firstPurchaseDiscountCostHeroPoints).Key("FirstPurchaseDiscountCostHeroPoints");
    TSR_FIELD(drawCount).Key("DrawCount");
    TSR_FIELD(playerXPRewardTier).Key("PlayerXPRewardTier");
    TSR_FIELD(lockConditions).Key("LockConditions");
    TSR_FIELD(visibleWhenLocked).Key("VisibleWhenLocked");
    TSR_FIELD(lockedByDefault).Key("LockedByDefault");
    TSR_FIELD(requiresToken).Key("RequiresToken");
    TSR_FIELD(missingRequiredTokenLocToken).Key("MissingRequiredTokenLocToken");
    TSR_FIELD(missingRequiredTokenInfoLocToken).Key("MissingRequiredTokenInfoLocToken");
    TSR_FIELD(lockedDescriptionLocToken).Key("LockedDescriptionLocToken");
    TSR_FIELD(lockedDescriptionImage).Key("LockedDescriptionImage");
    TSR_FIELD(displayConfigName).Key("DisplayConfigName");
    TSR_FIELD(displayConfig).Key("DisplayConfig");
    TSR_FIELD(costOrix).Key("CostOrix");
    TSR_FIELD(costCommandPoints).Key("CostCommandPoints");
    TSR_FIELD(firstPurchaseDiscountCostOrix).Key("FirstPurchaseDiscountCostOrix");
    TSR_FIELD(firstPurchaseDiscountCostCommandPoints).Key("FirstPurchaseDiscountCostCommandPoints");
}

// Vault offers are read under these keys; their prices are a list, in the order of the offer's buttons.
TSR_TYPE(VaultOffer) {
    TSR_FIELD(title).Key("Title");
    TSR_FIELD(buttonDisplayConfigName).Key("ButtonDisplayConfigName");
    TSR_FIELD(pageDisplayConfigName).Key("PageDisplayConfigName");
    TSR_FIELD(contents).Key("Contents");
    TSR_FIELD(prices).Key("Prices");
    TSR_FIELD(FTUE).Key("FTUE");
    TSR_FIELD(storeButtonDisplayConfiguration).Key("StoreButtonDisplayConfiguration");
    // The key drops the field's "comicPackOffer" prefix, so searching content for the field's name
    // does not find it.
    TSR_FIELD(comicPackOfferPageDisplayConfiguration).Key("PageDisplayConfiguration");
}

TSR_TYPE(VaultDataHolderProxy) {
    TSR_FIELD(Data);
    TSR_FIELD(vaultOfferPrices);
    TSR_FIELD(SelectedVaultOffer);
}

namespace {

// An empty table with static lifetime, so that GetVaultOfferTable can return a reference even
// while there is no holder.
const SerializableDictionary<HString, std::shared_ptr<VaultOffer>>& NoOffers() {
    static const SerializableDictionary<HString, std::shared_ptr<VaultOffer>> none;
    return none;
}

// Treats a player whose data has not loaded yet the same as no player, so callers need one null
// check before they read tokens or seed a vault.
PlayerData* LoadedPlayerData() {
    PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsLoaded() ? player : nullptr;
}

// The rewards waiting to be claimed ask through the interface that the missions own whether a pack's token is sold;
// without the vaults' manager in the scenes, none is.
const bool kAnswersTheMissions = [] {
    // The manager is looked up at each question, not captured: this registration runs during
    // static initialization, before a scene can hold a manager, and the manager may be replaced
    // later.
    vault_offers::SetAnswer([](std::string_view priceId) {
        const VaultManager* vault = VaultManager::GetInstance();
        return vault && vault->HasOfferPrice(priceId);
    });
    // The value itself carries nothing; initializing the constant is what runs the registration.
    return true;
}();

// The comics find a featured vault's offer through the interface that they own; without the vaults' manager in the
// scenes, there is none.
const bool kAnswersTheComics = [] {
    featured_vaults::SetAnswer([](std::string_view vaultId) -> const VaultOffer* {
        const VaultManager* vault = VaultManager::GetInstance();
        return vault ? vault->FindOffer(vaultId) : nullptr;
    });
    return true;
}();

}  // namespace

// Conditions are tried in order and the first that matches decides, so their order in the data
// matters. With lockedByDefault true and a first condition that names a token and has locked
// false, a player holding one such token gets false, whatever the later conditions say. Without
// loaded player data, or without conditions, the default stands.
bool VaultPrice::Locked(int purchaseCount, const std::set<std::string>& visiblePackIds) const {
    PlayerData* player = LoadedPlayerData();
    if (!player || lockConditions.empty()) {
        return lockedByDefault;
    }
    const MissionManager* missions = MissionManager::GetInstance();
    for (const VaultPriceVisCondition& condition : lockConditions) {
        // One fulfilled part is enough for a match, and parts left empty are passed over, so a
        // condition with nothing set never matches. The everPurchased part can only match on a
        // purchase count above zero; leaving it false does not demand that the price was never
        // bought.
        const bool matches =
            (!condition.ownToken.IsEmpty() && player->GetComicPackTokenCount(condition.ownToken.ToString()) > 0) ||
            (purchaseCount > 0 && condition.everPurchased) ||
            (!condition.visibilityFlag.IsEmpty() && missions &&
             missions->IsServerVisibilityFlagActive(condition.visibilityFlag.ToString())) ||
            (!condition.prevPackVisible.IsEmpty() && visiblePackIds.contains(condition.prevPackVisible.ToString()));
        if (matches) {
            return condition.locked;
        }
    }
    return lockedByDefault;
}

void VaultPrice::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    // The image is listed whether or not the price is locked at the moment, since the lock can
    // change after the content was gathered. Without an override the label is empty.
    outList.push_back({"Store", overrideLabel.value_or(HString()), lockedDescriptionImage});
    if (displayConfig) {
        displayConfig->GetContent(outList, overrideLabel);
    }
}

// A new offer starts with its own default display configurations, so both pointers are set until
// something assigns null to them.
VaultOffer::VaultOffer()
    : storeButtonDisplayConfiguration(std::make_shared<ComicPackOfferButtonDisplayConfiguration>()),
      comicPackOfferPageDisplayConfiguration(std::make_shared<ComicPackOfferPageDisplayConfiguration>()) {}

// Makes a deep copy of the display configurations. Plain assignment copies the shared pointers, so
// until the steps below replace them, both offers point to the same objects and an edit to one
// would show in the other.
void VaultOffer::CopyFrom(const VaultOffer& other) {
    *this = other;
    for (VaultPrice& price : prices) {
        if (price.displayConfig) {
            price.displayConfig = std::make_shared<ComicPackOfferButtonDisplayConfiguration>(*price.displayConfig);
        }
    }
    if (storeButtonDisplayConfiguration) {
        storeButtonDisplayConfiguration =
            std::make_shared<ComicPackOfferButtonDisplayConfiguration>(*storeButtonDisplayConfiguration);
    }
    if (comicPackOfferPageDisplayConfiguration) {
        comicPackOfferPageDisplayConfiguration =
            std::make_shared<ComicPackOfferPageDisplayConfiguration>(*comicPackOfferPageDisplayConfiguration);
    }
}

// Lists the content of the two display configurations of the offer itself. Content of the prices
// is not included; VaultPrice::GetContent gives that for each price.
void VaultOffer::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    if (storeButtonDisplayConfiguration) {
        storeButtonDisplayConfiguration->GetContent(outList, overrideLabel);
    }
    if (comicPackOfferPageDisplayConfiguration) {
        comicPackOfferPageDisplayConfiguration->GetContent(outList, overrideLabel);
    }
}

// The number of slots in a full box. Negative counts add nothing, so counts of 3, -1 and 2 give 5,
// which matches the number of comics that FillVaultInstance picks for the same entries.
int VaultOffer::BoxSize() const {
    int size = 0;
    for (const VaultContents& entry : contents) {
        size += std::max(entry.count, 0);
    }
    return size;
}

VaultManager* VaultManager::GetInstance() {
    if (!instance) {
        // Covers a call made before OnCreate has run: the scenes are searched and the result is
        // kept. While nothing is found the pointer stays null, so the next call searches again.
        instance = FindInScene<VaultManager>();
    }
    return instance;
}

void VaultManager::OnCreate() {
    if (!instance) {
        instance = this;
    }
}

void VaultManager::OnDestroy() {
    // A second manager that goes away must not clear the pointer to the one in use, since OnCreate
    // lets the first one keep it.
    if (instance == this) {
        instance = nullptr;
    }
}

void VaultManager::StartLoading() {
    if (!isLoaded) {
        loadOperation = AssetReferenceLoader::Load<VaultDataHolder>(holderAsset, {this, &VaultManager::OnHolderLoaded});
    }
}

float VaultManager::LoadingProgress() const {
    // The loaded flag is asked first, because content given straight to SetHolder makes the
    // manager loaded without any load operation.
    return isLoaded ? 1 : loadOperation.IsValid() ? loadOperation.PercentComplete() : 0;
}

// The offer table's index is built here, on the main thread, before the manager reports itself loaded: nothing can
// then look the table up while it is being built.
void VaultManager::SetHolder(const VaultDataHolder* loaded) {
    holder = loaded;
    if (holder) {
        holder->data.BuildKeyIndexTable();
    }
    // A null holder leaves the manager not loaded, and lookups then fall back to the empty table
    // and price list.
    isLoaded = holder != nullptr;
}

const SerializableDictionary<HString, std::shared_ptr<VaultOffer>>& VaultManager::GetVaultOfferTable() const {
    return holder ? holder->data : NoOffers();
}

const std::vector<HString>& VaultManager::vaultOfferPrices() const {
    static const std::vector<HString> none;
    return holder ? holder->vaultOfferPrices : none;
}

bool VaultManager::HasOfferPrice(std::string_view priceId) const {
    // Both calls return a reference to the same vector, which is what makes the two iterators
    // comparable; returning the list by value would break this.
    return std::ranges::find(vaultOfferPrices(), HString::Create(priceId)) != vaultOfferPrices().end();
}

// The table keeps ownership, so the pointer must not be deleted or held beyond the life of the
// content. Null stands for an offer that cannot be found, which includes every offer before
// content is set.
const VaultOffer* VaultManager::FindOffer(std::string_view offerId) const {
    return GetVaultOfferTable().GetValue(HString::Create(offerId)).get();
}

// Replaces the earlier windows as a whole. The holder must be set before this is called: without
// it no offer is found, and all windows would be dropped for good, not just until the content
// arrives.
void VaultManager::SetOfferVisibility(const std::vector<ComicPackOfferVisibilityInfo>& windows) {
    offerVisibility.clear();
    for (const ComicPackOfferVisibilityInfo& window : windows) {
        if (FindOffer(window.offerID)) {
            offerVisibility.push_back(window);
        }
    }
    RefreshAvailableOffers();
}

// Rebuilds the list in two passes: first the offers with an open window, in the order of the
// windows, then offers that only the player's tokens unlock. The list is a snapshot, so it needs
// another call after time has passed or tokens have changed.
bool VaultManager::RefreshAvailableOffers() {
    // The windows are the server's: a vault is listed by the server's time on the device's calendar, as the store
    // counts down to its end.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    availableOffers.clear();
    std::vector<std::string> listed;
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    const bool tutorialFinished = !tutorial || tutorial->IsFTUEFinished();
    PlayerData* player = LoadedPlayerData();
    const auto tokensOf = [player](const VaultOffer& offer) {
        std::vector<int64_t> counts;
        for (const VaultPrice& price : offer.prices) {
            // A zero is stored when no player is loaded, so the counts still line up with the
            // prices by index. The token pass below then adds nothing.
            counts.push_back(player ? player->GetComicPackTokenCount(price.identifier.ToString()) : 0);
        }
        return counts;
    };
    bool created = false;
    for (const ComicPackOfferVisibilityInfo& window : offerVisibility) {
        // Both ends of a window belong to it. When two open windows name the same offer, the first
        // wins; a closed one is skipped without being noted, so it does not block a later open
        // one.
        if (window.startTime > now || window.endTime < now ||
            std::ranges::find(listed, window.offerID) != listed.end()) {
            continue;
        }
        // Noted before the tutorial check, so that an offer turned down there is not brought back
        // by the token pass.
        listed.push_back(window.offerID);
        const VaultOffer* offer = FindOffer(window.offerID);
        // Tutorial offers show only until the tutorial is finished, and other offers only
        // afterwards: the offer is skipped when its flag equals the finished state. Without a
        // tutorial manager the tutorial counts as finished.
        if (!offer || offer->FTUE == tutorialFinished) {
            continue;
        }
        VaultOfferInfo info;
        info.offerID = window.offerID;
        info.expiresAt = window.endTime;
        info.startsAt = window.startTime;
        info.tokenCount = tokensOf(*offer);
        availableOffers.push_back(info);
        // The compound assignment always evaluates the call, so each offer is seeded even after an
        // earlier one made a new stream. A short-circuiting || with created on the left would skip
        // the rest.
        created |= SeedVaultOffer(info);
    }
    for (const auto& [id, offer] : GetVaultOfferTable()) {
        if (!offer || std::ranges::find(listed, id.ToString()) != listed.end()) {
            continue;
        }
        std::vector<int64_t> counts = tokensOf(*offer);
        // One token for any of the offer's prices is enough to list it: counts of 0, 2 and 0 pass,
        // while all zeros do not.
        if (std::ranges::none_of(counts, [](int64_t count) { return count > 0; })) {
            continue;
        }
        VaultOfferInfo info;
        info.offerID = id.ToString();
        // The dates keep their defaults, since no open window supplies any. SeedVaultOffer reads
        // such an expiry as having no window.
        info.expired = true;
        info.tokenCount = std::move(counts);
        availableOffers.push_back(info);
        created |= SeedVaultOffer(info);
    }
    return created;
}

// Also true for offers listed only for their tokens, so a caller that needs an open window has to
// look at the expired flag. Reads the last refreshed list and does not check the time itself.
bool VaultManager::IsOfferVisible(std::string_view offerId) const {
    return std::ranges::any_of(availableOffers,
                               [offerId](const VaultOfferInfo& info) { return info.offerID == offerId; });
}

bool VaultManager::SeedVaultOffer(const VaultOfferInfo& info) {
    PlayerData* player = LoadedPlayerData();
    if (!player) {
        return false;
    }
    // The stream outlives the window, so that a box can still be drawn from shortly after it
    // closes: a window ending at 18:00 gives an expiry of 02:00 the next day. Without a window the
    // expiry is 30 days from now.
    const DateTime expiry = info.expiresAt == DateTime::MinValue()
                                ? engine::Clock::UtcNow().AddDays(kSeedDaysWithoutWindow)
                                : info.expiresAt.AddHours(kSeedHoursAfterWindow);
    return player->SeedVault(info.offerID, expiry);
}

// The instance is reset first and filled as it goes, so after a false result it may hold part of a
// box and must not be used.
bool VaultManager::FillVaultInstance(std::string_view offerId, const VaultOffer* offer, VaultInstance& instance) const {
    instance = {};
    if (!offer) {
        return false;
    }
    // Default dates for an offer that is not on the available list; a listed offer replaces both
    // below.
    instance.startsAt = GameClient::GetCurrentServerTime();
    instance.expiresAt =
        instance.startsAt.AddHours(GameSettingsManager::settings().GetVaultOfferDefaultDurationHours());
    const auto available = std::ranges::find_if(
        availableOffers, [offerId](const VaultOfferInfo& info) { return info.offerID == offerId; });
    if (available != availableOffers.end()) {
        instance.expiresAt = available->expiresAt;
        instance.startsAt = available->startsAt;
    }
    instance.vaultIdentifier = std::string(offerId);
    instance.comics.reserve(static_cast<size_t>(offer->BoxSize()));
    for (const VaultContents& entry : offer->contents) {
        for (int i = 0; i < entry.count; ++i) {
            // Each slot is picked on its own, so the same comic can fill several slots.
            const std::string comic = PickComicForContents(entry);
            if (!ComicManager::CanPlayerReceiveComic(comic)) {
                Log::Error("Vault '{}' has invalid comic identifier '{}'", offerId, comic);
                return false;
            }
            instance.comics.push_back(comic);
        }
    }
    instance.claimedComics = 0;
    // One flag per comic at the same index; DrawComics relies on this pairing to find the slots
    // that are left.
    instance.claimedList.assign(instance.comics.size(), false);
    instance.totalDraws = 0;
    return true;
}

// Explicit identifiers take precedence, and the comic set is used only when there are none. With 4
// identifiers a roll of 0.6 gives 2.4, hence index 2.
std::string VaultManager::PickComicForContents(const VaultContents& contents) {
    if (contents.comicIdentifiers.empty()) {
        return ComicPackManager::DrawAwardFromComicSet(contents.comicSet.ToString(), false);
    }
    const auto count = static_cast<float>(contents.comicIdentifiers.size());
    const auto index = static_cast<size_t>(std::floor(GlobalRandom::UniformRandomFloat32() * count));
    // Keeps the index in range should the product round up to the number of identifiers.
    return contents.comicIdentifiers.at(std::min(index, contents.comicIdentifiers.size() - 1)).ToString();
}

bool VaultManager::DrawComics(VaultInstance& instance, int drawCount, std::vector<std::string>& drawn) {
    drawn.clear();
    std::vector<size_t> unclaimed;
    for (size_t i = 0; i < instance.comics.size(); ++i) {
        // A slot without a flag counts as unclaimed, so a claimed list shorter than the box is
        // accepted; it is brought to full length below, before flags are written.
        if (i >= instance.claimedList.size() || !instance.claimedList[i]) {
            unclaimed.push_back(i);
        }
    }
    // Drawing more than the box holds would repeat a slot or fail half-way: refuse before drawing anything.
    if (drawCount < 0 || static_cast<size_t>(drawCount) > unclaimed.size()) {
        Log::Error("Vault '{}' cannot draw {} comics with {} left", instance.vaultIdentifier, drawCount,
                   unclaimed.size());
        return false;
    }
    instance.claimedList.resize(instance.comics.size(), false);
    PlayerData& player = CurrentPlayer();
    std::vector<size_t> picked;
    for (int i = 0; i < drawCount; ++i) {
        const float u = player.RollForVault(instance.vaultIdentifier);
        // With slots 0, 2 and 5 left, a roll of 0.5 gives position 1 and so slot 2; the next roll
        // chooses between 0 and 5. The check above guarantees that a slot is left here, so the
        // size minus one cannot wrap around.
        const auto position =
            std::min(static_cast<size_t>(std::floor(u * static_cast<float>(unclaimed.size()))), unclaimed.size() - 1);
        picked.push_back(unclaimed[position]);
        // Erasing keeps the remaining slots in order. The same rolls on the same box thus give the
        // same comics, which swapping with the last element would change.
        unclaimed.erase(unclaimed.begin() + static_cast<std::ptrdiff_t>(position));
    }
    for (const size_t index : picked) {
        instance.claimedList[index] = true;
        drawn.push_back(instance.comics[index]);
    }
    instance.totalDraws += drawCount;
    instance.claimedComics += drawCount;
    return true;
}

}  // namespace tsr
