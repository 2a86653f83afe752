/*
 * Gives the view the detail frame for the character's current lifecycle stage.
 */
#include "heroes/character_base_data_view.h"
#include "heroes/character_cycle_type.h"

namespace tsr {

std::string CharacterBaseDataView::GetLifecycleBanner() const {
    return std::string(CharacterCycleTypeExtension::GetDetailFrame(pBaseData->GetCharacterCycleType()));
}

}  // namespace tsr
