#pragma once

#include <string_view>
#include <typeinfo>

#include "app/commands/command_info.h"

// The registry of developer commands, which TSR_COMMAND fills.
namespace tsr::DebugConsoleUtility {

// Always true, so that it can initialise a static.
bool Register(CommandInfo (*describe)());

// Commands in dictionary order, and categories in the order of their first commands.
std::vector<CategoryInfo> FindComponentCommands();
// By the method's name or the shown one, which may follow "Category.". Throws unless exactly one fits.
CommandInfo FindCommand(std::string_view name);

// The component that `find` gave for this class, until that is destroyed or the targets are cleared.
Component* FindComponentTarget(const std::type_info& type, Component* (*find)());
void ClearComponentTargets();

// "addHeroPoints" becomes "Add Hero Points".
std::string NiceifyName(std::string_view input);

}  // namespace tsr::DebugConsoleUtility
