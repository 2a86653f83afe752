/*
 * Takes one hit from a requested health change to lost health, lets abilities answer along the
 * way, and looks after the guards that can step in front of it. DamageCharacter hands the change
 * to a DamageHit, whose Deal runs the stages in order: announcement, guard, redirect, boosts,
 * owner effects, match effect, loss of health, cleanup. The stages share one HealthChange by
 * reference, so a target or amount set by one is what the next one works on. A redirect deals
 * further hits from inside the first. Queued damages wait in delayedCharacterDamages and later
 * take the same path.
 */
#include <algorithm>

#include "battle/board/events/game_board_event.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/health/health_change.h"
#include "battle/board/teams/team.h"
#include "battle/characters/battle_missions.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/health/health_events.h"
#include "battle/rules/rules_support.h"
#include "content/localization/localization_manager.h"
#include "engine/base/block_pool.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// One hit on its way to a character. Abilities answer its events, so the target is looked up again at every step.
class DamageHit {
public:
    DamageHit(GameModeGameBoard& battle, HealthChange& damage, const GameBoardEventPtr& event,
              GameBoardTileModificationGroup* group, const DamageHit* splitFrom = nullptr)
        : battle(battle), damage(damage), event(event), group(group), splitFrom(splitFrom) {}

    // Guard and redirect settle who is struck before boosts and owner effects are worked into the
    // damage, so these are computed for the final target. Shares for further redirect targets are
    // dealt completely within the redirect step, before this hit takes any health.
    void Deal() {
        const Character* target = Target();
        if (!target) {
            return;
        }
        const int team = target->GetTeamIndex();
        // Read before the announcement, because an ability that answers it may turn the team. The
        // old front is needed below to work out how far the line-up moved.
        const int formerFront = battle.GetActiveCharIndex(team);
        DoDamageCharacterAboutToBeDamagedEvents();

        // The hit belongs to a place in the line-up and not to a character. If character 0 was
        // aimed at as the front and the front is now 1, position becomes 1.
        const int position = battle.GetCharacterIndexInSamePosition(team, target->GetCharIndex(), formerFront);
        DoDamageCharacterGuardHandling(position);
        DoDamageCharacterRedirectHandling(position);
        battle.ModifyHealthChangeByCharacterBoosts(damage);
        ApplyAndSpendOwnerEffects(battle, damage, event, group);
        DoDamageCharacterMatchEffects();

        // Cleanup is left out only when the target is gone. A hit that took no health still gets
        // it, so the guards on the struck side are cleared then too.
        if (TakeHealth()) {
            DoDamageCharacterCleanup();
        }
    }

private:
    Character* Target() const { return FindTarget(battle, damage); }

    // Null facts raise nothing, so callers can pass on the result of DescribeHealthChange without
    // checking it.
    void Raise(GameBoardEventType type, GameBoardEventParametersPtr facts) {
        if (facts) {
            battle.ActivateEventAbilities(type, std::move(facts), -1, -1, false);
        }
    }

    // True when nobody can hear the event about the change: it has been raised then, without the facts, which nobody
    // would read.
    bool RaiseIfUnheard(GameBoardEventType type, const HealthChange& change) {
        if (battle.MayBeHeard(type, -1, -1)) {
            return false;
        }
        RaiseUnheardHealthEvent(battle, type, change);
        return true;
    }

