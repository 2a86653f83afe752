#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "comics/screens/comic_cover_widget.h"

#include "battle/characters/progress/character_progress_data.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_pack_records.h"
#include "comics/comic_records.h"
#include "content/dynamic_content.h"
#include "content/records/comic_progress_data.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

std::string ComicPackManager::GetOfferIDForCurrentMission() const {
    TSR_UNBUILT();
    return {};
}

std::string ComicPackManager::GetOfferIDForChapter(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

TSR_TYPE(ComicBaseData) {
    TSR_UNBUILT();
}

void ComicBaseData::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

std::string ComicBaseDataCharacter::GetCharacterIdentifier() const {
    TSR_UNBUILT();
    return {};
}

Comic::Comic(ComicBaseData*, std::shared_ptr<ComicProgressData>) {
    TSR_UNBUILT();
}

TSR_TYPE(ComicConversionData) {
    TSR_UNBUILT();
}

TSR_TYPE(DailyRewardsData) {
    TSR_UNBUILT();
}

TSR_TYPE(MonetizerDropTableEntry) {
    TSR_UNBUILT();
}

TSR_TYPE(DisplayProbabilityEntry) {
    TSR_UNBUILT();
}

TSR_TYPE(ComicSetEntry) {
    TSR_UNBUILT();
}

TSR_TYPE(FeaturedComicsInfo) {
    TSR_UNBUILT();
}

TSR_TYPE(ComicPack) {
    TSR_UNBUILT();
}

void ComicPack::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

TSR_TYPE(ComicPackOffer) {
    TSR_UNBUILT();
}

void ComicPackOffer::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

TSR_TYPE(ComicPackBonusRewardAmounts) {
    TSR_UNBUILT();
}

TSR_TYPE(ComicPackJackpotSpec) {
    TSR_UNBUILT();
}

ComicManager* ComicManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

bool ComicManager::IsLoaded() const {
    TSR_UNBUILT();
    return {};
}

void ComicManager::CopyCharacterDataList(std::vector<std::shared_ptr<CharacterProgressData>>&, bool) const {
    TSR_UNBUILT();
}

ComicPackManager* ComicPackManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

const std::vector<ComicSetEntry>* ComicPackManager::GetComicSet(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

ComicBaseData* ComicManager::GetComicBaseData(std::string_view, bool) const {
    TSR_UNBUILT();
    return {};
}

bool ComicManager::CanPlayerReceiveComic(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

SpriteReference ComicBaseData::GetRewardSmallIconFilePath() const {
    TSR_UNBUILT();
    return {};
}

Vec2 ComicCoverWidget::rectSize() const {
    TSR_UNBUILT();
    return {};
}

void ComicCoverWidget::Setup(const Arg&) {
    TSR_UNBUILT();
}

}  // namespace tsr
