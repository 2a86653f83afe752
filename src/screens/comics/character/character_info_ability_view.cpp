// The character screen's abilities: the hub buttons and flags, the ability popup with its texts, level pips and set
// and learn buttons, and the upgrade buttons that pay with a cover, a currency or shards.

#include <algorithm>

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "app/widgets/currency_widget.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/records/color_type.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "core/controls/ui_audio_data.h"
#include "core/routines/run_delayed.h"
#include "heroes/progress/character_progress_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/character_info_view_parts.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

using namespace character_view;

namespace {

// Keeps an optional record for each ability slot and draws the hub buttons, the flags and one
// popup from those records. SetComicCharacterAbilityInfo must fill a slot first, because the later
// setters and the popup ignore a slot without a record. The popup belongs to the slot in
// abilityDisplayed, where -1 means none, and a new record for that slot redraws it at once. While
// the player browses levels, resetAbilityDescription is false and the popup draws the saved texts
// instead of those in the record. Presses on the upgrade buttons end in SelectedUpgradeAbility or
// OnFailedToUpgradeAbility with the displayed slot, and PlayAbilityUpgradeAnim draws the resulting
// level on the bar and pips.
std::string ColorState(int colorFrame) {
    return "color" + std::to_string(colorFrame);
}

}  // namespace

// Returns a reference to the stored optional, which is empty for a slot that has had no record.
// Unlike the setters, which ignore a bad slot, at() throws for one out of range.
const std::optional<ComicAbilityInfoCharacter>& CharacterInfo::GetAbilityInfo(int slot) const {
    return abilityInfo.at(slot);
}

// --- Set-up ---

void CharacterInfo::InitAbilityContent() {
    // Puts the popup into its empty state: fixed texts are localized, and everything that depends
    // on an ability is hidden until UpdateAbilityPopup shows it for a record.
    Text(txtAbilityNextLevelTitle, LocalizationManager::Localize("UI_ComicInfo_NextAbilityLevel_Title"));
    Text(txtAbilityNextMajorUpgradeLevelTitle, LocalizationManager::Localize("UI_ComicInfo_NextAbilityLevel_Title"));
    Text(txtAbilityNextLevelDesc, "");
    Text(txtAbilityNextMajorUpgradeLevelDesc, "");
    Text(txtAbilityCostHeader, LocalizationManager::Localize("UI_ComicInfo_AbilityCost"));
    // Both the pips and their presses start hidden. PlayAbilityUpgradeAnim later shows as many as
    // the ability's maximum level.
    for (int pip = 0; pip < kAbilityPipCountScaled; ++pip) {
        Show(abilityLevelPipHighlights[pip], false);
        Show(btnAbilityLevelPipsButtonArray[pip], false);
        Show(abilityLevelPipsScaled[pip].anim, false);
    }
    Show(txtAbilityNextLevelTitle, false);
    Show(txtAbilityNextLevelDesc, false);
    Show(txtAbilityNextMajorUpgradeLevelTitle, false);
    Show(txtAbilityNextMajorUpgradeLevelDesc, false);
    Show(txtAbilityMaxLevel, false);
    Show(txtAbilityCurrentLevel, false);
    Show(abilityLevelBarScaled, false);
    Show(abilityLevelDivider, false);
    InitAbilityUpgradeButtons();
    Show(abilityTopAbilityDescriptionBackButton, false);
    Show(abilityTopAbilityDescriptionForwardButton, false);
    Show(btnLearnButton, false);
    Interactable(btnLearnButton, false);
    Text(txtAbilityPopupRecruitRecruitHero, LocalizationManager::Localize("UI_CharacterInfo_RecruitHero"));
    Text(txtAbilityPopupRecruitUseShardsToUnlock, LocalizationManager::Localize("UI_CharacterInfo_UseShardsToUnlock"));
    Show(recruitAgainChooseComicPopup.anim, false);
    recruitAgainWithShardsPopupVisible = false;
    Show(abilityPopupRecruit, false);
}

// --- Records from the logic ---

void CharacterInfo::SetComicCharacterAbilityInfo(
    int slot, int chargeCost, std::string_view name, std::string_view description, int color, int shownLevel,
    bool bHasLevelToUpgradeAbility, bool bHasComicsToUpgradeAbility, bool bDisableUpgrade, int orixCost,
    int heroPointCost, int commandPointCost, bool bCanUpgradeUsingBankedCovers, std::string_view setName,
    bool bDisplayNextLevelDesc, std::string_view nextLevelDesc, bool bDisplayNextMajorDesc,
    std::string_view nextMajorDesc, std::string_view nextMajorTitle, int maxUpgradeLevel, int upgradeButtonColor,
    int nCharacterLevel, int nRarity, std::shared_ptr<ComicWidgetSmallConfig> coverConfig) {
    // Builds a whole new record from the arguments, so a caller passes the full state of the
    // ability each time and not just what changed.
    if (slot < 0 || slot >= kcAbilitySlots) {
        return;
    }
    ComicAbilityInfoCharacter record;
    record.ChargeCost = chargeCost;
    record.Name = name;
    record.Description = description;
    record.ColorFrameIndex = color;
    record.UpgradeLevel = shownLevel;
    record.MaxUpgradeLevel = maxUpgradeLevel;
    record.HasLevelToUpgradeAbility = bHasLevelToUpgradeAbility;
    record.HasComicsToUpgradeAbility = bHasComicsToUpgradeAbility;
    record.DisableUpgrade = bDisableUpgrade;
    record.DisplayNextLevelAbilityDesc = bDisplayNextLevelDesc;
    record.NextLevelAbilityDesc = nextLevelDesc;
    record.DisplayNextMajorUpgradeLevelAbilityDesc = bDisplayNextMajorDesc;
    record.NextMajorUpgradeLevelAbilityDesc = nextMajorDesc;
    record.NextMajorUpgradeLevelAbilityTitle = nextMajorTitle;
    record.OrixCost = orixCost;
    record.HeroPointCost = heroPointCost;
    record.CommandPointCost = commandPointCost;
    record.UpgradeButtonComicAbilityColor = upgradeButtonColor;
    record.UpgradeButtonComicCharacterLevel = nCharacterLevel;
    record.UpgradeButtonComicRarity = nRarity;
    // An ability outside a set has no set name. It falls back to its own name, because the popup's
    // title is drawn from SetName.
    record.SetName = setName.empty() ? std::string(name) : std::string(setName);
    record.CanUpgradeUsingBankedCovers = bCanUpgradeUsingBankedCovers;
    // The strength text is looked up by colour. A colour outside the table leaves the field as the
    // new record has it instead of reading past the end.
    if (color >= 0 && color < static_cast<int>(strengthValue.size())) {
        record.AssociatedStrength = strengthValue[color];
    }
    record.CoverConfig = std::move(coverConfig);
    // This replaces the slot's old record completely, including the major upgrade levels and the
    // learn button's flags. AddComicCharacterAbilityMajorUpgradeLevel and
    // SetComicCharacterAbilityLearnButton therefore have to be called after this method, and again
    // after each new record.
    abilityInfo[slot] = std::move(record);
    // Holds the highest filled slot plus one and does not shrink here: filling slots 0 and 2 gives
    // 3, even while slot 1 is empty.
    abilities = std::max(abilities, slot + 1);
    // The starting highlight is placed once, on the first record to arrive. Later records leave
    // the highlight alone, so a refresh does not move a level that the player is looking at.
    if (!pipHighlightInitialized) {
        pipHighlightInitialized = true;
        if (abilityInfo[0]) {
            SetHighlightPosition(abilityInfo[0]->UpgradeLevel - 1, true);
        }
    }
    // The popup holds copies of the texts and numbers, so a new record for the slot on show has to
    // be drawn again.
    if (slot == abilityDisplayed) {
        UpdateAbilityPopup();
    }
}

