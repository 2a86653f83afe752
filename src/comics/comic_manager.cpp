/*
 * Keeps the owned comics in `active`, keyed by instance id, and carries out claims, sales,
 * upgrades and ascension on them. A claim either sends the comic's id to the rewards cache or
 * makes a new comic, which is then recruited, settled, sold or claimed according to its kind. Most
 * comics also have a record with ComicOwner, so removing one must clear both places.
 * OnPlayerDataLoaded expects the loaded comics to be in `active` already and pays what was left
 * uncollected. Loops over the roster that sell or claim walk a copy, because a removal changes
 * `active`.
 */
#include "comics/comic_manager.h"

#include <algorithm>
#include <unordered_set>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_game_state.h"
#include "comics/comic_holders.h"
#include "comics/comic_owner.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_progress_data.h"
#include "comics/comic_reports.h"
#include "comics/comic_support.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/script_events.h"
#include "content/settings_player.h"
#include "content/ui_requests.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {

TSR_TYPE(ComicManager, Component) {}

namespace {

std::string_view SellLocationName(ComicSellLocation location) {
    switch (location) {
        case ComicSellLocation::RosterCache: return "RosterCache";
        case ComicSellLocation::CharacterScreen: return "CharacterScreen";
        case ComicSellLocation::Unknown: break;
    }
    return "Unknown";
}

// The server does not say who sent a gift, but only an alliance's purchase pays command points.
EarnedFromData SourceOfSale(const Comic& comic, const EarnedFromData& earnedFrom) {
    // Any known source passes through untouched. An unknown gift that would sell for 1 command
    // point or more is booked as an alliance purchase, and one that would sell for 0 as an admin's
    // gift.
    if (earnedFrom.earnedFrom != EarnedFrom::UnknownServerGift) {
        return earnedFrom;
    }
    return EarnedFromData(comic.GetSellResultCurrency(CurrencyType::CommandPoints) >= 1
                              ? EarnedFrom::GiftFromAlliancePurchase
                              : EarnedFrom::GiftFromAdmin);
}

// A support that is owned already either ranks up or pays for the copy.
void SettleSupport(const std::string& supportId, ComicProgressDataSupport& record) {
    using Support = SupportProgressData;
    // The lookup goes by recruitment group and not by exact id, so another support of the same
    // group counts as owned and leads to one of the two settlements below.
    const auto owned =
        HeroOwner::Current().GetSupportProgressData(ComicManager::TryGetRecruitGroupForComicID(supportId));
    if (!owned) {
        ComicOwner::Current().AddSupportProgressData(supportId);
    } else if (Support::IsOwnedSupportOutrankedBySupportID(*owned, supportId)) {
        // The refund is added to the card's own record, as the proceeds are in the branch below;
        // the claim type set with it lets ClaimComic tell the two apart.
        record.soldForCurrencies.AddRange(
            Support::RankUpSupportAndRefundDifferenceToPlayerCurrency(*owned, supportId, record.unlockedPerkSlots));
        record.SetClaimType(SupportClaimType::BetterSupportRankUp);
    } else {
        record.soldForCurrencies.AddRange(Support::SellUnownedSupportAndAwardPlayerCurrency(supportId));
        const Support::ShardSale shards = Support::SellUnownedSupportAndAwardSupportShards(supportId);
        record.SetSoldForShards(shards.wildcard, shards.amount);
        record.SetClaimType(SupportClaimType::DuplicateSupportBrokenDown);
    }
}

}  // namespace

// An id that is not a mystery's comes back unchanged, so callers can pass any comic id without
// testing it first.
std::string ComicManager::ResolveMystery(std::string_view comicId) {
    const auto* mystery = As<ComicBaseDataMystery>(GetComicBaseData(comicId, true));
    return mystery ? mystery->GetMysteryComic() : std::string(comicId);
}

