/*
 * Drives the card of a single boost and the panel on which a boost is inspected or bought.
 * `BoostSelectionWidget` turns a `BoostItem` into an animator state, prices, a count and banners,
 * and can count up step by step while added boosts are animated. `BoostInfoBuyPanel` finds such a
 * widget among its children, refills it at each opening and passes its clicks on to callbacks of
 * its own. `Init` has to run before the panel is opened or a card is clicked, since it supplies
 * the callbacks, the count template and the panel's widget.
 */
#include "screens/comics/teamups/boost_selection_widget.h"

#include "app/ui/window_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "core/hierarchy/component_extensions.h"
#include "engine/reflect/arg.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace tsr {

namespace {

constexpr char kSelectionAnim[] = "selectionAnim";
constexpr float kAddAnimEventTime = 0.9f;
constexpr SelectionWidget::BitmapPlacement kIconPlacement{};

// States missing here, such as "remove", hide the information button whenever `SetCurrentState`
// applies them.
bool ShowsInfoButton(std::string_view state) {
    return state == "add" || state == "selection" || state == "addBuyPanel" || state == "locked";
}

}  // namespace

TSR_TYPE(BoostSelectionWidget, SelectionWidget) {
    TSR_FIELD(m_mcBoostButton);
    TSR_FIELD(m_mcBoostInfoButton);
    TSR_FIELD(m_mcAddBoostStackButton);
    TSR_FIELD(m_mcRetiredBoostBanner);
    TSR_FIELD(m_mcChapterBanner);
    TSR_FIELD(chapterBannerLabel);
    TSR_FIELD(thisAnimator).Optional();
    // Lists the labels that the code below plays on this animator. A new state name has to be
    // added here as well.
    TSR_FIELD(boostButtonBoostState).Clips("add selection addBuyPanel locked equipped empty remove selectionAnim");
    TSR_FIELD(boostButtonBoostStateBoostPanelCost).Clips("HeroPts Orix");
    // The texts marked optional may be null, which is why their setters and getters test them
    // first. The two cost texts are required and used without a test.
    TSR_FIELD(txtTitle).Optional();
    TSR_FIELD(txtSubtitle).Optional();
    TSR_FIELD(txtCount).Optional();
    TSR_FIELD(txtHeroPointCost);
    TSR_FIELD(txtOrixCost);
    TSR_FIELD(txtPackCount).Optional();
    TSR_FIELD(boostButtonBoostStateBoostCountAnim);
    TSR_METHOD(OnAddStack);
}

TSR_TYPE(BoostInfoBuyPanel, OssaBehaviour) {
    TSR_FIELD(top).Clips("startOpen startClose");
    TSR_FIELD(m_btnDismiss);
    TSR_FIELD(subheadingText);
}

void BoostSelectionWidget::OnCreate() {
    SelectionWidget::OnCreate();
    m_mcBoostButton->AddListener(Action(this, &BoostSelectionWidget::OnSelect));
    m_mcBoostInfoButton->AddListener(Action(this, &BoostSelectionWidget::OnSelectInfo));
    m_mcAddBoostStackButton->AddListener(Action(this, &BoostSelectionWidget::OnAddStack));
}

void BoostSelectionWidget::Init(IdCallback callback, IdCallback callbackInfo, IdCallback callbackAddStack,
                                IdCallback /*callbackRemove*/) {
    m_sCountTemplateStr = LocalizationManager::Localize("UI_Boost_Selection_Count_Template");
    m_mcChapterBanner->SetActive(false);
    SetAddStackButtonVisible(false);
    fnCallback = std::move(callback);
    fnCallbackInfo = std::move(callbackInfo);
    m_fnCallbackAddStack = std::move(callbackAddStack);
    // Dropping the old listener first keeps a repeated `Init` from registering the event twice,
    // which would use up two queued steps per played animation.
    boostButtonBoostState->RemoveAllEventListeners(kSelectionAnim);
    boostButtonBoostState->AddAnimationEvent(
        kSelectionAnim, SimpleAnimator::EventCallback(Action(this, &BoostSelectionWidget::CheckPlayAddAnim)),
        kAddAnimEventTime);
    // Clears what an earlier use or the template may have left visible: the count animation and
    // both titles.
    boostButtonBoostStateBoostCountAnim->SetActive(false);
    SetTitle("");
    SetSubtitle("");
    btnMgr = m_mcBoostButton;
    btnMgrInfo = m_mcBoostInfoButton;
}

