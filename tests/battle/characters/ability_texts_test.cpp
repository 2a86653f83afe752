#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>

#include <fmt/format.h>

#include "battle/abilities/ability.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/json/json.h"
#include "support/recording_battle_view.h"
#include "support/shipped_abilities.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

constexpr int kFullAP = 30;

// What an ability's description says, read against its definition and against what it does in a battle.

using engine::Json;

// What an effect does with a named value, by the member that names it.
enum class Role { Damage, Healing, Tiles, Strength, Turns, APGain, APLoss };

struct ValueUse {
    Role role;
    bool conditional = false;
    bool onlySpecialTiles = false;  // A tile list that takes no plain tile.
    bool pattern = false;           // A tile list that adds the tiles around those chosen.
};

bool ListsText(const Json& list, std::string_view text) {
    return std::ranges::any_of(list.Items(), [&](const Json& item) { return item.AsText() == text; });
}

// `under` is the member that holds the node. The effects of a tile that the ability sets act later, and are not looked
// for when it fires.
void FindValueUses(const Json& node, std::string_view under, bool conditional,
                   std::map<std::string, std::vector<ValueUse>>& uses) {
    if (node.IsArray()) {
        for (const Json& item : node.Items()) {
            FindValueUses(item, under, conditional, uses);
        }
        return;
    }
    if (!node.IsObject()) {
        return;
    }
    // Conditions, a count of things on the board, or the player's choice of effects decide whether and how often it
    // acts.
    conditional = conditional || node.Has("Conditions") || node.Has("OneForEvery") || node.Has("EffectsSetChoiceInput");
    const auto use = [&](std::string_view member, ValueUse what) {
        if (const Json* name = node.Find(member)) {
            what.conditional = conditional;
            uses[name->AsText()].push_back(what);
        }
    };
    const bool hurts = node["Type"].IsText() && node["Type"].Text() == "ModifyHealth" && node["NegateValue"].IsBool() &&
                       node["NegateValue"].AsBool();
    use("HealthValueName", {hurts ? Role::Damage : Role::Healing});
    const Json& filter = node["TileTypeFilter"];
    if (under == "TilesToConvert") {
        use("ChooseNRandomHowManyValueName",
            {.role = Role::Tiles,
             .onlySpecialTiles = filter.IsObject() && filter["ExcludingSubTypes"].IsArray() &&
                                 ListsText(filter["ExcludingSubTypes"], "None"),
             .pattern = node.Has("Pattern")});
    }
    const Json& input = node["TileListInput"];
    if (input.IsText() && input.Text().starts_with("Random")) {
        use("NumTileInputsNamedValue", {Role::Tiles});
    }
    use("SubtypeValueName", {Role::Strength});
    use("TurnsValueName", {Role::Turns});
    use("AllyGainValueName", {Role::APGain});
    use("EnemyLossValueName", {Role::APLoss});
    use("DrainValueName", {Role::APLoss});
    for (const auto& member : node.Members()) {
        if (member.key != "EffectsSet") {
            FindValueUses(member.value, member.key, conditional, uses);
        }
    }
}

