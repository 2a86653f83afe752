#pragma once

#include <string_view>

#include "content/records/color_type.h"
#include "engine/base/delegate.h"

namespace tsr {

class Ability;
class BattleFlow;
class GameModeGameBoard;
enum class SwapType;
enum class TileSubType;

// What a battle tells the help popups as it goes, and asks of them while the player chooses a tile. The battle owns
// this, so that it includes none of the tutorials above it; the help popups implement it, and set up how it is found as
// the program starts.
class BattleHelp {
public:
    // Null while the scenes have none, or when nothing has set up how to find it.
    static BattleHelp* Find() { return finder ? finder() : nullptr; }
    static void SetFinder(BattleHelp* (*find)()) { finder = find; }

    virtual void NotifyBattleStarted(std::string_view missionId) = 0;
    virtual void NotifyBattleEnded() = 0;
    virtual void NotifyPlayerTurnStarted(int turn, int extraTurn) = 0;
    virtual void NotifyPlayerActivatedAbility(std::string_view characterName, std::string_view abilityName,
                                              ColorType color) = 0;
    virtual void NotifySwapMade(SwapType swapType) = 0;
    virtual void NotifyIllegalSwapMade() = 0;
    virtual void NotifyAbilityCharged(GameModeGameBoard* board, Ability* ability, ColorType color) = 0;
    virtual void NotifyTeamUpAbilityCharged() = 0;

    // While the battle waits for the player.
    virtual void NotifySecondsInBattleElapsed(int seconds) = 0;
    virtual void OnCascadesAndPowersFinished(BattleFlow& battle) = 0;
    virtual bool CanQueueMorePopups() const = 0;
    virtual void ShowQueuedPopupHelp(BattleFlow& battle) = 0;
    virtual void SetHighlightTileDelegates(Delegate<void(int, int)> highlight, Delegate<void()> turnOff) = 0;
    virtual void ResetHighlightTileDelegates() = 0;

    // Each answers whether it queued a popup.
    virtual bool NotifyCountdownTileCreated(ColorType color, int turnsLeft, bool showOnTop, int col, int row,
                                            bool isEnemy) = 0;
    virtual bool NotifyHeroStrikeTileCreated(ColorType color, bool showOnTop, int col, int row) = 0;
    virtual bool NotifyHeroProtectTileCreated(ColorType color, bool showOnTop, int col, int row) = 0;
    virtual bool NotifyHeroWebTileCreated(ColorType color, bool showOnTop, int col, int row) = 0;
    virtual bool NotifyHeroDamageOverTimeTileCreated(ColorType color, bool showOnTop, int col, int row) = 0;
    virtual bool NotifyEnemyStrikeTileCreated(ColorType color, bool showOnTop, int col, int row) = 0;
    virtual bool NotifyEnemyProtectTileCreated(ColorType color, bool showOnTop, int col, int row) = 0;
    virtual bool NotifyEnemyWebTileCreated(ColorType color, bool showOnTop, int col, int row) = 0;
    virtual bool NotifyEnemyDamageOverTimeTileCreated(ColorType color, bool showOnTop, int col, int row) = 0;
    virtual bool NotifyHeroCritTileCreated(bool showOnTop, int col, int row) = 0;

    // The open popup may allow only some tiles to be chosen.
    virtual bool HasTileSelectRestrictions() const = 0;
    virtual TileSubType GetTileSelectRestrictedToSubType() const = 0;
    virtual ColorType GetTileSelectRestrictedToColorType() const = 0;
    virtual int GetTileSelectRestrictedToTeam() const = 0;
    // Answers whether the tile's panel is to stay open.
    virtual bool NotifySelectedValidTileDuringTileRestrictions(int col, int row) = 0;
    virtual void NotifySelectedTile(int col, int row) = 0;

    virtual void NotifyTileInfoPanelOpened(ColorType color, TileSubType subType) = 0;
    virtual void NotifyTileInfoPanelClosed() = 0;
    virtual void NotifyTIPAbilitySelected() = 0;
    virtual void NotifyAbilityMenuOpened() = 0;
    virtual void NotifyAbilityMenuClosed() = 0;

protected:
    ~BattleHelp() = default;

private:
    static inline constinit BattleHelp* (*finder)() = nullptr;
};

}  // namespace tsr
