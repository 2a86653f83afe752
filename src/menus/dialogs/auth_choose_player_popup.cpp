/*
 * Runs a two-step question about which of two saves to keep, in a single popup that eases out and
 * in again between the steps. The buttons only set flags and start the closing clip;
 * AnimOutComplete reads the flags when the clip reports back, and either shows the second step or
 * hands the outcome to the subclass. The subclass takes the names from the shared game state when
 * it loads, and passes the answer to the save loader before it moves the interface on.
 */
#include "menus/dialogs/auth_choose_player_popup.h"

#include "app/common/kelm_constants.h"
#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_names.h"
#include "assets/audio/audio_manager.h"
#include "battle/characters/progress/remote_player_data.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

TSR_TYPE(AuthChoosePlayerPopup, Window) {
    TSR_FIELD(title);
    TSR_FIELD(desc);
    TSR_FIELD(playerName);
    TSR_FIELD(allianceName);
    TSR_FIELD(btnConfirm);
    TSR_FIELD(btnConfirmLabel);
    TSR_FIELD(btnCancel);
    TSR_FIELD(btnCancelLabel);
    TSR_FIELD(btnClose);
    // OnEnable and the button handlers refer to the clips by these two names, so a renamed clip
    // must change in all of them.
    TSR_FIELD(top).Clips("AnimIn AnimOut");
}

TSR_TYPE(UIAuthConnectConfirmLoad, AuthChoosePlayerPopup) {}

namespace {

constexpr float kAnimEventAt = 0.9f;
// The state of the reload that follows taking another account's save.
constexpr char kAwakePlayerDataLoad[] = "AwakePlayerDataLoad";

// Without an audio manager the popup works on in silence.
void PlaySound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

std::string ChooseTitle(std::string_view authMethod) {
    if (authMethod == AuthChoosePlayerPopup::authMethodFacebook) {
        return "UI_AuthChoosePlayer_Choose_TitleFacebook";
    }
    if (authMethod == AuthChoosePlayerPopup::authMethodGoogle) {
        return "UI_AuthChoosePlayer_Choose_TitleGoogle";
    }
    if (authMethod == AuthChoosePlayerPopup::authMethodEmail) {
        return "UI_AuthChoosePlayer_Choose_TitleEmail";
    }
    // No sign-in: the server offers its copy while the game loads.
    if (authMethod.empty()) {
        return "UI_AuthChoosePlayer_Choose_TitleServer";
    }
    // An unknown method gives no token, and UpdateForChooseState then leaves the title as it
    // stands.
    return {};
}

}  // namespace

void AuthChoosePlayerPopup::OnCreate() {
    Window::OnCreate();
    btnConfirm->AddListener(Action(this, &AuthChoosePlayerPopup::OnConfirmClicked));
    btnCancel->AddListener(Action(this, &AuthChoosePlayerPopup::OnCancelClicked));
    // Closing the popup is an answer too: it counts as cancelling, so the device's save stays.
    btnClose->AddListener(Action(this, &AuthChoosePlayerPopup::OnCancelClicked));
    // ShowPlayer passes the names on without escaping them, so it depends on these two settings.
    playerName->SetRichText(false);
    allianceName->SetRichText(false);
}

// Not at creation: the animator forgets its callbacks each time that a pooled popup closes.
void AuthChoosePlayerPopup::OnEnable() {
    const SimpleAnimator::EventCallback in{this, &AuthChoosePlayerPopup::AnimInComplete};
    const SimpleAnimator::EventCallback out{this, &AuthChoosePlayerPopup::AnimOutComplete};
    // Removed before they are added, so that enabling the popup twice cannot register them twice.
    // A second AnimOutComplete after the first confirmation would find the replace step under way
    // with loadRemoteSave still false, and would cancel.
    top->RemoveEventListener("AnimIn", in);
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimIn", in, kAnimEventAt);
    top->AddAnimationEvent("AnimOut", out, kAnimEventAt);
}