    // Tells of the hit as it would land now, without spending any owner effect.
    void DoDamageCharacterAboutToBeDamagedEvents() {
        // Works on a copy, because Deal applies the boosts and owner effects to the damage itself
        // later on. Changing the original here would count them twice.
        HealthChange preview = damage;
        battle.ModifyHealthChangeByCharacterBoosts(preview);
        // Taken after the boosts but before the owner effects, so that listeners get the amount on
        // both sides of that step.
        const int beforeOwnerEffects = preview.GetFinalChangeAmount();
        // The list is dropped when the method ends. Spending is left to ApplyAndSpendOwnerEffects
        // in Deal.
        OwnerEffectList unspent;
        battle.ModifyHealthChangeByOwnerEffects(event, preview, unspent, group);

        const Character* initialTarget = battle.GetAbsoluteCharacter(preview.initialTargetCharAbsoluteIndex);
        // RaiseIfUnheard has to stay last in this condition, since it raises the event itself and
        // must not do so for a hit without a valid initial target.
        if (!preview.IsInitialTargetCharacterValid() || !initialTarget ||
            RaiseIfUnheard(GameBoardEventType::AboutToBeDamaged, preview)) {
            return;
        }
        const GameBoardEventParametersPtr facts = DescribeHealthChange(battle, preview);
        if (!facts) {
            return;
        }
        const Character& target = *Target();
        facts->isAOE = preview.IsAOEChange();
        // An area hit never counts as targeted. A single one does only while its initial and its
        // current target give the same GetTeamCharIndex.
        facts->isTargeted = !facts->isAOE && initialTarget->GetTeamCharIndex() == target.GetTeamCharIndex();
        facts->preOwnerEffectsPendingDamageAmount = beforeOwnerEffects;
        facts->pendingDamageAmount = preview.GetFinalChangeAmount();
        facts->percentOfMaxHealth = ShareOfMaxHealth(preview, target);
        facts->targetHealth = target.GetTempTotalHealth();
        if (group) {
            // The number of modifications is an upper bound, because only match tiles are added
            // below.
            facts->tileLocs.reserve(group->mods.size());
            facts->tileCopies.reserve(group->mods.size());
            for (const ModificationPtr& mod : group->mods) {
                if (mod->IsMatchTile()) {
                    facts->tileLocs.push_back(mod->loc);
                    // Copies the tile as it is at this moment. Both lists grow together, so the
                    // same index in each means the same tile.
                    facts->tileCopies.push_back(MakePooled<GameBoardTile>(battle.board->At(mod->loc)));
                }
            }
        }
        Raise(GameBoardEventType::AboutToBeDamaged, facts);
    }

    // A guard standing elsewhere becomes the active character and takes over the hit. With
    // position 0 and a guard at 2, character 2 is brought to the front and struck. A guard who
    // already holds the position causes no change of front.
    void DoDamageCharacterGuardHandling(int position) {
        const Character* target = Target();
        if (!target) {
            return;
        }
        const int team = target->GetTeamIndex();
        int guard = 0;
        const bool stepsIn = battle.GetCurrentGuard(team, guard) && guard != position;
        if (stepsIn) {
            battle.SetActiveCharIndexAsActive(team, guard, true, SetActiveCharContext::Guard);
            position = guard;
        }
        // The target is set even if nobody steps in, because the line-up may have turned during
        // the announcement and the damage would then still name the character who held the
        // position before.
        if (Character* struck = battle.GetCharacter(team, position, target->IsTeamUpCharacter())) {
            damage.SetTargetCharacter(struck);
            // This also clears the flag: someone struck without stepping in stops guarding here,
            // even a guard who already held the position.
            struck->SetGuarding(stepsIn);
        }
    }

    void DoDamageCharacterRedirectHandling(int position) {
        const Character* target = Target();
        // A change marked as redirected is not redirected a second time. Redirect sets that mark
        // before it copies the change for the further shares.
        if (!target || damage.HasRedirected()) {
            return;
        }
        Character* redirector = battle.GetCharacter(target->GetTeamIndex(), position, target->IsTeamUpCharacter());
        if (!redirector || !redirector->IsRedirecting()) {
            return;
        }
        // A copy is needed, since the redirect is cleared on the character before its targets and
        // percentages are used.
        const RedirectInfo redirect = redirector->GetRedirectInfo();
        // The redirect is used up by the first hit that gets this far, even by an area hit that it
        // does not cover and that stays where it is.
        redirector->ClearRedirect();
        // Area hits are passed on only with redirectAOE, while single hits need no such flag. The
        // test for an empty list also keeps ScaleShare from dividing by zero.
        if ((redirect.redirectAOE || !damage.IsAOEChange()) && !redirect.targetAbsoluteIndices.empty() &&
            !WasPassedOnBy(redirector)) {
            // Set before the shares are dealt, because they look it up through splitFrom while
            // Redirect is still running.
            passedOnBy = redirector;
            Redirect(redirect);
            // The further hits may have set it again.
            redirector->ClearRedirect();
        }
    }

