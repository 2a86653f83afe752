/*
 * Turns battle events into queued messages, effects and the waits that pace them. Each method
 * picks a phase, queues a draw that owns copies of its data, and often a wait after it, with
 * lengths from `timings`, game settings or the view. Order in the queue matters: clears come
 * before new numbers, and NeedsBannerSeparation reads the queue back to see whether two banners
 * would run together. Without a view, effects have no duration and so add no waits that depend on
 * one.
 */
#include <algorithm>
#include <limits>

#include "battle/board/events/game_board_effect.h"
#include "battle/board/health/health_change.h"
#include "battle/characters/battle_missions.h"
#include "battle/flow/picture_keys.h"
#include "battle/flow/queue/commands.h"
#include "battle/flow/queue/draw_commands.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

using Type = UIInteractionType;

// Empty for a status without a text, which QueueStatusImmunityMessage takes as nothing to show.
std::string ImmunityText(StatusType status) {
    switch (status) {
        case StatusType::Stunned: return LocalizationManager::GetString("Board_Char_Immune_Stun");
        case StatusType::Invisible:
        case StatusType::InvisibleNoTile: return LocalizationManager::GetString("Board_Char_Immune_Invisible");
        case StatusType::Airborne: return LocalizationManager::GetString("Board_Char_Immune_Airborne");
        default: return {};
    }
}

GameBoardEffect PlacedAt(const GameBoardEffect& effect, TileLocation loc) {
    GameBoardEffect copy(&effect);
    copy.loc = loc;
    return copy;
}

// `banner` is taken by value because its character name is still empty when queued and is filled
// in here, as the draw runs. The team-up picture is set first, so that it is in place when the
// message is displayed.
void ShowAbilityBanner(BattleView& ui, const std::string& characterID, AbilityActivatedBanner banner) {
    const CharacterBaseData& data = Deref(CharacterManager::GetData(characterID));
    if (banner.teamUp) {
        ui.SetAbilityActivatedMessageTeamUpData(PictureKeys::BindTeamUpPicture(
            "AbilityActivatedTeamUpIcon", data.GetTeamUpTokenPoseSubstitution(), data.art.fullBodyPortrait));
    }
    banner.characterName = LocalizationManager::GetString(data.GetName());
    ui.DisplayAbilityActivatedMessage(banner);
}

void ShowWaveReward(BattleView& ui, const std::string& waveMissionID, const std::string& reward,
                    const ComicBaseData* comic) {
    if (comic) {
        ui.SetWaveRewardComicData(*comic);
    }
    // Looked up when the message shows, so the type and the score are those of that moment. With
    // no missions the type is empty and the score 0.
    BattleMissions* missions = BattleMissions::Find();
    const std::string type = missions ? missions->GetCurrentChapterLeaderboardType() : std::string();
    ui.ShowWaveRewardMessage(type, reward, missions ? missions->GetReceivedScoreDelta(waveMissionID) : 0);
}

}  // namespace

float BattleFlow::GetFxDuration(const std::string& fxId) const {
    // 0 without a view, which callers read as no need to wait.
    return view ? view->GetEffectDuration(fxId) : 0;
}

void BattleFlow::QueuePlayEffect(Phase phase, const GameBoardEffect& effect, float seconds) {
    QueueDraw(phase, Type::UIIEffect, [effect](BattleView& ui) { ui.PlayEffect(effect); }, seconds);
}

void BattleFlow::QueueEffect(const GameBoardEffect& effect) {
    // A downed character has a phase of its own and holds it for a fixed time, passed along with
    // the draw, so the context and the effect's own duration play no part.
    if (effect.effect == EffectType::DownedCharacter) {
        QueuePlayEffect(Phase::DownedNotification, effect,
                        effect.additionalData.empty() ? timings.downedEffectWaitSec : timings.taggedInEffectWaitSec);
        return;
    }
    const auto [phase, postPhase] =
        effect.GetUIPhaseAndPosePhaseBasedOnContext(Deref(GameStateData::GetInstance()).secondaryAbilityPhase);
    QueuePlayEffect(phase, effect, 0);
    // With no context, nothing waits for the effect to end.
    if (effect.context == EffectContext::None) {
        return;
    }
    // After an attack only a share of the effect is waited for: at a multiplier of 0.5, a 2 second
    // effect delays `postPhase` by 1 second. In other contexts it is the full 2 seconds.
    const float share =
        effect.context == EffectContext::Attack ? timings.postAttackByAllyDelayEffectDurationMultiplier : 1;
    if (const float duration = GetFxDuration(effect.fxId) * share; duration > 0) {
        QueueWaitForTime(postPhase, duration);
    }
}

