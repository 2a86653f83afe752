#pragma once

#include <array>

#include "core/components/ossa_behaviour.h"
#include "core/controls/tsr_button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/team_up_widget_configs.h"

namespace tsr {

class TileWidgetMono;

// One of a team's three equip slots: a team-up, a boost or nothing. Its template is "missions/team_up_slot".
class TeamUpsPopupSlot : public OssaBehaviour {
public:
    using SlotCallback = Delegate<void(TeamUpsPopupSlot&)>;

    void Init(int iSlotIndex, SlotCallback fnOnSelected, SlotCallback fnOnInfoPressed);
    // Shows without calling back.
    void InitReadOnly();
    void SetSelected(bool selected);
    void ShowEmpty();
    void ShowTeamUp(int nIndex, const TeamUpWidgetConfig& config);
    void ShowBoost(int nIndex, const BoostWidgetConfig& config);
    void _OnMouseDown();
    void OnInfoClicked();

    int SlotIndex = 0;
    int TeamUpIndex = -1;  // In the lists of the screen that fills the slot; -1 for none.
    int BoostIndex = -1;

    Ref<SceneObject> m_mcTeamUp;
    Ref<Image> teamUpPortrait;
    Ref<Label> txtTeamUpLevel;
    Ref<TileWidgetMono> teamUpTileWidget;
    Ref<SceneObject> boost;
    Ref<Image> boostPortrait;
    Ref<Label> txtBoostStackSize;
    Ref<SceneObject> infoButton;
    Ref<TSRButton> btnInfo;
    Ref<TSRButton> mcHitShape;
    Ref<SceneObject> selectedBG;
    Ref<SceneObject> emptyBG;
    SlotCallback OnSelected;
    SlotCallback OnInfoPressed;
    bool readOnlyMode = false;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(TeamUpsPopupSlot);
};

// The row of a team's three slots. Its template is "missions/team_up_slots".
class TeamUpsSlotsWidget : public OssaBehaviour {
public:
    static constexpr int knMaxSlots = 3;

    // Null beyond the three.
    TeamUpsPopupSlot* GetSlot(int nSlot) const;
    void Init(const TeamUpsPopupSlot::SlotCallback& OnSelected, const TeamUpsPopupSlot::SlotCallback& OnInfoPressed);
    void InitReadOnly();

    std::array<Ref<TeamUpsPopupSlot>, knMaxSlots> itemSlots;

private:
    TSR_REFLECTED(TeamUpsSlotsWidget);
};

}  // namespace tsr
