/*
 * Fills the rows, headers and separators of a leaderboard's prize list. A prize row is prepared by
 * Init, which sets its texts and frames and empties its lists; AddComicReward then appends covers
 * one by one, using the earned and centring choices that Init stored. Each cover configuration
 * reaches a widget through the BindCover callback that Setup gave the list. Headers and separators
 * keep no list and write straight to their labels. Labels and animators are tested before use, so
 * a layout may omit some.
 */
#include "screens/rewards/leaderboard_reward_widgets.h"

#include <climits>
#include <string>

#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/event_display_manager.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(LeaderboardRewardTier, OssaBehaviour) {
    TSR_FIELDS(rewardContents, rewardContentsCenter, rewardTemplate, rewardTemplateCenter, txtTargetText,
               txtCurrencyBoxText, currencyBox, animator, entryColor);
    TSR_METHOD(ComicSelected);
}

TSR_TYPE(LeaderboardRewardTierWithExtraText, LeaderboardRewardTier) {
    TSR_FIELDS(txtExtraRewardText);
}

TSR_TYPE(PrizeHeader, OssaBehaviour) {
    TSR_FIELDS(animator, titleText, titleDetailText);
    // A header without this button is valid, which is why its uses below are tested.
    TSR_FIELD(btnJoinAlliance).Optional();
}

TSR_TYPE(TierSeparator, OssaBehaviour) {
    TSR_FIELDS(animator, singleLine, lineOne, lineTwo);
}

namespace {

using CoverPtr = std::shared_ptr<ComicCoverWidget::Configuration>;

// The element is the prize's frame; its cover widget sits below it.
void BindCover(SceneObject& element, const Arg& item) {
    // The cover may be inactive when the view is bound, hence Inactive::Include.
    if (ComicCoverWidget* cover = element.GetComponentInChildren<ComicCoverWidget>(Inactive::Include)) {
        if (item.Is<CoverPtr>()) {
            cover->Configure(item.Get<CoverPtr>());
        } else {
            // Views are recycled, so one that gets no cover configuration must drop the cover it
            // showed before.
            cover->ClearPrevious();
        }
    }
}

}  // namespace

// --- A prize row ---

void LeaderboardRewardTier::Setup() {
    for (auto [list, element] : {std::pair{rewardContents.Get(), rewardTemplate.Get()},
                                 std::pair{rewardContentsCenter.Get(), rewardTemplateCenter.Get()}}) {
        // Either list may be absent; each one present is paired with its own element template.
        if (list) {
            list->Setup(element, INT_MAX, std::vector<DynamicScrollingListRecycle::Item>{},
                        {this, [](SceneObject& view, const Arg& item) { BindCover(view, item); }});
        }
    }
}

void LeaderboardRewardTier::ComicSelected(ComicCoverWidget* cover) {
    // A cover with no configuration bound has no identifier to preview, so the tap does nothing.
    if (cover && cover->cachedConfig && cover->cachedConfig->nativeConfig) {
        UIMovieHelpers::TryShowPreviewForPurchasableComic(cover->cachedConfig->nativeConfig->identifier);
    }
}

void LeaderboardRewardTier::Init(std::string_view leaderboardType, std::string_view targetText,
                                 const std::vector<Currency>& currencies, bool showCurrencyBox, bool earned,
                                 std::string_view backgroundFrame, bool centerRewards) {
    // Setup runs once per row, while everything below runs on each Init, so that a reused row
    // takes the new prize.
    if (!initialized) {
        Setup();
    }
    earnedTier = earned;
    initialized = true;
    centerRewardsInScroller = centerRewards;
    // Both lists are restarted, not just the chosen one: a row that switches to centred rewards
    // would otherwise keep its old covers in the other list.
    RefreshScroller();
    if (txtTargetText) {
        txtTargetText->SetText(
            engine::ReplaceAll(targetText, "${EventType}", EventDisplayManager::GetEventIconURL(leaderboardType)));
    }
    if (currencyBox) {
        currencyBox->SetActive(showCurrencyBox);
    }
    if (animator) {
        animator->GotoAndStopByLabel(showCurrencyBox ? WithCurrencyBoxFrame : NoCurrencyBoxFrame);
    }
    if (txtCurrencyBoxText) {
        txtCurrencyBoxText->SetText(GetCurrencyText(currencies));
    }
    if (entryColor) {
        entryColor->GotoAndStopByLabel(backgroundFrame);
    }
}

void LeaderboardRewardTier::RefreshScroller() {
    for (DynamicScrollingListRecycle* list : {rewardContents.Get(), rewardContentsCenter.Get()}) {
        if (list) {
            list->Restart();
        }
    }
}

void LeaderboardRewardTier::AddComicReward(std::shared_ptr<ComicWidgetSmallConfig> config) {
    if (!config) {
        return;
    }
    // Takes the earned state and the target list from the last Init, so Init must run first.
    // Calling Init again restarts the lists, and the comics must then be added anew.
    config->earned = earnedTier;
    auto cover = std::make_shared<ComicCoverWidget::Configuration>(config);
    cover->showEarnedUI = earnedTier;
    // A prize of currency or of an item has no cover of its own: it shows its icon, as the other prize lists do.
    cover->displayCurrencyAsIcon = true;
    cover->displayItemAsIcon = true;
    cover->showAbilityNumber = false;
    DynamicScrollingListRecycle* list = centerRewardsInScroller ? rewardContentsCenter.Get() : rewardContents.Get();
    // When the chosen list is absent the comic is dropped; the other list is not used instead.
    if (list) {
        list->AddItem(DynamicScrollingListRecycle::Item(Arg(cover), typeid(void)));
    }
}