// Only stores copies of the values; nothing on screen changes until Refresh or the next step draws
// them.
void AuthChoosePlayerPopup::SetInfo(std::string_view sAuthMethod, std::string_view sLocalName,
                                    std::string_view sLocalAllianceName, int iLocalNumComics,
                                    std::string_view sRemoteName, std::string_view sRemoteAllianceName,
                                    int iRemoteNumComics) {
    m_sAuthMethod = sAuthMethod;
    localPlayerName = sLocalName;
    localAllianceName = sLocalAllianceName;
    localNumComics = static_cast<float>(iLocalNumComics);
    remotePlayerName = sRemoteName;
    remoteAllianceName = sRemoteAllianceName;
    remoteNumComics = static_cast<float>(iRemoteNumComics);
}

void AuthChoosePlayerPopup::OnLoad() {
    Window::OnLoad();
    // A pooled popup comes back with the flags of its last use. Left set, `inReplaceState` would
    // skip the first question and `cancelled` would turn any answer into a refusal.
    inReplaceState = loadRemoteSave = cancelled = false;
    UpdateForChooseState();
    PlaySound(UIAudioData::SpecialType::Open);
}

void AuthChoosePlayerPopup::Refresh() {
    // Draws from the stored values without touching the flags, so it can be called at either step.
    inReplaceState ? UpdateForReplaceState() : UpdateForChooseState();
}

void AuthChoosePlayerPopup::UpdateForChooseState() {
    if (const std::string token = ChooseTitle(m_sAuthMethod); !token.empty()) {
        title->SetText(LocalizationManager::Localize(token));
    }
    desc->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Choose_Body"));
    btnConfirmLabel->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Choose_ButtonYes"));
    btnCancelLabel->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Choose_ButtonCancel"));
    ShowPlayer(remotePlayerName, remoteAllianceName, remotePlayerLevel, remoteXPTowardNextLevel,
               remoteRequiredXPForNextLevel, remoteAtMaxLevel);
}

void AuthChoosePlayerPopup::UpdateForReplaceState() {
    title->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Replace_Title"));
    // Without a name the sentence would have a hole in it, so another text is used that has no
    // place for one.
    desc->SetText(remotePlayerName.empty()
                      ? LocalizationManager::Localize("UI_AuthChoosePlayer_Replace_Body_No_Name")
                      : LocalizationManager::LocalizeAndReplace("UI_AuthChoosePlayer_Replace_Body", "${PLAYER_NAME}",
                                                                remotePlayerName));
    btnConfirmLabel->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Replace_ButtonReplace"));
    btnCancelLabel->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Replace_ButtonCancel"));
    ShowPlayer(localPlayerName, localAllianceName, localPlayerLevel, localXPTowardNextLevel,
               localRequiredXPForNextLevel, localAtMaxLevel);
}

// A name from a server is shown as it is, never as markup.
void AuthChoosePlayerPopup::ShowPlayer(std::string_view name, std::string_view alliance, std::string_view /*level*/,
                                       int /*xpToward*/, int /*xpRequired*/, bool /*atMaxLevel*/) {
    // An empty name means that the player has not chosen one yet, and a localized phrase stands in
    // for it.
    const std::string shown =
        name.empty() ? LocalizationManager::Localize("UI_AuthChoosePlayer_PlayerNameNotChosen") : std::string(name);
    playerName->SetText(
        LocalizationManager::LocalizeAndReplace("UI_AuthChoosePlayer_PlayerNameFormat", "${PLAYER_NAME}", shown));
    allianceName->SetText(alliance);
}

void AuthChoosePlayerPopup::OnConfirmClicked() {
    // The first confirmation leaves loadRemoteSave false. `inReplaceState` changes only when the
    // clip reports back, so a quick double press in the first step does not count as the second
    // confirmation.
    if (inReplaceState) {
        loadRemoteSave = true;
    }
    top->GotoAndPlayByLabel("AnimOut");
}

