/*
 * Turns a character's state into the texts and numbers that the battle interface shows. GetUIValue
 * answers the values that occur once and leaves the others to GetUIValueOfRun, which works out
 * from a type's position in the enum which slot, colour or stat is meant. GetUIValues collects the
 * whole list, and UpdateUIValues sends it to the interface along with the ability values. The
 * order of UIValueType is thus part of the logic: moving an entry within a run changes what it
 * refers to.
 */
#include "battle/abilities/ability.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/character_ui_ability_value_utils.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "engine/base/math.h"
#include "engine/reflect/enum.h"
#include "engine/text/strings.h"
#include "heroes/definition/mission_buffs.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {

namespace {

// These are lengths of runs of neighbouring UIValueType entries, so they have to change together
// with the enum.
constexpr int kAbilitySlots = 3;
constexpr int kStatSlots = 9;

// The type's place in the run of `length` that begins with `first`; -1 outside it.
int PlaceIn(UIValueType type, UIValueType first, int length) {
    // If first is 20 and length is 3, type 22 gives 2, while 19 and 23 both give -1.
    const int place = static_cast<int>(type) - static_cast<int>(first);
    return place >= 0 && place < length ? place : -1;
}

std::string Flag(bool value) {
    return value ? "1" : "0";
}

template <class Enum>
std::string Number(Enum value) {
    // The cast makes this work for plain numbers too, and writes an enum as its number instead of
    // its name.
    return std::to_string(static_cast<int>(value));
}

}  // namespace

// Four runs of three slots lie back to back from the first entry, so the remainder is the slot:
// place 7 is in the third run and gives 7 % 3 = 1.
int Character::GetAbilityIndexForUIValueType(UIValueType type) {
    if (const int place = PlaceIn(type, UIValueType::AbilitySlot1CurrentActive, 4 * kAbilitySlots); place >= 0) {
        return place % kAbilitySlots;
    }
    // A type that belongs to none of these runs comes out as slot 0 rather than -1, so the result
    // alone does not tell whether the type had a slot.
    return std::max(PlaceIn(type, UIValueType::AbilitySlot1DisplayRuckusPoints, kAbilitySlots), 0);
}

bool Character::HasAbilityForUIValueType(UIValueType type) const {
    return AvailableAbility(GetAbilityIndexForUIValueType(type)) != nullptr;
}

std::string Character::GetUIValue(GameModeGameBoard* board, UIValueType type, std::string_view missionId,
                                  int teamNumber) const {
    using enum UIValueType;
    // What IsInvisible accepts is shown as plain Invisible, in the number and the label alike, so
    // the interface need not know the variants.
    const StatusType shownStatus = IsInvisible() ? StatusType::Invisible : status;
    switch (type) {
        case Name: return baseData->GetLocalizedName();
        case NameCaps: return LocalizationManager::GetString(GetName(true));
        case Incarnation: return LocalizationManager::GetString(GetSubtitle());
        case Status: return Number(shownStatus);
        case StatusLabel: return LocalizationManager::GetString("Board_Status_" + EnumName(shownStatus));
        case StatusSubtitle:
            return isStatusLabelOverriden ? LocalizationManager::Localize(statusLabelOverride) : std::string();
        case XPLevel: return Number(GetShownLevel(missionId, teamNumber));
        case HasMissionBonus: return Flag(baseData->HasMissionBonus(missionId, teamNumber));
        case MissionBonusFrameName:
            return baseData->HasMissionBonus(missionId, teamNumber)
                       ? baseData->GetMissionBonusFrameForMission(missionId)
                       : std::string();
        case CharacterInfoPanelPortraitOffsetX: return Number(baseData->characterInfoPanelPortraitOffsetX);
        case CharacterInfoPanelPortraitOffsetY: return Number(baseData->characterInfoPanelPortraitOffsetY);
        case Champion: return Flag(progressData->IsChampionStatusUnlocked());
        case MaxHealthSupported: return Flag(IsStatSupported(board, CharacterStatType::MaxHP, missionId, teamNumber));
        case SupportRank: {
            const auto support = GetEquippedSupportProgressData(board);
            // Without a support the rank reads as 1, not 0.
            return Number(support ? support->rank : 1);
        }
        default: return GetUIValueOfRun(board, type, missionId, teamNumber);
    }
}

