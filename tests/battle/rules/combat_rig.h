/*
 * Sets up a battle of two teams and lets a test strike characters, plant special tiles and start
 * owner effects without having to make matches for them. The helpers work on the battle's live
 * rules, so their results mix with whatever the test does on the board. The rig holds pointers and
 * references into itself and must stay where it was built.
 */
#pragma once

#include <fmt/format.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/health/health_change.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "support/test_battle.h"

namespace tsr {

// Three against three, each with 1000 health and no match damage to speak of, and ways to act on them directly.
struct CombatRig {
    static TestBattleSetUp Teams() {
        // Only someone with an ability can own an effect.
        return {.heroes = {{"hero0", 1000, 1, {}, RedAbility("idle", 30)}, {"hero1", 1000, 1}, {"hero2", 1000, 1}},
                .foes = {{"foe0", 1000, 1}, {"foe1", 1000, 1}, {"foe2", 1000, 1}}};
    }

    // Gives one member of a JSON object, without the braces around it. Doubled braces come out of
    // the formatting as single ones.
    static std::string RedAbility(const char* core, int cost) {
        return fmt::format(
            R"("Abilities": [{{"Color": "Red", "ChargeCost": {}, "MaxUpgradeLevel": 20, "coreData": "{}"}}])", cost,
            core);
    }

    explicit CombatRig(const TestBattleSetUp& setUp = Teams()) : battle(setUp) {
        definition.coreData = &core;
        definition.levelData = &levels;
        spare.SetOwner(&battle.Hero(), 0);
    }

    // The change keeps to the given base amount; the target is also entered as the initial one.
    static HealthChangePtr Change(HealthChangeType type, const Character& source, const Character& target, int amount) {
        auto change = std::make_shared<HealthChange>(type);
        change->SetSourceCharacter(&source);
        change->SetTargetCharacter(&target);
        change->SetInitialTargetCharacter(&target);
        change->baseChangeAmount = amount;
        return change;
    }

    // The blow comes from the other side: from the hero for an AI character, otherwise from the
    // foe.
    HealthChangePtr Blow(const Character& target, int amount) {
        const Character& source = target.IsAICharacter() ? battle.Hero() : battle.Foe();
        return Change(HealthChangeType::Damage, source, target, amount);
    }

    void Hit(const Character& target, int amount) { rules.DamageCharacter(Blow(target, amount), nullptr, nullptr); }

    void DownTeam(int team) {
        // Walks a copy of the list, so that characters going down cannot disturb the loop. The
        // 1000 is the full health from Teams(); a set-up with more health needs more.
        for (const Character* character : std::vector(rules.ListRegularCharacters(team))) {
            Hit(*character, 1000);
        }
    }

    std::vector<int> Health(int team) const {
        std::vector<int> health;
        for (const Character* character : rules.ListRegularCharacters(team)) {
            health.push_back(character->GetHealthMin());
        }
        return health;
    }

    // The player gives up the move, and the enemy has its turn.
    void Pass() {
        rules.HandleEndPlayerTurn(nullptr, nullptr);
        battle.RunUntilIdle();
    }

    GameBoardTile& Plant(TileLocation loc, TileSubType subType, const Character& owner, int value = 0) {
        GameBoardTile& tile = battle.Tile(loc);
        tile.SetSubType(subType);
        tile.SetOwner(owner.GetTeamIndex(), false, false, owner.GetAbsoluteIndex());
        tile.subtypeValue = value;
        return tile;
    }

    // Puts an owner effect of the first hero's into play, on no tile. Its definition can still be changed.
    TileCharacterEffectData& Grant(TileCharacterEffectType type, const Character& affected, auto value) {
        TileCharacterEffectData& data = effectData.emplace_back();
        data.effectType = type;
        // The size already counts the new entry, so the names run value1, value2 and so on, and no
        // effect overwrites another's value.
        data.valueName = HString::Create("value" + std::to_string(effectData.size()));
        // Stored both as a whole number and as a float, so that the effect finds it whichever way
        // it reads it.
        battle.Hero().GetStoredVariables()->OverwriteInt(data.valueName, value);
        battle.Hero().GetStoredVariables()->OverwriteFloat(data.valueName, static_cast<float>(value));
        granted = std::make_shared<TileCharacterEffect>(&rules, &spare, &data, TileLocation::CreateInvalid());
        data.affectedChars = std::make_shared<AbilityEffectInputCharacter>();
        // Names the affected character directly instead of having it worked out from the
        // definition.
        granted->affectedCharsAbsoluteIndices = {affected.GetAbsoluteIndex()};
        rules.AddCurrentOwnerEffect(granted);
        return data;
    }

    // Declared before the battle, so that the content exists when the battle is built and outlives
    // it.
    TestContent idleCore{{{"idle.json", "{}"}}};
    TestBattle battle;
    // Has to follow the battle, which it refers to, and precede the ability that takes its
    // address.
    GameModeGameBoard& rules = battle.Rules();
    AbilityCoreData core;
    AbilityLevelData levels;
    AbilityBaseData definition;
    Ability spare{definition, &rules};
    // A deque, because adding at its end leaves earlier entries in place: effects and tests hold
    // on to their addresses.
    std::deque<TileCharacterEffectData> effectData;
    OwnerEffectPtr granted;  // The latest.
};

}  // namespace tsr
