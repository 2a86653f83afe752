// The queue of rewards waiting to be claimed: how rewards enter it, how claims go to the server and are settled, and
// how claimed rewards are kept from coming back.
#include <algorithm>

#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/old_tutorial_state.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "missions/events_manager.h"
#include "missions/vault_offers.h"
#include "net/game_client.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

using RewardList = std::vector<std::shared_ptr<PlayerReward>>;

// A pack known to the pack manager is enough. The vault's price is asked only when the pack is
// missing and the caller allows it.
bool IsFromAnUsablePack(const ComicBaseDataItem& item, bool vaultMayOffer) {
    const ComicPack* pack = ComicPackManager::GetComicPack(item.comicPack.ToString());
    if (pack) {
        return true;
    }
    return vaultMayOffer && vault_offers::HasOfferPrice(item.comicPack.ToString());
}

// Every id must name a comic of the catalogue, and a pack-giving comic a pack that can be had.
bool CanBeQueued(const PlayerReward& reward) {
    // One bad id rejects the whole reward, while a reward without ids passes.
    for (const std::string& id : reward.rewardIDs) {
        const ComicBaseData* comic = ComicManager::GetComicBaseData(id, false);
        if (!comic) {
            return false;
        }
        const auto* item = dynamic_cast<const ComicBaseDataItem*>(comic);
        // A comic that is not an item needs no pack, so being in the catalogue is enough.
        if (!item) {
            continue;
        }
        switch (item->itemType) {
            case ItemComicType::Bundle:
            case ItemComicType::Pick:
                if (!IsFromAnUsablePack(*item, false)) {
                    return false;
                }
                break;
            // Only tokens may rest on a vault offer: a token whose pack is missing but has an
            // offer price is queued, where a Bundle or Pick in the same state is rejected.
            case ItemComicType::ComicPackToken:
                if (!IsFromAnUsablePack(*item, true)) {
                    return false;
                }
                break;
            default: break;
        }
    }
    return true;
}

RewardList::iterator FindEqual(RewardList& list, const PlayerReward& reward) {
    return std::ranges::find_if(list, [&reward](const std::shared_ptr<PlayerReward>& held) { return *held == reward; });
}

// A server reply settles the reward that it claimed, wherever it now stands; the popup's own call the front.
RewardList::iterator ClaimedReward(RewardList& queue, const std::optional<std::string>& sentGuid) {
    // On an empty queue this is also end(), so callers compare with end() before they use the
    // result.
    if (!sentGuid) {
        return queue.begin();
    }
    return std::ranges::find_if(queue,
                                [&](const std::shared_ptr<PlayerReward>& held) { return held->guid == *sentGuid; });
}

// The server grants a player one prize of each spec in each run (a campaign's under the campaign's name), so that a
// queued prize of the same run and spec under another guid is not one that it holds: a copy that a save brought.
std::string ServerGrantKey(const PlayerReward& reward) {
    // Campaign rewards all share one leaderboard guid, so the name tells the campaigns apart.
    const std::string& spec = reward.leaderboardGuid == PlayerReward::DeepLinkCampaignRewardGuid
                                  ? reward.leaderboardName
                                  : reward.rewardSpecGuid;
    // The line break keeps the two parts apart: run "ab" with spec "c" must not equal run "a" with
    // spec "bc". An empty spec gives an empty key, which DropCopiesOfServerReward takes as "cannot
    // be matched".
    return spec.empty() ? std::string() : reward.leaderboardGuid + '\n' + spec;
}

// Drops from the queue every other prize of that run and spec than the one that the server sent; false when none.
bool DropCopiesOfServerReward(RewardList& queue, const PlayerReward& sent) {
    const std::string key = ServerGrantKey(sent);
    if (key.empty()) {
        return false;
    }
    // The record with the sent guid itself stays, so that OnGetPlayerRewards can refresh it in
    // place and the windows holding it see the new contents.
    return std::erase_if(queue, [&](const std::shared_ptr<PlayerReward>& held) {
               return held->guid != sent.guid && ServerGrantKey(*held) == key;
           }) > 0;
}

}  // namespace

// --- The queue.

