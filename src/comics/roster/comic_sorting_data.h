#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tsr {

class ComicWidgetSmallConfig;
class ShardWidgetConfig;

// What every sortable and filterable entry of a hero or comic list answers. The filter and sort options read entries
// only through it.
class IComicSortingData {
public:
    enum class CompareType : int32_t {
        Name,
        NameReversed,
        Subname,
        SubnameReversed,
        Level,
        LevelReversed,
        TotalPowerLevel,
        Rarity,
        Shards,
        ShardsReversed,
        Resolve,
        Count,
    };
    // Below zero when the left entry goes first, above when the right one does, zero on a tie.
    using CompareFunction = int (*)(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);

    virtual ~IComicSortingData() = default;

    // Null when the entry has none.
    virtual ComicWidgetSmallConfig* ComicWidgetConfig() const = 0;
    virtual const tsr::ShardWidgetConfig* ShardWidgetConfig() const = 0;
    virtual bool HasMissionBonus() const = 0;
    virtual bool HasSynergy() const = 0;
    virtual bool CanUpgradeFromOrix() const = 0;
    virtual bool CanUpgradeFromShardsOrCovers() const = 0;
    virtual bool CanAscend() const = 0;
    // The hero's alliance-war resolve.
    virtual std::optional<int> Stamina() const = 0;

    // Read from the configurations: empty or zero without one.
    std::string DisplayName() const;
    std::string SubTitle() const;
    int ShardProgressCount() const;
    int Level() const;
    int TotalPowerLevel() const;
    int Rarity() const;
    int64_t InstanceId() const;

    // The first comparison of `sortTypes` that does not tie decides; zero when all tie or there are none.
    static int Compare(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight,
                       std::span<const CompareType> sortTypes);
    static int CompareName(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareNameReversed(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareSubname(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareSubnameReversed(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareLevel(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareLevelReversed(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareTotalPowerLevel(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareRarity(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareShards(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareShardsReversed(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);
    static int CompareResolve(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight);

    // One function for each compare type, in the order of the enumeration.
    static const std::array<CompareFunction, static_cast<size_t>(CompareType::Count)>& compareFunctions();
};

// The base of the sortable entries. It works out, once for the entry's life, whether the hero can still be improved.
class ComicSortingDataCommon : public IComicSortingData {
public:
    // The hero can be levelled with Orix, or made a champion.
    bool CanUpgradeFromOrix() const override;
    // The hero can be improved with shards or with covers waiting in the rewards cache.
    bool CanUpgradeFromShardsOrCovers() const override;
    // Asked anew each time.
    bool CanAscend() const override;
    std::optional<int> Stamina() const override { return std::nullopt; }

protected:
    mutable std::optional<bool> _canUpgradeFromOrix;
    mutable std::optional<bool> _canUpgradeFromShardsOrCovers;
};

// The plain entry of comic management's lists.
class ComicSortingData : public ComicSortingDataCommon {
public:
    ComicSortingData(std::shared_ptr<ComicWidgetSmallConfig> comicWidgetConfig,
                     std::shared_ptr<const tsr::ShardWidgetConfig> shardWidgetConfig, bool hasSynergy);

    ComicWidgetSmallConfig* ComicWidgetConfig() const override { return comicWidgetConfig.get(); }
    const tsr::ShardWidgetConfig* ShardWidgetConfig() const override { return shardWidgetConfig.get(); }
    bool HasMissionBonus() const override { return false; }
    bool HasSynergy() const override { return hasSynergy; }

private:
    std::shared_ptr<ComicWidgetSmallConfig> comicWidgetConfig;
    std::shared_ptr<const tsr::ShardWidgetConfig> shardWidgetConfig;
    bool hasSynergy = false;
};

}  // namespace tsr