    // An ability that redirects every hit would otherwise split its own share without end.
    bool WasPassedOnBy(const Character* redirector) const {
        // Asks this hit first, then the one it was split from, and so on up to the hit that has no
        // splitFrom.
        return passedOnBy == redirector || (splitFrom && splitFrom->WasPassedOnBy(redirector));
    }

    // This hit goes on to the first of the new targets, after the others have been dealt theirs.
    void Redirect(const RedirectInfo& redirect) {
        damage.SetHasRedirected();
        // The first share rescales the damage itself, so the others must start from this copy of
        // the full amount and not from what scaling has left.
        const HealthChange whole = damage;
        for (int entry = 0; entry < Count(redirect.targetAbsoluteIndices); ++entry) {
            const Character* target = battle.GetAbsoluteCharacter(redirect.targetAbsoluteIndices[entry]);
            if (!target) {
                continue;
            }
            HealthChange further = whole;
            // Entry 0 writes to the damage that Deal carries on with, the others to a copy of
            // their own. With targets 4 and 7, the damage is aimed at 4, then the copy for 7 is
            // dealt in full, and only afterwards does the hit on 4 take health.
            HealthChange& share = entry == 0 ? damage : further;
            share.SetTargetCharacter(target);
            ScaleShare(share, redirect);
            if (entry > 0) {
                // A further share passes through all of Deal again, so a guard on the new target's
                // side can take it over.
                DamageHit(battle, further, event, group, this).Deal();
            }
        }
    }

    // The multiplier is turned into a change relative to 100: 60 becomes a reduction of 40, 150 an
    // increase of 50, and exactly 100 leaves the share alone.
    static void ScaleShare(HealthChange& share, const RedirectInfo& redirect) {
        const float percent = redirect.damagePercentMultiplier;
        if (percent < 100) {
            GameModeGameBoard::ModifyChangeForReduction(share, {.isReduction = true, .stackedPercent = 100 - percent});
        } else if (percent > 100) {
            GameModeGameBoard::ModifyChangeForIncrease(share, {.isIncrease = true, .stackedPercent = percent - 100});
        }
        // The equal split is a separate reduction on top of the multiplier. Four targets give (1 -
        // 1/4) * 100, so each share is reduced by 75 percent. A single target would be reduced by
        // 0 and is left out.
        if (const int shares = Count(redirect.targetAbsoluteIndices); redirect.splitEqually && shares != 1) {
            const float others = (1 - 1 / static_cast<float>(shares)) * 100;
            GameModeGameBoard::ModifyChangeForReduction(share, {.isReduction = true, .stackedPercent = others});
        }
    }

    // Comes after guard and redirect handling, so the effect appears on the character who is
    // struck in the end. A hit without a source, or without the match context, shows nothing.
    void DoDamageCharacterMatchEffects() {
        const Character* source = battle.GetAbsoluteCharacter(damage.sourceCharAbsoluteIndex);
        const Character* target = Target();
        if (!source || !target || !damage.changeContexts.Contains(HealthChangeContext::Match)) {
            return;
        }
        const std::string& fxId =
            source->GetCharacterBaseData()->GetAttackEffect(source->GetTeamIndex(), battle.cascade);
        if (fxId.empty()) {
            return;
        }
        GameBoardEffect effect;
        effect.effect = EffectType::FxStudioEffect;
        effect.context = EffectContext::Attack;
        effect.fxId = fxId;
        effect.SetChar(target->GetTeamIndex(), target->GetCharIndex());
        battle.DisplayEffect(effect);
    }

