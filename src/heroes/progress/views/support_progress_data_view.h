/*
 * Wraps one support's shared record, which may be null, together with the support's id and
 * recruitment group. The simple questions are answered inline, many with a neutral value such as 0
 * or false when there is no record, and the rest in the source file. The view keeps no copy of the
 * progress, so each question reads the record as it is at that moment.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ids/file_path.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {

class AbilityBaseData;

// What the support screens read and do. With no record it shows a support that the player lacks, and refuses every
// action.
class SupportProgressDataView {
public:
    static constexpr char kDefaultPerkIconSymbol[] = "DefaultPerk";

    // The id and group are passed apart from the record because they must be known when it is
    // null: the definition is looked up by the one, the highest rank by the other.
    SupportProgressDataView(std::shared_ptr<SupportProgressData> record, std::string_view supportId,
                            std::string_view group)
        : pProgressData(std::move(record)), identifier(supportId), recruitGroup(group) {}

    bool IsOwned() const { return pProgressData != nullptr; }
    const std::string& GetIdentifier() const { return identifier; }
    std::optional<CharacterBaseDataView> GetBaseDataView() const;

    // 0 marks a support that is not owned; an unowned description starts from level 1 instead.
    int GetLevel() const { return IsOwned() ? Record().level : 0; }
    int GetRank() const { return Record().rank; }
    int GetMaxLevel() const { return Record().GetMaxLevel(); }
    // Taken from the group, not the record, so it also serves an unowned support.
    int GetMaxRank() const { return SupportProgressData::GetMaxRankOfGroup(recruitGroup); }
    int GetMaxLevelAtMaxRank() const;
    bool IsAtMaxRank() const { return IsOwned() && Record().IsAtMaxRank(); }
    bool IsAtMaxLevelForRank() const { return IsOwned() && Record().IsAtMaxLevelForRank(); }
    bool CanLevelUp() const { return IsOwned() && Record().CanLevelUpSupport(); }
    bool CanRankUp() const { return IsOwned() && Record().CanRankUpSupport(); }
    int GetMaxAffordableLevelAtCurrentRank() const;
    int GetCostToJumpToLevel(int level) const;
    // At level 4 this asks for the cost from 4 to 5. Without a record the answer is 0, which does
    // not mean a free level.
    int GetCostToLevelUp() const { return GetCostToJumpToLevel(GetLevel() + 1); }

    bool GetAbilitySlotLocked(int slot) const;
    std::string GetAbilitySlotDescription(int slot, bool useMaxLevelIfUnowned, bool useMaxRankIfUnowned) const;
    const SpriteReference& GetAbilitySlotIconFilePath(int slot) const;
    std::string GetAbilitySlotTitle(int slot) const;
    std::string GetAbilitySlotUnlockRequirement(int slot) const;
    bool HasASynergyPerkWithCharacter(int64_t id) const { return Record().HasASynergyPerkWithCharacter(id); }

    // These three save the player's record.
    bool JumpLevel() const;
    bool LevelUp() const;
    bool RankUp() const;

    int64_t GetSupportedCharacterInstanceID() const { return IsOwned() ? Record().supportedCharacterInstanceID : 0; }
    int GetRemainingEquipsForToday() const { return IsOwned() ? Record().GetRemainingEquipsForToday() : 0; }
    bool IsOnCooldown() const { return IsOwned() && Record().IsOnCooldown(); }
    DateTime GetNextTimeEquipIsAllowed() const { return IsOwned() ? Record().GetNextTimeEquipIsAllowed() : DateTime(); }
    // Unlike levelling, equipping asks for no save in this class.
    bool EquipToCharacter(int64_t id) const { return IsOwned() && Record().EquipSupport(id); }
    void UnequipSupport() const;
    bool ReplaceOtherSupport(std::string_view otherSupportId) const;

    bool IsFavorite() const;
    // True when it became one.
    bool ToggleFavorite() const;

private:
    // Gives a mutable record from a const view: const here covers the view's own fields, which is
    // why the actions can be const.
    SupportProgressData& Record() const { return Deref(pProgressData); }
    const AbilityBaseData& Perk(int slot) const;

    // Shared, so copies of the view act on the same record and see each other's changes.
    std::shared_ptr<SupportProgressData> pProgressData;
    std::string identifier;
    std::string recruitGroup;
};

}  // namespace tsr
