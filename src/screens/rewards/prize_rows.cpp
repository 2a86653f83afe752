/*
 * Fills reward rows and alliance member entries from the data they are given, and turns their taps
 * into previews, picks or roster callbacks. Rows with buttons wire their listeners once in
 * OnCreate, while Setup can run again on the same row with new data, so the handlers read the
 * row's fields at the moment of the tap. Comic rows start from RowLook and open their preview
 * through onInfoClickedCallback; title and description rows measure their text with LinesOf to
 * choose an animator frame. Selectable rows share one static set, through which a tap reaches the
 * others before the popup hears of the pick.
 */
#include "screens/rewards/prize_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/event_display_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(GroupedReward, ScrollableElement) {
    TSR_FIELDS(coverNameLabel, coverSubNameLabel, btnPlayerDetails, playerDetailsPlayerNameTxtLabel, comicBook,
               _rectSize);
}

TSR_TYPE(SelectableReward, ScrollableElement) {
    // SetSelected jumps to these labels: "2" for the chosen row, "1" for the rest. A label renamed
    // here must be renamed there too.
    TSR_FIELD(BG).Clips("1 2");
    TSR_FIELDS(coverNameLabel, coverSubNameLabel, comicBook, btnSelect, _rectSize);
}

TSR_TYPE(ClaimAllComicRewardsGrouping, ScrollableElement) {
    // Setup builds these labels from the number of covers shown, so they must run without a gap
    // from 1 to maxNumberOfComics.
    TSR_FIELD(thisAnimator).Clips("Covers1 Covers2 Covers3 Covers4");
    TSR_FIELDS(comicCoverWidgets, _rectSize);
}

TSR_TYPE(ClaimAllEventTitleMC, ScrollableElement) {
    TSR_FIELD(thisAnimator).Clips("NumLines_1 NumLines_2");
    TSR_FIELDS(txtLabel, _rectSize);
}

TSR_TYPE(ClaimAllEventSubTitleMC, ScrollableElement) {
    TSR_FIELDS(txtLabel, _rectSize);
}

TSR_TYPE(ClaimAllEventProgressHeaderMC, ScrollableElement) {
    TSR_FIELD(Score).Clips("Score Wins");
    TSR_FIELDS(ScoreLabel, ScorPVPRatingNumber, ScoreResourceIcon, _rectSize);
}

TSR_TYPE(ClaimAllRewardTextMC, ScrollableElement) {
    TSR_FIELD(thisAnimator).Clips("NumLines_1 NumLines_2 NumLines_3");
    TSR_FIELDS(Label, _rectSize);
}

TSR_TYPE(AllianceMemberListEntry, OssaBehaviour) {
    TSR_FIELD(thisAnimator).Clips("Played Rally");
    TSR_FIELDS(btnShowRoster, playerDetailsButtonStatesPlayerNameTxtLabel, bonusValueLabel);
}

namespace {

// An item given several times says how many beside its name: "STANDARD TOKEN ×2", where its name alone would read
// as one. A currency's amount stands on its picture already.
std::string CountedName(const ComicWidgetSmallConfig& config) {
    // A count of 0 or 1 gives the bare name, as does anything that isn't an item, whatever its
    // count.
    if (config.type != ComicKind::Item || config.count < 2) {
        return config.nameCaps;
    }
    return LocalizationManager::LocalizeAndReplace("UI_PrizeNotifyPopup_CountedReward", "${Name}", config.nameCaps,
                                                   "${Count}", LocalizationManager::FormatNumber(config.count));
}

// The look of a comic in a claim-all row.
ComicCoverWidget::Configuration RowLook(std::shared_ptr<ComicWidgetSmallConfig> config) {
    ComicCoverWidget::Configuration look(std::move(config));
    look.shardFrame = "MediumNoProgress";
    look.showEarnedUI = true;
    look.showAbilityNumber = false;
    look.displayCurrencyAsIcon = true;
    look.displayItemAsIcon = true;
    look.nameVisible = false;
    return look;
}

// Has the exact signature of onInfoClickedCallback, so that its address can be stored there
// directly.
void Preview(std::string_view comicId) {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicId);
}

