/*
 * Reads numbers and ability sets out of the value tables, and turns a colour into the number of
 * its AP pool. That number is used directly as an offset into the team's value keys, once from the
 * first key and once from the white cap, so the order of kAPColors and the order of those keys
 * have to agree.
 */
#include "screens/battle/view/battle_values.h"

#include <algorithm>

#include "app/common/kelm_constants.h"
#include "engine/base/log.h"
#include "engine/text/strings.h"

namespace tsr {

int PoolOf(ColorType color) {
    const auto found = std::ranges::find(ColorTypeC::kAPColors, color);
    return found == ColorTypeC::kAPColors.end() ? -1 : static_cast<int>(found - ColorTypeC::kAPColors.begin());
}

int ColorFrameOf(int color) {
    return At(KelmConstants::kColorToColorFrameIndex, color);
}

int parseInt(std::string_view text) {
    const std::optional<int> value = text.empty() ? 0 : ParseInt(text);
    if (!value) {
        Log::Error("Could not parse to int value {}", text);
    }
    return value.value_or(0);
}

const AbilityValues* CharacterValues::ActiveAbility(int slot) const {
    const std::vector<AbilityValues>& sets = At(abilities, slot);
    // An absent or empty text reads as 0, so a slot whose current set was not sent yet falls back
    // to its first set.
    const int active = Int(UIValueType::AbilitySlot1CurrentActive + slot);
    // The pointer leads into the vector and holds only until that vector changes.
    return IsValidIndex(sets, active) && sets[active].IsOne(UIAbilityValueType::Assigned) ? &sets[active] : nullptr;
}

int TeamValues::GetAPForColor(ColorType color) const {
    return PoolOf(color) < 0 ? 0 : Int(static_cast<UITeamValueType>(PoolOf(color)));
}

int TeamValues::GetAPCapForColor(ColorType color) const {
    constexpr int kFirstCap = static_cast<int>(UITeamValueType::TeamActionPointsCapWhite);
    return Int(static_cast<UITeamValueType>(kFirstCap + std::max(PoolOf(color), 0)));
}

int TeamValues::GetNumCharInfoPanels() const {
    return Count(characters) + static_cast<int>(std::ranges::count_if(
                                   auxiliaryAbilityInfo, [](const auto& info) { return info.has_value(); }));
}

}  // namespace tsr
