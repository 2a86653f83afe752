/*
 * Builds the odds screen for a comic pack, or for the packs of an offer, as one scrolling list of
 * rows. UIPersonalHeroesOdds::OnLoad takes the request out of GameStateData, has ReadPack gather
 * weights into dropEntryTable and PackTotals, and hands the results to the view. Order matters:
 * display settings and offer info come first, then favourite heroes, then aggregate rates, and
 * last the drops, since each row copies what the view holds when it is added. PersonalHeroesOdds
 * turns those calls into records, which AddRow puts in the list. Failures found on load leave
 * through GoBack before a row exists.
 */
#include "screens/rewards/personal_heroes_odds.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/unicode.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/personal_heroes_odds_rows.h"

namespace tsr {

TSR_TYPE(UIPersonalHeroesOdds, Window) {}

TSR_TYPE(PersonalHeroesOdds, UIPersonalHeroesOdds) {
    TSR_FIELDS(content, btnHelpButton, btnDismiss, rosterContents, scrollingContainer, packTitle,
               noPersonalHeroesWithShards, personalHeroesWithShards, noPersonalHeroes, personalHeroes, header,
               rarityHeader, comic);
    TSR_METHOD(OnClickedDismiss);
    TSR_METHOD(OnClickedHelp);
}

namespace {

using Row = std::shared_ptr<PersonalHeroesOddsItemInfo>;

// A total counts only above the smallest positive float, so that none of exactly 0 divides.
bool AboveZero(float total) {
    return total > std::numeric_limits<float>::denorm_min();
}

// Pick and bundle tables list each set entry by itself and show no odds; other tables merge the
// covers of a hero into one entry.
bool PerEntry(const GameStateData& state) {
    return state.UIDropTableIsPick || state.UIDropTableIsBundle;
}

int RarityOf(const UIPersonalHeroesOdds::DropEntry& entry) {
    return entry.comicWidgetConfig ? entry.comicWidgetConfig->rarity : 0;
}

bool IsShards(const ComicBaseData& comic) {
    // The cast runs only on item comics and yields null if the object is another type, so such a
    // comic does not count as shards.
    const auto* item = comic.IsItemComic() ? dynamic_cast<const ComicBaseDataItem*>(&comic) : nullptr;
    return item && item->GetItemType() == ItemComicType::Shard;
}

std::string LocalizedOrEmpty(std::string_view token) {
    // An empty token stays empty instead of being looked up, which lets callers pass optional
    // titles directly.
    return token.empty() ? std::string() : LocalizationManager::Localize(token);
}

}  // namespace

// --- The logic ---

bool UIPersonalHeroesOdds::DropEntrySort(const DropEntry& left, const DropEntry& right) {
    // Rarity and then the shards flag must stay the first two keys: AddDrop opens a new rarity
    // header whenever either changes, so any earlier key would split a group and repeat its
    // header.
    if (RarityOf(left) != RarityOf(right)) {
        return RarityOf(left) > RarityOf(right);
    }
    if (left.shards != right.shards) {
        // Of a shard entry and a comic of equal rarity, the comic comes first.
        return right.shards;
    }
    if (left.oddsDisplaySettings.sortPriority != right.oddsDisplaySettings.sortPriority) {
        return left.oddsDisplaySettings.sortPriority > right.oddsDisplaySettings.sortPriority;
    }
    if (left.featured != right.featured) {
        return left.featured;
    }
    // AddDropRates has to fill in dropRate before it sorts. The comparison uses slot 0 even when
    // another pack's rates are on display.
    if (left.dropRate[0] != right.dropRate[0]) {
        return left.dropRate[0] > right.dropRate[0];
    }
    static const ComicWidgetSmallConfig kNone;
    const ComicWidgetSmallConfig& a = left.comicWidgetConfig ? *left.comicWidgetConfig : kNone;
    const ComicWidgetSmallConfig& b = right.comicWidgetConfig ? *right.comicWidgetConfig : kNone;
    if (const int byName = a.name.compare(b.name); byName != 0) {
        return byName < 0;
    }
    // Entries equal in all keys keep their relative order, because both callers use StableSort.
    return a.subTitle.compare(b.subTitle) < 0;
}

bool UIPersonalHeroesOdds::FindPackIDsAndTitle(std::vector<std::string>& packIds, std::string& title,
                                               OddsHelpButton& helpButton, std::string& packToShowInDropTable) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    packIds.clear();
    title.clear();
    packToShowInDropTable.clear();
    helpButton = PerEntry(state) ? OddsHelpButton::HideButton : OddsHelpButton::Default;
    // An offer takes precedence over a single pack. std::exchange empties each request field as it
    // is read, so that a later opening does not show a stale table.
    if (state.UIDropTableOfferId.empty()) {
        if (state.UIDropTablePackId.empty()) {
            return false;
        }
        const std::string packId = std::exchange(state.UIDropTablePackId, {});
        const ComicPack* pack = ComicPackManager::GetComicPack(packId);
        if (!pack || !pack->IsValid()) {
            return false;
        }
        packIds.push_back(packId);
        // A single pack needs its title from the request; without one the screen goes back.
        // packToShowInDropTable stays empty on this path, and OnLoad then displays the last slot,
        // which is this pack.
        if (state.UIDropTablePackLocalizedSubtitle.empty()) {
            return false;
        }
        title = std::exchange(state.UIDropTablePackLocalizedSubtitle, {});
        return true;
    }
    const std::string offerId = std::exchange(state.UIDropTableOfferId, {});
    const ComicPackOffer* offer = ComicPackManager::GetComicPackOffer(offerId);
    if (!offer) {
        return false;
    }
    // Naming one pack narrows the offer to it; otherwise all of the offer's packs are listed in
    // slot order.
    if (state.UIDropTableOfferPackId.empty()) {
        for (const HString& id : offer->packIDs) {
            packIds.push_back(id.ToString());
        }
    } else {
        packIds.push_back(std::exchange(state.UIDropTableOfferPackId, {}));
    }
    title = LocalizedOrEmpty(offer->titleKey.ToString());
    // The odds of one pack of the offer carry that pack's own name, where it has one.
    if (packIds.size() == 1) {
        if (const ComicPack* pack = ComicPackManager::GetComicPack(packIds.front());
            pack && pack->IsValid() && !pack->oddsTitleOverride.IsEmpty()) {
            title = LocalizedOrEmpty(pack->oddsTitleOverride.ToString());
        }
    }
    packToShowInDropTable = offer->packToShowInDropTable.ToString();
    helpButton = offer->oddsHelpButton;
    return true;
}

