/*
 * Fills a reward row's icon, amount and name from one QuestReward. A currency takes its art from a
 * fixed table and returns early. Any other category takes the comic path, where a missing comic
 * leaves the name blank and the picture falls back step by step.
 */
#include "rewards/screens/quest_reward_widget.h"

#include <string>

#include "assets/asset_reference_loader.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "rewards/pending_reward.h"
#include "store/purchaseable_items.h"

namespace tsr {

TSR_TYPE(QuestRewardWidget, OssaBehaviour) {
    TSR_FIELDS(icon, amount, rewardName);
}

namespace {

std::string CurrencyArt(CurrencyType type) {
    switch (type) {
        case CurrencyType::Orix: return "art/currency/orix";
        case CurrencyType::HeroPoints: return "art/currency/hero_points";
        case CurrencyType::CommandPoints: return "art/currency/command_points";
        case CurrencyType::SupportPoints: return "art/currency/support_points";
        case CurrencyType::EventReplayTickets: return "art/currency/replay_ticket";
        // A currency without art here gets a transparent picture, so the icon is still replaced.
        default: return "art/transparent";
    }
}

}  // namespace

void QuestRewardWidget::SetReward(const QuestReward& reward) {
    if (reward.GetCategory() == QuestReward::Category::Currency) {
        amount->SetText(std::to_string(reward.amount));
        // Blanked because the label would otherwise keep a comic's name from an earlier call.
        rewardName->SetText("");
        AssetReferenceLoader::SetSprite(*icon, SpriteReference(CurrencyArt(reward.type)));
        return;
    }
    const ComicBaseData* comic = ComicManager::GetComicBaseData(reward.comicID.ToString(), true);
    // A count of 1 shows no amount; a count of 3 shows ×3.
    amount->SetText(reward.amount > 1 ? "×" + std::to_string(reward.amount) : "");
    rewardName->SetText(comic ? comic->GetLocalizedName() : "");
    reward.Init();
    const SpriteReference token = reward.GetTokenIcon();
    // The reward's own token wins, then the comic's cover; with neither, art stays unset.
    SpriteReference art = token.IsSet() ? token : comic ? comic->GetCoverIconFilePath() : SpriteReference();
    // An item with no picture of its own shows a gift.
    AssetReferenceLoader::SetSprite(*icon, art.IsSet() ? art : SpriteReference("art/icons/gift"));
}

}  // namespace tsr
