/*
 * Loads the comic store, answers lookups in it, and turns bought or rewarded comic ids into comics
 * that wait in queues to be shown. Data loads the store on first use and fills in its derived
 * tables. Awards go through AwardComicsHelper, which either makes a comic or sends the id to the
 * rewards cache; the callers then queue the comics made, with bonus comics and supports kept
 * apart. The Pop methods take from those queues one at a time. Shards are granted at once, and
 * only their display waits in packBonusDisplayData.
 */
#include "comics/comic_pack_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/asset_reference_loader.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_game_state.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_reports.h"
#include "comics/economy_records.h"
#include "content/game_settings/cover_swap_sources.h"
#include "content/progression/player_xp_types.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/content/content.h"
#include "engine/reflect/describe.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/player_xp_state.h"

namespace tsr {

TSR_TYPE(ComicPackManager, Component) {}

namespace {

constexpr const char* kStoreKey = "comics/store";

// Borrowed from Content and null until Data first runs; IsLoaded reports just this.
constinit ComicStoreData* loadedStore = nullptr;

// The cover swap rules of the game's settings read the comic sets through the interface that they own.
const bool kPacksAnswerTheCoverSwapRules = [] {
    // Registration happens while the program's statics are initialised. The manager is looked up
    // for each question, so it has to exist by the time one is asked, not before.
    cover_swap_sources::SetComicSetAnswer(
        [](const std::string& setName) { return Deref(ComicPackManager::GetInstance()).GetComicSet(setName); });
    return true;
}();

// Heroes are shown first, then costumes, then the rest.
int AwardOrder(const Comic& comic) {
    // The cast gives null for a comic that is not an item, which then counts among the rest unless
    // it is a hero.
    const auto* item = As<ComicBaseDataItem>(comic.GetBaseData());
    return comic.IsCharacterComic() ? 0 : item && item->IsACostumeComic() ? 1 : 2;
}

// The player receives the shards here. The same counts are added to toShow, not written over it,
// so the shards of several packs sum up for display.
void GrantShards(const BoughtComicPack::Shards& shards, ShardOrigin origin, const EarnedFromData& earnedFrom,
                 BoughtComicPack::Shards& toShow) {
    for (const auto& [recipient, count] : shards) {
        // A player without a favourite of some rarity has nobody to give its shards to.
        if (count > 0 && !recipient.empty()) {
            // The recipient is a recruitment group, and the group alone decides the type of shard.
            const bool support = CharacterManager::IsSupportRecruitmentGroup(recipient);
            HeroOwner::Current().AddShards(support ? ShardType::Support : ShardType::Character, recipient, count,
                                           earnedFrom, origin);
            toShow.GetOrAdd(recipient) += count;
        }
    }
}

// Fills in what all comics of one purchase share. The callers add the XP per comic and the bonus
// mark, and AwardComics the details of each comic.
AwardedComicEvent PackEvent(std::string_view packId, int packSize, bool usedToken,
                            const SerializableDictionary<CurrencyType, int64_t>& price,
                            const ComicPackManager::RecruitmentGroupsByRarity& featured) {
    AwardedComicEvent event;
    event.packID = packId;
    event.packSize = packSize;
    event.usedComicPackToken = usedToken;
    event.packCost = price;
    event.featuredRecruitmentGroupsByRarity = featured;
    event.earnedFrom = EarnedFromData(EarnedFrom::ComicPack, packId);
    return event;
}

template <class Config>
std::shared_ptr<Config> FindDisplayConfig(const SerializableDictionary<HString, std::shared_ptr<Config>>& configs,
                                          HString name, HString fallback) {
    // The fallback stands in for an empty name only; a name that the table lacks gives null, not
    // the fallback.
    const std::shared_ptr<Config> found = configs[name.IsEmpty() ? fallback : name];
    return found;
}

// The rarities of the heroes that a pack's sets can give, lowest first.
std::vector<int> ContainedRarities(const ComicStoreData& store, const ComicPack& pack) {
    std::vector<int> rarities;
    for (const HString setId : pack.comicSets) {
        const std::vector<ComicSetEntry>* set = store.comicSets.Lookup(setId);
        for (const ComicSetEntry& entry : set ? *set : std::vector<ComicSetEntry>{}) {
            // Entries that cannot be drawn must not add a rarity that the pack never gives, so
            // invalid and disabled ones are passed over.
            const ComicBaseData* comic = entry.IsValid() && !entry.disabled
                                             ? ComicManager::GetComicBaseData(entry.comicID.ToString(), true)
                                             : nullptr;
            // Each rarity is listed once, however many heroes share it.
            if (comic && comic->IsCharacterComic() &&
                std::ranges::find(rarities, comic->rarityValue) == rarities.end()) {
                rarities.push_back(comic->rarityValue);
            }
        }
    }
    std::ranges::sort(rarities);
    return rarities;
}

// What the content leaves to be worked out: the packs' ids, their rarities and every display configuration.
void DeriveStoreTables(ComicStoreData& store) {
    for (const auto& [id, pack] : store.comicPacks) {
        // The id comes from the key of the table. Awards and pity counters read packID, so it has
        // to be set before a pack is used.
        Deref(pack).packID = id;
        pack->containedRarities = ContainedRarities(store, *pack);
        pack->comicPackDisplayConfiguration =
            FindDisplayConfig(store.packDisplayConfigs, pack->displayConfigName, store.defaultPackDisplayConfig);
    }
    for (const auto& offer : store.comicPackOffers) {
        ComicPackOffer& o = Deref(offer);
        // The ordered list wins when it has anything in it. Otherwise the list has three places,
        // also where some of the three ids are empty.
        o.packIDs = !o.orderedPacks.empty() ? o.orderedPacks : std::vector<HString>{o.Pack1, o.Pack2, o.Pack3};
        // An offer keeps the configuration it has when none is found; a pack's, above, is
        // overwritten even with null.
        if (auto button = FindDisplayConfig(store.offerButtonDisplayConfigs, o.buttonDisplayConfigName,
                                            store.defaultOfferDisplayConfig)) {
            o.storeButtonDisplayConfiguration = std::move(button);
        }
        if (auto page = FindDisplayConfig(store.offerPageDisplayConfigs, o.storeDisplayConfigName,
                                          store.defaultOfferDisplayConfig)) {
            o.storeDisplayConfiguration = std::move(page);
        }
    }
}

// An empty queue gives a value-initialised T, which is null for a comic and an empty string for an
// id, so callers need no check beforehand.
template <class T>
T PopFront(std::deque<T>& queue) {
    if (queue.empty()) {
        return {};
    }
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

const ComicStoreData& ComicPackManager::Data() {
    if (!loadedStore) {
        // The pointer is set before the tables are derived, so a call of Data from within that
        // work returns the store instead of starting over. Such a call would see tables that are
        // only partly filled.
        loadedStore = &Content::Get<ComicStoreData>(kStoreKey);
        DeriveStoreTables(*loadedStore);
    }
    return *loadedStore;
}

bool ComicPackManager::IsLoaded() const {
    return loadedStore != nullptr;
}

// Does nothing once the store is there, whether an earlier load or a direct call of Data brought
// it in.
void ComicPackManager::StartLoading() {
    if (!IsLoaded()) {
        AssetReferenceLoader::Load<ComicStoreData>(AssetReferenceOf<ComicStoreData>(kStoreKey),
                                                   {this, &ComicPackManager::OnDataLoaded});
    }
}

void ComicPackManager::OnDataLoaded(ComicStoreData* data) {
    // The call of Data below does more than fetch: it sets loadedStore and derives the tables if
    // nobody has asked for the store yet. The indexes are then built ahead of the first lookup.
    if (data) {
        // The sets build their index on first use.
        const ComicStoreData& store = Data();
        store.comicSetsParents.BuildKeyIndexTable();
        store.comicSetsFeaturedComics.BuildKeyIndexTable();
        store.comicSetsFeaturedComicsWeight.BuildKeyIndexTable();
        store.comicPacks.BuildKeyIndexTable();
        store.packBonusRewards.BuildKeyIndexTable();
        store.jackpots.BuildKeyIndexTable();
        store.offerForChapter.BuildKeyIndexTable();
    }
}

const ComicPack* ComicPackManager::GetComicPack(std::string_view packId) {
    return Data().comicPacks[HString(packId)].get();
}

const std::vector<ComicSetEntry>* ComicPackManager::GetComicSet(std::string_view setName) {
    // Null for an unknown set, which callers must tell from a set that is there but empty.
    return Data().comicSets.Lookup(HString(setName));
}

const ComicPackOffer* ComicPackManager::GetComicPackOffer(std::string_view offerId) {
    return offersDict()[std::string(offerId)];
}

std::string ComicPackManager::GetOfferIDForChapter(std::string_view chapterName) {
    return Data().offerForChapter[HString(chapterName)].ToString();
}

std::string ComicPackManager::GetDefaultOfferID() {
    return Data().defaultOffer.ToString();
}

const std::vector<std::shared_ptr<ComicPackOffer>>& ComicPackManager::GetLoadedOffersList() {
    return Data().comicPackOffers;
}

std::string ComicPackManager::GetRewardIdForRetentionReward(int uReward) {
    // The number completes the name of the set. A set with no entry or with several names no
    // single reward, so the answer is empty, as for an unknown set.
    const auto* set = GetComicSet(fmt::format("Retention_2026_{}", uReward));
    return set && set->size() == 1 ? set->front().comicID.ToString() : std::string();
}

ComicPackBonusRewardAmounts ComicPackManager::GetTotalPackBonusRewardAmounts(std::string_view packId) {
    ComicPackBonusRewardAmounts total;
    const ComicPack* pack = GetComicPack(packId);
    for (const ComicPackBonusRewardSpec& spec : pack ? pack->bonuses : std::vector<ComicPackBonusRewardSpec>{}) {
        if (const ComicPackBonusRewardAmounts* amounts = Data().packBonusRewards[spec.comicPackBonusRewardId].get()) {
            // Amounts are per round, and count is the number of rounds: 2 shards with a count of 3
            // add 6. SelectPackBonusRewardShards hands out by the same counts, but leaves out
            // shares that have no recipient.
            total.wildCardCharacterShards_3Star += amounts->wildCardCharacterShards_3Star * spec.count;
            total.wildCardCharacterShards_4Star += amounts->wildCardCharacterShards_4Star * spec.count;
            total.wildCardCharacterShards_5Star += amounts->wildCardCharacterShards_5Star * spec.count;
            total.wildCardCharacterShards_6Star += amounts->wildCardCharacterShards_6Star * spec.count;
            total.wildCardCharacterShards_Support += amounts->wildCardCharacterShards_Support * spec.count;
        }
    }
    return total;
}

int ComicPackManager::ComicAwardsQueueSorter(const Comic& a, const Comic& b) {
    return CompareValues(AwardOrder(a), AwardOrder(b));
}

// Looks up the featured groups from the pack's current content; the other overload takes a table
// that the caller already has.
void ComicPackManager::AwardBoughtComicPack(std::string_view offerId, const ComicPack& pack, bool usedToken,
                                            const SerializableDictionary<CurrencyType, int64_t>& price,
                                            const BoughtComicPack& bought) {
    AwardBoughtComicPack(offerId, pack, usedToken, price,
                         FindFeaturedPackRecruitmentGroupsByRarity(pack.packID.ToString()), bought);
}

void ComicPackManager::AwardBoughtComicPack(std::string_view offerId, const ComicPack& pack, bool usedToken,
                                            const SerializableDictionary<CurrencyType, int64_t>& price,
                                            const RecruitmentGroupsByRarity& featured, const BoughtComicPack& bought) {
    const std::string packId = pack.packID.ToString();
    // The pack size counts the main comics only, so the bonus comics are reported with that size
    // too.
    AwardedComicEvent event = PackEvent(packId, Count(bought.comicDrawIdentifiers), usedToken, price, featured);
    // The main comics are awarded first, because the XP per comic worked out there also goes into
    // the event of the bonus comics.
    event.playerXPPerComic = AwardComicsWithFeaturedRecruitmentGroups(packId, bought.comicDrawIdentifiers, usedToken,
                                                                      price, pack.playerXPRewardTier, featured);

    // Set only after the main comics are done, so that just the bonus draw is reported as bonus
    // and uses the bonus list of the cache.
    event.bonusHero = true;
    for (const auto& comic : AwardComics(bought.bonusComicDraw, event)) {
        // Bonus comics skip Enqueue, so a support among them waits in this queue and not in that
        // of the supports.
        comicsToAward_Bonus.push_back(comic);
    }
    PackBonusDisplayData& display = packBonusDisplayData;
    display.offerId = offerId;
    GrantShards(bought.bonusRewardShards, ShardOrigin::Bonus, event.earnedFrom, display.bonusRewardShards);
    GrantShards(bought.jackpotShards,
                bought.jackpotIsFromPityCounter ? ShardOrigin::JackpotPityCounter : ShardOrigin::Jackpot,
                event.earnedFrom, display.jackpotShards);
    // The higher value stays when several packs are awarded before the display, so the order of
    // the enum's values matters.
    display.jackpotCelebrationType = std::max(display.jackpotCelebrationType, bought.jackpotCelebrationType);
}

int ComicPackManager::AwardComicsWithFeaturedRecruitmentGroups(
    std::string_view packId, const std::vector<std::string>& comicIds, bool usedToken,
    const SerializableDictionary<CurrencyType, int64_t>& price, int xpTier, const RecruitmentGroupsByRarity& featured) {
    AwardedComicEvent event = PackEvent(packId, Count(comicIds), usedToken, price, featured);
    // The XP is awarded once for the whole pack, from its tier and size.
    const int xp = HeroOwner::Current().GetPlayerXPState().AwardXPForEvent(PlayerXPEvent::ComicPackPurchase, xpTier,
                                                                           event.packSize);
    // Whole division for display: 100 XP over 3 comics shows 33 each, and the remainder of 1 is
    // not shown. A pack without comics gives 0 instead of dividing by zero.
    event.playerXPPerComic = event.packSize > 0 ? xp / event.packSize : 0;
    for (const auto& comic : AwardComics(comicIds, event)) {
        Enqueue(comic);
    }
    Deref(ComicGameState::GetInstance()).metagameMapForceRefresh = true;
    return event.playerXPPerComic;
}

// The result may be shorter than the list of ids, as comics sent to the cache and unknown ones are
// left out. The event is a copy, so the details written for each comic do not reach the caller's.
std::vector<std::shared_ptr<Comic>> ComicPackManager::AwardComics(const std::vector<std::string>& comicIds,
                                                                  AwardedComicEvent event) {
    std::vector<std::shared_ptr<Comic>> made;
    for (const std::string& id : comicIds) {
        // Notification is off here, because among a pack's comics only the heroes get the mark,
        // set just below.
        if (auto comic = AwardComicsHelper(id, event.bonusHero, event.earnedFrom, false)) {
            // A hero's card waits to be seen: a kill before it is collected leaves it to show at the next start.
            if (comic->IsCharacterComic()) {
                comic->SetAwardNotification(true);
            }
            made.push_back(std::move(comic));
        }
        // The report depends on the definition and not on the comic made, so a comic that went to
        // the cache is reported as well.
        if (const ComicBaseData* definition = ComicManager::GetComicBaseData(id, true)) {
            event.comicID = id;
            event.recruitGroup = ComicManager::TryGetRecruitGroupForComicID(id);
            event.rarity = definition->rarityValue;
            event.support = ComicManager::IsSupportComic(id);
            ComicReports::Get().OnGetComicPackCharacter(event);
        }
    }
    // A stable sort keeps the order of the draw among comics of the same kind.
    StableSortWith(made, [](const auto& a, const auto& b) { return ComicAwardsQueueSorter(*a, *b); });
    return made;
}

std::shared_ptr<Comic> ComicPackManager::AwardComicsHelper(std::string_view comicId, bool bonus,
                                                           const EarnedFromData& earnedFrom, bool notify) {
    ComicManager& comics = Deref(ComicManager::GetInstance());
    // A mystery has to be resolved first: whether the cache takes it, and which comic is made,
    // depend on the actual id.
    const std::string id = ComicManager::ResolveMystery(comicId);
    if (comics.BelongsInRewardsCache(id, false)) {
        // The notify wish goes along with the pending reward, since there is no comic yet to carry
        // the mark.
        HeroOwner::Current().AddPendingReward(id, earnedFrom, notify);
        Deref(ComicGameState::GetInstance()).rewardSentToRewardsCacheComicID = id;
        (bonus ? comicsSentToCache_Bonus : comicsSentToCache).push_back(id);
        // Null tells the callers that there is nothing to queue; the id waits in one of the two
        // cache lists instead.
        return nullptr;
    }
    const std::shared_ptr<Comic> comic = comics.MakeNewComic(id, true);
    if (!comic) {
        // Names the id that was asked for, which may differ from the resolved one. Callers receive
        // null here too, just as for the cache.
        Log::Error("Cannot award the unknown comic '{}'", comicId);
    } else if (notify) {
        comic->SetAwardNotification(true);
    }
    return comic;
}

// The comic must not be null. The queue is chosen in a step of its own, before the pointer is
// moved from.
void ComicPackManager::Enqueue(std::shared_ptr<Comic> comic) {
    Comics& queue = comic->IsSupportComic() ? supportComicsToAward : comicsToAward;
    queue.push_back(std::move(comic));
}

void ComicPackManager::QueueCardToShowAgain(const std::shared_ptr<Comic>& comic) {
    // A load after another (a soft reboot, an account's copy taken) makes the roster anew: the comic of the earlier
    // load gives way to this one.
    std::erase_if(comicsToAward, [&](const auto& queued) { return queued->GetInstanceID() == comic->GetInstanceID(); });
    comicsToAward.push_back(comic);
    // The mark is kept by instance id and outlasts the queue entry: popping the comic leaves it,
    // and ForgetCardShownAgain takes it away.
    cardsShownAgain.Add(comic->GetInstanceID());
}

bool ComicPackManager::IsCardShownAgain(int64_t instanceID) const {
    return cardsShownAgain.Contains(instanceID);
}

void ComicPackManager::ForgetCardShownAgain(int64_t instanceID) {
    cardsShownAgain.Remove(instanceID);
}

// Null means that nothing was queued, either because the reward went to the cache or because the
// id is unknown.
std::shared_ptr<Comic> ComicPackManager::QueueComicReward(std::string_view comicId, const EarnedFromData& earnedFrom) {
    const std::shared_ptr<Comic> comic = AwardComicsHelper(comicId, false, earnedFrom, true);
    if (comic) {
        Enqueue(comic);
    }
    return comic;
}

std::shared_ptr<Comic> ComicPackManager::PopAwardedComic() {
    // A hero at the front of the main queue goes first, then the bonus comics, then the rest. A
    // main queue of a hero and an item with one bonus comic gives the hero, the bonus comic, the
    // item. When both queues are empty the result is null.
    const bool heroIsNext = !comicsToAward.empty() && comicsToAward.front()->IsCharacterComic();
    return PopFront(heroIsNext || comicsToAward_Bonus.empty() ? comicsToAward : comicsToAward_Bonus);
}

std::string ComicPackManager::PopComicSentToCache() {
    // Ids of the main comics come before those of the bonus; an empty string means that both lists
    // are used up.
    return PopFront(comicsSentToCache.empty() ? comicsSentToCache_Bonus : comicsSentToCache);
}

// On false, comic has been set to null, so whatever the caller held in it is gone.
bool ComicPackManager::PopAwardedSupportComic(std::shared_ptr<Comic>& comic) {
    comic = PopFront(supportComicsToAward);
    return comic != nullptr;
}

// Counts the ids sent to the cache along with the queued comics, so it can be above zero while no
// comic is left to pop.
int ComicPackManager::GetPendingPackRewardCount() const {
    return Count(comicsToAward) + Count(supportComicsToAward) + Count(comicsToAward_Bonus) + Count(comicsSentToCache) +
           Count(comicsSentToCache_Bonus);
}

void ComicPackManager::RemoveQueuedRewardComic(const std::shared_ptr<Comic>& comic) {
    // Compares pointers, so the caller must pass the very object that was queued; another object
    // with the same instance id stays. The lists of the cache hold ids and are not touched.
    for (Comics* queue : {&comicsToAward, &supportComicsToAward, &comicsToAward_Bonus}) {
        std::erase(*queue, comic);
    }
}

}  // namespace tsr
