#pragma once

#include <string>

#include "app/ui/generic_window.h"
#include "core/ids/dynamic_texture_substitution_spec.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class CharacterBaseData;
class SimpleAnimator;
class TSRButton;
class UnlockNotification;

// The full-screen celebration of newly recruited characters, one after the other from the queue
// `GameStateData::UIUnlockNotificationIds`. Each one shown also takes a good free slot of the battle team. With the
// queue empty, continuing fires "AdvanceUnlock", and "SupportAcquire" when supports wait to be shown.
class UIUnlockNotification : public GenericWindow<UnlockNotification, UIUnlockNotification> {
public:
    static constexpr std::string_view kASFuncShowRecruitedCharacter = "ShowRecruitedCharacter";
    static constexpr std::string_view kASFuncSetCharacterTexture = "SetCharacterTexture";

    void OnLoad() override;
    void DisplayNextUnlockedChar();
    virtual void SelectedContinue();
    void SetCharacterTexture(const CharacterBaseData& character, std::string_view artPath);

private:
    TSR_REFLECTED(UIUnlockNotification);
};

// The unlock celebration's view; the costume windows derive from it.
class UnlockNotification : public UIUnlockNotification {
public:
    static constexpr std::string_view ksFxNameFront = "CharacterUnlockEffectFront";
    static constexpr std::string_view ksFxNameBack = "CharacterUnlockEffectBack";

    void ShowRecruitedCharacter(std::string_view name, std::string_view subtitle, int rarity);
    // The texts come localised.
    void ShowUnlockedCostume(std::string_view kind, std::string_view name, std::string_view subtitle, int rarity);
    void SetCharacterTexture(const DynamicTextureSubstitutionSpec& texture);
    void PlayUnlockVfx(bool isCharacter, int rarity);
    void ClickedContinue();
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(UnlockNotification);

    void StartUnlockSound();
    void PlayCharacterVfx();

    int pendingVfxRarity = 0;

    Ref<SimpleAnimator> background;
    Ref<SimpleAnimator> top;
    Ref<engine::Label> txtPrompt;
    Ref<engine::Label> txtName;
    Ref<engine::Label> txtSubtitle;
    Ref<SceneObject> mcVfxAnchorFront;
    Ref<SceneObject> mcVfxAnchorBack;
    Ref<engine::Image> bmpCharImageParent;
    Ref<TSRButton> btnContinue;
    Ref<SimpleAnimator> rarityStars;
};

}  // namespace tsr