// Appends without checking for duplicates or order, so the list is exactly what the caller sent
// since the slot's last record.
void CharacterInfo::AddComicCharacterAbilityMajorUpgradeLevel(int slot, int levelValue) {
    if (slot >= 0 && slot < kcAbilitySlots && abilityInfo[slot]) {
        abilityInfo[slot]->MajorUpgradeLevels.push_back(levelValue);
    }
}

// Writes the texts of one level straight to the popup and also saves them. UpdateAbilityPopup runs
// again whenever the record changes, and without the saved copy it could not bring back the level
// being browsed.
void CharacterInfo::SetComicCharacterAbilityDesc(int slot, std::string_view description, std::string_view costText,
                                                 int color) {
    if (slot < 0 || slot >= kcAbilitySlots) {
        return;
    }
    Text(txtAbilityDesc, description);
    Text(txtAbilityCost, costText);
    savedAbilityDesc = description;
    savedAbilityCost = costText;
    if (abilityPopup) {
        abilityPopup->GotoAndStop(color);
    }
    if (abilityTile) {
        abilityTile->GotoAndStop(color);
    }
}

// Does for the next major upgrade what SetComicCharacterAbilityDesc does for the description.
// Title and text are hidden separately when empty, and the saved copies let UpdateAbilityPopup
// make the same choice later.
void CharacterInfo::SetComicCharacterNextAbilityDesc(int slot, std::string_view nextTitle, std::string_view text) {
    if (slot < 0 || slot >= kcAbilitySlots) {
        return;
    }
    Text(txtAbilityNextMajorUpgradeLevelTitle, nextTitle);
    Show(txtAbilityNextMajorUpgradeLevelTitle, !nextTitle.empty());
    Text(txtAbilityNextMajorUpgradeLevelDesc, text);
    Show(txtAbilityNextMajorUpgradeLevelDesc, !text.empty());
    savedAbilityNextTitle = nextTitle;
    savedAbilityNextDesc = text;
}

// Stores the flags in the record even when another slot is on show. ShowAbilityPopup reaches
// UpdateLearnButton through UpdateAbilityPopup, so they take effect when this slot is opened.
void CharacterInfo::SetComicCharacterAbilityLearnButton(int slot, bool visible, bool disabled) {
    if (slot < 0 || slot >= kcAbilitySlots || !abilityInfo[slot]) {
        return;
    }
    abilityInfo[slot]->VisibleLearnButton = visible;
    abilityInfo[slot]->SetDisabledLearnButton = disabled;
    if (slot == abilityDisplayed) {
        UpdateLearnButton();
    }
}

// Nothing is stored here: a call for a slot that is not on show is dropped, so it has to come
// after the popup has switched to that slot.
void CharacterInfo::EnableAbilitySetButtons(int slot, bool previous, bool next) {
    if (slot != abilityDisplayed) {
        return;
    }
    if (abilityTopAbilityDescriptionBackButton) {
        Show(abilityTopAbilityDescriptionBackButton, previous);
    }
    if (abilityTopAbilityDescriptionForwardButton) {
        Show(abilityTopAbilityDescriptionForwardButton, next);
    }
}

void CharacterInfo::SetComicAbilityInfo(int color, int upgradePoints) {
    comicAbilityColor = color;
    comicAbilityUpgradePoints = upgradePoints;
}

// Opens the upgraded ability's popup at once, or, behind the loading screen, leaves the slot in
// the override for later. The direct path clears the override first, so an older request does not
// remain beside the new one.
void CharacterInfo::OnAbilityUpgraded(int slot) {
    if (!IsLoadingScreenShown()) {
        openToAbilitiesPage_DetailOverride = -1;
        SkipToAbilityPage(slot);
    } else {
        openToAbilitiesPage_DetailOverride = slot;
    }
}

// --- The hub ---

