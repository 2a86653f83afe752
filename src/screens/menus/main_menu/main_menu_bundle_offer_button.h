#pragma once

#include <string>

#include "core/components/ossa_behaviour.h"
#include "core/events/event_dispatcher.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class CombinedStoreBundleOfferData;
class SimpleAnimator;
class TSRButton;

// The main menu's tile for one store bundle: its title or featured hero, its art, and how long it lasts or when it
// comes. A click opens the combined store on that bundle.
class MainMenuBundleOfferButton : public OssaBehaviour {
public:
    void Show(const CombinedStoreBundleOfferData& offer);
    void Hide();
    void RefreshTimers(EventArgs args = {});
    void OnGoToStoreClicked();

    const std::string& CurrentOfferId() const { return currentOfferId; }

private:
    TSR_REFLECTED(MainMenuBundleOfferButton);

    void OnCreate() override;
    void OnDestroy() override;

    std::string currentOfferId;
    Ref<TSRButton> btnGoToStore;
    // The title and the subtitle each sit in a parent that shows and hides with them.
    Ref<engine::Label> txtTitleOrName;
    Ref<engine::Label> txtSubtitle;
    Ref<SimpleAnimator> rarity;  // Its frame is the rarity.
    Ref<engine::Image> image;
    DateTime startTime;
    DateTime endTime;
    Ref<SceneObject> comingSoon;
    Ref<engine::Label> txtTimer;  // Inside a parent that shows with it.
};

}  // namespace tsr
