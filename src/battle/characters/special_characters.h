#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "battle/characters/character.h"

namespace tsr {

class TeamUpToken;
struct HazardCharacterData;

// A mission's hazard. It fires only its first ability, whatever its status, and cannot be targeted.
class HazardCharacter final : public Character {
public:
    HazardCharacter(std::string_view identifier, std::shared_ptr<CharacterProgressData> progress, Team* team,
                    std::string_view missionId, GameModeGameBoard* board);

    // Null for an empty identifier. The hazard keeps the record that is made for it.
    static std::unique_ptr<HazardCharacter> Load(const HazardCharacterData& data, Team* team,
                                                 std::string_view missionId, GameModeGameBoard* board);

    using Character::CanActivateAbilities;
    using Character::GetAbility;
    bool CanActivateAbilities() const override { return true; }
    bool CanActivateAbility(int slot) const override { return slot == 0; }
    bool CanActivateAbilityFollowUps(std::span<const StatusType>) const override { return true; }
    Ability* GetAbility() const { return GetAbility(0); }
    int GetAbilityCost() const { return Character::GetAbilityCost(0); }
    int GetAbilityCost(int) const override { return GetAbilityCost(); }
};

// A hero's equipped support. It strikes with the hero's strengths, shares its status and cannot be targeted.
class SupportCharacter final : public Character {
public:
    SupportCharacter(std::string_view identifier, std::shared_ptr<SupportProgressData> progress, Team* team,
                     std::string_view missionId, GameModeGameBoard* board);

    // Null for an empty identifier.
    static std::unique_ptr<SupportCharacter> Load(std::string_view identifier,
                                                  std::shared_ptr<SupportProgressData> progress, Team* team,
                                                  std::string_view missionId, GameModeGameBoard* board);

    void SetSupportedCharIndex(int index) { supportedCharIndex = index; }
    int GetSupportedCharIndex() const override { return supportedCharIndex; }
    void InternalForceStatus(StatusType newStatus) override { status = newStatus; }

private:
    int supportedCharIndex = -1;
};

// A gifted ability. It fires once, which uses its token up.
class TeamUpCharacter final : public Character {
public:
    TeamUpCharacter(std::shared_ptr<TeamUpToken> token, std::string_view identifier,
                    std::shared_ptr<CharacterProgressData> progress, Team* team, std::string_view missionId,
                    GameModeGameBoard* board);

    // Null for a token without a character. Writes the token's ability level into the record.
    static std::unique_ptr<TeamUpCharacter> Load(std::shared_ptr<TeamUpToken> token,
                                                 std::shared_ptr<CharacterProgressData> progress, Team* team,
                                                 std::string_view missionId, GameModeGameBoard* board);

    const std::shared_ptr<TeamUpToken>& GetOwningTeamUpToken() const { return owningTeamUpToken; }
    bool IsUsedUp() const override { return used; }
    bool CanTeamActivateAbilites() const;

    using Character::CanActivateAbilities;
    bool CanActivateAbilities() const override { return !used && CanTeamActivateAbilites(); }
    bool CanActivateAbilitiesThroughStatus() const override { return CanActivateAbilities(); }
    bool CanAbilitiesHaveAnEffect() const override { return CanTeamActivateAbilites(); }
    bool CanActivateAbility(int) const override { return CanActivateAbilities(); }
    bool CanActivateAbilityFollowUps(std::span<const StatusType>) const override { return true; }
    bool CanSwapTiles() const override { return false; }
    bool ActivateEventAbilities(GameModeGameBoard*, const GameBoardEventPtr&, bool) override { return false; }
    void NotifyAbilityActivated(int slot) override;
    ActivationResult DebugActivateAbilityBypassCharge(int slot, const PlayerInputData* input,
                                                      GameModeGameBoard* board) override;

    // Every slot stands for the token's ability.
    Ability* GetAbility() const;
    Ability* GetAbility(int) const override { return GetAbility(); }
    using Character::GetAbilityCost;
    int GetAbilityCost() const { return GetAbilityCost(0); }
    std::string GetAbilityLocName() const;
    std::string GetAbilityLocDesc(GameModeGameBoard* board) const;
    ActivationType GetAbilityActivationType() const;
    ColorType GetAbilityOriginalColor() const;

private:
    std::shared_ptr<TeamUpToken> owningTeamUpToken;
    bool used = false;
};

}  // namespace tsr
