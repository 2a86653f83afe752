#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/characters/ui_value_type.h"
#include "battle/flow/view_records.h"
#include "content/records/ui_team_value_type.h"
#include "engine/base/checked.h"

namespace tsr {

// 0 for the empty text, and with an error logged for one that is no number.
int parseInt(std::string_view text);
// The number of the colour's AP pool, which is also its bar; -1 when it has none.
int PoolOf(ColorType color);
// The frame that the templates show for the colour of that number.
int ColorFrameOf(int color);

// The texts that the rules have sent, by key. A value starts absent, which differs from "" and from "0".
template <class Key>
class ValueTable {
public:
    // False when it holds that text already.
    bool Set(Key key, const std::string& value) {
        std::optional<std::string>& slot = At(values, static_cast<int>(key));
        if (slot == value) {
            return false;
        }
        slot = value;
        return true;
    }

    // Every key holds the empty text, as the values of a character that joins during the battle do.
    void SetAllEmpty() { values.fill(std::string()); }

    std::string Text(Key key) const { return At(values, static_cast<int>(key)).value_or(""); }
    int Int(Key key) const { return parseInt(Text(key)); }
    bool IsOne(Key key) const { return Text(key) == "1"; }
    // Neither absent, empty nor "0".
    bool IsOn(Key key) const { return !Text(key).empty() && Text(key) != "0"; }

private:
    std::array<std::optional<std::string>, static_cast<int>(Key::Count)> values;
};

using AbilityValues = ValueTable<UIAbilityValueType>;

// What the screen knows of one character.
struct CharacterValues : ValueTable<UIValueType> {
    static constexpr int kNumSlots = 3;

    // The slot's current set; null when no ability is assigned there.
    const AbilityValues* ActiveAbility(int slot) const;

    std::array<std::vector<AbilityValues>, kNumSlots> abilities;  // By slot, then by set.
};

// What the screen knows of one team. It lags behind the rules, so that a widget can be redrawn at any time without
// giving away what the queue has yet to show.
struct TeamValues : ValueTable<UITeamValueType> {
    // Wild has no pool, and reads 0.
    int GetAPForColor(ColorType color) const;
    // A colour without a pool reads the white cap.
    int GetAPCapForColor(ColorType color) const;
    // The characters, and after them the team-ups.
    int GetNumCharInfoPanels() const;
    bool IsTeamUpCharIndex(int index) const { return index >= Count(characters) && index < GetNumCharInfoPanels(); }

    std::vector<CharacterValues> characters;
    std::array<std::optional<AuxiliaryAbilityInfo>, 3> auxiliaryAbilityInfo;
    int curChar = -1;
};

}  // namespace tsr
