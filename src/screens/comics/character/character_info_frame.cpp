// The character screen's frame: its set-up, the loading cover, the queued full refresh, the inner states that tutorials
// ask about, the order in which back closes things, the keys, the remote player and team-up giver modes, the cover
// popup and the zoom.

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/currency_widget.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/input/input.h"
#include "screens/battle/tiles/tile_widget_mono.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/character_info_view_parts.h"
#include "screens/comics/character/costume_equip_item_mc.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/roster/remote_player_panels.h"
#include "screens/comics/shard_widget.h"
#include "screens/comics/supports/support_cover_widget.h"

namespace tsr {

using namespace character_view;

TSR_TYPE(CharacterInfo::AbilityButton) {
    TSR_FIELDS(obj, btn);
    TSR_OPTIONAL_FIELDS(levelUpTxt);
}

TSR_TYPE(CharacterInfo::AbilityFlagMovieClip) {
    TSR_FIELDS(flag, anim, abilityValueLabelDetail, abilityValue, lockedIcon);
}

TSR_TYPE(CharacterInfo::AbilityStrengthTiles) {
    TSR_FIELD(anim).Clips("AnimIn AnimOut");
    TSR_FIELD(abilityStrengthTiles);
}

TSR_TYPE(CharacterInfo::ChampionLevelButtonState) {
    TSR_OPTIONAL_FIELDS(championButtonAnim, highlightArrowPulse, upArrow, comicBookWidget, shardWidget,
                        championLevelActiveButton, championLevelInactiveButton, addChampionLevelLabel,
                        UIComicInfoGetMoreCovers, addChampionLevelWithShardsLabel);
}

TSR_TYPE(CharacterInfo::RewardTitleAndSubtitle) {
    TSR_FIELDS(root, title, subtitle);
}

TSR_TYPE(CharacterInfo::RectruitButtonState) {
    TSR_FIELDS(btn, buttonStateCurrencyValueLabel);
    TSR_FIELD(buttonState).Clips("recruitShards");
}

TSR_TYPE(CharacterInfo::RecruitAgainComicPopup) {
    TSR_FIELD(anim).Clips("AnimIn AnimOut");
    TSR_FIELDS(recruitAgainComics, coverWidgets);
}

TSR_TYPE(CharacterInfo::AbilityLevelPipScaler) {
    TSR_FIELD(anim).Clips("activePipSpecial activePipSpecialAnim emptyPipSpecial");
    TSR_FIELD(anchorAbilityUpgradeFx);
}

TSR_TYPE(CharacterInfo, UICharacterInfo) {
    // The frame.
    TSR_FIELDS(loadingScreen, btnBack, currencyWidget, abilityStrengthTiles, btnUIToggleCharacterZoom,
               btnBackgroundToggleCharacterZoom, remotePlayerPanel, teamUpHeaderPanel, teamUpPlayerPanel,
               teamUpPlayerPanelPlayerInfoTxtLabel, btnTeamUpPlayerPanelPlayerInfo, coverTextureParent, coverDetails,
               bmpCoverTexture, btnComicCoverPopupBlocker, btnHideAttribution, btnShowCover, btnHubShowCover,
               txtDetailCoverXP, txtDetailCoverLevel);
    // The clip names must match the labels that the code plays. ToggleCharacterZoomed plays both
    // clips here, and OnLoad hangs OnMainHubAnimOutDone on AnimOut, so renaming that clip would
    // break the last step of zooming in.
    TSR_FIELD(mainHubAnimRoot).Clips("AnimIn AnimOut");
    TSR_FIELD(abilityContainerTop).Clips("AnimIn AnimOut");
    // OnLoad plays this entrance clip and hangs on it the event that turns enableTick on.
    TSR_FIELD(topAnim).Clips("AnimInComicInfo");
    // The summary and the details popup.
    TSR_FIELDS(txtTitleCover, txtSubtitleCover, txtComicTypeCover, txtAbilityTitleCover, txtCharacterComicSummary,
               summaryTopSummaryTextOrixLabel, summaryTopSummaryTextCurrencyLabel, summaryTopSummaryTextXpLabel,
               summaryTopSummaryTextCharacterLabel, summaryTopDestroyButtonTextLabel, btnDestroy,
               headingTopCoverHeadingCharacter, strengthTile, detailsShowCoverComicCoverWidget);
    TSR_OPTIONAL_FIELDS(strengthContainerTop, detailsPopupGradient, detailCoverTop, bmpSellItemComic,
                        detailsPopupHealthHeaderTextLabel, detailsPopupStrengthHeadline);
    TSR_FIELDS(headingTopV, headingTopCover, summaryTop);
    TSR_FIELDS(txtTitleV, txtSubtitleV, txtComicTypeV, txtAbilityTitleV, txtAttributionLine1, txtAttributionLine2,
               txtAttributionLine3, txtStory, txtCharacterAffiliations, txtCurrentHealth, txtHubHealth,
               txtLevelUpPopupHealth, powerCurrentLabel, detailsPopupTitle, detailsPopupSubtitle, txtSellOrixValue,
               txtSellHeroPointsValue, txtSellCPValue, txtSellItemComic, rarity, headingTopVHeadingCharacter,
               sellValueTop, btnPersonalHeroStates, detailsPopup, detailsPopupClickBlocker, bonusRewardBonusHeroAnim,
               txtStrengthValue, powerCurrent, powerCapTxt, bonusReward, btnCharSell, btnPersonalHero,
               btnShowDetailsPopupButton, btnDismissDetailsPopupButton, btnDamageInfo, bmpSummaryCharacterPose,
               bmpLevelUpPopupCharacterPose, bmpZoomedCharacterPose, btnHubShowCoverButtonStatesComicCoverWidget);
    TSR_FIELD(detailsPopupWrapper).Clips("AnimIn AnimOut");
    // The level and XP display.
    TSR_FIELDS(txtCharacterXPLevel, txtCharacterXPLevelLevelUpPopup, txtCharacterMaxXPLevel,
               txtTotalCharacterMaxXPLevel, txtMaxLevelText, txtCapLevelText, txtCharacterXP,
               txtCharacterXPLevelNextLabel, txtTrainPowersFirst, textLevelUpButtonLabel,
               textLevelUpButtonDisabledLabel, textLevelUpButtonLabel_line1, textLevelUpButtonLabel_line2,
               textLevelUpButtonDisabledLabel_line1, textLevelUpButtonDisabledLabel_line2, txtJumpLevelLabel,
               txtJumpLevelCost, characterXPLevelDivider, characterXPLevel, characterXPLevelValue, btnLevelUp,
               btnLevelUpDisabled, btnLevelPopupWayback, btnLevelPopupForeground1, btnBoostXPLevel,
               btnBoostXPLevelDisable, btnJumpXp);
    TSR_FIELDS(txtCharacterXPLevelAnim, txtCharacterXPLevelAnimLevelUpPopup, txtCharacterXPDisabled,
               txtCharacterXPLevelNextLabelDisabled, txtJumpLevelDisableLabel, txtJumpLevelDisableCost,
               characterXPLevelLevelUpPopup, characterXPLevelValueLevelUpPopup, boostXPLevelButton,
               boostXPLevelButtonDisable, btnJumpXPDisable);
    TSR_OPTIONAL_FIELDS(txtTrainPowersFirstLevelUpPopup);
    TSR_FIELD(txtBoostXPLevelCost);
    TSR_FIELD(levelButtonsPopup).Clips("AnimIn AnimOut");
    // The abilities and their upgrade buttons.
    TSR_FIELDS(btnAbilityStrengthTiles, btnAbilityLevelPipsButtonArray);
    TSR_OPTIONAL_FIELDS(txtAbilityDetailNames, abilityFlagDetailMovieClips, btnAbilityDescriptionBackButton,
                        btnAbilityDescriptionForwardButton);
    TSR_FIELDS(abilityBoostButtonDetail, abilityBoostButtonDisabledDetail, abilityBoostButtonCurrencyDetail,
               abilityBoostButtonDisabledCurrencyDetail, abilityBoostButtonShardsDetail,
               abilityBoostButtonDisabledShardsDetail, abilityBoostButtonDetailBoostBGSm,
               abilityBoostButtonDetailBoostBGLG, abilityBoostButtonDetailBoostBGXLG,
               abilityBoostButtonDetailBoostBGBankedCovers, abilityBoostButtonDetailButtonStateComicBookWidget,
               abilityBoostButtonDisabledDetailButtonStateComicBookWidget,
               abilityBoostButtonDisabledDetailButtonStatComicBookWidget, abilityBoostButtonShardsDetailShardWidget,
               abilityBoostButtonDisabledShardsDetailShardWidget,
               abilityBoostButtonDisabledShardsDetailButtonStateCurrencyValueLabel);
    TSR_FIELD(abilityBoostButtonDetailHitShape).Clips("largeWithText smallWithCover");
    TSR_FIELD(abilityBoostButtonShardsDetailButtonState).Clips("boostShards");
    TSR_FIELD(abilityBoostButtonDisabledShardsDetailButtonState).Clips("boostShards");
    TSR_FIELDS(abilityBoostButtonDetailButtonStateHighlightArrowPulse,
               abilityBoostButtonDisabledDetailButtonStateHighlightArrowPulse,
               abilityBoostButtonCurrencyDetailButtonStateHighlightArrowPulse,
               abilityBoostButtonDisabledCurrencyDetailButtonStateHighlightArrowPulse,
               abilityBoostButtonShardsDetailButtonStateHighlightArrowPulse,
               abilityBoostButtonDisabledShardsDetailButtonStateHighlightArrowPulse);
    TSR_FIELDS(abilityButtons, txtAbilityCosts, txtAbilityNames, txtAbilityStrengths, abilityBreadCrumbs, abilityTiles,
               hubAbilityFlagMovieClips, abilityPopupRoot, abilityPopup, abilityTile, txtAbilityName,
               txtAbilityCostHeader, txtAbilityCost, txtAbilityDesc, txtAbilityNextLevelTitle, txtAbilityNextLevelDesc,
               txtAbilityNextMajorUpgradeLevelTitle, txtAbilityNextMajorUpgradeLevelDesc, txtAbilityMaxLevel,
               txtAbilityCurrentLevel, btnLearnButtonLearnTxtLabel, abilityLevelBarScaled, abilityLevelDivider,
               abilityTopAbilityDescriptionBackButton, abilityTopAbilityDescriptionForwardButton,
               abilityLevelPipHighlights, abilityLevelPipsScaled, btnLearnButton, btnDismissAbilityPopupButton,
               onLearnFXAnchor, btnAbilityBoostDetail, btnAbilityBoostDisabledDetail, btnAbilityBoostCurrencyDetail,
               btnAbilityBoostDisabledCurrencyDetail, btnAbilityBoostShardsDetail, btnAbilityBoostDisabledShardsDetail,
               abilityBoostButtonCurrencyDetailButtonState, abilityLevelBarScaledPropgressBar,
               abilityBoostButtonCurrencyDetailButtonStateCurrencyValueLabel,
               abilityBoostButtonCurrencyDetailOtherCosts, abilityBoostButtonDisabledCurrencyDetailOtherCosts,
               abilityBoostButtonDisabledCurrencyDetailButtonStateCurrencyValueLabel,
               abilityBoostButtonShardsDetailButtonStateCurrencyValueLabel, abilityBoostButtonDetailLabel);
    // The champion display.
    TSR_FIELDS(btnUnlockChampionButton, btnAscendButton, btnAddChampionLevelButton, btnAddChampionLevelWithShardsButton,
               btnMoreInfoChampionButton, btnPreviewEventRewardsButton, btnPreviewEventRewardsButtonLevelUpPopup,
               btnMaxChampionLevel, btnMaxChampionLevelDetails, btnChampionRewardsDetailsPopup, addChampionLevelButton,
               addChampionLevelWithShardsButton, unlockChampionButtonButtonStateCost, txtAscendedNameSummary,
               previewEventRewardsButtonEventRewardsButtonStatesPreviewRewards,
               previewEventRewardsButtonEventRewardsButtonStatesPreviewRewardsDropShadow,
               previewEventRewardsButtonLevelUpPopupEventRewardsButtonStatesPreviewRewards,
               previewEventRewardsButtonLevelUpPopupEventRewardsButtonStatesPreviewRewardsDropShadow,
               comicLevelButtonsPopupAddChampionLevelButtonButtonStateAddChampionLevelLabelLabel,
               comicTopLevelButtonsPopupAddChampionLevelWithShardsButtonButtonStateAddChampionLevelLabelLabel,
               comicTopLevelButtonsPopupAddChampionLevelButtonButtonStateAddChampionLevelLabel,
               comicTopLevelButtonsPopupAddChampionLevelWithShardsButtonButtonStateAddChampionLevelLabel,
               addChampionLevelButtonButtonStateAddChampionLevelLabel, championNameDetailsPopup, nextRewardLevelUpPopup,
               rewardTextLevelUpPopup, rewardDetailsText, BG, nextRewardCoverLevelUpPopup, nextRewardDetailsCover,
               championNameSummary, nextReward, rewardText, ascendedNameSummary, nextRewardCover,
               onChampionUnlockFXAnchor, onLevelUpFXAnchor, fxAnchorLevelUpAbilitiesArea, fxAnchorLevelUpHeroArt,
               fxAnchorLevelUpLevelOnceButton);
    TSR_FIELD(nextRewardCoverAnim).Clips("AnimIn AnimOut Default");
    TSR_FIELD(nextRewardCoverAnimLevelUpPopup).Clips("AnimIn AnimOut Default");
    TSR_FIELD(nextRewardDetailsCoverAnim).Clips("AnimIn AnimOut Default");
    TSR_FIELD(nextRewardDetails).Clips("ChampionRewardBG_Button");
    TSR_FIELD(comicTopChampionPromotionSwash).Clips("AnimIn");
    // The costumes overlay.
    TSR_FIELDS(btnCostumeWidget, btnShowCostumeUI, btnHideCostumeUI, btnCloseCostumes, btnCostumeEquip,
               comicInfoCostumesContentCostumesManagement, costumeShowHideUIButton, costumeComicCoverWidget,
               costumesSelectedCostumeName, costumesTitleLabel, costumesScrollingContents, costumeEquipItemMC,
               bmpCostumesCharacterPose, costumeEquipFXAnchor);
    // ShowCostumesOverlay and HideCostumesOverlay play these two clips by name.
    TSR_FIELD(costumesTop).Clips("AnimIn AnimOut");
    // The supports area.
    TSR_FIELDS(hubSupportWidget, comicInfoSupportsContent, supportsTop, supportComicCoverWidgetHub, supportCover,
               txtSupportCooldown, btnSupportSwap, btnSupportLocked, btnSupportEquip, btnSupportDetails,
               hubSupportWidgetHubSupportEquipped, comicInfoSupportsContentSupportEquipped, btnHubSupportEquippedCover,
               btnHubSupportUnequippedCover, btnSupportEquipBox, btnSupportCover, supportLocked, supportSwap);
    // Shards and recruiting.
    TSR_FIELDS(shardWidget, btnShardWidget, btnRecruitWithShards, btnRecruitWithShardsDisabled,
               btnRecruitAgainWithShards, btnRecruitAgainWithShardsDisabled, btnRecruitAgainWithShardsBackground,
               btnRecruitAgainMoreInfo, recruitWithShardsButtonStateShardWidget,
               recruitWithShardsButtonStateDisabledShardWidget, recruitAgainWithShardsButtonStateShardWidget,
               recruitAgainWithShardsButtonStateDisabledShardWidget, txtAbilityPopupRecruitRecruitHero,
               txtAbilityPopupRecruitUseShardsToUnlock, abilityPopupRecruit, readyToUnlockOverlay, readyToUnlockCTA,
               recruitAgainChooseComicPopup, unlockReadyAnchor);
    // Banked covers.
    TSR_FIELDS(bankingCoversBeanCounter, hubSavedCovers, txtNumBankedCovers, txtHubNumBankedCovers, txtBankedCovers,
               txtHubBankedCovers, savedCoversTextAndBackground, hubSavedCoversTextAndBackground,
               btnSavedCoversMoreInfo, btnSavedCoversSaveButton, btnHubSavedCoversMoreInfo, btnHubSavedCoversSaveButton,
               bankingCoversBeanCounterOnBankCoverVFXAnchor, txtNumBankedCoversDropShadow,
               txtHubNumBankedCoversDropShadow, txtBankedCoversDropShadow, textBankedCoversDropShadow,
               txtHubBankedCoversDropShadow, txtSavedCoversSaveButton, txtHubSavedCoversSaveButton);
    TSR_FIELDS(txtStrengthValueShadow, raritySummary, txtBoostResultsLevel, txtBoostResultsXP);

    // Several of these methods do not answer a press: PlayAppropriateCoverAnimIn,
    // OnMainHubAnimOutDone and OnChampionUnlockSwashAnimInComplete are also bound in OnLoad as
    // animation events.
    TSR_METHOD(OnBackClicked);
    TSR_METHOD(OnCoverPopupBlockerClicked);
    TSR_METHOD(OnHideAttributionClicked);
    TSR_METHOD(OnShowCoverClicked);
    TSR_METHOD(OnTeamUpGiverNameClicked);
    TSR_METHOD(OnCharacterClicked);
    TSR_METHOD(OnMainHubAnimOutDone);
    TSR_METHOD(OnSellClicked);
    TSR_METHOD(OnShowDetailsPopupButtonClicked);
    TSR_METHOD(OnAbilityTileClicked);
    TSR_METHOD(OnDismissDetailsPopupButtonClicked);
    TSR_METHOD(OnDamageInfoClicked);
    TSR_METHOD(OnClickedPersonalHero);
    TSR_METHOD(OnDetailsPopupAnimOutComplete);
    TSR_METHOD(OnLevelUpClicked);
    TSR_METHOD(OnLevelUpWaybackClicked);
    TSR_METHOD(OnLevelUpPopupAnimOutDone);
    TSR_METHOD(OnBoostClicked);
    TSR_METHOD(OnBoostDisabledClicked);
    TSR_METHOD(OnJumpLevel);
    TSR_METHOD(OnAbilityClicked);
    TSR_METHOD(OnAbilityMCPipClicked);
    TSR_METHOD(OnPreviousAbilitySetClicked);
    TSR_METHOD(OnNextAbilitySetClicked);
    TSR_METHOD(OnLearnButtonClickedView);
    TSR_METHOD(OnDismissAbilityPopupButtonClicked);
    TSR_METHOD(OnUpgradeAbilityClicked_Detail);
    TSR_METHOD(OnUpgradeAbilityClickedDisabled_Detail);
    TSR_METHOD(OnUpgradeAbilityClicked_CurrencyDetail);
    TSR_METHOD(OnUpgradeAbilityClickedDisabled_CurrencyDetail);
    TSR_METHOD(OnUpgradeAbilityClicked_ShardsDetail);
    TSR_METHOD(OnUpgradeAbilityClickedDisabled_ShardsDetail);
    TSR_METHOD(OnUnlockChampion);
    TSR_METHOD(OnAscend);
    TSR_METHOD(OnAddLevelChampionWithComic);
    TSR_METHOD(OnAddLevelChampionWithShards);
    TSR_METHOD(OnMoreInfoChampion);
    TSR_METHOD(OnPreviewRewards);
    TSR_METHOD(OnCostumeWidgetClicked);
    TSR_METHOD(OnCloseCostumesClicked);
    TSR_METHOD(OnShowCostumesUIClicked);
    TSR_METHOD(OnHideCostumesUIClicked);
    TSR_METHOD(OnEquipCostumeClicked);
    TSR_METHOD(OnSupportWidgetClicked);
    TSR_METHOD(OnSupportEquipClicked);
    TSR_METHOD(OnSupportSwapClicked);
    TSR_METHOD(OnSupportLockedClicked);
    TSR_METHOD(OnSupportDetailsClicked);
    TSR_METHOD(OnShardWidgetClicked);
    TSR_METHOD(OnRecruitWithShardsClicked);
    TSR_METHOD(OnRecruitAgainWithShardsClicked);
    TSR_METHOD(OnRecruitAgainWithShardsBGClicked);
    TSR_METHOD(OnRecruitWithShardsDisabledClicked);
    TSR_METHOD(OnRecruitAgainWithShardsDisabledClicked);
    TSR_METHOD(ComicSelected);
    TSR_METHOD(OnRecruitAgainMoreInfoClickedView);
    TSR_METHOD(OnSavedCoversMoreInfoClickedView);
    TSR_METHOD(OnSavedCoversSaveClicked);
    TSR_METHOD(OnChampionUnlockSwashAnimInComplete);
    TSR_METHOD(OnChampionRewardAnimOutDone);
    TSR_METHOD(PlayAppropriateCoverAnimIn);
    TSR_METHOD(TriggerTransition);
}

namespace character_view {

// Fills in one placeholder. A text with two of them needs a further ReplaceAll around the result,
// as the costumes title does.
std::string LocalizeWith(std::string_view token, std::string_view key, std::string_view value) {
    return ReplaceAll(LocalizationManager::Localize(token), key, value);
}

}  // namespace character_view

// --- Set-up ---

void CharacterInfo::OnCreate() {
    // The base class is set up first. After it come the labels that don't depend on a hero, and
    // the parts that wait for data or for a mode are hidden. The loading screen goes up here and
    // stays until FirstDisplayStep takes it down.
    UICharacterInfo::OnCreate();
    Show(loadingScreen, true);
    Text(txtDetailCoverXP, LocalizationManager::Localize("UI_ComicInfo_XP"));
    Text(txtDetailCoverLevel, LocalizationManager::Localize("UI_ComicInfo_Level"));
    Show(powerCurrent, false);
    Show(powerCapTxt, false);
    Text(txtBoostResultsLevel, LocalizationManager::Localize("UI_ComicInfo_BoostResults_LVL"));
    Text(txtBoostResultsXP, LocalizationManager::Localize("UI_ComicInfo_BoostResults_XP"));
    Show(coverDetails, false);
    Show(currencyWidget, false);
    Show(coverTextureParent, false);
    Show(btnComicCoverPopupBlocker, false);
    // Both timers start from the same moment, so the first Update measures from here and not from
    // zero.
    lastTickTime = boostClickStartTime = GetTimer();
    levelUpsForCurrentButtonClick = 0;
    // Stays off until the entrance clip reaches its event in PlayAppropriateCoverAnimIn.
    enableTick = false;
    // Used without a null test, here and in EnableRemotePlayerDataMode, so the layout must supply
    // this panel.
    remotePlayerPanel->Init();
    remotePlayerPanel->SetAllianceClickedCallback({this, &UICharacterInfo::OnViewAlliance});
    Show(remotePlayerPanel, false);
    Show(teamUpHeaderPanel, false);
    Show(teamUpPlayerPanel, false);
    Show(btnShardWidget, false);
    Show(shardWidget, false);
}

void CharacterInfo::OnLoad() {
    // The screen can go back to a pool and be loaded again, so whatever belongs to one showing is
    // reset here and not in OnCreate.
    learnLabelText = LocalizationManager::Localize(ksLearnButtonText);
    learnedLabelText = LocalizationManager::Localize(ksLearnedButtonText);
    // These include the flags that IsStateActive and BackClicked go by. One left over from an
    // earlier showing would make the back button close a popup that isn't there.
    remotePlayerDataMode = teamUpPlayerDataMode = animationPlayed = isHubUIHidden = isCharacterZoomedIn =
        isSupportPopupOpen = levelUpPopupOpen = detailsPopupVisible = costumesPopupOpen = coverVisible = false;
    readyToShowUnlockedChampion = true;
    _cachedWeightingItems.reset();
    Show(mainHubAnimRoot, true);
    Show(bmpZoomedCharacterPose, false);
    Show(remotePlayerPanel, false);
    // assign replaces the whole content, so each vector has exactly kcStrengths entries however
    // long it was before.
    strengthValue.assign(kcStrengths, std::string());
    strengthValueShadow.assign(kcStrengths, std::string());
    strengthValueSet.assign(kcStrengths, false);
    abilityInfo = {};
    abilities = 0;
    if (bmpCoverTexture) {
        UIManager::WaitForTexture(ksCoverTextureSymbol, bmpCoverTexture.Get());
    }
    if (topAnim) {
        // The event is added before the clip starts, so the clip can't pass it unheard.
        // PlayAppropriateCoverAnimIn removes it again, and each load adds it anew.
        topAnim->AddAnimationEvent("AnimInComicInfo", {this, &CharacterInfo::PlayAppropriateCoverAnimIn}, 0.9f);
        topAnim->GotoAndPlayByLabel("AnimInComicInfo");
    }
    // Bound once for the showing: a clip holds only so many events, and one added at every zoom or swash ran at once
    // when they ran out.
    if (comicTopChampionPromotionSwash) {
        const SimpleAnimator::EventCallback swashed{this, &CharacterInfo::OnChampionUnlockSwashAnimInComplete};
        // Removing first drops the listener from an earlier load of the same screen, so one run of
        // the clip makes one call.
        comicTopChampionPromotionSwash->RemoveEventListener("AnimIn", swashed);
        comicTopChampionPromotionSwash->AddAnimationEvent("AnimIn", swashed, 0.5f);
    }
    if (mainHubAnimRoot) {
        const SimpleAnimator::EventCallback hidden{this, &CharacterInfo::OnMainHubAnimOutDone};
        mainHubAnimRoot->RemoveEventListener("AnimOut", hidden);
        mainHubAnimRoot->AddAnimationEvent("AnimOut", hidden, 0.9f);
    }
    // Must come after the flags are cleared, because InitCostumes shows the costumes overlay
    // according to costumesPopupOpen.
    OnAspectRatioChanged();
    UICharacterInfo::OnLoad();
    // Done last, so that a condition asking about the live screen finds the flags already reset.
    CharacterInfoConditionScreen::SetLive(this);
}

void CharacterInfo::OnReleasedToPool() {
    // The live screen is withdrawn before the base class lets go, so that conditions no longer
    // reach a screen that is being taken down.
    CharacterInfoConditionScreen::ClearLive(this);
    UICharacterInfo::OnReleasedToPool();
}

void CharacterInfo::OnDestroy() {
    // Repeated here because a screen can be destroyed without passing through the pool first.
    CharacterInfoConditionScreen::ClearLive(this);
    UICharacterInfo::OnDestroy();
}

void CharacterInfo::PlayAppropriateCoverAnimIn() {
    // Removing itself makes the event fire once per load. From then on Update handles the ability
    // text and pointer presses.
    if (topAnim) {
        topAnim->RemoveEventListener("AnimInComicInfo", {this, &CharacterInfo::PlayAppropriateCoverAnimIn});
    }
    enableTick = true;
}

void CharacterInfo::NotifyAllInfoInitialized() {
    // Call this once the hero's data is in place. It only raises flags: the next Update does the
    // full refresh, and infoInitialized lets FirstDisplayStep begin to count down the loading
    // screen.
    infoInitialized = true;
    resetAbilityDescription = true;
    queuedUpdate = true;
}

float CharacterInfo::GetTimer() {
    // Scales the clock by 1000, so a reading of 2.5 seconds becomes 2500. The boost timing is
    // measured on this scale.
    return static_cast<float>(engine::Clock::PreciseRealTime() * 1000.0);
}

// --- Each frame ---

void CharacterInfo::Update() {
    UICharacterInfo::Update();
    // Collects the refresh requests raised since the last frame into one. The flag is cleared
    // after the refresh, so a request raised during it counts as served, while one raised by
    // FirstDisplayStep just below waits for the next frame.
    if (queuedUpdate) {
        FullRefresh();
        queuedUpdate = false;
    }
    if (!animationPlayed) {
        FirstDisplayStep();
    }
    const float now = GetTimer();
    // The cast drops the fraction: a frame of 16.7 ms counts as 16.
    const int frameMs = static_cast<int>(now - lastTickTime);
    lastTickTime = now;
    // The hold-to-level button reports a press in every frame that it is held down.
    if (btnBoostXPLevel && btnBoostXPLevel->IsHeld() && Shown(btnBoostXPLevel)) {
        btnBoostXPLevelWasClickedThisFrame = true;
    }
    // Runs after the held button has been noted and before the note is cleared, so a press counts
    // for one step, and letting go is noticed in the next frame.
    BoostStep(frameMs);
    btnBoostXPLevelWasClickedThisFrame = false;
    // Until the entrance has played, neither the ability text is reset nor a pointer press handled
    // here.
    if (enableTick) {
        if (resetAbilityDescription) {
            DisplayAbilityInfoForLevel(-1);
        }
        if (engine::Input::PointerWentDown()) {
            OnMouseDown();
        }
    }
}

// Redraws the areas of the screen from the current data. Raise queuedUpdate instead of calling
// this directly, so that several requests in one frame cost one redraw.
void CharacterInfo::FullRefresh() {
    ++fullRefreshCount;
    UpdateInfo();
    UpdatePage();
    UpdateAbilityPopup();
    UpdateRecruitAgainWithShardsPopup();
    RefreshAbilityFlags();
    UpdateHubAbilityListButtons();
    UpdateBoostButtons();
    UpdateChampionInfo();
    UpdateBankingCoversBeanCounter();
}

void CharacterInfo::OnAspectRatioChanged() {
    // The aspect ratio is known once the window shows: every page is set up for it.
    if (infoInitialized) {
        // Before the data has arrived there is nothing to redraw, and NotifyAllInfoInitialized
        // will queue the refresh itself.
        queuedUpdate = true;
    }
    // These also run from OnLoad, which calls this method to give the pages their first set-up.
    InitSummaryContent();
    InitSupports();
    InitCostumes();
}

void CharacterInfo::InitializeFadeableUIGroup(const std::vector<Ref<SceneObject>>& /*objects*/) {}

// Unlike HideFadeableUIGroup, this leaves the objects themselves alone and refreshes only the
// currency widget and the back button.
void CharacterInfo::ShowFadeableUIGroup(const std::vector<Ref<SceneObject>>& /*objects*/) {
    UpdateContinueAndBackButtonVisibility();
}

void CharacterInfo::HideFadeableUIGroup(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
        Show(object, false);
    }
}

