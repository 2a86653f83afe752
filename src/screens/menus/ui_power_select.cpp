/*
 * Fills a panel with an ability's localized title and description, and finds the battle's
 * GameBoard in the scene. The two Show overloads do not call each other: one only stores the
 * board, the other only sets the texts and reveals the panel.
 */
#include "screens/menus/ui_power_select.h"

#include "app/settings/global_cache_manager.h"
#include "core/controls/tsr_button.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/abilities/ability_base_data.h"
#include "screens/battle/view/game_board.h"

namespace tsr {

TSR_TYPE(UIPowerSelect, OssaBehaviour) {
    TSR_FIELD(info);
    TSR_FIELD(title);
    TSR_FIELD(description);
    TSR_FIELD(cost).Optional();
    TSR_FIELD(icon).Optional();
    TSR_FIELD(power1).Optional();
    TSR_FIELD(power2).Optional();
    TSR_FIELD(power3).Optional();
    TSR_FIELD(team).OnlyWhenGiven();
}

void UIPowerSelect::Show() {
    gameBoard = engine::FindInScene<GameBoard>();
}

void UIPowerSelect::Show(const AbilityBaseData& ability) {
    title->SetText(GlobalCacheManager::GetString(HString(ability.GetName()).ID));
    description->SetText(GlobalCacheManager::GetString(HString(ability.GetDescription()).ID));
    // Activated last, so the panel appears with its new texts already set.
    info->SetActive(true);
}

}  // namespace tsr
