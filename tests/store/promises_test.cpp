#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "comics/comic_base_data.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/store_holders.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/comic_pack_records.h"
#include "content/records/currency_type.h"
#include "content/records/daily_bundle_definition.h"
#include "content/records/purchaseable_items.h"
#include "content/records/vault_offer.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "store/store_wall.h"
#include "store/vault_manager.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The figures of amounts that a text writes, in either language's way: "1,500", "1 500", "twelve". A length of time
// ("seven days") is not an amount.
std::vector<int64_t> FiguresIn(const std::string& text) {
    static const std::regex kTime(R"(^ (premiers )?(days?|hours?|jours?|heures?)\b)");
    static const std::regex kFigure(R"(\d{1,3}(?:(?:,|\xC2\xA0|\xE2\x80\xAF| )\d{3})+(?!\d)|\d+)");
    static const std::map<std::string, int64_t> kWords = {
        {"two", 2},  {"three", 3},   {"four", 4}, {"five", 5},  {"six", 6},  {"seven", 7}, {"eight", 8}, {"nine", 9},
        {"ten", 10}, {"twelve", 12}, {"deux", 2}, {"trois", 3}, {"cinq", 5}, {"sept", 7},  {"dix", 10},  {"douze", 12}};
    std::vector<int64_t> figures;
    const auto isTime = [&](const std::smatch& figure) {
        return std::regex_search(figure.suffix().first, text.end(), kTime);
    };
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kFigure); it != std::sregex_iterator(); ++it) {
        if (isTime(*it)) {
            continue;
        }
        std::string digits;
        for (const char c : it->str()) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        figures.push_back(std::stoll(digits));
    }
    static const std::regex kWord(R"([a-z]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kWord); it != std::sregex_iterator(); ++it) {
        if (const auto found = kWords.find(it->str()); found != kWords.end() && !isTime(*it)) {
            figures.push_back(found->second);
        }
    }
    return figures;
}

// Whether the text names the hero: by the whole name, or by its last word where that is a name that no other hero
// shares, as "Rowan" for "Grandmother Rowan". A support's name ("Ember Standard") is named whole.
bool Names(const std::string& text, const std::string& hero, const std::multiset<std::string>& lastWords,
           bool support) {
    const auto has = [&](const std::string& name) {
        return std::regex_search(text, std::regex("(^|[^A-Za-z])" + name + "($|[^A-Za-z])"));
    };
    const std::string last = hero.substr(hero.find_last_of(' ') + 1);
    const bool properName = !last.empty() && last[0] >= 'A' && last[0] <= 'Z';
    return has(hero) || (!support && properName && lastWords.count(last) == 1 && has(last));
}

// What a purchase or a claim grants, as its words may tell it: the figures of its amounts, the heroes that it gives,
// and the heroes whose shards or team-up it gives (by their ids).
struct Grant {
    std::set<int64_t> figures;
    std::set<std::string> heroes;
    std::set<std::string> namedFor;
    std::set<int64_t> currencyAmounts;

    // A membership (VIP) is told as a length of time, not as an amount.
    void AddCurrency(CurrencyType type, int64_t amount) {
        figures.insert(amount);
        if (type != CurrencyType::VIP) {
            currencyAmounts.insert(amount);
        }
    }

    void AddComic(std::string_view comicId, int64_t times) {
        const ComicBaseData* comic = ComicManager::GetComicBaseData(comicId, true);
        ASSERT_TRUE(comic) << comicId;
        if (comic->IsCharacterComic()) {
            heroes.insert(comic->GetIdentifier());
            return;
        }
        for (const auto& [type, amount] : comic->GetSellResultCurrencies(1)) {
            AddCurrency(type, amount * times);
        }
        if (const auto* item = As<ComicBaseDataItem>(comic)) {
            figures.insert(times * std::max(item->GetCount(), 1));
            if (item->GetItemType() == ItemComicType::Shard && item->shardType == ShardType::Character) {
                namedFor.insert(item->shardIdentifier.ToString());
            }
            if (item->GetItemType() == ItemComicType::TeamUp) {
                namedFor.insert(item->GetTeamUpCharacterIdentifier());
            }
        }
    }

    // Any comic that a draw from the set may give.
    void AddSet(HString set) {
        for (const ComicSetEntry& entry : Deref(ComicPackManager::GetComicSet(set.ToString()))) {
            AddComic(entry.comicID.ToString(), 1);
        }
    }