// How many lines the label's text is drawn on across `width`, its row's: those that its breaks make, and those that
// its style's wrapping adds to a long one.
int LinesOf(engine::Label& label, float width) {
    // Starts at 1, so an empty text counts as one line and the division below never has a zero
    // divisor.
    const int broken = 1 + static_cast<int>(std::ranges::count(label.Text(), '\n'));
    const float margin = label.Margin().Total().y;
    // At unbounded width nothing wraps, so the height without its margin is shared by the broken
    // lines alone. With one break, a margin of 4 and a height of 44, a line is (44 - 4) / 2 = 20
    // high.
    const float lineHeight = (label.PreferredHeightAt(std::numeric_limits<float>::infinity()) - margin) / broken;
    // A label that measures no height can't be divided by; its breaks are then the only count to
    // go by.
    if (lineHeight <= 0) {
        return broken;
    }
    // Continuing that example, a height of 84 at the row's width gives (84 - 4) / 20 = 4 lines,
    // two of them from wrapping. Rounding absorbs small float errors that truncation would turn
    // into a line too few.
    return std::max(broken, static_cast<int>(std::lround((label.PreferredHeightAt(width) - margin) / lineHeight)));
}

}  // namespace

// --- GroupedReward ---

void GroupedReward::OnCreate() {
    ScrollableElement::OnCreate();
    btnPlayerDetails->AddListener(Action(this, &GroupedReward::OnPlayerDetailsClicked));
    comicBook->AddOnSelectedCallback(Action(this, &GroupedReward::OnCoverSelected));
}

// Takes either a RewardData, which can name a giver, or a bare config, which can't. Any other
// argument, or a null config in either form, hides the row.
void GroupedReward::Setup(const Arg& data) {
    std::shared_ptr<ComicWidgetSmallConfig> config;
    // Cleared before the argument is looked at, so a row set up again with a bare config doesn't
    // keep the giver of its previous reward.
    gifterName.clear();
    gifterGUID.clear();
    if (data.Is<PrizeNotifyPopup::RewardData>()) {
        const auto reward = data.Get<PrizeNotifyPopup::RewardData>();
        config = reward.config;
        gifterName = reward.sGifterName;
        gifterGUID = reward.sGifterGuid;
    } else if (data.Is<std::shared_ptr<ComicWidgetSmallConfig>>()) {
        config = data.Get<std::shared_ptr<ComicWidgetSmallConfig>>();
    }
    if (!config) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    comicID = config->identifier;
    coverNameLabel->SetText(CountedName(*config));
    coverSubNameLabel->SetText(config->subTitle);
    btnPlayerDetails->Object().SetActive(!gifterName.empty());
    playerDetailsPlayerNameTxtLabel->SetText(gifterName);
    comicBook->Configure(RowLook(config));
    onInfoClickedCallback = Delegate<void(std::string_view)>(&Preview);
}

void GroupedReward::OnPlayerDetailsClicked() {
    // The button's visibility depends on the name alone, but opening the player's details needs
    // the GUID as well.
    if (!gifterGUID.empty() && !gifterName.empty()) {
        UIMovieHelpers::ShowRemotePlayerData(gifterGUID, gifterName);
    }
}

void GroupedReward::OnCoverSelected() {
    if (onInfoClickedCallback) {
        onInfoClickedCallback(comicID);
    }
}

// --- SelectableReward ---

std::set<SelectableReward*>& SelectableReward::spawnedSelectableRewards() {
    static std::set<SelectableReward*> rows;
    return rows;
}

// Only empties the set; the rows themselves live on. A row of the old list that is still alive
// stops hearing about picks until its own Setup enters it again.
void SelectableReward::StartNewList() {
    spawnedSelectableRewards().clear();
}

void SelectableReward::OnCreate() {
    ScrollableElement::OnCreate();
    spawnedSelectableRewards().insert(this);
    btnSelect->AddListener(Action(this, &SelectableReward::OnSelectClicked));
    comicBook->AddOnSelectedCallback(Action(this, &SelectableReward::OnCoverSelected));
}

void SelectableReward::OnDestroy() {
    // The set holds raw pointers, so a row must leave it before it dies, or the next tap would
    // call into a destroyed object.
    spawnedSelectableRewards().erase(this);
    ScrollableElement::OnDestroy();
}

