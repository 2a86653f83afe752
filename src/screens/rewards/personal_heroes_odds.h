#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "content/records/comic_pack_records.h"
#include "engine/base/ordered_map.h"
#include "engine/content/asset_reference.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr::engine {
class LayoutElement;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class DynamicScrollingListRecycle;
class PersonalHeroesOdds;
class PersonalHeroesOddsItemInfo;
class SimpleAnimator;
class TSRButton;

// What a comic pack offer can give, and how likely each comic is in each of its packs (three at most), grouped by
// rarity, under the favourite heroes' bonus. The same screen lists the entries of a pick or a bundle one by one. The
// logic half; its view is `PersonalHeroesOdds`. "PersonalHeroesOdds" opens it on `GameStateData::UIDropTable...`.
class UIPersonalHeroesOdds : public GenericWindow<PersonalHeroesOdds, UIPersonalHeroesOdds> {
public:
    static constexpr int kMaxPacks = 3;

    // One comic listed, or one favourite hero.
    struct DropEntry {
        bool featured = false;
        OddsDisplaySettings oddsDisplaySettings;
        float actualOddsMultiplier = 1;
        std::array<float, kMaxPacks> weight{};
        std::array<float, kMaxPacks> dropRate{};
        bool specialEdition = false;
        SpriteReference coverPath;
        std::string tableID;
        int minDisplayLevel = 1;
        // A comic of shards, which stands in a band of its own after the heroes of its rarity.
        bool shards = false;
        std::shared_ptr<ComicWidgetSmallConfig> comicWidgetConfig;
    };

    // Whether `left` is listed before `right`: higher rarity, heroes before shards, sort priority, featured, higher
    // rate, then by name.
    static bool DropEntrySort(const DropEntry& left, const DropEntry& right);

    void OnLoad() override;
    // False when the packs cannot be found. Takes the ids out of `GameStateData` as it reads them.
    bool FindPackIDsAndTitle(std::vector<std::string>& packIds, std::string& title, OddsHelpButton& helpButton,
                             std::string& packToShowInDropTable);
    void GoBack();

    const OrderedMap<std::string, DropEntry>& DropEntryTable() const { return dropEntryTable; }

private:
    TSR_REFLECTED(UIPersonalHeroesOdds);

    // What the packs read so far add up to.
    struct PackTotals {
        std::array<float, kMaxPacks> totalWeight{};
        std::array<float, kMaxPacks> bonusRate{};
        std::array<int, kMaxPacks> drawCount{};
        std::array<std::string, kMaxPacks> oddsTitleOverride;
        int lowestRarity = 6;
        bool allSupports = true;
    };

    bool ReadPack(int slot, std::string_view packId, std::string_view packToShow, bool perEntry, PackTotals& totals);
    void AddPersonalHeroes(std::string_view displayedPackId, const PackTotals& totals);
    void AddDropRates(const PackTotals& totals);

    OrderedMap<std::string, DropEntry> dropEntryTable;
};

// The view of the pack odds screen: one recycling list of eight row kinds.
class PersonalHeroesOdds : public UIPersonalHeroesOdds {
public:
    static constexpr int kColumnCount = 4;
    static constexpr int kcMaxPackTierCount = 3;
    static constexpr int kcMaxRarity = 6;

    // 41 draws show as 40.
    static int ResizeDrawCount(int drawCount) { return drawCount == 41 ? 40 : drawCount; }

    void OnLoad() override;
    void OnBindingDown(std::string_view binding) override;

