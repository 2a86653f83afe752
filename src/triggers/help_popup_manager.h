#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tsr {

class Ability;
class GameModeGameBoard;
enum class ColorType;
enum class SwapType;

// Decides from what happens in a battle when the player could use a word of help.
class HelpPopupManager : public Component {
public:
    // Null while the scene has none.
    static HelpPopupManager* GetInstance();

    void NotifyBattleStarted(std::string_view missionId);
    void NotifySwapMade(SwapType swapType);
    void NotifyIllegalSwapMade();
    void NotifyAbilityCharged(GameModeGameBoard* board, Ability* ability, ColorType color);
    void NotifyTeamUpAbilityCharged();
};

}  // namespace tsr
