/*
 * Defines which board events count towards a goal or trigger, with one comparator for each of
 * seven event types. The fields of a comparator are filters read from data, and its CountFor
 * receives the facts of one event and accepts it only when all filters agree. Most answer yes or
 * no, while the damage comparator gives an amount. Three of them also override ReplaceTokens,
 * which puts names taken from their filters into a text shown to the player.
 */
#include "battle/abilities/inputs/list_rules.h"
#include "battle/board/tile_type_struct.h"
#include "content/localization/localization_manager.h"
#include "content/records/team_type.h"
#include "engine/reflect/describe.h"
#include "heroes/character_manager.h"
#include "heroes/status_type.h"
#include "triggers/comparators/event_comparator_of.h"

namespace tsr {

using namespace ComparatorFilters;

enum class RemovalMethodType { Match, Destroy };
// The owner of a removed tile as the data can ask for it. It is wider than a team, since hazards
// and tiles without an owner are told apart.
enum class OwnerGroup { Friendly, Enemy, Hazard, Unowned };

TSR_ENUM(RemovalMethodType, Match, Destroy);
TSR_ENUM(OwnerGroup, Friendly, Enemy, Hazard, Unowned);

using SubTypes = std::vector<TileSubType>;

// An ability fires.
class AbilityFiredEventComparator : public EventComparatorOf<AbilityFiredEventComparator, EventType::AbilityFired> {
public:
    // An empty name accepts every ability and the color None every color. With playerFire true and
    // the other two left at their defaults, each ability that the player fires counts and no other
    // does.
    bool CountFor(bool playerFired, const std::string& abilityId, ColorType abilityColor) {
        return IsUnsetOr(playerFire, playerFired) && (abilityName.IsEmpty() || abilityName.Equals(abilityId)) &&
               (color == ColorType::None || color == abilityColor);
    }

    HString abilityName;
    // Three states: unset takes either side, true only the player's abilities, false only the
    // others.
    std::optional<bool> playerFire;
    ColorType color = ColorType::None;
};

TSR_TYPE(AbilityFiredEventComparator, EventComparator) {
    type.Alias("AbilityFired");
    TSR_FIELD(abilityName).Key("AbilityName");
    TSR_FIELD(playerFire).Key("PlayerFire");
    TSR_FIELD(color).Key("Color");
}

// Counts the damage that characters take.
class CharacterDamagedEventComparator
    : public EventComparatorOf<CharacterDamagedEventComparator, EventType::CharacterDamaged> {
public:
    // Gives the damage as the count, not one per hit: a hit of 250 that passes the filters counts
    // 250. The id is handed over as a range of one that points to the parameter, so it is valid
    // only during the call.
    std::optional<int> CountFor(TeamType damagedTeam, int damage, const std::string& characterId) {
        return CountIf((team == TeamType::None || team == damagedTeam) &&
                           IsAnyInCategories({&characterId, 1}, characterCategories),
                       damage);
    }

    Ids characterCategories;
    // Unlike the optional teams of other comparators, this one filters by default: left alone, it
    // counts only what the friendly team takes.
    TeamType team = TeamType::Friendly;  // None counts both.
};

TSR_TYPE(CharacterDamagedEventComparator, EventComparator) {
    type.Alias("CharacterDamaged");
    TSR_FIELD(characterCategories).Key("CharacterCategories");
    TSR_FIELD(team).Key("Team");
}

// Another character steps to the front.
class CharacterSwappedToFrontEventComparator
    : public EventComparatorOf<CharacterSwappedToFrontEventComparator, EventType::CharacterSwappedToFront> {
public:
    // The event tells only friendly or not, so the wanted team is reduced to the same question:
    // with team Enemy and a swap that is not friendly, false equals false and the swap passes. Any
    // set team other than Friendly asks for the other side.
    bool CountFor(bool byMatch, bool byHand, bool isFriendly) {
        return (!team || isFriendly == (*team == TeamType::Friendly)) && IsUnsetOr(fromMatch, byMatch) &&
               IsUnsetOr(fromManualSwap, byHand);
    }

    std::optional<TeamType> team;
    // Separate from fromManualSwap, and both must hold when set. Setting both to false selects
    // swaps that came from neither a match nor the player's hand.
    std::optional<bool> fromMatch;
    std::optional<bool> fromManualSwap;
};

TSR_TYPE(CharacterSwappedToFrontEventComparator, EventComparator) {
    type.Alias("CharacterSwappedToFront");
    TSR_FIELD(team).Key("Team");
    TSR_FIELD(fromMatch).Key("FromMatch");
    TSR_FIELD(fromManualSwap).Key("FromManualSwap");
}

// A character receives a status.
class StatusAppliedEventComparator : public EventComparatorOf<StatusAppliedEventComparator, EventType::StatusApplied> {
public:
    bool CountFor(StatusType applied, TeamType targetTeam, const std::string& characterId, const std::string& missionId,
                  const Texts& chain, const Texts& attackerIds) {
        // A wanted Invisible also accepts the variant without a tile. It does not work the other
        // way: a wanted InvisibleNoTile accepts only itself.
        const bool isWanted =
            applied == status || (applied == StatusType::InvisibleNoTile && status == StatusType::Invisible);
        return isWanted && IsUnsetOr(team, targetTeam) && IsAnyInCategories(attackerIds, attackingCategories) &&
               IsAnyInCategories({&characterId, 1}, characterCategories) &&
               IsEmptyOrHolds(missions, HString(missionId)) && IsEmptyOrShares(leaderboards, chain);
    }

