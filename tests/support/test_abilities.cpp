/*
 * Holds a small stock of abilities written as JSON fragments, and turns it into content files or
 * into a fighter's random ability list. The two outputs meet by name: a list entry's coreData is
 * the name of a file without its extension, so the files must be loaded before a battle uses the
 * list. Fragments are written with single quotes and converted only once the whole text is put
 * together.
 */
#include "support/test_abilities.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/base/checked.h"

namespace tsr {
namespace {

// In these texts ' stands for ".
struct StockAbility {
    std::string name;
    // A comma-separated list of JSON objects without its brackets, which StockAbilityFiles adds.
    std::string effects;
    // Named effect lists, likewise without the outer braces. The empty default gives an empty
    // object.
    std::string sets = {};
    std::string trigger = {};  // The comparator of a passive one.
};

// Doubled braces come out as single ones, and only the inner pair of single braces takes the name
// of the character filter.
std::string Hit(const char* whom) {
    return fmt::format(
        "{{'Type': 'ModifyHealth', 'Char': {{'{}': true}}, 'NegateValue': true, 'HealthValueName': '__Ten__'}}", whom);
}

std::vector<StockAbility> Stock() {
    const std::string strike = Hit("CurrentEnemy");
    const std::string twoTiles =
        "{'IncludeAll': true, 'ChooseNRandom': true, 'ChooseNRandomHowManyValueName': '__Two__'}";
    // Joined with plus signs and not formatted, so the braces here are single, unlike those in the
    // status helper below.
    const auto convert = [&](const char* to) {
        return "{'Type': 'ConvertTilesList', 'TilesToConvert': " + twoTiles +
               ", 'SubtypeValueName': '__Three__', 'DestTileFilter': " + to + "}";
    };
    const auto status = [](const char* whom, const char* type) {
        return fmt::format(
            "{{'Type': 'ApplyStatusType', 'Char': {{'{}': true}}, 'StatusType': '{}', 'TurnsValueName': '__One__'}}",
            whom, type);
    };
    // Where an effect refers to a set by name, the two must agree: flurry's follow-up asks for
    // 'again', and its third field defines 'again'. The entries with a fourth field are the
    // passive ones; they leave the third empty to reach it.
    return {
        {"sweep", Hit("AllEnemies") + ", {'Type': 'EndTurn'}"},
        {"mend", "{'Type': 'ModifyHealth', 'Char': {'AllAllies': true}, 'HealthValueName': '__Five__'}"},
        {"stun", status("AllEnemies", "Stunned")},
        {"leap", status("Self", "Airborne")},
        {"shatter", convert("{'Types': ['None']}")},
        {"whet", convert("{'SubTypes': ['Blade']}")},
        {"poison", convert("{'SubTypes': ['DamageOverTime']}")},
        {"bomb", "{'Type': 'CreateBomb', 'TilesToConvert': " + twoTiles + ", 'BombTurns': 2, 'KeepTileColor': true}",
         "'bomb': [" + strike + "]"},
        {"trap", "{'Type': 'SetTrap', 'TilesToConvert': " + twoTiles + "}", "'enemyTrap': [" + strike + "]"},
        {"flurry", "{'Type': 'AddFollowUp', 'EffectSet': 'again'}", "'again': [" + strike + "]"},
        {"swap", "{'Type': 'MakeTileMatch'}"},
        {"change",
         "{'Type': 'ReplaceCharacters', 'Char': {'Self': true}, 'CharacterIdentifiers': ['foe0'], "
         "'AbsoluteHealthValueName': '__Ten__', 'DelayedReplaceTeams': ['Friendly']}"},
        {"summon",
         "{'Type': 'ClearCharacters'}, {'Type': 'FillCharacters', 'CharacterIdentifiers': ['foe0'], "
         "'AbsoluteHealthValueName': '__One__'}"},
        {"thorns", strike, "", "{'Type': 'GameBoardEventComparatorDamaged', 'Self': true}"},
        {"guard", "{'Type': 'Guard'}", "", "{'Type': 'GameBoardEventComparatorAboutToBeDamaged', 'Allies': true}"},
        {"share", "{'Type': 'RedirectDamage', 'ToCharFilter': {'AllAllies': true}, 'SplitEqually': true}", "",
         "{'Type': 'GameBoardEventComparatorAboutToBeDamaged', 'Self': true}"},
        {"dawn", convert("{'Types': ['Red']}"), "", "{'Type': 'GameBoardEventComparatorTurnStarted'}"},
    };
}

}  // namespace

std::vector<std::pair<std::string, std::string>> StockAbilityFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const StockAbility& ability : Stock()) {
        // Only guard gets true for GuardingEligible. For mend, the effects list holds its one
        // ModifyHealth object and EffectsSet is {}.
        std::string core = fmt::format("{{'GuardingEligible': {}, 'Effects': [{}], 'EffectsSet': {{{}}}}}",
                                       ability.name == "guard", ability.effects, ability.sets);
        // Replaces every single quote, so no text in the stock may contain an apostrophe.
        std::ranges::replace(core, '\'', '"');
        files.emplace_back(ability.name + ".json", core);
    }
    return files;
}

// The draws come in a fixed order: the colour offset, then for each slot the ability and, for an
// active one, its cost. Adding or moving a draw changes what a given seed produces.
std::string RandomAbilities(Random& random) {
    const std::vector<StockAbility> stock = Stock();
    std::array colors = {"White", "Red", "Blue", "Green", "Purple", "Black"};
    // Rotating the list and reading its first three gives three different colours. An offset of 4
    // gives Purple, Black and White.
    std::ranges::rotate(colors, colors.begin() + random.Range(0, Count(colors)));
    std::string list;
    for (int slot = 0; slot < 3; ++slot) {
        // Slots are drawn independently, so a fighter can hold the same ability twice, under
        // different colours.
        const StockAbility& ability = At(stock, random.Range(0, Count(stock)));
        // An ability with a trigger is passive: it gets an activation event in place of a charge
        // cost.
        const std::string use =
            ability.trigger.empty()
                ? fmt::format("'ChargeCost': {}", random.Range(6, 12))
                : "'ActivationType': 'OnGameBoardEvent', 'ActivationEventComparator': " + ability.trigger;
        list += fmt::format("{}{{'Color': '{}', 'MaxUpgradeLevel': 20, 'coreData': '{}', {}}}", slot > 0 ? ", " : "",
                            colors[slot], ability.name, use);
    }
    std::ranges::replace(list, '\'', '"');
    return "\"Abilities\": [" + list + "]";
}

}  // namespace tsr
