/*
 * Compiles the `states` of a template node into an AnimatorController and puts it on the node's
 * object. Gather first works includes, patterns and `like` into one map, from which StateReader
 * reads each state into a clip. The clip's tracks point to channels, and each channel to an entry
 * in a list of target objects; both lists grow while the states are read and are shared by all of
 * them. CheckStates later reads the finished controller back, so BuildStates must have run on that
 * node and on the nodes whose states it drives.
 */
#include "engine/templates/loader/state_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/animation/animator.h"
#include "engine/animation/pose.h"
#include "engine/base/sort.h"
#include "engine/content/asset_loader.h"
#include "engine/content/content.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/loader/template_node.h"
#include "engine/templates/loader/template_values.h"
#include "engine/templates/template_source.h"
#include "engine/templates/text_tokens.h"
#include "engine/templates/theme.h"
#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

using namespace TemplateSource;

constexpr float kDefaultDuration = 0.25f;

constexpr Choice<PoseProperty> kProperties[] = {
    {"active", PoseProperty::Active},
    {"alpha", PoseProperty::Alpha},
    {"tint", PoseProperty::Tint},
    {"scale", PoseProperty::Scale},
    {"scaleX", PoseProperty::ScaleX},
    {"scaleY", PoseProperty::ScaleY},
    {"x", PoseProperty::X},
    {"y", PoseProperty::Y},
    {"rotation", PoseProperty::Rotation},
    {"width", PoseProperty::Width},
    {"height", PoseProperty::Height},
    {"fill", PoseProperty::Fill},
    {"sprite", PoseProperty::Sprite},
    {"interactable", PoseProperty::Interactable},
    {"touches", PoseProperty::Touches},
    {"text", PoseProperty::Text},
    {"state", PoseProperty::State},
};

constexpr Choice<Easing> kEasings[] = {
    {"linear", Easing::Linear}, {"in", Easing::In},         {"out", Easing::Out},   {"inOut", Easing::InOut},
    {"back", Easing::Back},     {"bounce", Easing::Bounce}, {"step", Easing::Step},
};

// Every other key of a state is the path of a node.
constexpr std::string_view kStateKeys[] = {"duration", "clip", "next", "loop", "keep",   "trigger",
                                           "when",     "like", "show", "hide", "events", "preset"};

// Packs each kind of value into the one PoseValue: flags and plain numbers go into the vector, a
// flag as 1 or 0, and names and texts into `text`. For a text, the number tells whether it is a
// token.
PoseValue ReadPoseValue(PoseProperty property, const Json& value) {
    switch (property) {
        case PoseProperty::Active:
        case PoseProperty::Interactable:
        case PoseProperty::Touches: return {Vec4(value.AsBool() ? 1.0f : 0.0f)};
        case PoseProperty::Tint: {
            const Color color = Theme::ReadColor(value);
            return {Vec4(color.r, color.g, color.b, color.a)};
        }
        case PoseProperty::Sprite: return {.sprite = Theme::ReadSprite(value)};
        case PoseProperty::Text: {
            const AuthoredText text = ReadText(value);
            return {Vec4(text.isToken ? 1.0f : 0.0f), text.text};
        }
        case PoseProperty::State: return {.text = value.AsText()};
        default: return {Vec4(value.AsFloat())};
    }
}

float ReadShare(const std::string& key, const Json& where) {
    const std::optional<float> share = ParseFloat(key);
    if (!share || *share < 0 || *share > 1) {
        where.Fail(fmt::format("Expected a share of the clip, from 0 to 1, found \"{}\".", key));
    }
    return *share;
}

