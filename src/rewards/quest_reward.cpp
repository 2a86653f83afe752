/*
 * Grants a quest's reward and prepares what widgets need to show it. An empty comicID makes a
 * reward a currency, and the methods branch on that before they touch any comic data. The display
 * data lives in mutable members that Init fills on demand, so const rewards can be shown too.
 */
#include <algorithm>
#include <memory>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_owner.h"
#include "comics/widget_configs.h"
#include "content/records/earned_from_data.h"
#include "engine/content/asset_reference.h"
#include "rewards/pending_reward.h"

namespace tsr {

QuestReward QuestReward::Claim(std::string_view questId) const {
    const EarnedFromData origin(EarnedFrom::QuestReward, questId);
    if (GetCategory() == Category::Currency) {
        ComicOwner::Current().GrantCurrency(type, amount, origin);
        return *this;
    }
    ComicManager& comics = Deref(ComicManager::GetInstance());
    std::optional<QuestReward> result;
    // A comic is claimed at least once: an amount of 0 gives one claim, an amount of 3 gives
    // three.
    for (int64_t i = 0; i < std::max<int64_t>(1, amount); ++i) {
        const ComicClaim claim = comics.ClaimComic(
            comicID.ToString(), origin,
            {.recruitCharacterIfSlotAvailable = autoRoster, .sellIfItemComic = true, .forceRecruitIfOwned = false});
        if (!claim.soldFor.IsEmpty() && !result) {
            // The first sale decides what the player is told of; later ones add to the same balance.
            const auto& first = claim.soldFor.PairAt(0);
            result = QuestReward{.type = first.key, .amount = first.value, .autoRoster = autoRoster};
        } else if (!claim.wildcardShardSelectedCharacter.empty()) {
            // Carries the whole amount, not the count of this one claim. Unlike a sale, it
            // replaces a result that was set earlier in the loop.
            result = QuestReward{.amount = amount,
                                 .comicID = HString::Create(claim.wildcardShardSelectedCharacter),
                                 .autoRoster = autoRoster};
        }
    }
    // Without a sale or a chosen character the player got just what was promised.
    return result.value_or(*this);
}

void QuestReward::Init() const {
    if (GetCategory() == Category::Currency) {
        return;
    }
    // The view is fetched on each call, while a widget configuration that exists is kept.
    baseDataView = ComicManager::GetComicBaseDataView(comicID.ToString());
    if (!widgetSmallConfig && baseDataView) {
        widgetSmallConfig = baseDataView->GetWidgetSmallConfig();
    }
}

// Runs Init itself, so callers need no call before it.
SpriteReference QuestReward::GetTokenIcon() const {
    Init();
    if (GetCategory() == Category::Currency || !baseDataView || !widgetSmallConfig ||
        widgetSmallConfig->type != ComicKind::Item) {
        return {};
    }
    if (SpriteReference large = baseDataView->GetRewardLargeIconFilePath(); large.IsSet()) {
        return large;
    }
    return baseDataView->GetRewardSmallIconFilePath();
}

void QuestReward::CopyFrom(const QuestReward& other) {
    type = other.type;
    amount = other.amount;
    comicID = other.comicID;
    autoRoster = other.autoRoster;
}

}  // namespace tsr
