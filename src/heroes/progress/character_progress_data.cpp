/*
 * Builds a hero's progress record, lists its saved fields and brings a record into line with the
 * hero's definition. Setup clears the figures, Initialize works out level, health and abilities
 * from the definition, and PostLoad then corrects what does not fit it. An ascended hero is taken
 * straight to the highest level on the way. A loaned record can also hold a link to the record it
 * stems from, whose wounds it takes over.
 */
#include "heroes/progress/character_progress_data.h"

#include <algorithm>
#include <climits>

#include "content/records/character_stat_type.h"
#include "core/json/converters.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "engine/text/format.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_comics.h"
#include "heroes/hero_game_state.h"
#include "heroes/hero_owner.h"

namespace tsr {
namespace {

// A character's own upgrade strength in a slot's colour is its starting level there, the same
// figure that tells which slot its cover raises.
int StartingAbilityLevel(const CharacterBaseData& definition, int slot) {
    return definition.GetAbilityUpgradeStrengthForColor(definition.GetNthAbilitySlotColor(slot));
}

}  // namespace

// The keys are the names in saved data, so a field may be renamed here but its key must stay.
// comicInstanceID, uniqueID, allowUnderAndOverLeveling and originProgressData are not listed, and
// so are not saved with the record.
TSR_TYPE(CharacterProgressData) {
    TSR_FIELD(identifier).Key("Identifier");
    TSR_FIELD(wasVIPLastUpdate).Key("WasVIPLastUpdate");
    TSR_FIELD(xpAwarded).Key("XPAwarded");
    TSR_FIELD(xpLevel).Key("XPLevel");
    TSR_FIELD(effectiveLevel).Key("EffectiveLevel");
    TSR_FIELD(xpToNextLevel).Key("XPToNextLevel");
    TSR_FIELD(xpToNextEffectiveLevel).Key("XPToNextEffectiveLevel");
    TSR_FIELD(maxXPForEffectiveLevel);
    TSR_FIELD(lastAwardedXPAt).Key("LastAwardedXPAt").With(UnixMillisecondsConverter());
    TSR_FIELD(locked).Key("Locked");
    TSR_FIELD(unlockedNotificationPending).Key("UnlockedNotificationPending");
    TSR_FIELD(recruited).Key("Recruited");
    TSR_FIELD(health).Key("Health");
    TSR_FIELD(downed).Key("Downed");
    TSR_FIELD(patrolEndTime).Key("PatrolEndTime").With(UnixMillisecondsConverter());
    TSR_FIELD(abilitySlotUpgradeLevels).Key("AbilitySlotUpgradeLevels");
    TSR_FIELD(numBankedCovers).Key("NumBankedCovers");
    TSR_FIELD(effectiveLevelVersion).Key("EffectiveLevelVersion");
    TSR_FIELD(isChampion).Key("IsChampion");
    TSR_FIELD(isAscended);
    TSR_FIELD(ascendedCovers);
    TSR_FIELD(startingAbilitySetOverrides).Key("StartingAbilitySetOverrides");
    TSR_FIELD(costumeID).Key("CostumeID").AlwaysWritten();
    TSR_FIELD(isLoanedCharacter).Key("IsLoanedCharacter").NeverRead();
}

CharacterProgressData::CharacterProgressData(std::string_view identifier, int effectiveLevel, bool isChampion,
                                             bool allowUnderAndOverLeveling, bool isLoanedCharacter) {
    Setup(identifier, effectiveLevel, isChampion, allowUnderAndOverLeveling, isLoanedCharacter);
}

void CharacterProgressData::Setup(std::string_view id, int level, bool champion, bool allowAnyLevel, bool loaned) {
    identifier = HString::Create(id);
    isLoanedCharacter = loaned;
    isChampion = champion;
    allowUnderAndOverLeveling = allowAnyLevel;

    comicInstanceID = 0;
    xpAwarded = 0;
    xpLevel = 1;
    effectiveLevel = level;
    effectiveLevelVersion = 0;
    // The empty span makes InitializeXPTotals derive the total XP from the level given.
    StartLevelSpan(0);
    lastAwardedXPAt = patrolEndTime = DateTime::MinValue();
    locked = unlockedNotificationPending = recruited = false;
    health.Setup();
    downed.Setup();
    numBankedCovers = 0;
    abilitySlotUpgradeLevels.clear();

    // Initialize must come before PostLoad, which compares health and abilities with the
    // definition and would otherwise find them blank.
    Initialize();
    uniqueID = GenerateUniqueID();
    PostLoad();
}

void CharacterProgressData::Initialize() {
    if (!IsValid()) {
        return;
    }
    const CharacterBaseData& definition = Definition();
    isAscended = CharacterManager::IsAscendedCharacterIdentifier(GetIdentifier());
    // Stamped before InitializeXPTotals, so that a new record is not taken for an old one and its
    // level changed.
    effectiveLevelVersion = definition.GetLatestEffectiveLevelVersion();
    InitializeXPTotals();
    // The climb comes before InitializeHealth, which takes the maximum health from the level
    // reached.
    if (isAscended) {
        RaiseToAscendedLevel();
    }
    InitializeHealth();

    for (int slot = 0; slot < definition.GetNumAbilitySlots(); ++slot) {
        SetAbilitySlotUpgradeLevel(slot, StartingAbilityLevel(definition, slot));
        if (definition.IsUsingStartingAbilitySetOverrides(slot)) {
            // At least 1, as the draw is divided by it. A draw of 7 among 3 sets picks set 1.
            const int sets = std::max(1, definition.GetNumAbilitySets(slot));
            startingAbilitySetOverrides.Overwrite(slot, Random::Rules().Range(0, INT_MAX) % sets);
        }
    }
}

void CharacterProgressData::RaiseToAscendedLevel() {
    const CharacterBaseData& definition = Definition();
    const int regularCap = definition.GetMaxEffectiveLevel();
    // Raised to the regular cap but never lowered, so a record already beyond it keeps its XP and
    // level.
    xpAwarded = std::max<int64_t>(xpAwarded, definition.GetCumulativeXPToReachEffectiveLevel(regularCap));
    effectiveLevel = std::max(effectiveLevel, regularCap);
    StartLevelSpan(definition.GetXPToNextEffectiveLevel(effectiveLevel, CharacterBaseData::XPTotal(xpAwarded)));
    isChampion = true;

    const int top = definition.GetMaxPossibleEffectiveLevel();
    // The climb from the cap to the top asks for neither ability levels nor Orix. A hero already
    // there gets nothing.
    AwardXPToLevel(top, top, false, false, false);
}

// Returns true in every case. An invalid or deprecated hero is left just as he was read.
bool CharacterProgressData::PostLoad() {
    if (!IsValid() || std::ranges::count(CharacterManager::GetDeprecatedCharacters(), identifier) > 0) {
        return true;
    }
    // Levels come first, because the maximum health and the recovery time below are read from the
    // hero's stats.
    InitializeXPTotals();
    if (const int maxHealth = WholeMaxHealth(); maxHealth != health.GetMaxValue()) {
        health.SetMaxValue(maxHealth, true);
    }
    health.SetRecoveryFactor(HealthRecoveryFactor());
    BringRecoveryBackToTheClock();

    for (int slot = 0; slot < Definition().GetNumAbilitySlots(); ++slot) {
        const int startingLevel = StartingAbilityLevel(Definition(), slot);
        // Adds slots that the record lacks and lifts levels below the start, leaving higher ones
        // alone: with a start of 1, a stored 0 becomes 1 and a 3 stays. The count is tested first,
        // so that no level is read past the stored ones.
        if (slot >= GetNumAbilities() || StoredAbilityLevel(slot) < startingLevel) {
            SetAbilitySlotUpgradeLevel(slot, startingLevel);
        }
    }
    return true;
}

// The copy stands alone: it belongs to no comic and is not on loan, and without an origin its
// downing is not passed on to another record.
std::shared_ptr<CharacterProgressData> CharacterProgressData::Clone() const {
    auto copy = std::make_shared<CharacterProgressData>(*this);
    copy->comicInstanceID = 0;
    copy->isLoanedCharacter = false;
    copy->originProgressData = nullptr;
    return copy;
}

// Looked up each time, since ascension changes the identifier.
CharacterBaseData* CharacterProgressData::BaseCharacterData() const {
    return CharacterManager::TryGetData(identifier);
}

// An ascended hero goes by his own identifier unless purgeAscended is set; otherwise the forms of
// a hero share their recruitment group. An invalid record gives an empty string.
std::string CharacterProgressData::GetAvAIdentifier(bool purgeAscended) const {
    if (isAscended && !purgeAscended) {
        return GetIdentifier();
    }
    return IsValid() ? Definition().GetCharacterRecruitmentGroup() : "";
}

int CharacterProgressData::GetRarityValue() const {
    return Definition().GetRarityValue();
}

// A champion with abilities 5, 3 and 4 at display level 200 reads as his group followed by
// _5_3_4_200_c.
std::string CharacterProgressData::ToStringShort() const {
    return Format("{0}_{1}_{2}_{3}_{4}_{5}", Definition().GetCharacterRecruitmentGroup(),
                  GetAbilitySlotUpgradeLevelVisualOnly(0), GetAbilitySlotUpgradeLevelVisualOnly(1),
                  GetAbilitySlotUpgradeLevelVisualOnly(2), GetCurrentDisplayLevel(), isChampion ? "c" : "n");
}

// Counts from 1 again in each run, so an ID means nothing outside the run that made it.
int64_t CharacterProgressData::GenerateUniqueID() {
    static int64_t eventUniqueIDCounter = 0;
    return ++eventUniqueIDCounter;
}

// The notification is queued even for a hero recruited before, unless silent. The owner is told
// and ascension checked just the first time.
void CharacterProgressData::NotifyRecruited(bool silent, bool fromShards) {
    if (!silent) {
        unlockedNotificationPending = true;
        HeroGameState::Current().QueueUnlockNotification(GetIdentifier());
    }
    if (recruited) {
        return;
    }
    const HeroComics& comics = Deref(HeroComics::Find());
    const ComicBaseData* comic = comics.GetComicBaseDataThatAwardsCharacter(GetIdentifier());
    HeroOwner::Current().NotifyRecruitedCharacter(Definition().GetCharacterRecruitmentGroup(), fromShards,
                                                  comic ? comics.GetIdentifier(*comic) : "");
    recruited = true;
    CheckAscensionLevel(true);
}

// Only a loaned record takes an origin; for others, or without one, the call does nothing. The
// shared pointer keeps the origin alive as long as the loan holds it.
void CharacterProgressData::SetOriginProgressDataToMatch(std::shared_ptr<CharacterProgressData> origin) {
    if (!origin || !isLoanedCharacter) {
        return;
    }
    // A wounded origin passes its wounds on in proportion. One at full health leaves the loan's
    // own health as it is.
    if (!origin->IsAtMaxHealth()) {
        health.ScaleRelativeToOtherRecoveredValue(&origin->health);
        downed.ScaleRelativeToOtherRecoveredValue(&origin->downed);
    }
    originProgressData = std::move(origin);
}

void CharacterProgressData::SetOriginProgressDataToMatchFromComicInsatanceId(int64_t originComicId) {
    // An ID of 0 means no origin. If the owner finds no record for another ID, the null is ignored
    // by the method called.
    if (originComicId != 0) {
        SetOriginProgressDataToMatch(HeroOwner::Current().GetCharacterProgressData(originComicId));
    }
}

// The link is given out only for a non-champion that may stand outside the usual levels, so null
// here does not prove that no origin is set.
std::shared_ptr<CharacterProgressData> CharacterProgressData::GetOriginProgressData() const {
    return !isChampion && allowUnderAndOverLeveling ? originProgressData : nullptr;
}

// Follows the links until a record that descends from no other, which may be this one. The chain
// must therefore not loop.
const CharacterProgressData& CharacterProgressData::FirstOrigin() const {
    return IsDescendedCharacter() ? originProgressData->FirstOrigin() : *this;
}

// An empty costume is always accepted and takes the present one off. A costume that does not suit
// the hero is refused, and he keeps what he wears.
bool CharacterProgressData::SetCostumeID(HString costume) {
    if (!costume.IsEmpty() && !CharacterManager::IsCostumeIdentifierValidForCharacter(costume, identifier)) {
        return false;
    }
    costumeID = costume;
    return true;
}

}  // namespace tsr
