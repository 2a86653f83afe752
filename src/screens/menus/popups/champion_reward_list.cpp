/*
 * Lists what a hero earns at each champion level and scrolls to the last reward already earned.
 * The logic class finds the hero through an instance id in GameStateData, builds a config for each
 * level and hands it to the view, which wraps it as a list item; the recycling list then gives
 * each item to a header or row widget. ClearRewards has to come before the first AddRewardInfo,
 * and RewardsUpdated after the last, because the row numbers and the scroll target are counted up
 * in between. GoBack writes what the comic info screen needs before it leaves.
 */
#include "screens/menus/popups/champion_reward_list.h"

#include <string>

#include "app/common/kelm_utilities.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/text/unicode.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(ChampionReward, OssaBehaviour) {
    TSR_FIELDS(comicBook, coverNameLabel, subheadingLabel, rewardLevelLabel, entryColor);
    TSR_METHOD(ComicSelected);
}

TSR_TYPE(UIChampionRewardList, Window) {}

TSR_TYPE(ChampionRewardList, UIChampionRewardList) {
    TSR_FIELDS(btnBack, rewardList, headerTemplate, rewardTemplate, characterHeadeName, characterHeadeSubtitle,
               headerPortrait);
    TSR_METHOD(OnBackClicked);
}

namespace {

using RowData = std::shared_ptr<ChampionReward::UpdateData>;
using HeaderData = std::shared_ptr<PrizeHeader::UpdateData>;

}  // namespace

// --- A row ---

void ChampionReward::OnCreate() {
    OssaBehaviour::OnCreate();
    coverNameLabel->SetText("");
    subheadingLabel->SetText("");
}

// Rows are recycled, so a widget may still show another reward when this is called. Without a
// config the cover, the texts and the id stay as they were, and only the background and the
// callback change.
void ChampionReward::UpdateDisplay(const UpdateData& data) {
    if (data.comicConfig) {
        SetComicInfo(*data.comicConfig, data.rewardLevel);
    }
    SetBackground(data.backgroundIndex);
    SetInfoClickedCallback(data.onInfoClickedCallback);
}

void ChampionReward::SetComicInfo(const ComicWidgetSmallConfig& config, int rewardLevel) {
    // Kept for ComicSelected, which passes it to the callback; it must change together with the
    // cover, or a click would open the reward shown here before.
    comicID = config.identifier;
    coverNameLabel->SetText(
        LocalizationManager::LocalizeAndReplace("UI_ChampionReward_CoverTitleWrapper", "${Name}", config.name));
    subheadingLabel->SetText(LocalizationManager::LocalizeAndReplace("UI_ChampionReward_CoverSubtitleWrapper",
                                                                     "${Subtitle}", config.subTitle));
    ComicCoverWidget::Configuration cover(std::make_shared<ComicWidgetSmallConfig>(config));
    cover.shardFrame = "MediumNoProgress";
    cover.showEarnedUI = true;
    cover.nameVisible = false;
    cover.showAbilityNumber = false;
    // A reward of Orix or hero points has no cover of its own: its icon stands on the card, as in every other list of
    // rewards.
    cover.displayCurrencyAsIcon = cover.displayItemAsIcon = true;
    comicBook->Configure(cover);
    rewardLevelLabel->SetText(LocalizationManager::LocalizeAndReplace("UI_ChampionReward_LevelWrapper", "${Level}",
                                                                      LocalizationManager::FormatNumber(rewardLevel)));
}

void ChampionReward::SetBackground(int index) {
    backgroundIndex = index;
    entryColor->GotoAndStop(index);
}

void ChampionReward::SetInfoClickedCallback(std::function<void(const std::string&)> callback) {
    onInfoClickedCallback = std::move(callback);
}

void ChampionReward::ComicSelected() {
    // The callback may be empty, and calling an empty std::function would throw.
    if (onInfoClickedCallback) {
        onInfoClickedCallback(comicID);
    }
}

// --- The logic ---

