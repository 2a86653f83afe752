/*
 * Builds the credits as one text and shows it in a single label. Each enabling runs the whole
 * chain in one go: the loading screen goes on, the old text is cleared, the new text is built from
 * the localized keys, and the loading screen goes off. A routine then lays the label out once more
 * after two frame ends. The back button and the cancel binding both leave through the same
 * transition.
 */
#include "screens/menus/dialogs/credits.h"

#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/holders/presentation_holders.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(Credits, Window) {
    TSR_FIELDS(m_mcLoadingScreen, m_mcCreditsTop, m_btnBack, txtLabel, txtLabelShadow);
    TSR_METHOD(BackClicked);
}

void Credits::OnEnable() {
    Window::OnEnable();
    LoadEntries();
}

void Credits::LoadEntries() {
    m_mcLoadingScreen->SetActive(true);
    ClearContent();
    NotifyAllInfoInitialized();
    m_mcLoadingScreen->SetActive(false);
}

void Credits::ClearContent() {
    m_bInfoInitialized = false;
    txtLabel->SetText({});
}

void Credits::NotifyAllInfoInitialized() {
    m_bInfoInitialized = true;
    UpdatePage();
}

void Credits::UpdatePage() {
    std::string text;
    // Without credits data the text stays empty and the page still opens. Each key adds its own
    // line with a newline after it, the last one included.
    if (const CreditsData* credits = GlobalCacheManager::Data().credits) {
        for (const std::string& token : credits->LocKeys) {
            text += LocalizationManager::Localize(token);
            text += '\n';
        }
    }
    txtLabel->SetText(text);
    txtLabelShadow->Object().SetActive(false);
    // Measured now, so that the scroll knows its length at once, and again once the frame has placed the list.
    CanvasSystem::RebuildLayout(txtLabel->GetTransform());
    StartRoutine(Relayout());
}

Routine Credits::Relayout() {
    co_await EndOfFrame();
    co_await EndOfFrame();
    // The label is tested again because it may have gone away while the routine was waiting.
    if (txtLabel) {
        CanvasSystem::RebuildLayout(txtLabel->GetTransform());
    }
}

void Credits::SetUIPlatform(InternalPlatform /*platform*/, bool controllerDriven) {
    m_bControllerDriven = controllerDriven;
    m_btnBack->SetActive(!m_bControllerDriven);
}

void Credits::BackClicked() {
    UIManager::TriggerTransition(UITrigger::kBack);
}

void Credits::OnBindingDown(std::string_view bindingName) {
    // Other bindings are ignored. The back sound is played here because BackClicked itself makes
    // none, and a missing audio manager only costs the sound.
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        BackClicked();
    }
}

}  // namespace tsr
