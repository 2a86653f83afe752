// The character screen's champion page: the champion display and its next reward, and the effects that reward
// each action; and the screen's weights for the automated play-tester.

#include "app/fx/fx_manager.h"
#include "app/ui/ui_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "engine/scene/transform.h"
#include "save/game_state_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/character_info_view_parts.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/shard_widget.h"

namespace tsr {

using namespace character_view;

// Both flags are stored by SetComicChampionInfo, which counts an ascended hero as unlocked, so
// such a hero is not offered the unlock again.
bool CharacterInfo::IsChampionUnlockable() const {
    return championCanBeUnlocked && !championIsUnlocked;
}

// Without a config there is no progress to speak of and the answer is false. A count equal to the
// need already completes it, so 50 of 50 is true and 49 of 50 is false.
bool CharacterInfo::IsShardProgressComplete() const {
    return shardWidgetConfig && shardWidgetConfig->shardProgressCount >= shardWidgetConfig->shardsNeeded;
}

// --- Champion levels ---

void CharacterInfo::InitChampionInfo() {
    // The champion area is first hidden piece by piece, and UpdateChampionInfo then shows again
    // what the stored flags call for. Starting from nothing matters because UpdateChampionInfo
    // does not hide every piece itself, for example the champion names of a hero that is not
    // unlocked.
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
        nextRewardDetails->GotoAndStopByLabel("ChampionRewardBG_Button");
    }
    Show(championNameSummary, false);
    Show(championNameDetailsPopup, false);
    if (ascendedNameSummary) {
        ascendedNameSummary->GotoAndStopByLabel("Default");
    }
    Show(ascendedNameSummary, false);
    // This has to stay last, since the hiding above would otherwise undo what the update has just
    // shown.
    UpdateChampionInfo();
}

// Stores what the game logic knows about the champion state and draws none of it, apart from
// closing the level popup. UpdateChampionInfo has to run afterwards for the screen to follow the
// new flags.
void CharacterInfo::SetComicChampionInfo(bool bIsUnlocked, bool bIsAscended, bool bCanAscend, bool bCanBeUnlocked,
                                         bool bCanAddLevelWithComic, int nChampionDisplayLevels, bool bIsAtMaxLevel,
                                         int nUnlockCostOrix, int nUnlockCostHeroPoints, int nUnlockCostCommandPoints,
                                         bool bCanAddLevelWithShards, bool bChampionCanEverAddLevelWithShards,
                                         int nAscensionHaveCovers, int nAscensionCoversRequired) {
    // Ascended implies unlocked from here on, so the other methods can test championIsUnlocked
    // alone without asking for isAscended as well.
    championIsUnlocked = bIsUnlocked || bIsAscended;
    isAscended = bIsAscended;
    // Ownership is folded in at this moment, so playerOwnedCharacter must be up to date before the
    // call; a later change to it does not reach canAscend. OnAscend and UpdateChampionInfo rely on
    // this and do not test the owner again for ascending.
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
    // The level popup has no more levels to offer once the hero waits for its champion unlock or
    // stands at the top champion level, so an open popup is closed.
    if ((championCanBeUnlocked || championIsAtMaxLevel) && levelUpPopupOpen) {
        SetLevelButtonsPopupVisible(false);
    }
}

namespace {

// Switches the root alone. The title and subtitle texts are left as
// SetNextChampionRewardInfoWidget last wrote them.
void ShowRewardText(const CharacterInfo::RewardTitleAndSubtitle& text, bool active) {
    Show(text.root, active);
}

}  // namespace