std::string LeaderboardRewardTier::GetCurrencyText(const std::vector<Currency>& currencies) {
    // This order, not the order of the currencies passed in, decides the lines; a type left out
    // here never shows.
    static constexpr std::pair<CurrencyType, const char*> kOrder[] = {
        {CurrencyType::CommandPoints, "EventRewards_CurrencyBox_CommandPoints"},
        {CurrencyType::HeroPoints, "EventRewards_CurrencyBox_HeroPoints"},
        {CurrencyType::SupportPoints, "EventRewards_CurrencyBox_RedOrix"},
        {CurrencyType::Orix, "EventRewards_CurrencyBox_Orix"},
    };
    std::string text;
    for (const auto& [type, token] : kOrder) {
        for (const Currency& currency : currencies) {
            // Invalid amounts are skipped, so the first valid one of each type is used: hero
            // points of 50 and then 70 give one line with 50.
            if (!currency.IsValid() || currency.GetCurrencyType() != type) {
                continue;
            }
            // One line a kind, with no break after the last: a box of hero points alone would show an empty line.
            text += text.empty() ? "<nobr>" : "\n<nobr>";
            text += LocalizationManager::LocalizeAndReplace(token, AmountReplaceToken,
                                                            LocalizationManager::FormatNumber(currency.GetAmount()));
            text += "</nobr>";
            break;
        }
    }
    return text;
}

// This overload hides the base Init with seven arguments, so a call through this type has to give
// the extra text.
void LeaderboardRewardTierWithExtraText::Init(std::string_view leaderboardType, std::string_view targetText,
                                              const std::vector<Currency>& currencies, bool showCurrencyBox,
                                              bool earned, std::string_view backgroundFrame, bool centerRewards,
                                              std::string_view extraRewardText) {
    LeaderboardRewardTier::Init(leaderboardType, targetText, currencies, showCurrencyBox, earned, backgroundFrame,
                                centerRewards);
    if (txtExtraRewardText) {
        txtExtraRewardText->SetText(extraRewardText);
    }
}

// --- A prize header ---

void PrizeHeader::OnCreate() {
    OssaBehaviour::OnCreate();
    if (btnJoinAlliance) {
        btnJoinAlliance->AddListener(Action(this, &PrizeHeader::OnJoinAllianceClicked));
        // Stays hidden until InitButton supplies an action.
        btnJoinAlliance->Object().SetActive(false);
    }
}

void PrizeHeader::InitButton(Delegate<void()> action) {
    onJoinAllianceClickedCallback = action;
    if (btnJoinAlliance) {
        btnJoinAlliance->Object().SetActive(true);
    }
}

void PrizeHeader::UpdateDisplay(const UpdateData* data) {
    if (!data) {
        return;
    }
    // A callback present here is stored and also shows the button; an empty one leaves both as
    // they were, and does not hide the button again.
    if (data->onJoinAllianceClickedCallback) {
        InitButton(*data->onJoinAllianceClickedCallback);
    }
    if (data->label) {
        label(*data->label);
    }
    if (data->description) {
        description(*data->description);
    }
}

void PrizeHeader::OnJoinAllianceClicked() {
    // Showing the button does not enable it: clicks pass only after buttonEnabled(true), since
    // _buttonEnabled starts false.
    if (onJoinAllianceClickedCallback && _buttonEnabled) {
        onJoinAllianceClickedCallback();
    }
}

std::string PrizeHeader::label() const {
    // Read back from the widget, so a header without the label gives an empty string, whatever
    // text was set.
    return titleText ? std::string(titleText->Text()) : std::string();
}

void PrizeHeader::label(std::string_view text) {
    if (titleText) {
        titleText->SetText(text);
    }
}

std::string PrizeHeader::description() const {
    return titleDetailText ? std::string(titleDetailText->Text()) : std::string();
}

void PrizeHeader::description(std::string_view text) {
    if (titleDetailText) {
        titleDetailText->SetText(text);
    }
}

// --- A tier separator ---

TierSeparator::Lines TierSeparator::MakeLines(int tier, std::string_view description, bool showTierNumber) {
    const std::string tierText = LocalizationManager::LocalizeAndReplace("UI_LeaderboardsMain_TierSeparator", "${Tier}",
                                                                         std::to_string(tier + 1));
    // Without a description the tier text stands alone; with one, showTierNumber decides whether
    // the description joins the tier text as a second line or replaces it.
    if (description.empty()) {
        return {tierText, ""};
    }
    if (showTierNumber) {
        return {tierText, LocalizationManager::Localize(description)};
    }
    return {LocalizationManager::Localize(description), ""};
}

void TierSeparator::Init(int tier, std::string_view description, bool showTierNumber) {
    const Lines lines = MakeLines(tier, description, showTierNumber);
    // An empty second line selects the layout, so a description that localises to nothing also
    // falls back to one line.
    if (lines.second.empty()) {
        if (animator) {
            animator->GotoAndStopByLabel("OneLine");
        }
        if (singleLine) {
            singleLine->SetText(lines.first);
        }
    } else {
        if (animator) {
            animator->GotoAndStopByLabel("TwoLines");
        }
        if (lineOne) {
            lineOne->SetText(lines.first);
        }
        if (lineTwo) {
            lineTwo->SetText(lines.second);
        }
    }
}

}  // namespace tsr
