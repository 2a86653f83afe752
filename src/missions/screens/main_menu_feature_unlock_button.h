#pragma once

#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "triggers/kelm_feature.h"

namespace tsr {

class TSRButton;

// A menu button or tile that a feature gates: while locked it shows its locked look, and a click shows the feature's
// locked message instead of acting.
class MainMenuFeatureUnlockButton : public OssaBehaviour {
public:
    void Init(Action clickCallback, std::vector<KelmFeature> features);
    void RefreshFeatureUnlock();

    Ref<TSRButton> button;
    Ref<TSRButton> buttonLocked;
    bool unlocked = false;

private:
    TSR_REFLECTED(MainMenuFeatureUnlockButton);
};

}  // namespace tsr
