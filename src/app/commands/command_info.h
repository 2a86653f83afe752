#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/fwd.h"

namespace tsr::engine {
class EnumType;
}

namespace tsr {

// The console's groups. An Empty command is listed under its class.
enum class DebugCategory {
    Empty,
    Currency,
    Shards,
    Player,
    Boosts,
    Supports,
    Comics,
    TeamUps,
    Store,
    StoreBundles,
    Characters,
    Server,
    Costumes,
    Auth,
    PlayingWithRewards,
    Saving,
    Misc,
    Facebook,
    AppleSignIn,
    GooglePlay,
    Localization,
    Battle,
    UI,
    Quests,
    Testing,
    FTUE,
    Vip,
    Simulation,
    Network,
    Performance,
    SavedTeams,
    Logging,
    PersonalHeroes,
    Screenshot,
    MetagameMap,
    PackJackpot,
    Hazards,
    AVA,
};

// How a command is listed.
struct DebugCommandAttribute {
    DebugCategory category = DebugCategory::Empty;
    std::string name = {};  // The method's own when empty.
    bool exitConsoleOnInvoke = false;
};

// A member of any enumeration.
struct CommandEnumValue {
    const EnumType* type;
    int64_t number;

    bool operator==(const CommandEnumValue&) const = default;
};

enum class CommandParameterType { Invalid, String, Int, Float, Bool, Enum };

// An argument. Its alternatives are in the order of CommandParameterType.
using CommandValue = std::variant<std::monostate, std::string, int, float, bool, CommandEnumValue>;

std::string CommandValueText(const CommandValue& value);

// One parameter of a command.
struct CommandParameterInfo {
    bool HasDataSource() const { return dataSource != nullptr; }

    // None when it has no default, or one of another kind.
    template <class T>
    std::optional<T> TryGetDefaultValue() const {
        const T* value = std::get_if<T>(&defaultValue);
        return value ? std::optional(*value) : std::nullopt;
    }

    // None when the text is not of the parameter's type.
    std::optional<CommandValue> Parse(const std::string& text) const;

    std::string name;
    CommandParameterType type = CommandParameterType::Invalid;
    const EnumType* enumType = nullptr;
    CommandValue defaultValue;
    // Lists the choices; none when the component that knows them is not in the scene.
    std::function<std::optional<std::vector<CommandValue>>()> dataSource;
};

// Something that a developer can run.
struct CommandInfo {
    bool IsStatic() const { return !targetGetter; }
    bool CanRun() const { return IsStatic() || targetGetter(); }
    // With a value for each parameter. Throws unless it can run.
    void Invoke(const std::vector<CommandValue>& arguments) const;
    // With words in place of values; parameters that are left out take their defaults. Throws when they do not fit.
    void InvokeWithWords(const std::vector<std::string>& words) const;

    std::string category;
    std::string name;
    std::string methodName;
    DebugCommandAttribute attribute;
    std::vector<CommandParameterInfo> parameters;
    // The component that it runs on, while that is active and enabled.
    Component* (*targetGetter)() = nullptr;
    std::function<void(Component* target, const std::vector<CommandValue>&)> method;
};

// The commands of one group, by name.
struct CategoryInfo {
    std::string name;
    std::vector<CommandInfo> commands;
};

}  // namespace tsr
