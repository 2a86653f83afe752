#pragma once

#include <string>
#include <vector>

#include "content/boosts/game_boost.h"
#include "content/records/color_type.h"

namespace tsr {

// Starts the battle with more AP, or less.
class GameBoost_StartingAP final : public GameBoost {
public:
    struct StartingAPEntry {
        ColorType APColor = ColorType::None;
        int APCount = 0;
    };

    std::string ReplaceStringTokens(std::string text, int stackSize) const override;
    void OnActivate(Team* owningTeam, int stackSize) const override;

    std::vector<StartingAPEntry> APModifiers;
};

// What the boosts that change damage share: a share of the damage for each stack, and a least amount.
class DamageBoost : public GameBoost {
public:
    std::string ReplaceStringTokens(std::string text, int stackSize) const override;

    float damageModificationFactor = 0;
    int minDamageModification = 0;

protected:
    int Delta(int baseDamage, int stackSize) const;
};

// Strengthens the team's matches of some colours, or weakens those made against it.
class GameBoost_MatchDamage final : public DamageBoost {
public:
    std::string ReplaceStringTokens(std::string text, int stackSize) const override;
    int GetDamageDelta(ColorType matchColor, int baseDamage, bool myTeamDealingDamage, int stackSize) const override;

    std::vector<ColorType> colors;
    bool protect = false;
};

// More damage to the characters of some categories.
class GameBoost_DamageCharacter final : public DamageBoost {
public:
    int GetDamageDeltaAgainstCharacter(const Character* target, int baseDamage, int stackSize) const override;

    std::vector<HString> characterCategories;
};

// More damage from the characters of some categories.
class GameBoost_CategoryOutgoingDamage final : public DamageBoost {
public:
    int GetDamageDeltaFromCharacter(const Character* dealer, int baseDamage, int stackSize) const override;

    std::vector<HString> characterCategories;
};

// Stronger critical tiles.
class GameBoost_CritMultiplier final : public GameBoost {
public:
    std::string ReplaceStringTokens(std::string text, int stackSize) const override;
    float GetCritModifier() const override { return critModifier; }

    float critModifier = 0;
};

// More event points for a win.
class GameBoost_EventPoints final : public GameBoost {
public:
    std::string ReplaceStringTokens(std::string text, int stackSize) const override;
    float GetPointsModifier() const override { return pointsModification; }

    float pointsModification = 0;
};

}  // namespace tsr
