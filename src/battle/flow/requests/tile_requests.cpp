/*
 * Queues what happens on the board: selections, swaps, tile changes, drops, messages, counters and
 * move hints. A typical request queues its draw commands first, then a sound, then waits that hold
 * the queue for the tiles' animations. Without a view the requests still queue commands, but lists
 * are left uncopied and the waits for tiles are folded into the last one through
 * HoldLastTileWaitForMore. The list matchDamageTakers is state shared between calls: the first
 * modification group queued after it is filled takes it and leaves it empty.
 */
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "app/ui/ui_manager.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/characters/character.h"
#include "battle/flow/picture_keys.h"
#include "battle/flow/queue/commands.h"
#include "battle/flow/queue/draw_commands.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

using Type = UIInteractionType;

// Light, medium or heavy, as an index.
int WeightOf(int numTiles) {
    // Three tiles give 0, four to eight give 1, nine or more give 2.
    return numTiles < 4 ? 0 : numTiles < 9 ? 1 : 2;
}

// The fourth index, for drop and land sounds only. The shatter list has three entries, so this
// value must not be used with it.
constexpr int kWholeBoard = 3;
constexpr std::array kShatterSounds = {"onTilesShatterLight", "onTilesShatterMedium", "onTilesShatterHeavy"};
constexpr std::array kDropSounds = {"onTilesDropLight", "onTilesDropMedium", "onTilesDropHeavy", "onTilesDropAll"};
constexpr std::array kLandSounds = {"onTilesLandLight", "onTilesLandMedium", "onTilesLandHeavy", "onTilesLandAll"};

// Turning a tile into type None is how a clear is written. The target type counts only when
// convertTypes is set.
bool ClearsTile(const ModificationPtr& mod) {
    return mod->convertTypes && mod->convertToTypes.type == TileType::None;
}

}  // namespace

void BattleFlow::QueueSelectTile(TileLocation loc, bool select) {
    // A negative coordinate stands for no tile, and nothing is queued for it.
    if (loc.x >= 0 && loc.y >= 0) {
        QueueUIInteraction(Phase::TileSwap, std::make_unique<UIISelectTile>(loc, select));
    }
}

void BattleFlow::QueueAISelectTile(TileLocation loc, bool select) {
    QueueSelectTile(loc, select);
    // The pause follows a selection but not a deselection, so that the chosen tile can be seen
    // before the next command.
    if (select) {
        QueueWaitForTime(Phase::TileSwap, timings.aiSelectTilePostDelaySec);
    }
}

void BattleFlow::PurgeForSwap(SwapType swapType) {
    PurgeTileInfoPanelInteractions();
    // Selections queued for an AI swap are part of what the player is meant to see, so they stay.
    // The tile panel's commands are purged for any kind of swap.
    if (swapType != SwapType::AISwap) {
        PurgeSelectTileInteractions();
    }
}

void BattleFlow::QueueTileWait(Phase phase, UIInteractionType type, TileLocation loc) {
    // A new wait is queued only if the last one could not take this one in.
    if (!HoldLastTileWaitForMore(phase, 1)) {
        QueueUIInteraction(phase, std::make_unique<UIIWait>(type, loc));
    }
}

// True means the last wait now stands for the given number of further waits and the caller must
// not queue them. The phase, resolve count and cascade are handed over so that the last wait can
// be matched against them.
bool BattleFlow::HoldLastTileWaitForMore(Phase phase, int waits) {
    // Only a view's report tells one wait from the next.
    return !view && isRunning && ExtendLastTileWait(phase, gameBoard->resolves, gameBoard->cascade, waits);
}

void BattleFlow::QueueSwapTiles(TileLocation loc1, TileLocation loc2, SwapType swapType) {
    const std::pair pair{loc1, loc2};
    // The span points at a local pair, which is enough because the queued commands copy the two
    // locations.
    QueueSwapPairs({&pair, 1}, swapType);
}

