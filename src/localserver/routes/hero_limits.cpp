/*
 * Works out how strong a hero can be by the game's own character files, and reads how strong a
 * player's stored record says that hero is. The limits start from the hero's definition, which
 * names a level configuration, and the health bound then adds the best support of a group. The
 * held hero comes from the stored record alone, gathered from the comics first and the supports
 * after them. The public functions answer with no value when the data they rest on is absent or of
 * the wrong type, and they can be called in any order.
 */
#include "localserver/routes/hero_limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/regex.h"
#include "localserver/routes/saves.h"

namespace tsr::server {
namespace {

const Json* HeroDefinition(Call& call, std::string_view id) {
    static const Regex kIdentifier("^[A-Za-z0-9_]{1,64}$");  // Keeps the name to a file of the heroes' folder.
    return kIdentifier.IsMatch(id) ? call.content.GameFile(fmt::format("characters/definitions/heroes/{}.json", id))
                                   : nullptr;
}

// Takes a null definition and passes the null on, so a caller can chain the two lookups and test
// only the result: levels that are not null mean that the definition is not null either.
const Json* LevelsOf(Call& call, const Json* definition) {
    return definition && (*definition)["levelConfigIdentifier"].IsText()
               ? call.content.GameFile(fmt::format("characters/definitions/levels/{}.json",
                                                   (*definition)["levelConfigIdentifier"].Text()))
               : nullptr;
}

// The items of an array; none of anything else.
const std::vector<Json>& ItemsOf(const Json& value) {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::vector<Json> kNone;
    return value.IsArray() ? value.Items() : kNone;
}

// `otherwise` is a floor as well as the answer for no numbers: 0.5 and 0.8 with an `otherwise` of
// 1 give 1.
double Highest(const Json& values, double otherwise) {
    double highest = otherwise;
    for (const Json& value : ItemsOf(values)) {
        highest = value.IsNumber() ? std::max(highest, value.AsDouble()) : highest;
    }
    return highest;
}

// A form of a hero that gives no health scale of its own has its base hero's, as the game reads it.
double HealthScaleOf(Call& call, const Json& definition) {
    const Json& own = definition["healthScale"];
    // A scale of exactly 1 counts as not given: a form with 1 whose base has 1.2 gets 1.2. Only
    // one step is taken, to the base hero's own number.
    if (own.IsNumber() && own.AsDouble() != 1) {
        return own.AsDouble();
    }
    const Json* base =
        definition["ascensionBaseID"].IsText() ? HeroDefinition(call, definition["ascensionBaseID"].Text()) : nullptr;
    return base && (*base)["healthScale"].IsNumber() ? (*base)["healthScale"].AsDouble() : 1;
}

// What a support adds to the health of the hero who carries it: a share of the hero's own, in percent, and points.
struct HealthBonus {
    double percent = 0;
    double points = 0;
};

// The most that each ability of the support adds to the health, at its highest level: an ability's amount grows by the
// catalogue's "AmountByUpgrade" with its level, and its count stays as it is.
HealthBonus HighestHealthBonus(Call& call, const Json& support) {
    const Json* catalogue = call.content.GameFile("characters/catalogue.json");
    // With no catalogue, or no number above 1 in it, the growth is 1 and amounts stay as the
    // support's file gives them.
    const double growth =
        catalogue
            ? Highest((*catalogue)["templateData"]["sharedLevelFloatProperties"]["AmountByUpgrade"]["BaseValues"], 1)
            : 1;
    HealthBonus bonus;
    for (const Json& ability : ItemsOf(support["Abilities"])) {
        for (const Json& modifier : ItemsOf(ability["core"]["UIStatModifiers"])) {
            if (modifier["CharacterStatType"] != Json("MaxHP")) {
                continue;
            }
            // When a modifier names both kinds of value, the percentage is the one read; an empty
            // name counts as none.
            const bool percentage =
                modifier["PlusPercentNamedValue"].IsText() && !modifier["PlusPercentNamedValue"].Text().empty();
            const Json& name = percentage ? modifier["PlusPercentNamedValue"] : modifier["PlusConstantNamedValue"];
            if (!name.IsText()) {
                continue;
            }
            const Json& amount = ability["amounts"][name.Text()];
            const Json& count = ability["counts"][name.Text()];
            // An amount goes before a count of the same name: with a growth of 3, an amount of 5
            // adds 15, but a count of 5 adds 5. A negative value adds nothing, so it cannot lower
            // the bound.
            const double value = amount.IsNumber()  ? amount.AsDouble() * growth
                                 : count.IsNumber() ? count.AsDouble()
                                                    : 0;
            (percentage ? bonus.percent : bonus.points) += std::max(value, 0.0);
        }
    }
    return bonus;
}

}  // namespace

std::optional<HeroLimits> LimitsOfHero(Call& call, std::string_view id) {
    const Json* definition = HeroDefinition(call, id);
    const Json* levels = LevelsOf(call, definition);
    if (!levels || !(*levels)["maxLevel"].IsInteger()) {
        return std::nullopt;
    }
    const Json& health = (*levels)["maxHP"]["BaseValues"];
    // The effective levels are counted by the entries of the health table, one for each level, and
    // are 0 when there is no such table.
    return HeroLimits{.highestLevel = (*levels)["maxLevel"].AsInt(),
                      .effectiveLevels = health.IsArray() ? static_cast<int>(health.Size()) : 0,
                      .abilities = (*definition)["Abilities"].IsArray() ? (*definition)["Abilities"].Size() : 0};
}

std::optional<int64_t> HighestDefenderHealth(Call& call, std::string_view hero, std::string_view support) {
    const Json* definition = HeroDefinition(call, hero);
    const Json* levels = LevelsOf(call, definition);
    if (!levels || !(*levels)["maxHP"]["BaseValues"].IsArray()) {
        return std::nullopt;
    }
    const double own = Highest((*levels)["maxHP"]["BaseValues"], 0) * HealthScaleOf(call, *definition);
    // A hero carries one support: of the group's ranks, the one that adds the most.
    double most = own;
    if (!support.empty()) {
        // A group is named inside the supports' files, so each file is looked at; one that names
        // no group stands as a group under its own file name. A group that matches no file leaves
        // the hero's own health as the bound.
        for (const std::string& name : call.content.GameFolder("characters/definitions/supports")) {
            const Json* file = call.content.GameFile(fmt::format("characters/definitions/supports/{}.json", name));
            const Json group = file && (*file)["CharacterRecruitmentGroup"].IsText()
                                   ? (*file)["CharacterRecruitmentGroup"]
                                   : Json(name);
            if (file && group == Json(std::string(support))) {
                const HealthBonus bonus = HighestHealthBonus(call, *file);
                // The percentage is of the hero's own health, and the points come after it: 10000
                // with 20 percent and 500 points gives 12500.
                most = std::max(most, own * (1 + bonus.percent / 100) + bonus.points);
            }
        }
    }
    // The game rounds the health that it counts; the bound takes the next whole number up, never below it.
    return static_cast<int64_t>(std::ceil(most));
}

// One hero may have several recruited covers, and they are merged value by value: levels 50 and 40
// with abilities 3/5 and 5/4 give level 50 with 5/5. No value is returned when no recruited cover
// of the hero is found.
std::optional<HeldHero> HeldHeroOf(Call& call, std::string_view player, std::string_view hero) {
    static const std::vector<JsonMember> kNoMembers;
    const std::optional<Json> record = StoredRecordMembers(call, player, {"ComicProgressData", "SupportProgressData"});
    if (!record || !record->IsObject()) {
        return std::nullopt;
    }
    // The range is checked in 64 bits before the value is read as an int, so a negative or too
    // large number becomes the fallback.
    const auto whole = [](const Json& value, int otherwise) {
        return value.IsInteger() && value.AsInt64() >= 0 && value.AsInt64() <= INT32_MAX ? value.AsInt() : otherwise;
    };
    std::optional<HeldHero> held;
    std::vector<int64_t> covers;
    const Json& comics = (*record)["ComicProgressData"];
    for (const JsonMember& comic : comics.IsObject() ? comics.Members() : kNoMembers) {
        const Json& progress = comic.value["CharacterProgress"];
        if (comic.value["Type"] != Json("ComicProgressData_Character") || !progress.IsObject() ||
            progress["Identifier"] != Json(std::string(hero)) || progress["Recruited"] != Json(true)) {
            continue;
        }
        HeldHero& best = held ? *held : held.emplace();
        best.level = std::max(best.level, whole(progress["XPLevel"], 1));
        best.effectiveLevel = std::max(best.effectiveLevel, whole(progress["EffectiveLevel"], 0));
        const std::vector<Json>& levels = ItemsOf(progress["AbilitySlotUpgradeLevels"]);
        // Covers may list different numbers of slots; the list only grows, and new slots start at
        // 0.
        best.abilityLevels.resize(std::max(best.abilityLevels.size(), levels.size()), 0);
        for (size_t slot = 0; slot < levels.size(); ++slot) {
            best.abilityLevels[slot] = std::max(best.abilityLevels[slot], whole(levels[slot], 0));
        }
        best.champion = best.champion || progress["IsChampion"] == Json(true);
        best.ascended = best.ascended || progress["isAscended"] == Json(true);
        if (best.costume.empty() && progress["CostumeID"].IsText()) {
            best.costume = progress["CostumeID"].Text();
        }
        // Supports refer to a cover by this number and not to the hero, so all covers are gathered
        // before the supports are read.
        if (comic.value["InstanceID"].IsInteger()) {
            covers.push_back(comic.value["InstanceID"].AsInt64());
        }
    }
    const Json& supports = (*record)["SupportProgressData"];
    for (const JsonMember& support : held&& supports.IsObject() ? supports.Members() : kNoMembers) {
        const Json& value = support.value;
        if (value["SupportedCharacter"].IsInteger() &&
            std::ranges::find(covers, value["SupportedCharacter"].AsInt64()) != covers.end()) {
            // Name, level and rank are set together and so belong to one support; if several
            // match, the last one read stays.
            held->support = value["RecruitGroup"].IsText() ? value["RecruitGroup"].Text() : support.key;
            held->supportLevel = whole(value["Level"], 1);
            held->supportRank = whole(value["Rank"], 1);
        }
    }
    return held;
}

}  // namespace tsr::server
