#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace tsr::sdk {

// A tree of developer commands, shown as one column for each open level and driven by pointer or by five keys.
class DebugMenu : public Trackable {
public:
    // One line of a column.
    class MenuEntry : public Trackable {
    public:
        virtual ~MenuEntry() = default;

        std::string Label() const { return isSelected ? name + " <-" : name; }
        virtual bool IsSelectable() const { return false; }
        virtual void Submit() {}
        virtual void Select() { isSelected = IsSelectable(); }
        virtual void Deselect() { isSelected = false; }
        virtual void Close() { Deselect(); }

        std::string name;
        bool isSelected = false;
    };

    // A text.
    class LabelEntry final : public MenuEntry {};

    // Closes the menu and runs a callback.
    class ButtonEntry final : public MenuEntry {
    public:
        bool IsSelectable() const override { return true; }
        void Submit() override;

        Action callback;
        DebugMenu* debugMenu = nullptr;
    };

    // A text that can be edited.
    class TextFieldEntry final : public MenuEntry {
    public:
        std::string value;
    };

    // A sub-menu.
    class MenuNavigationEntry final : public MenuEntry {
    public:
        bool IsSelectable() const override { return true; }
        void Submit() override;
        void Select() override;
        void Deselect() override;
        void Close() override;

        MenuEntry* FirstSelectable() const;
        // At most one child is expanded.
        MenuNavigationEntry* ExpandedChild() const;

        MenuNavigationEntry* parent = nullptr;
        std::vector<std::shared_ptr<MenuEntry>> childEntries;
        bool isExpanded = false;
        Vec2 scroll{0, 1};

    private:
        void CloseChildrenExcept(const MenuEntry* kept);
    };

    explicit DebugMenu(std::string name);
    ~DebugMenu();

    void Clear();
    void Toggle() { active = !active; }
    const MenuNavigationEntry& Root() const { return *root; }

    // A path is the names of the sub-menus and then the entry's own, joined by slashes. An entry whose path runs
    // through something else is not placed.
    std::shared_ptr<LabelEntry> AddLabel(std::string_view path);
    std::shared_ptr<ButtonEntry> AddButton(Action callback, std::string_view path);
    std::shared_ptr<TextFieldEntry> AddTextField(std::string defaultValue, std::string_view path);

    void Up() { Move(-1); }
    void Down() { Move(1); }
    void Left();
    void Right();
    void Submit();

    // Call it each frame: it brings what is on screen in line with the tree.
    void Draw();

    bool active = false;

private:
    struct Selection {
        MenuNavigationEntry* level;
        int index;

        std::shared_ptr<MenuEntry> Entry() const;
    };

    template <class Entry>
    std::shared_ptr<Entry> Add(std::string_view path);
    Selection CurrentSelection() const;
    void Move(int direction);

    std::string name;
    std::unique_ptr<MenuNavigationEntry> root;
    Ref<SceneObject> view;
    std::string shownLabels;
};

}  // namespace tsr::sdk