void UIChampionRewardList::OnLoad() {
    Window::OnLoad();
    GameStateData& state = *GameStateData::GetInstance();
    // Reads the flag and lowers it in one step. GoBack puts the value back, so the stats popup is
    // on again after this list only if it was on before. It has to come before the check below,
    // which may already call GoBack.
    returnToStatsPopup = std::exchange(state.characterInfoStatsPopupEnabled, false);
    // A list kept from an earlier showing starts empty.
    View().ClearRewards();
    const ComicManager* comics = ComicManager::GetInstance();
    const std::shared_ptr<Comic> comic = comics && state.championRewardListComicInstanceID
                                             ? comics->GetComic(*state.championRewardListComicInstanceID)
                                             : nullptr;
    const CharacterBaseData* character =
        comic && !comic->GetIdentifier().empty() ? CharacterManager::TryGetData(comic->GetIdentifier()) : nullptr;
    // The cast is valid only for a character comic; for others, or without a comic, the progress
    // stays null and the check below leaves the screen.
    const std::shared_ptr<CharacterProgressData> progress =
        comic && comic->IsCharacterComic() ? static_cast<const ComicCharacter&>(*comic).GetCharacterProgressData()
                                           : nullptr;
    if (!character || character->GetNumPossibleChampionLevels() < 1 || !progress || !progress->IsValid()) {
        GoBack();
        return;
    }
    instanceId = comic->GetInstanceID();
    // Must come before SetHeaderInfo, which reads the portrait's path back under the same symbol.
    UIManager::UpdateTextureReplacement(ksHeaderCharImageSymbol,
                                        character->GetCharacterSelectPortraitFilePath(progress->GetCostumeID()));
    View().SetHeaderInfo(instanceId, UIMovieHelpers::MakeComicInstanceIDForAS(instanceId),
                         engine::ToUpper(LocalizationManager::Localize(character->GetName())),
                         engine::ToUpper(LocalizationManager::Localize(character->GetSubtitle())));
    const int levels = character->GetNumPossibleChampionLevels();
    for (int n = 0; n < levels; ++n) {
        const std::string& rewardId = character->GetChampionLevelReward(n);
        // A level without a reward id, or with an id that has no data, gets no row. Rows and
        // levels can therefore differ in number, which is why the level shown is worked out from
        // `n` and not from the row's position.
        const ComicBaseData* reward = rewardId.empty() ? nullptr : ComicManager::GetComicBaseData(rewardId, true);
        if (!reward) {
            continue;
        }
        auto config =
            std::make_shared<ComicWidgetSmallConfig>(reward, fmt::format("ChampionRewardList_Reward{}", n), -1);
        // `n` counts from 0 and the rank from 1: at rank 3 the rewards for n = 0, 1 and 2 are
        // earned. The level shown carries on from the hero's highest display level, so with a
        // maximum of 50 the first reward stands at 51.
        config->earned = n < progress->GetCurrentChampionRank();
        View().AddRewardInfo(config, n == 0, character->GetMaxPossibleDisplayLevel() + n + 1);
    }
    View().RewardsUpdated();
}

void UIChampionRewardList::GoBack() {
    GameStateData& state = *GameStateData::GetInstance();
    // All of this is set before the transition, so that the state is complete when the next screen
    // reads it. The instance id brings the player back to the comic the list was opened for.
    state.characterInfoStatsPopupEnabled = returnToStatsPopup;
    state.comicInfoComicInstanceID = instanceId;
    state.comicInfoOpenToBoostButtonWithLeftRight = true;
    state.comicInfoHideUnlockedNotification = true;
    UIManager::TriggerTransition("Back");
}

void UIChampionRewardList::OnInfo(const std::string& comicIdentifier) {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicIdentifier);
}

void UIChampionRewardList::OnDisable() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        // The id serves one showing; a later one must set it again, or OnLoad finds no comic and
        // goes back.
        state->championRewardListComicInstanceID.reset();
    }
    Window::OnDisable();
}

// --- The view ---

