/*
 * Reads the entries of an activity log and gives each its text, icons, scores and place. An
 * entry's details are first held as raw JSON; once the entry is read, OnAfterRead picks the
 * details class by `eventType`, fills it and drops the raw form. After that the entry passes most
 * questions on to its details, and has a fallback answer when there are none. Entries of one kind,
 * player and place can be folded together: ask CanMergeActity first, then call MergeActity. Names
 * of fronts, objectives and the enemy alliance come from the shared map context, with generic
 * texts while it cannot give them.
 */
#include "alliance/offensive_activity.h"

#include <functional>

#include "content/localization/localization_manager.h"
#include "engine/base/log.h"
#include "engine/json/json_error.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"
#include "engine/text/scripts.h"
#include "engine/text/strings.h"
#include "engine/typography/rich_text.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"

namespace tsr {

// These names also end up in text keys through EnumName, so renaming a value changes which
// localized text is looked up.
TSR_ENUM(OffensiveActivityType, Unknown, DefenderAssigned, DefenderRemoved, AttackResolved, Count);

// The two names are no part of the JSON: GetObjectiveName and GetFrontName fill them on demand and
// keep them as a cache.
TSR_TYPE(OffensiveActivityDetails) {
    TSR_FIELD(front).Key("front");
    TSR_FIELD(objective).Key("objective");
    TSR_FIELD(objectiveName).NotStored();
    TSR_FIELD(frontName).NotStored();
}

// `charactersAssigned` comes into being here, in GetCharacterIds or Merge. Until then `character`
// alone says who the entry is about.
TSR_TYPE(DefenderDetails, OffensiveActivityDetails) {
    TSR_FIELD(slot).Key("slot");
    TSR_FIELD(character).Key("character");
    TSR_FIELD(costume).NotStored();
    TSR_FIELD(charactersAssigned).NotStored();
}

TSR_TYPE(DefenderAssignedDetails, DefenderDetails) {}

TSR_TYPE(DefenderRemovedDetails, DefenderDetails) {
    TSR_FIELD(originallyAssignedByName).Key("originally_assigned_by_name");
    TSR_FIELD(removedByAdmin).Key("removed_by_admin");
}

TSR_TYPE(AttackResolvedDetails, OffensiveActivityDetails) {
    TSR_FIELD(DefendersDowned).Key("defenders_downed");
    TSR_FIELD(attackersScore).Key("attackers_score");
    TSR_FIELD(defendersScore).Key("defenders_score");
    TSR_FIELD(autoResolved).Key("auto_resolved");
    TSR_FIELD(objectiveCaptured).Key("objective_captured");
    TSR_FIELD(frontCaptured).Key("front_captured");
}

TSR_TYPE(OffensiveActivity) {
    TSR_FIELD(timeUTC).Key("occurred_at");
    TSR_FIELD(playersName).Key("player_name");
    TSR_FIELD(allianceGuid).Key("alliance_guid");
    // Kept raw at this point, since the class to read it into depends on `eventType`. The hook at
    // the end runs when both are there.
    TSR_FIELD(_details).Key("details");
    TSR_FIELD(eventType)
        .Key("event_type")
        .With(EnumConverter("DEFENDER_ASSIGNED/DEFENDER_REMOVED/ATTACK_RESOLVED",
                            "DefenderAssigned/DefenderRemoved/AttackResolved"));
    type.AfterRead(&OffensiveActivity::OnAfterRead);
}

bool OffensiveActivityTypeExtensions::CanMergeActivities(OffensiveActivityType type) {
    return type == OffensiveActivityType::DefenderAssigned || type == OffensiveActivityType::DefenderRemoved;
}

// Null until a map context is put here, so each use tests it first.
IAvAActivityMapContext* IAvAActivityMapContext::current = nullptr;

// --- Details.

std::string OffensiveActivityDetails::GetLocalisedText(OffensiveActivityType type) const {
    return LocalizationManager::GetString("UI_AVA_ActivityLog_" + EnumName(type));
}

void OffensiveActivityDetails::AppendLocalisedTextSubstitutions(ActivityTextSubstitutions& /*substitutions*/) {}

void OffensiveActivityDetails::GetActivityIcons(bool friendly, ActivityIcon& icon, ActivityFrameIcon& frameIcon) const {
    icon = ActivityIcon::None;
    frameIcon = friendly ? ActivityFrameIcon::Friendly : ActivityFrameIcon::Enemy;
}

// Not const, because a name found on the map is cached. The generic name is not, or it would stick
// after the map opens. A negative front or objective means that there is no place to name, and
// gives none.
std::optional<std::string> OffensiveActivityDetails::GetObjectiveName() {
    if (!objectiveName.empty()) {
        return objectiveName;
    }
    if (front < 0 || objective < 0) {
        return std::nullopt;
    }
    const IAvAActivityMapContext* map = IAvAActivityMapContext::current;
    if (!map || !map->HasDomainMap()) {
        // Named again once the map is open.
        return LocalizationManager::GetString("UI_AVA_ObjectiveNameGeneric");
    }
    objectiveName = map->ObjectiveNameOnMap(front, objective);
    return objectiveName;
}

std::optional<std::string> OffensiveActivityDetails::GetFrontName() {
    if (!frontName.empty()) {
        return frontName;
    }
    if (front < 0) {
        return std::nullopt;
    }
    const IAvAActivityMapContext* map = IAvAActivityMapContext::current;
    if (!map || !map->HasDomainMap()) {
        return LocalizationManager::GetString("UI_AVA_FrontNameGeneric");
    }
    // The map may have no name for the front. Then nothing is cached, and the next call asks
    // again.
    std::optional<std::string> name = map->FrontNameOnMap(front);
    if (name) {
        frontName = *name;
    }
    return name;
}

bool OffensiveActivityDetails::MatchingPlayers(const std::string& playerName, const std::string& otherPlayerName,
                                               const OffensiveActivityDetails& /*other*/) const {
    return playerName == otherPlayerName;
}

// The result says whether the scores count. Both outputs are written either way, so a caller must
// not judge by the zeros.
bool OffensiveActivityDetails::GetScoreChanges(int& attackerScore, int& defenderScore) const {
    attackerScore = 0;
    defenderScore = 0;
    return false;
}

void DefenderDetails::AppendLocalisedTextSubstitutions(ActivityTextSubstitutions& substitutions) {
    const std::optional<std::vector<std::string>>& merged = charactersAssigned;
    std::string name;
    // Exactly one merged character is still named, so front() is reached only with a list of one.
    // The list is not checked for repeats: the same hero merged twice has size 2 and reads as
    // several. An id without hero data is shown as it is.
    if (merged && merged->size() != 1) {
        name = LocalizationManager::GetString("UI_MultipleHeroes");
    } else if (const CharacterBaseData* hero = CharacterManager::TryGetData(merged ? merged->front() : character)) {
        name = hero->GetLocalizedName();
    } else {
        name = character;
    }
    substitutions.Set("${CharacterName}", name);
}

void DefenderDetails::GetActivityIcons(bool friendly, ActivityIcon& icon, ActivityFrameIcon& frameIcon) const {
    icon = ActivityIcon::DefenderPlaced;
    frameIcon = friendly ? ActivityFrameIcon::Friendly : ActivityFrameIcon::Enemy;
}

std::optional<std::vector<std::string>> DefenderDetails::GetCharacterIds() {
    if (!charactersAssigned) {
        charactersAssigned = std::vector<std::string>{character};
    }
    return charactersAssigned;
}

void DefenderDetails::Merge(const OffensiveActivityDetails& other) {
    // The exact class is compared, not just a common base, which is what permits the static_cast
    // below: an assignment never takes in a removal.
    if (typeid(other) != typeid(*this)) {
        return;
    }
    // Called for its side effect: it creates the list with this entry's own character first, and
    // without it `charactersAssigned` could be none when it is added to. For example A merged with
    // B gives A, B; merging an entry that already holds C and D then gives A, B, C, D.
    GetCharacterIds();
    const auto& defender = static_cast<const DefenderDetails&>(other);
    if (defender.charactersAssigned) {
        charactersAssigned->insert(charactersAssigned->end(), defender.charactersAssigned->begin(),
                                   defender.charactersAssigned->end());
    } else {
        charactersAssigned->push_back(defender.character);
    }
}

// The entry holds its details by a base pointer, so each concrete class copies itself. A class
// that merely inherited Clone would come out as its parent, and the typeid comparisons would then
// take it for that.
std::unique_ptr<OffensiveActivityDetails> DefenderAssignedDetails::Clone() const {
    return std::make_unique<DefenderAssignedDetails>(*this);
}

std::unique_ptr<OffensiveActivityDetails> DefenderRemovedDetails::Clone() const {
    return std::make_unique<DefenderRemovedDetails>(*this);
}

std::unique_ptr<OffensiveActivityDetails> AttackResolvedDetails::Clone() const {
    return std::make_unique<AttackResolvedDetails>(*this);
}

std::string AttackResolvedDetails::GetLocalisedText(OffensiveActivityType type) const {
    std::string key = "UI_AVA_ActivityLog_" + EnumName(type);
    // The front goes first: when both flags are set, the key ends in "_CapturedFront" and the
    // objective is not mentioned.
    if (frontCaptured) {
        key += "_CapturedFront";
    } else if (objectiveCaptured) {
        key += "_CapturedObjective";
    }
    return LocalizationManager::GetString(key);
}

void AttackResolvedDetails::AppendLocalisedTextSubstitutions(ActivityTextSubstitutions& substitutions) {
    if (objectiveCaptured) {
        substitutions.Set("${FrontName}", GetFrontName().value_or(""));
    }
}

std::optional<std::string> AttackResolvedDetails::GetAdditionalDetailsLocalisedText() const {
    // Tested before the list of downed defenders, since an attack resolved without a fight may
    // have an empty list too and would get the other text. None means that at least one defender
    // went down.
    if (autoResolved) {
        return LocalizationManager::GetString("UI_AVA_ActivityLog_AttackResolved_NoDefenders");
    }
    if (!DefendersDowned || DefendersDowned->empty()) {
        return LocalizationManager::GetString("UI_AVA_ActivityLog_AttackResolved_NoEnemiesDowned");
    }
    return std::nullopt;
}

void AttackResolvedDetails::GetActivityIcons(bool friendly, ActivityIcon& icon, ActivityFrameIcon& frameIcon) const {
    if (frontCaptured) {
        icon = ActivityIcon::None;
        frameIcon = friendly ? ActivityFrameIcon::FriendlyFrontCaptured : ActivityFrameIcon::EnemyFrontCaptured;
    } else {
        icon = ActivityIcon::Attack;
        frameIcon = friendly ? ActivityFrameIcon::Friendly : ActivityFrameIcon::Enemy;
    }
}

// Both scores are handed out as they are, but they count only when neither is negative: 3 and 0
// give true, 3 and -1 give false.
bool AttackResolvedDetails::GetScoreChanges(int& attackerScore, int& defenderScore) const {
    attackerScore = attackersScore;
    defenderScore = defendersScore;
    return attackersScore >= 0 && defendersScore >= 0;
}

// --- The entry.

OffensiveActivity::OffensiveActivity(const OffensiveActivity& other)
    : timeUTC(other.timeUTC),
      playersName(other.playersName),
      allianceGuid(other.allianceGuid),
      _details(other._details),
      eventType(other.eventType),
      details(other.details ? other.details->Clone() : nullptr) {}

OffensiveActivity& OffensiveActivity::operator=(const OffensiveActivity& other) {
    if (this != &other) {
        // The copy, with its cloned details, is complete before this entry changes, so a failure
        // while copying leaves the entry as it was. The copy constructor lists the members by
        // hand, and a new one must be added there.
        OffensiveActivity copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void OffensiveActivity::OnAfterRead() {
    std::unique_ptr<OffensiveActivityDetails> typed;
    switch (eventType) {
        case OffensiveActivityType::DefenderAssigned: typed = std::make_unique<DefenderAssignedDetails>(); break;
        case OffensiveActivityType::DefenderRemoved: typed = std::make_unique<DefenderRemovedDetails>(); break;
        case OffensiveActivityType::AttackResolved: typed = std::make_unique<AttackResolvedDetails>(); break;
        default: Log::Error("Unknown event type for activity details: {}", EnumName(eventType)); break;
    }
    details.reset();
    // Missing, empty or non-object details leave `details` null, as does an unknown kind. Such an
    // entry stays in the log but has no text or icons and cannot be merged.
    if (typed && _details.IsObject() && _details.Size() > 0) {
        // Details that do not read as their kind's leave the entry without any; the rest of the log still counts.
        try {
            engine::ReadInto(_details, *typed);
            // Handed over only after the whole read succeeded, so that half-filled details are
            // never kept.
            details = std::move(typed);
        } catch (const engine::JsonError& error) {
            Log::Warning("Activity details that do not fit their kind: {}", error.what());
        }
    }
    // The raw form is used up here. Running the hook again would reset `details` and find nothing
    // to read them from.
    _details = Json();
}

// Covers player, time and kind, not the details or the alliance. MergeActity changes the time and
// with it the hash, so an entry must not be merged while it sits in a container that is keyed by
// this hash.
size_t OffensiveActivity::GetHashCode() const {
    size_t hash = std::hash<std::string>()(playersName);
    hash = hash * 31 + std::hash<int64_t>()(timeUTC.Ticks());
    return hash * 31 + std::hash<int>()(static_cast<int>(eventType));
}

bool OffensiveActivity::CanMergeActity(const OffensiveActivity& other) const {
    if (!OffensiveActivityTypeExtensions::CanMergeActivities(eventType) || other.eventType != eventType) {
        return false;
    }
    if (!details || !other.details) {
        return false;
    }
    // typeid needs the objects themselves to give their actual class; applied to the pointers it
    // would compare only the pointer types.
    const OffensiveActivityDetails& mine = *details;
    const OffensiveActivityDetails& theirs = *other.details;
    if (typeid(mine) != typeid(theirs)) {
        return false;
    }
    return details->front == other.details->front && details->objective == other.details->objective &&
           details->MatchingPlayers(playersName, other.playersName, *other.details);
}

// Takes the other entry's time even if that is earlier, so merge from old to new to end with the
// latest. The place and the player are not compared here; that is CanMergeActity's part.
void OffensiveActivity::MergeActity(const OffensiveActivity& other) {
    timeUTC = other.timeUTC;
    if (details && other.details) {
        details->Merge(*other.details);
    }
}

ActivityTextSubstitutions OffensiveActivity::GetLocaliseTextSubstitutions(bool friendly) const {
    ActivityTextSubstitutions substitutions;
    if (const std::optional<std::string> objective = GetObjectiveName(); objective && !objective->empty()) {
        substitutions.Set("${ObjectiveName}", "<nobr>" + *objective + "</nobr>");
    }
    // The names that players chose go into the markup escaped, so that they show exactly as they were written, and
    // isolated, so that a name in another script keeps its own direction and leaves the sentence its own.
    std::string player = playersName;
    // For the enemy's entries the alliance's name stands in for the player's, so the individual
    // name is not shown. Without a map context or a name, the generic wording is used.
    if (!friendly) {
        const IAvAActivityMapContext* map = IAvAActivityMapContext::current;
        player = map ? map->EnemyAllianceName() : "";
    }
    if (!friendly && player.empty()) {
        substitutions.Set("${PlayerName}", LocalizationManager::GetString("UI_AVA_EnemyAlliance"));
    } else if (!friendly) {
        // An alliance's name may read as plural: the table words it so that its verb agrees whatever the name.
        substitutions.Set("${PlayerName}",
                          LocalizationManager::Replace(LocalizationManager::GetString("UI_AVA_EnemyAllianceNamed"),
                                                       "${AllianceName}", engine::Isolate(RichText::Escape(player))));
    } else {
        substitutions.Set("${PlayerName}", engine::Isolate(RichText::Escape(player)));
    }
    if (details) {
        details->AppendLocalisedTextSubstitutions(substitutions);
    }
    return substitutions;
}

std::string OffensiveActivity::GetLocalisedText(bool friendly) const {
    if (!details) {
        return "";
    }
    std::string text = details->GetLocalisedText(eventType);
    for (const auto& [placeholder, value] : GetLocaliseTextSubstitutions(friendly)) {
        // Through the language's own replacement, so that French elides "de" before a name with a vowel.
        text = LocalizationManager::Replace(text, placeholder, value);
    }
    return text;
}

std::optional<std::string> OffensiveActivity::GetAdditionalDetailsLocalisedText() const {
    return details ? details->GetAdditionalDetailsLocalisedText() : std::nullopt;
}

std::optional<std::string> OffensiveActivity::GetObjectiveName() const {
    return details ? details->GetObjectiveName() : std::nullopt;
}

// Both outputs are set first, so that an entry without details does not leave the caller's old
// values in them.
void OffensiveActivity::GetActivityIcons(bool friendly, ActivityIcon& icon, ActivityFrameIcon& frameIcon) const {
    icon = ActivityIcon::None;
    frameIcon = ActivityFrameIcon::None;
    if (details) {
        details->GetActivityIcons(friendly, icon, frameIcon);
    }
}

// A negative id matches anything. For an entry at front 2, objective 1, the pairs (2, 1), (2, -1)
// and (-1, 5) match, while (2, 3) and (3, -1) do not. With a negative front even an entry without
// details matches, and the objective is ignored.
bool OffensiveActivity::IsAtLocation(int frontId, int objectiveId) const {
    if (frontId < 0) {
        return true;
    }
    return details && details->front == frontId && (objectiveId < 0 || details->objective == objectiveId);
}

std::optional<std::vector<std::string>> OffensiveActivity::GetCharacterIds() const {
    return details ? details->GetCharacterIds() : std::nullopt;
}

bool OffensiveActivity::GetScoreChanges(int& attackerScore, int& defenderScore) const {
    if (!details) {
        attackerScore = 0;
        defenderScore = 0;
        return false;
    }
    return details->GetScoreChanges(attackerScore, defenderScore);
}

}  // namespace tsr
