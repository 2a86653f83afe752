/*
 * Plays the battle's short messages: the banner of an activated ability and the floating lines of
 * text. The caller fills in the fields and then calls PlayAnimation, which copies them to the
 * labels and starts the clip.
 */
#include "battle/screen/hud/battle_messages.h"

#include "app/ui/ui_manager.h"
#include "battle/flow/picture_keys.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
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

TSR_TYPE(MessageSpawn, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(messages);
}

void UIAbilityActivatedMessage::PlayAnimation() {
    abilityNameText->SetText(sAbilityName);
    characterNameText->SetText(sCharName);
    circle->GotoAndStop(abilityColorFrame);
    teamUpPortrait->Object().SetActive(isTeamUpAbility);
    if (isTeamUpAbility) {
        ShowTeamUpPicture(*teamUpPortrait, teamUpPicture);
    }
    // The override wins if its label can be played; otherwise the usual choice applies. There a
    // team-up comes before the side, and the player's side before a countdown.
    if (playOverride.empty() || !thisAnimator->GotoAndPlayByLabel(playOverride)) {
        thisAnimator->GotoAndPlayByLabel(isTeamUpAbility      ? "EnemyTeamUp"
                                         : isPlayerTeam       ? "Player"
                                         : isCountdownAbility ? "Minion"
                                                              : "Enemy");
    }
}

void MessageSpawn::PlayAnimation() {
    for (int line = 0; line < kcMaxMessages; ++line) {
        // Text and number are taken out, so a line that is not set again stays hidden next time.
        std::string text = std::exchange(asText[line], {});
        const std::string number = std::exchange(m_asNumber[line], {});
        // "Combo" and "3" give "Combo 3"; either one alone stands without the space.
        text += text.empty() || number.empty() ? number : " " + number;
        messages[line]->SetText(text);
        messages[line]->Object().SetActive(!text.empty());
    }
    thisAnimator->GotoAndPlayByLabel("Float");
}

void ShowTeamUpPicture(Image& image, const TeamUpPicture& picture) {
    UIManager::WaitForTexture(picture.imageKey, &image);
}

}  // namespace tsr