// One value holds, a list is spread evenly over the clip, and a map gives each value its moment.
std::vector<PoseKey> ReadKeys(PoseProperty property, const Json& values) {
    std::vector<PoseKey> keys;
    if (values.IsObject()) {
        for (const auto& [at, value] : values.Members()) {
            keys.push_back({ReadShare(at, value), ReadPoseValue(property, value)});
        }
        // A map may be written in any order, so the keys are sorted by time. Keys for the same
        // moment, such as "0.5" and "0.50", keep the order in which they were gathered.
        StableSort(keys, [](const PoseKey& a, const PoseKey& b) { return a.at < b.at; });
    } else if (values.IsArray()) {
        // Three values give 2 steps and land at 0, 0.5 and 1. The floor of 1 keeps a list of one
        // value from dividing by zero.
        const float steps = std::max(1.0f, static_cast<float>(values.Size()) - 1);
        for (const Json& value : values.Items()) {
            keys.push_back({static_cast<float>(keys.size()) / steps, ReadPoseValue(property, value)});
        }
    } else {
        keys.push_back({0, ReadPoseValue(property, values)});
    }
    if (keys.empty()) {
        values.FailExpecting("at least one value");
    }
    return keys;
}

// `badge: true` shows a node, and `panel: pop` gives it a preset.
Json SpelledPose(const Json& pose) {
    if (pose.IsBool()) {
        return Json::Object({{"active", pose}});
    }
    if (pose.IsText()) {
        return Theme::Preset(pose);
    }
    if (!pose.IsObject()) {
        pose.FailExpecting("a pose, a preset's name, true or false");
    }
    // The preset lies underneath, and the pose's own keys replace its values whole: `{preset: pop,
    // scale: 2}` keeps all of `pop` except its scale.
    Json spelled = pose.Has("preset") ? Theme::Preset(pose["preset"]) : Json::Object();
    for (const auto& [key, value] : pose.Members()) {
        spelled.Set(key, value);
    }
    spelled.Remove("preset");
    return spelled;
}

// A set from the theme, or from the `stateSets` of a template file: `shared/portrait_tile/stars`.
const Json& StateSet(const Json& name) {
    const std::string text = name.AsText();
    // The last slash parts the file from the set: "shared/portrait_tile/stars" is the set "stars"
    // of the template "ui/shared/portrait_tile". A name without a slash belongs to the theme.
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
        return Theme::StateSet(name);
    }
    const std::string key = "ui/" + text.substr(0, slash);
    if (!Content::Contains(key)) {
        FailUnknown(name, "template", key, Content::Keys("ui"));
    }
    const AssetFile file = LocateAssetFile(key);
    const Json& sets = Read(file.path, file.name)["stateSets"];
    const std::string set = text.substr(slash + 1);
    if (!sets.Has(set)) {
        FailUnknown(name, "set of states", set, KeysOf(sets));
    }
    return sets[set];
}

// The states by name, with shared sets, patterns and `like` worked in.
void Gather(const Json& states, Json& all) {
    // Included sets go in first, so that the states written here are laid over them. A set can
    // include others in turn.
    for (const Json& set : AsList(states["include"])) {
        Gather(StateSet(set), all);
    }
    // Lays one state over what has been gathered under its name. A null takes the state out again,
    // which lets a node drop one that an included set brought.
    const auto add = [&all](const std::string& name, const Json& state) {
        if (state.IsNull()) {
            all.Remove(name);
            return;
        }
        Json whole = all.Has(name) ? all[name] : Json::Object();
        if (const Json& like = state["like"]; !like.IsNull()) {
            // `like` sees only what has been gathered so far, so the state it names has to come
            // from an include or stand earlier in the map.
            if (!all.Has(like.AsText())) {
                FailUnknown(like, "earlier state", like.AsText(), KeysOf(all));
            }
            // Replaces what was gathered under this name instead of adding to it. The copy also
            // brings the other state's `trigger`, `when` and `next`, which stay unless this state
            // sets its own.
            whole = all[like.AsText()];
        }
        Merge(whole, state);
        whole.SetLine(state.Line());
        all.Set(name, std::move(whole));
    };
    for (const auto& [name, state] : states.Members()) {
        if (state.Has("repeat")) {
            Json pattern = state;
            // `repeat` is not among kStateKeys, so ReadTracks would take it for the path of a node
            // if it stayed.
            pattern.Remove("repeat");
            for (const Json& variables : Rounds(state["repeat"])) {
                add(Substitute(name, variables).AsText(), Substitute(pattern, variables));
            }
        } else if (name != "include") {
            add(name, state);
        }
    }
}

// Builds the controller of one node.
class StateReader {
public:
    explicit StateReader(TemplateNode& node) : node(node) {}