// Remembers the state as well as showing it, so that the count animation can return to it
// afterwards. It also decides the information button's visibility, so a caller that wants the
// button hidden has to hide it after this call.
void BoostSelectionWidget::SetCurrentState(std::string_view value) {
    m_mcBoostButton->Object().SetActive(true);
    boostButtonBoostState->GotoAndStopByLabel(value);
    m_mcBoostInfoButton->Object().SetActive(ShowsInfoButton(value));
    m_sSavedState = value;
}

// A cost below 1 changes nothing, neither text nor panel. With both costs set, the later call
// picks the panel: 500 hero points followed by 20 Orix fills both texts and shows "Orix".
void BoostSelectionWidget::SetHeroPointCost(int value) {
    if (value >= 1) {
        boostButtonBoostStateBoostPanelCost->GotoAndStopByLabel("HeroPts");
        txtHeroPointCost->SetText(LocalizationManager::FormatNumber(value));
    }
}

void BoostSelectionWidget::SetOrixCost(int value) {
    if (value >= 1) {
        boostButtonBoostStateBoostPanelCost->GotoAndStopByLabel("Orix");
        txtOrixCost->SetText(LocalizationManager::FormatNumber(value));
    }
}

// Needs the template that `Init` loads, and puts the number in place of its `${COUNT}` mark.
void BoostSelectionWidget::SetBuyPackCount(int value) {
    if (txtPackCount) {
        txtPackCount->SetText(LocalizationManager::Replace(m_sCountTemplateStr, "${COUNT}", std::to_string(value)));
    }
}

std::string BoostSelectionWidget::GetTitle() const {
    return txtTitle ? txtTitle->Text() : std::string();
}

void BoostSelectionWidget::SetTitle(std::string_view value) {
    if (txtTitle) {
        txtTitle->SetText(value);
    }
}

std::string BoostSelectionWidget::GetSubtitle() const {
    return txtSubtitle ? txtSubtitle->Text() : std::string();
}

void BoostSelectionWidget::SetSubtitle(std::string_view value) {
    if (txtSubtitle) {
        txtSubtitle->SetText(value);
    }
}

// The number is kept even without a text to show it, because the count animation works back from
// it.
void BoostSelectionWidget::SetCount(int value) {
    m_nSavedCount = value;
    if (txtCount) {
        txtCount->SetText(LocalizationManager::FormatNumber(value));
    }
}

// Reads the banner and not a stored flag, so the answer also depends on the banner's parents being
// active.
bool BoostSelectionWidget::GetRetired() const {
    return m_mcRetiredBoostBanner->ActiveInHierarchy();
}

void BoostSelectionWidget::SetRetired(bool value) {
    m_mcRetiredBoostBanner->SetActive(value);
}

std::string BoostSelectionWidget::GetChapterRestrictionDesc() const {
    return chapterBannerLabel->Text();
}

void BoostSelectionWidget::SetChapterRestrictionDesc(std::string_view value) {
    chapterBannerLabel->SetText(value);
    // An empty description hides the banner, so cards reused for another boost lose the old
    // restriction.
    m_mcChapterBanner->SetActive(!value.empty());
}

void BoostSelectionWidget::UpdateInternal(const Arg& inData) {
    UpdateInternal(inData.Get<BoostItem>());
}

// The order of the tests sets the priority: empty beats locked, and locked beats the count. A
// count of 0 gives "add" only for a boost that is not retired; a retired one with 0 left falls
// through to "selection" and gets no prices.
void BoostSelectionWidget::UpdateInternal(const BoostItem& record) {
    if (record.m_bEmpty) {
        SetCurrentState("remove");
    } else if (record.m_bLocked) {
        SetCurrentState("locked");
    } else if (record.m_nCount == 0 && !record.m_bRetired) {
        SetHeroPointCost(record.m_nHPCost);
        SetOrixCost(record.m_nOrixCost);
        SetCurrentState("add");
    } else {
        SetCurrentState("selection");
    }
    SetBitmapVisible(!record.m_bEmpty);
    id = record.m_sID;
    SetTitle(record.m_sName);
    SetSubtitle(record.m_sSubtitle);
    SetCount(record.m_nCount);
    SetRetired(record.m_bRetired);
    SetChapterRestrictionDesc(record.m_sChapterRestrictionDesc);
}