void ComicManager::MarkCostumeDuplicateToBeShown(std::string_view comicId) {
    ComicGameState& state = Deref(ComicGameState::GetInstance());
    if (GameSettingsManager::settings().costumeBreakdownYouGotEnabled &&
        state.costumesSoldAsDuplicatesDisplayedByComicInfo.Add(std::string(comicId))) {
        state.costumesSoldAsDuplicatesToDisplayWithYouGot.Add(std::string(comicId));
    }
}

void ComicManager::MarkCostumeDuplicateAsShownByComicInfo(std::string_view comicId) {
    ComicGameState& state = Deref(ComicGameState::GetInstance());
    if (state.costumesSoldAsDuplicatesToDisplayWithYouGot.Add(std::string(comicId))) {
        state.costumesSoldAsDuplicatesDisplayedByComicInfo.Add(std::string(comicId));
    }
}

std::shared_ptr<Comic> ComicManager::GetComic(int64_t instanceID) const {
    // The invalid id is answered with null before the map is touched; callers test for null and
    // treat it as a comic that is not owned.
    return instanceID == ComicOwner::kInvalidInstanceID ? nullptr : active[instanceID];
}

std::shared_ptr<ComicCharacter> ComicManager::GetCharacterComic(int64_t instanceID) const {
    return std::dynamic_pointer_cast<ComicCharacter>(GetComic(instanceID));
}

// The copy shares ownership of the comics, so a caller may remove them from `active` while it
// walks the list, and each stays alive until the list goes.
std::vector<std::shared_ptr<Comic>> ComicManager::CopyComicList() const {
    std::vector<std::shared_ptr<Comic>> comics;
    for (const auto& comic : active.Values()) {
        comics.push_back(comic);
    }
    return comics;
}

std::vector<std::shared_ptr<ComicCharacter>> ComicManager::CopyCharacterComicList() const {
    std::vector<std::shared_ptr<ComicCharacter>> heroes;
    for (const auto& comic : active.Values()) {
        if (auto hero = std::dynamic_pointer_cast<ComicCharacter>(comic)) {
            heroes.push_back(std::move(hero));
        }
    }
    return heroes;
}

void ComicManager::CopyCharacterDataList(std::vector<std::shared_ptr<CharacterProgressData>>& list, bool sort) const {
    list.clear();
    for (const auto& hero : CopyCharacterComicList()) {
        list.push_back(hero->GetCharacterProgressData());
    }
    if (sort) {
        // The strongest hero comes first, and the stable sort keeps heroes with equal scores in
        // roster order.
        StableSortByDescending(list, [](const auto& hero) { return hero->GetDifficultyAdjustmentLevelScore(); });
    }
}

// Counts by exclusion: whatever is not a currency, item or support comic is taken to fill a slot.
// BelongsInRewardsCache compares this number with the slots that the player has.
int ComicManager::GetNumActiveCharacterComics() const {
    return static_cast<int>(std::ranges::count_if(CopyComicList(), [](const auto& comic) {
        return !comic->IsCurrencyComic() && !comic->IsItemComic() && !comic->IsSupportComic();
    }));
}

// Counts distinct identifiers, not comics. If comics 1 and 2 are the same character and 3 is
// another, leaving out 1 gives 2, while leaving out 3 gives 1.
int ComicManager::GetUniqueCharacterComicCount(int64_t excludingInstanceID) const {
    std::unordered_set<std::string> characters;
    for (const auto& hero : CopyCharacterComicList()) {
        if (hero->GetInstanceID() != excludingInstanceID) {
            characters.insert(hero->GetIdentifier());
        }
    }
    return Count(characters);
}

bool ComicManager::HasACharacterComicForThisRecruitmentGroup(std::string_view group) const {
    return std::ranges::any_of(CopyCharacterComicList(), [&](const auto& hero) {
        // A hero whose character the catalogue does not know is passed over before his group is
        // asked for.
        return hero->GetCharacter() && hero->GetCharacterRecruitmentGroup() == group;
    });
}

