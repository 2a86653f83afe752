/*
 * Maps a boost's stored fields and turns its text tokens into what the player reads. The four text
 * getters go through `Describe`, which picks a token, looks up its localized text and lets the
 * subclass fill in the numbers by way of `ReplaceStringTokens`. The boost's picture is listed only
 * under a label that the caller supplies.
 */
#include "content/boosts/game_boost.h"

#include <optional>
#include <string>
#include <vector>

#include "content/dynamic_content.h"
#include "content/localization/localization_manager.h"
#include "core/collections/lists.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/json/texture_converters.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(GameBoost::EquippedBoost) {
    TSR_FIELD(identifier).Key("Identifier");
    TSR_FIELD(stackSize).Key("StackSize");
}

TSR_TYPE(GameBoost) {
    // Not read from the record: the boost manager's data sets it from the table key after loading.
    TSR_FIELD(identifier).NotStored();
    TSR_FIELD(icon).Key("IconFilePath").With(AssetLocatorConverter(TextureType::Boost));
    TSR_FIELD(name).Key("Name");
    TSR_FIELD(stackedName).Key("StackedName");
    TSR_FIELD(subtitle).Key("Subtitle");
    TSR_FIELD(stackedSubtitle).Key("StackedSubtitle");
    TSR_FIELD(description).Key("Desc");
    TSR_FIELD(chapterRestrictionDescription).Key("ChapterRestrictionDescription");
    TSR_FIELD(orixPackCost).Key("OrixPackCost");
    TSR_FIELD(heroPointPackCost).Key("HeroPointPackCost");
    TSR_FIELD(purchasePackCount).Key("PurchasePackCount");
    TSR_FIELD(sortHint).Key("SortHint");
    TSR_FIELD(retired).Key("Retired");
    TSR_FIELD(maxStackSize).Key("MaxStackSize");
    TSR_FIELD(validChapterNames).Key("ValidChapterNames");
}

void GameBoost::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    // A boost has no label of its own, so an empty `overrideLabel` throws here.
    AddPicture(outList, Deref(overrideLabel), icon);
}

std::string GameBoost::Describe(HString token, HString stackedToken, int stackSize) const {
    // Any size but 1 takes the stacked wording, 0 included; without a stacked token the single
    // wording serves every size.
    const bool stacked = stackSize != 1 && !stackedToken.IsEmpty();
    return ReplaceStringTokens(LocalizationManager::GetString(stacked ? stackedToken : token), stackSize);
}

std::string GameBoost::GetLocName(int stackSize) const {
    return Describe(name, stackedName, stackSize);
}

std::string GameBoost::GetLocSubtitle(int stackSize) const {
    return Describe(subtitle, stackedSubtitle, stackSize);
}

std::string GameBoost::GetLocDescription(int stackSize) const {
    // There is no stacked token for this text, but the stack size still reaches the subclass's
    // replacement.
    return Describe(description, {}, stackSize);
}

std::string GameBoost::GetChapterRestrictionDescription(int stackSize) const {
    return Describe(chapterRestrictionDescription, {}, stackSize);
}

bool GameBoost::IsValidInChapter(HString chapterName) const {
    // An empty chapter name stands for being outside of any chapter, so even a restricted boost
    // passes.
    return !IsRestrictedToChapters() || chapterName.IsEmpty() ||
           ListExtension::Contains(validChapterNames, chapterName);
}

}  // namespace tsr
