/*
 * Keeps the saved side of the store: random streams for offers, pool draws, vault boxes, bundle
 * history and the targeted daily bundle. Streams are found by a string id, made on first need and
 * then advanced by each roll, so the order of rolls matters. Draws, boxes and daily records belong
 * to a time window; when the clock moves to another window they are set aside and can be brought
 * back if it returns. Nothing here saves the player by itself.
 */
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/server_time.h"
#include "core/collections/period_records.h"
#include "core/dictionary/remove_where.h"
#include "engine/crypto/digest.h"
#include "engine/scene/clock.h"
#include "save/player_data.h"
#include "save/player_store.h"

namespace tsr {
namespace {

// Enough ended windows of the vaults that a clock set a year ahead and put right finds the running window's box.
constexpr size_t kKeptEndedVaultWindows = 16;

uint64_t BigEndianWord(const std::array<uint8_t, 16>& digest, size_t first) {
    // Reads eight bytes with the first as the highest, so 01 02 followed by six zero bytes gives
    // 0x0102000000000000. The start must be 8 or less to stay inside the digest.
    uint64_t word = 0;
    for (size_t index = first; index < first + 8; ++index) {
        word = word << 8 | digest[index];
    }
    return word;
}

std::string VaultStreamId(std::string_view vaultId) {
    // The constant serves as the format string itself, so it decides where the id lands. Seeding
    // and rolling both build the name here; a different spelling would reach a different stream.
    return fmt::format(fmt::runtime(PlayerData::kVaultRandomGeneratorLookupPrefix), vaultId);
}

std::string PoolStreamId(std::string_view poolId) {
    return fmt::format(fmt::runtime(PlayerData::kStorePoolRandomGeneratorLookupPrefix), poolId);
}

DateTime DefaultStreamExpiry() {
    return server_time::Now().AddDays(PlayerData::kRandomGeneratorDefaultExpirationPeriodInDays);
}

}  // namespace

bool PlayerData::CanSeedOffers() const {
    // Deterministic seeds hash the public id. Seeding before it has arrived would fix a stream to
    // an empty id, and an existing stream is not seeded again.
    return isLoaded && (!GameSettingsManager::settings().GetDeterministicSeedingEnabled() || !publicGUID.empty());
}

void PlayerData::TrySeedOffers() {
    if (!CanSeedOffers()) {
        return;
    }
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        packs->RefreshTimedOffers();
    }
    PlayerStore& store = PlayerStore::Get();
    store.RefreshAvailableVaultOffers();
    store.SeedStorePools();
}

// An existing stream is never reseeded: draws must repeat on every device of the player.
bool PlayerData::SeedById(const std::string& id, DateTime expiresAt) {
    // An entry without a generator counts as missing and is replaced below.
    if (TimedPseudoRandom* stream = randomSeeds.Lookup(id); stream && stream->random) {
        // The expiry can only move later: a stream kept to day 10 and asked for until day 3 stays
        // until day 10.
        stream->expiresAt = std::max(stream->expiresAt, expiresAt);
        return false;
    }
    TimedPseudoRandom stream{std::make_shared<PseudoRandom>(), expiresAt};
    // A fixed seed holds over the player's own, whose public id a new player gets from the server at random.
    if (fixedStreamSeed) {
        // The text hashed is the id followed directly by the fixed seed, so the id "a" with seed 7
        // hashes "a7". Neither time nor player enters into it.
        const std::array<uint8_t, 16> digest = engine::Md5(AsBytes(fmt::format("{}{}", id, *fixedStreamSeed)));
        stream.random->seed = {BigEndianWord(digest, 0), BigEndianWord(digest, 8)};
    } else if (GameSettingsManager::settings().GetDeterministicSeedingEnabled()) {
        stream.random->seed = GenerateInitialSeedForPlayerAndId(id);
    } else {
        // Without deterministic seeding the clock's ticks are the seed, so another device draws
        // differently.
        stream.random->seed = PseudoRandomSeed::FromTicks(Clock::UtcNow().Ticks());
    }
    randomSeeds.Overwrite(id, std::move(stream));
    return true;
}