std::shared_ptr<PlayerReward> EventsManager::GetFirstPendingPlayerReward() const {
    // This is the queue's own record, not a copy, so a later SettleSingle that takes an id off it
    // shows through this pointer.
    return eventsManagerPlayerRewards.empty() ? nullptr : eventsManagerPlayerRewards.front();
}

// Null is ignored. Unlike OnGetPlayerRewards, this checks neither for duplicates nor for claimed
// guids, and it does not save.
void EventsManager::EnqueueReward(std::shared_ptr<PlayerReward> reward) {
    if (reward) {
        eventsManagerPlayerRewards.push_back(std::move(reward));
    }
}

// Removes every equal record, not just the first. Without the copy, erasing could free the reward
// while the comparison still reads it.
void EventsManager::DiscardSingleReward(const PlayerReward& reward) {
    const PlayerReward gone = reward;  // `reward` may be one of the queue's own.
    std::erase_if(eventsManagerPlayerRewards,
                  [&gone](const std::shared_ptr<PlayerReward>& held) { return *held == gone; });
}

bool EventsManager::HasClaimedReward(std::string_view guid) const {
    // This guid marks a reward that was claimed on the server but still has ids to grant. Many
    // rewards can carry it, so it must never count as claimed, or DropClaimedFromFront would throw
    // away prizes not yet handed out.
    if (guid == PlayerReward::ClaimedServerRewardGuid) {
        return false;
    }
    return std::ranges::find(recentlyClaimedRewards, guid) != recentlyClaimedRewards.end();
}

void EventsManager::OnGetPlayerRewards(const std::vector<std::shared_ptr<PlayerReward>>& rewards, bool bFromServer) {
    // Until the old tutorial is finished a delivery is ignored whole: nothing is queued, renamed
    // or saved.
    if (!old_tutorial_state::IsFinished()) {
        return;
    }
    bool changed = false;
    for (const std::shared_ptr<PlayerReward>& reward : rewards) {
        // The claimed check keeps out a reward that an older reply or save still lists after its
        // claim was settled.
        if (!reward || HasClaimedReward(reward->guid) || !CanBeQueued(*reward)) {
            continue;
        }
        // The prize window lists what the server holds, and Claim all claims only that: a claim that named the copy
        // would be refused whole, paying nothing.
        if (bFromServer && DropCopiesOfServerReward(eventsManagerPlayerRewards, *reward)) {
            changed = true;
        }
        // A reward that is already queued is replaced only by the server's version; one from
        // another source leaves the queued record as it is. This way a delivery of the same reward
        // twice gives one entry.
        const auto queued = FindEqual(eventsManagerPlayerRewards, *reward);
        if (queued == eventsManagerPlayerRewards.end()) {
            eventsManagerPlayerRewards.push_back(reward);
            changed = true;
        } else if (bFromServer) {
            // The server's copy, in the queue's own record: the prize window and its grouped list hold that record.
            **queued = PlayerReward(*reward);
            changed = true;
        }
    }
    UpdateLeaderboardNameReplacementStrings();
    // Saves once for the whole delivery, and only when the queue was altered.
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData(); changed && player) {
        player->SaveToSaveGame(-1, true);
    }
}

// Common start of the locally made rewards: it appends the record first and lets the caller fill
// in the rest. The returned reference points into the queue's vector and is good only until the
// queue next changes. Callers therefore use it at once or keep a reference to the reward itself,
// which does not move when the vector grows. Nothing is saved here.
std::shared_ptr<PlayerReward>& EventsManager::AppendLocalReward(std::string_view guid, std::string_view name,
                                                                std::string_view description, std::string_view kind) {
    auto reward = std::make_shared<PlayerReward>();
    reward->guid = guid;
    reward->name = name;
    reward->description = description;
    reward->leaderboardGuid = kind;
    reward->progressionReward = false;
    return eventsManagerPlayerRewards.emplace_back(std::move(reward));
}

