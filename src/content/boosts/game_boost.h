#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

class Character;
class Team;
enum class ColorType;

// An item that the player equips before a battle. Its subclass decides what it does there; every effect is given the
// number of stacks equipped.
class GameBoost : public IDynamicContent {
public:
    // A boost chosen for a battle.
    struct EquippedBoost {
        static constexpr int defaultStackSize = 1;

        bool operator==(const EquippedBoost&) const = default;

        HString identifier;
        int stackSize = 0;
    };

    virtual void CopyFrom(const GameBoost& other) { *this = other; }
    std::string_view addressableGroupId() const override { return "Boosts"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    virtual std::string ReplaceStringTokens(std::string text, int /*stackSize*/) const { return text; }
    virtual void OnActivate(Team* /*owningTeam*/, int /*stackSize*/) const {}
    virtual int GetDamageDelta(ColorType /*matchColor*/, int /*baseDamage*/, bool /*myTeamDealingDamage*/,
                               int /*stackSize*/) const {
        return 0;
    }
    virtual int GetDamageDeltaAgainstCharacter(const Character*, int /*baseDamage*/, int /*stackSize*/) const {
        return 0;
    }
    virtual int GetDamageDeltaFromCharacter(const Character*, int /*baseDamage*/, int /*stackSize*/) const { return 0; }
    virtual float GetCritModifier() const { return 0; }
    virtual float GetPointsModifier() const { return 0; }

    std::string GetLocName(int stackSize) const;
    std::string GetLocSubtitle(int stackSize) const;
    std::string GetLocDescription(int stackSize) const;
    std::string GetChapterRestrictionDescription(int stackSize) const;

    bool IsRestrictedToChapters() const { return !validChapterNames.empty(); }
    // Every boost is valid outside of any chapter.
    bool IsValidInChapter(HString chapterName) const;

    const std::string& GetIdentifier() const { return identifier.ToString(); }
    void SetIdentifier(HString id) { identifier = id; }
    const SpriteReference& GetIconFilePath() const { return icon.Get(); }
    int GetOrixPackCost() const { return orixPackCost; }
    int GetHeroPointPackCost() const { return heroPointPackCost; }
    int GetPurchasePackCount() const { return purchasePackCount; }
    int GetSortHint() const { return sortHint; }
    void SetSortHint(int hint) { sortHint = hint; }
    bool IsRetired() const { return retired; }
    int GetMaxStackSize() const { return maxStackSize; }

    HString identifier;  // Its key in the boost table.
    FilePath icon;
    HString name, stackedName;
    HString subtitle, stackedSubtitle;
    HString description;
    HString chapterRestrictionDescription;
    int orixPackCost = 0;
    int heroPointPackCost = 0;
    int purchasePackCount = 0;
    int sortHint = std::numeric_limits<int>::max();
    bool retired = false;
    int maxStackSize = 0;
    std::vector<HString> validChapterNames;  // Empty for all chapters.

private:
    std::string Describe(HString token, HString stackedToken, int stackSize) const;
};

}  // namespace tsr
