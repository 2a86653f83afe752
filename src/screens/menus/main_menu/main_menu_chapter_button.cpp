/*
 * Fills and refreshes a chapter button in one of two modes, active chapter or ended event.
 * SetActiveData and SetExpiredData store the mode flags, set the art, reset the widgets through
 * SetChapterInfo and then switch on the blocks that suit the data. The reset hides what an earlier
 * use left behind, so it runs before the progress, participant and result steps. Stored times and
 * the leaderboard id feed the timed refresh, which keeps the countdown, shield and "new" bar
 * current. Texts passed to LocalizeText::Compose are lambdas that own copies of their values,
 * because they run again on a language change.
 */
#include "screens/menus/main_menu/main_menu_chapter_button.h"
#include "content/localization/localize_text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/common/kelm_utilities.h"
#include "app/widgets/event_display_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/main_menu_list_chapter_data.h"
#include "missions/main_menu_shared_helpers.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/menus/main_menu/main_menu.h"

namespace tsr {

TSR_TYPE(MainMenuChapterButton, OssaBehaviour) {
    TSR_FIELDS(imageContainer, imageEnabledOverlayContainer, imageDisabledOverlayContainer,
               imageAdditionalOverlayCounter, imageExpiredOverlayContainer, chapterButtonImage, enabledOverlayImage,
               disableOverlayImage, additionalOverlayImage, postEnabledOverlayImage, chapterSelectRewardsEarned,
               chapterSelectAllianceScore, chapterSelectMissionComplete, chapterSelectLeaderboard,
               chapterSelectAllianceRank, chapterSelectRewardsEarnedLabel, chapterSelectMissionCompleateLabel,
               chapterSelectLeaderboardLabel, chapterSelectAllianceRankLabel, chapterSelectLeaderboardTxtLabel,
               chapterSelectAllianceScoreTxtLabel, resourceIcon, labelExtraTextTxtLabelExtraText, eventTextOverlay,
               frameTimeLeft, frameTimeLeftLabel, btnChapterButton, btnChapterButtonLabel, resultsPlayerTxt,
               resultsPlayerTxtShadow, resultsAllianceTxt, resultsAllianceTxtShadow, resultsTxt, resultsTxtShadow,
               prizesPendingTxt, loadingEvent, previewRewards, frameNumPlayers, frameNumPlayersTxtNumPlayers,
               shieldIcon, newChapterBar, previewEventRewards, chapterMcPreviewEventRewards);
    TSR_FIELD(mcResults).Clips("SingleRank DoubleRank");
    TSR_METHOD(OnClicked);
}

TSR_TYPE(MainMenuFeaturedChapterButton, MainMenuChapterButton) {
    TSR_FIELD(imageEnableOverlayContainer);
}

namespace {

constexpr char kChapterTimedRefresh[] = "SCRIPT_OnTimedRefresh";

// DateTime::MinValue() stands for a time that was not given. Without this test an absent end would
// be read as a moment far in the past.
bool IsSet(DateTime time) {
    return time != DateTime::MinValue();
}

// Ranks start at 1, so a lower value means no rank: 0 gives "-", while 12 is written as a number.
std::string RankText(int rank) {
    return rank < 1 ? std::string("-") : LocalizationManager::FormatNumber(rank);
}

void Show(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void Show(engine::Label* label, bool shown) {
    if (label) {
        label->Object().SetActive(shown);
    }
}

// Cuts the span to whole seconds towards zero, so 90.7 seconds left is formatted as 90.
std::string TimeLeft(DateTime target, DateTime now) {
    return KelmUtilities::TimeToString(static_cast<int64_t>(std::trunc((target - now).TotalSeconds())));
}

}  // namespace

// The names that the button writes over the art: the story's chapters and the special ones that content ships.
MainMenuChapterButton::MainMenuChapterButton()
    : chapterTitlesToShow{"UI_MetagameMap_ChapterButton0",
                          "UI_MetagameMap_ChapterButton6",
                          "UI_MetagameMap_ChapterButton1",
                          "UI_MetagameMap_ChapterButton2",
                          "UI_MetagameMap_ChapterButton3",
                          "UI_MetagameMap_ChapterButton4",
                          "Chapter_C1_Name",
                          "Chapter_C2_Name",
                          "Chapter_E1_Tidefair_Name",
                          "Chapter_V1_IronRing_Name"} {}

void MainMenuChapterButton::OnCreate() {
    OssaBehaviour::OnCreate();
    btnChapterButton->AddListener(Action(this, &MainMenuChapterButton::OnClicked));
    EventDispatcher::Subscribe(kChapterTimedRefresh, {this, &MainMenuChapterButton::OnTimedRefresh});
}

void MainMenuChapterButton::OnDestroy() {
    // Removed before the base teardown, with the same object and method pair as in OnCreate, so
    // that the dispatcher keeps no callback into a destroyed button.
    EventDispatcher::UnSubscribe(kChapterTimedRefresh, {this, &MainMenuChapterButton::OnTimedRefresh});
    OssaBehaviour::OnDestroy();
}

void MainMenuChapterButton::SetName(std::string_view name) {
    Object().SetName(std::string(name));
}

// Needs an exact match in the constructor's list; an empty or unlisted token leaves the button
// without a written name.
bool MainMenuChapterButton::ShouldShowName(std::string_view nameToken) const {
    return !nameToken.empty() && std::ranges::find(chapterTitlesToShow, nameToken) != chapterTitlesToShow.end();
}

// Order matters here. validChapter and expired are set before SetChapterInfo, which reads both.
// Progress and participants follow it, since it hides their blocks. SetChapterProgress2 comes
// after SetChapterProgress, whose reset would hide the alliance rank again.
void MainMenuChapterButton::SetActiveData(const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active) {
    chapterId = chapter.chapterId;
    leaderboardGuid = active.leaderboardGuid;
    expired = false;
    const MissionManager* missions = MissionManager::GetInstance();
    // Without a mission manager the chapter counts as not valid, which skips the progress blocks.
    validChapter = missions && missions->IsValidChapter(chapterId);
    arc = chapter.arc;
    SetUpBitmaps(chapter);
    SetChapterInfo(chapter.nameLocToken, chapter.enabledOverlayTexturePath.has_value(),
                   chapter.disabledOverlayTexturePath.has_value(), chapter.additionalOverlayTexturePath.has_value(),
                   active.hasOffsets);
    if (validChapter) {
        SetChapterProgress(active.remainingMissionRewards, active.totalMissionRewards, active.completedMissions,
                           active.totalMissions, active.leaderboardType, active.playerStanding, active.playerScore,
                           active.targetScore, active.targetScoreString, active.totalScoreString);
        SetChapterProgress2(active.leaderboardType, active.showAlliance, active.allianceStanding);
    }
    SetChapterNumPlayers(active.numPlayers);
    startTime = active.startTime;
    endTime = active.endTime;
    shieldExpirationTime = active.shieldExpirationTime;
    // Run once by hand, because SetChapterInfo has hidden the countdown and it would otherwise
    // stay away until the next refresh event.
    OnTimedRefresh({});
}

void MainMenuChapterButton::SetUpBitmaps(const MainMenuChapterData& chapter) {
    AssetReferenceLoader::SetSprite(chapterButtonImage.Get(), chapter.chapterTexturePath);
    AssetReferenceLoader::SetSprite(postEnabledOverlayImage.Get(), chapter.chapterTexturePath);
    // A chapter without an overlay sprite leaves the image with its earlier sprite; SetChapterInfo
    // hides the matching container.
    const auto overlay = [](engine::Image* image, const std::optional<SpriteReference>& sprite) {
        if (sprite) {
            AssetReferenceLoader::SetSprite(image, *sprite);
        }
    };
    overlay(enabledOverlayImage.Get(), chapter.enabledOverlayTexturePath);
    overlay(disableOverlayImage.Get(), chapter.disabledOverlayTexturePath);
    overlay(additionalOverlayImage.Get(), chapter.additionalOverlayTexturePath);
}

// Clears the progress blocks before a caller turns on its own, so that a button filled again, say
// with a rank after mission counts, keeps none of the former kind.
void MainMenuChapterButton::HideInfoBlocks() {
    for (SceneObject* block :
         {chapterSelectRewardsEarned.Get(), chapterSelectAllianceScore.Get(), chapterSelectMissionComplete.Get(),
          chapterSelectLeaderboard.Get(), chapterSelectAllianceRank.Get()}) {
        Show(block, false);
    }
}

void MainMenuChapterButton::SetChapterInfo(std::string_view nameToken, bool hasEnabledOverlay, bool hasDisabledOverlay,
                                           bool hasAdditionalOverlay, bool hasOffsets) {
    HideInfoBlocks();
    Show(&resourceIcon->Object(), false);
    Show(labelExtraTextTxtLabelExtraText.Get(), false);
    Show(eventTextOverlay.Get(), false);
    Show(frameTimeLeft.Get(), false);
    SetChapterNumPlayers(-1);
    // The name is chosen once but translated inside the lambda. An unlisted name still composes an
    // empty text, which clears the name of a former chapter.
    LocalizeText::Compose(*btnChapterButtonLabel, [token = ShouldShowName(nameToken) ? std::string(nameToken) : ""] {
        return token.empty() ? std::string() : LocalizationManager::Localize(token);
    });
    Show(&mcResults->Object(), false);
    Show(loadingEvent.Get(), false);
    // hasOffsets lets a chapter be pressed although it is not valid. UpdateChapterTimer may also
    // enable the button later, for an event that has yet to start.
    btnChapterButton->SetInteractable(validChapter || expired || hasOffsets);
    Show(previewRewards.Get(), false);
    Show(imageExpiredOverlayContainer.Get(), false);
    if (validChapter || expired) {
        Show(imageEnabledOverlayContainer.Get(), hasEnabledOverlay);
        Show(imageDisabledOverlayContainer.Get(), false);
    } else {
        Show(imageEnabledOverlayContainer.Get(), false);
        Show(imageDisabledOverlayContainer.Get(), hasDisabledOverlay);
    }
    Show(imageAdditionalOverlayCounter.Get(), hasAdditionalOverlay);
}

// An empty leaderboardType selects the mission view with rewards and completed missions; a filled
// one selects the score or rank view. The score argument is unused, as the score shown comes as
// text in totalScoreText.
void MainMenuChapterButton::SetChapterProgress(int remainingRewards, int totalRewards, int completedMissions,
                                               int totalMissions, std::string_view leaderboardType, int standing,
                                               int /*score*/, int64_t targetScore, std::string_view targetScoreText,
                                               std::string_view totalScoreText) {
    HideInfoBlocks();
    Show(&resourceIcon->Object(), false);
    if (leaderboardType.empty()) {
        if (totalRewards > 0) {
            // Clamped to 0..totalRewards in case the counts disagree. With 10 in total, 3
            // remaining gives 7, 12 remaining gives 0 instead of -2, and -1 remaining gives 10
            // instead of 11.
            const int earned = std::max(0, std::min(totalRewards, totalRewards - remainingRewards));
            LocalizeText::Compose(*chapterSelectRewardsEarnedLabel, [earned, totalRewards] {
                return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectRewards", "${EARNED}",
                                                               std::to_string(earned), "${TOTAL}",
                                                               std::to_string(totalRewards));
            });
            Show(chapterSelectRewardsEarned.Get(), true);
        }
        if (totalMissions >= 1) {
            LocalizeText::Compose(*chapterSelectMissionCompleateLabel, [completedMissions, totalMissions] {
                return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterCompletedMissions",
                                                               "${COMPLETED}", std::to_string(completedMissions),
                                                               "${TOTAL}", std::to_string(totalMissions));
            });
            Show(chapterSelectMissionComplete.Get(), true);
        }
        return;
    }
    Show(chapterSelectLeaderboard.Get(), true);
    Show(&resourceIcon->Object(), true);
    EventDisplayManager::DynamicReplaceResourceIcon(leaderboardType, resourceIcon.Get());
    // targetScore is just a switch: a nonzero value picks the total against target text, whose
    // figures come from the two strings. They are copied, because the views may be gone when the
    // text is composed again.
    if (targetScore != 0) {
        LocalizeText::Compose(*chapterSelectLeaderboardLabel, [total = std::string(totalScoreText),
                                                               target = std::string(targetScoreText)] {
            return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectGroupScore", "${TOTALSCORE}",
                                                           total, "${TARGETSCORE}", target);
        });
    } else {
        // The rank is written when the text is, so that it groups as the language of the moment writes numbers.
        LocalizeText::Compose(*chapterSelectLeaderboardLabel, [standing] {
            return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectRank", "${RANK}",
                                                           RankText(standing));
        });
    }
}