void EventsManager::EnqueueFriendGift(std::string_view guid, std::string_view name, std::string_view description,
                                      std::string_view rewardId, std::string_view gifterGuid,
                                      std::string_view gifterName, std::string_view gifterPlayerName,
                                      std::string_view allianceName, std::string_view allianceGuid,
                                      AllianceRole allianceRole) {
    PlayerReward& reward = *AppendLocalReward(guid, name, description, PlayerReward::GiftLeaderboardGuid);
    reward.leaderboardName = LocalizationManager::Localize("UI_RewardsCache_FriendReward");
    reward.rewardIDs = {std::string(rewardId)};
    reward.gifterGuid = gifterGuid;
    reward.gifterName = gifterName;
    reward.gifterPlayerName = gifterPlayerName;
    reward.gifterAllianceName = allianceName;
    reward.gifterAllianceGuid = allianceGuid;
    reward.gifterAllianceRole = allianceRole;
}

// For a choice, choiceDisplayNames starts with the name of rewardId itself, so it must hold one
// name more than choiceIds; a shorter list makes at() throw. With reward "a", choices {"b", "c"}
// and names {"A", "B", "C"}, the ids become a, b, c beside A, B, C.
void EventsManager::EnqueueDailyReward(std::string_view guid, std::string_view name, std::string_view description,
                                       std::string_view rewardId, int day, const std::vector<std::string>& choiceIds,
                                       const std::vector<std::string>& choiceDisplayNames, bool isChoice) {
    PlayerReward& reward = *AppendLocalReward(guid, name, description, PlayerReward::DailyRewardLeaderboardGuid);
    reward.leaderboardName = LocalizationManager::Localize("UI_RewardsCache_DailyReward");
    reward.rewardIDs = {std::string(rewardId)};
    // Without a choice the display names stay empty, and the choice lists are not read.
    if (isChoice) {
        reward.displayNames.push_back(choiceDisplayNames.at(0));
        for (size_t i = 0; i < choiceIds.size(); ++i) {
            reward.rewardIDs.push_back(choiceIds[i]);
            reward.displayNames.push_back(choiceDisplayNames.at(i + 1));
        }
    }
    reward.isChoiceReward = isChoice;
    reward.dayAwarded = day;
}

void EventsManager::EnqueueVipStreakReward(int purchaseCount, const std::vector<std::string>& rewardIds) {
    // The guid is built from the count, so purchase count 3 always gives "VIPStreak_3". Once that
    // is remembered as claimed, OnGetPlayerRewards turns the same reward away. It serves as the
    // name as well.
    const std::string guid = "VIPStreak_" + std::to_string(purchaseCount);
    PlayerReward& reward = *AppendLocalReward(guid, guid, LocalizationManager::Localize("UI_VIPStreak_RewardName"),
                                              PlayerReward::VIPStreakRewardGuid);
    reward.leaderboardName = LocalizationManager::Localize("UI_VIPStreak_RewardDesc");
    reward.rewardIDs = rewardIds;
}

void EventsManager::EnqueueLocalReward(std::string_view guid, std::string_view name, std::string_view description,
                                       std::string_view rewardId) {
    // No leaderboard name is set for this kind, unlike for gifts or daily rewards.
    AppendLocalReward(guid, name, description, PlayerReward::LocalNotificationLeaderboardGuid)->rewardIDs = {
        std::string(rewardId)};
}

void EventsManager::EnqueueMaxSupportShardConversionReward(std::string_view guid, std::string_view name,
                                                           std::string_view description, std::string_view rewardId) {
    AppendLocalReward(guid, name, description, PlayerReward::MaxSupportShardConversionRewardGuid)->rewardIDs = {
        std::string(rewardId)};
}

void EventsManager::EnqueuePickReward(std::string_view guid, std::string_view name, std::string_view description,
                                      std::string_view rewardId) {
    PlayerReward& reward = *AppendLocalReward(guid, name, description, PlayerReward::PickRewardLeaderboardGuid);
    reward.leaderboardName = LocalizationManager::Localize("UI_RewardsCache_PickReward");
    reward.rewardIDs = {std::string(rewardId)};
}

void EventsManager::EnqueueBundleReward(std::string_view guid, std::string_view name, std::string_view description,
                                        std::string_view rewardId) {
    PlayerReward& reward = *AppendLocalReward(guid, name, description, PlayerReward::BundleRewardLeaderboardGuid);
    reward.leaderboardName = LocalizationManager::Localize("UI_RewardsCache_BundleReward");
    reward.rewardIDs = {std::string(rewardId)};
}