    void Add(const PurchaseableItems& items) {
        for (const Currency& currency : items.currencies) {
            AddCurrency(currency.currencyType, currency.amount);
        }
        for (const PurchaseableComic& comic : items.comics) {
            AddComic(comic.comicId.ToString(), comic.amount);
        }
    }

    static bool IsSupport(std::string_view characterId) {
        const CharacterBaseData* character = CharacterManager::GetData(characterId);
        return character && !character->GetSupportType().empty();
    }

    static std::string HeroName(std::string_view characterId) {
        const CharacterBaseData* character = CharacterManager::GetData(characterId);
        return character ? LocalizationManager::Localize(character->characterName) : std::string(characterId);
    }
};

// Every hero that a comic can give.
std::set<std::string> EveryHero() {
    std::set<std::string> ids;
    for (const auto& [id, comic] : ComicManager::Data().baseData) {
        if (comic && comic->IsCharacterComic()) {
            ids.insert(comic->GetIdentifier());
        }
    }
    return ids;
}

class StorePromises : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        heroes = EveryHero();
    }

    // Each language's text of the token names no figure and no hero beyond what the grant gives; `beside` are figures
    // that it may name beside the grant (a price it is compared with). With `whole`, it names every currency amount
    // and every hero of the grant too, as a list of contents does.
    void ExpectTells(HString token, const Grant& grant, bool whole = false, const std::set<int64_t>& beside = {}) {
        if (token.IsEmpty()) {
            return;
        }
        for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
            game.UseLanguage(language);
            const std::string text = LocalizationManager::Localize(token);
            SCOPED_TRACE(token.ToString() + ": " + text);
            const std::vector<int64_t> figures = FiguresIn(text);
            std::map<std::string, std::string> names;
            std::multiset<std::string> lastWords;
            for (const std::string& hero : heroes) {
                const std::string name = Grant::HeroName(hero);
                names[hero] = name;
                lastWords.insert(name.substr(name.find_last_of(' ') + 1));
            }
            for (const int64_t figure : figures) {
                EXPECT_TRUE(grant.figures.contains(figure) || beside.contains(figure))
                    << figure << " is not what it grants";
            }
            std::set<std::string> given;
            for (const std::string& hero : grant.heroes) {
                given.insert(Grant::HeroName(hero));
            }
            for (const std::string& hero : grant.namedFor) {
                given.insert(Grant::HeroName(hero));
            }
            for (const auto& [hero, name] : names) {
                if (Names(text, name, lastWords, Grant::IsSupport(hero))) {
                    EXPECT_TRUE(given.contains(name)) << name << " is not given";
                }
            }
            if (whole) {
                for (const int64_t amount : grant.currencyAmounts) {
                    EXPECT_NE(std::ranges::find(figures, amount), figures.end()) << amount << " is not told";
                }
                for (const std::string& hero : grant.heroes) {
                    EXPECT_TRUE(Names(text, Grant::HeroName(hero), lastWords, Grant::IsSupport(hero)))
                        << hero << " is not told";
                }
            }
        }
    }

    TestGame game;
    std::set<std::string> heroes;
};

TEST_F(StorePromises, EachRewardsNameTellsTheAmountThatItGives) {
    int named = 0;
    for (const auto& [id, comic] : ComicManager::Data().baseData) {
        SCOPED_TRACE(id.ToString());
        Grant grant;
        grant.AddComic(id.ToString(), 1);
        ExpectTells(comic->name, grant);
        named += !FiguresIn(LocalizationManager::Localize(comic->name)).empty();
    }
    EXPECT_GE(named, 5) << "the rewards that name their amounts";
    for (const auto& [id, code] : ComicManager::Data().codeRedemptionRewardBaseData) {
        SCOPED_TRACE(id.ToString());
        Grant grant;
        for (const HString reward : code.rewards) {
            grant.AddComic(reward.ToString(), 1);
        }
        ExpectTells(code.descLoc, grant);
    }
}

