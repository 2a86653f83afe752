/*
 * Keeps a list of functions that each describe one command, and answers listings and lookups by
 * calling them afresh. Register appends to the list, while FindComponentCommands and FindCommand
 * walk it, so a command registered later appears in the next call. In a developer build, a script
 * step hands its words to the command that FindCommand picks. A separate map remembers one
 * component per class for FindComponentTarget.
 */
#include "app/commands/debug_console_utility.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <typeindex>

#include "engine/base/sort.h"
#include "engine/host/script.h"
#include "engine/scene/component.h"
#include "engine/text/unicode.h"

namespace tsr::DebugConsoleUtility {
namespace {

// A function-local static is built on first use, so a Register call that initialises a static in
// another source file finds the list ready, whatever the order of initialisation.
std::vector<CommandInfo (*)()>& Registered() {
    static std::vector<CommandInfo (*)()> describers;
    return describers;
}

std::map<std::type_index, Ref<Component>> componentTargets;

#if TSR_DEVELOPER
// Word 0 names the command and the rest are its arguments. FindCommand throws for an unknown or
// ambiguous name, so nothing is invoked then.
const ScriptStep kCommandStep("command", [](ScriptLine line) -> Routine {
    std::vector<std::string> words;
    for (int i = 1; i < line.ArgumentCount(); ++i) {
        words.push_back(line.Word(i));
    }
    FindCommand(line.Word(0)).InvokeWithWords(words);
    co_await NextFrame();
});
#endif

}  // namespace

bool Register(CommandInfo (*describe)()) {
    Registered().push_back(describe);
    return true;
}

std::vector<CategoryInfo> FindComponentCommands() {
    std::vector<CommandInfo> commands;
    for (const auto describe : Registered()) {
        commands.push_back(describe());
    }
    // Sorting before grouping gives both orders at once. Names Add (Roster), Ban (Misc) and Cut
    // (Roster) become Roster with Add and Cut, then Misc with Ban.
    StableSortWith(commands, [](const CommandInfo& a, const CommandInfo& b) { return Collate(a.name, b.name); });

    std::vector<CategoryInfo> categories;
    for (CommandInfo& command : commands) {
        auto category = std::ranges::find(categories, command.category, &CategoryInfo::name);
        if (category == categories.end()) {
            // The iterator is taken anew from insert, since growing the vector can invalidate the
            // old one.
            category = categories.insert(category, {command.category, {}});
        }
        category->commands.push_back(std::move(command));
    }
    return categories;
}

CommandInfo FindCommand(std::string_view name) {
    std::vector<CommandInfo> found;
    for (const auto describe : Registered()) {
        CommandInfo command = describe();
        // For category "Misc", both "LogPerformanceMarkers" and "Misc.LogPerformanceMarkers" fit;
        // letter case must match.
        const auto fits = [&](const std::string& own) { return name == own || name == command.category + "." + own; };
        if (fits(command.methodName) || fits(command.name)) {
            found.push_back(std::move(command));
        }
    }
    if (found.size() != 1) {
        throw std::runtime_error((found.empty() ? "no command is named " : "several commands are named ") +
                                 std::string(name));
    }
    return found.front();
}

Component* FindComponentTarget(const std::type_info& type, Component* (*find)()) {
    // A new class gets an empty entry here. A search that finds nothing leaves it empty, so the
    // next call searches again.
    Ref<Component>& target = componentTargets[type];
    if (!target) {
        target = find();
    }
    return target;
}

void ClearComponentTargets() {
    componentTargets.clear();
}

std::string NiceifyName(std::string_view input) {
    std::string nice;
    bool afterCapital = false;
    // The unsigned type matters: std::isupper and std::toupper are undefined for negative values
    // other than EOF.
    for (const unsigned char character : input) {
        const bool isCapital = std::isupper(character);
        // A name that has its spaces already, as a shown name does, keeps them single.
        if (isCapital && !afterCapital && !nice.empty() && nice.back() != ' ') {
            nice += ' ';
        }
        nice += static_cast<char>(nice.empty() ? std::toupper(character) : character);
        afterCapital = isCapital;
    }
    return nice;
}

}  // namespace tsr::DebugConsoleUtility