// The MD5 of the id, the index of the current period and the public id.
PseudoRandomSeed PlayerData::GenerateInitialSeedForPlayerAndId(std::string_view id) const {
    const int64_t now = server_time::Now().ToUnixSeconds();
    // Hours become seconds in unsigned arithmetic, where a huge setting wraps instead of being
    // undefined: 24 hours give 86400.
    const auto period = static_cast<int32_t>(
        static_cast<uint32_t>(GameSettingsManager::settings().GetDeterministicSeedPeriodInHours()) * 3600u);
    // At second 1000000 with a period of 86400 the index is 11, and it stays so until second
    // 1036800. A period of zero gives index 0 for good, so the seed no longer depends on time.
    const int64_t periodIndex = period == 0 ? 0 : now / period;
    const std::string text = fmt::format("{}{}{}", id, periodIndex, publicGUID);
    const std::array<uint8_t, 16> digest = engine::Md5(AsBytes(text));
    // The two halves of the 16 byte digest become the two words of the seed.
    return {BigEndianWord(digest, 0), BigEndianWord(digest, 8)};
}

// A missing stream is made with the usual expiry; an existing one keeps its own.
PseudoRandom& PlayerData::GetRandomGeneratorById(const std::string& id) {
    if (const TimedPseudoRandom* stream = randomSeeds.Lookup(id); !stream || !stream->random) {
        SeedById(id, DefaultStreamExpiry());
    }
    // The generator exists by now, either found above or just seeded. It is returned by reference
    // so that a roll advances the stored stream instead of a copy.
    return *randomSeeds.GetOrAdd(id).random;
}

bool PlayerData::SeedVault(std::string_view vaultId, DateTime expiresAt) {
    return SeedById(VaultStreamId(vaultId), expiresAt);
}

bool PlayerData::SeedComicSet(std::string_view comicSetId, DateTime expiresAt) {
    // Comic sets use their bare id as the stream name, unlike vaults and pools.
    return SeedById(std::string(comicSetId), expiresAt);
}

bool PlayerData::SeedStorePool(std::string_view poolId) {
    // The expiry is counted from now, so seeding a pool again extends the life of its stream
    // without changing its seed.
    return SeedById(PoolStreamId(poolId), DefaultStreamExpiry());
}

uint32_t PlayerData::RollForStorePool(std::string_view poolId, uint32_t bound) {
    return GetRandomGeneratorById(PoolStreamId(poolId)).UniformRandomUInt32n(bound);
}

float PlayerData::RollForVault(std::string_view vaultId) {
    return GetRandomGeneratorById(VaultStreamId(vaultId)).UniformRandomFloat32();
}

float PlayerData::RollForComicSet(std::string_view comicSetId) {
    return GetRandomGeneratorById(std::string(comicSetId)).UniformRandomFloat32();
}

std::vector<std::string> PlayerData::GetAllPoolDraws(std::string_view poolId) const {
    std::vector<std::string> all;
    if (const auto* pool = storePoolDrawData.Lookup(poolId)) {
        for (const std::vector<std::string>& draws : pool->Values()) {
            // The draws of all bundles are joined into one list, and a comic drawn for two bundles
            // appears twice.
            all.insert(all.end(), draws.begin(), draws.end());
        }
    }
    return all;
}

bool PlayerData::TryGetPoolDrawData(std::string_view poolId, std::string_view bundleId,
                                    std::vector<std::string>& draws) const {
    const auto* pool = storePoolDrawData.Lookup(poolId);
    const std::vector<std::string>* stored = pool ? pool->Lookup(bundleId) : nullptr;
    // The caller's list is emptied on a miss. A stored but empty list still returns true, which
    // tells "drawn nothing" from "not drawn".
    draws = stored ? *stored : std::vector<std::string>();
    return stored != nullptr;
}

void PlayerData::SavePoolDraws(std::string_view poolId, std::string_view bundleId, std::vector<std::string> draws) {
    storePoolDrawData.GetOrAdd(poolId).Overwrite(bundleId, std::move(draws));
}

