#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/window.h"
#include "heroes/character_base_data_view.h"
#include "heroes/progress/views/character_progress_data_view.h"
#include "heroes/progress/views/support_progress_data_view.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class PerkInfoSlotDisplayParentMC;
class SimpleAnimator;
class SupportCoverWidgetParent;
class TSRButton;

// The end of the support equip flow: the chosen support beside the one the chosen hero carries now, perk by perk, what
// will happen, and the equip itself. Its subjects come from the flow fields of `GameStateData`.
class SupportEquipConfirmComparison : public Window {
public:
    static constexpr char ksClose[] = "SupportEquipConfirm_Close";
    static constexpr char ksEquipped[] = "SupportEquipConfirm_Equipped";
    static constexpr char ksDetailsSelected[] = "SupportDetailsSelected";

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // False when the flow was inconsistent and the window closed.
    bool InitSupportsAndCharacters();
    void InitLayout();
    void OnEquipClicked();
    void OnDoneClicked();
    void DoneClicked();
    void AnimOutComplete();

    bool ShowOnlyRightSupport() const { return leftCharacterInstanceId == 0; }
    bool LeftCharacterAlreadyEquipped() const { return !leftSupportId.empty(); }
    bool RightSupportAlreadyEquipped() const { return rightCharacterInstanceId != 0; }

    bool CanEquip() const { return canEquip; }
    const std::string& LayoutState() const { return layoutState; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(SupportEquipConfirmComparison);

    void Close();
    // The perk rows of both sides, `rows` of them visible.
    void InitPerkRows(int rows);

    std::string rightSupportId;
    std::optional<SupportProgressDataView> rightSupport;
    std::optional<CharacterBaseDataView> rightSupportBaseData;
    int64_t rightCharacterInstanceId = 0;
    std::optional<CharacterProgressDataView> rightCharacter;
    std::optional<CharacterBaseDataView> rightCharacterBaseData;
    int64_t leftCharacterInstanceId = 0;
    std::optional<CharacterProgressDataView> leftCharacter;
    std::optional<CharacterBaseDataView> leftCharacterBaseData;
    std::string leftSupportId;
    std::optional<SupportProgressDataView> leftSupport;
    bool canEquip = false;
    std::string layoutState;

    Ref<SimpleAnimator> top;
    Ref<SimpleAnimator> supportEquipRoot;
    Ref<engine::Label> supportCategory, onCooldown, cooldownRemaining, equipBody, txtEquipButton;
    Ref<SupportCoverWidgetParent> leftSupportCoverWidget, rightSupportCoverWidget;
    std::array<Ref<PerkInfoSlotDisplayParentMC>, 6> leftPerkMCs, rightPerkMCs;
    Ref<SimpleAnimator> scrollerContent;
    Ref<TSRButton> doneButton, cancel, equipButton;
};

}  // namespace tsr
