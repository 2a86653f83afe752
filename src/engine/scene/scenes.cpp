/*
 * Keeps the list of registered scenes and loads them one at a time from a queue. All loads pass
 * through Ask, which queues a request and, outside a frame, works off the queue at once; during a
 * frame the request waits for a call of RunPendingSceneLoads. Carry then begins the scene in the
 * World, runs its builder, opens it and settles the promise, in that order.
 */
#include "engine/scene/scenes.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace tsr::engine {
namespace {

struct Listing {
    int index;
    std::string name;
    Scenes::Builder builder;
};

// Holds its own copy of the listing, so registering scenes while it waits cannot change or
// invalidate it.
struct Request {
    Listing listing;
    SceneLoadMode mode;
    Promise<> done;
};

struct ScenesState {
    std::vector<Listing> listings;
    std::deque<Request> requests;
    bool loading = false;
};

ScenesState& TheScenesState() {
    static ScenesState& state = *new ScenesState;
    return state;
}

const Listing* FindListing(int index) {
    const auto& listings = TheScenesState().listings;
    const auto place = std::ranges::find(listings, index, &Listing::index);
    // A negative index never matches, so scenes registered with one can be found by name only.
    return index < 0 || place == listings.end() ? nullptr : &*place;
}

const Listing* FindListing(std::string_view name) {
    const auto& listings = TheScenesState().listings;
    const auto place = std::ranges::find(listings, name, &Listing::name);
    return place == listings.end() ? nullptr : &*place;
}

template <class Key>
const Listing& RequireListing(Key key) {
    const Listing* listing = FindListing(key);
    if (!listing) {
        ThrowMisuse(fmt::format("there is no scene '{}'", key));
    }
    return *listing;
}

// A builder that throws does not stop the scene from opening with whatever it had built. The
// promise is settled after that, so code waiting for it finds the scene opened in both cases.
void Carry(const Request& request) {
    World& world = World::Get();
    Scene& scene = world.BeginScene(request.listing.index, request.listing.name, request.mode == SceneLoadMode::Single);
    std::exception_ptr error;
    try {
        request.listing.builder();
    } catch (...) {
        error = std::current_exception();
    }
    world.Open(scene);
    if (error) {
        request.done.SetError(error);
    } else {
        request.done.SetResult();
    }
}

Future<> Ask(const Listing& listing, SceneLoadMode mode) {
    const Promise<> done;
    TheScenesState().requests.push_back({listing, mode, done});
    // Outside a frame the load is usually done before the future is returned. The exception is a
    // call made by a builder: its request waits for the loop that is already running.
    if (!Engine::IsInFrame()) {
        RunPendingSceneLoads();
    }
    return done.GetFuture();
}

// The listing is taken by value because the routine outlives the call, and a reference into the
// list could dangle after a registration.
Routine AskNextFrame(Listing listing, SceneLoadMode mode) {
    co_await NextFrame();
    co_await Ask(listing, mode);
}

}  // namespace

void RunPendingSceneLoads() {
    ScenesState& state = TheScenesState();
    // A nested call returns here and leaves its requests to the outer loop, so one scene is
    // finished before the next begins.
    if (std::exchange(state.loading, true)) {
        return;
    }
    while (!state.requests.empty()) {
        // Taken off the queue before it is carried out, since the builder may add requests
        // meanwhile.
        const Request request = std::move(state.requests.front());
        state.requests.pop_front();
        if (!Engine::IsQuitting()) {
            Carry(request);
        }
    }
    state.loading = false;
}

void Scenes::Register(int index, std::string name, Builder builder) {
    auto& listings = TheScenesState().listings;
    // A new scene replaces those that share its name or its non-negative index. Registering 3 "b"
    // removes both 3 "a" and 5 "b".
    std::erase_if(listings, [&](const Listing& old) { return old.name == name || (index >= 0 && old.index == index); });
    listings.push_back({index, std::move(name), std::move(builder)});
}

bool Scenes::Exists(int index) {
    return FindListing(index) != nullptr;
}

bool Scenes::Exists(std::string_view name) {
    return FindListing(name) != nullptr;
}

void Scenes::Load(int index, SceneLoadMode mode) {
    Ask(RequireListing(index), mode);
}

void Scenes::Load(std::string_view name, SceneLoadMode mode) {
    Ask(RequireListing(name), mode);
}

Future<> Scenes::LoadAsync(int index, SceneLoadMode mode) {
    // The lookup happens before the routine starts, so an unknown scene throws at the caller and
    // not through the future.
    return StartTask(AskNextFrame(RequireListing(index), mode));
}

Future<> Scenes::LoadAsync(std::string_view name, SceneLoadMode mode) {
    return StartTask(AskNextFrame(RequireListing(name), mode));
}

bool Scenes::IsLoaded(std::string_view name) {
    const Scene* scene = World::Get().FindLoaded(name);
    return scene && scene->live;
}

bool Scenes::Unload(std::string_view name) {
    World& world = World::Get();
    Scene* scene = world.FindLoaded(name);
    // The current scene is refused, as is one that is not live.
    if (!scene || !scene->live || scene == &world.CurrentScene()) {
        return false;
    }
    world.Unload(*scene);
    return true;
}

int Scenes::CurrentIndex() {
    return World::Get().CurrentScene().index;
}

const std::string& Scenes::CurrentName() {
    return World::Get().CurrentScene().name;
}

}  // namespace tsr::engine
