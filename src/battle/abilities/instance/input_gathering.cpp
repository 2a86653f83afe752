/*
 * Collects the inputs an ability needs before it runs: tiles, characters, an effect set, a pattern
 * and a toggle. Each gatherer uses an answer already in the input data, settles one itself where
 * the player is not to be asked, or sends a request to the owner's player interface and returns
 * false. The answer is then read by a later call whose input has the matching flag set. False can
 * also mean that there was nothing valid to choose, which the notEnough flags tell apart. Settled
 * inputs are stored on the ability before ConsumeInput is called.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/ability_constraints.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/inputs/character_filter.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/collections/lists.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/scene/random.h"
#include "engine/text/strings.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

namespace {

// Sent as the team in a request for AnyCharacter, where neither side's own index fits.
constexpr int kEitherTeam = -2;

// The active character's team decides, not the team of the ability's owner. The player is asked if
// that team is player controlled, the ability is not forced to AI input and auto-fire is off.
// Without a current player the auto-fire option plays no part.
bool AsksThePlayer(const Ability& ability, const GameModeGameBoard* board) {
    const Character* active = board->GetActiveCharacter();
    const Team* team = active ? active->GetTeam() : nullptr;
    const PlayerData* player = CurrentPlayerOrNull();
    return team && team->isPlayerControlled && !ability.forceUseAIInput &&
           !(player && player->options.autoFireAbilities);
}

// Needs an ability that has an owner, since the request interface is reached through the owner.
PlayerInputRequest& RequestsOf(const Ability& ability) {
    return Deref(Deref(ability.GetOwner()).GetPlayerInputReqestInterface());
}

// The player's answers have all been read, unless the inputs were only gathered for a check.
void ConsumeInput(const Ability& ability) {
    if (!ability.onlyAsking) {
        RequestsOf(ability).AllInputConsumed();
    }
}

void LogInvalid(std::string_view what) {
    Log::Error("Invalid {} encountered while activating an ability.", what);
}

// The entry with the highest threshold below the level; of equals, the first.
template <class Entry>
const Entry* FilterForLevel(const std::vector<Entry>& entries, auto filter, int level) {
    // The comparison is strict: with entries at 0, 2 and 4, level 3 takes the entry at 2, but
    // level 2 still takes the one at 0. Entries without a filter are passed over, and null means
    // that no filter applies at this level.
    const Entry* best = nullptr;
    for (const Entry& entry : entries) {
        const int threshold = entry.abilityUpgradeLevelGreaterThan;
        if (entry.*filter && threshold < level && (!best || threshold > best->abilityUpgradeLevelGreaterThan)) {
            best = &entry;
        }
    }
    return best;
}

// Keeps the order of the choices, on which a seeded draw from the result depends.
std::vector<std::string> ValidChoices(const std::vector<InputChoice>& choices) {
    std::vector<std::string> valid;
    for (const InputChoice& choice : choices) {
        if (choice.valid) {
            valid.push_back(choice.choice);
        }
    }
    return valid;
}

// The list must not be empty. The drawn item is removed, so repeated calls on one list never draw
// the same entry twice.
template <class T>
T TakeRandom(std::vector<T>& list) {
    const auto picked = list.begin() + Random::Rules().Range(0, Count(list));
    T item = std::move(*picked);
    list.erase(picked);
    return item;
}

bool IsKnown(CharacterChoiceInputType type) {
    // Depends on the order of the enum: a value placed between these two is accepted, and one
    // placed outside them is reported as invalid.
    return type >= CharacterChoiceInputType::AllyCharacter && type <= CharacterChoiceInputType::AnyCharacter;
}

// Costumes list their pictures for a choice under the name of the definition's class.
constexpr std::string_view kCostumeKey = "AbilityBaseData";

// Offers each set, marking those that would do nothing as not valid instead of leaving them out.
// The text of a choice is thus the set's index in the definition, which GetEffectSetChoice turns
// back into a set. Reasons for refusals are dropped, as this is only a question.
std::vector<InputChoice> OfferEffectSets(Ability& ability, GameModeGameBoard* board, const GameBoardEventPtr& event) {
    Character& owner = Deref(ability.GetOwner());
    const AbilityBaseData& data = *ability.baseData;
    std::vector<InputChoice> choices;
    ActivationResults unreported;
    for (int index = 0; index < Count(data.GetEffectSetChoices()); ++index) {
        SpriteReference icon;
        // The costume's own picture is preferred, and the definition's picture is the fallback.
        if (!owner.GetCharacterBaseData()->GetEffectSetChoiceIconFilePath(owner.GetCostumeID(), kCostumeKey, index,
                                                                          icon)) {
            icon = data.GetEffectSetChoiceIcon(index);
        }
        const bool acts =
            ability.WillEffectSetHaveAnEffect(board, event, &owner, data.GetEffectSetChoice(index), unreported);
        choices.push_back({std::to_string(index), icon, acts});
    }
    return choices;
}

FilePath ChoiceBackground(const Ability& ability) {
    const Character& owner = Deref(ability.GetOwner());
    FilePath background;
    owner.GetCharacterBaseData()->GetEffectSetChoiceBackgroundFilePath(owner.GetCostumeID(), kCostumeKey, background);
    return background.IsEmpty() ? ability.baseData->Core().effectsSetChoiceBackground : background;
}

}  // namespace

const AbilityCoreData::TileInputFilter* Ability::GetTileTypeFilterForCurrentUpgradeLevel() const {
    return FilterForLevel(baseData->GetTileListFilters(), &AbilityCoreData::TileInputFilter::tileTypeFilter,
                          GetUpgradeLevel());
}

const AbilityCoreData::CharacterInputFilter* Ability::GetCharacterFilterForCurrentUpgradeLevel() const {
    return FilterForLevel(baseData->GetCharacterListFilters(), &AbilityCoreData::CharacterInputFilter::characterFilter,
                          GetUpgradeLevel());
}

// Adds the named value, or 0 if there is none, and the count. The total is not limited here;
// GetTileInput cuts it down.
int Ability::GetNumTileInputs(GameModeGameBoard* board) {
    int count = IntValue(board, baseData->GetNumTileInputsNamedValue()).value_or(0);
    if (const auto& counter = baseData->GetNumTileInputsOneForEvery()) {
        count += counter->GetCount(this, GetOwner(), board, std::make_shared<GameBoardEventAbilityTriggered>());
    }
    return count;
}

// The result says whether a filter is in force, not whether a tile was found. Without a filter,
// valid holds the whole grid.
bool Ability::GetValidInputTiles(GameModeGameBoard* board, std::vector<TileLocation>& valid) {
    const GameBoardTileBoard& grid = board->GetBoard();
    const auto* entry = GetTileTypeFilterForCurrentUpgradeLevel();
    if (entry && entry->constantLocs.Count() > 0) {
        valid.clear();
        // Constant locations replace the grid as the starting list, but they still have to pass
        // the tile filter below.
        for (const std::vector<int>& cell : entry->constantLocs) {
            valid.emplace_back(At(cell, 0), At(cell, 1));
        }
    } else {
        valid = grid.Locations();
    }
    if (entry) {
        Character* owner = GetOwner();
        std::erase_if(
            valid, [&](TileLocation loc) { return !entry->tileTypeFilter->Matches(owner, grid.At(loc), board, this); });
    }
    return entry != nullptr;
}

// With 4 tiles wanted and 3 valid, exact input fails, while other input can go on with 3.
// RandomEven needs at least two valid tiles, because one cannot make an even number.
bool Ability::HasEnoughValidTiles(int wanted, int validCount, bool restricts) const {
    if ((restricts && validCount == 0) || (baseData->RequiresExactTileInput() && validCount < wanted)) {
        return false;
    }
    return validCount > 1 || baseData->GetTileListInputType() != TileListInputType::RandomEven;
}

// Returns true once the tiles are settled. False means that the player has been asked or, with
// notEnoughValidTiles set, that too few tiles passed the filter. The flag can also accompany true,
// when the definition lets the input be skipped.
bool Ability::GetTileInput(const PlayerInputData* input, GameModeGameBoard* board, const GameBoardEventPtr& event,
                           Character* owner, bool& notEnoughValidTiles) {
    notEnoughValidTiles = false;
    const auto take = [&](std::span<const TileLocation> tiles) {
        SetTileInputLocs(tiles, input);
        return true;
    };
    if (input && input->gotTileList) {
        // The empty list makes SetTileInputLocs take the player's tiles from the input.
        return take({});
    }

    const TileListInputType type = baseData->GetTileListInputType();
    int wanted = GetNumTileInputs(board);
    std::vector<TileLocation> valid;
    const bool restricts = GetValidInputTiles(board, valid);
    // Rounding down to an even number has to come after the other cuts, which could make the
    // number odd again. For RandomEven, 7 wanted with 5 valid becomes 5 and then 4. Exact input is
    // not cut to the valid count, so that HasEnoughValidTiles can still see the shortfall.
    if (restricts && !baseData->RequiresExactTileInput()) {
        wanted = std::min(wanted, Count(valid));
    }
    wanted = std::min(wanted, board->GetNumRows() * board->GetNumCols());
    if (type == TileListInputType::RandomEven) {
        wanted -= wanted % 2;
    }
    if (!AbilityCondition::AllConditionsPass(baseData->GetTileListInputConditions(), board, event, this) ||
        wanted <= 0) {
        return take({});
    }
    if (restricts && !HasEnoughValidTiles(wanted, Count(valid), restricts)) {
        notEnoughValidTiles = true;
        return baseData->SkipInputIfTileListFilterInvalid() && take({});
    }

    // Takes all matching tiles, whatever number was wanted. The filter cannot be null here, since
    // restricts is true only when one was found.
    if (restricts && GetTileTypeFilterForCurrentUpgradeLevel()->useAllMatchingAsInput) {
        return take(valid);
    }
    // The two random types never ask the player. Select goes on to the random draw below when the
    // player is not to be asked.
    if (type != TileListInputType::RandomEven && type != TileListInputType::Random && AsksThePlayer(*this, board)) {
        Deref(Deref(owner).GetPlayerInputReqestInterface())
            .RequestTileList(baseData->GetTileListPrompts(), wanted, wanted, restricts, valid);
        return false;
    }
    std::vector<TileLocation> chosen;
    // The second test ends the loop when the list runs out before the wanted number is reached.
    while (Count(chosen) < wanted && !valid.empty()) {
        chosen.push_back(TakeRandom(valid));
    }
    return take(chosen);
}

// Tiles passed in win over those in the input, which are used when the span is empty. The tiles
// are copied, because the span may point at a list local to GetTileInput.
void Ability::SetTileInputLocs(std::span<const TileLocation> tiles, const PlayerInputData* input) {
    if (tiles.empty() && input) {
        tiles = input->tileList;
    }
    switch (baseData->GetTileListInputType()) {
        case TileListInputType::Select:
        case TileListInputType::RandomEven:
        case TileListInputType::Random: tileInputLocs.assign(tiles.begin(), tiles.end()); break;
        // An unknown type leaves the ability without tiles, yet the input is still consumed below.
        default: tileInputLocs.clear(); LogInvalid("tile input list");
    }
    ConsumeInput(*this);
}

// As with tiles, the result says whether a filter applies. Without one, a default-built filter
// does the matching, so the list is built either way.
bool Ability::GetValidInputCharacters(GameModeGameBoard* board, std::vector<Character*>& valid) {
    static const AbilityUtilityCharacterFilter kAnyone{};
    const auto* entry = GetCharacterFilterForCurrentUpgradeLevel();
    std::vector<Character*> everyone;
    board->ListAllCharacters(everyone);
    valid.clear();
    (entry ? *entry->characterFilter : kAnyone).Matches(GetOwner(), everyone, board, valid, this);
    return entry != nullptr;
}

// Without a filter in force any character is valid. Otherwise identifier and team position are
// compared, not pointers, so another object for the same character still matches.
bool Ability::IsCharacterValidForCharacterInput(GameModeGameBoard* board, const Character& character) {
    std::vector<Character*> valid;
    return !GetValidInputCharacters(board, valid) || std::ranges::any_of(valid, [&](const Character* other) {
        return other->GetIdentifier() == character.GetIdentifier() &&
               other->GetTeamCharIndex() == character.GetTeamCharIndex();
    });
}

// Takes all valid characters, draws one or asks the player. Nothing is picked if the answer is
// already there, the conditions fail or the type is unknown; SetCharacterChoices then decides what
// to store.
bool Ability::GetCharacterChoiceInput(const PlayerInputData* input, GameModeGameBoard* board,
                                      const GameBoardEventPtr& event, bool& notEnoughValidCharacters) {
    notEnoughValidCharacters = false;
    const CharacterChoiceInputType type = GetCharacterChoiceInputType();
    const auto* entry = GetCharacterFilterForCurrentUpgradeLevel();
    const bool useAll = entry && entry->useAllMatchingAsInput;
    const bool isAI = !AsksThePlayer(*this, board);

    std::vector<std::string> picked;
    if (!IsKnown(type)) {
        LogInvalid("CharacterChoiceInputType");
    } else if (!(input && input->gotCharacterChoiceInput) &&
               AbilityCondition::AllConditionsPass(baseData->GetCharacterChoiceInputConditions(), board, event, this)) {
        const std::vector<InputChoice> choices = board->GetCharacterInputChoices(type, this);
        picked = ValidChoices(choices);
        if (picked.empty()) {
            // The flag stays set even if the definition allows the input to be skipped, so a
            // caller can see it together with a true result.
            notEnoughValidCharacters = true;
            if (!baseData->SkipInputIfCharacterChoiceFilterInvalid()) {
                return false;
            }
        } else if (!useAll && isAI) {
            // The draw is finished before the assignment replaces the list, which leaves picked
            // with just the drawn entry.
            picked = {TakeRandom(picked)};
        } else if (!useAll) {
            // Teams are seen from the owner: EnemyCharacter asks for the opposing team, and
            // AllyCharacter for the owner's own.
            const int ownTeam = Deref(GetOwner()).GetTeamIndex();
            const int team =
                type == CharacterChoiceInputType::EnemyCharacter ? board->GetOpposingTeam(ownTeam) : ownTeam;
            RequestsOf(*this).RequestCharacterChoiceInput(
                type, choices, type == CharacterChoiceInputType::AnyCharacter ? kEitherTeam : team);
            return false;
        }
    }
    SetCharacterChoices(std::move(picked), input, isAI, useAll);
    return true;
}

void Ability::SetCharacterChoices(std::vector<std::string> picked, const PlayerInputData* input, bool isAIInput,
                                  bool useAllMatchingChars) {
    if (!IsKnown(GetCharacterChoiceInputType())) {
        characterChoices.clear();
        // The stored choices are cleared along with the report, so none from an earlier activation
        // remain.
        LogInvalid("CharacterChoiceInputType");
    } else if (input && !isAIInput && !useAllMatchingChars) {
        // The input's answer is used only where a player chooses. For AI play, or when all
        // matching characters are taken, the picked list is stored even if input data is present.
        characterChoices = input->characterInputChoices;
    } else {
        characterChoices = std::move(picked);
    }
    ConsumeInput(*this);
}

// The choice is stored as the text of an index. If no set would do anything, the call returns
// false with the flag set, and effectSetChoice keeps its earlier value.
bool Ability::GetEffectSetChoiceInput(const PlayerInputData* input, GameModeGameBoard* board,
                                      const GameBoardEventPtr& event, bool& notEnoughValidEffectSets) {
    notEnoughValidEffectSets = false;
    const EffectSetChoiceInputType type = GetEffectSetInputType();
    if (type != EffectSetChoiceInputType::EffectSetChoice) {
        LogInvalid("EffectSetChoiceInputType");
        effectSetChoice.clear();
    } else if (input && input->gotEffectSetChoiceInput) {
        effectSetChoice = input->effectSetInputChoice;
    } else {
        // The sets are judged before it is settled who chooses, because the random draw and the
        // player's request both need to know which are valid. Each judgement restores the owner's
        // variables, so one set cannot influence the next.
        const std::vector<InputChoice> choices = OfferEffectSets(*this, board, event);
        std::vector<std::string> valid = ValidChoices(choices);
        if (valid.empty()) {
            notEnoughValidEffectSets = true;
            return false;
        }
        if (AsksThePlayer(*this, board)) {
            RequestsOf(*this).RequestEffectSetChoiceInput(
                type, choices, baseData->GetEffectSetPromptHeader().ToString(), ChoiceBackground(*this), false);
            return false;
        }
        effectSetChoice = TakeRandom(valid);
    }
    ConsumeInput(*this);
    return true;
}

HString Ability::GetEffectSetChoice() const {
    // Text that does not parse as a number selects the set at index 0.
    return baseData->GetEffectSetChoice(ParseInt(effectSetChoice).value_or(0));
}

// Like the effect set input, this fails with its flag set when there is nothing valid to choose.
// Where the player is not asked, a roll decides between a right and a wrong pattern.
bool Ability::GetPatternInput(const PlayerInputData* input, GameModeGameBoard* board, const GameBoardEventPtr&,
                              bool& notEnoughPatternInputChoices) {
    notEnoughPatternInputChoices = false;
    if (GetPatternInputType() != PatternInputType::Pattern) {
        LogInvalid("PatternInputType");
        patternInput.clear();
    } else if (input && input->gotPatternInput) {
        patternInput = input->patternInputChoice;
    } else {
        std::vector<InputChoice> choices;
        for (const HString symbol : baseData->GetPatternInputChoices()) {
            // The text is the symbol's position, read before the entry is added, so the first one
            // is "0". An empty symbol keeps its position but is marked as not valid.
            choices.push_back({.choice = std::to_string(choices.size()), .valid = !symbol.IsEmpty()});
        }
        if (ValidChoices(choices).empty()) {
            notEnoughPatternInputChoices = true;
            return false;
        }
        if (AsksThePlayer(*this, board)) {
            RequestsOf(*this).RequestPatternInput(PatternInputType::Pattern, choices,
                                                  baseData->GetPatternPromptHeader().ToString(),
                                                  baseData->GetPatternLength());
            return false;
        }
        // The battle's own draw, in [0, 1): whether the foe gets the pattern right is replayed with the seed.
        constexpr int kRollSteps = 1 << 24;
        // A float holds whole numbers up to 2^24 exactly, so the highest roll, (2^24 - 1) / 2^24,
        // is not rounded up to 1. A probability of 1 therefore always gives a valid pattern, and 0
        // never does.
        const float roll = static_cast<float>(Random::Rules().Range(0, kRollSteps)) / static_cast<float>(kRollSteps);
        const bool getsItRight = roll < baseData->GetPatternAIRealEffectProbability();
        patternInput = getsItRight ? baseData->GetRandomValidPattern() : baseData->GetRandomInvalidPattern();
    }
    ConsumeInput(*this);
    return true;
}

HString Ability::GetEffectSetFromPattern(GameModeGameBoard* board, const GameBoardEventPtr& event) {
    HString set;
    ActivationResults unreported;
    // A right pattern also needs a set that would do something at this moment; if it would not,
    // the pattern is handled like a wrong one.
    if (IsValidPatternInput(patternInput, set) &&
        WillEffectSetHaveAnEffect(board, event, GetOwner(), set, unreported)) {
        return set;
    }
    return GetRandomEffectSetFromInvalidPattern(board, event);
}

HString Ability::GetRandomEffectSetFromInvalidPattern(GameModeGameBoard* board, const GameBoardEventPtr& event) {
    // A local copy, so that removing sets below does not touch the definition's list.
    std::vector<HString> candidates = baseData->GetInvalidPatternEffects();
    ActivationResults unreported;
    while (!candidates.empty()) {
        // The remainder brings the draw into range: 7 with 3 candidates gives index 1. A set is
        // removed before it is tried, so there is at most one draw for each candidate.
        const int index = Random::Rules().Range(0, std::numeric_limits<int>::max()) % Count(candidates);
        const HString set = candidates[index];
        ListExtension::RemoveAt(candidates, index);
        if (WillEffectSetHaveAnEffect(board, event, GetOwner(), set, unreported)) {
            return set;
        }
    }
    // Reached when there were no candidates or none of them would act.
    return AbilityConstraints::kEffectSetDefault;
}

// The choice is false unless an answer in the input says otherwise. The player is asked only when
// holding enough points; exactly the cost is enough. No points are taken here, as cost and balance
// are merely passed along with the request.
bool Ability::GetToggleChoiceInput(const PlayerInputData* input, GameModeGameBoard* board) {
    bool choice = false;
    const bool known = baseData->GetToggleInputType() == ToggleInputType::Ruckus;
    if (!known) {
        LogInvalid("ToggleInputType");
    } else if (input && input->gotToggleChoice) {
        choice = input->toggleChoice;
    } else {
        const int cost = GameSettingsManager::settings().GetRuckusMetaCost();
        const PlayerData* player = CurrentPlayerOrNull();
        if (player && player->ruckusPoints >= cost && AsksThePlayer(*this, board)) {
            RequestsOf(*this).RequestRuckusInput(cost, player->ruckusPoints, Deref(GetOwner()).GetCostumeID());
            return false;
        }
    }
    // Storing the choice checks its type once more, and says so again for one it does not know.
    if (!known) {
        LogInvalid("ToggleInputType");
    }
    toggleInputChoice = choice;
    ConsumeInput(*this);
    return true;
}

}  // namespace tsr
