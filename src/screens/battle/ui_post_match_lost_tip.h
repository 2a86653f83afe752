#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/ui/window.h"

namespace tsr {

namespace engine {
class Label;
}

class SimpleAnimator;

// One tip after a lost battle, with the ways to a stronger team.
class UIPostMatchLostTip : public Window {
public:
    static constexpr char ksDoneTransition[] = "Done";
    // The picture keys of the recruitable characters, by their place in the game's list.
    static constexpr char ksAnimatedCharImageSymbolTemplate[] = "TipHelp_Char{}";

    static std::string GetShowPostMatchLostTipCondition();
    void OnLoad() override;
    // Escape continues, as the tap on Continue does; Return and Space press the button drawn selected, which the arrows
    // and Tab move.
    void OnBindingDown(std::string_view bindingName) override;
    void SetComicPackTokenCount(int64_t count);
    // Shows the chosen tip, or closes at once when there is none.
    void TipUpdated();
    void SetText(const std::string& text);
    void SetHasUpgradeableComic(bool hasComic);
    // Only the first counts. The trigger is fired once the window has animated out.
    void StartClose(const std::string& trigger);
    void AnimOutComplete();

    std::string matchLostTipIdentifier;
    std::string matchLostTip;  // A text token.
    bool hasUpgradeableComic = false;

private:
    TSR_REFLECTED(UIPostMatchLostTip);

    void OnDoneClicked() { StartClose(ksDoneTransition); }
    void OnTrainClicked() { StartClose("UpgradeManagement"); }
    void OnStoreClicked() { StartClose("CombinedStore"); }

    Ref<SimpleAnimator> top, trainButtonAnimator;
    Ref<Label> txtLost, txtTip, storeButtonLabel;
    Ref<SceneObject> comicPackTokenCount;
    // The ways to training and to the store, each shown only once its feature is open to the player.
    Ref<SceneObject> waysOn, trainButtonHolder, storeButtonHolder;
    Ref<SceneObject> trainButton, storeButton, doneButton;
    std::string closeTransition;
    bool closing = false;
};

}  // namespace tsr