bool UIPersonalHeroesOdds::ReadPack(int slot, std::string_view packId, std::string_view packToShow, bool perEntry,
                                    PackTotals& totals) {
    const size_t k = static_cast<size_t>(slot);
    const ComicPack* pack = ComicPackManager::GetComicPack(packId);
    if (!pack || !pack->IsValid()) {
        return false;
    }
    std::vector<HString> sets;
    for (const HString& set : pack->comicSets) {
        if (std::ranges::find(sets, set) == sets.end()) {
            sets.push_back(set);
        }
    }
    const std::vector<ComicSetEntry>* entries =
        sets.empty() ? nullptr : ComicPackManager::GetComicSet(sets.front().ToString());
    if (!entries || entries->empty()) {
        return false;
    }
    // A negative value means not set, while 0 is a real rate. The display rate wins over the
    // actual one, and the configured rate for the number of sets comes last: -1 and 0 give 0,
    // while -1 and -1 ask the config.
    totals.bonusRate[k] =
        pack->bonusComicDropRateDisplay >= 0 ? pack->bonusComicDropRateDisplay
        : pack->bonusComicDropRate >= 0
            ? pack->bonusComicDropRate
            : PersonalHeroesConfig::settings().GetBonusComicDropRate(static_cast<int>(pack->comicSets.size()));
    // Repeated sets count as draws: a pack whose sets are A, A, A has three draws, though the
    // distinct list holds only A.
    totals.drawCount[k] = static_cast<int>(pack->comicSets.size());
    totals.oddsTitleOverride[k] = pack->oddsTitleOverride.ToString();
    const bool isPackToShow = pack->packID.ToString() == packToShow;
    // Only the pack's first set feeds the odds.
    for (size_t position = 0; position < entries->size(); ++position) {
        const ComicSetEntry& entry = (*entries)[position];
        const ComicBaseData* comic = ComicManager::GetComicBaseData(entry.comicID.ToString(), true);
        if (!comic) {
            continue;
        }
        // The position keeps two copies of one comic apart in per-entry mode; the plain id lets
        // them merge.
        std::string key =
            perEntry ? entry.comicID.ToString() + "_" + std::to_string(position) : entry.comicID.ToString();
        int minDisplayLevel = 1;
        bool support = false;
        const CharacterBaseData* hero =
            comic->IsCharacterComic() ? CharacterManager::GetCharacter(comic->GetIdentifier()) : nullptr;
        if (hero) {
            minDisplayLevel = hero->GetMinDisplayLevel();
            support = CharacterManager::IsSupport(hero->GetIdentifier());
            // All covers of one hero share an entry.
            if (!perEntry && !support) {
                key = hero->GetCharacterRecruitmentGroup();
            }
        }
        // One comic that is not a support, whether hero or item, clears the flag for good, and the
        // default help page follows from it.
        totals.allSupports = totals.allSupports && support;
        // Counted before any entry is skipped or merged, so that the rates are shares of the whole
        // set. Comics without base data were passed over above and do not count.
        totals.totalWeight[k] += entry.weight;
        auto config = std::make_shared<ComicWidgetSmallConfig>(
            comic, entry.comicID.ToString() + "_Favorite_Heroes_Odds_Pack", ComicWidgetSmallConfig::kNoAmountOverride);
        config->actualOddsMultiplier = entry.actualOddsMultiplier;
        // A merge adds weight to this slot only: covers weighing 3 and 5 for one hero give 8, and
        // one entry can hold a share in several packs. The display settings follow the pack to
        // show when it lists the hero too, even if another slot created the entry.
        if (DropEntry* listed = perEntry ? nullptr : dropEntryTable.Find(key)) {
            listed->weight[k] += entry.weight;
            if (isPackToShow) {
                listed->featured = entry.featured;
                listed->oddsDisplaySettings = entry.oddsDisplaySettings;
                listed->minDisplayLevel = minDisplayLevel;
            }
            continue;
        }
        // Outside per-entry mode a comic without weight cannot drop and gets no entry; pick and
        // bundle tables still list it.
        if (!perEntry && entry.weight <= 0) {
            continue;
        }
        DropEntry listed;
        listed.comicWidgetConfig = config;
        listed.weight[k] = entry.weight;
        listed.featured = entry.featured;
        listed.oddsDisplaySettings = entry.oddsDisplaySettings;
        listed.actualOddsMultiplier = entry.actualOddsMultiplier;
        listed.specialEdition = comic->IsSpecialEdition();
        listed.coverPath = comic->GetCoverIconFilePath();
        listed.tableID = key;
        listed.minDisplayLevel = minDisplayLevel;
        listed.shards = IsShards(*comic);
        // Only comics that get an entry lower this, so the lowest-rarity mark falls on a rarity
        // that has a row.
        totals.lowestRarity = std::min(totals.lowestRarity, comic->GetRarityValue());
        dropEntryTable.Add(key, std::move(listed));
    }
    return true;
}