void SelectableReward::Setup(const Arg& arg) {
    // OnCreate has entered the row already, but StartNewList may have emptied the set since.
    // Entering a row twice has no effect in a set.
    spawnedSelectableRewards().insert(this);
    if (!arg.Is<Data>()) {
        Object().SetActive(false);
        return;
    }
    data = arg.Get<Data>();
    Object().SetActive(true);
    rewardID = data.rewardID;
    const std::shared_ptr<ComicWidgetSmallConfig>& config = data.rewardData.config;
    comicID = config ? config->identifier : std::string();
    coverNameLabel->SetText(config ? config->nameCaps : std::string());
    coverSubNameLabel->SetText(config ? config->subTitle : std::string());
    if (config) {
        ComicCoverWidget::Configuration look = RowLook(config);
        look.hideLevel = true;
        look.showBigNumbers = true;
        comicBook->Configure(look);
    }
    onInfoClickedCallback = Delegate<void(std::string_view)>(&Preview);
    const UIPrizeNotifyPopup* popup = PrizeNotifyPopup::CurrentPrizePopup;
    // Takes the pick back from the popup, so a row set up again after the choice still shows as
    // chosen. For the picked row this also notifies the popup, through SetSelected.
    SetSelected(popup && popup->PickedReward() == rewardID);
}

void SelectableReward::SetSelected(bool value) {
    selected = value;
    if (value && PrizeNotifyPopup::CurrentPrizePopup) {
        PrizeNotifyPopup::CurrentPrizePopup->NotifyPickRewardSelected();
    }
    BG->GotoAndStopByLabel(value ? "2" : "1");
}

void SelectableReward::OnSelectedCallback(int index) {
    SetSelected(rewardID == index);
}

void SelectableReward::OnSelectClicked() {
    const int pressed = rewardID;
    // With rows 0, 1 and 2 and a tap on 2, rows 0 and 1 are unselected, row 2 is selected, and the
    // popup then gets OnPickRewardClicked(2). Nothing reached from this loop may destroy a row or
    // start a new list, since erasing the current element would invalidate the iteration.
    for (SelectableReward* row : spawnedSelectableRewards()) {
        row->OnSelectedCallback(pressed);
    }
    if (PrizeNotifyPopup* popup = PrizeNotifyPopup::CurrentPrizePopup) {
        popup->OnPickRewardClicked(pressed);
    }
}

void SelectableReward::OnCoverSelected() {
    if (onInfoClickedCallback) {
        onInfoClickedCallback(comicID);
    }
}

// --- ClaimAllComicRewardsGrouping ---

void ClaimAllComicRewardsGrouping::OnCreate() {
    ScrollableElement::OnCreate();
    for (size_t i = 0; i < comicCoverWidgets.size(); ++i) {
        // Captures the slot and not the comic, because the listener is added once while each Setup
        // changes which comic the slot holds.
        comicCoverWidgets[i]->AddOnSelectedCallback(Action([this, i] { OnCoverSelected(static_cast<int>(i)); }));
    }
}

void ClaimAllComicRewardsGrouping::Setup(const Arg& arg) {
    comicIDs.Clear();
    Object().SetActive(true);
    const auto data = arg.Get<std::shared_ptr<PrizeNotifyPopup::ClaimAllComicRewardGroupingData>>();
    // Six configs give 4 and the rest are not shown; null data gives 0.
    const int count = data ? std::min<int>(static_cast<int>(data->configs.size()), maxNumberOfComics) : 0;
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<ComicWidgetSmallConfig>& config = data->configs[static_cast<size_t>(i)];
        ComicCoverWidget::Configuration look = RowLook(config);
        look.showEarnedUI = false;
        comicCoverWidgets.at(static_cast<size_t>(i))->Configure(look);
        comicIDs.Set(i, config->identifier);
    }
    // There is no label for zero covers, so an empty row rests on "Covers1" and the loop below
    // hides that cover too. Running after the jump, the loop has the last word on which covers are
    // active.
    thisAnimator->GotoAndStopByLabel("Covers" + std::to_string(std::max(count, 1)));
    for (int i = 0; i < static_cast<int>(comicCoverWidgets.size()); ++i) {
        comicCoverWidgets[static_cast<size_t>(i)]->Object().SetActive(i < count);
    }
    onInfoClickedCallback = Delegate<void(std::string_view)>(&Preview);
}

void ClaimAllComicRewardsGrouping::OnCoverSelected(int slot) {
    // A slot that the last Setup left without a comic has no entry, so its tap is ignored.
    if (const std::string* comicId = comicIDs.Find(slot); comicId && onInfoClickedCallback) {
        onInfoClickedCallback(*comicId);
    }
}