// Without a leaderboard it returns, as SetChapterProgress has already left the block hidden. A
// player in an alliance without a rank still sees the block, with "-" for the rank.
void MainMenuChapterButton::SetChapterProgress2(std::string_view leaderboardType, bool hasAlliance, int allianceRank) {
    if (leaderboardType.empty()) {
        return;
    }
    Show(chapterSelectAllianceRank.Get(), hasAlliance);
    if (hasAlliance) {
        LocalizeText::Compose(*chapterSelectAllianceRankLabel, [allianceRank] {
            return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectRank_Alliance", "${RANK}",
                                                           RankText(allianceRank));
        });
    }
}

// A negative count means there is none to show, which is how SetChapterInfo clears the frame with
// -1. Zero is a real count and is displayed.
void MainMenuChapterButton::SetChapterNumPlayers(int count) {
    const bool shown = count >= 0;
    Show(eventTextOverlay.Get(), shown);
    Show(frameNumPlayers.Get(), shown);
    if (shown) {
        frameNumPlayersTxtNumPlayers->SetText(LocalizationManager::FormatNumber(count));
    }
}

void MainMenuChapterButton::OnTimedRefresh(EventArgs) {
    UpdateChapterTimer();
    UpdateShieldTimer();
    UpdateNewIndicator();
}