void CharacterInfo::UpdatePage() {
    Show(rarity, true);
    Show(raritySummary, false);
    Show(btnPersonalHero, personalHeroesEnabled);
    UpdateBankingCoversBeanCounter();
}

// Runs each frame until the loading screen comes down. It first waits for the data, then lets a
// number of frames pass, and then uncovers the screen and carries out what was asked for in
// advance, such as opening an ability.
void CharacterInfo::FirstDisplayStep() {
    if (!infoInitialized) {
        return;
    }
    // The counter is lowered before the test, so a value of 2 lets two calls go by (1, then 0) and
    // the third, at -1, goes on. Calls made before the data arrives don't count.
    if (--framesToShowLoadingScreenAfterAspectRatioInitialized >= 0) {
        return;
    }
    // Stops Update from calling this again until OnLoad or ResetComicState clears the flag.
    animationPlayed = true;
    Show(loadingScreen, false);
    queuedUpdate = true;
    UpdateContinueAndBackButtonVisibility();
    // A slot outside the range means that no ability was asked for. Both ends are tested because
    // SetContext stores its argument unchecked.
    if (openToAbilitiesPage_DetailOverride >= 0 && openToAbilitiesPage_DetailOverride < kcAbilitySlots) {
        const int slot = openToAbilitiesPage_DetailOverride;
        OnAbilityUpgraded(slot);
        // A level above 0 is needed because the animation starts one level lower: a queued level
        // of 3 plays from 2 to 3.
        if (queuedAbilityUpgradeAnimLevel > 0) {
            PlayAbilityUpgradeAnim(slot, queuedAbilityUpgradeAnimLevel - 1, queuedAbilityUpgradeAnimLevel);
        }
    }
    if (supportsEnabled && skipToSupportsPage) {
        queuedUpdate = true;
        UpdateContinueAndBackButtonVisibility();
    }
    SkipToSummaryPage();
}

