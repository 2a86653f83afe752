#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/time/date_time.h"

namespace tsr {

class PseudoRandom;

// A bundle that was bought, known by its id and the end of its offer.
struct PurchasedBundle {
    bool operator==(const PurchasedBundle&) const = default;

    std::string bundleID;
    DateTime endTime;
};

// When the player saw and bought one bundle. The earliest date means never.
struct StoreBundlePlayerData {
    // Stamps the time when it turns a presentation on that was off, or had no time yet, or a time still to come, which
    // a calendar moved back leaves: a window that began ahead of now would last far beyond its length.
    void SetPresentationEnabled(bool enabled, DateTime now) {
        if (enabled &&
            (!presentationWasEnabled || lastPresentationEnabled == DateTime() || now < lastPresentationEnabled)) {
            lastPresentationEnabled = now;
        }
        presentationWasEnabled = enabled;
    }
    bool GetPresentationEnabled() const { return presentationWasEnabled; }
    DateTime GetLastPresentationEnabled() const { return lastPresentationEnabled; }

    // A purchase at `now`, which becomes the last. The one before it stays among the earlier purchases whichever came
    // first by the calendar: a purchase made with the clock ahead keeps its turn bought for when the turn comes,
    // though a purchase at the right time followed it. Those later than `now` are all kept, and the newest few others.
    void AddPurchase(DateTime now);
    // Whether any purchase kept, the last or an earlier one, meets `test`.
    bool AnyPurchase(const std::function<bool(DateTime)>& test) const;

    DateTime firstSeenAt;
    DateTime lastSeenAt;
    DateTime lastPurchasedAt;
    std::vector<DateTime> earlierPurchases;
    bool presentationWasEnabled = false;
    DateTime lastPresentationEnabled;
};

// The daily bundle that was picked for this player.
struct TargetedDailyBundleRecord {
    DateTime endTime;
    DateTime startTime;
    int delay = 0;
    std::string chosenComicId;
};

// A saved generator, whose draws go on after a restart until it expires.
struct TimedPseudoRandom {
    std::shared_ptr<PseudoRandom> random;
    DateTime expiresAt;
};

// Counts the packs opened toward a guaranteed jackpot.
struct ComicPackPityCounter {
    DateTime expiresAt;
    int counter = 0;
    int target = 0;  // 0 until it has been rolled.
};

// The player's own box of one vault offer.
struct VaultInstance {
    bool ShouldDelete(DateTime now) const { return expiresAt < now; }

    int totalDraws = 0;
    std::string vaultIdentifier;
    int claimedComics = 0;
    std::vector<std::string> comics;
    std::vector<bool> claimedList;  // One for each comic.
    DateTime expiresAt;
    DateTime startsAt;  // The start of the offer's window that the box belongs to.
};

// What a store pool drew for each bundle in one turn of its timer, named by the moment of that turn's refresh. A turn
// that the clock has left keeps it for a clock put back into it, and a turn ahead of the clock (drawn while it stood
// ahead) keeps it until the turn comes.
struct StorePoolTurn {
    DateTime refreshed;
    SerializableDictionary<std::string, std::vector<std::string>> draws;
};

}  // namespace tsr

template <>
struct std::hash<tsr::PurchasedBundle> {
    size_t operator()(const tsr::PurchasedBundle& record) const noexcept {
        return std::hash<std::string>()(record.bundleID);
    }
};
