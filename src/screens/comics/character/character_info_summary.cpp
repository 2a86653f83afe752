// The character screen's hub summary and details popup, and its level and XP display with the hold-to-level boost.

#include <algorithm>

#include "app/common/kelm_constants.h"
#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "assets/asset_reference_loader.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/color_type.h"
#include "content/records/ui_names.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "engine/base/log.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/image.h"
#include "save/game_state_data.h"
#include "screens/battle/hud/hud_host.h"
#include "screens/battle/tiles/tile_widget_mono.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/character_info_view_parts.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

using namespace character_view;

namespace {

// An empty path leaves the sprite already shown in place rather than blanking the image.
void SetPose(const Ref<engine::Image>& image, std::string_view portraitPath) {
    if (image && !portraitPath.empty()) {
        AssetReferenceLoader::SetSprite(*image, AssetReference(std::string(portraitPath)));
    }
}

// Only web pages leave the game from the damage help: content names the link, and no other scheme may run.
bool IsWebLink(std::string_view url) {
    const std::string lower = ToLowerAscii(url);
    return lower.starts_with("https://") || lower.starts_with("http://");
}

// Can be null, either without a window manager or without a current window, so callers test the
// result.
Window* CurrentTopWindow() {
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    return windows ? windows->GetCurrentWindow() : nullptr;
}

}  // namespace

// --- Set-up of the summary, which wires the other pages too ---

void CharacterInfo::InitSummaryContent() {
    // Sets fixed texts and hides what later data has to call for, so that a freshly opened screen
    // shows no stale popup, overlay or banked covers before the logic has sent its values.
    Text(summaryTopSummaryTextOrixLabel, LocalizationManager::Localize("UI_ComicInfo_SummaryOrix"));
    Text(summaryTopSummaryTextCurrencyLabel, LocalizationManager::Localize("UI_ComicInfo_SummaryHeroPoints"));
    Text(summaryTopSummaryTextXpLabel, LocalizationManager::Localize("UI_ComicInfo_SummaryXP"));
    Text(summaryTopSummaryTextCharacterLabel, LocalizationManager::Localize("UI_ComicInfo_SummaryXP"));
    Text(summaryTopDestroyButtonTextLabel, LocalizationManager::Localize("UI_ComicInfo_DestroyComic"));
    InitAbilityContent();
    Show(levelButtonsPopup, false);
    if (levelButtonsPopup) {
        // Closing the popup only plays AnimOut; this event is what hides the object afterwards.
        // The details popup below is wired in the same way.
        levelButtonsPopup->AddAnimationEvent("AnimOut", {this, &CharacterInfo::OnLevelUpPopupAnimOutDone}, 0.9f);
    }
    Text(textLevelUpButtonLabel, LocalizationManager::Localize("UI_CharacterInfo_LevelUpButton"));
    Text(textLevelUpButtonDisabledLabel, LocalizationManager::Localize("UI_CharacterInfo_LevelUpButton"));
    Show(textLevelUpButtonDisabledLabel, false);
    InitJumpXPButtons();
    Show(txtTrainPowersFirst, false);
    Show(txtTrainPowersFirstLevelUpPopup, false);
    Interactable(btnBackgroundToggleCharacterZoom, false);
    for (const Ref<SceneObject>& crumb : abilityBreadCrumbs) {
        Show(crumb, false);
    }
    Show(abilityPopupRoot, false);
    Show(abilityPopupRecruit, false);
    Show(readyToUnlockOverlay, false);
    Show(detailsPopupWrapper, false);
    Show(detailsPopupClickBlocker, false);
    Show(detailsPopupGradient, false);
    InitDetailsPopupElements();
    if (detailsPopupWrapper) {
        detailsPopupWrapper->AddAnimationEvent("AnimOut", {this, &CharacterInfo::OnDetailsPopupAnimOutComplete}, 0.9f);
    }
    Show(bankingCoversBeanCounter, false);
    Show(hubSavedCovers, false);
    const std::string banked = LocalizationManager::Localize(ksBankedCoversText);
    for (const Ref<engine::Label>& label :
         {txtBankedCovers, txtBankedCoversDropShadow, txtHubBankedCovers, txtHubBankedCoversDropShadow}) {
        Text(label, banked);
    }
    const std::string save = LocalizationManager::Localize(ksBankedCoversButton);
    Text(txtSavedCoversSaveButton, save);
    Text(txtHubSavedCoversSaveButton, save);
    for (const Ref<TSRButton>& button :
         {btnSavedCoversMoreInfo, btnSavedCoversSaveButton, btnHubSavedCoversMoreInfo, btnHubSavedCoversSaveButton}) {
        Interactable(button, false);
    }
    // The strength headings and tiles are set up only in a layout that has this container. Each
    // tile is tested as well, since a layout may hold fewer of them.
    if (strengthContainerTop) {
        Text(detailsPopupHealthHeaderTextLabel, LocalizationManager::Localize("UI_ComicInfo_Health"));
        Text(detailsPopupStrengthHeadline, LocalizationManager::Localize("UI_ComicInfo_Strengths"));
        for (int color = 0; color < kcStrengths; ++color) {
            if (strengthTile[color]) {
                strengthTile[color]->SetColorFrameIndex(TileWidgetFrame(KelmConstants::ColorToColorFrameIndex(color)));
            }
        }
        // The last strength has an icon of its own, set on top of the colour frame that the loop
        // gave it.
        if (strengthTile[kcStrengths - 1]) {
            strengthTile[kcStrengths - 1]->SetBaseIconSymbol("CharacterInfo_StrengthAuxiliaryIcon");
        }
    }
    Show(btnCostumeWidget, false);
    InitChampionInfo();
    // Runs last, so that the boost and jump buttons start out matching the current fields instead
    // of the layout's defaults.
    UpdateBoostButtons();
}

