/*
 * Drives a pooled reward popup through a single progression or ranking prize, listings of many
 * rewards, and the daily reward with its bar of days. An entry method picks the prize type, which
 * decides what is visible and which clip plays; texts, covers and rows are then filled in. Claim
 * input is held back while an out clip runs, and the end of that clip returns through
 * OnAnimationOutEnded. The prize type, the animatingOut flag and the pointer to the current
 * listing tie these steps together. OnLoad clears what the last showing left, so filling has to
 * come after it.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/audio/audio_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "save/game_state_data.h"
#include "screens/comics/comic_cover_parts.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/rewards/prize_rows.h"
#include "screens/rewards/ui_prize_notify_popup.h"

namespace tsr {

// A non-owning pointer to the popup that animated in last. AnimateIn sets it and OnReleasedToPool
// clears it, so code that reads it has to expect null between showings.
PrizeNotifyPopup* PrizeNotifyPopup::CurrentPrizePopup = nullptr;

TSR_TYPE(PrizeNotifyPopup::ClaimAllMovies) {
    TSR_FIELDS(claimAllTop, claimAllContainer);
}

TSR_TYPE(PrizeNotifyPopup::ResourceCounter) {
    TSR_FIELDS(obj, label);
}

TSR_TYPE(PrizeNotifyPopup, UIPrizeNotifyPopup) {
    // These clip names have to cover what AnimateIn and AnimateOut build at run time, an entry of
    // prizeTypes followed by AnimIn or AnimOut. A clip renamed here has to be renamed in
    // prizeTypes and in the two clip arrays below as well.
    TSR_FIELD(top).Clips(
        "DefaultAnimIn DefaultAnimOut GetDailyAnimIn GetDailyAnimOut DailyRewardAnimIn DailyRewardAnimOut "
        "ClaimAllAnimIn "
        "ClaimAllAnimOut ClaimAllEventAnimIn ClaimAllEventAnimOut ClaimAllPickAnimIn ClaimAllPickAnimOut");
    // The two frames are chosen by SetRemotePlayerDataInfo: PlayerAlliance when an alliance name
    // is given, PlayerOnly otherwise.
    TSR_FIELD(remotePlayerData).Clips("PlayerAlliance PlayerOnly");
    TSR_FIELD(bodyProgressionPvpScore).Clips("Score Wins");
    // Frame 2 is the alliance look and frame 1 the ordinary one; CommonStateInit picks between
    // them, and the claim-all listings go back to 1.
    TSR_FIELD(panelArt).Clips("1 2");
    TSR_FIELDS(btnClaim, btnClaimLeft, btnClaimRight, btnClose, btnRemotePlayerData, btnJoinAlliance, btnClaimText,
               btnClaimLeftText, btnClaimRightText, topHead, topSubHead, topBodyLeaderboard, topBodyProgression,
               topPanelArt, topHeadHead, topSubHeadSubHead, bodyProgression, bodyLeaderboard, allianceText,
               bodyProgressionBody, bodyLeaderboardBody, bodyProgressionPvpScorePVPRatingNumber,
               bodyProgressionPvpScoreResourceIcon, comicCover, remotePlayerDataPlayerNameTxtLabel,
               remotePlayerDataAllianceNameTxtLabel, remotePlayerDataAllianceNameTxt);
    TSR_FIELDS(claimAllMoviesPickOne, claimAllMoviesFriendGift, claimAllMoviesEvent, topClaimAllContent,
               topClaimAllEventContent, groupedRewardTemplate, selectableRewardTemplate, claimAllEventTitleMCTemplate,
               claimAllEventSubTitleMCTemplate, claimAllEventProgressHeaderMCTemplate, claimAllRewardTextMCTemplate,
               claimAllComicRewardsGroupingTemplate);
    TSR_FIELDS(topHeaderLongTerm, topSubheaderLongTerm, topSubheaderBG, topSubheadingToEarn, topPanelArtLongTerm,
               topPanelArtLongTermShieldIconPanel, topCrateAnimInFx, dailyRewardProgressionPanelProgressBar,
               dailyRewardProgressionPanelProgressBarDayCounters, dailyRewardProgressionPanelProgressBarProgressPip,
               dailyRewardProgressionPanelProgressBarComicProgress,
               dailyRewardProgressionPanelProgressBarResourceCountes, dailyRewardProgressionPanelDetailText,
               dailyRewardProgressionPanelLongTermBanner, dailyRewardProgressionPanelDetailTextLabel,
               mcProgressBarContainerElipsesLabel, mcProgressBarContainerDayCounter0Label, dailyRewardsComicCover,
               nextSupplyPanelComicBook2, nextSupplyPanelTodayComic, nextSupplyPanelNextComic, nextSupplyPanelBanner,
               nextSupplyPanelTodayComicTextLabel, nextSupplyPanelTodayComicTextShadowLabel, bannerBannerTextTextLabel,
               bannerBannerTextTextShadowLabel);
    TSR_FIELDS(topAllianceJoinPanel, allianceActivityPanel, allianceMembersListContainer,
               allianceActivityPanelAllianceBonuBonusValueLabel, allianceActivityPanelAllianceBonuBonusValueShadowLabel,
               allianceActivityPanelActivitySummaryTxtLabel, allianceActivityPanelActivitySummaryTxtShadowLabel,
               allianceMemeberListEntryTemplate);
    TSR_METHOD(OnClaimCenterClicked);
    TSR_METHOD(OnClaimLeftClicked);
    TSR_METHOD(OnClaimRightClicked);
    TSR_METHOD(OnCloseClicked);
    TSR_METHOD(OnClickedRemotePlayerData);
    TSR_METHOD(OnJoinAlliance);
}

namespace {

constexpr char kClaimToken[] = "UI_PrizeNotifyPopup_Claim_REFRESH";
constexpr const char* kAnimInClips[] = {"DefaultAnimIn",  "DailyRewardAnimIn",   "GetDailyAnimIn",
                                        "ClaimAllAnimIn", "ClaimAllEventAnimIn", "ClaimAllPickAnimIn"};
// RegisterClipEvents hooks the end of the showing to these clips. An out clip left off this list
// would play without reaching OnAnimationOutEnded, so animatingOut would stay set and a daily
// claim would not go through.
constexpr const char* kAnimOutClips[] = {"DefaultAnimOut",  "DailyRewardAnimOut",   "GetDailyAnimOut",
                                         "ClaimAllAnimOut", "ClaimAllEventAnimOut", "ClaimAllPickAnimOut"};

// Does nothing when there is no audio manager, so the popup can open and take input without sound.
void PlayPrizeSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

// This helper and Show below skip an unset reference, so a layout that lacks an optional label or
// object still works. Code that dereferences a member directly has no such tolerance.
void SetText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// An empty display name falls back to a token made from the id: the id "Gem" is looked up as
// "Gem_Name". A display name that is given is itself treated as a token and localized.
std::string ShownName(std::string_view id, std::string_view displayName) {
    return LocalizationManager::Localize(displayName.empty() ? std::string(id) + "_Name" : std::string(displayName));
}

}  // namespace

// --- Creation and loading ---

void PrizeNotifyPopup::OnCreate() {
    UIPrizeNotifyPopup::OnCreate();
    // Indexed by the numeric value of PrizeType, so the order here has to follow the enum. The
    // entry is the stem of a clip name: "GetDaily" gives "GetDailyAnimIn" and "GetDailyAnimOut".
    // Because the lookups use at(), a type without an entry throws instead of playing a wrong
    // clip.
    prizeTypes = {"Default", "GetDaily", "DailyReward", "ClaimAll", "ClaimAllEvent", "ClaimAllPick"};
    btnClaim->AddListener(Action(this, &PrizeNotifyPopup::OnClaimCenterClicked));
    btnClaimLeft->AddListener(Action(this, &PrizeNotifyPopup::OnClaimLeftClicked));
    btnClaimRight->AddListener(Action(this, &PrizeNotifyPopup::OnClaimRightClicked));
    btnRemotePlayerData->AddListener(Action(this, &PrizeNotifyPopup::OnClickedRemotePlayerData));
    btnJoinAlliance->AddListener(Action(this, &PrizeNotifyPopup::OnJoinAlliance));
    comicCover->AddOnSelectedCallback(Action(this, &PrizeNotifyPopup::ComicSelected));
    RegisterClipEvents();
    PlayPrizeSound(UIAudioData::SpecialType::Open);
}

// The clips' events hold no state of their own, and they fire whether or not anything is drawn.
void PrizeNotifyPopup::RegisterClipEvents() {
    const SimpleAnimator::EventCallback out{this, &PrizeNotifyPopup::OnAnimationOutEnded};
    for (const char* clip : kAnimOutClips) {
        // This method runs from both OnCreate and OnLoad. Taking the listener off before adding it
        // keeps one registration per clip; without that, a reused popup would handle the end of
        // one animation several times and could claim twice.
        top->RemoveEventListener(clip, out);
        top->AddAnimationEvent(clip, out, 0.9f);
    }
    for (const char* clip : kAnimInClips) {
        top->RemoveAllEventListeners(clip);
    }
}

void PrizeNotifyPopup::OnLoad() {
    RegisterClipEvents();
    // The view may have been released in the middle of an out animation. Left set, this flag would
    // make ClaimClicked and OnCloseClicked ignore input in the new showing.
    animatingOut = false;
    numComicsInCurrentGrouping = 0;
    currentComicGrouping.reset();
    isShowingDailyChoiceReward = false;
    hasSelectedReward = false;
    isBundleReward = false;
    // The centre button alone is the starting state; SetChoiceButtonVisibility brings in the side
    // buttons when a reward offers a choice.
    btnClaim->Object().SetActive(true);
    btnClaimLeft->Object().SetActive(false);
    btnClaimRight->Object().SetActive(false);
    Show(topSubheadingToEarn, false);
    Show(topSubheaderLongTerm, false);
    ResetRemotePlayerDataInfo();
    for (ComicCoverWidget* cover : {comicCover.Get(), dailyRewardsComicCover.Get()}) {
        cover->SetShowSelected(false);
        UIManager::RegisterTextureReplacement(nullptr, UIPrizeNotifyPopup::coverImageSymbol);
    }
    nextSupplyPanelComicBook2->SetShowSelected(false);
    Show(topAllianceJoinPanel, false);
    Show(allianceActivityPanel, false);
    Show(allianceText, false);
    // With None the heads, art, daily group and close button are all hidden, so nothing of the
    // former prize shows before AnimateIn names the new type.
    SetMCVisibility(PrizeType::None);
    HideAllDailyRewardResources();
    // A pooled view starts every showing afresh: no member rows, texts or choices of the last one.
    for (const Ref<AllianceMemberListEntry>& row : allianceMembers) {
        if (row) {
            Destroy(&row->Object());
        }
    }
    // The row objects were destroyed just above, so the references go too; otherwise
    // SetAllianceBonus would walk over dead rows.
    allianceMembers.clear();
    daysPlayed = 0;
    nextAwardDesc.clear();
    nextAwardBannerText.clear();
    for (ClaimAllMovies* movies : {&claimAllMoviesPickOne, &claimAllMoviesFriendGift, &claimAllMoviesEvent}) {
        movies->claimAllContainer->Restart();
    }
    // From here until InitializeClaimAllCommonElements picks a listing, AddClaimAllEntry drops
    // what it is given. Rows must therefore be added after one of the listing entry methods has
    // run.
    currentClaimAllMovies = nullptr;
    // The base class loads last, so whatever it does there meets a view that has already been
    // reset.
    UIPrizeNotifyPopup::OnLoad();
}

void PrizeNotifyPopup::OnReleasedToPool() {
    UIPrizeNotifyPopup::OnReleasedToPool();
    if (currentClaimAllMovies) {
        currentClaimAllMovies->claimAllContainer->Restart();
    }
    // Another popup may have animated in since and taken the pointer, so it is cleared only if it
    // still names this one.
    if (CurrentPrizePopup == this) {
        CurrentPrizePopup = nullptr;
    }
}

void PrizeNotifyPopup::OnBindingDown(std::string_view bindingName) {
    UIPrizeNotifyPopup::OnBindingDown(bindingName);
    // Action and cancel both mean claim here, since a reward is acknowledged rather than declined.
    // A choice reward is left out because a key cannot say which of the buttons is meant, and a
    // pick waits for AllowClaim. The sound plays even when the claim is refused.
    if (bindingName == KelmConstants::InputBinding::kAction || bindingName == KelmConstants::InputBinding::kCancel) {
        PlayPrizeSound(UIAudioData::SpecialType::Back);
        if (!isShowingDailyChoiceReward && AllowClaim()) {
            ClaimClicked();
        }
    }
}

// --- Animation and visibility ---

void PrizeNotifyPopup::AnimateIn(PrizeType type) {
    CurrentPrizePopup = this;
    prizeType = type;
    // Visibility comes before the clip, so the clip starts on the right set of parts. It also
    // reads hasNextDailyReward, which has to be up to date before a daily type is passed in.
    SetMCVisibility(type);
    if (type != PrizeType::None) {
        top->GotoAndPlayByLabel(prizeTypes.at(static_cast<size_t>(type)) + "AnimIn");
    }
    // AnimateOut switched these buttons off, and the same view can animate in again, as it does
    // when the daily claim is followed by the progress view. The pick rule below has to come after
    // this loop, or the loop would undo it.
    for (TSRButton* button : {btnClaim.Get(), btnClaimLeft.Get(), btnClaimRight.Get()}) {
        button->SetInteractable(true);
    }
    if (type == PrizeType::ClaimAllPick) {
        hasSelectedReward = false;
        // A bundle uses the pick layout but has nothing to choose, so its claim button stays live.
        // The flag is read here, which is why the bundle and pick entry methods set isBundleReward
        // before they call AnimateIn.
        if (!isBundleReward) {
            btnClaim->SetInteractable(false);
        }
    }
}

void PrizeNotifyPopup::AnimateOut() {
    // Set before the clip starts so that a second press during the animation is ignored by
    // ClaimClicked; OnAnimationOutEnded clears it.
    animatingOut = true;
    if (prizeType != PrizeType::None) {
        top->GotoAndPlayByLabel(prizeTypes.at(static_cast<size_t>(prizeType)) + "AnimOut");
    }
    for (TSRButton* button : {btnClaim.Get(), btnClaimLeft.Get(), btnClaimRight.Get()}) {
        button->SetInteractable(false);
    }
}

void PrizeNotifyPopup::SetLongTermGroupVisible(bool visible) {
    for (const Ref<SceneObject>& object : {topHeaderLongTerm, topSubheaderBG, dailyRewardProgressionPanelLongTermBanner,
                                           nextSupplyPanelTodayComic, topPanelArtLongTerm}) {
        Show(object, visible);
    }
    // The next reward's card and words stand only when a milestone comes within the bar: else they would show empty.
    const bool next = visible && hasNextDailyReward;
    for (const Ref<SceneObject>& object :
         {dailyRewardProgressionPanelDetailText, nextSupplyPanelNextComic, nextSupplyPanelBanner}) {
        Show(object, next);
    }
    // This can hide the subheader or keep it, but not bring it up: it stays on only if it was on
    // already. ShowDailyRewardProgression switches it on itself, after its AnimateIn has passed
    // through here.
    Show(topSubheaderLongTerm, visible && topSubheaderLongTerm->ActiveSelf());
    dailyRewardProgressionPanelProgressBar->Object().SetActive(visible);
    nextSupplyPanelComicBook2->Object().SetActive(next);
}

// Sets the visible parts from the type alone, apart from the daily group, which also depends on
// hasNextDailyReward. Because AnimateIn calls it, anything a caller shows or hides beforehand
// among these parts is overwritten; changes of its own belong after AnimateIn.
void PrizeNotifyPopup::SetMCVisibility(PrizeType type) {
    using enum PrizeType;
    const bool head = type == Default || type == ClaimAllFriendGift || type == ClaimAllPick;
    const bool art = type == Default || type == ClaimAllFriendGift || type == ClaimAllEvent || type == ClaimAllPick;
    Show(topHead, head);
    Show(topSubHead, type == ClaimAllFriendGift);
    Show(topBodyLeaderboard, type == Default);
    Show(topBodyProgression, type == Default);
    Show(topPanelArt, art);
    // The row that holds the single reward's art and texts would still take a gap above the daily window when empty.
    if (Transform* single = GetTransform().FindDescendant("single")) {
        single->Object().SetActive(art || type == Default);
    }
    SetLongTermGroupVisible(type == GetDailyReward || type == DisplayNextDailyReward);
    // The alliance panels belong to the claiming step, where SetIsInAlliance shows them. They are
    // turned off when the same view moves on to the progress step.
    if (type == DisplayNextDailyReward) {
        Show(topAllianceJoinPanel, false);
        Show(allianceActivityPanel, false);
    }
    Show(topPanelArtLongTermShieldIconPanel, false);
    // Closing without claiming is offered for the pick layout alone, and OnCloseClicked checks the
    // same type.
    btnClose->Object().SetActive(type == ClaimAllPick);
}

void PrizeNotifyPopup::OnAnimationOutEnded() {
    // Cleared before the calls below, so that anything they start, such as a new AnimateIn on this
    // view, is not taken for part of the old exit.
    animatingOut = false;
    // The daily reward is claimed at this point, because ClaimClicked played its exit first so
    // that the crate could open. Other types have no claim left to make here, so the end of their
    // clip finishes the popup.
    if (prizeType == PrizeType::GetDailyReward) {
        ClaimReward();
    } else {
        OnAnimOutComplete();
    }
}

// --- The single reward ---

void PrizeNotifyPopup::SetAllClaimLabels(std::string_view text) {
    for (const Ref<engine::Label>& label : {btnClaimText, btnClaimLeftText, btnClaimRightText}) {
        SetText(label, text);
    }
}

void PrizeNotifyPopup::SetRewardInfoForProgressionReward(int threshold, std::shared_ptr<ComicWidgetSmallConfig> config,
                                                         bool allianceReward, bool scoreReward) {
    AnimateIn(PrizeType::Default);
    SetText(topHeadHead, LocalizationManager::Localize("UI_PrizeNotifyPopup_Title_REFRESH"));
    Show(bodyProgression, true);
    SetText(bodyProgressionBody, LocalizationManager::Localize("UI_PrizeNotifyPopup_YouveReached_REFRESH"));
    if (scoreReward) {
        // The threshold reads either as a score, shown as a bare number, or as a count of wins,
        // shown in a sentence. A threshold of 1 takes the singular text; 5 goes into the plural
        // text in place of ${Wins}.
        bodyProgressionPvpScore->GotoAndStopByLabel("Score");
        SetText(bodyProgressionPvpScorePVPRatingNumber, LocalizationManager::FormatNumber(threshold));
    } else {
        bodyProgressionPvpScore->GotoAndStopByLabel("Wins");
        SetText(bodyProgressionPvpScorePVPRatingNumber,
                threshold == 1 ? LocalizationManager::Localize("UI_PrizeNotify_WinProgression_Singular_REFRESH")
                               : LocalizationManager::LocalizeAndReplaceNumber("UI_PrizeNotify_WinProgression_REFRESH",
                                                                               "${Wins}", threshold));
    }
    Show(bodyLeaderboard, false);
    CommonStateInit(*comicCover, config, allianceReward, "MediumNoProgress", true, true);
    SetAllClaimLabels(LocalizationManager::Localize(kClaimToken));
}

void PrizeNotifyPopup::SetRewardInfoForRankingReward(std::string_view description,
                                                     std::shared_ptr<ComicWidgetSmallConfig> config,
                                                     bool allianceReward, bool choiceReward,
                                                     const std::vector<std::string>& ids,
                                                     const std::vector<std::string>& displayNames) {
    AnimateIn(PrizeType::Default);
    SetText(topHeadHead, LocalizationManager::Localize("UI_PrizeNotifyPopup_Title_REFRESH"));
    Show(bodyProgression, false);
    Show(bodyLeaderboard, true);
    SetText(bodyLeaderboardBody, LocalizationManager::LocalizeAndReplace("UI_PrizeNotifyPopup_RewardDescriptionWrapper",
                                                                         "${Description}", description));
    // With a choice the cover is not tappable, as it stands for several rewards at once while
    // ComicSelected previews just the first id.
    CommonStateInit(*comicCover, config, allianceReward, "MediumNoProgress", true, !choiceReward);
    if (!choiceReward) {
        isShowingDailyChoiceReward = false;
        SetText(btnClaimText, LocalizationManager::Localize(kClaimToken));
        return;
    }
    isShowingDailyChoiceReward = true;
    // The names may be fewer than the ids. A missing entry becomes an empty view instead of a read
    // past the end.
    const auto at = [](const std::vector<std::string>& list, size_t i) {
        return i < list.size() ? std::string_view(list[i]) : std::string_view();
    };
    // The count follows the ids and is capped at the three buttons there are: five ids still give
    // 3, and the fourth and fifth are not offered.
    SetChoiceButtonVisibility(static_cast<int>(std::min<size_t>(ids.size(), 3)), at(ids, 0), at(displayNames, 0),
                              at(ids, 1), at(displayNames, 1), at(ids, 2), at(displayNames, 2));
}

// Lays the choices out from left to right. For names A, B, C the left button shows A, the centre B
// and the right C; for A, B the centre is hidden and the sides show A and B. A single choice takes
// the centre, labelled from its id rather than its name. With any other count the buttons stay as
// they were.
void PrizeNotifyPopup::SetChoiceButtonVisibility(int numChoices, std::string_view id0, std::string_view name0,
                                                 std::string_view /*id1*/, std::string_view name1,
                                                 std::string_view /*id2*/, std::string_view name2) {
    if (numChoices == 3) {
        SetText(btnClaimText, LocalizationManager::Localize(name1));
        SetText(btnClaimLeftText, LocalizationManager::Localize(name0));
        SetText(btnClaimRightText, LocalizationManager::Localize(name2));
        btnClaim->Object().SetActive(true);
        btnClaimLeft->Object().SetActive(true);
        btnClaimRight->Object().SetActive(true);
    } else if (numChoices == 2) {
        SetText(btnClaimLeftText, LocalizationManager::Localize(name0));
        SetText(btnClaimRightText, LocalizationManager::Localize(name1));
        btnClaim->Object().SetActive(false);
        btnClaimLeft->Object().SetActive(true);
        btnClaimRight->Object().SetActive(true);
    } else if (numChoices == 1) {
        SetText(btnClaimText, ShownName(id0, {}));
        btnClaim->Object().SetActive(true);
        btnClaimLeft->Object().SetActive(false);
        btnClaimRight->Object().SetActive(false);
    }
}

