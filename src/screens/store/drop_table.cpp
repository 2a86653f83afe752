/*
 * Fills a window with rows of drop odds and plays its opening and closing animations. OnLoad
 * empties the table, SetOfferInfo sets the title and columns, AddDrop makes the rows while it adds
 * up their rates, and CompleteAddingDrops writes the sums into the group headers. That order
 * matters: a row copies the column count when it is made, and a header's sum is final only after
 * the last drop. Close only starts an animation, and the event at its end leaves the window.
 */
#include "screens/store/drop_table.h"

#include <algorithm>
#include <utility>

#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DropTableEntry, OssaBehaviour) {
    TSR_FIELD(_this).Clips("single double triple");
    TSR_FIELDS(_comicName, _primaryPackRate, _secondaryPackRate, _tertiaryPackRate, _tableEntryArt, _comicNameLabel,
               _rarityStars, _rarityStarsAggregate, _primaryPackRateLabel, _secondaryPackRateLabel,
               _tertiaryPackRateLabel, _aggregateFeaturedCharacters, aggregateSpacer);
}

TSR_TYPE(DropTable::ContentData) {
    TSR_FIELD(tableHeader).Clips("single double triple");
    TSR_FIELDS(title, titleShadow, titleLabel, titleShadowLabel, primaryHeaderLabel, secondaryHeaderLabel,
               tertiaryHeaderLabel, listContainer);
}

TSR_TYPE(DropTable, UIDropTable) {
    TSR_FIELDS(content, btnDismiss, rowTemplate);
    TSR_FIELD(top).Clips("Open Close");
}

namespace {

void Show(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Switches the component's whole scene object, not just the component. A Ref to a SceneObject is
// passed with Get(), so that the pointer overload above is chosen instead of this one.
template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) {
        component->Object().SetActive(shown);
    }
}

// Builds a frame label: rarity 5 gives "5star", or "5starspecial" for a special edition.
std::string StarsLabel(int rarity, bool special) {
    return std::to_string(rarity) + "star" + (special ? "special" : "");
}

}  // namespace

// The rate is a fraction of one: 0.125 becomes 12.5 before it goes into the format, while 0.00005,
// which is 0.005 percent, shows the zero text.
std::string DropTableEntry::DropPercentStr(double rate, std::string_view format, std::string_view zeroText) {
    if (rate < 0.0001) {
        return std::string(zeroText);
    }
    // In the decimals of the player's language.
    return LocalizationManager::Replace(format, "${Percent}",
                                        LocalizationManager::FormatNumber(static_cast<float>(rate * 100), 1));
}

// Derives the row's whole look from its fields, so it must run again after a field changes. Each
// part is switched both on and off, because a header goes through here twice: once when it is made
// and once with its sums.
void DropTableEntry::UpdateVisuals() {
    _this->GotoAndStopByLabel(DropTable::GetDropCountFrame(dropCount));
    const char* look = featured ? "featured" : "standard";
    for (SimpleAnimator* animator : {_comicName.Get(), _primaryPackRate.Get(), _secondaryPackRate.Get(),
                                     _tertiaryPackRate.Get(), _tableEntryArt.Get()}) {
        animator->GotoAndStopByLabel(look);
    }
    _comicNameLabel->SetText(
        comicSubtitle.empty() ? LocalizationManager::LocalizeAndReplace("UI_DropTable_Name_Only", "${Name}", comicName)
                              : LocalizationManager::LocalizeAndReplace("UI_DropTable_Name_Subtitle", "${Name}",
                                                                        comicName, "${Subtitle}", comicSubtitle));
    const std::string standard = LocalizationManager::Localize("UI_DropTable_DropRate_Standard");
    // Only the primary column has a format of its own for featured rows; the other two use the
    // standard one.
    const std::string primaryFormat =
        featured ? LocalizationManager::Localize("UI_DropTable_DropRate_Featured") : standard;
    const std::string zero = LocalizationManager::Localize("UI_DropTable_DropRate_Zero");
    const std::string stars = StarsLabel(rarity, isSpecialEdition);
    // A row inside a group hides its rates, since the group's header carries the sum. It keeps its
    // stars only when featured: the featured group can mix rarities, while the header of another
    // group already shows the one rarity that its rows share.
    if (isAggregateEntry) {
        for (const Ref<SimpleAnimator>& rate : {_primaryPackRate, _secondaryPackRate, _tertiaryPackRate}) {
            Show(rate, false);
        }
        _rarityStars->GotoAndStopByLabel(stars);
        Show(_rarityStars, featured);
        Show(_rarityStarsAggregate, false);
    } else {
        for (const Ref<SimpleAnimator>& rate : {_primaryPackRate, _secondaryPackRate, _tertiaryPackRate}) {
            Show(rate, true);
        }
        // Ungrouped rows and headers both show rates. An ungrouped row shows its own stars, a
        // header of a standard group shows the aggregate stars, and the featured header shows the
        // featured characters instead.
        Show(_rarityStars, !isAggregateHeader);
        Show(_rarityStarsAggregate, isAggregateHeader && !featured);
        _primaryPackRateLabel->SetText(DropPercentStr(primaryRate, primaryFormat, zero));
        _secondaryPackRateLabel->SetText(DropPercentStr(secondaryRate, standard, zero));
        _tertiaryPackRateLabel->SetText(DropPercentStr(tertiaryRate, standard, zero));
        _rarityStars->GotoAndStopByLabel(stars);
        _rarityStarsAggregate->GotoAndStopByLabel(stars);
    }
    Show(_aggregateFeaturedCharacters.Get(), isAggregateHeader && featured);
    Show(aggregateSpacer.Get(), isAggregateSpacer);
}