void BattleFlow::QueueSwapPairs(std::span<const std::pair<TileLocation, TileLocation>> pairs, SwapType swapType) {
    // Keeps the reads of the last pair below valid, and leaves queued selections alone when there
    // is nothing to swap.
    if (pairs.empty()) {
        return;
    }
    PurgeForSwap(swapType);
    for (const auto& [loc1, loc2] : pairs) {
        QueueDraw(Phase::TileSwap, Type::UIISwapTile, [=](BattleView& ui) {
            ui.TileHoveredChanged(loc2);
            ui.Tiles().SwapTile(loc1, loc2, swapType == SwapType::AISwap);
            ui.SwapTile(loc1, loc2);
        });
    }
    // Only the last pair is waited for, with one wait for each of its two tiles. Three pairs in a
    // view give three swap commands and two waits.
    QueueTileWait(Phase::TileSwap, Type::UIIWaitForFinishedMoveTile, pairs.back().first);
    QueueTileWait(Phase::TileSwap, Type::UIIWaitForFinishedMoveTile, pairs.back().second);
}

void BattleFlow::QueueInvalidSwapTiles(TileLocation loc1, TileLocation loc2, SwapType swapType, SwapResult swapResult) {
    PurgeForSwap(swapType);
    // These three results show a notice at the first tile and no movement. Any other result plays
    // the failed swap and then shows the general notice.
    switch (swapResult) {
        case SwapResult::FrozenTile: return QueueTileNotice(loc1, "Board_Tile_FrozenSwap");
        case SwapResult::BlankTile: return QueueTileNotice(loc1, "Board_Tile_BlankSwap");
        case SwapResult::MatchNotAllowed: return QueueTileNotice(loc1, "Board_Tile_SwapNotAllowed");
        default: break;
    }
    QueueDraw(Phase::TileSwap, Type::UIIInvalidSwapTile, [=](BattleView& ui) {
        ui.Tiles().InvalidSwapTile(loc1, loc2, swapType == SwapType::AISwap);
        ui.InvalidSwapTile(loc1, loc2);
    });
    QueueTileNotice(loc1, "Board_Tile_InvalidSwap");
}

void BattleFlow::QueueModifyTiles(const GameBoardTileModificationSet& set) {
    // Each group is queued in full, waits included, before the next one begins.
    for (const ModificationGroupPtr& group : set.GetGroups()) {
        QueueModifyTileGroup(*group);
    }
}

void BattleFlow::QueueModifyTileGroup(const GameBoardTileModificationGroup& group) {
    // The group's own effect goes ahead of the changes to its tiles.
    if (group.effect) {
        QueuePlayEffect(Phase::TileModify, *group.effect, 0);
    }
    // Taken out of the shared list so that the next group starts with none. Within this group each
    // modification is checked against the same takers.
    const std::vector<MatchDamageTaker> takers = std::exchange(matchDamageTakers, {});
    for (const ModificationPtr& mod : group.mods) {
        QueueTileChange(*mod);
        QueueMatchDamageMessage(group, *mod, takers);
        if (mod->effect) {
            QueuePlayEffect(Phase::TileModify, *mod->effect, 0);
            // Each cleared bomb tile adds a wait of its own, so two of them in one group hold the
            // queue twice.
            if (mod->effect->effect == EffectType::BombTileCleared) {
                QueueWaitForTime(Phase::PostTileModify, timings.bombTileClearedWaitSec);
            }
        }
    }
    // One sound stands for the whole group, and only cleared tiles count towards its weight: five
    // cleared among seven changes give the medium sound. It is played at the group's first tile,
    // cleared or not.
    const int numCleared = static_cast<int>(std::ranges::count_if(group.mods, ClearsTile));
    if (numCleared > 0) {
        QueueSound(Phase::TileModify, kShatterSounds[WeightOf(numCleared)], group.mods.front()->loc);
    }
    // Queued one after the other, the waits after one that is taken in are all taken in.
    int clearsLeft = numCleared;
    for (const ModificationPtr& mod : group.mods) {
        if (!ClearsTile(mod)) {
            continue;
        }
        QueueTileWait(Phase::PostTileModify, Type::UIIWaitForFinishedClearTile, mod->loc);
        // With five clears and no view, the first wait is queued and then takes in the other four
        // at once, which ends the loop. With a view this is false each time, and five separate
        // waits are queued. The test for zero avoids asking after the last clear.
        if (--clearsLeft > 0 && HoldLastTileWaitForMore(Phase::PostTileModify, clearsLeft)) {
            break;
        }
    }
}