// The values that come once for each ability slot, colour or stat slot. What is in no run is stored.
std::string Character::GetUIValueOfRun(GameModeGameBoard* board, UIValueType type, std::string_view missionId,
                                       int teamNumber) const {
    using enum UIValueType;
    if (const int slot = PlaceIn(type, AbilitySlot1UpgradeLevel, kAbilitySlots); slot >= 0) {
        // The ability is looked up first, so a slot with no available ability shows level 0. The
        // charge cost below does the same.
        return Number(AvailableAbility(slot) ? GetScaledAbilityUpgradeLevelBySlot(slot) : 0);
    }
    if (const int slot = PlaceIn(type, Ability1ChargeCurrent, kAbilitySlots); slot >= 0) {
        return Number(AvailableAbility(slot) ? GetAbility(slot)->GetChargeCost() : 0);
    }
    if (const int slot = PlaceIn(type, AbilitySlot1DisplayRuckusPoints, kAbilitySlots); slot >= 0) {
        // Here a missing ability gives an empty text, which keeps it apart from the "0" of an
        // ability whose flag is off.
        return AvailableAbility(slot) ? Flag(GetAbility(slot)->GetDisplayRuckusPointInfo()) : std::string();
    }
    // The place in the run is cast straight to a ColorType, so the run has to list the colours in
    // the order of that enum, starting from its zero value.
    if (const int color = PlaceIn(type, AbilityWhiteUpgradeLevel, engine::Count(ColorTypeC::kBasicColors));
        color >= 0) {
        return Number(GetScaledAbilityUpgradeLevelByColor(static_cast<ColorType>(color)));
    }
    // Stat1 names a position, not a stat. The name, value, description and support flag all ask
    // the same function which stat stands there, and so agree with each other.
    if (const int n = PlaceIn(type, Stat1Name, kStatSlots); n >= 0) {
        return LocalizationManager::GetString(
            CharacterBaseData::GetLocTokenForStatName(GetCharacterStatTypeForNthStatValue(n)));
    }
    if (const int n = PlaceIn(type, Stat1Value, kStatSlots); n >= 0) {
        return GetValueDescriptionFromStat(GetCharacterStatTypeForNthStatValue(n), static_cast<float>(Value(type)), 1);
    }
    if (const int n = PlaceIn(type, Stat1Description, kStatSlots); n >= 0) {
        return LocalizationManager::GetString(
            CharacterBaseData::GetLocTokenForStatDesc(GetCharacterStatTypeForNthStatValue(n)));
    }
    if (const int n = PlaceIn(type, Stat1Supported, kStatSlots); n >= 0) {
        return Flag(IsStatSupported(board, GetCharacterStatTypeForNthStatValue(n), missionId, teamNumber));
    }
    // This is the overload that takes the type alone and reads the stored number, so it does not
    // lead back into the method above.
    return Number(GetUIValue(type));
}

std::optional<int> Character::GetUIValueNumber(GameModeGameBoard* board, UIValueType type, std::string_view missionId,
                                               int teamNumber) const {
    // The stat values are handled before the general route, because a text with grouped digits
    // such as 1,234 is no plain number to parse.
    if (const int n = PlaceIn(type, UIValueType::Stat1Value, kStatSlots); n >= 0) {
        // A colour's figure is its damage, grouped when shown; the precision's is a multiplier, no whole number.
        if (const CharacterStatType stat = GetCharacterStatTypeForNthStatValue(n);
            stat < CharacterStatType::Precision) {
            return GetDamageFromColorStrength(static_cast<float>(Value(type)), 1);
        }
        // No result tells the caller that the shown value cannot be treated as a whole number.
        return std::nullopt;
    }
    // Every other value is a word, or a number written in plain digits.
    return ParseInt(GetUIValue(board, type, missionId, teamNumber));
}

// Buffs work on effective levels, so the displayed level is converted, buffed and converted back.
// The fraction is dropped on the way: a buffed level of 152.8 counts as 152.
int Character::GetShownLevel(std::string_view missionId, int teamNumber) const {
    const int effectiveLevel = baseData->GetEffectiveLevelForDisplayLevel(GetCurrentXPLevel());
    const float buffed =
        baseData->GetBaseStatForEffectiveLevelAndMission(effectiveLevel, CharacterStatType::EffectiveLevel, missionId,
                                                         DoLevelBuffsApply(missionId, teamNumber == kPlayerTeam), true);
    return baseData->GetDisplayLevelForEffectiveLevel(TruncateToInt(buffed));
}

