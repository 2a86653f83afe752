/*
 * Keeps a tree of named entries and moves a selection through it. No cursor is stored: the
 * selection is worked out on demand from the isSelected and isExpanded flags, walking down from
 * the root through the expanded child of each level. The key methods find it, clear its flag and
 * select another entry. Selecting or opening a submenu also closes its siblings, so the open
 * levels form one chain, which Draw later turns into columns.
 */
#include "platform/utils/debug_menu.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"

namespace tsr::sdk {

// The menu is closed before the callback runs, so a callback that sets active again has the last
// word.
void DebugMenu::ButtonEntry::Submit() {
    debugMenu->Toggle();
    callback();
}

DebugMenu::MenuEntry* DebugMenu::MenuNavigationEntry::FirstSelectable() const {
    const auto found = std::ranges::find_if(childEntries, &MenuEntry::IsSelectable);
    return found == childEntries.end() ? nullptr : found->get();
}

DebugMenu::MenuNavigationEntry* DebugMenu::MenuNavigationEntry::ExpandedChild() const {
    for (const auto& child : childEntries) {
        if (auto* menu = As<MenuNavigationEntry>(child); menu && menu->isExpanded) {
            return menu;
        }
    }
    return nullptr;
}

void DebugMenu::MenuNavigationEntry::CloseChildrenExcept(const MenuEntry* kept) {
    for (const auto& child : childEntries) {
        if (child.get() != kept) {
            child->Close();
        }
    }
}

void DebugMenu::MenuNavigationEntry::Select() {
    isSelected = isExpanded = true;
    if (parent) {
        parent->CloseChildrenExcept(this);
    }
    CloseChildrenExcept(nullptr);
}

// isExpanded is left alone: Submit and Right deselect a submenu and then select one of its
// children, which CurrentSelection can reach only while the submenu is open.
void DebugMenu::MenuNavigationEntry::Deselect() {
    isSelected = false;
    std::ranges::for_each(childEntries, &MenuEntry::Deselect);
}

void DebugMenu::MenuNavigationEntry::Close() {
    isSelected = isExpanded = false;
    CloseChildrenExcept(nullptr);
}

void DebugMenu::MenuNavigationEntry::Submit() {
    isExpanded = !isExpanded;
    if (!isExpanded) {
        return;
    }
    if (parent) {
        parent->CloseChildrenExcept(this);
    }
    if (MenuEntry* first = FirstSelectable(); first && isSelected) {
        Deselect();
        first->Select();
    }
}

DebugMenu::DebugMenu(std::string name) : name(std::move(name)) {
    Clear();
}

DebugMenu::~DebugMenu() {
    Destroy(view);
}

// The old view stays until the next Draw. An active tree's text there starts with a slash, so the
// empty shownLabels forces a rebuild even when the menu is refilled with the same names.
void DebugMenu::Clear() {
    root = std::make_unique<MenuNavigationEntry>();
    root->name = name;
    active = false;
    shownLabels.clear();
}

// For "World/Spawn/Wave" the entry is Wave, and World and Spawn are found or made on the way. Wave
// itself isn't looked up, so adding one path twice gives two entries.
template <class Entry>
std::shared_ptr<Entry> DebugMenu::Add(std::string_view path) {
    std::vector<std::string> menus = Split(path, '/');
    const auto entry = std::make_shared<Entry>();
    entry->name = menus.back();
    menus.pop_back();

    MenuNavigationEntry* level = root.get();
    for (const std::string& element : menus) {
        auto found = std::ranges::find(level->childEntries, element, &MenuEntry::name);
        if (found == level->childEntries.end()) {
            const auto menu = std::make_shared<MenuNavigationEntry>();
            menu->name = element;
            menu->parent = level;
            found = level->childEntries.insert(found, menu);
        }
        level = As<MenuNavigationEntry>(*found);
        // A submenu made by this loop has no children to clash with, so a path is refused only
        // before anything was inserted and the tree stays unchanged. The caller still gets an
        // entry, not null.
        if (!level) {
            Log::Error("Unable to add new entry at path {} because it's not an navigation menu entry!", element);
            return entry;
        }
    }
    level->childEntries.push_back(entry);
    return entry;
}

std::shared_ptr<DebugMenu::LabelEntry> DebugMenu::AddLabel(std::string_view path) {
    return Add<LabelEntry>(path);
}

std::shared_ptr<DebugMenu::ButtonEntry> DebugMenu::AddButton(Action callback, std::string_view path) {
    const auto button = Add<ButtonEntry>(path);
    button->callback = std::move(callback);
    button->debugMenu = this;
    return button;
}

std::shared_ptr<DebugMenu::TextFieldEntry> DebugMenu::AddTextField(std::string defaultValue, std::string_view path) {
    const auto field = Add<TextFieldEntry>(path);
    field->value = std::move(defaultValue);
    return field;
}

std::shared_ptr<DebugMenu::MenuEntry> DebugMenu::Selection::Entry() const {
    return IsValidIndex(level->childEntries, index) ? level->childEntries[index] : nullptr;
}

// The outermost selected entry wins. With none, the result is index 0 of the root, which Entry
// turns into null if the root is empty.
DebugMenu::Selection DebugMenu::CurrentSelection() const {
    for (MenuNavigationEntry* level = root.get(); level; level = level->ExpandedChild()) {
        const auto selected = std::ranges::find_if(level->childEntries, &MenuEntry::isSelected);
        if (selected != level->childEntries.end()) {
            return {level, static_cast<int>(selected - level->childEntries.begin())};
        }
    }
    return {root.get(), 0};
}

void DebugMenu::Move(int direction) {
    const Selection selection = CurrentSelection();
    const auto& entries = selection.level->childEntries;
    const int count = Count(entries);
    // A whole round ends on the selected entry itself.
    for (int distance = 1; distance <= count; ++distance) {
        // Adding count keeps the left side of % from going negative: with 4 entries, index 0 and
        // direction -1, distance 1 gives 3 and distance 4 gives 0.
        MenuEntry& candidate = *entries[(selection.index + direction * distance + count) % count];
        if (candidate.IsSelectable()) {
            // Deselecting must come first, or a round that ends on the same entry would leave it
            // unselected.
            selection.Entry()->Deselect();
            candidate.Select();
            return;
        }
    }
}

void DebugMenu::Left() {
    if (const Selection selection = CurrentSelection(); selection.level != root.get()) {
        selection.Entry()->Deselect();
        selection.level->Select();
    }
}

// The open submenu needn't be the selected entry: moving from a submenu to a button leaves the
// submenu expanded, and Right enters it from there too.
void DebugMenu::Right() {
    const Selection selection = CurrentSelection();
    const MenuNavigationEntry* menu = selection.level->ExpandedChild();
    if (MenuEntry* first = menu ? menu->FirstSelectable() : nullptr) {
        selection.Entry()->Deselect();
        first->Select();
    }
}

void DebugMenu::Submit() {
    // The shared pointer keeps the entry alive while its callback runs, even if that callback
    // calls Clear.
    if (const auto entry = CurrentSelection().Entry()) {
        entry->Submit();
    }
}

}  // namespace tsr::sdk