bool CharacterInfo::ShouldShowAbilityBreadCrumb(int slot) const {
    if (slot < 0 || slot >= kcAbilitySlots || !abilityInfo[slot]) {
        return false;
    }
    const ComicAbilityInfoCharacter& ability = *abilityInfo[slot];
    // A mark needs a character that the player owns on their own screen, no champion state, room
    // in both the total and this ability's own levels, and a character level that allows the
    // upgrade. Any one of these failing is enough to hide it.
    if (remotePlayerDataMode || teamUpPlayerDataMode || !playerOwnedCharacter || championCanBeUnlocked ||
        championIsUnlocked || currentTotalAbilityLevels >= maxTotalAbilityLevels || !ability.HasLevelToUpgradeAbility ||
        ability.UpgradeLevel >= ability.MaxUpgradeLevel) {
        return false;
    }
    // A full shard bar is enough without a cover, but it counts just while shards are shown.
    // Otherwise the answer rests on the covers.
    if (shouldShowShards && IsShardProgressComplete()) {
        return true;
    }
    return ability.HasComicsToUpgradeAbility;
}

// Redraws every slot from its record. The marks also depend on ownership, champion state, shards
// and total levels, so a change to any of those needs this call even when the records stay the
// same.
void CharacterInfo::UpdateHubAbilityListButtons() {
    for (int slot = 0; slot < kcAbilitySlots; ++slot) {
        const AbilityButton& button = abilityButtons[slot];
        // The list of tiles may be shorter than the number of slots. A slot beyond its end gets an
        // empty Ref instead of an out-of-range read.
        const Ref<SceneObject> tile = slot < static_cast<int>(abilityStrengthTiles.abilityStrengthTiles.size())
                                          ? abilityStrengthTiles.abilityStrengthTiles[slot]
                                          : Ref<SceneObject>();
        if (!abilityInfo[slot]) {
            Show(button.obj, false);
            Show(tile, false);
            continue;
        }
        const ComicAbilityInfoCharacter& ability = *abilityInfo[slot];
        Show(button.obj, true);
        Show(tile, true);
        Interactable(button.btn, true);
        if (abilityTiles[slot]) {
            abilityTiles[slot]->GotoAndStop(ability.ColorFrameIndex);
        }
        // The tile's press sound is chosen by the ability's colour, so it has to be set again
        // whenever the record may have changed colour.
        if (btnAbilityStrengthTiles[slot]) {
            btnAbilityStrengthTiles[slot]->SetAudioType(
                UIAudioData::ButtonType::Basic, UIAudioData::ResourceType::None,
                ColorTypeExtension::GetBasicTileTypeForColor(static_cast<ColorType>(ability.ColorFrameIndex)));
        }
        Text(txtAbilityCosts[slot], std::to_string(ability.ChargeCost));
        Text(txtAbilityNames[slot], ability.Name);
        Text(txtAbilityDetailNames[slot], ability.Name);
        Text(txtAbilityStrengths[slot], ability.AssociatedStrength);
        Show(button.levelUpTxt, !championIsUnlocked && !ability.DisableUpgrade);
        // An ability without a level has nothing to upgrade yet: a cover of the hero gives it its first.
        if (button.levelUpTxt) {
            LocalizeText::Show(*button.levelUpTxt, ability.UpgradeLevel == 0 ? "UI_CharacterInfo_AbilityLocked"
                                                                             : "UI_CharacterInfo_CanLevelUp");
        }
        Show(abilityBreadCrumbs[slot], ShouldShowAbilityBreadCrumb(slot));
    }
}

// Hides both sets of flags without touching the records, so RefreshAbilityFlags can bring them
// back.
void CharacterInfo::HideAbilityFlags() {
    for (int slot = 0; slot < kcAbilitySlots; ++slot) {
        Show(hubAbilityFlagMovieClips[slot].flag, false);
        Show(abilityFlagDetailMovieClips[slot].flag, false);
    }
}

namespace {

// A flag shows the level, or a lock while the ability has none and cannot get one now. False when it shows the lock.
bool DrawAbilityFlag(const CharacterInfo::AbilityFlagMovieClip& flag, const ComicAbilityInfoCharacter& ability,
                     bool showLevel) {
    Show(flag.flag, true);
    // The state's name is built from the colour frame: frame 3 plays "color3". The animator needs
    // a state of that name for each colour in use.
    Play(flag.anim, ColorState(ability.ColorFrameIndex));
    Show(flag.abilityValue, showLevel);
    Show(flag.lockedIcon, !showLevel);
    if (showLevel) {
        Text(flag.abilityValueLabelDetail, std::to_string(ability.UpgradeLevel));
    }
    return showLevel;
}

}  // namespace

// Hub and detail flags share one decision about the level, so they cannot disagree about whether
// an ability is locked.
void CharacterInfo::RefreshAbilityFlags() {
    for (int slot = 0; slot < kcAbilitySlots; ++slot) {
        const AbilityFlagMovieClip& hub = hubAbilityFlagMovieClips[slot];
        const AbilityFlagMovieClip& detail = abilityFlagDetailMovieClips[slot];
        if (!abilityInfo[slot]) {
            Show(hub.flag, false);
            Show(detail.flag, false);
            continue;
        }
        const ComicAbilityInfoCharacter& ability = *abilityInfo[slot];
        // An ability at level 0 that could be upgraded now shows the number 0 and not the lock.
        // Level 0 with no way to upgrade shows the lock on the hub and nothing in the details.
        const bool showLevel = ability.UpgradeLevel != 0 || ShouldShowAbilityBreadCrumb(slot);
        DrawAbilityFlag(hub, ability, showLevel);
        // The details list the abilities that have a level; a locked one is left out.
        if (!DrawAbilityFlag(detail, ability, showLevel)) {
            Show(detail.flag, false);
        }
    }
}

// --- The popup ---

void CharacterInfo::OnAbilityClicked(int slot) {
    ShowAbilityPopup(slot);
}

void CharacterInfo::AbilityClicked(int slot) {
    ShowAbilityPopup(slot);
}

void CharacterInfo::OnDismissAbilityPopupButtonClicked() {
    HideAbilityPopup();
}