// Draws the champion area from the stored flags in two stages. The first picks between the plain
// and the ascended labels; the second reduces the flags to a single Row, and the buttons and
// reward pieces follow from that row. It can run again whenever a flag changes, because it keeps
// no state of its own.
void CharacterInfo::UpdateChampionInfo() {
    const std::string previewText = LocalizationManager::Localize(ksPreviewRewards);
    const std::string reviewText = LocalizationManager::Localize(ksReviewRewards);
    // The page and the level popup have a label each, and each label has a drop shadow that is a
    // label too. All four must get the same text, or a shadow would spell something else than the
    // text above it.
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
    // The preview wording is put back on each run, because an earlier run may have left the review
    // wording on the labels. The review branch further down replaces it again when needed.
    setPreviewLabels(previewText);

    const bool twoLineLabels = championIsUnlocked && isAscended;
    if (championIsUnlocked) {
        ShowRewardText(rewardText, true);
        ShowRewardText(rewardTextLevelUpPopup, true);
        Show(championNameSummary, true);
        Show(championNameDetailsPopup, true);
    }
    // The one-line label and the pair of lines take each other's place, on the enabled and the
    // disabled button alike, so exactly one of the two forms is visible.
    Show(textLevelUpButtonLabel, !twoLineLabels);
    Show(textLevelUpButtonDisabledLabel, !twoLineLabels);
    for (const Ref<engine::Label>& line :
         {textLevelUpButtonLabel_line1, textLevelUpButtonLabel_line2, textLevelUpButtonDisabledLabel_line1,
          textLevelUpButtonDisabledLabel_line2}) {
        Show(line, twoLineLabels);
    }
    // An ascended hero collects covers towards its next step, so this branch shows the ascended
    // name and cover counts in place of the champion name and the plain level-up wording.
    if (twoLineLabels) {
        Show(championNameSummary, false);
        Show(ascendedNameSummary, true);
        const std::string line1 = LocalizationManager::Localize("UI_CharacterInfo_AddCoverButton");
        // The tokens are filled from the stored counts. With 3 covers of 10, a text of the form
        // "{CurrentCovers}/{RequiredCovers}" would read 3/10.
        const std::string line2 =
            ReplaceAll(ReplaceAll(LocalizationManager::Localize("UI_CharacterInfo_AddCoverButtonLine2"),
                                  "{CurrentCovers}", std::to_string(ascensionHaveCovers)),
                       "{RequiredCovers}", std::to_string(ascensionCoversRequired));
        Text(textLevelUpButtonLabel_line1, line1);
        Text(textLevelUpButtonDisabledLabel_line1, line1);
        Text(textLevelUpButtonLabel_line2, line2);
        Text(textLevelUpButtonDisabledLabel_line2, line2);
        // For an ascended hero these labels carry the cover count: the first two hold its caption
        // in two lines, the last two the covers owned and required, such as 3 and 10. The divider
        // is shown with them.
        if (txtMaxLevelText) {
            Show(txtMaxLevelText, true);
            Text(txtMaxLevelText, LocalizationManager::Localize("UI_CharacterInfo_AscensionCoversLine1"));
        }
        if (txtCapLevelText) {
            Show(txtCapLevelText, true);
            Text(txtCapLevelText, LocalizationManager::Localize("UI_CharacterInfo_AscensionCoversLine2"));
        }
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
        // The name of the ascended stage depends on the rarity: 5, 4 and 3 have their own, and any
        // other value, such as 2, keeps Awakened. The state string is the frame label for both the
        // name badge and the background, while the token is the localization key, so a new stage
        // needs all of them.
        const char* state = "Awakened";
        const char* token = "UI_CharacterInfo_Awakened";
        switch (rarityValue) {
            case 5: state = "Boundless", token = "UI_CharacterInfo_Boundless"; break;
            case 4: state = "Exalted", token = "UI_CharacterInfo_Exalted"; break;
            case 3: state = "Radiant", token = "UI_CharacterInfo_Radiant"; break;
            default: break;
        }
        Text(txtAscendedNameSummary, LocalizationManager::Localize(token));
        for (const Ref<SimpleAnimator>& anim : {ascendedNameSummary, BG}) {
            if (anim) {
                anim->GotoAndStopByLabel(state);
            }
        }
    } else {
        Show(ascendedNameSummary, false);
        // Returns the background to its plain frame, which would otherwise keep the look of an
        // ascended hero shown before.
        if (BG) {
            BG->GotoAndStopByLabel("Default");
        }
        Text(comicTopLevelButtonsPopupAddChampionLevelButtonButtonStateAddChampionLevelLabel,
             LocalizationManager::Localize("UI_CharacterInfo_LevelUpButton"));
        Text(comicTopLevelButtonsPopupAddChampionLevelWithShardsButtonButtonStateAddChampionLevelLabel,
             LocalizationManager::Localize("UI_ComicInfo_AddChampionLevel"));
    }

    // Another player's champion gets no row at all, except in team-up mode, so the empty first
    // branch below leaves Row::Hidden in place on purpose.
    const bool remote = remotePlayerDataMode && !teamUpPlayerDataMode && championIsUnlocked;
    const bool ready = readyToShowUnlockedChampion;
    enum class Row { Hidden, Unlock, Next, Ascend, Maximum };
    // The first matching branch decides, so their order is part of the rule. For example, an
    // unlocked champion below the top level with the unlock animation finished gives Next. At the
    // top level the same hero gives Ascend if it can ascend and Maximum if not.
    Row row = Row::Hidden;
    if (remote) {
    } else if (championCanBeUnlocked && !championIsUnlocked && playerOwnedCharacter) {
        row = Row::Unlock;
    } else if (championCanBeUnlocked) {
        // Reached when the unlock is possible but the hero is already unlocked or is not the
        // player's. Since canAscend includes ownership, a hero that is not owned ends up hidden
        // here.
        row = canAscend ? Row::Ascend : Row::Hidden;
    } else if (championIsUnlocked && !championIsAtMaxLevel && ready) {
        row = Row::Next;
    } else if (championIsUnlocked) {
        // Here the champion is at its top level or its unlock animation is still running.
        // Ascending comes first; the maximum row waits for the animation, and a champion that is
        // neither stays hidden until OnChampionUnlockSwashAnimInComplete updates again.
        row = canAscend ? Row::Ascend : championIsAtMaxLevel && ready ? Row::Maximum : Row::Hidden;
    } else if (canAscend) {
        row = Row::Ascend;
    }
    Show(btnUnlockChampionButton, row == Row::Unlock);
    // The cost is written only when it is above zero; otherwise the label keeps the text it had.
    if (row == Row::Unlock && championUnlockCostOrix > 0) {
        Text(unlockChampionButtonButtonStateCost, LocalizationManager::FormatNumber(championUnlockCostOrix));
    }
    Show(btnAscendButton, row == Row::Ascend);
    Show(btnMoreInfoChampionButton, row == Row::Unlock || row == Row::Next);
    const bool review = row == Row::Ascend || row == Row::Maximum;
    // Both badges are switched off first, because the block below, which can switch them on, is
    // skipped when the layout lacks the reward or the preview button.
    Show(btnMaxChampionLevel, false);
    Show(btnMaxChampionLevelDetails, false);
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
            // While the old reward cover is still leaving, it is kept visible, although the loop
            // above has just hidden it. OnChampionRewardAnimOutDone makes the switch to the review
            // look when the animation ends. With no animation running, the switch happens at once.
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
    // The add-level buttons stay visible in the Ascend and Maximum rows, but there they are
    // disabled, since only the Next row can enable them.
    const bool coverVisible_ = row == Row::Next || review;
    const bool shardsVisible = coverVisible_ && championCanEverAddLevelWithShards;
    UpdateAddChampionLevelButton(addChampionLevelButton, btnAddChampionLevelButton, coverVisible_,
                                 row == Row::Next && championCanAddLevelWithComic, review);
    // Shards need two separate answers: whether this hero can ever use them decides if the button
    // is shown, and whether it can right now decides if it is enabled.
    UpdateAddChampionLevelButton(addChampionLevelWithShardsButton, btnAddChampionLevelWithShardsButton, shardsVisible,
                                 row == Row::Next && championCanAddLevelWithShards, review);
    Text(addChampionLevelButtonButtonStateAddChampionLevelLabel,
         LocalizationManager::Localize(isAscended ? "UI_CharacterInfo_AddCoverButton"
                                                  : "UI_CharacterInfo_LevelUpButton"));
    Play(characterXPLevel, championIsUnlocked ? "Champion" : "Default");
    Play(characterXPLevelLevelUpPopup, championIsUnlocked ? "Champion" : "Default");
    UpdateAddLevelHubButton();
}

