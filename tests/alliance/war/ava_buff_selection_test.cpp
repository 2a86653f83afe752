/*
 * Checks the window where a war buff and an affiliation are chosen, and the listing that shows the
 * blessing in force. Open places an offer in the EventsManager and then opens the window, which
 * takes its options and any earlier choice from that offer. The tests choose by index or by
 * tapping an option, then read back the option states, the confirm button and the chosen names; -1
 * stands for no choice in a row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "missions/events_manager.h"
#include "net/war/war_results.h"
#include "screens/alliance/war/ava_buff_selection.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class BuffSelectionTest : public testing::Test {
protected:
    AVABuffSelection& Open(int buff, int affiliation, std::vector<std::string> affiliations = {"Warden", "Wayfarer"}) {
        auto result = std::make_shared<BuffSelectionResult>();
        result->canSelectNewBuff = true;
        // The name matches no character, so its option is hidden, yet it still fills index 0 of
        // the buff row.
        result->buffs = {"NoSuchBuff"};
        result->affiliations = std::move(affiliations);
        result->selectedBuffIndex = buff;
        result->selectedAffiliationIndex = affiliation;
        ui.Spawn<EventsManager>().SetAllianceVsAllianceBuffSelection(result);
        return ui.Open<AVABuffSelection>("AVABuffSelection");
    }
    // The widgets are looked up again at each call, so the helpers report the window's present
    // state. An index past the options throws from at.
    static const BuffSelectionOption& Affiliation(const AVABuffSelection& window, int k) {
        return Deref(Deref(window.currentUI()).AffiliationOptions().at(k).Get());
    }
    static bool CanConfirm(const AVABuffSelection& window) {
        return Deref(Deref(window.currentUI()).ConfirmButton()).Interactable();
    }

    TestUI ui;
};

// Nothing chosen leaves every option off and the confirm button idle; the choice comes from both rows, and tapping
// the chosen option again takes it back.
TEST_F(BuffSelectionTest, ConfirmsOnlyAChoiceFromBothRows) {
    AVABuffSelection& window = Open(-1, -1);
    EXPECT_FALSE(Affiliation(window, 0).isOn());
    EXPECT_FALSE(CanConfirm(window));
    EXPECT_EQ(Affiliation(window, 1).NameText(), "Wayfarer");
    // Two affiliations are offered, so index 2 is the first option left over.
    EXPECT_FALSE(Affiliation(window, 2).Object().ActiveSelf()) << "a spare option is hidden";
    const BuffSelectionOption& missing = Deref(Deref(window.currentUI()).BuffOptions().at(0).Get());
    EXPECT_FALSE(missing.Object().ActiveSelf()) << "a buff whose character is unknown is hidden";

    window.SetAffiliationSelected(1);
    EXPECT_TRUE(Affiliation(window, 1).isOn());
    EXPECT_FALSE(CanConfirm(window)) << "no buff yet";
    // Choosing by index works although this option is hidden, and the name handed back below is
    // the one in the offer.
    window.SetBuffSelected(0);
    EXPECT_TRUE(CanConfirm(window));
    std::string buff;
    std::string affiliation;
    EXPECT_TRUE(window.GetSelectedOptions(buff, affiliation));
    EXPECT_EQ(buff, "NoSuchBuff");
    EXPECT_EQ(affiliation, "Wayfarer");

    Deref(Deref(window.currentUI()).AffiliationOptions().at(1).Get()).OnButtonClicked();
    EXPECT_EQ(window.SelectedAffiliationIndex, -1) << "the chosen option tapped again clears the choice";
    EXPECT_FALSE(CanConfirm(window));
    // The buff is still chosen here, so the refusal comes from the affiliation alone: 5 is past
    // the two names offered.
    window.SetAffiliationSelected(5);
    EXPECT_FALSE(window.GetSelectedOptions(buff, affiliation)) << "an index outside the offer is no choice";
}

// A window opened on an earlier choice shows it, ready to confirm.
TEST_F(BuffSelectionTest, OpensOnTheEarlierChoice) {
    AVABuffSelection& window = Open(0, 0);
    EXPECT_TRUE(Affiliation(window, 0).isOn());
    EXPECT_TRUE(CanConfirm(window));
}

// The overlay's listing writes each of its texts, and a listing without one answers none for it.
TEST_F(BuffSelectionTest, TheListingShowsTheBlessingInForce) {
    AVABuffListingUI& listing =
        Deref(Templates::Instantiate("war/buff_listing", &ui.Root()).GetComponent<AVABuffListingUI>());
    listing.buff("Tidecall");
    listing.description("Heals a little each turn.");
    listing.affiliation("Warden");
    EXPECT_EQ(listing.buff(), "Tidecall");
    // Read from the label on screen, which shows that the setter reaches the scene and not just a
    // stored string.
    EXPECT_EQ(TestUI::Text("description"), "Heals a little each turn.");
    EXPECT_EQ(listing.affiliation(), "Warden");
    // Spawned without the template, this listing has no labels, so a write has no effect and a
    // read gives nullopt.
    AVABuffListingUI& bare = ui.Spawn<AVABuffListingUI>();
    bare.buff("ignored");
    EXPECT_EQ(bare.buff(), std::nullopt);
}

}  // namespace
}  // namespace tsr
