#include "heroes/character_base_data_view.h"
#include "comics/widget_configs.h"
#include "heroes/character_cycle_type.h"
#include "heroes/hero_comics.h"

namespace tsr {

ComicWidgetSmallConfig CharacterBaseDataView::GetConfig(std::string_view textureSymbol) const {
    constexpr int kNoRewardAmountOverride = -1;
    const ComicBaseData* comic = Deref(HeroComics::Find()).GetComicBaseDataThatAwardsCharacter(GetIdentifier());
    return comic ? ComicWidgetSmallConfig(comic, textureSymbol, kNoRewardAmountOverride) : ComicWidgetSmallConfig();
}

ShardWidgetConfig CharacterBaseDataView::GetShardConfig(std::string_view coverImageSymbol) const {
    return ShardWidgetConfig(pBaseData, coverImageSymbol);
}

std::string CharacterBaseDataView::GetLifecycleBanner() const {
    return std::string(CharacterCycleTypeExtension::GetDetailFrame(pBaseData->GetCharacterCycleType()));
}

}  // namespace tsr
