/*
 * Draws the player's stored rewards as a recycled, filterable list and passes each row's clicks on
 * to the UIRewardsCache logic. Prizes arrive as a batch: ClearPrizeInfo empties the list,
 * AddPrizeInfo collects each prize in prizeList, and OnPrizesLoaded hands them to the scrolling
 * list and settles the sell button and the empty message. The list's row callback then resets a
 * RewardItem and fills it from its RewardItemInfo, whose rewardIndex is what the row sends back on
 * a click. The filter drop-down and two vectors share one index.
 */
#include "screens/rewards/rewards_cache.h"

#include <string>

#include "app/common/kelm_constants.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/currency_widget.h"
#include "app/widgets/dropdowns/drop_down_list.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(RewardItem, OssaBehaviour) {
    TSR_FIELDS(coverWidget, coverNameLabel, subheadingLabel, buttonContainerRecruitInitial, buttonContainerRecruitAgain,
               buttonContainerAddLevel, buttonContainerClaim, buttonContainerTrain, buttonContainerSave,
               buttonContainerSwap, sellButtonSellValuesCPValueLabel, sellButtonSellValuesHeroValueLabel,
               sellButtonSellValuesOrixValueLabel, sellButtonSellValuesTokenValueLabel, bmpItemComicIcon,
               sellButtonSellValuesTokenIconDynamicImageRegistrationPoint, sellButton, expireTimeExpireTxtLabel,
               claimInitialButton, claimAgainButton, claimItemButton, addLevelButton, trainButton, bankCoverButton,
               swapButton);
    // These two may be unset, and are therefore touched only through SetShown, which skips an
    // empty reference.
    TSR_OPTIONAL_FIELDS(buttonContainerPersonalHero, buttonContainerPersonalHeroStatesSparkles);
    // SetSellPrice goes to these labels by name, so a renamed state has to change in both places.
    TSR_FIELD(sellButtonSellValues).Clips("CommandPoints Token Orix");
    TSR_FIELD(expireTime).Clips("urgent default");
    TSR_FIELD(entryColor).Clips("1 2");
    TSR_METHOD(OnClaimInitialClicked);
    TSR_METHOD(OnClaimAgainClicked);
    TSR_METHOD(OnClaimItemClicked);
    TSR_METHOD(OnAddLevelClicked);
    TSR_METHOD(OnTrainClicked);
    TSR_METHOD(OnBankCoverClicked);
    TSR_METHOD(OnSellClicked);
    TSR_METHOD(OnSwapClicked);
    TSR_METHOD(OnCoverClicked);
}

TSR_TYPE(RewardsCache, UIRewardsCache) {
    TSR_FIELDS(currencyWidget, btnBack, sellAllButton, sellAllButtonSellAll, filterDropDown, scroller, prizesContainer,
               dynamicScrollingList, rowTemplate);
    TSR_FIELD(emptyMessage).Clips("EmptyNoFilter EmptyWithFilter");
    TSR_FIELD(sellAllButtonSellAllType).Clips("All");
    TSR_METHOD(GoBack);
    TSR_METHOD(ShowSellAllConfirmation);
}

