#pragma once

#include <cstdint>
#include <string>

#include "app/ui/window.h"

namespace tsr {

namespace engine {
class Label;
}

class SimpleAnimator;

// One tip after a lost battle, with the ways to a stronger team.
class UIPostMatchLostTip : public Window {
public:
    void OnLoad() override;

private:
    TSR_REFLECTED(UIPostMatchLostTip);

    void SetComicPackTokenCount(int64_t count);
    // Only the first counts. The trigger is fired once the window has animated out.
    void StartClose(const std::string& trigger);
    void AnimOutComplete();

    Ref<SimpleAnimator> thisAnimator, trainButtonAnimator;
    Ref<Label> txtTip, comicPackTokenCount;
    std::string closeTransition;
};

}  // namespace tsr