void PlayerData::ClearDrawDataForPool(std::string_view poolId) {
    if (auto* pool = storePoolDrawData.Lookup(poolId)) {
        // The pool's entry stays, now empty, so GetStorePools still lists it.
        pool->Clear();
    }
}

void PlayerData::TurnStorePool(std::string_view poolId, DateTime now,
                               const std::function<bool(DateTime)>& isRunningTurn) {
    constexpr size_t kEndedTurnsKept = 4;
    // Moves a pool to the turn the clock now stands in. Say draws A were made at time 100 and the
    // clock reaches 200: A goes aside under 100 and the pool starts empty at 200. If the clock is
    // put back into the turn of 100, the draws of 200 go aside and A returns with its old refresh
    // time.
    std::vector<StorePoolTurn>& turns = storePoolOtherTurns.GetOrAdd(poolId);
    const DateTime last = storePoolRefreshTimes[poolId];
    auto* draws = storePoolDrawData.Lookup(poolId);
    // Draws without a refresh time cannot be matched to a turn later, and empty ones are not worth
    // keeping.
    if (draws && last != DateTime() && !draws->IsEmpty()) {
        // Drops an older copy with the same refresh time, so a turn is held once.
        std::erase_if(turns, [&](const StorePoolTurn& turn) { return turn.refreshed == last; });
        turns.push_back({.refreshed = last, .draws = std::move(*draws)});
    }
    if (draws) {
        // The draws may have been moved out above, which leaves the dictionary in an unspecified
        // state until it is cleared.
        draws->Clear();
    }
    // Stands as the refresh time unless a turn kept aside proves to be the running one.
    storePoolRefreshTimes.Overwrite(poolId, now);
    // The turn just set aside is searched too, so draws whose turn is still running come straight
    // back.
    const auto kept =
        std::ranges::find_if(turns, [&](const StorePoolTurn& turn) { return isRunningTurn(turn.refreshed); });
    if (kept != turns.end()) {
        storePoolRefreshTimes.Overwrite(poolId, kept->refreshed);
        storePoolDrawData.Overwrite(poolId, std::move(kept->draws));
        // The turn is current again and must not stay in the list as well.
        turns.erase(kept);
    }
    KeepNewestEndedPeriods(turns, kEndedTurnsKept, now, [](const StorePoolTurn& turn) { return turn.refreshed; });
    // GetOrAdd made an entry even if nothing was set aside. After the removal the reference to the
    // list is dead.
    if (turns.empty()) {
        storePoolOtherTurns.Remove(poolId);
    }
}

DateTime PlayerData::GetLastPoolRefresh(std::string_view poolId) const {
    return storePoolRefreshTimes[poolId];
}

std::vector<std::string> PlayerData::GetStorePools() const {
    std::vector<std::string> pools;
    for (const std::string& poolId : storePoolDrawData.Keys()) {
        pools.push_back(poolId);
    }
    return pools;
}

// An expired state stays stored; it only reads as missing.
// The box of the window that the clock stands in: a box of a window that has ended, or of one that has not begun
// (drawn while the clock stood ahead), is not the running window's.
bool PlayerData::GetVaultInstance(std::string_view vaultId, VaultInstance& vault) const {
    const DateTime now = server_time::Now();
    // The start is included: a box that starts exactly now is running.
    const auto runs = [&](const VaultInstance& box) { return box.startsAt <= now && !box.ShouldDelete(now); };
    const VaultInstance* stored = vaultInstances.Lookup(vaultId);
    if (stored && runs(*stored)) {
        vault = *stored;
        return true;
    }
    // The main slot may hold a box of another window while the running one waits here.
    for (const VaultInstance& box : otherVaultWindows) {
        if (box.vaultIdentifier == vaultId && runs(box)) {
            vault = box;
            return true;
        }
    }
    // A miss resets the caller's box, so no old contents are left in it.
    vault = {};
    return false;
}

