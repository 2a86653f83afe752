/*
 * Copies the values of a team-up or boost config into the widgets that display it and picks the
 * visual state that goes with them. The methods for the two selection widgets accept null and
 * choose one state from the lock, count, retired and equipped values. The one for the character
 * info panel takes references and presents the team-up as a hero with a single auxiliary ability.
 * None of them keeps state of its own, so the caller has to run them again when a config or the
 * equipped flag changes.
 */
#include "screens/comics/teamups/team_ups_util.h"

#include "app/common/kelm_constants.h"
#include "content/localization/localization_manager.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/comics/teamups/boost_selection_widget.h"

namespace tsr {

namespace {

constexpr char kAuxiliaryTileIcon[] = "TileBase_Auxiliary";

}  // namespace

void TeamUpsUtil::ConfigureTeamUpsWidget(TeamUpSelectionWidget* widget, const TeamUpWidgetConfig* config,
                                         bool bEquipped) {
    // A missing widget or config leaves everything as it was, so callers may pass the result of a
    // failed lookup.
    if (!widget || !config) {
        return;
    }
    widget->SetCharacterLevel(std::to_string(config->displayLevel));
    widget->SetMissionBonusFrame(config->missionBonusFrameName);
    widget->SetAbilityName(config->localizedAbilityName);
    widget->SetAbilityFrame(KelmConstants::ColorToColorFrameIndex(static_cast<int>(config->abilityColor)));
    widget->SetAbilityLevel("");
    widget->SetGiftedOwner(config->giverName);
    widget->SetBitmap(config->widgetTextureFilePath.Get(),
                      {.offsetX = static_cast<float>(config->widgetTextureOffsetX),
                       .offsetY = static_cast<float>(config->widgetTextureOffsetY)});
    widget->SetBitmapVisible(true);
    // The lock is tested first, so a team-up that is both locked and equipped shows as locked and
    // keeps its delete button. Unknown counts as not locked here.
    if (config->lockedReason != CharacterLockedReason::Unknown) {
        widget->ShowDeleteButton(true);
        widget->ShowLockedState();
    } else if (bEquipped) {
        widget->ShowDeleteButton(false);
        widget->ShowEquippedState();
    } else {
        widget->ShowDeleteButton(true);
        widget->ShowDefaultState();
    }
}

void TeamUpsUtil::ConfigureTeamUpCharacterInfo(CharacterInfoPanel& panel, const TeamUpWidgetConfig& config) {
    panel.SetNextCharacterButtonVisible(false);
    panel.SetPreviousCharacterButtonVisible(false);
    if (const std::optional<CharacterBaseDataView> character =
            CharacterManager::GetCharacterBaseDataView(config.characterIdentifier)) {
        panel.SetCharacterName(LocalizationManager::Localize(character->GetNameLocToken(true)));
        panel.SetIncarnation(LocalizationManager::Localize(character->GetSubtitleLocToken(true)));
    }
    panel.SetLevel(config.displayLevel);
    panel.SetChampion(config.champion);
    // An empty frame name means that there is no mission bonus, and the display is turned off.
    panel.SetMissionBonusDisplay(!config.missionBonusFrameName.empty(), config.missionBonusFrameName);
    panel.SetSupportRankValue(0);
    panel.ReplacePlaceholderPortraitTexture(config.infoPanelTextureFilePath.Get());
    panel.SetPortraitImageOffset(0, config.infoPanelTextureOffsetY);
    // The list holds one ability, framed in the auxiliary colour and not in config.abilityColor as
    // in ConfigureTeamUpsWidget.
    panel.SetAbilityData({{CharacterInfoPanel::AbilityDisplayData{
        .name = config.localizedAbilityName,
        .colorFrame = KelmConstants::kColorFrameIndexAuxiliary,
        .desc = config.localizedAbilityDescription,
        .iconSymbol = kAuxiliaryTileIcon,
        .cost = std::to_string(config.abilityChargeCost),
        .ready = false,
    }}});
    panel.SetStatus(false, "", 0);
    panel.SetShowAuxiliaryCharacterDisplay(true);
}

void TeamUpsUtil::ConfigureBoostWidget(BoostSelectionWidget* widget, const BoostWidgetConfig* config, bool bEquipped) {
    if (!widget || !config) {
        return;
    }
    // A new look takes over the state animator, whose count-up clip would never reach the event that ends it.
    widget->StopAddAnim();
    widget->SetTitle(config->name);
    widget->SetSubtitle(config->subtitle);
    widget->SetBody(config->description);
    widget->SetCount(config->count);
    widget->SetRetired(config->retired);
    widget->SetChapterRestrictionDesc(config->chapterRestriction);
    widget->SetBitmap(config->iconFilePath.Get(), {});
    widget->SetBitmapVisible(true);
    // Only a boost with count 0 that is not retired gets prices and the add state; a retired one
    // goes to selection even at 0.
    if (config->count != 0 || config->retired) {
        widget->SetCurrentState("selection");
    } else {
        widget->SetHeroPointCost(config->hpCost);
        widget->SetOrixCost(config->orixCost);
        widget->SetCurrentState("add");
    }
    if (!bEquipped) {
        widget->SetAddStackButtonVisible(false);
        if (widget->thisAnimator) {
            widget->thisAnimator->GotoAndStopByLabel("1Stack");
        }
        return;
    }
    // This replaces the selection or add state set above, so an equipped boost looks equipped even
    // with count 0.
    widget->SetCurrentState("equipped");
    // With a maxStackSize of 3, a stack of 2 still offers the button and a stack of 3 does not; a
    // retired boost never does.
    widget->SetAddStackButtonVisible(!config->retired && config->stackSize < config->maxStackSize);
    if (widget->thisAnimator) {
        // The label is built from the number, so a stack of 2 goes to "2Stack".
        widget->thisAnimator->GotoAndStopByLabel(std::to_string(config->stackSize) + "Stack");
    }
    widget->m_cStackSize = config->stackSize;
}

}  // namespace tsr
