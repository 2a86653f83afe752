#include "battle/screen/hud/battle_messages.h"

#include "app/ui/ui_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(UIAbilityActivatedMessage, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(circle);
    TSR_FIELD(abilityNameText);
    TSR_FIELD(characterNameText);
    TSR_FIELD(teamUpPortrait);
}

void UIAbilityActivatedMessage::PlayAnimation() {
    abilityNameText->SetText(sAbilityName);
    characterNameText->SetText(sCharName);
    circle->GotoAndStop(abilityColorFrame);
    teamUpPortrait->Object().SetActive(isTeamUpAbility);
    if (isTeamUpAbility) {
        UIManager::WaitForTexture(teamUpPicture.imageKey, teamUpPortrait);
    }
    if (playOverride.empty() || !thisAnimator->GotoAndPlayByLabel(playOverride)) {
        thisAnimator->GotoAndPlayByLabel(isPlayerTeam ? "Friendly" : "Enemy");
    }
}

TSR_TYPE(MessageSpawn, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(lines);
}

void MessageSpawn::PlayAnimation() {
    for (int line = 0; line < kcMaxMessages; ++line) {
        const std::string number = std::exchange(m_asNumber[line], {});
        const std::string text = std::exchange(asText[line], {});
        lines[line]->SetText(number.empty() ? text : number + " " + text);
        lines[line]->Object().SetActive(!number.empty() || !text.empty());
    }
    thisAnimator->GotoAndPlayByLabel("AnimIn");
}

}  // namespace tsr
