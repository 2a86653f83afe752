#include "battle/screen/hud/character_info_panel.h"

#include "app/ui/ui_manager.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/picture_keys.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(CharacterInfoPanel::Stat) {
    TSR_FIELD(tile);
    TSR_FIELD(value);
}

TSR_TYPE(CharacterInfoPanel::AbilityRow) {
    TSR_FIELD(sceneObject);
    TSR_FIELD(tile);
    TSR_FIELD(cost);
    TSR_FIELD(title);
    TSR_FIELD(description);
}

TSR_TYPE(CharacterInfoPanel, Component) {
    TSR_FIELD(thisAnimator).Clips("AnimOut");
    TSR_FIELD(txtName);
    TSR_FIELD(txtIncarnation);
    TSR_FIELD(txtStatus);
    TSR_FIELD(txtHealth);
    TSR_FIELD(bmpCharacterImage);
    TSR_FIELD(bmpSupportCover);
    TSR_FIELD(stats);
    TSR_FIELD(btnPreviousChar);
    TSR_FIELD(btnNextChar);
    TSR_FIELD(stat);
    TSR_FIELD(ability);
    TSR_METHOD(Dismiss);
    TSR_METHOD(NextCharacter);
    TSR_METHOD(PreviousCharacter);
    TSR_METHOD(OnHideFinished);
}

void CharacterInfoPanel::SetCharacter(std::string_view name, std::string_view incarnation, int level,
                                      std::string_view status) {
    txtName->SetText(name);
    txtIncarnation->SetText(LocalizationManager::LocalizeAndReplace(
        "UI_CharacterInfoPanel_Subtitle", "${Level}", std::to_string(level), "${Incarnation}", incarnation));
    txtStatus->SetText(status);
    txtStatus->Object().SetActive(!status.empty());
}

void CharacterInfoPanel::SetHealth(int current, int max) {
    txtHealth->SetText(LocalizationManager::LocalizeAndReplace("UI_CharacterInfoPanel_HealthOfMax", "${Current}",
                                                               std::to_string(current), "${Max}", std::to_string(max)));
}

void CharacterInfoPanel::SetStatInfo(int index, int colorFrame, std::string_view description) {
    At(stat, index).tile->GotoAndStop(colorFrame);
    stat[index].value->SetText(description);
}

void CharacterInfoPanel::SetAbilityData(const std::vector<AbilityDisplayData>& data) {
    for (int i = 0; i < Count(ability); ++i) {
        ability[i].sceneObject->SetActive(i < Count(data));
        if (i < Count(data)) {
            ability[i].tile->GotoAndStop(data[i].colorFrame);
            ability[i].cost->SetText(data[i].cost == "0" ? "" : data[i].cost);
            ability[i].title->SetText(data[i].name);
            ability[i].description->SetText(data[i].desc);
        }
    }
}

void CharacterInfoPanel::SetShowAuxiliaryCharacterDisplay(bool isTeamUp) {
    stats->SetActive(!isTeamUp);
    txtHealth->Object().SetActive(!isTeamUp);
}

void CharacterInfoPanel::SetPortraitFlipped(bool flipped) {
    bmpCharacterImage->GetTransform().SetLocalScale({flipped ? -1 : 1, 1, 1});
}

void CharacterInfoPanel::UpdateComicState(bool showComic) {
    bmpSupportCover->Object().SetActive(showComic);
    if (showComic) {
        UIManager::WaitForTexture(PictureKeys::kCharacterInfoComicCoverSymbol, bmpSupportCover);
    }
}

void CharacterInfoPanel::SetNextCharacterButtonVisible(bool visible) {
    btnNextChar->SetActive(visible);
}

void CharacterInfoPanel::SetPreviousCharacterButtonVisible(bool visible) {
    btnPreviousChar->SetActive(visible);
}

void CharacterInfoPanel::Show() {
    Object().SetActive(true);
    UIManager::WaitForTexture(PictureKeys::kCharacterInfoPanelCharImageSym, bmpCharacterImage);
    if (!std::exchange(isShown, true)) {
        thisAnimator->GotoAndPlayByLabel("AnimIn");
    }
    Deref(HudHost::Of(*this)).HudFlow().OnShowCharacterInfoPanel();
    UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
}

void CharacterInfoPanel::Hide() {
    if (std::exchange(isShown, false)) {
        thisAnimator->GotoAndPlayByLabel("AnimOut");
        Deref(HudHost::Of(*this)).HudFlow().OnHideCharacterInfoPanel();
        UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
    }
}

void CharacterInfoPanel::OnHideFinished() {
    Object().SetActive(isShown);
}

}  // namespace tsr