// --- Values from the logic ---

void CharacterInfo::SetComicInfo(std::string_view sAttributionLine1Value, std::string_view sAttributionLine2Value,
                                 std::string_view sAttributionLine3Value, std::string_view sStoryValue,
                                 std::string_view sComicCategories, int64_t BoostResultCharacterXP,
                                 bool bForceResetComicState, std::string_view sCharacterRecruitmentGroup,
                                 bool bPersonalHeroesEnabled, bool bPersonalHero,
                                 std::shared_ptr<ComicWidgetSmallConfig> oDefaultComicWidgetConfig) {
    // Call this before SetComicCharacterInfo when the comic changes: a reset in here zeroes level,
    // health and the boost flags, and would wipe values that were set earlier.
    personalHeroesEnabled = bPersonalHeroesEnabled;
    const std::string newTitle = oDefaultComicWidgetConfig ? oDefaultComicWidgetConfig->nameCaps : std::string();
    // A reset happens on request, or when one title gives way to another outside a loading screen.
    // The first fill, with title still empty, is no change of comic and resets nothing. A null
    // config counts as an empty title, so going from a comic to none resets as well.
    if (bForceResetComicState || (!title.empty() && title != newTitle && !IsLoadingScreenShown())) {
        ResetComicState();
        hasCharacterData = canBoost = bHasAbilityLevelsToBoost = playerOwnedCharacter = playersUnownedRosterCharacter =
            healthMaxSupported = false;
        level = maxAvailableXPLevel = healthCurrent = healthMax = 0;
        xpToNextLevel = 0;
    }
    // Must stay below the test above, which compares the new title with the one still stored here.
    title = newTitle;
    name = oDefaultComicWidgetConfig ? oDefaultComicWidgetConfig->name : std::string();
    subtitle = oDefaultComicWidgetConfig ? oDefaultComicWidgetConfig->subTitleCaps : std::string();
    type = oDefaultComicWidgetConfig ? oDefaultComicWidgetConfig->itemType : std::string();
    sAttributionLine1 = sAttributionLine1Value;
    sAttributionLine2 = sAttributionLine2Value;
    sAttributionLine3 = sAttributionLine3Value;
    sStory = sStoryValue;
    comicCategories = sComicCategories;
    boostResultCharacterXP = BoostResultCharacterXP;
    // Cleared on each call, reset or not, so the abilities have to be supplied again after it.
    abilityInfo = {};
    abilities = 0;
    personalHero = bPersonalHero;
    characterRecruitmentGroup = sCharacterRecruitmentGroup;
    Show(btnPersonalHero, personalHeroesEnabled);
    RefreshPersonalHero();
    if (oDefaultComicWidgetConfig) {
        // The cover widgets share one configuration, so its flags are set before any widget
        // receives it. They strip the cover to its picture, since the screen shows name, level and
        // abilities itself.
        auto config = std::make_shared<ComicCoverWidget::Configuration>(oDefaultComicWidgetConfig);
        config->nameVisible = false;
        config->showAbilityNumber = false;
        config->hideColorFrame = true;
        config->hideAbilities = true;
        config->hideLevel = true;
        for (const Ref<ComicCoverWidget>& widget :
             {detailsShowCoverComicCoverWidget, addChampionLevelButton.comicBookWidget,
              btnHubShowCoverButtonStatesComicCoverWidget}) {
            if (widget) {
                widget->Configure(config);
            }
        }
    }
    // Kept for SetCoverButtonsLook, which needs the comic's own cover when a look brings none. It
    // is null when no config was passed.
    shownComic = oDefaultComicWidgetConfig;
}

void CharacterInfo::SetCoverButtonsLook(const SpriteReference& costumeCover) {
    // With neither a costume cover nor a shown comic there is nothing to draw, and the buttons
    // keep their picture. This also guarantees that shownComic is set where the next line reads
    // it.
    if (!costumeCover.IsSet() && !shownComic) {
        return;
    }
    const SpriteReference& cover = costumeCover.IsSet() ? costumeCover : shownComic->coverIconFilePath;
    // The champion level button is not in this list, so it keeps the comic's own cover whatever
    // costume is worn.
    for (const Ref<ComicCoverWidget>& widget :
         {detailsShowCoverComicCoverWidget, btnHubShowCoverButtonStatesComicCoverWidget}) {
        if (widget) {
            widget->SetCoverImage(cover);
        }
    }
}

