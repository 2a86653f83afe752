/*
 * Collects compile-time limits, lookup names, text placeholders and localisation tokens in a
 * struct without data members, so a class that inherits it gains the names but no state. Most of
 * the strings are keys that must match, letter for letter, what data, texts or screens use, so
 * changing one here alone breaks the match. They are char arrays: comparing two of them with ==
 * compares addresses, so one side has to be a std::string or std::string_view.
 */
#pragma once

#include <climits>
#include <cstdint>

#include "content/records/color_type.h"

namespace tsr {

// The limits and names that the rules, the abilities and the screens share. GameStateData inherits them.
struct GameConstants {
    // Limits of the rules.
    static constexpr int kMinChange = 1;
    // The largest int, so adding even 1 to it as an int overflows, which is undefined behaviour.
    // Widen to int64_t before doing sums with it.
    static constexpr int kMaxChange = INT_MAX;
    // Ability slots are thus 0 to 2. GameStateData keeps one previous level for each of these
    // slots in separate fields and throws for slot 3, so raising this number alone is not enough.
    static constexpr int kMaxNumAbilities = 3;
    // GameStateData likewise has three separate team-up fields, 0 to 2, which its reset clears one
    // by one.
    static constexpr int kMaxTeamUpAbilities = 3;
    static constexpr int kMaxAbilityLevelScaled = 5;
    // Scaled and non-scaled abilities have different caps: level 12 is within this one but beyond
    // the 5 of kMaxAbilityLevelScaled. Choose the cap by the kind of ability before clamping a
    // level.
    static constexpr int kMaxAbilityLevelNonScaled = 20;
    static constexpr int kMinChampionableRarityValue = 2;
    // Typed as int64_t, unlike the int limits around it, so a variable deduced from it with auto
    // is 64 bits wide.
    static constexpr int64_t kDefaultID = 0;
    static constexpr int kMinGameBoardSize = 4;
    // Has to stay between the minimum and the maximum, as 4 <= 8 <= 32 does now; nothing here
    // checks that when one of the three is changed.
    static constexpr int kDefaultGameBoardSize = 8;
    static constexpr int kMaxGameBoardSize = 32;
    static constexpr ColorType kDefaultColor = ColorType::Black;

    // Begins with its own underscore, so it joins directly to the end of a token: "Title" would
    // become "Title_CAPS".
    static constexpr char kTokenEndCaps[] = "_CAPS";
    static constexpr char kInMissionCondition[] = "InMission";
    static constexpr char kFxIdTileModified[] = "onTileModified";
    static constexpr char kHeroCategory[] = "Hero";
    static constexpr char kVillainCategory[] = "Villain";
    static constexpr char kTransitionConfirmBreakShield[] = "ConfirmBreakShield";
    static constexpr char kMoreUnlocksConditionKey[] = "MoreUnlocks";
    static constexpr char kUnlockedComicKey[] = "UnlockedComic";
    static constexpr char kDecimalSeparatorLocToken[] = "DecimalSeparator";
    static constexpr char kFirstFTUECharacter[] = "Brannoch";
    // Points to the array above instead of repeating the text, so the two names cannot drift
    // apart. Being a pointer, its sizeof gives the size of a pointer and not the length of the
    // name.
    static constexpr const char* kFirstFTUECharacterRG = kFirstFTUECharacter;

    // Names of effect sets.
    static constexpr char kEffectSetDefault[] = "";
    static constexpr char kEffectSetDefaultAlt[] = "base";
    static constexpr char kEffectSetBomb[] = "bomb";
    // Starts with the whole of kEffectSetBomb, as "repeattick" does with "repeat". Compare
    // complete names, since a test for the prefix "bomb" would take this set too.
    static constexpr char kEffectSetBombTick[] = "bombtick";
    // The ally is the one who sets the trap off, as the constant's name tells; the string alone
    // could be read as a trap that belongs to an ally.
    static constexpr char kEffectSetTrapActivatedByAlly[] = "allyTrap";
    static constexpr char kEffectSetTrapActivatedByEnemy[] = "enemyTrap";
    static constexpr char kEffectSetConfirmedToggle[] = "confirmed";
    // All lower case, like "bombtick" and "repeattick", while "allyTrap" and "tileDestroyed" have
    // inner capitals. A comparison that minds case does not forgive a mix-up.
    static constexpr char kEffectSetFollowUp[] = "followup";
    static constexpr char kEffectSetStatusExpiration[] = "expire";
    static constexpr char kEffectSetTileDestroyed[] = "tileDestroyed";
    // A case-sensitive search for "tileDestroyed" does not find it in this name, because of the
    // capital T. The general set and the ally and enemy sets are three separate keys.
    static constexpr char kEffectSetAllyTileDestroyed[] = "allyTileDestroyed";
    static constexpr char kEffectSetEnemyTileDestroyed[] = "enemyTileDestroyed";
    static constexpr char kEffectSetTileFrozen[] = "tileFrozen";
    static constexpr char kEffectSetTileUnfrozen[] = "tileUnfrozen";
    static constexpr char kEffectSetRepeat[] = "repeat";
    static constexpr char kEffectSetRepeatTick[] = "repeattick";