    void SetHelpURL(std::string_view url);
    void SetOfferInfo(std::string_view title, int packCount, int packToDisplay, int drawCount0, int drawCount1,
                      int drawCount2, std::string_view oddsTitle0, std::string_view oddsTitle1,
                      std::string_view oddsTitle2);
    void AddPackTitle(std::string_view title);
    // The favourites' row; the shard arrays are by rarity 3 to 6.
    void BeginAddPersonalHeroes(bool canSelectPersonalHeroes, int personalHeroCount, bool bonusShardsEnabled,
                                std::array<int, 4> shardsForRarity, std::array<float, 3> bonusRates,
                                float totalJackpotChance, std::array<float, 4> jackpotChanceForRarity,
                                int supportShards, std::array<int, 4> maxJackpotShardsForRarity,
                                int maxJackpotShardsForSupport, float jackpotChanceForSupport);
    // The jackpot of each kind of shard that the favourites' row has not shown, then the heading of the comics.
    void CompleteAddPersonalHeroes();
    // The summed chances of a rarity's heroes, or of its shards.
    void AddAggregateDropRate(int rarityRow, bool shards, float rate0, float rate1, float rate2);
    // `dropRate` is the comic's own chance in the pack shown; a favourite's is not read.
    void AddDrop(const std::shared_ptr<ComicWidgetSmallConfig>& config, int minDisplayLevel, bool featured,
                 const SpriteReference& cover, bool personalHero, bool minRarity,
                 OddsDisplayHighlightColor highlightColor, bool shards = false, float dropRate = 0);
    void InitializeScroller() {}
    void CompleteAddingDrops() {}

    void BackClicked();
    void OnClickedDismiss() { BackClicked(); }
    void OnClickedHelp();
    void SetUIPlatform(bool isControllerDriven) { controllerDriven = isControllerDriven; }
    void InitializeOddsDisplaySettings(bool dropRate, bool dropPct, bool personalHeroesHeaderForLowLevelPlayers);

    bool IgnorePersonalHeroes() const { return ignorePersonalHeroes; }
    bool ShowDropRate() const { return showDropRate; }
    bool ShowDropPct() const { return showDropPct; }
    int PackCount() const { return packCount; }
    int PackToDisplay() const { return packToDisplayOdds; }
    int DrawCount(int slot) const;
    const std::string& HelpURL() const { return helpURL; }
    // The records of the rows, in order.
    std::vector<const PersonalHeroesOddsItemInfo*> Rows() const;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(PersonalHeroesOdds);

    enum class RowKind {
        PackTitle,
        NoPersonalHeroesWithShards,
        PersonalHeroesWithShards,
        NoPersonalHeroes,
        PersonalHeroes,
        Header,
        RarityHeader,
        Comic
    };

    void AddRow(RowKind kind, PersonalHeroesOddsItemInfo item);
    // Covers stand side by side, kColumnCount to a line; every other row takes the whole width.
    void SizePlaceholder(RowKind kind, engine::LayoutElement& placeholder) const;
    bool PerEntryMode() const;

    Ref<SceneObject> content;
    Ref<TSRButton> btnHelpButton, btnDismiss;
    bool controllerDriven = false;
    Ref<DynamicScrollingListRecycle> rosterContents;
    Ref<engine::ScrollView> scrollingContainer;
    int prevRarity = -1;
    bool prevShards = false;
    int packToDisplayOdds = 0;
    std::array<std::array<float, kColumnCount>, kcMaxRarity> perPackAndRarityDropRateTotals{};
    std::array<std::array<float, kColumnCount>, kcMaxRarity> perPackAndRarityShardDropRateTotals{};
    // The displayed pack's jackpot, by kind of shard (rarities 3 to 6, supports), and the kinds that want no row of
    // their own for it: those that the favourites' row shows it for, or all where the player's packs do not roll it.
    std::vector<int> jackpotMax;
    std::vector<float> jackpotChances;
    float jackpotTotalChance = -1;
    std::array<bool, 5> jackpotShown{};
    int packCount = 1;
    int drawCount0 = 0, drawCount1 = 0, drawCount2 = 0;
    std::string oddsTitleOverride0, oddsTitleOverride1, oddsTitleOverride2;
    bool showDropRate = true, showDropPct = true, showPersonalHeroesHeaderForLowLevelPlayers = true;
    bool ignorePersonalHeroes = false;
    std::string helpURL;
    std::string offerTitle;
    Ref<SceneObject> packTitle, noPersonalHeroesWithShards, personalHeroesWithShards, noPersonalHeroes, personalHeroes,
        header, rarityHeader, comic;
    // Each row's record, kept alive while the list shows it.
    std::vector<std::shared_ptr<PersonalHeroesOddsItemInfo>> rows;
};

}  // namespace tsr
