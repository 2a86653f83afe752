/*
 * Turns the player's Orix into hero XP on the character screen, either step by step while a button
 * is held or in one jump to a higher level. In the held path AddXP buys the XP missing to the next
 * effective level, and OnFinishAddingXP lifts the waits that AddXP set. In the jump path
 * TryJumpLevel stores a target and price, ConfirmJumpLevel shows them in a popup, and DoLevelJump
 * awards the XP and takes the Orix. Both paths add to the same analytics totals and raise flags in
 * GameStateData that mark the character as modified.
 */
#include <algorithm>
#include <cmath>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_character.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "content/records/help_popup_types.h"
#include "engine/base/math.h"
#include "engine/scene/clock.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/ui_character_info.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

namespace {

constexpr char kLevelUpSpentOn[] = "character_level_up";
constexpr char kLevelUpOrixSpentEvent[] = "SCRIPT_OnLevelUpOrixSpent";

GameStateData& LevelsGameState() {
    return Deref(GameStateData::GetInstance());
}

CurrencySpendParameters LevellingSpend(const CharacterBaseData& character) {
    CurrencySpendParameters spend;
    spend.spentOn = kLevelUpSpentOn;
    // Spending sends no analytics of its own; the callers add each amount to
    // characterBoostXPAnalyticsData instead.
    spend.sendAnalytics = false;
    spend.characterRecruitGroup = character.GetCharacterRecruitmentGroup();
    spend.characterRarity = character.GetRarityValue();
    return spend;
}

// A missing manager counts as finished, so its absence does not block the dialog in
// OnAttemptBoostWithNoOrix.
bool IsFTUEFinished() {
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    return !ftue || ftue->IsFTUEFinished();
}

}  // namespace

void UICharacterInfo::AddXP(float /*holdDurationMs*/, float /*frameTimeMs*/) {
    // The time test includes equality: with a wait set to now + 300 ms, a call exactly 300 ms
    // later still returns and the next later one goes on.
    if (waitForFinishBoost || waitToBoostXPUntil >= Clock::UtcNow()) {
        return;
    }
    if (!characterProgressData || !characterBaseData || !charComic) {
        return;
    }
    CharacterProgressData& record = *characterProgressData;
    const CharacterBaseData& character = *characterBaseData;
    if (record.GetCurrentEffectiveLevel() >= character.GetMaxEffectiveLevel() || !record.HasAbilityLevelsToBoostXP()) {
        return;
    }
    // XP and cost must be read before AwardXP, which changes the distance to the next level. Each
    // accepted call buys that whole distance, never a part of it.
    const int64_t xp = record.GetXPToNextEffectiveLevel();
    if (xp == 0) {
        return;
    }
    const GameSettingsData& settings = GameSettingsManager::settings();
    const int64_t cost = OrixToHoldForXP(xp);
    PlayerData& player = CurrentPlayer();
    // A balance equal to the cost is enough; a smaller one leaves the record, the totals and the
    // flags untouched.
    if (player.GetCurrency(CurrencyType::Orix) < cost) {
        return;
    }
    const int levelBefore = record.GetCurrentEffectiveLevel();
    characterBoostXPAnalyticsData.boostedXP = true;
    characterBoostXPAnalyticsData.totalSpentOrix += cost;
    characterBoostXPAnalyticsData.totalXPGained += xp;
    record.AwardXP(xp, character.GetMaxPossibleEffectiveLevel(), false);
    player.SpendCurrency(CurrencyType::Orix, cost, LevellingSpend(character));
    UIManager::BroadcastEvent(kLevelUpOrixSpentEvent, {Arg(TruncateToInt(static_cast<double>(cost)))});
    GameStateData& state = LevelsGameState();
    state.comicManagementModifiedCharacter = true;
    state.comicInfoRefreshSkipSave = true;
    if (record.GetCurrentEffectiveLevel() != levelBefore) {
        // The team selection that opened this screen lists the hero too: it shows his new level and health.
        state.teamSelectCharacterModified = true;
        player.CheckForAchievements();
        View().OnLevelUp(record.GetCurrentEffectiveLevel());
        if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
            ftue->OnScreenEvent(FTUEEventType::ComicInfoCharacterLeveledUp);
        }
        state.metagameMapForceRefresh = true;
        // With multiple level-ups allowed, holding on buys the next level once the delay has
        // passed. Otherwise the latch blocks AddXP, and TryJumpLevel too, until OnFinishAddingXP
        // clears it.
        if (settings.HoldDownLevelButtonForMultipleLevelUps()) {
            waitToBoostXPUntil = Clock::UtcNow().AddMilliseconds(settings.XPBoostDelayBetweenLevelsMs());
        } else {
            waitForFinishBoost = true;
        }
        // The threshold is compared with the comic's rarity value, not with the level just
        // reached.
        if (charComic->GetRarityValue() >= settings.GetFacebookLoginPromptMinCharacterLevel() &&
            player.CanPromptAuthConnect()) {
            state.shouldPromptAuthLogin = true;
        }
    }
}

// Converts XP to Orix by dividing by the rate and dropping the fraction: 250 XP at rate 2 cost 125
// Orix, and 5 XP cost 2. A rate of 0 is replaced by 1, which avoids the division by zero and makes
// the cost equal the XP.
int64_t UICharacterInfo::OrixToHoldForXP(int64_t xp) {
    float rate = GameSettingsManager::settings().GetXPBoostOrixtoXPConversionRate();
    if (rate == 0) {
        rate = 1;
    }
    // Single precision, truncated, as the balance was tuned.
    return TruncateToInt<int64_t>(static_cast<float>(xp) / rate);
}