    std::string ReplaceTokens(std::string text) const override {
        // The first category with a readable name supplies both tokens and ends the search. If
        // none has one, the two tokens stay in the text, and the mission name is still filled in.
        for (const HString category : characterCategories) {
            if (const std::string name = CharacterManager::GetHumanReadableCategoryName(category.ToString(), true);
                !name.empty()) {
                text = LocalizationManager::Replace(text, "${CharacterName}", name);
                text = LocalizationManager::Replace(text, "${CharacterCategory}", name);
                break;
            }
        }
        return FillIn(text, "${MissionName}", missionNameLocToken);
    }

    std::optional<TeamType> team;
    // Always compared, with no value that means any status: left at None, it matches only an
    // applied None.
    StatusType status = StatusType::None;
    Ids characterCategories;
    Ids missions;
    Texts leaderboards;
    // Used only for the text. It does not follow from the missions filter, so the two have to be
    // kept in step in the data.
    HString missionNameLocToken;
    Ids attackingCategories;
};

TSR_TYPE(StatusAppliedEventComparator, EventComparator) {
    type.Alias("StatusApplied");
    TSR_FIELD(team).Key("Team");
    TSR_FIELD(status).Key("Status");
    TSR_FIELD(characterCategories).Key("CharacterCategories");
    TSR_FIELD(missions).Key("Missions");
    TSR_FIELD(leaderboards).Key("Leaderboards");
    TSR_FIELD(missionNameLocToken).Key("MissionNameLocToken");
    // The key says "Attacker" where the field says "attacking"; the data uses the key.
    TSR_FIELD(attackingCategories).Key("AttackerCategories");
}

// A tile is made.
class TileCreatedEventComparator : public EventComparatorOf<TileCreatedEventComparator, EventType::TileCreated> {
public:
    bool CountFor(bool byPlayer, bool byMatch, TileType type, const SubTypes& subTypes, TileFrozenType frozen,
                  TeamType owningTeam, const Texts& creatorIds) {
        // A team outside the range from None to Enemy skips the newOwner filter instead of failing
        // it. With newOwner Enemy, an owner of None is rejected, but a value beyond the range
        // passes. This depends on the numeric order of TeamType.
        const bool hasKnownOwner = owningTeam >= TeamType::None && owningTeam <= TeamType::Enemy;
        return IsUnsetOr(createdByPlayer, byPlayer) && IsUnsetOr(fromMatching, byMatch) &&
               IsEmptyOrHolds(tileTypes, type) && IsEmptyOrShares(tileSubTypes, subTypes) &&
               IsEmptyOrHolds(tileFrozenTypes, frozen) && (!hasKnownOwner || IsUnsetOr(newOwner, owningTeam)) &&
               IsAnyInCategories(creatorIds, characterCategories);
    }

    std::optional<bool> createdByPlayer;
    std::optional<bool> fromMatching;
    std::vector<TileType> tileTypes;
    SubTypes tileSubTypes;
    std::vector<TileFrozenType> tileFrozenTypes;
    std::optional<TeamType> newOwner;
    Ids characterCategories;
};

TSR_TYPE(TileCreatedEventComparator, EventComparator) {
    type.Alias("TileCreated");
    TSR_FIELD(createdByPlayer).Key("CreatedByPlayer");
    TSR_FIELD(fromMatching).Key("FromMatching");
    TSR_FIELD(tileTypes).Key("TileTypes");
    TSR_FIELD(tileSubTypes).Key("TileSubTypes");
    TSR_FIELD(tileFrozenTypes).Key("TileFrozenTypes");
    TSR_FIELD(newOwner).Key("NewOwner");
    TSR_FIELD(characterCategories).Key("CharacterCategories");
}

// A tile is matched or destroyed.
class TileRemovedEventComparator : public EventComparatorOf<TileRemovedEventComparator, EventType::TileRemoved> {
public:
    // The event's flag is turned into one of the two removal methods, so a tile that was not
    // matched always counts as destroyed. The owner is a single id, while several attackers can be
    // given.
    bool CountFor(bool byMatch, TileType type, const SubTypes& subTypes, TileFrozenType frozen, TeamType owningTeam,
                  bool wasHazard, const std::string& ownerId, const Texts& attackerIds) {
        return IsEmptyOrHolds(tileTypes, type) && IsEmptyOrShares(tileSubTypes, subTypes) &&
               IsEmptyOrHolds(tileFrozenTypes, frozen) &&
               IsUnsetOr(removalMethod, byMatch ? RemovalMethodType::Match : RemovalMethodType::Destroy) &&
               IsInOwnerGroup(owningTeam, wasHazard) && IsAnyInCategories({&ownerId, 1}, ownerCategories) &&
               IsAnyInCategories(attackerIds, attackerCategories);
    }

