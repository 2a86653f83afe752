#include "core/controls/visuals/visual_transitioners.h"

#include "core/text/text_helpers.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"

namespace tsr {
namespace {

template <class T, class Found>
void FillIfEmpty(std::vector<Ref<T>>& targets, const std::vector<Found*>& found) {
    if (targets.empty()) {
        targets.assign(found.begin(), found.end());
    }
}

Routine RunWhenActiveAndEnabled(Ref<const Component> owner, Action action) {
    co_await VisualTransitioner::WaitUntilActiveAndEnabled(owner);
    action();
}

}  // namespace

TSR_TYPE(VisualTransitioner, OssaBehaviour) {
    TSR_FIELD(Targets).Optional();
}

TSR_TYPE(ActiveTransitioner, VisualTransitioner) {
    TSR_FIELD(SceneObjectTargets).Optional();
    TSR_FIELD(Components);
}

TSR_TYPE(ColorTransitioner, VisualTransitioner) {
    TSR_FIELD(PersistentColors).Optional();
    TSR_FIELD(Colors);
}

TSR_TYPE(SpriteTransitioner, VisualTransitioner) {
    TSR_FIELD(Sprites);
}

TSR_TYPE(VisualTransitionerGroup, OssaBehaviour) {
    TSR_FIELD(Targets).Optional();
}

TSR_TYPE(ThemedVisualTransitioner, VisualTransitionerGroup) {
    TSR_FIELD(ThemeId);
}

RoutineHandle VisualTransitioner::DoActionWhenActiveAndEnabled(const Component& owner, Action action) {
    return Routines::Run(RunWhenActiveAndEnabled(&owner, std::move(action)), {.cancelWith = &owner});
}

Routine VisualTransitioner::WaitUntilActiveAndEnabled(Ref<const Component> owner) {
    co_await WaitUntil([owner] { return !owner || owner->IsActiveAndEnabled(); });
    co_await NextFrame();
}

void VisualTransitioner::DoStateTransition(std::string_view theme, VisualStateFlagType state, bool instant) {
    Apply(Targets, state, StringExtensions::ToHash(theme, true), instant);
}

void ActiveTransitioner::Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash, bool) {
    Components.Apply(graphics, state, themeHash);
    Components.Apply(SceneObjectTargets, state, themeHash);
}

void ColorTransitioner::Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash, bool instant) {
    (PersistentColors ? PersistentColors->Data : Colors).Apply(graphics, state, themeHash, instant);
}

void ColorTransitioner::OnTemplateBuilt() {
    FillIfEmpty(Targets, GetComponents<Graphic>());
}

void SpriteTransitioner::Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash, bool) {
    pendingChange.Stop();
    pendingChange = DoActionWhenActiveAndEnabled(*this, [=, this] { Sprites.Apply(graphics, state, themeHash); });
}

void SpriteTransitioner::OnTemplateBuilt() {
    FillIfEmpty(Targets, GetComponents<Image>());
}

void VisualTransitionerGroup::OnTemplateBuilt() {
    FillIfEmpty(Targets, GetComponentsInChildren<VisualTransitioner>(Inactive::Include));
}

void VisualTransitionerGroup::TransitionTargets(const std::string& theme, VisualStateFlagType state, bool instant) {
    for (int i = 0; i < Count(Targets); ++i) {
        if (VisualTransitioner* target = Targets[i]) {
            target->DoStateTransition(theme, state, instant);
        }
    }
}

void ThemedVisualTransitioner::SetVisualTheme(std::string_view mode, bool instant, VisualStateFlagType state) {
    ThemeId = mode;
    DoThemeTransitionToTargets(instant, state);
}

}  // namespace tsr
