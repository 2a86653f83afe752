/*
 * Keeps a cover's drawing state and redraws the pieces that depend on it. SetCoverType settles
 * which face is possible, then the picture, count, rim and stars that go with it; the look setters
 * go through SetLook, which works out the star and plate labels again. Show is used where a piece
 * is needed, As where it is changed only if it is there. Because the look and text setters show
 * their pieces, a caller that wants those hidden must hide them afterwards.
 */
#include "screens/comics/comic_cover_widget.h"
#include <map>
#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/messages.h"
#include "screens/comics/ability_flags_widget.h"
#include "screens/comics/rarity_labels.h"

namespace tsr {

TSR_TYPE(ComicCoverWidget, ScrollableElement) {
    TSR_FIELD(selected);
    TSR_FIELD(focusedIndicator);
    TSR_FIELD(coverName);
    TSR_FIELD(cover);
    TSR_FIELD(rarityValueAnim);
    TSR_FIELD(colorFrame);
    TSR_FIELD(rewardEarned);
    TSR_FIELD(shardWidget);
    TSR_FIELD(coverDetail);
    TSR_FIELD(abilityFlags);
    TSR_FIELD(nonOwned);
    TSR_FIELD(supportEquipped);
    TSR_FIELD(leftAdditionDisplay);
    TSR_FIELD(thisButton);
    TSR_FIELD(thisAnimator);
    TSR_FIELD(_rectSize);
}

void ComicCoverWidget::OnCreate() {
    thisButton->AddListener(Action(this, &ComicCoverWidget::OnClicked));
}

// A copy of the callback is run, so the callback may set another one meanwhile. The widget is
// still used for the message afterwards, so the callback must not destroy it.
void ComicCoverWidget::OnClicked() {
    Action{callback}();
    SendMessageUpward(*this, kComicSelectedEvent, {this});
}

// The other marks, such as nonOwned, are plain references and stay with the widget.
void ComicCoverWidget::OnReleasedToPool() {
    for (InstanceSpawned* part : {&selected, &focusedIndicator, &coverName, &cover, &rarityValueAnim, &colorFrame,
                                  &rewardEarned, &shardWidget, &coverDetail, &abilityFlags}) {
        part->Release();
    }
}

void ComicCoverWidget::SetCoverType(CoverType type) {
    const bool isCurrency = type >= CoverType::Orix;
    const SpriteReference icon = type == CoverType::Icon && displayItemAsIcon ? ItemIcon() : SpriteReference();
    // A currency needs just the option, but an item needs the option and an icon that was found.
    // Orix with displayCurrencyAsIcon off is stored as Image, so GetCoverType returns Image and
    // not Orix.
    const bool lacksIcon = isCurrency ? !displayCurrencyAsIcon : type == CoverType::Icon && !icon.IsSet();
    coverType = lacksIcon ? CoverType::Image : type;
    // A team-up face is drawn where the team-up is configured; no other type beyond the currencies has a face.
    const bool hasFace = coverType != CoverType::TeamUp && coverType <= CoverType::SupportPoints;

    // None does not bring up a cover where there is none, but it does empty one that is already
    // there.
    if (hasFace && (coverType != CoverType::None || cover.Get())) {
        ComicCoverWidgetCover& face = Face();
        face.GotoAndStop(coverType);
        // GotoAndStop also turns the picture on for Empty; this turns it off again, so that Empty
        // shows the blank alone.
        face.bmpCoverImage.SetActive(coverType == CoverType::Image);
        face.blank->SetActive(coverType != CoverType::Image && coverType != CoverType::None);
    }
    if (auto* plate = coverName.As<ComicCoverWidgetCoverName>()) {
        plate->comicName->Object().SetActive(coverType != CoverType::Unknown);
    }
    if (coverType == CoverType::Icon) {
        AssetReferenceLoader::SetSprite(Face().itemIconRect.Show<Image>(), icon);
    }
    // Icon is 7, which leaves out TeamUp (6), and hasFace leaves out SeasonPassXP (12), so neither
    // loses its name and title to ShowCount.
    if (hasFace && coverType >= CoverType::Icon) {
        ShowCount();
    }
    // Rim and stars belong to the picture face; icons, currencies and slots go without them.
    const bool framed = coverType == CoverType::Image && !hideColorFrame;
    colorFrame.SetActive(framed);
    rarityValueAnim.SetActive(framed);
}

// Looks the comic up by comicID, which must be set first. Returns an unset reference when there is
// no manager or no such comic, and SetCoverType then falls back to the picture.
SpriteReference ComicCoverWidget::ItemIcon() const {
    const ComicManager* comics = ComicManager::GetInstance();
    const ComicBaseData* comic = comics ? comics->GetComicBaseData(comicID, true) : nullptr;
    if (!comic) {
        return {};
    }
    const SpriteReference& large = comic->rewardLargeIconFilePath.Get();
    return large.IsSet() ? large : comic->GetRewardSmallIconFilePath();
}

// The number takes the place of the texts. Emptying them also makes ShowsNamePlate answer no.
void ComicCoverWidget::ShowCount() {
    Face().countText.Show<Label>().SetText(LocalizationManager::FormatNumber(count));
    SetComicName("");
    SetComicSubTitle("");
}

void ComicCoverWidget::SetComicType(ComicType type) {
    comicType = type;
    // The enum value is the frame number, 1 for Character up to 13 for Costume. None and Shard are
    // stored but leave the rim on its present frame.
    if (type >= ComicType::Character && type <= ComicType::Costume) {
        colorFrame.Show<SimpleAnimator>().GotoAndStop(static_cast<int>(type));
    }
}

void ComicCoverWidget::SetComicItemType(std::string_view itemType) {
    static const std::map<std::string_view, ComicType> kTypes = {
        {"Boost", ComicType::Boost},      {"HealthPack", ComicType::HealthPack}, {"ComicPackToken", ComicType::Token},
        {"RosterSlot", ComicType::Token}, {"RandomCharacter", ComicType::Token}, {"TeamUp", ComicType::TeamUp},
        {"Support", ComicType::Support},  {"Costume", ComicType::Costume},       {"Shard", ComicType::Shard}};
    comicItemType = itemType;
    // An item type that is not in the table is still stored, but the rim keeps the type it had.
    if (const auto found = kTypes.find(itemType); found != kTypes.end()) {
        SetComicType(found->second);
    }
}

void ComicCoverWidget::SetRarityValue(int rarity) {
    // The clamp serves as the range test: 7 comes back changed, so it is ignored and the old
    // rarity stays. Configure clamps instead.
    if (rarity == KelmConstants::ClampRarity(rarity)) {
        rarityValue = rarity;
        DrawRarityAndLevel();
    }
}

// Passing false does not bring back the earlier rim or the ability flags; it clears the look and
// redraws stars and plate.
void ComicCoverWidget::SetSupport(bool value) {
    if (value) {
        SetComicType(ComicType::Support);
        HideAbilityLevels();
    }
    SetLook(support, value);
}

// Setting the current type again makes SetCoverType work out rim and stars with the new value.
void ComicCoverWidget::SetHideColorFrame(bool value) {
    hideColorFrame = value;
    SetCoverType(coverType);
}

// The flag is one of the widget's own members, passed by reference, so that the setters share one
// redraw.
void ComicCoverWidget::SetLook(bool& flag, bool value) {
    flag = value;
    DrawRarityAndLevel();
}

void ComicCoverWidget::DrawRarityAndLevel() {
    rarityValueAnim.Show<SimpleAnimator>().GotoAndPlayByLabel(StarsLabel());
    auto& frame = colorFrame.Show<ComicCoverWidgetColorFrame>();
    frame.characterLevel->Object().SetActive(!hideLevel);
    frame.textBG->GotoAndStopByLabel(LevelPlateLabel());
}

// Several looks may be set at once and the first in this order wins: rarity 3 with champion and
// specialEdition gives "3starChampion". The spelling must match the animator's labels, including
// the capital in "StarSupport".
std::string ComicCoverWidget::StarsLabel() const {
    const char* look = ascended         ? "starAscended"
                       : champion       ? "starChampion"
                       : specialEdition ? "starSpecial"
                       : support        ? "StarSupport"
                       : mythic         ? "starMythic"
                                        : "star";
    return std::to_string(rarityValue) + look;
}

// Ascended goes before champion, and both take "Buffed" as an ending, as in "ChampionLevelBuffed".
// They keep their plate under hideLevel too; DrawRarityAndLevel then hides just the number.
std::string ComicCoverWidget::LevelPlateLabel() const {
    const char* bonus = buffed ? "Buffed" : "";
    if (ascended) {
        return (rarityValue == KelmConstants::kRarityMythic ? "AscensionLevelMythic"
                                                            : AscensionFrameLabel(rarityValue)) +
               bonus;
    }
    if (champion) {
        return std::string("ChampionLevel") + bonus;
    }
    // Here hideLevel beats buffed, and buffed beats mythic, so a buffed mythic comic gets
    // "buffed".
    return hideLevel ? "NoLevel" : buffed ? "buffed" : mythic ? "Mythic" : "default";
}

void ComicCoverWidget::SetComicName(std::string_view text) {
    // The text is kept without the bold marks, so an empty name still counts as empty in
    // ShowsNamePlate.
    comicName = text;
    coverName.Show<ComicCoverWidgetCoverName>().comicName->SetText("<b>" + comicName + "</b>");
}

void ComicCoverWidget::SetComicSubTitle(std::string_view text) {
    comicSubTitle = text;
    Label& label = *coverName.Show<ComicCoverWidgetCoverName>().subTitle;
    label.SetText(text);
    label.Object().SetActive(!text.empty());
}

// The level is kept nowhere but in the label, which is why Configure empties that label before
// each comic.
void ComicCoverWidget::SetCharacterXPLevel(int level) {
    colorFrame.Show<ComicCoverWidgetColorFrame>().characterLevel->SetText("<b>" + std::to_string(level) + "</b>");
}

void ComicCoverWidget::SetCoverImage(const SpriteReference& sprite) {
    if (sprite.IsSet()) {
        SetCoverWithoutReplacement(sprite);
    } else if (auto* image = Face().bmpCoverImage.As<Image>()) {
        image->SetSprite({});
        image->Object().SetActive(false);
    }
}

void ComicCoverWidget::SetCoverImageSymbolID(std::string_view symbol) {
    if (symbol.empty()) {
        SetCoverImage({});
    } else {
        UIManager::WaitForTexture(symbol, &Face().bmpCoverImage.Show<Image>());
    }
}

// An unset sprite leaves the present picture as it is; SetCoverImage is the one that clears it.
void ComicCoverWidget::SetCoverWithoutReplacement(const SpriteReference& sprite) {
    if (sprite.IsSet()) {
        AssetReferenceLoader::SetSprite(Face().bmpCoverImage.Show<Image>(), sprite);
    }
}

void ComicCoverWidget::SetCoverDetailFrame(std::string_view detailFrame, std::string_view ribbon) {
    // The small addition keeps a multiplier stored just under a whole number from losing one:
    // 2.995 gives 3, while 1.5 still gives 1. Odds above 1 take over the ribbon unless it says
    // "New" or "Limited".
    const int odds = static_cast<int>(actualOddsMultiplier + 0.01);
    if (odds > 1 && ribbon != "New" && ribbon != "Limited") {
        ribbon = "ComputedOdds";
    }
    // Tested after the odds, so a comic with no ribbon of its own still gets one when its odds are
    // above 1.
    if (ribbon.empty()) {
        coverDetail.SetActive(false);
        return;
    }
    auto& detail = coverDetail.Show<ComicCoverWidgetCoverDetail>();
    detail.coverDetail->GotoAndStopByLabel(detailFrame);
    detail.coverDetailChild->GotoAndStopByLabel(ribbon);
    detail.txtCoverDetailComputedOdds->SetText(
        LocalizationManager::LocalizeAndReplaceNumber("UI_ComicCoverWidget_ComputedOdds", "${ComputedOdds}", odds));
}

void ComicCoverWidget::SetTeamUpInfo(int displayLevel, ColorType abilityColor) {
    // Does nothing unless the team-up part is there, so the face must be switched to TeamUp first.
    if (auto* teamUp = Face().teamUp.As<ComicCoverWidgetTeamUpComic>()) {
        teamUp->levelNumber->SetText(LocalizationManager::LocalizeAndReplaceNumber("UI_ComicWidget_TeamupLevelWrapper",
                                                                                   "${Level}", displayLevel));
        teamUp->abilityInfo->GotoAndStop(static_cast<int>(abilityColor));
    }
}

void ComicCoverWidget::AddAbilityLevel(ColorType color, int level, int slot) {
    abilityFlags.Show<AbilityFlagsWidget>().abilityFlags.at(slot)->UpdateAbility(color, level);
}

void ComicCoverWidget::SetAbilityLevelsAndColors(std::span<const int> levels, std::span<const ColorType> colors) {
    // With numbers off, an empty run of levels is passed and the colours still go through.
    abilityFlags.Show<AbilityFlagsWidget>().SetLevelsAndColors(showAbilityNumber ? levels : levels.first(0), colors);
}

void ComicCoverWidget::HideAbilityLevels() {
    // Uses As, so hiding does not bring the flags up. ClearPrevious relies on this for comics
    // without abilities.
    if (auto* flags = abilityFlags.As<AbilityFlagsWidget>()) {
        flags->HideAbilityLevels();
    }
}

}  // namespace tsr