bool CharacterInfo::IsLoadingScreenShown() const {
    return Shown(loadingScreen);
}

// Covers the screen again when it changes to another hero. After this call
// NotifyAllInfoInitialized must come once more, or the loading screen stays up, because
// FirstDisplayStep waits for infoInitialized.
void CharacterInfo::ResetComicState() {
    UpdateContinueAndBackButtonVisibility();
    framesToShowLoadingScreenAfterAspectRatioInitialized = kFramesToShowLoadingScreen;
    Show(loadingScreen, true);
    infoInitialized = false;
    // Without this the countdown never runs again, and the cover never lifts from the new hero.
    animationPlayed = false;
    // Returns at once here, as infoInitialized has just been cleared. The countdown itself is
    // driven by Update.
    FirstDisplayStep();
}

void CharacterInfo::SetContext(int abilitySlotToOpen) {
    // Only stored: FirstDisplayStep reads it when the loading screen comes down, so set it before
    // then.
    openToAbilitiesPage_DetailOverride = abilitySlotToOpen;
    UpdateContinueAndBackButtonVisibility();
}

void CharacterInfo::SkipToSummaryPage() {
    ResetCurrentAbilitySet();
    queuedUpdate = true;
    UpdateContinueAndBackButtonVisibility();
}

void CharacterInfo::SkipToSupportsPage() {
    // The request is dropped, not remembered, if the supports are still disabled, so
    // SetSupportsEnabled has to come first.
    if (supportsEnabled) {
        skipToSupportsPage = true;
        queuedUpdate = true;
        UpdateContinueAndBackButtonVisibility();
    }
}