void UIPersonalHeroesOdds::OnLoad() {
    Window::OnLoad();
    // A reopened screen must not inherit entries, because ReadPack merges into what it finds.
    dropEntryTable.Clear();
    std::vector<std::string> packIds;
    std::string title;
    OddsHelpButton helpButton = OddsHelpButton::Default;
    std::string packToShow;
    // The config must exist, as ReadPack takes the fallback bonus rate from it and the favourites
    // help page below comes from it too.
    if (!PersonalHeroesConfig::GetInstance() || !FindPackIDsAndTitle(packIds, title, helpButton, packToShow)) {
        GoBack();
        return;
    }
    const GameStateData& state = Deref(GameStateData::GetInstance());
    const bool perEntry = PerEntry(state);
    const GameSettingsData& settings = GameSettingsManager::settings();
    PersonalHeroesOdds& view = View();
    view.InitializeOddsDisplaySettings(!perEntry && settings.ComicStoreDropTableShowOdds(),
                                       !perEntry && settings.ComicStoreDropTableShowOddsAsPercentage(),
                                       settings.ComicStoreDropTableShowPersonalHeroesHeaderForLowLevelPlayers());
    const int packCount = static_cast<int>(packIds.size());
    const int shown = std::min(packCount, kMaxPacks);
    PackTotals totals;
    // From the last slot down, so that a comic keeps the cover of the highest slot that lists it.
    for (int slot = shown - 1; slot >= 0; --slot) {
        // One unreadable pack abandons the whole screen rather than showing odds for part of an
        // offer.
        if (!ReadPack(slot, packIds[static_cast<size_t>(slot)], packToShow, perEntry, totals)) {
            GoBack();
            return;
        }
    }
    const std::string& supportHelp = settings.GetSupportHelpURL();
    const std::string& favouritesHelp = PersonalHeroesConfig::settings().GetHelpURL();
    switch (helpButton) {
        // Only the default depends on the contents: a pack of nothing but supports opens the
        // support help. An empty URL hides the button.
        case OddsHelpButton::Default: view.SetHelpURL(totals.allSupports ? supportHelp : favouritesHelp); break;
        case OddsHelpButton::PersonalHeroesURL: view.SetHelpURL(favouritesHelp); break;
        case OddsHelpButton::SupportURL: view.SetHelpURL(supportHelp); break;
        case OddsHelpButton::HideButton: view.SetHelpURL({}); break;
    }
    // AddDropRates divides by slot 0's total without testing it, so it must be above zero here. An
    // offer with no packs has left the table empty and stops here too, before a packToDisplay of
    // -1 could index packIds.
    if (!AboveZero(totals.totalWeight[0]) || dropEntryTable.empty()) {
        GoBack();
        return;
    }
    // Falls back to the last slot read when no pack matches: with packs A, B and C the default is
    // slot 2, and a packToShow of B gives slot 1.
    int packToDisplay = shown - 1;
    for (int slot = 0; slot < shown; ++slot) {
        if (packIds[static_cast<size_t>(slot)] == packToShow) {
            packToDisplay = slot;
        }
    }
    view.SetOfferInfo(title, packCount, packToDisplay, totals.drawCount[0], totals.drawCount[1], totals.drawCount[2],
                      LocalizedOrEmpty(totals.oddsTitleOverride[0]), LocalizedOrEmpty(totals.oddsTitleOverride[1]),
                      LocalizedOrEmpty(totals.oddsTitleOverride[2]));
    // The favourites go in first, since rows appear in the order added. Both calls read what
    // SetOfferInfo stored, so they follow it.
    AddPersonalHeroes(packIds[static_cast<size_t>(packToDisplay)], totals);
    AddDropRates(totals);
}