    // Names of values that an ability gets from the battle.
    static constexpr char kReservedValueNameNumFriendlyChars[] = "__NUM_FRIENDLY_CHARS__";
    static constexpr char kReservedValueNameNumEnemyChars[] = "__NUM_ENEMY_CHARS__";
    static constexpr char kReservedValueNameNumAllies[] = "__NUM_ALLIES__";
    static constexpr char kReservedValueNameNumCurrentDownedFriendly[] = "__NUM_CURRENT_DOWNED_FRIENDLY__";
    static constexpr char kReservedValueNameNumCurrentDownedEnemy[] = "__NUM_CURRENT_DOWNED_ENEMY__";
    static constexpr char kReservedValueNameNumTotalDownedFriendly[] = "__NUM_TOTAL_DOWNED_FRIENDLY__";
    static constexpr char kReservedValueNameNumTotalDownedEnemy[] = "__NUM_TOTAL_DOWNED_ENEMY__";
    // From here the names spell out fixed numbers: -100, each whole number from -10 to 10, then
    // 100 and 0.01. There is no name for a number such as 11 or 50.
    static constexpr char kReservedValueNameNegOneHundred[] = "__NegOneHundred__";
    static constexpr char kReservedValueNameNegTen[] = "__NegTen__";
    static constexpr char kReservedValueNameNegNine[] = "__NegNine__";
    static constexpr char kReservedValueNameNegEight[] = "__NegEight__";
    static constexpr char kReservedValueNameNegSeven[] = "__NegSeven__";
    static constexpr char kReservedValueNameNegSix[] = "__NegSix__";
    static constexpr char kReservedValueNameNegFive[] = "__NegFive__";
    static constexpr char kReservedValueNameNegFour[] = "__NegFour__";
    static constexpr char kReservedValueNameNegThree[] = "__NegThree__";
    static constexpr char kReservedValueNameNegTwo[] = "__NegTwo__";
    static constexpr char kReservedValueNameNegOne[] = "__NegOne__";
    static constexpr char kReservedValueNameZero[] = "__Zero__";
    static constexpr char kReservedValueNameOne[] = "__One__";
    static constexpr char kReservedValueNameTwo[] = "__Two__";
    static constexpr char kReservedValueNameThree[] = "__Three__";
    static constexpr char kReservedValueNameFour[] = "__Four__";
    static constexpr char kReservedValueNameFive[] = "__Five__";
    static constexpr char kReservedValueNameSix[] = "__Six__";
    static constexpr char kReservedValueNameSeven[] = "__Seven__";
    static constexpr char kReservedValueNameEight[] = "__Eight__";
    static constexpr char kReservedValueNameNine[] = "__Nine__";
    static constexpr char kReservedValueNameTen[] = "__Ten__";
    static constexpr char kReservedValueNameOneHundred[] = "__OneHundred__";
    // The only fraction among the number names. Kept in an integer it would turn into 0, so
    // whatever takes the value needs a fractional type.
    static constexpr char kReservedValueNamePointZeroOne[] = "__PointZeroOne__";
    // A count from the battle again, not a fixed number, though it is spelled in the mixed case of
    // the number names.
    static constexpr char kReservedValueNameNumTilesOnBoard[] = "__NumTilesOnBoard__";

