/*
 * Passes notifications and input requests on to the game board, which does the work. The character
 * notifier adds its stored team and character to each call, the team notifier adds its team, and
 * the input requester passes on just what it is given. Nothing here checks gameBoard, so it must
 * be set before any call that forwards.
 */
#include "battle/board/events/notify_events.h"
#include "battle/board/events/player_input.h"
#include "battle/rules/game_mode_game_board.h"

namespace tsr {

// Later notifications go out for this pair, so it has to be set before them and again when the
// same object is to speak for another character.
void GameBoardNotifyCharacterEvent::SetTeamAndCharIndex(int nTeam, int nChar) {
    team = nTeam;
    character = nChar;
}

void GameBoardNotifyCharacterEvent::NotifyDowned() {
    gameBoard->NotifyDowned(team, character);
}

void GameBoardNotifyCharacterEvent::NotifyUIValueChanged(UIValueType type) {
    gameBoard->NotifyUIValueChanged(team, character, type);
}

// The list goes over in one call to the board's plural method, not as one call per type.
void GameBoardNotifyCharacterEvent::NotifyUIValueChanged(const std::vector<UIValueType>& types) {
    gameBoard->NotifyUIValuesChanged(team, character, types);
}

// The stored character fills two arguments, the second and the third; the context and the final
// flag are fixed.
void GameBoardNotifyCharacterEvent::NotifyTakingAction() {
    gameBoard->SendUIForActiveCharacter(team, character, character, SetActiveCharContext::None, true);
}

void GameBoardNotifyTeamEvent::NotifyUITeamValueChanged(UITeamValueType status, bool fromMatch, bool showChange) {
    gameBoard->NotifyUITeamValueChanged(team, status, fromMatch, showChange);
}

// The flag travels beside the list, so an empty validLocs can be told from one that was not
// specified.
void GameBoardPlayerInputRequest::RequestTileList(const std::vector<TilePrompt>& prompts, int totalTiles, int tiles,
                                                  bool specifyValidLocs, const std::vector<TileLocation>& validLocs) {
    gameBoard->RequestPlayerInputTileList(prompts, totalTiles, tiles, specifyValidLocs, validLocs);
}

void GameBoardPlayerInputRequest::RequestRuckusInput(int cost, std::int64_t ruckusPoints, HString costumeID) {
    gameBoard->RequestRuckusInput(cost, ruckusPoints, costumeID);
}

void GameBoardPlayerInputRequest::RequestCharacterChoiceInput(CharacterChoiceInputType choiceType,
                                                              const std::vector<InputChoice>& choices, int team) {
    gameBoard->RequestPlayerInputCharacterChoiceInput(choiceType, choices, team);
}

void GameBoardPlayerInputRequest::RequestEffectSetChoiceInput(EffectSetChoiceInputType choiceType,
                                                              const std::vector<InputChoice>& choices,
                                                              const std::string& headerText, FilePath background,
                                                              bool specialScreen) {
    // The background is handed over as what FilePath::Get returns; the other arguments go on
    // unchanged.
    gameBoard->RequestPlayerInputEffectSetChoiceInput(choiceType, choices, headerText, background.Get(), specialScreen);
}

void GameBoardPlayerInputRequest::RequestPatternInput(PatternInputType choiceType,
                                                      const std::vector<InputChoice>& choices,
                                                      const std::string& headerText, int patternLength) {
    gameBoard->RequestPlayerInputPatternInput(choiceType, choices, headerText, patternLength);
}

void GameBoardPlayerInputRequest::AllInputConsumed() {
    gameBoard->AllInputConsumed();
}

}  // namespace tsr