void BattleFlow::QueueTileChange(const GameBoardTileModification& mod) {
    // The commands hold copies of the location and types, not references to the modification,
    // which need not live until they are drawn.
    const TileLocation loc = mod.loc;
    // A change is either a clear or a conversion, never both. Owner, display owner and counter
    // text are separate, and may come with either or with neither.
    if (mod.convertTypes && mod.convertToTypes.type == TileType::None) {
        QueueDraw(Phase::TileModify, Type::UIIClearTile, [=](BattleView& ui) { ui.Tiles().ClearTile(loc); });
    } else if (mod.convertTypes) {
        QueueDraw(Phase::TileModify, Type::UIIConvertTile,
                  [loc, types = mod.convertToTypes](BattleView& ui) { ui.Tiles().ConvertTile(loc, types); });
    }
    if (mod.assignOwner) {
        QueueAssignTileOwner(loc, mod.assignToTeam);
    }
    if (mod.assignDisplayAsOwner) {
        QueueAssignTileDisplayAsOwner(loc, mod.assignToDisplayAsTeam);
    }
    if (mod.setCounterText) {
        QueueCounterText(Phase::TileModify, loc, mod.counterText, mod.counterVisible);
    }
}

void BattleFlow::QueueMatchDamageMessage(const GameBoardTileModificationGroup& group,
                                         const GameBoardTileModification& mod,
                                         std::span<const MatchDamageTaker> takers) {
    if (mod.GetNumMessages() == 0) {
        return;
    }
    // The expected target is the front character of the target team at the time of the request.
    const int team = gameBoard->GetTargetTeamIndex();
    const int character = gameBoard->GetActiveCharIndex(team);
    // A redirect may have sent the blow elsewhere, or split it: each share flies to the one who took it.
    const bool sentElsewhere = std::ranges::any_of(
        takers, [&](const MatchDamageTaker& taker) { return taker.team != team || taker.character != character; });
    // Say the expected target is character 0. Takers 0 and 2 of that team mean a split, and each
    // gets a message with its share. A list with character 0 alone, or an empty list, takes the
    // ordinary path below.
    if (sentElsewhere) {
        for (const MatchDamageTaker& taker : takers) {
            FloatingMessage message;
            // Without a view the message stays empty but is still queued, so the number of
            // commands does not depend on drawing.
            if (view) {
                message = MatchDamageMessage(group, mod, taker.team, taker.character);
                // Replaces only the first number with this taker's share, negated so that an
                // amount of 30 shows as -30. The other slots keep what the modification gave them.
                message.number[0] = -taker.amount;
            }
            QueueTileMessage(Phase::TileModify, mod.loc, std::move(message));
        }
        // Stands outside the loop, so a critical match is announced once for the tile however many
        // share the damage.
        if (group.IsCritMatch()) {
            QueueTileNotice(mod.loc, "Board_Tile_CritDamage");
        }
        return;
    }
    const Character* target = GetCharacter(team, character);
    // A target that is gone or cannot take damage gets neither the message nor the critical
    // notice.
    if (!target || !target->CanTakeDamage(false, false, false)) {
        return;
    }
    // Undrawn, the numbers and texts are not copied.
    QueueTileMessage(Phase::TileModify, mod.loc,
                     view ? MatchDamageMessage(group, mod, team, character) : FloatingMessage());
    if (group.IsCritMatch()) {
        QueueTileNotice(mod.loc, "Board_Tile_CritDamage");
    }
}

FloatingMessage BattleFlow::MatchDamageMessage(const GameBoardTileModificationGroup& group,
                                               const GameBoardTileModification& mod, int team, int character) const {
    // The color tells the kind of hit: none when the group is no match, Wild for a critical match,
    // otherwise the color that was matched. Being a match is tested first, so the critical color
    // never appears without one.
    FloatingMessage message{
        .target = {{team, character, timings.matchDamageMessageMoveDistance, timings.tileDamageMsgSpeed,
                    timings.tileDamageMsgPostMoveDelaySec, timings.targetOffsetX, timings.targetOffsetY}},
        .messageSeconds = timings.targetedMessageTweenSec,
        .color = !group.IsMatch()      ? ColorType::None
                 : group.IsCritMatch() ? ColorType::Wild
                                       : group.matchColor,
        .scale = timings.matchDamageMessageScale};
    // A modification with more messages than the message has slots shows only the first ones.
    for (int i = 0; i < std::min(mod.GetNumMessages(), FloatingMessage::kNumSlots); ++i) {
        message.number[i] = mod.GetNthMessageNumber(i);
        message.text[i] = mod.GetNthMessageText(i);
    }
    return message;
}

