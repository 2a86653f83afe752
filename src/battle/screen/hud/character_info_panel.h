/*
 * Declares a component that describes one character and pages through that character's abilities.
 * Values come in through the setters, and requests to close or change character go out through the
 * three callbacks. Next and previous paging both end in OnClickedPageAbility, which is handed the
 * slot beside the current one.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "battle/screen/hud/hud_host.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace tsr {

// The card that describes one character: its stats, and below them one of its abilities at a time. It shows only what
// it is given. Its template is "battle/character_info".
class CharacterInfoPanel : public Component {
public:
    static constexpr int kcPageStats = 8;
    static constexpr int kcPageAbilities = 3;

    struct AbilityDisplayData {
        std::string name;
        int colorFrame = 0;
        std::string desc;
        std::string iconSymbol;
        std::string cost;
        bool ready = false;
    };
    using AbilityData = std::vector<std::vector<AbilityDisplayData>>;  // By slot, then by set.

    void SetCharacterName(std::string_view name);
    void SetIncarnation(std::string_view incarnation);
    void SetLevel(int level);
    void SetHealth(int current, int max, bool modifiedFromSupport);
    void SetStatus(bool visible, std::string_view description, int status);
    void SetMissionBonusDisplay(bool show, std::string_view frameName);
    void SetSupportRankValue(int rank);
    void SetChampion(bool) {}
    void SetStatInfo(int stat, int colorFrame, std::string_view description, bool supported);
    void SetAbilityData(AbilityData data);
    // The array has three flags, so at() throws std::out_of_range for a slot outside 0 to 2. This
    // only stores the flag and redraws nothing.
    void SetShowAbilitySetsForSlot(int slot, bool show) { vShowAbilitySets.at(slot) = show; }
    // Only the slot is range-checked; the index is stored as given. Like the setter above, this
    // leaves the display as it is.
    void SetCurrentAbilityIndexForSlot(int slot, int index) { vCurrentAbilityIndexDisplayed.at(slot) = index; }
    void SetShowAuxiliaryCharacterDisplay(bool isTeamUp);
    // The busts face the viewer, so they look the same either way.
    void SetPortraitFlipped(bool) {}
    void UpdateComicState(bool showComic);
    void SetTeamAndChar(int team, int character);
    void SetSupportComic(int team, int character);
    void SetNextCharacterButtonVisible(bool visible);
    void SetPreviousCharacterButtonVisible(bool visible);
    void SetUIPlatform(bool /*controllerDriven*/) {}

    void Show();
    void Hide();
    // Runs the callback and nothing else. It does not call Hide, so hiding the card is up to
    // whoever set closeCallback.
    void Dismiss() { closeCallback(); }
    void NextCharacter();
    void PreviousCharacter();
    // The neighbor is passed on unclamped: from slot 2 this asks for 3, and the previous call asks
    // for -1 from slot 0.
    void NextPageOrAbility() { OnClickedPageAbility(nCurrentAbilitySlotDisplayed + 1); }
    void PreviousPageOrAbility() { OnClickedPageAbility(nCurrentAbilitySlotDisplayed - 1); }
    // A card that is still active already counts as not visible once bHiding is set.
    bool IsVisible() const { return IsActiveAndEnabled() && !bHiding; }
    // The index starts at 0, so a new panel answers true until its team is changed.
    bool IsOnFriendlyCharacter() const { return m_nTeamIndex == 0; }

    Action closeCallback, nextCharacterCallback, previousCharacterCallback;

private:
    TSR_REFLECTED(CharacterInfoPanel);

    void OnCreate() override;
    void OnHideFinished();
    void OnClickedPageAbility(int slot);
    void AbilityPageForward();
    void ComicSelected();
    void UpdatePage();

    AbilityData abilityDisplayData;
    int nCurrentAbilitySlotDisplayed = 0;
    // By slot. The empty braces zero the whole array, so each slot begins at index 0.
    std::array<int, kcPageAbilities> vCurrentAbilityIndexDisplayed = {};
    std::array<bool, kcPageAbilities> vShowAbilitySets = {};
    bool bHiding = false;
    int m_nTeamIndex = 0;
    int m_nCharIndex = 0;

    Ref<SimpleAnimator> thisAnimator;
    Ref<SceneObject> statsPage, mcMissionBonusDisplay, mcSupportCover, m_btnPreviousChar, m_btnNextChar,
        btnAbilityPageForward;
    Ref<Label> txtName, txtIncarnation, txtLevel, txtHealth, txtStatus, txtDescriptionHeading, txtPageDesc,
        txtSupportRank;
    Ref<Image> bmpCharacterImage, bmpSupportCover;
    std::vector<Ref<SimpleAnimator>> aoPageStatTile, aoPageAbilityTile, abilityTab;
    std::vector<Ref<Label>> atxtPageStatDesc, txtAbilityCost;
};

}  // namespace tsr
