/*
 * Shows one chapter as a cover with a picture, a title and a disabled look, on one of three tiles
 * of which bgType names the active one. Configure switches the tile and fills it; SetDisabled
 * tints that same tile, so it has to follow a Configure for the colour and the button to match. A
 * click travels from the tile's button up to the cover and from there to the owner's callback.
 */
#include "screens/menus/main_menu/chapter_cover.h"
#include "content/localization/localize_text.h"

#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(ChapterContentsTile, OssaBehaviour) {
    TSR_FIELD(button);
    TSR_FIELD(image);
    TSR_FIELD(text);
    TSR_FIELD(backgroundTall);
}

TSR_TYPE(ChapterCover, OssaBehaviour) {
    TSR_FIELD(enabledColor).OnlyWhenGiven();
    TSR_FIELD(disabledColor).OnlyWhenGiven();
    TSR_FIELD(thisAnim).Optional();
    TSR_FIELD(chapterContents);
    TSR_METHOD(OnButtonClicked);
}

TSR_TYPE(ChapterEngagementMessage, OssaBehaviour) {
    TSR_FIELD(darkBackground);
}

TSR_TYPE(ChapterTextBanner, OssaBehaviour) {
    TSR_FIELD(text);
}

TSR_TYPE(PostEventResults, OssaBehaviour) {
    TSR_FIELD(thisAnimator).Clips("DoubleRank");
    TSR_FIELD(playerTxt);
    TSR_FIELD(playerTxtShadow);
    TSR_FIELD(allianceTxt);
    TSR_FIELD(allianceTxtShadow);
    TSR_FIELD(resultsTxt);
    TSR_FIELD(resultsTxtShadow);
    TSR_FIELD(prizesPendingTxt);
}

void ChapterContentsTile::OnCreate() {
    OssaBehaviour::OnCreate();
    button->AddListener(Action(this, &ChapterContentsTile::OnButtonClicked));
}

void ChapterContentsTile::OnButtonClicked() {
    // The tile looks its cover up at the moment of the click; under no cover the click is dropped.
    if (ChapterCover* cover = GetComponentInParent<ChapterCover>()) {
        cover->OnButtonClicked();
    }
}

ChapterContentsTile* ChapterCover::ShownTile() const {
    // Keeps the index within the three tiles. Callers take null as nothing to draw on.
    if (bgType < 0 || bgType >= static_cast<int>(chapterContents.size())) {
        return nullptr;
    }
    return chapterContents[bgType].As<ChapterContentsTile>();
}

void ChapterCover::Configure(std::string_view id, ChapterTitleBackgroundType layout, std::string_view nameLocToken,
                             const SpriteReference& artwork, SelectedCallback callback) {
    chapterId = id;
    selectedCallback = std::move(callback);
    chapterNameLocToken = nameLocToken;
    bgType = static_cast<int>(layout);
    for (int i = 0; i < static_cast<int>(baseLevelContainers.size()); ++i) {
        chapterContents[i].SetActive(i == bgType);
    }
    // Must come after bgType is set, because the title is written to the shown tile.
    RefreshTitle();
    if (ChapterContentsTile* tile = ShownTile()) {
        AssetReferenceLoader::SetSprite(tile->image.Get(), artwork);
        const bool shortTitle = layout == ChapterTitleBackgroundType::Short;
        tile->backgroundTall->SetActive(shortTitle);
        tile->text->Object().SetActive(shortTitle);
    }
}

void ChapterCover::RefreshTitle() {
    if (ChapterContentsTile* tile = ShownTile()) {
        // The token and the disabled flag are captured by value, so composing again on a language
        // change uses the values of this call. A change of either needs another RefreshTitle.
        LocalizeText::Compose(*tile->text, [token = chapterNameLocToken, disabled = disabled] {
            return token.empty()
                       ? std::string()
                       : LocalizationManager::LocalizeAndReplace(
                             disabled ? "UI_MetagameMap_ChapterName_Disabled" : "UI_MetagameMap_ChapterName_Idle",
                             "${ChapterName}", LocalizationManager::Localize(token));
        });
    }
}

void ChapterCover::SetDisabled(bool flag) {
    // The colour, the button and its sound are set even when the flag is unchanged, since
    // Configure may have brought in another tile. The title can wait for a change, as Configure
    // has already written it for the current flag.
    const bool changed = flag != disabled;
    disabled = flag;
    if (ChapterContentsTile* tile = ShownTile()) {
        tile->image->SetColor(disabled ? disabledColor : enabledColor);
        tile->button->SetInteractable(!disabled);
        tile->button->SetAudioType(disabled ? UIAudioData::ButtonType::Disabled : UIAudioData::ButtonType::Panel,
                                   UIAudioData::ResourceType::None);
    }
    if (changed) {
        RefreshTitle();
    }
}

void ChapterCover::OnButtonClicked() {
    if (selectedCallback) {
        selectedCallback(chapterId);
    }
}

}  // namespace tsr