void BattleFlow::QueueTrapDisarmedMessage(const GameBoardTileModification* mod) {
    // Null is allowed and queues nothing.
    if (mod) {
        QueueTileNotice(mod->loc, "Board_Tile_TrapDisarmed");
    }
}

void BattleFlow::QueueTileNotice(TileLocation loc, const char* token) {
    // The token is kept as a bare pointer until the command runs, so it must outlive the queue, as
    // the literals passed in this code do. The text is looked up only when drawn. Every notice
    // uses the swap phase, even one that belongs to a tile change.
    QueueDraw(Phase::TileSwap, Type::UIITileMessage, [=, this](BattleView& ui) {
        ui.DisplayTileMessage(
            loc, {.text = {LocalizationManager::GetString(token)}, .messageSeconds = timings.targetedMessageTweenSec});
    });
}

void BattleFlow::QueueTileMessage(Phase phase, TileLocation loc, FloatingMessage message) {
    QueueDraw(phase, Type::UIITileMessage,
              [loc, message = std::move(message)](BattleView& ui) { ui.DisplayTileMessage(loc, message); });
}

void BattleFlow::QueueSound(Phase phase, const char* sound, TileLocation loc) {
    // As with notices, only the pointer is kept, so the sound's name needs static storage like the
    // names in the lists above.
    QueueDraw(phase, Type::UIISound, [=](BattleView& ui) { ui.PlaySound(sound, loc); });
}

void BattleFlow::QueueSettleTiles(const Locations& oldLocs, const Locations& newLocs) {
    // Only a view reads the lists, and a battle that has none at its start never gets one.
    QueueUIInteraction(Phase::TileSettle, view ? std::make_unique<UIISettleTiles>(*this, oldLocs, newLocs)
                                               : std::make_unique<UIISettleTiles>(*this, Locations{}, Locations{}));
}

void BattleFlow::QueueDropTiles(const Locations& locs) {
    // The first and last locations are read below, so an empty list must stop here.
    if (locs.empty()) {
        return;
    }
    const GameBoardTileBoard& board = Rules().GetBoard();
    // With no view, the drops hold one place: the placeholders after the first would join it.
    for (const TileLocation loc : view ? std::span(locs) : std::span(locs).first(1)) {
        const GameBoardTile& tile = board.At(loc);
        // The tile is copied as it is now, because the board may have moved on by the time the
        // drop is drawn.
        const DroppedTile dropped{tile.GetFullType(), tile.ownerTeam, tile.displayAsOwnerTeam, tile.counterTurnsLeft,
                                  tile.counterVisible};
        QueueDraw(Phase::TileSettle, Type::UIIQueueDropTile,
                  [=](BattleView& ui) { ui.Tiles().QueueDropTile(loc, dropped); });
    }
    // The comparison with the whole board goes first. A drop that fills every cell gets the fourth
    // sound, even on a board so small that its tile count would give a lighter one.
    const int weight = Count(locs) >= Count(board.Locations()) ? kWholeBoard : WeightOf(Count(locs));
    QueueSound(Phase::TileSettle, kDropSounds[weight], locs.front());
    QueueDraw(Phase::TileSettle, Type::UIIFinishDropTile, [](BattleView& ui) { ui.Tiles().FinishDropTile(); });
    QueueTileWait(Phase::PostTileSettle, Type::UIIWaitForFinishedDropTile, locs.front());
    // Queued behind the first tile's wait, which is why the loop for the remaining waits starts at
    // index 1.
    QueueSound(Phase::TileSettle, kLandSounds[weight], locs.back());
    for (size_t next = 1; next < locs.size(); ++next) {
        QueueTileWait(Phase::PostTileSettle, Type::UIIWaitForFinishedDropTile, locs[next]);
        // With six tiles, the first pass has next at 1 and four waits left after it. Without a
        // view those four are taken in at once and the loop ends.
        const auto waitsLeft = static_cast<int>(locs.size() - next - 1);
        if (waitsLeft > 0 && HoldLastTileWaitForMore(Phase::PostTileSettle, waitsLeft)) {
            break;
        }
    }
}

