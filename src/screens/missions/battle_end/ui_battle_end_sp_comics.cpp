// The comics that a battle (or a comic pack) awarded, as the results present them one at a time through the comic
// information screen, and the friend gift picked among them.

#include <cmath>
#include <utility>

#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_progress_data.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/shard_type.h"
#include "content/records/ui_names.h"
#include "core/random/pseudo_random.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/enum.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "platform/social/facebook_manager.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/missions/battle_end/battle_end_sp.h"

namespace tsr {

namespace {

// A missing FacebookManager counts as no support, so callers get false instead of having to test
// for null themselves.
bool SocialLoginSupported() {
    const FacebookManager* facebook = FacebookManager::Inst().Get();
    return facebook && facebook->FacebookLoginSupported();
}

int64_t SecondsSinceEpoch(DateTime time) {
    return time.ToUnixSeconds();
}

// These shards name no fixed character of their own: LoadComicRewards settles one for them, and
// UpdateComicRewardDisplay reads it back for the cover.
bool IsWildCardShard(ShardType type) {
    return type == ShardType::WildCardCharacter || type == ShardType::WildCardSupport ||
           type == ShardType::WildCardCharacterAll;
}

// The definition's kind as the view names it.
std::string DefinitionTypeName(const ComicBaseData& definition) {
    // The item test comes first, so an item definition gets the item name whatever the later tests
    // would say. A definition that fails all three tests is reported as simple.
    if (As<ComicBaseDataItem>(&definition)) {
        return std::string(BattleEndSP::kItemDefinitionType);
    }
    if (definition.IsCharacterComic()) {
        return "ComicBaseData_Character";
    }
    if (As<ComicBaseDataMystery>(&definition)) {
        return "ComicBaseData_Mystery";
    }
    return "ComicBaseData_Simple";
}

}  // namespace

// Shows a single comic from a pack. The index of -1 makes UpdateComicRewardDisplay skip
// comicRewards and the pending rewards and use the comic that GameStateData already names, so
// those fields must be set before this call.
void UIBattleEndSP::SetupForComicStoreReward() {
    const GameStateData& state = Deref(GameStateData::GetInstance());
    View().SetBonusReward(state.battleEndSPBonusComic);
    View().SetShowOnlyNewComic(true, state.battleEndSPFastForwardRewardAnim);
    if (state.battleEndSPDisplayVIPPurchase) {
        View().ShowVipPurchaseReward();
    }
    UpdateComicRewardDisplay(-1);
}

// Builds the list of comic pages in one pass over the player's active comics, then counts the
// pending rewards, which come after them. Along the way it picks at most one comic to offer as a
// friend gift, and it ends by saving the player and preparing the first page.
void UIBattleEndSP::LoadComicRewards() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    PlayerData* playerOrNull = CurrentPlayerOrNull();
    ComicManager* comicsOrNull = ComicManager::GetInstance();
    // Leaving here also leaves forceNextRewardGiftable set, so the forced gift carries over to a
    // later load that gets through.
    if (!playerOrNull || !comicsOrNull) {
        return;
    }
    PlayerData& player = *playerOrNull;
    ComicManager& comics = *comicsOrNull;
    const GameSettingsData& settings = GameSettingsManager::settings();

    std::vector<int64_t> instanceIds;
    comics.CopyActiveComicInstanceIDs(instanceIds);
    // One roll serves every share test of this battle.
    const float shareRoll = GlobalRandom::UniformRandomFloat32();
    const DateTime now = GameClient::GetCurrentServerTime();
    // The wait runs from the last time a gift was picked. With a stored time of 1000 seconds and a
    // gap of 2 hours, nextGift is 8200 seconds, and giftTimePassed is true only after that moment,
    // not at it.
    const DateTime nextGift = DateTime::UnixEpoch()
                                  .AddSeconds(static_cast<double>(player.GetLastFriendGiftDisplayTime()))
                                  .AddHours(settings.GetHoursBetweenFriendGiftDisplay());
    const bool giftTimePassed = now > nextGift;
    // A forced gift skips the share roll and the waiting time, but not the monetizer bonus, which
    // still rules out a gift.
    const bool giftable = state.forceNextRewardGiftable;

    // Stays false unless the completed mission is named, can be found and is not PVP. When it is
    // true, no branch below picks a gift.
    bool monetizerBonus = false;
    if (!state.battleEndSPCompletedMission.empty()) {
        const MissionManager* missions = MissionManager::GetInstance();
        const Mission* mission = missions ? missions->GetMission(state.battleEndSPCompletedMission) : nullptr;
        monetizerBonus = mission && !mission->IsPVP() && player.ShouldGiveMonetizerBonus();
    }
    state.UIComicInfoShouldOfferMonetizerBonus = monetizerBonus;
    // Cleared before any pick, so that a load which chooses no gift does not leave the comic of an
    // earlier battle on offer.
    state.friendSelectionGiftComicID.clear();
    bool giftChosen = false;
    // Records the gift and restarts the waiting time together. The new time reaches the save
    // through SaveToSaveGame at the end of this method.
    const auto pickGift = [&](std::string_view comicId) {
        state.friendSelectionGiftComicID = comicId;
        player.SetLastFriendGiftDisplayTime(SecondsSinceEpoch(now));
        giftChosen = true;
    };