void UICharacterInfo::OnFinishAddingXP() {
    GameStateData& state = LevelsGameState();
    state.comicManagementModifiedCharacter = true;
    // Reverses the skip that AddXP set on each purchase, now that the run of purchases is over.
    state.comicInfoRefreshSkipSave = false;
    state.comicManagementModifiedComicList = true;
    state.comicManagementResetScroller = false;
    waitForFinishBoost = false;
    // The minimum date lies before any current time, so the next AddXP is not held back by an old
    // delay.
    waitToBoostXPUntil = DateTime::MinValue();
}

void UICharacterInfo::OnAttemptBoostWithNoOrix() {
    if (!characterProgressData || !characterBaseData || !IsFTUEFinished()) {
        return;
    }
    const CharacterProgressData& record = *characterProgressData;
    // The limit here is the XP level against GetMaxLevel, whereas AddXP compares effective levels.
    if (!record.HasAbilityLevelsToBoostXP() || record.GetXPLevel() >= characterBaseData->GetMaxLevel()) {
        return;
    }
    const float rate = GameSettingsManager::settings().GetXPBoostOrixtoXPConversionRate();
    // Written as a negation so that a NaN rate is turned away along with zero and negative ones.
    if (!(rate > 0)) {
        return;
    }
    const float quotient = static_cast<float>(record.GetXPToNextEffectiveLevel()) / rate;
    // The dialog is given at least 1: 5 XP at rate 2 give 2, while 1 XP gives 0.5, truncated to 0
    // and raised to 1. A quotient that is not finite also becomes 1, before any conversion to int.
    const int needed = std::isfinite(quotient) ? std::max(TruncateToInt(quotient), 1) : 1;
    LevelsGameState().jumpLevelDialogOrixNeededOverride = needed;
    UIManager::TriggerTransition(ksTransitionJumpLevelDialog);
}

void UICharacterInfo::TryJumpLevel() {
    if (!characterProgressData || !characterProgressData->IsValid() || !characterCanBoost || waitForFinishBoost) {
        return;
    }
    const CharacterProgressData::LevelAndCost jump = characterProgressData->GetLevelJumpInfo();
    // Target and price are kept in members because ConfirmJumpLevel and DoLevelJump take no
    // arguments and read them from there.
    jumpLevel = jump.effectiveLevel;
    orixToJumpLevel = jump.orix;
    if (CurrentPlayer().GetCurrency(CurrencyType::Orix) < orixToJumpLevel) {
        UIManager::TriggerTransition(ksTransitionJumpLevelDialog);
    } else {
        ConfirmJumpLevel();
    }
}

void UICharacterInfo::ConfirmJumpLevel() {
    if (!characterBaseData) {
        return;
    }
    // jumpLevel is an effective level; the popup is given the matching display level.
    const int displayLevel = characterBaseData->GetDisplayLevelForEffectiveLevel(jumpLevel);
    waitForConfirmationForJump = true;
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Insert(CurrencyType::Orix, orixToJumpLevel, true);
    UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::LevelJump, cost, displayLevel, {});
}

// Carries out the jump to the jumpLevel that TryJumpLevel stored, so that value must be set first.
// The charge is based on the XP that AwardXPToLevel returns, not on orixToJumpLevel.
void UICharacterInfo::DoLevelJump() {
    if (!characterProgressData || !characterBaseData || !charComic) {
        return;
    }
    CharacterProgressData& record = *characterProgressData;
    const CharacterBaseData& character = *characterBaseData;
    PlayerData& player = CurrentPlayer();
    const int levelBefore = record.GetCurrentEffectiveLevel();
    // One Orix for each XP, whatever the rate of held levelling: the jump was balanced so.
    const int64_t awarded =
        record.AwardXPToLevel(jumpLevel, character.GetMaxPossibleEffectiveLevel(), false, true, true);
    // Clamped before narrowing, so a huge award cannot wrap to a negative charge: 1,200 stays
    // 1,200, but 3,000,000,000 becomes 2,147,483,647.
    const int amount = static_cast<int>(std::min<int64_t>(awarded, INT32_MAX));
    player.SpendCurrency(CurrencyType::Orix, amount, LevellingSpend(character));
    UIManager::BroadcastEvent(kLevelUpOrixSpentEvent, {Arg(amount)});
    // Saving comes after both the award and the spend, so the saved state holds the two together.
    player.SaveToSaveGame(-1, false);
    characterBoostXPAnalyticsData.boostedXP = true;
    characterBoostXPAnalyticsData.totalSpentOrix += amount;
    characterBoostXPAnalyticsData.totalXPGained += amount;
    GameStateData& state = LevelsGameState();
    state.comicManagementModifiedCharacter = true;
    state.comicInfoRefreshSkipSave = true;
    state.comicManagementModifiedComicList = true;
    state.UIRewardsCacheForceUpdateCurrency = true;
    state.comicManagementResetScroller = false;
    // The remaining steps react to a new level, so they are skipped if the award left the
    // effective level as it was.
    if (record.GetCurrentEffectiveLevel() != levelBefore) {
        state.teamSelectCharacterModified = true;
        player.CheckForAchievements();
        View().PlayJumpLevelEffects();
        state.metagameMapForceRefresh = true;
        if (charComic->GetRarityValue() >= GameSettingsManager::settings().GetFacebookLoginPromptMinCharacterLevel() &&
            player.CanPromptAuthConnect()) {
            state.shouldPromptAuthLogin = true;
        }
    }
}

}  // namespace tsr