int DropTable::ResizeDrawCount(int draws) {
    return draws == 41 ? 40 : draws;
}

// The labels match the clips declared for the rows and the table header. A count other than 1 or 2
// gets the three-column frame.
std::string_view DropTable::GetDropCountFrame(int count) {
    switch (count) {
        case 1: return "single";
        case 2: return "double";
        default: return "triple";
    }
}

void DropTable::OnCreate() {
    UIDropTable::OnCreate();
    btnDismiss->AddListener(TSRButtonActionEmpty({this, &DropTable::OnClickedDismiss}));
}

void DropTable::OnLoad() {
    // The pooled window's animator forgets its callbacks when it closes.
    const SimpleAnimator::EventCallback opened{this, &DropTable::OnOpenComplete};
    const SimpleAnimator::EventCallback closed{this, &DropTable::OnCloseComplete};
    // Removing before adding keeps a callback that is still registered from running twice. Both
    // are in place before "Open" starts to play.
    top->RemoveEventListener("Open", opened);
    top->AddAnimationEvent("Open", opened, 0.9f);
    top->RemoveEventListener("Close", closed);
    top->AddAnimationEvent("Close", closed, 0.9f);
    top->GotoAndPlayByLabel("Open");

    // The list is emptied before the objects are destroyed, so it does not hold a destroyed row.
    for (DropTableEntry* row : std::exchange(rows, {})) {
        Destroy(&row->Object());
    }
    // The headers are among the rows just destroyed; a pointer kept here would make
    // CompleteAddingDrops write to one of them.
    aggregateDropHeaders.clear();
    prevAddedFeatured = false;
    // -1 means that no header has been made yet, so the first drop of a grouped table starts one.
    prevAddedRarity = -1;
    // Without this reset, Close would return at once in a window that is loaded again.
    closing = false;
    entryCount = 0;
    dropRowCount = 2;
    Show(content.title.Get(), false);
    Show(content.titleShadow.Get(), false);
    Show(content.tableHeader, false);
    perEntryAndRarityDropRateTotalsFeatured = {};
    perEntryAndRarityDropRateTotalsNotFeatured = {};
    UIDropTable::OnLoad();
}

