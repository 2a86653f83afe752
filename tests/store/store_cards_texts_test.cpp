#include <gtest/gtest.h>

#include <functional>

#include "content/records/kelm_feature.h"
#include "engine/base/checked.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/store/combined_store.h"
#include "store/kelm_commerce.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

using Tab = CombinedStoreTab;

// The store's bundles and vaults, in both layouts and languages: every word on their offers reads whole, at the size
// that the design allows at the least, on the heroes' cards among a bundle's contents and a vault's rewards too, which
// are drawn at about two thirds of a card's size.
class StoreCardTexts : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        game.GoToMainMenu();
        CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
        ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->HasReceivedItemInfo(); }, 10));
    }

    TestGame game{{.layout = std::get<WindowMode>(GetParam())}};
};

TEST_P(StoreCardTexts, EveryWordOnTheBundlesAndVaultsReads) {
    game.Trigger("CombinedStore");
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::State("GameScreens"), "CombinedStore");
    CombinedStore& store = Deref(dynamic_cast<CombinedStore*>(TestUI::Find("CombinedStore")));
    const struct {
        const char* why;
        Tab tab;
        std::function<void()> open;
        std::function<bool()> listed;
    } cases[] = {
        {"bundles", Tab::Bundles, [&] { store.SwitchToBundlesTab(); }, [&] { return !store.BundleOffers().empty(); }},
        {"vaults", Tab::Vaults, [&] { store.SwitchToVaultsTab(); }, [&] { return !store.VaultOffers().empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.open();
        ASSERT_TRUE(game.RunUntil([&] { return !store.TabIsDue(c.tab) && c.listed(); }));
        game.RunFor(1.0f);
        ASSERT_EQ(store.ActiveTab(), c.tab);
        ExpectEveryTextReadable("CombinedStore");
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, StoreCardTexts, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