void PrizeNotifyPopup::CommonStateInit(ComicCoverWidget& cover, const std::shared_ptr<ComicWidgetSmallConfig>& config,
                                       bool allianceReward, std::string_view shardFrame, bool asIcon, bool tappable) {
    // Shared by the single prize and today's daily cover, so it also puts away the claim-all
    // contents, which might otherwise remain from a listing.
    Show(allianceText, allianceReward);
    panelArt->GotoAndStopByLabel(allianceReward ? "2" : "1");
    Show(topClaimAllContent, false);
    Show(topClaimAllEventContent, false);
    SetComicInfo(cover, config, shardFrame, asIcon, tappable);
}

void PrizeNotifyPopup::SetComicInfo(ComicCoverWidget& cover, const std::shared_ptr<ComicWidgetSmallConfig>& config,
                                    std::string_view shardFrame, bool asIcon, bool tappable) {
    // Without a config the cover falls back to its unknown face and nothing else is configured, so
    // callers may pass null.
    if (!config) {
        cover.SetCoverType(CoverType::Unknown);
        return;
    }
    ComicCoverWidget::Configuration look(config);
    look.shardFrame = shardFrame;
    look.showAbilityNumber = false;
    look.showEarnedUI = true;
    look.displayCurrencyAsIcon = asIcon;
    look.displayItemAsIcon = asIcon;
    look.nameVisible = false;
    // Callers say whether the cover can be tapped; the configuration holds the opposite, hence the
    // negation.
    look.disableButton = !tappable;
    cover.Configure(look);
}

