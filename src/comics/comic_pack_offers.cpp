/*
 * Decides which comic offers are active, seeds the streams their packs draw from, and lists what
 * the store may show. SetComicPackOffers stores the server's choices and windows, then runs
 * RefreshTimedOffers, which rebuilds activeOffers from the content, the tutorial state, the
 * player's tokens and those windows. RefreshAllAvailableOffers reads activeOffers, so it has to
 * run after that refresh to see its result. Seeding needs a loaded player: without one, offers
 * still become active but no stream is made.
 */
#include <string>

#include "comics/comic_game_state.h"
#include "comics/comic_holders.h"
#include "comics/comic_missions.h"
#include "comics/comic_owner.h"
#include "comics/comic_pack_manager.h"
#include "comics/old_tutorial_state.h"
#include "content/records/kelm_feature.h"
#include "content/server_time.h"
#include "content/settings_player.h"
#include "heroes/hero_owner.h"

namespace tsr {
namespace {

// Streams of a window's offer outlast the window by this much.
constexpr double kSeedHoursAfterWindow = 8;
// An offer activated without a window has no end to count from, so its streams last this long from
// the server's present time.
constexpr double kDefaultSeedDays = 30;

// Null until both the player and the hero roster are there. Callers take null as "no tokens and
// nothing to seed", not as an error.
ComicOwner* LoadedPlayer() {
    ComicOwner* player = ComicOwner::Find();
    return player && HeroOwner::Current().IsLoaded() ? player : nullptr;
}

// Counts are not added up across packs: with `atLeast` 2, two packs holding one token each answer
// false. A pack missing from the table counts as holding none.
bool HoldsTokenOf(const SerializableDictionary<std::string, int64_t>& tokens, const ComicPackOffer& offer,
                  int64_t atLeast) {
    for (const HString pack : offer.packIDs) {
        if (const int64_t* count = tokens.Lookup(pack.ToString()); count && *count >= atLeast) {
            return true;
        }
    }
    return false;
}

// Answers a reference so that the refresh can clear the stored id. Without a game state it lends a
// static string, emptied on each call so that nothing written to it lasts.
std::string& StoreOfferID() {
    static std::string none;
    ComicGameState* state = ComicGameState::GetInstance();
    return state ? state->comicStoreOfferID : none = {};
}

}  // namespace

std::string ComicPackManager::GetOfferIDForCurrentMission() const {
    const ComicGameState* state = ComicGameState::GetInstance();
    if (!state || state->gameBoardMission.empty()) {
        return {};
    }
    const std::optional<comic_missions::MissionFacts> mission = comic_missions::Find(state->gameBoardMission);
    return mission ? mission->associatedComicPackOfferOverride : std::string();
}

void ComicPackManager::SetComicPackOffers(const ComicPackOffersInfo& offers) {
    auto& store = const_cast<ComicStoreData&>(Data());
    store.defaultOffer = HString::Create(offers.defaultOffer);
    for (const auto& [chapter, offer] : offers.offerForChapter) {
        // Chapters are overwritten one by one, so a chapter that the new offers leave out keeps
        // its earlier offer.
        store.offerForChapter.Overwrite(HString::Create(chapter), HString::Create(offer));
    }
    offerVisibilityData = offers.comicPackOfferVisibilityInfoList;
    if (offerVisibilityData.empty()) {
        // Records that hold only the id carry no window, so the refresh passes them over.
        for (const std::string& visible : offers.visibleOffers) {
            offerVisibilityData.push_back({.offerID = visible, .eventName = {}, .endTime = {}, .startTime = {}});
        }
    }
    // Must follow the writes above: the refresh reads both the default offer and the windows.
    RefreshTimedOffers();
    hasInitializedOffers = true;
}

// The first rule that fits activates an offer: visible, token-only with a token held, supports
// unlocked, or the store's stored id. What is left goes to `inactive`, from which a window or the
// default may still pick it.
bool ComicPackManager::RefreshTimedOffers() {
    activeOffers.Clear();
    SerializableDictionary<std::string, ComicPackOffer*> inactive;
    std::vector<std::string> activated;
    bool seeded = false;
    // The windows are the server's: an offer opens and closes by the server's time on the device's calendar.
    const DateTime now = server_time::OnDeviceCalendar();
    const bool tutorialFinished = old_tutorial_state::IsFinished();
    ComicOwner* player = LoadedPlayer();
    const auto activate = [&](ComicPackOffer& offer) {
        const std::string id = offer.identifier.ToString();
        activeOffers.Overwrite(id, &offer);
        activated.push_back(id);
        // The call stands left of `||` so that an earlier true cannot skip the seeding.
        seeded = SeedComicPackOffer(id) || seeded;
    };
    for (const auto& pointer : Data().comicPackOffers) {
        ComicPackOffer& offer = Deref(pointer);
        // Tutorial offers pass only while the tutorial runs, the others only after it. An offer
        // skipped here never reaches `inactive`, so no window and no default can bring it back.
        if (offer.ftue == tutorialFinished) {
            continue;
        }
        bool seed = offer.alwaysSeedDraws;
        if (offer.visible > 0) {
            activate(offer);
            continue;
        }
        if (player && HoldsTokenOf(player->GetComicPackTokenTable(), offer, 1)) {
            if (offer.tokenOnlyOffer) {
                activate(offer);
                continue;
            }
            // A token for an offer that is not token-only does not activate it, but its streams
            // are still seeded.
            seed = true;
        }
        if (offer.alwaysShowIfPlayerShouldAccessSupports && player &&
            SettingsPlayer::Get().IsFeatureUnlocked(KelmFeature::Supports)) {
            activate(offer);
            continue;
        }
        if (!StoreOfferID().empty() && StoreOfferID() == offer.identifier.ToString()) {
            activate(offer);
            continue;
        }
        inactive.TryAdd(offer.identifier.ToString(), &offer);
        if (seed) {
            seeded = SeedComicPackOffer(offer.identifier.ToString()) || seeded;
        }
    }
    for (const ComicPackOfferVisibilityInfo& window : offerVisibilityData) {
        // Both ends are inclusive: a window from 10:00 to 12:00 is still open at exactly 12:00. Of
        // several open windows for one offer the first wins, and an offer activated above keeps
        // its own times.
        if (window.startTime > now || window.endTime < now ||
            std::ranges::find(activated, window.offerID) != activated.end()) {
            continue;
        }
        if (ComicPackOffer* const* offer = inactive.Lookup(window.offerID)) {
            (*offer)->endTime = window.endTime;
            (*offer)->startTime = window.startTime;
            activeOffers.Overwrite(window.offerID, *offer);
            activated.push_back(window.offerID);
            seeded = SeedComicPackOffer(window.offerID, window.endTime) || seeded;
        }
    }
    const std::string defaultOffer = Data().defaultOffer.ToString();
    const bool defaultActivated = std::ranges::find(activated, defaultOffer) != activated.end();
    // The default joins the active offers even when others are there already.
    if (activeOffers.IsEmpty() || (!defaultOffer.empty() && !defaultActivated)) {
        if (ComicPackOffer* const* offer = inactive.Lookup(defaultOffer)) {
            activeOffers.Overwrite(defaultOffer, *offer);
        }
    }
    // Done last, once every rule has had its turn. The id is dropped when it names no offer in the
    // content or one that the tutorial test kept out.
    if (std::string& storeOffer = StoreOfferID(); !storeOffer.empty() && !activeOffers.ContainsKey(storeOffer)) {
        storeOffer.clear();
    }
    return seeded;
}

// False is no failure by itself: it also comes back when no call below reports a new stream.
bool ComicPackManager::SeedComicPackOffer(std::string_view offerId, DateTime expiresAt) {
    ComicOwner* player = LoadedPlayer();
    const ComicPackOffer* offer = GetComicPackOffer(offerId);
    if (!player || !offer) {
        return false;
    }
    // A window ending at 12:00 gives streams that expire at 20:00.
    const DateTime expiry = expiresAt == DateTime() ? server_time::Now().AddDays(kDefaultSeedDays)
                                                    : expiresAt.AddHours(kSeedHoursAfterWindow);
    bool made = false;
    for (const HString packId : offer->packIDs) {
        if (packId.ToString() == ComicPackOffer::kEmptyPack) {
            continue;
        }
        const ComicPack* pack = GetComicPack(packId.ToString());
        if (!pack) {
            continue;
        }
        std::string previous;
        for (const HString set : pack->comicSets) {
            // Only neighbours are compared: sets A, A, B, A are seeded as A, B, A.
            if (set.ToString() != previous) {
                made = player->SeedComicSet(set.ToString(), expiry) || made;
                previous = set.ToString();
            }
        }
        // Besides its sets, the pack has a stream under its own id.
        made = player->SeedById(packId.ToString(), expiry) || made;
    }
    return made;
}

// Lists active offers first, then inactive ones for which a token is held. With no player the
// empty table stands in, so a token-only offer appears only through showPacksWithZeroTokens.
void ComicPackManager::RefreshAllAvailableOffers() {
    allAvailableOffers.clear();
    static const SerializableDictionary<std::string, int64_t> noTokens;
    const ComicOwner* player = ComicOwner::Find();
    const auto& tokens = player ? player->GetComicPackTokenTable() : noTokens;
    for (const auto& [id, offer] : activeOffers) {
        ComicOfferInfo info{.comicOfferID = id, .expired = offer->tokenOnlyOffer};
        if (!offer->tokenOnlyOffer || PopulatePacksWithTokens(tokens, offer, info) || offer->showPacksWithZeroTokens) {
            allAvailableOffers.push_back(info);
        }
    }
    for (const auto& offer : Data().comicPackOffers) {
        const std::string id = Deref(offer).identifier.ToString();
        ComicOfferInfo info{.comicOfferID = id, .expired = true};
        // The test against activeOffers keeps an offer from being listed twice.
        if (!activeOffers.ContainsKey(id) && PopulatePacksWithTokens(tokens, offer.get(), info)) {
            allAvailableOffers.push_back(info);
        }
    }
}

bool ComicPackManager::PopulatePacksWithTokens(const SerializableDictionary<std::string, int64_t>& tokens,
                                               const ComicPackOffer* offer, ComicOfferInfo&) {
    return offer && HoldsTokenOf(tokens, *offer, 1);
}

// Windows are searched in stored order, whether or not they are open now.
DateTime ComicPackManager::GetComicPackExpireTime(std::string_view offerId) const {
    for (const ComicPackOfferVisibilityInfo& window : offerVisibilityData) {
        if (window.offerID == offerId) {
            return window.endTime;
        }
    }
    // 365000 days is about a thousand years.
    return server_time::Now().AddDays(365000);
}

}  // namespace tsr