void ChampionRewardList::OnCreate() {
    UIChampionRewardList::OnCreate();
    btnBack->AddListener(Action(this, &ChampionRewardList::OnBackClicked));
    rewardList->Restart();
    // Ties each kind of data to its template. The items are added as shared pointers, so the
    // function that fills a view asks for RowData and HeaderData, not for the plain structs. It
    // captures nothing and works only on the view and item it is given, as the list may reuse a
    // view for another item.
    rewardList->Setup(
        {{typeid(PrizeHeader::UpdateData), headerTemplate, 3}, {typeid(ChampionReward::UpdateData), rewardTemplate, 7}},
        {}, {this, [](SceneObject& view, const Arg& item) {
                 if (item.Is<RowData>()) {
                     if (ChampionReward* widget = view.GetComponent<ChampionReward>()) {
                         widget->UpdateDisplay(*item.Get<RowData>());
                     }
                 } else if (item.Is<HeaderData>()) {
                     if (PrizeHeader* widget = view.GetComponent<PrizeHeader>()) {
                         widget->UpdateDisplay(*item.Get<HeaderData>());
                     }
                 }
             }});
}

void ChampionRewardList::OnLoad() {
    UIChampionRewardList::OnLoad();
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
}

void ChampionRewardList::ClearRewards() {
    // The counters must be reset together with the list. With numHeaders left at 1, the next
    // header would make it 2 while the list holds one item, and the first row would get position
    // -1 and background 0.
    numHeaders = 0;
    lastEarnedRewardIndex = 0;
    rewardList->Restart();
}

int ChampionRewardList::ItemCount() const {
    return rewardList->GetItemCount();
}

void ChampionRewardList::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        GoBack();
    }
}

void ChampionRewardList::SetHeaderInfo(int64_t, std::string_view, std::string_view name, std::string_view subtitle) {
    characterHeadeName->SetText(
        LocalizationManager::LocalizeAndReplace("UI_ChampionRewardList_CharacterTitleWrapper", "${Name}", name));
    characterHeadeSubtitle->SetText(LocalizationManager::LocalizeAndReplace(
        "UI_ChampionRewardList_CharacterSubtitleWrapper", "${Subtitle}", subtitle));
    // The path comes from the texture replacement that OnLoad registered just before this call,
    // not from an argument.
    AssetReferenceLoader::SetSprite(*headerPortrait, UIManager::GetTextureReplacement(ksHeaderCharImageSymbol));
}

void ChampionRewardList::AddRewardInfo(std::shared_ptr<ComicWidgetSmallConfig> config, bool addHeader,
                                       int rewardLevel) {
    if (addHeader) {
        rewardList->AddItem(HeaderData(std::make_shared<PrizeHeader::UpdateData>()));
        ++numHeaders;
    }
    // The row's position among the rewards, counted from 0 without headers. It makes the
    // backgrounds alternate: after the header the list holds 1 item, so k = 1 - 1 = 0 gives
    // background 1, the next row k = 1 gives 2, and the third gives 1 again.
    const int k = rewardList->GetItemCount() - numHeaders;
    // Read before the config is moved into the row below, after which the pointer is empty.
    const bool earned = config && config->earned;
    auto row = std::make_shared<ChampionReward::UpdateData>();
    row->comicConfig = std::move(config);
    row->rewardLevel = rewardLevel;
    row->backgroundIndex = k % 2 + 1;
    row->onInfoClickedCallback = [this](const std::string& id) { OnInfoClicked(id); };
    rewardList->AddItem(RowData(row));
    // The target is an index into the whole list, header included. With a header and two earned
    // rewards the rows stand at 1 and 2, so it becomes 2. The first reward never sets it, and 0
    // means that there is nothing to scroll to.
    if (earned && k > 0) {
        lastEarnedRewardIndex = rewardList->GetItemCount() - 1;
    }
}

void ChampionRewardList::RewardsUpdated() {
    if (lastEarnedRewardIndex > 0) {
        // The scroll waits for the next frame instead of running in the call that added the rows.
        // The Ref is a parameter and not a capture: a coroutine keeps its parameters in its own
        // frame, while this temporary lambda is gone before it resumes. It is tested after the
        // wait, as the view may have been destroyed meanwhile.
        Routines::Run([](Ref<ChampionRewardList> self) -> Routine {
            co_await NextFrame();
            if (self) {
                self->ScrollToLastEarnedReward();
            }
        }(Ref<ChampionRewardList>(this)));
    }
}

void ChampionRewardList::ScrollToLastEarnedReward() {
    rewardList->ScrollToChildIndex(lastEarnedRewardIndex, {0, -150});
}

void ChampionRewardList::OnInfoClicked(const std::string& comicIdentifier) {
    OnInfo(comicIdentifier);
}

}  // namespace tsr
