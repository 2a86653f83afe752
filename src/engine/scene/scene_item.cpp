/*
 * Finds components around an object or across the scenes, and passes requests to destroy items on
 * to the World. The typed templates of the header arrive here as a ComponentQuery, whose scope
 * picks the walk that Search makes and whose cast decides what matches. The walks share one
 * stopping rule: a step that answers true ends the search, which happens only when no list is
 * being filled. Scene searches can also reuse an earlier answer while the tree's revision stands.
 */
#include "engine/scene/scene_item.h"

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

    // The starting object may be null only for the Scenes scope. When a list is filled the answer
    // is null and the matches are in the list.
    void* Run(SceneObject* from) {
        switch (query.scope) {
            case ComponentQuery::Scope::Object: VisitObject(Deref(from)); break;
            case ComponentQuery::Scope::Children: VisitTree(Deref(from)); break;
            case ComponentQuery::Scope::Parents: VisitUpward(Deref(from)); break;
            case ComponentQuery::Scope::Scenes: VisitScenes(); break;
        }
        return first;
    }

    // The component that the first match is a view of; null while there is none.
    Component* FirstComponent() const { return firstComponent; }

private:
    bool Admits(const SceneObject& object) const {
        return query.inactive == Inactive::Include || object.ActiveInHierarchy();
    }

    bool Visit(Component& component) {
        void* match = query.cast(&component);
        if (match && matches) {
            // Leaves the first match unset, so the walk goes on to the end.
            matches->push_back(match);
        } else if (match) {
            first = match;
            firstComponent = &component;
        }
        return first != nullptr;
    }

    bool VisitObject(SceneObject& object) {
        // The transform is not among Components, so it is visited separately, ahead of them.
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
            // Refusing a child skips its whole branch.
            if (Admits(child->Object()) && VisitTree(child->Object())) {
                return true;
            }
        }
        return false;
    }

    void VisitUpward(SceneObject& start) {
        for (Transform* at = &start.GetTransform(); at; at = at->Parent()) {
            SceneObject& object = at->Object();
            // The start is searched even when inactive. A refused parent is passed over but the
            // climb continues, so an active object higher up can still match.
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
    Component* firstComponent = nullptr;
};

Routine DestroyAfter(Ref<SceneItem> item, float seconds) {
    co_await WaitSeconds(seconds);
    // If the item died during the wait, the Ref is empty and Destroy ignores it.
    Destroy(item);
}

}  // namespace

void* detail::FindFirst(SceneObject* from, const ComponentQuery& query) {
    return Search(query, nullptr).Run(from);
}

// An answer belongs to one query: nothing here checks that the scope, cast or inactive setting is
// the same as last time. Finding nothing is remembered too, so a repeated search for an absent
// component costs one comparison until the revision changes.
void* detail::FindInScenes(const ComponentQuery& query, SceneAnswer& answer) {
    const std::uint64_t revision = SceneObject::TreeRevision();
    // Every death changes the revision too; the Ref makes sure of it for the answer that is handed out.
    if (answer.revision == revision && (!answer.found || answer.component)) {
        return answer.found;
    }
    Search search(query, nullptr);
    answer.found = search.Run(nullptr);
    answer.component = search.FirstComponent();
    answer.revision = revision;
    return answer.found;
}

std::vector<void*> detail::FindEvery(SceneObject* from, const ComponentQuery& query) {
    std::vector<void*> matches;
    Search(query, &matches).Run(from);
    return matches;
}

SceneItem::SceneItem() {
    // Counts up from 1, which keeps ids positive.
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
        // A delay of zero or less means the end of this frame, with no routine started. Null also
        // ends up here and is ignored.
        Destroy(item);
    }
}

void DestroyImmediate(SceneItem* item) {
    if (item) {
        World::Get().DestroyNow(*item);
    }
}

}  // namespace tsr::engine