    // Works once for each reader, since the last step moves the controller and the targets out.
    void Build() {
        Json all = Json::Object();
        Gather(node.keys["states"], all);
        for (const auto& [name, state] : all.Members()) {
            InKey(name, state, [&] { controller->states.push_back(ReadState(name, state, all)); });
        }
        controller->initialState = StateName(node.keys["initial"], all);
        node.object->GetOrAddComponent<Animator>().SetController(std::move(controller), std::move(targets));
    }

private:
    // Looks in all the gathered states, so `next` may name one that is read later. A missing name
    // gives an empty one.
    static std::string StateName(const Json& name, const Json& all) {
        if (!name.IsNull() && !all.Has(name.AsText())) {
            FailUnknown(name, "state", name.AsText(), KeysOf(all));
        }
        return ValueOr(name, "");
    }

    AnimatorState ReadState(const std::string& name, const Json& source, const Json& all) {
        AnimatorState state;
        state.name = name;
        state.trigger = ValueOr(source["trigger"], "");
        state.next = StateName(source["next"], all);
        state.keepsPose = ValueOr(source["keep"], false);
        const std::string when = ValueOr(source["when"], "");
        // "not open" becomes the parameter "open" with the value false, by skipping the 4
        // characters of "not "; "open" alone gives true. Without `when` the parameter is empty.
        state.parameterValue = !when.starts_with("not ");
        state.parameter = when.substr(state.parameterValue ? 0 : 4);

        AnimationClip& clip = state.clip;
        clip.name = ValueOr(source["clip"], name.c_str());
        clip.loop = ValueOr(source["loop"], false);
        // Has to come before the length, which depends on whether any track has more than one key.
        ReadTracks(clip, source);
        const bool moves = std::ranges::any_of(clip.tracks, [](const PoseTrack& t) { return t.keys.size() > 1; });
        clip.length = ValueOr(source["duration"], moves ? kDefaultDuration : 0.0f);
        if (const Json& events = source["events"]; !events.IsNull()) {
            for (const auto& [at, method] : events.Members()) {
                clip.events.push_back({ReadShare(at, method), method.AsText()});
            }
            StableSort(clip.events, [](const AnimationEvent& a, const AnimationEvent& b) { return a.at < b.at; });
        }
        return state;
    }

    // The order decides which pose wins, because AddPose replaces an earlier track for the same
    // node and property: first `hide`, then `show`, the state's preset, and the poses by path. A
    // node that is in both `hide` and `show` ends up active.
    void ReadTracks(AnimationClip& clip, const Json& source) {
        for (const bool shown : {false, true}) {
            for (const Json& path : AsList(source[shown ? "show" : "hide"])) {
                AddPose(clip, path.AsText(), path, shown);
            }
        }
        if (const Json& preset = source["preset"]; !preset.IsNull()) {
            AddPose(clip, ".", preset, preset);
        }
        for (const auto& [path, pose] : source.Members()) {
            if (std::ranges::count(kStateKeys, path) == 0 && !pose.IsNull()) {
                InKey(path, pose, [&] { AddPose(clip, path, pose, pose); });
            }
        }
    }

