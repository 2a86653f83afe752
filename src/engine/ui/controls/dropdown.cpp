/*
 * Runs a drop-down whose list is a ready-made object, switched on by Open and off by Close. Open
 * puts a blocker behind the list, fills it with one copy of the model item per option, settles the
 * layout and selects the current item. Choosing an item, clicking the blocker or pressing Escape
 * leads to Close, which removes the copies and the blocker. `openList` remembers the list being
 * shown, so that Close works on the one that was opened.
 */
#include "engine/ui/controls/dropdown.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/input.h"
#include "engine/ui/layout/layout.h"

namespace tsr::engine {
namespace {

constexpr int kListOrder = 30000;
constexpr float kBlockerSide = 100000;

// Closes the list when Escape is pressed on one of its items, and takes the key: the window's back must not leave it
// as well.
class CloseOnCancel : public Component, public ISelectionHandler {
public:
    Ref<Dropdown> owner;

    bool OnKeyboard(const InputEvent& event) override {
        if (event.kind != InputEvent::Kind::KeyDown || event.key != KeyCode::Escape || event.repeat) {
            return false;
        }
        owner->Close();
        return true;
    }
};

// Takes the object out of its parent's layout and clipping and gives it its own drawing order. It
// gets or adds the components because the same list passes through here on every opening.
void LiftOut(SceneObject& object, int order) {
    object.GetOrAddComponent<LayoutElement>().SetIgnoreLayout(true);
    auto& lift = object.GetOrAddComponent<DrawOrder>();
    lift.order = order;
    lift.escapesClip = true;
}

}  // namespace

// Closes first, as open items stand for indices into the old options. The value is then clamped
// without an event: 4 becomes 2 when three options are left.
void Dropdown::SetOptions(std::vector<std::string> newOptions) {
    Close();
    options = std::move(newOptions);
    SetValueWithoutNotify(value);
}

void Dropdown::AddOption(std::string option) {
    options.push_back(std::move(option));
    ShowValue();
}

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueWithoutNotify(index);
    // Compares after clamping, so with three options and a value of 2, asking for 9 raises no
    // event.
    if (value != before) {
        onValueChanged(value);
    }
}

void Dropdown::SetValueWithoutNotify(int index) {
    // Without options the upper limit would be -1, hence the separate case.
    value = options.empty() ? 0 : Clamp(index, 0, static_cast<int>(options.size()) - 1);
    ShowValue();
}

void Dropdown::Open() {
    if (IsOpen() || !IsUsable() || options.empty()) {
        return;
    }
    // Clamps the value to the options, which may have changed since it was set. One item is then
    // sure to match, so `chosen` below is not null.
    SetValueWithoutNotify(value);
    CreateBlocker();
    openList = list;
    LiftOut(*list, kListOrder);
    list->SetActive(true);
    Toggle* chosen = CreateItems(*item);
    // The new items have no settled rectangles before this, and both KeepOnScreen and Reveal work
    // from rectangles.
    CanvasSystem::RebuildLayout(list->GetTransform());
    KeepOnScreen(list->GetTransform());
    if (auto* view = list->GetComponentInChildren<ScrollView>()) {
        view->Reveal(chosen->GetTransform());
    }
    chosen->Select();
}

void Dropdown::Close() {
    if (!IsOpen()) {
        return;
    }
    // The component marks the copies made by CreateItems, so the model item, which lacks it, stays
    // for the next opening.
    for (CloseOnCancel* made : openList->GetComponentsInChildren<CloseOnCancel>(Inactive::Include)) {
        made->Object().SetActive(false);
        Destroy(&made->Object());
    }
    // `openList` is emptied before the list is switched off, so code that runs because of the
    // switch already finds it null.
    std::exchange(openList, nullptr)->SetActive(false);
    DestroyImmediate(blocker);
    if (IsActiveAndEnabled()) {
        Select();
    }
}

Rect Dropdown::FloatingListArea() const {
    return openList ? openList->GetTransform().WorldRect() : Rect{};
}

void Dropdown::OnPointerClick(PointerEvent& event) {
    if (event.IsPrimary()) {
        Open();
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Dropdown::OnDisable() {
    Close();
    Selectable::OnDisable();
}

// At the top of the scene, so that no list around the drop-down hears of drags on it.
void Dropdown::CreateBlocker() {
    blocker = &SceneObject::Create("dropdownBlocker");
    blocker->GetTransform().SetSize(Vec2(kBlockerSide));
    // One below the list, 29999 against 30000, so the list is drawn over the blocker.
    LiftOut(*blocker, kListOrder - 1);
    auto& button = blocker->AddComponent<Button>();
    button.navigable = false;
    button.onClick += {this, &Dropdown::Close};
}

Toggle* Dropdown::CreateItems(Toggle& model) {
    model.Object().SetActive(false);
    Toggle* chosen = nullptr;
    for (int index = 0; index < std::ssize(options); ++index) {
        Toggle& made = Instantiate(model, model.GetTransform().Parent());
        made.Object().SetName(fmt::format("option{}", index));
        made.Object().AddComponent<CloseOnCancel>().owner = this;
        made.Object().SetActive(true);
        Deref(made.GetComponentInChildren<Label>()).SetText(options[index]);
        made.SetOnWithoutNotify(index == value);
        // The new state is ignored: tapping the item that is already on closes the list too, and
        // SetValue then finds no change to report. Closing comes first, so handlers of
        // `onValueChanged` run with the list put away.
        made.onValueChanged += {this, [this, index](bool) {
                                    Close();
                                    SetValue(index);
                                }};
        chosen = index == value ? &made : chosen;
    }
    return chosen;
}

void Dropdown::KeepOnScreen(Transform& rect) const {
    const float edge = Camera::Main().OrthographicSize();
    const Rect bounds = rect.WorldRect();
    const float middle = GetTransform().WorldRect().Center().y;
    // Mirrors the list only when it sticks out on the side of the world's zero height where the
    // drop-down itself stands, as the other side has more room. With an edge of 5, a list down to
    // -6 and a drop-down at -3, it flips.
    if ((bounds.Min().y < -edge && middle < 0) || (bounds.Max().y > edge && middle > 0)) {
        // Minimum and maximum swap roles so that they stay in order. Anchors at 0, a pivot of 1
        // and a position of -4 become 1, 0 and 4 in height.
        rect.SetAnchors({rect.AnchorMin().x, 1 - rect.AnchorMax().y}, {rect.AnchorMax().x, 1 - rect.AnchorMin().y});
        rect.SetPivot({rect.Pivot().x, 1 - rect.Pivot().y});
        rect.SetAnchoredPosition(rect.AnchoredPosition() * Vec2(1, -1));
    }
}

void Dropdown::ShowValue() {
    if (caption) {
        caption->SetText(IsValidIndex(options, value) ? std::string_view(options[value]) : "");
    }
}

}  // namespace tsr::engine