    int count = 0;
    for (const int64_t instanceId : instanceIds) {
        const std::shared_ptr<Comic> comic = comics.GetComic(instanceId);
        const ComicBaseData* definition = comic ? comic->GetBaseData() : nullptr;
        // The award notification marks a comic as not yet presented. Support comics are passed
        // over with theirs untouched.
        if (!definition || !comic->GetAwardNotification() || comic->IsSupportComic()) {
            continue;
        }
        const std::string identifier = definition->GetIdentifier();
        if (identifier.empty() || identifier == ComicPackManager::kHaveAllComics ||
            identifier == ComicPackManager::kNoComic || comic->IsTeamUpComic()) {
            continue;
        }
        // The roll must be strictly below the chance: at a chance of 0.25, a roll of 0.2 passes
        // and 0.25 does not. A set battleEndSPComicRarityValue rules sharing out.
        const bool shareable = SocialLoginSupported() && shareRoll < settings.GetChanceForFacebookShareOffer() &&
                               player.IsOldFTUEFinished() && ComicManager::IsShareableComic(identifier) &&
                               !state.battleEndSPComicRarityValue.has_value();
        // Goes up once for each comic pushed onto comicRewards, so the pending rewards counted
        // later take the page indexes that follow the list.
        ++count;
        // Clearing the flag keeps a later load from queuing the same character comic again. For
        // other kinds this loop leaves the flag as it is.
        if (comic->IsCharacterComic()) {
            comic->SetAwardNotification(false);
        }
        UIManager::SetCondition(UICondition::kUnlockedComic, true);
        comicRewards.push_back(instanceId);
        if (auto* progress = As<ComicProgressDataItem>(comic->GetProgressData())) {
            progress->SetShouldBeClaimed(true);
            const auto* item = As<ComicBaseDataItem>(definition);
            // Only a wild card with no character yet is rolled, so one that has already settled
            // keeps its character across loads. This has to happen before the display call below,
            // which picks the cover from the resolved identifier.
            if (item && item->GetItemType() == ItemComicType::Shard && IsWildCardShard(item->shardType) &&
                progress->GetWildCardCharacterResolvedCharacterId().empty()) {
                item->RerollResolvedWildcardCharacterId(*progress);
            }
        }
        state.comicInfoShowContinueButton = true;
        state.comicInfoOpenToDetailCover = true;
        // The first comic that qualifies wins, since giftChosen turns away those after it.
        // Skipping here affects the gift alone: the comic is already in comicRewards.
        if (monetizerBonus || giftChosen || !(giftable || (shareable && giftTimePassed))) {
            continue;
        }
        const auto* character = As<ComicBaseDataCharacter>(definition);
        const CharacterBaseData* hero =
            character ? CharacterManager::GetCharacter(character->GetCharacterIdentifier()) : nullptr;
        // A character comic qualifies only if the player has at some time recruited someone from
        // that hero's recruitment group, so a first copy is not offered. If the hero's data is not
        // found, the comic is not picked. Other kinds need no such test.
        if (!character || (hero && player.HasEverRecruitedCharacter(hero->GetCharacterRecruitmentGroup()))) {
            pickGift(identifier);
        }
    }

    std::vector<std::shared_ptr<PendingReward>> pending;
    player.GetPendingAwardsWithNotification(pending);
    const int pendingCount = static_cast<int>(pending.size());
    // Here even a forced gift needs social login and the finished old FTUE, which the loop over
    // the comics does not ask of it. giftChosen is tested once, before the loop, so a later reward
    // can replace an earlier pick.
    if (!monetizerBonus && !giftChosen && SocialLoginSupported() && player.IsOldFTUEFinished()) {
        // Unlike the comics above, the last pending reward that qualifies is offered.
        for (const std::shared_ptr<PendingReward>& reward : pending) {
            const std::string& comicId = reward->GetComicID();
            if (giftable || (shareRoll < settings.GetChanceForFacebookShareOffer() &&
                             ComicManager::IsShareableComic(comicId) && giftTimePassed)) {
                pickGift(comicId);
            }
        }
    }
    View().SetDidGetComics(count + pendingCount);

