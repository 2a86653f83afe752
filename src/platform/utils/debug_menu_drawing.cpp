/*
 * Rebuilds the on-screen menu from the entry tree whenever its visible text changes. Draw walks
 * the open levels, joins their names and labels into one string and compares it with the string of
 * the last build; if they differ, it destroys the whole view and makes one column for each level.
 * Handlers on the new controls write back into the tree, so typed text and scroll positions
 * survive the next rebuild.
 */
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/layout/layout.h"
#include "platform/utils/debug_menu.h"

namespace tsr::sdk {
namespace {

constexpr int kAboveTheGame = 30000;
constexpr float kColumnShare = 0.25f;
constexpr FlowStyle kPadded = {.gap = 12, .lineGap = {}, .padding = {16, 12, 16, 12}};

Label& AddText(Transform& parent, const std::string& text) {
    Label& label = SceneObject::Create("text", &parent).AddComponent<Label>();
    label.SetRichText(false);
    label.SetWrap(true);
    label.SetFontSize(30);
    label.SetText(text);
    return label;
}

// The box is returned inactive; the caller adds the remaining components and handlers and then
// activates it.
SceneObject& AddBox(Transform& parent, const std::string& name, uint32_t rgb) {
    SceneObject& box = SceneObject::CreateInactive(name, &parent);
    box.AddComponent<Shape>().SetColor(Color::FromRgb(rgb));
    box.AddComponent<LayoutGroup>(kPadded);
    return box;
}

void DrawTextField(Transform& column, const std::shared_ptr<DebugMenu::TextFieldEntry>& field) {
    if (!field->name.empty()) {
        AddText(column, field->name);
    }
    SceneObject& box = AddBox(column, field->name, 0x0B0A1C);
    TextInput& input = box.AddComponent<TextInput>();
    input.textLabel = &AddText(box.GetTransform(), "");
    input.SetText(field->value);
    // Subscribed after SetText, so filling the box isn't taken for an edit. The value isn't part
    // of the text Draw compares: typing causes no rebuild, and a value set from code appears only
    // at the next one.
    input.onValueChanged += {field, [entry = field.get()](const std::string& text) { entry->value = text; }};
    box.SetActive(true);
}

void DrawEntry(Transform& column, const std::shared_ptr<DebugMenu::MenuEntry>& entry) {
    // Text fields are tested first because they aren't selectable and would otherwise be drawn as
    // plain labels.
    if (const auto field = std::dynamic_pointer_cast<DebugMenu::TextFieldEntry>(entry)) {
        DrawTextField(column, field);
    } else if (entry->IsSelectable()) {
        SceneObject& box = AddBox(column, entry->name, 0x3B3878);
        AddText(box.GetTransform(), entry->Label());
        box.AddComponent<Button>().onClick += {entry, &DebugMenu::MenuEntry::Submit};
        box.SetActive(true);
    } else {
        AddText(column, entry->Label());
    }
}

void DrawColumn(Transform& screen, DebugMenu::MenuNavigationEntry& level) {
    // The number of columns already present gives the position, so it is read before this column
    // is created: with two there, left is 0.25 * 2 = 0.5 and the column spans 0.5 to 0.75.
    const float left = kColumnShare * static_cast<float>(screen.ChildCount());
    SceneObject& column = SceneObject::Create(level.name, &screen);
    column.GetTransform().SetAnchors({left, 0}, {left + kColumnShare, 1});
    column.AddComponent<Shape>().SetColor(Color::FromRgb(0x1A1838, 0.92f));
    column.AddComponent<Clip>();

    Transform& content = SceneObject::Create("entries", &column.GetTransform()).GetTransform();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.Object().AddComponent<LayoutGroup>(kPadded);
    AddText(content, level.name);
    for (const auto& entry : level.childEntries) {
        DrawEntry(content, entry);
    }

    ScrollView& scrolling = column.AddComponent<ScrollView>();
    scrolling.content = &content;
    // The stored position is restored before the handler is attached. Without it, each move of the
    // selection would lose the scroll position, since it changes a label and rebuilds the column.
    scrolling.SetVerticalNormalizedPosition(level.scroll.y);
    scrolling.onValueChanged += {&level, [&level](Vec2 position) { level.scroll = position; }};
}

}  // namespace

void DebugMenu::Draw() {
    std::vector<MenuNavigationEntry*> columns;
    std::string labels;
    for (MenuNavigationEntry* level = active ? root.get() : nullptr; level; level = level->ExpandedChild()) {
        columns.push_back(level);
        // A root "Debug" with Give selected and Info below it yields "/Debug", "Give <-" and
        // "Info", split by line breaks. The selection mark is part of the text, so moving the
        // selection counts as a change.
        labels += '/' + level->name;
        for (const auto& entry : level->childEntries) {
            labels += '\n' + entry->Label();
        }
    }
    if (view && active && labels == shownLabels) {
        return;
    }
    shownLabels = std::move(labels);
    DestroyImmediate(std::exchange(view, nullptr));
    if (active) {
        view = &SceneObject::Create("debug menu");
        view->AddComponent<Canvas>().sortingOrder = kAboveTheGame;
        for (MenuNavigationEntry* level : columns) {
            DrawColumn(view->GetTransform(), *level);
        }
    }
}

}  // namespace tsr::sdk