TEST_F(StorePromises, EachBundleTellsWhatItsPurchaseGives) {
    const auto& table = StoreBundleManager::Inst()->GetStoreBundleTable();
    ASSERT_FALSE(table.IsEmpty());
    for (const auto& [id, bundle] : table) {
        SCOPED_TRACE(id.ToString());
        Grant grant;
        grant.Add(StoreBundle::Snapshot(bundle, "", "").GetAllItems());
        // A sale compares itself with the bundle that it stands in for.
        std::set<int64_t> base;
        if (const auto replaced = StoreBundleManager::Inst()->GetStoreBundle(bundle->GetStoreBundleIdToOverride())) {
            Grant was;
            was.Add(StoreBundle::Snapshot(replaced, "", "").GetAllItems());
            base = was.currencyAmounts;
        }
        ExpectTells(bundle->bundleTitle, grant, false, base);
        ExpectTells(bundle->upsellText, grant, false, base);
        ExpectTells(bundle->descriptionText, grant, true, base);
        for (const auto& [name, look] : bundle->displayConfigs) {
            if (const auto* pack = dynamic_cast<const StoreWallItemDisplayConfigCurrencyPackWidget*>(look.get())) {
                ExpectTells(HString::Create(pack->bundleTitle), grant, false, base);
            }
            if (const auto* sale = dynamic_cast<const StoreWallItemDisplayConfigCurrencyPackWidgetSale*>(look.get())) {
                ExpectTells(HString::Create(sale->saleBannerOfferDetailsLocToken), grant, true, base);
            }
        }
    }
    for (const auto& [id, daily] : Deref(DailyBundleConfig::Inst()->Data()).dailyBundleDefinitions) {
        SCOPED_TRACE(id.ToString());
        Grant grant;
        for (const Currency& currency : daily->currencies) {
            if (currency.amount > 0) {
                grant.AddCurrency(currency.currencyType, currency.amount);
            }
        }
        for (const DailyBundleDefinitionComicItem& comic : daily->comics) {
            grant.AddComic(comic.comicId.ToString(), comic.quantity);
        }
        if (!daily->featuredComic.IsEmpty()) {
            grant.AddComic(daily->featuredComic.ToString(), 1);
        }
        ExpectTells(daily->bundleTitle, grant);
        ExpectTells(daily->upsellText, grant);
        ExpectTells(daily->descriptionText, grant, true);
    }
}

// A pack's ribbon says how many it draws and of what: "3 heroes" holds only heroes; "3 heroes or shards" heroes and
// heroes' shards. The offer's banner names what its packs may give beside, as the jackpot's pity count.
TEST_F(StorePromises, EachPackSaysHowManyItDrawsAndOfWhat) {
    const std::regex kRibbon(R"((\d+) (hero|heroes)( or shards)?$)");
    const ComicStoreData& store = ComicPackManager::Data();
    ASSERT_FALSE(store.comicPacks.IsEmpty());
    game.UseLanguage(SystemLanguage::English);
    for (const auto& [id, pack] : store.comicPacks) {
        SCOPED_TRACE(id.ToString());
        const std::string ribbon = LocalizationManager::Localize(pack->upsellKey);
        std::smatch words;
        ASSERT_TRUE(std::regex_search(ribbon, words, kRibbon)) << ribbon;
        EXPECT_EQ(std::stoul(words[1]), pack->comicSets.size()) << ribbon;
        const bool orShards = words[3].matched;
        for (const HString set : pack->comicSets) {
            for (const ComicSetEntry& entry : Deref(ComicPackManager::GetComicSet(set.ToString()))) {
                const ComicBaseData* comic = ComicManager::GetComicBaseData(entry.comicID.ToString(), true);
                const auto* item = As<ComicBaseDataItem>(comic);
                const bool shards = item && item->GetItemType() == ItemComicType::Shard;
                EXPECT_TRUE((comic && comic->IsCharacterComic()) || (orShards && shards))
                    << ribbon << ", but its set " << set.ToString() << " gives " << entry.comicID.ToString();
            }
        }
    }
    for (const std::shared_ptr<ComicPackOffer>& offer : store.comicPackOffers) {
        SCOPED_TRACE(offer->identifier.ToString());
        Grant grant;
        for (const HString packId : offer->packIDs) {
            const ComicPack* pack = ComicPackManager::GetComicPack(packId.ToString());
            if (!pack) {
                continue;
            }
            if (const auto& jackpot = store.jackpots[pack->jackpotID]) {
                // The pity counter's bound is exclusive: the last pack that it may wait for is one short of it.
                grant.figures.insert(jackpot->pityCounterTargetMax - 1);
            }
            for (const HString set : pack->comicSets) {
                grant.AddSet(set);
            }
        }
        ExpectTells(offer->titleKey, grant);
        ExpectTells(offer->bannerKey, grant);
    }
}

