/*
 * Queues the updates that redraw a team's ability list: names and descriptions, colors, then costs
 * and active status. Each update first tries RepeatAbilityListWalk, which without a view replays
 * the placeholders of an earlier walk whose stamps still hold. If that fails, the update walks the
 * characters, and for two of the lists the team-ups, under a Recording that keeps what it queues.
 * The order matters: the failed repeat has just noted the stamps that the Recording takes over.
 * With a view nothing is repeated or recorded, and the draws carry values looked up as they are
 * queued.
 */
#include "battle/abilities/ability.h"
#include "battle/board/teams/team.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/queue/draw_commands.h"
#include "battle/rules/game_mode_game_board.h"

namespace tsr {
namespace {

using List = AbilityListWalks::List;
using Type = UIInteractionType;

// Slots 0 to 2 have a value of their own, counted up from AbilitySlot1CurrentActive.
constexpr int kNumSlotValues = 3;

// Calls `visit` with each available ability and its place in the list. False when a slot has no ability at all, which
// ends the whole update.
template <class Visit>
bool ForEachListedAbility(const Character& character, Visit visit) {
    // An unavailable ability takes no entry, so the two counts drift apart: with slots 0 and 2
    // available and slot 1 not, slot 2 is visited as entry 1. Entries before an empty slot have
    // been visited by the time that false is returned, and what they queued stays queued.
    const int numSlots = character.GetNumAbilities();
    for (int slot = 0, entry = 0; slot < numSlots; ++slot) {
        const Ability* ability = character.GetAbility(slot);
        if (!ability) {
            return false;
        }
        if (ability->isAvailable) {
            visit(*ability, entry++);
        }
    }
    return true;
}

bool IsPayable(ActivationType type, int cost, int actionPoints) {
    // With a cost of 6, an Activated ability is payable at 6 points but not at 5. A
    // DynamicCostActivated one is payable at any number of points, and other types never are.
    return (type == ActivationType::Activated && actionPoints >= cost) || type == ActivationType::DynamicCostActivated;
}

// The stamp of the character that GetCharacter or GetTeamUpCharacter finds in the slot, read straight from the list,
// or 0 for one not in use. The walks only ask for slots within the list.
template <class Kind>
std::uint64_t StampAt(const std::vector<Kind*>& characters, int index) {
    const Character* character = At(characters, index);
    return character->ShouldBeUsed() ? character->GetAbilityListStamp() : 0;
}

// The last walk of the list for the team, if it saw the stamps that a walk would see now; else null, with the stamps
// that it would see noted for the walk that follows, which records what it queues.
[[gnu::noinline]] const std::vector<AbilityListWalks::Placeholder>* FindWalkSeeingTheSameStamps(
    AbilityListWalks& walks, const GameModeGameBoard& rules, List list, int team,
    const AbilityListWalks::Sources& sources) {
    const int numCharacters = sources.numCharacters;
    // Neither count passes its list's end.
    const std::vector<Character*>& characters = rules.ListRegularCharacters(team);
    const std::vector<TeamUpCharacter*>& teamUps = rules.GetTeamUpCharacters(team);
    const int numTeamUps = rules.GetNumTeamUpCharactersInTeam(team);
    // Calls `visit` with each stamp that the walk sees, up to the first for which it returns false.
    const auto stampsSeen = [&](auto visit) {
        // The counts are among the stamps so that the same characters split differently do not
        // match: two characters and one team-up give 2, a, b, 1, c, while one character and two
        // team-ups give 1, a, 2, b, c.
        if (!visit(numCharacters)) {
            return false;
        }
        for (int index = 0; index < numCharacters; ++index) {
            if (!visit(StampAt(characters, index))) {
                return false;
            }
        }
        if (!visit(numTeamUps)) {
            return false;
        }
        for (int index = 0; index < numTeamUps; ++index) {
            if (!visit(StampAt(teamUps, index))) {
                return false;
            }
        }
        return true;
    };
    // Here the stamps are compared as they are read, and the first difference ends the reading.
    // Only after a miss are they read a second time, in full, into the shared buffer.
    if (const std::vector<AbilityListWalks::Placeholder>* queued = walks.Find(list, team, sources, stampsSeen)) {
        return queued;
    }
    // This overwrites the stamps noted for any earlier walk, so the Recording for this list and
    // team has to be made before another list is looked up.
    AbilityListWalks::Stamps& stamps = walks.NewStamps(sources);
    stampsSeen([&](std::uint64_t stamp) {
        stamps.push_back(stamp);
        return true;
    });
    return nullptr;
}

}  // namespace

bool BattleFlow::RepeatAbilityListWalk(List list, int team, int numCharacters) {
    // Draws carry texts, costs and colors that placeholders lack, so with a view the list has to
    // be walked each time.
    if (view) {
        return false;
    }
    const GameModeGameBoard& rules = Rules();
    const AbilityListWalks::Sources sources{.rules = &rules,
                                            .lineUpChanges = rules.GetLineUpChanges(),
                                            .abilityListChanges = Character::GetAbilityListChanges(),
                                            .numCharacters = numCharacters};
    // The cheap test comes first: equal sources mean equal stamps. If a source has changed but the
    // stamps have not, as when only the other team's characters changed, the slower search still
    // finds the walk and notes the new sources, so the next update passes the cheap test again.
    const std::vector<AbilityListWalks::Placeholder>* queued =
        abilityListWalks.FindFromSameSources(list, team, sources);
    if (!queued) {
        queued = FindWalkSeeingTheSameStamps(abilityListWalks, rules, list, team, sources);
    }
    if (!queued) {
        return false;
    }
    // No Recording of this list has begun yet, so replaying does not add to the vector that is
    // being read.
    for (const auto& [phase, type] : *queued) {
        QueuePlaceholder(phase, type);
    }
    return true;
}

void BattleFlow::UpdateAbilityListNamesAndDescriptions(int team) {
    // Queuing draws changes no team.
    const int numCharacters = Rules().GetNumAddedCharactersInTeam(team);
    // With no view, nearly every update repeats the last walk, so the repeat is taken in line.
    bool repeated = false;
    [[clang::always_inline]] repeated = RepeatAbilityListWalk(List::NamesAndDescriptions, team, numCharacters);
    if (!repeated) {
        WalkAbilityListNamesAndDescriptions(team, numCharacters);
    }
}

void BattleFlow::WalkAbilityListNamesAndDescriptions(int team, int numCharacters) {
    GameModeGameBoard& rules = Rules();
    // Made only after the repeat has failed, since it takes the stamps noted there. The early
    // returns below end it normally, so a walk cut short is kept as well: the same stamps would
    // cut it short at the same place.
    const AbilityListWalks::Recording recording(abilityListWalks, List::NamesAndDescriptions, team, !view);
    for (int index = 0; index < numCharacters; ++index) {
        const Character* character = GetCharacter(team, index);
        // A gap is skipped without closing up, so later characters keep their own index in the
        // team.
        if (!character) {
            continue;
        }
        QueueSetUIAbilityValue(team, index, *character, {UIAbilityValueType::Name, UIAbilityValueType::Description});
        const bool isComplete = ForEachListedAbility(*character, [&](const Ability& ability, int entry) {
            // The slot that the ability names for itself, not its entry, picks the value and the
            // texts. Outside 0 to 2 there is no value to set, but the texts are still queued.
            const int slot = ability.ownerCharAbilitySlot;
            if (slot >= 0 && slot < kNumSlotValues) {
                const UIValueType type = UIValueType::AbilitySlot1CurrentActive + slot;
                QueueSetUIValue(team, index, type,
                                view ? character->GetUIValue(&rules, type, rules.missionIdentifier, team) : "", true);
            }
            // An auxiliary ability gets no texts here but has used up its entry: with a colored,
            // an auxiliary and a colored ability, all available, the texts go to entries 0 and 2.
            if (ability.GetColorType() != ColorType::Auxiliary) {
                QueueAbilityTexts({team, index, entry, false}, *character, slot,
                                  character->GetCurrentAbilitySetIndexForSlot(slot));
            }
        });
        // This leaves out the remaining characters and the team-ups too, not just the rest of this
        // character.
        if (!isComplete) {
            return;
        }
    }
    const int numTeamUps = rules.GetNumTeamUpCharactersInTeam(team);
    for (int index = 0; index < numTeamUps; ++index) {
        const TeamUpCharacter* teamUp = rules.GetTeamUpCharacter(team, index);
        // Unlike a missing character, a missing team-up or one without an ability ends the walk,
        // so the team-ups after it get no texts.
        const Ability* ability = teamUp ? teamUp->GetAbility() : nullptr;
        if (!ability) {
            return;
        }
        QueueAbilityTexts({team, index, index, true}, *teamUp, ability->ownerCharAbilitySlot, 0);
    }
}

void BattleFlow::QueueAbilityTexts(const AbilityListEntry& entry, const Character& owner, int slot, int set) {
    // Undrawn, the texts are not looked up.
    if (!view) {
        return QueuePlaceholder(Phase::PostTileSettle, Type::UIISetAbilityNameAndDescription);
    }
    const auto text = [&](UIAbilityValueType type) {
        return owner.GetUIAbilityValue(gameBoard.get(), type, slot, set);
    };
    // The texts are looked up now and stored in the draw, so it shows them as they were when
    // queued, even if the owner changes before it runs. `entry` is copied for the same reason: the
    // reference would not outlive the call.
    QueueDraw(Phase::PostTileSettle, Type::UIISetAbilityNameAndDescription,
              [entry, name = text(UIAbilityValueType::Name), description = text(UIAbilityValueType::Description)](
                  BattleView& ui) { ui.UpdateAbilityNameAndDescription(entry, name, description); });
}

void BattleFlow::UpdateAbilityListColors(int team) {
    // This list covers characters only, yet its stamps include the team-ups, so a changed team-up
    // costs one needless walk but never a wrong repeat.
    if (RepeatAbilityListWalk(List::Colors, team, GetNumCharactersInTeam(team))) {
        return;
    }
    const AbilityListWalks::Recording recording(abilityListWalks, List::Colors, team, !view);
    for (int index = 0; index < GetNumCharactersInTeam(team); ++index) {
        const Character* character = GetCharacter(team, index);
        if (!character) {
            continue;
        }
        QueueSetUIAbilityValue(team, index, *character, {UIAbilityValueType::ColorIndex});
        const bool isComplete = ForEachListedAbility(*character, [&](const Ability& ability, int entry) {
            if (const ColorType color = ability.GetColorType(); color != ColorType::Auxiliary) {
                QueueDraw(Phase::PostTileSettle, Type::UIISetAbilityColor,
                          [=](BattleView& ui) { ui.UpdateAbilityColor({team, index, entry, false}, color); });
            }
        });
        if (!isComplete) {
            return;
        }
    }
}

void BattleFlow::UpdateAbilityListCostsAndActiveStatus(int team) {
    // The walk reads action points from these pools only with a view. They are therefore no part
    // of the stamps, and a change in points alone does not stop a repeat.
    const Team& pools = Deref(Rules().GetTeam(team));
    bool repeated = false;  // Taken in line, as for the names.
    [[clang::always_inline]] repeated =
        RepeatAbilityListWalk(List::CostsAndActiveStatus, team, GetNumCharactersInTeam(team));
    if (!repeated) {
        WalkAbilityListCostsAndActiveStatus(team, pools);
    }
}

void BattleFlow::WalkAbilityListCostsAndActiveStatus(int team, const Team& pools) {
    GameModeGameBoard& rules = Rules();
    const AbilityListWalks::Recording recording(abilityListWalks, List::CostsAndActiveStatus, team, !view);
    for (int index = 0; index < GetNumCharactersInTeam(team); ++index) {
        const Character* character = GetCharacter(team, index);
        if (!character) {
            continue;
        }
        QueueSetUIAbilityValue(team, index, *character, {UIAbilityValueType::ChargeCost});
        const bool isComplete = ForEachListedAbility(*character, [&](const Ability& ability, int entry) {
            const ColorType color = ability.GetColorType();
            if (color == ColorType::Auxiliary) {
                return;
            }
            // Without a view the cost stays 0 and the ability inactive. Neither value reaches a
            // placeholder, which holds just a phase and a type, so the lookups are spared.
            const int cost = view ? ability.GetChargeCost() : 0;
            // All of these must hold: the character's status lets it act, this slot can fire, and
            // the pool of the ability's own color covers the cost. At cost 9 with 7 points the
            // entry still shows its cost, but as inactive.
            const bool active = view && character->CanActivateAbilitiesThroughStatus() &&
                                character->IsAbilityFireableThroughStatus(ability.ownerCharAbilitySlot) &&
                                IsPayable(ability.GetActivationType(), cost, pools.GetTeamActionPointsForColor(color));
            QueueAbilityCost({team, index, entry, false}, cost, ability.IsPassivelyActivated(), active);
        });
        if (!isComplete) {
            return;
        }
    }
    const std::vector<TeamUpCharacter*>& teamUps = rules.GetTeamUpCharacters(team);
    for (int index = 0; index < Count(teamUps); ++index) {
        const TeamUpCharacter& teamUp = *teamUps[index];
        const int cost = view ? teamUp.GetAbilityCost() : 0;
        // Team-ups draw on the Auxiliary pool whatever the ability, and one that is used up is
        // inactive however many points there are.
        const bool active =
            view && !teamUp.IsUsedUp() &&
            IsPayable(teamUp.GetAbilityActivationType(), cost, pools.GetTeamActionPointsForColor(ColorType::Auxiliary));
        QueueAbilityCost({team, 0, index, true}, cost, false, active);
    }
}

void BattleFlow::QueueAbilityCost(const AbilityListEntry& entry, int cost, bool passive, bool active) {
    QueueDraw(Phase::PostTileSettle, Type::UIISetAbilityCost,
              [=](BattleView& ui) { ui.UpdateAbilityCost(entry, cost, passive); });
    // Undrawn, the second placeholder would only join the first.
    if (view) {
        QueueDraw(Phase::PostTileSettle, Type::UIISetAbilityActive,
                  [=](BattleView& ui) { ui.UpdateAbilityActive(entry, active); });
    }
}

void BattleFlow::QueueSwitchToActivatedAbility(int team, int character, int abilityNum, bool passive,
                                               bool isEOAbility) {
    QueueDraw(Phase::PreAbilityUse, Type::UIIOnActivateAbility,
              [=](BattleView& ui) { ui.OnActivateAbility(team, character, abilityNum, passive, isEOAbility); });
}

void BattleFlow::QueueSetAuxiliaryAbilityInfo(int team, int index, std::string name, std::string desc, int chargeCost,
                                              ColorType color, std::string charName, std::string charSubName,
                                              int effectiveLevel, bool hasMissionBonus,
                                              std::string missionBonusFrameName, int characterInfoPanelPortraitOffsetX,
                                              int characterInfoPanelPortraitOffsetY) {
    // The strings are moved into one bundle that the draw then copies, so nothing in it refers to
    // the caller's arguments by the time it runs.
    const AuxiliaryAbilityInfo info{std::move(name),
                                    std::move(desc),
                                    chargeCost,
                                    color,
                                    std::move(charName),
                                    std::move(charSubName),
                                    effectiveLevel,
                                    hasMissionBonus,
                                    std::move(missionBonusFrameName),
                                    characterInfoPanelPortraitOffsetX,
                                    characterInfoPanelPortraitOffsetY};
    QueueDraw(Phase::None, Type::UIISetAuxiliaryAbilityInfo,
              [=](BattleView& ui) { ui.SetAuxiliaryAbilityInfo(team, index, info); });
}

void BattleFlow::QueueSetAuxiliaryAbilityDisabled(int team, int index) {
    QueueDraw(Phase::None, Type::UIISetAuxiliaryAbilityDisabled,
              [=](BattleView& ui) { ui.SetAuxiliaryAbilityDisabled(team, index); });
}

}  // namespace tsr
