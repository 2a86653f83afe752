/*
 * Describes one board effect as data: what to show, where, at whom and who caused it. The rules
 * fill it through setters, and the screen asks it for a pair of phases. Those come from the
 * context unless the effect type or an override says otherwise, so both must be set before the
 * pair is asked for.
 */
#pragma once

#include <string>
#include <utility>

#include "battle/flow/ui_interaction_phase.h"
#include "content/records/tile_location.h"
#include "content/records/tile_type.h"

namespace tsr {

// What a board effect shows.
enum class EffectType {
    // Starting at -1 makes Match3Horizontal 0 and BombTileCleared 14. A value inserted in the
    // middle shifts those after it and must be added to the registered list in the .cpp as well.
    None = -1,
    Match3Horizontal,
    Match3Vertical,
    Match4Horizontal,
    Match4Vertical,
    Match5Horizontal,
    Match5Vertical,
    Match5Mixed,
    EnemyBombExplode,
    EndGameWin,
    EndGameLose,
    EnemyBombSet,
    FxStudioEffect,
    CharacterTargeted,
    DownedCharacter,
    BombTileCleared
};

// What caused a board effect.
enum class EffectContext { None, Attack, Ability, AbilityTile, StatusExpiration, RandomFire };

// One visual effect that the rules ask the screen to play.
class GameBoardEffect {
public:
    // The phase for the effect itself and the one that follows it.
    struct Phases {
        bool operator==(const Phases&) const = default;

        // The .cpp fills this pair by position in braces, so swapping the two members would
        // silently swap the phases.
        UIInteractionPhase phase;
        UIInteractionPhase postPhase;
    };

    GameBoardEffect() = default;
    // A copy of `source`, which may be null, without its tile type and additional data.
    explicit GameBoardEffect(const GameBoardEffect* source);

    // When the screen plays the effect.
    Phases GetUIPhaseAndPosePhaseBasedOnContext(bool secondaryAbilityPhase) const;

    void SetChar(int nTeam, int nChar);
    // Sets all three together, so no ability slot is left over from an earlier instigator.
    void SetInstigator(int nTeam, int nChar, int abilitySlot);
    void SetType(EffectType value) { effect = value; }
    EffectType GetEffectType() const { return effect; }
    EffectContext GetContext() const { return context; }
    void SetContext(EffectContext value) { context = value; }
    // The reference points into this effect: it must not outlive it, and a later SetFxId changes
    // the text behind it.
    const std::string& GetFxId() const { return fxId; }
    // Taken by value and moved in, so a temporary string is not copied.
    void SetFxId(std::string value) { fxId = std::move(value); }
    TileLocation GetLoc() const { return loc; }
    void SetLoc(TileLocation value) { loc = value; }
    TileType GetTileType() const { return tileType; }
    void SetTileType(TileType value) { tileType = value; }
    const std::string& GetCharName() const { return charName; }
    void SetCharName(std::string value) { charName = std::move(value); }
    const std::string& GetAdditionalData() const { return additionalData; }
    void SetAdditionalData(std::string value) { additionalData = std::move(value); }
    UIInteractionPhase GetUIIPhase() const { return uiIPhase; }
    void SetUIIPhase(UIInteractionPhase value) { uiIPhase = value; }
    UIInteractionPhase GetUIIPostPhase() const { return uiIPostPhase; }
    void SetUIIPostPhase(UIInteractionPhase value) { uiIPostPhase = value; }
    int GetTeam() const { return team; }
    int GetChar() const { return character; }
    int GetInstigatorTeam() const { return instigatorTeam; }
    int GetInstigatorChar() const { return instigatorChar; }
    int GetInstigatorAbilitySlot() const { return instigatorAbilitySlot; }

    EffectType effect = EffectType::None;
    EffectContext context = EffectContext::None;
    // Starts as an invalid location, so an effect without a tile is not mistaken for one at a real
    // place.
    TileLocation loc = TileLocation::CreateInvalid();
    int team = -1;  // Of the character that it is shown at.
    int character = -1;
    std::string charName;
    // The three stay at -1 until SetInstigator is called.
    int instigatorTeam = -1;
    int instigatorChar = -1;
    int instigatorAbilitySlot = -1;
    // Reset in the copying constructor, along with additionalData; the other fields carry over.
    TileType tileType = TileType::None;
    std::string additionalData;
    std::string fxId;
    // These override the phases that the context gives.
    UIInteractionPhase uiIPhase = UIInteractionPhase::Null;
    // Independent of uiIPhase: either can be set alone, and the other half then keeps its default.
    UIInteractionPhase uiIPostPhase = UIInteractionPhase::Null;
};

}  // namespace tsr
