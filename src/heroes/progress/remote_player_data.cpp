/*
 * Reads another player's profile and prepares it for listing and lookup. PostLoad sorts the roster
 * and then fills the tables in an order that matters: characters come first, since each support is
 * checked against them. The tables are not among the fields read, so until PostLoad has run the
 * lookups find nothing.
 */
#include "heroes/progress/remote_player_data.h"

#include <numeric>

#include "content/localization/localization_manager.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/text/scripts.h"
#include "engine/text/unicode.h"
#include "heroes/hero_comics.h"

namespace tsr {

TSR_TYPE(RemoteRosterData) {
    TSR_FIELD(characterIdentifier).Key("character_identifier");
    TSR_FIELD(effectiveLevel).Key("effective_level");
    TSR_FIELD(abilityLevels).Key("ability_levels");
    TSR_FIELD(isChampion).Key("is_champion");
    TSR_FIELD(instanceId).Key("instance_id");
    TSR_FIELD(costumeID).Key("costume");
    TSR_FIELD(isAscended).Key("is_ascended");
}

TSR_TYPE(RemoteSupportRosterData) {
    TSR_FIELD(level);
    TSR_FIELD(rank);
    TSR_FIELD(recruitmentGroup).Key("recruit_group");
    TSR_FIELD(characterInstanceId).Key("char_instance_id");
}

TSR_TYPE(RemotePlayerData) {
    TSR_FIELD(name).Key("player_name");
    TSR_FIELD(guid);
    TSR_FIELD(playerLevel).Key("player_level");
    TSR_FIELD(playerXPTotal).Key("player_xp_total");
    TSR_FIELD(allianceName).Key("alliance_name");
    TSR_FIELD(allianceGuid).Key("alliance_guid");
    TSR_FIELD(allianceRole).Key("alliance_role").With(EnumConverter());
    TSR_FIELD(roster);
    TSR_FIELD(supportRoster).Key("roster_sup");
}

bool RemotePlayerData::PostLoad() {
    // The checks below look for duplicates in these same tables, so entries from an earlier run
    // have to go first.
    supportsByRG.Clear();
    supportsByInstanceId.Clear();
    rostersByInstanceId.Clear();

    // Sorting comes before the table is filled, so when an instance id occurs twice, the entry
    // that is listed first is also the one found by id.
    StableSortWith(roster, Sorter);
    for (const RemoteRosterData& character : roster) {
        if (!GetCharacter(character.instanceId)) {
            rostersByInstanceId.Add(character.instanceId, character);
        }
    }
    for (RemoteSupportRosterData& support : supportRoster) {
        // Supports keep the order they were read in, so the first of two with the same group wins.
        if (!GetSupportFromRG(support.recruitmentGroup)) {
            supportsByRG.Add(support.recruitmentGroup, support);
        }
        // A support whose character is not on the roster gets no entry by character: with no
        // character 42, its id 42 becomes 0 and fails the next check.
        if (!GetCharacter(support.characterInstanceId)) {
            support.characterInstanceId = 0;
        }
        if (support.characterInstanceId != 0 && !GetSupportFromComicId(support.characterInstanceId)) {
            supportsByInstanceId.Add(support.characterInstanceId, support);
        }
    }
    return true;
}

// The effective level decides first and the sum of the ability levels second, the higher one
// ahead: at equal level, abilities 3 and 4 come before 5 and 1, as 7 beats 6.
int RemotePlayerData::Sorter(const RemoteRosterData& a, const RemoteRosterData& b) {
    const auto strength = [](const RemoteRosterData& entry) {
        return std::pair(entry.effectiveLevel, std::reduce(entry.abilityLevels.begin(), entry.abilityLevels.end()));
    };
    if (const int byStrength = CompareValues(strength(b), strength(a))) {
        return byStrength;
    }
    const HeroComics& comics = Deref(HeroComics::Find());
    const ComicBaseData* comicA = comics.GetComicBaseDataThatAwardsCharacter(a.characterIdentifier);
    const ComicBaseData* comicB = comics.GetComicBaseDataThatAwardsCharacter(b.characterIdentifier);
    // Rarity and localized name both come from the comic, so if either side has none, the
    // identifiers decide.
    if (!comicA || !comicB) {
        return Collate(a.characterIdentifier, b.characterIdentifier);
    }
    // The arguments are swapped, as for strength, to put the higher rarity first. Equal rarities
    // fall back to the localized names, so their order can change with the language.
    const int byRarity = CompareValues(comics.GetRarityValue(*comicB), comics.GetRarityValue(*comicA));
    return byRarity != 0 ? byRarity : Collate(comics.GetLocalizedName(*comicA), comics.GetLocalizedName(*comicB));
}

// The localized text holds the placeholder, so each language decides where the name stands.
std::string RemotePlayerData::GetRosterText() const {
    return LocalizationManager::LocalizeAndReplace("UI_RemotePlayerData_RosterDisplay", "${PlayerName}",
                                                   engine::Isolate(name));
}

}  // namespace tsr