void CharacterInfo::UpdateContinueAndBackButtonVisibility() {
    // The currency widget needs all three to be clear: the remote player mode, the team-up giver
    // mode and the condition that disables it.
    Show(currencyWidget, !remotePlayerDataMode && !teamUpPlayerDataMode &&
                             !UIManager::GetCondition(UICondition::kDisableCharacterInfoCurrencyWidget));
    // The back button stays in view even when back is disabled. disableBackButton is weighed in
    // BackClicked, not here.
    Show(btnBack, true);
}

void CharacterInfo::SetFTUEFinished(bool finished) {
    ftueFinished = finished;
    if (currencyWidget) {
        currencyWidget->SetFTUEFinished(finished);
    }
}

void CharacterInfo::SetDamageHelpURL(std::string_view url) {
    damageHelpURL = url;
}

void CharacterInfo::SetDisableBackButton(bool disable) {
    // Doesn't lock every use of back: BackClicked still closes the cover, the recruit, level-up
    // and details popups and the costumes overlay, and only then looks at this flag.
    disableBackButton = disable;
}

void CharacterInfo::SetDisableNavigationButtons(bool disable) {
    disableNavigationButtons = disable;
}

void CharacterInfo::TriggerTransition(const std::string& name) {
    UIManager::TriggerTransition(name);
}

