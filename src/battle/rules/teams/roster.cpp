/*
 * Looks up the characters of both teams and decides which of them stands in front. The searches
 * for a new front run through FindSlot, which walks a team's slots in display order, that is, by
 * falling index with wrap-around. FindAndGetFirstChar adds the rules on who is fit, and
 * TryMoveFront stores the slot found before it tells the UI. The setters built on it differ in the
 * fitness they ask for. The downed tests and counts read the same line-ups, and horde waves still
 * waiting keep the enemy team from counting as down.
 */
#include <algorithm>

#include "app/ui/ui_manager.h"
#include "battle/abilities/team_char_index.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/script_events.h"
#include "engine/base/sort.h"

namespace tsr {
namespace {

template <class Kind>
Kind* InUseAt(const std::vector<Kind*>& characters, int index) {
    // A bad index and a character that should not be used both come out as null, so callers have
    // one case to check.
    return IsValidIndex(characters, index) && characters[index]->ShouldBeUsed() ? characters[index] : nullptr;
}

// The first slot, in display order from `start`, whose character passes the test; or kNoCharacter.
int FindSlot(const GameModeGameBoard& battle, int nTeam, int start, const auto& test) {
    int slot = start;
    // The steps are limited to the team size, so the walk ends after one full round even when
    // nobody passes. From slot 0 in a team of three it tries 0, 2 and 1. A slot without a
    // character is passed over but still uses up a step.
    for (int left = battle.GetNumCharactersInTeam(nTeam); left > 0; --left) {
        if (const Character* character = battle.GetCharacter(nTeam, slot); character && test(*character)) {
            return slot;
        }
        slot = battle.GetNextCharacterInDisplayOrder(nTeam, slot);
    }
    return kNoCharacter;
}

}  // namespace

Character* GameModeGameBoard::GetCharacterPointer(int nTeam, int nChar, bool bTeamUp, bool bHazard,
                                                  bool bSupport) const {
    // If several flags are set, the first test that matches wins: team-up, then hazard, then
    // support.
    if (bTeamUp) {
        return GetTeamUpCharacter(nTeam, nChar);
    }
    if (bHazard) {
        return GetHazardCharacter(nTeam, nChar);
    }
    if (bSupport) {
        return GetSupportCharacter(nTeam, nChar);
    }
    const std::vector<Character*>& characters = ListRegularCharacters(nTeam);
    // An index past the end is pulled back to the last character: 5 in a team of three becomes 2.
    // For an empty team it becomes -1, which InUseAt has to turn into null.
    return InUseAt(characters, std::min(nChar, Count(characters) - 1));
}

Character* GameModeGameBoard::GetCharacterPointer(const TeamCharIndex& index) const {
    return GetCharacterPointer(index.team, index.character, index.isTeamUp, index.isHazard, index.isSupport);
}

Character* GameModeGameBoard::GetAbsoluteCharacter(int nIndex) const {
    return InUseAt(absoluteChars, nIndex);
}

TeamUpCharacter* GameModeGameBoard::GetTeamUpCharacter(int nTeam, int nChar) const {
    return InUseAt(GetTeamUpCharacters(nTeam), nChar);
}

HazardCharacter* GameModeGameBoard::GetHazardCharacter(int nTeam, int nChar) const {
    return InUseAt(GetHazardCharacters(nTeam), nChar);
}

SupportCharacter* GameModeGameBoard::GetSupportCharacter(int nTeam, int nChar) const {
    for (SupportCharacter* support : GetSupportCharacters(nTeam)) {
        // Here nChar is the slot of the character being supported, not a position in the support
        // list, so the list has to be searched.
        if (support->GetSupportedCharIndex() == nChar && support->ShouldBeUsed()) {
            return support;
        }
    }
    return nullptr;
}

int GameModeGameBoard::GetAbsoluteIndex(int nTeam, int nIndex) const {
    const Character* character = GetCharacter(nTeam, nIndex);
    return character ? character->GetAbsoluteIndex() : knNullIndex;
}

void GameModeGameBoard::ListAllCharacters(std::vector<Character*>& list) const {
    // Appends without clearing, so entries already in the list stay in front of the player
    // characters, and the enemies come last.
    list.insert(list.end(), playerChars.begin(), playerChars.end());
    list.insert(list.end(), enemyChars.begin(), enemyChars.end());
}

void GameModeGameBoard::SortCharacters(int nTeam) {
    // The sort is stable, so characters that compare equal keep their order. The change counter
    // rises even if nothing moved.
    StableSortWith(nTeam ? enemyChars : playerChars, CharacterIndicesComparator::Compare);
    ++lineUpChanges;
}

Character* GameModeGameBoard::GetActiveCharacter() const {
    return GetCharacter(curTeam, GetActiveCharIndex(curTeam));
}

Character* GameModeGameBoard::GetTargetCharacter() const {
    return GetTargetCharacterPointer(curTeam);
}

Character* GameModeGameBoard::GetTargetCharacterPointer(int currentTeam) const {
    // A value that names neither team falls back to the team whose turn it is. The target is then
    // the front character of the opposing team.
    const int target = GetOpposingTeam(currentTeam == kPlayerTeam || currentTeam == kEnemyTeam ? currentTeam : curTeam);
    return GetCharacter(target, GetActiveCharIndex(target));
}

int GameModeGameBoard::GetActiveCharAbsoluteIndexForTeam(int nTeam) const {
    return GetAbsoluteIndex(nTeam, GetActiveCharIndex(nTeam));
}

bool GameModeGameBoard::FindAndGetFirstChar(int nTeam, int nStartingChar, int& nFirst, bool bCanTakeAction,
                                            bool bValidTarget) const {
    // This looks at the whole team and ignores the two flags: one character that can act or be
    // targeted is enough to switch the last resort off.
    const bool anyUsable = FindSlot(*this, nTeam, nStartingChar, [](const Character& character) {
                               return character.CanTakeAction() || character.CanBeSelectedAsTarget();
                           }) != kNoCharacter;
    // With nobody fit for it, the front still goes to someone who is standing.
    const auto isLastResort = [&](const Character& character) {
        // Two cases qualify: a standing character while the front is downed, or the sole standing
        // one if it is not already the active character of the current team.
        return (!character.IsDowned() && IsCharacterInFrontDowned(nTeam)) ||
               (IsOnlyNonDownedCharacter(character) && &character != GetActiveCharacter());
    };
    const int found = FindSlot(*this, nTeam, nStartingChar, [&](const Character& character) {
        // A flag that is false asks for nothing, so with both false the first character present is
        // taken.
        return (!anyUsable && isLastResort(character)) ||
               ((!bCanTakeAction || character.CanTakeAction()) && (!bValidTarget || character.CanBeSelectedAsTarget()));
    });
    // On failure nFirst still receives the starting slot, so callers must go by the return value
    // and not by nFirst.
    nFirst = found != kNoCharacter ? found : nStartingChar;
    return found != kNoCharacter;
}

bool GameModeGameBoard::TryMoveFront(int nTeam, int nChar, bool bCanTakeAction, bool bValidTarget, bool bSendUI,
                                     SetActiveCharContext context) {
    int found = 0;
    if (nTeam >= GetNumTeams() || nChar >= GetNumCharactersInTeam(nTeam) ||
        !FindAndGetFirstChar(nTeam, nChar, found, bCanTakeAction, bValidTarget)) {
        return false;
    }
    // The old front has to be read before it is overwritten, because the UI step compares the two
    // slots.
    const int previous = GetActiveCharIndex(nTeam);
    SetActiveCharIndex(nTeam, found);
    if (bSendUI) {
        SendUIForActiveCharacter(nTeam, found, previous, context, true);
    }
    return true;
}

void GameModeGameBoard::SetActiveCharIndexAsTarget(int nTeam, int nChar, bool bSendUI, SetActiveCharContext context) {
    TryMoveFront(nTeam, nChar, false, true, bSendUI, context);
}

void GameModeGameBoard::SetActiveCharIndexAsActive(int nTeam, int nChar, bool bSendUI, SetActiveCharContext context) {
    TryMoveFront(nTeam, nChar, true, false, bSendUI, context);
}

void GameModeGameBoard::SetActiveCharIndexAnyValid(int nTeam, int nChar, bool bSendUI, SetActiveCharContext context) {
    // The demands are loosened in steps: first someone who can act and be targeted, then someone
    // who can be targeted, then someone who can act. Each attempt stops the chain if it succeeds.
    if (!TryMoveFront(nTeam, nChar, true, true, bSendUI, context) &&
        !TryMoveFront(nTeam, nChar, false, true, bSendUI, context)) {
        TryMoveFront(nTeam, nChar, true, false, bSendUI, context);
    }
}

void GameModeGameBoard::SendUIForActiveCharacter(int nTeam, int nChar, int nPreviousChar, SetActiveCharContext context,
                                                 bool bUseCachedTextures) {
    // The script event is for a real change of slot, while the UI command below is queued even if
    // the same character stays in front.
    if (nChar != nPreviousChar) {
        UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnCharacterSwappedToFrontScriptEvent,
                                  {context == SetActiveCharContext::Match,
                                   context == SetActiveCharContext::ManualEnemySwap, nTeam == kPlayerTeam});
    }
    UI->QueueSetActiveCharacter(nTeam, nChar, context, bUseCachedTextures);
}