// Keeps apart being shown and being usable. With visible true and enabled false the button stays
// on screen without its pulse, arrow and animation. UpdateChampionInfo passes its review flag as
// atMaxLevel, so the label disappears in the Ascend row as well as at the maximum.
void CharacterInfo::UpdateAddChampionLevelButton(const ChampionLevelButtonState& state, const Ref<TSRButton>& button,
                                                 bool visible, bool enabled, bool atMaxLevel) {
    Show(button, visible);
    // Disabled and not taking presses are one look in this design.
    Interactable(button, enabled);
    const bool lively = visible && enabled;
    Show(state.championButtonAnim, lively);
    Show(state.highlightArrowPulse, lively);
    Show(state.upArrow, lively);
    Show(state.comicBookWidget, visible);
    Show(state.shardWidget, visible);
    // The inactive piece stays off even for a disabled button, because the disabled look comes
    // from the Interactable call above.
    Show(state.championLevelActiveButton, true);
    Show(state.championLevelInactiveButton, false);
    Show(state.addChampionLevelLabel, !atMaxLevel);
    Show(state.UIComicInfoGetMoreCovers, false);
}

void CharacterInfo::SetNextChampionRewardInfo(std::shared_ptr<ComicWidgetSmallConfig> reward) {
    // Stored before the null check, so a null reward clears the remembered one. The covers and
    // texts then keep their last content, and hiding them is left to UpdateChampionInfo.
    nextChampionReward = reward;
    if (!reward) {
        return;
    }
    auto config = std::make_shared<ComicCoverWidget::Configuration>(reward);
    config->showAbilityNumber = false;
    config->nameVisible = false;
    config->shardFrame = ShardWidget::WIDGET_FRAME_MediumNoProgress;
    // A currency reward has no cover art of its own: its cover shows the currency's icon instead of an empty face.
    config->displayCurrencyAsIcon = true;
    // At this size the cover's own amount is too small to read; the title beside it names the reward with its amount.
    config->countTextVisible = false;
    // The page, the details and the level popup get the same configuration object, so the three
    // covers show the same reward.
    SetNextChampionRewardInfoWidget(nextRewardCover, rewardText, config);
    SetNextChampionRewardInfoWidget(nextRewardDetailsCover, rewardDetailsText, config);
    SetNextChampionRewardInfoWidget(nextRewardCoverLevelUpPopup, rewardTextLevelUpPopup, config);
}