void PrizeNotifyPopup::ComicSelected() {
    // Calling front() on an empty vector is undefined behaviour, so a reward without ids ignores
    // the tap.
    if (Reward().rewardIDs.empty()) {
        return;
    }
    UIMovieHelpers::TryShowPreviewForPurchasableComic(Reward().rewardIDs.front());
}

void PrizeNotifyPopup::SetHeadingText(std::string_view text) {
    SetText(topHeadHead,
            LocalizationManager::LocalizeAndReplace("UI_PrizeNotifyPopup_HeadingTextWrapper", "${HeadingText}", text));
}

void PrizeNotifyPopup::SetClaimButtonText(std::string_view text) {
    SetAllClaimLabels(
        LocalizationManager::LocalizeAndReplace("UI_PrizeNotifyPopup_ClaimButtonTextWrapper", "${Text}", text));
}

void PrizeNotifyPopup::SetRemotePlayerDataInfo(std::string_view guid, std::string_view playerName,
                                               std::string_view allianceName, std::string_view /*allianceGuid*/,
                                               AllianceRole /*role*/) {
    remotePlayerDataGuid = guid;
    remotePlayerDataPlayerName = playerName;
    // The guid and the name are needed together, as the button opens a player by both. If either
    // is empty, the reset also clears the fields stored just above, so OnClickedRemotePlayerData
    // has nothing to open.
    if (guid.empty() || playerName.empty()) {
        ResetRemotePlayerDataInfo();
        return;
    }
    remotePlayerData->Object().SetActive(true);
    SetText(remotePlayerDataPlayerNameTxtLabel, playerName);
    if (!allianceName.empty()) {
        remotePlayerData->GotoAndStopByLabel("PlayerAlliance");
        Show(remotePlayerDataAllianceNameTxt, true);
        SetText(remotePlayerDataAllianceNameTxtLabel, allianceName);
    } else {
        remotePlayerData->GotoAndStopByLabel("PlayerOnly");
        Show(remotePlayerDataAllianceNameTxt, false);
    }
}

