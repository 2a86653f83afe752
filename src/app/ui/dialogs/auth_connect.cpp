#include "app/ui/dialogs/auth_connect.h"

#include <utility>

#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "content/ui_requests.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "platform/platform_manager.h"
#include "platform/sdk/identifiers.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/player_reports.h"
#include "save/player_server.h"
#include "save/player_tutorial.h"

namespace tsr {

TSR_TYPE(UIAuthConnect, Window) {}

namespace {

// The connecting window stands this long before a decision shows, and before its cancel button does.
constexpr float kDecisionDelaySeconds = 1.0f;
constexpr float kCancelButtonDelaySeconds = 5.0f;

GameStateData* LinkGameState() {
    return GameStateData::Inst();
}

PlayerDataLoader* LinkPlayerLoader() {
    return PlayerDataLoader::GetInstance();
}

std::string ConnectingToken(AuthConnectType type) {
    switch (type) {
        case AuthConnectType::Facebook: return "UI_FacebookConnect_Connecting";
        case AuthConnectType::Google: return "UI_GoogleConnect_Connecting";
        case AuthConnectType::Apple: return "UI_AppleConnect_Connecting";
        case AuthConnectType::Email: return "UI_EmailConnect_Connecting";
        default: return {};
    }
}

}  // namespace

AuthConnectType UIAuthConnect::Type() const {
    const GameStateData* state = LinkGameState();
    return state ? state->authConnectType.value_or(AuthConnectType::None) : AuthConnectType::None;
}

void UIAuthConnect::ResetFlow() {
    pendingUpdateCancelButtonState = desiredCancelButtonState = false;
    displayTimeSeconds = 0;
    checkedForSignInConfirmation = false;
    pendingBegin = true;
    currentStatus = AuthConnectStatus::PendingLogin;
    authorizationStarted = ready = false;
    promptedConfirmLoad = promptedConfirmAuth = false;
    failureHandled = false;
}

void UIAuthConnect::OnLoad() {
    Window::OnLoad();
    // A window kept from an earlier link would otherwise carry that link's decisions into this one.
    ResetFlow();
    Log::Info("UIAuth connect load called");
    ResetPromptGameStateCondition();
    SetShouldTryToLoginUICondition(false);
    LinkGameState()->authConnectLoginConfirmation = false;
    ui_requests::SetCondition(UICondition::kAuthNeedsPlayerInput, false);
    PlayerTutorial::Get().UnlockInputAll();
    const std::string token = ConnectingToken(Type());
    ShowConnectingText(token.empty() ? std::string() : LocalizationManager::Localize(token));
}

void UIAuthConnect::Update() {
    // A flow that has ended in its failure asks nothing more: the machine has moved on to the failure's dialog.
    if (failureHandled) {
        return;
    }
    GameStateData* state = LinkGameState();
    displayTimeSeconds += Clock::DeltaTime();
    if (state && state->authConnectLoginConfirmation) {
        state->authConnectLoginConfirmation = false;
        ready = true;
    }
    if (pendingUpdateCancelButtonState &&
        (!desiredCancelButtonState || displayTimeSeconds >= kCancelButtonDelaySeconds)) {
        pendingUpdateCancelButtonState = false;
        ShowCancelButton(desiredCancelButtonState);
    }
    if (!checkedForSignInConfirmation) {
        const PlayerDataLoader* loader = LinkPlayerLoader();
        if (!loader || !loader->selectedPlayerData || !state) {
            return;
        }
        checkedForSignInConfirmation = true;
        const LocalPlayerData* local = loader->localPlayerData.get();
        if (local && local->LookupAuthentication(Type())) {
            ready = true;
        } else if (Type() == AuthConnectType::Facebook) {
            ui_requests::TriggerTransition("RequestConfirmation");
        } else {
            ready = true;
        }
        return;
    }
    if (!ready) {
        return;
    }
    if (pendingBegin) {
        BeginLogin();
        return;
    }
    if (IsAuthConnectStatusSet() && currentStatus != AuthConnectStatus::Failure) {
        const AuthConnectStatus status = GetAuthConnectStatus();
        ResetAuthConnectStatus();
        if (!(status == AuthConnectStatus::LoginComplete && authorizationStarted)) {
            currentStatus = status;
        }
    }
    const bool decisionDue = displayTimeSeconds >= kDecisionDelaySeconds;
    switch (currentStatus) {
        case AuthConnectStatus::PendingLogin:
        case AuthConnectStatus::PendingAuthorization:
        case AuthConnectStatus::PendingSync: break;
        case AuthConnectStatus::LoginComplete: BeginAuthorization(); break;
        case AuthConnectStatus::RestartLogin:
            currentStatus = AuthConnectStatus::PendingLogin;
            pendingBegin = true;
            authorizationStarted = false;
            break;
        case AuthConnectStatus::ConfirmLoad:
            if (decisionDue && !promptedConfirmLoad) {
                promptedConfirmLoad = true;
                ui_requests::TriggerTransition("ConfirmLoad");
            }
            break;
        case AuthConnectStatus::ConfirmAuth:
            if (decisionDue && !promptedConfirmAuth) {
                promptedConfirmAuth = true;
                ui_requests::TriggerTransition("ConfirmAuth");
            }
            break;
        case AuthConnectStatus::Success:
            // Until the state machine has closed the window.
            if (decisionDue) {
                ui_requests::TriggerTransition("Success");
            }
            break;
        default:
            // A failure is reported, and its dialog opened, once.
            if (decisionDue) {
                state->authConnectLoginConfirmation = false;
                HandleFailureCase(true);
            }
            break;
    }
}

void UIAuthConnect::BeginLogin() {
    pendingBegin = false;
    ResetAuthConnectStatus();
    if (IsLoggedIn()) {
        BeginAuthorization();
        return;
    }
    currentStatus = AuthConnectStatus::PendingLogin;
    switch (Type()) {
        case AuthConnectType::Google:
        case AuthConnectType::Apple:
            if (PlatformManager* platform = PlatformManager::Inst()) {
                platform->SignIn(sdk::SignInOptions::TrySilent | sdk::SignInOptions::AllowGuests);
            }
            break;
        case AuthConnectType::Email: ui_requests::TriggerTransition("ConfirmEmail"); break;
        case AuthConnectType::Facebook:
            if (FacebookManager* facebook = FacebookManager::Inst()) {
                facebook->Login({"public_profile", "user_friends"});
            }
            break;
        default: Log::Error("{}", UIAuthConnectUnsetMessage); break;
    }
    SetCancelButtonVisibility(true);
}

void UIAuthConnect::BeginAuthorization() {
    SetCancelButtonVisibility(false);
    ResetAuthConnectStatus();
    if (IsLoggedIn()) {
        authorizationStarted = true;
        currentStatus = AuthConnectStatus::PendingAuthorization;
        if (PlayerServer* client = PlayerServer::FindServer()) {
            client->AuthorizeSignIn(Type(), false, false);
        }
    } else {
        currentStatus = AuthConnectStatus::Failure;
    }
}

bool UIAuthConnect::IsLoggedIn() const {
    switch (Type()) {
        case AuthConnectType::Google:
        case AuthConnectType::Apple: {
            const PlatformManager* platform = PlatformManager::Inst();
            return platform && platform->IsSignedIn();
        }
        case AuthConnectType::Email: {
            const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
            return player && player->HasEmailLogin() && !LinkGameState()->awsCognitoAuthId.empty();
        }
        case AuthConnectType::Facebook: {
            const FacebookManager* facebook = FacebookManager::Inst();
            return facebook && facebook->IsLoggedIn();
        }
        default: Log::Error("{}", UIAuthConnectUnsetMessage); return false;
    }
}

void UIAuthConnect::Cancel() {
    switch (Type()) {
        case AuthConnectType::Facebook:
            if (FacebookManager* facebook = FacebookManager::Inst()) {
                facebook->CloseSession();
            }
            break;
        case AuthConnectType::Google:
        case AuthConnectType::Apple:
            if (PlatformManager* platform = PlatformManager::Inst()) {
                platform->SignOut();
            }
            break;
        default: break;
    }
    HandleFailureCase(false);
}

void UIAuthConnect::SetCancelButtonVisibility(bool bVisible) {
    desiredCancelButtonState = bVisible;
    pendingUpdateCancelButtonState = true;
}

void UIAuthConnect::HandleFailureCase(bool bServerFailure) {
    // Reported once: a second cancel finds the failure's dialog open already.
    if (std::exchange(failureHandled, true)) {
        return;
    }
    RecordAnalyticsFlowEnd(false, false, GetEntryType(), bServerFailure);
    ui_requests::TriggerTransition("Failure");
}

void UIAuthConnect::SetShouldTryToLoginUICondition(bool bTry) {
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        player->SetShouldTryLoginToAuthUICondition(Type(), bTry);
    }
}

