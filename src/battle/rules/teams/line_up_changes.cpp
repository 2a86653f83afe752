/*
 * Changes who fights in a team while the battle is running. Requests are put in a queue for
 * clearing, filling or replacing, and the view calls the matching Do method when its command comes
 * up. That method takes the queue, makes the changes and hands each team to DelayedChanges, which
 * then runs the finishing step for teams that changed and releases those that didn't. A finishing
 * step gives the members their slots, shows the new team and tracks the queued view tasks, and
 * their completion ends in FinishUIFromChangingTeamMembers. Slots, the front character and
 * unfinishedCharacterChanges must agree with each other along the whole path.
 */
#include <algorithm>

#include "battle/abilities/ability.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/rules_support.h"
#include "battle/rules/set_up/line_up.h"
#include "core/collections/lists.h"
#include "core/math/math_utils.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {
namespace {

using Progress = std::shared_ptr<CharacterProgressData>;

bool IsUsable(const Progress& progress) {
    return progress && progress->IsValid();
}

std::vector<Character*> RegularCharacters(const GameModeGameBoard& battle, int nTeam) {
    std::vector<Character*> characters;
    Deref(battle.GetTeam(nTeam)).GetRegularCharacters(characters);
    return characters;
}

// The player's own record that `copy` was made from, if there is one: a hero who returns goes on wounding that.
Progress GetExistingCharacterProgressData(GameModeGameBoard& battle, const CharacterProgressData& copy) {
    LineUp lineUp;
    FillPlayerExistingCharacterInfoForBattle(battle, lineUp);
    for (const LineUpSlot& slot : lineUp) {
        // Both the identifier and uniqueID must match, since a player may own several copies of
        // one hero.
        if (IsUsable(slot.progress) && slot.progress->identifier == copy.identifier &&
            slot.progress->uniqueID == copy.uniqueID) {
            return slot.progress;
        }
    }
    return nullptr;
}

// A supplied record has priority. On the player's team it is swapped for the player's own matching
// record, which is shared and not cloned, and in other cases a clone keeps the supplied one
// untouched. Without a usable record, a new one is built from the identifier and level, and the
// caller must still check that it is valid.
Progress GetNewOrExistingCharacterData(GameModeGameBoard& battle, int nTeam, const NewCharacterInfo& info) {
    if (IsUsable(info.progressDataToUse)) {
        const Progress own =
            nTeam == kPlayerTeam ? GetExistingCharacterProgressData(battle, *info.progressDataToUse) : nullptr;
        return own ? own : info.progressDataToUse->Clone();
    }
    auto progress = std::make_shared<CharacterProgressData>(info.characterIdentifier, info.characterEffectiveLevel,
                                                            info.champion, info.generated, false);
    // Ability levels arrive scaled and are converted back before they are stored. An invalid
    // record skips the loop.
    for (int slot = 0; progress->IsValid() && slot < Count(info.characterAbilityLevels); ++slot) {
        progress->SetAbilitySlotUpgradeLevel(slot,
                                             CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(
                                                 info.characterAbilityLevels[slot]));
    }
    return progress;
}

// A health value of 1 or more wins over the percentage, which is a fraction: 0.25 of 1000 gives
// 250. Both are capped at maxHealth, and a tiny share such as 0.0001 of 1000 rounds to 0 but is
// raised to 1, so that nobody joins already downed. With neither set, the character starts at full
// health.
int StartingHealth(const NewCharacterInfo& info, int maxHealth) {
    if (info.characterHealthValue >= 1) {
        return std::min(info.characterHealthValue, maxHealth);
    }
    if (info.characterHealthPercent > 0) {
        const int share = MathUtils::RoundToInt(info.characterHealthPercent * static_cast<float>(maxHealth));
        return std::max(std::min(share, maxHealth), 1);
    }
    return maxHealth;
}

// What it keeps of the one it stands in for, and the state that it starts in.
void ApplyInfo(Character& character, const NewCharacterInfo& info) {
    // The stored record is a separate matter from the one in use: it belongs to the character
    // being stood in for. The recovery rate is set on the clone, so the record passed in keeps its
    // own.
    if (IsUsable(info.progressDataToStore)) {
        character.SetStoredProgressData(info.progressDataToStore->Clone());
        character.GetStoredProgressData()->SetHealthRecoveryRate(0);
        character.SetStoredTempHealth(info.tempHealthToStore);
        character.SetStoredRealHealth(info.realHealthToStore);
    }
    if (info.battleDamageDoneToEnemyTeamToStore > 0) {
        character.SetStoredBattleDamageDoneToEnemyTeam(info.battleDamageDoneToEnemyTeamToStore);
    }
    // A supplied record brings its exact real and temporary health with it. Otherwise the health
    // is worked out from the character's own maximum, which is why the character must exist before
    // this runs.
    if (IsUsable(info.progressDataToUse)) {
        character.SetHealthMin(info.realHealthToUse);
        character.SetTempTotalHealth(info.tempHealthToUse);
    } else {
        character.SetNewTemporaryHealth(StartingHealth(info, character.GetHealthMax()));
    }
    if (info.battleDamageDoneToEnemyTeamToUse > 0) {
        character.SetBattleDamageDoneToEnemyTeam(info.battleDamageDoneToEnemyTeamToUse);
    }
}

// Null for a character that the catalogue lacks.
std::unique_ptr<Character> GenerateNewCharacter(GameModeGameBoard& battle, int nTeam, int nChar,
                                                const NewCharacterInfo& info) {
    const Progress progress = GetNewOrExistingCharacterData(battle, nTeam, info);
    if (!progress->IsValid()) {
        return nullptr;
    }
    // The caller owns the result, and it is in no line-up until AddNewCharacter hands it to the
    // battle.
    std::unique_ptr<Character> character =
        Character::Load(progress->GetIdentifier(), progress, battle.GetTeam(nTeam), battle.missionIdentifier, &battle);
    SeatNewcomer(battle, Deref(character), nTeam, nChar);
    ApplyInfo(*character, info);
    return character;
}

void AddNewCharacter(GameModeGameBoard& battle, int nTeam, std::unique_ptr<Character> newcomer) {
    newcomer->SetAddedMidBattle(true);
    // The battle takes ownership here and newcomer is empty afterwards, so the returned pointer
    // must be used from now on.
    Character* character = battle.AddRegularCharacter(std::move(newcomer), nTeam);
    for (Ability* ability : character->GetAllAbilities()) {
        if (ability) {
            ability->SetOwner(character);
        }
    }
    // Only the player's side has progress to record, so an enemy who joins causes no save.
    if (nTeam == kPlayerTeam) {
        battle.UpdateCharacterProgress(character, battle.gameEnded, battle.retreat);
        battle.UpdateCharacterStatus(character);
        SaveDuringBattle();
    }
}

// The team stays pending until all that is queued from here on has been shown.
void StartTrackingChange(GameModeGameBoard& battle, int nTeam, UIInteractionWaitType waitType) {
    UIInteractionTrackingInfo tracking;
    tracking.waitType = waitType;
    tracking.intValue = nTeam;
    tracking.completedDelegateInt = {&battle, &GameModeGameBoard::FinishUIFromChangingTeamMembers};
    // Counted up before tracking starts, and counted down once in FinishUIFromChangingTeamMembers
    // when the tasks are done.
    ++battle.unfinishedCharacterChanges.at(nTeam);
    battle.UI->StartTrackingUITasks(tracking);
}

void ShowChangedTeam(GameModeGameBoard& battle, int nTeam, int formerFront) {
    battle.UpdateTeamColorAbilities(nTeam);
    battle.UpdateTeamSize(nTeam);
    battle.UpdateTeamDisplay(nTeam);
    RefreshTileIcons(battle, nTeam);
    battle.SendUIForActiveCharacter(nTeam, battle.GetActiveCharIndex(nTeam), formerFront,
                                    SetActiveCharContext::CharacterFill, false);
    battle.UpdateAbilitiesFromBoardState(-1, -1, false);
}

// Used after clearing and filling, where the members are numbered afresh. Tracking opens before
// any work and closes after it, so that the view tasks queued in between belong to this change.
void FinishResizingTeam(GameModeGameBoard& battle, int nTeam, UIInteractionWaitType waitType) {
    StartTrackingChange(battle, nTeam, waitType);
    // Closes the gaps in the numbering first, so the next front is looked for among the current
    // members.
    battle.ResetTeamOwnerInfo(nTeam);
    const int formerFront = battle.GetActiveCharIndex(nTeam);
    battle.SetActiveCharIndexAnyValid(nTeam, battle.GetNextCharacterInDisplayOrder(nTeam, formerFront), false,
                                      SetActiveCharContext::None);
    ShowChangedTeam(battle, nTeam, formerFront);
    battle.UI->StopTrackingUITasks();
}

// What one run of delayed changes has done to the teams.
class DelayedChanges {
public:
    explicit DelayedChanges(GameModeGameBoard& battle) : battle(battle) {}

