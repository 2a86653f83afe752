#pragma once

#include <string_view>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class MetagameMapPinWarning;
class SimpleAnimator;
class TSRButton;

// The notice that a mission's pin shows before its information panel. "PinWarning" opens it and "Done" closes it;
// the map opens the panel afterwards when the player continued.
class UIMetagameMapPinWarning : public GenericWindow<MetagameMapPinWarning, UIMetagameMapPinWarning> {
public:
    void OnLoad() override;
    // The player closed the notice: the pin stays closed.
    void OnCancel();
    void GoBack();

private:
    TSR_REFLECTED(UIMetagameMapPinWarning);
};

// The view of the pin warning. Its template is "map/pin_warning".
class MetagameMapPinWarning : public UIMetagameMapPinWarning {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view binding) override;

    void SetToken(std::string_view token);
    // Empty: "Default".
    void SetFrame(std::string_view frame);
    void OnClickedContinue() { Continue(); }
    void OnClickedClose() { Close(); }
    void Continue();
    void Close();
    void AnimInComplete() {}
    void OnAnimOutComplete();

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(MetagameMapPinWarning);

    Ref<TSRButton> btnContinue, btnClose;
    Ref<SimpleAnimator> top, content;
    Ref<Label> contentLabel;
    bool allowInput = false;
};

}  // namespace tsr