void UIAuthConnect::SetAuthConnectStatus(AuthConnectStatus status) {
    LinkGameState()->authConnectStatus = status;
}

bool UIAuthConnect::IsAuthConnectStatusSet() {
    const GameStateData* state = LinkGameState();
    return state && state->authConnectStatus.has_value() && state->authConnectType.has_value();
}

AuthConnectStatus UIAuthConnect::GetAuthConnectStatus() {
    return LinkGameState()->authConnectStatus.value_or(AuthConnectStatus::PendingLogin);
}

void UIAuthConnect::ResetAuthConnectStatus() {
    if (GameStateData* state = LinkGameState()) {
        state->authConnectStatus.reset();
    }
}

void UIAuthConnect::SetAuthConnectComplete(AuthConnectType type, bool complete, bool loadingRemoteSave) {
    authConnectComplete = complete;
    PlayerDataLoader* loader = LinkPlayerLoader();
    LocalPlayerData* local = loader ? loader->localPlayerData.get() : nullptr;
    if (!local || !local->IsLoaded()) {
        return;
    }
    if (complete && !local->LookupAuthentication(type)) {
        local->ResetAuthentication();
        local->AllowAuthentication(type);
        if (!local->IsSaving()) {
            local->SaveToSaveGame();
        }
        RecordAnalyticsFlowEnd(true, loadingRemoteSave, GetEntryType(), false);
    }
    if (GameStateData* state = LinkGameState()) {
        state->ResetEmailAuthValues();
    }
}

void UIAuthConnect::ResetPromptGameStateCondition() {
    LinkGameState()->shouldPromptAuthLogin = false;
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        player->SetPromptedAuthConnect();
    }
}

AuthFlowEntryType UIAuthConnect::GetEntryType() {
    const GameStateData* state = LinkGameState();
    return state ? state->authConnectEntryType : AuthFlowEntryType::Unknown;
}

void UIAuthConnect::RecordAnalyticsFlowStart(AuthFlowEntryType entryType) {
    PlayerReports::Get().OnAuthFlowStart(LinkGameState()->authConnectType.value_or(AuthConnectType::None), entryType);
}

void UIAuthConnect::RecordAnalyticsFlowEnd(bool bLoggedIn, bool bRecoveringSave, AuthFlowEntryType eEntryType,
                                           bool bServerError) {
    PlayerReports::Get().OnAuthFlowEnd(LinkGameState()->authConnectType.value_or(AuthConnectType::None), bLoggedIn,
                                       bRecoveringSave, eEntryType, bServerError);
}

}  // namespace tsr