// Only hero comics can be held back. With 50 slots and 50 active heroes a new hero waits in the
// cache even when forced, since `forceRecruitIfOwned` lifts only the rule about owning his group
// already.
bool ComicManager::BelongsInRewardsCache(std::string_view comicId, bool forceRecruitIfOwned) const {
    return IsCharComic(comicId) &&
           (GetNumActiveCharacterComics() >= ComicOwner::Current().GetCurrentNumberOfComicSlots() ||
            (!forceRecruitIfOwned && HasACharacterComicForThisRecruitmentGroup(TryGetRecruitGroupForComicID(comicId))));
}

bool ComicManager::HasUpgradeableComic(bool bIncludeChampionLevels) const {
    return std::ranges::any_of(CopyCharacterComicList(), [&](const auto& comic) {
        const CharacterProgressData& hero = Deref(comic->GetCharacterProgressData());
        if (hero.IsChampionStatusUnlocked()) {
            // The call needs somewhere to write the index of the reward, but only its yes or no
            // matters here.
            int rewardIndex = 0;
            return bIncludeChampionLevels &&
                   (hero.CanAddChampionLevelWithShards() || hero.CanAddChampionLevelWithComic(rewardIndex));
        }
        return HasUpgradeableComicForComic(comic.get());
    });
}

// A currency or an item in the loaded roster was granted and never taken: a card that pays only when it is
// collected (a vault's draw, a daily reward, a VIP day's), left open by a kill or a close. It pays now, with the rest,
// and the save holds it with what the player is to be told of it, until he has been. A hero left on his card is
// recruited already: his card waits to be shown again.
void ComicManager::OnPlayerDataLoaded() {
    ComicGameState& state = Deref(ComicGameState::GetInstance());
    SerializableDictionary<CurrencyType, int64_t>& toTell = ComicOwner::Current().MissedRewardsToTell();
    bool uncollected = false;
    for (const std::shared_ptr<Comic>& comic : CopyComicList()) {
        if (comic->IsCurrencyComic()) {
            for (const auto& [type, amount] : comic->GetSellResultCurrencies()) {
                // Cards of the same currency add up, and on top of what earlier sessions left
                // untold: 100 waiting and a card of 50 make 150. This has to happen before the
                // redemption below, which sells the cards and removes them.
                toTell.GetOrAdd(type) += amount;
            }
        }
        uncollected = uncollected || comic->IsCurrencyComic() || comic->IsItemComic();
        if (comic->GetAwardNotification() && comic->IsCharacterComic()) {
            if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
                packs->QueueCardToShowAgain(comic);
            }
        }
    }
    // The costumes that this start unlocks are told over the menu: the save keeps their notices with them, and a start
    // killed before they were shown shows them at the next.
    std::vector<std::string>& costumesToTell = ComicOwner::Current().MissedCostumesToTell();
    std::vector<std::string>& notices = state.UICostumeUnlockNotificationCostumeIds;
    // Marks where the queue ended before the redemption, so that the loop after it can pick out
    // just the costumes that this start unlocked.
    const size_t queuedBefore = notices.size();
    // The redemption stands first in the condition because it must run in any case; with the order
    // reversed, a reward still to be told would short-circuit it and leave the cards unpaid.
    if (RedeemClaimableActiveComics(false, EarnedFromData(EarnedFrom::OnPlayerDataLoaded)) || toTell.Count() > 0) {
        state.hasPendingRewardsFromEarlierSession = true;
    }
    for (size_t i = queuedBefore; i < notices.size(); ++i) {
        if (std::ranges::find(costumesToTell, notices[i]) == costumesToTell.end()) {
            costumesToTell.push_back(notices[i]);
        }
    }
    // Brings back notices saved by an earlier start. Those queued just now are in both lists
    // already, and the search keeps them from showing twice.
    for (const std::string& costume : costumesToTell) {
        if (GameSettingsManager::settings().costumeUnlockNotificationEnabled &&
            std::ranges::find(notices, costume) == notices.end()) {
            notices.push_back(costume);
        }
    }
    // Saves once, after the payments, the removals and the lists of what to tell are all in place.
    // Heroes alone do not cause a save, as nothing was paid for them.
    if (uncollected) {
        HeroOwner::Current().SaveToSaveGame(-1, false);
    }
}

