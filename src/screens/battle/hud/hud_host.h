#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr {

namespace engine {
class Image;
class Label;
}  // namespace engine

class BattleFlow;
class SimpleAnimator;
class TSRButton;
class Window;
struct AuxiliaryAbilityInfo;
enum class UIAbilityValueType;
enum class UITeamValueType;
enum class UIValueType;

// What the battle's widgets ask of the screen that holds them. A component of the battle window implements it.
class HudHost {
public:
    // The nearest one on or above the widget; null outside a battle.
    static HudHost* Of(const Component& widget);

    virtual ~HudHost() = default;

    virtual BattleFlow& HudFlow() = 0;
    // The portraits have changed places, so every health bar needs drawing again.
    virtual void OnCharacterSwitchingComplete() = 0;

    // The values as the screen has been told them so far; empty for one that is absent.
    virtual int HudCharacterCount(int team) const = 0;
    virtual std::string HudValue(int team, UITeamValueType type) const = 0;
    virtual std::string HudValue(int team, int character, UIValueType type) const = 0;
    virtual std::string HudValue(int team, int character, int slot, int set, UIAbilityValueType type) const = 0;
    // Null for an empty place.
    virtual const AuxiliaryAbilityInfo* HudTeamUp(int team, int index) const = 0;
};

// The AP pools as the widgets number them: the six colours, and then the team-ups'.
inline constexpr int kAuxiliaryBar = 6;
// A tile widget numbers the colour frames from 1.
constexpr int TileWidgetFrame(int colorFrame) {
    return colorFrame + 1;
}

}  // namespace tsr
