#pragma once

// The leaf conditions that read a screen or the battle. Each answers from the live state every time it is asked and
// keeps none of its own; a screen that does not exist makes its question false.

#include <memory>
#include <string>
#include <vector>

#include "core/ids/hstring.h"
#include "core/values/compare_type.h"
#include "core/values/nullable_value.h"
#include "triggers/conditions/condition_screens.h"
#include "triggers/conditions/state_conditions.h"

namespace tsr {

enum class ColorType;
enum class QuestType;
enum class TeamType;
enum class TileFrozenType;
enum class TileSubType;
enum class TileType;

// --- Screens ---

// The comic award at the end of the mission's battle.
class InBattleEndComicAwardGameCondition
    : public StateGameConditionOf<InBattleEndComicAwardGameCondition, GameConditionType::InBattleEndComicAward> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents() { return UIStateEvents(); }

    HString MissionID;
    bool ConsiderPendingTransitions = false;
};

// The end of the mission's battle, at its event's tally of points.
class InBattleEndPointsTotalGameCondition
    : public StateGameConditionOf<InBattleEndPointsTotalGameCondition, GameConditionType::InBattleEndPointsTotal> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    HString MissionID;
};

// The leaderboard list shows one of the named leaderboards.
class InLeaderboardViewGameCondition
    : public StateGameConditionOf<InLeaderboardViewGameCondition, GameConditionType::InLeaderboardView> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents() { return UIStateEvents(); }

    std::shared_ptr<std::vector<std::string>> Leaderboards = std::make_shared<std::vector<std::string>>();
};

class InMainMenuTilesGameCondition
    : public StateGameConditionOf<InMainMenuTilesGameCondition, GameConditionType::InMainMenuTiles> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    bool ConsiderPendingTransitions = false;
};

// The chapter map of that chapter, or of any with none, once its intro is done with.
class InMetagameMapGameCondition
    : public StateGameConditionOf<InMetagameMapGameCondition, GameConditionType::InMetagameMap> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    HString ChapterID;
    bool ConsiderPendingTransitions = false;
};

class InMetagameMapIntroMessageGameCondition
    : public StateGameConditionOf<InMetagameMapIntroMessageGameCondition,
                                  GameConditionType::InMetagameMapIntroMessage> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents() { return UIStateEvents(); }

    HString ChapterID;
    bool ConsiderPendingTransitions = false;
};

// The chapter map's pin information is open for the mission, or for any with none.
class InMetagameMapPinInfoGameCondition
    : public StateGameConditionOf<InMetagameMapPinInfoGameCondition, GameConditionType::InMetagameMapPinInfo> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    HString MissionID;
    bool ConsiderPendingTransitions = false;
};

class InQuestTabGameCondition : public StateGameConditionOf<InQuestTabGameCondition, GameConditionType::InQuestTab> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    QuestType Tab{};
    bool ConsiderPendingTransitions = false;
};

// The team selection for the mission.
class InTeamSelectGameCondition
    : public StateGameConditionOf<InTeamSelectGameCondition, GameConditionType::InTeamSelect> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents() { return UIStateEvents(); }

    HString MissionID;
    bool ConsiderPendingTransitions = false;
};

// The rewards cache asks whether to sell a comic of the character.
class SellingCharacterGameCondition
    : public StateGameConditionOf<SellingCharacterGameCondition, GameConditionType::SellingCharacter> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents() { return UIStateEvents(); }

    HString CharacterId;
};

// Some character in the team selection's slots has a health percentage above or below the given one.
class TeamSelectCharacterHealthIsGameCondition
    : public StateGameConditionOf<TeamSelectCharacterHealthIsGameCondition,
                                  GameConditionType::TeamSelectCharacterHealthIs> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    tsr::CompareType CompareType = tsr::CompareType::GreaterThan;
    int Percentage = 0;
};

class CharacterInfoStateGameCondition
    : public StateGameConditionOf<CharacterInfoStateGameCondition, GameConditionType::CharacterInfoState> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    CharacterInfoStateType State{};
};

// Some owned character, or the one being viewed, can buy its next level.
class CharacterCanLevelUpGameCondition
    : public StateGameConditionOf<CharacterCanLevelUpGameCondition, GameConditionType::CharacterCanLevelUp> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    bool IsCharacterInfoBeingViewed = false;
};

