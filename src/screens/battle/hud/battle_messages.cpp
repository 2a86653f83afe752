/*
 * Fills and plays two short battle displays: the banner for a fired ability and the floating lines
 * of text. Callers set the data first; PlayAnimation then copies it to the labels and clips and
 * starts the animator, so a value set afterwards does not show until the next play.
 */
#include "screens/battle/hud/battle_messages.h"

#include "app/ui/ui_manager.h"
#include "battle/flow/picture_keys.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/team_up_selection_widget.h"

namespace tsr {

TSR_TYPE(UIAbilityActivatedMessage, Component) {
    TSR_FIELD(thisAnimator).Clips("Player Enemy Minion EnemyTeamUp");
    TSR_FIELD(abilityName);
    TSR_FIELD(bolt);
    TSR_FIELD(circle);
    TSR_FIELD(abilityNameText);
    TSR_FIELD(characterNameText);
    TSR_FIELD(teamUpWidget);
}

TSR_TYPE(MessageSpawn, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(messages);
}

void UIAbilityActivatedMessage::PlayAnimation() {
    std::string label;
    if (isTeamUpAbility) {
        SetupAsTeamUpActivation();
        label = "EnemyTeamUp";
    } else {
        SetupAsRegularActivation();
        // The player's side is tested first, so a player's countdown ability plays "Player" and
        // not "Minion".
        label = isPlayerTeam ? "Player" : isCountdownAbility ? "Minion" : "Enemy";
    }
    // The override changes only the state played; the parts have already been filled for the
    // ability's kind.
    thisAnimator->GotoAndPlayByLabel(playOverride.empty() ? label : playOverride);
}

void UIAbilityActivatedMessage::SetupAsRegularActivation() {
    for (SimpleAnimator* part : {abilityName.Get(), bolt.Get(), circle.Get()}) {
        part->GotoAndStop(abilityColorFrame);
    }
    abilityNameText->SetText(sAbilityName);
    characterNameText->SetText(sCharName);
}

void UIAbilityActivatedMessage::SetupAsTeamUpActivation() {
    TeamUpItem item;
    item.m_sID = "TeamUpActivation";
    item.m_sCharacterLevel = std::to_string(characterLevel);
    item.m_sAbilityName = sAbilityName;
    item.m_nAbilityFrame = abilityColorFrame;
    item.SetBitmapInfo(teamUpPicture.imageKey, teamUpPicture.width, teamUpPicture.height, teamUpPicture.offsetX,
                       teamUpPicture.offsetY, teamUpPicture.flippedX, 0, teamUpPicture.alpha);
    item.m_bBasic = true;
    teamUpWidget->Init({}, {}, {}, {});
    teamUpWidget->UpdateInternal(item);
}

// at() throws for a line outside 0 to 2.
void MessageSpawn::SetNumber(int line, int number) {
    m_asNumber.at(line) = LocalizationManager::FormatNumber(number);
}

void MessageSpawn::PlayAnimation() {
    for (int line = 0; line < kcMaxMessages; ++line) {
        // "Hit" with 25 gives "Hit 25", 25 alone gives "25", and a line with neither is hidden.
        // The exchange leaves both strings empty, so a reused message shows no stale line.
        std::string text = std::exchange(asText[line], {});
        const std::string number = std::exchange(m_asNumber[line], {});
        text += text.empty() || number.empty() ? number : " " + number;
        messages[line]->SetText(text);
        messages[line]->Object().SetActive(!text.empty());
    }
    thisAnimator->GotoAndPlayByLabel("Float");
}

}  // namespace tsr
