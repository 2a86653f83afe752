/*
 * Carries an ability's questions to the player and the answers back. The ability asks through an
 * abstract request interface, whose implementation here keeps a pointer to the battle, and the
 * answers gather in a data object. Each kind of answer pairs a value with a flag, and the setter
 * raises the flag as it stores the value. Test the flag before reading the value, since false or
 * an empty list can be a real answer. No setter lowers a flag again; that takes a reset.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/board/fwd.h"
#include "content/records/tile_location.h"
#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"
#include "heroes/abilities/tile_prompt.h"

namespace tsr {

// Declared here without their enumerators. A scoped enum with no stated underlying type uses int,
// so the requests below can take these by value.
enum class CharacterChoiceInputType;
enum class EffectSetChoiceInputType;
enum class PatternInputType;

// One choice that the player is offered.
struct InputChoice {
    std::string choice;  // A character's identifier, or an index in decimal.
    SpriteReference image = {};
    // Starts false, so code that builds a choice has to mark it valid explicitly.
    bool valid = false;
};

// The player's answers, for the next attempt to activate an ability.
class PlayerInputData {
public:
    bool HasToggleChoice() const { return gotToggleChoice; }
    bool GetToggleChoice() const { return toggleChoice; }
    void SetToggleChoice(bool choice);

    bool HasTileList() const { return gotTileList; }
    // The reference points into this object; copy the list if it must survive a Reset or a later
    // CopyTileList.
    const std::vector<TileLocation>& GetTileList() const { return tileList; }
    void CopyTileList(const std::vector<TileLocation>& tiles);

    bool HasChoiceForCharacterChoiceInput() const { return gotCharacterChoiceInput; }
    const std::vector<std::string>& GetChoicesForCharacterChoiceInput() const { return characterInputChoices; }
    // Adds to the choices so far.
    void SetChoiceForCharacterChoiceInput(std::string choice);
    void SetChoicesForCharacterChoiceInput(std::vector<std::string> choices);

    bool HasChoiceForEffectSetChoiceInput() const { return gotEffectSetChoiceInput; }
    const std::string& GetChoiceForEffectSetChoiceInput() const { return effectSetInputChoice; }
    void SetChoiceForEffectSetChoiceInput(std::string choice);

    bool HasChoiceForPatternInput() const { return gotPatternInput; }
    const std::vector<int>& GetChoiceForPatternInput() const { return patternInputChoice; }
    void SetChoiceForPatternInput(std::vector<int> pattern);

    // Assigning a default-built object lowers every flag and empties every value in one step. A
    // new field is covered too, provided it has a default.
    void Reset() { *this = {}; }

    // These fields are public, and a direct write to a value does not raise its flag, so the Has
    // methods would still report no answer.
    bool toggleChoice = false;
    bool gotToggleChoice = false;
    std::vector<TileLocation> tileList;
    bool gotTileList = false;
    std::vector<std::string> characterInputChoices;
    bool gotCharacterChoiceInput = false;
    std::string effectSetInputChoice;
    bool gotEffectSetChoiceInput = false;
    std::vector<int> patternInputChoice;
    bool gotPatternInput = false;
};

// How an ability asks the player for something.
class PlayerInputRequest {
public:
    virtual ~PlayerInputRequest() = default;

    virtual void RequestTileList(const std::vector<TilePrompt>& prompts, int totalTiles, int tiles,
                                 bool specifyValidLocs, const std::vector<TileLocation>& validLocs) = 0;
    virtual void RequestRuckusInput(int cost, std::int64_t ruckusPoints, HString costumeID) = 0;
    virtual void RequestCharacterChoiceInput(CharacterChoiceInputType choiceType,
                                             const std::vector<InputChoice>& choices, int team) = 0;
    virtual void RequestEffectSetChoiceInput(EffectSetChoiceInputType choiceType,
                                             const std::vector<InputChoice>& choices, const std::string& headerText,
                                             FilePath background, bool specialScreen) = 0;
    virtual void RequestPatternInput(PatternInputType choiceType, const std::vector<InputChoice>& choices,
                                     const std::string& headerText, int patternLength) = 0;
    virtual void AllInputConsumed() = 0;
};

// Asks through the battle.
class GameBoardPlayerInputRequest final : public PlayerInputRequest {
public:
    // Stores the pointer without owning it: nothing here frees the battle, which must outlive the
    // requests made through this object.
    explicit GameBoardPlayerInputRequest(GameModeGameBoard* gameBoard) : gameBoard(gameBoard) {}

    void RequestTileList(const std::vector<TilePrompt>& prompts, int totalTiles, int tiles, bool specifyValidLocs,
                         const std::vector<TileLocation>& validLocs) override;
    void RequestRuckusInput(int cost, std::int64_t ruckusPoints, HString costumeID) override;
    void RequestCharacterChoiceInput(CharacterChoiceInputType choiceType, const std::vector<InputChoice>& choices,
                                     int team) override;
    void RequestEffectSetChoiceInput(EffectSetChoiceInputType choiceType, const std::vector<InputChoice>& choices,
                                     const std::string& headerText, FilePath background, bool specialScreen) override;
    void RequestPatternInput(PatternInputType choiceType, const std::vector<InputChoice>& choices,
                             const std::string& headerText, int patternLength) override;
    void AllInputConsumed() override;

private:
    GameModeGameBoard* gameBoard;
};

}  // namespace tsr
