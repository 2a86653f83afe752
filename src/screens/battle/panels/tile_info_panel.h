#pragma once

#include <array>
#include <string>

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
// the strength of both teams' special tiles. It is filled in steps: the tile, then its abilities, then the totals, and
// then it opens.
class TileInfoPanelMC : public Component {
public:
    static constexpr char ksAbilityActivatedEvent[] = "AbilityActivated";
    static constexpr char ksPanelClosedEvent[] = "PanelClosed";
    static constexpr int kcMaxAbilities = 3;
    static constexpr char m_ksAPLabelToken[] = "UI_CharacterInfoPanel_AbilityCostLabel";

    // One ability that the tile holds, in one of the panel's three places.
    struct AbilityData {
        void SetData(ColorType tileColor, TileSubType tileSubType, TileSubTypeDisplay display,
                     const TileInfo::AbilityInfo& ability, bool isCountdown, bool isTrap, bool isTarget);
        void ClearData() { dataSet = false; }
        bool IsDataSet() const { return dataSet; }

        ColorType color = ColorType::None;
        std::string name, desc;
        int cost = 0;
        int ownerTeam = 0;
        int ownerChar = 0;
        int ownerAbilitySlot = 0;
        TileSubType subType = TileSubType::None;
        TileSubTypeDisplay subTypeDisplay = TileSubTypeDisplay::Default;
        bool counterTile = false;
        bool trap = false;
        bool target = false;
        bool teamUp = false;
        bool hazard = false;
        bool support = false;
        int abilitySlot = 0;  // Its place in the panel.
        bool dataSet = false;
    };

    // The strength of one team's special tiles.
    struct TotalLabels {
        void Show(const TileInfo::Totals& totals) const;

        Ref<Label> strike, protect, damageOverTime;
    };

    // `onClosed` hears every close, so that the view forgets the tile.
    void Init(BattleFlow& battle, Action onClosed);
    // The AP of the tile's colour, for the player, and its cap for the tile's owner. Forgets the abilities.
    void SetBaseData(const TileInfo& tile, int tileCharge, int tileMaxCharge);
    void ClearAbilityData();
    // Only a countdown, repeater, trap or target tile holds abilities; for any other this does nothing.
    void SetAbilityData(int n, const TileInfo::AbilityInfo& ability);
    void SetSpecialTileTotals(const TileInfo::Totals& friendly, const TileInfo::Totals& enemy);
    int GetNumAbilities() const;
    // While `forceOpen` holds, the panel refuses to close.
    void ShowForTile(TileLocation cell, bool forceOpen);
    // Not while it is forced open, closing or closed.
    void Hide(bool deselectTile);

    // None of these selects anything on a tile that shows as frozen.
    void ShowAbility(int n);
    // The first or the last ability that the AP of the colour pays for.
    void ShowLowestChargedAbility();
    void ShowHighestChargedAbility();

    static bool HoldsAbility(TileSubType subType);
    static bool ShouldShowAsFrozen(TileFrozenType frozen);

    const AbilityData* SelectedAbility() const { return selectedAbility; }

private:
    TSR_REFLECTED(TileInfoPanelMC);

    void onAbilityWidgetClicked(AbilityData& ability);
    void onBGClick() { Hide(true); }
    void OnCloseClicked() { Hide(true); }
    void Update();
    void ShowCharge();
    void AnimOutComplete();

    Ref<SimpleAnimator> thisAnimator;
    Ref<SimpleAnimator> top;  // The owner's icon, shown with a selected ability.
    Ref<Label> txtName, txtDescription;
    Ref<TSRButton> background, btnClose;
    Ref<Image> bmpIcon;
    Ref<SimpleAnimator> abilityChargeBar;  // Its states are the colours.
    Ref<FilledGraphic> fillBar;
    Ref<Label> txtCharge;
    TotalLabels friendly, enemy;

    BattleFlow* flow = nullptr;
    Action onClosed;
    std::array<AbilityData, kcMaxAbilities> abilityData;
    AbilityData* selectedAbility = nullptr;
    std::string name, desc;
    ColorType color = ColorType::None;
    TileSubType subType = TileSubType::None;
    TileSubTypeDisplay subTypeDisplay = TileSubTypeDisplay::Default;
    TileFrozenType frozenType = TileFrozenType::None;
    int ownerTeam = 0;
    int charge = 0;
    int maxCharge = 0;
    bool counterTile = false;
    bool crit = false;
    bool trap = false;
    bool target = false;
    TileLocation boardTile;
    bool forceTIPOpenUntilUseAbility = false;
    bool overrideNameDesc = false;
    std::string overrideName, overrideDesc;
};

}  // namespace tsr
