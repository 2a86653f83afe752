#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "screens/battle/hud/hud_host.h"

namespace tsr {

class HealthStatus;

// A team's three portraits. Slot 0 is the front; a character keeps its number whichever slot it stands in.
class CharacterSelectionPanelBase : public Component {
public:
    static constexpr int kcSlots = 3;
    static constexpr std::string_view kCharacterSwitchingComplete = "CharacterSwitchingComplete";

    int team() const { return nTeam; }
    // The number itself comes from the template.
    void SetTeam(int) { InternalTryInit(); }
    int numChars() const { return nChars; }
    void SetNumChars(int count);
    void SetActive(bool hasTheTurn);
    void SetFlipped(bool flipped);

    // A character from the back changes places halfway through an animation.
    void SetActiveChar(int character);
    void SetCharStatus(int character, int status, std::string_view text);
    // Shows at the next UpdateSlotFrames.
    void SetCharacterMissionBonus(int character, bool hasBonus, std::string_view frameName);
    void UpdateSlotFrames();

    // Each gives -1 for none.
    int GetSlotForChar(int character) const;
    int GetCharInSlot(int slot) const;
    int GetFocusedChar() const { return GetCharInSlot(nFocusedSlot); }
    int focusedSlot() const { return nFocusedSlot; }
    int lastFocusedSlot() const { return nLastFocusedSlot; }
    void SetFocusedSlot(int slot);
    // In the world: the panel's node of that name, or else the middle of the slot.
    Vec2 GetPortraitLocationGlobal(int slot, const std::string& registrationClip) const;

    Delegate<void(int team, int character)> SelectedCharCallback;
    std::vector<Ref<HealthStatus>> healthStatus;  // By slot.
    Ref<Label> charName;                          // Of the character in front.

private:
    TSR_REFLECTED(CharacterSelectionPanelBase);

    struct Member {
        int status = 0;
        std::string statusText;
        bool hasMissionBonus = false;
        std::string missionBonusFrameName;
    };

    void OnCreate() override;
    void OnEnable() override { FinishSwitch(); }
    void InternalTryInit();
    void UpdateSlotIndices();
    void OnStoppedSwitchingChars();
    void FinishSwitch();
    bool SwapDownedCharactersToRear();
    void TellHost();
    // The front portrait, and a back one by its place among them. Nothing answers while the portraits move.
    void OnMainPortraitClicked();
    void OnClickBackButtonTeamPortrait(int backPortrait);
    void OnBackPortraitsClicked(int slot);

    int nTeam = -1;
    int nChars = -1;
    bool bFlipped = false;
    bool bActive = false;
    bool initialActiveCharacterIsSet = false;
    std::array<int, kcSlots> charInSlot = {-1, -1, -1};
    std::array<Member, kcSlots> members;  // By character.
    int destSwitchChar = -1;
    int nFocusedSlot = -1;
    int nLastFocusedSlot = -1;
    bool portraitsMoving = false;

    // By slot.
    std::vector<Ref<Image>> charPortrait;
    std::vector<Ref<SceneObject>> portraitTop, cursor;
    // Its label is the look of the bonus (a chapter's, an event's, ...).
    std::vector<Ref<SimpleAnimator>> portraitStatus, missionBonusDisplay;
    std::vector<Ref<Label>> portraitStatusText, portraitFlippedStatusText;
    Ref<SimpleAnimator> portraitActive, thisAnimator;
};

}  // namespace tsr
