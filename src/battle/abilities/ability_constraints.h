/*
 * Fixes the strings by which effect sets and built-in ability values are looked up, so code and
 * content can meet on the same spelling. The two groups are built differently. Effect set names
 * are HString objects, all but the first made through HString::Create while the program starts,
 * whereas value names are string_view constants that need no start-up work.
 */
#pragma once

#include <string_view>

#include "core/ids/hstring.h"

// The fixed names of effect sets, and of the values that an ability knows without its level data.
namespace tsr::AbilityConstraints {

// Default-constructed, hence constexpr, unlike its neighbours. An AbilityEffectSet that carries
// this name does not count as set, because IsSet tests whether the name is empty.
inline constexpr HString kEffectSetDefault;
// Needs Create, so it is filled in during dynamic initialization. A namespace-scope initializer
// elsewhere may read it only if this header is included above that initializer.
inline const HString kEffectSetDefaultAlt = HString::Create("base");
inline const HString kEffectSetBomb = HString::Create("bomb");
inline const HString kEffectSetBombTick = HString::Create("bombtick");
inline const HString kEffectSetTrapActivatedByAlly = HString::Create("allyTrap");
inline const HString kEffectSetTrapActivatedByEnemy = HString::Create("enemyTrap");
inline const HString kEffectSetConfirmedToggle = HString::Create("confirmed");
inline const HString kEffectSetFollowUp = HString::Create("followup");
inline const HString kEffectSetStatusExpiration = HString::Create("expire");
// Three separate names for a destroyed tile, one without a side and one for each side, as in
// AbilityEffectSetType.
inline const HString kEffectSetTileDestroyed = HString::Create("tileDestroyed");
inline const HString kEffectSetAllyTileDestroyed = HString::Create("allyTileDestroyed");
inline const HString kEffectSetEnemyTileDestroyed = HString::Create("enemyTileDestroyed");
inline const HString kEffectSetTileFrozen = HString::Create("tileFrozen");
inline const HString kEffectSetTileUnfrozen = HString::Create("tileUnfrozen");
inline const HString kEffectSetRepeat = HString::Create("repeat");
inline const HString kEffectSetRepeatTick = HString::Create("repeattick");

// The double underscores at both ends belong to the name.
inline constexpr std::string_view kReservedValueName_NumFriendlyChars = "__NUM_FRIENDLY_CHARS__";
inline constexpr std::string_view kReservedValueName_NumEnemyChars = "__NUM_ENEMY_CHARS__";
inline constexpr std::string_view kReservedValueName_NumAllies = "__NUM_ALLIES__";
inline constexpr std::string_view kReservedValueName_NumCurrentDownedFriendly = "__NUM_CURRENT_DOWNED_FRIENDLY__";
inline constexpr std::string_view kReservedValueName_NumCurrentDownedEnemy = "__NUM_CURRENT_DOWNED_ENEMY__";
inline constexpr std::string_view kReservedValueName_NumTotalDownedFriendly = "__NUM_TOTAL_DOWNED_FRIENDLY__";
inline constexpr std::string_view kReservedValueName_NumTotalDownedEnemy = "__NUM_TOTAL_DOWNED_ENEMY__";
// Conditions such as AbilityConditionCompareNamedValues take a name on both sides, so a fixed
// number needs a name as well. The whole numbers run without a gap from minus ten to ten. Beyond
// those there are just minus one hundred and one hundred.
inline constexpr std::string_view kReservedValueName_NegOneHundred = "__NegOneHundred__";
inline constexpr std::string_view kReservedValueName_NegTen = "__NegTen__";
inline constexpr std::string_view kReservedValueName_NegNine = "__NegNine__";
inline constexpr std::string_view kReservedValueName_NegEight = "__NegEight__";
inline constexpr std::string_view kReservedValueName_NegSeven = "__NegSeven__";
inline constexpr std::string_view kReservedValueName_NegSix = "__NegSix__";
inline constexpr std::string_view kReservedValueName_NegFive = "__NegFive__";
inline constexpr std::string_view kReservedValueName_NegFour = "__NegFour__";
inline constexpr std::string_view kReservedValueName_NegThree = "__NegThree__";
inline constexpr std::string_view kReservedValueName_NegTwo = "__NegTwo__";
inline constexpr std::string_view kReservedValueName_NegOne = "__NegOne__";
inline constexpr std::string_view kReservedValueName_Zero = "__Zero__";
inline constexpr std::string_view kReservedValueName_One = "__One__";
inline constexpr std::string_view kReservedValueName_Two = "__Two__";
inline constexpr std::string_view kReservedValueName_Three = "__Three__";
inline constexpr std::string_view kReservedValueName_Four = "__Four__";
inline constexpr std::string_view kReservedValueName_Five = "__Five__";
inline constexpr std::string_view kReservedValueName_Six = "__Six__";
inline constexpr std::string_view kReservedValueName_Seven = "__Seven__";
inline constexpr std::string_view kReservedValueName_Eight = "__Eight__";
inline constexpr std::string_view kReservedValueName_Nine = "__Nine__";
inline constexpr std::string_view kReservedValueName_Ten = "__Ten__";
inline constexpr std::string_view kReservedValueName_OneHundred = "__OneHundred__";
// The one fraction in the list. A named-value comparison reads it as a float only when its
// ValueType is Float; None and Int both read an integer.
inline constexpr std::string_view kReservedValueName_PointZeroOne = "__PointZeroOne__";
inline constexpr std::string_view kReservedValueName_NumTilesOnBoard = "__NumTilesOnBoard__";

}  // namespace tsr::AbilityConstraints