TEST_F(StorePromises, EachVaultNamesOnlyWhatItsBoxHolds) {
    const auto& vaults = VaultManager::GetInstance()->GetVaultOfferTable();
    ASSERT_FALSE(vaults.IsEmpty());
    for (const auto& [id, vault] : vaults) {
        SCOPED_TRACE(id.ToString());
        Grant grant;
        for (const VaultContents& contents : vault->contents) {
            for (const HString comic : contents.comicIdentifiers) {
                grant.AddComic(comic.ToString(), 1);
            }
            if (!contents.comicSet.IsEmpty()) {
                grant.AddSet(contents.comicSet);
            }
        }
        ExpectTells(vault->title, grant);
    }
}

// The banner promises the hero points of the premium track: each of its tiers shows the reward's own name, which the
// first test holds to its amount, and the banner holds to their sum.
TEST_F(StorePromises, EachSeasonPassBannerTellsWhatItsPremiumTrackPays) {
    const auto& passes = ComicManager::Data().seasonPassBaseData;
    ASSERT_FALSE(passes.IsEmpty());
    for (const SeasonPassBaseData& pass : passes.Values()) {
        SCOPED_TRACE(pass.identifier);
        int64_t paid = 0;
        for (const std::string& reward : pass.premiumTiers) {
            if (const ComicBaseData* comic = ComicManager::GetComicBaseData(reward, true)) {
                paid += comic->GetSellResultCurrencies(1).GetValueOrDefault(CurrencyType::HeroPoints);
            }
        }
        ASSERT_GT(paid, 0);
        for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
            game.UseLanguage(language);
            const std::string banner = LocalizationManager::LocalizeAndReplace(
                "UI_SeasonPass_EarnBanner", "${Amount}", LocalizationManager::FormatNumber(pass.premiumHPReward));
            EXPECT_EQ(FiguresIn(banner), std::vector<int64_t>{paid}) << banner;
        }
    }
}

// The membership's window promises as many rewards as the period holds, with the count that the window fills in.
TEST_F(StorePromises, TheVipOfferTellsHowManyDaysOfRewardsItGives) {
    const VipRewardsData& vip = Deref(ComicManager::Data().vipRewardsData);
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        game.UseLanguage(language);
        const std::string text = LocalizationManager::LocalizeAndReplace(
            "UI_VipPurchase_Subheader", "${NumDays}",
            LocalizationManager::FormatNumber(GameSettingsManager::settings().GetVipModeLength()));
        static const std::regex kDays(R"((\d+) (rewards|récompenses))");
        std::smatch days;
        ASSERT_TRUE(std::regex_search(text, days, kDays)) << text;
        EXPECT_EQ(std::stoul(days[1]), vip.rewards.size()) << text;
    }
}

// The banner's figure is summed from the premium tiers as the catalogue loads; a figure still written by hand gives way
// to it, and is told of when it disagrees.
TEST(SeasonPassBanner, TakesThePremiumTracksHeroPointsOverAFigureWrittenByHand) {
    const struct {
        const char* why;
        const char* written;
        const char* error;
    } cases[] = {
        {"none written", "", nullptr},
        {"the same written", R"("PremiumHPRewardTotal": 50,)", nullptr},
        {"another written", R"("PremiumHPRewardTotal": 75,)",
         "gives PremiumHPRewardTotal 75, but its premium tiers pay 50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        InFreshProcess([&] {
            const TestContent catalogue({{"comics/catalogue.json", fmt::format(R"({{
                "baseData": {{"HeroPoints25": {{"Type": "ComicBaseDataSimple", "SellResultHeroPoints": 25}},
                             "Orix500": {{"Type": "ComicBaseDataSimple", "SellResultOrix": 500}}}},
                "seasonPassBaseData": {{"winter": {{"Identifier": "winter", "HPCost": 300, {}
                    "PremiumTiers": ["HeroPoints25", "Orix500", "None", "HeroPoints25"]}}}}}})",
                                                                               c.written)}});
            TestEngine engine;
            std::optional<ExpectError> error;
            if (c.error) {
                error.emplace(c.error);
            }
            EXPECT_EQ(ComicManager::Data().seasonPassBaseData[HString("winter")].premiumHPReward, 50);
        });
    }
}

}  // namespace
}  // namespace tsr
