#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/battle_type.h"
#include "content/records/color_type.h"
#include "content/records/script_events.h"
#include "content/records/team_up_token.h"
#include "core/events/event_dispatcher.h"
#include "core/math/math_utils.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hazard_character_data.h"
#include "heroes/progress/support_progress_data.h"
#include "heroes/status_type.h"
#include "save/game_state_data.h"
#include "support/recording_battle_view.h"
#include "support/shipped_abilities.h"
#include "support/test_battle.h"
#include "support/test_grid.h"

namespace tsr {
namespace {

// Every ability of the game's characters, fired in a battle as its side fires it (the player with the inputs that it
// asks, the foes as their AI chooses, a support or a hazard as the board's events wake it, a hero's ability lent as a
// team-up), and what its text promises read against what the battle did.
//
// A promise is written in the words of its text, each claim a word:
//   hit:W:V       W loses V health: front (the one in front of the other side), each (each of the other side), one (one
//                 of the other side, and nobody else there), total (the other side between them), self
//   heal:W:V      W gains V health: self, team (each of the caster's side), one (one of its side, and nobody else)
//   raise:team:V  the maximum health of each of the caster's side grows by V
//   gain:C:V      the caster's side gains V AP: in each colour, in all but the colour that paid (others), in each
//                 colour of the tiles that it destroyed (destroyed), or in the colour named
//   take:C:V      the other side loses V AP: of each colour, or of its fullest colour and of no other (fullest)
//   clear:N       the ability destroys N tiles at once: a value, row (a row of the board), block (the tile chosen and
//                 those around it) or colour (every tile of the colour of the tile chosen)
//   turn:N        N tiles change at once
//   make:K:N[:V]  N tiles of kind K stand on the board for the caster's side, each of strength V
//   stun:front:V  the one in front of the other side is stunned for V turns
//   shields:V     the other side's next blow at the one in front of the caster's side lands V lighter
//   blades:V      the caster's side's next blow at the one in front of the other side lands V heavier
//   status:S      the caster stands in status S
//   strength:V    the caster's matches of the colours its ability names hit V harder for each tile
//   becomes:A     the slot then holds ability A
//   guard         the next blow that the other side aims at one of the caster's allies lands on the caster instead
//   redirect      the next blow that the other side aims at the caster is shared out among its allies
//   hide:V        the next blow that the other side aims at the caster lands V lighter
//                 (these three come last: each is shown in a battle of its own, played on as the foes play)
//   fires         one teammate fires one of its own abilities
//   board         the board is laid out anew
//   ends          the player's turn ends with it
//   then:X:W:V    as hit or heal (X), what a tile that it set does as the turns go by with nobody moving
//   wins:V        the V-th match of the ability's colour by the player wins the battle
// V is a figure, one of the ability's values, a colour's tiles on the board as it fires (GreenTiles), the caster's
// match damage in a colour (GreenDamage) or its side's AP of a colour then (BlueAP), or sums of products of those
// (Damage+Ink*BlueAP); a trailing + reads "at least".
struct Promise {
    const char* ability;  // Character/Type.
    const char* says;
};

constexpr Promise kPromises[] = {
    {"Aurelle/Prism", "turn:Tiles"},
    {"Aurelle/RoyalDecree", "clear:colour"},
    {"Aurelle/Radiance", "hit:front:Damage+"},
    {"Brannoch/Hammerfall", "hit:front:Damage"},
    {"Brannoch/ShieldWall", "make:Shield:Tiles:Strength shields:Strength*Tiles"},
    {"Brannoch/StandFast", "heal:self:Healing stun:front:Turns"},
    {"Brannoch_2/Hammerfall", "hit:front:Damage"},
    {"Brannoch_2/ShieldWall", "make:Shield:Tiles:Strength shields:Strength*Tiles"},
    {"Brannoch_2/Stoneblood", "heal:self:Healing stun:front:Turns becomes:Rockfall"},
    {"Brannoch_2/Rockfall", "hit:front:Damage becomes:Stoneblood"},
    {"Haldric/RecklessSwing", "hit:front:Damage+PerRed*RedTiles hit:self:Recoil"},
    {"Haldric/Whetstone", "make:Blade:Tiles:Strength blades:Strength*Tiles"},
    {"Haldric/BattleFury", "strength:Strength"},
    {"Ilyra/PiercingShot", "clear:row"},
    {"Ilyra/ArrowRain", "hit:each:Damage"},
    {"Ilyra/MarkedPrey", "hit:one:Damage"},
    {"Kessa/Wildfire", "hit:each:Damage clear:Tiles"},
    {"Kessa/Kindle", "turn:Tiles"},
    {"Kessa/SparkShower", "hit:total:Damage*Sparks"},
    {"Maelis/RisingTide", "turn:Tiles"},
    {"Maelis/Undertow", "board"},
    {"Maelis/SpringRain", "heal:one:Healing"},
    {"Oswin/LanternLight", "make:Repeater:Tiles then:heal:team:Healing+"},
    {"Oswin/CleansingFlame", "hit:front:Damage"},
    {"Oswin/SecondDawn", "raise:team:Healing"},
    {"Pim/Fizzbomb", "make:Countdown:Tiles then:hit:each:Damage"},
    {"Pim/PowderKeg", "clear:block gain:destroyed:Sparks+"},
    {"Pim/Overcharge", "make:Charged:Tiles"},
    {"Quill/Footnote", "gain:others:Points"},
    {"Quill/RevisedEdition", "board hit:front:Damage+Ink*BlueAP"},
    {"Quill/BorrowedSpell", "fires"},
    {"Rowan/WildGrowth", "hit:front:GreenDamage*GreenTiles"},
    {"Rowan/GiftOfTheGrove", "gain:Green:Points"},
    {"Rowan/BrambleBind", "stun:front:Turns hit:front:Thorns"},
    {"Sabeth/Siphon", "hit:front:Damage heal:self:Healing"},
    {"Sabeth/RavensErrand", "make:Target:Tiles"},
    {"Sabeth/WitheringHex", "take:each:Points ends"},
    {"Vesper/Snare", "make:Trap:Tiles"},
    {"Vesper/Nightshade", "make:DamageOverTime:Tiles:Strength then:hit:front:Strength*Tiles"},
    {"Vesper/Pickpocket", "take:fullest:Points make:Invisible:Tiles status:Invisible"},
    {"Ashfang/SavageBite", "hit:front:Damage make:Blade:Tiles:Strength blades:Strength*Tiles"},
    {"Gloomling/Nip", "hit:front:Damage"},
    {"Greyveil/GreyRite", "make:Countdown:Tiles then:hit:each:Damage"},
    {"Greyveil/DullComfort", "heal:team:Healing"},
    {"Morvane/Unmaking", "hit:each:Damage"},
    {"Morvane/CrownOfAsh", "make:Repeater:Tiles then:hit:front:Damage"},
    {"Morvane/DrainTheWorld", "take:each:FumbledPoints+"},
    {"Rattleguard/CloseRanks", "heal:self:Mend make:Shield:Tiles:Strength guard"},
    {"Rattleguard/RustyThrust", "hit:front:Damage make:Web:Tiles"},
    {"Rubblehulk/Landslide", "hit:front:Damage stun:front:Turns clear:Tiles hide:Hardness"},
    {"ShardThief/Cutpurse", "hit:front:Damage take:fullest:Points redirect"},
    {"Sporeback/SporeCloud", "make:Minion:Tiles:Strength then:hit:front:Strength*Tiles"},
    {"Sporeback/Upheaval", "board"},
    {"WailingWisp/GraveChill", "turn:Tiles hit:each:Damage"},
    {"WailingWisp/DrownedHall", "board"},
    {"EmberStandard/EmberCharge", "hit:front:Damage"},
    {"EmberStandard/EmberAsh", "hit:front:Damage"},
    {"MasonsHammer/MasonsBlow", "hit:front:Damage"},
    {"MasonsHammerTempered/MasonsBlow", "hit:front:Damage"},
    {"MasonsHammerTempered/MasonsAftershock", "hit:front:Damage"},
    {"SeersLens/SeersGlare", "hit:front:Damage"},
    {"SeersLens/SeersCalm", "heal:self:Heal"},
    {"TideCharm/TideMend", "heal:self:Heal"},
    {"WanderersCompass/CompassTrail", "heal:self:Heal"},
    {"WayfarersLantern/LanternGlow", "heal:self:Heal"},
    {"LanternLocks/LanternLocks", "wins:Lanterns"},
};

enum class Way { Hero, TeamUp, Foe, Support, Hazard };

constexpr int kMostMatches = 12;
constexpr int kTurnsPlayedOn = 4;

struct Firing {
    ShippedAbility shipped;
    Way way;
    std::string Name() const { return shipped.character + "_" + shipped.type + (way == Way::TeamUp ? "_TeamUp" : ""); }
};

std::vector<Firing> EveryRun() {
    std::vector<Firing> runs;
    for (const ShippedAbility& shipped : ShippedAbilities(kEveryCharacter)) {
        const std::string& folder = shipped.folder;
        const Way way = folder == "heroes"     ? Way::Hero
                        : folder == "foes"     ? Way::Foe
                        : folder == "supports" ? Way::Support
                                               : Way::Hazard;
        runs.push_back({shipped, way});
        const engine::Json& eligible = shipped.definition["core"]["TeamUpEligible"];
        if (way == Way::Hero && eligible.IsBool() && eligible.AsBool()) {
            runs.push_back({shipped, Way::TeamUp});
        }
    }
    return runs;
}

const char* PromiseOf(const ShippedAbility& shipped) {
    const std::string key = shipped.character + "/" + shipped.type;
    for (const Promise& promise : kPromises) {
        if (key == promise.ability) {
            return promise.says;
        }
    }
    return nullptr;
}

ColorType ReadColor(std::string_view name) {
    return ParseEnum<ColorType>(name).value_or(ColorType::None);
}

std::vector<std::string> Split(std::string_view text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in{std::string(text)};
    while (std::getline(in, part, by)) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// Foes that make no swaps of their own, for a test.
class FoesHold {
public:
    explicit FoesHold(const std::vector<std::string>& foes) {
        for (const std::string& foe : foes) {
            CharacterBaseData& definition = Deref(CharacterManager::GetData(foe));
            held.emplace_back(&definition, std::exchange(definition.canSwapTiles, false));
        }
    }
    ~FoesHold() {
        for (const auto& [definition, could] : held) {
            definition->canSwapTiles = could;
        }
    }
    FoesHold(const FoesHold&) = delete;
    FoesHold& operator=(const FoesHold&) = delete;

private:
    std::vector<std::pair<CharacterBaseData*, bool>> held;
};

// Where the characters stand, as one moment of the battle.
struct Moment {
    std::map<const Character*, int> health, maximum, strength;
    std::array<std::map<ColorType, int>, 2> ap;
    std::string board;
    std::map<std::string, std::vector<std::pair<int, int>>> special;  // Owner and strength, by kind.
    std::vector<Character*> sides[2];
};

Moment Take(TestBattle& battle, const std::set<ColorType>& strengthColors) {
    Moment moment;
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        moment.sides[team] = battle.Rules().ListRegularCharacters(team);
        for (const Character* character : moment.sides[team]) {
            moment.health[character] = character->GetTempTotalHealth();
            moment.maximum[character] = character->GetHealthMax();
            for (const ColorType color : strengthColors) {
                moment.strength[character] += character->GetModifiedColorStrength(color);
            }
        }
        for (const ColorType color : ColorTypeC::kAPColors) {
            moment.ap[team][color] = battle.AP(color, team);
        }
    }
    moment.board = battle.Board();
    for (const TileLocation loc : battle.Rules().GetBoard().Locations()) {
        const GameBoardTile& tile = battle.Tile(loc);
        moment.special[EnumName(tile.GetPrimarySubType())].emplace_back(tile.GetOwnerTeamIndex(), tile.subtypeValue);
    }
    return moment;
}

// A board with no match on it, on which the player's swap of (2,1) and (2,0) makes one of `color` along the top row,
// and the tiles that fall into its place make none.
std::string BoardWithOneMatch(ColorType color) {
    const std::string cycle = "WRBGPK";
    const char letter = At(kTileLetters, static_cast<int>(ColorTypeExtension::GetBasicTileTypeForColor(color)));
    std::vector<std::string> rows;
    for (int row = 0; row < 6; ++row) {
        std::string line;
        for (int col = 0; col < 6; ++col) {
            line += cycle[(col + 2 * row) % 6];
        }
        rows.push_back(line);
    }
    // Away from any other tile of the colour; the tile that the swap takes down matches nothing where it lands.
    rows[0][0] = rows[0][1] = rows[1][2] = letter;
    for (const char other : cycle) {
        if (rows[0][2] == letter || rows[0][2] == rows[1][1] || rows[0][2] == rows[1][3] || rows[0][2] == rows[2][2]) {
            rows[0][2] = other;
        }
    }
    std::string board;
    for (const std::string& line : rows) {
        board += (board.empty() ? "" : "/") + line;
    }
    return board;
}

// The first hero, in the order of their files, of the kind that a support asks to be carried by.
std::string CarrierOf(const std::string& support) {
    const engine::Json definition =
        ReadShippedJson(ShippedFolder("characters/definitions/supports") / (support + ".json"));
    const engine::Json& kind = definition["RequiredSupportedCharacterCategory"];
    for (const auto& file : FilesIn(ShippedFolder("characters/definitions/heroes"))) {
        const engine::Json hero = ReadShippedJson(file);
        const engine::Json& categories = hero["CharacterCategories"];
        const auto isOfKind = [&](const engine::Json& each) { return each.AsText() == kind.AsText(); };
        if (!kind.IsText() || (categories.IsArray() && std::ranges::any_of(categories.Items(), isOfKind))) {
            return file.stem().string();
        }
    }
    return {};
}

// Each run's teams: the caster's own side and the other.
TestBattleSetUp TeamsFor(const Firing& run, bool behind) {
    TestBattleSetUp setUp{.shipped = true, .start = false};
    switch (run.way) {
        case Way::Hero:
            setUp.heroes = {{run.shipped.character}, {"Brannoch"}, {"Ilyra"}};
            setUp.foes = {{"Gloomling"}, {"ShardThief"}};
            break;
        case Way::Foe:
            setUp.heroes = {{"Brannoch"}, {"Ilyra"}, {"Haldric"}};
            setUp.foes = behind ? std::vector<TestFighter>{{"Gloomling"}, {run.shipped.character}}
                                : std::vector<TestFighter>{{run.shipped.character}, {"Gloomling"}};
            break;
        case Way::TeamUp:
            setUp.heroes = {{"Maelis"}, {"Brannoch"}};
            setUp.foes = {{"Gloomling"}, {"ShardThief"}};
            break;
        case Way::Support:
            setUp.heroes = {{CarrierOf(run.shipped.character)}, {"Haldric"}};
            setUp.foes = {{"Gloomling"}, {"ShardThief"}};
            break;
        case Way::Hazard:
            setUp.heroes = {{"Brannoch"}, {"Ilyra"}};
            setUp.foes = {{"Gloomling"}, {"ShardThief"}};
            break;
    }
    return setUp;
}

class AbilityPromise : public testing::TestWithParam<int> {};

// Wounded and strong enough for any blow, so that a heal shows in full, with no AP but the cost of the ability, so that
// a gain shows in full below the pools' top: the other side full, so that a loss shows in full, unless it is to take a
// turn of its own first.
void Ready(TestBattle& battle, int casterTeam, ColorType paying, int cost, bool otherSideFull) {
    constexpr int kHealth = 10000;
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        for (Character* character : battle.Rules().ListRegularCharacters(team)) {
            character->ModifyHealthMax(kHealth - character->GetHealthMax(), kHealth - character->GetHealthMin());
            character->SetNewRegularHealth(kHealth / 2);
        }
    }
    for (const ColorType color : ColorTypeC::kAPColors) {
        battle.SetAP(color, 0, casterTeam);
        battle.SetAP(color, otherSideFull ? 30 : 0, GameModeGameBoard::GetOpposingTeam(casterTeam));
    }
    battle.SetAP(paying, cost, casterTeam);
}

// The tiles of the first run of one kind of change on the board, before anything falls.
std::set<std::string> FirstRun(const std::vector<std::string>& calls, std::string_view kind) {
    std::set<std::string> tiles;
    bool started = false;
    for (const std::string& call : calls) {
        const std::string name = call.substr(0, call.find(' '));
        if (name == kind) {
            started = true;
            tiles.insert(call.substr(call.find(' ') + 1));
        } else if (started && (name == "QueueDropTile" || name == "ClearTile" || name == "ConvertTile")) {
            break;
        }
    }
    return tiles;
}

// Who fired what, as each banner showed it: team, slot, whether a team-up, the ability's name.
std::vector<std::string> BannersOn(const RecordingBattleView& view) {
    std::vector<std::string> shown;
    for (const AbilityActivatedBanner& banner : view.banners) {
        shown.push_back(fmt::format("{} {} {} {}", banner.team, banner.character, banner.teamUp, banner.abilityName));
    }
    return shown;
}

// Each blow that the screen was shown, by whom it struck.
std::map<const Character*, std::vector<int>> BlowsOn(const RecordingBattleView& view, const GameModeGameBoard& rules) {
    std::map<const Character*, std::vector<int>> blows;
    for (const std::string& call : view.Calls("DisplayDamage ")) {
        int team = 0, index = 0, amount = 0;
        std::istringstream(call.substr(call.find(' '))) >> team >> index >> amount;
        blows[rules.GetCharacter(team, index)].push_back(amount);
    }
    return blows;
}

// The tiles that a player picks for a prompt: a blue one first, then one of each other colour, never one of the
// colours that an ability paints with, so that each pick shows.
std::vector<TileLocation> PicksFor(TestBattle& battle, int wanted) {
    std::vector<TileLocation> picks;
    std::set<TileType> taken;
    for (const TileType type : {TileType::Blue, TileType::Purple, TileType::Black, TileType::White}) {
        for (const TileLocation loc : battle.Rules().GetBoard().Locations()) {
            if (Count(picks) < wanted && !taken.contains(type) && battle.Tile(loc).GetTileType() == type &&
                battle.Tile(loc).GetSubTypes().HasSubType(TileSubType::None)) {
                picks.push_back(loc);
                taken.insert(type);
            }
        }
    }
    return picks;
}

TEST_P(AbilityPromise, IsKeptInBattle) {
    const Firing run = At(EveryRun(), GetParam());
    const ShippedAbility& shipped = run.shipped;
    const char* says = PromiseOf(shipped);
    ASSERT_TRUE(says) << "no promise is written down for " << run.Name();
    const std::vector<std::string> claims = Split(says, ' ');
    const auto hasClaim = [&](std::string_view kind) {
        return std::ranges::any_of(claims, [&](const std::string& claim) { return claim.starts_with(kind); });
    };
    // A guard stands behind the ally whose blow it takes.
    const bool behind = hasClaim("guard");
    // Match damage is off, but for an ability that deals its owner's own.
    std::optional<NoMatchDamage> noMatchDamage;
    if (std::ranges::none_of(ColorTypeC::kBasicColors, [&](ColorType color) {
            return std::string_view(says).find(EnumName(color) + "Damage") != std::string_view::npos;
        })) {
        noMatchDamage.emplace();
    }
    // The foes fire and make no swap, so that what the board shows is their ability's.
    std::optional<FoesHold> foesHold;
    if (run.way == Way::Foe) {
        foesHold.emplace(std::vector<std::string>{shipped.character, "Gloomling"});
    }

    RecordingBattleView view;
    TestBattle battle(TeamsFor(run, behind));
    view.tiles.flow = &battle.Flow();
    battle.DrawOn(&view);
    int abilitySlot = 0;
    if (run.way == Way::TeamUp) {
        const engine::Json character =
            ReadShippedJson(ShippedFolder("characters/definitions/heroes") / (shipped.character + ".json"));
        const auto abilities = character["Abilities"].Items();
        while (abilities[abilitySlot]["Type"].AsText() != shipped.type) {
            ++abilitySlot;
        }
        battle.State().gameBoardPlayerTeamUp0 =
            std::make_shared<TeamUpToken>(shipped.character, abilitySlot, 1, 1, "", "", false);
    }
    const bool byMatch = run.way == Way::Support || run.way == Way::Hazard;
    const ColorType color = ReadColor(shipped.definition["Color"].AsText());
    if (byMatch) {
        battle.Restart(BoardWithOneMatch(color), "RKBWRK");
    } else {
        battle.Start();
    }
    GameModeGameBoard& rules = battle.Rules();
    const int casterTeam = run.way == Way::Foe ? kEnemyTeam : kPlayerTeam;
    const int otherTeam = GameModeGameBoard::GetOpposingTeam(casterTeam);

    // The caster, and the ability in its hands.
    Character* caster = nullptr;
    Ability* ability = nullptr;
    const auto findIn = [&](Character* character) {
        for (int slot = 0; character && slot < character->GetNumAbilities(); ++slot) {
            Ability* held = character->GetAbility(slot);
            if (held && held->GetName() == "Ability_" + shipped.type) {
                caster = character;
                ability = held;
                abilitySlot = slot;
            }
        }
    };
    switch (run.way) {
        case Way::Hero: findIn(&battle.Hero()); break;
        case Way::Foe: findIn(&battle.Foe(behind ? 1 : 0)); break;
        case Way::TeamUp:
            findIn(rules.GetTeamUpCharacters(kPlayerTeam).empty() ? nullptr
                                                                  : rules.GetTeamUpCharacters(kPlayerTeam).front());
            break;
        case Way::Support: {
            // At the level that its perk asks for.
            const SupportProgressData rank(shipped.character);
            const engine::Json& required = shipped.definition["PerkRequirementData"]["RequiredLevel"];
            Team& team = Deref(rules.GetTeam(kPlayerTeam));
            SupportCharacter& support =
                Deref(rules.AddSupportCharacter(SupportCharacter::Load(shipped.character,
                                                                       std::make_shared<SupportProgressData>(
                                                                           rank.GetRecruitmentGroup(), rank.GetRank(),
                                                                           required.IsNumber() ? required.AsInt() : 1),
                                                                       &team, rules.missionIdentifier, &rules),
                                                kPlayerTeam));
            support.SetTeamAndCharIndex(kPlayerTeam, 0);
            support.SetSupportedCharIndex(0);
            findIn(&support);
            EXPECT_TRUE(CharacterManager::CanEquipSupportToCharacter(HString::Create(shipped.character),
                                                                     HString::Create(battle.Hero().GetIdentifier())))
                << "no hero may carry " << shipped.character;
            break;
        }
        case Way::Hazard:
            rules.AddHazardCharacter({.characterIdentifier = shipped.character}, kEnemyTeam, rules.GetTeam(kEnemyTeam),
                                     rules.missionIdentifier);
            findIn(rules.GetHazardCharacters(kEnemyTeam).empty() ? nullptr
                                                                 : rules.GetHazardCharacters(kEnemyTeam).back());
            break;
    }
    // A form that an ability of the slot changes into is reached by firing that one first.
    if (!ability && run.way == Way::Hero) {
        for (int slot = 0; slot < battle.Hero().GetNumAbilities() && !ability; ++slot) {
            battle.SetAP(battle.Hero().GetAbilityColor(slot), 30);
            battle.Flow().TryActivateHeroAbility(0, slot);
            battle.RunUntilIdle();
            battle.AnswerAbilityInput();
            findIn(&battle.Hero());
        }
    }
    ASSERT_TRUE(ability) << run.Name() << " is not in play";
    const Character* front = Deref(rules.GetTeam(otherTeam)).characters.empty()
                                 ? nullptr
                                 : rules.GetCharacter(otherTeam, rules.GetActiveCharIndex(otherTeam));
    const ColorType paying = run.way == Way::TeamUp ? ColorType::Auxiliary : ability->GetColorType();
    const int cost = run.way == Way::TeamUp ? caster->GetAbilityCost(0) : ability->GetChargeCost();
    Ready(battle, casterTeam, paying, cost, !byMatch);

    std::set<ColorType> strengthColors;
    const engine::Json& effects = shipped.definition["core"]["Effects"];
    for (const engine::Json& effect : effects.IsArray() ? effects.Items() : std::vector<engine::Json>{}) {
        const engine::Json& colors = effect["ColorsToModify"]["Colors"];
        for (const engine::Json& named : colors.IsArray() ? colors.Items() : std::vector<engine::Json>{}) {
            strengthColors.insert(ReadColor(named.AsText()));
        }
    }
    const Moment before = Take(battle, strengthColors);
    // The tiles that the player's answer picks, and how many there are of the first one's colour.
    const std::vector<TileLocation> picks = PicksFor(battle, ability->GetNumTileInputs(&rules));
    const std::optional<TileLocation> chosen = picks.empty() ? std::nullopt : std::optional(picks.front());
    int chosenColorCount = 0;
    for (const TileLocation loc : rules.GetBoard().Locations()) {
        chosenColorCount += chosen && battle.Tile(loc).GetTileType() == battle.Tile(*chosen).GetTileType();
    }
    view.calls.clear();
    view.banners.clear();
    view.tiles.calls.clear();
    std::optional<Moment> atTurnEnd;
    const EventDispatcher::Callback turnEnded = [&](EventArgs) {
        if (!atTurnEnd) {
            atTurnEnd = Take(battle, strengthColors);
        }
    };

    // The firing, as its side fires it. The player uses an ability by firing a hero's or a team-up's: a perk or a
    // hazard that a match wakes, and a foe's ability, are none of the player's uses, which the daily quests count.
    std::vector<std::string> faults;
    int matches = 0;
    int usedByPlayer = 0;
    const EventDispatcher::Callback fired = [&](EventArgs arguments) {
        usedByPlayer += arguments[0].Get<bool>() && arguments[1].Get<std::string>() == shipped.type;
    };
    EventDispatcher::Subscribe(ScriptEventComparatorConstants::kOnAbilityFiredScriptEvent, fired);
    switch (run.way) {
        case Way::Hero:
        case Way::TeamUp:
            // A firing that ends the player's turn is seen as the turn ends, before the foes answer it.
            EventDispatcher::Subscribe(ScriptEventComparatorConstants::kOnPlayerEndedTurnScriptEvent, turnEnded);
            battle.Flow().TryActivateHeroAbility(run.way == Way::TeamUp ? -1 : 0,
                                                 run.way == Way::TeamUp ? 0 : abilitySlot);
            battle.RunUntilIdle();
            battle.AnswerAbilityInput(picks);
            EventDispatcher::UnSubscribe(ScriptEventComparatorConstants::kOnPlayerEndedTurnScriptEvent, turnEnded);
            break;
        case Way::Foe:
            // The player gives up the move, and the foes' turn runs.
            rules.HandleEndPlayerTurn(nullptr, nullptr);
            battle.RunUntilIdle();
            break;
        case Way::Support:
            battle.Swap({2, 1}, {2, 0});
            battle.RunUntilIdle();
            break;
        case Way::Hazard:
            // The player's matches of its colour, each made where the top row holds one, until the battle ends.
            for (; matches < kMostMatches && !rules.gameEnded; ++matches) {
                const TileType tile = ColorTypeExtension::GetBasicTileTypeForColor(color);
                for (const TileLocation loc : {TileLocation{0, 0}, TileLocation{1, 0}, TileLocation{2, 1}}) {
                    battle.Tile(loc).SetType(tile);
                }
                if (battle.Tile({2, 0}).GetTileType() == tile) {
                    battle.Tile({2, 0}).SetType(tile == TileType::Red ? TileType::Blue : TileType::Red);
                }
                battle.Swap({2, 1}, {2, 0});
                battle.RunUntilIdle();
            }
            break;
    }
    const Moment after = atTurnEnd.value_or(Take(battle, strengthColors));
    EventDispatcher::UnSubscribe(ScriptEventComparatorConstants::kOnAbilityFiredScriptEvent, fired);
    const bool playersUse = run.way == Way::Hero || run.way == Way::TeamUp;
    if (playersUse != (usedByPlayer > 0)) {
        faults.push_back(fmt::format("the player is told of {} uses of it", usedByPlayer));
    }

    // Whether it fired at all: a banner of its own, for those that show one.
    const std::vector<std::string> banners = BannersOn(view);
    const std::string ownBanner =
        fmt::format("{} {} {} {}", casterTeam, run.way == Way::TeamUp ? 0 : caster->GetCharIndex(),
                    run.way == Way::TeamUp, ability->GetLocName());
    const bool showsBanner = !byMatch;
    if (showsBanner && std::ranges::find(banners, ownBanner) == banners.end()) {
        faults.push_back("it never fired");
    }

    // A figure, one of the ability's values, a colour's tiles on the board as it fired (GreenTiles), the caster's match
    // damage in a colour (GreenDamage), or its side's AP of a colour as it fired (BlueAP).
    const auto factorOf = [&](std::string_view factor) {
        const auto colorBefore = [&](std::string_view suffix) {
            return factor.ends_with(suffix) ? ReadColor(factor.substr(0, factor.size() - suffix.size()))
                                            : ColorType::None;
        };
        if (const ColorType tiles = colorBefore("Tiles"); tiles != ColorType::None) {
            const TileType type = ColorTypeExtension::GetBasicTileTypeForColor(tiles);
            return static_cast<int>(std::ranges::count(before.board, At(kTileLetters, static_cast<int>(type))));
        }
        if (const ColorType damage = colorBefore("Damage"); damage != ColorType::None) {
            return MathUtils::RoundToInt(caster->GetModifiedColorDamage(damage));
        }
        if (const ColorType pool = colorBefore("AP"); pool != ColorType::None) {
            return before.ap[casterTeam].at(pool);
        }
        return std::isdigit(factor[0]) ? std::stoi(std::string(factor))
                                       : ability->IntValue(&rules, HString::Create(factor)).value_or(-1);
    };
    const auto value = [&](std::string text) {
        bool atLeast = text.ends_with('+');
        if (atLeast) {
            text.pop_back();
        }
        int sum = 0;
        for (const std::string& term : Split(text, '+')) {
            int product = 1;
            for (const std::string& factor : Split(term, '*')) {
                product *= factorOf(factor);
            }
            sum += product;
        }
        return std::pair{sum, atLeast};
    };
    const auto agrees = [](int seen, std::pair<int, bool> wanted) {
        return wanted.second ? seen >= wanted.first : seen == wanted.first;
    };
    const auto change = [&](const std::map<const Character*, int>& was, const std::map<const Character*, int>& is,
                            const Character* character) {
        const auto old = was.find(character);
        const auto now = is.find(character);
        return old == was.end() || now == is.end() ? 0 : now->second - old->second;
    };
    const auto figures = [](const std::vector<int>& list) { return fmt::format("{}", fmt::join(list, " ")); };

    // Each blow as the screen showed it, by whom it struck: a blow of the ability shows beside what the tiles that it
    // destroyed dealt.
    const std::map<const Character*, std::vector<int>> blows = BlowsOn(view, rules);
    const auto struck = [&](const Character* character, std::pair<int, bool> wanted) {
        const auto found = blows.find(character);
        return found != blows.end() &&
               std::ranges::any_of(found->second, [&](int blow) { return blow == wanted.first; });
    };

    // What a tile that it set does later: the turns go by with nobody moving, the foes still, no AP on either side.
    std::optional<Moment> played;
    std::map<const Character*, std::vector<int>> laterBlows;
    const auto playOn = [&] {
        if (played) {
            return;
        }
        std::vector<std::string> foes;
        for (const Character* foe : rules.ListRegularCharacters(kEnemyTeam)) {
            foes.push_back(foe->GetIdentifier());
        }
        foesHold.reset();
        noMatchDamage.reset();
        const FoesHold still(foes);
        const Moment from = Take(battle, {});
        for (const int team : {kPlayerTeam, kEnemyTeam}) {
            for (const ColorType pool : ColorTypeC::kAPColors) {
                battle.SetAP(pool, 0, team);
            }
        }
        view.calls.clear();
        for (int turn = 0; turn < kTurnsPlayedOn && !rules.gameEnded; ++turn) {
            rules.HandleEndPlayerTurn(nullptr, nullptr);
            battle.RunUntilIdle();
        }
        laterBlows = BlowsOn(view, rules);
        played = Take(battle, {});
        // Health gained over the turns, from where they stood as the turns began.
        for (auto& [character, health] : played->health) {
            const auto was = from.health.find(character);
            health -= was != from.health.end() ? was->second : health;
        }
    };

    for (const std::string& claim : claims) {
        const std::vector<std::string> words = Split(claim, ':');
        const std::string& kind = words[0];
        std::string fault;
        if (kind == "hit" || kind == "heal") {
            const int sign = kind == "hit" ? -1 : 1;
            const std::string& who = words[1];
            const auto wanted = value(words[2]);
            if (who == "self" && run.way == Way::TeamUp) {
                // A team-up stands on nobody's side of the board, so that what it does to its own hero it does to
                // nobody: the text of it that the player reads, in either language, names no such hero.
                static const std::map<std::string, std::string> french = TextsOf("fr");
                const auto frenchOf = [](const std::string& token) {
                    const auto found = french.find(token);
                    return found == french.end() ? std::string() : found->second;
                };
                const std::string& heroToken = caster->GetName();
                const std::string english = static_cast<const TeamUpCharacter*>(caster)->GetAbilityLocDesc(&rules);
                const std::string frenchText =
                    frenchOf(TeamUpDescriptionToken(ability->GetBaseData()->GetDescription()));
                const std::string englishHero = LocalizationManager::Localize(heroToken);
                const std::string frenchHero = frenchOf(heroToken);
                if (englishHero.empty() || english.find(englishHero) != std::string::npos || frenchHero.empty() ||
                    frenchText.empty() || frenchText.find(frenchHero) != std::string::npos) {
                    faults.push_back(
                        fmt::format("{}: as a team-up it reads \"{}\" and \"{}\"", claim, english, frenchText));
                }
                continue;
            }
            const Character* self = run.way == Way::Support ? &battle.Hero() : caster;
            const std::vector<Character*>& side = before.sides[kind == "hit" && who != "self" ? otherTeam : casterTeam];
            std::vector<int> seen;
            for (const Character* character : side) {
                const int amount = sign * change(before.health, after.health, character);
                seen.push_back(kind == "hit" && !wanted.second && struck(character, wanted) ? wanted.first : amount);
            }
            const int total = std::accumulate(seen.begin(), seen.end(), 0);
            bool kept = false;
            if (who == "front") {
                const Character* target = kind == "hit" ? front : self;
                kept = agrees(sign * change(before.health, after.health, target), wanted) ||
                       (kind == "hit" && !wanted.second && struck(target, wanted));
            } else if (who == "self") {
                kept = agrees(sign * change(before.health, after.health, self), wanted);
            } else if (who == "each" || who == "team") {
                kept = std::ranges::all_of(seen, [&](int each) { return agrees(each, wanted); });
            } else if (who == "one") {
                kept = std::ranges::count_if(seen, [&](int each) { return agrees(each, wanted); }) == 1 &&
                       std::ranges::count(seen, 0) == Count(seen) - 1;
            } else if (who == "total") {
                kept = agrees(total, wanted);
            }
            if (!kept) {
                fault = fmt::format("{}: {} {}", claim, kind == "hit" ? "lost" : "gained", figures(seen));
            }
        } else if (kind == "raise") {
            const auto wanted = value(words[2]);
            std::vector<int> seen;
            for (const Character* character : before.sides[casterTeam]) {
                seen.push_back(change(before.maximum, after.maximum, character));
            }
            if (!std::ranges::all_of(seen, [&](int each) { return agrees(each, wanted); })) {
                fault = fmt::format("{}: raised {}", claim, figures(seen));
            }
        } else if (kind == "gain" || kind == "take") {
            const int team = kind == "gain" ? casterTeam : otherTeam;
            const auto wanted = value(words[2]);
            std::vector<int> seen;
            for (const ColorType pool : ColorTypeC::kBasicColors) {
                // What it gained beyond what it paid.
                const int delta = after.ap[team].at(pool) - before.ap[team].at(pool) +
                                  (kind == "gain" && pool == paying && showsBanner ? cost : 0);
                seen.push_back(kind == "gain" ? delta : -delta);
            }
            const std::string& which = words[1];
            bool kept = false;
            if (which == "each") {
                kept = std::ranges::all_of(seen, [&](int each) { return agrees(each, wanted); });
            } else if (which == "destroyed") {
                // The colours of the tiles of the first clearance, as the board stood.
                const std::vector<std::string> rows = Split(before.board, '/');
                std::set<ColorType> colors;
                for (const std::string& cell : FirstRun(view.tiles.calls, "ClearTile")) {
                    const std::vector<std::string> xy = Split(cell, ',');
                    const char letter = At(At(rows, std::stoi(xy[1])), std::stoi(xy[0]));
                    colors.insert(TileTypeExtension::GetColorForType(static_cast<TileType>(kTileLetters.find(letter))));
                }
                kept = !colors.empty();
                for (int i = 0; const ColorType pool : ColorTypeC::kBasicColors) {
                    kept = kept && (!colors.contains(pool) || agrees(seen[i], wanted));
                    ++i;
                }
            } else if (which == "fullest") {
                kept = std::ranges::count_if(seen, [&](int each) { return agrees(each, wanted); }) == 1 &&
                       std::ranges::count(seen, 0) == Count(seen) - 1;
            } else if (which == "others") {
                kept = true;
                for (int i = 0; const ColorType pool : ColorTypeC::kBasicColors) {
                    kept = kept && (pool == paying || agrees(seen[i], wanted));
                    ++i;
                }
            } else {
                const ColorType named = ReadColor(which);
                for (int i = 0; const ColorType pool : ColorTypeC::kBasicColors) {
                    kept = kept || (pool == named && agrees(seen[i], wanted));
                    ++i;
                }
            }
            if (!kept) {
                fault = fmt::format("{}: {} {}", claim, kind == "gain" ? "gained" : "lost", figures(seen));
            }
        } else if (kind == "clear" || kind == "turn") {
            const int seen =
                Count(FirstRun(view.tiles.calls, kind == "clear" ? std::string_view("ClearTile") : "ConvertTile"));
            std::pair<int, bool> wanted;
            if (words[1] == "row") {
                wanted = {rules.GetBoard().GetNumCols(), false};
            } else if (words[1] == "colour") {
                wanted = {chosenColorCount, false};
            } else if (words[1] == "block") {
                int around = 0;
                for (const TileLocation loc : rules.GetBoard().Locations()) {
                    around +=
                        chosen && std::abs(loc.Col() - chosen->Col()) <= 1 && std::abs(loc.Row() - chosen->Row()) <= 1;
                }
                wanted = {around, false};
            } else {
                wanted = value(words[1]);
            }
            if (!agrees(seen, wanted)) {
                fault = fmt::format("{}: {} tiles, not {}", claim, seen, wanted.first);
            }
        } else if (kind == "make") {
            const auto wanted = value(words[2]);
            std::vector<int> strengths;
            const auto kindOf = after.special.find(words[1]);
            for (const auto& [owner, strength] :
                 kindOf == after.special.end() ? std::vector<std::pair<int, int>>{} : kindOf->second) {
                if (owner == casterTeam || owner == -1) {
                    strengths.push_back(strength);
                }
            }
            const bool strong = words.size() < 4 ||
                                std::ranges::all_of(strengths, [&](int each) { return agrees(each, value(words[3])); });
            if ((!agrees(Count(strengths), wanted) || !strong)) {
                fault = fmt::format("{}: {} such tiles, of strength {}", claim, Count(strengths), figures(strengths));
            }
        } else if (kind == "stun") {
            const auto wanted = value(words[2]);
            // The one in front as it fired, or the one that it put in front.
            const Character* now = rules.GetCharacter(otherTeam, rules.GetActiveCharIndex(otherTeam));
            const auto stunned = [&](const Character* target) {
                return target && target->GetStatus() == StatusType::Stunned &&
                       agrees(target->GetStatusDurationTurns(), wanted);
            };
            const Character* target = stunned(front) ? front : now;
            if (!stunned(target)) {
                fault = fmt::format("{}: the one in front is {} for {} turns", claim,
                                    target ? EnumName(target->GetStatus()) : "nobody",
                                    target ? target->GetStatusDurationTurns() : 0);
            }
        } else if (kind == "status") {
            if (caster->GetStatus() != ParseEnum<StatusType>(words[1])) {
                fault = fmt::format("{}: it is {}", claim, EnumName(caster->GetStatus()));
            }
        } else if (kind == "strength") {
            const auto wanted = value(words[1]);
            const int seen =
                (change(before.strength, after.strength, caster)) / std::max<int>(1, Count(strengthColors));
            if (strengthColors.empty() || !agrees(seen, wanted)) {
                fault = fmt::format("{}: {} more", claim, seen);
            }
        } else if (kind == "becomes") {
            const Ability* now = caster->GetAbility(abilitySlot);
            if (!now || now->GetName() != "Ability_" + words[1]) {
                fault = fmt::format("{}: the slot holds {}", claim, now ? now->GetName() : "nothing");
            }
        } else if (kind == "ends") {
            if (!atTurnEnd) {
                fault = "ends: the turn goes on";
            }
        } else if (kind == "board") {
            if (after.board == before.board) {
                fault = "board: the board stands as it was";
            }
        } else if (kind == "fires") {
            std::vector<std::string> others;
            for (const std::string& banner : banners) {
                if (banner != ownBanner && banner.starts_with(fmt::format("{} ", casterTeam))) {
                    others.push_back(banner);
                }
            }
            if (Count(others) != 1) {
                fault = fmt::format("fires: {} abilities of its team fired", Count(others));
            }
        } else if (kind == "guard" || kind == "redirect" || kind == "hide") {
            // Shown in play, last: a new battle of the same teams, in which the foes fire it on their turn and swap and
            // hit as they do; then the player's blow, Brannoch's hammer at the one in front of the foes.
            const int hammer = battle.Hero().GetAbility(0)->IntValue(&rules, HString::Create("Damage")).value_or(0);
            const int hardness = kind == "hide" ? value(words[1]).first : 0;
            noMatchDamage.reset();
            foesHold.reset();
            battle.Restart({});
            GameModeGameBoard& played = battle.Rules();
            const Character& guard = battle.Foe(behind ? 1 : 0);
            Ready(battle, kEnemyTeam, paying, cost, true);
            view.calls.clear();
            view.banners.clear();
            played.HandleEndPlayerTurn(nullptr, nullptr);
            battle.RunUntilIdle();
            const bool guardFired = std::ranges::count(BannersOn(view), ownBanner) > 0;
            // A stunned hammer waits for its turn.
            for (int turn = 0; turn < kTurnsPlayedOn && battle.Hero().IsStunned(); ++turn) {
                played.HandleEndPlayerTurn(nullptr, nullptr);
                battle.RunUntilIdle();
            }
            const Character& aimedAt = Deref(played.GetCharacter(kEnemyTeam, played.GetActiveCharIndex(kEnemyTeam)));
            const Moment blown = Take(battle, {});
            battle.SetAP(ColorType::Red, 30);
            battle.Flow().TryActivateHeroAbility(0, 0);
            battle.RunUntilIdle();
            battle.AnswerAbilityInput();
            const Moment struck = Take(battle, {});
            std::vector<int> lost;
            int others = 0;
            for (const Character* character : blown.sides[kEnemyTeam]) {
                const int loss = -change(blown.health, struck.health, character);
                lost.push_back(loss);
                others += character != &guard ? loss : 0;
            }
            const int guardLost = -change(blown.health, struck.health, &guard);
            const int aimedLost = -change(blown.health, struck.health, &aimedAt);
            bool kept = &aimedAt == &guard;
            if (kind == "guard") {
                kept = !kept && guardLost > 0 && aimedLost == 0;
            } else if (kind == "redirect") {
                kept = kept && guardLost == 0 && others == hammer;
            } else {
                kept = kept && guardLost == hammer - hardness;
            }
            if (!guardFired) {
                fault = kind + ": it never fired in play";
            } else if (!kept) {
                fault = fmt::format("{}: a blow at {} took {} from the foes", kind, aimedAt.GetName(), figures(lost));
            }
        } else if (kind == "shields" || (kind == "blades" && casterTeam == kEnemyTeam)) {
            // The foes' next blow: Gloomling's bite at the one in front of the player's side, on their turn.
            const Character& biter =
                Deref(*std::ranges::find_if(rules.ListRegularCharacters(kEnemyTeam),
                                            [](const Character* foe) { return foe->GetIdentifier() == "Gloomling"; }));
            const Ability& bite = Deref(biter.GetAbility(0));
            const int bitten = bite.IntValue(&rules, HString::Create("Damage")).value_or(0);
            const Character* bitee = rules.GetCharacter(kPlayerTeam, rules.GetActiveCharIndex(kPlayerTeam));
            std::vector<std::string> foes;
            for (const Character* foe : rules.ListRegularCharacters(kEnemyTeam)) {
                foes.push_back(foe->GetIdentifier());
            }
            foesHold.reset();
            const FoesHold still(foes);
            const Moment from = Take(battle, {});
            for (const ColorType pool : ColorTypeC::kAPColors) {
                battle.SetAP(pool, pool == bite.GetColorType() ? bite.GetChargeCost() : 0, kEnemyTeam);
            }
            rules.HandleEndPlayerTurn(nullptr, nullptr);
            battle.RunUntilIdle();
            // A blow deals at least 1, however it is shielded.
            const int lost = -change(from.health, Take(battle, {}).health, bitee);
            const int shift = value(words[1]).first;
            if (lost != std::max(1, kind == "shields" ? bitten - shift : bitten + shift)) {
                fault = fmt::format("{}: a bite of {} took {}", claim, bitten, lost);
            }
        } else if (kind == "blades") {
            // The player's next blow: Brannoch's hammer at the one in front of the foes.
            const auto brannoch =
                std::ranges::find_if(rules.ListRegularCharacters(kPlayerTeam),
                                     [](const Character* hero) { return hero->GetIdentifier() == "Brannoch"; });
            if (brannoch == rules.ListRegularCharacters(kPlayerTeam).end()) {
                faults.push_back(claim + ": no hammer on the team");
                continue;
            }
            const int hammer = (*brannoch)->GetAbility(0)->IntValue(&rules, HString::Create("Damage")).value_or(0);
            const Character* struck = rules.GetCharacter(kEnemyTeam, rules.GetActiveCharIndex(kEnemyTeam));
            const Moment from = Take(battle, {});
            battle.SetAP(ColorType::Red, 30);
            battle.Flow().TryActivateHeroAbility((*brannoch)->GetCharIndex(), 0);
            battle.RunUntilIdle();
            battle.AnswerAbilityInput();
            const int lost = -change(from.health, Take(battle, {}).health, struck);
            if (lost != hammer + value(words[1]).first) {
                fault = fmt::format("{}: a hammer of {} took {}", claim, hammer, lost);
            }
        } else if (kind == "then") {
            playOn();
            const std::string& who = words[2];
            const auto wanted = value(words[3]);
            const std::vector<Character*>& side = before.sides[words[1] == "hit" ? otherTeam : casterTeam];
            std::vector<int> seen;
            bool kept = !side.empty();
            for (const Character* character : side) {
                const auto blown = laterBlows.find(character);
                const bool hit = blown != laterBlows.end() && std::ranges::count(blown->second, wanted.first) > 0;
                const int gained = played->health.contains(character) ? played->health.at(character) : 0;
                seen.push_back(words[1] == "hit" ? (hit ? wanted.first : 0) : gained);
                const bool counts = who == "each" || who == "team" || character == front;
                kept = kept && (!counts || (words[1] == "hit" ? hit : agrees(gained, wanted)));
            }
            if (!kept) {
                fault = fmt::format("{}: over {} turns, {}", claim, kTurnsPlayedOn, figures(seen));
            }
        } else if (kind == "wins") {
            // The lanterns that its own count says are lit: a cascade may light more than one a move, but no more
            // than there are.
            const auto wanted = value(words[1]);
            int lit = -1;
            caster->GetStoredVariables()->GetInt(HString::Create("Lit"), lit);
            if (!rules.gameEnded || battle.State().gameBoardBattleResult != BattleResult::Win ||
                matches > wanted.first || lit != wanted.first) {
                fault = fmt::format("{}: {} after {} matches, {} lit", claim,
                                    rules.gameEnded ? EnumName(battle.State().gameBoardBattleResult) : "still on",
                                    matches, lit);
            }
        } else {
            fault = "an unknown claim " + claim;
        }
        if (!fault.empty()) {
            faults.push_back(fault);
        }
    }
    EXPECT_TRUE(faults.empty()) << run.Name() << " (" << says << ")\n" << fmt::format("{}", fmt::join(faults, "\n"));
    battle.Flow().Dispose();
}

INSTANTIATE_TEST_SUITE_P(All, AbilityPromise, testing::Range(0, static_cast<int>(EveryRun().size())),
                         [](const auto& info) { return At(EveryRun(), info.param).Name(); });

// The table speaks of the content as it stands: no promise of an ability that is gone.
TEST(AbilityPromises, NameOnlyAbilitiesOfTheContent) {
    std::vector<std::string> stale;
    for (const Promise& promise : kPromises) {
        const auto shipped = ShippedAbilities(kEveryCharacter);
        if (std::ranges::none_of(shipped, [&](const ShippedAbility& each) {
                return each.character + "/" + each.type == promise.ability;
            })) {
            stale.emplace_back(promise.ability);
        }
    }
    EXPECT_EQ(stale, std::vector<std::string>{});
}

}  // namespace
}  // namespace tsr
