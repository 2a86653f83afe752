#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "content/records/kelm_feature.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/math.h"

namespace tsr::engine {
class Label;
class LayoutElement;
}  // namespace tsr::engine

namespace tsr {

class ChapterListWidget;
class TSRButton;
struct MainMenuActiveChapterData;
struct MainMenuChapterData;
struct MainMenuExpiredChapterData;
struct MainMenuListChapterData;

// The pieces of one tab of the chapter select.
class TabObject : public OssaBehaviour {
public:
    Ref<SceneObject> CTA;  // The call-to-action marker.
    Ref<SceneObject> disableButton;
    Ref<TSRButton> button;
    Ref<engine::Label> txtLabel;

private:
    TSR_REFLECTED(TabObject);
};

// The chapter select face of the main menu: three tabs (prologue, story events, versus events) above one recycling
// list of chapter lists. A chapter's arc is its tab, and the player's record keeps the arc shown last.
class MainMenuChapterSelectContainer : public OssaBehaviour {
public:
    using Entry = std::shared_ptr<MainMenuListChapterData>;

    // One tab; its index in `tabs` is its arc.
    class TabData {
    public:
        TabData(TabObject& holder, std::optional<KelmFeature> feature, std::string_view labelToken);

        bool IsUnlocked() const;
        // None for a tab that no feature gates.
        std::optional<std::string> GetLockedMessage() const;
        void SetSelected(bool selected);
        void SetLocked(bool locked);
        void SetHidden(bool hidden);
        void ShowCTA(bool show);

        Ref<TabObject> tabObj;
        Ref<SceneObject> CTA;
        Ref<SceneObject> lockedState;
        Ref<SceneObject> normalState;
        Ref<TSRButton> button;
        Ref<engine::Label> txtLabel;
        std::optional<KelmFeature> feature;
        // The tab's name; its caption, selected or idle, is built from it in the language in use.
        std::string labelToken;
    };

    // One item of the scroll list: one chapter list.
    struct ChapterListWidgetData {
        std::vector<Entry> chapterData;
        bool matchesArc = false;  // It belongs to the arc shown.
        int arc = 0;              // Of the entry added last.
    };

    void Show();
    void Hide();
    void Init();
    void InitTabs();

    void OnPrologueTabClicked();
    void OnStoryTabClicked();
    void OnVersusTabClicked();
    // Ignores an arc out of range, and the one shown.
    void TryChangeArc(int arc);
    void ShowArc(int arc);

    void ClearChapterLists();
    void BeginChapterList();
    void AddChapterToList(const Entry& entry);
    void EndChapterList() {}
    void DoneAddingChapterLists();
    void ClearChapters() {}
    void AddActiveChapter(const MainMenuChapterData&, const MainMenuActiveChapterData&) {}
    void AddExpiredChapter(const MainMenuChapterData&, const MainMenuExpiredChapterData&) {}
    void DoneAddingChapters();

    void OnMainMenuRefresh() { RefreshTabCTAs(); }
    void RefreshTabCTAs();
    // Forgets the stored selections of lists that name a chapter no longer valid.
    void ClearExpiredLastSelectedChapterSelections();

    // A story event that the player may not see yet: a new-player event or a daily one whose feature is locked.
    static bool IsStoryChapterHidden(const MainMenuListChapterData& entry);
    static bool IsStoryChapterHidden(const MainMenuChapterData& entry);

    ScrollerV2::ScrollDirection GetScrollDirection() const;

    const std::vector<ChapterListWidgetData>& ChapterListWidgets() const { return chapterListWidgets; }
    DynamicScrollingListRecycle* ScrollingList() const { return dynamicScrollingListRecycle.Get(); }
    const TabObject* StoryTab() const { return storyTabButton.Get(); }
    const TabObject* VersusTab() const { return versusTabButton.Get(); }
    const TabObject* PrologueTab() const { return mcPrologueTabButton.Get(); }
    int CurrentArc() const { return currentScrollerArc; }

private:
    TSR_REFLECTED(MainMenuChapterSelectContainer);

    void OnCreate() override;
    // The scroll list's items are indexes into `chapterListWidgets`.
    void SetUpItem(SceneObject& spawned, const Arg& item);
    void SizePlaceholder(const Arg& item, engine::LayoutElement& placeholder);
    // What the feature's unlock says of it, in the language in use; none when no feature gates the tab.
    static std::optional<std::string> LockedMessage(std::optional<KelmFeature> feature);

    Ref<DynamicScrollingListRecycle> dynamicScrollingListRecycle;
    std::vector<ChapterListWidgetData> chapterListWidgets;
    std::vector<Entry> versusChapterData;
    std::vector<Entry> storyChapterData;
    std::vector<TabData> tabs;
    Ref<ChapterListWidget> exampleItem;
    int currentScrollerArc = -1;
    Ref<engine::Label> arcLockedTxtLockedMessage;
    Ref<SceneObject> arcLocked;
    double aspectRatio = 9.0 / 16.0;
    Ref<TabObject> mcPrologueTabButton;
    Ref<TabObject> storyTabButton;
    Ref<TabObject> versusTabButton;
    bool initialized = false;
    Vec2 normalChapterSize{900, 420};
    Vec2 listChapterSize{900, 560};
    // Where a scene lays out the list by hand; the list's own layout places its entries, so none of these is read.
    Ref<SceneObject> spacerAfterFinalWidget;
    Vec2 chapterWidgetDefaultTopLeftPosition{0, 0}, chapterWidgetDefaultPosition{0, 0},
        chapterWidgetDefaultBounds{0, 0};
};

}  // namespace tsr