    // Friendly and Enemy look only at the team and Hazard only at the flag, so a hazard tile that
    // has a team fits two groups.
    bool IsInOwnerGroup(TeamType owningTeam, bool wasHazard) const {
        if (!ownerGroup) {
            return true;
        }
        switch (*ownerGroup) {
            case OwnerGroup::Friendly: return owningTeam == TeamType::Friendly;
            case OwnerGroup::Enemy: return owningTeam == TeamType::Enemy;
            case OwnerGroup::Hazard: return wasHazard;
            // Reached for Unowned. A hazard tile with team None belongs to Hazard, not here, which
            // is why the flag is tested too.
            default: return owningTeam == TeamType::None && !wasHazard;
        }
    }

    std::string ReplaceTokens(std::string text) const override {
        // Only the first listed type is named in the text, though all of them count as matches.
        // The emptiness test also guards the access to the first element.
        return tileTypes.empty() ? text : FillIn(text, "${TileType}", "TileType_" + EnumName(tileTypes[0]));
    }

    std::vector<TileType> tileTypes;
    SubTypes tileSubTypes;
    std::vector<TileFrozenType> tileFrozenTypes;
    std::optional<RemovalMethodType> removalMethod;
    std::optional<OwnerGroup> ownerGroup;
    Ids ownerCategories;
    Ids attackerCategories;
};

TSR_TYPE(TileRemovedEventComparator, EventComparator) {
    type.Alias("TileRemoved");
    TSR_FIELD(tileTypes).Key("TileTypes");
    TSR_FIELD(tileSubTypes).Key("TileSubTypes");
    TSR_FIELD(tileFrozenTypes).Key("TileFrozenTypes");
    TSR_FIELD(removalMethod).Key("RemovalMethod");
    TSR_FIELD(ownerGroup).Key("OwnerGroup");
    TSR_FIELD(ownerCategories).Key("OwnerCategories");
    TSR_FIELD(attackerCategories).Key("AttackerCategories");
}

// The player makes a match.
class TilesMatchedEventComparator : public EventComparatorOf<TilesMatchedEventComparator, EventType::TilesMatched> {
public:
    // The smallest size is included: with a minimum of 4, a match of 3 fails and one of 4 passes.
    // The default of 0 sets no limit.
    bool CountFor(ColorType color, bool isStrongestColor, bool clearsLine, int size, const Texts& characterIds) {
        return IsUnsetOr(strongestColor, isStrongestColor) && (!rowOrColumnClear || clearsLine) &&
               size >= minimumMatchSize && IsAnyInCategories(characterIds, charCategories) &&
               IsEmptyOrHolds(colorTypes, color);
    }

    std::string ReplaceTokens(std::string text) const override {
        return colorTypes.empty() ? text : FillIn(text, "${ColorType}", "ColorType_" + EnumName(colorTypes[0]));
    }

    std::vector<ColorType> colorTypes;
    std::optional<bool> strongestColor;
    // A plain bool, unlike strongestColor: false does not exclude matches that clear a line, it
    // only stops asking for them.
    bool rowOrColumnClear = false;
    int minimumMatchSize = 0;
    Ids charCategories;
};

TSR_TYPE(TilesMatchedEventComparator, EventComparator) {
    type.Alias("TilesMatched");
    // Read under "Colors", not under the field's name.
    TSR_FIELD(colorTypes).Key("Colors");
    TSR_FIELD(strongestColor).Key("StrongestColor");
    TSR_FIELD(rowOrColumnClear).Key("RowOrColumnClear");
    TSR_FIELD(minimumMatchSize).Key("MinimumMatchSize");
    TSR_FIELD(charCategories).Key("CharCategories");
}

}  // namespace tsr
