#pragma once

#include <vector>

#include "core/components/ossa_behaviour.h"
#include "core/events/event_dispatcher.h"
#include "core/pools/released_to_pool_handler.h"
#include "engine/base/delegate.h"
#include "screens/comics/instance_spawned.h"

namespace tsr::engine {
class Image;
}  // namespace tsr::engine

namespace tsr {

class MainMenuFeatureUnlockButton;
enum class WindowMode;
struct DynamicTextureSubstitutionSpec;

// The row of five buttons along the main menu and the chapter map: store, supports, roster, alliance and quests, each
// with its count badge and its feature lock. Each button has a portrait and a landscape slot, and the bar shows those
// of the window's present mode; a slot is made the first time that its mode shows.
class MainMenuNavBar : public OssaBehaviour, public IReleasedToPoolHandler {
public:
    enum class ButtonId {
        StorePortrait = 0,
        StoreLandscape = 1,
        SupportsPortrait = 2,
        SupportsLandscape = 3,
        RosterPortrait = 4,
        RosterLandscape = 5,
        AlliancePortrait = 6,
        AllianceLandscape = 7,
        QuestsPortrait = 8,
        QuestsLandscape = 9,
    };

    // The slot of the window's present mode: portrait, or landscape in any other.
    InstanceSpawned& storeButton();
    InstanceSpawned& supportsButton();
    InstanceSpawned& rosterButton();
    InstanceSpawned& allianceButton();
    InstanceSpawned& questsButton();
    InstanceSpawned& Slot(ButtonId id);

    // Art, badges and locks, in that order. The main menu calls it on each refresh, and the chapter map too.
    void Refresh();
    void RefreshArt();
    void RefreshVolatileData();
    void RefreshFeatureUnlocks(EventArgs arguments = {});

    // An empty action gives the store button back its own trigger.
    void OverrideStoreButtonCallback(Action callback);
    void SetStoreButtonBackgroundImage(const DynamicTextureSubstitutionSpec& spec);
    void ResetStoreButtonArt();
    void OnReleasedToPool() override;

    void OnStoreButtonClicked();
    void OnSupportsButtonClicked();
    void OnRosterButtonClicked();
    void OnAllianceButtonClicked();
    void OnQuestsButtonClicked();

    // While true the bar ignores its clicks and refreshes.
    bool disabled = false;

    const std::vector<Ref<MainMenuFeatureUnlockButton>>& Buttons() const { return buttons; }
    const std::vector<Ref<engine::Image>>& StoreButtonBackgrounds() const { return storeButtonBackgrounds; }

private:
    TSR_REFLECTED(MainMenuNavBar);

    void OnCreate() override;
    void OnDestroy() override;
    void Setup(const WindowMode& mode);
    void Fire(std::string_view trigger) const;
    // Made when it is first asked for; null when the template gives the slot no button.
    static MainMenuFeatureUnlockButton* ButtonOf(InstanceSpawned& slot);

    Action storeButtonOverride;
    std::vector<Ref<engine::Image>> storeButtonBackgrounds;
    // Every button set up so far, of either mode. It only grows, so that a lock opened while the other mode shows
    // is seen when the window turns.
    std::vector<Ref<MainMenuFeatureUnlockButton>> buttons;
    InstanceSpawned storeButtonPortrait, storeButtonLandscape;
    InstanceSpawned supportsButtonPortrait, supportsButtonLandscape;
    InstanceSpawned rosterButtonPortrait, rosterButtonLandscape;
    InstanceSpawned allianceButtonPortrait, allianceButtonLandscape;
    InstanceSpawned questsButtonPortrait, questsButtonLandscape;
    Ref<Transform> storeButtonDynamicArt;
};

}  // namespace tsr
