/*
 * Turns typed words into a command's values and runs it. InvokeWithWords pairs words with
 * parameters by position, parses each or takes the default, and gives the full list to Invoke,
 * which finds the target and calls the stored method. Words that do not fit throw before the
 * method starts.
 */
#include "app/commands/command_info.h"

#include <fmt/format.h>

#include "engine/base/checked.h"
#include "engine/reflect/enum.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace tsr {

TSR_ENUM(DebugCategory, Empty, Currency, Shards, Player, Boosts, Supports, Comics, TeamUps, Store, StoreBundles,
         Characters, Server, Costumes, Auth, PlayingWithRewards, Saving, Misc, Facebook, AppleSignIn, GooglePlay,
         Localization, Battle, UI, Quests, Testing, FTUE, Vip, Simulation, Network, Performance, SavedTeams, Logging,
         PersonalHeroes, Screenshot, MetagameMap, PackJackpot, Hazards, AVA);

std::string CommandValueText(const CommandValue& value) {
    return std::visit(
        []<class T>(const T& held) -> std::string {
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, CommandEnumValue>) {
                return held.type->Format(held.number);
            } else {
                return ToText(held);
            }
        },
        value);
}

std::optional<CommandValue> CommandParameterInfo::Parse(const std::string& text) const {
    switch (type) {
        case CommandParameterType::String: return text;
        case CommandParameterType::Int: return ParseInt(text);
        case CommandParameterType::Float: return ParseFloat(text);
        case CommandParameterType::Bool: return ParseBool(text);
        case CommandParameterType::Enum:
            // Names match whatever their case. The number travels with its enumeration, which
            // CommandValueText needs to write the name again.
            if (const std::optional<int64_t> number = enumType->Parse(text, NameCase::Ignore)) {
                return CommandEnumValue{enumType, *number};
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

void CommandInfo::Invoke(const std::vector<CommandValue>& arguments) const {
    if (!CanRun()) {
        throw std::runtime_error(fmt::format("{} has no active component to run on", name));
    }
    // CanRun has just checked the getter, so a method of a component gets a target here; a static
    // function gets null and does not use it.
    method(IsStatic() ? nullptr : targetGetter(), arguments);
}

void CommandInfo::InvokeWithWords(const std::vector<std::string>& words) const {
    if (words.size() > parameters.size()) {
        throw std::runtime_error(fmt::format("{} takes at most {} arguments", name, parameters.size()));
    }
    std::vector<CommandValue> arguments;
    for (const CommandParameterInfo& parameter : parameters) {
        // The number of arguments so far is also the index of this parameter. With one word for
        // two parameters, the first is parsed and the second takes its default.
        const bool given = arguments.size() < words.size();
        const std::optional<CommandValue> value =
            given ? parameter.Parse(words[arguments.size()]) : parameter.defaultValue;
        // An empty default means that none was given, so leaving that word out fails here. An
        // Invalid parameter is the exception, as the empty value is the only one it can have.
        if (!value || (*value == CommandValue() && parameter.type != CommandParameterType::Invalid)) {
            throw std::runtime_error(fmt::format("{} needs a valid '{}'", name, parameter.name));
        }
        arguments.push_back(*value);
    }
    Invoke(arguments);
}

}  // namespace tsr