void PrizeNotifyPopup::ResetRemotePlayerDataInfo() {
    remotePlayerDataGuid.clear();
    remotePlayerDataPlayerName.clear();
    remotePlayerData->Object().SetActive(false);
}

void PrizeNotifyPopup::SetLeaderboardInfo(std::string_view /*leaderboardType*/) {
    Show(bodyProgressionPvpScoreResourceIcon, true);
}

void PrizeNotifyPopup::SetLocalPlayerDataInfo(std::string_view playerName) {
    localPlayerDataPlayerName = playerName;
}

// --- Buttons ---

void PrizeNotifyPopup::OnClaimCenterClicked() {
    ClaimRewardCenter();
}

void PrizeNotifyPopup::OnClaimLeftClicked() {
    ClaimRewardLeft();
}

void PrizeNotifyPopup::OnClaimRightClicked() {
    ClaimRewardRight();
}

void PrizeNotifyPopup::OnCloseClicked() {
    if (prizeType != PrizeType::ClaimAllPick || animatingOut) {
        return;
    }
    // The flag is raised before the transition, so that whatever runs during it already sees the
    // pick as put aside and not claimed.
    Deref(GameStateData::GetInstance()).minimizedPickPopup = true;
    UIManager::TriggerTransition(ksDone);
}