void UIPersonalHeroesOdds::AddPersonalHeroes(std::string_view displayedPackId, const PackTotals& totals) {
    PersonalHeroesOdds& view = View();
    const bool bonusShards = ShardSettingsManager::PackBonusShardsEnabled();
    const ShardSettingsData& shardSettings = ShardSettingsManager::settings();
    const ComicPack* pack = ComicPackManager::GetComicPack(displayedPackId);
    const bool validPack = pack && pack->IsValid();
    // -1 marks a value that does not apply, as when bonus shards are off. Index 0 is rarity 3 and
    // index 3 is rarity 6.
    std::array<int, 4> shards{-1, -1, -1, -1};
    int supportShards = -1;
    std::vector<int> rarities;
    // The pack's title heads its bonus shards, and the view sets it only over them.
    if (bonusShards) {
        if (validPack) {
            const ComicPackBonusRewardAmounts amounts =
                ComicPackManager::GetTotalPackBonusRewardAmounts(displayedPackId);
            for (int rarity = 3; rarity <= 6; ++rarity) {
                shards[static_cast<size_t>(rarity - 3)] = amounts.GetAmountForRarity(rarity);
                // Favourites are looked up only for the rarities that give shards: amounts of 0,
                // 40, 10 and 0 for rarities 3 to 6 ask for 4 and 5.
                if (amounts.GetAmountForRarity(rarity) > 0) {
                    rarities.push_back(rarity);
                }
            }
            supportShards = amounts.GetSupportAmount();
        }
    }
    std::array<int, 4> maxJackpot{-1, -1, -1, -1};
    std::array<float, 4> jackpotChance{-1, -1, -1, -1};
    int maxJackpotSupport = -1;
    float jackpotChanceSupport = -1;
    float totalJackpotChance = -1;
    if (shardSettings.PackJackpotEnabled() && validPack && !pack->jackpotID.IsEmpty()) {
        const std::string jackpot = pack->jackpotID.ToString();
        // Starts from 0 rather than -1 because the chances are summed: 0.05 for each of the four
        // rarities and 0.1 for supports give 0.3.
        totalJackpotChance = 0;
        for (int rarity = 3; rarity <= 6; ++rarity) {
            const size_t i = static_cast<size_t>(rarity - 3);
            maxJackpot[i] = ComicPackManager::GetMaxJackpotShardsForRarity(jackpot, rarity);
            jackpotChance[i] = ComicPackManager::GetDisplayChanceOfJackpotForRarity(jackpot, rarity);
            totalJackpotChance += jackpotChance[i];
        }
        maxJackpotSupport = ComicPackManager::GetMaxJackpotShardsForSupport(jackpot);
        jackpotChanceSupport = ComicPackManager::GetDisplayChanceOfJackpotForSupport(jackpot);
        totalJackpotChance += jackpotChanceSupport;
    }
    PlayerData& player = CurrentPlayer();
    std::vector<std::string> favourites;
    player.GetSelectedPersonalHeroesForRarities(rarities, favourites);
    // supportShards stays -1 without bonus shards, so the support favourite is then not asked for.
    if (supportShards > 0) {
        player.GetSelectedSupportFavorite(favourites);
    }
    view.BeginAddPersonalHeroes(player.IsFeatureUnlocked(KelmFeature::FavoriteHeroes),
                                static_cast<int>(favourites.size()), bonusShards, shards, totals.bonusRate,
                                totalJackpotChance, jackpotChance, supportShards, maxJackpot, maxJackpotSupport,
                                jackpotChanceSupport);
    std::vector<DropEntry> entries;
    for (const std::string& favourite : favourites) {
        const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCharacter(favourite);
        if (!comic) {
            continue;
        }
        const std::string symbol = comic->GetIdentifier() + "_Odds_Pack";
        const CharacterBaseData* hero = CharacterManager::GetCharacter(favourite);
        DropEntry entry;
        entry.comicWidgetConfig =
            bonusShards
                ? std::make_shared<ComicWidgetSmallConfig>(ShardType::Character,
                                                           hero ? hero->GetIdentifier() : favourite, 0, symbol)
                : std::make_shared<ComicWidgetSmallConfig>(comic, symbol, ComicWidgetSmallConfig::kNoAmountOverride);
        entry.specialEdition = comic->IsSpecialEdition();
        entry.coverPath = comic->GetCoverIconFilePath();
        entry.tableID = favourite;
        entry.minDisplayLevel = hero ? hero->GetMinDisplayLevel() : 1;
        entries.push_back(std::move(entry));
    }
    StableSort(entries, &UIPersonalHeroesOdds::DropEntrySort);
    for (const DropEntry& entry : entries) {
        // Passed as a favourite, so the view shows no rate for it and opens no rarity header.
        view.AddDrop(entry.comicWidgetConfig, entry.minDisplayLevel, false, entry.coverPath, true,
                     RarityOf(entry) == totals.lowestRarity, entry.oddsDisplaySettings.highlightColor);
    }
    view.CompleteAddPersonalHeroes();
}

