/*
 * Sets up a small battle in which one ability can be fired by itself and its result code read. The
 * ability reaches its core data and levels through pointers to the members beside it, so a test
 * that assigns new content to those members changes what the next activation does.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_events.h"
#include "battle/characters/character.h"
#include "engine/json/serializer.h"
#include "support/test_battle.h"

namespace tsr {

// A red ability in the hands of the first of two heroes, who face two foes.
struct AbilityRig {
    static constexpr int kSpareSlot = 2;
    // Its own ability, in slot 0, is a blue one with a second set.
    static constexpr const char* kHero = R"("CharacterCategories": ["Hero"],
        "UseAbilitySets": true, "AbilitySlots": [{"Color": "Blue", "AbilityIDs": [0], "AbilitySetUpgradeIDs": [1]}],
        "Abilities": [
            {"Color": "Blue", "core": {"EffectsSet": {"jab": [
                {"Type": "ModifyHealth", "Char": {"CurrentEnemy": true}, "HealthValueName": "__NegTen__"}]}}},
            {"Color": "Blue", "AbilitySet": 1, "core": {}}])";

    template <class T>
    static T Read(const std::string& json) {
        // A misspelled member in a test's JSON is refused, where it could otherwise go unnoticed.
        return FromJsonText<T>(json, {.refuseUnknownKeys = true});
    }

    AbilityRig() {
        data.color = ColorType::Red;
        data.coreData = &core;
        data.levelData = &levels;
        ability.SetOwner(&battle.Hero(), kSpareSlot);
        ability.SetXPLevel(1);
        ability.SetUpgradeLevel(1);
    }

    AbilityActivationResult Fire(const PlayerInputData* input = nullptr) {
        return ability.TryActivate(input, board, event).code;
    }

    // Five columns by four rows, the first row being y 0. Tests count on its colors: four red,
    // three purple and five green among twenty tiles.
    TestBattle battle{{.board = "RRBGW/GPRBG/WBGPW/PGWRB",
                       .heroes = {{.id = "hero", .members = kHero}, {"friend"}},
                       .foes = {{.id = "foe", .members = R"("CharacterCategories": ["Villain"])"}, {"minion"}}}};
    GameModeGameBoard* board = &battle.Rules();
    GameBoardEventPtr event = std::make_shared<GameBoardEventAbilityTriggered>();
    AbilityCoreData core;
    AbilityLevelData levels;
    AbilityBaseData data;
    // Must stay below battle, board and data, since members are built in the order of declaration
    // and this one uses them.
    Ability ability{data, board};
};

}  // namespace tsr