void PrizeNotifyPopup::OnClickedRemotePlayerData() {
    if (!remotePlayerDataGuid.empty() && !remotePlayerDataPlayerName.empty()) {
        UIMovieHelpers::ShowRemotePlayerData(remotePlayerDataGuid, remotePlayerDataPlayerName);
    }
}

void PrizeNotifyPopup::OnJoinAlliance() {
    UIMovieHelpers::ShowAllianceView();
}

bool PrizeNotifyPopup::AllowClaim() const {
    // A pick needs a selected reward first; other types, and a bundle shown in the pick layout,
    // can be claimed at once.
    return isBundleReward || prizeType != PrizeType::ClaimAllPick || hasSelectedReward;
}

// The crate stands where it stays only once the whole popup is filled and laid out: its sparks start then, about it,
// rather than over the bar of days below it.
void PrizeNotifyPopup::Update() {
    // The exchange clears the request whatever the outcome, so the sparks start at most once per
    // request, and one that falls during an exit is dropped rather than postponed. The layout is
    // rebuilt first because the crate's position is read straight after it.
    if (std::exchange(chestSparksDue, false) && !animatingOut) {
        engine::CanvasSystem::RebuildLayout(GetTransform());
        const Vec3 at = topCrateAnimInFx->GetTransform().Position();
        StartNamedFx("ChestEffect", "ChestEffect", at.x, at.y);
    }
}

void PrizeNotifyPopup::ClaimClicked() {
    if (animatingOut) {
        return;
    }
    if (prizeType == PrizeType::GetDailyReward) {
        // The idle sparks stop before the opening effect starts at the crate's present position.
        // The claim itself is not made here: AnimateOut leads to OnAnimationOutEnded, which makes
        // it.
        StopNamedFx("ChestEffect");
        const Vec3 at = topCrateAnimInFx->GetTransform().Position();
        StartNamedFx("ChestOpenEffect", "ChestOpenEffect", at.x, at.y);
        AnimateOut();
        return;
    }
    ClaimReward();
}

// --- The claim-all listings ---

void PrizeNotifyPopup::AddClaimAllEntry(Arg data, const Ref<ScrollableElement>& rowTemplate) {
    if (currentClaimAllMovies) {
        currentClaimAllMovies->claimAllContainer->AddItem(std::move(data), rowTemplate.Get());
    }
}

std::vector<Arg> PrizeNotifyPopup::ClaimAllEntries() const {
    std::vector<Arg> entries;
    if (currentClaimAllMovies) {
        const ReRecycleScrollingList& list = *currentClaimAllMovies->claimAllContainer;
        for (int i = 0; i < list.Count(); ++i) {
            // The data is copied out in list order, but grouped comics are held by shared pointer,
            // so those entries still refer to the same grouping as the row.
            entries.push_back(list.GetEntity(i)->data);
        }
    }
    return entries;
}

void PrizeNotifyPopup::InitializeClaimAllCommonElements(PrizeType type) {
    // A pointer to one of this object's own members, so there is nothing to free. Any type other
    // than pick or event falls to the friend gift listing, and a bundle arrives here as a pick.
    currentClaimAllMovies = type == PrizeType::ClaimAllPick    ? &claimAllMoviesPickOne
                            : type == PrizeType::ClaimAllEvent ? &claimAllMoviesEvent
                                                               : &claimAllMoviesFriendGift;
    for (ClaimAllMovies* movies : {&claimAllMoviesPickOne, &claimAllMoviesFriendGift, &claimAllMoviesEvent}) {
        Show(movies->claimAllTop, movies == currentClaimAllMovies);
    }
    Show(topClaimAllContent, type != PrizeType::ClaimAllEvent);
    Show(topClaimAllEventContent, type == PrizeType::ClaimAllEvent);
    SelectableReward::StartNewList();
    ClearGroupedClaimAllPrizeInfo();
    panelArt->GotoAndStopByLabel("1");
    // The listings configure no cover of their own: the frame would stand empty above the list.
    Show(topPanelArt, false);
    Show(bodyProgression, false);
    Show(bodyLeaderboard, false);
    SetText(bodyLeaderboardBody, "");
    Show(allianceText, false);
    SetAllClaimLabels(LocalizationManager::Localize(kClaimToken));
    ResetRemotePlayerDataInfo();
}

void PrizeNotifyPopup::ClearGroupedClaimAllPrizeInfo() {
    if (currentClaimAllMovies) {
        currentClaimAllMovies->claimAllContainer->Restart();
    }
    // The count and the grouping are dropped together with the rows. Otherwise the next comic
    // would join a grouping whose row is no longer in the list, and would not be seen.
    numComicsInCurrentGrouping = 0;
    currentComicGrouping.reset();
}

void PrizeNotifyPopup::GroupedClaimAllRewardsUpdated(std::string_view heading, std::string_view subheading) {
    SetText(topHeadHead, LocalizationManager::LocalizeAndReplace("UI_PrizeNotifyPopup_ClaimAllHeadingTextWrapper",
                                                                 "${HeadingText}", heading));
    SetText(topSubHeadSubHead,
            LocalizationManager::LocalizeAndReplace("UI_PrizeNotifyPopup_ClaimAllSubHeadingTextWrapper",
                                                    "${SubHeadingText}", subheading));
}

void PrizeNotifyPopup::AddGroupedClaimAllRewardInfoForFriendGift(std::shared_ptr<ComicWidgetSmallConfig> config,
                                                                 std::string_view gifterName,
                                                                 std::string_view gifterGuid) {
    AddClaimAllEntry(RewardData{std::move(config), std::string(gifterName), std::string(gifterGuid)},
                     groupedRewardTemplate);
}

