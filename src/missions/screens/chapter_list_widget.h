#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "menus/screens/main_menu/main_menu_chapter_select_container.h"

namespace tsr {

struct MainMenuListChapterData;

// A small numbered button of a chapter list, which selects one of the list's chapters.
class MainMenuChapterListButton : public OssaBehaviour {
public:
    enum class ButtonType { Home, Locked, Number };
    enum class ButtonState { Active, Default, Disabled };

    ButtonState buttonState = ButtonState::Active;

private:
    TSR_REFLECTED(MainMenuChapterListButton);
};

// One group of the main menu's chapters: the cover of the selected chapter with its status, and a row of buttons that
// switch between the group's chapters.
class ChapterListWidget : public OssaBehaviour {
public:
    using Item = MainMenuChapterSelectContainer::ChapterListWidgetData;

    void Clear();
    void AddChapter(const std::shared_ptr<MainMenuListChapterData>& entry);
    void DoneAddingChapters();
    void ForceShowOnlyChapterAtIndex(int index);
    void SetName(std::string_view name);
    // Whether `left` is shown before `right`.
    static bool Compare(const Item& left, const Item& right);

    bool performTimeBasedUpdates = false;
    std::vector<std::shared_ptr<MainMenuListChapterData>> chapterData;

private:
    TSR_REFLECTED(ChapterListWidget);
};

}  // namespace tsr