std::vector<std::string> TokensIn(const std::string& text) {
    static const std::regex token(R"(\$\{(\w+)\})");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

// The figures that a text writes out itself, beside those that it fills in.
std::vector<int> FiguresIn(const std::string& text) {
    static const std::regex figure(R"((\d+))");
    const std::string written = std::regex_replace(text, std::regex(R"(\$\{\w+\})"), "");
    std::vector<int> found;
    for (auto it = std::sregex_iterator(written.begin(), written.end(), figure); it != std::sregex_iterator(); ++it) {
        found.push_back(std::stoi((*it)[1]));
    }
    std::ranges::sort(found);
    return found;
}

// Every number of a definition, fractions also as percentages, and changes by how much they change.
void NumbersIn(const Json& node, std::set<int>& numbers) {
    if (node.IsNumber()) {
        const double number = std::abs(node.AsDouble());
        numbers.insert(static_cast<int>(number));
        numbers.insert(static_cast<int>(std::lround(number * 100)));
    }
    for (const Json& item : node.IsArray() ? node.Items() : std::vector<Json>{}) {
        NumbersIn(item, numbers);
    }
    for (const auto& member : node.IsObject() ? node.Members() : std::vector<engine::JsonMember>{}) {
        NumbersIn(member.value, numbers);
    }
}

bool ReadsValue(const Json& node, std::string_view name) {
    if (node.IsText()) {
        return node.Text() == name;
    }
    return std::ranges::any_of(node.IsArray() ? node.Items() : std::vector<Json>{},
                               [&](const Json& item) { return ReadsValue(item, name); }) ||
           std::ranges::any_of(node.IsObject() ? node.Members() : std::vector<engine::JsonMember>{},
                               [&](const engine::JsonMember& member) { return ReadsValue(member.value, name); });
}

// Figures that a description writes out, which the game's settings hold rather than the ability.
constexpr struct {
    const char* ability;
    const char* setting;
} kFiguresFromSettings[] = {{"Hammerfall", "RuckusMetaCost"}};

// Each description, a team-up's too, in both languages, names only values that its ability's effects read, and writes
// out only figures that its definition holds; the French says the same figures as the English.
TEST(ShippedAbilityTexts, NameWhatTheirAbilitiesHold) {
    const auto english = TextsOf("en");
    const auto french = TextsOf("fr");
    const Json settings = ReadShippedJson(ShippedFolder("settings/game.json"));
    std::vector<std::string> faults;
    for (const ShippedAbility& shipped : ShippedAbilities(kEveryCharacter)) {
        // An ability's own text, and the one that it reads as a team-up where it has one.
        const std::string description = fmt::format("Ability_{}_Desc", shipped.type);
        for (const std::string& key : {description, description + "_TeamUp"}) {
            const auto en = english.find(key);
            const auto fr = french.find(key);
            if (key != description && en == english.end() && fr == french.end()) {
                continue;
            }
            if (en == english.end() || fr == french.end()) {
                faults.push_back(fmt::format("{} {}: no {} in both languages", shipped.character, shipped.type, key));
                continue;
            }
            std::set<int> numbers;
            NumbersIn(shipped.definition, numbers);
            for (const auto& [ability, setting] : kFiguresFromSettings) {
                if (shipped.type == ability) {
                    numbers.insert(settings.At(setting).AsInt());
                }
            }
            // Odds written in words ("three times in four") escape the figures' check: a text gives them as a figure.
            static const std::regex oddsInWords(R"(\b(times? in|fois sur) [a-z]+)");
            for (const std::string* text : {&en->second, &fr->second}) {
                if (std::regex_search(*text, oddsInWords)) {
                    faults.push_back(fmt::format("{} {}: writes its odds in words", shipped.character, shipped.type));
                }
            }
            for (const int figure : FiguresIn(en->second)) {
                if (!numbers.contains(figure)) {
                    faults.push_back(
                        fmt::format("{} {}: says {}, which it does not hold", shipped.character, shipped.type, figure));
                }
            }
            for (const std::string& token : TokensIn(en->second)) {
                if (!ReadsValue(shipped.definition["core"], token)) {
                    faults.push_back(
                        fmt::format("{} {}: shows {}, which no effect reads", shipped.character, shipped.type, token));
                }
            }
            auto enTokens = TokensIn(en->second);
            auto frTokens = TokensIn(fr->second);
            std::ranges::sort(enTokens);
            std::ranges::sort(frTokens);
            if (enTokens != frTokens || FiguresIn(en->second) != FiguresIn(fr->second)) {
                faults.push_back(fmt::format("{} {}: the French says other figures", shipped.character, shipped.type));
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
}

// What the panel of a special tile fills in, in either language.
std::vector<std::string> PanelTokensIn(const std::string& text) {
    static const std::regex token(R"(\$\{\w+\}|%[A-Za-z]+)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    std::ranges::sort(found);
    return found;
}

// The French panel of each kind of special tile tells the same figures as the English one.
TEST(ShippedTilePanels, SayTheSameInBothLanguages) {
    const auto english = TextsOf("en");
    const auto french = TextsOf("fr");
    std::vector<std::string> faults;
    for (const auto& [key, text] : english) {
        if (!key.starts_with("TileSubTypeDesc_")) {
            continue;
        }
        const auto translated = french.find(key);
        if (translated == french.end() || PanelTokensIn(translated->second) != PanelTokensIn(text)) {
            faults.push_back(key);
        }
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

void ListsThatOfferEveryCell(const Json& node, std::string_view where, std::vector<std::string>& found) {
    if (node.IsObject() && node.Has("IncludeAll") && node["IncludeAll"].AsBool() && node.Has("TileTypeFilter")) {
        found.push_back(std::string(where));
    }
    for (const Json& item : node.IsArray() ? node.Items() : std::vector<Json>{}) {
        ListsThatOfferEveryCell(item, where, found);
    }
    for (const auto& member : node.IsObject() ? node.Members() : std::vector<engine::JsonMember>{}) {
        ListsThatOfferEveryCell(member.value, where, found);
    }
}

// A tile list that offers every cell of the board takes special tiles and plain ones alike, whatever its filter says:
// a list that is to choose among some tiles names them by its filter alone.
TEST(ShippedTileLists, ChooseOnlyAmongTheTilesThatTheirFilterTakes) {
    std::vector<std::string> found;
    for (const char* folder : {"heroes", "foes", "supports", "hazards"}) {
        for (const auto& file : FilesIn(ShippedFolder("characters/definitions") / folder)) {
            ListsThatOfferEveryCell(ReadShippedJson(file), file.stem().string(), found);
        }
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

// What one firing did, as the board's screen was told and as the teams stand.
struct DescribedFiring {
    std::vector<int> damage;          // Each blow, and the health that each character lost.
    std::vector<int> healing;         // What each character gained, in health and in its maximum.
    std::set<std::string> tiles;      // Changed by the ability, before anything fell.
    std::vector<int> statusTurns;     // Of each character with a status.
    std::vector<int> apGained;        // For each colour of the ability's team.
    std::vector<int> apLost;          // For each colour of the other team.
    std::vector<std::string> panels;  // What the tile panel says of each special tile.
};

std::vector<std::pair<int, int>> Everyone(TestBattle& battle) {
    std::vector<std::pair<int, int>> found;
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        const int size = static_cast<int>(Deref(battle.Rules().GetTeam(team)).GetCharacters().size());
        for (int slot = 0; slot < size; ++slot) {
            if (battle.Rules().GetCharacter(team, slot)) {
                found.emplace_back(team, slot);
            }
        }
    }
    return found;
}

DescribedFiring Fire(TestBattle& battle, RecordingBattleView& view, int slot) {
    const Ability& ability = *battle.Hero().GetAbility(slot);
    // Strong enough for any blow, and wounded, so that a heal shows in full; full of the other team's AP, so that a
    // loss shows in full.
    constexpr int kHealth = 10000;
    for (const auto& [team, index] : Everyone(battle)) {
        Character& character = Deref(battle.Rules().GetCharacter(team, index));
        character.ModifyHealthMax(kHealth - character.GetHealthMax(), kHealth - character.GetHealthMin());
        character.SetNewRegularHealth(kHealth / 2);
    }
    for (const ColorType color : ColorTypeC::kAPColors) {
        battle.SetAP(color, 0);
        battle.SetAP(color, kFullAP, kEnemyTeam);
    }
    battle.SetAP(ability.GetColorType(), kFullAP);
    std::map<std::pair<int, int>, std::pair<int, int>> health;
    for (const auto& [team, index] : Everyone(battle)) {
        const Character& character = Deref(battle.Rules().GetCharacter(team, index));
        health[{team, index}] = {character.GetTempTotalHealth(), character.GetHealthMax()};
    }
    std::vector<int> ownAP, otherAP;
    for (const ColorType color : ColorTypeC::kAPColors) {
        ownAP.push_back(battle.AP(color));
        otherAP.push_back(battle.AP(color, kEnemyTeam));
    }
    view.calls.clear();
    view.tiles.calls.clear();
    battle.Flow().TryActivateHeroAbility(0, slot);
    battle.RunUntilIdle();
    battle.AnswerAbilityInput();

    DescribedFiring firing;
    for (const std::string& call : view.Calls("DisplayDamage")) {
        int team = 0, index = 0, before = 0, after = 0;
        std::istringstream(call.substr(call.find(' '))) >> team >> index >> before >> after;
        firing.damage.push_back(after);
    }
    // The ability's own change to the board is the first run of conversions, or of clearances, before anything falls:
    // the matches that it leads to clear tiles after it.
    std::string kind;
    for (const std::string& call : view.tiles.calls) {
        const std::string name = call.substr(0, call.find(' '));
        if (name == "ConvertTile" || name == "ClearTile") {
            if (!kind.empty() && name != kind) {
                break;
            }
            kind = name;
            firing.tiles.insert(call.substr(call.find(' ') + 1));
        } else if (name == "QueueDropTile") {
            break;
        }
    }
    for (const auto& [team, index] : Everyone(battle)) {
        const Character& character = Deref(battle.Rules().GetCharacter(team, index));
        const auto [min, max] = health[{team, index}];
        const int change = character.GetTempTotalHealth() - min;
        (change < 0 ? firing.damage : firing.healing).push_back(std::abs(change));
        firing.healing.push_back(character.GetHealthMax() - max);
        if (character.GetStatusDurationTurns() > 0) {
            firing.statusTurns.push_back(character.GetStatusDurationTurns());
        }
    }
    for (int i = 0; const ColorType color : ColorTypeC::kAPColors) {
        firing.apGained.push_back(battle.AP(color) - At(ownAP, i));
        firing.apLost.push_back(At(otherAP, i) - battle.AP(color, kEnemyTeam));
        ++i;
    }
    for (const TileLocation loc : battle.Rules().GetBoard().Locations()) {
        const GameBoardTile& tile = battle.Tile(loc);
        if (!tile.GetSubTypes().HasSubType(TileSubType::None)) {
            firing.panels.push_back(
                fmt::format("{} {}", EnumName(tile.GetPrimarySubType()), battle.Flow().MakeTileDescString(tile)));
        }
    }
    return firing;
}

bool Holds(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

// What the firing should have shown of a value that the description names, or empty when it did.
std::string Disagreement(const ValueUse& use, int value, const DescribedFiring& firing) {
    switch (use.role) {
        case Role::Damage: return Holds(firing.damage, value) ? "" : fmt::format("no blow of {}", value);
        case Role::Healing: return Holds(firing.healing, value) ? "" : fmt::format("no heal of {}", value);
        case Role::Tiles: {
            // The board starts with no special tile.
            const int expected = use.onlySpecialTiles ? 0 : value;
            const int changed = static_cast<int>(firing.tiles.size());
            return changed == expected || (use.pattern && changed > expected)
                       ? ""
                       : fmt::format("{} tiles changed, not {}", changed, expected);
        }
        case Role::Strength:
            return std::ranges::any_of(firing.panels,
                                       [&](const std::string& panel) {
                                           return std::regex_search(panel, std::regex(fmt::format(R"(\b{}\b)", value)));
                                       })
                       ? ""
                       : fmt::format("no tile panel says {}", value);
        case Role::Turns: return Holds(firing.statusTurns, value) ? "" : fmt::format("no status of {} turns", value);
        case Role::APGain:
            return std::ranges::any_of(firing.apGained, [&](int gain) { return gain >= value; })
                       ? ""
                       : fmt::format("no gain of {} AP", value);
        case Role::APLoss:
            return std::ranges::any_of(firing.apLost, [&](int loss) { return loss >= value; })
                       ? ""
                       : fmt::format("no loss of {} AP", value);
    }
    return "";
}

class ShippedAbilityFired : public testing::TestWithParam<int> {};

// Each ability, fired by its owner at the front of a team against two foes, does what the numbers of its description
// say, and every special tile then on the board has a panel that says what it is.
TEST_P(ShippedAbilityFired, DoesWhatItsDescriptionSays) {
    const ShippedAbility shipped = At(ShippedAbilities(), GetParam());
    SCOPED_TRACE(fmt::format("{} {}", shipped.character, shipped.type));
    std::map<std::string, std::vector<ValueUse>> uses;
    FindValueUses(shipped.definition["core"], "core", false, uses);
    const std::string description = TextsOf("en")[fmt::format("Ability_{}_Desc", shipped.type)];

    RecordingBattleView view;
    TestBattle battle({.heroes = {{shipped.character}, {"Brannoch"}, {"Ilyra"}},
                       .foes = {{"Gloomling"}, {"ShardThief"}},
                       .shipped = true,
                       .start = false});
    view.tiles.flow = &battle.Flow();
    battle.DrawOn(&view);
    battle.Start();
    const NoMatchDamage noMatchDamage;
    int slot = 0;
    while (
        slot < battle.Hero().GetNumAbilities() &&
        (!battle.Hero().GetAbility(slot) || battle.Hero().GetAbility(slot)->GetName() != "Ability_" + shipped.type)) {
        ++slot;
    }
    if (slot == battle.Hero().GetNumAbilities() || battle.Hero().GetAbility(slot)->IsPassivelyActivated()) {
        GTEST_SKIP() << "not in play at the start of a battle";
    }
    const Ability& ability = *battle.Hero().GetAbility(slot);
    const DescribedFiring firing = Fire(battle, view, slot);

    std::vector<std::string> faults;
    for (const std::string& name : TokensIn(description)) {
        const auto found = uses.find(name);
        if (found == uses.end()) {
            continue;
        }
        const auto use = std::ranges::find_if(found->second, [](const ValueUse& each) { return !each.conditional; });
        if (use == found->second.end()) {
            continue;
        }
        const int value = ability.IntValue(&battle.Rules(), HString(name)).value_or(0);
        if (std::string fault = Disagreement(*use, value, firing); !fault.empty()) {
            faults.push_back(fmt::format("${{{}}}: {}", name, fault));
        }
    }
    for (const std::string& panel : firing.panels) {
        if (panel.find("${") != std::string::npos || std::regex_search(panel, std::regex("%[A-Za-z]"))) {
            faults.push_back("a tile panel reads " + panel);
        }
    }
    EXPECT_TRUE(faults.empty()) << description << "\n"
                                << fmt::format("{}\nlost {}, gained {}", fmt::join(faults, "\n"),
                                               fmt::join(firing.damage, " "), fmt::join(firing.healing, " "));
    battle.Flow().Dispose();
}

INSTANTIATE_TEST_SUITE_P(All, ShippedAbilityFired, testing::Range(0, static_cast<int>(ShippedAbilities().size())),
                         [](const auto& info) {
                             const ShippedAbility shipped = At(ShippedAbilities(), info.param);
                             return shipped.character + "_" + shipped.type;
                         });

}  // namespace
}  // namespace tsr
