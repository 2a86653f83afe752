/*
 * Describes a comic that pays out an item and hands that item to the player. Claim switches on the
 * item type and credits ComicOwner or HeroOwner, with costumes and shards handled by methods of
 * their own. A wildcard shard names no recipient: MakeProgressData draws one and stores it in the
 * progress object, and Claim reads it back, so the recipient drawn at creation is the one paid.
 * The text methods ask a known boost first, then other sources that fit the type, and fall back to
 * ComicBaseData.
 */
#include "comics/comic_base_data.h"
#include "comics/comic_game_state.h"
#include "comics/comic_manager.h"
#include "comics/comic_owner.h"
#include "comics/comic_progress_data.h"
#include "comics/comic_reports.h"
#include "comics/economy_records.h"
#include "content/boosts/game_boost_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/player_xp_types.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/player_xp_state.h"

namespace tsr {

TSR_ENUM(ItemComicType, Boost, HealthPack, TeamUp, ComicPackToken, VIP, Costume, Shard, Experience, Pick, RosterSlot,
         Bundle, OrixMultiplier, OrixCanister);

// The keys are spelled out because they differ from the member names, at times by more than a
// capital: boostName goes by Boost.
TSR_TYPE(ComicBaseDataItem, ComicBaseData) {
    TSR_FIELD(itemType).Key("ItemType");
    TSR_FIELD(count).Key("Count");
    TSR_FIELD(teamUpCharacterDisplayLevel).Key("TeamUpCharacterDisplayLevel");
    TSR_FIELD(teamUpAbilitySlot).Key("TeamUpAbilitySlot");
    TSR_FIELD(teamUpAbilityLevel).Key("TeamUpAbilityLevel");
    TSR_FIELD(boostName).Key("Boost");
    TSR_FIELD(comicPack).Key("ComicPack");
    TSR_FIELD(backupComicPackID).Key("BackupComicPackID");
    TSR_FIELD(displaySubtitleOnSmallComic).Key("DisplaySubtitleOnSmallComic");
    TSR_FIELD(displayHeroicTokenOverlay).Key("DisplayHeroicTokenOverlay");
    TSR_FIELD(costumeID).Key("CostumeID");
    TSR_FIELD(shardType).Key("ShardType");
    TSR_FIELD(shardIdentifier).Key("ShardIdentifier");
    TSR_FIELD(teamUpCharacterID).Key("TeamUpCharacterID");
}

namespace {

// Null unless the item is a boost that the game knows.
const GameBoost* BoostOf(const ComicBaseDataItem& item) {
    // The type test comes first, so boostName is looked at only on boosts, and GetBoost is asked
    // only for a name that has passed IsValidBoost.
    const bool known = item.itemType == ItemComicType::Boost && GameBoostManager::IsValidBoost(item.boostName);
    return known ? GameBoostManager::GetBoost(item.boostName) : nullptr;
}

}  // namespace

// The delegated copy has to run first, since the body then overwrites the copied count and
// identifier. The amount is taken as given, without a range check.
ComicBaseDataItem::ComicBaseDataItem(const ComicBaseDataItem& other, int uAmount, HString sIdentifier)
    : ComicBaseDataItem(other) {
    count = uAmount;
    identifier = sIdentifier;
}

// Needs a teamUpCharacterID that CharacterManager knows, as there is no fallback level for an
// unknown one.
int ComicBaseDataItem::GetTeamUpCharacterEffectiveLevel() const {
    return Deref(CharacterManager::TryGetData(teamUpCharacterID))
        .GetEffectiveLevelForDisplayLevel(teamUpCharacterDisplayLevel);
}

// The item type is tested too, because shardType is a field of items of other types as well.
bool ComicBaseDataItem::IsWildcardShard() const {
    using enum ShardType;
    return itemType == ItemComicType::Shard &&
           (shardType == WildCardCharacter || shardType == WildCardSupport || shardType == WildCardCharacterAll);
}

// Only shards read progress, which may be null, and only team-ups use the leaderboard name. Where
// a case also reports to ComicReports, it does so after the grant.
void ComicBaseDataItem::Claim(std::string_view rewardLeaderboardName, const EarnedFromData& earnedFrom,
                              const ComicProgressDataItem* progress) const {
    ComicOwner& player = ComicOwner::Current();
    switch (itemType) {
        case ItemComicType::Boost:
            // A boost that the game doesn't know grants nothing, and the claim ends without an
            // error.
            if (BoostOf(*this)) {
                player.AddBoosts(boostName.ToString(), count);
            }
            break;
        case ItemComicType::HealthPack: player.AddHealthPacks(count, true); break;
        case ItemComicType::TeamUp:
            player.AddTeamUps(count, teamUpCharacterID.ToString(), teamUpAbilitySlot, teamUpCharacterDisplayLevel,
                              teamUpAbilityLevel, rewardLeaderboardName);
            break;
        case ItemComicType::ComicPackToken:
            player.AddComicPackToken(comicPack.ToString(), count);
            ComicReports::Get().OnGetComicPackToken(earnedFrom, comicPack.ToString(), earnedFrom.tier);
            break;
        // The count plays no part here, nor for the Orix multiplier and canister below.
        case ItemComicType::VIP: player.OnClaimedVIPComic(); break;
        case ItemComicType::Costume: ClaimCostume(earnedFrom); break;
        case ItemComicType::Shard: ClaimShards(earnedFrom, progress); break;
        case ItemComicType::Experience:
            HeroOwner::Current().GetPlayerXPState().AwardConstantXPForEvent(PlayerXPEvent::ExperienceComic, count);
            break;
        case ItemComicType::Pick:
            player.AddPickComicPack(GetIdentifier(), count);
            ComicReports::Get().OnGetPickComicPack(earnedFrom, comicPack.ToString());
            break;
        case ItemComicType::RosterSlot:
            player.AddComicSlotTokensUsed(count);
            // The count goes both to the tally of tokens used and to the slots themselves: 20
            // slots and a count of 5 make 25.
            player.SetCurrentNumberOfComicSlots(player.GetCurrentNumberOfComicSlots() + count);
            ComicReports::Get().OnClaimRosterSlotReward();
            break;
        case ItemComicType::Bundle: player.AddBundleComicPack(GetIdentifier(), count); break;
        case ItemComicType::OrixMultiplier:
            player.OnClaimOrixMultiplierItemComic(GetIdentifier());
            ComicReports::Get().OnGetOrixMultiplier(EnumName(earnedFrom.earnedFrom), earnedFrom.details);
            break;
        case ItemComicType::OrixCanister: player.OnClaimOrixCanisterItemComic(); break;
    }
}

void ComicBaseDataItem::ClaimCostume(const EarnedFromData& earnedFrom) const {
    ComicOwner& player = ComicOwner::Current();
    const std::string costume = costumeID.ToString();
    // Ownership must be read before UnlockCostume runs. Asked afterwards, it could no longer tell
    // a new costume from a duplicate, and both the branch below and the analytics depend on that.
    const bool duplicate = HeroOwner::Current().OwnsCostume(costume);
    if (duplicate) {
        ComicManager::MarkCostumeDuplicateToBeShown(GetIdentifier());
        // A duplicate pays the sell value of one copy. Its source is recorded as DuplicateCostume
        // with this comic's identifier, while the analytics call below still gets the original
        // source.
        HeroOwner::Current().GrantCurrencies(GetSellResultCurrencies(1),
                                             EarnedFromData(EarnedFrom::DuplicateCostume, GetIdentifier()));
    } else {
        if (GameSettingsManager::settings().costumeUnlockNotificationEnabled) {
            Deref(ComicGameState::GetInstance()).UICostumeUnlockNotificationCostumeIds.push_back(costume);
        }
        player.UnlockCostume(costume);
    }
    player.TrackAnalyticsForGettingCostume(costume, duplicate, earnedFrom);
}

void ComicBaseDataItem::ClaimShards(const EarnedFromData& earnedFrom, const ComicProgressDataItem* progress) const {
    if (IsWildcardShard()) {
        // Three wildcard types fold into two real ones: WildCardSupport becomes Support, the other
        // two become Character.
        const ShardType type = shardType == ShardType::WildCardSupport ? ShardType::Support : ShardType::Character;
        // The recipient stored in the progress wins. Only a claim without progress draws one on
        // the spot.
        HeroOwner::Current().AddShards(
            type, progress ? progress->wildCardCharacterResolvedCharacterId : PickWildcardRecipient(), count,
            earnedFrom, ShardOrigin::Wildcard);
        return;
    }
    std::string recipient = shardIdentifier.ToString();
    // Support shards are credited to a recruitment group, so a single support is swapped for its
    // group. An identifier that already names a group is left alone.
    if (shardType == ShardType::Support && CharacterManager::IsSupport(recipient) &&
        !CharacterManager::IsSupportRecruitmentGroup(recipient)) {
        recipient = Deref(CharacterManager::TryGetData(recipient)).GetCharacterRecruitmentGroup();
    }
    HeroOwner::Current().AddShards(shardType, recipient, count, earnedFrom, ShardOrigin::Character);
}

// Each call is a new random draw, so a result that must stay the same has to be stored. Call it
// for wildcard shards only: a type not tested here would end in the favorite hero branch. The
// rarity counts for heroes but not for supports.
std::string ComicBaseDataItem::PickWildcardRecipient() const {
    if (shardType == ShardType::WildCardCharacterAll) {
        return PickRandomHero(rarityValue, true, true, true);
    }
    return shardType == ShardType::WildCardSupport ? PickRandomFavoriteSupport() : PickRandomFavoriteHero(rarityValue);
}

// Overwrites whatever recipient was stored before; items that aren't wildcard shards leave the
// progress untouched.
void ComicBaseDataItem::RerollResolvedWildcardCharacterId(ComicProgressDataItem& progress) const {
    if (IsWildcardShard()) {
        progress.SetWildCardCharacterResolvedCharacterId(PickWildcardRecipient());
    }
}

std::shared_ptr<ComicProgressData> ComicBaseDataItem::MakeProgressData() const {
    auto progress = std::make_shared<ComicProgressDataItem>();
    progress->SetBaseIdentifier(GetIdentifier());
    RerollResolvedWildcardCharacterId(*progress);
    return progress;
}

std::string ComicBaseDataItem::GetLocalizedItemTitle(bool) const {
    using enum ItemComicType;
    switch (itemType) {
        case ComicPackToken:
        case Pick:
        // The base class is named on purpose. GetLocalizedSubtitle of this class calls this method
        // for these types, so an unqualified call would recurse without end.
        case Bundle: return ComicBaseData::GetLocalizedSubtitle();
        // These types have no title, so callers must cope with an empty string.
        case Costume:
        case OrixMultiplier:
        case OrixCanister: return {};
        default: return GetLocalizedName();
    }
}

std::string ComicBaseDataItem::GetLocalizedName(bool bAllCaps) const {
    if (const GameBoost* boost = BoostOf(*this)) {
        return boost->GetLocName(1);
    }
    // An ally unknown to CharacterManager gives null, and the name then comes from the base class,
    // as for other items.
    const auto* ally = itemType == ItemComicType::TeamUp ? CharacterManager::TryGetData(teamUpCharacterID) : nullptr;
    return ally ? LocalizationManager::Localize(ally->GetName(bAllCaps)) : ComicBaseData::GetLocalizedName(bAllCaps);
}

std::string ComicBaseDataItem::GetLocalizedSubtitle(bool bAllCaps) const {
    using enum ItemComicType;
    if (const GameBoost* boost = BoostOf(*this)) {
        return boost->GetLocSubtitle(1);
    }
    // An empty title isn't returned but falls through to the base subtitle at the end.
    if (itemType == ComicPackToken || itemType == Pick || itemType == RosterSlot || itemType == Bundle) {
        if (std::string title = GetLocalizedItemTitle(); !title.empty()) {
            return title;
        }
    }
    // The wearer's name stands in only when the costume comic has no subtitle of its own and a
    // wearer is found.
    if (itemType == Costume && subtitle.IsEmpty()) {
        if (const CharacterBaseData* wearer = CharacterManager::TryGetCharacterBaseDataForCostume(costumeID)) {
            return CombineNameAndSubtitle(LocalizationManager::Localize(wearer->GetName(bAllCaps)),
                                          LocalizationManager::Localize(wearer->GetSubtitle(bAllCaps)));
        }
    }
    return ComicBaseData::GetLocalizedSubtitle(bAllCaps);
}

std::string ComicBaseDataItem::GetLocalizedTypeDescription(bool bAllCaps) const {
    const GameBoost* boost = BoostOf(*this);
    return boost ? boost->GetLocDescription(1) : ComicBaseData::GetLocalizedTypeDescription(bAllCaps);
}

// The first test that applies decides: the costume, then the shard's character, which must also be
// non-limited, then the comic's own identifier. An identifier that isn't a character's counts as
// visible.
bool ComicBaseDataItem::ShouldBeVisible() const {
    if (IsACostumeComic()) {
        return CharacterManager::IsCostumeBaseDataVisible(costumeID);
    }
    if (!shardIdentifier.IsEmpty()) {
        return CharacterManager::IsCharacterBaseDataVisibleAndNonLimited(shardIdentifier);
    }
    return !CharacterManager::IsCharacterIdentifierValid(identifier) ||
           CharacterManager::IsCharacterBaseDataVisible(identifier);
}

}  // namespace tsr