void MainMenuChapterButton::UpdateChapterTimer() {
    // An event's start and end are the server's: counted down by the server's time on the device's calendar, as the
    // chapter map's event box counts them.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    DateTime target;
    std::string_view token;
    // With a start at 12:00 and an end at 18:00, 11:00 counts down one hour to the start and 13:00
    // counts down five hours to the end. Without an end, and with no start ahead, the timer is
    // hidden.
    if (IsSet(startTime) && now < startTime) {
        target = startTime;
        token = "UI_LeaderboardsMain_TimeTillNext";
        Show(previewRewards.Get(), true);
        // Overrides SetChapterInfo, which disables the button when the chapter is not valid and
        // has no offsets.
        btnChapterButton->SetInteractable(true);
    } else if (!IsSet(endTime)) {
        Show(frameTimeLeft.Get(), false);
        return;
    } else {
        target = endTime;
        token = Object().ActiveSelf() ? "UI_LeaderboardsMain_TimeToComplete" : "UI_LeaderboardsMain_TimeTillNext";
    }
    // now is captured along with the target, so a language change repeats the same remaining time
    // until the next refresh moves it on.
    LocalizeText::Compose(*frameTimeLeftLabel, [token = std::string(token), target, now] {
        return LocalizationManager::Localize(token) + " " + TimeLeft(target, now);
    });
    Show(frameTimeLeft.Get(), true);
}