std::shared_ptr<Comic> ComicManager::MakeComicFromProgressData(std::shared_ptr<ComicProgressData> progress) {
    const std::string id = Deref(progress).GetBaseIdentifier();
    ComicBaseData* definition = GetComicBaseData(id, false);
    // A comic that has been retired in favour of another, or that the catalogue does not know, is
    // not made, and nothing is added to `active`.
    if (!definition || Data().comicConversionBaseData.ContainsKey(HString(id))) {
        return nullptr;
    }
    const std::shared_ptr<Comic> comic = definition->MakeComic(progress);
    active.TryAdd(progress->instanceID, comic);
    ComicOwner& player = ComicOwner::Current();
    // Keeps new ids clear of loaded ones, in whatever order the records arrive. With 5 as the next
    // id, a record with id 9 raises it to 10, while a record with id 3 leaves it at 5.
    player.SetNextInstanceID(std::max(player.GetNextInstanceID(), progress->instanceID + 1));
    return comic;
}

std::shared_ptr<Comic> ComicManager::MakeNewComic(std::string_view comicId, bool bBroadcastToQuestSystem) {
    const std::string id = ResolveMystery(comicId);
    ComicBaseData* definition = GetComicBaseData(id, true);
    if (IsSupportComic(id)) {
        return MakeNewComicSupport(*definition);
    }
    const std::shared_ptr<ComicProgressData> progress = definition ? definition->MakeProgressData() : nullptr;
    // Stops before an instance id is drawn, so a comic that cannot be made uses up no id and
    // leaves no trace with the owner.
    if (!progress) {
        return nullptr;
    }
    ComicOwner& player = ComicOwner::Current();
    progress->instanceID = player.MakeInstanceID();
    const std::shared_ptr<Comic> comic = definition->MakeComic(progress);
    active.TryAdd(progress->instanceID, comic);
    // The record goes to the owner under the same id as the comic in `active`; RemoveComic relies
    // on that when it clears both.
    player.AddComicProgressData(progress->instanceID, progress);
    HeroOwner::Current().CheckForAchievements();
    if (comic->IsCharacterComic() && bBroadcastToQuestSystem) {
        ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnCharacterUnlockedScriptEvent,
                                    {definition->rarityValue});
    }
    return comic;
}

// Supports take a path of their own: the card goes into `active`, but its record is not handed to
// the owner as a comic record. What lasts is the support's progress, which SettleSupport adds or
// ranks up, unless it pays for the copy.
std::shared_ptr<Comic> ComicManager::MakeNewComicSupport(ComicBaseData& definition) {
    const auto record = std::make_shared<ComicProgressDataSupport>();
    record->SetBaseIdentifier(definition.GetIdentifier());
    record->instanceID = ComicOwner::Current().MakeInstanceID();
    const auto comic = std::make_shared<ComicSupport>(&definition, record);
    active.TryAdd(record->instanceID, comic);
    SettleSupport(definition.GetIdentifier(), *record);
    return comic;
}

