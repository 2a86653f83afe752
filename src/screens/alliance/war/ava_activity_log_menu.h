#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/window.h"
#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "app/widgets/lists/scrollable_element.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/sprite.h"

namespace tsr::engine {
class CanvasGroup;
class FilledGraphic;
class Image;
class Label;
class ScrollView;
class TextInput;
}  // namespace tsr::engine

namespace tsr {

class AVAActivityLogUI;
class AvAActivityLog;
class ImageSpriteLoader;
class OffensiveActivity;
class ReRecycleScrollingList;
class ScrollerInputPassthrough;
class SimpleAnimator;
class TSRButton;

// What the activity log shows: which sides, where, and what the search looks in. One for the whole run, so that the
// player's choices stay.
class ActivityFilter {
public:
    // Fills the menu and the search field from the filter; the location option names the objective when there is
    // one, else the front, and is missing without a front.
    void PopulateFilterList(DropDownListMultiple& menu, engine::TextInput* search, int frontId, int objectiveId);
    bool MatchesFilter(const OffensiveActivity& activity, std::string_view ownAllianceGuid, int frontId,
                       int objectiveId) const;
    // True when something changed: a text that differs only in case does not.
    bool UpdateSearchText(std::string_view text);
    bool UpdateFilterSettings(const DropDownListMultiple::Selections& state);

    std::string searchText;
    bool showFriendlyActivities = true;
    bool showEnemyAttacks = true;
    bool contextualLocation = false;
    bool searchByPlayerName = true;
    bool searchByObjectiveName = false;
    bool searchByCharacterName = false;
    std::optional<DropDownListMultiple::Selections> currentFilterState;
    int mainFilterGroup = 1;
    int textSearchGroup = 2;
};

// The log of the current offensive, over the war's map window: what both alliances did, filtered and searched, with
// the entries that the player has not seen marked, and a way to each entry's front.
class AVAActivityLogMenu : public Window {
public:
    // Shared by every opening of the screen.
    static ActivityFilter& activityFilter();

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;
    void OnWindowModeChanged(WindowMode mode) override;

    // Asks for new entries; the callback comes only on a change unless this is the first load.
    void RequestUpdatedLogData(bool initialLoad);
    void ExitMenu();
    // Leaves the log and opens that front of the map.
    void CloseMenuAndNavigateToFront(int frontId, int objectiveId);
    AVAActivityLogUI* currentUI() const;

    Ref<AVAActivityLogUI> portraitUI;
    Ref<AVAActivityLogUI> landscapeUI;

private:
    TSR_REFLECTED(AVAActivityLogMenu);

    void OnLogUpdated(std::shared_ptr<AvAActivityLog> log);
};

// One orientation of the activity log.
class AVAActivityLogUI : public OssaBehaviour {
public:
    // Builds the filter menu, once.
    void Initialize(AVAActivityLogMenu& menu);
    void UpdateLogData(const AvAActivityLog* log, bool forceScrollToNew);
    void RefreshLog(bool scrollToNew);
    void OnApplyEditingSearch(std::string_view text);
    void OnFilterChanged();
    engine::ScrollView* GetScrollRect() const;
    bool isProcessingLogUpdate() const { return _isProcessingLogUpdate; }
    AVAActivityLogMenu* parentMenu() const { return _parentMenu.Get(); }

    Ref<engine::TextInput> filterSearch;
    Ref<DropDownListMultiple> filterList;
    Ref<ReRecycleScrollingList> recyclingScrollingListRecycle;
    Ref<SceneObject> entryTemplate;
    Ref<SceneObject> LoadingGroup;
    Ref<SceneObject> EmptyLogGroup;
    Ref<engine::Label> EmptyLogText;
    float newLogPadding = 400;

private:
    TSR_REFLECTED(AVAActivityLogUI);

    void OnFilterMenuChanged(DropDownListMultiple* menu, int group, int item);

    bool _isProcessingLogUpdate = false;
    Ref<AVAActivityLogMenu> _parentMenu;
    bool initialized = false;
    ActivityFilter* currentFilter = nullptr;
};

// One entry of the log: its text, icons, scores, characters and whether it is new.
class AVAEventLogItem : public ScrollableElement {
public:
    // The data of one element: the entry and the view that lists it.
    struct Data {
        std::shared_ptr<OffensiveActivity> activity;
        Ref<AVAActivityLogUI> view;
    };

    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;
    void OnLocationButtonPressed();

    Ref<engine::Label> LogText;
    Ref<engine::Label> AdditionalLogText;
    Ref<engine::Label> friendlyScoreText;
    Ref<engine::Label> enemyScoreText;
    Ref<SceneObject> TextSpacer;
    Ref<SceneObject> LocationButton;
    Ref<SceneObject> updatingIndicator;
    Ref<SceneObject> NewIndicator;
    Ref<SceneObject> scoreGroup;
    Ref<SceneObject> CharacterPortraitGroup;
    Ref<SimpleAnimator> activityIconImage;                              // A state for each `ActivityIcon`.
    Ref<SimpleAnimator> activityIconFrameImage;                         // A state for each `ActivityFrameIcon`.
    std::vector<Ref<engine::FilledGraphic>> activityColorableElements;  // Tinted by side.
    Ref<engine::CanvasGroup> updatedIndicatorCanvasGroup;
    Ref<engine::CanvasGroup> NewIndicatorCanvasGroup;
    Ref<ScrollerInputPassthrough> inputPassthrough;  // Drags that start on the entry scroll the log.
    Ref<ReRecycleScrollingList> recyclingScrollingListRecycle;
    Ref<SceneObject> portraitTemplate;
    Color friendlyActivityColor;
    Color enemyActivityColor;

    std::shared_ptr<OffensiveActivity> activityData;
    Ref<AVAActivityLogUI> parentUI;

private:
    TSR_REFLECTED(AVAEventLogItem);

    Routine Fade(Ref<engine::CanvasGroup> group, float from, float to, float delay, float duration);

    Vec2 _rectSize{};
};

// A character of a log entry.
struct AVAActivityLogItemCharacterData {
    std::string characterId;
    bool downed = false;
};

// The portrait of a character of a log entry, darkened when the attack downed it.
class AVAActivityLogPortraitItem : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;

    Ref<engine::Image> backgroundPortrait;
    Ref<engine::Image> characterPortrait;
    Ref<ImageSpriteLoader> characterPortraitLoader;
    SpritePtr defaultBackground;
    SpritePtr downedBackground;
    Color defaultPortraitColor;
    Color downedPortraitColor;

private:
    TSR_REFLECTED(AVAActivityLogPortraitItem);

    Vec2 _rectSize{};
};

}  // namespace tsr