// Opens the popup for a slot that has a record; any other slot leaves the screen as it was.
// abilityDisplayed has to be set before the updates below, since UpdateAbilityPopup reads it to
// find the record.
void CharacterInfo::ShowAbilityPopup(int slot) {
    if (slot < 0 || slot >= kcAbilitySlots || !abilityInfo[slot]) {
        return;
    }
    abilityDisplayed = slot;
    RefreshAbilityFlags();
    // Levels count from 1 and pips from 0, so level 3 highlights pip 2. Passing true drops the
    // texts of a level browsed earlier, perhaps for another ability, in favour of this record's
    // own.
    SetHighlightPosition(abilityInfo[slot]->UpgradeLevel - 1, true);
    UpdateBoostButtons();
    UpdateChampionInfo();
    UpdateAbilityPopup();
    if (isRecruiting) {
        StopFX(kUnlockReadyFxName);
        Show(abilityPopupRecruit, true);
    }
    // The contents are filled while the root may still be hidden, so the popup appears already
    // showing the right ability. The state change is broadcast after that, when abilityDisplayed
    // and the root agree.
    Show(abilityPopupRoot, true);
    BroadcastStateChanged();
}

// Opens a popup without a press on the hub, as after an upgrade. It also requests a queued update,
// which ShowAbilityPopup alone does not.
void CharacterInfo::SkipToAbilityPage(int slot) {
    if (slot < 0 || slot >= kcAbilitySlots || !abilityInfo[slot]) {
        return;
    }
    abilityDisplayed = slot;
    SetHighlightPosition(abilityInfo[slot]->UpgradeLevel - 1, true);
    queuedUpdate = true;
    ShowAbilityPopup(slot);
}

void CharacterInfo::HideAbilityPopup() {
    // Closing the popup during recruiting starts the effect that marks the unlock as ready. The
    // flag keeps a second closing from starting it again.
    if (isRecruiting && !unlockReadyFXStarted) {
        PlayFXAtAnchor(kUnlockReadyFxID, kUnlockReadyFxName, unlockReadyAnchor);
        unlockReadyFXStarted = true;
    }
    RefreshAbilityFlags();
    Show(abilityPopupRoot, false);
    // With -1 here, later records no longer match the displayed slot, and the upgrade, learn and
    // set buttons find nothing to act on.
    abilityDisplayed = -1;
    queuedUpdate = true;
    BroadcastStateChanged();
}

// Takes an index counted from 0. Level 0 passes -1, which is clamped to the first pip, so one pip
// is highlighted even for an ability without a level.
void CharacterInfo::SetHighlightPosition(int index, bool reset) {
    currentAbilityInfoLevel = std::max(index, 0);
    // True makes UpdateAbilityPopup draw the record's own texts; false makes it draw those last
    // saved for a browsed level.
    resetAbilityDescription = reset;
    for (int pip = 0; pip < kAbilityPipCountScaled; ++pip) {
        Show(abilityLevelPipHighlights[pip], pip == currentAbilityInfoLevel);
    }
}

// The pip's index is passed on as it is, so the third pip, index 2, asks for level 3 counted from
// 0.
void CharacterInfo::OnAbilityMCPipClicked(int pip) {
    DisplayAbilityInfoForLevel(pip);
}

// Shows the texts of one level, counted from 0, without changing the ability. The value -1 means
// the level already highlighted, which the set buttons use to refresh the texts after a step.
void CharacterInfo::DisplayAbilityInfoForLevel(int levelValue) {
    if (levelValue == -1) {
        levelValue = currentAbilityInfoLevel;
        if (levelValue == -1) {
            return;
        }
    }
    // Passing false comes before the texts are asked for, so a redraw of the popup from here on
    // keeps the browsed level instead of returning to the current one.
    SetHighlightPosition(levelValue, false);
    if (abilityDisplayed >= 0 && abilityDisplayed < kcAbilitySlots && Shown(abilityPopupRoot)) {
        SetAbilityDescriptionForLevel(abilityDisplayed, levelValue);
        SetAbilityDescriptionForNextLevel(abilityDisplayed, levelValue);
    }
}