void UIPersonalHeroesOdds::AddDropRates(const PackTotals& totals) {
    PersonalHeroesOdds& view = View();
    std::array<std::array<float, kMaxPacks>, 6> rarityTotals{};
    std::array<std::array<float, kMaxPacks>, 6> shardTotals{};
    std::vector<DropEntry> entries;
    for (auto& [key, entry] : dropEntryTable) {
        // OnLoad has made sure that slot 0 has weight; the other slots may be unused, and get a
        // rate of 0 instead of a division by zero. A weight of 5 in a total of 200 gives 0.025.
        entry.dropRate[0] = entry.weight[0] / totals.totalWeight[0];
        for (size_t k = 1; k < kMaxPacks; ++k) {
            entry.dropRate[k] = AboveZero(totals.totalWeight[k]) ? entry.weight[k] / totals.totalWeight[k] : 0;
        }
        const int rarity = RarityOf(entry);
        // Rarity 5 adds to row 4. An entry with a rarity outside 1 to 6 is still listed but counts
        // in no total.
        if (rarity >= 1 && rarity <= 6) {
            for (size_t k = 0; k < kMaxPacks; ++k) {
                (entry.shards ? shardTotals : rarityTotals)[static_cast<size_t>(rarity - 1)][k] += entry.dropRate[k];
            }
        }
        entries.push_back(entry);
    }
    StableSort(entries, &UIPersonalHeroesOdds::DropEntrySort);
    for (size_t row = 0; row < rarityTotals.size(); ++row) {
        // All totals reach the view before the first drop, because AddDrop copies them into a
        // header as soon as a group begins.
        view.AddAggregateDropRate(static_cast<int>(row), false, rarityTotals[row][0], rarityTotals[row][1],
                                  rarityTotals[row][2]);
        view.AddAggregateDropRate(static_cast<int>(row), true, shardTotals[row][0], shardTotals[row][1],
                                  shardTotals[row][2]);
    }
    const size_t shown = static_cast<size_t>(std::clamp(view.PackToDisplay(), 0, kMaxPacks - 1));
    for (const DropEntry& entry : entries) {
        view.AddDrop(entry.comicWidgetConfig, entry.minDisplayLevel, entry.featured, entry.coverPath, false,
                     RarityOf(entry) == totals.lowestRarity, entry.oddsDisplaySettings.highlightColor, entry.shards,
                     entry.dropRate[shown]);
    }
}

void UIPersonalHeroesOdds::GoBack() {
    UIManager::TriggerTransition(UITrigger::kBack);
}

// --- The view ---

namespace {

// Fills a row's view with its record, whichever of the row kinds it is.
template <class... Rows>
void UpdateRow(SceneObject& view, const PersonalHeroesOddsItemInfo* item) {
    (
        [&] {
            // Runs once for every type in Rows, and only those that the view carries act. A null
            // item is passed on as it is.
            if (Rows* row = view.GetComponent<Rows>()) {
                row->UpdateDisplay(item);
            }
        }(),
        ...);
}

}  // namespace

void PersonalHeroesOdds::OnCreate() {
    UIPersonalHeroesOdds::OnCreate();
    const struct {
        Ref<SceneObject>* element;
        std::type_index type;
        int count;
    } kinds[] = {
        {&packTitle, typeid(OddsItemPackTitle), 3},
        {&noPersonalHeroesWithShards, typeid(OddsItemNoPersonalHeroesWithShards), 3},
        {&personalHeroesWithShards, typeid(OddsItemPersonalHeroesWithShards), 3},
        {&noPersonalHeroes, typeid(OddsItemNoPersonalHeroes), 3},
        {&personalHeroes, typeid(OddsItemPersonalHeroes), 3},
        {&header, typeid(OddsItemHeader), 3},
        {&rarityHeader, typeid(OddsItemRarityHeader), 3},
        {&comic, typeid(OddsItemComic), 20},
    };
    std::vector<DynamicScrollingListRecycle::ViewKind> viewKinds;
    for (const auto& kind : kinds) {
        (*kind.element)->SetActive(false);
        viewKinds.push_back({kind.type, *kind.element, kind.count});
    }
    rosterContents->Setup(
        std::move(viewKinds), {},
        {this, [](SceneObject& view, const Arg& item) {
             const PersonalHeroesOddsItemInfo* info = item.Is<Row>() ? item.Get<Row>().get() : nullptr;
             UpdateRow<OddsItemPackTitle, OddsItemNoPersonalHeroesWithShards, OddsItemPersonalHeroesWithShards,
                       OddsItemNoPersonalHeroes, OddsItemPersonalHeroes, OddsItemHeader, OddsItemRarityHeader,
                       OddsItemComic>(view, info);
         }});
    btnDismiss->AddListener(Action(this, &PersonalHeroesOdds::OnClickedDismiss));
    btnHelpButton->AddListener(Action(this, &PersonalHeroesOdds::OnClickedHelp));
}