ComicClaim ComicManager::ClaimComic(std::string_view comicId, const EarnedFromData& earnedFrom,
                                    ComicClaimOptions options) {
    ComicClaim claim;
    const std::string id = ResolveMystery(comicId);
    // Nothing is made in this case. The resolved id goes to the pending rewards with its source,
    // and the claim comes back without an instance id of its own. A hero lands here as well when
    // the caller did not ask for him to be recruited.
    if (BelongsInRewardsCache(id, options.forceRecruitIfOwned) ||
        (IsCharComic(id) && !options.recruitCharacterIfSlotAvailable)) {
        HeroOwner::Current().AddPendingReward(id, earnedFrom, false);
        claim.addedToRewardsCache = true;
        return claim;
    }
    const std::shared_ptr<Comic> comic = MakeNewComic(id, true);
    if (!comic) {
        return claim;
    }
    claim.comicInstanceID = comic->GetInstanceID();
    if (const auto* support = As<ComicProgressDataSupport>(comic->GetProgressData())) {
        // Only a duplicate that was broken down reports its proceeds in the claim; the refund of a
        // rank-up stays on the card's record.
        if (support->GetClaimType() == SupportClaimType::DuplicateSupportBrokenDown) {
            claim.soldFor = support->soldForCurrencies;
        }
    } else if (const auto* hero = As<ComicCharacter>(comic)) {
        hero->GetCharacterProgressData()->NotifyRecruited(false, earnedFrom.earnedFrom == EarnedFrom::Shards);
    } else {
        // Set for every card that is neither a support nor a hero, currency cards included; the
        // item record looked up next separates the two.
        claim.isItemComic = true;
        const auto* item = As<ComicProgressDataItem>(comic->GetProgressData());
        claim.wildcardShardSelectedCharacter = item ? item->wildCardCharacterResolvedCharacterId : "";
        // Item cards are claimed for their contents and the others sold for their currencies.
        // Either way the comic is removed, so the instance id in the claim may no longer be found
        // in `active`. Without `sellIfItemComic` the card stays there for a later claim or
        // redemption.
        if (options.sellIfItemComic && item) {
            ClaimItemComic(claim.comicInstanceID, earnedFrom.details, earnedFrom);
        } else if (options.sellIfItemComic) {
            SellComic(claim.comicInstanceID, SourceOfSale(*comic, earnedFrom), ComicSellLocation::Unknown);
        }
    }
    return claim;
}

ComicClaim ComicManager::QueueOrClaimComicAndSetUIState(std::string_view comicId, ComicClaimOptions options,
                                                        const AwardedComicEvent& eventData, bool setShouldBeClaimed) {
    const std::shared_ptr<ComicBaseDataItem> item = GetItemComicBaseData(comicId);
    // Everything but a wildcard shard is claimed at once. A wildcard shard is queued with the pack
    // manager instead.
    if (!item || item->itemType != ItemComicType::Shard || !item->IsWildcardShard()) {
        ComicClaim claim = ClaimComic(comicId, eventData.earnedFrom, options);
        claim.wildcardShardSelectedCharacter.clear();
        if (CharacterManager::IsSupport(comicId)) {
            Deref(ComicGameState::GetInstance()).supportUnlockSupportIds.push_back(claim.comicInstanceID);
        }
        return claim;
    }
    ComicClaim claim{.isItemComic = true};
    ComicPackManager* packs = ComicPackManager::GetInstance();
    const std::shared_ptr<Comic> comic = packs ? packs->QueueComicReward(comicId, eventData.earnedFrom) : nullptr;
    claim.comicInstanceID = comic ? comic->GetInstanceID() : 0;
    // Without a pack manager, or when it gives no comic back, the instance id is 0 and the claim
    // says that the reward went to the cache.
    claim.addedToRewardsCache = !comic;
    if (auto* progress = comic ? As<ComicProgressDataItem>(comic->GetProgressData()) : nullptr;
        progress && setShouldBeClaimed) {
        // The mark lets ClaimMissedItemComics find the card later and grant it, should it still be
        // unclaimed by then.
        progress->shouldBeClaimed = true;
    }
    Deref(ComicGameState::GetInstance()).UICheckForAwardedComics = true;
    return claim;
}

bool ComicManager::ClaimItemComic(int64_t instanceID, std::string_view rewardLeaderboardName,
                                  const EarnedFromData& earnedFrom) {
    const std::shared_ptr<Comic> comic = GetComic(instanceID);
    const auto* item = comic ? As<ComicBaseDataItem>(comic->GetBaseData()) : nullptr;
    auto* progress = item ? As<ComicProgressDataItem>(comic->GetProgressData()) : nullptr;
    // Both the definition and the record must be an item's; any other comic, or an id that is not
    // owned, is refused with nothing changed.
    if (!progress) {
        return false;
    }
    // The contents are granted while the record is still there to be read. The local pointer to
    // the comic keeps definition and record within reach until the removal is done.
    item->Claim(rewardLeaderboardName, earnedFrom, progress);
    progress->shouldBeClaimed = false;
    RemoveComic(instanceID);
    return true;
}

