#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "screens/store/ui_drop_table.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// One row of the drop table: a comic and its chance in each pack size, or the header of a group of rows.
class DropTableEntry : public OssaBehaviour {
public:
    // A rate below a hundredth of a percent shows `zeroText`; else `format` with "${Percent}" to one decimal.
    static std::string DropPercentStr(double rate, std::string_view format, std::string_view zeroText);

    void Init() {}
    void UpdateVisuals();

    std::string comicName;
    std::string comicSubtitle;
    double primaryRate = 0;
    double secondaryRate = 0;
    double tertiaryRate = 0;
    bool featured = false;
    int rarity = 0;
    int dropCount = 2;
    bool isSpecialEdition = false;
    bool isAggregateHeader = false;
    bool isAggregateEntry = false;
    bool isAggregateSpacer = false;

private:
    TSR_REFLECTED(DropTableEntry);

    Ref<SimpleAnimator> _this;  // "single", "double", "triple"
    // "standard", "featured"
    Ref<SimpleAnimator> _comicName, _primaryPackRate, _secondaryPackRate, _tertiaryPackRate, _tableEntryArt;
    Ref<engine::Label> _comicNameLabel;
    Ref<SimpleAnimator> _rarityStars, _rarityStarsAggregate;  // "{rarity}star", perhaps with "special"
    Ref<engine::Label> _primaryPackRateLabel, _secondaryPackRateLabel, _tertiaryPackRateLabel;
    Ref<SceneObject> _aggregateFeaturedCharacters, aggregateSpacer;
};

// The view of the drop table: the offer's title, a column for each pack size, and the rows, which may be grouped under
// headers that carry the summed odds of their group. Its template is "store/drop_table".
class DropTable : public UIDropTable {
public:
    static constexpr int kcMaxPackTierCount = 3;
    static constexpr int kcMaxRarity = 6;

    struct ContentData {
        Ref<SimpleAnimator> tableHeader;  // "single", "double", "triple"
        Ref<SceneObject> title, titleShadow;
        Ref<engine::Label> titleLabel, titleShadowLabel;
        Ref<engine::Label> primaryHeaderLabel, secondaryHeaderLabel, tertiaryHeaderLabel;
        Ref<Transform> listContainer;
    };

    // 41 draws show as 40.
    static int ResizeDrawCount(int draws);
    static std::string_view GetDropCountFrame(int count);

    void OnLoad() override;
    void OnBindingDown(std::string_view binding) override;

    void DisplayAggregateComicPackOdds(bool value) { displayAggregateComicPackOdds = value; }
    void SetOfferInfo(std::string_view title, int packCount, int primaryDraws, int secondaryDraws, int tertiaryDraws,
                      std::string_view primaryOddsTitle, std::string_view secondaryOddsTitle,
                      std::string_view tertiaryOddsTitle);
    void AddDrop(std::string_view name, std::string_view subtitle, float primaryRate, float secondaryRate,
                 float tertiaryRate, int rarity, bool featured, bool specialEdition);
    void CompleteAddingDrops();

    void OnClickedDismiss() { Close(); }
    void Close();
    void OnOpenComplete() {}
    void OnCloseComplete() { GoBack(); }

    const std::vector<DropTableEntry*>& Rows() const { return rows; }

    bool displayAggregateComicPackOdds = false;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(DropTable);

    using Totals = std::array<std::array<float, kcMaxRarity + 1>, kcMaxPackTierCount>;

    DropTableEntry& MakeRow();

    ContentData content;
    Ref<TSRButton> btnDismiss;
    Ref<SimpleAnimator> top;  // "Open", "Close"
    Totals perEntryAndRarityDropRateTotalsFeatured{};
    Totals perEntryAndRarityDropRateTotalsNotFeatured{};
    bool closing = false;
    int entryCount = 0;
    int dropRowCount = 2;
    int prevAddedRarity = -1;
    bool prevAddedFeatured = false;
    Ref<DropTableEntry> rowTemplate;
    std::vector<DropTableEntry*> aggregateDropHeaders;
    std::vector<DropTableEntry*> rows;
};

}  // namespace tsr
