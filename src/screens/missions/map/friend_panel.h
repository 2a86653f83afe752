#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "app/widgets/focus_state_manager.h"
#include "content/records/color_type.h"
#include "content/records/currency_type.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class FriendPanel;
class SimpleAnimator;
class TSRButton;

// One friend's row of the gift picker, with its tick.
class FriendSelectionWidget : public OssaBehaviour {
public:
    using Callback = Delegate<void(FriendSelectionWidget&)>;

    void SetData(std::string_view id, std::string_view name);
    bool IsChecked() const { return _checked; }
    void SetChecked(bool checked);
    void SetCallback(Callback value) { callback = value; }
    void OnClicked();

    std::string ID;
    Ref<SimpleAnimator> checkbox;  // "Checked", "Unchecked"
    Ref<engine::Label> friendNameLabel;
    Ref<TSRButton> btnMgr;
    Ref<SceneObject> friendPic;

private:
    TSR_REFLECTED(FriendSelectionWidget);

    void OnCreate() override;

    bool _checked = false;
    Callback callback;
};

// The gift picker's list of friends: one row for each, and the focus that a controller moves over them.
class FriendSelectionPanel {
public:
    static constexpr double kSelectionWidgetSpacing = 10;
    static constexpr double kScrollableAreaSpacing = 20;

    void Init(Transform& parent, const Ref<FriendSelectionWidget>& rowTemplate, int count,
              FriendSelectionWidget::Callback callback);
    // Destroys the rows.
    void Clear();
    FriendSelectionWidget* GetNthWidget(int index) const;
    // The row of the friend with that id, or null.
    FriendSelectionWidget* GetWidgetById(std::string_view id) const;
    void AdvanceSelection() { focusStateManager.UpdateFocus(1); }
    void ReverseSelection() { focusStateManager.UpdateFocus(-1); }
    void EnableSelection() { focusStateManager.focusEnabled = true; }
    void DisableSelection() { focusStateManager.focusEnabled = false; }
    int GetNumButtons() const { return _numButtons; }

    Ref<FriendSelectionWidget> mc;
    std::vector<Ref<FriendSelectionWidget>> friendSelectionWidgets;
    FocusStateManager focusStateManager;

private:
    int _numButtons = 0;
};

// The popup that sends a copy of a shareable comic to some of the player's friends of the social network, drawn at
// random up to the comic's share count. Its logic half.
class UIFriendSelection : public GenericWindow<FriendPanel, UIFriendSelection> {
public:
    struct FriendDataHolder {
        std::string id;
        std::string name;
        std::string firstName;
    };

    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnLoad() override;

    // The view's answers.
    void AddRecipient(const std::string& id);
    void OnCompleteRecipientList(bool selectedAll);
    void OnClickedInviteFriends();

    const std::string& GiftComicID() const { return giftComicID; }
    const std::vector<std::string>& RecipientList() const { return recipientList; }

private:
    TSR_REFLECTED(UIFriendSelection);

    void Update() override;
    // Draws up to `maxFriendCount` friends once the list is there.
    void TryInitializeFriends();

    std::string giftComicID;
    int maxFriendCount = 0;
    bool initializedFriends = false;
    std::vector<std::string> recipientList;
};

// The view of the gift picker. Its template is "map/friend_panel".
class FriendPanel : public UIFriendSelection {
public:
    struct FriendPanelData {
        Ref<SimpleAnimator> thisAnim;  // "Friends", "NoFriends"
        Ref<SceneObject> details;
        Ref<SceneObject> detailsShadow;
        Ref<SceneObject> loadingPanel;
        Ref<engine::Label> detailsLabel;
        Ref<engine::Label> detailsShadowLabel;
    };

    struct FriendEntry {
        std::string ID;
        std::string name;
        std::string firstName;
        bool installed = false;
    };

    void OnLoad() override;
    void OnBindingDown(std::string_view binding) override;

    void SetComicData(std::string_view name, std::string_view subtitle, int rarity, CurrencyType sellCurrency,
                      int level, std::string_view symbol, std::string_view detail, std::string_view itemType,
                      bool isSupport);
    void AddComicAbilityData(ColorType color, int strength, int slot);
    void AddFriend(std::string_view id, std::string_view name, std::string_view firstName, bool installed);
    void OnCompleteAddingAddFriends();

    void OnClickedDismiss();
    void OnClickedContinue();
    void OnClickedCheckAll();
    void OnClickedInviteFriendsButton();
    void OnSelectFriend(FriendSelectionWidget& row);
    void OnOpenAnimComplete();
    void OnCloseAnimComplete();

    const std::vector<FriendEntry>& Friends() const { return friends; }
    bool Closing() const { return closing; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(FriendPanel);

    void Close();
    void TryInitializeScroller();
    void InitializeScroller();
    void UpdateCheckAllButton();
    bool AllFriendsChecked() const;

    FriendPanelData friendPanel;
    Ref<SimpleAnimator> top;  // "AnimIn", "AnimOut"
    Ref<TSRButton> btnDismiss, btnContinue, btnCheckAll, btnContinueNoFriends, btnInviteFriends;
    Ref<ComicCoverWidget> comicCover;
    std::vector<FriendEntry> friends;
    bool closing = false;
    FriendSelectionPanel friendSelectionPanel;
    Ref<SimpleAnimator> checkAllButtonCheckbox;  // "Checked", "Unchecked"
    bool addFriendsComplete = false;
    bool openComplete = false;
    bool initScrollerComplete = false;
    Ref<FriendSelectionWidget> rowTemplate;
    Ref<Transform> slidingPanel;
};

}  // namespace tsr