    // A team is listed at most once in each list, however many entries it had. It can be in both,
    // if one entry worked and another didn't.
    void Note(int team, bool didChange) {
        if (std::vector<int>& teams = didChange ? changed : unchanged; !ListExtension::Contains(teams, team)) {
            teams.push_back(team);
        }
    }

    // The finishing step runs once for each changed team. If team 0 gained a fighter and team 1
    // did not, team 0 is finished and team 1 is released, unless another request for it is
    // waiting. A team in both lists counts as changed.
    void Finish(void (GameModeGameBoard::*finish)(int)) {
        for (const int team : changed) {
            (battle.*finish)(team);
        }
        for (const int team : unchanged) {
            if (!ListExtension::Contains(changed, team) && !HasMoreComing(team)) {
                Release(team);
            }
        }
    }

private:
    // The queue being run has already been emptied, so a match here is either a request made
    // during the run or one of another kind. Its own run will deal with the team.
    bool HasMoreComing(int team) const {
        const auto isTheirs = [&](const auto& entry) { return entry.team == team; };
        return ListExtension::Contains(battle.characterClears, team) ||
               std::ranges::any_of(battle.characterFills, isTheirs) ||
               std::ranges::any_of(battle.characterReplaces, isTheirs);
    }

    // There is nothing to show, so nothing else would let the team lose. While an earlier change of the team is still
    // being shown, its completion releases the team instead.
    void Release(int team) {
        if (battle.unfinishedCharacterChanges.at(team) > 0) {
            return;
        }
        battle.SetIsPendingCharacterChange(team, false);
        if (battle.retreat || battle.WillGameEnd()) {
            battle.CheckForAndHandleEndGame();
        }
    }

