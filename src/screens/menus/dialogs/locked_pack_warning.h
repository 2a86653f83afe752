#pragma once

#include <string>
#include <string_view>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class BoxGachaLockedWarning;
class SimpleAnimator;
class TSRButton;

// Says why a store offer cannot be opened yet. A store screen writes `boxGachaLockedDescription` (a token) and
// `boxGachaImagePath` and fires "LockedWarning"; the popup clears both when it goes back to its pool.
class UIBoxGachaLockedWarning : public GenericWindow<BoxGachaLockedWarning, UIBoxGachaLockedWarning> {
public:
    // The name under which the offer's picture is registered with the UI manager.
    static constexpr char kTextureReplacementName[] = "BoxGachaLockedWarning";

    void OnLoad() override;
    void OnReleasedToPool() override;
    // Fires "Done".
    void GoBack();

private:
    TSR_REFLECTED(UIBoxGachaLockedWarning);
};

// The popup's view: the description, and the picture when there is one.
class BoxGachaLockedWarning : public UIBoxGachaLockedWarning {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // An empty `textureReplacementName` shows no picture.
    void Initialize(std::string_view descriptionToken, std::string_view textureReplacementName);
    // An empty label is "Default".
    void SetFrame(std::string_view label);
    // An empty token shows the vaults' general reason.
    void SetToken(std::string_view token);
    // Only while input is allowed: it eases out, and then the popup is done.
    void Close();

    Ref<TSRButton> btnClose;
    Ref<TSRButton> btnBG;
    Ref<SimpleAnimator> top;
    // "Default" or "Image".
    Ref<SimpleAnimator> content;
    Ref<engine::Image> bmpImage;
    Ref<engine::Label> contentLabel;
    bool allowInput = false;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    TSR_REFLECTED(BoxGachaLockedWarning);

    void OnAnimOutComplete();
};

}  // namespace tsr