void EventsManager::EnqueueSeasonPassReward(std::string_view guid, std::string_view name, std::string_view description,
                                            std::string_view rewardId) {
    PlayerReward& reward = *AppendLocalReward(guid, name, description, PlayerReward::SeasonPassRewardGuid);
    reward.leaderboardName = LocalizationManager::Localize("UI_RewardsCache_SeasonPassReward");
    reward.rewardIDs = {std::string(rewardId)};
}

void EventsManager::EnqueueMonetizerBonusReward(int claimCount, std::vector<std::string> rewardIds) {
    // Built like the VIP streak's guid, from a count: claim 5 gives "RewardedVideo_5".
    const std::string guid = "RewardedVideo_" + std::to_string(claimCount);
    PlayerReward& reward = *AppendLocalReward(guid, guid, LocalizationManager::Localize("UI_RewardedVideo_RewardDesc"),
                                              PlayerReward::MonetizerBonusRewardGuid);
    reward.leaderboardName = LocalizationManager::Localize("UI_RewardedVideo_RewardName");
    reward.rewardIDs = std::move(rewardIds);
}

void EventsManager::EnqueueRedeemableCodeReward(std::string_view codeId) {
    const CodeRedemptionRewardBaseData* code =
        ComicManager::Data().codeRedemptionRewardBaseData.Lookup(HString::Create(codeId));
    // Stands in for a code that the catalogue does not know, so the reward is still queued, under
    // the code's own id. It must live as long as `definition`, which may refer to it.
    const CodeRedemptionRewardBaseData none;
    const CodeRedemptionRewardBaseData& definition = code ? *code : none;
    PlayerReward& reward =
        *AppendLocalReward(codeId, LocalizationManager::Localize(definition.nameLoc),
                           LocalizationManager::Localize(definition.descLoc), PlayerReward::RedeemableCode);
    reward.leaderboardName = LocalizationManager::Localize("UI_RewardsCache_RedeemableCode");
    for (const HString id : definition.rewards) {
        reward.rewardIDs.emplace_back(id.ToString());
    }
}

void EventsManager::EnqueueRetroactiveChampionRewards(std::string_view versionTag,
                                                      const std::vector<std::string>& rewardIds) {
    // One guid for each version tag, so the claimed memory can recognise the reward when it is
    // delivered again.
    const std::string guid = "RetroactiveChampionLevelReward_" + std::string(versionTag);
    AppendLocalReward(guid, guid, "", PlayerReward::RetroactiveChampionRewardGuid)->rewardIDs = rewardIds;
}

// --- Grouping.

void EventsManager::SetGroupedClaimAllPlayerRewards(std::shared_ptr<RewardList> list) {
    // The list is never left null, because the claim code dereferences it without a check. A list
    // passed in is shared, not copied: changes made by its owner show here, and clearing it here
    // empties it for the owner too.
    groupedClaimAtOnceRewards = list ? std::move(list) : std::make_shared<RewardList>();
}

void EventsManager::ClearGroupedClaimAllPlayerRewards() {
    groupedClaimAtOnceRewards->clear();
}

// --- Claims. Each request remembers what it sent; its reply settles that and nothing else.

void EventsManager::ClaimFirstReward(RewardCallback callback) {
    // A set delegate means that a single claim is still waiting to be settled. A caller who comes
    // too early, or finds the queue empty, hears false at once with a blank reward and does not
    // disturb the waiting claim.
    if (claimRewardDelegate || eventsManagerPlayerRewards.empty()) {
        callback(false, std::make_shared<PlayerReward>());
        return;
    }
    // Set before the request goes out, so that a reply finds it.
    claimRewardDelegate = callback;
    SendClaim(ClaimKind::Single, {eventsManagerPlayerRewards.front()->guid});
}

// Has its own delegate and serial, so a choice claim and a single claim can wait side by side.
// Both take the front of the queue.
void EventsManager::ClaimChoiceReward(RewardCallback callback) {
    if (claimChoiceRewardDelegate || eventsManagerPlayerRewards.empty()) {
        callback(false, std::make_shared<PlayerReward>());
        return;
    }
    claimChoiceRewardDelegate = callback;
    SendClaim(ClaimKind::Choice, {eventsManagerPlayerRewards.front()->guid});
}