    // Placeholders in the texts of abilities and battles.
    static constexpr char kActiveCharName[] = "${ActiveCharName}";
    // The dollar sign and braces are part of each string, so a replacement removes the whole
    // placeholder. Searching for the inner name alone would leave "${" and "}" in the text.
    static constexpr char kTargetCharName[] = "${TargetCharName}";
    static constexpr char kAllyMostDamageDoneCharName[] = "${AllyMostDamageDoneCharName}";
    static constexpr char kEnemyMostDamageDoneCharName[] = "${EnemyMostDamageDoneCharName}";
    static constexpr char kNumAllyHeroes[] = "${NumAllyHeroes}";
    static constexpr char kNumAllyVillains[] = "${NumAllyVillains}";
    static constexpr char kNumEnemyHeroes[] = "${NumEnemyHeroes}";
    static constexpr char kNumEnemyVillains[] = "${NumEnemyVillains}";
    static constexpr char kActiveCharInflictedDamage[] = "${ActiveCharInflictedDamage}";
    static constexpr char kOwnerEffectAllAbilityOwners[] = "${OwnerEffectAllAbilityOwners}";
    static constexpr char kTargetCharInflictedDamage[] = "${TargetCharInflictedDamage}";
    static constexpr char kTotalAllyInflictedDamage[] = "${TotalAllyInflictedDamage}";
    static constexpr char kTotalEnemyInflictedDamage[] = "${TotalEnemyInflictedDamage}";
    static constexpr char kOwnerEffectFirstAbilityOwner[] = "${OwnerEffectFirstAbilityOwner}";
    static constexpr char kOwnerEffectFirstAbilityName[] = "${OwnerEffectFirstAbilityName}";
    static constexpr char kOwnerEffectAllAbilityNames[] = "${OwnerEffectAllAbilityNames}";

    // Localisation tokens.
    static constexpr char kAbilCharacterNameTextSubNoneToken[] = "Abil_Character_Name_Text_Sub_None";
    // These are tokens and not readable text, so they go through localisation before a player sees
    // them.
    static constexpr char kAbilColorTextSubNoneToken[] = "Abil_Color_Text_Sub_None";
    static constexpr char kAbilColorWhite[] = "ColorType_White";
    static constexpr char kAbilColorRed[] = "ColorType_Red";
    static constexpr char kAbilColorGreen[] = "ColorType_Green";
    static constexpr char kAbilColorBlue[] = "ColorType_Blue";
    static constexpr char kAbilColorPurple[] = "ColorType_Purple";
    static constexpr char kAbilColorBlack[] = "ColorType_Black";
    static constexpr char kAbilColorAuxiliary[] = "ColorType_Auxiliary";
    static constexpr char kCharacterPositionDescSuffix_Front[] = "UI_GameBoard_CharacterPositionDescSuffix_Front";
    static constexpr char kCharacterPositionDescSuffix_Middle[] = "UI_GameBoard_CharacterPositionDescSuffix_Middle";
    static constexpr char kCharacterPositionDescSuffix_Back[] = "UI_GameBoard_CharacterPositionDescSuffix_Back";
    static constexpr char kAbilityOwnersAllHeader[] = "UI_ActivationContext_AllAbilityOwners_Header";
    static constexpr char kAbilityOwnersAllFooter[] = "UI_ActivationContext_AllAbilityOwners_Footer";
    static constexpr char kAbilityOwnersAllDivider[] = "UI_ActivationContext_AllAbilityOwners_Divider";
    static constexpr char kAbilityNamesAllHeader[] = "UI_ActivationContext_AllAbilityNames_Header";
    static constexpr char kAbilityNamesAllFooter[] = "UI_ActivationContext_AllAbilityNames_Footer";
    static constexpr char kAbilityNamesAllDivider[] = "UI_ActivationContext_AllAbilityNames_Divider";

    // Names of screen functions.
    static constexpr char kAsuncSetFTUEFinished[] = "SetFTUEFinished";
    // The compiler cannot check these strings against the screens, so a function renamed there has
    // to be renamed here as well.
    static constexpr char kAsFuncSetDisableManualScrolling[] = "SetDisableManualScrolling";
    static constexpr char kAsFuncSetPlayerCurrency[] = "SetPlayerCurrency";
    static constexpr char kAsFuncSetHeading[] = "SetHeading";
    static constexpr char kAsFuncSetRosterCharInfo[] = "SetRosterCharInfo";
    static constexpr char kAsFuncSetRosterCharInfo2[] = "SetRosterCharInfo2";
    static constexpr char kAsFuncUpdateRosterCharStatus[] = "UpdateRosterCharStatus";
    static constexpr char kAsFuncSetRosterCharTrainableInfo[] = "SetRosterCharTrainableInfo";
    static constexpr char kAsFuncUpdatePageNumber[] = "UpdatePageNumber";
};

}  // namespace tsr
