#pragma once

#include "app/ui/window.h"
#include "core/values/internal_platform.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

// The credits: one scrolling text of the lines that the global settings list. The options screen opens it with
// "Credits", and it leaves with "Back". The text is made again at each showing, so a new language shows.
class Credits : public Window {
public:
    void OnBindingDown(std::string_view bindingName) override;

    void LoadEntries();
    void ClearContent();
    void UpdatePage();
    void NotifyAllInfoInitialized();
    // A controller-driven game has no back button.
    void SetUIPlatform(InternalPlatform platform, bool controllerDriven);
    // Fires "Back".
    void BackClicked();
    void GoToNewScreen() {}
    bool InfoInitialized() const { return m_bInfoInitialized; }

    Ref<SceneObject> m_mcLoadingScreen;
    Ref<SceneObject> m_mcCreditsTop;
    Ref<SceneObject> m_btnBack;
    Ref<engine::Label> txtLabel;
    Ref<engine::Label> txtLabelShadow;

protected:
    void OnEnable() override;

private:
    TSR_REFLECTED(Credits);

    // Lets the label measure its new text.
    Routine Relayout();

    bool m_bControllerDriven = false;
    bool m_bInfoInitialized = false;
};

}  // namespace tsr