int GameModeGameBoard::GetNextCharacterInDisplayOrder(int nTeam, int nChar) const {
    // In 64 bits, as the front of a team that has had no fit character yet is kNoCharacter.
    const int64_t size = GetNumCharactersInTeam(nTeam);
    // Adding size - 1 steps back by one without going negative: in a team of three, 0 gives 2, 2
    // gives 1 and 1 gives 0. An empty team gets its index back unchanged, which also avoids a
    // division by zero.
    return size > 0 ? static_cast<int>((nChar + size - 1) % size) : nChar;
}

void GameModeGameBoard::SetNextValidCharActive(int nTeam, bool bSendUI) {
    // The search begins one step behind the front and reaches the front itself last, so the front
    // stays if nobody else fits.
    SetActiveCharIndexAnyValid(nTeam, GetNextCharacterInDisplayOrder(nTeam, GetActiveCharIndex(nTeam)), bSendUI,
                               SetActiveCharContext::None);
}

void GameModeGameBoard::AdvanceActiveCharToNextCharNotDowned(int nTeam, bool bSendUI, SetActiveCharContext context) {
    if (IsEntireTeamDown(nTeam)) {
        return;
    }
    const int previous = GetActiveCharIndex(nTeam);
    // Moved silently, because SetNextValidCharActive would report with the context None. The
    // message below carries the caller's context and is left out if the front stayed.
    SetNextValidCharActive(nTeam, false);
    if (bSendUI && GetActiveCharIndex(nTeam) != previous) {
        SendUIForActiveCharacter(nTeam, GetActiveCharIndex(nTeam), previous, context, true);
        RefreshAbilityTexts();
    }
}

