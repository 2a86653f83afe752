/*
 * Turns a saved progress record into a fighter for one battle and ties it to its team, abilities
 * and UI notifier. Construction runs in a fixed order: progress fills the stats and health,
 * abilities follow, then the downed status, the maxima and the display values, and last the team
 * takes a pointer to the fighter. The stat array keeps the base figures, while the UI values hold
 * the copies that change during battle. A colour's UI slot depends on the character's base data,
 * so slot lookups go through the helpers here.
 */
#include "battle/characters/character.h"
#include <algorithm>
#include <tuple>
#include "battle/abilities/ability.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/events/notify_events.h"
#include "battle/board/teams/team.h"
#include "core/math/math_utils.h"
#include "engine/base/math.h"
#include "heroes/character_manager.h"
#include "heroes/definition/mission_buffs.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

namespace {

using CharacterStatTypeExtension::GetCharacterStatAssociatedWithColor;
using CharacterStatTypeExtension::GetColorAssociatedWithStat;

// The stat slot of every colour that has no stat.
constexpr int kSpareStatSlot = 8;

constinit int64_t characterUniqueIDCounter = 0;

}  // namespace

Character::Character(std::string_view identifier, std::shared_ptr<GenericProgressData> progressData, Team* team,
                     std::string_view missionId, GameModeGameBoard* board)
    : Character(Kind::Regular, identifier, std::move(progressData), team, missionId, board) {}

Character::Character(Kind kind, std::string_view identifier, std::shared_ptr<GenericProgressData> progress, Team* team,
                     std::string_view missionId, GameModeGameBoard* board)
    : kind(kind),
      identifier(identifier),
      baseData(&Deref(CharacterManager::GetCharacter(identifier))),
      progressData(std::move(progress)),
      characterProgress(As<CharacterProgressData>(progressData)),
      battle(board),
      team(team),
      storedVariables(std::make_shared<StoredVariables>()) {
    // Has to run first: the downed check and both maxima below read the health and MaxHP that this
    // call stores.
    ReadProgress(missionId);
    InitAbilities(missionId);
    // A fighter whose stored health is 0 enters the battle already downed, so the status is set
    // here without any damage event.
    if (GetHealthMin() == 0) {
        StatusChange downed(StatusType::Downed);
        downed.notifyUI = true;
        SetStatus(board, std::move(downed), false);
    }
    // Both maxima start from the MaxHP stat as ReadProgress fitted it to the mission.
    // ModifyHealthMax can move them apart later, since only gains reach the cumulative one.
    SetHealthMax(GetOriginalHealthMax());
    SetCumulativeHealthMax(GetOriginalHealthMax());
    Value(UIValueType::XPLevel) = baseData->GetDisplayLevelForEffectiveLevel(GetCurrentEffectiveLevel());
    Value(UIValueType::RarityValue) = baseData->GetRarityValue();
    // The team receives a raw pointer to this object, so it is registered once its values are
    // filled in. A fighter built without a team can join one through SetTeam.
    if (team) {
        team->AddCharacter(this);
    }
}

Character::~Character() = default;

// An empty identifier gives null instead of a fighter, so callers must be ready for that.
std::unique_ptr<Character> Character::Load(std::string_view identifier, std::shared_ptr<CharacterProgressData> progress,
                                           Team* team, std::string_view missionId, GameModeGameBoard* board) {
    return identifier.empty() ? nullptr
                              : std::make_unique<Character>(identifier, std::move(progress), team, missionId, board);
}

// Uses baseData, progressData and team, so all three must be set before the call.
void Character::ReadProgress(std::string_view missionId) {
    const GenericProgressData& record = Deref(progressData);
    const bool isBuffed = team && DoLevelBuffsApply(missionId, team->isPlayerControlled);
    for (int index = 0; index < Count(stat); ++index) {
        const auto type = static_cast<CharacterStatType>(index);
        stat[index] = record.GetCurrentTotalStat(type, missionId, isBuffed, false);
        if (const ColorType color = GetColorAssociatedWithStat(type); color != ColorType::None) {
            // Each slot stores a pair: the colour and the stat as a whole number.
            // GetCharacterStatTypeForNthStatValue depends on the stored colour to get from a slot
            // back to its stat.
            const int slot = GetUIValueStatNForColor(color);
            Value(GetUIValueTypeForNthStatColorIndex(slot)) = static_cast<int>(color);
            Value(GetUIValueTypeForNthStatValue(slot)) =
                CharacterProgressData::ConvertStatFloatToUInt(stat[index], false);
        }
    }

    const auto forMission = [&](int health) {
        return baseData->TryModifyPerMissionHealthStat(health, missionId, GetCurrentEffectiveLevel(), TeamNumber());
    };
    // Held by reference, so the assignment at the end changes the stat itself, which
    // GetOriginalHealthMax reads.
    float& maxHealthStat = stat[static_cast<size_t>(CharacterStatType::MaxHP)];
    const int maxHealth = forMission(CharacterProgressData::ConvertStatFloatToUInt(maxHealthStat, true));
    const int health = forMission(record.GetHealth());
    // Regular and total health start equal, which means the fighter begins with no temporary
    // health.
    SetHealthMin(health);
    SetTempTotalHealth(health);
    // Health above the mission's maximum raises the maximum and is not cut: 1000 health against a
    // maximum of 900 makes MaxHP 1000.
    maxHealthStat = static_cast<float>(std::max(maxHealth, health));
}

int Character::TeamNumber() const {
    return team ? team->team : 0;
}

// Increments before returning, so the first ID after a start or a reset is 1.
int64_t Character::GenerateUniqueID() {
    return ++characterUniqueIDCounter;
}

