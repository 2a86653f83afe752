#pragma once

#include <vector>

#include "battle/board/fwd.h"
#include "heroes/abilities/fwd.h"

// The names that the abilities' headers only point to, beside those of the definitions' records.
namespace tsr {

class AbilityEffectInputTileList;
class FxFactory;
class PlayerInputData;
struct AbilityEffectSet;
struct ActivationResult;
struct BombTileModData;
struct SpecialTileModData;
struct StatusTileModData;
struct TargetTileModData;
struct TrapTileModData;
enum class HealthTargetContext;
enum class UIInteractionPhase;

// The problems that a dry run has met, in the order found.
using ActivationResults = std::vector<ActivationResult>;

}  // namespace tsr
