/*
 * Shows the results of a battle as a chain of pages, each a clip label of the one animator `top`.
 * The logic hands over the rewards through the setters, and `NotifyAllInfoInitialized` then opens
 * the first page that has something to show. From there `Advance` looks at the current label and
 * picks the `After...` method that tries the later pages in order; a `Show...` or `TryShow...`
 * method returns false when it has nothing left. Events near the end of the opening clips call
 * `UpdatePage`, which fits panels and buttons to the label and lets a held press through. When no
 * page remains, the advance trigger hands control back to the UI flow.
 */
#include "screens/missions/battle_end/battle_end_sp.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <utility>

#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/event_display_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/asset_reference_loader.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/progression/player_xp_config.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "core/routines/run_delayed.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/comics/teamups/boost_selection_widget.h"
#include "screens/missions/comic_widget_item_battle_end_sp.h"
#include "screens/missions/enemy_portrait.h"
#include "screens/rewards/player_xp_widget_mc.h"

namespace tsr {

namespace {

// Every page of `top`, which the view plays or hangs its events on.
constexpr char kTopClips[] =
    "WinLose AnimIn_XP XP AnimIn_PVP PVP AnimIn_Comic FullCollection AnimIn_Event Event AnimIn_EventQuestion "
    "EventQuestion AnimIn_Orix Orix AnimIn_Boost Boost AnimIn_EventTally EventTally AnimIn_TeamUp TeamUp "
    "AnimInRuckusPoints RuckusPoints AnimInPlayingWithRewards PlayingWithRewards AnimIn_DifficultyAdjust "
    "DifficultyAdjust AnimIn_ComicBonus BattleEndReward BattleEndRewardBonus Comic ComicForward ComicForwardBonus "
    "Empty";
// Each of these clips calls `OnAnimInComplete` near its end, which clears `pageComingIn`. A new
// page whose clip is not listed would keep holding presses of Next until something else ran
// `UpdatePage`.
constexpr std::array<std::string_view, 25> kAnimInLabels = {"WinLose",
                                                            "AnimIn_XP",
                                                            "XP",
                                                            "AnimIn_PVP",
                                                            "PVP",
                                                            "AnimIn_Comic",
                                                            "FullCollection",
                                                            "AnimIn_Event",
                                                            "Event",
                                                            "AnimIn_EventQuestion",
                                                            "EventQuestion",
                                                            "AnimIn_Orix",
                                                            "Orix",
                                                            "AnimIn_Boost",
                                                            "Boost",
                                                            "AnimIn_EventTally",
                                                            "EventTally",
                                                            "AnimIn_TeamUp",
                                                            "TeamUp",
                                                            "AnimInRuckusPoints",
                                                            "RuckusPoints",
                                                            "AnimInPlayingWithRewards",
                                                            "PlayingWithRewards",
                                                            "AnimIn_DifficultyAdjust",
                                                            "DifficultyAdjust"};
constexpr float kAnimInCompleteAt = 0.9f;
constexpr float kComicDropAt = 0.2069f;
constexpr float kComicShatterAt = 0.2667f;
constexpr float kComicRevealedAt = 1.0f;
// `OnLoad` indexes this list and the next by slot, so each needs at least as many entries as there
// are slots. The info callbacks find their slot again by these ids.
constexpr std::string_view kBoostIds[] = {"mcBoost0", "mcBoost1", "mcBoost2"};
constexpr std::string_view kTeamUpIds[] = {"mcTeamUp0", "mcTeamUp1", "mcTeamUp2"};

bool IsOneOf(std::string_view label, std::initializer_list<std::string_view> labels) {
    return std::ranges::find(labels, label) != labels.end();
}

// "ComicForward" and "ComicForwardBonus", which play a comic away, are left out on purpose of the
// page logic: `UpdatePage` hides the comic button on them, and `Advance` does not take them for a
// comic being passed.
bool IsComicLabel(std::string_view label) {
    return IsOneOf(label, {"Comic", "AnimIn_Comic", "AnimIn_ComicBonus", "BattleEndReward", "BattleEndRewardBonus"});
}

bool IsTeamUpLabel(std::string_view label) {
    return IsOneOf(label, {"TeamUp", "AnimIn_TeamUp"});
}

bool IsBoostLabel(std::string_view label) {
    return IsOneOf(label, {"Boost", "AnimIn_Boost"});
}

}  // namespace

TSR_TYPE(TallyContent::TallyContentData) {
    TSR_FIELD(top).Clips("HideReward HideWinReward ShowReward ShowWinReward");
    TSR_FIELDS(topTallyHeadingTxtLabel, topTallyHeadingTxtShadowLabel, topTallySubheadingTxtLabel,
               topTallySubheadingTxtShadowLabel, topTotalScoreLabel, topTotalScoreShadowLabel,
               topProgressBarNextRewardTxtLabel, topProgressBarNextRewardTxtShadowLabel, topChapterImgChapterImgBitmap,
               bmpChapterImage, topResourceIcon, topProgressBarFillBarAnim, topTallyScoreAnimScoreLabel,
               topProgressBarRewardAnimComicBookWidget);
    TSR_FIELD(topProgressBar).Clips("ComicOnly ProgressBar");
    TSR_FIELD(topTallyScoreAnim).Clips("AnimIn");
    TSR_FIELD(topProgressBarFillBarHighlight).Clips("AnimIn");
    TSR_FIELD(topProgressBarRewardAnim).Optional().Clips("Default NewRewardTarget RewardUnlock AllRewardsUnlocked");
    TSR_OPTIONAL_FIELDS(topNextRewardScore, topNextRewardScoreLabel, topNextRewardScoreShadowLabel);
}

TSR_TYPE(BattleEndSP, UIBattleEndSP) {
    TSR_FIELD(top).Clips(kTopClips);
    TSR_FIELDS(pvpTop, topBannerBG, topNewComic, vipPurchaseReward, bonusReward, loadingScreen, btnComic, btnNext,
               btnClaimButton, btnDiscardTeamUp, btnBoostAwardTutorialDismiss, btnTeamUpAwardTutorialDismiss,
               comicRarityIndicator, topMinishard, topShard, iconBitmap, coverBitmap, topBoostAward,
               topBoostAwardBoostAwardSet, boostSlots, infoBuyPanel, boostAwardTutorial, topTeamUpAward,
               topTeamUpAwardTeamUpAwardSet, teamUpSlots, oCharacterInfoPanel, teamUpAwardTutorial,
               topRuckusPointsWidget, topRuckusBG, topRuckusPointsWidgetRuckusPointsRuckusPoints,
               topRuckusPointsWidgetRuckusPointsShadowRuckusPoints, topOrixAwardOrixTextLabel,
               topOrixAwardCompletionText, topOrixAwardBraveryBonus, topPlayingWithRewards,
               topPlayingWithRewardsDetailText, topPlayingWithRewardsDetailTextShadow,
               topPlayingWithRewardsPlayingWithRewardsCharImage, playingWithRewardsScrollingList,
               comicCoverWidgetTemplate, enemyPortraitContainer, enemyPortraits, enemyLevelDeltas, title, playerXP,
               playerXPWidget, txtPlayerXPGained, iconFrame, coverCaption);
    TSR_FIELD(eventTallyTop)
        .Clips(
            "Default WinProgression AnimIn_EventInfo AnimIn_EventTally1 EventTally1 AnimIn_EventTally2 "
            "AnimIn_EventTallyScoreTarget AnimIn_EventTallyWins1 EventTallyWins1 AnimIn_EventTallyWins2 "
            "EventTallyWins2");
    TSR_FIELD(eventTallyTopEventTallyTop).Clips("WinProgression TopmcWinProgression");
    TSR_FIELDS(eventTitle, eventTallyTopEventScore, eventTallyTopEventScoreSeason, eventTallyTopEventScoreStationary,
               eventTallyHeadingLabel, eventTallyHeadingShadowLabel, chapterNameLabel, chapterNameShadowLabel,
               missionNameLabel, missionNameShadowLabel, eventScoreLabel, eventScoreShadowLabel, eventScoreSeasonLabel,
               eventScoreSeasonShadowLabel, eventScoreStationaryLabel, eventScoreStationaryShadowLabel, nextWaveReward,
               nextWaveRewardLabel, nextWaveRewardShadowLabel, eventInfoTotalScore, eventInfoScoreChange,
               eventInfoHeading, eventInfoScoreChangeObject, eventInfoScoreChangeTone, rewardsArrive, notCounted,
               eventNameHeading, eventPointsLabel, seasonPointsLabel, seasonScore, seasonStar, resourceIcons,
               eventTallyTopTallyContent1, eventTallyTopTallyContent2, eventTallyTopTallyContent3);
    TSR_OPTIONAL_FIELDS(onReleaseToPoolDisasble);
    TSR_METHOD(OnComicClicked);
    TSR_METHOD(OnNextClicked);
    TSR_METHOD(ShowNewCoverFTUE);
    TSR_METHOD(OnAnimInComplete);
    TSR_METHOD(OnComicDropVFX);
    TSR_METHOD(OnComicShatterVFX);
    TSR_METHOD(OnComicButtonAnimOutComplete);
}

// Picks the clip that the rarity indicator and the shards play. Shards exist here only from 3 to
// 6, so a shard of rarity 1 gives "Shard3" and a "WildCardCharacter" one of rarity 7 gives
// "WildCard6". Other rewards are not clamped: anything outside 2 to 6 gives "OneStar".
std::string BattleEndSP::RarityLabel(int rarity, std::string_view definitionType, std::string_view itemType,
                                     std::string_view shardType) {
    if (definitionType == kItemDefinitionType && itemType == "Shard") {
        const std::string r = std::to_string(std::clamp(rarity, 3, 6));
        if (shardType == "WildCardCharacter") {
            return "WildCard" + r;
        }
        if (shardType == "WildCardCharacterAll") {
            return "WildCardAll" + r;
        }
        return "Shard" + r;
    }
    switch (rarity) {
        case 2: return "Uncommon";
        case 3: return "Rare";
        case 4: return "Legendary";
        case 5: return "Epic";
        case 6: return "Mythic";
        default: return "OneStar";
    }
}

void BattleEndSP::OnCreate() {
    UIBattleEndSP::OnCreate();
    btnComic->AddListener(Action(this, &BattleEndSP::OnComicClicked));
    btnNext->AddListener(Action(this, &BattleEndSP::OnNextClicked));
    // Claim and Next share one handler, so both obey the same holding of presses; which of them is
    // visible depends on the page.
    btnClaimButton->AddListener(Action(this, &BattleEndSP::OnNextClicked));
    btnDiscardTeamUp->AddListener(Action(this, &BattleEndSP::OnDiscardTeamUpClicked));
    btnBoostAwardTutorialDismiss->AddListener(Action(this, &BattleEndSP::OnBoostTutorialDismissClicked));
    btnTeamUpAwardTutorialDismiss->AddListener(Action(this, &BattleEndSP::OnTeamUpTutorialDismissClicked));
    UIManager::WaitForTexture(ksCharacterIconKey, iconBitmap.Get());
    UIManager::WaitForTexture(ksComicCoverKey, coverBitmap.Get());
    oCharacterInfoPanel->fnCloseCallback = Action(this, &BattleEndSP::OnCharacterInfoPanelClose);
    infoBuyPanel->Init(Action(this, &BattleEndSP::OnClickedDismiss_BoostInfo), {}, {});
}

// The animator forgets its events when the window goes back to the pool, so they are added at each load.
void BattleEndSP::RegisterAnimationEvents() {
    for (std::string_view label : kAnimInLabels) {
        top->AddAnimationEvent(label, {this, &BattleEndSP::OnAnimInComplete}, kAnimInCompleteAt);
    }
    for (std::string_view label : {"AnimIn_Comic", "AnimIn_ComicBonus"}) {
        top->AddAnimationEvent(label, {this, &BattleEndSP::OnComicDropVFX}, kComicDropAt);
    }
    // The two reveal clips carry two events: the shatter effect part of the way in, and at the end
    // the check whether the comic should go on and open.
    for (std::string_view label : {"BattleEndReward", "BattleEndRewardBonus"}) {
        top->AddAnimationEvent(label, {this, &BattleEndSP::OnComicShatterVFX}, kComicShatterAt);
        top->AddAnimationEvent(label, {this, &BattleEndSP::OnComicRevealed}, kComicRevealedAt);
    }
    // Fires as "Comic" starts, that is once "ComicForward" has run into it. The bonus clip reports
    // near its own end instead.
    top->AddAnimationEvent("Comic", {this, &BattleEndSP::OnComicButtonAnimOutComplete}, 0);
    top->AddAnimationEvent("ComicForwardBonus", {this, &BattleEndSP::OnComicButtonAnimOutComplete}, kAnimInCompleteAt);
    // The boost panel is mostly hidden when the window goes back, and then keeps what it had.
    const SimpleAnimator::EventCallback closed(this, &BattleEndSP::OnBoostPanelClosed);
    infoBuyPanel->top->RemoveEventListener("startClose", closed);
    infoBuyPanel->top->AddAnimationEvent("startClose", closed, 0.9f);
}

// The window is pooled, so its fields still hold the previous battle when it loads again. A new
// field that describes rewards or page progress has to be cleared here, or the old value would
// show up in the next results.
void BattleEndSP::ResetPageState() {
    showComic = false;
    comicsToShow = 0;
    curComicReward = 0;
    claimedInitialComic = false;
    openComicAfterReveal = false;
    showOnlyNewComic = false;
    // Rarity 1 with the empty types below gives the "OneStar" label until the logic names the real
    // comic.
    comicRarity = 1;
    comicBaseDataType.clear();
    comicItemType.clear();
    comicShardType.clear();
    showBoost = shownBoosts = false;
    showTeamUp = shownTeamUps = showTeamUpDiscard = false;
    showNewCoverFTUE = false;
    pendingOrixReward = 0;
    pendingOrixRewardIsMissionBonus = true;
    ruckusPointDelta = 0;
    ruckusCostumeID.clear();
    showDifficultyAdjust = false;
    difficultyAdjustEnemies.clear();
    playingWithRewards.clear();
    showingBoostinfoBuyPanel = false;
    pageComingIn = nextWaiting = nextShown = false;
    // -1 means that no tracked sound is running. Overwriting a live handle would leave nothing to
    // stop the sound with, which is why `OnReleasedToPool` stops it beforehand.
    incrementSoundSfxId = -1;
    scoreWidgetsDeltaPerFrame = 2;
    leaderboardType.clear();
    showEventTally = showRetreat = showEventTallyWin = waitingForScoreReceived = false;
    advancedToEventTally = advancedBeyondEventTally = useWinProgression = hasSeasonScore = false;
    oldScore = newScore = targetEventScore = targetSeasonScore = 0;
    eventScoreProgressAccumulator = seasonScoreProgressAccumulator = 0;
    leaderboardNameLocalized.clear();
    missionName.clear();
    chapterTallyData.clear();
    chapterGuids.clear();
}

void BattleEndSP::OnLoad() {
    ResetPageState();
    // Before the logic's load, which may reach the tally at once and say so.
    BattleEndConditionScreen::SetLive(this);
    playingWithRewardsScrollingList->Restart(true);
    // Leaves the page of the last visit, so that the `UpdatePage` call below finds a label that
    // belongs to no page and hides the page panels.
    top->GotoAndPlayByLabel("Empty");
    RegisterAnimationEvents();
    loadingScreen->SetActive(true);
    StartRoutine(HideLoadingScreen());
    vipPurchaseReward->SetActive(false);
    bonusReward->SetActive(false);
    for (size_t slot = 0; slot < boostSlots.size(); ++slot) {
        BoostSelectionWidget& widget = *boostSlots[slot];
        // The same handler serves both callbacks, so either way of picking a boost opens its
        // information.
        widget.Init({this, &BattleEndSP::OnBoostInfoClicked}, {this, &BattleEndSP::OnBoostInfoClicked}, {}, {});
        widget.id = kBoostIds[slot];
        widget.SetBitmapVisible(true);
        widget.SetCurrentState("empty");
        widget.SetRetired(false);
    }
    for (size_t slot = 0; slot < teamUpSlots.size(); ++slot) {
        TeamUpSelectionWidget& widget = *teamUpSlots[slot];
        widget.Init({this, &BattleEndSP::OnTeamUpInfoSelected}, {this, &BattleEndSP::OnTeamUpInfoSelected}, {}, {});
        widget.id = kTeamUpIds[slot];
        widget.SetBitmapVisible(true);
        widget.SetButtonManagerAcceptInput(false);
        widget.ShowInfoButton(true);
        // Drops the team-up of the previous battle, which `OnTeamUpInfoSelected` would otherwise
        // still show for this slot.
        teamUpInfo[slot] = TeamUpInfo();
    }
    boostAwardTutorial->SetActive(false);
    teamUpAwardTutorial->SetActive(false);
    InitTally();
    UpdatePage();
    // Has to come before the base load: if the logic reports all its information during that load,
    // hiding Next afterwards would take the button away again.
    btnNext->Object().SetActive(false);
    UIBattleEndSP::OnLoad();
    // Follows the base load because `showOnlyNewComic` was cleared at the top; a value set during
    // the load would be missed if the header were drawn earlier.
    ShowHeader();
    for (size_t i = 0; i < enemyPortraits.size(); ++i) {
        enemyPortraits[i]->SetPortraitSymbol(UIManager::GetTextureReplacement(fmt::format("EnemyPortrait_{}", i)));
        enemyPortraits[i]->SetSupportSymbol(fmt::format("EnemySupportPortrait_{}", i));
    }
    StartRoutine(DriveTallyBars());
}

void BattleEndSP::ShowHeader() {
    playerXP->SetActive(!showOnlyNewComic);
    if (!showOnlyNewComic) {
        LocalizeText::Show(*title, "UI_BattleEndSP_Title");
        ShowPlayerXP();
        return;
    }
    // No battle was fought: the reveal is named for the reward, and earned no XP.
    const GameStateData& state = Deref(GameStateData::GetInstance());
    const bool vip = state.comicInfoComicFromVipReward || state.battleEndSPDisplayVIPPurchase;
    LocalizeText::Show(*title, vip ? "UI_BattleEndSP_VipRewardTitle" : "UI_BattleEndSP_RewardTitle");
}

// The caption stands in for a missing cover, while a missing icon takes its frame away with it.
void BattleEndSP::SetCardPictures(bool hasCover, bool hasIcon) {
    coverCaption->SetActive(!hasCover);
    iconFrame->SetActive(hasIcon);
    iconBitmap->Object().SetActive(hasIcon);
}

void BattleEndSP::ShowPlayerXP() {
    const PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    const PlayerXPState& xp = player->GetPlayerXPState();
    // A player who has earned no XP yet stands at the first level, whatever the record says.
    const int level = std::max(xp.GetPlayerLevel(), 1);
    int required = 0;
    // At the last level there is no next one to measure against, and the negated result tells the
    // widget so. `level` is the raised value, so a record at level 0 is measured from level 1.
    const bool hasNextLevel = PlayerXPConfigManager::GetXPToLevelFrom(level, required);
    playerXPWidget->Init(LocalizationManager::FormatNumber(level), "PlayerXP_XPProgressFraction",
                         xp.GetXPTowardNextLevel(), required, true, false, !hasNextLevel, false);
    const int gained = Deref(GameStateData::GetInstance()).battleEndSPPlayerXPGained;
    // A negative gain is shown as 0.
    txtPlayerXPGained->SetText(LocalizationManager::LocalizeAndReplace(
        "UI_BattleEndSP_PlayerXPGained", "${XPValue}", LocalizationManager::FormatNumber(std::max(gained, 0))));
}

Routine BattleEndSP::HideLoadingScreen() {
    co_await WaitSeconds(kLoadingScreenDurationMS);
    // The wait gives control away, so the object is checked again before use; it may be gone by
    // the time the routine resumes.
    if (loadingScreen) {
        loadingScreen->SetActive(false);
    }
}

void BattleEndSP::OnReleasedToPool() {
    BattleEndConditionScreen::ClearLive(this);
    // The next load resets the handle to -1, so a sound still running here could no longer be
    // stopped afterwards.
    StopIncrementProgressSound();
    UIBattleEndSP::OnReleasedToPool();
    // The list is optional and its entries may be unset, hence the check on each one.
    for (const Ref<SceneObject>& object : onReleaseToPoolDisasble) {
        if (object) {
            object->SetActive(false);
        }
    }
}

void BattleEndSP::OnDestroy() {
    // `OnLoad` registered `this` as the live screen, so the registration is withdrawn on
    // destruction as well as on release.
    BattleEndConditionScreen::ClearLive(this);
    UIBattleEndSP::OnDestroy();
}

// The active state of the object is itself the flag. Switching `bonusReward` on or off therefore
// also changes which comic clips are played.
bool BattleEndSP::IsBonus() const {
    return bonusReward->ActiveSelf();
}

// Derives the visible parts from the label that `top` is on now, so a caller that changes page
// must start the clip first. It also runs in the middle of a page, for instance when the comic's
// rarity arrives, and each run ends the holding of presses.
void BattleEndSP::UpdatePage() {
    const std::string rarity = RarityLabel(comicRarity, comicBaseDataType, comicItemType, comicShardType);
    comicRarityIndicator->GotoAndPlayByLabel(rarity);
    for (const Ref<SimpleAnimator>& shard : topMinishard) {
        shard->GotoAndPlayByLabel(rarity);
    }
    for (const Ref<SimpleAnimator>& shard : topShard) {
        shard->GotoAndPlayByLabel(rarity);
    }
    const std::string& label = top->GetCurrentLabel();
    pvpTop->SetActive(label == "PVP");
    const bool comicVisible = IsComicLabel(label);
    btnComic->Object().SetActive(comicVisible);
    topBoostAward->SetActive(IsBoostLabel(label));
    // The panel shows only on the boost page and only while it is meant to be open; the slots and
    // the panel's close event handle the rest.
    infoBuyPanel->Object().SetActive(IsBoostLabel(label) && showingBoostinfoBuyPanel);
    topTeamUpAward->Object().SetActive(IsTeamUpLabel(label));
    const bool points = IsOneOf(label, {"RuckusPoints", "AnimInRuckusPoints"});
    topRuckusPointsWidget->SetActive(points);
    topRuckusBG->Object().SetActive(points);
    // `OnNextClicked` switches the claim and discard buttons off while a page changes; this and
    // the discard lines below switch them on again once the new page is in.
    btnClaimButton->SetInteractable(IsBoostLabel(label) || IsTeamUpLabel(label));
    const bool discard = IsTeamUpLabel(label) && showTeamUpDiscard;
    btnDiscardTeamUp->Object().SetActive(discard);
    btnDiscardTeamUp->SetInteractable(discard);
    if (comicVisible && showNewCoverFTUE) {
        // Cleared before the trigger, so that a later run on the same comic page does not start
        // the tutorial again.
        showNewCoverFTUE = false;
        UIManager::TriggerTransition(UITrigger::kShowNewCoverFTUE);
    }
    btnNext->SetInteractable(true);
    ShowPageActions();
    pageComingIn = false;
    if (nextWaiting) {
        // The held press is taken in a late update and not here, because this method has still to
        // update the tally and may itself be running inside an animation event of `top`.
        RunDelayed::OnLateUpdate({this, &BattleEndSP::TakeWaitingNext});
    }
    UpdateEventTally();
}

void BattleEndSP::TakeWaitingNext() {
    // The exchange uses up the press whatever happens, so if several runs of `UpdatePage` each
    // queued this call, only the first turns a page. A press is dropped if another page has begun
    // to come in meanwhile.
    if (std::exchange(nextWaiting, false) && !pageComingIn) {
        OnNextClicked();
    }
}

void BattleEndSP::OnAnimInComplete() {
    UpdatePage();
}

void BattleEndSP::OnComicDropVFX() {
    const Vec3 at = btnComic->GetTransform().Position();
    StartFx("onComicDropVFX", at.x, at.y);
}

void BattleEndSP::OnComicShatterVFX() {
    const Vec3 at = btnComic->GetTransform().Position();
    StartFx("onComicShatterVFX", at.x, at.y);
}

// A player touches a new comic to open it: the reveal that the first touch plays goes on forward by itself, rather
// than wait for a second touch on a comic that already looks open.
void BattleEndSP::OnComicRevealed() {
    if (std::exchange(openComicAfterReveal, false)) {
        top->GotoAndPlayByLabel("ComicForward");
    }
}

void BattleEndSP::OnComicButtonAnimOutComplete() {
    // Counts the comic that has just left. `Advance` skips its own increment on "Comic", so a
    // comic opened by touch is counted once.
    ++curComicReward;
    Advance();
}

// --- What the logic hands over ---

void BattleEndSP::SetDidGetComics(int count) {
    // A count of 2 allows comic pages while `curComicReward` is 0 or 1; a count of 0 turns them
    // off altogether.
    comicsToShow = count;
    showComic = count > 0;
}

void BattleEndSP::SetComicRarityAndFoilType(int rarity, std::string_view definitionType, std::string_view itemType,
                                            std::string_view shardType) {
    comicRarity = rarity;
    comicBaseDataType = definitionType;
    comicItemType = itemType;
    comicShardType = shardType;
    // Replays the rarity clips, since the indicator and shards were last set from the old values.
    UpdatePage();
}

void BattleEndSP::SetBonusReward(bool bonus) {
    // Has to be set before the comic page starts, because the clip is chosen through `IsBonus` at
    // that moment and is not changed afterwards.
    bonusReward->SetActive(bonus);
}

void BattleEndSP::ShowVipPurchaseReward() {
    vipPurchaseReward->SetActive(true);
}

void BattleEndSP::ShowBattleEndRewardComics() {
    top->GotoAndPlayByLabel(IsBonus() ? "BattleEndRewardBonus" : "BattleEndReward");
    UpdatePage();
}

// Chooses how the comic enters. Fast forward plays it straight away, a comic following one already
// opened comes in with the ordinary clip, and the first one gets the full reveal.
void BattleEndSP::SetShowOnlyNewComic(bool onlyNew, bool fastForward) {
    showOnlyNewComic = onlyNew;
    if (onlyNew) {
        topNewComic->SetActive(false);
        topBannerBG->SetActive(false);
    }
    if (fastForward || claimedInitialComic) {
        if (fastForward) {
            top->GotoAndPlayByLabel(IsBonus() ? "ComicForwardBonus" : "ComicForward");
        } else {
            top->GotoAndPlayByLabel(IsBonus() ? "AnimIn_ComicBonus" : "AnimIn_Comic");
        }
    } else {
        ShowBattleEndRewardComics();
    }
    UpdatePage();
}

// While the results wait for a recruited hero's celebration they are still drawn on top until it opens, but the flow
// has left their pages: a press would replay the comic, or turn a page, and send an "Advance" that the waiting state
// does not take. The celebration's end goes on with the results.
bool BattleEndSP::WaitsForCelebration() {
    return UIManager::IsInState(UIMachine::kGameScreens, "BattleEndSPUnlockNotification");
}

void BattleEndSP::OnComicClicked() {
    if (WaitsForCelebration()) {
        return;
    }
    // The first touch starts the reveal and notes that the comic should open by itself when the
    // reveal ends. A second touch during the reveal lands in the other branch and opens it at
    // once; touches on "Comic" or "ComicForward" do nothing.
    if (!claimedInitialComic) {
        top->GotoAndPlayByLabel(IsBonus() ? "BattleEndRewardBonus" : "BattleEndReward");
        claimedInitialComic = true;
        openComicAfterReveal = true;
    } else if (!IsOneOf(top->GetCurrentLabel(), {"Comic", "ComicForward"})) {
        // Cleared because the comic is opening now; `OnComicRevealed` must not start the same clip
        // a second time.
        openComicAfterReveal = false;
        top->GotoAndPlayByLabel("ComicForward");
    }
}

// --- The pages ---

bool BattleEndSP::ShowRuckusPointReward() {
    if (ruckusPointDelta <= 0) {
        return false;
    }
    const std::string text = ReplaceAll(LocalizationManager::Localize("UI_BattleEndSP_RuckusPointAward"),
                                        "${RuckusPoints}", LocalizationManager::FormatNumber(ruckusPointDelta));
    topRuckusPointsWidgetRuckusPointsRuckusPoints->SetText(text);
    topRuckusPointsWidgetRuckusPointsShadowRuckusPoints->SetText(text);
    // The costume id doubles as the clip label of the background.
    topRuckusBG->GotoAndPlayByLabel(ruckusCostumeID.empty() ? std::string("NoCostume") : ruckusCostumeID);
    topRuckusPointsWidget->SetActive(true);
    top->GotoAndPlayByLabel("AnimInRuckusPoints");
    // Zero marks the points as shown. `Advance` asks this method again when the page is left, and
    // it has to return false then for the chain to go on.
    ruckusPointDelta = 0;
    return true;
}

// Both levels are checked because `ShowPlayingWithRewards` reads the front of the list and the
// front of its inner list, which is undefined on an empty one.
bool BattleEndSP::CanShowPlayingWithRewards() const {
    return !playingWithRewards.empty() && !playingWithRewards.front().second.empty();
}

bool BattleEndSP::ShowPlayingWithRewards() {
    if (!CanShowPlayingWithRewards()) {
        return false;
    }
    const std::string category = playingWithRewards.front().first;
    // Plain `auto` makes copies here, and so does the category above. References would be left
    // dangling by the erase on the next line.
    const auto [instanceId, covers] = playingWithRewards.front().second.front();
    // Each call uses up one entry. With two entries waiting, leaving the first page makes
    // `AfterPoints` call again and show the second; the third call returns false.
    playingWithRewards.erase(playingWithRewards.begin());

    const std::optional<int64_t> instance = ParseInt64(instanceId);
    const PlayerData* player = CurrentPlayerOrNull();
    // An id that is not a number, a missing player or an unknown character all end in a null
    // `character`. The text and the picture are then hidden, but the page still shows its covers.
    const std::shared_ptr<CharacterProgressData> progress =
        instance && player ? player->GetCharacterProgressData(*instance) : nullptr;
    const CharacterBaseData* character = progress ? CharacterManager::GetCharacter(progress->GetIdentifier()) : nullptr;
    const bool known = character != nullptr;
    topPlayingWithRewardsDetailText->Object().SetActive(known);
    topPlayingWithRewardsDetailTextShadow->Object().SetActive(known);
    topPlayingWithRewardsPlayingWithRewardsCharImage->Object().SetActive(known);
    if (known) {
        const std::string name = LocalizationManager::Localize(character->GetName());
        const std::string subtitle = LocalizationManager::Localize(character->GetSubtitle());
        std::string text;
        // When the category is the character's own recruitment group, the text need not name it;
        // otherwise the category's readable name is filled in.
        if (character->GetCharacterRecruitmentGroup() == category) {
            text = LocalizationManager::Localize("UI_BattleEndSP_PlayingWithDetails");
        } else {
            text = LocalizationManager::LocalizeAndReplace("UI_BattleEndSP_PlayingWithDetailsCategory",
                                                           "${RewardCategory}",
                                                           CharacterManager::GetHumanReadableCategoryName(category));
        }
        text = LocalizationManager::Replace(LocalizationManager::Replace(text, "${RewardCharacterName}", name),
                                            "${RewardCharacterSubtitle}", subtitle);
        topPlayingWithRewardsDetailText->SetText(text);
        topPlayingWithRewardsDetailTextShadow->SetText(text);
        AssetReferenceLoader::SetSprite(*topPlayingWithRewardsPlayingWithRewardsCharImage,
                                        character->GetGameBoardPortraitFilePath(progress->GetCostumeID(), false).Get());
    }
    playingWithRewardsScrollingList->Restart(true);
    // A single cover is centred, and any other number uses the scrolling layout.
    topPlayingWithRewards->GotoAndPlayByLabel(covers.size() == 1 ? "Centered" : "Scrolled");
    for (const ComicCoverWidget::Configuration& cover : covers) {
        playingWithRewardsScrollingList->AddItem(Arg(cover), comicCoverWidgetTemplate.Get());
    }
    playingWithRewardsScrollingList->Refresh();
    top->GotoAndPlayByLabel("AnimInPlayingWithRewards");
    return true;
}

bool BattleEndSP::TryShowDifficultyAdjust() {
    if (!showDifficultyAdjust) {
        return false;
    }
    // The page shows first, so that the portraits can count their levels.
    top->GotoAndPlayByLabel("AnimIn_DifficultyAdjust");
    // The container's layout goes by the number of foes: three foes play "L3".
    enemyPortraitContainer->GotoAndPlayByLabel(fmt::format("L{}", difficultyAdjustEnemies.size()));
    // Stops at the shorter of the two lists, so foes beyond the last portrait are not drawn.
    for (size_t i = 0; i < difficultyAdjustEnemies.size() && i < enemyPortraits.size(); ++i) {
        const DifficultyAdjustEnemyInfo& info = difficultyAdjustEnemies[i];
        EnemyPortrait& portrait = *enemyPortraits[i];
        portrait.Reset();
        portrait.SetText(info.name);
        portrait.SetXPLevel(info.displayLevelBefore);
        portrait.SetRarityValue(info.rarityValue);
        portrait.SetSpecialEdition(info.specialEdition);
        portrait.SetChampion(info.champion);
        portrait.SetAscended(info.ascended);
        portrait.SetMissionBonusDisplay(!info.bonusFrameName.empty(), info.bonusFrameName);
        portrait.HideHealth();
        portrait.HideAbilityFlags();
        // Counts from the old level, which was set as the portrait's level above, up or down to
        // the new one.
        portrait.AnimateLevelCounter(info.displayLevelBefore, info.displayLevelAfter);
        portrait.SetSupportLevel(info.supportLevel);
        portrait.SetSupportRarity(info.supportRarityValue);
        if (i < enemyLevelDeltas.size() && enemyLevelDeltas[i]) {
            enemyLevelDeltas[i]->SetActive(false);
        }
    }
    // Used up like the points, so that `AfterDifficulty` moves on when this page is left.
    showDifficultyAdjust = false;
    return true;
}

bool BattleEndSP::ShowOrixReward() {
    if (pendingOrixReward <= 0) {
        return false;
    }
    topOrixAwardOrixTextLabel->SetText("+" + LocalizationManager::FormatNumber(pendingOrixReward));
    // One amount has two possible causes, and exactly one of the two captions is switched on.
    topOrixAwardCompletionText->SetActive(pendingOrixRewardIsMissionBonus);
    topOrixAwardBraveryBonus->SetActive(!pendingOrixRewardIsMissionBonus);
    top->GotoAndPlayByLabel("AnimIn_Orix");
    // The amount is already in the label, so it can be cleared; a zero keeps the page from opening
    // twice when a later step asks again.
    pendingOrixReward = 0;
    return true;
}

bool BattleEndSP::ShowBoostReward() {
    // `showBoost` says that there are boosts and `shownBoosts` that their page has had its turn;
    // both are needed because the first stays set.
    if (!showBoost || shownBoosts) {
        return false;
    }
    top->GotoAndPlayByLabel("AnimIn_Boost");
    shownBoosts = true;
    return true;
}

bool BattleEndSP::ShowTeamUpReward() {
    if (!showTeamUp || shownTeamUps) {
        return false;
    }
    top->GotoAndPlayByLabel("AnimIn_TeamUp");
    // `showTeamUp` is left set, because `OnDiscardTeamUpClicked` still needs it while the page is
    // open. This flag alone keeps the page from coming back.
    shownTeamUps = true;
    return true;
}

bool BattleEndSP::TryShowEventTally() {
    // Once `advancedToEventTally` is set the tally is not opened again, whichever step asks for
    // it.
    if (!showEventTally || advancedToEventTally) {
        return false;
    }
    AdvanceToEventTally();
    return true;
}

bool BattleEndSP::TryShowComics() {
    // With `comicsToShow` at 2, counts of 0 and 1 pass and show a comic, while a count of 2 fails
    // because 2 is less than 3.
    if (!showComic || comicsToShow < curComicReward + 1) {
        return false;
    }
    ShowNextComicReward();
    return true;
}

// Called when the rewards are all handed over; until then Next stays hidden. The conditions stop
// at the first page that opens, and after a retreat the tally is tried here already, ahead of
// boosts and team-ups.
void BattleEndSP::NotifyAllInfoInitialized() {
    nextShown = true;
    btnNext->Object().SetActive(true);
    // The foes' new levels come before the Orix, as after the points: once the Orix page has shown, nothing goes back
    // to them, and a first win would never show them.
    if (ShowRuckusPointReward() || ShowPlayingWithRewards() || TryShowDifficultyAdjust() || ShowOrixReward() ||
        (showRetreat && TryShowEventTally())) {
        return;
    }
    // None of the early pages had anything, so the chain goes on from the label `top` is on. From
    // "Empty" that is the whole chain from `AfterPoints` down.
    Advance();
}

void BattleEndSP::AdvanceTallyIfReached() {
    if (advancedToEventTally && !advancedBeyondEventTally) {
        // Set before the broadcast, so that a listener that leads back into `Advance` does not
        // send the event a second time. Bars that have begun to fill are cut short, since the
        // player is leaving the tally.
        advancedBeyondEventTally = true;
        UIManager::BroadcastEvent("SCRIPT_OnEventTallyReached");
        for (const std::unique_ptr<TallyContent>& bar : tallyContents) {
            if (bar->startedPlayedProgressAnim()) {
                bar->CancelAnimations();
            }
        }
    }
}

// Works from the label alone and keeps no page index. Next, the key bindings, the end of a comic's
// clip and `NotifyAllInfoInitialized` all come through here. A label that no branch knows, such as
// "Empty" or either points page, starts the chain at the top.
void BattleEndSP::Advance() {
    StopIncrementProgressSound();
    AdvanceTallyIfReached();
    const std::string label = top->GetCurrentLabel();
    if (IsTeamUpLabel(label)) {
        AfterTeamUp();
    } else if (label == "ComicForward") {
        // The comic's animation goes on into "Comic", which advances.
    } else if (IsOneOf(label, {"AnimIn_EventTally", "EventTally"})) {
        AfterTally();
    } else if (IsComicLabel(label)) {
        // A comic passed with Next counts as one that left forward, or its information would open again and again.
        if (label != "Comic") {
            ++curComicReward;
        }
        // The player has passed this comic, so a reveal that is still running must not open it at
        // its end.
        openComicAfterReveal = false;
        SendAdvance();
    } else if (IsBoostLabel(label)) {
        AfterBoosts();
    } else if (IsOneOf(label, {"AnimIn_DifficultyAdjust", "DifficultyAdjust"})) {
        AfterDifficulty();
    } else if (IsOneOf(label, {"AnimIn_Orix", "Orix"})) {
        AfterOrix();
    } else {
        AfterPoints();
    }
    ShowPageActions();
}

// On the boost page Claim takes the place of Next, and hides while the tutorial lies over it. On
// the other pages Next shows once the information is in; Claim stays active there, but
// `UpdatePage` lets it be pressed only on the boost and team-up pages.
void BattleEndSP::ShowPageActions() {
    const bool boosts = IsBoostLabel(top->GetCurrentLabel());
    btnClaimButton->Object().SetActive(!(boosts && boostAwardTutorial->ActiveSelf()));
    btnNext->Object().SetActive(nextShown && !boosts);
}

// A key and the end of a page's animation in the same moment would each go on: the second "Advance" would reach the
// screen after the results, which takes none.
void BattleEndSP::SendAdvance() {
    if (!UIManager::IsTriggerPending(UITrigger::kAdvance)) {
        UIManager::TriggerTransition(UITrigger::kAdvance);
    }
}

// Each step that has nothing to show falls through to the next within the same call. If only
// boosts were won, one press goes from here through `AfterDifficulty` and `AfterOrix` straight to
// "AnimIn_Boost".
void BattleEndSP::AfterPoints() {
    if (!ShowRuckusPointReward() && !ShowPlayingWithRewards()) {
        AfterDifficulty();
    }
}

void BattleEndSP::AfterDifficulty() {
    if (!TryShowDifficultyAdjust()) {
        AfterOrix();
    }
}

void BattleEndSP::AfterOrix() {
    // The order of the terms is the order of the pages. Evaluation stops at the first one that
    // returns true, so two pages cannot start in one step; the trigger is sent only when all five
    // decline.
    if (!ShowOrixReward() && !ShowBoostReward() && !ShowTeamUpReward() && !TryShowEventTally() && !TryShowComics()) {
        SendAdvance();
    }
}

// Asks once more for rewards that normally come before the boosts. Those already shown return
// false, so only one that is still waiting can open here.
void BattleEndSP::AfterBoosts() {
    if (!ShowRuckusPointReward() && !ShowPlayingWithRewards() && !ShowOrixReward() && !ShowTeamUpReward() &&
        !TryShowEventTally() && !TryShowComics()) {
        SendAdvance();
    }
}

// Boosts are not asked for any more, since their page comes before this one in the chain.
void BattleEndSP::AfterTeamUp() {
    if (!ShowOrixReward() && !TryShowEventTally() && !TryShowComics()) {
        SendAdvance();
    }
}

void BattleEndSP::AfterTally() {
    // A retreat can open the tally before the team-ups have had their turn, so they are tried
    // here. In the usual order `shownTeamUps` is already set and this goes on to the comics.
    if (!ShowTeamUpReward() && !TryShowComics()) {
        SendAdvance();
    }
}

// --- Controls ---

void BattleEndSP::OnNextClicked() {
    // An open boost panel takes the input first: turning the page beneath it would leave the
    // panel's flag set on another page.
    if (showingBoostinfoBuyPanel || WaitsForCelebration()) {
        return;
    }
    // The player's press is kept while the page that the last one brought comes in, and taken once it is in.
    if (pageComingIn) {
        // A single flag, so several presses during one animation turn only one more page.
        nextWaiting = true;
        return;
    }
    // Set before `Advance`, since the page that it starts clears the flag again through
    // `UpdatePage`.
    pageComingIn = true;
    btnClaimButton->SetInteractable(false);
    btnDiscardTeamUp->SetInteractable(false);
    Advance();
}

void BattleEndSP::OnDiscardTeamUpClicked() {
    if (showTeamUp) {
        AttemptDiscardTeamUp();
    }
}

void BattleEndSP::OnBoostInfoClicked(const std::string& id) {
    // An id that matches no slot falls back to the first one.
    size_t slot = 0;
    for (size_t i = 0; i < boostSlots.size(); ++i) {
        if (boostSlots[i]->id == id) {
            slot = i;
            break;
        }
    }
    const BoostSelectionWidget& widget = *boostSlots[slot];
    // Set before the panel opens, because `UpdatePage` and `OnBoostPanelClosed` hide the panel
    // whenever this flag is false.
    showingBoostinfoBuyPanel = true;
    BoostItem item;
    item.m_sID = widget.id;
    item.m_sName = widget.baseTitle();
    item.m_sSubtitle = widget.baseSubtitle();
    item.m_sDescription = widget.description();
    item.m_nCount = widget.GetCount();
    item.m_sChapterRestrictionDesc = widget.GetChapterRestrictionDesc();
    item.m_nPackCount = 1;
    // The icon's key is the shared prefix with the slot's number, so the slot at index 1 ends in
    // "1".
    item.m_sBitmapId = fmt::format("{}{}", ksBoostIconKey, slot);
    // The page hides the panel while it is shut; the slots show only on the boost page, where it may open.
    infoBuyPanel->Object().SetActive(true);
    infoBuyPanel->OpenForItem(item, false);
}

void BattleEndSP::OnBoostPanelClosed() {
    // The close event comes near the end of the closing clip. If another boost was picked
    // meanwhile, the flag is true again and the panel has to stay.
    if (!showingBoostinfoBuyPanel) {
        infoBuyPanel->Object().SetActive(false);
    }
}

// Fills the character panel from the data stored for the slot with this id, and shows it only once
// everything is set. An id that matches no slot does nothing.
void BattleEndSP::OnTeamUpInfoSelected(const std::string& id) {
    for (size_t slot = 0; slot < teamUpSlots.size(); ++slot) {
        if (teamUpSlots[slot]->id != id) {
            continue;
        }
        const TeamUpInfo& info = teamUpInfo[slot];
        CharacterInfoPanel& panel = *oCharacterInfoPanel;
        // There is just the one character to look at, so the buttons for stepping through others
        // are hidden.
        panel.SetNextCharacterButtonVisible(false);
        panel.SetPreviousCharacterButtonVisible(false);
        panel.SetCharacterName(info.charName);
        panel.SetIncarnation(info.charIncarnation);
        panel.SetLevel(info.characterLevel);
        panel.SetChampion(info.champion);
        panel.SetMissionBonusDisplay(false, "");
        panel.SetAbilityData({{CharacterInfoPanel::AbilityDisplayData{
            .name = info.abilityName,
            .colorFrame = KelmConstants::kColorFrameIndexAuxiliary,
            .desc = info.abilityDescription,
            .iconSymbol = std::string(ksTeamUpTileKey),
            .cost = std::to_string(info.abilityChargeCost),
            .ready = false,
        }}});
        panel.SetStatus(false, "", 0);
        panel.SetShowAuxiliaryCharacterDisplay(true);
        UpdateCharacterInfoPanelImageWithTeamUp(static_cast<int>(slot));
        panel.Show();
        return;
    }
}

void BattleEndSP::OnCharacterInfoPanelClose() {
    oCharacterInfoPanel->Hide();
}

void BattleEndSP::OnBoostTutorialDismissClicked() {
    boostAwardTutorial->SetActive(false);
    // The tutorial was keeping Claim hidden, so the buttons have to be worked out again now that
    // it is gone.
    ShowPageActions();
}

void BattleEndSP::OnTeamUpTutorialDismissClicked() {
    // Needs no refresh of the buttons, because `ShowPageActions` does not look at this tutorial.
    teamUpAwardTutorial->SetActive(false);
}

// Action and cancel both act on whatever lies on top: a comic still to be opened, then the
// character panel, then the boost panel, and only then the page itself. The last case calls
// `Advance` directly, so a key does not wait for an incoming page as a press of Next does.
void BattleEndSP::OnBindingDown(std::string_view binding) {
    UIBattleEndSP::OnBindingDown(binding);
    if ((binding != "UI.Action" && binding != "UI.Cancel") || WaitsForCelebration()) {
        return;
    }
    if (IsOneOf(top->GetCurrentLabel(),
                {"BattleEndReward", "BattleEndRewardBonus", "AnimIn_Comic", "AnimIn_ComicBonus"})) {
        OnComicClicked();
    } else if (oCharacterInfoPanel->IsVisible()) {
        oCharacterInfoPanel->Hide();
    } else if (showingBoostinfoBuyPanel && infoBuyPanel->Object().ActiveInHierarchy()) {
        infoBuyPanel->Dismiss();
        // Cleared as the closing starts, so that `OnBoostPanelClosed` hides the panel at the end
        // of it and Next works again.
        showingBoostinfoBuyPanel = false;
    } else {
        Advance();
    }
}

void BattleEndSP::StartIncrementProgressSound() {
    // A handle of 0 or more means that the sound is already running, so repeated calls do not
    // stack a second one on top.
    if (incrementSoundSfxId < 0) {
        incrementSoundSfxId = StartTrackedSoundEvent("onScoreProgressIncrementing");
    }
}

// May be called with nothing playing, as `Advance` does at each step; the handle then just stays
// at -1.
void BattleEndSP::StopIncrementProgressSound() {
    if (incrementSoundSfxId >= 0) {
        StopTrackedSoundEvent(incrementSoundSfxId);
    }
    incrementSoundSfxId = -1;
}

void BattleEndSP::PlayUnlockSound() {
    StartSoundEvent("onUnlock");
}

}  // namespace tsr
