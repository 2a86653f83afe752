#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/json/json.h"
#include "engine/time/date_time.h"

namespace tsr {

// What a player did.
enum class OffensiveActivityType { Unknown = -1, DefenderAssigned, DefenderRemoved, AttackResolved, Count };

namespace OffensiveActivityTypeExtensions {
// Runs of entries of this kind may be shown as one.
bool CanMergeActivities(OffensiveActivityType type);
}  // namespace OffensiveActivityTypeExtensions

// The icon of a log entry, and the frame around it.
enum class ActivityIcon { None, DefenderPlaced, Attack, FrontCaptured };
enum class ActivityFrameIcon { None, Friendly, FriendlyFrontCaptured, Enemy, EnemyFrontCaptured };

// Placeholders of an entry's text and what stands for each, in the order in which they are replaced.
using ActivityTextSubstitutions = OrderedMap<std::string, std::string>;

// What the log's texts read from the war's map window while it is open: it registers itself as `current`.
class IAvAActivityMapContext {
public:
    static IAvAActivityMapContext* current;

    virtual ~IAvAActivityMapContext() = default;
    virtual const std::string& EnemyAllianceName() const = 0;
    // False without a current domain or a copy of its map.
    virtual bool HasDomainMap() const = 0;
    // The domain's name of that objective, by the front record of the map's first tile of that front (without one the
    // name has no codename).
    virtual std::string ObjectiveNameOnMap(int front, int objective) const = 0;
    // The display name of the front record of the map's first tile of that front; none without a tile.
    virtual std::optional<std::string> FrontNameOnMap(int front) const = 0;
};

// The kind-specific part of a log entry: where it happened and what it concerned.
class OffensiveActivityDetails {
public:
    virtual ~OffensiveActivityDetails() = default;
    virtual std::unique_ptr<OffensiveActivityDetails> Clone() const = 0;

    // The resolved text of the entry's kind, its placeholders not yet filled in.
    virtual std::string GetLocalisedText(OffensiveActivityType type) const;
    virtual void AppendLocalisedTextSubstitutions(ActivityTextSubstitutions& substitutions);
    // A second line under the text; none by default.
    virtual std::optional<std::string> GetAdditionalDetailsLocalisedText() const { return std::nullopt; }
    virtual void GetActivityIcons(bool friendly, ActivityIcon& icon, ActivityFrameIcon& frameIcon) const;

    // The characters the entry concerns; none by default.
    virtual std::optional<std::vector<std::string>> GetCharacterIds() { return std::nullopt; }
    // Folds another entry's details into these; nothing by default.
    virtual void Merge(const OffensiveActivityDetails& /*other*/) {}
    // Whether the acting players of two entries count as the same for merging: the names compare ordinal.
    virtual bool MatchingPlayers(const std::string& playerName, const std::string& otherPlayerName,
                                 const OffensiveActivityDetails& other) const;
    // The attackers' and defenders' score changes, and whether both are known.
    virtual bool GetScoreChanges(int& attackerScore, int& defenderScore) const;

    // Named from the war map's current domain while it is open, and kept once found; a generic text while the map is
    // not open; none without a place.
    std::optional<std::string> GetObjectiveName();
    std::optional<std::string> GetFrontName();

    int front = -1;      // -1 when none.
    int objective = -1;  // -1 when none.
    std::string objectiveName;
    std::string frontName;
};

// A defender placed on an objective, or taken off it. Merged runs keep every character they name.
class DefenderDetails : public OffensiveActivityDetails {
public:
    void AppendLocalisedTextSubstitutions(ActivityTextSubstitutions& substitutions) override;
    void GetActivityIcons(bool friendly, ActivityIcon& icon, ActivityFrameIcon& frameIcon) const override;
    std::optional<std::vector<std::string>> GetCharacterIds() override;
    void Merge(const OffensiveActivityDetails& other) override;

    int slot = 0;
    std::string character;
    std::string costume;
    std::optional<std::vector<std::string>> charactersAssigned;  // Made by merging, starting with `character`.
};

class DefenderAssignedDetails : public DefenderDetails {
public:
    std::unique_ptr<OffensiveActivityDetails> Clone() const override;
};

class DefenderRemovedDetails : public DefenderDetails {
public:
    std::unique_ptr<OffensiveActivityDetails> Clone() const override;

    std::string originallyAssignedByName;
    bool removedByAdmin = false;
};

class AttackResolvedDetails : public OffensiveActivityDetails {
public:
    std::unique_ptr<OffensiveActivityDetails> Clone() const override;
    std::string GetLocalisedText(OffensiveActivityType type) const override;
    void AppendLocalisedTextSubstitutions(ActivityTextSubstitutions& substitutions) override;
    std::optional<std::string> GetAdditionalDetailsLocalisedText() const override;
    void GetActivityIcons(bool friendly, ActivityIcon& icon, ActivityFrameIcon& frameIcon) const override;
    std::optional<std::vector<std::string>> GetCharacterIds() override { return DefendersDowned; }
    bool GetScoreChanges(int& attackerScore, int& defenderScore) const override;

    std::optional<std::vector<std::string>> DefendersDowned;
    int attackersScore = -1;  // -1 when unknown.
    int defendersScore = -1;
    bool autoResolved = false;
    bool objectiveCaptured = false;
    bool frontCaptured = false;
};

// One entry of an offensive's log. Shared by identity; a copy gets details of its own.
class OffensiveActivity {
public:
    OffensiveActivity() = default;
    OffensiveActivity(const OffensiveActivity& other);
    OffensiveActivity& operator=(const OffensiveActivity& other);
    OffensiveActivity(OffensiveActivity&&) noexcept = default;
    OffensiveActivity& operator=(OffensiveActivity&&) noexcept = default;
    ~OffensiveActivity() = default;

    // Of the player's name, the time and the type: how a log finds where a fetched history goes on.
    size_t GetHashCode() const;
    // Runs of like entries are shown as one: assignments or removals of the same kind, on the same front and objective,
    // by matching players.
    bool CanMergeActity(const OffensiveActivity& other) const;
    // Takes the other's time, and its details into these.
    void MergeActity(const OffensiveActivity& other);

    // The text for the side that reads it, its placeholders filled in; empty without details.
    std::string GetLocalisedText(bool friendly) const;
    ActivityTextSubstitutions GetLocaliseTextSubstitutions(bool friendly) const;
    std::optional<std::string> GetAdditionalDetailsLocalisedText() const;
    std::optional<std::string> GetObjectiveName() const;
    // None and None without details.
    void GetActivityIcons(bool friendly, ActivityIcon& icon, ActivityFrameIcon& frameIcon) const;

    // Whether a player of the given alliance did it.
    bool IsFriendlyActivity(const std::string& guid) const { return allianceGuid == guid; }
    // Everywhere for a negative front; else on that front, and on that objective unless it is negative.
    bool IsAtLocation(int frontId, int objectiveId) const;
    bool HasFrontData() const { return details && details->front >= 0; }
    std::optional<std::vector<std::string>> GetCharacterIds() const;
    bool GetScoreChanges(int& attackerScore, int& defenderScore) const;

    // Types the details sent by the kind of entry, and drops what was sent.
    void OnAfterRead();

    DateTime timeUTC;
    std::string playersName;
    std::string allianceGuid;
    Json _details;  // As sent; emptied once read.
    OffensiveActivityType eventType = OffensiveActivityType::Unknown;
    std::unique_ptr<OffensiveActivityDetails> details;
};

}  // namespace tsr