void PrizeNotifyPopup::AddGroupedClaimAllRewardInfoForRetroactiveChampionReward(
    std::shared_ptr<ComicWidgetSmallConfig> config) {
    // Here the row receives the bare config, while the friend gift and season pass rows wrap
    // theirs in RewardData. Both kinds go to groupedRewardTemplate, so a change to that row has to
    // keep accepting both.
    AddClaimAllEntry(std::move(config), groupedRewardTemplate);
}

void PrizeNotifyPopup::AddGroupedClaimAllRewardInfoForSeasonPassReward(std::shared_ptr<ComicWidgetSmallConfig> config) {
    AddClaimAllEntry(RewardData{std::move(config), {}, {}}, groupedRewardTemplate);
}

void PrizeNotifyPopup::AddGroupedClaimAllRewardTitleForEventReward(std::string_view leaderboardName) {
    // A title ends the current row of comics. With the count at 0 the next comic opens a new row
    // below this entry instead of joining the one above it; the subtitle, threshold and
    // description methods do the same.
    numComicsInCurrentGrouping = 0;
    AddClaimAllEntry(std::string(leaderboardName), claimAllEventTitleMCTemplate);
}

void PrizeNotifyPopup::AddGroupedClaimAllRewardSubTitleForEventReward(std::string_view text) {
    numComicsInCurrentGrouping = 0;
    AddClaimAllEntry(std::string(text), claimAllEventSubTitleMCTemplate);
}

void PrizeNotifyPopup::AddGroupedClaimAllRewardThresholdForEventReward(int threshold, std::string_view iconType,
                                                                       bool isScore) {
    numComicsInCurrentGrouping = 0;
    AddClaimAllEntry(ClaimAllEventProgressHeaderData{threshold, std::string(iconType), isScore},
                     claimAllEventProgressHeaderMCTemplate);
}

void PrizeNotifyPopup::AddGroupedClaimAllRewardDescriptionForEventReward(std::string_view text) {
    numComicsInCurrentGrouping = 0;
    AddClaimAllEntry(std::string(text), claimAllRewardTextMCTemplate);
}

void PrizeNotifyPopup::AddGroupedClaimAllRewardDescriptionForSinglePlayerScoreTarget(int round) {
    AddGroupedClaimAllRewardDescriptionForEventReward(LocalizationManager::LocalizeAndReplaceNumber(
        "UI_PrizeNotifyPopup_SinglePlayerScoreTarget", "${Round}", round + 1));
}

// Packs consecutive comics into rows of up to four. With six comics the first opens a row and sets
// the count to 1, the next three join it and bring the count to 4, the fifth finds the row full
// and opens another, and the sixth joins that: rows of four and two.
void PrizeNotifyPopup::AddComicToCurrentGrouping(std::shared_ptr<ComicWidgetSmallConfig> config) {
    if (numComicsInCurrentGrouping >= 1 && numComicsInCurrentGrouping <= 3 && currentComicGrouping) {
        // The list entry holds the same shared grouping, so the comic reaches the row without a
        // new entry. The list cannot notice that by itself, which is why its layout is marked
        // dirty below.
        currentComicGrouping->configs.push_back(std::move(config));
        currentComicGrouping->slot = static_cast<int>(currentComicGrouping->configs.size());
        ++numComicsInCurrentGrouping;
        if (currentClaimAllMovies) {
            currentClaimAllMovies->claimAllContainer->SetLayoutDirty();
        }
        return;
    }
    currentComicGrouping = std::make_shared<ClaimAllComicRewardGroupingData>();
    currentComicGrouping->configs.push_back(std::move(config));
    currentComicGrouping->slot = 1;
    numComicsInCurrentGrouping = 1;
    AddClaimAllEntry(currentComicGrouping, claimAllComicRewardsGroupingTemplate);
}

void PrizeNotifyPopup::AddGroupedClaimAllRewardInfoForEventReward(std::shared_ptr<ComicWidgetSmallConfig> config) {
    AddComicToCurrentGrouping(std::move(config));
}

void PrizeNotifyPopup::AddPickRewardInfo(std::shared_ptr<ComicWidgetSmallConfig> config) {
    if (isBundleReward) {
        AddClaimAllEntry(RewardData{std::move(config), {}, {}}, groupedRewardTemplate);
        return;
    }
    // The index is taken before the row is added, so the first reward gets 0, the next 1, and so
    // on in the order of adding.
    const int index = currentClaimAllMovies ? currentClaimAllMovies->claimAllContainer->Count() : 0;
    AddClaimAllEntry(SelectableReward::Data{RewardData{std::move(config), {}, {}}, index}, selectableRewardTemplate);
}

void PrizeNotifyPopup::NotifyPickRewardSelected() {
    // AllowClaim reads this flag and the button follows its own state, so both have to change: the
    // flag lets the key binding through and the button accepts presses again.
    hasSelectedReward = true;
    btnClaim->SetInteractable(true);
    SetText(btnClaimText, LocalizationManager::Localize("UI_PrizeNotifyPopup_Claim"));
}

void PrizeNotifyPopup::InitRewardInfoForClaimAllFriendGiftRewardsListing() {
    AnimateIn(PrizeType::ClaimAllFriendGift);
    InitializeClaimAllCommonElements(PrizeType::ClaimAllFriendGift);
}

// Sizes the event listing's room to its rows, so it has to be called after they are added. An
// empty list leaves the room as it was.
void PrizeNotifyPopup::FitClaimAllEventRoomToRows() {
    ReRecycleScrollingList& list = *claimAllMoviesEvent.claimAllContainer;
    if (list.Count() == 0) {
        return;
    }
    // The rows flow across the list's width, which the window's layout gives: settle it before measuring them.
    engine::CanvasSystem::UpdateLayout();
    list.RecalculateLayout();
    float bottom = 0;
    for (int i = 0; i < list.Count(); ++i) {
        // Rows flow side by side, so the last one need not reach lowest and the maximum over all
        // of them is taken. With bottoms at 100, 140 and 120 and a bottom padding of 10, the
        // preferred height is 150.
        bottom = std::max(bottom, list.PositionAt(i).Max().y);
    }
    // The template's height stands as the room's maximum, so a long listing keeps to it and scrolls.
    topClaimAllEventContent->GetOrAddComponent<engine::LayoutElement>().SetPreferredSize(
        {0, bottom + static_cast<float>(list.padding.bottom)});
}

void PrizeNotifyPopup::InitRewardInfoForClaimAllEventRewardsRewardsListing() {
    AnimateIn(PrizeType::ClaimAllEvent);
    InitializeClaimAllCommonElements(PrizeType::ClaimAllEvent);
}

