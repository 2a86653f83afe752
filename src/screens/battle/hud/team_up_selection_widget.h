/*
 * Declares the selection entry for a team-up, adding labels, animators and buttons of its own to
 * the generic selection widget. Data comes in through `UpdateInternal`, either as the base class's
 * `Arg` or directly as a `TeamUpItem`, while the public setters let a caller change one part at a
 * time. The default, equipped and locked looks each have their own method.
 */
#pragma once

#include <string>
#include <string_view>

#include "app/widgets/selection_widget.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/team_up_widget_configs.h"

namespace tsr {

// One team-up entry: portrait, level with its bonus frame, ability, giver and the select, info and delete buttons.
// Its template is "missions/team_up_entry".
class TeamUpSelectionWidget : public SelectionWidget {
public:
    // Takes a `TeamUpItem`.
    void Init(IdCallback callback, IdCallback callbackInfo, IdCallback callbackAddStack,
              IdCallback callbackRemove) override;
    void UpdateInternal(const Arg& inData) override;
    // The typed form, for a caller that already holds the item and has no `Arg` to pass.
    void UpdateInternal(const TeamUpItem& item);
    void ShowDeleteButton(bool bShow) override;
    void ShowInfoButton(bool bShow);

    void SetCharacterLevel(std::string_view text);
    void SetAbilityName(std::string_view text);
    void SetAbilityLevel(std::string_view text);
    void SetAbilityFrame(int frame);
    // Outside text: shown as written, never as markup.
    void SetGiftedOwner(std::string_view name);
    void SetMissionBonusFrame(std::string_view frame);
    // Forwards to `SetMissionBonusFrame`, so a change in behaviour belongs there and both names
    // follow it.
    void MissionBonusFrame(std::string_view frame) { SetMissionBonusFrame(frame); }

    void ShowDefaultState();
    void ShowEquippedState();
    void ShowLockedState();
    void OnDelete();

    Ref<TSRButton> btnDeleteButton;
    Ref<TSRButton> btnInfoButton;
    Ref<Label> txtCharacterLevel;
    Ref<SimpleAnimator> mcLevelMC;
    Ref<SimpleAnimator> mcLevelMCBuffLevel;
    Ref<Label> txtAbilityName;
    Ref<Label> txtAbilityLevel;
    Ref<SimpleAnimator> mcAbilityInfoContainer;
    Ref<SceneObject> mcGiftedOwnerInfoContainer;
    Ref<Label> mcGiftedOwnerInfoContainerPlayerNameTxtLabel;
    Ref<SimpleAnimator> mcContent;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(TeamUpSelectionWidget);

    // Kept by this class itself; the other callbacks of `Init` have no field here.
    IdCallback fnCallbackRemove;
};

}  // namespace tsr
