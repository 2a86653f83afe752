/*
 * Turns one configuration into a drawn cover: it clears what the last comic left, copies the new
 * values into the widget, draws the marks and the ribbon, then takes one branch for a slot, a
 * default costume or a comic. The branches pick face, rim and sound through the widget's setters,
 * which share coverType, the stored texts and the look flags. The closing calls in Configure
 * depend on those results, so they stay last and in their order. The configuration stays cached
 * for RunConfigAgain.
 */
#include "app/common/kelm_constants.h"
#include "assets/asset_reference_loader.h"
#include "comics/comic_base_data.h"
#include "content/progression/shard_settings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "screens/comics/ability_flags_widget.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/shard_widget.h"

namespace tsr {

using ButtonType = UIAudioData::ButtonType;
using ResourceType = UIAudioData::ResourceType;

// A shared configuration is cached as it is, so RunConfigAgain sees changes made to it later,
// while a plain one is first copied into a new shared object.
void ComicCoverWidget::Setup(const Arg& data) {
    if (data.Is<Configuration>()) {
        Configure(data.Get<Configuration>());
    } else if (data.Is<std::shared_ptr<Configuration>>()) {
        Configure(data.Get<std::shared_ptr<Configuration>>());
    }
}

// Does nothing before the first Configure. The pointer is passed by value, so the copy keeps the
// configuration alive while Configure assigns the member anew.
void ComicCoverWidget::RunConfigAgain() {
    if (cachedConfig) {
        Configure(cachedConfig);
    }
}

// Hides parts that a later branch may not touch. The shard widget, for one, is shown by the shard
// branch alone and would otherwise stay up for the next comic. cachedConfig is kept.
void ComicCoverWidget::ClearPrevious() {
    coverName.SetActive(false);
    focusedIndicator.SetActive(false);
    shardWidget.SetActive(false);
    HideAbilityLevels();
    SetNonOwned(false);
    SetCharacterWithSupportEquipped(false);
    thisButton->ClearAudioTypes();
}

void ComicCoverWidget::Configure(std::shared_ptr<Configuration> configuration) {
    cachedConfig = std::move(configuration);
    // Both references point into what cachedConfig owns, so nothing called from here may give this
    // widget another configuration before Configure returns.
    const Configuration& options = Deref(cachedConfig);
    const ComicWidgetSmallConfig& comic = Deref(options.nativeConfig);

    ClearPrevious();
    comicID = comic.identifier;
    instanceID = comic.instanceID;
    count = comic.count;
    characterRecruitmentGroup = comic.characterRecruitGroup;
    actualOddsMultiplier = comic.actualOddsMultiplier;
    // A rarity outside 1 to 6 is pulled into that range for the stars, while mythic is tested on
    // the comic's own value.
    rarityValue = KelmConstants::ClampRarity(comic.rarity);
    mythic = comic.rarity == KelmConstants::kRarityMythic;
    support = specialEdition = champion = ascended = false;
    showAbilityNumber = options.showAbilityNumber;
    displayCurrencyAsIcon = options.displayCurrencyAsIcon;
    displayItemAsIcon = options.displayItemAsIcon;
    hideColorFrame = options.hideColorFrame;
    // Only some kinds give a level: another comic's must not stay on the plate.
    if (auto* frame = colorFrame.As<ComicCoverWidgetColorFrame>()) {
        frame->characterLevel->SetText("");
    }
    ConfigureMarks(options, comic);

    if (options.buySlot || options.emptySlot) {
        ConfigureSlot(options.buySlot ? CoverType::BuySlot : CoverType::BuyComic);
    } else if (options.defaultCostume) {
        ConfigureDefaultCostume(comic);
    } else {
        ConfigureComic(options, comic);
    }

    // SetHideLevel redraws the stars and the plate through Show, so SetCoverType follows it to
    // settle again whether rim and stars are active. Passing the stored coverType gives the same
    // face: an item that fell back from Icon to Image stays Image.
    SetHideLevel(options.hideLevel);
    ShowBigNumbers(options.showBigNumbers);
    SetCoverType(coverType);
    // For a counted face SetCoverType empties the name and title, so asking ShowsNamePlate any
    // earlier could leave an empty plate showing.
    SetNameVisible(ShowsNamePlate(options));
    if (coverType >= CoverType::Icon) {
        // GotoAndStop has just turned the count on for these types, so the option has to be
        // applied after it.
        Face().countText.SetActive(options.countTextVisible);
    }
}

void ComicCoverWidget::ConfigureMarks(const Configuration& options, const ComicWidgetSmallConfig& comic) {
    const bool notOwned = options.showOwnedUI && !comic.owned;
    SetNonOwned(notOwned);
    SetShowSelected(false);
    SetShowEarned(options.showEarnedUI && comic.earned);
    SetCharacterWithSupportEquipped(comic.supportEquipped);
    ShouldShowAdditionSign(options.additionToPreviousReward);
    SetButtonInteractable(!options.disableButton);
    if (options.hideBanner) {
        coverDetail.SetActive(false);
        return;
    }
    // notOwned already includes showOwnedUI, so the ready ribbon does not appear without that
    // option, even for a comic that is not owned.
    const bool canRecruit = notOwned && options.showReadyToUpgradeBanner && comic.characterReadyToUseShards &&
                            ShardSettingsManager::settings().IsCharacterRarityEligibleForShards(comic.rarity);
    // Relies on actualOddsMultiplier having been copied by Configure, since odds above 1 can
    // replace the ribbon passed here.
    SetCoverDetailFrame("Regular", canRecruit ? "ReadyToUpgrade" : comic.coverDetailFrame);
}

void ComicCoverWidget::ConfigureSlot(CoverType type) {
    SetCoverType(type);
    // The texts are emptied rather than the plate hidden, so that ShowsNamePlate answers no at the
    // end of Configure.
    SetComicName("");
    SetComicSubTitle("");
    SetSound(ButtonType::Basic);
}

void ComicCoverWidget::ConfigureDefaultCostume(const ComicWidgetSmallConfig& comic) {
    SetCoverType(CoverType::Image);
    SetComicType(ComicType::Costume);
    if (comic.imageSymbol.empty()) {
        SetCoverWithoutReplacement(comic.coverIconFilePath);
    } else {
        SetCoverImageSymbolID(comic.imageSymbol);
    }
    SetSound(ButtonType::Comic);
}

void ComicCoverWidget::ConfigureComic(const Configuration& options, const ComicWidgetSmallConfig& comic) {
    // Texts and picture come before the kind: a counted face drops the texts, and an item or
    // currency that is not drawn as an icon falls back to this picture.
    SetComicName(comic.name);
    SetComicSubTitle(comic.subTitle);
    SetCoverImage(comic.coverIconFilePath);
    switch (comic.type) {
        case ComicKind::Simple: ConfigureCurrency(comic); break;
        case ComicKind::Item: ConfigureItem(options, comic); break;
        case ComicKind::Mystery:
            SetCoverType(CoverType::Image);
            SetComicItemType(comic.itemType);
            SetCharacterXPLevel(comic.characterXPLevel);
            SetSound(ButtonType::Basic);
            break;
        case ComicKind::Character: ConfigureCharacter(options, comic); break;
        case ComicKind::None: break;
    }
    // Has to follow ConfigureCharacter. For a support it replaces the character rim and hides the
    // ability flags just drawn; in either case it redraws stars and plate from the flags set
    // there.
    SetSupport(comic.isSupport);
}

void ComicCoverWidget::ConfigureCurrency(const ComicWidgetSmallConfig& comic) {
    // The rim goes first because SetComicType shows it and SetCoverType then decides whether it
    // stays. With displayCurrencyAsIcon off, Orix becomes Image: the comic's picture in the Orix
    // rim, with no count.
    const auto show = [this](CoverType face, ComicType rim, ResourceType sound) {
        SetComicType(rim);
        SetCoverType(face);
        SetSound(ButtonType::Basic, sound);
    };
    switch (comic.sellResultCurrencyType) {
        case CurrencyType::Orix: return show(CoverType::Orix, ComicType::Orix, ResourceType::Orix);
        case CurrencyType::HeroPoints:
            return show(CoverType::HeroPoints, ComicType::HeroPoints, ResourceType::HeroPoints);
        case CurrencyType::CommandPoints:
            return show(CoverType::CommandPoints, ComicType::CommandPoints, ResourceType::CommandPoints);
        case CurrencyType::SupportPoints:
            return show(CoverType::SupportPoints, ComicType::SupportPoints, ResourceType::SupportPoints);
        default: return show(CoverType::Image, ComicType::XP, ResourceType::XP);
    }
}

void ComicCoverWidget::ConfigureItem(const Configuration& options, const ComicWidgetSmallConfig& comic) {
    SetComicItemType(comic.itemType);
    if (comic.itemType == "TeamUp") {
        SetCoverType(CoverType::TeamUp);
        // SetCoverType draws no face for a team-up, so the face is switched here, before
        // SetTeamUpInfo looks for the team-up part.
        Face().GotoAndStop(CoverType::TeamUp);
        SetTeamUpInfo(comic.teamUpDisplayLevel, comic.teamUpAbilityColor);
        // The cast gives null for a null pointer or another kind of data; level and colour are
        // then still set, but no portrait.
        if (const auto* item = dynamic_cast<const ComicBaseDataItem*>(comic.comicBaseData)) {
            const CharacterBaseData& hero = Deref(CharacterManager::GetCharacter(item->GetTeamUpCharacterIdentifier()));
            AssetReferenceLoader::SetSprite(*Face().teamUp.Show<ComicCoverWidgetTeamUpComic>().origArt,
                                            hero.GetCharacterSelectPortraitFilePath({}));
        }
        SetSound(ButtonType::Comic);
    } else if (comic.itemType == "Shard") {
        SetCoverType(CoverType::None);
        shardWidget.Show<ShardWidget>().Init({.nativeConfig = comic.shardConfig,
                                              .frame = options.shardFrame,
                                              .showCountAsNew = options.showShardCountAsNew,
                                              .onNamedCard = ShowsNamePlate(options)});
        // Moves the ribbon to its shard place and puts the comic's own ribbon over a ready one
        // chosen by ConfigureMarks. hideBanner is tested again because the early return there
        // ended only that method.
        if (!options.hideBanner) {
            SetCoverDetailFrame("Shard", comic.coverDetailFrame);
        }
        SetSound(ButtonType::Basic, ResourceType::Shards);
    } else {
        SetCoverType(CoverType::Icon);
        SetSound(comic.itemType == "Costume" ? ButtonType::Comic : ButtonType::Basic);
    }
}

void ComicCoverWidget::ConfigureCharacter(const Configuration& options, const ComicWidgetSmallConfig& comic) {
    // The flags are set directly, without a redraw each, as SetSupport draws them together
    // afterwards.
    specialEdition = comic.specialEdition;
    champion = comic.champion;
    ascended = comic.ascended;
    SetCoverType(CoverType::Image);
    SetComicType(ComicType::Character);
    SetCharacterXPLevel(comic.characterXPLevel);
    if (!options.hideAbilities) {
        abilityFlags.Show<AbilityFlagsWidget>().UpdateAbilities(comic, showAbilityNumber);
    }
    SetSound(comic.isSupport ? ButtonType::Support : ButtonType::Comic);
}

void ComicCoverWidget::SetSound(ButtonType button, ResourceType resource) {
    thisButton->SetAudioType(button, resource, TileType::None);
}

}  // namespace tsr