// Claims only the cards marked by QueueOrClaimComicAndSetUIState, and answers whether at least one
// was granted.
bool ComicManager::ClaimMissedItemComics() {
    bool any = false;
    for (const auto& comic : CopyComicList()) {
        if (const auto* item = As<ComicProgressDataItem>(comic->GetProgressData()); item && item->shouldBeClaimed) {
            any |= ClaimItemComic(comic->GetInstanceID(), "", EarnedFromData(EarnedFrom::MissedComic));
        }
    }
    return any;
}

bool ComicManager::RedeemClaimableActiveComics(bool excludePendingRewards, const EarnedFromData& earnedFrom) {
    std::vector<std::shared_ptr<Comic>> comics = CopyComicList();
    // Asked before the filter, so the answer covers comics that `excludePendingRewards` then
    // drops. It tells whether a notification was waiting, not whether anything was redeemed.
    const bool anyPending = std::ranges::any_of(comics, &Comic::GetAwardNotification);
    std::erase_if(comics, [&](const auto& comic) { return excludePendingRewards && comic->GetAwardNotification(); });
    // Supports go first, items last and the rest between them, each group in roster order: an
    // item, a currency card and a support are handled as support, currency, item. Heroes sort with
    // the middle group, but no branch below touches them.
    StableSortBy(comics, [](const auto& comic) { return comic->IsSupportComic() ? 0 : comic->IsItemComic() ? 2 : 1; });
    for (const auto& comic : comics) {
        if (comic->IsSupportComic()) {
            RemoveSupportComic(comic->GetInstanceID());
        } else if (comic->IsCurrencyComic()) {
            SellComic(comic->GetInstanceID(), earnedFrom, ComicSellLocation::Unknown);
        } else if (comic->IsItemComic()) {
            ClaimItemComic(comic->GetInstanceID(), "", earnedFrom);
        }
    }
    return anyPending;
}

bool ComicManager::CanSellCharacterComic(int64_t instanceID) const {
    // The comic's own instance is left out of the count, so the last remaining character cannot be
    // sold.
    if (!SettingsPlayer::Get().IsFeatureUnlocked(KelmFeature::SellingComics) ||
        GetUniqueCharacterComicCount(instanceID) < 1) {
        return false;
    }
    const auto hero = GetCharacterComic(instanceID);
    // A hero at level 1 is held back unless he may be sold before being levelled; from level 2 on
    // he may go. An id that is not a hero's passes this test.
    return !hero || hero->CanBeSoldBeforeBeingLeveled() || hero->GetCharacterProgressData()->GetXPLevel() >= 2;
}

bool ComicManager::SellComic(int64_t instanceID, const EarnedFromData& earnedFrom, ComicSellLocation location) {
    const std::shared_ptr<Comic> comic = GetComic(instanceID);
    // Supports are refused here because they leave through RemoveSupportComic.
    if (!comic || comic->IsSupportComic()) {
        return false;
    }
    comic->Sell(earnedFrom);
    // The roster is sorted into its categories before RemoveComic takes the sold comic out of
    // `active`.
    const RosterSellCategories categories = CategorizeRosterForSellAnalytics();
    if (const auto* hero = dynamic_cast<const ComicCharacter*>(comic.get())) {
        ComicReports::Get().OnSellCover(SellLocationName(location), *hero, categories.unmaxedChampions,
                                        categories.levelMaxedNonChampions,
                                        categories.abilityMaxedBelowLevelCapCharacters);
        // With a hero gone, the cached answer about maxed characters and the player's power may no
        // longer hold, so both are renewed. Other cards affect neither.
        HeroOwner::Current().ResetHasMaxedCharacterCache();
        HeroOwner::Current().QueuePlayerPowerCalculation();
    }
    RemoveComic(instanceID);
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnCharacterSoldScriptEvent);
    return true;
}

