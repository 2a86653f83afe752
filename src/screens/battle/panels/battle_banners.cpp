/*
 * Puts text and pictures into the battle's banners and starts their animations by label. A boost,
 * a downed character and the outcome are each handled in one call. A completed wave takes two
 * steps: `ShowWaveMessage` leaves the next wave's line in `beginWaveTxtLabel` and its foes in
 * `enemiesInWave`, and `EnemiesInWaveContentHidden` later copies both to the standing display. A
 * reward's cover is likewise loaded by one call and shown or hidden by another.
 */
#include "screens/battle/panels/battle_banners.h"

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/event_display_manager.h"
#include "assets/asset_reference_loader.h"
#include "battle/rules/battle_types.h"
#include "comics/comic_base_data.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {
namespace {

// Activates the banner's object before playing; no code here deactivates it afterwards.
void Play(SimpleAnimator& banner, std::string_view label) {
    banner.Object().SetActive(true);
    banner.GotoAndPlayByLabel(label);
}

// Both numbers go in as given, with no offset: wave 2 of 5 fills in "2" and "5".
std::string WaveText(std::string_view token, int wave, int totalWaves) {
    return LocalizationManager::LocalizeAndReplace(token, "${CurWave}", std::to_string(wave), "${WaveCount}",
                                                   std::to_string(totalWaves));
}

}  // namespace

TSR_TYPE(BattleBanners, Component) {
    TSR_FIELD(boostActivationDisplay);
    TSR_FIELD(boostTitle);
    TSR_FIELD(boostMessage);
    TSR_FIELD(boostActivationBitmap);
    TSR_FIELD(downedDisplayTop);
    TSR_FIELD(enemyDownedDisplayTop);
    TSR_FIELD(downedDisplay);
    TSR_FIELD(enemyDownedDisplay);
    TSR_FIELD(newWaveEnemyDisplay);
    TSR_FIELD(winLoseDisplayTop);
    TSR_FIELD(winLoseDisplay);
    TSR_FIELD(winLoseDisplayPuzzleModText);
    TSR_FIELD(waveMessage).Clips("AnimOut");
    TSR_FIELD(waveReward);
    TSR_FIELD(beginWaveTxtLabel);
    TSR_FIELD(completedWaveTxtLabel);
    TSR_FIELD(numEnemiesCounter);
    TSR_FIELD(currentWaveTxtLabel);
    TSR_FIELD(waveRewardMessageLabel);
    TSR_FIELD(enemiesLeft);
    TSR_FIELD(waveRewardPoints);
    TSR_FIELD(waveRewardMessageResourceIcon);
    TSR_FIELD(waveRewardCover);
    // Private and not called by the class's own code, so this registration is what makes it
    // reachable.
    TSR_METHOD(EnemiesInWaveContentHidden);
}

void BattleBanners::ShowBoost(const std::string& name, const std::string& subtitle, const std::string& iconKey) {
    boostTitle->SetText(name);
    boostMessage->SetText(subtitle);
    Play(*boostActivationDisplay, "Enter");
    UIManager::WaitForTexture(iconKey, boostActivationBitmap);
}

// For any team but the enemy's, `taggedIn` is ignored and one label is enough. The enemy's banner
// has two entrances, chosen by whether somebody takes the place.
void BattleBanners::ShowDowned(int team, const std::string& name, const std::string& taggedIn) {
    if (team != kEnemyTeam) {
        downedDisplay->SetText(name);
        return Play(*downedDisplayTop, "Enter");
    }
    enemyDownedDisplay->SetText(name);
    // Set even when empty, so that the name from an earlier swap does not linger in the label.
    newWaveEnemyDisplay->SetText(taggedIn);
    Play(*enemyDownedDisplayTop, taggedIn.empty() ? "EnterDowned" : "EnterTaggedIn");
}

void BattleBanners::ShowOutcome(bool won, const std::string& winCondition) {
    WindowManager::StartSoundEvent(won ? "onEndGameWin" : "onEndGameLose");
    winLoseDisplay->SetText(LocalizationManager::Localize(won ? "Board_WinLose_Victory" : "Board_WinLose_Defeat"));
    // Hidden without a condition; the text below is still set, but into an inactive object.
    winLoseDisplayPuzzleModText->Object().SetActive(!winCondition.empty());
    winLoseDisplayPuzzleModText->SetText(LocalizationManager::LocalizeAndReplace(
        won ? "UI_GameBoard_PuzzleModeCompleted" : "UI_GameBoard_PuzzleModeIncomplete", "${WinCondition}",
        winCondition));
    Play(*winLoseDisplayTop, won ? "Win" : "Lose");
}

void BattleBanners::ShowWaveMessage(bool completed, int wave, int totalWaves, int enemiesInNextWave) {
    // After a completed wave this line announces the following one: with wave 2 of 5 completed it
    // reads 3 of 5, while the completed line reads 2 of 5.
    beginWaveTxtLabel->SetText(WaveText("UI_GameBoard_WaveStartMessage", completed ? wave + 1 : wave, totalWaves));
    // Held back for `EnemiesInWaveContentHidden`; the visible counter is not touched here.
    enemiesInWave = enemiesInNextWave;
    if (completed) {
        completedWaveTxtLabel->SetText(WaveText("UI_GameBoard_WaveCompleteCount", wave, totalWaves));
        WindowManager::StartSoundEvent("onWaveCompleted");
    } else {
        // A starting wave has no earlier line to wait for, so the standing line changes at once.
        currentWaveTxtLabel->SetText(beginWaveTxtLabel->Text());
    }
    enemiesLeft->SetActive(true);
    Play(*waveMessage, completed ? "AnimOut" : "AnimIn");
}

// The second half of a completed wave's message. It reads what the last `ShowWaveMessage` stored,
// so that call must come first.
void BattleBanners::EnemiesInWaveContentHidden() {
    currentWaveTxtLabel->SetText(beginWaveTxtLabel->Text());
    ShowEnemiesLeft(enemiesInWave);
}

void BattleBanners::ShowEnemiesLeft(int count) {
    numEnemiesCounter->SetText(std::to_string(count));
}

void BattleBanners::SetWaveRewardComic(const ComicBaseData& comic) {
    AssetReferenceLoader::SetSprite(*waveRewardCover, comic.GetRewardSmallIconFilePath());
}

// The banner and its sound play even with neither points nor comic. This shows or hides the cover
// but does not load it, so `SetWaveRewardComic` has to supply the picture.
void BattleBanners::ShowWaveReward(const std::string& leaderboardType, bool hasComic, int eventPoints) {
    waveRewardPoints->SetActive(eventPoints > 0);
    // With zero or negative points the label and icon keep their old content, as their group has
    // just been deactivated.
    if (eventPoints > 0) {
        waveRewardMessageLabel->SetText(LocalizationManager::LocalizeAndReplace(
            "UI_GameBoard_WavePoints", "${points}", LocalizationManager::FormatNumber(eventPoints)));
        EventDisplayManager::DynamicReplaceResourceIcon(leaderboardType, waveRewardMessageResourceIcon);
    }
    waveRewardCover->Object().SetActive(hasComic);
    Play(*waveReward, "animIn");
    WindowManager::StartSoundEvent("onWaveReward");
}

}  // namespace tsr