    const std::string& cacheComic = state.rewardSentToRewardsCacheComicID;
    // The hero sent to the rewards cache gets a page only when there is nothing else to show.
    if (count + pendingCount == 0 && !cacheComic.empty() && ComicManager::IsCharComic(cacheComic)) {
        UIManager::SetCondition(UICondition::kUnlockedComic, true);
        state.comicInfoCharacterIdentifier = cacheComic;
        state.comicInfoShowContinueButton = true;
        state.comicInfoOpenToDetailCover = true;
        if (const ComicBaseData* definition = ComicManager::GetComicBaseData(cacheComic, true)) {
            const auto* item = As<ComicBaseDataItem>(definition);
            View().SetComicRarityAndFoilType(definition->GetRarityValue(), DefinitionTypeName(*definition),
                                             item ? EnumName(item->GetItemType()) : "",
                                             item ? EnumName(item->shardType) : "");
            View().SetBonusReward(state.battleEndSPBonusComic);
        }
        // Replaces the total of 0 sent above, so that the view has one page for this hero.
        View().SetDidGetComics(1);
        if (!monetizerBonus && !giftChosen && giftable) {
            pickGift(cacheComic);
        }
    }

    player.SaveToSaveGame();
    // With nothing counted, -1 leaves the choice to GameStateData, where the branch above may just
    // have put the cached hero. Otherwise page 0 is prepared.
    UpdateComicRewardDisplay(count + pendingCount < 1 ? -1 : 0);
    // Cleared last because the tests above read the copy in giftable; the forced gift thus serves
    // one completed load.
    state.forceNextRewardGiftable = false;
}

// Works in two steps: it settles which comic GameStateData points at, then sends that comic's
// rarity, cover and icon to the view. A non-empty comicInfoCharacterIdentifier takes precedence
// over the instance ID. Several early returns leave the view as it was.
void UIBattleEndSP::UpdateComicRewardDisplay(int index) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    ComicManager* comicsOrNull = ComicManager::GetInstance();
    if (!comicsOrNull) {
        return;
    }
    ComicManager& comics = *comicsOrNull;
    if (index >= 0) {
        // With two entries in comicRewards, indexes 0 and 1 read the list and index 2 goes on to
        // the pending rewards. There the index no longer selects anything: the player is asked for
        // the first pending notification.
        if (static_cast<size_t>(index) < comicRewards.size()) {
            state.comicInfoComicInstanceID = comicRewards[static_cast<size_t>(index)];
        } else if (PlayerData* player = CurrentPlayerOrNull()) {
            const std::string comicId = player->GetFirstPendingNotification(true);
            if (!comicId.empty()) {
                const std::shared_ptr<ComicBaseDataItem> item = ComicManager::GetItemComicBaseData(comicId);
                if (item && item->GetItemType() == ItemComicType::TeamUp) {
                    return;
                }
                state.comicInfoCharacterIdentifier = comicId;
            }
        }
    }

    const ComicBaseData* definition = nullptr;
    std::shared_ptr<ComicProgressData> progress;
    SpriteReference icon;
    if (state.comicInfoCharacterIdentifier.empty()) {
        if (!state.comicInfoComicInstanceID) {
            return;
        }
        const std::shared_ptr<Comic> comic = comics.GetComic(*state.comicInfoComicInstanceID);
        if (!comic) {
            Log::Error("Comic data for ID {} is null!", *state.comicInfoComicInstanceID);
            return;
        }
        definition = comic->GetBaseData();
        if (!definition) {
            return;
        }
        // Set only on this path. A comic found through a character identifier has no progress
        // here, so it keeps its definition's own cover below.
        progress = comic->GetProgressData();
        const auto* item = As<ComicBaseDataItem>(definition);
        if (item && item->GetItemType() == ItemComicType::TeamUp) {
            return;
        }
        // Costumes share one icon from the settings, and a character comic takes its hero's. For
        // other kinds the icon stays unset.
        if (item && item->GetItemType() == ItemComicType::Costume) {
            icon = GameSettingsManager::settings().GetCostumeUnlockIconFilePath();
        } else if (const auto* character = As<ComicBaseDataCharacter>(definition)) {
            if (const CharacterBaseData* hero = CharacterManager::GetCharacter(character->GetCharacterIdentifier())) {
                icon = hero->GetIconFilePath();
            }
        }
    } else {
        if (const CharacterBaseData* hero = CharacterManager::GetCharacter(state.comicInfoCharacterIdentifier)) {
            icon = hero->GetIconFilePath();
        }
        definition = ComicManager::GetComicBaseDataThatAwardsCharacter(state.comicInfoCharacterIdentifier);
        if (!definition) {
            return;
        }
    }

    const auto* item = As<ComicBaseDataItem>(definition);
    View().SetComicRarityAndFoilType(definition->GetRarityValue(), DefinitionTypeName(*definition),
                                     item ? EnumName(item->GetItemType()) : "", item ? EnumName(item->shardType) : "");
    // The first test keeps two empty identifiers from counting as a match. OnEnterState uses the
    // result when the player comes back from the comic.
    showingRewardSentToCache = !state.comicInfoCharacterIdentifier.empty() &&
                               state.comicInfoCharacterIdentifier == state.rewardSentToRewardsCacheComicID;

    SpriteReference cover = definition->GetCoverFilePath();
    const auto* itemProgress = As<ComicProgressDataItem>(progress);
    if (item && itemProgress) {
        const std::string& resolved = itemProgress->GetWildCardCharacterResolvedCharacterId();
        // A wild card shows the cover of the shards it resolved to. If no such shards are found,
        // the cover of the definition stands. Support shards use their cover icon instead of the
        // full cover.
        if (item->shardType == ShardType::WildCardCharacter || item->shardType == ShardType::WildCardCharacterAll) {
            if (const ComicBaseData* shards = comics.GetComicBaseDataForCharacterShards(resolved, 0)) {
                cover = shards->GetCoverFilePath();
            }
        } else if (item->shardType == ShardType::WildCardSupport) {
            if (const ComicBaseData* shards = comics.GetComicBaseDataForSupportShards(resolved, 0)) {
                cover = shards->GetCoverIconFilePath();
            }
        }
    }
    UIManager::UpdateTextureReplacement(ksComicCoverKey, cover);
    if (item && item->GetItemType() == ItemComicType::Shard && item->shardType == ShardType::Character) {
        UIMovieHelpers::ConfigureCharacterInfoForUnownedShardCharacter();
    }
    UIManager::UpdateTextureReplacement(ksCharacterIconKey, icon);
    View().SetCardPictures(cover.IsSet(), icon.IsSet());
    // Reached only once a comic has been prepared. UpdateNextReward sets this condition to false
    // beforehand, so after an early return above it stays false.
    UIManager::SetCondition(UICondition::kMoreBattleEndMessages, true);
    UIManager::SetCondition(UICondition::kUnlockedComic, true);
    state.comicInfoShowContinueButton = true;
    state.comicInfoOpenToDetailCover = true;
}

