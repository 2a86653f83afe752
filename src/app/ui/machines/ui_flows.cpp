/*
 * Reads the JSON files of the flows folder into one set of machines and windows, once, when `Get`
 * is first called. `ReadAll` gives the files to `Merge` one by one, the stack file first, and
 * `Merge` passes each machine's part down to `MergeMachine` and `MergeState`. Lists grow and
 * tables are set by name, so several files can add to the same machine or state. The order of the
 * files therefore settles which of two fitting transitions is tried first.
 */
#include "app/ui/machines/ui_flows.h"

#include <algorithm>

#include "content/records/ui_names.h"
#include "engine/content/asset_loader.h"
#include "engine/content/content.h"
#include "engine/json/json.h"
#include "engine/templates/template_source.h"

namespace tsr {
namespace {

using TemplateSource::AllowKeys;
using TemplateSource::AsList;
using TemplateSource::KeysOf;

constexpr char kFolder[] = "flows";
// Read before the others, because it makes the machines that they add to.
constexpr char kStackFile[] = "flows/stack";

void AppendNames(const Json& source, std::vector<std::string>& names) {
    for (const Json& name : AsList(source)) {
        names.push_back(name.AsText());
    }
}

// A name that is already in the table takes the new value, so the file merged later wins.
void MergeTable(const Json& source, ConditionTable& table) {
    for (const std::string& name : KeysOf(source)) {
        table.Set(name, source[name].AsBool());
    }
}

void AppendTransitions(const Json& sources, std::vector<StateMachineTransition>& transitions) {
    for (const Json& source : AsList(sources)) {
        AllowKeys(source, "triggers conditions negativeConditions target tag captureTriggers modifyConditions");
        if (!source.Has("target")) {
            source.Fail("A transition needs a target.");
        }
        StateMachineTransition& transition = transitions.emplace_back();
        AppendNames(source["triggers"], transition.triggers);
        AppendNames(source["conditions"], transition.conditions);
        AppendNames(source["negativeConditions"], transition.negativeConditions);
        transition.target = source["target"].AsText();
        transition.tag = source.Has("tag") ? source["tag"].AsText() : "";
        // Leaving the key out means true; only an explicit false lets the trigger through to the
        // machines below.
        transition.captureTriggers = !source.Has("captureTriggers") || source["captureTriggers"].AsBool();
        MergeTable(source["modifyConditions"], transition.modifyConditions);
    }
}

void AppendShortcut(const Json& triggers, std::string target, std::vector<StateMachineTransition>& transitions) {
    // A missing shortcut must add nothing, because a transition with neither triggers nor
    // conditions would fire at once.
    if (!triggers.IsNull()) {
        StateMachineTransition& transition = transitions.emplace_back();
        AppendNames(triggers, transition.triggers);
        transition.target = std::move(target);
    }
}

void MergeState(const Json& source, const std::string& identifier, StateMachineConfiguration& machine) {
    AllowKeys(source, "movies transitions openedBy closedBy enableTransitions onEnterConditions onExitConditions");
    StateMachineState& state = machine.states[identifier];
    AppendNames(source["movies"], state.movies);
    AppendTransitions(source["transitions"], state.transitions);
    // The two shortcuts go to different lists. With `openedBy` "open" and `closedBy` "close" on
    // the state "shop", "open" leads to "shop" from any state of the machine, while "close" leads
    // to the empty state from "shop" alone. This file's own `transitions` are appended before the
    // `closedBy` one, so they win over it when they take the same trigger.
    AppendShortcut(source["openedBy"], identifier, machine.transitions);
    AppendShortcut(source["closedBy"], UIStateId::kEmpty, state.transitions);
    MergeTable(source["enableTransitions"], state.enableTransitions);
    MergeTable(source["onEnterConditions"], state.onEnterConditions);
    MergeTable(source["onExitConditions"], state.onExitConditions);
}

void MergeMachine(const Json& source, StateMachineConfiguration& machine) {
    AllowKeys(source, "defaultState persistentPrefetch transitions states");
    // A file that leaves this out keeps the default state that the machine already has.
    if (source.Has("defaultState")) {
        machine.defaultState = source["defaultState"].AsText();
    }
    AppendNames(source["persistentPrefetch"], machine.persistentPrefetch);
    AppendTransitions(source["transitions"], machine.transitions);
    for (const std::string& identifier : KeysOf(source["states"])) {
        MergeState(source["states"][identifier], identifier, machine);
    }
}

UIFlows ReadAll() {
    std::vector<std::string> keys = Content::Keys(kFolder);
    // Taken out before it goes in at the front, so that it is merged once; a second merge would
    // append its machines again.
    std::erase(keys, kStackFile);
    keys.insert(keys.begin(), kStackFile);
    UIFlows flows;
    for (const std::string& key : keys) {
        const AssetFile file = LocateAssetFile(key);
        try {
            flows.Merge(TemplateSource::Read(file.path, file.name));
        } catch (const JsonError& error) {
            throw TemplateSource::Locate(error, file.name);
        }
    }
    return flows;
}

}  // namespace

const UIFlows& UIFlows::Get() {
    // If reading throws, the static stays uninitialized and the next call reads the files again.
    static const UIFlows flows = ReadAll();
    return flows;
}

void UIFlows::Merge(const Json& document) {
    AllowKeys(document, "stack windows preload machines");
    for (const Json& name : AsList(document["stack"])) {
        StateMachineConfiguration& machine = machines.emplace_back();
        machine.name = name.AsText();
        machine.defaultState = UIStateId::kEmpty;
        // Gives the default state and the target of `closedBy` something to resolve to, even if no
        // file describes the empty state.
        machine.states.Add(UIStateId::kEmpty, {});
    }
    for (const std::string& name : KeysOf(document["windows"])) {
        const Json& path = document["windows"][name];
        if (!windows.Add(name, "ui/" + path.AsText())) {
            path.Fail(fmt::format("Another file has a window named \"{}\".", name));
        }
    }
    AppendNames(document["preload"], preload);
    for (const std::string& name : KeysOf(document["machines"])) {
        const Json& source = document["machines"][name];
        // The search comes after the stack part, so one document can both list a machine and
        // describe it. The iterator stays valid because `MergeMachine` adds no machines.
        const auto machine = std::ranges::find(machines, name, &StateMachineConfiguration::name);
        if (machine == machines.end()) {
            source.Fail(fmt::format("The stack has no machine named \"{}\".", name));
        }
        MergeMachine(source, *machine);
    }
}

}  // namespace tsr