    GameModeGameBoard& battle;
    std::vector<int> changed, unchanged;
};

}  // namespace

bool GameModeGameBoard::ClearAllReplaceableCharacters(int nTeam) {
    bool cleared = false;
    // The loop runs over a separate list of pointers, so removing a member from the team inside it
    // is harmless to the iteration.
    for (Character* character : RegularCharacters(*this, nTeam)) {
        cleared |= character->IsDowned() && ClearReplaceableCharacter(nTeam, character);
    }
    return cleared;
}

// Takes the character out of the line-up without destroying it: ownedChars still holds the object.
// ReplaceCharacter relies on this when it reads the former character afterwards. Whether the
// character is downed is for the caller to check.
bool GameModeGameBoard::ClearReplaceableCharacter(int nTeam, Character* character) {
    if (!character) {
        return false;
    }
    character->SetShouldBeUsed(false);
    RemoveRegularCharacter(character, nTeam);
    UpdateTeamColorAbilities(nTeam);
    return true;
}

bool GameModeGameBoard::FillEmptyCharacters(int nTeam, int nChar, int nNumChars, const NewCharacterInfo& info) {
    int added = 0;
    // Stops at the number asked for, when no slot is empty, or at the first character that can't
    // be made. Asking for 3 with 2 slots empty adds 2 and still returns true.
    for (; added < nNumChars && Deref(GetTeam(nTeam)).GetNumEmptyCharacterSlots() > 0; ++added) {
        std::unique_ptr<Character> newcomer = GenerateNewCharacter(*this, nTeam, nChar, info);
        if (!newcomer) {
            break;
        }
        AddNewCharacter(*this, nTeam, std::move(newcomer));
        UpdateAbilityCosts(-1, -1, false);
    }
    return added > 0;
}