// Only stores. The stars follow at the next UpdateInfo, and the favourite button picks up
// baseRarityValue the next time RefreshPersonalHero runs.
void CharacterInfo::SetComicRarityInfo(int rarityValueIn, bool specialEditionIn, int baseRarityValueIn) {
    rarityValue = rarityValueIn;
    specialEdition = specialEditionIn;
    baseRarityValue = baseRarityValueIn;
}

// Only stores. UpdateInfo later shows the sale if bCanBeSold is set, and UpdateSellButtonLabels
// picks the layout from the amounts.
void CharacterInfo::SetComicSellInfo(bool bCanBeSold, int orixValue, int heroPointsValue, int commandPointsValue,
                                     int supportPoints, int eventReplayTickets, int itemComicCount) {
    canBeSold = bCanBeSold;
    sellResultOrix = orixValue;
    sellResultHeroPoints = heroPointsValue;
    sellResultCommandPoints = commandPointsValue;
    sellResultSupportPoints = supportPoints;
    sellResultEventReplayTickets = eventReplayTickets;
    sellResultItemComicCount = itemComicCount;
}

void CharacterInfo::SetComicCharacterInfo(int displayLevel, int64_t xpToNextLevelValue, int health, int maxHealth,
                                          bool maxHealthRaisedBySupport, bool /*bMustRecruit*/, bool canBoostValue,
                                          bool hasAbilityLevelsToBoostValue, int maxAvailableDisplayLevel, bool owned,
                                          bool playersUnownedRosterCharacterValue) {
    hasCharacterData = true;
    level = displayLevel;
    xpToNextLevel = xpToNextLevelValue;
    healthCurrent = health;
    healthMax = maxHealth;
    healthMaxSupported = maxHealthRaisedBySupport;
    canBoost = canBoostValue;
    bHasAbilityLevelsToBoost = hasAbilityLevelsToBoostValue;
    maxAvailableXPLevel = maxAvailableDisplayLevel;
    playerOwnedCharacter = owned;
    playersUnownedRosterCharacter = playersUnownedRosterCharacterValue;
    // A running boost ends as soon as the abilities allow no further level, even if the button is
    // still held.
    if (!bHasAbilityLevelsToBoost && boostButtonClicked) {
        FinishBoost();
    }
    // The labels and bars wait for the queued refresh; only the hub's level button is brought up
    // to date at once.
    queuedUpdate = true;
    UpdateAddLevelHubButton();
}

void CharacterInfo::SetComicCharacterStrengthInfo(ColorType color, std::string_view valueText, bool changedBySupports) {
    const int index = static_cast<int>(color);
    // Colours outside the strengths shown here are ignored, which keeps the index valid for the
    // vectors and label arrays.
    if (index < 0 || index >= kcStrengths) {
        return;
    }
    // The vectors grow to fit the index. If index 2 arrives first, all three reach size 3, and
    // entries 0 and 1 stay marked as not set, so UpdateInfo leaves their labels alone.
    if (static_cast<int>(strengthValue.size()) <= index) {
        strengthValue.resize(index + 1);
        strengthValueShadow.resize(index + 1);
        strengthValueSet.resize(index + 1, false);
    }
    // A value changed by supports uses a different text pattern, while the shadow has the same one
    // either way.
    strengthValue[index] =
        LocalizeWith(changedBySupports ? "UI_ComicInfo_ModifiedStrengthValue" : "UI_ComicInfo_UnmodifiedStrengthValue",
                     "${Value}", valueText);
    strengthValueShadow[index] = LocalizeWith("UI_ComicInfo_StrengthValueShadow", "${Value}", valueText);
    strengthValueSet[index] = true;
    queuedUpdate = true;
}

void CharacterInfo::SetCharacterAbilityProgress(int iMaxTotalAbilityLevels, int iCurrentTotalAbilityLevels) {
    maxTotalAbilityLevels = iMaxTotalAbilityLevels;
    currentTotalAbilityLevels = iCurrentTotalAbilityLevels;
    Show(powerCurrent, true);
    // The cap note shows only when both totals are equal: at 15 of 15 it appears, at 14 of 15 it
    // is hidden.
    Show(powerCapTxt, currentTotalAbilityLevels == maxTotalAbilityLevels);
    Text(powerCurrentLabel,
         ReplaceAll(LocalizeWith("UI_CharacterInfo_Abilities", "${Current}", std::to_string(currentTotalAbilityLevels)),
                    "${Max}", std::to_string(maxTotalAbilityLevels)));
}

void CharacterInfo::SetComicPoseTextureInfoSummary(std::string_view /*symbol*/,
                                                   const DynamicTextureSubstitutionSpec& /*pose*/,
                                                   std::string_view portraitPath) {
    // Only the portrait path counts; the symbol and pose data are not used. The summary, the
    // level-up popup and the zoomed view get the same picture.
    SetPose(bmpSummaryCharacterPose, portraitPath);
    SetPose(bmpLevelUpPopupCharacterPose, portraitPath);
    SetPose(bmpZoomedCharacterPose, portraitPath);
}

