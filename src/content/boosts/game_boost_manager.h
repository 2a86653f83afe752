#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/boosts/game_boost.h"
#include "content/dynamic_content.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "core/values/ref_pointer.h"
#include "engine/reflect/fwd.h"

namespace tsr {

class GameBoostManagerData;

// Answers look-ups in the boost table and rolls boost drops. It has no state: the queries need no instance.
class GameBoostManager : public ManagerBehaviour<GameBoostManager> {
public:
    // Boosts that drop together.
    struct BoostDropTableEntry {
        float dropRate = 0;  // Its weight.
        std::vector<HString> boosts;
        float dropAccumulator = 0;  // The share of the entries up to this one.
        bool containsRetiredBoost = false;
    };

    // What one roll can give.
    struct BoostDropTable {
        void CopyFrom(const BoostDropTable& other) { *this = other; }

        std::vector<BoostDropTableEntry> entries;
        float dropRate = 0;  // The chance that anything drops.
    };

    using BoostTable = SerializableDictionary<HString, RefPointer<GameBoost>>;

    static GameBoostManagerData& data();

    static bool IsValidBoost(HString identifier);
    static bool IsValidBoost(std::string_view identifier) { return IsValidBoost(HString::Create(identifier)); }
    // Null for an unknown identifier.
    static GameBoost* GetBoost(HString identifier);
    static GameBoost* GetBoost(std::string_view identifier) { return GetBoost(HString::Create(identifier)); }
    static const BoostTable& GetBoostTable();
    static int BoostCount() { return GetBoostTable().Count(); }
    static int GetMaxBoostsPerSlot();

    static const std::string& GetDefaultDropTableIdentifier();
    static const std::string& GetRandomPurchaseDropTableIdentifier();
    static const std::string& GetInitialBoostDropTableIdentifier();
    // One roll. Nothing for an unknown table.
    static std::vector<HString> GetDroppedBoosts(std::string_view dropTable);
#if TSR_DEVELOPER
    // Developer builds: the next drop comes out of its table as `roll`, from 0 to 1, would bring it, so that a script's
    // boost does not hang on the draw. The rules' stream still gives its value, so that what follows draws the same.
    static void FixNextDropRoll(float roll);
#endif
    static void GetDroppedBoosts(std::string_view dropTable, std::vector<HString>& outBoostList) {
        outBoostList = GetDroppedBoosts(dropTable);
    }
};

// Every kind of boost, and the drop tables.
class GameBoostManagerData : public IDynamicContent {
public:
    void CopyFrom(const GameBoostManagerData& other);
    std::string_view addressableGroupId() const override { return "GameSettings"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    bool IsValidBoost(HString identifier) const { return boosts.ContainsKey(identifier); }
    GameBoost* GetBoost(HString identifier) const { return boosts[identifier].GetValue(); }
    // Checks the table and fills in its accumulators.
    bool ShouldAddBoostDropTable(GameBoostManager::BoostDropTable& table) const;

    GameBoostManager::BoostTable boosts;
    HString defaultDropTableIdentifier;
    HString randomPurchaseDropTableIdentifier;
    HString initialBoostDropTableIdentifier;
    int maxBoostsPerSlot = 0;
    std::vector<HString> boostSortOrder;
    SerializableDictionary<HString, GameBoostManager::BoostDropTable> dropTable;

private:
    TSR_REFLECTED(GameBoostManagerData);

    void OnLoaded();
};

}  // namespace tsr
