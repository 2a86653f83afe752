#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/reflect/arg.h"
#include "engine/scene/fwd.h"

namespace tsr {

// The arguments of an event. They last only as long as the dispatch; read them with `At(args, 0).Get<int>()`.
using EventArgs = std::span<const Arg>;

// The process-wide table of subscriptions by event id. Main thread only.
namespace EventDispatcher {

using Callback = Delegate<void(EventArgs)>;

inline constexpr std::string_view kEventIdFormat = "{0}.{1}";

// A callback that is subscribed twice is called twice.
void Subscribe(std::string_view eventId, Callback callback);
// Ends the earliest equal subscription.
void UnSubscribe(std::string_view eventId, const Callback& callback);

// An event id hashed once, where it is declared, for an event that is raised or asked about again and again. The text
// must outlive it.
class EventId {
public:
    explicit EventId(std::string_view eventId);

    std::string_view Id() const { return id; }
    size_t Hash() const { return hash; }

private:
    std::string_view id;
    size_t hash;
};

// Calls, in order, those who were subscribed when it began, and allocates nothing. An exception from one skips the
// rest and reaches the publisher.
void Invoke(std::string_view eventId, EventArgs arguments = {});
void Invoke(std::string_view eventId, std::initializer_list<Arg> arguments);
void Invoke(const EventId& eventId, EventArgs arguments = {});
void Invoke(const EventId& eventId, std::initializer_list<Arg> arguments);
// True when an Invoke now would call someone, so that a publisher can leave costly arguments unmade for nobody.
bool HasSubscribers(std::string_view eventId);
bool HasSubscribers(const EventId& eventId);

// Subscriptions tied to a scene object are accepted and never called.
inline void Subscribe(std::string_view, const Delegate<void(SceneObject*)>&, SceneObject*) {}
inline void UnSubscribe(std::string_view, const Delegate<void(SceneObject*)>&, SceneObject*) {}

}  // namespace EventDispatcher
}  // namespace tsr
