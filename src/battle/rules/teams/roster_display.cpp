/*
 * Turns the state of teams and characters into UI commands. Values are gathered by small helpers
 * that leave out the texts when the battle is not drawn, then handed to the SendUIFor methods,
 * which pass them to the UI queue. Commands go out in both cases, so a drawn and an undrawn battle
 * follow the same path. Whole-team updates need both the plain and the ability values and send
 * nothing for a team without regular characters.
 */
#include "app/ui/ui_manager.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/character_ui_ability_value_utils.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "content/progression/display_level_manager.h"
#include "content/records/ui_team_value_type.h"
#include "heroes/character_base_data.h"

namespace tsr {
namespace {

std::vector<Character*> RegularCharactersOf(const Team* team) {
    std::vector<Character*> characters;
    // Fills a fresh list of pointers; the characters themselves are not copied and stay owned
    // elsewhere.
    Deref(team).GetRegularCharacters(characters);
    return characters;
}

// A battle that is not drawn queues the same commands, without the texts that nobody would read.
UIValues ValuesOf(GameModeGameBoard& battle, const Character& character, std::string_view missionId) {
    UIValues values;
    if (battle.UI->IsDrawn()) {
        character.GetUIValues(&battle, missionId, character.GetTeamIndex(), values);
    }
    return values;
}

std::string ValueOf(GameModeGameBoard& battle, int nTeam, int nChar, UIValueType type) {
    // The lookup is skipped when nothing is drawn, so an undrawn battle and a missing character
    // both give an empty string.
    const Character* character = battle.UI->IsDrawn() ? battle.GetCharacter(nTeam, nChar) : nullptr;
    return character ? character->GetUIValue(&battle, type, battle.missionIdentifier, nTeam) : std::string();
}

void ShowTeamUp(GameModeGameBoard& battle, const TeamUpCharacter& teamUp, int nTeam, int index) {
    const CharacterBaseData& definition = Deref(teamUp.GetCharacterBaseData());
    const std::string& missionId = battle.missionIdentifier;
    // Without a mission identifier there is no bonus, and the definition is not asked.
    const bool hasBonus = !missionId.empty() && definition.HasMissionBonus(missionId, nTeam);
    int level = teamUp.GetCurrentEffectiveLevel();
    if (hasBonus) {
        // With a bonus the effective level is replaced by the boosted stat, cut down to a whole
        // number: 12.9 would become 12. The display level below is worked out from this result, so
        // the boost has to come first.
        level = TruncateToInt(
            definition.GetBaseStatForLevel(level, CharacterStatType::EffectiveLevel, missionId, true, true));
    }

    battle.SendUIForSetAuxiliaryAbilityInfo(
        nTeam, index, teamUp.GetAbilityLocName(), teamUp.GetAbilityLocDesc(&battle), teamUp.GetAbilityCost(),
        teamUp.GetAbilityOriginalColor(), LocalizationManager::Localize(teamUp.GetName(true)),
        LocalizationManager::Localize(teamUp.GetSubtitle(false)),
        DisplayLevelManager::GetDisplayLevelForEffectiveLevel(level, definition.GetDisplayLevelCurveIdentifier(),
                                                              definition.GetIdentifier()),
        hasBonus, hasBonus ? definition.GetMissionBonusFrameForMission(missionId) : std::string(),
        definition.GetCharacterInfoPanelPortraitOffsetX(), definition.GetCharacterInfoPanelPortraitOffsetY());
    // The icon's texture name contains the index but not the team, so an enemy team-up with the
    // same index would overwrite the player's icon. Index 0 fills AbilityMenu_TeamUpIcon0.
    if (nTeam == kPlayerTeam) {
        UIManager::UpdateTextureReplacement(fmt::format("AbilityMenu_TeamUpIcon{}", index),
                                            definition.GetIconFilePath());
    }
}

}  // namespace

void GameModeGameBoard::SetAllUIValuesForCharacter(Character* character, bool abilitiesEnabled,
                                                   const std::string& missionId) {
    if (!character) {
        return;
    }
    UIValues values;
    if (abilitiesEnabled) {
        values = ValuesOf(*this, *character, missionId);
    } else {
        // With abilities disabled, each value type from 0 up to but not including Count is sent as
        // the text "0". This happens even when nothing is drawn, unlike the branch above.
        for (int type = 0; type < static_cast<int>(UIValueType::Count); ++type) {
            values.push_back({static_cast<UIValueType>(type), "0"});
        }
    }
    // The slot comes from the character itself, so its indices must be up to date before this is
    // called.
    const int nTeam = character->GetTeamIndex();
    const int nChar = character->GetCharIndex();
    UI->QueueSetUIValue(nTeam, nChar, std::move(values), true);
    SendUIForSetUIAbilityValue(nTeam, nChar,
                               abilitiesEnabled ? CharacterUIAbilityValueUtils::FillAllValues(*character, *this)
                                                : CharacterUIAbilityValueUtils::FillNullValues(*character));
}

bool GameModeGameBoard::GetTeamUIValues(int nTeam, TeamUIValues& vTeamUIValues) {
    vTeamUIValues.clear();
    for (const Character* character : RegularCharactersOf(GetTeam(nTeam))) {
        // In an undrawn battle an empty set is added for the character. The list keeps one entry
        // per character, and the result still tells whether the team has anyone.
        vTeamUIValues.push_back(ValuesOf(*this, *character, missionIdentifier));
    }
    return !vTeamUIValues.empty();
}

bool GameModeGameBoard::GetTeamUIAbilityValues(int nTeam, TeamUIAbilityValues& vTeamUIAbilityValues) {
    ClearTeamUIAbilityValues(vTeamUIAbilityValues);
    for (const Character* character : RegularCharactersOf(GetTeam(nTeam))) {
        // Entries follow the same character order as in GetTeamUIValues, so position n in both
        // lists belongs to the same character.
        vTeamUIAbilityValues.push_back(CharacterUIAbilityValueUtils::FillAllValues(*character, *this));
    }
    return !vTeamUIAbilityValues.empty();
}

void GameModeGameBoard::ClearTeamUIAbilityValues(TeamUIAbilityValues& vTeamUIAbilityValues) {
    vTeamUIAbilityValues.clear();
}

void GameModeGameBoard::UpdateTeamSize(int nTeam) {
    TeamUIValues values;
    TeamUIAbilityValues abilityValues;
    // If the team has no regular characters, the first call answers false, the ability values are
    // not gathered and no command is sent.
    if (GetTeamUIValues(nTeam, values) && GetTeamUIAbilityValues(nTeam, abilityValues)) {
        SendUIForTeamSize(nTeam, std::move(values), std::move(abilityValues));
    }
}

void GameModeGameBoard::UpdateTeamUIValues(int nTeam) {
    TeamUIValues values;
    TeamUIAbilityValues abilityValues;
    // Gathers the same data as UpdateTeamSize but sends it as a change of values, leaving the size
    // command out.
    if (GetTeamUIValues(nTeam, values) && GetTeamUIAbilityValues(nTeam, abilityValues)) {
        SendUIForTeamUIValues(nTeam, std::move(values), std::move(abilityValues));
    }
}

void GameModeGameBoard::UpdateTeamDisplay(int nTeam) {
    // The list is built for its length; the slots sent are simply 0 to count - 1, each with the
    // request to clear first.
    const int count = Count(RegularCharactersOf(GetTeam(nTeam)));
    for (int slot = 0; slot < count; ++slot) {
        SendUIForCharacterDisplay(nTeam, slot, true);
    }
}

void GameModeGameBoard::NotifyUIValueChanged(int nTeam, int nChar, UIValueType eType) {
    UI->QueueSetUIValue(nTeam, nChar, eType, ValueOf(*this, nTeam, nChar, eType), true);
}

void GameModeGameBoard::NotifyUIValuesChanged(int nTeam, int nChar, const std::vector<UIValueType>& vTypes) {
    UIValues values;
    values.reserve(vTypes.size());
    for (const UIValueType type : vTypes) {
        // The values are collected so that one command carries them all, instead of one command
        // per type as with NotifyUIValueChanged.
        values.push_back({type, ValueOf(*this, nTeam, nChar, type)});
    }
    UI->QueueSetUIValue(nTeam, nChar, std::move(values), true);
}

void GameModeGameBoard::NotifyUITeamValueChanged(int nTeam, UITeamValueType eType, bool bFromMatch, bool bShowDeltaUI) {
    const Team& team = Deref(GetTeam(nTeam));
    // Only a view shows the value.
    SendUIForSetUITeamValue(nTeam, eType, UI->IsDrawn() ? team.GetUITeamValue(eType) : std::string(), bFromMatch,
                            bShowDeltaUI);
}

void GameModeGameBoard::SendUIForSetUITeamValue(int nTeam, UITeamValueType eType, const std::string& sValue,
                                                bool bFromMatch, bool bShowDeltaUI) {
    UI->QueueSetUITeamValue(nTeam, eType, sValue, bFromMatch, bShowDeltaUI);
    const ColorType color = UITeamValueTypeExtension::GetColorForActionPointsType(eType);
    // The icon opacity is recalculated for the player's team alone, and just for value types that
    // map to a basic colour.
    if (nTeam == kPlayerTeam && ColorTypeExtension::IsBasicColor(color)) {
        CalcAndSendUIForTileColorIconOpacity(color);
    }
    // Runs for both teams and whatever the value type, after the new value has been queued.
    UI->UpdateAbilityListCostsAndActiveStatus(nTeam);
}

void GameModeGameBoard::SendUIForTeamSize(int nTeam, TeamUIValues values, TeamUIAbilityValues abilityValues) {
    // The lists arrive by value and are moved on, so a caller that moves its own lists in pays for
    // no copy.
    UI->QueueUpdateTeamSize(nTeam, std::move(values), std::move(abilityValues));
}

void GameModeGameBoard::SendUIForTeamSize(int nTeam, int nNumChars) {
    // This overload sends the number of characters alone, without any values.
    UI->QueueUpdateTeamSize(nTeam, nNumChars);
}

void GameModeGameBoard::SendUIForTeamUIValues(int nTeam, TeamUIValues values, TeamUIAbilityValues abilityValues) {
    UI->QueueUpdateTeamUIValues(nTeam, std::move(values), std::move(abilityValues));
}

void GameModeGameBoard::SendUIForSetUIAbilityValue(int nTeam, int nChar, UIAbilityValues abilityValues) {
    UI->QueueSetUIAbilityValue(nTeam, nChar, std::move(abilityValues));
}

void GameModeGameBoard::SendUIForCharacterDisplay(int nTeam, int nChar, bool bClearFirst) {
    UI->QueueUpdateCharacterDisplay(nTeam, nChar, bClearFirst);
}

void GameModeGameBoard::SendUIForCharUIValues(int nTeam, int nChar, UIValues values, UIAbilityValues abilityValues) {
    UI->QueueUpdateCharUIValues(nTeam, nChar, std::move(values), std::move(abilityValues));
}

void GameModeGameBoard::SendUIForSetAuxiliaryAbilityInfo(int nTeam, int nIndex, std::string sName, std::string sDesc,
                                                         int chargeCost, ColorType color, std::string sCharName,
                                                         std::string sCharSubName, int iEffLevel, bool bHasMissionBonus,
                                                         std::string sMissionBonusFrameName,
                                                         int nCharacterInfoPanelPortraitOffsetX,
                                                         int nCharacterInfoPanelPortraitOffsetY) {
    UI->QueueSetAuxiliaryAbilityInfo(nTeam, nIndex, std::move(sName), std::move(sDesc), chargeCost, color,
                                     std::move(sCharName), std::move(sCharSubName), iEffLevel, bHasMissionBonus,
                                     std::move(sMissionBonusFrameName), nCharacterInfoPanelPortraitOffsetX,
                                     nCharacterInfoPanelPortraitOffsetY);
}

void GameModeGameBoard::UpdateTeamUpAbilitiesUIInfo(int nTeam) {
    int shown = 0;
    for (const TeamUpCharacter* teamUp : GetTeamUpCharacters(nTeam)) {
        if (teamUp->ShouldBeUsed() && !teamUp->IsUsedUp()) {
            // The index counts the team-ups shown, not their place in the list, so the entries
            // have no gaps. If the first of three is used up, the other two get 0 and 1.
            ShowTeamUp(*this, *teamUp, nTeam, shown++);
        }
    }
}

void GameModeGameBoard::RefreshAbilityTexts() {
    // Both teams are refreshed, since a change of front on one side can alter texts on the other:
    // the target is the opposing team's front.
    UI->UpdateAbilityListNamesAndDescriptions(kPlayerTeam);
    UI->UpdateAbilityListNamesAndDescriptions(kEnemyTeam);
}

}  // namespace tsr