int ComicManager::SellComics(const std::vector<int64_t>& instanceIDs, ComicSellLocation, Currencies& proceeds) {
    // An empty list returns before the clear below, so `proceeds` keeps whatever the caller had in
    // it.
    if (instanceIDs.empty()) {
        return 0;
    }
    proceeds.Clear();
    int sold = 0;
    for (const int64_t id : instanceIDs) {
        // Ids that are no longer owned are skipped and not counted, which also means that an id
        // given twice is sold once.
        if (const std::shared_ptr<Comic> comic = GetComic(id)) {
            for (const auto& [currency, amount] : comic->GetSellResultCurrencies()) {
                // Amounts are read before the sale and summed by currency: two cards worth 500 and
                // 250 of the same one give 750.
                proceeds.GetOrAdd(currency) += amount;
            }
            EarnedFromData earnedFrom(EarnedFrom::SellCharacter);
            earnedFrom.TrySetCharacterInfoFromComic(comic.get());
            comic->Sell(earnedFrom);
            RemoveComic(id);
            ++sold;
        }
    }
    return sold;
}

// The comic is spent, not sold: it leaves the roster without payment, report or event. The answer
// is whether it was owned.
bool ComicManager::ComicWasUsedForAbilityUpgrade(int64_t instanceID) {
    const bool owned = IsInstanceIDValid(instanceID);
    if (owned) {
        RemoveComic(instanceID);
    }
    return owned;
}

void ComicManager::RemoveComic(int64_t instanceID) {
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        // This must come before the removal from `active`, since GetComic finds the comic there;
        // afterwards the pack manager would have no comic to take out of its queue.
        packs->RemoveQueuedRewardComic(GetComic(instanceID));
    }
    ComicOwner::Current().RemoveComicProgressData(instanceID);
    active.Remove(instanceID);
}

// Leaves the owner's comic records alone, because MakeNewComicSupport stores none there. The
// support's own progress is not touched either, so only the card disappears.
bool ComicManager::RemoveSupportComic(int64_t instanceID) {
    const std::shared_ptr<Comic> comic = GetComic(instanceID);
    if (!comic || !comic->IsSupportComic()) {
        return false;
    }
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        packs->RemoveQueuedRewardComic(comic);
    }
    active.Remove(instanceID);
    return true;
}

}  // namespace tsr

namespace tsr {

bool ComicManager::SellOrClaimComicUsingCurrentGameState(const std::shared_ptr<Comic>& comic, bool bSaveOnSuccess,
                                                         bool isDailyReward) {
    if (!comic) {
        return false;
    }
    ComicGameState& state = Deref(ComicGameState::GetInstance());
    ComicOwner& player = ComicOwner::Current();
    // The sources are tried in a fixed order: daily reward, comic pack, VIP reward, and the
    // mission on the board when none of them applies. A pack identifier left in the state
    // therefore wins over the VIP flag.
    EarnedFromData source(EarnedFrom::MissionReward,
                          state.gameBoardMission.empty() ? "Unknown" : state.gameBoardMission);
    int vipIndex = 0;
    if (isDailyReward) {
        source = EarnedFromData(EarnedFrom::DailyReward, std::to_string(player.GetTotalUniqueDaysPlayedABattle()));
    } else if (!state.comicInfoComicFromComicPackIdentifier.empty()) {
        source = EarnedFromData(EarnedFrom::ComicPack, state.comicInfoComicFromComicPackIdentifier);
    } else if (state.comicInfoComicFromVipReward) {
        player.GetVipRewardIndex(vipIndex);
        source = EarnedFromData(EarnedFrom::VipReward, std::to_string(vipIndex));
    }
    const int64_t id = comic->GetInstanceID();
    const bool done =
        comic->IsItemComic() ? ClaimItemComic(id, {}, source) : SellComic(id, source, ComicSellLocation::Unknown);
    // A failed sale or claim leaves the screens' flags as they were and saves nothing.
    if (!done) {
        return false;
    }
    state.comicManagementModifiedComicList = true;
    // Only ever raised here, so selling a currency card after a hero does not wipe out the news of
    // the hero's sale.
    state.teamSelectSoldComic = state.teamSelectSoldComic || comic->IsCharacterComic();
    state.metagameMapForceRefresh = true;
    state.UIRewardsCacheForceUpdateCurrency = true;
    if (bSaveOnSuccess) {
        HeroOwner::Current().SaveToSaveGame(-1, false);
    }
    return true;
}

}  // namespace tsr