// Cover and text are handled independently, so a layout with only one of them still works. The
// root tells whether the layout has the text at all; config and its nativeConfig must then not be
// null.
void CharacterInfo::SetNextChampionRewardInfoWidget(const Ref<ComicCoverWidget>& cover,
                                                    const RewardTitleAndSubtitle& text,
                                                    const std::shared_ptr<ComicCoverWidget::Configuration>& config) {
    if (cover) {
        cover->Configure(config);
    }
    if (text.root) {
        Text(text.title, "<b>" + config->nativeConfig->name + "</b>");
        Text(text.subtitle, "<b>" + config->nativeConfig->subTitle + "</b>");
    }
}

void CharacterInfo::AnimInNextChampionReward() {
    Play(nextRewardCoverAnim, "AnimIn");
    Play(nextRewardCoverAnimLevelUpPopup, "AnimIn");
}

void CharacterInfo::OnUnlockChampion() {
    if (!championIsUnlocked && championCanBeUnlocked && !tryingToUnlockChampion) {
        // Set before the attempt starts, because an attempt that finishes at once clears the flag
        // through OnFinishTryChampionUnlock. Set afterwards, the flag would stay true and block
        // further presses.
        tryingToUnlockChampion = true;
        TryChampionUnlock();
    }
}

// Also takes back readyToShowUnlockedChampion, which keeps the next reward and the maximum badge
// hidden until the unlock animation is over. A hero that is still locked keeps its unlock button,
// as that row does not depend on this flag.
void CharacterInfo::OnFinishTryChampionUnlock() {
    tryingToUnlockChampion = false;
    readyToShowUnlockedChampion = false;
}

void CharacterInfo::OnChampionUnlockSwashAnimInComplete() {
    // Must be set before UpdateChampionInfo, which reads it to bring in the next reward or the
    // maximum badge.
    readyToShowUnlockedChampion = true;
    UpdateChampionInfo();
    UpdateLevelAndXPBar();
}

void CharacterInfo::OnAscend() {
    if (canAscend) {
        TryAscension();
    }
}

// Covers and shards share tryingToAddChampionLevel, so neither can start while an attempt with the
// other is under way. The argument of TryChampionAddLevel is false for a cover and true for
// shards.
void CharacterInfo::OnAddLevelChampionWithComic() {
    if (championIsUnlocked && !championIsAtMaxLevel && championCanAddLevelWithComic && !tryingToAddChampionLevel) {
        tryingToAddChampionLevel = true;
        TryChampionAddLevel(false);
    }
}