void CharacterInfo::ApplyDynamicTextureParams(const Ref<engine::Image>& image, std::string_view portraitPath,
                                              float /*width*/, float /*height*/, float /*offsetX*/, float /*offsetY*/,
                                              bool /*flip*/, float /*rotation*/) {
    SetPose(image, portraitPath);
}

void CharacterInfo::SetComicPoseTextureInfoCostumes(std::string_view /*symbol*/,
                                                    const DynamicTextureSubstitutionSpec& /*pose*/,
                                                    std::string_view portraitPath) {
    // Kept apart from the summary poses, so that a costume can be previewed on its own page
    // without changing the hero elsewhere.
    SetPose(bmpCostumesCharacterPose, portraitPath);
}

void CharacterInfo::SetBonusReward(bool bonusRewardValue) {
    Show(bonusReward, bonusRewardValue);
}

void CharacterInfo::PlayBonusRewardAnimation() {
    if (bonusRewardBonusHeroAnim) {
        bonusRewardBonusHeroAnim->GotoAndPlay(1);
    }
}

// --- The summary refresh ---

void CharacterInfo::UpdateInfo() {
    // Redraws the summary from the stored fields. The setters above mostly just store, so a value
    // shows up here and not when it arrives.
    for (const Ref<engine::Label>& label : {txtTitleV, txtTitleCover, txtAbilityTitleV, txtAbilityTitleCover}) {
        Text(label, title);
    }
    Text(txtSubtitleV, subtitle);
    Text(txtSubtitleCover, subtitle);
    Text(txtComicTypeV, type);
    Text(txtComicTypeCover, type);
    Text(txtAttributionLine1, sAttributionLine1);
    Text(txtAttributionLine2, sAttributionLine2);
    Text(txtAttributionLine3, sAttributionLine3);
    Text(txtStory, sStory);
    Text(txtCharacterAffiliations, comicCategories);

    // The first match wins: ascended, then champion, then special edition. An ascended champion of
    // rarity 5 plays "5starAscended", and a plain comic of rarity 3 plays "3star".
    const char* starKind = isAscended           ? "starAscended"
                           : championIsUnlocked ? "starChampion"
                           : specialEdition     ? "starSpecial"
                                                : "star";
    Play(rarity, std::to_string(rarityValue) + starKind);
    Play(raritySummary, std::to_string(rarityValue) + starKind);
    // Clears the flags first; RefreshAbilityFlags further down puts back those that still apply,
    // so none is left over from the previous state.
    HideAbilityFlags();
    // Frame 5 of each is the summary's own look.
    for (const Ref<SimpleAnimator>& heading : {headingTopV, headingTopCover, summaryTop, detailCoverTop}) {
        if (heading) {
            heading->GotoAndStop(5, 0);
        }
    }
    Play(headingTopVHeadingCharacter, championIsUnlocked ? "ChampionLevels" : "Default");
    Play(headingTopCoverHeadingCharacter, championIsUnlocked ? "ChampionLevels" : "Default");
    // Through the language's own replacement, so that French elides before a vowel: "la couverture d'Ilyra".
    Text(txtCharacterComicSummary,
         LocalizationManager::Replace(LocalizationManager::Localize("UI_ComicInfo_SummaryCharacter"), "%Name", name));

    UpdateSellButtonLabels();

    const std::string healthMaxText = LocalizationManager::FormatNumber(healthMax);
    std::string maxText = healthMaxText;
    // Colour marks a maximum raised by supports, but only beside the current health. The hub and
    // the level-up popup use healthMaxText, which stays without markup.
    if (healthMaxSupported) {
        maxText = "<color=" + std::string(ksSupportedStatColor) + ">" + maxText + "</color>";
    }
    Text(txtCurrentHealth, ReplaceAll(LocalizeWith("UI_ComicInfo_HealthFormat", "${CurrentHealth}",
                                                   LocalizationManager::FormatNumber(healthCurrent)),
                                      "${MaxHealth}", maxText));
    Text(txtHubHealth, healthMaxText);
    Text(txtLevelUpPopupHealth, healthMaxText);
    Text(txtDetailCoverLevel, std::to_string(level));

    UpdateLevelAndXPBar();
    // Bounded by both the number of labels and the number of values received, because the vectors
    // are only as long as the highest colour set so far.
    for (int color = 0; color < kcStrengths && color < static_cast<int>(strengthValueSet.size()); ++color) {
        if (strengthValueSet[color]) {
            Text(txtStrengthValue[color], strengthValue[color]);
            Text(txtStrengthValueShadow[color], strengthValueShadow[color]);
        }
    }
    UpdateHubAbilityListButtons();
    RefreshAbilityFlags();
    Show(sellValueTop, canBeSold);
    Show(btnCharSell, canBeSold);
    // The cover's own sale is offered only where the sale is.
    Show(btnDestroy, canBeSold);

    bool readyToUnlock = false;
    // Unlocking concerns only the player's own view of a hero he does not own. The config is
    // tested last, so that the next line can read it.
    if (!remotePlayerDataMode && !teamUpPlayerDataMode && !playerOwnedCharacter && playersUnownedRosterCharacter &&
        shardWidgetConfig) {
        // Needing at least one shard is part of the test, so a config that asks for 0 shards does
        // not count as ready.
        readyToUnlock = IsShardProgressComplete() && shardWidgetConfig->shardsNeeded >= 1 && shouldShowShards;
    }
    // Called with false as well, which takes the screen out of the recruit mode again once the
    // hero is owned or another is shown.
    SetRecruitUnownedMode(readyToUnlock);
}