void GameModeGameBoard::CycleActiveCharIndex(int nTeam, int nChar, bool bSendUI, bool bAllowPlayerSwap) {
    if (nTeam >= GetNumTeams() || (nTeam == kPlayerTeam && !bAllowPlayerSwap) ||
        nChar >= GetNumCharactersInTeam(nTeam)) {
        return;
    }
    // The slot is where the search starts, not a promise: if that character cannot be targeted,
    // the next fit one in display order comes to the front.
    SetActiveCharIndexAsTarget(nTeam, nChar, bSendUI, SetActiveCharContext::ManualEnemySwap);
    RefreshAbilityTexts();
}

bool GameModeGameBoard::CanCycleActiveCharIndex(int nTeam) const {
    const int front = GetActiveCharIndex(nTeam);
    int next = 0;
    // Uses the same target-only search as CycleActiveCharIndex. Finding the front again means
    // there is nobody to change to.
    return nTeam < GetNumTeams() &&
           FindAndGetFirstChar(nTeam, GetNextCharacterInDisplayOrder(nTeam, front), next, false, true) && next != front;
}

bool GameModeGameBoard::IsCharacterInFrontDowned(int nTeam) const {
    const Character* front = GetCharacter(nTeam, GetActiveCharIndex(nTeam));
    return front && front->IsDowned();
}

bool GameModeGameBoard::IsOnlyNonDownedCharacter(const Character& character) const {
    return !character.IsDowned() &&
           std::ranges::all_of(ListRegularCharacters(character.GetTeamIndex()),
                               [&](const Character* other) { return other == &character || other->IsDowned(); });
}

bool GameModeGameBoard::IsFurthestBackTargetableChar(const Character& character) const {
    const Character* last = nullptr;
    // The test stores each targetable character and answers false, which makes FindSlot visit the
    // whole team. What remains is the last one in display order: with front 0 of three and slot 1
    // not targetable, that is slot 2.
    FindSlot(*this, character.GetTeamIndex(), GetActiveCharIndex(character.GetTeamIndex()),
             [&](const Character& candidate) {
                 last = candidate.CanBeSelectedAsTarget() ? &candidate : last;
                 return false;
             });
    return last == &character;
}

bool GameModeGameBoard::IsEntireTeamDown(int nTeam) const {
    // Enemies still queued in the current wave can replace the fallen, so the enemy team is not
    // down while that queue holds someone. Later waves are not looked at here.
    const bool moreToCome = nTeam == kEnemyTeam && IsValidIndex(hordeWaveCharacterData, currentHordeWave) &&
                            !hordeWaveCharacterData[currentHordeWave].empty();
    return !moreToCome && std::ranges::all_of(ListRegularCharacters(nTeam), &Character::IsDowned);
}

int GameModeGameBoard::GetNumCharDownedOnTeam(int nTeam) const {
    return static_cast<int>(std::ranges::count_if(ListRegularCharacters(nTeam), &Character::IsDowned));
}

int GameModeGameBoard::GetNumAddedCharactersInTeam(int nTeam) const {
    return static_cast<int>(std::ranges::count_if(ListRegularCharacters(nTeam), [&](const Character* character) {
        return character->ShouldBeUsed() && character->GetTeamIndex() == nTeam;
    }));
}

int GameModeGameBoard::GetNumberOfCharactersDownedThisBattle(int nTeam) const {
    // Walks absoluteChars, whereas GetNumCharDownedOnTeam walks the regular line-up, so the two
    // need not agree.
    return static_cast<int>(std::ranges::count_if(absoluteChars, [&](const Character* character) {
        return character->GetTeamIndex() == nTeam && character->IsDowned();
    }));
}

}  // namespace tsr
