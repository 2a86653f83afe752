/*
 * Turns a template's event keys into method calls made through reflection. While the template
 * loads, BindHandlers resolves each key to a receiver, a method and fixed arguments, and stores
 * them in a ControlHandlers component beside the control. That component subscribes to the control
 * in OnCreate, and Call later picks the stored handlers by event name. Binding needs the node's
 * controls and the objects of the nodes it names to exist already.
 */
#include "engine/templates/loader/handlers.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/base/build.h"
#include "engine/reflect/describe.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/loader/template_node.h"
#include "engine/templates/template_source.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_input.h"

namespace tsr::engine {
namespace {

// Each word is both the template key and the text kept in Handler::event, so Call can match the
// two by comparison.
constexpr std::string_view kClick = "onClick";
constexpr std::string_view kChange = "onChange";
constexpr std::string_view kSubmit = "onSubmit";
constexpr std::string_view kEndEdit = "onEndEdit";

bool Raises(const SceneObject& object, std::string_view event) {
    if (event == kClick) {
        return object.GetComponent<Button>();
    }
    // A text input raises the three events other than a click; a toggle, track or dropdown raises
    // the change alone.
    return object.GetComponent<TextInput>() ||
           (event == kChange &&
            (object.GetComponent<Toggle>() || object.GetComponent<TrackControl>() || object.GetComponent<Dropdown>()));
}

Arg ToArg(const Json& value) {
    if (value.IsBool()) {
        return value.AsBool();
    }
    // Integers are tested before other numbers, so 3 is passed as an int and 2.5 as a float.
    if (value.IsInteger()) {
        return value.AsInt();
    }
    return value.IsNumber() ? Arg(value.AsFloat()) : Arg(value.AsText());
}

// `[Play, state]` and `[SetTrigger, name]` on an animator must name what its states have, or the press does nothing.
// Developer builds alone run it.
[[maybe_unused]] void CheckStateArgument(const ControlHandlers::Handler& handler, const Json& source) {
    const auto* animator = dynamic_cast<const Animator*>(handler.receiver.Get());
    if (!animator || handler.arguments.empty() || !handler.arguments[0].IsText()) {
        return;
    }
    const std::string name = handler.arguments[0].AsText();
    const std::vector<AnimatorState> none;
    // An animator without a controller gets the empty list, so any state or trigger name fails for
    // it.
    const std::vector<AnimatorState>& states = animator->Controller() ? animator->Controller()->states : none;
    if (handler.method == "Play" &&
        std::ranges::none_of(states, [&](const auto& state) { return state.name == name; })) {
        source.Fail(fmt::format("\"{}\" has no state \"{}\".", animator->Name(), name));
    }
    if (handler.method == "SetTrigger" &&
        std::ranges::none_of(states, [&](const auto& state) { return state.trigger == name; })) {
        source.Fail(fmt::format("No state of \"{}\" is entered by the trigger \"{}\".", animator->Name(), name));
    }
}

// "Method", "node.Method", or a list of that and arguments.
ControlHandlers::Handler ReadHandler(TemplateNode& node, std::string_view event, const Json& source) {
    const std::vector<Json> words = TemplateSource::AsList(source);
    const std::string call = At(words, 0).AsText();
    // The last dot splits the call: "menu.panel.Close" looks up "/menu.panel" and calls "Close".
    // Without a dot, npos + 1 wraps to 0, so the whole word is the method and the search starts at
    // this node.
    const size_t dot = call.rfind('.');
    const TemplateNode& from = dot == std::string::npos ? node : node.Require("/" + call.substr(0, dot), source);

    ControlHandlers::Handler handler{std::string(event), {}, call.substr(dot + 1), {words.begin() + 1, words.end()}};
    handler.receiver = FindReceiver(*from.object, handler.method);
    if (!handler.receiver) {
        source.Fail(fmt::format("No component on or above \"{}\" lists the method \"{}\".", from.name, handler.method));
    }
    const size_t wanted = NearestTable(*handler.receiver).FindMethod(handler.method)->parameterCount;
    // Events other than a click count as bringing one value of their own. A method with two
    // parameters and one listed argument therefore passes for onChange but fails for onClick.
    if (wanted > handler.arguments.size() + (event == kClick ? 0 : 1)) {
        source.Fail(fmt::format("\"{}\" takes {} arguments.", handler.method, wanted));
    }
    // This is not a template, so the call must still compile in builds that skip it.
    if constexpr (kDeveloperBuild) {
        CheckStateArgument(handler, source);
    }
    return handler;
}

}  // namespace

TSR_TYPE(ControlHandlers::Handler) {
    TSR_FIELD(event);
    TSR_FIELD(receiver);
    TSR_FIELD(method);
    TSR_FIELD(arguments);
}

TSR_TYPE(ControlHandlers, Component) {
    TSR_FIELD(handlers);
}

void ControlHandlers::OnCreate() {
    const auto listen = [this]<class... Values>(Event<Values...>& event, std::string_view name) {
        // The lambda keeps only a view of the name, which stays valid because the constants above
        // view string literals. The handler list is read when the event fires, not here.
        event += {this, [this, name](Values... values) { Call(name, {Arg(values)...}); }};
    };
    // Only the first control found in this order is listened to.
    if (auto* button = GetComponent<Button>()) {
        listen(button->onClick, kClick);
    } else if (auto* toggle = GetComponent<Toggle>()) {
        listen(toggle->onValueChanged, kChange);
    } else if (auto* track = GetComponent<TrackControl>()) {
        listen(track->onValueChanged, kChange);
    } else if (auto* dropdown = GetComponent<Dropdown>()) {
        listen(dropdown->onValueChanged, kChange);
    } else if (auto* input = GetComponent<TextInput>()) {
        listen(input->onValueChanged, kChange);
        listen(input->onSubmit, kSubmit);
        listen(input->onEndEdit, kEndEdit);
    }
}

void ControlHandlers::Call(std::string_view event, const std::vector<Arg>& values) {
    for (const Handler& handler : handlers) {
        // Handlers run in list order, and one whose receiver is unset is skipped without stopping
        // the rest.
        if (handler.event != event || !handler.receiver) {
            continue;
        }
        std::vector<Arg> arguments;
        std::ranges::transform(handler.arguments, std::back_inserter(arguments), ToArg);
        // The template's arguments come first: [SetLevel, 2] on a track that moves to 0.5 calls
        // SetLevel(2, 0.5).
        arguments.insert(arguments.end(), values.begin(), values.end());
        CallMethod(*handler.receiver, handler.method, arguments);
    }
}

void BindHandlers(TemplateNode& node) {
    for (const std::string_view event : {kClick, kChange, kSubmit, kEndEdit}) {
        const Json& source = node.keys[event];
        // A missing key or a plain true or false names no method, so nothing is bound for it.
        if (source.IsNull() || source.IsBool()) {
            continue;
        }
        TemplateSource::InKey(event, source, [&] {
            if (!Raises(*node.object, event)) {
                source.Fail("This node has no control that raises the event.");
            }
            node.object->GetOrAddComponent<ControlHandlers>().handlers.push_back(ReadHandler(node, event, source));
        });
    }
}

}  // namespace tsr::engine