void EventsManager::BulkClaimGroupedRewards(Delegate<void(bool)> callback) {
    if (bulkClaimRewardDelegate || eventsManagerPlayerRewards.empty()) {
        callback(false);
        return;
    }
    bulkClaimRewardDelegate = callback;
    std::vector<std::string> guids;
    // The guids are copied now. The window may change its list before the reply comes, and the
    // reply must settle what was sent.
    for (const std::shared_ptr<PlayerReward>& reward : *groupedClaimAtOnceRewards) {
        guids.push_back(reward->guid);
    }
    SendClaim(ClaimKind::Bulk, std::move(guids));
}

// Gives the slot that holds the serial of the awaited claim of that kind; zero means that none is
// awaited.
int& EventsManager::ClaimInFlight(ClaimKind kind) {
    switch (kind) {
        case ClaimKind::Single: return singleClaimSerial;
        case ClaimKind::Choice: return choiceClaimSerial;
        case ClaimKind::Bulk: return bulkClaimSerial;
    }
    return singleClaimSerial;
}

void EventsManager::SendClaim(ClaimKind kind, std::vector<std::string> guids) {
    // All kinds draw from one counter, so each request gets a number of its own. If claim 7 is
    // overtaken by claim 8 of the same kind, the slot holds 8, and the late reply to 7 finds no
    // match. The slot is filled before sending, so even an immediate reply is recognised.
    const int serial = ClaimInFlight(kind) = ++claimSerial;
    const auto onReply = [this, kind, serial, guids](bool success, bool refused) {
        // A reply to a request that was settled otherwise, or overtaken, settles nothing.
        if (ClaimInFlight(kind) == serial) {
            // Freed before the reply is handled, since handling it may start a new request that
            // fills the slot again.
            ClaimInFlight(kind) = 0;
            OnClaimReply(kind, guids, success, refused);
        }
    };
    Deref(GameClient::GetInstance()).ClaimRewards(guids, Delegate<void(bool, bool)>(this, onReply));
}

void EventsManager::OnClaimReply(ClaimKind kind, const std::vector<std::string>& sentGuids, bool success,
                                 bool refused) {
    // The server refuses a claim of several whole when it holds one of its rewards no more: each one that it holds is
    // still paid.
    if (kind == ClaimKind::Bulk && refused && sentGuids.size() > 1) {
        // The bulk delegate stays set while the claims go out one by one, so
        // BulkClaimGroupedRewards turns away a new bulk claim until SettleBulk has answered this
        // one.
        bulkClaimSerial = 0;
        ClaimEachOfBulk(sentGuids);
        return;
    }
    // The server did not take the claim: the player hears of it, as of a purchase that failed, and the prize stays to
    // be claimed again.
    if (!success) {
        UIManager::TriggerTransition(UITrigger::kClaimFailedError);
    }
    switch (kind) {
        case ClaimKind::Single:
            singleClaimSerial = 0;
            SettleSingle(success, sentGuids.at(0));
            return;
        case ClaimKind::Choice:
            choiceClaimSerial = 0;
            SettleChoice(success, sentGuids.at(0));
            return;
        case ClaimKind::Bulk: {
            bulkClaimSerial = 0;
            // Settle what was sent, even if the popup has changed its list meanwhile.
            RewardList claimed;
            for (const std::string& guid : sentGuids) {
                // A bare record with just the guid is enough, as SettleBulk finally clears the
                // queue by guid.
                auto reward = std::make_shared<PlayerReward>();
                reward->guid = guid;
                claimed.push_back(std::move(reward));
            }
            SettleBulk(success, claimed);
            return;
        }
    }
}