// An unset expiry fails the first test, and a shield that ends exactly now counts as over.
void MainMenuChapterButton::UpdateShieldTimer() {
    // The shield's end is the server's: read against the server's time on the device's calendar.
    Show(shieldIcon.Get(),
         IsSet(shieldExpirationTime) && shieldExpirationTime > GameClient::GetServerTimeOnDeviceClock());
}

// The player data decides whether this leaderboard id is still to be highlighted, and OnClicked
// clears that mark. Without a player or an id the bar stays hidden.
void MainMenuChapterButton::UpdateNewIndicator() {
    const PlayerData* player = CurrentPlayerOrNull();
    Show(newChapterBar.Get(), validChapter && !expired && !leaderboardGuid.empty() && player &&
                                  player->ShouldMainMenuHighlightEvent(leaderboardGuid));
}

// Records the player's state first and navigates last. Without a player the chapter can still be
// opened; the highlight and the arc are just not recorded.
void MainMenuChapterButton::OnClicked() {
    PlayerData* player = CurrentPlayerOrNull();
    if (player && !leaderboardGuid.empty()) {
        player->HideMainMenuEventHighlight(leaderboardGuid);
        UpdateNewIndicator();
    }
    if (player) {
        // MainMenuChapterSelectContainer reads this stored arc when it is shown, so its tab
        // follows the chapter clicked.
        player->SetCurrentArc(arc);
    }
    // An ended event is opened by its leaderboard id, an active one by its chapter id. If no
    // MainMenu is found above the button, an active chapter is not opened.
    if (expired) {
        MainMenuSharedHelpers::SelectExpiredChapter(leaderboardGuid);
    } else if (MainMenu* menu = GetComponentInParent<MainMenu>()) {
        menu->SelectActiveChapter(chapterId);
    }
}