void CharacterInfo::OnAddLevelChampionWithShards() {
    if (championIsUnlocked && !championIsAtMaxLevel && championCanAddLevelWithShards && !tryingToAddChampionLevel) {
        tryingToAddChampionLevel = true;
        TryChampionAddLevel(true);
    }
}

void CharacterInfo::OnFinishTryChampionAddLevel() {
    tryingToAddChampionLevel = false;
    UpdateLevelAndXPBar();
    UpdateChampionInfo();
}

void CharacterInfo::OnMoreInfoChampion() {
    UIManager::TriggerTransition(UITrigger::kChampionMoreInfo);
}

void CharacterInfo::OnPreviewRewards() {
    // Notes whether the details popup is open before the rewards list takes over. Without a game
    // state the list still opens, and only this note is lost.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->characterInfoStatsPopupEnabled = detailsPopupVisible;
    }
    OpenChampionRewardsList();
}

// Ends the exit of the old reward cover and brings the controls back. It is reached from the
// animation event, from a press that skips the animation, and directly from PlayJumpLevelEffects
// when the layout has no cover animator.
void CharacterInfo::OnChampionRewardAnimOutDone() {
    animatingNextCover = false;
    Interactable(btnAddChampionLevelButton, championCanAddLevelWithComic);
    Interactable(btnPreviewEventRewardsButton, true);
    Interactable(btnPreviewEventRewardsButtonLevelUpPopup, true);
    Interactable(btnMoreInfoChampionButton, !championIsAtMaxLevel);
    // The level just gained was the last one, so no next reward will follow: the reward pieces go,
    // and the preview button stays with its review wording.
    if (!championCanBeUnlocked && championIsUnlocked && !championCanAddLevelWithComic && championIsAtMaxLevel &&
        nextReward && btnPreviewEventRewardsButton) {
        Show(nextReward, false);
        Show(nextRewardLevelUpPopup, false);
        Show(nextRewardDetails, false);
        for (const RewardTitleAndSubtitle* text : {&rewardText, &rewardTextLevelUpPopup, &rewardDetailsText}) {
            Show(text->root, false);
        }
        const std::string review = LocalizationManager::Localize(ksReviewRewards);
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
        // A press can end the animation before its event fires. Removing the listener keeps that
        // event from running this method a second time.
        nextRewardCoverAnim->RemoveEventListener("AnimOut", {this, &CharacterInfo::OnChampionRewardAnimOutDone});
    }
    DisplayNextChampionLevelReward(true);
}

// A press while the reward cover is leaving skips the rest of the animation: both animators are
// stopped at the label they are in, and the end handler is called by hand. Other presses are
// ignored.
void CharacterInfo::OnMouseDown() {
    if (!animatingNextCover) {
        return;
    }
    for (const Ref<SimpleAnimator>& anim : {nextRewardCoverAnimLevelUpPopup, nextRewardCoverAnim}) {
        if (anim) {
            const std::string label = anim->GetCurrentLabel();
            anim->GotoAndStopByLabel(label, 0);
        }
    }
    OnChampionRewardAnimOutDone();
}

// --- Effects ---

void CharacterInfo::PlayFXAtAnchor(std::string_view fxId, std::string_view name, const Ref<Transform>& anchor) {
    // Without an anchor the effect still plays, at the origin. The effect is started under a name,
    // and it is that name, not the effect id, that StopFX needs.
    float x = 0, y = 0;
    if (anchor) {
        const Vec3 position = anchor->Position();
        x = position.x;
        y = position.y;
    }
    StartNamedFx(fxId, name, x, y);
}

void CharacterInfo::StopFX(std::string_view name) {
    StopNamedFx(name);
}

// Attaches the effect to the anchor as a child, with its start given in world space. Unlike
// PlayFXAtAnchor it needs the anchor, and it returns null when the anchor or the effects manager
// is missing.
SceneObject* CharacterInfo::PlayFXOnAnchor(std::string_view fxId, const Ref<Transform>& anchor) {
    FXManager* effects = FXManager::Inst().Get();
    if (!effects || !anchor) {
        return nullptr;
    }
    const Vec3 position = anchor->Position();
    return effects->AddChildFx(anchor.Get(), fxId, position.x, position.y, FxFlags::InitPositionInWorldspace);
}