void BattleFlow::QueueTileEffects(const GameBoardEffect& effect, const Locations& tiles) {
    for (const TileLocation loc : tiles) {
        QueueEffect(PlacedAt(effect, loc));
    }
    // One wait for all the tiles, however many, so their effects play together. Its length is
    // fixed; the effect's duration only decides whether there is one.
    if (!tiles.empty() && GetFxDuration(effect.fxId) > 0) {
        QueueWaitForTime(Phase::None, timings.postTileFxWaitSec);
    }
}

void BattleFlow::QueueDamageDisplay(const HealthChange& damage, int team, int character) {
    const int bonus = damage.extraChangeAmount;
    // The extra amount is part of the first number and is also passed on its own: a base of 100
    // with 20 extra gives `before` 120 and `bonus` 20. `after` is the final change, and the same
    // number is noted for match damage.
    const int before = damage.GetBaseChangeAmount() + bonus;
    const int after = damage.GetFinalChangeAmount();
    if (damage.GetChangeContexts().Contains(HealthChangeContext::Match)) {
        matchDamageTakers.push_back({team, character, after});
    }
    QueueDraw(Phase::None, Type::UIIDisplayDamage,
              [=](BattleView& ui) { ui.DisplayDamage(team, character, before, after, bonus); });
    QueueHighlightTileSubtypeEffect(damage.bladeLocs);
    // The pause only keeps blades and shields apart, so it is left out when either has no tiles.
    if (!damage.bladeLocs.empty() && !damage.shieldLocs.empty()) {
        QueueWaitForTime(Phase::None, timings.postBladeFxWaitSec);
    }
    QueueHighlightTileSubtypeEffect(damage.shieldLocs);
}

void BattleFlow::QueueClearCharacterDamageDisplay(int team, int character, bool useDelay) {
    if (useDelay) {
        QueueWaitForTime(Phase::None, timings.clearDamageDelaySec);
    }
    QueueDraw(Phase::None, Type::UIIClearCharacterDamageDisplay,
              [=](BattleView& ui) { ui.ClearCharacterDamageDisplay(team, character); });
}

void BattleFlow::QueueDamageOverTimeEffect(const std::vector<HealthChangeOverTimeMessage>& messages,
                                           std::string_view fxId) {
    if (messages.empty()) {
        return;
    }
    for (auto message = messages.begin(); message != messages.end(); ++message) {
        // Looks only at the messages before this one, so each target is cleared once: targets A,
        // B, A give one clear for A and one for B. Each clear brings its own delay.
        const bool isFirstForTarget = std::none_of(messages.begin(), message, [&](const auto& earlier) {
            return earlier.team == message->team && earlier.character == message->character;
        });
        if (isFirstForTarget) {
            QueueClearCharacterDamageDisplay(message->team, message->character, true);
        }
    }
    GameBoardEffect effect;
    effect.effect = EffectType::FxStudioEffect;
    effect.fxId = fxId;
    // All the effects are queued before any number, with one wait between the two groups, so every
    // tile shows its effect before the numbers start to move.
    for (const HealthChangeOverTimeMessage& message : messages) {
        QueueEffect(PlacedAt(effect, message.tileLoc));
    }
    QueueWaitForTime(Phase::None, timings.postTileFxWaitSec);
    for (const HealthChangeOverTimeMessage& message : messages) {
        QueueTileMessage(Phase::None, message.tileLoc,
                         {.number = {message.change},
                          .text = {message.message},
                          .target = {{message.team, message.character, -1, timings.DOTMsgSpeed,
                                      timings.DOTMsgPostMoveDelaySec, timings.targetOffsetX, timings.targetOffsetY}},
                          .messageSeconds = timings.targetedMessageTweenSec,
                          .color = ColorType::None,
                          .scale = timings.DOTDamageMessageScale});
    }
    QueueWaitForTime(Phase::None, timings.targetedMessageDelaySec);
}

