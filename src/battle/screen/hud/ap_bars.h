#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/screen/hud/hud_host.h"
#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
//@INC Vec2

namespace tsr {

// One side's seven AP counters. The view tells a side of its AP and abilities through this class.
class AbilityChargeIndicator : public Component {
public:
    static constexpr int kcNumBars = 7;

    void SetBarChargeMax(int /*bar*/, int /*units*/) {}
    int GetBarCharge(int bar) const;
    virtual void ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars);
    virtual void EnableAuxiliaryCharge(bool enable);

    virtual void DisplayAPFx(Vec2, int /*bar*/) {}
    virtual void UpdateAbilityNameAndDescription(int /*team*/, int /*character*/, int /*ability*/, bool /*isAuxiliary*/,
                                                 std::string_view /*name*/, std::string_view /*description*/) {}
    virtual void UpdateAbilityCost(int /*team*/, int /*character*/, int /*ability*/, bool /*isAuxiliary*/, int /*cost*/,
                                   bool /*passive*/) {}
    virtual void UpdateAbilityColor(int /*team*/, int /*character*/, int /*ability*/, bool /*isAuxiliary*/,
                                    int /*bar*/) {}
    virtual void UpdateAbilityActive(bool /*active*/, int /*team*/, int /*character*/, int /*ability*/,
                                     bool /*isAuxiliary*/, int /*auxiliaryIndex*/) {}
    virtual void OnActiveTeamChanged(int /*team*/, bool /*shouldEnemyAPBarSwitch*/) {}
    virtual void SetAbilityDisabled(int /*character*/, int /*ability*/) {}
    virtual void SetAcceptInput(bool) {}
    virtual void SetRuckusPointInfo(int /*cost*/, std::int64_t /*points*/) {}

private:
    TSR_REFLECTED(AbilityChargeIndicator);

    std::array<int, kcNumBars> barCharge = {};
    // By bar.
    std::vector<Ref<SimpleAnimator>> tileCount;
    std::vector<Ref<Label>> tileCountTileCounter;
};

}  // namespace tsr
