#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comics/roster/comic_sorting_data.h"
#include "engine/base/delegate.h"

namespace tsr {

class CharacterBaseData;
class CharacterProgressData;
class INonPlayerTeammateData;

// One hero of a roster shown as portraits: owned, loaned or descended, with its definition, its progress and the
// statuses that its portrait draws. Rosters share entries by `shared_ptr`.
class CharacterPortraitWidgetItemInfo : public ComicSortingDataCommon {
public:
    using Ptr = std::shared_ptr<CharacterPortraitWidgetItemInfo>;
    using List = std::vector<Ptr>;

    // An empty or "0" instance id makes a hero that the player does not own. The definition is looked up by the
    // progress's identifier; without progress or definition the entry shows the bare hero.
    CharacterPortraitWidgetItemInfo(std::string instanceID, std::shared_ptr<CharacterProgressData> progress,
                                    bool isLocked, bool matchesAnyRequirement);

    // A negative or absent alliance-war health is not stored.
    static Ptr CreateForOwnedCharacter(std::string instanceID, std::shared_ptr<CharacterProgressData> progress,
                                       bool isLocked, bool matchesAnyRequirement,
                                       std::optional<int> avaCurrentHealth = std::nullopt);
    // A teammate that the player does not own outright: loaned, descended or assigned to an alliance-war objective.
    static Ptr CreateForLoanedCharacter(const INonPlayerTeammateData& teammateData, bool isLocked);

    ComicWidgetSmallConfig* ComicWidgetConfig() const override { return comicWidgetConfig.get(); }
    // Never set.
    const tsr::ShardWidgetConfig* ShardWidgetConfig() const override { return nullptr; }
    bool HasMissionBonus() const override { return hasMissionBonus; }
    bool HasSynergy() const override { return false; }
    std::optional<int> Stamina() const override { return stamina; }

    // True when the portrait should be drawn again: something changed, or the hero is hurt or downed.
    bool UpdateStatus(bool isActive);
    // Hurt and standing at `health` of the `maximum` shown. That maximum is rounded while the record keeps its health
    // cut, so a hero whose record is at its own maximum may read a point short: with a record, he is hurt only when
    // the record is below its maximum. Without one, or where another health stands in for the record's (an
    // alliance-war objective's), the pair shown decides.
    static bool IsHurt(int health, int maximum, const CharacterProgressData* record);
    // As a screen shows it, with the board mission's and the supports' effects, and the alliance-war health in place
    // of the hero's own.
    std::pair<int, int> GetCurrentAndMaxHealth() const;
    void SetStamina(int value) { stamina = value; }

    bool IsOwned() const;
    bool IsDescended() const;
    static std::vector<Ptr> GetAllDescended(const std::vector<Ptr>& entries);
    static std::vector<Ptr> GetAllNonDescended(const std::vector<Ptr>& entries);

    bool IsLocked() const { return isLocked; }
    const std::string& MissionID() const { return missionID; }
    bool MissionEnabledSupports() const { return missionEnabledSupports; }
    bool IsMissionPVP() const { return isMissionPVP; }
    bool IsMissionAVA() const { return isMissionAVA; }
    const std::string& MissionBonusFrame() const { return missionBonusFrame; }
    const std::shared_ptr<ComicWidgetSmallConfig>& SharedComicWidgetConfig() const { return comicWidgetConfig; }

    // An owned or descended hero of the same recruitment group as a loaned one points at the loaned entry.
    std::weak_ptr<CharacterPortraitWidgetItemInfo> loanedDuplicate;
    bool IsActive = false;
    bool IsInjured = false;
    bool IsDowned = false;
    bool MatchesAnyRequirement = false;
    bool IsTrainable = false;
    // The decimal 64-bit instance id of an owned comic; empty for loaned heroes.
    std::string InstanceID;
    Delegate<void(CharacterPortraitWidgetItemInfo*)> portraitClickCallback;
    int CurrentDisplayLevel = 0;
    const CharacterBaseData* BaseDataView = nullptr;
    std::shared_ptr<CharacterProgressData> ProgressDataView;
    std::optional<int> AVACurrentHealth;
    bool AllianceVsAlliance = false;

private:
    std::shared_ptr<ComicWidgetSmallConfig> comicWidgetConfig;
    std::optional<int> stamina;
    std::string missionID;
    std::string missionBonusFrame;
    bool isLocked = false;
    bool missionEnabledSupports = false;
    bool isMissionPVP = false;
    bool isMissionAVA = false;
    bool hasMissionBonus = false;
};

}  // namespace tsr
