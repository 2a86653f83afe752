/*
 * Runs the main menu's row of five buttons by turning the window's present mode into one slot per
 * button, spawning that slot's button on demand and giving it a click action and a feature list.
 * Setup is hooked to window mode changes and gathers the buttons it meets in one list, which the
 * lock refresh later walks. Badge counts are read afresh from the player, the game state and the
 * quest manager on each volatile refresh. Clicks end in a UI transition, except that the store
 * button can be handed another action. The store art is a list of spawned images that must be
 * reset before the default art can be spawned again.
 */
#include "screens/menus/main_menu/main_menu_nav_bar.h"

#include <algorithm>
#include <optional>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/script_events.h"
#include "content/records/ui_names.h"
#include "core/display/ui_utils.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/main_menu/main_menu_feature_unlock_button.h"
#include "screens/menus/main_menu/main_menu_settings.h"
#include "triggers/quest_manager.h"

namespace tsr {

TSR_TYPE(MainMenuNavBar, OssaBehaviour) {
    TSR_FIELD(disabled);
    TSR_FIELDS(storeButtonPortrait, storeButtonLandscape, supportsButtonPortrait, supportsButtonLandscape,
               rosterButtonPortrait, rosterButtonLandscape, allianceButtonPortrait, allianceButtonLandscape,
               questsButtonPortrait, questsButtonLandscape, storeButtonDynamicArt);
    TSR_METHOD(OnStoreButtonClicked);
    TSR_METHOD(OnSupportsButtonClicked);
    TSR_METHOD(OnRosterButtonClicked);
    TSR_METHOD(OnAllianceButtonClicked);
    TSR_METHOD(OnQuestsButtonClicked);
}

namespace {

// The button's badge, and the count on it when there is one to write.
void ShowCount(MainMenuFeatureUnlockButton* button, bool shown, const std::optional<std::string>& text) {
    // ButtonOf returns null for a slot that yields no button, so callers pass its result straight
    // in and rely on this test.
    if (!button) {
        return;
    }
    // The text is written only when the badge is to show and there is a text. A hidden badge, or
    // one shown with no text, keeps whatever its label held before.
    if (shown && text && button->rewarCount) {
        UIUtils::FormatText(*button->rewarCount, *text);
    }
    if (button->tokenCount) {
        button->tokenCount->SetActive(shown);
    }
}

// The count, or the cap's own text once the count is above it.
std::string CappedCount(int64_t count, int cap, std::string_view token, std::string_view maxToken) {
    // The test is strict, so a count equal to the cap is still written as itself. With a cap of
    // 99, a count of 99 uses the plain text with 99, and 100 uses the cap's text, also with 99.
    if (count > cap) {
        return LocalizationManager::LocalizeAndReplace(maxToken, "${MaxCount}", LocalizationManager::FormatNumber(cap));
    }
    return LocalizationManager::LocalizeAndReplace(token, "${Count}", LocalizationManager::FormatNumber(count));
}

}  // namespace

InstanceSpawned& MainMenuNavBar::Slot(ButtonId id) {
    // The order here must match the numbers of ButtonId, because the id is used directly as the
    // index and is not range checked. A new button needs its pair in the same place in both.
    InstanceSpawned* const slots[] = {&storeButtonPortrait,     &storeButtonLandscape,    &supportsButtonPortrait,
                                      &supportsButtonLandscape, &rosterButtonPortrait,    &rosterButtonLandscape,
                                      &allianceButtonPortrait,  &allianceButtonLandscape, &questsButtonPortrait,
                                      &questsButtonLandscape};
    return *slots[static_cast<int>(id)];
}

// The portrait slot of each pair comes first.
static MainMenuNavBar::ButtonId InMode(MainMenuNavBar::ButtonId portrait) {
    const bool isPortrait = WindowManager::Mode().Value() == WindowMode::Portrait;
    // Works only because each landscape id is its portrait id plus one: RosterPortrait is 4, so
    // any mode but portrait gives 5, RosterLandscape. Passing a landscape id would step into the
    // next button's pair.
    return static_cast<MainMenuNavBar::ButtonId>(static_cast<int>(portrait) + (isPortrait ? 0 : 1));
}

InstanceSpawned& MainMenuNavBar::storeButton() {
    return Slot(InMode(ButtonId::StorePortrait));
}
InstanceSpawned& MainMenuNavBar::supportsButton() {
    return Slot(InMode(ButtonId::SupportsPortrait));
}
InstanceSpawned& MainMenuNavBar::rosterButton() {
    return Slot(InMode(ButtonId::RosterPortrait));
}
InstanceSpawned& MainMenuNavBar::allianceButton() {
    return Slot(InMode(ButtonId::AlliancePortrait));
}
InstanceSpawned& MainMenuNavBar::questsButton() {
    return Slot(InMode(ButtonId::QuestsPortrait));
}

MainMenuFeatureUnlockButton* MainMenuNavBar::ButtonOf(InstanceSpawned& slot) {
    // An empty slot that has a prototype is switched on to make its instance, which As then casts.
    // Asking for a button can therefore create it, and badge refreshes do so as well as Setup.
    if (!slot.Get() && slot.prototype) {
        slot.SetActive(true);
    }
    return slot.As<MainMenuFeatureUnlockButton>();
}

void MainMenuNavBar::OnCreate() {
    OssaBehaviour::OnCreate();
    RefreshVolatileData();
    EventDispatcher::Subscribe(ScriptEventComparatorConstants::kOnFeatureUnlockedScriptEvent,
                               {this, &MainMenuNavBar::RefreshFeatureUnlocks});
    WindowManager::Mode().AddListener({this, &MainMenuNavBar::Setup}, true);
}

void MainMenuNavBar::OnDestroy() {
    // Both removals name the same target and method as in OnCreate, and run before the base class
    // is torn down, so that neither the event nor the mode can call into a destroyed bar.
    EventDispatcher::UnSubscribe(ScriptEventComparatorConstants::kOnFeatureUnlockedScriptEvent,
                                 {this, &MainMenuNavBar::RefreshFeatureUnlocks});
    WindowManager::Mode().RemoveListener({this, &MainMenuNavBar::Setup});
    OssaBehaviour::OnDestroy();
}

void MainMenuNavBar::OnReleasedToPool() {
    // Emptying the art here means that the next user of the pooled bar starts with no images, and
    // RefreshArt will spawn the defaults again.
    ResetStoreButtonArt();
}

void MainMenuNavBar::Setup(const WindowMode&) {
    // The slots are resolved once, for the mode in force as this table is built, and both loops
    // below work on those same five. The quests button is the one tied to three features; the
    // others have one each.
    const struct {
        InstanceSpawned& slot;
        void (MainMenuNavBar::*onClick)();
        std::vector<KelmFeature> features;
    } entries[] = {
        {storeButton(), &MainMenuNavBar::OnStoreButtonClicked, {KelmFeature::Shop}},
        {supportsButton(), &MainMenuNavBar::OnSupportsButtonClicked, {KelmFeature::Supports}},
        {rosterButton(), &MainMenuNavBar::OnRosterButtonClicked, {KelmFeature::Roster}},
        {allianceButton(), &MainMenuNavBar::OnAllianceButtonClicked, {KelmFeature::Alliance}},
        {questsButton(),
         &MainMenuNavBar::OnQuestsButtonClicked,
         {KelmFeature::DailyQuests, KelmFeature::MilestoneQuests, KelmFeature::SpecialQuests}},
    };
    for (const auto& entry : entries) {
        MainMenuFeatureUnlockButton* button = ButtonOf(entry.slot);
        if (!button) {
            continue;
        }
        // Runs again for a button met on an earlier turn of the window, so its action and features
        // are set anew each time, while the search below keeps it from entering the list twice.
        button->Init(Action(this, entry.onClick), entry.features);
        if (std::ranges::find(buttons, Ref<MainMenuFeatureUnlockButton>(button)) == buttons.end()) {
            buttons.emplace_back(button);
        }
    }
    // A separate pass, so that it also reaches slots that gave no button and were skipped above.
    // The slot's own parent is preferred, then the parent of its prototype; a slot with neither is
    // left alone.
    for (const auto& entry : entries) {
        Transform* parent = entry.slot.parent      ? entry.slot.parent.Get()
                            : entry.slot.prototype ? entry.slot.prototype->GetTransform().Parent()
                                                   : nullptr;
        if (parent) {
            parent->Object().SetActive(true);
        }
    }
}

void MainMenuNavBar::Refresh() {
    RefreshArt();
    RefreshVolatileData();
    RefreshFeatureUnlocks();
}

void MainMenuNavBar::RefreshFeatureUnlocks(EventArgs) {
    if (disabled) {
        return;
    }
    // Unlocking may run game code that sets up another button: walk a copy.
    for (const Ref<MainMenuFeatureUnlockButton>& button : std::vector(buttons)) {
        // The copy holds references that can be empty, so each is tested before use.
        if (button) {
            button->RefreshFeatureUnlock();
        }
    }
}

void MainMenuNavBar::RefreshVolatileData() {
    if (disabled) {
        return;
    }
    const PlayerData* player = CurrentPlayerOrNull();

    // With no player the count is 0, which hides the badge. The text is still built, but ShowCount
    // drops it.
    const int64_t tokens = player ? player->GetTotalComicPackTokenCount() : 0;
    ShowCount(ButtonOf(storeButton()), tokens >= 1,
              CappedCount(tokens, MainMenuSettings::MaxComicPackTokenCount(), "UI_MainMenu_ComicPackTokenCount",
                          "UI_MainMenu_MaxComicPackTokenCount"));

    const int pending = player ? player->GetAllPendingRewardsCount() : 0;
    ShowCount(ButtonOf(rosterButton()), pending >= 1,
              LocalizationManager::LocalizeAndReplace("UI_CacheFilledNotification", "${NumRewards}",
                                                      LocalizationManager::FormatNumber(pending)));

    const GameStateData* state = GameStateData::GetInstance();
    // A pending chat message has no number to write, so the badge is switched without touching its
    // label.
    ShowCount(ButtonOf(allianceButton()), state && state->metagameMapPendingChatMessage, std::nullopt);

    // With no kind of quest on offer the badge stays as it was.
    const QuestSettings* quests = QuestManager::GetQuestSettings();
    const QuestManager* manager = QuestManager::GetInstance();
    if (!quests || !quests->AreAnyQuestTypesAvailable()) {
        return;
    }
    const int unclaimed = manager ? manager->GetUnclaimedQuestCount() : 0;
    MainMenuFeatureUnlockButton* questsBadge = ButtonOf(questsButton());
    // Rewards waiting to be claimed come first. Only when there are none can unseen timed quests
    // light the badge, and if neither holds it is hidden.
    if (unclaimed >= 1) {
        ShowCount(questsBadge, true,
                  CappedCount(unclaimed, MainMenuSettings::MaxQuestNotificationCount(),
                              "UI_MainMenu_QuestNotificationCount", "UI_MainMenu_MaxQuestNotificationCount"));
    } else if (quests->GetQuestTypeStatus(QuestType::Event) == QuestSettings::QuestTypeStatus::Available &&
               QuestManager::HasUnseenTimedQuestGroups()) {
        // A text is passed rather than nullopt, so the label is written again and does not keep
        // the count from an earlier refresh.
        ShowCount(questsBadge, true, "");
    } else {
        ShowCount(questsBadge, false, std::nullopt);
    }
}

void MainMenuNavBar::RefreshArt() {
    // Images already present, whether defaults or those added by SetStoreButtonBackgroundImage,
    // stop the defaults from being spawned. This keeps repeated refreshes from stacking copies and
    // lets custom art stay.
    if (disabled || !storeButtonBackgrounds.empty() || !storeButtonDynamicArt) {
        return;
    }
    for (const DynamicTextureSubstitutionSpec& spec : MainMenuSettings::DefaultRecruitButtonTextures()) {
        storeButtonBackgrounds.emplace_back(&spec.SpawnImage(*storeButtonDynamicArt));
    }
}

void MainMenuNavBar::OverrideStoreButtonCallback(Action callback) {
    storeButtonOverride = std::move(callback);
}

void MainMenuNavBar::SetStoreButtonBackgroundImage(const DynamicTextureSubstitutionSpec& spec) {
    if (storeButtonDynamicArt) {
        // Adds to the images already there and replaces none. To swap the art, call
        // ResetStoreButtonArt first.
        storeButtonBackgrounds.emplace_back(&spec.SpawnImageCenter(*storeButtonDynamicArt));
    }
}

void MainMenuNavBar::ResetStoreButtonArt() {
    for (const Ref<engine::Image>& image : storeButtonBackgrounds) {
        // An entry may be empty by now, so it is tested. Destroying the image's object, not just
        // dropping the reference, is what takes it off the screen.
        if (image) {
            Destroy(&image->Object());
        }
    }
    storeButtonBackgrounds.clear();
}

void MainMenuNavBar::OnStoreButtonClicked() {
    if (disabled) {
        return;
    }
    // The override takes the place of the usual transition instead of running beside it. This
    // handler tests the disabled flag itself because an override does not pass through Fire.
    if (storeButtonOverride) {
        storeButtonOverride();
    } else {
        UIManager::TriggerTransition(UITrigger::kCombinedStore);
    }
}

void MainMenuNavBar::OnSupportsButtonClicked() {
    Fire(UITrigger::kSupportManagement);
}

void MainMenuNavBar::OnRosterButtonClicked() {
    Fire(UITrigger::kComicManagement);
}

void MainMenuNavBar::OnAllianceButtonClicked() {
    Fire(UITrigger::kAllianceView);
}

void MainMenuNavBar::OnQuestsButtonClicked() {
    Fire(UITrigger::kQuests);
}

void MainMenuNavBar::Fire(std::string_view trigger) const {
    // The one gate for the other four buttons, so a disabled bar starts no transition from them.
    if (!disabled) {
        UIManager::TriggerTransition(trigger);
    }
}

}  // namespace tsr