void PersonalHeroesOdds::OnLoad() {
    // A pooled screen starts every opening empty.
    rosterContents->Restart();
    rows.clear();
    // No rarity is -1, so the first drop opens a header even if its rarity is 0.
    prevRarity = -1;
    prevShards = false;
    perPackAndRarityDropRateTotals = {};
    perPackAndRarityShardDropRateTotals = {};
    jackpotMax.clear();
    jackpotChances.clear();
    jackpotTotalChance = -1;
    jackpotShown = {};
    ignorePersonalHeroes = false;
    offerTitle.clear();
    if (scrollingContainer) {
        scrollingContainer->SetVerticalNormalizedPosition(0);
    }
    // The base fills the rows through this view, so the reset has to be finished first; run later,
    // it would wipe them.
    UIPersonalHeroesOdds::OnLoad();
}

void PersonalHeroesOdds::OnBindingDown(std::string_view binding) {
    UIPersonalHeroesOdds::OnBindingDown(binding);
    if (binding == "UI.Cancel") {
        if (AudioManager* audio = AudioManager::Inst().Get()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        // Goes through BackClicked and not GoBack, so that the table flags are dealt with as well.
        BackClicked();
    }
}

bool PersonalHeroesOdds::PerEntryMode() const {
    const GameStateData* state = GameStateData::GetInstance();
    return state && PerEntry(*state);
}

int PersonalHeroesOdds::DrawCount(int slot) const {
    return slot == 0 ? drawCount0 : slot == 1 ? drawCount1 : drawCount2;
}

std::vector<const PersonalHeroesOddsItemInfo*> PersonalHeroesOdds::Rows() const {
    // The pointers borrow from the stored rows, so they must not be kept past the next OnLoad,
    // which clears them.
    std::vector<const PersonalHeroesOddsItemInfo*> out;
    for (const Row& row : rows) {
        out.push_back(row.get());
    }
    return out;
}

void PersonalHeroesOdds::AddRow(RowKind kind, PersonalHeroesOddsItemInfo item) {
    // Indexed by RowKind, so the order here must match the enumerators, and each type must also be
    // registered in OnCreate for the list to have a view for it.
    static const std::type_index kTypes[] = {typeid(OddsItemPackTitle),
                                             typeid(OddsItemNoPersonalHeroesWithShards),
                                             typeid(OddsItemPersonalHeroesWithShards),
                                             typeid(OddsItemNoPersonalHeroes),
                                             typeid(OddsItemPersonalHeroes),
                                             typeid(OddsItemHeader),
                                             typeid(OddsItemRarityHeader),
                                             typeid(OddsItemComic)};
    auto row = std::make_shared<PersonalHeroesOddsItemInfo>(std::move(item));
    rows.push_back(row);
    rosterContents->AddItem(DynamicScrollingListRecycle::Item(Arg(row), kTypes[static_cast<size_t>(kind)]));
    // The item just added is the last one, and its placeholder can be reached only now, so the
    // sizing follows AddItem.
    const int index = rosterContents->GetItemCount() - 1;
    SizePlaceholder(kind,
                    rosterContents->GetChildOfContainer(index).Object().GetOrAddComponent<engine::LayoutElement>());
}

void PersonalHeroesOdds::SizePlaceholder(RowKind kind, engine::LayoutElement& placeholder) const {
    const Transform& container = *rosterContents->placeholderContainer;
    const engine::LayoutGroup* group = container.Object().GetComponent<engine::LayoutGroup>();
    const float gap = group ? group->Style().gap : 0;
    const float width = container.Size().x;
    // A hair under the share, so that rounding never pushes the last cover of a line onto the next.
    const float share = kind == RowKind::Comic ? (width - gap * (kColumnCount - 1)) / kColumnCount - 0.5f : width;
    // A container that has no width yet would make a cover's share negative, so the width never
    // goes below 1. The height stays the placeholder's own.
    const Vec2 size{std::max(share, 1.0f), placeholder.Style().size.y};
    placeholder.SetPreferredSize(size);
    placeholder.Object().GetTransform().SetSizeDelta(size);
}

void PersonalHeroesOdds::SetHelpURL(std::string_view url) {
    helpURL = url;
    // This is how OddsHelpButton::HideButton takes effect, as OnLoad passes an empty URL for it.
    btnHelpButton->Object().SetActive(!helpURL.empty());
}

void PersonalHeroesOdds::OnClickedHelp() {
    if (!helpURL.empty()) {
        GameApp::OpenURL(helpURL);
    }
}

void PersonalHeroesOdds::InitializeOddsDisplaySettings(bool dropRate, bool dropPct,
                                                       bool personalHeroesHeaderForLowLevelPlayers) {
    showDropRate = dropRate;
    showDropPct = dropPct;
    showPersonalHeroesHeaderForLowLevelPlayers = personalHeroesHeaderForLowLevelPlayers;
}

void PersonalHeroesOdds::SetOfferInfo(std::string_view title, int count, int packToDisplay, int draws0, int draws1,
                                      int draws2, std::string_view oddsTitle0, std::string_view oddsTitle1,
                                      std::string_view oddsTitle2) {
    // BeginAddPersonalHeroes, CompleteAddPersonalHeroes and AddDrop read these values, so they
    // must be set before the first of them is called.
    offerTitle = title;
    packCount = count;
    packToDisplayOdds = packToDisplay;
    drawCount0 = ResizeDrawCount(draws0);
    drawCount1 = ResizeDrawCount(draws1);
    drawCount2 = ResizeDrawCount(draws2);
    oddsTitleOverride0 = oddsTitle0;
    oddsTitleOverride1 = oddsTitle1;
    oddsTitleOverride2 = oddsTitle2;
}

void PersonalHeroesOdds::AddPackTitle(std::string_view title) {
    // A pick or bundle shows the upper-case title alone; other tables set it into a localised
    // phrase.
    const std::string upper = ToUpper(title);
    AddRow(RowKind::PackTitle,
           PersonalHeroesOddsItemInfo::Header(PerEntryMode() ? upper
                                                             : LocalizationManager::LocalizeAndReplace(
                                                                   "UI_OddScreen_PackName", "${PackName}", upper)));
}

void PersonalHeroesOdds::BeginAddPersonalHeroes(bool canSelectPersonalHeroes, int personalHeroCount,
                                                bool bonusShardsEnabled, std::array<int, 4> shardsForRarity,
                                                std::array<float, 3> bonusRates, float totalJackpotChance,
                                                std::array<float, 4> jackpotChanceForRarity, int supportShards,
                                                std::array<int, 4> maxJackpotShardsForRarity,
                                                int maxJackpotShardsForSupport, float jackpotChanceForSupport) {
    const std::array<int, 3> draws{drawCount0, drawCount1, drawCount2};
    // Five entries each: indexes 0 to 3 are rarities 3 to 6 and index 4 is supports. jackpotShown
    // and the shards list below use the same order.
    jackpotMax.assign(maxJackpotShardsForRarity.begin(), maxJackpotShardsForRarity.end());
    jackpotMax.push_back(maxJackpotShardsForSupport);
    jackpotChances.assign(jackpotChanceForRarity.begin(), jackpotChanceForRarity.end());
    jackpotChances.push_back(jackpotChanceForSupport);
    jackpotTotalChance = totalJackpotChance;
    // A pack rolls for its jackpot only for a player who has favourite heroes.
    jackpotShown = {};
    // Marking all kinds as shown keeps CompleteAddPersonalHeroes from adding jackpot rows for a
    // player who cannot choose favourites.
    if (!canSelectPersonalHeroes) {
        jackpotShown.fill(true);
    }
    if (bonusShardsEnabled) {
        // An amount is -1 when it does not apply and 0 when the pack gives none, and either fails
        // the test.
        ignorePersonalHeroes = supportShards < 1 && std::ranges::none_of(shardsForRarity, [](int n) { return n >= 1; });
    } else {
        bool anyBonus = false;
        for (size_t k = 0; k < draws.size(); ++k) {
            // A slot needs both a rate and a draw: rates of 0.2, 0 and 0 with draws of 0, 1 and 1
            // give no bonus.
            anyBonus = anyBonus || (bonusRates[k] > 0 && draws[k] >= 1);
        }
        ignorePersonalHeroes = !anyBonus;
    }
    // The flag also makes AddDrop leave out the favourites' covers, so none appears without its
    // heading row.
    if (ignorePersonalHeroes) {
        return;
    }
    if (!canSelectPersonalHeroes && personalHeroCount == 0 && !showPersonalHeroesHeaderForLowLevelPlayers) {
        return;
    }
    const bool any = personalHeroCount > 0;
    const RowKind kind = bonusShardsEnabled
                             ? (any ? RowKind::PersonalHeroesWithShards : RowKind::NoPersonalHeroesWithShards)
                             : (any ? RowKind::PersonalHeroes : RowKind::NoPersonalHeroes);
    std::vector<int> shards(shardsForRarity.begin(), shardsForRarity.end());
    shards.push_back(supportShards);
    if (bonusShardsEnabled) {
        // Over the bonus shards, which the row below lists with the jackpot of each kind that it gives.
        AddPackTitle(offerTitle);
        if (kind == RowKind::PersonalHeroesWithShards) {
            for (size_t k = 0; k < jackpotShown.size(); ++k) {
                // A jackpot named in the row below is marked, so that CompleteAddPersonalHeroes
                // does not list it twice. Shards of 0, 40, 10 and 0, with 5 for supports, mark
                // indexes 1, 2 and 4.
                jackpotShown[k] = jackpotShown[k] || shards[k] > 0;
            }
        }
    }
    // Copies, because the row takes them by move while CompleteAddPersonalHeroes still needs the
    // members.
    std::vector<int> maxJackpot = jackpotMax;
    std::vector<float> chances = jackpotChances;
    AddRow(kind, PersonalHeroesOddsItemInfo::PersonalHeroes(
                     packCount, showDropPct, draws, {oddsTitleOverride0, oddsTitleOverride1, oddsTitleOverride2},
                     bonusRates, totalJackpotChance, std::move(shards), std::move(maxJackpot), std::move(chances)));
}

void PersonalHeroesOdds::CompleteAddPersonalHeroes() {
    // Pick and bundle tables get neither jackpot rows nor the offer heading.
    if (PerEntryMode()) {
        return;
    }
    for (size_t k = 0; k < jackpotMax.size() && k < jackpotShown.size(); ++k) {
        const float chance = k < jackpotChances.size() ? jackpotChances[k] : 0;
        // Only a jackpot that is not listed yet and can be won gets a row: a maximum of 500 with a
        // chance of 0 is skipped.
        if (jackpotShown[k] || jackpotMax[k] <= 0 || chance <= 0) {
            continue;
        }
        std::string text = LocalizationManager::LocalizeAndReplaceNumber("UI_PersonalHeroesOdds_JackpotShards",
                                                                         "${MaxJackpotShards}", jackpotMax[k]);
        text = LocalizationManager::Replace(
            text, "${TotalJackpotChance}",
            PersonalHeroesOddsItemInfo::ConvertJackpotChanceToDisplayString(jackpotTotalChance));
        text = LocalizationManager::Replace(text, "${JackpotChanceForRarity}",
                                            PersonalHeroesOddsItemInfo::ConvertJackpotChanceToDisplayString(chance));
        AddRow(RowKind::Header, PersonalHeroesOddsItemInfo::Header(std::move(text)));
    }
    if (offerTitle.empty()) {
        return;
    }
    AddRow(RowKind::Header, PersonalHeroesOddsItemInfo::Header(LocalizationManager::LocalizeAndReplace(
                                "UI_PersonalHeroesOdds_OfferNameHeader", "${Name}", offerTitle)));
}

void PersonalHeroesOdds::AddAggregateDropRate(int rarityRow, bool shards, float rate0, float rate1, float rate2) {
    // The row is the rarity less 1, so rarity 5 arrives as row 4. Rows out of range are ignored.
    if (rarityRow < 0 || rarityRow >= kcMaxRarity) {
        return;
    }
    auto& columns =
        (shards ? perPackAndRarityShardDropRateTotals : perPackAndRarityDropRateTotals)[static_cast<size_t>(rarityRow)];
    columns[0] = rate0;
    columns[1] = rate1;
    columns[2] = rate2;
}

void PersonalHeroesOdds::AddDrop(const std::shared_ptr<ComicWidgetSmallConfig>& config, int minDisplayLevel,
                                 bool featured, const SpriteReference& cover, bool personalHero, bool minRarity,
                                 OddsDisplayHighlightColor highlightColor, bool shards, float dropRate) {
    auto coverConfig = std::make_shared<ComicCoverWidget::Configuration>(config);
    coverConfig->disableButton = true;
    if (personalHero) {
        if (ignorePersonalHeroes) {
            return;
        }
        coverConfig->shardFrame = "Small";
    } else {
        const int rarity = config ? config->rarity : 0;
        // Relies on drops arriving sorted by rarity and then shards, since a change in either is
        // the sole sign that a new header is due. Favourites skip this, so they leave prevRarity
        // alone and the first real drop still gets its header.
        if (rarity != prevRarity || shards != prevShards) {
            std::array<float, 3> totals{};
            if (rarity >= 1 && rarity <= kcMaxRarity) {
                const auto& columns = (shards ? perPackAndRarityShardDropRateTotals
                                              : perPackAndRarityDropRateTotals)[static_cast<size_t>(rarity - 1)];
                totals = {columns[0], columns[1], columns[2]};
            }
            AddRow(RowKind::RarityHeader,
                   PersonalHeroesOddsItemInfo::RarityHeader(packCount, rarity, shards, minRarity, showDropRate,
                                                            showDropPct, totals, packToDisplayOdds));
            prevRarity = rarity;
            prevShards = shards;
        }
    }
    // A favourite never shows a rate, as AddPersonalHeroes passes none for it.
    AddRow(RowKind::Comic,
           PersonalHeroesOddsItemInfo::ComicItem(std::move(coverConfig), featured, minDisplayLevel, cover,
                                                 highlightColor, !personalHero && showDropRate, showDropPct, dropRate));
}

void PersonalHeroesOdds::BackClicked() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        // PerEntry reads these flags, so a flag left set would make the next table open in
        // per-entry mode.
        if (state->UIDropTableIsPick) {
            state->UIDropTableIsPick = false;
        } else {
            state->UIDropTableIsBundle = false;
        }
    }
    GoBack();
}

}  // namespace tsr