SceneObject* CharacterInfo::PlayFXOnAnchorNonWorld(std::string_view fxId, const Ref<Transform>& anchor) {
    FXManager* effects = FXManager::Inst().Get();
    return effects && anchor ? effects->AddChildFx(anchor.Get(), fxId, 0, 0, FxFlags::None) : nullptr;
}

void CharacterInfo::PlayJumpLevelEffects() {
    if (championIsUnlocked) {
        // These controls stay off while the old reward leaves, so that no second level is started
        // in between. OnChampionRewardAnimOutDone decides which of them come back.
        Interactable(btnAddChampionLevelButton, false);
        Interactable(btnPreviewEventRewardsButton, false);
        Interactable(btnPreviewEventRewardsButtonLevelUpPopup, false);
        Interactable(btnMoreInfoChampionButton, false);
        // Set before anything plays: UpdateChampionInfo uses it to keep the leaving cover visible
        // and OnMouseDown to allow skipping. The branch without an animator calls the end handler,
        // which clears it again.
        animatingNextCover = true;
        if (levelUpPopupOpen) {
            Play(nextRewardCoverAnimLevelUpPopup, "AnimOut");
        }
        if (nextRewardCoverAnim) {
            Show(nextRewardCoverAnim, true);
            const SimpleAnimator::EventCallback done{this, &CharacterInfo::OnChampionRewardAnimOutDone};
            // Removed before it is added, so a second level gained during the animation does not
            // leave two listeners and run the end handler twice.
            nextRewardCoverAnim->RemoveEventListener("AnimOut", done);
            nextRewardCoverAnim->AddAnimationEvent("AnimOut", done, 0.9f);
            nextRewardCoverAnim->GotoAndPlayByLabel("AnimOut");
        } else {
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

void CharacterInfo::PlayShortLevelUpAnimation() {
    Play(characterXPLevelValue, "ShortLevelUp");
    Play(characterXPLevelValueLevelUpPopup, "ShortLevelUp");
    PlayFXOnAnchor(kLevelUpOnAbilitiesFxID, fxAnchorLevelUpAbilitiesArea);
    PlayFXOnAnchor(kLevelUpBehindCharacterFxID, fxAnchorLevelUpHeroArt);
    PlayFXOnAnchor(kLevelUpOnButtonFxID, fxAnchorLevelUpLevelOnceButton);
}

void CharacterInfo::UnlockChampionEffects() {
    PlayFXAtAnchor(kChampionUnlockFxID, kChampionUnlockFxName, onChampionUnlockFXAnchor);
    // Without the swash animator no animation end will arrive, so its handler is called directly.
    // Otherwise readyToShowUnlockedChampion would stay false and the champion's next reward would
    // remain hidden.
    if (comicTopChampionPromotionSwash) {
        comicTopChampionPromotionSwash->GotoAndPlayByLabel("AnimIn");
    } else {
        OnChampionUnlockSwashAnimInComplete();
    }
}

void CharacterInfo::AscensionEffects() {
    UnlockChampionEffects();
}

// Jumps to the end state of the award animations. StopFX works by name, so it concerns the effects
// started under these three names; the reward covers go back to their default frame.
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
    animatingNextCover = false;
}

// --- The automated play-tester ---

void CharacterInfo::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

const IAutoGameTestController::Weights& CharacterInfo::GetMenuWeightingDictionary() {
    // Built on the first call and kept, so the back button is looked up once. Without one the
    // weights stay empty. The reference returned points into the cache and is valid only as long
    // as the cache is kept.
    if (!_cachedWeightingItems) {
        _cachedWeightingItems.emplace();
        if (TSRButton* back = GetBackButton(this)) {
            _cachedWeightingItems->emplace(back, 1.5f);
        }
    }
    return *_cachedWeightingItems;
}

// Both callbacks capture this screen, so it must outlive the routine. The loop counts as busy
// while either kind of loading screen is up.
Routine CharacterInfo::AutoGameTestLoop() {
    return RunControllerLoop(this, [this]() -> const Weights& { return GetMenuWeightingDictionary(); },
                             {.busy = [this] { return IsShowingLoadingScreen() || IsLoadingScreenShown(); }});
}

}  // namespace tsr