// A box of another window of the offer goes aside, kept for its window.
void PlayerData::SetVaultInstance(const VaultInstance& vault) {
    // A window is told by vault and end time alone; a different start does not make it another
    // window.
    const auto sameWindow = [](const VaultInstance& a, const VaultInstance& b) {
        return a.vaultIdentifier == b.vaultIdentifier && a.expiresAt == b.expiresAt;
    };
    if (const VaultInstance* stored = vaultInstances.Lookup(vault.vaultIdentifier);
        stored && !sameWindow(*stored, vault)) {
        // Replaces an earlier copy of the same window, so repeated switching does not pile up
        // boxes.
        std::erase_if(otherVaultWindows, [&](const VaultInstance& box) { return sameWindow(box, *stored); });
        otherVaultWindows.push_back(*stored);
    }
    // The box being stored may have waited aside; its old copy goes, so the window is not held in
    // two places.
    std::erase_if(otherVaultWindows, [&](const VaultInstance& box) { return sameWindow(box, vault); });
    vaultInstances.Overwrite(vault.vaultIdentifier, vault);
    PruneVaultWindows();
}

void PlayerData::PruneVaultWindows() {
    const DateTime now = server_time::Now();
    std::vector<DateTime> ends;
    for (const VaultInstance& box : vaultInstances.Values()) {
        ends.push_back(box.expiresAt);
    }
    for (const VaultInstance& box : otherVaultWindows) {
        ends.push_back(box.expiresAt);
    }
    // The ends of both collections are judged in one list, so the limit is shared by all vaults
    // instead of counting per vault. The resulting test sees only an end time, so boxes that end
    // together are kept or dropped together.
    const auto drops = EndedPeriodsBeyond(std::move(ends), kKeptEndedVaultWindows, now);
    RemoveWhere(vaultInstances, [&](const auto&, const VaultInstance& box) { return drops(box.expiresAt); });
    std::erase_if(otherVaultWindows, [&](const VaultInstance& box) { return drops(box.expiresAt); });
}

void PlayerData::ReportStoreBundleShown(std::string_view bundleId) {
    const DateTime now = server_time::Now();
    StoreBundlePlayerData data;
    // A first sighting later than now comes from a clock that stood ahead and is pulled back to
    // the present.
    if (!TryGetStoreBundlePlayerData(bundleId, data) || now < data.firstSeenAt) {
        data.firstSeenAt = now;
    }
    data.SetPresentationEnabled(true, now);
    data.lastSeenAt = now;
    storeBundleData.Overwrite(bundleId, data);
}

void PlayerData::ReportStoreBundlePurchased(std::string_view bundleId, std::string_view bucket) {
    const DateTime now = server_time::Now();
    // Goes first so that the entry has its sighting times before the purchase is added, even for a
    // bundle not reported as shown before.
    ReportStoreBundleShown(bundleId);
    storeBundleData.GetOrAdd(bundleId).AddPurchase(now);
    // A bundle without a bucket leaves no bucket purchase time.
    if (!bucket.empty()) {
        storeBundleBucketPurchaseTimestamps.Overwrite(bucket, now);
    }
}

bool PlayerData::TryGetStoreBundlePlayerData(std::string_view bundleId, StoreBundlePlayerData& data) const {
    return storeBundleData.TryGetValue(bundleId, data);
}

bool PlayerData::IsStoreBundlePresentationEnabled(std::string_view bundleId) const {
    const StoreBundlePlayerData* data = storeBundleData.Lookup(bundleId);
    // A bundle with no record counts as not enabled.
    return data && data->GetPresentationEnabled();
}

bool PlayerData::GetLastPurchaseTimeForPresentationBucket(std::string_view bucket, DateTime& time) const {
    return storeBundleBucketPurchaseTimestamps.TryGetValue(bucket, time);
}

bool PlayerData::PlayerDaysRangeAppliesToPlayer(int minimum, int maximum) const {
    // Both ends are included, and a bound of zero or less sets no limit: 3 to 7 takes in days 3
    // and 7, while 0 to 7 takes in day 1.
    return !(minimum > 0 && totalUniqueDaysSignedIn < minimum) && !(maximum > 0 && totalUniqueDaysSignedIn > maximum);
}