namespace {

using RowData = std::shared_ptr<RewardItemInfo>;

void PlayUISound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// A count of zero or less gives an empty string; a count of 3 gives the text three times in a row.
std::string Repeat(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

}  // namespace

// --- One row ---

UIRewardsCache* RewardItem::Logic() const {
    // Looked up on each click instead of being stored. It is null when the row has no such parent,
    // and each handler then ignores the click.
    return GetComponentInParent<UIRewardsCache>();
}

// Wipes what the row's previous prize left behind, and so has to run before UpdatedDisplay. The
// training container is missing from this list because UpdateItemButtonFrame hides it.
void RewardItem::InitButtons() {
    for (const Ref<SceneObject>* container :
         {&buttonContainerRecruitInitial, &buttonContainerRecruitAgain, &buttonContainerAddLevel, &buttonContainerClaim,
          &buttonContainerSave, &buttonContainerPersonalHero, &buttonContainerPersonalHeroStatesSparkles,
          &buttonContainerSwap}) {
        SetShown(*container, false);
    }
    SetSellPrice(0, 0, 0, "", 0);
    SetShown(sellButton, false);
    UpdateItemButtonFrame(RewardClaimContext::Recruit);
}

void RewardItem::UpdatedDisplay(const RewardItemInfo* info) {
    if (!info) {
        Log::Error("ERROR: RewardItem did not recieve a RewardItemInfo in UpdateDisplay()");
        return;
    }
    // Has to be copied before UpdateItemButtonFrame runs below, since that method reads it to
    // decide which buttons may appear.
    FTUEFinished = info->FTUEFinished;
    if (info->comicConfig) {
        ComicCoverWidget::Configuration cover(info->comicConfig);
        cover.nameVisible = false;
        cover.showAbilityNumber = false;
        coverWidget->Configure(cover);
        coverNameLabel->SetText(info->comicConfig->name);
        subheadingLabel->SetText(info->comicConfig->subTitle);
    }
    rewardIndex = info->rewardIndex;
    UpdateItemButtonFrame(info->rewardClaimContext);
    SetSellPrice(info->sellResultOrix, info->sellResultHeroPoints, info->sellResultCommandPoints,
                 info->itemComicTextureReplacement, info->sellResultItemComicCount);
    SetExpirationText(info->expirationText, info->expiresSoon);
    SetBackground(info->BGFrameIndex);
    // Comes after UpdateItemButtonFrame, which hides the swap container for every context. Done
    // earlier, the swap button would never stay visible.
    SetShown(buttonContainerSwap, info->allowSwap);
}

void RewardItem::UpdateItemButtonFrame(RewardClaimContext context) {
    // Everything is hidden first, so each case below only names what it shows and nothing remains
    // from an earlier context.
    for (const Ref<SceneObject>* container :
         {&buttonContainerRecruitInitial, &buttonContainerRecruitAgain, &buttonContainerAddLevel, &buttonContainerClaim,
          &buttonContainerTrain, &buttonContainerSave, &buttonContainerSwap}) {
        SetShown(*container, false);
    }
    // Until the FTUE is finished the row offers training at most: a TrainPower prize shows that
    // one button, and any other context shows none of these.
    if (!FTUEFinished) {
        SetShown(buttonContainerTrain, context == RewardClaimContext::TrainPower);
        return;
    }
    switch (context) {
        case RewardClaimContext::Recruit: SetShown(buttonContainerRecruitInitial, true); break;
        case RewardClaimContext::TrainPower:
            SetShown(buttonContainerRecruitAgain, true);
            SetShown(buttonContainerTrain, true);
            break;
        case RewardClaimContext::BankCover:
            SetShown(buttonContainerSave, true);
            SetShown(buttonContainerRecruitAgain, true);
            break;
        case RewardClaimContext::ChampionAddLevel:
            SetShown(buttonContainerRecruitAgain, true);
            SetShown(buttonContainerAddLevel, true);
            break;
        case RewardClaimContext::ClaimTeamUp: SetShown(buttonContainerClaim, true); break;
        default: break;
    }
}

void RewardItem::SetSellPrice(int orix, int heroPoints, int commandPoints, std::string_view itemComicTexture,
                              int itemComicCount) {
    sellButtonSellValuesOrixValueLabel->SetText(LocalizationManager::FormatNumber(orix));
    sellButtonSellValuesHeroValueLabel->SetText(LocalizationManager::FormatNumber(heroPoints));
    sellButtonSellValuesCPValueLabel->SetText(LocalizationManager::FormatNumber(commandPoints));
    sellButtonSellValuesTokenValueLabel->SetText(LocalizationManager::FormatNumber(itemComicCount));
    // Only one state is shown, and command points win over tokens, which win over Orix. A price of
    // 100 Orix and 5 command points shows "CommandPoints". Hero points have no state of their own
    // and fall to "Orix" when they stand alone.
    sellButtonSellValues->GotoAndStopByLabel(commandPoints > 0    ? "CommandPoints"
                                             : itemComicCount > 0 ? "Token"
                                                                  : "Orix");
    if (itemComicCount > 0 && bmpItemComicIcon) {
        // When no comic awards this character the icon keeps the sprite it had.
        if (const ComicBaseData* awarding = ComicManager::GetComicThatAwardsCharacter(itemComicTexture)) {
            AssetReferenceLoader::SetSprite(*bmpItemComicIcon, awarding->GetCoverIconFilePath());
        }
        // Keep::Local keeps the icon's offset relative to its parent, so it is placed by the
        // registration point and not by where it was before.
        bmpItemComicIcon->GetTransform().SetParent(&*sellButtonSellValuesTokenIconDynamicImageRegistrationPoint,
                                                   Keep::Local);
    }
    // One positive value is enough to show the button. With all four at zero there is nothing to
    // sell for, which is also how InitButtons clears the price.
    SetShown(sellButton, orix > 0 || heroPoints > 0 || commandPoints > 0 || itemComicCount > 0);
}

void RewardItem::SetExpirationText(std::string_view text, bool expiresSoon) {
    expireTimeExpireTxtLabel->SetText(text);
    expireTime->GotoAndStopByLabel(expiresSoon ? "urgent" : "default");
}

void RewardItem::SetBackground(int frame) {
    backgroundIndex = frame;
    // The frame number is the label itself, so only 1 and 2 name a state here; AddPrizeInfo
    // produces just those two.
    entryColor->GotoAndStopByLabel(std::to_string(frame));
}

void RewardItem::OnClaimInitialClicked() {
    if (UIRewardsCache* logic = Logic()) {
        logic->OnClaimReward(rewardIndex);
    }
}

void RewardItem::OnClaimAgainClicked() {
    // The three claim buttons differ only in which container shows them. All of them claim the
    // same reward index.
    OnClaimInitialClicked();
}

void RewardItem::OnClaimItemClicked() {
    OnClaimInitialClicked();
}

void RewardItem::OnAddLevelClicked() {
    if (UIRewardsCache* logic = Logic()) {
        logic->OnAddLevelReward(rewardIndex);
    }
}

void RewardItem::OnTrainClicked() {
    if (UIRewardsCache* logic = Logic()) {
        logic->OnTrainReward(rewardIndex);
    }
}

void RewardItem::OnBankCoverClicked() {
    if (UIRewardsCache* logic = Logic()) {
        logic->OnBankCover(rewardIndex);
    }
}

void RewardItem::OnSellClicked() {
    if (UIRewardsCache* logic = Logic()) {
        logic->OnSell(rewardIndex);
    }
}

void RewardItem::OnSwapClicked() {
    if (UIRewardsCache* logic = Logic()) {
        logic->OnSwapReward(rewardIndex);
        if (GameStateData* state = GameStateData::GetInstance()) {
            // Records which prize was tapped, by its reward index. It is written after the swap
            // has been passed on, and not at all when the row has no logic above it.
            state->coverSwapTappedCover = rewardIndex;
        }
    }
}

void RewardItem::OnCoverClicked() {
    if (UIRewardsCache* logic = Logic()) {
        logic->OnInfo(rewardIndex);
    }
}

// --- The view ---

void RewardsCache::OnCreate() {
    UIRewardsCache::OnCreate();
    // The template only serves as the pattern for the list's rows, so it is switched off and does
    // not appear as a row itself.
    rowTemplate->SetActive(false);
    // The list starts empty, and at most kMaxRowInstances is passed as its row limit. The callback
    // may get a row that showed another prize before, hence InitButtons before UpdatedDisplay.
    dynamicScrollingList->Setup(
        &*rowTemplate, kMaxRowInstances, std::vector<DynamicScrollingListRecycle::Item>{},
        {this, [](SceneObject& row, const Arg& item) {
             if (RewardItem* widget = row.GetComponent<RewardItem>()) {
                 widget->InitButtons();
                 // An item of another type becomes null, which UpdatedDisplay logs and otherwise
                 // ignores.
                 widget->UpdatedDisplay(item.Is<RowData>() ? item.Get<RowData>().get() : nullptr);
             }
         }});
    sellAllButton->AddListener(Action(this, &RewardsCache::ShowSellAllConfirmation));
    sellAllButtonSellAll->SetText(LocalizationManager::Localize(sellAllToken));
    // Stays hidden until OnPrizesLoaded knows whether there is a prize to sell.
    sellAllButton->Object().SetActive(false);
    filterDropDown->Setup();
    filterDropDown->SetColumnLength(dropDownColumnLengthMax);
    filterDropDown->onStateChangedListener = {
        this, [this](DropDownList*, bool expanded) {
            StartSoundEvent(expanded ? "onDropDownExpanded" : "onDropDownCollapsed");
        }};
    filterDropDown->onSelectedItemChangedListener = {this,
                                                     [this](DropDownList*, int index) { OnFilterChanged(index); }};
    // Left until the drop-down is set up and its listeners are in place, as it fills in the
    // options and selects the first.
    BuildFilterList();
}

void RewardsCache::OnLoad() {
    UIRewardsCache::OnLoad();
    PlayUISound(UIAudioData::SpecialType::Open);
}

void RewardsCache::OnReleasedToPool() {
    // The options and both vectors are emptied together. An index that still arrives afterwards
    // fails the range check in OnFilterChanged.
    filterDropDown->Clear();
    filterTypes.clear();
    filterAdditionalData.clear();
    UIRewardsCache::OnReleasedToPool();
}

void RewardsCache::OnBindingDown(std::string_view bindingName) {
    // Cancel first closes an open menu, and only leaves the screen when CloseOpenMenus reports
    // that there was none. The name is tested first, so other bindings do not close menus.
    if (bindingName == KelmConstants::InputBinding::kCancel && !CloseOpenMenus()) {
        PlayUISound(UIAudioData::SpecialType::Back);
        GoBack();
    }
}

void RewardsCache::GoBack() {
    UIManager::TriggerTransition("Back");
}

// Keeps the drop-down, filterTypes and filterAdditionalData in step: entry i of each describes the
// same option. Entry 0 is the unfiltered one with empty data, and entry r stands for rarity r.
// With a maxRarityValue of 5 there are six entries, and entry 3 shows the glyph three times and
// carries "3".
void RewardsCache::BuildFilterList() {
    ClearFilterList();
    filterTypes.clear();
    filterAdditionalData.clear();
    AddFilterOption(LocalizationManager::Localize(KelmConstants::kFilterOptionAll));
    filterTypes.push_back(ComicFilterType::All);
    filterAdditionalData.emplace_back();
    const std::string glyph = LocalizationManager::Localize(KelmConstants::kFilterOptionRarity);
    for (int rarity = 1; rarity <= maxRarityValue; ++rarity) {
        AddFilterOption(Repeat(glyph, rarity));
        filterTypes.push_back(ComicFilterType::Rarity);
        filterAdditionalData.push_back(std::to_string(rarity));
    }
    SetFilterIndex(0);
    noFilterApplied = true;
}

void RewardsCache::ResetFilterState() {
    BuildFilterList();
    ResetFilterText();
}

void RewardsCache::OnFilterChanged(int index) {
    // Rejects an index without an entry in the vectors, such as -1 or one that arrives after they
    // were cleared. Both are read by this index further down.
    if (index < 0 || index >= static_cast<int>(filterTypes.size())) {
        return;
    }
    // Set before the filter is passed on, so that an OnPrizesLoaded set off by the change already
    // picks the empty message for the new filter.
    noFilterApplied = index == 0;
    StartSoundEvent("onDropDownItemSelected");
    SetFilterTypeFromFlash(filterTypes[index], filterAdditionalData[index]);
    if (index == 0) {
        sellAllButtonSellAll->SetText(LocalizationManager::Localize(sellAllToken));
        sellAllButtonSellAllType->GotoAndStopByLabel("All");
    } else if (index <= maxRarityValue) {
        sellAllButtonSellAll->SetText(
            LocalizationManager::Localize(sellAllByRarityToken) +
            Repeat(LocalizationManager::Localize(KelmConstants::kFilterOptionRarity), index - 1));
    }
    filterDropDown->SetSelectedItem(index);
}

// Returns the texts and the selection to the unfiltered state. The options stay as they are, and
// this method does not call SetFilterTypeFromFlash itself.
void RewardsCache::ResetFilterText() {
    sellAllButtonSellAllType->GotoAndStopByLabel("All");
    sellAllButtonSellAll->SetText(LocalizationManager::Localize(ksSellAllToken));
    filterDropDown->SetSelectedItem(0);
    noFilterApplied = true;
}

void RewardsCache::SetFilterIndex(int index) {
    filterDropDown->SetSelectedItem(index);
}

void RewardsCache::ClearFilterList() {
    filterDropDown->Clear();
}

void RewardsCache::AddFilterOption(std::string_view text) {
    filterDropDown->AddItem(text);
}

void RewardsCache::ClearPrizeInfo() {
    prizeList.clear();
    dynamicScrollingList->Restart();
    // The count also drives the row backgrounds, so a new batch starts again with the first one.
    prizeCount = 0;
    sellAllButton->Object().SetActive(false);
}

void RewardsCache::AddPrizeInfo(std::shared_ptr<ComicWidgetSmallConfig> comicConfig, int orix, int heroPoints,
                                int commandPoints, int itemComicCount, std::string_view itemComicTexture,
                                std::string_view expirationText, bool expiresSoon, RewardClaimContext claimContext,
                                bool allowSwap, int rewardIndex) {
    RewardItemInfo info;
    info.comicConfig = std::move(comicConfig);
    info.sellResultOrix = orix;
    info.sellResultHeroPoints = heroPoints;
    info.sellResultCommandPoints = commandPoints;
    info.sellResultItemComicCount = itemComicCount;
    info.itemComicTextureReplacement = itemComicTexture;
    info.rewardIndex = rewardIndex;
    // Each prize keeps the value that holds when it is added. SetFTUEFinished therefore has to be
    // called before the prizes are added for their rows to follow it.
    info.FTUEFinished = FTUEFinished;
    info.rewardClaimContext = claimContext;
    info.expirationText = expirationText;
    info.expiresSoon = expiresSoon;
    // Alternates the two backgrounds: counts 0, 1, 2 give frames 1, 2, 1. It has to be read before
    // the count goes up below.
    info.BGFrameIndex = prizeCount % 2 + 1;
    info.allowSwap = allowSwap;
    prizeList.push_back(std::move(info));
    ++prizeCount;
}

void RewardsCache::OnPrizesLoaded() {
    // Each list item owns a copy of its prize, so clearing prizeList cannot leave a row with a
    // dangling pointer. The whole of prizeList is appended on each call, so a new batch needs
    // ClearPrizeInfo first, or the earlier prizes would be added again.
    for (const RewardItemInfo& info : prizeList) {
        dynamicScrollingList->AddItem(RowData(std::make_shared<RewardItemInfo>(info)));
    }
    // Selling can be switched off as a whole, and an empty list hides the button as well.
    sellAllButton->Object().SetActive(!disableComicSelling && prizeCount > 0);
    if (prizeCount > 0) {
        emptyMessage->Object().SetActive(false);
    } else {
        emptyMessage->Object().SetActive(true);
        // Tells a player without any rewards apart from one whose filter merely matches none of
        // them.
        emptyMessage->GotoAndStopByLabel(noFilterApplied ? "EmptyNoFilter" : "EmptyWithFilter");
    }
}

void RewardsCache::SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints) {
    currencyWidget->SetOrix(orix);
    currencyWidget->SetHeroPoints(heroPoints);
    currencyWidget->SetCommandPoints(commandPoints);
}

void RewardsCache::SaveScrollerPosition() {
    savedScrollerPosition = scroller->NormalizedPosition();
    // The flag marks the position as waiting, because the position value alone cannot tell whether
    // one was ever saved.
    scrollerPositionSaved = true;
}

void RewardsCache::SetSavedScrollerPosition() {
    if (scrollerPositionSaved) {
        scroller->SetNormalizedPosition(savedScrollerPosition);
        // A saved position is used once. Further calls leave the scroller where the player moved
        // it, until SaveScrollerPosition runs again.
        scrollerPositionSaved = false;
    }
}

// Updates the currency display at once, while prizes already in prizeList keep the value they were
// added with.
void RewardsCache::SetFTUEFinished(bool finished) {
    FTUEFinished = finished;
    currencyWidget->SetFTUEFinished(finished);
}

}  // namespace tsr
