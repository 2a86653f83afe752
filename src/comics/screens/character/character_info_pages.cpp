// The character screen's side pages: the champion display and its next reward, the costumes overlay, the supports
// area, the shards and recruiting, the banked covers counter, and the effects that reward each action.

#include <algorithm>

#include "app/fx/fx_manager.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/ui_names.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "comics/screens/character/character_info.h"
#include "comics/screens/character/character_info_view_parts.h"
#include "comics/screens/comic_cover_widget.h"
#include "comics/screens/shard_widget.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/ids/global_string_cache.h"
#include "core/routines/routine_util.h"
#include "engine/scene/transform.h"
#include "save/game_state_data.h"
#include "store/screens/costume_equip_item_mc.h"

namespace tsr {

using namespace character_view;

namespace {

// Can be null; both callers test the result before they write to it.
GameStateData* State() {
    return GameStateData::GetInstance();
}

}  // namespace

// An ascended hero counts as unlocked here even if the logic reports no unlock, because
// SetComicChampionInfo folds the two flags together.
bool CharacterInfo::IsChampionUnlockable() const {
    return championCanBeUnlocked && !championIsUnlocked;
}

// Without a configuration the answer is false, so callers treat missing shard data as being short
// of shards. Reaching the need exactly is enough: 100 of 100 is complete, 99 of 100 is not.
bool CharacterInfo::IsShardProgressComplete() const {
    return shardWidgetConfig && shardWidgetConfig->shardProgressCount >= shardWidgetConfig->shardsNeeded;
}

// --- Champion levels ---

void CharacterInfo::InitChampionInfo() {
    // The champion controls start out hidden, so that nothing from the scene's own layout shows
    // before the stored values have been looked at.
    for (const Ref<TSRButton>& button :
         {btnMaxChampionLevel, btnMaxChampionLevelDetails, btnUnlockChampionButton, btnAscendButton,
          btnAddChampionLevelButton, btnAddChampionLevelWithShardsButton, btnMoreInfoChampionButton,
          btnPreviewEventRewardsButton, btnPreviewEventRewardsButtonLevelUpPopup}) {
        Show(button, false);
    }
    Show(nextReward, false);
    Show(nextRewardLevelUpPopup, false);
    for (const Ref<SimpleAnimator>& anim :
         {nextRewardCoverAnim, nextRewardCoverAnimLevelUpPopup, nextRewardDetailsCoverAnim, nextRewardDetails}) {
        Show(anim, false);
    }
    if (nextRewardDetailsCover) {
        nextRewardDetailsCover->SetShowSelected(false);
        nextRewardDetailsCover->comicSelected = false;
        nextRewardDetailsCover->showAbilityNumber = false;
    }
    if (nextRewardDetails) {
        // The frame is set while the clip is hidden, so it is already right when
        // UpdateChampionInfo shows it.
        nextRewardDetails->GotoAndStopByLabel("ChampionRewardBG_Button");
    }
    Show(championNameSummary, false);
    Show(championNameDetailsPopup, false);
    if (ascendedNameSummary) {
        ascendedNameSummary->GotoAndStopByLabel("Default");
    }
    Show(ascendedNameSummary, false);
    // Runs last because it turns back on what the stored values call for; the hiding above would
    // undo it if it came later.
    UpdateChampionInfo();
}

// Stores the values and leaves the redraw to UpdateChampionInfo, which has to be called afterwards
// for the change to be seen. playerOwnedCharacter must be up to date before this call, since
// canAscend is combined with it here and not worked out again later.
void CharacterInfo::SetComicChampionInfo(bool bIsUnlocked, bool bIsAscended, bool bCanAscend, bool bCanBeUnlocked,
                                         bool bCanAddLevelWithComic, int nChampionDisplayLevels, bool bIsAtMaxLevel,
                                         int nUnlockCostOrix, int nUnlockCostHeroPoints, int nUnlockCostCommandPoints,
                                         bool bCanAddLevelWithShards, bool bChampionCanEverAddLevelWithShards,
                                         int nAscensionHaveCovers, int nAscensionCoversRequired) {
    // Ascended implies unlocked. With bIsUnlocked false and bIsAscended true the result is true,
    // so later tests of championIsUnlocked cover ascended heroes as well.
    championIsUnlocked = bIsUnlocked || bIsAscended;
    isAscended = bIsAscended;
    // Ownership is folded in here, so the ascend row and OnAscend can rely on this one flag for a
    // hero the player does not own.
    canAscend = bCanAscend && playerOwnedCharacter;
    championCanBeUnlocked = bCanBeUnlocked;
    championCanAddLevelWithComic = bCanAddLevelWithComic;
    championDisplayLevels = nChampionDisplayLevels;
    championIsAtMaxLevel = bIsAtMaxLevel;
    championUnlockCostOrix = nUnlockCostOrix;
    championUnlockCostHeroPoints = nUnlockCostHeroPoints;
    championUnlockCostCommandPoints = nUnlockCostCommandPoints;
    championCanAddLevelWithShards = bCanAddLevelWithShards;
    championCanEverAddLevelWithShards = bChampionCanEverAddLevelWithShards;
    ascensionHaveCovers = nAscensionHaveCovers;
    ascensionCoversRequired = nAscensionCoversRequired;
    // The one visible effect of this setter: if the level-up popup is open when the hero becomes
    // ready for promotion or reaches the top champion level, its level buttons are told to hide.
    if ((championCanBeUnlocked || championIsAtMaxLevel) && levelUpPopupOpen) {
        SetLevelButtonsPopupVisible(false);
    }
}

namespace {

// Switches the root alone. The title and subtitle under it are written by
// SetNextChampionRewardInfoWidget and keep their text while hidden.
void ShowRewardText(const CharacterInfo::RewardTitleAndSubtitle& text, bool active) {
    Show(text.root, active);
}

}  // namespace

// Redraws the champion controls from the stored values in two stages: first the labels and the
// ascended look, then a single Row chosen from the flags, from which the visibility of the buttons
// follows. Values pushed by SetComicChampionInfo must be in place before it runs. Later lines
// deliberately override earlier ones, so the order of the stages matters.
void CharacterInfo::UpdateChampionInfo() {
    const std::string previewText = LocalizationManager::Localize(ksPreviewRewards);
    const std::string reviewText = LocalizationManager::Localize(ksReviewRewards);
    const std::array previewLabels{
        previewEventRewardsButtonEventRewardsButtonStatesPreviewRewards,
        previewEventRewardsButtonEventRewardsButtonStatesPreviewRewardsDropShadow,
        previewEventRewardsButtonLevelUpPopupEventRewardsButtonStatesPreviewRewards,
        previewEventRewardsButtonLevelUpPopupEventRewardsButtonStatesPreviewRewardsDropShadow};
    // The class-wide labels are empty, so a template keeps its own text.
    const auto setPreviewLabels = [&previewLabels](const std::string& text) {
        if (text.empty()) {
            return;
        }
        for (const Ref<engine::Label>& label : previewLabels) {
            Text(label, text);
        }
    };
    // Put back on each refresh, because a review row further down replaces it. A hero that leaves
    // such a row would otherwise keep the review wording.
    setPreviewLabels(previewText);

    // True for an ascended hero. Their button needs a second line for the cover count, so the
    // one-line labels and the pairs of lines swap places.
    const bool twoLineLabels = championIsUnlocked && isAscended;
    // Shown for a champion for now; the review branch below hides the reward texts again when
    // there is no next reward to announce.
    if (championIsUnlocked) {
        ShowRewardText(rewardText, true);
        ShowRewardText(rewardTextLevelUpPopup, true);
        Show(championNameSummary, true);
        Show(championNameDetailsPopup, true);
    }
    Show(textLevelUpButtonLabel, !twoLineLabels);
    Show(textLevelUpButtonDisabledLabel, !twoLineLabels);
    for (const Ref<engine::Label>& line :
         {textLevelUpButtonLabel_line1, textLevelUpButtonLabel_line2, textLevelUpButtonDisabledLabel_line1,
          textLevelUpButtonDisabledLabel_line2}) {
        Show(line, twoLineLabels);
    }
    if (twoLineLabels) {
        // The ascended name plate takes the place of the champion one that was shown a few lines
        // above.
        Show(championNameSummary, false);
        Show(ascendedNameSummary, true);
        const std::string line1 = LocalizationManager::Localize("UI_CharacterInfo_AddCoverButton");
        // Both tokens are filled in from plain counts. With 3 covers held and 5 required, a
        // template of the form "{CurrentCovers}/{RequiredCovers}" becomes "3/5".
        const std::string line2 =
            ReplaceAll(ReplaceAll(LocalizationManager::Localize("UI_CharacterInfo_AddCoverButtonLine2"),
                                  "{CurrentCovers}", std::to_string(ascensionHaveCovers)),
                       "{RequiredCovers}", std::to_string(ascensionCoversRequired));
        Text(textLevelUpButtonLabel_line1, line1);
        Text(textLevelUpButtonDisabledLabel_line1, line1);
        Text(textLevelUpButtonLabel_line2, line2);
        Text(textLevelUpButtonDisabledLabel_line2, line2);
        // For an ascended hero the level display is put to another use and speaks of covers. Each
        // label is tested first and also shown, since another state may have left it hidden.
        if (txtMaxLevelText) {
            Show(txtMaxLevelText, true);
            Text(txtMaxLevelText, LocalizationManager::Localize("UI_CharacterInfo_AscensionCoversLine1"));
        }
        if (txtCapLevelText) {
            Show(txtCapLevelText, true);
            Text(txtCapLevelText, LocalizationManager::Localize("UI_CharacterInfo_AscensionCoversLine2"));
        }
        // The current-level label carries the covers held and the total label the covers required:
        // with 3 held of 5, they read 3 and 5, with the divider shown as well.
        if (txtCharacterMaxXPLevel) {
            Show(txtCharacterMaxXPLevel, true);
            Text(txtCharacterMaxXPLevel, std::to_string(ascensionHaveCovers));
        }
        if (txtTotalCharacterMaxXPLevel) {
            Show(txtTotalCharacterMaxXPLevel, true);
            Text(txtTotalCharacterMaxXPLevel, std::to_string(ascensionCoversRequired));
        }
        Show(characterXPLevelDivider, true);
        Text(comicLevelButtonsPopupAddChampionLevelButtonButtonStateAddChampionLevelLabelLabel,
             LocalizationManager::Localize("UI_CharacterInfo_AddCoverButton"));
        Text(comicTopLevelButtonsPopupAddChampionLevelWithShardsButtonButtonStateAddChampionLevelLabelLabel,
             LocalizationManager::Localize("UI_CharacterInfo_AddShardsButton"));
        // The starting values serve any rarity without a case of its own: rarity 4 gives the
        // Exalted pair, while 2 or 6 falls through to Awakened. Frame label and text token are set
        // together so that they can't drift apart.
        const char* state = "Awakened";
        const char* token = "UI_CharacterInfo_Awakened";
        switch (rarityValue) {
            case 5: state = "Boundless", token = "UI_CharacterInfo_Boundless"; break;
            case 4: state = "Exalted", token = "UI_CharacterInfo_Exalted"; break;
            case 3: state = "Radiant", token = "UI_CharacterInfo_Radiant"; break;
            default: break;
        }
        Text(txtAscendedNameSummary, LocalizationManager::Localize(token));
        // The name plate and the background share the frame labels, so a new rarity state needs a
        // frame of that name in both clips.
        for (const Ref<SimpleAnimator>& anim : {ascendedNameSummary, BG}) {
            if (anim) {
                anim->GotoAndStopByLabel(state);
            }
        }
    } else {
        // Undoes the ascended look, which would otherwise stay on the background after a switch to
        // a hero that is not ascended.
        Show(ascendedNameSummary, false);
        if (BG) {
            BG->GotoAndStopByLabel("Default");
        }
        Text(comicTopLevelButtonsPopupAddChampionLevelButtonButtonStateAddChampionLevelLabel,
             LocalizationManager::Localize("UI_CharacterInfo_LevelUpButton"));
        Text(comicTopLevelButtonsPopupAddChampionLevelWithShardsButtonButtonStateAddChampionLevelLabel,
             LocalizationManager::Localize("UI_ComicInfo_AddChampionLevel"));
    }

    // A champion seen on another player's roster gets no action row; the team-up mode is left out
    // of this rule. A remote hero that is not a champion goes on to the tests below, where the
    // unlock and ascend rows still depend on ownership.
    const bool remote = remotePlayerDataMode && !teamUpPlayerDataMode && championIsUnlocked;
    const bool ready = readyToShowUnlockedChampion;
    // One value instead of separate flags, so the unlock, next-reward, ascend and maximum states
    // exclude one another. The tests below run from the first match down, and their order decides
    // when several flags are set.
    enum class Row { Hidden, Unlock, Next, Ascend, Maximum };
    Row row = Row::Hidden;
    // Empty on purpose: it keeps Hidden and stops the tests that follow.
    if (remote) {
    } else if (championCanBeUnlocked && !championIsUnlocked && playerOwnedCharacter) {
        row = Row::Unlock;
    } else if (championCanBeUnlocked) {
        // Reached when promotion is reported as open but the hero is already a champion or is not
        // the player's. Ascending is then the one action left.
        row = canAscend ? Row::Ascend : Row::Hidden;
    } else if (championIsUnlocked && !championIsAtMaxLevel && ready) {
        // Waits for the promotion animation: readyToShowUnlockedChampion goes down when an unlock
        // finishes and up again in OnChampionUnlockSwashAnimInComplete.
        row = Row::Next;
    } else if (championIsUnlocked) {
        // Ascending wins over the maximum display and does not wait for the animation. With
        // canAscend false, a champion at the top level gives Maximum once ready and Hidden before;
        // one below the top that is not ready gives Hidden too.
        row = canAscend ? Row::Ascend : championIsAtMaxLevel && ready ? Row::Maximum : Row::Hidden;
    } else if (canAscend) {
        row = Row::Ascend;
    }
    Show(btnUnlockChampionButton, row == Row::Unlock);
    // A cost of zero leaves the label with its earlier text.
    if (row == Row::Unlock && championUnlockCostOrix > 0) {
        Text(unlockChampionButtonButtonStateCost, LocalizationManager::FormatNumber(championUnlockCostOrix));
    }
    Show(btnAscendButton, row == Row::Ascend);
    Show(btnMoreInfoChampionButton, row == Row::Unlock || row == Row::Next);
    // Neither of these rows has a next reward, so the rewards button offers a look back over the
    // list.
    const bool review = row == Row::Ascend || row == Row::Maximum;
    // Hidden first and turned on further down inside the scene check, so they stay off when the
    // reward objects are missing.
    Show(btnMaxChampionLevel, false);
    Show(btnMaxChampionLevelDetails, false);
    // The reward area is handled as a whole: without the reward object or its button, none of its
    // parts is touched here.
    if (nextReward && btnPreviewEventRewardsButton) {
        const bool next = row == Row::Next;
        for (const Ref<SceneObject>& object : {nextReward, nextRewardLevelUpPopup}) {
            Show(object, next);
        }
        for (const Ref<SimpleAnimator>& anim :
             {nextRewardCoverAnim, nextRewardDetails, nextRewardDetailsCoverAnim, nextRewardCoverAnimLevelUpPopup}) {
            Show(anim, next);
        }
        Show(btnPreviewEventRewardsButton, next);
        Show(btnPreviewEventRewardsButtonLevelUpPopup, next);
        if (review) {
            // The last reward is still animating out. Its covers stay up and the texts are left
            // alone, so the animation is not cut off; OnChampionRewardAnimOutDone makes the change
            // for a champion at the top level.
            if (animatingNextCover) {
                Show(nextRewardCoverAnim, true);
                Show(nextRewardDetailsCoverAnim, true);
            } else {
                ShowRewardText(rewardText, false);
                ShowRewardText(rewardTextLevelUpPopup, false);
                setPreviewLabels(reviewText);
                Show(nextRewardCoverAnim, false);
                Show(nextRewardDetailsCoverAnim, false);
                Show(btnPreviewEventRewardsButton, true);
                Show(btnPreviewEventRewardsButtonLevelUpPopup, true);
            }
            Show(btnMaxChampionLevel, row == Row::Maximum);
            Show(btnMaxChampionLevelDetails, row == Row::Maximum);
        }
    }
    // The add-level button stays in sight in the review rows but is enabled in Next alone. In
    // Maximum, for example, it is passed as visible, not enabled and with its label hidden.
    const bool coverVisible_ = row == Row::Next || review;
    // The shards button has one more condition, for heroes that can't gain champion levels through
    // shards at all.
    const bool shardsVisible = coverVisible_ && championCanEverAddLevelWithShards;
    UpdateAddChampionLevelButton(addChampionLevelButton, btnAddChampionLevelButton, coverVisible_,
                                 row == Row::Next && championCanAddLevelWithComic, review);
    UpdateAddChampionLevelButton(addChampionLevelWithShardsButton, btnAddChampionLevelWithShardsButton, shardsVisible,
                                 row == Row::Next && championCanAddLevelWithShards, review);
    // An ascended hero adds covers instead of levels, so the same button carries another text.
    Text(addChampionLevelButtonButtonStateAddChampionLevelLabel,
         LocalizationManager::Localize(isAscended ? "UI_CharacterInfo_AddCoverButton"
                                                  : "UI_CharacterInfo_LevelUpButton"));
    Play(characterXPLevel, championIsUnlocked ? "Champion" : "Default");
    Play(characterXPLevelLevelUpPopup, championIsUnlocked ? "Champion" : "Default");
    UpdateAddLevelHubButton();
}

// Keeps showing and enabling apart: a visible button that is not enabled keeps its art and loses
// the moving highlights. The last parameter removes the label, and UpdateChampionInfo passes it
// for the ascend row as well as for the maximum.
void CharacterInfo::UpdateAddChampionLevelButton(const ChampionLevelButtonState& state, const Ref<TSRButton>& button,
                                                 bool visible, bool enabled, bool atMaxLevel) {
    Show(button, visible);
    // Disabled and not taking presses are one look in this design.
    Interactable(button, enabled);
    // The pulse and arrows invite a press, so they need a button that both shows and reacts.
    const bool lively = visible && enabled;
    Show(state.championButtonAnim, lively);
    Show(state.highlightArrowPulse, lively);
    Show(state.upArrow, lively);
    Show(state.comicBookWidget, visible);
    Show(state.shardWidget, visible);
    // Stays on for a button that is not enabled as well, in line with the single look noted above.
    Show(state.championLevelActiveButton, true);
    Show(state.championLevelInactiveButton, false);
    Show(state.addChampionLevelLabel, !atMaxLevel);
    Show(state.UIComicInfoGetMoreCovers, false);
}

// Builds one configuration and gives it to the hub, the details popup and the level-up popup, so
// the three places show the same reward. With a null reward the method returns before any widget
// is touched.
void CharacterInfo::SetNextChampionRewardInfo(std::shared_ptr<ComicWidgetSmallConfig> reward) {
    nextChampionReward = reward;
    if (!reward) {
        return;
    }
    auto config = std::make_shared<ComicCoverWidget::Configuration>(reward);
    config->showAbilityNumber = false;
    config->nameVisible = false;
    config->shardFrame = ShardWidget::WIDGET_FRAME_MediumNoProgress;
    SetNextChampionRewardInfoWidget(nextRewardCover, rewardText, config);
    SetNextChampionRewardInfoWidget(nextRewardDetailsCover, rewardDetailsText, config);
    SetNextChampionRewardInfoWidget(nextRewardCoverLevelUpPopup, rewardTextLevelUpPopup, config);
}

// Needs a configuration with a native one inside, since the texts are read through it without a
// test; the caller returns early on a null reward. Cover and text are handled separately, so a
// layout may have either without the other.
void CharacterInfo::SetNextChampionRewardInfoWidget(const Ref<ComicCoverWidget>& cover,
                                                    const RewardTitleAndSubtitle& text,
                                                    const std::shared_ptr<ComicCoverWidget::Configuration>& config) {
    if (cover) {
        cover->Configure(config);
    }
    if (text.root) {
        // The bold tags are part of the text, so these labels have to understand rich text.
        Text(text.title, "<b>" + config->nativeConfig->name + "</b>");
        Text(text.subtitle, "<b>" + config->nativeConfig->subTitle + "</b>");
    }
}

// Plays in the hub and in the level-up popup. The cover clip of the details popup is not started
// here.
void CharacterInfo::AnimInNextChampionReward() {
    Play(nextRewardCoverAnim, "AnimIn");
    Play(nextRewardCoverAnimLevelUpPopup, "AnimIn");
}

void CharacterInfo::OnUnlockChampion() {
    // The progress flag swallows repeated presses, so one promotion sends one request until
    // OnFinishTryChampionUnlock lowers it.
    if (!championIsUnlocked && championCanBeUnlocked && !tryingToUnlockChampion) {
        // Raised before the request. If the finish call came back from within TryChampionUnlock,
        // raising the flag afterwards would leave it up and the button would stop reacting.
        tryingToUnlockChampion = true;
        TryChampionUnlock();
    }
}

void CharacterInfo::OnFinishTryChampionUnlock() {
    tryingToUnlockChampion = false;
    // Keeps the next-reward row hidden behind the promotion animation. UnlockChampionEffects
    // starts the chain that raises the flag again.
    readyToShowUnlockedChampion = false;
}

void CharacterInfo::OnChampionUnlockSwashAnimInComplete() {
    // Has to be raised before the redraw, because UpdateChampionInfo reads it to choose the
    // next-reward or maximum row.
    readyToShowUnlockedChampion = true;
    UpdateChampionInfo();
    UpdateLevelAndXPBar();
}

void CharacterInfo::OnAscend() {
    // Ownership needs no test of its own here, since SetComicChampionInfo has already folded it
    // into this flag.
    if (canAscend) {
        TryAscension();
    }
}

void CharacterInfo::OnAddLevelChampionWithComic() {
    // Shares the progress flag with the shards button, so a press on one blocks both until
    // OnFinishTryChampionAddLevel. The flag goes up before the request for the same reason as in
    // OnUnlockChampion.
    if (championIsUnlocked && !championIsAtMaxLevel && championCanAddLevelWithComic && !tryingToAddChampionLevel) {
        tryingToAddChampionLevel = true;
        // False pays with a cover, true with shards.
        TryChampionAddLevel(false);
    }
}

void CharacterInfo::OnAddLevelChampionWithShards() {
    // The same rule as for covers, with the shards condition in place of the comic one.
    if (championIsUnlocked && !championIsAtMaxLevel && championCanAddLevelWithShards && !tryingToAddChampionLevel) {
        tryingToAddChampionLevel = true;
        TryChampionAddLevel(true);
    }
}

void CharacterInfo::OnFinishTryChampionAddLevel() {
    // Lowered first, then the bar and the champion row are redrawn from the values that the logic
    // has pushed since the press.
    tryingToAddChampionLevel = false;
    UpdateLevelAndXPBar();
    UpdateChampionInfo();
}

void CharacterInfo::OnMoreInfoChampion() {
    UIManager::TriggerTransition(UITrigger::kChampionMoreInfo);
}

void CharacterInfo::OnPreviewRewards() {
    // Records whether the details popup is open before the rewards list opens, so the value is in
    // place whatever the navigation does to this screen. Without a game state the list still
    // opens.
    if (GameStateData* state = State()) {
        state->characterInfoStatsPopupEnabled = detailsPopupVisible;
    }
    OpenChampionRewardsList();
}

// Ends the reward change that PlayJumpLevelEffects began. It is reached in three ways: by the
// clip's event, by a press that skips the animation, and directly when there is no clip.
void CharacterInfo::OnChampionRewardAnimOutDone() {
    // Lowered at the start, so that a later press is no longer taken for a skip and the calls
    // below see the animation as over.
    animatingNextCover = false;
    // Gives back the buttons that PlayJumpLevelEffects locked, by the current values and not
    // simply all of them: a champion with no further cover to spend keeps the add button disabled.
    Interactable(btnAddChampionLevelButton, championCanAddLevelWithComic);
    Interactable(btnPreviewEventRewardsButton, true);
    Interactable(btnPreviewEventRewardsButtonLevelUpPopup, true);
    Interactable(btnMoreInfoChampionButton, !championIsAtMaxLevel);
    // The level just gained was the last one. This makes the change that UpdateChampionInfo put
    // off while the cover was moving: reward, texts and covers go, and the button offers the
    // review.
    if (!championCanBeUnlocked && championIsUnlocked && !championCanAddLevelWithComic && championIsAtMaxLevel &&
        nextReward && btnPreviewEventRewardsButton) {
        Show(nextReward, false);
        Show(nextRewardLevelUpPopup, false);
        Show(nextRewardDetails, false);
        for (const RewardTitleAndSubtitle* text : {&rewardText, &rewardTextLevelUpPopup, &rewardDetailsText}) {
            Show(text->root, false);
        }
        const std::string review = LocalizationManager::Localize(ksReviewRewards);
        // As in UpdateChampionInfo, an empty translation leaves the labels with the text they
        // have.
        if (!review.empty()) {
            for (const Ref<engine::Label>& label :
                 {previewEventRewardsButtonEventRewardsButtonStatesPreviewRewards,
                  previewEventRewardsButtonEventRewardsButtonStatesPreviewRewardsDropShadow,
                  previewEventRewardsButtonLevelUpPopupEventRewardsButtonStatesPreviewRewards,
                  previewEventRewardsButtonLevelUpPopupEventRewardsButtonStatesPreviewRewardsDropShadow}) {
                Text(label, review);
            }
        }
        Show(btnPreviewEventRewardsButton, true);
        Show(btnPreviewEventRewardsButtonLevelUpPopup, true);
        Show(nextRewardCoverAnim, false);
        Show(nextRewardDetailsCoverAnim, false);
    }
    if (nextRewardCoverAnim) {
        // Takes back the listener that PlayJumpLevelEffects adds on each champion level. Left in
        // place, the listeners would pile up and one animation would run this method several
        // times.
        nextRewardCoverAnim->RemoveEventListener("AnimOut", {this, &CharacterInfo::OnChampionRewardAnimOutDone});
    }
    // Comes after the flags and buttons are settled, so the next reward is displayed over a
    // finished state.
    DisplayNextChampionLevelReward(true);
}

void CharacterInfo::OnMouseDown() {
    // Presses matter here during the reward animation alone, where they skip it.
    if (!animatingNextCover) {
        return;
    }
    for (const Ref<SimpleAnimator>& anim : {nextRewardCoverAnimLevelUpPopup, nextRewardCoverAnim}) {
        if (anim) {
            const std::string label = anim->GetCurrentLabel();
            // Stops the clip at the label it is in, so it doesn't run on after the skip.
            anim->GotoAndStopByLabel(label, 0);
        }
    }
    // A stopped clip does not play on to its event, so the end is called by hand; otherwise the
    // locked buttons would stay locked.
    OnChampionRewardAnimOutDone();
}

// --- Effects ---

void CharacterInfo::PlayFXAtAnchor(std::string_view fxId, std::string_view name, const Ref<Transform>& anchor) {
    // Without an anchor the effect still plays, at the origin. PlayFXOnAnchor differs: it starts
    // nothing when the anchor is missing.
    float x = 0, y = 0;
    if (anchor) {
        const Vec3 position = anchor->Position();
        x = position.x;
        y = position.y;
    }
    // The effect is started under a name, and StopFX needs that same name to end it.
    StartNamedFx(fxId, name, x, y);
}

void CharacterInfo::StopFX(std::string_view name) {
    StopNamedFx(name);
}

// Hangs the effect under the anchor, so it belongs to that part of the scene. Returns null when
// the effects manager or the anchor is missing.
SceneObject* CharacterInfo::PlayFXOnAnchor(std::string_view fxId, const Ref<Transform>& anchor) {
    FXManager* effects = FXManager::Inst().Get();
    if (!effects || !anchor) {
        return nullptr;
    }
    const Vec3 position = anchor->Position();
    // The coordinates are world positions although the effect becomes a child of the anchor, so
    // the flag has to go with them. Without it they would be taken relative to the anchor and its
    // offset would count twice.
    return effects->AddChildFx(anchor.Get(), fxId, position.x, position.y, FxFlags::InitPositionInWorldspace);
}

// The counterpart for local coordinates: zero offset and no flag put the effect at the anchor
// itself.
SceneObject* CharacterInfo::PlayFXOnAnchorNonWorld(std::string_view fxId, const Ref<Transform>& anchor) {
    FXManager* effects = FXManager::Inst().Get();
    return effects && anchor ? effects->AddChildFx(anchor.Get(), fxId, 0, 0, FxFlags::None) : nullptr;
}

void CharacterInfo::PlayJumpLevelEffects() {
    // The two kinds of hero celebrate differently. For a champion the reward just earned leaves
    // the screen, and the buttons around it are locked until it has gone; any other hero gets the
    // level-up effects.
    if (championIsUnlocked) {
        Interactable(btnAddChampionLevelButton, false);
        Interactable(btnPreviewEventRewardsButton, false);
        Interactable(btnPreviewEventRewardsButtonLevelUpPopup, false);
        Interactable(btnMoreInfoChampionButton, false);
        // Raised before the clip starts, because UpdateChampionInfo and OnMouseDown use it to tell
        // that the cover is on its way out.
        animatingNextCover = true;
        if (levelUpPopupOpen) {
            // This clip runs without a listener. The hub's clip below reports the end for both.
            Play(nextRewardCoverAnimLevelUpPopup, "AnimOut");
        }
        if (nextRewardCoverAnim) {
            // A refresh may have hidden the clip, for instance in a review row, and the departure
            // would then go unseen.
            Show(nextRewardCoverAnim, true);
            nextRewardCoverAnim->AddAnimationEvent("AnimOut", {this, &CharacterInfo::OnChampionRewardAnimOutDone},
                                                   0.9f);
            nextRewardCoverAnim->GotoAndPlayByLabel("AnimOut");
        } else {
            // With no clip there will be no event, so the end is called at once to unlock the
            // buttons and lower the flag.
            OnChampionRewardAnimOutDone();
        }
    } else {
        PlayFXAtAnchor(kLevelUpFxID, kLevelUpFxName, onLevelUpFXAnchor);
        Play(characterXPLevelValue, "LevelUpAnim");
        Play(characterXPLevelValueLevelUpPopup, "LevelUpAnim");
        PlayFXOnAnchor(kLevelUpOnAbilitiesFxID, fxAnchorLevelUpAbilitiesArea);
        PlayFXOnAnchor(kLevelUpBehindCharacterFxID, fxAnchorLevelUpHeroArt);
    }
    StartSoundEvent("onLevelUp");
}

// The lighter form for a single level: another label on the level value, an extra effect on the
// level-once button, and no named level-up effect for StopFX to end.
void CharacterInfo::PlayShortLevelUpAnimation() {
    Play(characterXPLevelValue, "ShortLevelUp");
    Play(characterXPLevelValueLevelUpPopup, "ShortLevelUp");
    PlayFXOnAnchor(kLevelUpOnAbilitiesFxID, fxAnchorLevelUpAbilitiesArea);
    PlayFXOnAnchor(kLevelUpBehindCharacterFxID, fxAnchorLevelUpHeroArt);
    PlayFXOnAnchor(kLevelUpOnButtonFxID, fxAnchorLevelUpLevelOnceButton);
}

void CharacterInfo::UnlockChampionEffects() {
    PlayFXAtAnchor(kChampionUnlockFxID, kChampionUnlockFxName, onChampionUnlockFXAnchor);
    // The rest of the promotion waits for the swash. If the scene has none, the completion is
    // called directly, since readyToShowUnlockedChampion would otherwise stay down and the
    // champion's rows would not appear.
    if (comicTopChampionPromotionSwash) {
        comicTopChampionPromotionSwash->GotoAndPlayByLabel("AnimIn");
    } else {
        OnChampionUnlockSwashAnimInComplete();
    }
}

void CharacterInfo::AscensionEffects() {
    // Going through the same path also raises readyToShowUnlockedChampion at the end, which the
    // champion rows rely on.
    UnlockChampionEffects();
}

// Cuts the celebrations short: the bar is redrawn from the stored values, the named effects stop
// and the reward clips go to their resting frame. Effects started through PlayFXOnAnchor have no
// name and are not ended here.
void CharacterInfo::FinishAwardsImmediately() {
    UpdateLevelAndXPBar();
    StopFX(kLevelUpFxName);
    StopFX(kUpgradeAbilityFxName);
    StopFX(kLearnFxName);
    for (const Ref<SimpleAnimator>& anim :
         {nextRewardCoverAnim, nextRewardCoverAnimLevelUpPopup, nextRewardDetailsCoverAnim}) {
        if (anim) {
            anim->GotoAndStopByLabel("Default");
        }
    }
    // From here on OnMouseDown no longer takes a press for a skip.
    animatingNextCover = false;
}

// --- Costumes ---

void CharacterInfo::InitCostumes() {
    // Null stands for no selection: the equip button is disabled and the name says that nothing is
    // chosen, until an equipped entry arrives.
    RefreshCostumeUIFromSelectedInfo(nullptr);
    RefreshCostumesUIVisibility();
    // Follows the stored flag instead of hiding outright, so an overlay that is open stays open
    // when this runs again.
    Show(costumesTop, costumesPopupOpen);
}

void CharacterInfo::SetCostumesEnabled(bool enabled, bool canEquip) {
    costumesEnabled = enabled;
    // Stored alone: the equip button takes it into account at the next
    // RefreshCostumeUIFromSelectedInfo, so this call belongs before the entries are added.
    costumesEquippable = canEquip;
    Show(btnCostumeWidget, enabled);
}

void CharacterInfo::ResetCostumeContentsScroller() {
    if (costumesScrollingContents) {
        costumesScrollingContents->Restart(true);
    }
}

// Puts the entry into the screen's own vector and into the scrolling list in the same order.
// SyncCostumeListEntries depends on this, because it pairs the two by index.
void CharacterInfo::AddCostumeEntry(CostumeEquipItemInfo entry) {
    // The copy is taken before the entry is moved into the list item; the other way round the
    // vector would receive an emptied one.
    costumeEquipItemInfos.push_back(entry);
    if (costumesScrollingContents && costumeEquipItemMC) {
        costumesScrollingContents->AddItem(Arg(std::move(entry)), costumeEquipItemMC.Get());
    }
}

void CharacterInfo::BeginAddCostumeInfo(bool defaultLookEquipped, std::string_view defaultLookSymbol) {
    // The default look added below is not counted. With five costumes of which two are owned, the
    // list holds six entries and the title gets 2 and 5.
    costumesNumOwned = costumesNumTotal = 0;
    costumeEquipItemInfos.clear();
    ResetCostumeContentsScroller();
    auto look = std::make_shared<ComicWidgetSmallConfig>();
    look->imageSymbol = std::string(defaultLookSymbol);
    // The default look belongs to everyone who has the hero, so it is marked as owned without
    // asking the logic.
    look->owned = true;
    CostumeEquipItemInfo entry;
    entry.equipped = entry.selected = defaultLookEquipped;
    entry.config = ComicCoverWidget::Configuration(std::move(look));
    // Marks the entry that has no costume id. Selecting or equipping it reports an empty id, and
    // it can be equipped without the owned test.
    entry.config.defaultCostume = true;
    entry.config.showAbilityNumber = false;
    entry.config.hideColorFrame = true;
    entry.config.nameVisible = false;
    AddCostumeEntry(entry);
    if (defaultLookEquipped) {
        ShowEquippedCostumeCover(*entry.config.nativeConfig, true);
        // Points into the vector, where the next added entry may move the elements. That does no
        // harm, as the called method reads the item and does not keep the pointer.
        RefreshCostumeUIFromSelectedInfo(&costumeEquipItemInfos.back());
    }
}

void CharacterInfo::AddCostumeInfo(std::shared_ptr<ComicWidgetSmallConfig> costumeComic, bool equipped) {
    if (!costumeComic) {
        return;
    }
    ++costumesNumTotal;
    // Read before the pointer is moved into the entry further down.
    if (costumeComic->owned) {
        ++costumesNumOwned;
    }
    CostumeEquipItemInfo entry;
    entry.equipped = entry.selected = equipped;
    // costumeComic is empty after this move, so the lines below reach the costume through
    // entry.config.nativeConfig.
    entry.config = ComicCoverWidget::Configuration(std::move(costumeComic));
    entry.config.showAbilityNumber = false;
    entry.config.nameVisible = false;
    // A look has no level: its empty plate would stand over the worn mark.
    entry.config.hideLevel = true;
    AddCostumeEntry(entry);
    // An equipped costume also starts as the selected one, so the hub cover and the equip area are
    // brought in line with it while the list is still being built.
    if (equipped) {
        ShowEquippedCostumeCover(*entry.config.nativeConfig, false);
        RefreshCostumeUIFromSelectedInfo(&costumeEquipItemInfos.back());
    }
}

void CharacterInfo::ShowEquippedCostumeCover(const ComicWidgetSmallConfig& costume, bool defaultLook) {
    if (!costumeComicCoverWidget) {
        return;
    }
    // Works on a copy of the costume's configuration, so the hub cover and the list entry do not
    // share one object.
    ComicCoverWidget::Configuration config(std::make_shared<ComicWidgetSmallConfig>(costume));
    config.defaultCostume = defaultLook;
    config.showAbilityNumber = false;
    config.hideColorFrame = true;
    config.nameVisible = false;
    costumeComicCoverWidget->Configure(config);
}

void CharacterInfo::AddCostumeInfoComplete() {
    // Two replacements fill one template: with 2 owned of 5, a text of the form
    // "${Owned}/${Total}" reads "2/5".
    Text(costumesTitleLabel,
         ReplaceAll(LocalizeWith("UI_ComicInfo_Costumes_PanelTitle", "${Owned}", std::to_string(costumesNumOwned)),
                    "${Total}", std::to_string(costumesNumTotal)));
}

// Sets the costume name and the equip button for one entry. The item is read during the call and
// not kept, so a pointer into the vector will do.
void CharacterInfo::RefreshCostumeUIFromSelectedInfo(const CostumeEquipItemInfo* item) {
    if (!item) {
        Interactable(btnCostumeEquip, false);
        Text(costumesSelectedCostumeName, LocalizationManager::Localize("UI_ComicInfo_Costumes_NoneSelected"));
        return;
    }
    const ComicWidgetSmallConfig* costume = item->config.nativeConfig.get();
    const bool owned = costume && costume->owned;
    // Three conditions meet: the hero may change costume, the look is the default one or owned,
    // and it is not worn already. An owned costume that is not worn offers the button; the one
    // being worn hides it.
    const bool canEquip = costumesEquippable && (item->config.defaultCostume || owned) && !item->equipped;
    Interactable(btnCostumeEquip, canEquip);
    Show(btnCostumeEquip, canEquip);
    // The default look has no costume name, so it shares the text used when nothing is selected.
    Text(costumesSelectedCostumeName, item->config.defaultCostume || !costume
                                          ? LocalizationManager::Localize("UI_ComicInfo_Costumes_NoneSelected")
                                          : costume->nameCaps);
}

void CharacterInfo::OnCostumeSelected(CostumeEquipItemMC& pressed) {
    // An element stands for the entry whose cover set-up it shows.
    const std::shared_ptr<ComicWidgetSmallConfig>& shown = pressed.ItemInfo().config.nativeConfig;
    // Matched by the identity of the shared configuration and not by costume id, which works for
    // the default look too. The null test stops an element without a configuration from matching
    // an entry without one.
    const auto entry = std::ranges::find_if(costumeEquipItemInfos, [&](const CostumeEquipItemInfo& info) {
        return info.config.nativeConfig && info.config.nativeConfig == shown;
    });
    if (costumesScrollingContents) {
        for (int i = 0; i < costumesScrollingContents->Count(); ++i) {
            // An index may have no element of this type to offer, hence the cast and test. Marks
            // on elements out of sight come from the synchronised entries instead.
            if (auto* element = dynamic_cast<CostumeEquipItemMC*>(costumesScrollingContents->GetElementAt(i))) {
                element->ShowSelectedMark(element == &pressed);
            }
        }
    }
    if (entry == costumeEquipItemInfos.end()) {
        return;
    }
    // Taken before the loop overwrites the flag. A second press on the selected costume redraws
    // but does not notify the logic again.
    const bool changed = !entry->selected;
    for (CostumeEquipItemInfo& info : costumeEquipItemInfos) {
        // Comparing addresses leaves exactly one entry selected, even if two were to hold equal
        // values.
        info.selected = &info == &*entry;
    }
    SyncCostumeListEntries();
    RefreshCostumeUIFromSelectedInfo(&*entry);
    if (changed) {
        // An empty id stands for the default look. It is a copy made before the logic is told, so
        // the notification does not lean on the entry.
        const std::string costumeId =
            entry->config.defaultCostume ? std::string() : entry->config.nativeConfig->costumeID;
        CostumeSelected(GlobalStringCache::Instance().Add(costumeId));
    }
}

// The list's entries carry the flags that an element shows when it comes into sight again.
void CharacterInfo::SyncCostumeListEntries() {
    if (!costumesScrollingContents) {
        return;
    }
    // Bounded by both lengths, since the vector can hold entries that the list never received, for
    // instance when the item template was missing.
    for (int i = 0; i < costumesScrollingContents->Count() && i < engine::Count(costumeEquipItemInfos); ++i) {
        if (const std::shared_ptr<BaseScrollingList::Entity> entity = costumesScrollingContents->GetEntity(i)) {
            entity->data = Arg(costumeEquipItemInfos[static_cast<size_t>(i)]);
        }
        // The entity's data serves an element shown later; one that is in sight now has to be
        // reset directly to change its look.
        if (auto* element = dynamic_cast<CostumeEquipItemMC*>(costumesScrollingContents->GetElementAt(i))) {
            element->_Reset(costumeEquipItemInfos[static_cast<size_t>(i)]);
        }
    }
}

void CharacterInfo::OnEquipCostumeClicked() {
    if (!costumesEquippable) {
        return;
    }
    // Tells two cases apart: no value means nothing is selected and nothing is reported, while an
    // empty string means that the default look was chosen.
    std::optional<std::string> equippedId;
    for (CostumeEquipItemInfo& item : costumeEquipItemInfos) {
        // Moves the worn mark in one pass. With A worn and B selected, A loses the flag and B
        // gains it.
        item.equipped = item.selected;
        if (item.selected) {
            equippedId = item.config.defaultCostume || !item.config.nativeConfig ? std::string()
                                                                                 : item.config.nativeConfig->costumeID;
        }
    }
    SyncCostumeListEntries();
    if (equippedId) {
        PlayFXAtAnchor(kEquipCostumeFxID, kEquipCostumeFxName, costumeEquipFXAnchor);
        // The logic refreshes the costumes, which rebuilds the entries.
        CostumeEquipped(GlobalStringCache::Instance().Add(*equippedId));
    }
    // Searched for again after the notification, because rebuilding the entries would make an
    // earlier pointer or iterator into the vector invalid.
    const auto selected = std::ranges::find_if(costumeEquipItemInfos, &CostumeEquipItemInfo::selected);
    RefreshCostumeUIFromSelectedInfo(selected == costumeEquipItemInfos.end() ? nullptr : &*selected);
}

void CharacterInfo::OnCostumeWidgetClicked() {
    ShowCostumesOverlay();
}

void CharacterInfo::OnCloseCostumesClicked() {
    HideCostumesOverlay();
}

void CharacterInfo::OnShowCostumesUIClicked() {
    costumesUIHidden = !costumesUIHidden;
    RefreshCostumesUIVisibility();
}

void CharacterInfo::OnHideCostumesUIClicked() {
    // Sets the flag where OnShowCostumesUIClicked toggles it, so repeated calls leave the panel
    // hidden.
    costumesUIHidden = true;
    RefreshCostumesUIVisibility();
}

void CharacterInfo::ShowCostumesOverlay() {
    // The unlock-ready effect pauses while the overlay is open. Lowering the flag along with it
    // lets HideCostumesOverlay start the effect again.
    if (isRecruiting) {
        StopFX(kUnlockReadyFxName);
        unlockReadyFXStarted = false;
    }
    // Set before the refresh, because neither of the show and hide buttons appears while the
    // overlay counts as closed.
    costumesPopupOpen = true;
    RefreshCostumesUIVisibility();
    Show(costumesTop, true);
    Play(costumesTop, "AnimIn");
    Play(comicInfoCostumesContentCostumesManagement, "CostumesVisible");
    Play(costumeShowHideUIButton, "CostumesVisible");
    BroadcastStateChanged();
}

void CharacterInfo::HideCostumesOverlay() {
    // The flag test prevents a second copy of the effect when it is already running, for instance
    // if the overlay is closed without having been opened.
    if (isRecruiting && !unlockReadyFXStarted) {
        PlayFXAtAnchor(kUnlockReadyFxID, kUnlockReadyFxName, unlockReadyAnchor);
        unlockReadyFXStarted = true;
    }
    costumesPopupOpen = false;
    // Cleared on closing, so the overlay opens with its panel in view next time, even if the
    // player had hidden it.
    costumesUIHidden = false;
    RefreshCostumesUIVisibility();
    Play(costumesTop, "AnimOut");
    Play(comicInfoCostumesContentCostumesManagement, "CostumesHidden");
    Play(costumeShowHideUIButton, "CostumesHidden");
    Show(costumesTop, false);
    BroadcastStateChanged();
}

void CharacterInfo::RefreshCostumesUIVisibility() {
    // Derives the pair from two flags: an open overlay offers the show button while its panel is
    // hidden and the hide button otherwise; a closed one offers neither.
    Show(btnShowCostumeUI, costumesPopupOpen && costumesUIHidden);
    // Reads the visibility back, so that a button takes presses just when it shows.
    Interactable(btnShowCostumeUI, Shown(btnShowCostumeUI));
    Show(btnHideCostumeUI, costumesPopupOpen && !costumesUIHidden);
    Interactable(btnHideCostumeUI, Shown(btnHideCostumeUI));
    Play(comicInfoCostumesContentCostumesManagement, costumesUIHidden ? "CostumesHidden" : "CostumesVisible");
    Play(costumeShowHideUIButton, costumesUIHidden ? "CostumesHidden" : "CostumesVisible");
}

// --- Supports ---

void CharacterInfo::InitSupports() {
    // One table ties the support buttons to their handlers, several of them sharing one. A button
    // missing from the scene is skipped in the loop, so a layout may leave some out.
    const struct {
        const Ref<TSRButton>& button;
        void (CharacterInfo::*handler)();
    } bindings[] = {
        {btnHubSupportEquippedCover, &CharacterInfo::OnSupportWidgetClicked},
        {btnHubSupportUnequippedCover, &CharacterInfo::OnSupportEquipClicked},
        {btnSupportEquip, &CharacterInfo::OnSupportEquipClicked},
        {btnSupportEquipBox, &CharacterInfo::OnSupportEquipClicked},
        {btnSupportSwap, &CharacterInfo::OnSupportSwapClicked},
        {btnSupportLocked, &CharacterInfo::OnSupportLockedClicked},
        {btnSupportDetails, &CharacterInfo::OnSupportDetailsClicked},
        {btnSupportCover, &CharacterInfo::OnSupportDetailsClicked},
    };
    for (const auto& binding : bindings) {
        if (binding.button) {
            binding.button->AddListener(Action(this, binding.handler));
        }
    }
    Show(supportsTop, false);
}

void CharacterInfo::SetSupportsEnabled(bool enabled) {
    supportsEnabled = enabled;
    Show(hubSupportWidget, enabled);
}

void CharacterInfo::SetSupportInfo(bool equipped, bool ownSupport, bool onCooldown, std::string_view cooldownText) {
    supportEquipped = equipped;
    supportOwn = ownSupport;
    supportOnCooldown = onCooldown;
    // Two flags give four frame labels: equipped with ownSupport false, for example, gives
    // RemoteSupportEquipped. The clips of the hub and the popup share these labels.
    const char* state = equipped ? (ownSupport ? "SupportEquipped" : "RemoteSupportEquipped")
                                 : (ownSupport ? "SupportUnequipped" : "RemoteSupportUnequipped");
    Play(comicInfoSupportsContent, state);
    Play(hubSupportWidget, state);
    // The inner clips belong to the equipped look and are left alone otherwise.
    if (equipped) {
        Play(comicInfoSupportsContentSupportEquipped, state);
        Play(hubSupportWidgetHubSupportEquipped, state);
    }
    // The lock and swap art depends on the cooldown alone, while the buttons below also ask
    // whether the support is equipped and the player's own.
    Show(supportLocked, onCooldown);
    Show(supportSwap, !onCooldown);
    Text(txtSupportCooldown, cooldownText);
    Show(txtSupportCooldown, equipped && onCooldown);
    // At most one of these three shows. An equipped own support is locked on cooldown and can be
    // swapped off it; without one equipped, the equip button appears; for a support that is not
    // the player's own, none does.
    Show(btnSupportLocked, equipped && ownSupport && onCooldown);
    Show(btnSupportSwap, equipped && ownSupport && !onCooldown);
    Show(btnSupportEquip, !equipped && ownSupport);
}

void CharacterInfo::UpdateHubSupportWidget(std::shared_ptr<ComicWidgetSmallConfig> support, int /*level*/) {
    if (support && supportComicCoverWidgetHub) {
        ComicCoverWidget::Configuration config(support);
        config.nameVisible = false;
        supportComicCoverWidgetHub->Configure(config);
    }
}

void CharacterInfo::SetSupportCoverInfo(const UIMovieHelpers::SupportCoverInfo& info) {
    Text(txtSupportName, info.name);
    Text(txtSupportSubtitle, info.subtitle);
    // Level and limit fill one template: level 3 with a limit of 5 turns "${Level}/${MaxLevel}"
    // into "3/5".
    Text(txtSupportLevel,
         ReplaceAll(LocalizeWith("UI_CharacterInfo_SupportLevel", "${Level}", std::to_string(info.level)),
                    "${MaxLevel}", std::to_string(info.maxLevelForRank)));
}

void CharacterInfo::SetSupportCoverInfo2(const UIMovieHelpers::SupportCoverInfo2& /*info*/) {}

void CharacterInfo::PlayEquipFX() {
    StartSoundEvent("onEquipSupport");
}

void CharacterInfo::OnSupportWidgetClicked() {
    ShowSupportsPopup();
}

void CharacterInfo::OnSupportEquipClicked() {
    // Three buttons lead here, and in remote player mode their presses are dropped.
    if (!remotePlayerDataMode) {
        SelectedSupportEquip();
    }
}

void CharacterInfo::OnSupportSwapClicked() {
    SelectedSupportEquip();
}

void CharacterInfo::OnSupportLockedClicked() {
    SelectedSupportLocked();
}

void CharacterInfo::OnSupportDetailsClicked() {
    // The mark is set before the details are requested, so that whatever opens finds it in place.
    // Without a game state the request still goes out.
    if (GameStateData* state = State()) {
        state->supportInfoFromCharacterInfo = true;
    }
    SelectedSupportDetails();
}

void CharacterInfo::ShowSupportsPopup() {
    // The test keeps hiding and showing the hub in pairs: opening twice hides it once, and
    // HideSupportsPopup does nothing unless the popup is open.
    if (!isSupportPopupOpen) {
        isSupportPopupOpen = true;
        Show(supportsTop, true);
        HideMainHubUI();
    }
}

void CharacterInfo::HideSupportsPopup() {
    if (isSupportPopupOpen) {
        isSupportPopupOpen = false;
        Show(supportsTop, false);
        ShowMainHubUI();
    }
}

// --- Shards and recruiting ---

void CharacterInfo::InitShards(bool eligible, std::shared_ptr<ShardWidgetConfig> shards) {
    shouldShowShards = eligible;
    // Stored before the updates below, which read the member. The parameter is empty after the
    // move.
    shardWidgetConfig = std::move(shards);
    UpdateShardWidgetDisplay(shardWidget, ShardWidget::WIDGET_FRAME_Small);
    // Comes after UpdateShardWidgetDisplay, which shows the widget whenever there is a
    // configuration; this line hides it again for a hero that is not eligible.
    Show(shardWidget, eligible && shardWidgetConfig);
    Show(btnShardWidget, eligible && shardWidgetConfig);
    // The widgets inside the buttons take the frame with the icon alone, since the counts stand in
    // the button texts.
    for (const Ref<ShardWidget>& widget :
         {addChampionLevelWithShardsButton.shardWidget, abilityBoostButtonShardsDetailShardWidget,
          abilityBoostButtonDisabledShardsDetailShardWidget, recruitWithShardsButtonStateShardWidget,
          recruitWithShardsButtonStateDisabledShardWidget, recruitAgainWithShardsButtonStateShardWidget,
          recruitAgainWithShardsButtonStateDisabledShardWidget}) {
        UpdateShardWidgetDisplay(widget, ShardWidget::WIDGET_FRAME_SmallSoloIcon);
    }
    if (shardWidgetConfig) {
        // Both counts are formatted for the player's language before they go into the text: 40
        // shards held of 100 needed put 40 and 100 in place of the tokens.
        Text(addChampionLevelWithShardsButton.addChampionLevelWithShardsLabel,
             ReplaceAll(LocalizeWith("UICharacterInfo_ShardChampionButtonCost", "%ShardCount",
                                     LocalizationManager::FormatNumber(shardWidgetConfig->shardProgressCount)),
                        "%ShardsNeeded", LocalizationManager::FormatNumber(shardWidgetConfig->shardsNeeded)));
    }
    // Last, because the buttons are worked out from the configuration and eligibility stored
    // above.
    UpdateRecruitWithShardsButtons();
}

void CharacterInfo::UpdateShardWidgetDisplay(const Ref<ShardWidget>& widget, std::string_view frame) {
    // Without a configuration the widget keeps its present look and visibility.
    if (!widget || !shardWidgetConfig) {
        return;
    }
    ShardWidget::Configuration config;
    // Copied by value, so each widget is set up from its own snapshot and a later change in shards
    // needs another call.
    config.nativeConfig = *shardWidgetConfig;
    config.frame = frame;
    widget->Init(config);
    Show(widget, true);
}

bool CharacterInfo::IsEligibleForRecruitAgain() const {
    // Recruiting again is meant for a hero the player already has, seen on their own roster, so
    // both modes that show someone else's hero are ruled out.
    return shouldShowShards && !remotePlayerDataMode && !teamUpPlayerDataMode && playerOwnedCharacter;
}

void CharacterInfo::UpdateRecruitWithShardsButtons() {
    // True without a configuration as well, which gives the disabled buttons. Each kind of button
    // comes as an enabled and a disabled twin, and this flag picks which of the two shows.
    const bool shortOfShards = !IsShardProgressComplete();
    const bool again = IsEligibleForRecruitAgain();
    Show(btnRecruitWithShards.btn, !shortOfShards);
    Show(btnRecruitWithShardsDisabled.btn, shortOfShards);
    Show(btnRecruitAgainWithShards.btn, again && !shortOfShards);
    Show(btnRecruitAgainWithShardsDisabled.btn, again && shortOfShards);
    // Reads like "40/100", or "0/0" while there is no shard data. The four buttons all receive it,
    // so whichever shows next is up to date.
    const std::string progress = shardWidgetConfig ? std::to_string(shardWidgetConfig->shardProgressCount) + "/" +
                                                         std::to_string(shardWidgetConfig->shardsNeeded)
                                                   : std::string("0/0");
    for (const RectruitButtonState* state : {&btnRecruitWithShards, &btnRecruitWithShardsDisabled,
                                             &btnRecruitAgainWithShards, &btnRecruitAgainWithShardsDisabled}) {
        // A button takes presses when it shows and the shards suffice; this design has no other disabled look.
        Interactable(state->btn, !shortOfShards && Shown(state->btn));
        if (state->buttonState) {
            state->buttonState->GotoAndStopByLabel("recruitShards");
        }
        Text(state->buttonStateCurrencyValueLabel, progress);
    }
}

void CharacterInfo::SetRecruitUnownedMode(bool on) {
    if (on) {
        // The mode may be switched on again while it is already on; the flag keeps the effect from
        // starting twice.
        if (!unlockReadyFXStarted) {
            PlayFXAtAnchor(kUnlockReadyFxID, kUnlockReadyFxName, unlockReadyAnchor);
            unlockReadyFXStarted = true;
        }
        // A hero still to be recruited has no abilities to upgrade, so these buttons make way for
        // the recruit controls.
        HideAbilityUpgradeButtons();
    } else if (isRecruiting || unlockReadyFXStarted) {
        StopFX(kUnlockReadyFxName);
        unlockReadyFXStarted = false;
    }
    // Changed after the test above, which needs the previous mode to know whether there is an
    // effect to stop.
    isRecruiting = on;
    Show(readyToUnlockOverlay, on);
    Show(readyToUnlockCTA, on);
    Show(abilityPopupRecruit, on);
    // Access to shards, details and ability tiles is shut while the recruit overlay is up and
    // returns when the mode goes off.
    Interactable(btnShardWidget, !on);
    Interactable(btnShowDetailsPopupButton, !on);
    for (const Ref<TSRButton>& tile : btnAbilityStrengthTiles) {
        Interactable(tile, !on);
    }
}

void CharacterInfo::OnShardWidgetClicked() {
    UIManager::TriggerTransition("ShardInfoPopup");
}

void CharacterInfo::RecruitWithShards(int startingSlot, bool confirmFirst) {
    RecruitCurrentCharacterWithShards(startingSlot, confirmFirst);
}

void CharacterInfo::OnRecruitWithShardsClicked() {
    // The ability on display becomes the starting slot, and no confirmation is asked for; the
    // choice made in the recruit-again popup does ask for one.
    RecruitWithShards(abilityDisplayed, false);
}

void CharacterInfo::OnRecruitWithShardsDisabledClicked() {}

void CharacterInfo::OnRecruitAgainWithShardsDisabledClicked() {}

void CharacterInfo::OnRecruitAgainWithShardsClicked() {
    ShowRecruitAgainWithShardsPopup(true);
}

void CharacterInfo::OnRecruitAgainWithShardsBGClicked() {
    ShowRecruitAgainWithShardsPopup(false);
}

void CharacterInfo::OnRecruitAgainMoreInfoClickedView() {
    OnRecruitAgainMoreInfoClicked();
}

void CharacterInfo::ShowRecruitAgainWithShardsPopup(bool show) {
    // Asking for the state already reached does nothing, so a repeated press doesn't restart the
    // animation.
    if (show == recruitAgainWithShardsPopupVisible) {
        return;
    }
    recruitAgainWithShardsPopupVisible = show;
    const Ref<SimpleAnimator>& anim = recruitAgainChooseComicPopup.anim;
    // Shown for closing too, since the departure has to be visible while it plays.
    Show(anim, true);
    Play(anim, show ? "AnimIn" : "AnimOut");
}

void CharacterInfo::UpdateRecruitAgainWithShardsPopup() {
    if (recruitAgainChooseComicPopup.recruitAgainComics) {
        // The frame number follows the number of abilities, held to the range 1 to 3: two give
        // frame 2, none gives frame 1 and five give frame 3.
        recruitAgainChooseComicPopup.recruitAgainComics->GotoAndStop(std::clamp(abilities, 1, 3));
    }
    const std::vector<Ref<ComicCoverWidget>>& widgets = recruitAgainChooseComicPopup.coverWidgets;
    for (int slot = 0; slot < static_cast<int>(widgets.size()); ++slot) {
        const Ref<ComicCoverWidget>& widget = widgets[slot];
        // The order of the tests matters: the slot is checked against the number of abilities
        // before it is used as an index, and the entry before its cover is read. A widget that
        // fails is hidden, so no cover from an earlier hero stays behind.
        const bool used = slot < abilities && abilityInfo[slot] && abilityInfo[slot]->CoverConfig;
        Show(widget, used);
        if (used && widget) {
            ComicCoverWidget::Configuration config(abilityInfo[slot]->CoverConfig);
            config.showAbilityNumber = false;
            config.nameVisible = false;
            widget->Configure(config);
        }
    }
}

void CharacterInfo::ComicSelected(ComicCoverWidget* pressed) {
    if (!pressed) {
        return;
    }
    // The covers on the show-cover buttons take the touch themselves.
    if (pressed == btnHubShowCoverButtonStatesComicCoverWidget.Get() ||
        pressed == detailsShowCoverComicCoverWidget.Get()) {
        ShowCover();
    } else if (recruitAgainWithShardsPopupVisible) {
        OnRecruitAgainWithShardsComicSelected(*pressed);
    }
}

void CharacterInfo::OnRecruitAgainWithShardsComicSelected(ComicCoverWidget& pressed) {
    const std::vector<Ref<ComicCoverWidget>>& widgets = recruitAgainChooseComicPopup.coverWidgets;
    // A widget's position is its ability slot, the same pairing that
    // UpdateRecruitAgainWithShardsPopup uses to fill them. A cover that is not among them starts
    // nothing.
    for (int slot = 0; slot < abilities && slot < static_cast<int>(widgets.size()); ++slot) {
        if (widgets[slot].Get() == &pressed) {
            RecruitCurrentCharacterWithShards(slot, true);
            return;
        }
    }
}

// --- Banked covers ---

void CharacterInfo::RefreshBankingCoversInfo(bool enabled, int maxBanked, int coversPerUpgrade, int numBanked,
                                             bool coversWaiting) {
    // Spares the redraw when nothing has changed. The counter also depends on the ability level
    // totals, which are not compared here, so a change in those alone needs a direct call to
    // UpdateBankingCoversBeanCounter.
    if (enabled == bankingCoversEnabled && maxBanked == maxBankedCovers &&
        coversPerUpgrade == bankedCoversRequiredToUpgrade && numBanked == numBankedCovers &&
        coversWaiting == hasBankableCoversInRewardsCache) {
        return;
    }
    bankingCoversEnabled = enabled;
    maxBankedCovers = maxBanked;
    bankedCoversRequiredToUpgrade = coversPerUpgrade;
    numBankedCovers = numBanked;
    hasBankableCoversInRewardsCache = coversWaiting;
    UpdateBankingCoversBeanCounter();
}

void CharacterInfo::UpdateBankingCoversBeanCounter() {
    Show(bankingCoversBeanCounter, bankingCoversEnabled);
    Show(hubSavedCovers, bankingCoversEnabled);
    for (const Ref<TSRButton>& info : {btnSavedCoversMoreInfo, btnHubSavedCoversMoreInfo}) {
        Interactable(info, bankingCoversEnabled);
    }
    for (const Ref<TSRButton>& save : {btnSavedCoversSaveButton, btnHubSavedCoversSaveButton}) {
        Interactable(save, bankingCoversEnabled);
        // Visibility is touched while banking is enabled; otherwise the save buttons are merely
        // made to ignore presses.
        if (bankingCoversEnabled) {
            Show(save, hasBankableCoversInRewardsCache);
        }
    }
    std::string count = LocalizeWith(ksNumBankedCovers, "${NumBankedCovers}", std::to_string(numBankedCovers));
    std::string state;
    // With every ability level gained, no upgrade is left to count towards, so the text is the
    // bare number and the state looks at the storage limit. With a limit of 10, 3 covers give
    // Default and 10 give Max.
    if (currentTotalAbilityLevels == maxTotalAbilityLevels) {
        count = ReplaceAll(ReplaceAll(count, "${MaxBankedCovers}", ""), "${Divider}", "");
        state = numBankedCovers < maxBankedCovers ? "Default" : "Max";
    } else {
        // The token for the maximum takes the covers needed for one upgrade here, not the storage
        // limit. With 5 needed and a slash as divider, 3 banked read "3/5" in state Default, and 5
        // give Upgradeable.
        count = ReplaceAll(ReplaceAll(count, "${MaxBankedCovers}", std::to_string(bankedCoversRequiredToUpgrade)),
                           "${Divider}", LocalizationManager::Localize(ksDivider));
        state = numBankedCovers < bankedCoversRequiredToUpgrade ? "Default" : "Upgradeable";
    }
    Play(savedCoversTextAndBackground, state);
    Play(hubSavedCoversTextAndBackground, state);
    // The drop shadows are labels of their own and need the same text, or the old count would show
    // behind the new one.
    for (const Ref<engine::Label>& label :
         {txtNumBankedCoversDropShadow, txtNumBankedCovers, txtHubNumBankedCoversDropShadow, txtHubNumBankedCovers}) {
        Text(label, count);
    }
    // The save button takes their place while the rewards cache holds covers to bank.
    for (const Ref<engine::Label>& label :
         {txtBankedCovers, textBankedCoversDropShadow, txtHubBankedCovers, txtHubNumBankedCoversDropShadow}) {
        Show(label, !hasBankableCoversInRewardsCache);
    }
}

void CharacterInfo::OnSavedCoversMoreInfoClickedView() {
    OnSavedCoversMoreInfoClicked();
}

void CharacterInfo::OnSavedCoversSaveClicked() {
    OnBankingCoversSaveButtonClicked();
}

void CharacterInfo::PlayBankCoverFX() {
    bankCoverFxRoutine = StartRoutine(PlayBankCoverFxWithDelay());
}

Routine CharacterInfo::PlayBankCoverFxWithDelay() {
    // Two frames pass before anything is looked up. The manager and anchor are therefore tested
    // after the waits, when the effect is about to play, and not at the start.
    co_await RoutineUtil::kWaitForEndOfFrame;
    co_await RoutineUtil::kWaitForEndOfFrame;
    FXManager* effects = FXManager::Inst().Get();
    // The effect has to be known for this window as well; if it is not, nothing is played.
    if (effects && bankingCoversBeanCounterOnBankCoverVFXAnchor &&
        effects->GetFXByWindowAndID(windowName, ksOnBankCoverFxID)) {
        PlayFXOnAnchorNonWorld(ksOnBankCoverFxID, bankingCoversBeanCounterOnBankCoverVFXAnchor);
    }
}

void CharacterInfo::OpenToBankCovers() {
    ShowDetailsPopup();
}

// --- The automated play-tester ---

void CharacterInfo::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    // The play-tester gets an empty record, as this screen has nothing of its own to note down.
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

const IAutoGameTestController::Weights& CharacterInfo::GetMenuWeightingDictionary() {
    // Built at the first request and kept. A back button that does not exist at that moment is not
    // added later, and the table then stays empty.
    if (!_cachedWeightingItems) {
        _cachedWeightingItems.emplace();
        if (TSRButton* back = GetBackButton(this)) {
            _cachedWeightingItems->emplace(back, 1.5f);
        }
    }
    return *_cachedWeightingItems;
}

Routine CharacterInfo::AutoGameTestLoop() {
    // The callbacks hold a plain pointer to the screen, so it must outlive the loop. The explicit
    // return type hands out the cached table by reference, where a deduced one would copy it on
    // each call. The busy test reports either kind of loading screen.
    return RunControllerLoop(this, [this]() -> const Weights& { return GetMenuWeightingDictionary(); },
                             {.busy = [this] { return IsShowingLoadingScreen() || IsLoadingScreenShown(); }});
}

}  // namespace tsr
