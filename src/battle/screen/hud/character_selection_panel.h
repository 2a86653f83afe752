#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "battle/screen/hud/hud_host.h"
#include "engine/base/math.h"

namespace tsr {

// A team's three portraits. Slot 0 is the front; a character keeps its number whichever slot it stands in.
class CharacterSelectionPanelBase : public Component {
public:
    // One portrait.
    struct Slot {
        Ref<TSRButton> btn;
        Ref<Image> charPortrait;
        Ref<SimpleAnimator> portraitStatus;
        Ref<Label> portraitStatusText;
        Ref<SceneObject> missionBonusDisplay;
    };

    static constexpr int kcSlots = 3;
    static constexpr std::string_view kCharacterSwitchingComplete = "CharacterSwitchingComplete";

    int team() const { return nTeam; }
    // The number itself comes from the template.
    void SetTeam(int) { InternalTryInit(); }
    int numChars() const { return nChars; }
    void SetNumChars(int count);
    void SetActive(bool hasTheTurn);
    void SetFlipped(bool flipped);

    void SetActiveChar(int character);
    void SetCharStatus(int character, int status, std::string_view text);
    // Shows at the next UpdateSlotFrames.
    void SetCharacterMissionBonus(int character, bool hasBonus, std::string_view frameName);
    void UpdateSlotFrames();

    // Each gives -1 for none.
    int GetSlotForChar(int character) const;
    int GetCharInSlot(int slot) const;
    // The middle of the slot's portrait.
    Vec2 GetPortraitLocationGlobal(int slot, const std::string& registrationClip) const;

    Delegate<void(int team, int character)> SelectedCharCallback;

private:
    TSR_REFLECTED(CharacterSelectionPanelBase);

    struct Member {
        int status = 0;
        std::string statusText;
        bool hasMissionBonus = false;
    };

    void InternalTryInit();
    bool SwapDownedCharactersToRear();
    void TellHost();
    void OnPortraitClicked(int slot);

    int nTeam = -1;
    int nChars = -1;
    bool bActive = false;
    std::array<int, kcSlots> charInSlot = {-1, -1, -1};
    std::array<Member, kcSlots> members;  // By character.
    std::vector<Slot> slot;
    Ref<SceneObject> turnGlow;
    Ref<SimpleAnimator> thisAnimator;
};

}  // namespace tsr
