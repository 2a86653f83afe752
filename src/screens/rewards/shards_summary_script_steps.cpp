#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <string>

#include "comics/comic_pack_manager.h"
#include "content/records/comic_pack_records.h"
#include "engine/host/script.h"
#include "save/current_player.h"

namespace tsr {
namespace {

// pack-bonus-shards HERO COUNT ... [jackpot HERO COUNT ...]: opens a pack of the default comic offer that holds no
// comics but those shards, the ones after "jackpot" as its jackpot, as a bought pack's award does; the shards summary
// then shows them.
const ScriptStep kPackBonusShards("pack-bonus-shards", [](ScriptLine line) -> Routine {
    co_await Script::Await(
        [] { return ComicPackManager::GetInstance() && CurrentPlayerOrNull() ? "" : "No game yet."; });
    BoughtComicPack bought;
    BoughtComicPack::Shards* shards = &bought.bonusRewardShards;
    for (int i = 0; i < line.ArgumentCount(); ++i) {
        if (line.Word(i) == "jackpot") {
            shards = &bought.jackpotShards;
            bought.jackpotCelebrationType = ComicPackJackpotCelebrationType::HighTier;
            continue;
        }
        shards->Add(line.Word(i), line.Integer(i + 1));
        ++i;
    }
    const std::string offerId = ComicPackManager::GetDefaultOfferID();
    const ComicPackOffer* offer = ComicPackManager::GetComicPackOffer(offerId);
    const ComicPack* pack =
        offer && !offer->packIDs.empty() ? ComicPackManager::GetComicPack(offer->packIDs.front().ToString()) : nullptr;
    if (!pack) {
        Script::Fail("The default comic offer has no pack.");
    }
    ComicPackManager& packs = *ComicPackManager::GetInstance();
    packs.AwardBoughtComicPack(offerId, *pack, false, {}, bought);
    if (!packs.TryTransitionToPackBonusShards()) {
        Script::Fail("The pack left no shards to show.");
    }
});

}  // namespace
}  // namespace tsr

#endif
