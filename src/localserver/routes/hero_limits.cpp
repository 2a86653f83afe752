#include "localserver/routes/hero_limits.h"

#include <fmt/format.h>

#include "engine/text/regex.h"

namespace tsr::server {

std::optional<HeroLimits> LimitsOfHero(Call& call, std::string_view id) {
    static const Regex kIdentifier("^[A-Za-z0-9_]{1,64}$");  // Keeps the name to a file of the heroes' folder.
    if (!kIdentifier.IsMatch(id)) {
        return std::nullopt;
    }
    const Json* definition = call.content.GameFile(fmt::format("characters/definitions/heroes/{}.json", id));
    const Json* levels = definition && (*definition)["levelConfigIdentifier"].IsText()
                             ? call.content.GameFile(fmt::format("characters/definitions/levels/{}.json",
                                                                 (*definition)["levelConfigIdentifier"].Text()))
                             : nullptr;
    if (!levels || !(*levels)["maxLevel"].IsInteger()) {
        return std::nullopt;
    }
    const Json& health = (*levels)["maxHP"]["BaseValues"];
    return HeroLimits{.highestLevel = (*levels)["maxLevel"].AsInt(),
                      .effectiveLevels = health.IsArray() ? static_cast<int>(health.Size()) : 0,
                      .abilities = (*definition)["Abilities"].IsArray() ? (*definition)["Abilities"].Size() : 0};
}

}  // namespace tsr::server