// Validity is not asked of the mission manager: an ended event counts as valid, so its button can
// be pressed and takes the enabled overlay. The results come last because SetChapterInfo hides the
// result clip.
void MainMenuChapterButton::SetExpiredData(const MainMenuChapterData& chapter,
                                           const MainMenuExpiredChapterData& ended) {
    chapterId = chapter.chapterId;
    leaderboardGuid = ended.leaderboardGuid;
    expired = true;
    validChapter = true;
    // Clears times left by an active chapter, so that the two updates below hide the countdown and
    // the shield. This needs DateTime() to equal DateTime::MinValue(), the value IsSet treats as
    // absent.
    startTime = endTime = shieldExpirationTime = DateTime();
    arc = chapter.arc;
    UpdateChapterTimer();
    UpdateShieldTimer();
    SetUpBitmaps(chapter);
    SetChapterInfo(chapter.nameLocToken, chapter.enabledOverlayTexturePath.has_value(),
                   chapter.disabledOverlayTexturePath.has_value(), chapter.additionalOverlayTexturePath.has_value(),
                   false);
    SetExpiredEventResultInfo(ended.playerStanding, ended.playerScore, ended.totalPlayers, ended.allianceStanding,
                              ended.allianceScore, ended.totalAlliances, ended.leaderboardType,
                              ended.receivedPlacementReward);
}