// --- Modes ---

void CharacterInfo::EnableRemotePlayerDataMode(std::string_view playerName, std::string_view allianceName) {
    // Call this after OnLoad, which clears the mode. The flag keeps the currency widget hidden
    // through later updates and makes OnSupportEquipClicked ignore presses.
    remotePlayerDataMode = true;
    Show(teamUpHeaderPanel, false);
    Show(teamUpPlayerPanel, false);
    Show(currencyWidget, false);
    remotePlayerPanel->EnableRemotePlayerDataMode(playerName, allianceName);
}

void CharacterInfo::EnableTeamUpPlayerDataMode(std::string_view giverName, std::string_view giverGuid) {
    // Like the remote player mode, this must follow OnLoad, which clears the flag.
    teamUpPlayerDataMode = true;
    Show(remotePlayerPanel, false);
    Show(teamUpHeaderPanel, true);
    Show(currencyWidget, false);
    // Kept as members because OnTeamUpGiverNameClicked needs both when the name is pressed later.
    teamUpGiverName = giverName;
    teamUpGiverGuid = giverGuid;
    // The name alone is not enough: with a name but no guid the panel stays hidden, since a press
    // on it couldn't say whose data to open.
    const bool known = !giverName.empty() && !giverGuid.empty();
    if (known) {
        LiteralText(teamUpPlayerPanelPlayerInfoTxtLabel, giverName);
    }
    Show(teamUpPlayerPanel, known);
}