bool GameModeGameBoard::ReplaceCharacter(int nTeam, int nChar, const NewCharacterInfo& info) {
    Character* former = GetCharacter(nTeam, nChar);
    // Read before the newcomer joins, because it is appended to absoluteChars: with 8 entries
    // there, the newcomer gets index 8.
    const int newcomerIndex = Count(absoluteChars);
    if (!ClearReplaceableCharacter(nTeam, former) || !FillEmptyCharacters(nTeam, -1, 1, info)) {
        return false;
    }
    // Variables that pointed at the former character now follow the newcomer who took the place.
    UpdateStoredVariableCharacterReferences(former->GetAbsoluteIndex(), newcomerIndex);
    return true;
}

void GameModeGameBoard::FinishClearingTeamMembers(int nTeam) {
    FinishResizingTeam(*this, nTeam, UIInteractionWaitType::FinishUIFromClearingTeamMembers);
}

void GameModeGameBoard::FinishFillingTeamMembers(int nTeam) {
    FinishResizingTeam(*this, nTeam, UIInteractionWaitType::FinishUIFromFillingTeamMembers);
}

// Unlike the resizing steps, this keeps the slots of the members who stay and gives the newcomer a
// free one.
void GameModeGameBoard::FinishReplacingTeamMembers(int nTeam) {
    StartTrackingChange(*this, nTeam, UIInteractionWaitType::FinishUIFromReplacingTeamMembers);
    UpdateTeamOwnerInfo(nTeam);
    // As if the front had not changed, so that nobody is told of a swap.
    ShowChangedTeam(*this, nTeam, GetActiveCharIndex(nTeam));
    UpdateOwnerEffectCharacters();
    UI->StopTrackingUITasks();
}

void GameModeGameBoard::FinishUIFromChangingTeamMembers(int nTeam) {
    int& unfinished = unfinishedCharacterChanges.at(nTeam);
    // Held at 0 because a negative count would hide the next change: from -1 it would rise to 0,
    // and Release would let the team go while that change is still being shown.
    unfinished = std::max(unfinished - 1, 0);
    SetIsPendingCharacterChange(nTeam, false);
    UI->UpdateAbilityListCostsAndActiveStatus(kPlayerTeam);
    UI->UpdateAbilityListCostsAndActiveStatus(kEnemyTeam);
}

// Numbers the members from 0 without gaps, in list order: those left in slots 0 and 2 become 0 and
// 1.
void GameModeGameBoard::ResetTeamOwnerInfo(int nTeam) {
    int slot = 0;
    for (Character* character : RegularCharacters(*this, nTeam)) {
        character->SetTeamAndCharIndex(nTeam, slot++);
    }
}