namespace tsr {

ComicManager::RosterSellCategories ComicManager::CategorizeRosterForSellAnalytics() const {
    RosterSellCategories categories;
    // Keeps each group once, in the order in which it is first met, so several heroes of one group
    // count as one entry.
    const auto add = [](std::vector<std::string>& set, const std::string& group) {
        if (std::ranges::find(set, group) == set.end()) {
            set.push_back(group);
        }
    };
    for (const auto& comic : CopyCharacterComicList()) {
        const auto hero = comic->GetCharacterProgressData();
        const CharacterBaseData* character = comic->GetCharacter();
        if (!hero || !character) {
            continue;
        }
        const std::string group = comic->GetCharacterRecruitmentGroup();
        // A champion is settled by this branch alone: below the top champion level his group is
        // listed, and at the top it goes into none of the sets.
        if (hero->IsChampionStatusUnlocked()) {
            if (!hero->IsAtMaxChampionLevel()) {
                add(categories.unmaxedChampions, group);
            }
        } else if (character->GetChampionUnlockCostOrix() > 0 || character->GetChampionUnlockCostHeroPoints() > 0 ||
                   character->GetChampionUnlockCostCommandPoints() > 0) {
            continue;
        } else if (hero->GetCurrentEffectiveLevel() >= character->GetMaxEffectiveLevel()) {
            add(categories.levelMaxedNonChampions, group);
        } else if (hero->GetTotalAbilityLevels(false) < character->GetMaxLevel()) {
            add(categories.abilityMaxedBelowLevelCapCharacters, group);
        }
    }
    return categories;
}

int ComicManager::AscensionBindComic(int64_t instanceID) {
    const std::shared_ptr<Comic> comic = GetComic(instanceID);
    if (!comic || comic->IsSupportComic()) {
        // The answer 0 also stands for an unknown id or a support, and neither is marked or
        // removed.
        return 0;
    }
    comic->GetProgressData()->SetPendingDeletion(true);
    const RosterSellCategories categories = CategorizeRosterForSellAnalytics();
    std::string group;
    int banked = 0;
    int result = 0;
    if (const auto* hero = dynamic_cast<const ComicCharacter*>(comic.get())) {
        group = hero->GetCharacterRecruitmentGroup();
        const auto progress = hero->GetCharacterProgressData();
        if (progress && hero->GetCharacter()) {
            banked = progress->GetBankedCovers();
            // What the covers in the bank add beyond the highest display level: 5 banked at level
            // 98 of 100 give 3. The result is negative while the hero falls short, and stays 0 for
            // a character that the catalogue does not know.
            result = banked + progress->GetCurrentDisplayLevel() - hero->GetCharacter()->GetMaxPossibleDisplayLevel();
        }
    }
    // The sets hold recruitment groups, not instances, so another hero of the same group can make
    // this true as well.
    const auto holds = [&](const std::vector<std::string>& set) { return std::ranges::find(set, group) != set.end(); };
    ComicReports::Get().OnAscensionBindCover(group, comic->GetRarityValue(), banked, holds(categories.unmaxedChampions),
                                             holds(categories.levelMaxedNonChampions),
                                             holds(categories.abilityMaxedBelowLevelCapCharacters));
    // The report above is sent first, while the comic is still in the roster, and the comic goes
    // only if its record is still marked at this point.
    if (comic->GetProgressData()->GetPendingDeletion()) {
        RemoveComic(instanceID);
    }
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnCharacterSoldScriptEvent);
    return result;
}

}  // namespace tsr
