/*
 * Shows the currencies just granted as a scrolling list and closes when the player claims. The
 * grant arrives through GameStateData: UIYouGotCurrencyPopup::OnLoad reads the amounts and texts
 * from there and pushes them into the view, which wraps each currency in an UpdateData that a
 * row's Setup later unpacks. The view's OnLoad must prepare the list before that. Claiming only
 * starts the closing animation; Close runs from its event, and animatingOut keeps a second claim
 * out in between.
 */
#include "screens/rewards/you_got_currency_popup.h"

#include <utility>

#include "app/common/currency_util.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "save/currency_type_extension.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(UIYouGotCurrencyPopup, Window) {}

TSR_TYPE(YouGotCurrencyPopupGroupedReward, ScrollableElement) {
    TSR_FIELDS(currencyName, currencyAmount, bmpCurrencyIcon, _rectSize);
}

TSR_TYPE(YouGotCurrencyPopup, UIYouGotCurrencyPopup) {
    TSR_FIELD(top).Clips("ClaimAllAnimIn ClaimAllAnimOut");
    TSR_FIELDS(btnClaim, btnClaimLabel, claimAllPrizeListLandscape, claimAllPrizeListPortrait, itemTemplate,
               headerLabel, subHeaderLabel, listArea);
    TSR_METHOD(OnClaimClicked);
}

// --- The logic ---

void UIYouGotCurrencyPopup::OnLoad() {
    GameStateData& state = *GameStateData::GetInstance();
    const SerializableDictionary<CurrencyType, int64_t>& awarded = state.youGotCurrencyPopupAwardedCurrencies;
    // An empty grant closes at once, before the view is filled and before Window::OnLoad runs.
    if (awarded.Count() == 0) {
        Close();
        return;
    }
    YouGotCurrencyPopup& view = View();
    view.SetTitleAndSubtitle(state.youGotCurrencyPopupLocalizedTitle, state.youGotCurrencyPopupLocalizedSubtitle);
    // Takes the key and leaves an empty one behind, so a caption set for one grant is not reused
    // by the next, which falls back to the default in SetButtonText.
    view.SetButtonText(std::exchange(state.youGotCurrencyPopupButtonKey, {}));
    CurrencyTypeExtension::UpdateTextureReplacementForCurrencies(awarded);
    for (const auto& [type, amount] : awarded) {
        view.AddGroupedClaimAllRewardInfo(type, LocalizationManager::FormatNumber(amount));
    }
    // Needs all rows in the list, since the height of the area comes from their count.
    view.OnRewardsListPopulated();
    Window::OnLoad();
}

void UIYouGotCurrencyPopup::Close() {
    // The popup's own close trigger goes first; the pack manager may then ask for a further
    // transition.
    UIManager::TriggerTransition(UITrigger::kUIYouGotCurrencyPopupClose);
    Deref(ComicPackManager::GetInstance()).TryTransitionToPackBonusShards();
}

void UIYouGotCurrencyPopup::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // The menu's next refresh asks for the prompt again.
    GameStateData* state = GameStateData::GetInstance();
    if (state && state->shouldPromptAuthLogin) {
        state->metagameMapForceRefresh = true;
    }
}

// --- A row ---

void YouGotCurrencyPopupGroupedReward::Setup(const Arg& data) {
    // An Arg can carry other types; given one of those, the row keeps what it showed before.
    if (!data.Is<UpdateData>()) {
        return;
    }
    const UpdateData& row = data.Get<UpdateData>();
    CurrencyUtil::SetIcon(row.currencyType, *bmpCurrencyIcon);
    currencyName->SetText(CurrencyUtil::GetLocalizedCurrencyName(row.currencyType));
    currencyAmount->SetText(row.localizedCurrencyAmount);
}

// --- The view ---

void YouGotCurrencyPopup::OnCreate() {
    UIYouGotCurrencyPopup::OnCreate();
    btnClaim->AddListener(Action(this, &YouGotCurrencyPopup::OnClaimClicked));
    LocalizeText::Show(*btnClaimLabel, "UI_SupportUnlockYouGotPopup_Claim_REFRESH");
    // Both listeners stay in place for later openings, so they are added once here. Adding them at
    // each load would make one closing animation call Close several times.
    top->AddAnimationEvent("ClaimAllAnimOut", {this, &YouGotCurrencyPopup::OnAnimOutComplete}, 0.9f);
    top->AddAnimationEvent("ClaimAllAnimIn", {this, &YouGotCurrencyPopup::OnAnimInComplete}, 0.9f);
}