void PrizeNotifyPopup::InitRewardInfoForClaimAllPickRewardsListing() {
    isBundleReward = false;
    AnimateIn(PrizeType::ClaimAllPick);
    InitializeClaimAllCommonElements(PrizeType::ClaimAllPick);
}

void PrizeNotifyPopup::InitRewardInfoForClaimAllBundleRewardsListing() {
    isBundleReward = true;
    AnimateIn(PrizeType::ClaimAllPick);
    InitializeClaimAllCommonElements(PrizeType::ClaimAllPick);
}

// --- The daily reward panel ---

void PrizeNotifyPopup::ShowDailyRewardProgression(bool received) {
    AnimateIn(PrizeType::DisplayNextDailyReward);
    // The days are left by the centre button alone, also after a choice was claimed with the others.
    isShowingDailyChoiceReward = false;
    btnClaim->Object().SetActive(true);
    btnClaimLeft->Object().SetActive(false);
    btnClaimRight->Object().SetActive(false);
    Show(topSubheadingToEarn, !received);
    Show(topSubheaderLongTerm, received);
    SetAllClaimLabels(LocalizationManager::Localize("UI_UnlockNotification_Continue_REFRESH"));
    // Back from a claim, today's cover and its day show it earned.
    dailyRewardsComicCover->SetShowEarned(received);
    if (received) {
        // A day before the bar gives a negative slot, which at() would reject as a huge index
        // after the cast, so it is skipped.
        if (const int slot = FindDailyRewardIndexFromDay(daysPlayed); slot >= 0) {
            dailyRewardProgressionPanelProgressBarProgressPip.at(static_cast<size_t>(slot))
                ->GotoAndStopByLabel("earned");
        }
    }
}

void PrizeNotifyPopup::InitDailyRewardData(int days, bool received, int firstDay, int lastDay,
                                           std::shared_ptr<ComicWidgetSmallConfig> config, bool isChoice,
                                           const std::vector<std::string>& ids,
                                           const std::vector<std::string>& displayNames) {
    daysPlayed = days;
    firstDayInProgressBar = firstDay;
    // Cleared before AnimateIn, which reads it to decide on the next reward's card.
    // SetDailyRewardInfo sets it again if a next reward falls within the bar.
    hasNextDailyReward = false;
    // When the progress view is already up, the data is refilled in place without switching back
    // to the claiming look or asking for the crate's sparks.
    if (prizeType != PrizeType::DisplayNextDailyReward) {
        AnimateIn(PrizeType::GetDailyReward);
        chestSparksDue = true;
        SetAllClaimLabels(LocalizationManager::Localize(kClaimToken));
    }
    if (!config || config->name.empty()) {
        dailyRewardsComicCover->SetCoverType(CoverType::Unknown);
    } else {
        // A currency or an item has no cover art of its own: the cover shows its icon instead of an empty face.
        CommonStateInit(*dailyRewardsComicCover, config, false, "Medium", true, false);
    }
    // The frame is named by the days passed since the bar's first day: day 9 in a bar that starts
    // at day 7 selects "set2".
    dailyRewardProgressionPanelProgressBar->GotoAndStopByLabel("set" + std::to_string(days - firstDay));
    for (int i = 0; i < numberOfDaysInProgressBar; ++i) {
        const size_t slot = static_cast<size_t>(i);
        // Slots 0 to 5 hold consecutive days, and a later slot holds the last day, however far off
        // it is. A bar from day 1 to day 10 counts 1 to 6 and then 10.
        const int day = i <= 5 ? firstDay + i : lastDay;
        SetText(dailyRewardProgressionPanelProgressBarDayCounters.at(slot), LocalizationManager::FormatNumber(day));
        // Days before today are earned, and today is earned once its reward is received. With a
        // first day of 1 and today 3, slots 0 and 1 are earned, while slot 2 waits for the claim.
        if (firstDay + i < days || (firstDay + i == days && received)) {
            dailyRewardProgressionPanelProgressBarProgressPip.at(slot)->GotoAndStopByLabel("earned");
        } else {
            dailyRewardProgressionPanelProgressBarProgressPip.at(slot)->GotoAndStopByLabel("unearned");
        }
        ComicCoverWidget& cover = *dailyRewardProgressionPanelProgressBarComicProgress.at(slot);
        // Covers start hidden, and SetDailyRewardInfo turns on those of days that have a reward.
        // It has to run after this method, or its covers would be hidden again.
        cover.Object().SetActive(false);
        cover.SetShowSelected(false);
    }
    // The dots mark a gap before the last day. Days 1 to 7 are consecutive, a difference of 6, and
    // need none; days 1 to 8 skip day 7 and show them.
    mcProgressBarContainerElipsesLabel->Object().SetActive(lastDay - firstDay > 6);
    nextSupplyPanelComicBook2->Object().SetActive(false);
    Show(dailyRewardProgressionPanelDetailText, false);
    Show(nextSupplyPanelNextComic, false);
    Show(nextSupplyPanelBanner, false);
    if (isChoice) {
        isShowingDailyChoiceReward = true;
        const auto at = [](const std::vector<std::string>& list, size_t i) {
            return i < list.size() ? std::string_view(list[i]) : std::string_view();
        };
        SetChoiceButtonVisibility(static_cast<int>(std::min<size_t>(ids.size(), 3)), at(ids, 0), at(displayNames, 0),
                                  at(ids, 1), at(displayNames, 1), at(ids, 2), at(displayNames, 2));
    } else {
        isShowingDailyChoiceReward = false;
    }
}

// The bar's first day is kept as the number it was given: its counter shows it grouped as the language writes it.
int PrizeNotifyPopup::FindDailyRewardIndexFromDay(int day) const {
    // Days past the end share the last slot, while a day before the bar gives a negative result
    // that callers have to check. With a first day of 5, day 7 is slot 2 and day 4 is -1.
    return std::min(day - firstDayInProgressBar, numberOfDaysInProgressBar - 1);
}

