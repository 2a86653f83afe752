/*
 * Shows the progress of loading and, on a first run, offers buttons to restore an account. A press
 * on such a button only notes the wish in requestedSignIns; OnExitState passes it to the selected
 * player once the loading window is left. A second window asks for permission to track as soon as
 * its state is entered and sets the conditions that go with it.
 */
#include "screens/startup/app_game_patcher_status.h"

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/display/aspect_ratio_util.h"
#include "core/system/status_bar_manager.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "platform/platform_manager.h"
#include "platform/social/facebook_manager.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/startup/game_patcher.h"

namespace tsr {

TSR_TYPE(AppGamePatcherStatus, Window) {
    TSR_FIELD(loadingPercentText);
    TSR_FIELD(shortGameVersionTxt);
    TSR_FIELD(loadingBar);
    TSR_FIELD(authLoginButtons);
    TSR_FIELD(facebookLoginBtn);
    TSR_FIELD(appleSignInBtn);
    TSR_FIELD(emailSignInBtn);
}

TSR_TYPE(AppGameTrackingAuthorizationCheck, Window) {}

namespace {

// Nine sixteenths; the landscape limit is its inverse, 1 / 0.5625 = 1.7777778.
constexpr float kPortraitAspectLimit = 0.5625f;
constexpr float kLandscapeAspectLimit = 1.7777778f;

}  // namespace

void AppGamePatcherStatus::OnCreate() {
    Window::OnCreate();
    for (const auto& [button, type] : {std::pair{facebookLoginBtn, AuthConnectType::Facebook},
                                       {appleSignInBtn, AuthConnectType::Apple},
                                       {emailSignInBtn, AuthConnectType::Email}}) {
        // One handler serves the three buttons; the type bound here tells it which was pressed.
        button->AddListener(TSRButtonActionData<AuthConnectType>({this, &AppGamePatcherStatus::OnRequestSignIn}, type));
    }
    shortGameVersionTxt->SetText("R" + KelmUtilities::GetShortBuildVersionString());
    authLoginButtons->Object().SetActive(false);
}

void AppGamePatcherStatus::OnLoad() {
    Window::OnLoad();
    // Drops wishes left from an earlier opening, so that they do not reach the player of this one.
    requestedSignIns.clear();
    ConfigureAuthLoginButtons();
}

void AppGamePatcherStatus::ConfigureAuthLoginButtons() {
    PlatformManager* platform = PlatformManager::Inst();
    const FacebookManager* facebook = FacebookManager::Inst();
    // Asking records the first run, so it comes first.
    const bool showRestoreAccount =
        platform && platform->FirstRunAfterInstalation() && !UIManager::GetCondition(UICondition::kAfterInitialBoot);

    facebookLoginBtn->Object().SetActive(showRestoreAccount && facebook && facebook->FacebookLoginSupported());
    // A true showRestoreAccount means that platform is not null, so it can be used here without a
    // further check. The buttons differ by device: on a first run outside iOS, Email shows, Apple
    // does not, and Facebook depends on its own support check.
    appleSignInBtn->Object().SetActive(showRestoreAccount && PlatformManager::GetPlatform() == InternalPlatform::IOS &&
                                       platform->IsSignInSupported());
    emailSignInBtn->Object().SetActive(showRestoreAccount);
    authLoginButtons->Object().SetActive(showRestoreAccount);
}

void AppGamePatcherStatus::OnRequestSignIn(AuthConnectType type) {
    DismissAuthLoginButtons();
    // Being a set, it holds a repeated press once.
    requestedSignIns.insert(type);
}

void AppGamePatcherStatus::DismissAuthLoginButtons() {
    authLoginButtons->GotoAndPlayByLabel("Waiting");
    facebookLoginBtn->Object().SetActive(false);
    appleSignInBtn->Object().SetActive(false);
}

void AppGamePatcherStatus::Update() {
    const float progress = GamePatcher::GetLoadingProgress();
    // Progress runs as a fraction, 1 giving "100%". Halves round to the even number: 0.125 gives
    // 12.5 and shows "12%", while 0.375 gives 37.5 and shows "38%".
    loadingPercentText->SetText(fmt::format("{}%", RoundHalfEvenToInt(progress * 100)));
    loadingBar->SetFillAmount(progress);
}

void AppGamePatcherStatus::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnExitState(previous, next, bIsInNextState);
    // Takes the wishes out while reading them, so a later exit does not apply them twice. Without
    // a selected player they are dropped.
    for (const AuthConnectType type : std::exchange(requestedSignIns, {})) {
        if (const std::shared_ptr<PlayerData> player = PlayerDataLoader::Inst()->selectedPlayerData) {
            player->SetShouldTryLoginToAuthUICondition(type, true);
        }
    }
    StatusBarManager::DisplayNavigationBar(
        AspectRatioUtil::IsAspectRatioShowingTopOfScreen(kPortraitAspectLimit, kLandscapeAspectLimit));
}

void AppGameTrackingAuthorizationCheck::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
    PlatformManager::Inst()->RequestTrackingAuthorization();
    // Both conditions are set right after the request, without looking at the player's answer:
    // they say that the question was put, not how it ended.
    UIManager::SetCondition(UICondition::kAgeVerificationCheckRequired, true);
    UIManager::SetCondition(UICondition::kTrackingAuthorizationCheckInitiated, true);
}

}  // namespace tsr
