#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "content/records/comic_pack_records.h"
#include "content/records/comic_pack_replies.h"
#include "core/components/manager_behaviour.h"
#include "engine/base/ordered_set.h"
#include "engine/time/date_time.h"

namespace tsr {

class Comic;
class ComicStoreData;
struct AwardedComicEvent;
struct EarnedFromData;
enum class CurrencyType;

// The comic store's sets, packs and offers, and the awards that wait to be shown.
class ComicPackManager : public ManagerBehaviour<ComicPackManager>, public IContentPreloader {
public:
    static constexpr std::string_view kNoComic = "no comic";
    static constexpr std::string_view kHaveAllComics = "have all comics";

    // The recruitment groups of featured heroes, by the rarity of their comics.
    using RecruitmentGroupsByRarity = SerializableDictionary<int, OrderedSet<std::string>>;

    // Takes the server's offers: the default one, one for each chapter and the windows of the timed ones.
    void SetComicPackOffers(const ComicPackOffersInfo& offers);

    float LoadingProgress() const override { return IsLoaded() ? 1 : 0; }
    float LoadingProgressWeight() const override { return 0.61f; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override;
    void StartLoading() override;

    // The store's content, read on first use. Its look-ups answer null or the empty text where there is none.
    static const ComicStoreData& Data();
    static const ComicPack* GetComicPack(std::string_view packId);
    static const std::vector<ComicSetEntry>* GetComicSet(std::string_view setName);
    // The set's entries that can be drawn, each with its place in the set as its id.
    static std::vector<ComicSetEntry> GetValidComicSetEntries(std::string_view setName);
    static const ComicPackOffer* GetComicPackOffer(std::string_view offerId);
    static std::string GetOfferIDForChapter(std::string_view chapterName);
    static std::string GetDefaultOfferID();
    static const std::vector<std::shared_ptr<ComicPackOffer>>& GetLoadedOffersList();
    // Every offer under its id, a later one replacing an earlier; made on first use.
    static const SerializableDictionary<std::string, const ComicPackOffer*>& offersDict();
    // The featured heroes of a pack's sets that a draw can give, and those of a vault's contents.
    static RecruitmentGroupsByRarity FindFeaturedPackRecruitmentGroupsByRarity(std::string_view packId);
    static RecruitmentGroupsByRarity FindFeaturedVaultRecruitmentGroupsByRarity(std::string_view vaultId);
    // Adds the hero's group under its comic's rarity; anything but a known hero who is no support is passed over.
    static void AddComicDataToRecruitmentGroupRarityTable(std::string_view comicId, RecruitmentGroupsByRarity& table);
    // The one comic of the retention reward's set; empty unless the set holds exactly one.
    static std::string GetRewardIdForRetentionReward(int uReward);
    // Every bonus of the pack, times its count.
    static ComicPackBonusRewardAmounts GetTotalPackBonusRewardAmounts(std::string_view packId);
    std::string GetOfferIDForCurrentMission() const;
    bool HasInitializedOffers() const { return hasInitializedOffers; }
    // Rebuilds the active offers from the content, the tutorial, the tokens and the server's windows. True when a new
    // stream was seeded; it does not save.
    bool RefreshTimedOffers();
    // Seeds the streams of the offer's packs and their sets; with no expiry they last the usual time. True when a
    // stream was made.
    static bool SeedComicPackOffer(std::string_view offerId, DateTime expiresAt = {});
    // Rebuilds the offers that the store may list.
    void RefreshAllAvailableOffers();
    // Whether the player holds a token of any pack of the offer.
    static bool PopulatePacksWithTokens(const SerializableDictionary<std::string, int64_t>& tokens,
                                        const ComicPackOffer* offer, ComicOfferInfo& info);
    const std::vector<ComicOfferInfo>& GetAvailableOffers() const { return allAvailableOffers; }
    const SerializableDictionary<std::string, ComicPackOffer*>& GetActiveOffers() const { return activeOffers; }
    // The end of the offer's first window; far in the future for an offer that has none.
    DateTime GetComicPackExpireTime(std::string_view offerId) const;

    // A pack draw takes the player's saved stream of that set, so the record fixes the result.
    static std::string DrawAwardFromComicSet(std::string_view setName, bool bForComicPackDraw);
    // A mission's draw, which repeats no entry of `drawnIds` but may give its alternate.
    static std::string DrawComicFromSet(std::string_view setName, const std::vector<int64_t>& drawnIds, int64_t& drawId,
                                        bool bIncludeAlternates);
    static bool HaveDrawnAllComicsFromSet(std::string_view setName, const std::vector<int64_t>& drawnIds,
                                          std::vector<ComicSetEntry>& validEntries);
    // What a mission's draw could give now, without drawing it; ends in "have all comics" once all are drawn.
    static std::vector<std::string> ChooseComicsFromSet(std::string_view setName, const std::vector<int64_t>& drawnIds,
                                                        int64_t drawId, bool bIncludeAlternates);
    static void RollForPackJackpotShards(const ComicPack& pack, BoughtComicPack& bought);
    static BoughtComicPack::Shards SelectPackBonusRewardShards(const ComicPack& pack);
    static float GetDisplayChanceOfJackpot(std::string_view jackpotId);  // In percent.
    // The chance of a jackpot that gives shards of that rarity, or a support's.
    static float GetDisplayChanceOfJackpotForRarity(std::string_view jackpotId, int rarity);
    static float GetDisplayChanceOfJackpotForSupport(std::string_view jackpotId);
    // With a pity counter, the chance over a purchase: one sure jackpot in every mean target, the odds between.
    static float JackpotDisplayChanceHelper(int targetMin, int targetMax, float totalPercentChance);
    static int GetMaxJackpotShardsForRarity(std::string_view jackpotId, int rarity);
    static int GetMaxJackpotShardsForSupport(std::string_view jackpotId);
    // While set, every jackpot roll awards this tier, and neither the stream nor the pity counter moves.
    void SetPackJackpotOverride(const ComicPackJackpotSpec::Tier& tier) { overrideJackpotTier = tier; }
    void ClearPackJackpotOverride() { overrideJackpotTier = {}; }

    // The queues only decide what is shown: their comics are owned already, or lie in the rewards cache.
    // Without featured groups, those of the pack's own sets are reported.
    void AwardBoughtComicPack(std::string_view offerId, const ComicPack& pack, bool usedToken,
                              const SerializableDictionary<CurrencyType, int64_t>& price,
                              const BoughtComicPack& bought);
    void AwardBoughtComicPack(std::string_view offerId, const ComicPack& pack, bool usedToken,
                              const SerializableDictionary<CurrencyType, int64_t>& price,
                              const RecruitmentGroupsByRarity& featured, const BoughtComicPack& bought);
    // Awards drawn comics, grants the purchase's player XP and queues what was made; answers the XP per comic.
    int AwardComicsWithFeaturedRecruitmentGroups(std::string_view packId, const std::vector<std::string>& comicIds,
                                                 bool usedToken,
                                                 const SerializableDictionary<CurrencyType, int64_t>& price, int xpTier,
                                                 const RecruitmentGroupsByRarity& featured);
    // The order in which awards are shown: heroes, then costumes (by their item definition), then the rest, each
    // group in the order given. Negative when a comes first.
    static int ComicAwardsQueueSorter(const Comic& a, const Comic& b);
    // A hero for whom the roster has no free slot, or whose group it holds already.
    bool ShouldSendComicToCache(std::string_view comicId) const;
    // Null when the comic went to the rewards cache.
    std::shared_ptr<Comic> QueueComicReward(std::string_view comicId, const EarnedFromData& earnedFrom);
    std::shared_ptr<Comic> QueueComicRewardWithAnalytics(std::string_view comicId, const EarnedFromData& earnedFrom);
    // Shows the next award: a comic, a hero sent to the rewards cache, a support, or else the pack bonus. False when
    // nothing was shown; the not-awarded transition fires then, and after a support.
    bool TryShowNextAwardedComic(std::string_view awardedTransition, std::string_view notAwardedTransition,
                                 bool goToSupportAcquire, bool& shownSupport);
    bool TryShowNextAwardedComic(std::string_view awardedTransition, std::string_view notAwardedTransition,
                                 bool goToSupportAcquire);
    // Queues a hero whose card an earlier session left open, once, so that the next screen that shows awards shows him.
    void QueueCardToShowAgain(const std::shared_ptr<Comic>& comic);
    // Whether the hero's card is one that an earlier session left open, shown again; collecting it forgets that.
    bool IsCardShownAgain(int64_t instanceID) const;
    void ForgetCardShownAgain(int64_t instanceID);
    std::shared_ptr<Comic> PopAwardedComic();
    std::shared_ptr<Comic> PeekAwardedComic() const;
    std::string PopComicSentToCache();
    std::string PeekComicSentToCache() const;
    bool PopAwardedSupportComic(std::shared_ptr<Comic>& comic);
    std::shared_ptr<Comic> PeekAwardedSupportComic() const;
    // Fires the pack bonus screen when there are bonuses to show.
    bool TryTransitionToPackBonusShards() const;
    // Drops the queued awards that were shown elsewhere: each id drops one entry at most.
    void PopPendingRewardsInList(const std::vector<std::string>& rewardIds, bool logMissing);
    // Empties the queues, claiming items and currencies; answers what was popped.
    std::vector<std::string> TryPopRemainingPendingAwards();
    int GetPendingPackRewardCount() const;
    int GetSupportRewardCount() const { return static_cast<int>(supportComicsToAward.size()); }
    void RemoveQueuedRewardComic(const std::shared_ptr<Comic>& comic);
    const PackBonusDisplayData& GetPackBonusDisplayData() const { return packBonusDisplayData; }
    void ClearPackBonusDisplayData() { packBonusDisplayData = {}; }

private:
    using Comics = std::deque<std::shared_ptr<Comic>>;

    void OnDataLoaded(ComicStoreData* data);
    // Answers the comics that were made, in the order in which they are shown.
    std::vector<std::shared_ptr<Comic>> AwardComics(const std::vector<std::string>& comicIds, AwardedComicEvent event);
    std::shared_ptr<Comic> AwardComicsHelper(std::string_view comicId, bool bonus, const EarnedFromData& earnedFrom,
                                             bool notify);
    void Enqueue(std::shared_ptr<Comic> comic);

    bool hasInitializedOffers = false;
    ComicPackJackpotSpec::Tier overrideJackpotTier;                     // A chance of 0 means none.
    SerializableDictionary<std::string, ComicPackOffer*> activeOffers;  // The content's offers, by id.
    std::vector<ComicPackOfferVisibilityInfo> offerVisibilityData;
    std::vector<ComicOfferInfo> allAvailableOffers;
    Comics comicsToAward, supportComicsToAward, comicsToAward_Bonus;
    std::deque<std::string> comicsSentToCache, comicsSentToCache_Bonus;
    OrderedSet<int64_t> cardsShownAgain;  // Instance ids.
    PackBonusDisplayData packBonusDisplayData;
};

}  // namespace tsr
