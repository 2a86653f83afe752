#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/view_records.h"
#include "screens/battle/hud/hud_host.h"

namespace tsr {

class TeamUpSelectionWidget;

// The banner that names an ability as it fires; a team-up's shows its card. Fill a fresh one, then play it. Its
// template is "battle/ability_banner".
class UIAbilityActivatedMessage : public Component {
public:
    void SetTeamUpBitmapInfo(const TeamUpPicture& picture) { teamUpPicture = picture; }
    void PlayAnimation();
    void SetupAsRegularActivation();
    void SetupAsTeamUpActivation();

    std::string sAbilityName;
    std::string sCharName;
    std::string playOverride;  // A state to play in place of the usual one.
    int abilityColorFrame = 0;
    int characterLevel = 0;
    bool isPlayerTeam = false;
    bool isCountdownAbility = false;
    bool isTeamUpAbility = false;

private:
    TSR_REFLECTED(UIAbilityActivatedMessage);

    TeamUpPicture teamUpPicture;
    Ref<SimpleAnimator> thisAnimator, abilityName, bolt, circle;
    Ref<Label> abilityNameText, characterNameText;
    Ref<TeamUpSelectionWidget> teamUpWidget;
};

// Up to three lines that float over a tile or a character. Its template is "battle/floating_message".
class MessageSpawn : public Component {
public:
    static constexpr int kcMaxMessages = 3;

    // Lines count from 0.
    void SetText(int line, std::string_view text) { asText.at(line) = text; }
    void SetNumber(int line, int number);
    // Uses up the texts and numbers.
    void PlayAnimation();

private:
    TSR_REFLECTED(MessageSpawn);

    std::array<std::string, kcMaxMessages> asText, m_asNumber;
    Ref<SimpleAnimator> thisAnimator;
    std::vector<Ref<Label>> messages;
};

}  // namespace tsr