void BattleFlow::QueuePostDamageOverTimeResolutionEffect() {
    // Zero, negative values and the smallest positive float itself count as no delay, so no wait
    // is queued for them.
    if (timings.postDamageOverTimeDelaySec > std::numeric_limits<float>::denorm_min()) {
        QueueWaitForTime(Phase::None, timings.postDamageOverTimeDelaySec);
    }
}

void BattleFlow::QueueStatusImmunityMessage(int team, int character, StatusType status) {
    const FloatingMessage message{.text = {ImmunityText(status)}, .messageSeconds = timings.targetedMessageTweenSec};
    if (!message.text[0].empty()) {
        QueueDraw(Phase::TileSwap, Type::UIICharMessage,
                  [=](BattleView& ui) { ui.DisplayCharMessage(team, character, message); });
    }
}

void BattleFlow::QueueAbilityActivatedMessage(const std::string& characterID, const std::string& abilityName,
                                              ColorType abilityColor, const std::string& playOverride, TileLocation loc,
                                              int team, int character, bool teamUp, bool passive, bool countdown,
                                              bool support, Phase phase, Phase postPhase, float preBannerDelay,
                                              float postBannerDelay) {
    // Null means that the caller leaves the choice open, and both phases then fall back to
    // AbilityUse, each on its own.
    phase = phase == Phase::Null ? Phase::AbilityUse : phase;
    postPhase = postPhase == Phase::Null ? Phase::AbilityUse : postPhase;
    // A delay of 0 or less from the caller means the one from `timings`, so a caller cannot use 0
    // to switch off a delay that is set there.
    if (const float preDelay = preBannerDelay > 0 ? preBannerDelay : timings.prePlayBannerDelaySec; preDelay > 0) {
        QueueWaitForTime(phase, preDelay);
    }
    // Asked before this banner is queued, or the search would find this banner instead of the last
    // one.
    if (NeedsBannerSeparation(phase)) {
        QueueWaitForTime(postPhase, timings.minBannerSeparationTime);
    }
    // Undrawn, the banner's texts are not copied.
    if (view) {
        AbilityActivatedBanner banner{{},   abilityName, abilityColor, playOverride, loc,
                                      team, character,   teamUp,       countdown,    support};
        QueueDraw(phase, Type::UIIAbilityActivatedMessage, [characterID, banner = std::move(banner)](BattleView& ui) {
            ShowAbilityBanner(ui, characterID, banner);
        });
    } else {
        QueuePlaceholder(phase, Type::UIIAbilityActivatedMessage);
    }

    float postDelay = postBannerDelay > 0 ? postBannerDelay : timings.postPlayBannerDelaySec;
    // Reached only when neither the caller nor `timings` sets a delay. Passive is tested first, so
    // a passive ability of an enemy team-up gets the passive delay; a team-up of the player's gets
    // the ordinary one.
    if (postDelay <= 0) {
        postDelay = passive                        ? timings.abilityPassiveActivatedPostDelaySec
                    : teamUp && team == kEnemyTeam ? timings.abilityTeamUpActivatedPostDelaySec
                                                   : timings.abilityActivatedPostDelaySec;
    }
    QueueWaitForTime(postPhase, postDelay);
}

// Whether the last banner of this cascade is in the same phase, with no pause after it.
bool BattleFlow::NeedsBannerSeparation(Phase phase) const {
    if (timings.minBannerSeparationTime <= 0) {
        return false;
    }
    const int phaseOrder = GetPhaseOrderFromPhaseSettings(phase);
    const auto& queue = GetQueue();
    // Goes from the newest entry back and stops at another cascade. A banner followed by other
    // draws in the same phase gives true; a wait of that phase after the banner gives false, as it
    // already parts the two. Waits of other phases are passed over, and a banner of another phase
    // gives false.
    for (int i = Count(queue) - 1; i >= 1 && queue[i].cascadeOrder == gameBoard->cascade; --i) {
        const bool isSamePhase = queue[i].phaseOrder == phaseOrder;
        if (queue[i].type == Type::UIIWaitForTime && isSamePhase) {
            return false;
        }
        if (queue[i].type == Type::UIIAbilityActivatedMessage) {
            return isSamePhase;
        }
    }
    return false;
}

