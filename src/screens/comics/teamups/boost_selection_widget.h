#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/widgets/selection_widget.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/ui/graphics/label.h"
#include "missions/team_up_widget_configs.h"

namespace tsr {

// What a boost entry, or the boost information panel, is filled from.
struct BoostItem {
    std::string m_sID;
    std::string m_sName;
    std::string m_sSubtitle;
    std::string m_sDescription;
    int m_nCount = 0;
    bool m_bLocked = false;   // Not yet available to the player.
    bool m_bRetired = false;  // No longer sold; owned ones stay usable.
    std::string m_sChapterRestrictionDesc;
    bool m_bEmpty = false;
    int m_nOrixCost = 0;
    int m_nHPCost = 0;
    int m_nPackCount = 0;
    std::string m_sBitmapId;
    bool m_bEquipped = false;
};

// One boost entry: picture, texts, owned count, price, banners and a count that rises for bought packs. Its
// template is "missions/boost_entry"; its states are the names below.
class BoostSelectionWidget : public SelectionWidget {
public:
    static constexpr int cMaxStackSize = 5;

    // Takes a `BoostItem`.
    void Init(IdCallback callback, IdCallback callbackInfo, IdCallback callbackAddStack,
              IdCallback callbackRemove) override;
    void UpdateInternal(const Arg& inData) override;
    void UpdateInternal(const BoostItem& record);

    const std::string& GetCurrentState() const { return m_sSavedState; }
    void SetCurrentState(std::string_view value);
    // Below 1 they change nothing.
    void SetHeroPointCost(int value);
    void SetOrixCost(int value);
    void SetBuyPackCount(int value);
    std::string GetTitle() const;
    void SetTitle(std::string_view value);
    std::string GetSubtitle() const;
    void SetSubtitle(std::string_view value);
    int GetCount() const { return m_nSavedCount; }
    void SetCount(int value);
    bool GetRetired() const;
    void SetRetired(bool value);
    std::string GetChapterRestrictionDesc() const;
    void SetChapterRestrictionDesc(std::string_view value);
    void SetBody(std::string_view /*value*/) {}

    void SetAddStackButtonVisible(bool bVisible);
    void QueueAddAnim(int nAnimCount);
    void CheckPlayAddAnim();
    // Ends a count-up that runs and puts the saved state back; nothing when none runs.
    void StopAddAnim();
    void OnAddStack();

    // Texts that callers keep with the entry, such as an award's, to open the info panel with them later.
    const std::string& baseTitle() const { return m_sBaseTitle; }
    void baseTitle(std::string value) { m_sBaseTitle = std::move(value); }
    const std::string& baseSubtitle() const { return m_sBaseSubtitle; }
    void baseSubtitle(std::string value) { m_sBaseSubtitle = std::move(value); }
    const std::string& description() const { return m_sDescription; }
    void description(std::string value) { m_sDescription = std::move(value); }
    std::string m_sBaseTitle;
    std::string m_sBaseSubtitle;
    std::string m_sDescription;
    int m_cStackSize = 0;  // Stacks equipped; written by callers.

    Ref<TSRButton> m_mcBoostButton;
    Ref<TSRButton> m_mcBoostInfoButton;
    Ref<TSRButton> m_mcAddBoostStackButton;
    Ref<SceneObject> m_mcRetiredBoostBanner;
    Ref<SceneObject> m_mcChapterBanner;
    Ref<Label> chapterBannerLabel;
    Ref<SimpleAnimator> thisAnimator;
    Ref<SimpleAnimator> boostButtonBoostState;
    Ref<SimpleAnimator> boostButtonBoostStateBoostPanelCost;
    Ref<Label> txtTitle;
    Ref<Label> txtSubtitle;
    Ref<Label> txtCount;
    Ref<Label> txtHeroPointCost;
    Ref<Label> txtOrixCost;
    Ref<Label> txtPackCount;
    Ref<SceneObject> boostButtonBoostStateBoostCountAnim;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(BoostSelectionWidget);

    IdCallback m_fnCallbackAddStack;
    std::string m_sCountTemplateStr;
    int m_nRemainingAnimCount = 0;
    int m_nSavedCount = 0;
    std::string m_sSavedState;
};

// A panel that shows one boost large and offers to buy it. Its template is "missions/boost_info_panel".
class BoostInfoBuyPanel : public OssaBehaviour {
public:
    using IdCallback = SelectionWidget::IdCallback;

    void Init(Action fDismissCallback, IdCallback fPurchaseCallback, IdCallback fInfoCallback);
    void Open(std::string_view sId, const BoostWidgetConfig& oConfig, bool bForcePurchase);
    void OpenForItem(const BoostItem& oItem, bool bForcePurchase);
    void OnPurchase(const std::string& sId);
    void OnInfo(const std::string& sId);
    void OnClickedDismiss();
    void Dismiss();
    void Close();
    void SetSubheading(std::string_view value);
    TSRButton* GetInfoButtonManager() const;
    BoostSelectionWidget* GetWidget() const { return m_Widget.Get(); }

    Ref<SimpleAnimator> top;
    Ref<TSRButton> m_btnDismiss;
    Ref<Label> subheadingText;

private:
    TSR_REFLECTED(BoostInfoBuyPanel);

    Ref<BoostSelectionWidget> m_Widget;
    Action m_fDismissCallback;
    IdCallback m_fPurchaseCallback;
    IdCallback m_fInfoCallback;
};

}  // namespace tsr
