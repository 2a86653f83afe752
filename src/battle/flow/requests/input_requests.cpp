/*
 * Asks the player for input by raising a waiting flag and queuing the draw that opens the matching
 * panel. Tile prompts use `tileInputWaiting`, the other panels `gameBoardBlockingInputWaiting`;
 * both are set at once, while the panel opens only when its draw runs. The draws hold copies of
 * choices, locations and texts, since the caller's are gone by then. AllInputConsumed starts a
 * fresh set of answers.
 */
#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "battle/abilities/ability.h"
#include "battle/flow/queue/draw_commands.h"
#include "content/localization/localization_manager.h"
#include "heroes/abilities/ability_types.h"

namespace tsr {
namespace {

using Type = UIInteractionType;

// Stands for choices that span both teams, where the place in the list tells the side.
constexpr int kBothTeams = -2;

// Null for a type that has no panel.
const char* PromptToken(CharacterChoiceInputType type) {
    switch (type) {
        case CharacterChoiceInputType::AllyCharacter: return "UI_GameBoard_AllySelectPrompt";
        case CharacterChoiceInputType::EnemyCharacter: return "UI_GameBoard_EnemySelectPrompt";
        case CharacterChoiceInputType::AnyCharacter: return "UI_GameBoard_AnySelectPrompt";
        default: return nullptr;
    }
}

// Answers the key.
std::string BindChoice(std::string_view prefix, int index, const InputChoice& choice) {
    // Index 2 under "GameBoard_CharacterInput" gives "GameBoard_CharacterInput2". The image is
    // bound to the key before the key is handed to the panel, and the next request with the same
    // prefix rebinds it.
    std::string key = fmt::format("{}{}", prefix, index);
    UIManager::UpdateTextureReplacement(key, choice.image);
    return key;
}

}  // namespace

void BattleFlow::RequestPlayerInputTileList(const std::vector<TilePrompt>& prompts, int totalTiles, int tiles,
                                            bool specifyValidLocs, const Locations& validLocs) {
    tileInputWaiting = true;
    // Stored before the draw is queued because MakeTilePromptString, called for the capture below,
    // chooses from this member and not from the argument.
    tilePrompts = prompts;
    tileInputTilesNeeded = tiles;
    QueueDraw(Phase::None, Type::UIIShowTilePromptPanel,
              [=, this, message = MakeTilePromptString(totalTiles, tiles)](BattleView& ui) {
                  ui.ShowTilePromptPanel(NameAimedAbility(message), totalTiles);
                  if (specifyValidLocs) {
                      ui.Tiles().StartTilePromptValidLocations();
                      for (const TileLocation loc : validLocs) {
                          ui.Tiles().AddTilePromptValidLocation(loc);
                      }
                      ui.Tiles().EndTilePromptValidLocations();
                  }
              });
}

// By the time the prompt shows, the activation that asked for tiles has made its ability the pending one.
std::string BattleFlow::NameAimedAbility(const std::string& message) const {
    const Ability* ability = inputPendingAbility.ability;
    // An empty message stays empty instead of becoming a sentence with an ability's name and no
    // prompt.
    if (!ability || message.empty()) {
        return message;
    }
    return LocalizationManager::LocalizeAndReplace("UI_TilePromptPanel_Aimed", "${Ability}", ability->GetLocName(),
                                                   "${Prompt}", message);
}

std::string BattleFlow::MakeTilePromptString(int totalTiles, int tilesLeft) const {
    const TilePrompt* prompt = TilePrompt::Choose(tilePrompts, tilesLeft, totalTiles);
    if (!prompt) {
        return {};
    }
    // Without a plural the prompt is shown as it is, with no count put in. With one, `tilesLeft`
    // picks the form and also replaces ${Tiles}, so 3 tiles left gives the form for 3 with "3" in
    // it.
    if (prompt->tilePromptPlural.empty()) {
        return LocalizationManager::Localize(prompt->tilePrompt);
    }
    return LocalizationManager::Replace(
        LocalizationManager::LocalizeByQuantity(tilesLeft, prompt->tilePrompt, prompt->tilePromptPlural), "${Tiles}",
        std::to_string(tilesLeft));
}

void BattleFlow::RequestRuckusInput(int cost, int64_t ruckusPoints, HString costumeID) {
    gameBoardBlockingInputWaiting = true;
    QueueDraw(Phase::None, Type::UIIShowRuckusInputPanel,
              [=](BattleView& ui) { ui.ShowRuckusInput(cost, ruckusPoints, costumeID); });
}

void BattleFlow::RequestCharacterChoiceInput(CharacterChoiceInputType choiceType,
                                             const std::vector<InputChoice>& choices, int team) {
    const char* token = PromptToken(choiceType);
    // Leaves before the flag is set: otherwise the board would wait for an answer from a panel
    // that was never queued.
    if (!token) {
        return;
    }
    gameBoardBlockingInputWaiting = true;
    QueueDraw(Phase::None, Type::UIIShowCharacterChoiceInput, [=, this](BattleView& ui) {
        for (int i = 0; i < Count(choices); ++i) {
            // With kBothTeams the first kMaxTeamSize choices are the player's and the rest the
            // enemy's, so index 0 is on the player's side and index kMaxTeamSize on the enemy's.
            // The list must therefore hold every player slot, valid or not, ahead of the enemies.
            const int side = team != kBothTeams ? team : i < kMaxTeamSize ? kPlayerTeam : kEnemyTeam;
            ui.AddInputCharacterChoice(choices[i].choice, BindChoice("GameBoard_CharacterInput", i, choices[i]),
                                       choices[i].valid, side);
        }
        ui.ShowCharacterChoiceInput(NameAimedAbility(LocalizationManager::Localize(token)));
    });
}

void BattleFlow::RequestEffectSetChoiceInput(EffectSetChoiceInputType choiceType,
                                             const std::vector<InputChoice>& choices, const std::string& headerText,
                                             const SpriteReference& background, bool isShowcase) {
    // As for characters, an unsupported type neither blocks the board nor queues a panel.
    if (choiceType != EffectSetChoiceInputType::EffectSetChoice) {
        return;
    }
    gameBoardBlockingInputWaiting = true;
    QueueDraw(Phase::None, Type::UIIShowEffectSetChoiceInput, [=](BattleView& ui) {
        for (int i = 0; i < Count(choices); ++i) {
            ui.AddInputEffectSetChoice(choices[i].choice, BindChoice("GameBoard_EffectSetInput", i, choices[i]),
                                       choices[i].valid);
        }
        // One fixed key serves every request, so the background is bound right before the panel
        // that shows it.
        const std::string backgroundKey = "GameBoard_EffectSetInputBG";
        UIManager::UpdateTextureReplacement(backgroundKey, background);
        ui.ShowEffectSetChoiceInput(headerText, Count(choices), backgroundKey, isShowcase);
    });
}

void BattleFlow::RequestPatternInput(PatternInputType choiceType, const std::vector<InputChoice>& choices,
                                     const std::string& headerText, int patternLength) {
    if (choiceType != PatternInputType::Pattern) {
        return;
    }
    gameBoardBlockingInputWaiting = true;
    QueueDraw(Phase::None, Type::UIIShowPatternInput, [=](BattleView& ui) {
        for (int i = 0; i < Count(choices); ++i) {
            ui.AddInputPatternChoice(choices[i].choice, BindChoice("GameBoard_PatternInput", i, choices[i]),
                                     choices[i].valid);
        }
        ui.ShowPatternInput(headerText, patternLength);
    });
}

// An activation that is under way keeps the answers that it was given.
void BattleFlow::AllInputConsumed() {
    // Replaced, not cleared: whoever shares the old object goes on reading its answers, while new
    // input lands in the new one.
    playerInput = std::make_shared<PlayerInputData>();
}

}  // namespace tsr