void CharacterInfo::UpdateSellButtonLabels() {
    // An item comic outranks command points: a sale giving 1 item comic and 50 command points
    // plays "OrixToken". Without the item, "OrixHPCP" is played, and with neither, "OrixHP".
    Play(sellValueTop, sellResultItemComicCount >= 1  ? "OrixToken"
                       : sellResultCommandPoints >= 1 ? "OrixHPCP"
                                                      : "OrixHP");
    Text(txtSellOrixValue, LocalizationManager::FormatNumber(sellResultOrix));
    Text(txtSellHeroPointsValue, LocalizationManager::FormatNumber(sellResultHeroPoints));
    Text(txtSellCPValue, LocalizationManager::FormatNumber(sellResultCommandPoints));
    Text(txtSellItemComic, std::to_string(sellResultItemComicCount));
    if (bmpSellItemComic) {
        // The sprite is looked up at each refresh, so the replacement for this symbol has to be
        // registered before the refresh runs.
        AssetReferenceLoader::SetSprite(*bmpSellItemComic,
                                        UIManager::GetTextureReplacement("SellResultItemComicSymbol"));
    }
}

void CharacterInfo::OnSellClicked() {
    // Ends running award animations before the sale takes over the screen.
    FinishAwardsImmediately();
    UIManager::TriggerTransition(UITrigger::kSell);
}

// --- Personal hero ---

void CharacterInfo::RefreshPersonalHero() {
    // The frame name is put together from state and base rarity: a favourite of base rarity 3
    // plays "NewSelectedNotReady3S".
    Play(btnPersonalHeroStates,
         (personalHero ? "NewSelectedNotReady" : "NewUnselectedNotReady") + std::to_string(baseRarityValue) + "S");
    if (btnPersonalHero) {
        // The sound belongs to what the next press will do, so a hero who is already a favourite
        // gets the one for removing him.
        btnPersonalHero->SetAudioType(
            personalHero ? UIAudioData::ButtonType::FavouriteFalse : UIAudioData::ButtonType::FavouriteTrue,
            UIAudioData::ResourceType::None, TileType::None);
    }
}

void CharacterInfo::OnClickedPersonalHero() {
    if (personalHero) {
        RemovePersonalHero(characterRecruitmentGroup);
    } else {
        AddPersonalHero(characterRecruitmentGroup);
    }
    // Flips the view's own copy at once, so the button changes without waiting for another
    // SetComicInfo. The branch above must read the old value first.
    personalHero = !personalHero;
    RefreshPersonalHero();
}

// --- The details popup ---

void CharacterInfo::OnShowDetailsPopupButtonClicked() {
    ShowDetailsPopup();
}

void CharacterInfo::OnAbilityTileClicked() {
    ShowDetailsPopup();
}

void CharacterInfo::OnDismissDetailsPopupButtonClicked() {
    HideDetailsPopup();
}

void CharacterInfo::ShowDetailsPopup() {
    const bool recruitAgain = IsEligibleForRecruitAgain();
    std::string layout;
    // The combined case comes first. Below it, an unlocked champion therefore cannot also be up
    // for recruiting again.
    if (recruitAgain && championIsUnlocked) {
        layout = "RecruitAgainChamped";
    } else if (championIsUnlocked || bankingCoversEnabled || recruitAgain) {
        // Recruiting again takes precedence over banked covers. Only the champion and default
        // layouts have a sellable variant, so canBeSold has no effect on the other two.
        layout = championIsUnlocked ? (canBeSold ? "DefaultChampedSellable" : "DefaultChamped")
                 : recruitAgain     ? "RecruitAgain"
                                    : "Banked";
    } else {
        layout = canBeSold ? "DefaultSellable" : "Default";
    }
    Play(detailsPopup, layout);
    UpdateDetailsPopup();
    Show(detailsPopupWrapper, true);
    Show(detailsPopupClickBlocker, true);
    Play(detailsPopupWrapper, "AnimIn");
    Play(detailsPopupClickBlocker, "AnimIn");
    // OnDetailsPopupAnimOutComplete relies on this flag to tell a popup that is open from one that
    // has been closed.
    detailsPopupVisible = true;
    Show(detailsPopupGradient, true);
    BroadcastStateChanged();
}

void CharacterInfo::UpdateDetailsPopup() {
    Text(detailsPopupTitle, title);
    Text(detailsPopupSubtitle, subtitle);
}

void CharacterInfo::HideDetailsPopup() {
    // The wrapper and click blocker stay shown while they animate out, and the AnimOut event hides
    // them. Hiding them here would cut the animation off.
    Play(detailsPopupWrapper, "AnimOut");
    Play(detailsPopupClickBlocker, "AnimOut");
    detailsPopupVisible = false;
    Show(detailsPopupGradient, false);
    BroadcastStateChanged();
}

