/*
 * Plays the states of a controller on a set of nodes, one state at a time over an optional pose
 * kept beneath it. Play, triggers and parameters all lead to Enter, which restores what the new
 * state leaves alone, shows its first values and schedules the animator. StepAll then advances
 * each scheduled animator once a frame: Step enters a waiting trigger, shows the clip, fires its
 * events and moves on to the next state. Writing a value or firing an event can run code that
 * changes the animator, so each entry raises a counter, and the running loops stop when it has
 * changed.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/pose.h"
#include "engine/base/build.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/engine.h"
#include "engine/scene/messages.h"
#include "engine/scene/name_hash.h"
#include "engine/scene/scene_object.h"

namespace tsr::engine {
namespace {

// Just before a clip's start, so that an event at 0 is still to come.
constexpr double kBeforeStart = -1e-9;

// Only animators with something to do are stepped: a screen at rest costs nothing.
std::vector<Ref<Animator>>& Scheduled() {
    static std::vector<Ref<Animator>> animators;
    return animators;
}

bool Touches(const AnimatorState* state, int channel) {
    return state && std::ranges::count(state->clip.tracks, channel, &PoseTrack::channel) > 0;
}

// A clip without length never counts as a loop, so that it ends at its first step and no round is
// worked out from it.
bool IsLoop(const AnimationClip& clip) {
    return clip.loop && clip.length > 0;
}

// Whether playing from just after `from` up to `to` passes the event; in a loop, on any round.
bool Passes(const AnimationEvent& event, double from, double to, bool loop) {
    // The first round that puts the event after `from`. With an event at 0.25, going from 1.9 to
    // 2.3 gives round 2, and 2.25 lies within. The start is excluded and the end included, so an
    // event on the border between two steps fires once.
    const double round = loop ? std::max(0.0, std::floor(from - event.at) + 1) : 0;
    return round + event.at > from && round + event.at <= to;
}

}  // namespace

TSR_TYPE(Animator, Component) {
    TSR_FIELD(speed);
    TSR_METHOD(Play);
    TSR_METHOD(SetTrigger);
}

void Animator::OnCopied(const Component& original, const CopyMap& copies) {
    const auto& source = static_cast<const Animator&>(original);
    controller = source.controller;
    // The copied nodes may already show animated values, so the rest values must come from the
    // original; read from the copy, a mid-clip value would pass for the resting one.
    restValues = source.restValues;
    current = source.current;
    pose = source.pose;
    progress = source.progress;
    for (const SceneObject* target : source.targets) {
        targets.emplace_back(copies.CopyOf(target));
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> states, std::vector<Ref<SceneObject>> nodes) {
    // Must come first: the rest values are indexed by the old controller's channels and belong to
    // the old nodes. The queue is cleared further down because it points at states of the old
    // controller.
    RevertAllBut(nullptr, nullptr);
    controller = std::move(states);
    targets = std::move(nodes);
    restValues.clear();
    editedEvents.clear();
    triggered.clear();
    if (IsActiveAndEnabled()) {
        Rebind();
    } else {
        Forget();
        // Makes OnEnable start the initial state once the object is shown.
        dormant = true;
    }
}

bool Animator::Play(std::string_view name) {
    const AnimatorState* state = controller ? controller->FindState(name) : nullptr;
    if (!state) {
        return false;
    }
    // Asking again for a loop that is already playing lets it run on without a jump; a clip that
    // does not loop starts over.
    if (state != current || !playing || dormant || !IsLoop(state->clip)) {
        Enter(*state);
    }
    return true;
}

bool Animator::PlayFrom(std::string_view name, float normalizedTime) {
    const AnimatorState* state = controller ? controller->FindState(name) : nullptr;
    if (!state) {
        return false;
    }
    const double share = std::isfinite(normalizedTime) ? normalizedTime : 0.0;
    // A loop wraps, so 2.25 starts at 0.25 and -0.25 at 0.75; other clips are held between 0 and
    // 1.
    const double at = IsLoop(state->clip) ? share - std::floor(share) : std::clamp(share, 0.0, 1.0);
    Enter(*state, at);
    // An event that lies exactly at the starting point still fires. What showing the pose ran may have moved on.
    if (current == state) {
        // Enter leaves firedUpTo before the clip's start, which would make the next step fire all
        // the events that were skipped.
        firedUpTo = at + kBeforeStart;
    }
    return true;
}

// Looks for the clip's name, not the state's, and shows that one moment: with playing off, the
// next step neither advances it nor fires its events.
void Animator::Sample(std::string_view clipName, float at) {
    if (!controller) {
        return;
    }
    for (const AnimatorState& state : controller->states) {
        if (state.clip.name == clipName) {
            Enter(state, at);
            playing = false;
            return;
        }
    }
}

void Animator::Settle() {
    if (!triggered.empty()) {
        const AnimatorState* state = triggered.front();
        // Removed before entering, since entering can run code that changes the queue. One call
        // enters one state, the one waiting longest.
        triggered.erase(triggered.begin());
        Enter(*state);
    }
}

void Animator::Rebind() {
    triggered.clear();
    // With current cleared, Play enters the initial state even if that very loop was playing.
    Forget();
    RevertAllBut(nullptr, nullptr);
    if (controller) {
        Play(controller->initialState);
    }
}

void Animator::Forget() {
    current = pose = nullptr;
    playing = false;
    // Tells a Show, Step or FireEvents still under way that its state no longer holds.
    ++entries;
}

// Only queues the state; it is entered by the next step or by Settle. If several states share the
// trigger, the first in the controller's order is taken.
void Animator::SetTrigger(std::string_view trigger) {
    if (!controller || trigger.empty()) {
        return;
    }
    const auto state = std::ranges::find(controller->states, trigger, &AnimatorState::trigger);
    if (state != controller->states.end()) {
        Trigger(*state);
    } else if constexpr (kDeveloperBuild) {
        Log::Error("No state of {} is entered by the trigger \"{}\".", Object().Path(), trigger);
    }
}

void Animator::Trigger(const AnimatorState& state) {
    if (std::ranges::count(triggered, &state) == 0) {
        triggered.push_back(&state);
        Schedule();
    }
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(triggered, [trigger](const AnimatorState* state) { return state->trigger == trigger; });
}

void Animator::SetBool(std::string_view parameter, bool value) {
    SetBool(NameHash(parameter), value);
}

void Animator::SetBool(int parameterId, bool value) {
    // The list holds each true parameter once, so erasing it also tells the previous value.
    const bool was = std::erase(trueParameters, parameterId) > 0;
    if (value) {
        trueParameters.push_back(parameterId);
    }
    // An unchanged value triggers nothing. An id of 0 is remembered but enters no state.
    if (value == was || !controller || parameterId == 0) {
        return;
    }
    for (const AnimatorState& state : controller->states) {
        if (NameHash(state.parameter) != parameterId) {
            continue;
        }
        // Takes back a state that waits for the opposite value. Setting true and then false before
        // a step drops the state for true and queues the one for false, unless that one is already
        // current.
        if (state.parameterValue != value) {
            std::erase(triggered, &state);
        } else if (&state != current) {
            Trigger(state);
        }
    }
}

bool Animator::GetBool(std::string_view parameter) const {
    return std::ranges::count(trueParameters, NameHash(parameter)) > 0;
}

// A loop never settles by itself, so it does not count, nor does a clip held by a speed of 0; a
// waiting trigger counts in either case.
bool Animator::IsSettling() const {
    return IsActiveAndEnabled() && (!triggered.empty() || (playing && speed > 0 && current && !IsLoop(current->clip)));
}

// The reference can point into this animator's own edited list, so it must not be used after
// SetEvents.
const std::vector<AnimationEvent>& Animator::Events(std::string_view clipName) const {
    static const std::vector<AnimationEvent> kNone;
    if (const auto edited = std::ranges::find(editedEvents, clipName, &ClipEvents::clipName);
        edited != editedEvents.end()) {
        return edited->events;
    }
    const AnimationClip* clip = controller ? controller->FindClip(clipName) : nullptr;
    return clip ? clip->events : kNone;
}

void Animator::SetEvents(std::string_view clipName, std::vector<AnimationEvent> events) {
    if (!controller || !controller->FindClip(clipName)) {
        if constexpr (kDeveloperBuild) {
            Log::Error("An event waits on the clip \"{}\", which {} does not have.", clipName, Object().Path());
        }
        return;
    }
    // Events at the same time keep the order they were given in. The edited list stays with this
    // animator, since the clip itself is shared.
    StableSort(events, [](const AnimationEvent& a, const AnimationEvent& b) { return a.at < b.at; });
    ClipEvents edited{std::string(clipName), std::move(events)};
    std::erase_if(editedEvents, [&](const ClipEvents& old) { return old.clipName == edited.clipName; });
    editedEvents.push_back(std::move(edited));
}

void Animator::AddEvent(std::string_view clipName, AnimationEvent event) {
    std::vector<AnimationEvent> events = Events(clipName);
    event.at = Clamp01(event.at);
    events.push_back(std::move(event));
    SetEvents(clipName, std::move(events));
}

void Animator::RemoveEvents(std::string_view clipName, std::string_view functionName) {
    // Checked here because SetEvents would log an error: removing from an unknown clip is silent.
    if (!controller || !controller->FindClip(clipName)) {
        return;
    }
    std::vector<AnimationEvent> events = Events(clipName);
    std::erase_if(events, [functionName](const AnimationEvent& event) { return event.functionName == functionName; });
    SetEvents(clipName, std::move(events));
}

void Animator::OnEnable() {
    // A still pose outlasts being hidden. A clip does not: a window that faded out would come back invisible.
    if (std::exchange(dormant, false) && controller && (!current || current->clip.length > 0)) {
        // Read before Forget, which clears pose.
        const AnimatorState* still = pose && pose->clip.length == 0 ? pose : nullptr;
        const AnimatorState* initial = controller->FindState(controller->initialState);
        Forget();
        RevertAllBut(still, nullptr);
        if (still) {
            // Shown at its end and not played, so the pose returns without running on to its next
            // state. The initial state follows only if it leaves that pose in place.
            Enter(*still, 1);
            playing = false;
        }
        if (initial && (!still || initial->keepsPose)) {
            Enter(*initial);
        }
    }
    // StepAll drops inactive animators from its list, so one with work left has to enter it again.
    if (playing || !triggered.empty()) {
        Schedule();
    }
}

void Animator::OnDisable() {
    // Switching off the component alone is not dormancy: the clip then goes on from where it
    // stopped.
    dormant = !Object().ActiveInHierarchy();
}

void Animator::Schedule() {
    static const FrameHook hook(Phase::Animate, &Animator::StepAll);
    // The flag mirrors membership of the list, so an animator is not stepped twice in a frame.
    if (!std::exchange(scheduled, true)) {
        Scheduled().push_back(this);
    }
}

void Animator::StepAll() {
    std::vector<Ref<Animator>>& animators = Scheduled();
    // Those that a callback starts are appended, and wait for the next frame.
    for (size_t i = 0, count = animators.size(); i < count; ++i) {
        if (Animator* animator = animators[i]; animator && animator->IsActiveAndEnabled()) {
            Guarded("an animator", [animator] { animator->Step(Clock::DeltaTime()); });
        }
    }
    std::erase_if(animators, [](Animator* animator) {
        if (!animator) {
            return true;
        }
        animator->scheduled = animator->IsActiveAndEnabled() && (animator->playing || !animator->triggered.empty());
        return !animator->scheduled;
    });
}

void Animator::Step(float seconds) {
    Settle();
    if (!playing || speed <= 0) {
        return;
    }
    // A callback may give the animator other states.
    const auto states = controller;
    const AnimatorState& state = *current;
    const AnimationClip& clip = state.clip;
    // Progress is a share of the clip: 0.1 seconds of a 2 second clip at speed 1 add 0.05. In a
    // loop it grows past 1 without wrapping, which lets Passes tell the rounds apart.
    const double reached = clip.length > 0 ? progress + seconds * speed / clip.length : 1;
    progress = IsLoop(clip) ? reached : std::min(reached, 1.0);

    const int entry = entries;
    Show(clip, IsLoop(clip) ? progress - std::floor(progress) : progress, false);
    if (entry != entries || !FireEvents() || IsLoop(clip) || reached < 1) {
        return;
    }
    playing = false;
    if (const AnimatorState* next = states->FindState(state.next)) {
        // Time left over goes to the next clip: reaching 1.02 in a 2 second clip leaves 0.04
        // seconds, so a clip of 0.5 seconds starts at 0.08.
        const double spare = (reached - 1) * clip.length;
        Enter(*next, next->clip.length > 0 ? std::min(spare / next->clip.length, 1.0) : 0);
    }
}

// False when a callback has moved the animator on, hidden it or destroyed it: the rest of the clip is then not played.
bool Animator::FireEvents() {
    const double from = std::exchange(firedUpTo, progress);
    // Due events are copied first, since a callback can replace the list they come from.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& event : Events(current->clip.name)) {
        if (Passes(event, from, progress, IsLoop(current->clip))) {
            due.push_back(event);
        }
    }
    const Ref<Animator> self = this;
    const int entry = entries;
    for (const AnimationEvent& event : due) {
        if (Component* receiver = FindReceiver(Object(), event.functionName)) {
            Guarded("an animation event", [&] { CallMethod(*receiver, event.functionName); });
        }
        if (!self || entry != entries || !IsActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

void Animator::Enter(const AnimatorState& state, double at) {
    // Holds the old controller for the length of the call: code run by the writes below can
    // replace it, and `state` lies inside it.
    const auto states = controller;
    const AnimatorState* leaving = std::exchange(current, &state);
    if (!state.keepsPose) {
        pose = &state;
    }
    progress = at;
    // Before the start even when `at` is above 0, so that events within time carried over from the
    // last clip fire at the next step.
    firedUpTo = kBeforeStart;
    playing = true;
    dormant = false;
    const int entry = ++entries;
    Schedule();

    // Order matters: first the channels that neither touches return to rest, then the pose is
    // shown at its end, then the state on top, so that it wins where both write.
    RevertAllBut(pose, current);
    if (pose && pose != current) {
        Show(pose->clip, 1, leaving != pose);
    }
    if (entry == entries) {
        Show(state.clip, at, true);
    }
}

void Animator::RevertAllBut(const AnimatorState* first, const AnimatorState* second) {
    for (int channel = 0; channel < Count(restValues); ++channel) {
        if (restValues[channel] && !Touches(first, channel) && !Touches(second, channel)) {
            // Emptied before the write, so that code run by the write does not find it again and a
            // later Write reads a new rest value.
            const PoseValue value = *std::exchange(restValues[channel], std::nullopt);
            const PoseChannel where = controller->channels[channel];
            if (SceneObject* node = At(targets, where.target)) {
                WritePose(*node, where.property, value);
            }
        }
    }
}

// Still tracks are written only on entering, so that code may change what they set.
void Animator::Show(const AnimationClip& clip, double at, bool entering) {
    const int entry = entries;
    const float share = static_cast<float>(at);
    for (const PoseTrack& track : clip.tracks) {
        // Showing a node runs its hooks, which may play another state.
        if (entry != entries) {
            return;
        }
        if (track.keys.size() == 1 && !entering) {
            continue;
        }
        if (IsBlended(controller->channels[track.channel].property)) {
            // Values that cannot be blended are written only when another key comes into force
            // since the last showing, not on every frame.
            Write(track.channel, {track.NumbersAt(share)});
        } else if (const PoseKey& key = track.KeyAt(share); entering || &key != &track.KeyAt(shownAt)) {
            Write(track.channel, key.value);
        }
    }
    shownAt = share;
}

void Animator::Write(int channel, const PoseValue& value) {
    const PoseChannel where = controller->channels[channel];
    SceneObject* node = At(targets, where.target);
    if (!node) {
        return;
    }
    restValues.resize(controller->channels.size());
    // Read once, before the first write; a later reading would take an animated value for the
    // resting one.
    if (!restValues[channel]) {
        restValues[channel] = ReadPose(*node, where.property);
    }
    WritePose(*node, where.property, value);
}

}  // namespace tsr::engine