// Some comic can be upgraded, or the viewed character's ability, or the ability in the viewed popup.
class CharacterCanUpgradeAbilitiesGameCondition
    : public StateGameConditionOf<CharacterCanUpgradeAbilitiesGameCondition,
                                  GameConditionType::CharacterCanUpgradeAbilities> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    bool IsCharacterInfoBeingViewed = false;
    int AbilityIndex = 0;
    bool IsUpgradeableAbilityBeingViewed = false;
};

class CanSpendShardsGameCondition
    : public StateGameConditionOf<CanSpendShardsGameCondition, GameConditionType::CanSpendShards> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// --- The battle ---

// The board's character information panel is showing, on the abilities page or a friend when asked.
class BattleCharacterInfoDisplayingGameCondition
    : public StateGameConditionOf<BattleCharacterInfoDisplayingGameCondition,
                                  GameConditionType::BattleCharacterInfoDisplaying> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    NullableValue<PageType> Page;
    NullableValue<TeamType> Team;
};

// The player can touch the board: no panel or menu is in the way and nothing queued blocks input.
class BattleInputAllowedGameCondition
    : public StateGameConditionOf<BattleInputAllowedGameCondition, GameConditionType::BattleInputAllowed> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// One of the player's abilities of that colour (White when unset, any for None) can fire, of the character at that
// index and of that id when they are given.
class CanActivateAbilityGameCondition
    : public StateGameConditionOf<CanActivateAbilityGameCondition, GameConditionType::CanActivateAbility> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    NullableValue<ColorType> Color;
    int CharacterIndex = -1;
    HString CharacterId;
};

// The enemy team's front character can be changed.
class CanRotateCharactersGameCondition
    : public StateGameConditionOf<CanRotateCharactersGameCondition, GameConditionType::CanRotateCharacters> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// Some enemy's health is at most that percentage.
class EnemyBelowHealthPercentGameCondition
    : public StateGameConditionOf<EnemyBelowHealthPercentGameCondition, GameConditionType::EnemyBelowHealthPercent> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    float HealthThreshold = 0;
};

// The player's turn, and the board has tiles whose strongest characters differ.
class MatchCanSwapCharactersGameCondition
    : public StateGameConditionOf<MatchCanSwapCharactersGameCondition, GameConditionType::MatchCanSwapCharacters> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// Outside the player's turn, a swap would make a match of that size.
class MatchSizePossibleGameCondition
    : public StateGameConditionOf<MatchSizePossibleGameCondition, GameConditionType::MatchSizePossible> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    int Size = 0;
};

// Which tiles the tile conditions look for. An empty list accepts any; the required team wants its owner, unless it
// is None or Count.
struct TileConditionFilter {
    bool Passes(const BattleBoardConditionView::DisplayedTile& tile) const;

    std::shared_ptr<std::vector<TeamType>> ForbiddenTeams = std::make_shared<std::vector<TeamType>>();
    std::shared_ptr<std::vector<TileFrozenType>> TileFrozenTypes = std::make_shared<std::vector<TileFrozenType>>();
    std::shared_ptr<std::vector<TileSubType>> TileSubTypes = std::make_shared<std::vector<TileSubType>>();
    TeamType RequiredTeam{};  // Friendly.
    std::shared_ptr<std::vector<TileType>> TileTypes = std::make_shared<std::vector<TileType>>();
};

// The board's tile information panel, in portrait, shows such a tile.
class TileInfoDisplayingGameCondition
    : public StateGameConditionOf<TileInfoDisplayingGameCondition, GameConditionType::TileInfoDisplaying>,
      public TileConditionFilter {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// Such a tile is on the board.
class TileOnBoardGameCondition : public StateGameConditionOf<TileOnBoardGameCondition, GameConditionType::TileOnBoard>,
                                 public TileConditionFilter {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// The board's tile hover, in landscape, shows such a tile.
class WidescreenTileHoverDisplayingGameCondition
    : public StateGameConditionOf<WidescreenTileHoverDisplayingGameCondition,
                                  GameConditionType::WidescreenTileHoverDisplaying>,
      public TileConditionFilter {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

}  // namespace tsr