void BattleFlow::QueueExtraMoveMessage() {
    QueueDraw(Phase::PostTileSettle, Type::UIIExtraMoveMessage, [](BattleView& ui) { ui.DisplayExtraMoveMessage(); });
}

void BattleFlow::QueueUpdateCurrentWaveInfo(int wave, int enemiesLeft) {
    QueueDraw(Phase::None, Type::UIIUpdateCurrentWaveInfo,
              [=](BattleView& ui) { ui.UpdateCurrentWaveInfo(wave, enemiesLeft); });
}

void BattleFlow::QueueWaveMessage(Phase phase, bool completed, int wave, int totalWaves, int enemies) {
    QueueDraw(
        phase, Type::UIIWaveCompletedMessage,
        [=](BattleView& ui) { ui.ShowWaveMessage(completed, wave, totalWaves, enemies); },
        GameSettingsManager::settings().GetHordeModeWaveMessageDuration());
}

void BattleFlow::QueueWaveBeginMessage(int wave, int totalWaves, int enemiesInWave) {
    QueueWaveMessage(Phase::WaveBeginNotification, false, wave, totalWaves, enemiesInWave);
}

void BattleFlow::QueueWaveCompleteMessage(const std::string& waveMissionID, int wave, int totalWaves,
                                          int enemiesInNextWave, const std::string& reward, bool sendCompletedMessage) {
    if (sendCompletedMessage) {
        QueueWaveMessage(Phase::WaveCompleteNotification, true, wave, totalWaves, enemiesInNextWave);
    }
    const ComicManager* comics = reward.empty() ? nullptr : ComicManager::GetInstance();
    const ComicBaseData* comic = comics ? comics->GetComicBaseData(reward, true) : nullptr;
    // A reward without comic data keeps its place in the queue as a placeholder but shows nothing.
    // An empty reward is different: its message is drawn, with no comic.
    if (!reward.empty() && !comic) {
        return QueuePlaceholder(Phase::None, Type::UIIWaveRewardMessage);
    }
    // The draw holds only the pointer to the comic's data, so that data must stay in place until
    // the draw has run.
    QueueDraw(
        Phase::None, Type::UIIWaveRewardMessage,
        [=](BattleView& ui) { ShowWaveReward(ui, waveMissionID, reward, comic); },
        GameSettingsManager::settings().GetHordeModeWaveRewardMessageDuration());
}

void BattleFlow::UpdateRuckusPointDisplay(int metaAbilityCost, int64_t ruckusPoints) {
    QueueDraw(Phase::None, Type::UIIUpdateRuckusPointDisplay,
              [=](BattleView& ui) { ui.UpdateRuckusPoints(metaAbilityCost, ruckusPoints); });
}

void BattleFlow::UpdatePuzzleModeText(std::string winConditionTitle, std::string winConditionProgress,
                                      std::vector<std::string> ruleModifierDescriptions) {
    QueueDraw(Phase::None, Type::UIIUpdatePuzzleModeText,
              [title = std::move(winConditionTitle), progress = std::move(winConditionProgress),
               descriptions = std::move(ruleModifierDescriptions)](BattleView& ui) {
                  // An empty part leaves what is on screen as it is, which lets
                  // UpdatePuzzleModeProgress change the progress alone. It also means that a text
                  // cannot be blanked this way.
                  if (!title.empty()) {
                      ui.UpdateWinConditionTitle(title);
                  }
                  if (!progress.empty()) {
                      ui.UpdateWinConditionProgress(progress);
                  }
                  if (!descriptions.empty()) {
                      ui.AddRuleModifierDescriptions(descriptions);
                  }
              });
}

void BattleFlow::UpdatePuzzleModeProgress(std::string winConditionProgress) {
    UpdatePuzzleModeText({}, std::move(winConditionProgress), {});
}

}  // namespace tsr