// --- The event listing's text rows ---

void ClaimAllEventTitleMC::Setup(const Arg& data) {
    const std::string text = LocalizationManager::LocalizeAndReplace("UI_PrizeNotifyPopup_ClaimAllEventTitleWrapper",
                                                                     "${Title}", data.Get<std::string>());
    // The text must be in the label before LinesOf can measure it. It is set again after the jump,
    // so the label ends up with it whichever frame was chosen. Three lines or more also use
    // "NumLines_2".
    txtLabel->SetText(text);
    thisAnimator->GotoAndStopByLabel(LinesOf(*txtLabel, rectSize().x) <= 1 ? "NumLines_1" : "NumLines_2");
    txtLabel->SetText(text);
}

void ClaimAllEventSubTitleMC::Setup(const Arg& data) {
    txtLabel->SetText(LocalizationManager::LocalizeAndReplace("UI_PrizeNotifyPopup_ClaimAllEventSubTitleWrapper",
                                                              "${SubTitle}", data.Get<std::string>()));
}

void ClaimAllEventProgressHeaderMC::Setup(const Arg& arg) {
    const auto data = arg.Get<PrizeNotifyPopup::ClaimAllEventProgressHeaderData>();
    Score->GotoAndStopByLabel(data.bIsScoreRewards ? "Score" : "Wins");
    ScoreLabel->SetText(LocalizationManager::Localize("UI_PrizeNotifyPopup_YouReached_REFRESH"));
    // A score shows as a bare formatted number. Wins use a phrase: a threshold of 1 takes the
    // singular text, while 3, or 0, goes into the general one as ${Wins}.
    ScorPVPRatingNumber->SetText(data.bIsScoreRewards ? LocalizationManager::FormatNumber(data.iThreshold)
                                 : data.iThreshold == 1
                                     ? LocalizationManager::Localize("UI_PrizeNotify_WinProgression_Singular")
                                     : LocalizationManager::LocalizeAndReplaceNumber("UI_PrizeNotify_WinProgression",
                                                                                     "${Wins}", data.iThreshold));
    // The icon of the event's kind: the Tidefair's sail, the Iron Ring's, and none for a kind without one.
    ScoreResourceIcon->SetActive(!data.sIconType.empty());
    if (!data.sIconType.empty()) {
        EventDisplayManager::DynamicReplaceResourceIcon(data.sIconType,
                                                        ScoreResourceIcon->GetComponent<engine::Image>());
    }
}

void ClaimAllRewardTextMC::Setup(const Arg& data) {
    const std::string text = data.Get<std::string>();
    Label->SetText(text);
    const int lines = LinesOf(*Label, rectSize().x);
    // The last frame serves three lines and everything above. As in the title row, the text is
    // measured first and set again after the jump.
    thisAnimator->GotoAndStopByLabel(lines <= 1 ? "NumLines_1" : lines == 2 ? "NumLines_2" : "NumLines_3");
    Label->SetText(text);
}

// --- AllianceMemberListEntry ---

void AllianceMemberListEntry::OnCreate() {
    OssaBehaviour::OnCreate();
    btnShowRoster->AddListener(Action(this, &AllianceMemberListEntry::OnShowRosterClicked));
}

// May come before or after the name and guid are set, as both are read only when the button is
// tapped. Until then, or with an empty delegate, a tap does nothing.
void AllianceMemberListEntry::Init(Delegate<void(std::string_view, std::string_view)> showRoster) {
    callbackShowRoster = std::move(showRoster);
}

void AllianceMemberListEntry::memberName(std::string_view name) {
    sName = name;
    playerDetailsButtonStatesPlayerNameTxtLabel->SetText(name);
}

void AllianceMemberListEntry::recentlyPlayed(bool played) {
    playedRecently = played;
    thisAnimator->GotoAndStopByLabel(played ? "Played" : "Rally");
}

void AllianceMemberListEntry::bonusContribution(int bonus) {
    // The plus is fixed text in front of the number, so a bonus of 5 reads +5 in bold.
    bonusValueLabel->SetText("<b>+" + std::to_string(bonus) + "</b>");
}

void AllianceMemberListEntry::OnShowRosterClicked() {
    if (callbackShowRoster) {
        callbackShowRoster(guid, sName);
    }
}

}  // namespace tsr
