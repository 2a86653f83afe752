#pragma once

#include <vector>

#include "battle/board/fwd.h"

namespace tsr {

enum class UITeamValueType;
enum class UIValueType;

// Where a battle character reports what the screen should show.
class NotifyCharacterEvent {
public:
    virtual ~NotifyCharacterEvent() = default;

    virtual void SetTeamAndCharIndex(int nTeam, int nChar) = 0;
    virtual void NotifyDowned() = 0;
    virtual void NotifyUIValueChanged(UIValueType type) = 0;
    virtual void NotifyUIValueChanged(const std::vector<UIValueType>& types) = 0;
    virtual void NotifyTakingAction() = 0;
};

// Where a team reports that one of its values changed.
class NotifyTeamEvent {
public:
    virtual ~NotifyTeamEvent() = default;

    virtual void NotifyUITeamValueChanged(UITeamValueType /*status*/, bool /*fromMatch*/, bool /*showChange*/) {}
};

// Passes a character's reports on to its battle.
class GameBoardNotifyCharacterEvent final : public NotifyCharacterEvent {
public:
    GameBoardNotifyCharacterEvent(GameModeGameBoard* gameBoard, int nTeam, int nChar)
        : gameBoard(gameBoard), team(nTeam), character(nChar) {}

    void SetTeamAndCharIndex(int nTeam, int nChar) override;
    void NotifyDowned() override;
    void NotifyUIValueChanged(UIValueType type) override;
    void NotifyUIValueChanged(const std::vector<UIValueType>& types) override;
    void NotifyTakingAction() override;

private:
    GameModeGameBoard* gameBoard;
    int team;
    int character;
};

// Passes a team's reports on to its battle.
class GameBoardNotifyTeamEvent final : public NotifyTeamEvent {
public:
    GameBoardNotifyTeamEvent(GameModeGameBoard* gameBoard, int team) : gameBoard(gameBoard), team(team) {}

    void NotifyUITeamValueChanged(UITeamValueType status, bool fromMatch, bool showChange) override;

private:
    GameModeGameBoard* gameBoard;
    int team;
};

}  // namespace tsr