ReRecycleScrollingList& YouGotCurrencyPopup::claimAllPrizeList() const {
    // Chosen anew at each call from the current mode; whatever is not Landscape gets the portrait
    // list.
    return Deref(WindowManager::Mode().Value() == WindowMode::Landscape ? claimAllPrizeListLandscape.Get()
                                                                        : claimAllPrizeListPortrait.Get());
}

void YouGotCurrencyPopup::OnLoad() {
    // OnAnimInComplete turns it on again. Key bindings do not pass through the button, so this
    // does not hold them back.
    btnClaim->SetInteractable(false);
    // Comes before the logic's OnLoad, which adds the new rows to this same list.
    claimAllPrizeList().Restart(true);
    AnimateIn();
    if (AudioManager* audio = AudioManager::Inst().Get()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
    UIYouGotCurrencyPopup::OnLoad();
}

void YouGotCurrencyPopup::SetButtonText(std::string_view key) {
    // The default is set here as well as in OnCreate, or a reused popup would keep the caption of
    // an earlier grant.
    LocalizeText::Show(*btnClaimLabel, key.empty() ? "UI_SupportUnlockYouGotPopup_Claim_REFRESH" : key);
}

void YouGotCurrencyPopup::SetTitleAndSubtitle(std::string_view title, std::string_view subtitle) {
    headerLabel->SetText(LocalizationManager::LocalizeAndReplace("UI_YouGotCurrency_TitleWrapper", "${Title}", title));
    subHeaderLabel->SetText(
        LocalizationManager::LocalizeAndReplace("UI_YouGotCurrency_SubTitleWrapper", "${SubTitle}", subtitle));
}

void YouGotCurrencyPopup::AddGroupedClaimAllRewardInfo(CurrencyType currency, std::string_view amount) {
    YouGotCurrencyPopupGroupedReward::UpdateData data;
    data.currencyType = currency;
    // The data needs its own copy of the text: OnLoad passes a temporary string that is gone after
    // the call.
    data.localizedCurrencyAmount = std::string(amount);
    claimAllPrizeList().AddItem(Arg(std::move(data)), itemTemplate.Get());
}

void YouGotCurrencyPopup::OnRewardsListPopulated() {
    FitListAreaToRows();
    claimAllPrizeList().Refresh();
}

void YouGotCurrencyPopup::FitListAreaToRows() {
    const ReRecycleScrollingList& list = claimAllPrizeList();
    const int rows = list.Count();
    // With no rows the sum below would subtract a gap, so the area keeps the height it had.
    if (rows <= 0) {
        return;
    }
    // The layout's maximum keeps a long grant to the rows that show at once; the rest scroll.
    const float height = static_cast<float>(rows) * itemTemplate->rectSize().y +
                         static_cast<float>(rows - 1) * list.spacing.y +
                         static_cast<float>(list.padding.top + list.padding.bottom);
    // Gaps lie only between rows, one fewer than the rows. Three rows of 80 with a spacing of 10
    // and a padding of 5 above and below give 240 + 20 + 10 = 270.
    listArea->Object().GetOrAddComponent<engine::LayoutElement>().SetPreferredSize({0, height});
}

void YouGotCurrencyPopup::AnimateIn() {
    top->GotoAndPlayByLabel("ClaimAllAnimIn");
}

void YouGotCurrencyPopup::AnimateOut() {
    animatingOut = true;
    top->GotoAndPlayByLabel("ClaimAllAnimOut");
    btnClaim->SetInteractable(false);
}

void YouGotCurrencyPopup::OnClaimClicked() {
    ClaimClicked();
}

void YouGotCurrencyPopup::ClaimClicked() {
    // The button and the bindings both end here, so a press during the closing animation does not
    // start it again.
    if (!animatingOut) {
        AnimateOut();
    }
}

void YouGotCurrencyPopup::OnBindingDown(std::string_view bindingName) {
    UIYouGotCurrencyPopup::OnBindingDown(bindingName);
    // Both bindings do the same as the button: cancel claims too.
    if (bindingName == "UI.Action" || bindingName == "UI.Cancel") {
        if (AudioManager* audio = AudioManager::Inst().Get()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        ClaimClicked();
    }
}

void YouGotCurrencyPopup::OnAnimInComplete() {
    btnClaim->SetInteractable(true);
}

void YouGotCurrencyPopup::OnAnimOutComplete() {
    // Lowered for the next opening of a reused popup, whose claim would otherwise be ignored.
    animatingOut = false;
    Close();
}

}  // namespace tsr
