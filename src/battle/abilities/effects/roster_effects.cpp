/*
 * Ability effects that change who stands in a team: one fills empty slots, one replaces characters
 * and one clears the downed. The first two share a base that works out a level, drops the
 * candidates locked at that level, draws one of the rest and describes it in a NewCharacterInfo.
 * Each effect then takes one of two ways per team. Either the board changes at once and a
 * finishing call closes the work, or the change is queued, a UI message is sent and the team is
 * marked as pending.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/effect_run.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/teams/new_character_info.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/ui_interaction_phase.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/rules_support.h"
#include "content/progression/display_level_manager.h"
#include "content/records/character_locked_reason.h"
#include "core/collections/lists.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "save/leaderboard.h"

namespace tsr {

namespace {

bool SharesPlayGroup(const GameModeGameBoard* board, int team, const CharacterBaseData& candidate) {
    const auto shares = [&](const Character* member) {
        return std::ranges::any_of(member->GetCharacterPlayGroups(), [&](const std::string& group) {
            return candidate.GetCharacterPlayGroups().Contains(group);
        });
    };
    return std::ranges::any_of(board->ListRegularCharacters(team), shares) ||
           std::ranges::any_of(board->GetTeamUpCharacters(team), shares);
}

// An empty list gives false, so a list of allowed categories must be tested for emptiness first,
// while a list of locked ones need not be.
bool IsInAny(const CharacterBaseData& candidate, const auto& categories) {
    return std::ranges::any_of(categories, [&](const auto& category) { return candidate.IsInCategory(category); });
}

// Unknown stands for no objection, here and in LockedReason. Without a valid event nothing is
// restricted.
CharacterLockedReason EventsReason(const Mission& mission, const CharacterBaseData& candidate, int level) {
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> event = events ? events->GetCurrentChapterLeaderboard() : nullptr;
    if (!event || !event->isValid) {
        return CharacterLockedReason::Unknown;
    }
    // The event's categories count only when the mission names no allowed ones itself.
    if (!event->allowedCharacterCategories.empty() && mission.allowedCategories.empty() &&
        !IsInAny(candidate, event->allowedCharacterCategories)) {
        return CharacterLockedReason::NotCorrectCategory;
    }
    // Both limits below 1 mean that the event sets no level range. Otherwise a negative maximum
    // leaves the top open: with limits 10 and -1, level 9 is too low and level 200 passes.
    if (event->minLevel < 1 && event->maxLevel < 1) {
        return CharacterLockedReason::Unknown;
    }
    if (level < event->minLevel) {
        return CharacterLockedReason::LevelTooLow;
    }
    return event->maxLevel >= 0 && level > event->maxLevel ? CharacterLockedReason::LevelTooHigh
                                                           : CharacterLockedReason::Unknown;
}

CharacterLockedReason LockedReason(const EffectRun& run, HString identifier, int level) {
    const CharacterBaseData* candidate = CharacterManager::TryGetData(identifier);
    const Mission* mission = run.board->GetMission();
    if (!candidate || !mission) {
        return candidate ? CharacterLockedReason::InvalidMission : CharacterLockedReason::InvalidCharacter;
    }
    // Minions may share a play group with their own team. The rule for the opposing team below
    // makes no such exception.
    if (!candidate->IsMinion() && SharesPlayGroup(run.board, run.OwnTeam(), *candidate)) {
        return CharacterLockedReason::OnSameTeam;
    }
    if (!mission->AllowCharactersInEnemyPlayGroups() &&
        SharesPlayGroup(run.board, run.board->GetOpposingTeam(run.OwnTeam()), *candidate)) {
        return CharacterLockedReason::OnOtherTeam;
    }
    // An empty allowed list admits everyone. The locked list applies either way and wins over the
    // allowed one.
    if ((!mission->allowedCategories.empty() && !IsInAny(*candidate, mission->allowedCategories)) ||
        IsInAny(*candidate, mission->lockedCategories)) {
        return CharacterLockedReason::NotCorrectCategory;
    }
    return EventsReason(*mission, *candidate, level);
}

bool IsLocked(const EffectRun& run, HString identifier, int level) {
    return LockedReason(run, identifier, level) != CharacterLockedReason::Unknown;
}

// These lists name the sides as the player sees them, whoever owns the ability.
bool IsDelayed(const std::vector<TeamType>& delayedTeams, int team) {
    return ListExtension::Contains(delayedTeams, static_cast<TeamType>(team));
}

}  // namespace

// What the effects that bring in characters share: who may come, at what level and with what health.
struct CharacterSummoner : Effect {
    // Nothing when a named value cannot be read, here and below.
    std::optional<int> GenerateEffectiveLevel(const EffectRun& run, const Character& reference) const {
        // An absolute change takes precedence over a scale. From display level 25, a change of -5
        // gives 20, and a scale of 0.5 gives 12.5, which rounds to the even 12. A scale of zero or
        // less leaves the level as it was.
        int level = Deref(reference.GetProgressData()).GetCurrentDisplayLevel();
        if (!absoluteLevelModifierValueName.IsEmpty()) {
            const std::optional<int> change = run.Int(absoluteLevelModifierValueName);
            if (!change) {
                return {};
            }
            level += *change;
        } else if (!percentLevelModifierValueName.IsEmpty()) {
            const std::optional<float> scale = run.Float(percentLevelModifierValueName);
            if (!scale) {
                return {};
            }
            level = *scale > 0 ? RoundHalfEvenToInt(*scale * static_cast<float>(level)) : level;
        }
        const std::string& curve = reference.GetCharacterBaseData()->GetDisplayLevelCurveIdentifier();
        // The lower bound is applied last, so the level is at least 1 whatever the curve's
        // maximum. Cap and conversion both follow the reference's curve, not that of the character
        // who will come.
        level = std::max(std::min(level, DisplayLevelManager::GetMaxDisplayLevel(curve)), 1);
        return DisplayLevelManager::GetEffectiveLevelForDisplayLevel(level, curve, reference.GetIdentifier());
    }

    // Expects an effective level, as GenerateEffectiveLevel returns it. It filters a copy, because
    // the locks depend on who is in the teams at the time of the call. An identifier listed twice
    // stays twice and so takes two places in the draw.
    std::vector<HString> GetUsableCharacterList(const EffectRun& run, int level) const {
        std::vector<HString> usable = characterIdentifiers;
        std::erase_if(usable, [&](HString identifier) { return IsLocked(run, identifier, level); });
        return usable;
    }

    // Nothing too when every candidate is locked.
    std::optional<NewCharacterInfo> FillInfoFromGivenData(const EffectRun& run, const Character& reference) const {
        bool complete = true;
        // Lets the reading go on after a missing value: the gap is noted in complete and 0 serves
        // as filler. The filler never gets out, because an incomplete info is dropped below.
        const auto need = [&](auto value) {
            complete &= value.has_value();
            return value.value_or(0);
        };
        NewCharacterInfo info;
        info.generated = true;
        for (const HString name : characterAbilityLevels) {
            // The list holds names of values, not levels. The sign is dropped, so -3 gives level
            // 3.
            info.characterAbilityLevels.push_back(std::abs(need(run.Int(name))));
        }
        if (!percentHealthValueName.IsEmpty()) {
            info.characterHealthPercent = need(run.Float(percentHealthValueName));
        } else if (!absoluteHealthValueName.IsEmpty()) {
            info.characterHealthValue = need(run.Int(absoluteHealthValueName));
        }
        // A named value replaces the champion flag, and only 1 counts as yes: both 0 and 2 give
        // false.
        info.champion = championValueName.IsEmpty() ? champion : need(run.Int(championValueName)) == 1;
        info.characterEffectiveLevel = need(GenerateEffectiveLevel(run, reference));
        const std::vector<HString> usable = GetUsableCharacterList(run, info.characterEffectiveLevel);
        if (!complete || usable.empty()) {
            return {};
        }
        // Drawn after the check above, so the list has at least one entry and a refused info makes
        // no draw here.
        info.characterIdentifier = usable[DrawIndex(Count(usable))].ToString();
        return info;
    }

    std::vector<HString> characterIdentifiers;
    std::vector<HString> characterAbilityLevels;
    HString absoluteHealthValueName;
    HString percentHealthValueName;
    HString absoluteLevelModifierValueName;
    HString percentLevelModifierValueName;
    bool champion = false;
    HString championValueName;
};

TSR_TYPE(CharacterSummoner, AbilityEffect) {
    TSR_FIELD(characterIdentifiers).Key("CharacterIdentifiers");
    TSR_FIELD(characterAbilityLevels).Key("CharacterAbilityLevels");
    TSR_FIELD(absoluteHealthValueName).Key("AbsoluteHealthValueName");
    TSR_FIELD(percentHealthValueName).Key("PercentHealthValueName");
    TSR_FIELD(absoluteLevelModifierValueName).Key("AbsoluteLevelModifierValueName");
    TSR_FIELD(percentLevelModifierValueName).Key("PercentLevelModifierValueName");
    TSR_FIELD(champion).Key("Champion");
    TSR_FIELD(championValueName).Key("ChampionValueName");
}

// Brings characters into a team's empty slots.
struct FillCharacters final : EffectKind<FillCharacters, CharacterSummoner> {
    static constexpr std::string_view kInfo = "Fill Characters";

    // Clearing counts as making room: a full team with a downed character passes when clearFirst
    // is set.
    bool WouldAct(const EffectRun& run, ActivationResults&) const override {
        const int team = TeamTypeExtension::TranslateToTeamIndex(affectedTeam, run.OwnTeam());
        return team != -1 &&
               (WouldClear(run, team) || Deref(run.board->GetTeam(team)).GetNumEmptyCharacterSlots() > 0) &&
               HasCandidates(run);
    }

    void Run(const EffectRun& run) const override {
        GameModeGameBoard* board = run.board;
        const int team = TeamTypeExtension::TranslateToTeamIndex(affectedTeam, run.OwnTeam());
        if (team == -1) {
            return;
        }
        // Clears only when there is a candidate for the places. The clearing call stands last in
        // the condition because it changes the board. It happens at once, even for a team whose
        // filling is delayed.
        if (WouldClear(run, team) && HasCandidates(run) && board->ClearAllReplaceableCharacters(team)) {
            board->ResetTeamOwnerInfo(team);
            board->UpdateTeamColorAbilities(team);
        }
        bool added = false;
        // One newcomer per pass, each with its own lock test and draw, so one placed at once can
        // rule out a later candidate who shares a play group. A value of -2 still asks for 2, and
        // a missing one for none.
        for (int left = std::abs(run.Int(numCharactersValueName).value_or(0)); left > 0; --left) {
            const std::optional<NewCharacterInfo> info = FillInfoFromGivenData(run, run.owner);
            if (!info) {
                break;
            }
            if (IsDelayed(delayedFillTeams, team)) {
                board->AddToFillEmptyCharacters(team, *info);
                board->SendUIForFillCharacters(UIInteractionPhase::None);
                board->SetIsPendingCharacterChange(team, true);
            } else {
                // The compound assignment calls the board on each pass; a short-circuiting ||
                // would stop placing newcomers after the first success.
                added |= board->FillEmptyCharacters(team, -1, 1, *info);
            }
        }
        if (added) {
            board->FinishFillingTeamMembers(team);
        }
    }

    bool WouldClear(const EffectRun& run, int team) const {
        return clearFirst && Deref(run.board->GetTeam(team)).GetDownedCharacterCount() > 0;
    }

    // Uses the owner as reference, as Run does, but makes no draw. It does not read the health,
    // ability level or champion values, so Run can still end up without an info.
    bool HasCandidates(const EffectRun& run) const {
        const std::optional<int> level = GenerateEffectiveLevel(run, run.owner);
        return level && !GetUsableCharacterList(run, *level).empty();
    }

    TeamType affectedTeam = TeamType::Friendly;
    bool clearFirst = false;
    HString numCharactersValueName;
    std::vector<TeamType> delayedFillTeams;
};

TSR_TYPE(FillCharacters, CharacterSummoner) {
    TSR_FIELD(affectedTeam).Key("AffectedTeam");
    TSR_FIELD(clearFirst).Key("ClearFirst");
    TSR_FIELD(numCharactersValueName).Key("NumCharactersValueName");
    TSR_FIELD(delayedFillTeams).Key("DelayedFillTeams");
}

// Puts others in some characters' places. A newcomer can keep the owner's state, so that it may return.
struct ReplaceCharacters final : EffectKind<ReplaceCharacters, CharacterSummoner> {
    static constexpr std::string_view kInfo = "Replace Characters";

    bool WouldAct(const EffectRun& run, ActivationResults&) const override {
        // The test for an empty list is needed because all_of is true when there is nobody to
        // check.
        const std::vector<Character*> replaced = run.Characters(charInput);
        return !replaced.empty() && std::ranges::all_of(replaced, [&](const Character* character) {
            return Newcomer(run, *character).has_value();
        });
    }

    void Run(const EffectRun& run) const override {
        GameModeGameBoard* board = run.board;
        // A set, so that a team with several replaced characters is finished once.
        OrderedSet<int> changedTeams;
        bool delayed = false;
        for (const Character* character : run.Characters(charInput)) {
            std::optional<NewCharacterInfo> info = Newcomer(run, *character);
            // A missing newcomer ends the loop, while a failed HandOver below skips just this
            // character.
            if (!info) {
                break;
            }
            // Reads the owner's state before the board is touched, which matters when the owner is
            // among those replaced.
            if (!HandOver(run.owner, *info)) {
                continue;
            }
            const int team = character->GetTeamIndex();
            // Stays true once set, so after the first delayed character the later ones are queued
            // too, whatever their team.
            delayed |= IsDelayed(delayedReplaceTeams, team);
            if (delayed) {
                board->AddToReplaceCharacters(team, character->GetCharIndex(), *info);
                board->SendUIForReplaceCharacters(UIInteractionPhase::None);
                board->SetIsPendingCharacterChange(team, true);
            } else if (board->ReplaceCharacter(team, character->GetCharIndex(), *info)) {
                changedTeams.Add(team);
            }
        }
        if (!delayed) {
            for (const int team : changedTeams) {
                board->FinishReplacingTeamMembers(team);
            }
        }
    }

    // With stored data, the replaced character and the identifiers, levels and health settings of
    // the base play no part.
    std::optional<NewCharacterInfo> Newcomer(const EffectRun& run, const Character& replaced) const {
        return useStoredCharacterData ? FillInfoFromStoredData(run) : FillInfoFromGivenData(run, replaced);
    }

    // The stored character must pass the same locks as a drawn one, at its stored level. The info
    // gets a clone, so what happens to the newcomer's record leaves the owner's stored one alone.
    static std::optional<NewCharacterInfo> FillInfoFromStoredData(const EffectRun& run) {
        const auto& stored = run.owner.GetStoredProgressData();
        if (!stored || IsLocked(run, HString(stored->GetIdentifier()), stored->GetCurrentEffectiveLevel())) {
            return {};
        }
        NewCharacterInfo info;
        info.progressDataToUse = stored->Clone();
        info.tempHealthToUse = run.owner.GetStoredTempHealth();
        info.realHealthToUse = run.owner.GetStoredRealHealth();
        return info;
    }

    // False when the owner's record is to be kept and it has none.
    bool HandOver(const Character& owner, NewCharacterInfo& info) const {
        if (useStoredBattleCharacterData) {
            info.battleDamageDoneToEnemyTeamToUse = owner.GetStoredBattleDamageDoneToEnemyTeam();
        }
        if (storeBattleCharacterData || transferBattleCharacterData) {
            info.battleDamageDoneToEnemyTeamToStore = owner.GetBattleDamageDoneToEnemyTeam();
        }
        // Comes after the stored figure has been set, so with both flags on the owner's current
        // damage wins. A transfer also stores that figure, through the test above.
        if (transferBattleCharacterData) {
            info.battleDamageDoneToEnemyTeamToUse = owner.GetBattleDamageDoneToEnemyTeam();
        }
        // Two exits in one: true when no storing is asked for, false when it is but the owner has
        // no record.
        if (!storeCharacterData || !owner.GetCharacterProgressData()) {
            return !storeCharacterData;
        }
        // Both names refer to one clone, so the health set on kept below also shows in info, while
        // the owner's own record stays as it is.
        const auto kept = info.progressDataToStore = owner.GetCharacterProgressData()->Clone();
        info.realHealthToStore = owner.GetHealthMin();
        info.tempHealthToStore = owner.GetTempTotalHealth();
        // realHealthToStore keeps the plain figure, while the clone gets the one that went through
        // the mission bonus step. A downed owner skips this, and its clone keeps the health it was
        // copied with.
        if (!owner.IsDowned()) {
            int health = owner.GetHealthMin();
            owner.ModifyHealthForMissionBonus(health, kept->GetMaxHealth(), kept->GetCurrentEffectiveLevel());
            kept->SetHealth(health);
        }
        return true;
    }

    std::shared_ptr<AbilityEffectInputCharacter> charInput;
    bool storeCharacterData = false;
    bool storeBattleCharacterData = false;
    // Works together with storeCharacterData: one effect can bring back the stored character and
    // in the same step store the owner's present state with it.
    bool useStoredCharacterData = false;
    bool useStoredBattleCharacterData = false;
    bool transferBattleCharacterData = false;
    std::vector<TeamType> delayedReplaceTeams;
};

TSR_TYPE(ReplaceCharacters, CharacterSummoner) {
    TSR_FIELD(charInput).Key("Char");
    TSR_FIELD(storeCharacterData).Key("StoreCharacterData");
    TSR_FIELD(storeBattleCharacterData).Key("StoreBattleCharacterData");
    TSR_FIELD(useStoredCharacterData).Key("UseStoredCharacterData");
    TSR_FIELD(useStoredBattleCharacterData).Key("UseStoredBattleCharacterData");
    TSR_FIELD(transferBattleCharacterData).Key("TransferBattleCharacterData");
    TSR_FIELD(delayedReplaceTeams).Key("DelayedReplaceTeams");
}

// Empties the slots of a team's downed characters.
struct ClearCharacters final : EffectKind<ClearCharacters> {
    static constexpr std::string_view kInfo = "Clear Characters";

    bool WouldAct(const EffectRun& run, ActivationResults&) const override {
        const int team = TeamTypeExtension::TranslateToTeamIndex(affectedTeam, run.OwnTeam());
        return team != -1 && Deref(run.board->GetTeam(team)).GetDownedCharacterCount() > 0;
    }

    void Run(const EffectRun& run) const override {
        const int team = TeamTypeExtension::TranslateToTeamIndex(affectedTeam, run.OwnTeam());
        if (team == -1) {
            return;
        }
        // A queued clearing is not finished here, and an immediate one is finished only when the
        // board reports success.
        if (IsDelayed(delayedClearTeams, team)) {
            run.board->AddToClearAllReplaceableCharacters(team);
            run.board->SendUIForClearCharacters(UIInteractionPhase::None);
            run.board->SetIsPendingCharacterChange(team, true);
        } else if (run.board->ClearAllReplaceableCharacters(team)) {
            run.board->FinishClearingTeamMembers(team);
        }
    }

    TeamType affectedTeam = TeamType::Friendly;
    std::vector<TeamType> delayedClearTeams;
};

TSR_TYPE(ClearCharacters, AbilityEffect) {
    TSR_FIELD(affectedTeam).Key("AffectedTeam");
    TSR_FIELD(delayedClearTeams).Key("DelayedClearTeams");
}

}  // namespace tsr