// Numbers handed out before the reset come up again afterwards, so IDs from both sides of it must
// not be compared.
void Character::ResetUniqueIDs() {
    characterUniqueIDCounter = 0;
}

// Abilities keep their owner as an index, not a pointer, so a new index has to be pushed to each
// one in the list.
void Character::SetAbsoluteIndex(int index) {
    absoluteIndex = index;
    for (Ability* ability : abilities) {
        ability->SetOwner(index);
    }
}

// The notifier has its own copy of both indices and would report the wrong fighter if it were not
// updated too.
void Character::SetTeamAndCharIndex(int newTeamIndex, int newCharacterIndex) {
    teamIndex = newTeamIndex;
    characterIndex = newCharacterIndex;
    if (notifyCharacterEvent) {
        notifyCharacterEvent->SetTeamAndCharIndex(teamIndex, characterIndex);
    }
}

TeamCharIndex Character::GetTeamCharIndex() const {
    return {teamIndex, characterIndex, IsTeamUpCharacter(), IsHazardCharacter(), IsSupportCharacter()};
}

void Character::SetTeam(Team* newTeam) {
    team = newTeam;
    Deref(team).AddCharacter(this);
}

// Null is ignored and the current notifier stays, so this cannot be used to detach one.
void Character::SetNotifyCharacterEvent(std::shared_ptr<NotifyCharacterEvent> notifier) {
    if (notifier) {
        notifyCharacterEvent = std::move(notifier);
    }
}

void Character::SetPlayerInputRequestInterface(std::shared_ptr<PlayerInputRequest> request) {
    if (request) {
        playerInputRequest = std::move(request);
    }
}

// Ends the key with the team index: "rage" on team 1 becomes "rage_1". Teammates therefore share a
// key, while the two sides do not.
std::string Character::GenerateStoredValueKey(std::string_view name) const {
    return fmt::format("{}_{}", name, teamIndex);
}

std::string Character::GenerateStoredValueKey(std::string_view name, const Character* character) {
    return character ? character->GenerateStoredValueKey(name) : std::string(name);
}

// An out-of-range type reads as 0, so callers need not check it first.
int Character::GetUIValue(UIValueType type) const {
    return IsValidIndex(uiValues, static_cast<int>(type)) ? Value(type) : 0;
}

float Character::GetBaseStat(CharacterStatType type) const {
    return At(stat, static_cast<int>(type));
}

// Reads the unmodified stat; GetModifiedColorStrength gives the one changed in battle. Types
// ordered after Precision belong to no colour stat and count as strength 1.
float Character::GetBaseColorStrength(ColorType color) const {
    const CharacterStatType type = GetCharacterStatAssociatedWithColor(color);
    return type > CharacterStatType::Precision ? 1 : GetBaseStat(type);
}

int Character::GetUIValueStatNForColor(ColorType color) const {
    const CharacterStatType type = GetCharacterStatAssociatedWithColor(color);
    return type > CharacterStatType::Precision ? kSpareStatSlot
                                               : static_cast<int>(baseData->CharacterStatTypeToAbstract(type));
}

CharacterStatType Character::GetCharacterStatTypeForNthStatValue(int n) const {
    return GetCharacterStatAssociatedWithColor(static_cast<ColorType>(Value(GetUIValueTypeForNthStatColorIndex(n))));
}

int Character::GetCurrentEffectiveLevel() const {
    return progressData->GetCurrentEffectiveLevel();
}

// Null entries, hazards and team-ups are left out of both sum and count. Levels 10, 10 and 12 give
// 32 / 3, rounded to 11; with nobody left to count the answer is 1, which also avoids dividing by
// zero.
int Character::GetAverageEffectiveLevel(std::span<Character* const> characters) {
    int sum = 0;
    int count = 0;
    for (const Character* character : characters) {
        if (character && !character->IsHazardCharacter() && !character->IsTeamUpCharacter()) {
            sum += character->GetCurrentEffectiveLevel();
            ++count;
        }
    }
    return count == 0 ? 1 : MathUtils::RoundToInt(static_cast<float>(sum) / static_cast<float>(count));
}

int Character::GetActionPointCharge(ColorType color) const {
    return Deref(team).GetTeamActionPointsForColor(color);
}

void Character::ConditionallyCallNotifyDowned() {
    if (notifyCharacterEvent) {
        notifyCharacterEvent->NotifyDowned();
    }
}

void Character::ConditionallyCallNotifyUIValueChanged(UIValueType type) {
    if (notifyCharacterEvent) {
        notifyCharacterEvent->NotifyUIValueChanged(type);
    }
}

void Character::ConditionallyCallNotifyUIValueChanged(const std::vector<UIValueType>& types) {
    if (notifyCharacterEvent) {
        notifyCharacterEvent->NotifyUIValueChanged(types);
    }
}

void Character::ConditionallyCallNotifyTakingAction() {
    if (notifyCharacterEvent) {
        notifyCharacterEvent->NotifyTakingAction();
    }
}

// Returns -1, 0 or 1. Null sorts after every fighter, and two nulls are equal.
int CharacterIndicesComparator::Compare(const Character* a, const Character* b) {
    if (!a || !b) {
        return (a ? 0 : 1) - (b ? 0 : 1);
    }
    // Team-ups go last, then the position in the team decides before the team does, so position 0
    // of both teams comes ahead of position 1 of either. The unique ID settles what is still tied.
    const auto place = [](const Character& c) {
        return std::tuple(c.IsTeamUpCharacter(), c.GetCharIndex(), c.GetTeamIndex(), c.GetUniqueID());
    };
    const auto order = place(*a) <=> place(*b);
    return order < 0 ? -1 : order > 0;
}

}  // namespace tsr