void CharacterInfo::OnDetailsPopupAnimOutComplete() {
    // The popup may have been opened again before the old AnimOut event arrives. The flag is then
    // true, and the popup must stay.
    if (!detailsPopupVisible) {
        Show(detailsPopupWrapper, false);
        Show(detailsPopupClickBlocker, false);
    }
}

void CharacterInfo::OnDamageInfoClicked() {
    // No link is a normal case and passes silently, whereas a link of another kind is logged below
    // before it is dropped.
    if (damageHelpURL.empty()) {
        return;
    }
    if (!IsWebLink(damageHelpURL)) {
        Log::Warning("CharacterInfo - The damage help link is not a web page, and is not opened: '{}'", damageHelpURL);
        return;
    }
    GameApp::OpenURL(damageHelpURL);
}

// --- Level and XP ---

void CharacterInfo::SetComicCharacterXPLevelInfo(int displayLevel, int64_t xpFromPreviousLevel, int64_t cumulativeXP) {
    if (displayLevel < 0) {
        return;
    }
    // Levels may arrive in any order, and gaps are filled with 0. If level 5 comes first, the
    // tables get size 6 and levels 0 to 4 need 0 XP, which GetXPLevelProgressPercent reads as
    // complete.
    if (static_cast<int>(xpNeededForLevel.size()) <= displayLevel) {
        xpNeededForLevel.resize(displayLevel + 1, 0);
        xpTotalAtLevel.resize(displayLevel + 1, 0);
    }
    xpNeededForLevel[displayLevel] = xpFromPreviousLevel;
    xpTotalAtLevel[displayLevel] = cumulativeXP;
    // Only ever raised here, so a lower level arriving later does not shrink the range.
    maxTotalXPLevel = std::max(maxTotalXPLevel, displayLevel);
}

void CharacterInfo::SetComicCharacterXPLevelJumpInfo(int jumpDisplayLevel, int64_t orix) {
    // A cost of 0 is the signal that no jump is on offer. The label is then cleared, so that no
    // earlier target level remains on the button.
    canJumpLevel = orix != 0;
    if (canJumpLevel) {
        jumpLevelLabel = LocalizeWith("UI_ComicInfo_JumpLevel", "${Level}", std::to_string(jumpDisplayLevel));
        jumpLevelCost = LocalizationManager::FormatNumber(orix);
    } else {
        jumpLevelLabel.clear();
        jumpLevelCost = "0";
    }
    UpdateBoostButtons();
}

void CharacterInfo::SetPlayerCurrency(int64_t orixValue, int64_t heroPointsValue, int64_t commandPointsValue) {
    orix = orixValue;
    heroPoints = heroPointsValue;
    commandPoints = commandPointsValue;
    if (currencyWidget) {
        currencyWidget->SetOrix(orixValue);
        currencyWidget->SetHeroPoints(heroPointsValue);
        currencyWidget->SetCommandPoints(commandPointsValue);
    }
    UpdateContinueAndBackButtonVisibility();
    UpdateBoostButtons();
    queuedUpdate = true;
    // Spending during a hold can bring the balance below what the next level takes. With 90 orix
    // left and 100 XP to go, the boost ends here. The comparison needs the new balance, stored at
    // the top.
    if (boostButtonClicked && orix < xpToNextLevel) {
        FinishBoost();
    }
}

int CharacterInfo::GetXPLevelProgressPercent() const {
    const int next = level + 1;
    // Without an entry for the next level the bar counts as full, which covers the top level and a
    // table not yet filled. The test also keeps the index in range.
    if (maxTotalXPLevel < next || next >= static_cast<int>(xpNeededForLevel.size())) {
        return 100;
    }
    const int64_t needed = xpNeededForLevel[next];
    // Avoids dividing by 0 for a level that needs no XP or was never supplied.
    if (needed <= 0) {
        return 100;
    }
    // xpToNextLevel is what remains, so the progress is the rest. With 200 needed and 50
    // remaining, 150 / 200 gives 75. The cast cuts off fractions: 200 of 300 gives 66.
    return static_cast<int>(static_cast<double>(needed - xpToNextLevel) / static_cast<double>(needed) * 100.0);
}

std::string CharacterInfo::MakeXPTotalProgressString() const {
    return "<b>" + LocalizeWith("UI_ComicInfo_LevelCost", "${XP}", LocalizationManager::FormatNumber(xpToNextLevel)) +
           "</b>";
}