// A rank below 1 means no result for that side. Ranks 12 and 3 give the double clip, 12 and 0 the
// single clip with the player's text, 0 and 3 the single clip with the alliance's. With 0 and 0 it
// stops early, and the icon and result clip stay hidden.
void MainMenuChapterButton::SetExpiredEventResultInfo(int rank, int score, int totalPlayers, int allianceRank,
                                                      int allianceScore, int totalAlliances,
                                                      std::string_view leaderboardType, bool placementRewardReceived) {
    HideInfoBlocks();
    Show(previewEventRewards.Get(), false);
    Show(&resourceIcon->Object(), false);
    for (engine::Label* text : {resultsPlayerTxt.Get(), resultsPlayerTxtShadow.Get(), resultsAllianceTxt.Get(),
                                resultsAllianceTxtShadow.Get(), resultsTxt.Get(), resultsTxtShadow.Get()}) {
        Show(text, false);
    }
    Show(prizesPendingTxt.Get(), !placementRewardReceived);
    // Each text is put together in the language shown, and again when the language changes.
    const std::function<std::string()> playerText = [rank, totalPlayers] {
        return LocalizationManager::LocalizeAndReplace(
            totalPlayers > 0 ? "UI_MetagameMap_ExpiredEvent_Rank" : "UI_MetagameMap_ExpiredEvent_Rank_NoTotal",
            "${Rank}", LocalizationManager::FormatNumber(rank), "${TotalPlayers}",
            LocalizationManager::FormatNumber(totalPlayers));
    };
    const std::function<std::string()> allianceText = [allianceRank, totalAlliances] {
        return LocalizationManager::LocalizeAndReplace(
            totalAlliances > 0 ? "UI_MetagameMap_ExpiredEvent_Rank_Alliance"
                               : "UI_MetagameMap_ExpiredEvent_Rank_NoTotal_Alliance",
            "${Rank}", LocalizationManager::FormatNumber(allianceRank), "${TotalAlliances}",
            LocalizationManager::FormatNumber(totalAlliances));
    };
    // The shadow is a second label with the same text, so both take the same composer, and a
    // missing one is skipped. Activation is needed because the loop above hid them.
    const auto write = [](engine::Label* text, engine::Label* shadow, const std::function<std::string()>& value) {
        for (engine::Label* label : {text, shadow}) {
            if (label) {
                LocalizeText::Compose(*label, value);
                label->Object().SetActive(true);
            }
        }
    };
    const auto scoreLine = [](engine::Label& label, std::string_view token, int value) {
        LocalizeText::Compose(label, [token = std::string(token), value] {
            return LocalizationManager::LocalizeAndReplace(token, "${Score}", LocalizationManager::FormatNumber(value));
        });
    };
    if (rank >= 1 && allianceRank >= 1) {
        mcResults->GotoAndStopByLabel("DoubleRank", 0);
        write(resultsPlayerTxt.Get(), resultsPlayerTxtShadow.Get(), playerText);
        write(resultsAllianceTxt.Get(), resultsAllianceTxtShadow.Get(), allianceText);
        scoreLine(*chapterSelectLeaderboardLabel, "UI_MetagameMap_ChapterSelectScore", score);
        Show(chapterSelectLeaderboard.Get(), true);
        scoreLine(*chapterSelectAllianceScoreTxtLabel, "UI_MetagameMap_ChapterSelectScore_Alliance", allianceScore);
        Show(chapterSelectAllianceScore.Get(), true);
    } else if (rank > 0) {
        mcResults->GotoAndStopByLabel("SingleRank", 0);
        write(resultsTxt.Get(), resultsTxtShadow.Get(), playerText);
        scoreLine(*chapterSelectLeaderboardLabel, "UI_MetagameMap_ChapterSelectScore", score);
        Show(chapterSelectLeaderboard.Get(), true);
    } else if (allianceRank > 0) {
        // The alliance borrows the single layout: its rank goes to the labels that the player's
        // rank would use, and its score to the leaderboard label.
        mcResults->GotoAndStopByLabel("SingleRank", 0);
        write(resultsTxt.Get(), resultsTxtShadow.Get(), allianceText);
        scoreLine(*chapterSelectLeaderboardLabel, "UI_MetagameMap_ChapterSelectScore_Alliance", allianceScore);
        Show(chapterSelectLeaderboard.Get(), true);
    } else {
        return;
    }
    Show(&resourceIcon->Object(), true);
    // The animator is optional. Here the leaderboard type itself is the clip label, while
    // SetChapterProgress leaves the choice of icon to EventDisplayManager.
    if (SimpleAnimator* icon = resourceIcon->GetComponent<SimpleAnimator>()) {
        icon->GotoAndStopByLabel(leaderboardType, 0);
    }
    Show(&mcResults->Object(), true);
}

// The base runs first, because GetArc() returns the arc stored there. Arc 2, the versus tab of the
// chapter select, loses the banner; with another arc the banner keeps the state it had.
void MainMenuFeaturedChapterButton::SetActiveData(const MainMenuChapterData& chapter,
                                                  const MainMenuActiveChapterData& active) {
    MainMenuChapterButton::SetActiveData(chapter, active);
    if (GetArc() == 2) {
        imageEnableOverlayContainer->SetActive(false);
    }
}

// A later SetActiveData with arc 2 hides the banner again, so a caller that wants it for such a
// chapter has to call this afterwards.
void MainMenuFeaturedChapterButton::SetBannerVisible(bool visible) {
    imageEnableOverlayContainer->SetActive(visible);
}

}  // namespace tsr
