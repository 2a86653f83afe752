#include "engine/scene/scene_item.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/world.h"

namespace tsr::engine {
namespace {

using detail::ComponentQuery;

// Walks the objects of a query. Each step answers true once the search is over.
class Search {
public:
    // Without a list to fill, it stops at the first match.
    Search(const ComponentQuery& query, std::vector<void*>* matches) : query(query), matches(matches) {}

    void* Run(SceneObject* from) {
        switch (query.scope) {
            case ComponentQuery::Scope::Object: VisitObject(Deref(from)); break;
            case ComponentQuery::Scope::Children: VisitTree(Deref(from)); break;
            case ComponentQuery::Scope::Parents: VisitUpward(Deref(from)); break;
            case ComponentQuery::Scope::Scenes: VisitScenes(); break;
        }
        return first;
    }

private:
    bool Admits(const SceneObject& object) const {
        return query.inactive == Inactive::Include || object.ActiveInHierarchy();
    }

    bool Visit(Component& component) {
        void* match = query.cast(&component);
        if (match && matches) {
            matches->push_back(match);
        } else {
            first = match;
        }
        return first != nullptr;
    }

    bool VisitObject(SceneObject& object) {
        if (Visit(object.GetTransform())) {
            return true;
        }
        for (const auto& component : object.Components()) {
            if (Visit(*component)) {
                return true;
            }
        }
        return false;
    }

    bool VisitTree(SceneObject& object) {
        if (VisitObject(object)) {
            return true;
        }
        for (Transform* child : object.GetTransform().Children()) {
            if (Admits(child->Object()) && VisitTree(child->Object())) {
                return true;
            }
        }
        return false;
    }

    void VisitUpward(SceneObject& start) {
        for (Transform* at = &start.GetTransform(); at; at = at->Parent()) {
            SceneObject& object = at->Object();
            if ((&object == &start || Admits(object)) && VisitObject(object)) {
                return;
            }
        }
    }

    void VisitScenes() {
        for (SceneObject* root : SceneObject::Roots()) {
            if (Admits(*root) && VisitTree(*root)) {
                return;
            }
        }
    }

    const ComponentQuery& query;
    std::vector<void*>* matches;
    void* first = nullptr;
};

// The searches of the scenes that found nothing, with the revision of the tree then. Until it changes they would find
// nothing again: a battle with no screen asks for its absent managers thousands of times, and each search walks every
// object of every scene.
struct Miss {
    void* (*cast)(Component*);
    Inactive inactive;
    std::uint64_t revision;
};

std::vector<Miss>& Misses() {
    static std::vector<Miss> misses;
    return misses;
}

void* FindInScenes(const ComponentQuery& query) {
    const std::uint64_t revision = SceneObject::TreeRevision();
    std::vector<Miss>& misses = Misses();
    const auto known = std::ranges::find_if(
        misses, [&](const Miss& miss) { return miss.cast == query.cast && miss.inactive == query.inactive; });
    if (known != misses.end() && known->revision == revision) {
        return nullptr;
    }
    void* found = Search(query, nullptr).Run(nullptr);
    if (found) {
        return found;
    }
    if (known != misses.end()) {
        known->revision = revision;
    } else {
        misses.push_back({query.cast, query.inactive, revision});
    }
    return nullptr;
}

Routine DestroyAfter(Ref<SceneItem> item, float seconds) {
    co_await WaitSeconds(seconds);
    Destroy(item);
}

}  // namespace

void* detail::FindFirst(SceneObject* from, const ComponentQuery& query) {
    if (query.scope == ComponentQuery::Scope::Scenes) {
        return FindInScenes(query);
    }
    return Search(query, nullptr).Run(from);
}

std::vector<void*> detail::FindEvery(SceneObject* from, const ComponentQuery& query) {
    std::vector<void*> matches;
    Search(query, &matches).Run(from);
    return matches;
}

SceneItem::SceneItem() {
    static int lastId = 0;
    instanceId = ++lastId;
}

Transform& SceneItem::GetTransform() const {
    return Object().transform;
}

const std::string& SceneItem::Name() const {
    return Object().name;
}

void Destroy(SceneItem* item) {
    if (item) {
        World::Get().DestroyLater(*item);
    }
}

void Destroy(SceneItem* item, float seconds) {
    if (item && seconds > 0) {
        Routines::Run(DestroyAfter(item, seconds), {.cancelWith = item});
    } else {
        Destroy(item);
    }
}

void DestroyImmediate(SceneItem* item) {
    if (item) {
        World::Get().DestroyNow(*item);
    }
}

}  // namespace tsr::engine