// Redraws the whole popup from the displayed slot's record, and may be called at any time: without
// a valid slot it clears the description and hides parts of the popup instead.
void CharacterInfo::UpdateAbilityPopup() {
    for (const AbilityButton& button : abilityButtons) {
        Interactable(button.btn, true);
    }
    const bool displayed = abilityDisplayed >= 0 && abilityDisplayed < kcAbilitySlots && abilityInfo[abilityDisplayed];
    if (!displayed) {
        Text(txtAbilityDesc, "");
        for (const Ref<engine::Label>& label : {txtAbilityCost, txtAbilityName, txtAbilityCostHeader,
                                                txtAbilityNextLevelTitle, txtAbilityNextLevelDesc}) {
            Show(label, false);
        }
        Show(abilityTile, false);
        for (const Ref<SceneObject>& button :
             {abilityBoostButtonDetail, abilityBoostButtonDisabledDetail, abilityBoostButtonCurrencyDetail,
              abilityBoostButtonDisabledCurrencyDetail}) {
            Show(button, false);
        }
        return;
    }
    const ComicAbilityInfoCharacter& ability = *abilityInfo[abilityDisplayed];
    UpdateLearnButton();
    if (abilityPopup) {
        abilityPopup->GotoAndStop(ability.ColorFrameIndex);
    }
    Text(txtAbilityName, ability.SetName);
    Text(txtAbilityCost, std::to_string(ability.ChargeCost));
    if (abilityTile) {
        abilityTile->GotoAndStop(ability.ColorFrameIndex);
    }
    Show(txtAbilityName, true);
    Show(txtAbilityCost, true);
    Show(abilityTile, true);
    // The record's description belongs to its current level. After a pip has been pressed the
    // saved texts are the right ones, and drawing the record's would jump back to the current
    // level while another pip is highlighted.
    if (resetAbilityDescription) {
        Text(txtAbilityDesc, ability.Description);
        Text(txtAbilityCost, std::to_string(ability.ChargeCost));
    } else {
        Text(txtAbilityDesc, savedAbilityDesc);
        Text(txtAbilityCost, savedAbilityCost);
    }
    Show(txtAbilityCostHeader, true);
    Show(txtAbilityNextLevelTitle, ability.DisplayNextLevelAbilityDesc);
    Show(txtAbilityNextLevelDesc, ability.DisplayNextLevelAbilityDesc);
    Text(txtAbilityNextLevelDesc, ability.NextLevelAbilityDesc);
    // The same choice for the next major upgrade. The record carries a flag for showing it, while
    // the saved texts are shown when they are not empty.
    if (resetAbilityDescription) {
        Show(txtAbilityNextMajorUpgradeLevelTitle, ability.DisplayNextMajorUpgradeLevelAbilityDesc);
        Show(txtAbilityNextMajorUpgradeLevelDesc, ability.DisplayNextMajorUpgradeLevelAbilityDesc);
        Text(txtAbilityNextMajorUpgradeLevelTitle, ability.NextMajorUpgradeLevelAbilityTitle);
        Text(txtAbilityNextMajorUpgradeLevelDesc, ability.NextMajorUpgradeLevelAbilityDesc);
    } else {
        Show(txtAbilityNextMajorUpgradeLevelTitle, !savedAbilityNextTitle.empty());
        Show(txtAbilityNextMajorUpgradeLevelDesc, !savedAbilityNextDesc.empty());
        if (!savedAbilityNextTitle.empty() && !savedAbilityNextDesc.empty()) {
            Text(txtAbilityNextMajorUpgradeLevelTitle, savedAbilityNextTitle);
            Text(txtAbilityNextMajorUpgradeLevelDesc, savedAbilityNextDesc);
        }
    }
    Show(txtAbilityMaxLevel, true);
    Show(txtAbilityCurrentLevel, true);
    Show(abilityLevelBarScaled, true);
    Show(abilityLevelDivider, true);
    Text(txtAbilityMaxLevel, std::to_string(ability.MaxUpgradeLevel));
    Text(txtAbilityCurrentLevel, std::to_string(ability.UpgradeLevel));
    // Two values of -1 draw the bar and pips at rest for the record's level. No pip animates, no
    // sound plays, and a level queued behind the loading screen stays queued.
    PlayAbilityUpgradeAnim(abilityDisplayed, -1, -1);
    UpdateAbilityUpgradeButtons(ability);
}

// Draws the learn button alone, so a change of its two flags does not redraw the popup. A disabled
// button carries the learned text, so it reads as done.
void CharacterInfo::UpdateLearnButton() {
    if (abilityDisplayed < 0 || abilityDisplayed >= kcAbilitySlots || !abilityInfo[abilityDisplayed]) {
        return;
    }
    const ComicAbilityInfoCharacter& ability = *abilityInfo[abilityDisplayed];
    Show(btnLearnButton, ability.VisibleLearnButton);
    Interactable(btnLearnButton, !ability.SetDisabledLearnButton);
    Text(btnLearnButtonLearnTxtLabel, ability.SetDisabledLearnButton ? learnedLabelText : learnLabelText);
}

// The button acts on the displayed slot, so a press that arrives with no slot or with the popup
// hidden is ignored.
void CharacterInfo::OnLearnButtonClickedView() {
    if (abilityDisplayed < 0 || !Shown(abilityPopupRoot)) {
        return;
    }
    PlayFXAtAnchor(kLearnFxID, kLearnFxName, onLearnFXAnchor);
    OnLearnButtonClicked(abilityDisplayed);
}

void CharacterInfo::OnPreviousAbilitySetClicked() {
    if (abilityDisplayed >= 0 && Shown(abilityPopupRoot)) {
        OnPreviousAbilitySet(abilityDisplayed);
        // The highlighted pip is kept when the set changes. If pip 2 was on show before the step,
        // the texts are asked for again at pip 2.
        DisplayAbilityInfoForLevel(-1);
    }
}

void CharacterInfo::OnNextAbilitySetClicked() {
    if (abilityDisplayed >= 0 && Shown(abilityPopupRoot)) {
        OnNextAbilitySet(abilityDisplayed);
        DisplayAbilityInfoForLevel(-1);
    }
}

// --- The upgrade buttons ---

void CharacterInfo::InitAbilityUpgradeButtons() {
    for (const Ref<ComicCoverWidget>& widget : {abilityBoostButtonDetailButtonStateComicBookWidget,
                                                abilityBoostButtonDisabledDetailButtonStatComicBookWidget}) {
        if (!widget) {
            continue;
        }
        // On the upgrade buttons the cover serves as a small picture, so its name, selection mark,
        // ability number and colour frame are turned off. UpdateAbilityUpgradeButtons fills in the
        // level, rarity and ability later.
        widget->SetNameVisible(false);
        widget->SetCoverType(CoverType::Image);
        widget->SetComicType(ComicType::Character);
        widget->SetCoverImage(UIManager::GetTextureReplacement("ComicInfoPanel_AbilityComic0"));
        widget->SetShowSelected(false);
        widget->showAbilityNumber = false;
        widget->SetHideColorFrame(true);
    }
    // Slot 0 may have no record yet at set-up. SetAbilityUpgradeButtonState copes with that and
    // falls back to the plain cover background, or to the champion one.
    SetAbilityUpgradeButtonState(0);
    for (const Ref<SimpleAnimator>& arrow : HighlightArrows()) {
        if (arrow) {
            arrow->GotoAndStop(0, 0);
        }
    }
    HideAbilityUpgradeButtons();
}

std::array<Ref<SimpleAnimator>, 6> CharacterInfo::HighlightArrows() const {
    return {abilityBoostButtonDetailButtonStateHighlightArrowPulse,
            abilityBoostButtonDisabledDetailButtonStateHighlightArrowPulse,
            abilityBoostButtonCurrencyDetailButtonStateHighlightArrowPulse,
            abilityBoostButtonDisabledCurrencyDetailButtonStateHighlightArrowPulse,
            abilityBoostButtonShardsDetailButtonStateHighlightArrowPulse,
            abilityBoostButtonDisabledShardsDetailButtonStateHighlightArrowPulse};
}

