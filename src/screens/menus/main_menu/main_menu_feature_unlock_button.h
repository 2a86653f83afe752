#pragma once

#include <string>
#include <vector>

#include "content/records/kelm_feature.h"
#include "core/components/ossa_behaviour.h"
#include "core/ids/file_path.h"
#include "engine/base/delegate.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// How a feature-gated button looks for one feature.
struct MainMenuFeatureUnlockButtonData {
    KelmFeature feature = KelmFeature::MilestoneQuests;
    SpriteReference unlockIcon;
    SpriteReference backgroundFrame;
    SpriteReference backgroundFrameHighlight;
    std::string localizeID;
};

// A menu button or tile that a feature gates: while locked it shows its locked look, and a click shows the feature's
// locked message instead of acting.
class MainMenuFeatureUnlockButton : public OssaBehaviour {
public:
    // Unlocked when any of the features is, or when there are none.
    void Init(Action clickCallback, std::vector<KelmFeature> features);
    void RefreshFeatureUnlock();
    bool IsUnlocked() const { return unlocked; }
    void OnClick();

    Ref<TSRButton> button;
    Ref<TSRButton> buttonLocked;
    bool unlocked = false;
    // The count badge, which its owner fills.
    Ref<engine::Label> rewarCount;
    Ref<SceneObject> tokenCount;

private:
    TSR_REFLECTED(MainMenuFeatureUnlockButton);

    void OnCreate() override;
    void ApplySetupData();

    std::vector<KelmFeature> featuresThatCanUnlock;
    Ref<SimpleAnimator> container;
    Ref<engine::Label> txtHeader;
    Ref<engine::Label> txtBody;
    Action clickCallback;
    Ref<engine::Image> icon;
    Ref<engine::Image> bgFrame;
    Ref<engine::Image> bgFrameHighlight;
    Ref<engine::Label> featureName;
    Ref<engine::Label> featureNameShadow;
    Ref<SimpleAnimator> iconResizer;
    std::string lockedHeader;
    std::string lockedBody;
    std::vector<MainMenuFeatureUnlockButtonData> buttonsSetupData;
};

}  // namespace tsr