void CharacterInfo::OnTeamUpGiverNameClicked() {
    // The character screen is asked to close before the giver's data is opened.
    UIManager::TriggerTransition(UITrigger::kBack);
    UIMovieHelpers::ShowRemotePlayerData(teamUpGiverGuid, teamUpGiverName);
}

// --- Inner states ---

bool CharacterInfo::IsStateActive(CharacterInfoStateType state) const {
    switch (state) {
        case CharacterInfoStateType::MainUIShowing:
            // The main hub counts as showing only when nothing lies over it. The ability popup has
            // no flag in this list and is judged by whether its root is shown.
            return !isHubUIHidden && !isCharacterZoomedIn && !isSupportPopupOpen && !levelUpPopupOpen &&
                   !detailsPopupVisible && !costumesPopupOpen && !coverVisible && !Shown(abilityPopupRoot);
        case CharacterInfoStateType::AbilityPopupOpen: return Shown(abilityPopupRoot);
        // A popup on top suspends this state: with the level-up popup open, showing the cover
        // makes it inactive, and hiding the cover makes it active again.
        case CharacterInfoStateType::LevelUpPopupOpen: return levelUpPopupOpen && !detailsPopupVisible && !coverVisible;
    }
    // Reached only by a value outside the cases above.
    return false;
}