void DropTable::OnBindingDown(std::string_view binding) {
    UIDropTable::OnBindingDown(binding);
    if (binding == "UI.Cancel") {
        if (AudioManager* audio = AudioManager::Inst().Get()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        Close();
    }
}

void DropTable::SetOfferInfo(std::string_view title, int packCount, int primaryDraws, int secondaryDraws,
                             int tertiaryDraws, std::string_view primaryOddsTitle, std::string_view secondaryOddsTitle,
                             std::string_view tertiaryOddsTitle) {
    const std::array<int, kcMaxPackTierCount> draws{ResizeDrawCount(primaryDraws), ResizeDrawCount(secondaryDraws),
                                                    ResizeDrawCount(tertiaryDraws)};
    const std::string bold = "<b>" + std::string(title) + "</b>";
    content.titleLabel->SetText(bold);
    content.titleShadowLabel->SetText(bold);
    Show(content.title.Get(), true);
    Show(content.titleShadow.Get(), true);
    dropRowCount = packCount;
    Show(content.tableHeader, true);
    content.tableHeader->GotoAndStopByLabel(GetDropCountFrame(packCount));
    const std::array<std::string_view, kcMaxPackTierCount> overrides{primaryOddsTitle, secondaryOddsTitle,
                                                                     tertiaryOddsTitle};
    const std::array<engine::Label*, kcMaxPackTierCount> headers{
        content.primaryHeaderLabel.Get(), content.secondaryHeaderLabel.Get(), content.tertiaryHeaderLabel.Get()};
    // The three headers are filled whatever the pack count is. A title that is given replaces the
    // count text; without one, 41 draws put "40" into the pack header.
    for (size_t i = 0; i < headers.size(); ++i) {
        headers[i]->SetText(!overrides[i].empty()
                                ? std::string(overrides[i])
                                : LocalizationManager::LocalizeAndReplace("UI_DropTable_PackHeader", "${Count}",
                                                                          std::to_string(draws[i])));
    }
}

// Sets none of the row's data: the caller fills the fields and then calls UpdateVisuals. Listing
// the row here is what lets the next OnLoad destroy it.
DropTableEntry& DropTable::MakeRow() {
    DropTableEntry& row = TemplatePool::Instantiate(*rowTemplate, content.listContainer.Get());
    row.Object().SetActive(true);
    rows.push_back(&row);
    ++entryCount;
    return row;
}

void DropTable::AddDrop(std::string_view name, std::string_view subtitle, float primaryRate, float secondaryRate,
                        float tertiaryRate, int rarity, bool featured, bool specialEdition) {
    if (primaryRate == 0 && secondaryRate == 0 && tertiaryRate == 0) {
        return;
    }
    // Only the index is clamped: a rarity of 9 is summed in slot 6, while the row keeps 9 for its
    // star label.
    const size_t rarityIndex = static_cast<size_t>(std::clamp(rarity, 0, kcMaxRarity));
    Totals& totals = featured ? perEntryAndRarityDropRateTotalsFeatured : perEntryAndRarityDropRateTotalsNotFeatured;
    totals[0][rarityIndex] += primaryRate;
    totals[1][rarityIndex] += secondaryRate;
    totals[2][rarityIndex] += tertiaryRate;
    // Featured drops share one header, and the others get one for each run of equal rarity.
    // Featured 5, featured 4, standard 5, standard 5, standard 4 makes three headers: before the
    // first, third and fifth drop. This relies on featured drops coming first and the rest being
    // grouped by rarity.
    if (displayAggregateComicPackOdds &&
        (prevAddedRarity == -1 || (!featured && (rarity != prevAddedRarity || prevAddedFeatured)))) {
        DropTableEntry& header = MakeRow();
        header.comicName.clear();
        header.comicSubtitle.clear();
        // The sums are not known yet, so the header shows the zero text until CompleteAddingDrops
        // fills it.
        header.primaryRate = header.secondaryRate = header.tertiaryRate = 0;
        header.featured = featured;
        header.rarity = rarity;
        header.dropCount = dropRowCount;
        header.isSpecialEdition = false;
        header.isAggregateHeader = header.isAggregateSpacer = true;
        header.isAggregateEntry = false;
        prevAddedRarity = rarity;
        prevAddedFeatured = featured;
        header.UpdateVisuals();
        aggregateDropHeaders.push_back(&header);
    }
    DropTableEntry& row = MakeRow();
    row.comicName = std::string(name);
    row.comicSubtitle = std::string(subtitle);
    row.rarity = rarity;
    row.featured = featured;
    row.primaryRate = primaryRate;
    row.secondaryRate = secondaryRate;
    row.tertiaryRate = tertiaryRate;
    row.isSpecialEdition = specialEdition;
    row.dropCount = dropRowCount;
    row.isAggregateEntry = displayAggregateComicPackOdds;
    row.isAggregateHeader = row.isAggregateSpacer = false;
    row.UpdateVisuals();
}

// Call it after the last AddDrop. It assigns the sums from the totals and does not add to the
// header, so a second call gives the same result.
void DropTable::CompleteAddingDrops() {
    if (!displayAggregateComicPackOdds) {
        return;
    }
    for (DropTableEntry* header : aggregateDropHeaders) {
        std::array<double, kcMaxPackTierCount> sums{};
        for (size_t tier = 0; tier < sums.size(); ++tier) {
            // The featured header covers all rarities: totals of 0.25 at rarity 5 and 0.125 at
            // rarity 6 give 0.375, shown as 37.5. A standard header reads one slot, clamped as in
            // AddDrop so that both use the same one.
            if (header->featured) {
                for (const float rate : perEntryAndRarityDropRateTotalsFeatured[tier]) {
                    sums[tier] += rate;
                }
            } else {
                sums[tier] = perEntryAndRarityDropRateTotalsNotFeatured[tier][static_cast<size_t>(
                    std::clamp(header->rarity, 0, kcMaxRarity))];
            }
        }
        header->primaryRate = sums[0];
        header->secondaryRate = sums[1];
        header->tertiaryRate = sums[2];
        header->UpdateVisuals();
    }
}

void DropTable::Close() {
    // A second request while the animation plays must not restart it. The flag stays set until the
    // next OnLoad.
    if (closing) {
        return;
    }
    closing = true;
    top->GotoAndPlayByLabel("Close");
}

}  // namespace tsr