    // A path may end in a range of the nodes that it finds, `[from:to]` as counts from the first, either one left
    // out: "stars/*[:3]" are the first three stars, and "[3:]" the rest.
    std::vector<TemplateNode*> Targets(std::string_view path, const Json& where) {
        if (!path.ends_with(']') || path.find('[') == std::string_view::npos) {
            return node.RequireAll(path, where);
        }
        const size_t open = path.rfind('[');
        const std::string_view range = path.substr(open + 1, path.size() - open - 2);
        const size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            where.Fail(fmt::format("Expected a range such as [0:3] after \"{}\".", path.substr(0, open)));
        }
        std::vector<TemplateNode*> found = node.RequireAll(path.substr(0, open), where);
        const auto bound = [&](std::string_view text, size_t otherwise) -> size_t {
            if (text.empty()) {
                return otherwise;
            }
            const std::optional<int> value = ParseInt(text);
            if (!value || *value < 0) {
                where.Fail(fmt::format("Expected a count of nodes in the range, found \"{}\".", text));
            }
            return std::min(static_cast<size_t>(*value), found.size());
        };
        const size_t from = bound(range.substr(0, colon), 0);
        // Never before `from`, so a reversed range is empty instead of invalid: of 5 nodes, [3:]
        // gives the last two and [4:2] none. An empty range makes no track and does not fail.
        const size_t to = std::max(from, bound(range.substr(colon + 1), found.size()));
        return {found.begin() + static_cast<std::ptrdiff_t>(from), found.begin() + static_cast<std::ptrdiff_t>(to)};
    }

    void AddPose(AnimationClip& clip, std::string_view path, const Json& where, const Json& source) {
        const Json pose = SpelledPose(source);
        const Easing easing = pose.Has("ease") ? ReadChoice(pose["ease"], kEasings) : Easing::InOut;
        for (TemplateNode* target : Targets(path, where)) {
            for (const auto& [key, values] : pose.Members()) {
                if (key == "ease") {
                    continue;
                }
                // The name is made from the bare key, so it borrows the line of its value.
                Json name = key;
                name.SetLine(values.Line());
                const PoseProperty property = ReadChoice(name, kProperties);
                if (!PreparePose(*target->object, property)) {
                    where.Fail(fmt::format("\"{}\" has nothing that \"{}\" could change.", target->name, key));
                }
                // The target's index is found first, as it is part of the channel. Another state
                // that changes the same property of the same node gets the same channel number.
                const int channel = IndexIn(controller->channels, {IndexIn(targets, {target->object}), property});
                // A clip keeps one track for each channel, so a later pose replaces the earlier
                // keys and easing whole.
                std::erase_if(clip.tracks, [channel](const PoseTrack& track) { return track.channel == channel; });
                clip.tracks.push_back({channel, easing, ReadKeys(property, values)});
            }
        }
    }

    // Indices stay valid because items are only appended. Equal items share one index, and the
    // search for them is linear.
    template <class T>
    static int IndexIn(std::vector<T>& items, const T& item) {
        const auto found = std::ranges::find(items, item);
        if (found != items.end()) {
            return static_cast<int>(found - items.begin());
        }
        items.push_back(item);
        return Count(items) - 1;
    }

    TemplateNode& node;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    // PoseChannel::target is an index into this list, so it goes to the Animator together with the
    // controller, in unchanged order.
    std::vector<Ref<SceneObject>> targets;
};

void CheckNestedStates(const TemplateNode& node, const Animator& animator, const PoseTrack& track) {
    const PoseChannel& channel = animator.Controller()->channels[track.channel];
    if (channel.property != PoseProperty::State) {
        return;
    }
    const SceneObject& target = *animator.Targets()[channel.target];
    const Animator* nested = target.GetComponent<Animator>();
    for (const PoseKey& key : track.keys) {
        // A node cannot ask for a state of its own animator this way, and the other one must
        // already have its controller, so this has to run after that node's states are built.
        if (nested == &animator || !nested->Controller() || !nested->Controller()->FindState(key.value.text)) {
            node.keys["states"].Fail(
                fmt::format("\"{}\" has no state \"{}\" of its own.", target.Name(), key.value.text));
        }
    }
}

}  // namespace

void BuildStates(TemplateNode& node) {
    if (node.Has("states")) {
        InKey("states", node.keys["states"], [&] { StateReader(node).Build(); });
    }
}

void CheckStates(TemplateNode& node) {
    if (!node.Has("states")) {
        return;
    }
    const Animator& animator = *node.object->GetComponent<Animator>();
    for (const AnimatorState& state : animator.Controller()->states) {
        for (const AnimationEvent& event : state.clip.events) {
            // The search starts at the node's own object, even when the state poses other nodes.
            if (!FindReceiver(*node.object, event.functionName)) {
                node.keys["states"].Fail(
                    fmt::format("No component on or above \"{}\" has the method \"{}\" that {} calls.", node.name,
                                event.functionName, state.name));
            }
        }
        for (const PoseTrack& track : state.clip.tracks) {
            CheckNestedStates(node, animator, track);
        }
    }
}

}  // namespace tsr::engine