void CharacterInfo::BroadcastStateChanged() {
    // The event carries no state, so a listener has to ask for it. Change the flags before calling
    // this, or the listener will read the old state.
    UIManager::BroadcastEvent(ksStateChangedEvent);
}

std::string CharacterInfo::GetDevOnlyInternalStateId() const {
    // The first match wins, so with the cover over the level-up popup the answer is Cover. An
    // empty result means that none of these popups is reported. The text is more than a label:
    // MoveAbilityPopup decides by it whether the arrow keys may act.
    if (coverVisible) {
        return "Cover";
    }
    if (recruitAgainWithShardsPopupVisible) {
        return "Recruit";
    }
    if (levelUpPopupOpen) {
        return "LevelUp";
    }
    if (costumesPopupOpen) {
        return "Costumes";
    }
    if (detailsPopupVisible) {
        return "Details";
    }
    // With back disabled, an open ability or supports popup isn't reported, so the result is empty
    // for them.
    if (!disableBackButton) {
        if (abilityDisplayed != -1) {
            return "AbilityPopup";
        }
        if (isSupportPopupOpen) {
            return "SupportsPopup";
        }
    }
    return {};
}

// --- Back and keys ---

void CharacterInfo::OnBackClicked() {
    BackClicked();
}

// Closes what lies on top and leaves the screen only when nothing is left to close. The order is
// the cover, the recruit popup, the level-up popup, the costumes overlay, the details popup, then
// the ability or supports popup. One press usually closes one layer, but the recruit popup, the
// level-up popup and the costumes overlay close together if they are open at once.
void CharacterInfo::BackClicked() {
    // Comes before every branch, so awards still being played out are finished whichever layer
    // this press closes.
    FinishAwardsImmediately();
    if (coverVisible) {
        HideCover();
        return;
    }
    // Remembered before the popup closes, so that the check further down knows that this press has
    // already closed something and must not go on to the details popup or leave the screen.
    const bool recruitAgainWasUp = recruitAgainWithShardsPopupVisible;
    if (recruitAgainWasUp) {
        ShowRecruitAgainWithShardsPopup(false);
    }
    if (levelUpPopupOpen) {
        SetLevelButtonsPopupVisible(false);
        UpdateLevelAndXPBar();
        // With the costumes overlay also open, the method goes on and closes that as well.
        if (!costumesPopupOpen) {
            return;
        }
    } else if (!costumesPopupOpen) {
        if (recruitAgainWasUp) {
            return;
        }
        if (detailsPopupVisible) {
            HideDetailsPopup();
            return;
        }
        // The check stands after the popups above, so those can still be closed. It blocks the
        // ability and supports popups and leaving the screen.
        if (disableBackButton) {
            return;
        }
        // A value of -1 means that no ability is open, which leaves the supports popup, or the
        // screen itself, to be closed.
        if (abilityDisplayed == -1) {
            if (isSupportPopupOpen) {
                HideSupportsPopup();
            } else {
                UIManager::TriggerTransition(ksTransitionBack);
            }
        } else {
            HideAbilityPopup();
            queuedUpdate = true;
        }
        return;
    }
    // Reached only while the costumes overlay is open, as each path without it has returned by
    // now.
    HideCostumesOverlay();
}