void AuthChoosePlayerPopup::OnCancelClicked() {
    loadRemoteSave = false;
    // Stays set until the next OnLoad, so a cancel pressed while the popup eases out overrides an
    // earlier confirmation, and a later confirmation cannot undo it.
    cancelled = true;
    top->GotoAndPlayByLabel("AnimOut");
}

void AuthChoosePlayerPopup::OnBindingDown(std::string_view bindingName) {
    Window::OnBindingDown(bindingName);
    // The bindings go through the same handlers as the buttons, so both ways of answering obey the
    // same flags.
    if (bindingName == InputBinding::kCancel) {
        PlaySound(UIAudioData::SpecialType::Back);
        OnCancelClicked();
    } else if (bindingName == InputBinding::kAction) {
        OnConfirmClicked();
    }
}

void AuthChoosePlayerPopup::AnimOutComplete() {
    // First confirmation: the same popup is filled with the device's save and eased in again for
    // the second question.
    if (!cancelled && !inReplaceState) {
        inReplaceState = true;
        UpdateForReplaceState();
        top->GotoAndPlayByLabel("AnimIn");
    } else if (!cancelled && loadRemoteSave) {
        OnLoadRemoteSave();
    } else {
        OnCancel();
    }
}

void UIAuthConnectConfirmLoad::OnLoad() {
    // Comes first because it resets the flags and draws the first step, still with the values of
    // an earlier use.
    AuthChoosePlayerPopup::OnLoad();
    UIManager::SetCondition(UICondition::kAuthNeedsPlayerInput, false);
    GameStateData* state = GameStateData::Inst();
    PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    // While loading, the device's save in question is not the one in use yet.
    const PlayerData* local =
        loader ? (loader->GetLocalCopyInQuestion() ? loader->GetLocalCopyInQuestion() : loader->GetPlayerData())
               : nullptr;
    // If any of these is absent, the popup stays as the base class drew it.
    if (state && local && state->authRemotePlayerData) {
        const RemotePlayerData& remote = *state->authRemotePlayerData;
        // The device's alliance name comes from the network client, not from the save, and is
        // empty when there is no client or no alliance.
        const GameClient* client = GameClient::GetInstance();
        const std::string alliance = client ? client->GetCurrentAllianceName().value_or("") : "";
        // A save from the server while loading comes from no sign-in.
        const std::string authMethod = loader->GetLocalCopyInQuestion() ? "" : m_sAuthMethod;
        SetInfo(authMethod, local->GetName(), alliance, 0, remote.name, remote.allianceName,
                static_cast<int>(remote.roster.size()));
        // The base class drew the step before these names were known, so it is drawn again.
        Refresh();
    }
    if (state) {
        // Done after SetInfo has copied the names, as `remote` refers into this value. Clearing it
        // keeps a later opening from showing an old offer.
        state->authRemotePlayerData.reset();
    }
}

void UIAuthConnectConfirmLoad::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    AuthChoosePlayerPopup::OnExitState(previous, next, bIsInNextState);
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Only leaving for the reload asks for the soft reboot, and only when the loaded save has not
    // finished the old FTUE; `next` may be null.
    if (next && next->GetStateIdentifier() == kAwakePlayerDataLoad && player && !player->IsOldFTUEFinished()) {
        UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
    }
}

void UIAuthConnectConfirmLoad::OnLoadRemoteSaveSelected() {
    if (PlayerDataLoader* loader = PlayerDataLoader::GetInstance()) {
        // The loader hears the choice before the transition, so that it is settled when the next
        // state begins.
        loader->OnCloudCopyChosen(true);
    }
    UIManager::TriggerTransition(UITrigger::kLoad);
}

void UIAuthConnectConfirmLoad::OnCancelSelected() {
    if (GameStateData* state = GameStateData::Inst()) {
        // The values of the email sign-in are dropped with the refusal, so that a later attempt
        // does not start from them.
        state->ResetEmailAuthValues();
    }
    if (PlayerDataLoader* loader = PlayerDataLoader::GetInstance()) {
        loader->OnCloudCopyChosen(false);
    }
    UIManager::TriggerTransition(UITrigger::kDone);
}

}  // namespace tsr
