#pragma once

#include "missions/team_up_widget_configs.h"

namespace tsr {

class BoostSelectionWidget;
class CharacterInfoPanel;
class TeamUpSelectionWidget;

// Fills the team-up and boost widgets from their configs, the same way on every screen that shows them.
class TeamUpsUtil {
public:
    static void ConfigureTeamUpsWidget(TeamUpSelectionWidget* widget, const TeamUpWidgetConfig* config, bool bEquipped);
    static void ConfigureTeamUpCharacterInfo(CharacterInfoPanel& panel, const TeamUpWidgetConfig& config);
    static void ConfigureBoostWidget(BoostSelectionWidget* widget, const BoostWidgetConfig* config, bool bEquipped);
    static void ValidateBoostWidgetConfig(const BoostWidgetConfig& /*config*/) {}
};

}  // namespace tsr