    // False when the target left the battle on the way.
    bool TakeHealth() {
        if (!Target()) {
            return false;
        }
        // Asked before health is taken and then kept: AboutToBeDowned has to go out ahead of the
        // loss, and Downed further below needs both this forecast and the actual outcome.
        const bool willBeDowned = Target()->WillBeDowned(&battle, damage);
        if (willBeDowned && !RaiseIfUnheard(GameBoardEventType::AboutToBeDowned, damage)) {
            Raise(GameBoardEventType::AboutToBeDowned, DescribeHealthChange(battle, damage));
        }
        Character* target = Target();
        if (!target) {
            return false;
        }
        // Someone already at zero cannot be downed again, so such a hit runs neither the downed
        // nor the not-downed effect below.
        const bool wasStanding = target->GetHealthMin() > 0;
        // With no health change there is no Damaged event, no status change and no display, but
        // true is returned so that cleanup still takes place.
        if (!target->DoHealthChangesFromDamage(&battle, damage, false)) {
            return true;
        }

        // This can only switch the flag on. Once a hit has reached the player's team, later hits
        // on the enemy leave it set.
        battle.tookAnyDamage |= damage.targetTeam == kPlayerTeam;
        DoDamageCharacterDamagedEvents(*target);
        // Health is read after the Damaged event, so whatever abilities gave back in answer to it
        // decides which of the two effects runs.
        if (wasStanding && target->GetHealthMin() <= 0) {
            damage.RunOnDownedEffect(&battle);
        } else if (wasStanding) {
            damage.RunOnNotDownedEffect(&battle);
        }
        // The events and effects above can take the target out of the battle, so it is looked up
        // again before its health is read.
        if (!Target()) {
            return false;
        }
        // Downed needs the forecast to have come true. If the game is about to end, it also needs
        // a character on either team with a comparator for it. RaiseIfUnheard stands last because
        // asking it may already raise the event.
        if (willBeDowned && target->GetHealthMin() < 1 &&
            (!battle.WillGameEnd() || battle.HasEventComparator({GameBoardEventType::Downed})) &&
            !RaiseIfUnheard(GameBoardEventType::Downed, damage)) {
            Raise(GameBoardEventType::Downed, DescribeHealthChange(battle, damage));
        }
        if (!Target()) {
            return false;
        }
        // Status changes and the damage display wait until the Downed event has been answered, and
        // are left out if the target went away during it.
        target->DoStatusChangesFromDamage(&battle, damage, false);
        target->DoUIChangesFromDamage(&battle, damage);
        battle.UI->QueueDamageDisplay(damage, target->GetTeamIndex(), target->GetCharIndex());
        return true;
    }

    // Runs once the health has been taken, so listeners hear of a loss that has happened, in
    // contrast to the preview in the announcement.
    void DoDamageCharacterDamagedEvents(const Character& target) {
        if (RaiseIfUnheard(GameBoardEventType::Damaged, damage)) {
            return;
        }
        if (const GameBoardEventParametersPtr facts = DescribeHealthChange(battle, damage)) {
            facts->isTargeted = IsAimedAtOpposingFront(battle, damage);
            facts->isAOE = damage.IsAOEChange();
            facts->damageAmount = damage.GetFinalChangeAmount();
            facts->damageAmountNoMaxClamp = damage.GetFinalChangeAmountNoMaxClamp();
            facts->percentOfMaxHealth = ShareOfMaxHealth(damage, target);
            Raise(GameBoardEventType::Damaged, facts);
        }
    }

    void DoDamageCharacterCleanup() {
        Character* target = Target();
        if (!target) {
            return;
        }
        if (target->IsDowned()) {
            TidyUpAfterDowned(*target);
        }
        if (target->GetTeamIndex() == kEnemyTeam) {
            MarkAttemptAtFirstDamage();
        } else if (target->GetTeamIndex() == kPlayerTeam) {
            // The team's progress is updated before the save, so that what is stored includes this
            // hit.
            battle.UpdateTeamCharacterProgress(kPlayerTeam, battle.gameEnded, battle.retreat);
            SaveDuringBattle();
        }
        // A guard waits for a blow on its own side: the other side's hits, as those of the turn it was set in, leave
        // it standing.
        battle.ClearAllGuards(target->GetTeamIndex());
    }

    void TidyUpAfterDowned(Character& downed) {
        const int team = downed.GetTeamIndex();
        RefreshTileIcons(battle, team);
        // The front moves on only if the downed character held it. Losing someone further back
        // leaves the active character as it is.
        if (downed.GetCharIndex() == battle.GetActiveCharIndex(team)) {
            battle.AdvanceActiveCharToNextCharNotDowned(team, true, SetActiveCharContext::None);
        }
        battle.RemoveSpecialTilesForDownedChar(&downed);
        // The event can be null, and the next wave enemy is brought in only for an event that asks
        // for it.
        if (event && event->tryTagInNextEnemy) {
            battle.TryTagInNextHordeWaveOrWaveEnemy(false);
        }
        // Comes last, when the front, the tiles and a possible new enemy are settled, as the list
        // is to show the state after all of them.
        battle.UI->UpdateAbilityListCostsAndActiveStatus(team);
    }