// Hides the enabled and disabled forms of all three ways to pay, whatever the ability allows.
void CharacterInfo::HideAbilityUpgradeButtons() {
    for (const Ref<SceneObject>& button : {abilityBoostButtonDetail, abilityBoostButtonDisabledDetail,
                                           abilityBoostButtonCurrencyDetail, abilityBoostButtonDisabledCurrencyDetail,
                                           abilityBoostButtonShardsDetail, abilityBoostButtonDisabledShardsDetail}) {
        Show(button, false);
    }
}

// Answers for covers alone, the hero's own or banked. An ability that could be paid for with
// currency or shards gives false here, and so does a champion, whose upgrade takes no cover.
bool CharacterInfo::CanUpgradeCurrentAbilityInPopup() const {
    if (!Shown(abilityPopupRoot) || championIsUnlocked || abilityDisplayed < 0 || abilityDisplayed >= kcAbilitySlots ||
        !abilityInfo[abilityDisplayed]) {
        return false;
    }
    const ComicAbilityInfoCharacter& ability = *abilityInfo[abilityDisplayed];
    return ability.HasComicsToUpgradeAbility || ability.CanUpgradeUsingBankedCovers;
}

void CharacterInfo::SetAbilityUpgradeButtonState(int slot) {
    // The pointer looks into the stored optional and is null without a record. It holds for this
    // call only, since a new record overwrites what it points to.
    const ComicAbilityInfoCharacter* ability =
        slot >= 0 && slot < kcAbilitySlots && abilityInfo[slot] ? &*abilityInfo[slot] : nullptr;
    const bool banked = ability && ability->CanUpgradeUsingBankedCovers;
    Show(abilityBoostButtonDetailBoostBGSm, false);
    // Exactly one of these three backgrounds is visible: the champion one first, then the banked
    // one, otherwise the plain one. A champion with banked covers therefore still gets the
    // champion background.
    Show(abilityBoostButtonDetailBoostBGLG, !championIsUnlocked && !banked);
    Show(abilityBoostButtonDetailBoostBGXLG, championIsUnlocked);
    Show(abilityBoostButtonDetailBoostBGBankedCovers, ability && !championIsUnlocked && banked);
    Play(abilityBoostButtonDetailHitShape, championIsUnlocked ? "largeWithText" : "smallWithCover");
}

void CharacterInfo::UpdateAbilityUpgradeButtons(const ComicAbilityInfoCharacter& ability) {
    // While recruiting there is no upgrade to pay for, so all the buttons go and none of the later
    // steps may show one again.
    if (isRecruiting) {
        HideAbilityUpgradeButtons();
        return;
    }
    // Each slot has its own picture: slot 1 uses "ComicInfoPanel_AbilityComic1".
    const std::string coverSymbol = "ComicInfoPanel_AbilityComic" + std::to_string(abilityDisplayed);
    const std::array coverWidgets{abilityBoostButtonDetailButtonStateComicBookWidget,
                                  abilityBoostButtonDisabledDetailButtonStateComicBookWidget};
    for (const Ref<ComicCoverWidget>& widget : coverWidgets) {
        if (widget) {
            widget->SetCoverImage(UIManager::GetTextureReplacement(coverSymbol));
        }
    }

    // With a cover, for free as a champion, or with banked covers.
    bool coverCandidate = false;
    // At most one form of the cover button shows. With a cover, a champion or banked covers it is
    // the enabled one; with none of these it is the disabled one, through coverCandidate.
    // DisableUpgrade hides both.
    if (ability.HasComicsToUpgradeAbility || championIsUnlocked || ability.CanUpgradeUsingBankedCovers) {
        Show(abilityBoostButtonDetail, !ability.DisableUpgrade);
    } else {
        Show(abilityBoostButtonDetail, false);
        coverCandidate = true;
    }
    // The visibility read here was set just above, so the order matters. The arrow pulses for the
    // hero's own cover and rests on its first frame for champion or banked upgrades.
    if (Shown(abilityBoostButtonDetail) && abilityBoostButtonDetailButtonStateHighlightArrowPulse) {
        if (ability.HasComicsToUpgradeAbility) {
            abilityBoostButtonDetailButtonStateHighlightArrowPulse->GotoAndPlay(0);
        } else {
            abilityBoostButtonDetailButtonStateHighlightArrowPulse->GotoAndStop(0, 0);
        }
    }
    if (abilityBoostButtonDetailButtonStateComicBookWidget && !championIsUnlocked) {
        for (const Ref<ComicCoverWidget>& widget : coverWidgets) {
            if (!widget) {
                continue;
            }
            Show(widget, true);
            // Old ability levels are hidden before one is added, because the widget is reused for
            // every ability and should show just the level that this cover gives.
            widget->HideAbilityLevels();
            widget->SetCharacterXPLevel(ability.UpgradeButtonComicCharacterLevel);
            widget->SetRarityValue(ability.UpgradeButtonComicRarity);
            widget->AddAbilityLevel(static_cast<ColorType>(ability.UpgradeButtonComicAbilityColor), 1,
                                    abilityDisplayed);
        }
    } else if (championIsUnlocked) {
        // A champion's upgrade costs nothing, so no cover is drawn on either button.
        for (const Ref<ComicCoverWidget>& widget : coverWidgets) {
            Show(widget, false);
        }
    }
    SetAbilityUpgradeButtonState(abilityDisplayed);
    // The text is chosen in the order champion, banked, cover. UpgradeAbilityClicked picks its
    // context in the same order, and the two must stay alike or the button would promise a
    // different payment from the one requested.
    Text(abilityBoostButtonDetailLabel,
         LocalizationManager::Localize(championIsUnlocked                    ? "UI_CharacterInfo_ChampionUpgradeFree"
                                       : ability.CanUpgradeUsingBankedCovers ? "UI_CharacterInfo_UpgradeBankedCovers"
                                                                             : "UI_CharacterInfo_UpgradeWithCover"));
    Show(abilityBoostButtonDisabledDetail, coverCandidate && !ability.DisableUpgrade);

    UpdateAbilityPopupUpgradeWithCurrencyButton(ability);
    UpdateAbilityPopupUpgradeWithShardsButton(ability);
}

