#include "screens/menus/dialogs/carousel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/selectable.h"

namespace tsr {

TSR_TYPE(Carousel, OssaBehaviour) {
    TSR_FIELDS(animate, animationSpeed, startPosition, endPosition, startScale, endScale, components);
    TSR_METHOD(Move);
}

namespace {

// Moves `from` straight towards `to` by at most `step`, and onto it once it is that close. A step is a length, so a
// negative speed moves as fast as its size.
template <class V>
V StepTowards(V from, V to, float step) {
    step = std::abs(step);
    const float distance = Length(to - from);
    return distance <= step || distance == 0 ? to : from + (to - from) / distance * step;
}

}  // namespace

void Carousel::OnStart() {
    OssaBehaviour::OnStart();
    BindSelectables();
    SetPositionAndScale();
}

void Carousel::BindSelectables() {
    for (TSRButton* button : GetComponentsInChildren<TSRButton>()) {
        if (!button->IsActiveAndEnabled()) {
            continue;
        }
        button->AddListener(Action(this, [this, entry = Ref<Transform>(&button->GetTransform())] {
            if (entry) {
                MoveToFront(*entry);
            }
        }));
    }
    for (Toggle* toggle : GetComponentsInChildren<Toggle>()) {
        if (!toggle->IsActiveAndEnabled()) {
            continue;
        }
        toggle->onValueChanged += {this, [this, entry = Ref<Transform>(&toggle->GetTransform())](bool on) {
                                       if (on && entry) {
                                           MoveToFront(*entry);
                                       }
                                   }};
    }
}

// The first three stand at the start, the middle and the end; any after them at the end too.
void Carousel::SetPositionAndScale() {
    for (int i = 0; i < static_cast<int>(components.size()); ++i) {
        const float t = std::clamp(i * 0.5f, 0.0f, 1.0f);
        Transform& entry = *components[i];
        entry.SetAnchoredPosition(startPosition + (endPosition - startPosition) * t);
        entry.SetLocalScale(startScale + (endScale - startScale) * t);
    }
}

void Carousel::Cycle(int direction) {
    const int n = static_cast<int>(components.size());
    if (n == 0) {
        return;
    }
    std::vector<Ref<Transform>> cycled(n);
    for (int i = 0; i < n; ++i) {
        cycled[i] = direction == 1 ? components[(i + 1) % n] : components[(i + n - 1) % n];
    }
    components = std::move(cycled);
    for (int i = 0; i < n; ++i) {
        components[i]->SetSiblingIndex(i);
    }
}

void Carousel::Move(int direction) {
    const int n = static_cast<int>(components.size());
    if (direction != 0) {
        Cycle(direction);
    }
    // Every entry gets a new slot, and a glide still under way to the old one would hold it back for ever.
    ++moves;
    for (int i = 0; i < n; ++i) {
        // A single entry has no spread: it stands at the front.
        const float t = n > 1 ? std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f) : 1.0f;
        routine = StartRoutine(MoveRoutine(moves, components[i], startPosition + (endPosition - startPosition) * t,
                                           startScale + (endScale - startScale) * t));
    }
}

void Carousel::MoveToFront(int index) {
    const int last = static_cast<int>(components.size()) - 1;
    std::swap(components.at(index), components.at(last));
    components[index]->SetAsFirstSibling();
    Move(0);
}

void Carousel::MoveToFront(Transform& descendant) {
    Transform* child = &descendant;
    while (child && child->Parent() != &GetTransform()) {
        child = child->Parent();
    }
    if (child && !animate) {
        child->SetAsLastSibling();
    }
}

Routine Carousel::MoveRoutine(int move, Ref<Transform> entry, Vec2 position, Vec3 scale) {
    while (entry && move == moves) {
        entry->SetAnchoredPosition(StepTowards(entry->AnchoredPosition(), position, animationSpeed));
        entry->SetLocalScale(StepTowards(entry->LocalScale(), scale, animationSpeed));
        if (entry->AnchoredPosition() == position && entry->LocalScale() == scale) {
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace tsr