    // A mission that pays for damage counts as attempted only once some has been dealt.
    void MarkAttemptAtFirstDamage() {
        // Missions are looked up only in a battle that has one. If either is missing, nothing is
        // marked.
        BattleMissions* missions = battle.GetMission() ? BattleMissions::Find() : nullptr;
        if (missions) {
            missions->MarkAttemptAtFirstDamage(battle.GetMissionIdentifier());
        }
    }

    GameModeGameBoard& battle;
    // The caller's own change and not a copy, so the new target and amounts are still in it after
    // Deal returns.
    HealthChange& damage;
    const GameBoardEventPtr& event;
    GameBoardTileModificationGroup* const group;
    // Null for a hit that was not split off. The parent waits on the stack in Redirect while its
    // shares are dealt, so the plain pointer stays valid for as long as it is used.
    const DamageHit* const splitFrom;
    // The character whose redirect this hit has followed, or null if there was none.
    const Character* passedOnBy = nullptr;
};

// Null is allowed, because NotifyDowned passes it for an empty place among the waiting enemies.
std::string LocalizedName(const CharacterBaseData* character) {
    return character ? LocalizationManager::Localize(character->GetName(true)) : "";
}

}  // namespace

// Changes the given damage in place and ignores a null one.
void GameModeGameBoard::DamageCharacter(const HealthChangePtr& damage, const GameBoardEventPtr& event,
                                        GameBoardTileModificationGroup* group) {
    // The caller's pointer may lie in a list that the abilities change.
    if (const HealthChangePtr held = damage) {
        DamageHit(*this, *held, event, group).Deal();
    }
}

void GameModeGameBoard::QueueCharacterDamage(const HealthChangePtr& damage, const GameBoardEventPtr& event,
                                             GameBoardTileModificationGroup* group) {
    if (damage) {
        // The group comes as a plain pointer that need not outlive this call, so the queue keeps a
        // copy. The damage is shared, and changes made to it before the queue runs will count.
        delayedCharacterDamages.push_back(
            {damage, event, group ? std::make_shared<GameBoardTileModificationGroup>(*group) : nullptr});
    }
}

void GameModeGameBoard::DoQueuedCharacterDamages() {
    // The member is emptied before the first hit. Damage queued by abilities during the loop lands
    // in the fresh list and waits for the next call, without disturbing the iteration.
    for (const DelayedCharacterDamage& delayed : std::exchange(delayedCharacterDamages, {})) {
        DamageCharacter(delayed.damage, delayed.gameBoardEvent, delayed.gameBoardTileModGroup.get());
    }
}

// Moves an index as far as the front has moved, wrapping at the team size. In a team of 3 whose
// front went from 0 to 1, character 2 gives 3 + 2 + 1 - 3 = 3, and 3 % 3 is 0.
int GameModeGameBoard::GetCharacterIndexInSamePosition(int nRotatingTeam, int nCharInPositionBeforeRotation,
                                                       int nPreviouslyTargetedChar) const {
    const int front = GetActiveCharIndex(nRotatingTeam);
    if (front == nPreviouslyTargetedChar) {
        return nCharInPositionBeforeRotation;
    }
    const int size = GetNumCharactersInTeam(nRotatingTeam);
    // Counting a former front of 0 as size changes nothing after the modulo. The size added below
    // keeps the sum from going negative: index 0 with the front going from 2 to 0 gives 3 + 0 + 0
    // - 2 = 1.
    const int formerFront = nPreviouslyTargetedChar == 0 ? size : nPreviouslyTargetedChar;
    const int shifted = size + nCharInPositionBeforeRotation + front - formerFront;
    // An empty team must not reach the modulo, which would divide by zero.
    return size > 0 ? shifted % size : shifted;
}

bool GameModeGameBoard::HasEventComparator(std::initializer_list<GameBoardEventType> types) const {
    return HasEventComparator(kPlayerTeam, types) || HasEventComparator(kEnemyTeam, types);
}