void PlayerData::SetTargetedDailyBundleRecord(std::string_view chosenComicId, DateTime startTime, DateTime endTime,
                                              int delay) {
    // A record of a later window, made with the clock ahead, waits for its window beside this one's.
    if (currentTargetedDailyBundle.startTime >= endTime) {
        laterTargetedDailyBundle = currentTargetedDailyBundle;
    }
    currentTargetedDailyBundle = {
        .endTime = endTime, .startTime = startTime, .delay = delay, .chosenComicId = std::string(chosenComicId)};
}

bool PlayerData::TakeTargetedDailyBundleRecordFor(DateTime startTime, DateTime endTime,
                                                  TargetedDailyBundleRecord& record) {
    const auto isOf = [&](const TargetedDailyBundleRecord& kept) {
        return kept.startTime == startTime && kept.endTime == endTime;
    };
    // The waiting record replaces the current one only if its window matches exactly and the
    // current one's does not. The exchange leaves its place empty.
    if (!isOf(currentTargetedDailyBundle) && isOf(laterTargetedDailyBundle)) {
        currentTargetedDailyBundle = std::exchange(laterTargetedDailyBundle, {});
    }
    // The record is filled in either case; the return value tells whether it belongs to the window
    // asked for.
    record = currentTargetedDailyBundle;
    return isOf(record);
}

#if TSR_DEVELOPER
namespace {

DateTime TimeAgo(int daysAgo, int hoursAgo) {
    return server_time::Now().AddDays(-daysAgo).AddHours(-hoursAgo);
}

}  // namespace

void PlayerData::SetStorePoolDrawComic(std::string_view poolId, std::string_view bundleId, std::string_view comicId) {
    // A fresh dictionary replaces the pool's draws, so those of its other bundles go too.
    SerializableDictionary<std::string, std::vector<std::string>> pool;
    pool.Overwrite(bundleId, {std::string(comicId)});
    storePoolDrawData.Overwrite(poolId, std::move(pool));
}

void PlayerData::ResetStoreBundleData() {
    storeBundleData.Clear();
    storeBundleBucketPurchaseTimestamps.Clear();
}

void PlayerData::SetStoreBundleFirstSeen(std::string_view bundleId, int daysAgo, int hoursAgo) {
    const DateTime time = TimeAgo(daysAgo, hoursAgo);
    // A known bundle has this one time changed. An unknown one gets a new record with both
    // sighting times set alike.
    if (StoreBundlePlayerData* data = storeBundleData.Lookup(bundleId)) {
        data->firstSeenAt = time;
    } else {
        storeBundleData.Overwrite(bundleId, {.firstSeenAt = time, .lastSeenAt = time});
    }
}

void PlayerData::SetStoreBundleLastSeen(std::string_view bundleId, int daysAgo, int hoursAgo) {
    const DateTime time = TimeAgo(daysAgo, hoursAgo);
    if (StoreBundlePlayerData* data = storeBundleData.Lookup(bundleId)) {
        data->lastSeenAt = time;
    } else {
        storeBundleData.Overwrite(bundleId, {.firstSeenAt = time, .lastSeenAt = time});
    }
}

void PlayerData::SetStoreBundleLastPurchased(std::string_view bundleId, int daysAgo, int hoursAgo) {
    const DateTime time = TimeAgo(daysAgo, hoursAgo);
    if (StoreBundlePlayerData* data = storeBundleData.Lookup(bundleId)) {
        // Writes the time directly instead of going through AddPurchase, so no purchase is added.
        data->lastPurchasedAt = time;
    } else {
        storeBundleData.Overwrite(bundleId, {.firstSeenAt = time, .lastSeenAt = time, .lastPurchasedAt = time});
    }
}

void PlayerData::SetStoreBundleLastPresentationEnabled(std::string_view bundleId, int daysAgo, int hoursAgo) {
    // Changes the time alone and leaves the enabled flag as it was.
    storeBundleData.GetOrAdd(bundleId).lastPresentationEnabled = TimeAgo(daysAgo, hoursAgo);
}

void PlayerData::SetStoreBundlePresentationEnabled(std::string_view bundleId, bool enabled, int daysAgo, int hoursAgo) {
    storeBundleData.GetOrAdd(bundleId).SetPresentationEnabled(enabled, TimeAgo(daysAgo, hoursAgo));
}
#endif

}  // namespace tsr