void PrizeNotifyPopup::SetDailyRewardInfo(int day, bool isNextReward, std::shared_ptr<ComicWidgetSmallConfig> config) {
    const int slot = FindDailyRewardIndexFromDay(day);
    // Returning here also leaves hasNextDailyReward as it was, so a next reward without a place or
    // a config brings up no empty card.
    if (slot < 0 || !config) {
        return;
    }
    ComicCoverWidget& cover = *dailyRewardProgressionPanelProgressBarComicProgress.at(static_cast<size_t>(slot));
    cover.Object().SetActive(true);
    ComicCoverWidget::Configuration look(config);
    look.nameVisible = false;
    look.shardFrame = "MediumNoProgress";
    look.showAbilityNumber = false;
    look.disableButton = true;
    look.displayCurrencyAsIcon = look.displayItemAsIcon = true;
    // A day's cover is too small for a count of its own: the day's counter below carries a currency's.
    look.countTextVisible = false;
    cover.Configure(look);
    using enum CurrencyType;
    const CurrencyType currency = config->sellResultCurrencyType;
    // The number below the day is for these four currencies with a positive count. For other
    // rewards it is cleared and hidden, so that a refill does not keep an old amount.
    if (config->count > 0 &&
        (currency == Orix || currency == HeroPoints || currency == CommandPoints || currency == SupportPoints)) {
        SetDailyRewardResourceByIndex(
            slot,
            LocalizationManager::LocalizeAndReplace(DailyRewardResourceToken, "${ResourceCount}",
                                                    LocalizationManager::FormatNumber(config->count)),
            true);
    } else {
        SetDailyRewardResourceByIndex(slot, "", false);
    }
    if (!isNextReward) {
        return;
    }
    hasNextDailyReward = true;
    nextSupplyPanelComicBook2->Object().SetActive(true);
    ComicCoverWidget::Configuration next(config);
    next.shardFrame = "Medium";
    next.disableButton = true;
    next.displayCurrencyAsIcon = next.displayItemAsIcon = true;
    nextSupplyPanelComicBook2->Configure(next);
    const std::string rewardName = config->subTitle.empty() ? config->name
                                                            : LocalizationManager::LocalizeAndReplace(
                                                                  "UI_PrizeNotifyPopup_Name_Subtitle", "${Name}",
                                                                  config->name, "${Subtitle}", config->subTitle);
    SetText(
        dailyRewardProgressionPanelDetailTextLabel,
        LocalizationManager::Replace(
            LocalizationManager::Replace(nextAwardDesc, "${day}", LocalizationManager::FormatNumber(day - daysPlayed)),
            "${reward}", rewardName));
    Show(dailyRewardProgressionPanelDetailText, true);
    Show(nextSupplyPanelNextComic, true);
    Show(nextSupplyPanelBanner, true);
    const std::string banner =
        LocalizationManager::Replace(nextAwardBannerText, "${day}", LocalizationManager::FormatNumber(day));
    SetText(bannerBannerTextTextLabel, banner);
    SetText(bannerBannerTextTextShadowLabel, banner);
}

void PrizeNotifyPopup::SetDailyRewardResourceByDay(int day, int amount) {
    SetDailyRewardResourceByIndex(FindDailyRewardIndexFromDay(day),
                                  LocalizationManager::LocalizeAndReplace(DailyRewardResourceToken, "${ResourceCount}",
                                                                          LocalizationManager::FormatNumber(amount)),
                                  true);
}

void PrizeNotifyPopup::UnsetDailyRewardResourceByDay(int day) {
    SetDailyRewardResourceByIndex(FindDailyRewardIndexFromDay(day), "", false);
}

void PrizeNotifyPopup::SetDailyRewardResourceByIndex(int slot, std::string_view text, bool visible) {
    // Takes any slot, so the methods that go by day can pass on a negative index for a day before
    // the bar. A day past the end has already been moved to the last slot and changes that
    // counter.
    if (slot < 0 || slot >= numberOfDaysInProgressBar) {
        return;
    }
    ResourceCounter& counter = dailyRewardProgressionPanelProgressBarResourceCountes.at(static_cast<size_t>(slot));
    SetText(counter.label, text);
    Show(counter.obj, visible);
}

void PrizeNotifyPopup::HideAllDailyRewardResources() {
    for (int i = 0; i < numberOfDaysInProgressBar; ++i) {
        SetDailyRewardResourceByIndex(i, "", false);
    }
}

void PrizeNotifyPopup::SetCurrentDailyRewardHeaderText(std::string_view text) {
    // The shadow is a label of its own, so both need the same text or the old words would show
    // behind the new ones.
    SetText(nextSupplyPanelTodayComicTextLabel, text);
    SetText(nextSupplyPanelTodayComicTextShadowLabel, text);
}

void PrizeNotifyPopup::SetNextDailyRewardDesc(std::string_view text) {
    nextAwardDesc = text;
}

void PrizeNotifyPopup::SetNextDailyRewardBannerText(std::string_view text) {
    nextAwardBannerText = text;
}

void PrizeNotifyPopup::SetIsInAlliance(bool inAlliance, bool alliancesUnlocked) {
    // Applies to the claiming step alone, so it has to follow InitDailyRewardData, whose AnimateIn
    // sets the type and resets the shield. The local player's name has to be stored by then too.
    if (prizeType != PrizeType::GetDailyReward) {
        return;
    }
    // Without a name or with alliances still locked, the shield stands in for both panels;
    // otherwise either the invitation to join or the activity panel shows, but not both.
    if (localPlayerDataPlayerName.empty() || !alliancesUnlocked) {
        Show(topPanelArtLongTermShieldIconPanel, true);
        Show(topAllianceJoinPanel, false);
        Show(allianceActivityPanel, false);
        return;
    }
    Show(topPanelArtLongTermShieldIconPanel, false);
    Show(topAllianceJoinPanel, !inAlliance);
    Show(allianceActivityPanel, inAlliance);
}

void PrizeNotifyPopup::AddAllianceMember(std::string_view name, std::string_view guid, bool playedSinceYesterday) {
    AllianceMemberListEntry& row =
        Instantiate(*allianceMemeberListEntryTemplate, &allianceMembersListContainer->GetTransform());
    row.Object().SetActive(true);
    // Kept so that SetAllianceBonus can reach the row and the next OnLoad can destroy it.
    allianceMembers.emplace_back(&row);
    row.Init({this, &PrizeNotifyPopup::ShowRoster});
    row.memberName(name);
    row.guid = guid;
    row.recentlyPlayed(playedSinceYesterday);
}

void PrizeNotifyPopup::SetAllianceBonus(int bonus, int bonusPerPlayer, std::string_view summary) {
    const std::string text = "<b>+" + LocalizationManager::FormatNumber(bonus) + "</b>";
    SetText(allianceActivityPanelAllianceBonuBonusValueLabel, text);
    SetText(allianceActivityPanelAllianceBonuBonusValueShadowLabel, text);
    SetText(allianceActivityPanelActivitySummaryTxtLabel, summary);
    SetText(allianceActivityPanelActivitySummaryTxtShadowLabel, summary);
    // The share per player is written to the rows that exist now, so members have to be added
    // before the bonus is set; a row added later would not receive it.
    for (const Ref<AllianceMemberListEntry>& row : allianceMembers) {
        row->bonusContribution(bonusPerPlayer);
    }
}

void PrizeNotifyPopup::ShowRoster(std::string_view guid, std::string_view name) {
    UIMovieHelpers::ShowRemotePlayerData(guid, name);
}

}  // namespace tsr