// One member with a comparator for one of the types is enough. A team that does not exist has
// none.
bool GameModeGameBoard::HasEventComparator(int nTeam, std::initializer_list<GameBoardEventType> types) const {
    const Team* team = GetTeam(nTeam);
    return team && std::ranges::any_of(types, [&](GameBoardEventType type) {
               return std::ranges::any_of(team->characters,
                                          [&](const Character* member) { return member->HasEventComparators(type); });
           });
}

// Stays silent when the whole team is down, horde included, as nobody is left to go on with.
void GameModeGameBoard::NotifyDowned(int nTeam, int nChar) {
    if (IsEntireTeamDownIncludeHorde(nTeam)) {
        return;
    }
    GameBoardEffect notice;
    notice.effect = EffectType::DownedCharacter;
    notice.SetChar(nTeam, nChar);
    // Only a view shows the name, and a battle with no view then needs no texts at all.
    const Character* downed = GetCharacter(nTeam, nChar);
    if (downed && UI->IsDrawn()) {
        notice.charName = LocalizedName(downed->GetCharacterBaseData());
    }
    // In a horde it also names whoever is to take the place.
    if (nTeam == kEnemyTeam && IsValidIndex(hordeWaveCharacterData, currentHordeWave) &&
        !hordeWaveCharacterData[currentHordeWave].empty()) {
        const auto& waiting = hordeWaveCharacterData[currentHordeWave];
        // The number of downed enemies picks the replacement: with one down it is entry 0 of the
        // current wave, with two entry 1. When the list has no such entry, the notice is not
        // queued at all.
        const int next = GetNumCharDownedOnTeam(kEnemyTeam) - 1;
        if (!IsValidIndex(waiting, next)) {
            return;
        }
        notice.additionalData = LocalizedName(waiting[next] ? waiting[next]->BaseCharacterData() : nullptr);
    }
    UI->QueueEffect(notice);
}

// Gives the first guarding character in list order. The choice is 0 when there is none, which is
// also a real index, so callers have to look at the returned bool.
bool GameModeGameBoard::GetCurrentGuard(int nTeam, int& nGuardChoice) const {
    nGuardChoice = 0;
    for (const Character* character : ListRegularCharacters(nTeam)) {
        if (character->ShouldBeUsed() && character->CanGuard() && character->IsGuarding()) {
            nGuardChoice = character->GetCharIndex();
            return true;
        }
    }
    return false;
}

// The active character is left out, since guarding means coming to the front and it is already
// there. Candidates are appended without clearing the list, and the result covers entries that
// were in it before.
bool GameModeGameBoard::GetCharactersWhoQualifyForGuard(int nTeam, std::vector<Character*>& candidates) const {
    for (Character* character : ListRegularCharacters(nTeam)) {
        if (character->ShouldBeUsed() && character->HasGuardingAbility() && character->CanGuard() &&
            character->GetCharIndex() != GetActiveCharIndex(nTeam)) {
            candidates.push_back(character);
        }
    }
    return !candidates.empty();
}

// Picks a candidate with the lowest total health and draws among equals. This relies on the sort
// putting the lowest first: with 5, 5 and 9, tied is 2 and the draw is between the first two. The
// caller's list is left sorted.
bool GameModeGameBoard::PrepGuardingCharacter(int, std::vector<Character*>& candidates) {
    if (!candidates.empty()) {
        SortGuardChoiceByTotalHealth(candidates);
        const int least = candidates.front()->GetTempTotalHealth();
        const auto tied = static_cast<int>(std::ranges::count(candidates, least, &Character::GetTempTotalHealth));
        preppedGuardChoiceAbsoluteIndex = candidates[candidates.size() > 1 ? DrawIndex(tied) : 0]->GetAbsoluteIndex();
    }
    // An empty list leaves the member untouched, so the answer concerns the choice now held,
    // whether from this call or an earlier one. The value -1 means none.
    return preppedGuardChoiceAbsoluteIndex != -1;
}

// Cleanup calls this for the side that was struck, so a guard does not carry over to the next
// blow.
void GameModeGameBoard::ClearAllGuards(int nTeam) {
    for (Character* character : ListRegularCharacters(nTeam)) {
        character->SetGuarding(false);
    }
}

}  // namespace tsr