void CharacterInfo::UpdateAbilityPopupUpgradeWithCurrencyButton(const ComicAbilityInfoCharacter& ability) {
    const bool anyCost = ability.OrixCost > 0 || ability.HeroPointCost > 0 || ability.CommandPointCost > 0;
    // No button at all is shown when there is no price, the upgrade is disabled, or a champion
    // upgrades for free.
    if (ability.DisableUpgrade || !anyCost || championIsUnlocked) {
        Show(abilityBoostButtonCurrencyDetail, false);
        Show(abilityBoostButtonDisabledCurrencyDetail, false);
        return;
    }
    // Orix first, then hero points, then command points.
    const char* state = "boostCommandPoints";
    int cost = ability.CommandPointCost;
    // The currency widget's balance is preferred, and the view's own field stands in when there is
    // no widget. The Orix and hero point branches do the same.
    int64_t have = currencyWidget ? currencyWidget->CommandPoints() : commandPoints;
    if (ability.OrixCost >= 1) {
        state = "boostOrix";
        cost = ability.OrixCost;
        have = currencyWidget ? currencyWidget->Orix() : orix;
    } else if (ability.HeroPointCost >= 1) {
        state = "boostHero";
        cost = ability.HeroPointCost;
        have = currencyWidget ? currencyWidget->HeroPoints() : heroPoints;
    }
    Play(abilityBoostButtonCurrencyDetailButtonState, state);
    // A balance equal to the cost is enough. Level 0 keeps the button disabled however much the
    // player has, because currency does not buy the first level.
    const bool disabled = ability.UpgradeLevel < 1 || have < cost;
    Show(abilityBoostButtonCurrencyDetail, !disabled);
    Show(abilityBoostButtonDisabledCurrencyDetail, disabled);
    const std::string costText = "<b>" + LocalizationManager::FormatNumber(cost) + "</b>";
    Text(abilityBoostButtonCurrencyDetailButtonStateCurrencyValueLabel, costText);
    Text(abilityBoostButtonDisabledCurrencyDetailButtonStateCurrencyValueLabel, costText);

    // A level takes every currency of its price, and the confirmation names them all: so does the button, in the
    // confirmation's order, command points and hero points before the Orix that its icon shows.
    std::string otherCosts;
    const auto addCost = [&](int amount, const char* sprite) {
        if (amount >= 1) {
            otherCosts +=
                fmt::format("<sprite name=\"{}\"> <b>{}</b>  ", sprite, LocalizationManager::FormatNumber(amount));
        }
    };
    if (ability.OrixCost >= 1 || ability.HeroPointCost >= 1) {
        addCost(ability.CommandPointCost, "CommandPointsIcon");
    }
    if (ability.OrixCost >= 1) {
        addCost(ability.HeroPointCost, "HeroPointsIcon");
    }
    for (const Ref<engine::Label>& label :
         {abilityBoostButtonCurrencyDetailOtherCosts, abilityBoostButtonDisabledCurrencyDetailOtherCosts}) {
        Text(label, otherCosts);
        Show(label, !otherCosts.empty());
    }
}

// Shows the enabled or the disabled shards button, or neither. Unlike currency, shards have no
// check for level 0 here, so they can be offered for an ability that is still locked.
void CharacterInfo::UpdateAbilityPopupUpgradeWithShardsButton(const ComicAbilityInfoCharacter& ability) {
    Play(abilityBoostButtonShardsDetailButtonState, "boostShards");
    Play(abilityBoostButtonDisabledShardsDetailButtonState, "boostShards");
    // The missing configuration is tested here, before the next branch reads shardsNeeded through
    // it.
    if (!shouldShowShards || ability.DisableUpgrade || championIsUnlocked || !shardWidgetConfig) {
        Show(abilityBoostButtonShardsDetail, false);
        Show(abilityBoostButtonDisabledShardsDetail, false);
    } else if (shardWidgetConfig->shardsNeeded >= 1) {
        const bool enough = IsShardProgressComplete();
        Show(abilityBoostButtonShardsDetail, enough);
        Show(abilityBoostButtonDisabledShardsDetail, !enough);
        const std::string needed = "<b>" + LocalizationManager::FormatNumber(shardWidgetConfig->shardsNeeded) + "</b>";
        Text(abilityBoostButtonShardsDetailButtonStateCurrencyValueLabel, needed);
        Text(abilityBoostButtonDisabledShardsDetailButtonStateCurrencyValueLabel, needed);
    } else {
        // Without a positive number of shards to ask for, the button is shown disabled whatever
        // the progress says.
        Show(abilityBoostButtonShardsDetail, false);
        Show(abilityBoostButtonDisabledShardsDetail, true);
    }
}

// Turns a press into an upgrade context for the displayed ability. Both flags false means
// currency, and withShards wins over withCover. The record is checked again because DisableUpgrade
// may have changed since the button was drawn.
void CharacterInfo::UpgradeAbilityClicked(bool withCover, bool withShards) {
    if (abilityDisplayed < 0 || abilityDisplayed >= kcAbilitySlots || !abilityInfo[abilityDisplayed] ||
        abilityInfo[abilityDisplayed]->DisableUpgrade) {
        return;
    }
    const ComicAbilityInfoCharacter& ability = *abilityInfo[abilityDisplayed];
    FinishAwardsImmediately();
    AbilityUpgradeContext context = AbilityUpgradeContext::UsingCurrency;
    if (withCover && !withShards) {
        // A champion's free upgrade comes before banked covers, so banked covers are not named as
        // payment when nothing has to be paid.
        context = championIsUnlocked                    ? AbilityUpgradeContext::ChampionPowerShiftForFree
                  : ability.CanUpgradeUsingBankedCovers ? AbilityUpgradeContext::UsingBankedCovers
                                                        : AbilityUpgradeContext::UsingCover;
    } else if (withShards) {
        context = AbilityUpgradeContext::UsingShards;
    }
    SelectedUpgradeAbility(abilityDisplayed, context);
}

