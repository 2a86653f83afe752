#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/async_player_message_manager.h"
#include "content/records/server_message.h"
#include "core/clips/simple_animator.h"
#include "engine/json/serializer.h"
#include "engine/scene/scene_object.h"
#include "save/game_state_data.h"
#include "screens/menus/message_popup.h"
#include "support/scene_census.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class MessagePopupTest : public testing::Test {
protected:
    void Queue(std::string title, std::string subtitle, std::string message) {
        messages.EnqueueMessage({std::move(title), std::move(subtitle), std::move(message)});
    }

    static std::string ShownLayout() {
        for (const SimpleAnimator* animator :
             TestUI::Find("UIMessagePopup")->Object().GetComponentsInChildren<SimpleAnimator>()) {
            if (animator->Object().Name() == "layoutTop") {
                return animator->GetCurrentLabel();
            }
        }
        return "";
    }

    TestUI ui;
    GameStateData& state = ui.Spawn<GameStateData>();
    AsyncPlayerMessageManager& messages = ui.Spawn<AsyncPlayerMessageManager>();
};

// The close button and the end of the closing clip both finish the popup. When the clip's end falls in the frame
// of the press, as a slow frame makes it, the screen below must still hear "Done" once.
TEST(MessagePopupClosing, SaysDoneOnce) {
    TestUI ui(std::vector<std::pair<std::string, std::string>>{
        {"ui/test/quick_popup.yaml", "extends: menus/message_popup\nstates: {AnimOut: {duration: 0.01}}\n"},
        {"flows/quick_popup.yaml",
         "windows: {UIQuickPopup: test/quick_popup}\n"
         "machines: {Dialogs: {states: {QuickPopup: {movies: UIQuickPopup, closedBy: Done}}}}\n"}});
    GameStateData& state = ui.Spawn<GameStateData>();
    ui.Spawn<AsyncPlayerMessageManager>().EnqueueMessage(
        {"Welcome back", "", "Your heroes rested while you were away."});
    ui.Open("UIQuickPopup");
    EXPECT_EQ(state.UIMessagePopupDisplayingMessage, true);
    ui.Click("btnDone");
    ui.RunFor(1);
    EXPECT_EQ(ui.TakeTriggers(), "Done");
    EXPECT_FALSE(TestUI::Find("UIQuickPopup"));
    EXPECT_FALSE(state.UIMessagePopupDisplayingMessage.has_value());
}

// Each popup shows the oldest message and lets it go when it closes; a message with no subtitle takes the plain
// layout.
TEST_F(MessagePopupTest, ShowsQueuedMessagesOneAtATimeInTheirLayouts) {
    Queue("First", "A subtitle", "One");
    Queue("Second", "", "Two");
    Queue("Third", "", "Three");
    const struct {
        const char *title, *body, *layout;
    } shown[] = {{"First", "One", "2"}, {"Second", "Two", "4"}, {"Third", "Three", "4"}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.title);
        ui.Open("UIMessagePopup");
        EXPECT_EQ(ui.Text("title"), c.title);
        EXPECT_EQ(ShownLayout(), c.layout);
        EXPECT_TRUE(ui.Shows(std::string(c.layout) == "2" ? "txtBody_Subtitle" : "body"));
        ui.Click("btnDone");
        EXPECT_EQ(ui.TakeTriggers(), "Done");
    }
    EXPECT_FALSE(messages.HasMessages());
}

TEST_F(MessagePopupTest, OpensAndClosesWithNothingLeftBehind) {
    const int before = SceneCensus();
    for (int round = 0; round < 2; ++round) {
        Queue("Hello", "", "Twice");
        ui.Open("UIMessagePopup");
        ui.Click("btnDone");
        ui.RunFor(1);
        EXPECT_EQ(SceneCensus(), before) << "round " << round;
    }
}

// A message whose layout the game does not know shows as a plain one, and spoils none of the others.
TEST(ServerMessageReading, AnUnknownLayoutReadsAsEmpty) {
    const auto list = engine::FromJsonText<std::vector<ServerMessage>>(R"([
        {"unique_identifier": "a", "layout": "Carousel"},
        {"unique_identifier": "b", "layout": "chapterimage"},
        {"unique_identifier": "c", "layout": 2}
    ])");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].layout, ServerMessageLayoutType::Empty);
    EXPECT_EQ(list[1].layout, ServerMessageLayoutType::ChapterImage);
    EXPECT_EQ(list[2].layout, ServerMessageLayoutType::TextOnly);
}

}  // namespace
}  // namespace tsr