void CharacterInfo::UpdateLevelAndXPBar() {
    const std::string levelText = std::to_string(level);
    for (const Ref<engine::Label>& label : {txtCharacterXPLevel, txtCharacterXPLevelAnim,
                                            txtCharacterXPLevelLevelUpPopup, txtCharacterXPLevelAnimLevelUpPopup}) {
        Text(label, levelText);
    }
    Text(txtCharacterMaxXPLevel, std::to_string(maxAvailableXPLevel));
    Text(txtTotalCharacterMaxXPLevel, std::to_string(maxTotalXPLevel));
    // XP alone raises neither a hero whose abilities hold his level nor one at the top level: the line then says
    // what else the next level takes, or is not shown.
    const bool atTopLevel = maxTotalXPLevel > 0 && level >= maxTotalXPLevel;
    // The hero could be boosted in principle, but his abilities do not allow another level yet.
    // The text then names the ability as well as the XP.
    const bool heldByAbilities = canBoost && !bHasAbilityLevelsToBoost;
    const std::string progress = heldByAbilities ? "<b>" +
                                                       LocalizeWith("UI_ComicInfo_LevelCostAfterAbility", "${XP}",
                                                                    LocalizationManager::FormatNumber(xpToNextLevel)) +
                                                       "</b>"
                                                 : MakeXPTotalProgressString();
    Text(txtCharacterXP, progress);
    Text(txtCharacterXPDisabled, progress);
    // At the top level both progress lines are hidden. An empty level table, with maxTotalXPLevel
    // at 0, does not count as the top.
    Show(txtCharacterXP, !atTopLevel);
    Show(txtCharacterXPDisabled, !atTopLevel);
    Text(txtBoostXPLevelCost, LocalizeWith("UI_ComicInfo_JumpLevelCost", "${Cost}",
                                           LocalizationManager::FormatNumber(OrixToHoldForXP(xpToNextLevel))));
    const std::string next = LocalizeWith("UI_ComicInfo_JumpLevel", "${Level}", std::to_string(level + 1));
    Text(txtCharacterXPLevelNextLabel, next);
    Text(txtCharacterXPLevelNextLabelDisabled, next);
    // From this point on champion levels count, so the ordinary level caps and training hints are
    // taken away. This block only hides; nothing in it brings the labels back.
    if (championCanBeUnlocked || championIsUnlocked) {
        Show(txtTrainPowersFirst, false);
        Show(txtTrainPowersFirstLevelUpPopup, false);
        Show(txtMaxLevelText, false);
        Show(txtCapLevelText, false);
        Show(txtCharacterMaxXPLevel, false);
        Show(txtTotalCharacterMaxXPLevel, false);
        Show(characterXPLevelDivider, false);
    }
}

void CharacterInfo::InitJumpXPButtons() {
    if (btnJumpXp) {
        btnJumpXp->AddListener(Action(this, &CharacterInfo::OnJumpLevel));
    }
    if (btnJumpXPDisable) {
        // A press on the disabled button goes through TryActivateBoost, which leads to the ability
        // notice when abilities are what holds the hero back.
        btnJumpXPDisable->AddListener(Action(this, &CharacterInfo::OnBoostDisabledClicked));
    }
    Show(btnJumpXPDisable, false);
}

void CharacterInfo::UpdateBoostButtons() {
    Text(txtJumpLevelLabel, jumpLevelLabel);
    Text(txtJumpLevelDisableLabel, jumpLevelLabel);
    const std::string cost = LocalizeWith("UI_ComicInfo_JumpLevelCost", "${Cost}", jumpLevelCost);
    Text(txtJumpLevelCost, cost);
    Text(txtJumpLevelDisableCost, cost);
    // These two flags exclude each other, and both are false when canBoost is false, so the
    // enabled and the disabled boost button never show together.
    const bool outOfLevels = canBoost && !bHasAbilityLevelsToBoost;
    const bool boostOn = canBoost && bHasAbilityLevelsToBoost;
    const bool jumpOn = canBoost && canJumpLevel && bHasAbilityLevelsToBoost;
    Show(btnBoostXPLevel, boostOn && raiseCharacterLevelButtonVisible);
    Show(btnBoostXPLevelDisable, outOfLevels && raiseCharacterLevelButtonVisible);
    Show(btnJumpXp, jumpOn && jumpCharacterLevelButtonVisible);
    Show(btnJumpXPDisable, false);
    // A button that goes out of use is put back to its resting look, so it does not come back
    // later still looking pressed.
    if (!boostOn) {
        Play(boostXPLevelButton, "up");
    }
    if (!outOfLevels) {
        Play(boostXPLevelButtonDisable, "up");
    }
    // Reads back whether the disabled button is showing, so it has to follow the Show calls above.
    const bool trainFirst = Shown(btnBoostXPLevelDisable) && !bHasAbilityLevelsToBoost;
    Show(txtTrainPowersFirst, trainFirst);
    Show(txtTrainPowersFirstLevelUpPopup, trainFirst);
    // Set from the boost state alone: a button hidden by its visibility flag can still be
    // interactable and works as soon as it is shown.
    Interactable(btnBoostXPLevel, boostOn);
    Interactable(btnBoostXPLevelDisable, outOfLevels);
    Interactable(btnJumpXp, jumpOn);
    Interactable(btnJumpXPDisable, !jumpOn);
}