// Reports the slot and the way of paying that failed, then triggers the matching transition. No
// record is needed, just a slot in range.
void CharacterInfo::UpgradeAbilityClickedDisabled(bool withCover, bool withShards) {
    if (abilityDisplayed < 0 || abilityDisplayed >= kcAbilitySlots) {
        return;
    }
    OnFailedToUpgradeAbility(abilityDisplayed, withCover, withShards);
    UIManager::TriggerTransition(withCover    ? UITrigger::kCantUpgradeAbilityComic
                                 : withShards ? UITrigger::kCantUpgradeAbilityShards
                                              : UITrigger::kCantUpgradeAbilityCP);
}

// The press handlers from here on differ in their two flags: true and false for a cover, false and
// false for currency, false and true for shards. None passes both as true.
void CharacterInfo::OnUpgradeAbilityClicked_Detail() {
    UpgradeAbilityClicked(true, false);
}

void CharacterInfo::OnUpgradeAbilityClickedDisabled_Detail() {
    UpgradeAbilityClickedDisabled(true, false);
}

void CharacterInfo::OnUpgradeAbilityClicked_CurrencyDetail() {
    UpgradeAbilityClicked(false, false);
}

void CharacterInfo::OnUpgradeAbilityClickedDisabled_CurrencyDetail() {
    UpgradeAbilityClickedDisabled(false, false);
}

void CharacterInfo::OnUpgradeAbilityClicked_ShardsDetail() {
    UpgradeAbilityClicked(false, true);
}

void CharacterInfo::OnUpgradeAbilityClickedDisabled_ShardsDetail() {
    UpgradeAbilityClickedDisabled(false, true);
}

// --- The level bar and pips ---

void CharacterInfo::PlayAbilityUpgradeAnim(int slot, int previousLevel, int currentLevel) {
    if (currentLevel > 0) {
        // An upgrade behind the loading screen would not be seen, so its level is kept for later
        // and nothing is drawn. Calls with -1 skip this block and leave the queue untouched.
        if (IsLoadingScreenShown()) {
            queuedAbilityUpgradeAnimLevel = currentLevel;
            return;
        }
        queuedAbilityUpgradeAnimLevel = -1;
    }
    if (slot != abilityDisplayed || slot < 0 || slot >= kcAbilitySlots || !abilityInfo[slot]) {
        return;
    }
    const ComicAbilityInfoCharacter& ability = *abilityInfo[slot];
    if (abilityLevelBarScaledPropgressBar) {
        // The bar's labels count from 0: level 3 at rest is "Set2". Level 0 has no such label,
        // since it would be "Set-1", and stops at the start of the first run instead.
        if (ability.UpgradeLevel == 0) {
            abilityLevelBarScaledPropgressBar->GotoAndStopByLabel("Play0");
        } else if (previousLevel == ability.UpgradeLevel || previousLevel < 0) {
            abilityLevelBarScaledPropgressBar->GotoAndStopByLabel("Set" + std::to_string(ability.UpgradeLevel - 1));
        } else {
            abilityLevelBarScaledPropgressBar->GotoAndPlayByLabel("Play" + std::to_string(previousLevel));
        }
    }
    bool animated = false;
    for (int pip = 0; pip < kAbilityPipCountScaled; ++pip) {
        const AbilityLevelPipScaler& scaler = abilityLevelPipsScaled[pip];
        // A pip is its look and its press.
        if (pip >= ability.MaxUpgradeLevel) {
            Show(scaler.anim, false);
            Show(btnAbilityLevelPipsButtonArray[pip], false);
            continue;
        }
        Show(scaler.anim, true);
        Show(btnAbilityLevelPipsButtonArray[pip], true);
        // Only the pip of the new level gets the highlight and the effect. Going from 1 to 4
        // animates pips 1, 2 and 3, but the effect plays at pip 3.
        if (currentLevel == pip + 1 && currentLevel != previousLevel) {
            SetHighlightPosition(currentLevel - 1, true);
            // The pip takes its new look first; its effect starts in the next frame.
            upgradeFxPip = pip;
            RunDelayed::OnUpdate({this, &CharacterInfo::PlayUpgradeFxAtPip}, 1);
        }
        if (pip < ability.UpgradeLevel) {
            // The check for a negative previousLevel keeps a redraw at rest from animating pips
            // that were filled long ago.
            if (previousLevel >= 0 && pip >= previousLevel && pip < currentLevel) {
                Play(scaler.anim, "activePipSpecialAnim");
                animated = true;
            } else {
                Play(scaler.anim, "activePipSpecial");
            }
        } else {
            Play(scaler.anim, "emptyPipSpecial");
        }
    }
    // The sound waits until the loop is done, so an upgrade over several levels plays it once and
    // not once for each pip.
    if (animated) {
        StartSoundEvent("onUpgradeAbilityBonus");
    }
}

// Runs a frame after PlayAbilityUpgradeAnim and finds its pip in upgradeFxPip. If two upgrades are
// queued before it runs, the first call plays the latest pip and the second finds -1 and does
// nothing.
void CharacterInfo::PlayUpgradeFxAtPip() {
    if (upgradeFxPip >= 0 && upgradeFxPip < kAbilityPipCountScaled) {
        PlayFXAtAnchor(kUpgradeAbilityFxID, kUpgradeAbilityFxName,
                       abilityLevelPipsScaled[upgradeFxPip].anchorAbilityUpgradeFx);
    }
    upgradeFxPip = -1;
}

}  // namespace tsr