void BoostSelectionWidget::SetAddStackButtonVisible(bool bVisible) {
    m_mcAddBoostStackButton->Object().SetActive(bVisible);
}

// Expects `SetCount` to have been given the new total already. Steps still waiting are kept and
// the new ones added to them, then the next step starts at once.
void BoostSelectionWidget::QueueAddAnim(int nAnimCount) {
    m_nRemainingAnimCount += nAnimCount;
    CheckPlayAddAnim();
}

// Plays one queued step and is called again by the animation event until none is left. With a
// saved count of 5 and 3 steps queued, the text shows 3, then 4, then 5; the fourth call finds
// nothing queued, hides the animation and restores the saved state.
void BoostSelectionWidget::CheckPlayAddAnim() {
    if (m_nRemainingAnimCount <= 0) {
        boostButtonBoostStateBoostCountAnim->SetActive(false);
        if (txtCount && ComponentExtension::FindByNames(m_mcBoostButton->Object(), {"mcBoostState", "mcBoostCount"})) {
            txtCount->SetText(LocalizationManager::FormatNumber(m_nSavedCount));
        }
        // Passes a copy, because `SetCurrentState` assigns its argument to the same member that
        // would otherwise be viewed.
        SetCurrentState(std::string(m_sSavedState));
        return;
    }
    boostButtonBoostStateBoostCountAnim->SetActive(true);
    // Lowered before the text is computed, so the first step already shows one boost more than
    // before.
    --m_nRemainingAnimCount;
    if (txtCount) {
        txtCount->SetText(LocalizationManager::FormatNumber(m_nSavedCount - m_nRemainingAnimCount));
    }
    // Played directly and not through `SetCurrentState`, which would overwrite the state to return
    // to.
    boostButtonBoostState->GotoAndPlayByLabel(kSelectionAnim);
    WindowManager::StartSoundEvent("onAddAnim");
}

void BoostSelectionWidget::StopAddAnim() {
    // During the last step the queue is already at 0 while the animation is still showing, so both
    // have to be checked before deciding that nothing is running.
    if (m_nRemainingAnimCount <= 0 && !boostButtonBoostStateBoostCountAnim->ActiveSelf()) {
        return;
    }
    boostButtonBoostStateBoostCountAnim->SetActive(false);
    m_nRemainingAnimCount = 0;
    SetCurrentState(std::string(m_sSavedState));
}

void BoostSelectionWidget::OnAddStack() {
    // The callback gets its own string, which stays valid even if the widget is given another id
    // meanwhile.
    m_fnCallbackAddStack(std::string(id));
}

// --- The information panel.

void BoostInfoBuyPanel::Init(Action fDismissCallback, IdCallback fPurchaseCallback, IdCallback fInfoCallback) {
    m_fDismissCallback = std::move(fDismissCallback);
    m_fPurchaseCallback = std::move(fPurchaseCallback);
    m_fInfoCallback = std::move(fInfoCallback);
    m_btnDismiss->AddListener(Action(this, &BoostInfoBuyPanel::OnClickedDismiss));
    m_Widget = ComponentExtension::GetComponentInChildrenByName<BoostSelectionWidget>(Object(), {"mcBoost"});
    m_Widget->Init(IdCallback(this, &BoostInfoBuyPanel::OnPurchase), IdCallback(this, &BoostInfoBuyPanel::OnInfo),
                   nullptr, nullptr);
    m_Widget->SetButtonManagerAcceptInput(false);
    if (TSRButton* info = m_Widget->GetInfoButtonManager()) {
        info->SetInteractable(false);
    }
}