void CharacterInfo::OnBindingDown(std::string_view binding) {
    // The base class sees each key first, including those that are handled below.
    UICharacterInfo::OnBindingDown(binding);
    if (binding == "UI.OtherAction" && canBoost) {
        TryActivateBoost();
    } else if (binding == "UI.Cancel") {
        // The sound is played on the key's path alone, as OnBackClicked calls BackClicked without
        // it.
        if (AudioManager* audio = AudioManager::Inst().Get()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        BackClicked();
    } else if ((binding == "UI.Up" || binding == "UI.Down") && hasCharacterData) {
        // Up goes to the previous ability and Down to the next.
        MoveAbilityPopup(binding == "UI.Up" ? -1 : 1);
    }
}

// The key shows the ability that it moves to, as a press on its button does: an ability that were only chosen, with
// no popup drawn, would take the next Escape for a popup that nobody saw. Another popup on top keeps the keys.
void CharacterInfo::MoveAbilityPopup(int step) {
    if (const std::string state = GetDevOnlyInternalStateId(); !state.empty() && state != "AbilityPopup") {
        return;
    }
    // Wraps at both ends. With three abilities, Down from slot 2 gives 3 and so slot 0. With no
    // ability open the start is -1: Down gives slot 0, while Up gives -2 and so slot 2.
    int slot = abilityDisplayed + step;
    if (slot < 0) {
        slot = abilities - 1;
    } else if (slot >= abilities) {
        slot = 0;
    }
    ShowAbilityPopup(slot);
}

void CharacterInfo::OnBindingUp(std::string_view binding) {
    // Letting go ends a boost only if one was begun, so a key pressed while boosting was not
    // possible has no effect on release.
    if (binding == "UI.OtherAction" && boostButtonClicked) {
        FinishBoost();
    }
}

// --- The cover popup, the hub and the zoom ---

void CharacterInfo::OnShowCoverClicked() {
    ShowCover();
}

void CharacterInfo::OnCoverPopupBlockerClicked() {
    HideCover();
}

void CharacterInfo::OnHideAttributionClicked() {
    // Hides the text over the cover but not the cover. coverVisible stays true, so the next back
    // press still closes the cover.
    Show(coverDetails, false);
}

void CharacterInfo::ShowCover() {
    Show(coverTextureParent, true);
    Show(coverDetails, true);
    Show(btnComicCoverPopupBlocker, true);
    // Set before the broadcast, because IsStateActive reads it to tell listeners that the hub is
    // covered.
    coverVisible = true;
    BroadcastStateChanged();
}

void CharacterInfo::HideCover() {
    Show(coverTextureParent, false);
    Show(coverDetails, false);
    Show(btnComicCoverPopupBlocker, false);
    // Cleared before the broadcast, so that a listener finds the state that lay under the cover
    // active again.
    coverVisible = false;
    BroadcastStateChanged();
}

// Does nothing if the hub is already hidden, so the supports popup and the end of the zoom clip
// can both call it without a second animation or broadcast.
void CharacterInfo::HideMainHubUI() {
    if (!isHubUIHidden) {
        isHubUIHidden = true;
        AnimateHub();
        BroadcastStateChanged();
    }
}

void CharacterInfo::ShowMainHubUI() {
    if (isHubUIHidden) {
        isHubUIHidden = false;
        AnimateHub();
        BroadcastStateChanged();
    }
}

// Expects isHubUIHidden to hold the new value already, and brings the hub's parts in line with it.
void CharacterInfo::AnimateHub() {
    Show(mainHubAnimRoot, !isHubUIHidden);
    // The large pose needs both flags. When the supports popup hides the hub without a zoom, the
    // pose stays hidden.
    Show(bmpZoomedCharacterPose, isHubUIHidden && isCharacterZoomedIn);
    const char* clip = isHubUIHidden ? "AnimOut" : "AnimIn";
    Play(abilityContainerTop, clip);
    Play(abilityStrengthTiles.anim, clip);
    UpdateAddLevelHubButton();
}

void CharacterInfo::OnMainHubAnimOutDone() {
    // The last step of zooming in: the AnimOut clip started by ToggleCharacterZoomed gets here
    // through the event bound in OnLoad, and AnimateHub then shows the large pose. AnimateHub
    // plays no clip on mainHubAnimRoot itself, so this can't set itself off again.
    HideMainHubUI();
}

void CharacterInfo::OnCharacterClicked() {
    ToggleCharacterZoomed();
    // Follows the toggle because it reads the new value: the background takes presses only while
    // the character is zoomed in.
    Interactable(btnBackgroundToggleCharacterZoom, isCharacterZoomedIn);
}

// The two directions differ in timing. Zooming in starts the hub's AnimOut clip, and the hub is
// hidden and the large pose shown when that clip reaches its event. Zooming out brings the hub
// back at once and then plays AnimIn.
void CharacterInfo::ToggleCharacterZoomed() {
    isCharacterZoomedIn = !isCharacterZoomedIn;
    // Hidden in both directions. When zooming in, it appears later through AnimateHub, so it
    // doesn't stand over the hub while the hub is still moving out.
    Show(bmpZoomedCharacterPose, false);
    if (!isCharacterZoomedIn) {
        // The hub comes back first: an inactive animator plays nothing.
        ShowMainHubUI();
        Play(mainHubAnimRoot, "AnimIn");
    } else if (mainHubAnimRoot) {
        mainHubAnimRoot->GotoAndPlayByLabel("AnimOut");
    }
    // When zooming in, the hub isn't hidden yet at this point, but isCharacterZoomedIn already
    // makes MainUIShowing inactive for listeners.
    BroadcastStateChanged();
}

}  // namespace tsr
