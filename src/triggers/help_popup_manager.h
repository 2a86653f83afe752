#pragma once

#include <string_view>

#include "engine/base/delegate.h"
#include "engine/scene/component.h"

namespace tsr {

class Ability;
class BattleFlow;
class GameModeGameBoard;
enum class ColorType;
enum class SwapType;
enum class TileSubType;

// Decides from what happens in a battle when the player could use a word of help.
class HelpPopupManager : public Component {
public:
    // Null while the scene has none.
    static HelpPopupManager* GetInstance();

    void NotifyBattleStarted(std::string_view missionId);
    void NotifyBattleEnded();
    void NotifyPlayerTurnStarted(int turn, int extraTurn);
    void NotifyPlayerActivatedAbility(std::string_view characterName, std::string_view abilityName, ColorType color);
    void NotifySwapMade(SwapType swapType);
    void NotifyIllegalSwapMade();
    void NotifyAbilityCharged(GameModeGameBoard* board, Ability* ability, ColorType color);
    void NotifyTeamUpAbilityCharged();

    // While the battle waits for the player.
    bool ShouldForceShowMoveHint() const;
    void NotifySecondsInBattleElapsed(int seconds);
    void OnCascadesAndPowersFinished(BattleFlow& battle);
    bool CanQueueMorePopups() const;
    void ShowQueuedPopupHelp(BattleFlow& battle);
    void SetHighlightTileDelegates(Delegate<void(int, int)> highlight, Delegate<void()> turnOff);
    void ResetHighlightTileDelegates();

    // Each answers whether it queued a popup.
    bool NotifyCountdownTileCreated(ColorType color, int turnsLeft, bool showOnTop, int col, int row, bool isEnemy);
    bool NotifyHeroStrikeTileCreated(ColorType color, bool showOnTop, int col, int row);
    bool NotifyHeroProtectTileCreated(ColorType color, bool showOnTop, int col, int row);
    bool NotifyHeroWebTileCreated(ColorType color, bool showOnTop, int col, int row);
    bool NotifyHeroDamageOverTimeTileCreated(ColorType color, bool showOnTop, int col, int row);
    bool NotifyEnemyStrikeTileCreated(ColorType color, bool showOnTop, int col, int row);
    bool NotifyEnemyProtectTileCreated(ColorType color, bool showOnTop, int col, int row);
    bool NotifyEnemyWebTileCreated(ColorType color, bool showOnTop, int col, int row);
    bool NotifyEnemyDamageOverTimeTileCreated(ColorType color, bool showOnTop, int col, int row);
    bool NotifyHeroCritTileCreated(bool showOnTop, int col, int row);

    // The open popup may allow only some tiles to be chosen.
    bool HasTileSelectRestrictions() const;
    TileSubType GetTileSelectRestrictedToSubType() const;
    ColorType GetTileSelectRestrictedToColorType() const;
    int GetTileSelectRestrictedToTeam() const;
    // Answers whether the tile's panel is to stay open.
    bool NotifySelectedValidTileDuringTileRestrictions(int col, int row);
    void NotifySelectedTile(int col, int row);

    void NotifyTileInfoPanelOpened(ColorType color, TileSubType subType);
    void NotifyTileInfoPanelClosed();
    void NotifyTIPAbilitySelected();
    void NotifyAbilityMenuOpened();
    void NotifyAbilityMenuClosed();
};

}  // namespace tsr