void BoostInfoBuyPanel::Open(std::string_view sId, const BoostWidgetConfig& oConfig, bool bForcePurchase) {
    Object().SetActive(true);
    BoostSelectionWidget& widget = *m_Widget;
    widget.SetBitmap(oConfig.iconFilePath.Get(), kIconPlacement);
    // A boost can be bought when none is owned or when the caller forces it. With 3 owned and no
    // force, the card shows "selection" and takes no clicks; with force, it shows the prices and
    // accepts them.
    const bool buyable = oConfig.count == 0 || bForcePurchase;
    if (buyable) {
        widget.SetCurrentState("addBuyPanel");
        widget.SetHeroPointCost(oConfig.hpCost);
        widget.SetOrixCost(oConfig.orixCost);
        widget.SetBuyPackCount(oConfig.packCount);
    } else {
        widget.SetCurrentState("selection");
    }
    SetSubheading(oConfig.description);
    // Has to follow `SetCurrentState`, which shows this button for both states used above.
    widget.GetInfoButtonManager()->Object().SetActive(false);
    widget.SetButtonManagerAcceptInput(buyable);
    widget.id = sId;
    widget.SetBitmapVisible(true);
    widget.SetTitle(oConfig.name);
    widget.SetSubtitle(oConfig.subtitle);
    widget.SetCount(oConfig.count);
    widget.SetRetired(oConfig.retired);
    widget.SetChapterRestrictionDesc(oConfig.chapterRestriction);
    widget.GetInfoButtonManager()->SetInteractable(true);
    top->GotoAndPlayByLabel("startOpen");
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
}

void BoostInfoBuyPanel::OpenForItem(const BoostItem& oItem, bool bForcePurchase) {
    BoostSelectionWidget& widget = *m_Widget;
    widget.SetBitmap(oItem.m_sBitmapId, kIconPlacement);
    // A locked boost gets a fixed text in place of its description and no prices. This branch
    // leaves the card's input alone, which `Init` and `Close` switch off, and keeps the
    // information button that "locked" shows.
    if (oItem.m_bLocked) {
        widget.SetCurrentState("locked");
        SetSubheading(LocalizationManager::Localize("UI_Boost_BuyInfoPanel_Subheading_Locked"));
    } else {
        const bool buyable = oItem.m_nCount == 0 || bForcePurchase;
        if (buyable) {
            widget.SetCurrentState("addBuyPanel");
            widget.SetHeroPointCost(oItem.m_nHPCost);
            widget.SetOrixCost(oItem.m_nOrixCost);
            widget.SetBuyPackCount(oItem.m_nPackCount);
        } else {
            widget.SetCurrentState("selection");
        }
        SetSubheading(oItem.m_sDescription);
        widget.GetInfoButtonManager()->Object().SetActive(false);
        widget.SetButtonManagerAcceptInput(buyable);
    }
    widget.id = oItem.m_sID;
    widget.SetBitmapVisible(true);
    widget.SetTitle(oItem.m_sName);
    widget.SetSubtitle(oItem.m_sSubtitle);
    widget.SetCount(oItem.m_nCount);
    widget.SetRetired(oItem.m_bRetired);
    widget.SetChapterRestrictionDesc(oItem.m_sChapterRestrictionDesc);
    // Undoes the switch-off in `Init` and `Close`. It matters for a locked boost, whose
    // information button is still visible.
    widget.GetInfoButtonManager()->SetInteractable(true);
    top->GotoAndPlayByLabel("startOpen");
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
}

void BoostInfoBuyPanel::OnPurchase(const std::string& sId) {
    // The widget reports a click whatever it shows, so the state is tested here: "selection" and
    // "locked" never reach the purchase callback.
    if (m_Widget->GetCurrentState() == "addBuyPanel") {
        m_fPurchaseCallback(sId);
    }
}

void BoostInfoBuyPanel::OnInfo(const std::string& sId) {
    WindowManager::StartSoundEvent("onInfoSelected");
    m_fInfoCallback(sId);
}

void BoostInfoBuyPanel::OnClickedDismiss() {
    Dismiss();
}

// Tells the owner first and closes afterwards. Code that calls `Close` directly shuts the panel
// without that notice.
void BoostInfoBuyPanel::Dismiss() {
    m_fDismissCallback();
    Close();
}

// Input goes off before the closing animation starts, so no click is taken while it plays. The
// object itself is not deactivated here.
void BoostInfoBuyPanel::Close() {
    m_Widget->SetButtonManagerAcceptInput(false);
    if (TSRButton* info = m_Widget->GetInfoButtonManager()) {
        info->SetInteractable(false);
    }
    top->GotoAndPlayByLabel("startClose");
}

void BoostInfoBuyPanel::SetSubheading(std::string_view value) {
    subheadingText->SetText(value);
}

TSRButton* BoostInfoBuyPanel::GetInfoButtonManager() const {
    return m_Widget->GetInfoButtonManager();
}

}  // namespace tsr
