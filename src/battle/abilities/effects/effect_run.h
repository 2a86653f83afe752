#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/abilities/effects/ability_effect.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"

namespace tsr {

class StoredVariables;
enum class EffectType;

// One run of an effect, or one dry run. Whatever is asked of an absent input or an empty name gives nothing.
struct EffectRun {
    std::optional<int> Int(HString name) const;
    std::optional<float> Float(HString name) const;
    // A fraction, or else a whole number.
    std::optional<float> Number(HString name) const;
    int Count(const std::shared_ptr<AbilityEffectInputUtilityOneForEvery>& counter) const;

    std::vector<int> AbsoluteIndices(const std::shared_ptr<AbilityEffectInputCharacter>& input) const;
    std::vector<Character*> Characters(const std::shared_ptr<AbilityEffectInputCharacter>& input) const;
    // Null unless there is exactly one.
    Character* OnlyCharacter(const std::shared_ptr<AbilityEffectInputCharacter>& input) const;
    // Less those that this run has changed already.
    std::vector<TileLocation> Tiles(const std::shared_ptr<AbilityEffectInputTileList>& input,
                                    bool excludeFrozen = true) const;
    bool WaitsForTiles(const std::shared_ptr<AbilityEffectInputTileList>& input) const;
    std::vector<ColorType> Colors(const std::shared_ptr<ColorInfo>& rule, int team) const;

    int OwnTeam() const;
    bool IsRandomFire() const;
    StoredVariables& Variables() const;
    // Sets an integer of the owner's.
    void Output(HString name, int value) const;

    const AbilityEffect& effect;
    GameModeGameBoard* board;
    GameBoardTileModificationGroup& group;
    const GameBoardEventPtr& event;
    Ability& ability;
    Character& owner;
    Character& originator;  // On whose behalf the chain of abilities started.
    bool boardWillResolve;
};

// An effect that is written in terms of an EffectRun. Without an ability and an owner it does nothing.
class Effect : public AbilityEffect {
public:
    bool WillHaveAnEffect(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability, Character* owner,
                          ActivationResults& results) const final;

protected:
    virtual bool WouldAct(const EffectRun&, ActivationResults&) const { return true; }
    virtual void Run(const EffectRun& run) const = 0;
    void InternalGo(GameModeGameBoard* board, GameBoardTileModificationGroup& group, const GameBoardEventPtr& event,
                    Ability* ability, Character* owner, Character* originatingOwner, bool boardWillResolve) const final;

    // Reports the problem, or the content's replacement for it. Always false.
    bool Refuse(ActivationResults& results, AbilityActivationResult problem, ActivationContext context = {}) const;
    // The dry run of an effect that needs a tile. A random fire chooses its tiles later.
    bool FindsTiles(const EffectRun& run, const std::shared_ptr<AbilityEffectInputTileList>& input,
                    ActivationResults& results, bool excludeFrozen = true) const;
    // Whether enough of the fields that the template lists agree. Only those are compared.
    struct TemplateField {
        std::string_view name;
        std::function<bool()> agrees;
    };
    bool MatchesFields(const AbilityEffect& templateEffect, std::initializer_list<TemplateField> fields) const;
    static void Prefetch(FxFactory* factory, EffectType kind, HString fxId);
};

// The base of each kind of effect, which adds its members, its label `kInfo` and `Run`.
template <class Kind, class Base = Effect>
class EffectKind : public EffectOf<Kind, Base> {
public:
    std::string_view GetInfo() const final { return Kind::kInfo; }
};

// The game's rounding, which sends a positive half to its odd neighbour.
int RoundAmount(float amount);

}  // namespace tsr