bool Character::IsStatSupported(GameModeGameBoard* board, CharacterStatType type, std::string_view missionId,
                                int teamNumber) const {
    // The totals are worked out from a list of supports, so the one equipped here is wrapped in an
    // array of one.
    const std::array supports = {GetEquippedSupportProgressData(board)};
    if (!characterProgress || !supports[0]) {
        return false;
    }
    const auto stats = characterProgress->GetCurrentTotalStatsIncludingSupportModifiers(
        missionId, DoLevelBuffsApply(missionId, teamNumber == kPlayerTeam), true, supports);
    const float* modifier = stats.supportModifiers.Find(type);
    // A stat counts as supported when the support changes it in either direction; a modifier that
    // is absent or exactly 0 does not count.
    return modifier && *modifier != 0;
}

// Null when the position has no support, or when the support's record is of another type. A board
// is required, and so it is for the values that ask about supports.
std::shared_ptr<SupportProgressData> Character::GetEquippedSupportProgressData(GameModeGameBoard* board) const {
    const SupportCharacter* support = Deref(board).GetSupportCharacter(teamIndex, characterIndex);
    return support ? std::dynamic_pointer_cast<SupportProgressData>(support->GetProgressData()) : nullptr;
}

// Whatever the caller's vector held is discarded. It ends up with one entry for each type from
// Name up to but not including Count, in enum order.
void Character::GetUIValues(GameModeGameBoard* board, std::string_view missionId, int teamNumber,
                            std::vector<CharacterUIValuePair>& values) const {
    values.clear();
    values.reserve(kNumUIValues);
    for (auto type = UIValueType::Name; type != UIValueType::Count; type = type + 1) {
        values.push_back({type, GetUIValue(board, type, missionId, teamNumber)});
    }
}

// Rebuilds and sends the complete list, not just what changed. The board is used without a check,
// so it must not be null.
void Character::UpdateUIValues(GameModeGameBoard* board) {
    std::vector<CharacterUIValuePair> values;
    GetUIValues(board, CurrentBattleMission(), teamIndex, values);
    board->SendUIForCharUIValues(teamIndex, characterIndex, std::move(values),
                                 CharacterUIAbilityValueUtils::FillAllValues(*this, *board));
}

std::string Character::GetUIAbilityValue(GameModeGameBoard* board, UIAbilityValueType type, int slot, int set) const {
    // The slot is checked before the lookup, so an invalid one is treated like a slot without an
    // ability.
    const Ability* ability = baseData->IsValidAbilitySlot(slot) ? GetAbilityBySlotAndSet(slot, set) : nullptr;
    const bool isAvailable = ability && ability->isAvailable;
    // Answered before the availability test because a missing ability has a proper answer here,
    // "0", while for the other types it gives an empty text.
    if (type == UIAbilityValueType::Assigned) {
        return Flag(isAvailable);
    }
    if (!isAvailable) {
        return {};
    }
    std::string text;
    switch (type) {
        case UIAbilityValueType::ChargeCost: return Number(ability->GetChargeCost());
        case UIAbilityValueType::ColorIndex: return Number(ability->GetColorType());
        case UIAbilityValueType::ActivationType: return Number(ability->GetActivationType());
        case UIAbilityValueType::ChargeType: return Number(ability->GetChargeType());
        case UIAbilityValueType::Name:
            text = ability->GetBoardName().empty() ? ability->GetLocName() : ability->GetLocBoardName();
            // The return value is not used: the chosen name is handed over in text, which can be
            // rewritten in place before it is returned. The description below works alike.
            ability->GetFinalAbilityNameFromBoard(board, Deref(board).GetBoard(), text);
            return text;
        case UIAbilityValueType::Description:
            text = ability->GetBoardDescription().empty() ? ability->GetLocDescription(board)
                                                          : ability->GetLocBoardDescription(board);
            ability->GetFinalAbilityDescFromBoard(board, Deref(board).GetBoard(), text);
            return text;
        default: return text;
    }
}

}  // namespace tsr