void BattleFlow::QueueAssignTileOwner(TileLocation loc, int team) {
    QueueDraw(Phase::TileModify, Type::UIIAssignTileOwner,
              [=](BattleView& ui) { ui.Tiles().AssignTileOwner(loc, team); });
}

void BattleFlow::QueueAssignTileDisplayAsOwner(TileLocation loc, int team) {
    QueueDraw(Phase::TileModify, Type::UIIAssignTileDisplayAsOwner,
              [=](BattleView& ui) { ui.Tiles().AssignTileDisplayAsOwner(loc, team); });
}

// Shared by the three ways of changing a counter, which differ only in the phase: with a tile
// change, at once with no phase, or after a team swap.
void BattleFlow::QueueCounterText(Phase phase, TileLocation loc, const std::string& text, bool textVisible) {
    QueueDraw(phase, Type::UIISetTileCounterText,
              [=](BattleView& ui) { ui.Tiles().SetTileCounterText(loc, text, textVisible); });
}

void BattleFlow::QueueSetTileCounterText(TileLocation loc, const std::string& text, bool textVisible) {
    QueueCounterText(Phase::None, loc, text, textVisible);
}

void BattleFlow::QueueUpdateTileCounterText(TileLocation loc, const std::string& text, bool textVisible) {
    QueueCounterText(Phase::PostTeamSwap, loc, text, textVisible);
}

void BattleFlow::QueueSetTileColorIconOpacity(TileColorIconContext context, ColorType color,
                                              const SpriteReference& icon, int percent, bool pulseVisible) {
    // Colors outside the AP colors are ignored altogether, with no placeholder in their stead.
    if (!std::ranges::count(ColorTypeC::kAPColors, color)) {
        return;
    }
    if (!view) {
        return QueuePlaceholder(Phase::None, Type::UIISetTileColorIconOpacity);
    }
    QueueDraw(Phase::None, Type::UIISetTileColorIconOpacity, [=](BattleView& ui) {
        // Done inside the command, so the icon's texture changes together with the opacity and not
        // while earlier commands are still being drawn.
        UIManager::UpdateTextureReplacement(PictureKeys::TileColorIcon(color), icon);
        ui.Tiles().SetTileColorIconOpacity(context, icon, color, percent, pulseVisible);
    });
}

void BattleFlow::QueueHighlightTileSubtypeEffect(const Locations& locs) {
    for (const TileLocation loc : locs) {
        QueueUIInteraction(Phase::None, std::make_unique<UIIPlayHighlightTileSubtypeEffect>(loc));
    }
}

void BattleFlow::QueueSetMoveHint(const Locations& match, std::pair<TileLocation, TileLocation> swapPair,
                                  bool emphasize) {
    // Undrawn, the hint's cells are not copied.
    QueueDraw(Phase::None, Type::UIISetMoveHint, [=, match = view ? match : Locations()](BattleView& ui) {
        // The hint is started with its swap pair before the matching tiles are added to it one by
        // one.
        ui.Tiles().StartMoveHint(emphasize, swapPair);
        for (const TileLocation loc : match) {
            ui.Tiles().SetMoveHint(loc);
        }
    });
}

void BattleFlow::QueueResetMoveHintTimer() {
    QueueDraw(Phase::None, Type::UIIClearMoveHint, [](BattleView& ui) { ui.Tiles().ResetMoveHintTimer(); });
}

void BattleFlow::QueueSetHintSuppressed(bool suppressed) {
    QueueDraw(Phase::None, Type::UIISetHintSuppressed,
              [=](BattleView& ui) { ui.Tiles().SetHintSuppressed(suppressed); });
}

void BattleFlow::SetHintSuppressed(bool suppressed) {
    // The saved flag is set whether or not there is a current battle; only the queued command
    // depends on one.
    Deref(GameStateData::GetInstance()).gameBoardSuppressHint = suppressed;
    if (IsValid()) {
        Current()->QueueSetHintSuppressed(suppressed);
    }
}

}  // namespace tsr