// Sends one request for each guid and settles once, after the last answer. For A, B and C with B
// refused, the count goes from 3 to 0, B leaves the window's list but stays in the queue, and
// SettleBulk gets A and C with success.
void EventsManager::ClaimEachOfBulk(const std::vector<std::string>& guids) {
    struct Answers {
        size_t awaited = 0;
        RewardList taken;
        std::vector<std::string> refused;
    };
    // The count is full before the first request leaves; counted up in the loop, an early reply
    // could bring it to zero and settle too soon. The replies share the record, which lives as
    // long as one of them holds it.
    const auto answers = std::make_shared<Answers>(Answers{.awaited = guids.size()});
    // All the requests share one serial, so a single change of the slot silences the replies still
    // to come.
    const int serial = bulkClaimSerial = ++claimSerial;
    for (const std::string& guid : guids) {
        const auto onReply = [this, serial, answers, guid](bool success, bool /*refused*/) {
            if (bulkClaimSerial != serial) {
                return;
            }
            if (success) {
                auto reward = std::make_shared<PlayerReward>();
                reward->guid = guid;
                answers->taken.push_back(std::move(reward));
            } else {
                // Every failure lands here, whatever its cause, since the reply's second flag is
                // not read.
                answers->refused.push_back(guid);
            }
            if (--answers->awaited > 0) {
                return;
            }
            bulkClaimSerial = 0;
            // The window pays what its list holds: once some are taken, the refused ones leave it, and wait in the
            // queue. With none taken the list stays, to be claimed again.
            if (!answers->taken.empty()) {
                std::erase_if(*groupedClaimAtOnceRewards, [&](const std::shared_ptr<PlayerReward>& listed) {
                    return std::ranges::find(answers->refused, listed->guid) != answers->refused.end();
                });
            }
            // A prize asked for and not paid is told of, as a whole claim that failed is: at once when the window stays
            // on its list, else once it opens again on the prizes left.
            if (!answers->refused.empty() && answers->taken.empty()) {
                UIManager::TriggerTransition(UITrigger::kClaimFailedError);
            }
            // Set before SettleBulk, so that its callback already sees the value. It is true only
            // for a mixed result: when all were refused, the error has just been shown.
            unpaidClaimToTell = !answers->refused.empty() && !answers->taken.empty();
            // One prize taken is enough to report success.
            SettleBulk(!answers->taken.empty(), answers->taken);
        };
        Deref(GameClient::GetInstance()).ClaimRewards({guid}, Delegate<void(bool, bool)>(this, onReply));
    }
}

// Called without a server reply, so there is no guid to look up and the front of the queue is
// settled.
void EventsManager::OnClaimSingleReward(bool success) {
    SettleSingle(success, std::nullopt);
}

void EventsManager::OnClaimChoiceReward(bool success) {
    SettleChoice(success, std::nullopt);
}

// Settles what the window's list holds now, where a server reply settles the guids that it sent.
// The copy is a snapshot of that list.
void EventsManager::OnBulkClaimGroupedRewards(bool success) {
    SettleBulk(success, RewardList(*groupedClaimAtOnceRewards));
}

// Hands out one id for each call. A reward G with ids a, b, c first gives a copy with all three,
// while the queued record takes the claimed guid and keeps b, c. The next two calls give copies
// with b, c and then c, and the last one erases the record. The callback gets null on failure, and
// also on success when the reward was no longer in the queue.
void EventsManager::SettleSingle(bool success, std::optional<std::string> sentGuid) {
    std::shared_ptr<PlayerReward> copy;
    if (success) {
        const auto claimed = ClaimedReward(eventsManagerPlayerRewards, sentGuid);
        if (claimed != eventsManagerPlayerRewards.end()) {
            // Holds the record itself, so the changes below reach the queue and everyone else who
            // shares the record.
            const std::shared_ptr<PlayerReward> reward = *claimed;
            // Taken before the record changes, so the callback still sees the real guid and the
            // granted id at the front.
            copy = std::make_shared<PlayerReward>(*reward);
            // A reward with no ids has nothing left to grant either.
            if (copy->rewardIDs.size() <= 1) {
                eventsManagerPlayerRewards.erase(claimed);
            } else {
                // The popup grants the other ids one by one, without asking the server again.
                if (!reward->guid.empty()) {
                    // The real guid is about to be remembered as claimed; if the record kept it,
                    // DropClaimedFromFront would remove it with its remaining ids.
                    reward->guid = PlayerReward::ClaimedServerRewardGuid;
                }
                reward->rewardIDs.erase(reward->rewardIDs.begin());
            }
            // On the later steps the real guid is already remembered, and the shared claimed guid
            // must not enter the memory.
            if (copy->guid != PlayerReward::ClaimedServerRewardGuid) {
                RememberClaimed(copy->guid);
            }
        } else if (sentGuid) {
            // Already gone from the queue: it must still not come back.
            RememberClaimed(*sentGuid);
        }
        // Dropping comes before trimming: a guid trimmed away first would no longer be recognised
        // at the front.
        DropClaimedFromFront();
        TrimClaimedMemory();
    }
    // The delegate is emptied before the call, so that the callback can start the next claim. Were
    // it still set, ClaimFirstReward would answer false.
    const RewardCallback callback = std::exchange(claimRewardDelegate, {});
    callback(success, copy);
}