// Handles coming back to this screen from one laid over it. Either state may be null, which gives
// an empty name that matches none of the cases.
void UIBattleEndSP::OnEnterState(UIState* previous, UIState* next, bool wasInPreviousState) {
    Window::OnEnterState(previous, next, wasInPreviousState);
    const GameStateData& state = Deref(GameStateData::GetInstance());
    const std::string_view entered = next ? next->GetStateIdentifier() : std::string_view();
    const std::string_view left = previous ? previous->GetStateIdentifier() : std::string_view();
    // The set rarity value tells the comic store flow apart from a battle's results.
    if ((entered == "VipPopupNextComic" || entered == "FoilRewardFlowNextComic") && wasInPreviousState &&
        state.battleEndSPComicRarityValue) {
        SetupForComicStoreReward();
    } else if (wasInPreviousState && entered == "BattleEndSP" &&
               (left == UIStateId::kBattleEndSPComicInfo || left == "BattleEndSPUnlockNotification" ||
                left == "BattleEndSPComicInfoSellConfirmation" || left == "BattleEndSPCharacterInfoSellConfirmation")) {
        // Only notes that the next page is due; UpdateNextReward does the work later, outside this
        // state change.
        shouldInitializeNextReward = true;
        // The exchange stands first so that the flag is cleared on return from any of these four
        // states, while the message about the cache follows only the comic information screen.
        if (std::exchange(showingRewardSentToCache, false) && left == UIStateId::kBattleEndSPComicInfo) {
            UIManager::TriggerTransition(UITrigger::kRewardSentToRewardsCache);
        }
    }
}

void UIBattleEndSP::UpdateNextReward() {
    if (!shouldInitializeNextReward) {
        return;
    }
    // Cleared before the page is shown, so that one return moves on by one reward.
    shouldInitializeNextReward = false;
    UIManager::SetCondition(UICondition::kMoreBattleEndMessages, false);
    View().ShowNextComicReward();
}

void BattleEndSP::ShowNextComicReward() {
    // curComicReward counts from 0. With 3 comics to show, index 2 still gets its page (3 < 3 is
    // false), while index 3 advances instead (3 < 4).
    if (comicsToShow < curComicReward + 1) {
        Advance();
        return;
    }
    // Runs before the animation starts, so that the page comes in with the new comic's pictures
    // already set.
    UpdateComicRewardDisplay(curComicReward);
    top->GotoAndPlayByLabel("AnimIn_Comic");
    UpdatePage();
}

}  // namespace tsr
