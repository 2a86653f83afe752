#pragma once

#include <vector>

#include "battle/flow/view_records.h"
#include "engine/base/delegate.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr {

namespace engine {
class FilledGraphic;
class Image;
class Label;
}  // namespace engine

class BattleFlow;
class SimpleAnimator;
class TSRButton;

// Tells the player about the tile that was tapped: what it does or whose ability it holds, the AP of its colour, and
// the strength of both teams' special tiles.
class TileInfoPanelMC : public Component {
public:
    // The strength of one team's special tiles.
    struct TotalLabels {
        void Show(const TileInfo::Totals& totals) const;

        Ref<Label> strike, protect, damageOverTime;
    };

    void Init(BattleFlow& battle, Action onClosed);
    void ShowForTile(const TileInfo& info, int charge, int maxCharge, bool forceOpen);
    // Not while it is forced open.
    void Hide(bool deselectTile);

    // Whether the tile is one that holds an ability.
    static bool HoldsAbility(TileSubType subType);

private:
    TSR_REFLECTED(TileInfoPanelMC);

    void ShowCharge(ColorType color, int charge, int maxCharge);
    void SelectAbility(const TileInfo::AbilityInfo& ability);
    void OnCloseClicked() { Hide(true); }
    void AnimOutComplete();

    Ref<SimpleAnimator> thisAnimator, abilityChargeBar;
    Ref<Label> txtName, txtDescription, txtCharge;
    Ref<FilledGraphic> fillBar;
    Ref<TSRButton> background, btnClose;
    Ref<SceneObject> characterIconTop;
    Ref<Image> bmpIcon;
    TotalLabels friendly, enemy;

    BattleFlow* flow = nullptr;
    Action onClosed;
    TileLocation boardTile;
    bool isOpen = false;
    bool forceTIPOpenUntilUseAbility = false;
};

}  // namespace tsr