// Unlike SettleSingle, takes the whole reward off the queue at once, however many ids it lists.
// The callback gets the removed record, or null when the claim failed or the reward was gone.
void EventsManager::SettleChoice(bool success, std::optional<std::string> sentGuid) {
    std::shared_ptr<PlayerReward> removed;
    if (success) {
        const auto claimed = ClaimedReward(eventsManagerPlayerRewards, sentGuid);
        if (claimed != eventsManagerPlayerRewards.end()) {
            removed = *claimed;
            eventsManagerPlayerRewards.erase(claimed);
            if (removed->guid != PlayerReward::ClaimedServerRewardGuid) {
                RememberClaimed(removed->guid);
            }
        } else if (sentGuid) {
            // Gone from the queue already, but a late delivery may still list it, so its guid is
            // remembered all the same.
            RememberClaimed(*sentGuid);
        }
        DropClaimedFromFront();
        TrimClaimedMemory();
    }
    // Emptied first, as in SettleSingle, so the callback may claim again.
    const RewardCallback callback = std::exchange(claimChoiceRewardDelegate, {});
    callback(success, removed);
}

void EventsManager::SettleBulk(bool success, const RewardList& claimed) {
    if (success) {
        for (const std::shared_ptr<PlayerReward>& reward : claimed) {
            // The records of a server reply carry only a guid, so this match may miss; the sweep
            // after the loop then removes them by guid. For the window's own records, this match
            // also takes out those with the claimed guid, which the sweep leaves alone.
            const auto queued = FindEqual(eventsManagerPlayerRewards, *reward);
            if (queued != eventsManagerPlayerRewards.end()) {
                eventsManagerPlayerRewards.erase(queued);
            }
            if (reward->guid != PlayerReward::ClaimedServerRewardGuid) {
                RememberClaimed(reward->guid);
            }
        }
        // Looks through the whole queue, not only its front, because a bulk claim can settle
        // rewards anywhere in it. It must run before the trim, or a claim larger than the memory
        // would leave its oldest guids queued.
        std::erase_if(eventsManagerPlayerRewards,
                      [this](const std::shared_ptr<PlayerReward>& held) { return HasClaimedReward(held->guid); });
    }
    TrimClaimedMemory();
    // A failed claim leaves the queue as it was, but the delegate is still released and told, or
    // no bulk claim could start again.
    const Delegate<void(bool)> callback = std::exchange(bulkClaimRewardDelegate, {});
    callback(success);
}

// Newest at the back, which is the order that TrimClaimedMemory relies on.
void EventsManager::RememberClaimed(const std::string& guid) {
    recentlyClaimedRewards.push_back(guid);
}

// Stops at the first reward not yet claimed; a claimed one behind it waits until it reaches the
// front at a later settlement.
void EventsManager::DropClaimedFromFront() {
    while (!eventsManagerPlayerRewards.empty() && HasClaimedReward(eventsManagerPlayerRewards.front()->guid)) {
        eventsManagerPlayerRewards.erase(eventsManagerPlayerRewards.begin());
    }
}

// Forgets the oldest guids first. With a limit of 3, the memory a, b, c, d, e becomes c, d, e, and
// a delivery that still lists a would be queued again.
void EventsManager::TrimClaimedMemory() {
    while (recentlyClaimedRewards.size() > static_cast<size_t>(MaxRewardGuidsToDedupe)) {
        recentlyClaimedRewards.erase(recentlyClaimedRewards.begin());
    }
}

}  // namespace tsr