void CharacterInfo::UpdateAddLevelHubButton() {
    // An unowned roster hero is eligible too, but enabled below requires ownership, so for him the
    // button appears in its disabled form.
    const bool eligible = playersUnownedRosterCharacter || (playerOwnedCharacter && (canBoost || championIsUnlocked));
    const bool shown = eligible && !remotePlayerDataMode && !canAscend && !championIsAtMaxLevel &&
                       !(championCanBeUnlocked && !championIsUnlocked);
    // Both forms are hidden together, since either may have been showing before.
    if (!shown) {
        Show(btnLevelUp, false);
        Show(btnLevelUpDisabled, false);
        return;
    }
    // A hero who can be boosted needs ability levels left. An unlocked champion who cannot be
    // boosted needs a comic, or shards where those can ever add a level. With canBoost set and no
    // ability levels left, the disabled form shows.
    const bool enabled = playerOwnedCharacter && !playersUnownedRosterCharacter &&
                         ((canBoost && bHasAbilityLevelsToBoost) ||
                          (!canBoost && (!championIsUnlocked || championCanAddLevelWithComic ||
                                         (championCanEverAddLevelWithShards && championCanAddLevelWithShards))));
    Show(btnLevelUp, enabled);
    Show(btnLevelUpDisabled, !enabled);
}

void CharacterInfo::OnLevelUpClicked() {
    // A hero the player does not own has no level to raise, so the popup stays closed for him.
    if (!playersUnownedRosterCharacter) {
        SetLevelButtonsPopupVisible(true);
    }
}

void CharacterInfo::OnLevelUpWaybackClicked() {
    SetLevelButtonsPopupVisible(false);
}

void CharacterInfo::OnLevelUpPopupAnimOutDone() {
    // Guards against an AnimOut event that arrives after the popup was opened again, as in the
    // details popup.
    if (!levelUpPopupOpen) {
        Show(levelButtonsPopup, false);
    }
}

void CharacterInfo::SetLevelButtonsPopupVisible(bool visible) {
    // Set before any animation starts, because the AnimOut event decides by this flag whether to
    // hide the popup.
    levelUpPopupOpen = visible;
    if (visible) {
        Show(levelButtonsPopup, true);
        // What the popup's buttons say depends on which of them show.
        UpdateBoostButtons();
        Play(levelButtonsPopup, "AnimIn");
    } else {
        Play(levelButtonsPopup, "AnimOut");
    }
    BroadcastStateChanged();
}

// --- The hold-to-level boost ---

void CharacterInfo::OnBoostClicked() {
    // Only leaves a mark; BoostStep acts on it, so the work is done there, where the frame time is
    // known.
    btnBoostXPLevelWasClickedThisFrame = true;
}

void CharacterInfo::OnBoostDisabledClicked() {
    TryActivateBoost();
}

void CharacterInfo::OnJumpLevel() {
    TryJumpLevel();
}

void CharacterInfo::TryActivateBoost() {
    if (!canBoost) {
        return;
    }
    // The reasons for refusal are checked in order: missing ability levels are reported before
    // missing orix, since more orix would not help a hero held back by his abilities.
    if (!bHasAbilityLevelsToBoost) {
        UIManager::TriggerTransition(UITrigger::kCantBoostAbil);
        return;
    }
    if (orix < xpToNextLevel) {
        OnAttemptBoostWithNoOrix();
        return;
    }
    boostButtonClicked = true;
    // The start of the hold, from which BoostStep measures how long the button has been down.
    boostClickStartTime = GetTimer();
    if (Window* top = CurrentTopWindow()) {
        // The ID is kept so that FinishBoost can stop the loop. It stays at -1 when there is no
        // window to play in.
        loopingSoundId = top->StartTrackedSoundEvent("onLevelUpLooping");
    }
}

void CharacterInfo::BoostStep(int frameMs) {
    // One step of the hold: the first starts the boost, later ones add XP, and the first step
    // without the mark ends it.
    if (btnBoostXPLevel && btnBoostXPLevelWasClickedThisFrame && canBoost) {
        if (!boostButtonClicked) {
            TryActivateBoost();
        }
        // Tested again because TryActivateBoost may have refused, in which case no XP is added.
        if (boostButtonClicked) {
            // Passes both the time held so far and the length of this frame, in that order. On the
            // step that starts the boost the first is close to 0.
            AddXP(static_cast<float>(static_cast<int>(GetTimer() - boostClickStartTime)), static_cast<float>(frameMs));
        }
        // canBoost is a field the logic can change through SetComicCharacterInfo, so it is read
        // afresh once the XP has been added.
        if (!canBoost) {
            FinishBoost();
        }
    } else if (boostButtonClicked) {
        FinishBoost();
    }
}

void CharacterInfo::OnLevelUp(int /*effectiveLevel*/) {
    // Levels gained without a hold are not counted and play no short animation.
    if (boostButtonClicked) {
        levelUpsForCurrentButtonClick += 1;
        PlayShortLevelUpAnimation();
    }
}

void CharacterInfo::FinishBoost() {
    // Cleared before OnFinishAddingXP. SetPlayerCurrency and SetComicCharacterInfo finish a boost
    // only while this flag is set, so a call to them from there does not finish it a second time.
    boostButtonClicked = false;
    levelUpsForCurrentButtonClick = 0;
    btnBoostXPLevelWasClickedThisFrame = false;
    if (loopingSoundId != -1) {
        if (Window* top = CurrentTopWindow()) {
            top->StopTrackedSoundEvent(loopingSoundId);
        }
        // Forgotten even when no window was there to stop the sound, so that an old ID is not used
        // for the next boost.
        loopingSoundId = -1;
    }
    OnFinishAddingXP();
}

}  // namespace tsr
