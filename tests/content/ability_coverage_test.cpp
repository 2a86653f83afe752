#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/abilities/effects/ability_effect.h"
#include "content/records/tile_sub_type.h"
#include "engine/reflect/enum.h"
#include "engine/reflect/record_type.h"
#include "engine/reflect/type_of.h"
#include "engine/reflect/value_type.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/abilities/ability_core_data.h"
#include "heroes/abilities/ability_types.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "support/test_game.h"

// Reads every ability of every character that ships (heroes and their ascended forms, foes, bosses, supports and
// hazards; a team-up lends a hero's ability, so it is among them) through the game's own loaders, and gathers the
// special tiles that they make or look for, the inputs that they ask the player for and the kinds of effect that they
// run. Every kind of special tile and of input that content can use must be used by something, or the rules for it
// are never seen in play.
namespace tsr {
namespace {

// The special tiles that content cannot use: the markers of the enumeration, and the kinds that no rule of the
// engine reads, so that a tile of one would be a plain tile with a symbol and no text to explain it.
const std::map<TileSubType, const char*> kNotContent = {
    {TileSubType::None, "no special tile at all"},
    {TileSubType::TeamSpecificEnd, "a marker between the team's kinds and the others"},
    {TileSubType::NonTeamSpecificBegin, "a marker between the team's kinds and the others"},
    {TileSubType::NonTeamSpecificEnd, "a marker after the last kind"},
    {TileSubType::BlackHole, "no rule reads it"},
    {TileSubType::Motivation, "no rule reads it"},
    {TileSubType::Gun, "no rule reads it"},
    {TileSubType::Eye, "no rule reads it"},
    {TileSubType::TentacleThrash, "no rule reads it"},
    {TileSubType::CountdownHorizontal, "no rule reads it: a countdown is made by its effect, as Countdown"},
    {TileSubType::CountdownVertical, "no rule reads it: a countdown is made by its effect, as Countdown"},
    {TileSubType::CountdownBidirectional, "no rule reads it: a countdown is made by its effect, as Countdown"},
    {TileSubType::Cosmic, "no rule reads it"},
    {TileSubType::Gauntlet, "no rule reads it"},
    {TileSubType::Tentacle, "no rule reads it"},
    {TileSubType::Drama, "no rule reads it"},
    {TileSubType::Brain, "no rule reads it"},
};

// The one input that content cannot ask for: a countdown's own place is its input, and an ability that asks for it
// is refused as it gathers its input.
const std::set<std::string, std::less<>> kInputsNotContent = {"Bomb"};

// Which special tile an effect makes by its kind alone, without naming it.
const std::map<std::string, TileSubType> kMadeByKind = {
    {"CreateBomb", TileSubType::Countdown},
    {"CreateRepeater", TileSubType::Repeater},
    {"CreateTarget", TileSubType::Target},
    {"SetTrap", TileSubType::Trap},
};

const engine::RecordType& EffectBase() {
    return Deref(engine::RecordType::Find(typeid(AbilityEffect)));
}

// The keys under which an effect, a filter or a condition names special tiles that it makes or looks for.
const std::set<std::string, std::less<>> kSubTypeKeys = {"SubTypes", "TileSubType", "IgnorableSubTypes"};

struct Usage {
    std::map<TileSubType, std::set<std::string>> tiles;
    std::map<std::string, std::set<std::string>> inputs;
    std::map<std::string, std::set<std::string>> effects;
};

// Walks what was read of one ability through its reflected members: records, lists, maps and what pointers hold.
void Walk(const engine::ValueType& type, const void* value, std::string_view key, const std::string& user,
          Usage& usage) {
    if (!value) {
        return;
    }
    if (type.Is<TileSubType>()) {
        const TileSubType kind = *static_cast<const TileSubType*>(value);
        if (kSubTypeKeys.contains(key) && kind != TileSubType::None) {
            usage.tiles[kind].insert(user);
        }
    } else if (const auto* list = type.To<engine::ListType>()) {
        list->ForEach(value, [&](const void* item) { Walk(list->Item(), item, key, user, usage); });
    } else if (const auto* map = type.To<engine::MapType>()) {
        map->ForEach(value, [&](const void*, const void* item) { Walk(map->Value(), item, key, user, usage); });
    } else if (const auto* box = type.To<engine::BoxType>()) {
        const engine::BoxType::Content content = box->Open(value);
        if (content.type) {
            Walk(*content.type, content.address, key, user, usage);
        }
    } else if (const auto* record = type.To<engine::RecordType>()) {
        if (record->IsA(EffectBase())) {
            const std::string kind(record->Alias());
            usage.effects[kind].insert(user);
            if (const auto made = kMadeByKind.find(kind); made != kMadeByKind.end()) {
                usage.tiles[made->second].insert(user);
            }
        }
        for (const engine::Member& member : record->Members()) {
            if (member.CanGet()) {
                member.Inspect(value, [&](const void* field) { Walk(member.Type(), field, member.key, user, usage); });
            }
        }
    }
}

template <class E>
void Input(E kind, const std::string& user, Usage& usage) {
    if (kind != E::None) {
        usage.inputs[engine::EnumName(kind)].insert(user);
    }
}

Usage Gather() {
    Usage usage;
    for (const auto& [key, definition] : CharacterManager::Data().characterData) {
        const CharacterBaseData& character = Deref(definition);
        for (int index = 0; index < character.GetNumAbilityEntries(); ++index) {
            const AbilityBaseData& ability = character.GetAbilityBaseData(index);
            const std::string user = fmt::format("{}.{}", key.ToString(), ability.type.ToString());
            const AbilityCoreData& core = ability.Core();
            Input(core.GetTileListInputType(), user, usage);
            Input(core.GetCharacterChoiceInputType(), user, usage);
            Input(core.GetEffectSetChoiceInputType(), user, usage);
            Input(core.GetPatternInputType(), user, usage);
            Input(core.GetToggleInputType(), user, usage);
            Walk(engine::TypeOf<AbilityCoreData>(), &core, {}, user, usage);
        }
    }
    return usage;
}

template <class E>
std::vector<std::string> InputNames() {
    std::vector<std::string> names;
    for (const E kind : engine::EnumValues<E>()) {
        if (kind != E::None) {
            names.push_back(engine::EnumName(kind));
        }
    }
    return names;
}

TEST(AbilityCoverage, EveryKindOfSpecialTileAndInputIsUsedByTheShippedContent) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    const Usage usage = Gather();