void GameModeGameBoard::UpdateTeamOwnerInfo(int nTeam) {
    const std::vector<Character*> members = RegularCharacters(*this, nTeam);
    const Character* firstNewcomer = nullptr;
    for (Character* member : members) {
        if (member->GetCharIndex() != -1) {
            continue;
        }
        // Takes the highest free slot. With members in 0 and 2 and one newcomer at -1, slot 2 is
        // taken, so the newcomer gets 1. The newcomer holds no slot, so the others can't fill
        // every one. Each is seated at once, so a second newcomer sees that slot as taken.
        int slot = Count(members) - 1;
        while (slot >= 0 && std::ranges::count(members, slot, &Character::GetCharIndex) > 0) {
            --slot;
        }
        member->SetTeamAndCharIndex(nTeam, slot);
        firstNewcomer = firstNewcomer ? firstNewcomer : member;
    }
    // The team and the battle keep separate lists, and both must follow the new slots before an
    // index is used to find a character.
    GetTeam(nTeam)->SortCharacters();
    SortCharacters(nTeam);

    // The first newcomer found becomes the front. Without one, the front stays unless it can't be
    // targeted any more.
    if (firstNewcomer) {
        SetActiveCharIndex(nTeam, firstNewcomer->GetCharIndex());
    } else if (const Character* front = GetCharacter(nTeam, GetActiveCharIndex(nTeam));
               front && !front->CanBeSelectedAsTarget()) {
        SetNextValidCharActive(nTeam, false);
    }
}

// Only notes the request. The team stays as it is until DoCharacterFills runs, so
// SendUIForFillCharacters must be called as well.
void GameModeGameBoard::AddToFillEmptyCharacters(int nTeam, const NewCharacterInfo& info) {
    characterFills.push_back({nTeam, info});
}

void GameModeGameBoard::AddToReplaceCharacters(int nTeam, int nChar, const NewCharacterInfo& info) {
    characterReplaces.push_back({nTeam, nChar, info});
}

// One run serves every clear waiting at that time. A later command may therefore find the queue
// empty, and then it changes nothing.
void GameModeGameBoard::SendUIForClearCharacters(UIInteractionPhase phase) {
    UI->QueueActivateDelegate(phase, UIInteractionType::UIIDoClearCharacters,
                              {this, &GameModeGameBoard::DoCharacterClears});
}

void GameModeGameBoard::SendUIForFillCharacters(UIInteractionPhase phase) {
    UI->QueueActivateDelegate(phase, UIInteractionType::UIIDoFillCharacters,
                              {this, &GameModeGameBoard::DoCharacterFills});
}

void GameModeGameBoard::SendUIForReplaceCharacters(UIInteractionPhase phase) {
    UI->QueueActivateDelegate(phase, UIInteractionType::UIIDoReplaceCharacters,
                              {this, &GameModeGameBoard::DoCharacterReplaces});
}

// Each queue is taken before its entries run: an entry that a change requests while the queue runs has its own view
// command queued with it, and waits for that command's run rather than being dropped with this one's queue.
void GameModeGameBoard::DoCharacterClears() {
    DelayedChanges changes(*this);
    // The list that std::exchange returns lives until the loop ends, while characterClears is
    // already empty and can take new entries.
    for (const int team : std::exchange(characterClears, {})) {
        changes.Note(team, ClearAllReplaceableCharacters(team));
    }
    changes.Finish(&GameModeGameBoard::FinishClearingTeamMembers);
}

void GameModeGameBoard::DoCharacterFills() {
    DelayedChanges changes(*this);
    for (const CharacterFillEntry& fill : std::exchange(characterFills, {})) {
        // Each entry adds one character, so two new fighters for a team need two entries.
        changes.Note(fill.team, FillEmptyCharacters(fill.team, -1, 1, fill.info));
    }
    changes.Finish(&GameModeGameBoard::FinishFillingTeamMembers);
}

void GameModeGameBoard::DoCharacterReplaces() {
    DelayedChanges changes(*this);
    for (const CharacterReplaceEntry& entry : std::exchange(characterReplaces, {})) {
        changes.Note(entry.team, ReplaceCharacter(entry.team, entry.character, entry.info));
    }
    changes.Finish(&GameModeGameBoard::FinishReplacingTeamMembers);
}

}  // namespace tsr
