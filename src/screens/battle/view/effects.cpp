/*
 * Shows the events of a battle over the board: flying numbers, match and ability effects,
 * activation messages, banners, the tutorial highlight and the puzzle texts. PlayEffect chooses by
 * the type of the effect and leaves the types it doesn't name to PlayMatchEffect. Messages and row
 * explosions are pooled copies from SpawnFor, which also starts the routine that returns them.
 * Some data waits between calls: the team-up picture for the next team-up message, and the win
 * condition for the banner at the end.
 */
#include <algorithm>

#include <fmt/format.h>

#include "battle/board/events/game_board_effect.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/enum.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/ap_bars.h"
#include "screens/battle/hud/battle_messages.h"
#include "screens/battle/hud/character_selection_panel.h"
#include "screens/battle/hud/game_status.h"
#include "screens/battle/panels/battle_banners.h"
#include "screens/battle/tiles/board_pieces.h"
#include "screens/battle/tiles/ui_game_board_tiles.h"
#include "screens/battle/view/game_board.h"

namespace tsr {
namespace {

constexpr float kMessageSeconds = 2;
constexpr float kRowExplosionSeconds = 1;
constexpr float kTutorialHighlightDelay = 5;
constexpr int kuSupportAbilityColorFrame = 6;
// A flying number's speed is given in these, in design units.
constexpr float kFlightUnit = 64;

void Place(const Component& item, Vec2 at) {
    item.GetTransform().SetPosition({at, 0});
}

Routine TweenMove(Ref<Transform> item, Vec2 from, Vec2 to, float speed) {
    const float distance = Length(to - from);
    // The item can vanish while the routine waits, so it is tested again after each frame. A
    // distance of 0 skips the loop, and with it the division.
    for (float flown = 0; item && flown < distance; flown += speed * Clock::DeltaTime()) {
        Place(*item, from + (to - from) * (flown / distance));
        co_await NextFrame();
    }
    // The last step in the loop stops short of the goal, so the exact end is set here.
    if (item) {
        Place(*item, to);
    }
}

}  // namespace

std::string GameBoard::Match3EffectName(int pool, bool vertical) {
    // The number has to be a real pool; a colour without one gives -1 and must be sorted out by
    // the caller.
    return At(vertical ? asVertMatch3EffectNames : asHorzMatch3EffectNames, pool);
}

// The result is a position in the world, not in pixels; GetTilePixel does the conversion.
Vec2 GameBoard::GetTileScreenLoc(int col, int row) const {
    return gameBoardTiles->GetWorldPosition({col, row});
}

Vec2 GameBoard::GetTilePixel(TileLocation loc) const {
    return Camera::Main().WorldToScreenPoint(GetTileScreenLoc(loc.Col(), loc.Row()));
}

Vec2 GameBoard::GetCharScreenLoc(int team, int character) const {
    const CharacterSelectionPanelBase& panel = GetCharSelectPanel(team);
    // A character that has no slot is given the place of the front one. The slot also picks the
    // marker, so slot 2 looks for CharMessageLocation2.
    const int slot = std::max(panel.GetSlotForChar(character), 0);
    return panel.GetPortraitLocationGlobal(slot, fmt::format("CharMessageLocation{}", slot));
}

Vec2 GameBoard::GetDamageLoc(const FloatingMessage::Target& target, const std::string& clip) const {
    const CharacterSelectionPanelBase& panel = GetCharSelectPanel(target.team);
    return panel.GetPortraitLocationGlobal(std::max(panel.GetSlotForChar(target.character), 0), clip) +
           Vec2(target.targetOffsetX, target.targetOffsetY);
}

// A copy among the messages, which goes back to its pool after that long.
template <class T>
T& GameBoard::SpawnFor(float seconds, const T& prototype) {
    T& copy = TemplatePool::Spawn(prototype, messageContainer);
    // Callers move, turn and scale their copies, so each one starts again from the placement of
    // the template.
    copy.GetTransform().CopyPlacement(prototype.GetTransform());
    StartRoutine(RemoveChildCallback(&copy.Object(), seconds));
    return copy;
}

Routine GameBoard::RemoveChildCallback(Ref<SceneObject> child, float seconds) {
    co_await WaitSeconds(seconds);
    TemplatePool::TryRelease(child);
}

void GameBoard::DisplayTileMessage(TileLocation loc, const FloatingMessage& message) {
    const Vec2 from = GetTileScreenLoc(loc.Col(), loc.Row());
    // With a target the message flies from the tile to that character's portrait; without one its
    // lines appear on the tile and stay there.
    if (message.target) {
        AnimatePopupText(from, GetDamageLoc(*message.target, "DamageNumbersLocation"), message, message.messageSeconds);
    } else {
        ShowLines(from, message);
    }
}

void GameBoard::DisplayCharMessage(int team, int character, const FloatingMessage& message) {
    const Vec2 from = GetCharScreenLoc(team, character);
    if (!message.target) {
        return ShowLines(from, message);
    }
    const Vec2 to = GetDamageLoc(*message.target, "");
    const float speed = message.target->speed;
    // A given speed fixes the time by the distance: 300 at speed 100 lasts 3 seconds. Without a
    // speed the message brings its own time, which also avoids a division by 0.
    AnimatePopupText(from, to, message, speed > 0 ? Length(to - from) / speed : message.messageSeconds);
}

void GameBoard::ShowLines(Vec2 at, const FloatingMessage& message) {
    MessageSpawn& lines = SpawnFor(kMessageSeconds, *tileMessageTemplate);
    for (int line = 0; line < FloatingMessage::kNumSlots; ++line) {
        lines.SetText(line, message.text[line]);
        // A number of 0 stands for none, and the line keeps its text alone.
        if (message.number[line] != 0) {
            lines.SetNumber(line, message.number[line]);
        }
    }
    Place(lines, at);
    lines.PlayAnimation();
}

void GameBoard::AnimatePopupText(Vec2 from, Vec2 to, const FloatingMessage& message, float seconds) {
    // The size of a design unit in the world, needed for the distance and the speed alike. A
    // number that lasts 0.8 seconds flies at 0.8 * 10 * 64 = 512 design units a second.
    const float unit = messageContainer->WorldScale().x;
    // When a distance is set, the flight is exactly that long, even if the target is nearer; only
    // the direction is kept. Equal ends are left out because they give no direction.
    if (message.target->maxMoveDist > 0 && from != to) {
        to = from + Normalized(to - from) * (message.target->maxMoveDist * unit);
    }
    // The extra seconds keep the number standing after its flight before the copy goes back.
    DamageNumberWithShadow& popup = SpawnFor(seconds + message.target->extraPostMoveSeconds, *damageNumberTemplate);
    // The frame's label is the name of the enum value, so renaming a colour there needs the same
    // change in the template.
    popup.GotoAndStopByLabel(EnumName(message.color));
    popup.GetTransform().SetLocalScale(Vec3(message.scale));
    // The space appears only between a number and a text: 12 with "AP" gives "12 AP", and 12 alone
    // gives "12".
    popup.SetText(fmt::format("{}{}{}", LocalizationManager::FormatNumber(message.number[0]),
                              message.text[0].empty() ? "" : " ", message.text[0]));
    // The longer a number lasts, the faster it flies: a hundredth of its milliseconds.
    StartRoutine(TweenMove(&popup.GetTransform(), from, to, seconds * 10 * kFlightUnit * unit));
}

void GameBoard::PlaySound(const std::string& sound, TileLocation) {
    StartSoundEvent(sound);
}

void GameBoard::PlayEffect(const GameBoardEffect& effect) {
    const Vec2 at = GetTileScreenLoc(effect.loc.Col(), effect.loc.Row());
    switch (effect.effect) {
        case EffectType::None: return;
        case EffectType::EnemyBombExplode:
        case EffectType::EnemyBombSet: {
            // One name serves both the sound and the effect.
            const char* name = effect.effect == EffectType::EnemyBombSet ? "onBombSet" : "onBombExplode";
            StartSoundEvent(name);
            return StartFx(name, at.x, at.y);
        }
        case EffectType::BombTileCleared: return StartFx("onBombCleared", at.x, at.y);
        // A won puzzle names the way it was won, when the rules know it.
        case EffectType::EndGameWin:
            // The effect's own text is used only if there is a win condition as well; in a battle
            // without one the banner gets the empty text.
            return banners->ShowOutcome(true, effect.GetAdditionalData().empty() || winConditionText.empty()
                                                  ? winConditionText
                                                  : effect.GetAdditionalData());
        case EffectType::EndGameLose: return banners->ShowOutcome(false, winConditionText);
        case EffectType::FxStudioEffect:
        case EffectType::CharacterTargeted: return PlayAbilityEffect(effect, at);
        case EffectType::DownedCharacter: {
            // A name that comes with the effect takes precedence. The value table is asked only
            // when there is none and the character can be found; otherwise the name stays empty.
            const bool isKnown = effect.charName.empty() && FindCharacter(effect.team, effect.character);
            return banners->ShowDowned(
                effect.team, isKnown ? HudValue(effect.team, effect.character, UIValueType::NameCaps) : effect.charName,
                effect.additionalData);
        }
        default: return PlayMatchEffect(effect, at);
    }
}

void GameBoard::PlayMatchEffect(const GameBoardEffect& effect, Vec2 at) {
    using enum EffectType;
    const EffectType type = effect.effect;
    const ColorType color = TileTypeExtension::GetColorForType(effect.tileType);
    const int pool = PoolOf(color);
    // Compares by order, so the types for lines of four and five have to stay next to each other
    // in the enum.
    const bool isLine = type >= Match4Horizontal && type <= Match5Vertical;
    if (isLine) {
        PlayRowExplosion(at, type == Match4Horizontal || type == Match5Horizontal);
    } else if (type == Match5Mixed) {
        StartFx("onMatch5", at.x, at.y);
    } else if (pool >= 0) {
        // Only a colour with a pool has such an effect. Any type other than Match3Vertical takes
        // the horizontal name.
        StartFx(Match3EffectName(pool, type == Match3Vertical), at.x, at.y);
    }
    if (color == ColorType::Auxiliary) {
        StartSoundEvent("onMatchXP");
    }
    if (isLine) {
        StartSoundEvent("onMatch4");
    }
    // Again by order: this takes in Match5Horizontal and whatever is declared after it. A line of
    // five passes both checks and starts both sounds.
    if (type >= Match5Horizontal) {
        StartSoundEvent("onMatch5");
    }
    // The effect names the team that is hit.
    Indicator(effect.team == kPlayerTeam ? kEnemyTeam : kPlayerTeam).DisplayAPFx(at, pool);
}

void GameBoard::PlayRowExplosion(Vec2 at, bool horizontal) {
    // The mean of two opposite corner tiles is the middle of the board. The explosion covers a
    // full row or column, so it is centred along the line and takes only the other coordinate from
    // the match.
    const Vec2 middle = (GetTileScreenLoc(0, 0) + GetTileScreenLoc(cols - 1, rows - 1)) * 0.5f;
    Match4FullRowExplosionsMC& explosion = SpawnFor(kRowExplosionSeconds, *rowExplosionTemplate);
    // The template lies along a column, and a row needs a quarter turn.
    explosion.GetTransform().SetLocalRotation(horizontal ? 90 : 0);
    Place(explosion, horizontal ? Vec2(middle.x, at.y) : Vec2(at.x, middle.y));
    explosion.GotoAndPlay(1);
}

void GameBoard::PlayAbilityEffect(const GameBoardEffect& effect, Vec2 at) {
    if (effect.fxId.empty()) {
        return;
    }
    // The player's effects are mirrored twice over, by the name of the variation and by the flag,
    // so both are derived from this one value.
    const bool isMirrored = effect.team == kPlayerTeam;
    const char* variation =
        verticalLayout() ? (isMirrored ? "mirrored_fx" : "") : (isMirrored ? "mirrored_wide_fx" : "wide_fx");
    // An effect that names a character starts at the team's front portrait, whichever character it
    // is; -1 leaves it on the tile.
    if (effect.character != -1 && IsValidIndex(teams, effect.team)) {
        at = GetCharSelectPanel(effect.team).GetPortraitLocationGlobal(0, "");
    }
    StartFxWithVariationAndFlags(effect.fxId, variation, at.x, at.y, isMirrored ? FxFlags::MirrorX : FxFlags::None);
}

void GameBoard::SetAbilityActivatedMessageTeamUpData(const TeamUpPicture& picture) {
    // Has to be called before the message it belongs to, which takes the picture away with it.
    teamUpPicture = picture;
}

void GameBoard::DisplayAbilityActivatedMessage(const AbilityActivatedBanner& banner) {
    UIAbilityActivatedMessage& message = SpawnFor(kMessageSeconds, *abilityActivatedMessageTemplate);
    message.abilityColorFrame = banner.support ? kuSupportAbilityColorFrame : static_cast<int>(banner.abilityColor);
    message.sAbilityName = banner.abilityName;
    message.sCharName = banner.characterName;
    message.playOverride = banner.playOverride;
    message.isTeamUpAbility = banner.teamUp;
    message.isPlayerTeam = banner.team == kPlayerTeam;
    message.isCountdownAbility = banner.countdown;
    if (banner.teamUp) {
        const AuxiliaryAbilityInfo* info = GetAuxiliaryAbilityInfo(banner.team, banner.character);
        // A team-up that cannot be found shows level 0.
        message.characterLevel = info ? info->effectiveLevel : 0;
        // Taking the picture empties the store, so a later team-up that sends none doesn't show
        // this one.
        message.SetTeamUpBitmapInfo(std::exchange(teamUpPicture, {}));
    }
    Vec2 at = abilityActivatedMessagePosition->Position();
    // A coordinate of -1 means that there is no tile, and the message stays at its fixed place, as
    // it does for a team-up. The row is kept one away from the edges: with eight rows, row 0
    // becomes 1 and row 7 becomes 6.
    if (!banner.teamUp && banner.loc.Col() != -1 && banner.loc.Row() != -1) {
        // It is nearly as wide as the board, so only its row follows the tile.
        at.y = GetTileScreenLoc(0, std::max(1, std::min(banner.loc.Row(), rows - 2))).y;
    }
    Place(message, at);
    message.PlayAnimation();
    StartSoundEvent("onAbilityActivated");
}

void GameBoard::DisplayExtraMoveMessage() {
    extraMoveMessage->GotoAndPlayByLabel("AnimIn");
}

void GameBoard::DisplayBoostActivation(const std::string& name, const std::string& subtitle,
                                       const std::string& bitmapID) {
    banners->ShowBoost(name, subtitle, bitmapID);
}

void GameBoard::ShowTutorialTileHighlight(int col, int row) {
    // Stops a delay that is still running; otherwise the earlier request would reveal the
    // highlight at the new tile too soon. It also clears the flag, so the flag is set after it.
    HideTutorialTileHighlight();
    tutorialHighlightOn = true;
    Place(*tutorialTileHighlight, GetTileScreenLoc(col, row));
    // The flag is on from now, but the highlight itself appears only after the delay.
    tutorialTileHighlightTimedCor = StartRoutine(ShowTutorialTileHighlightTimed(kTutorialHighlightDelay));
}

Routine GameBoard::ShowTutorialTileHighlightTimed(float seconds) {
    co_await WaitSeconds(seconds);
    tutorialTileHighlight->GotoAndPlayByLabel("AnimIn");
}

void GameBoard::HideTutorialTileHighlight() {
    // The delay is stopped too, or a highlight hidden during the wait would still appear.
    tutorialTileHighlightTimedCor.Stop();
    tutorialTileHighlight->GotoAndStopByLabel("Hidden");
    tutorialHighlightOn = false;
}

void GameBoard::UpdateCurrentWaveInfo(int, int enemiesLeft) {
    banners->ShowEnemiesLeft(enemiesLeft);
}

void GameBoard::ShowWaveMessage(bool completed, int curWave, int totalWaves, int numEnemiesInNextWave) {
    banners->ShowWaveMessage(completed, curWave, totalWaves, numEnemiesInNextWave);
}

void GameBoard::SetWaveRewardComicData(const ComicBaseData& comic) {
    banners->SetWaveRewardComic(comic);
}

void GameBoard::ShowWaveRewardMessage(const std::string& leaderboardType, const std::string& reward, int scoreChange) {
    // The banner is told only whether there is a reward, not which.
    banners->ShowWaveReward(leaderboardType, !reward.empty(), scoreChange);
}

void GameBoard::UpdateWinConditionTitle(const std::string& title) {
    const std::string text =
        LocalizationManager::LocalizeAndReplace("UI_MetagameMap_WinCondition", "${WinTitle}", title);
    // The bare title is kept for the banner at the end, not the sentence built around it.
    winConditionText = title;
    gameStatus->SetWinConditionTitle(text);
    // Replaces the whole text, including rules that AddRuleModifierDescriptions has appended, so
    // the title has to be set before them.
    txtPuzzleMode->SetText(text);
    ShowPuzzleShutter();
}

void GameBoard::UpdateWinConditionProgress(const std::string& progress) {
    const std::string text = LocalizationManager::LocalizeAndReplace("UI_GameBoard_WinConditionProgressFormat",
                                                                     "${WinConditionProgress}", progress);
    gameStatus->SetWinConditionProgress(text);
    txtPuzzleModeProgress->SetText(text);
    ShowPuzzleShutter();
}

void GameBoard::AddRuleModifierDescriptions(const std::vector<std::string>& descriptions) {
    std::string text;
    for (const std::string& description : descriptions) {
        text += LocalizationManager::LocalizeAndReplace("UI_MetagameMap_RuleModifier", "${Rule}", description);
    }
    gameStatus->SetRuleModifierDescriptions(text);
    // Appends to what stands there, so a second call adds its rules after the first, while the
    // status panel is handed only the text of the current call.
    txtPuzzleMode->SetText(txtPuzzleMode->Text() + text);
    ShowPuzzleShutter();
}

void GameBoard::ShowPuzzleShutter() {
    // The shutter belongs to the wide layout; each change of its texts decides this afresh.
    puzzleModeShutter->Object().SetActive(!verticalLayout());
}

// Nothing happens while it moves.
void GameBoard::OnPuzzleModeShutterButtonClicked() {
    // The clip's label serves as the state: at "close end" a click opens the shutter, at "open
    // end" it closes it, and at any other label the click matches neither.
    if (const std::string& label = puzzleModeShutter->GetCurrentLabel(); label == "close end") {
        puzzleModeShutter->GotoAndPlayByLabel("open start");
        StartSoundEvent("onShutterExpanded");
    } else if (label == "open end") {
        puzzleModeShutter->GotoAndPlayByLabel("close start");
        StartSoundEvent("onShutterCollapsed");
    }
}

}  // namespace tsr