    std::vector<std::string> unusedTiles;
    for (const TileSubType kind : engine::EnumValues<TileSubType>()) {
        if (!kNotContent.contains(kind) && !usage.tiles.contains(kind)) {
            unusedTiles.push_back(engine::EnumName(kind));
        }
    }
    EXPECT_TRUE(unusedTiles.empty()) << "no ability makes or looks for "
                                     << fmt::format("{}", fmt::join(unusedTiles, ", "));

    std::vector<std::string> unusedInputs;
    for (const auto& names :
         {InputNames<TileListInputType>(), InputNames<CharacterChoiceInputType>(),
          InputNames<EffectSetChoiceInputType>(), InputNames<PatternInputType>(), InputNames<ToggleInputType>()}) {
        for (const std::string& name : names) {
            if (!usage.inputs.contains(name) && !kInputsNotContent.contains(name)) {
                unusedInputs.push_back(name);
            }
        }
    }
    EXPECT_TRUE(unusedInputs.empty()) << "no ability asks for " << fmt::format("{}", fmt::join(unusedInputs, ", "));

    // The share of effect kinds that content runs; not a bound, but worth seeing when content changes.
    std::vector<std::string> unusedEffects;
    int kinds = 0;
    for (const engine::RecordType* kind : engine::RecordType::All()) {
        if (kind->IsA(EffectBase()) && kind->CanCreate() && !kind->HasSubclasses()) {
            ++kinds;
            if (!usage.effects.contains(std::string(kind->Alias()))) {
                unusedEffects.push_back(std::string(kind->Alias()));
            }
        }
    }
    std::ranges::sort(unusedEffects);
    ASSERT_GT(kinds, 0);
    fmt::print("{} of {} kinds of effect are used ({}%); unused: {}\n", kinds - Count(unusedEffects), kinds,
               100 * (kinds - Count(unusedEffects)) / kinds, fmt::join(unusedEffects, ", "));
}

}  // namespace
}  // namespace tsr
