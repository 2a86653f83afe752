/*
 * Draws the account and link rows of the options screen and acts on their taps. BindAccountRows
 * ties buttons to OptionsView handlers, which turn away taps that come at a bad moment, mark a
 * connection as under way and pass the work to UIOptions methods. Those either report an existing
 * connection straight back to the view or store the wanted service in GameStateData and move to
 * the AuthConnect screen. RefreshAuthenticationUI closes the loop: it reads the save, the platform
 * session, the Facebook session and the game client afresh and pushes the result into the view's
 * Set...State methods. The rows are drawn from that state, so selectedContentData must be set
 * before they are touched.
 */
#include <type_traits>

#include <fmt/format.h>

#include "app/game_app.h"
#include "app/settings/application_settings.h"
#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/records/kelm_feature.h"
#include "content/shared_keys.h"
#include "core/controls/tsr_button.h"
#include "core/system/system_util.h"
#include "core/text/utility_string.h"
#include "engine/base/log.h"
#include "engine/crypto/digest.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/label.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "platform/sdk/identifiers.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/menus/options/options.h"
#include "services/achievement_manager.h"
#include "triggers/ftue_settings_manager.h"

// The options' account rows and links.
namespace tsr {

namespace {

// How much of an e-mail address the rows show.
constexpr int kEmailNameVisible = 2;
constexpr int kEmailDomainVisible = 2;
constexpr char kEmailMask = '*';
constexpr int kEmailMaxMask = 6;
// The device identifier is cut to its end when it is longer than this.
constexpr size_t kDeviceIdMaxLength = 30;
constexpr size_t kDeviceIdTailStart = 24;

// A null node is skipped, so callers can pass controls that a layout does not have. A SceneObject
// is switched directly, while a component such as a button is switched through the object it sits
// on; if constexpr compiles just the branch that fits T.
template <class T>
void Show(const Ref<T>& node, bool active) {
    if (!node) {
        return;
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
        node->SetActive(active);
    } else {
        node->Object().SetActive(active);
    }
}

// Null while there is no loader or no local data, so callers test the result before use.
LocalPlayerData* Local() {
    PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? loader->localPlayerData.get() : nullptr;
}

// Tells whether the local save records the service, which says nothing about a live session.
// Callers that need a working link combine it with SignedIn or FacebookLoggedIn. Without local
// data the answer is false.
bool Lists(AuthConnectType type) {
    const LocalPlayerData* local = Local();
    return local && local->LookupAuthentication(type);
}

// One platform session stands for both Google and Apple; which of the two it counts for is decided
// by Lists.
bool SignedIn() {
    const PlatformManager* platform = PlatformManager::Inst();
    return platform && platform->IsSignedIn();
}

bool FacebookLoggedIn() {
    const FacebookManager* facebook = FacebookManager::Inst();
    return facebook && facebook->IsLoggedIn();
}

// True while the client reports an unlink of this service in progress; with no client it is false,
// and the rows are drawn as usable.
bool Unlinking(AuthConnectType type) {
    const GameClient* client = GameClient::GetInstance();
    return client && client->IsUnlinking(type);
}

bool FacebookSupported() {
    const FacebookManager* facebook = FacebookManager::Inst();
    return facebook && facebook->FacebookLoginSupported();
}

// The row, the confirmation and the failure message all mask through here, so an address looks the
// same in each of them.
std::string MaskedEmail(std::string_view address) {
    return UtilityString::ObscureEmail(address, kEmailNameVisible, kEmailDomainVisible, kEmailMask, kEmailMaxMask);
}

// A page of the game's own server when the setting is a path.
std::string PageURL(std::string_view configured) {
    // An empty setting does not start with a slash and comes back empty.
    return configured.starts_with('/') ? ApplicationController::ServerPageURL(configured) : std::string(configured);
}

}  // namespace

// Appends the language to a page address that may already carry a query. With language code "en",
// a page ending in "/help" gets "?lang=en", while one ending in "/help?a=1" gets "&lang=en", so
// the earlier parameter survives.
std::string LocalizedPageURL(std::string_view configured) {
    const std::string page = PageURL(configured);
    return fmt::format("{}{}lang={}", page, page.find('?') == std::string::npos ? '?' : '&',
                       LocalizationManager::GetLanguageCode());
}

void OptionsView::BindAccountRows(ContentData& content) {
    // The listener runs long after bind has returned, so it takes the member pointer by value.
    // Buttons absent from this content are passed over.
    const auto bind = [this](const Ref<TSRButton>& button, void (OptionsView::*handler)()) {
        if (button) {
            button->AddListener(WhileOpen([this, handler] { (this->*handler)(); }));
        }
    };
    bind(content.btnFacebookConnect, &OptionsView::OnFacebookConnectClicked);
    bind(content.btnGoogleSignIn, &OptionsView::OnGoogleSignInClicked);
    // Both Apple buttons lead to the same handler, because SetAppleSignInButtonState shows just
    // one of them at a time.
    bind(content.btnAppleIcon, &OptionsView::OnAppleSignInClicked);
    bind(content.btnSignInWithApple, &OptionsView::OnAppleSignInClicked);
    bind(content.btnAppleDelete, &OptionsView::OnAppleDeleteAccountClicked);
    bind(content.btnGooglePlayGames, &OptionsView::OnGooglePlayClicked);
    bind(content.btnGooglePlayAchievements, &OptionsView::InvokeGooglePlay);
    bind(content.btnEmailLogin, &OptionsView::ButtonBeginVerifyEmail);
    bind(content.btnEmailDisconnect, &OptionsView::DisconnectFromEmail);
    bind(content.btnPrivacyPolicy, &OptionsView::OnPrivacyPolicyClicked);
    bind(content.btnTodaysNews, &OptionsView::OnTodaysNewsClicked);
    bind(content.btnSkipTutorials, &OptionsView::OnSkipTutorialClicked);
    bind(content.btnResetHints, &OptionsView::OnResetHintsClicked);
    bind(content.btnCredits, &OptionsView::OnCreditsClicked);
    bind(content.btnFeedback, &OptionsView::OnFeedbackClicked);
    bind(content.btnExit, &OptionsView::OnExitClicked);
    bind(content.btnRedeemCode, &OptionsView::OnRedeemCodeClicked);
    bind(content.btnSocialPellowForums, &OptionsView::OnSocialPellowForumsClicked);
    bind(content.btnSocialFacebook, &OptionsView::OnSocialFacebookClicked);
    bind(content.btnSocialInstagram, &OptionsView::OnSocialInstagramClicked);
    bind(content.btnSocialTwitter, &OptionsView::OnSocialTwitterClicked);
    bind(content.btnSocialYouTube, &OptionsView::OnSocialYouTubeClicked);
    bind(content.btnSocialMailingList, &OptionsView::OnSocialMailingListClicked);
}

// Resets the rows to an unlinked, idle look. It does not consult the account links; those are
// drawn by RefreshAuthenticationUI.
void OptionsView::PrepareAccountRows() {
    ContentData& content = *selectedContentData;
    for (const Ref<TSRButton>& button :
         {content.btnPrivacyPolicy, content.btnRedeemCode, content.btnTodaysNews, content.btnSkipTutorials,
          content.btnCredits, content.btnFeedback, content.btnExit}) {
        Show(button, true);
    }
    // Offered just where Facebook login is supported; OnFacebookConnectClicked repeats the test.
    Show(content.btnFacebookConnect, FacebookSupported());
    Show(content.btnEmailLogin, true);
    Show(content.btnEmailDisconnect, false);
    SetSocialButtonVisibility(true);

    // Every showing starts with no sign-in under way. The e-mail's flag too: nothing else clears it, and a screen kept
    // from an earlier showing would ignore its e-mail button for good.
    deletingAppleAccount = dismissing = false;
    TakeTouches(true);
    authenticatingWithFacebook = authenticatingWithAppleSignIn = authenticatingWithGoogleSignIn = false;
    connectedToGoogle = connectingToGoogle = connectingToFacebook = connectingToApple = connectingToEmail = false;
    // These calls redraw the captions and also write the authenticating and connected flags again,
    // so flags and rows agree from the start.
    SetFacebookButtonState(false, false);
    SetAppleSignInButtonState(false, false);
    SetGooglePlayButtonVisibility(false);

    // Buttons may be missing from a layout, but the labels here are dereferenced without a test,
    // so the content has to supply them.
    LocalizeText::Show(*content.btnAppleDeleteLabel, "UI_Options_DeleteAccount");
    LocalizeText::Show(*content.btnPrivacyPolicyLabel, "UI_Options_Privacy");
    LocalizeText::Show(*content.btnTodaysNewsLabel, "UI_Options_TodaysNews");
    LocalizeText::Show(*content.btnSkipTutorialsLabel, "UI_Options_SkipTutorials");
    LocalizeText::Show(*content.btnCreditsLabel, "UI_MainMenu_Credits");
    LocalizeText::Show(*content.btnResetHintsLabel, "UI_Options_ResetHelp");

    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Overrides the blanket showing in the loop above. The news button stays hidden unless a
    // player is loaded and both features are unlocked.
    Show(content.btnTodaysNews, player && player->IsFeatureUnlocked(KelmFeature::Campaign) &&
                                    player->IsFeatureUnlocked(KelmFeature::ServerMessages));
}

// Shows exactly one of three captions, with linked taking precedence. Linked gives the success
// text and a button that can't be pressed; (false, true) gives the switch text, as another service
// holds the account; (false, false) gives the plain login text.
void OptionsView::DrawSwitchRow(Ref<TSRButton> button, Ref<SceneObject> loginTxt, Ref<SceneObject> switchTxt,
                                Ref<SceneObject> successTxt, bool linked, bool linkedElsewhere) {
    if (!button) {
        return;
    }
    Show(switchTxt, linkedElsewhere && !linked);
    Show(loginTxt, !linkedElsewhere && !linked);
    Show(successTxt, linked);
    button->SetInteractable(!linked);
}

void OptionsView::SetFacebookButtonState(bool linked, bool linkedElsewhere) {
    // OnFacebookConnectClicked reads this flag to ignore taps on a service that is already linked.
    // It is set before drawing, so it holds even when the button is missing.
    authenticatingWithFacebook = linked;
    const ContentData& content = *selectedContentData;
    DrawSwitchRow(content.btnFacebookConnect, content.facebookLoginTxt, content.facebookSwitchTxt,
                  content.facebookConnectSuccess, linked, linkedElsewhere);
}

void OptionsView::SetGoogleSignInButtonState(bool linked, bool linkedElsewhere) {
    authenticatingWithGoogleSignIn = linked;
    const ContentData& content = *selectedContentData;
    DrawSwitchRow(content.btnGoogleSignIn, content.googleLoginTxt, content.googleSwitchTxt,
                  content.googleConnectSuccess, linked, linkedElsewhere);
}

// Apple has two buttons in place of one row with captions: the wide one offers a first sign-in,
// the icon serves for both switching and the connected state. Both are hidden first, so that
// whichever branch runs leaves one visible.
void OptionsView::SetAppleSignInButtonState(bool linked, bool linkedElsewhere) {
    authenticatingWithAppleSignIn = linked;
    const ContentData& content = *selectedContentData;
    if (!content.btnAppleIcon || !content.btnSignInWithApple) {
        return;
    }
    Show(content.btnAppleIcon, false);
    Show(content.btnSignInWithApple, false);
    if (!linked && linkedElsewhere) {
        Show(content.btnAppleIcon, true);
        // The connected branch below turns the icon off, so it has to be turned on again here, or
        // a row that goes from connected to switch could not be pressed.
        content.btnAppleIcon->SetInteractable(true);
        LocalizeText::Show(*content.appleSignInSpecialTextAppleSignIn, "UI_Options_AppleSignIn_Switch");
    } else if (!linked) {
        Show(content.btnSignInWithApple, true);
        LocalizeText::Show(*content.signInWithAppleTextAppleSignIn, "UI_Options_AppleSignIn");
    } else {
        Show(content.btnAppleIcon, true);
        content.btnAppleIcon->SetInteractable(false);
        LocalizeText::Show(*content.appleSignInSpecialTextAppleSignIn, "UI_Options_AppleSignIn_Connected");
    }
}

// Besides drawing the row, this sets connectedToGoogle, which decides whether the next tap in
// OnGooglePlayClicked logs in or out and whether InvokeGooglePlay may open the achievements.
void OptionsView::SetGooglePlayButtonVisibility(bool signedIn, bool signingOut) {
    connectedToGoogle = signedIn;
    const ContentData& content = *selectedContentData;
    if (content.btnGooglePlayGames) {
        Show(content.googlePlayGames.Logout, signedIn);
        Show(content.googlePlayGames.Login, !signedIn);
        if (content.googlePlayGames.Logout) {
            if (auto* label = content.googlePlayGames.Logout->GetComponent<engine::Label>()) {
                LocalizeText::Show(*label,
                                   signingOut ? "UI_Options_GamesServiceSigningOut" : "UI_Options_GamesServiceLogout");
            }
        }
        // The button rests during a sign-out, so a second tap can't start another action before
        // the first is done.
        content.btnGooglePlayGames->SetInteractable(!signingOut);
    }
    Show(content.btnGooglePlayAchievements, signedIn);
}

void OptionsView::SetEmailButtonState(bool linked, std::string_view address, bool unlinking) {
    authenticatingWithEmail = linked;
    const ContentData& content = *selectedContentData;
    LocalizeText::Show(*content.emailLoginText, "UI_EmailLink_Button_LinkEmail");
    // An address is the player's own text: the label shows it literally.
    LocalizeText::Compose(*content.disconnectEmailText, [masked = MaskedEmail(address), unlinking] {
        return LocalizationManager::LocalizeAndReplace(
            unlinking ? "UI_EmailLink_Button_DisconnectingEmail" : "UI_EmailLink_Button_DisconnectEmail", "${email}",
            masked);
    });
    Show(content.btnEmailDisconnect, linked);
    if (content.btnEmailDisconnect) {
        // While an unlink is pending the row stays visible with its "disconnecting" text but takes
        // no taps.
        content.btnEmailDisconnect->SetInteractable(!unlinking);
    }
    // A linked address shows as linked, with its way to unlink it, and is not offered as a link to make.
    Show(content.btnEmailLogin, !linked);
}

void OptionsView::SetSocialButtonVisibility(bool visible) {
    const ContentData& content = *selectedContentData;
    for (const Ref<TSRButton>& button :
         {content.btnSocialPellowForums, content.btnSocialFacebook, content.btnSocialInstagram,
          content.btnSocialTwitter, content.btnSocialYouTube, content.btnSocialMailingList}) {
        Show(button, visible);
    }
    Show(content.socialBG, visible);
}

// connectingToGoogle covers both the Google sign-in and the Play Games login, so each blocks the
// other. A pending e-mail link is not counted; ButtonBeginVerifyEmail tests that flag itself.
bool OptionsView::IsConnectingToService() const {
    return connectingToGoogle || connectingToFacebook || connectingToApple;
}

void OptionsView::OnFacebookConnectClicked() {
    if (IsConnectingToService() || authenticatingWithFacebook || !FacebookSupported()) {
        return;
    }
    SaveOptions();
    // Raised before the call, since AuthenticateWithFacebook can report FacebookLoginFinished
    // before it returns when the account is already connected. The Google and Apple handlers keep
    // the same order for the same reason.
    connectingToFacebook = true;
    AuthenticateWithFacebook();
}

void OptionsView::OnGoogleSignInClicked() {
    if (IsConnectingToService() || authenticatingWithGoogleSignIn) {
        return;
    }
    SaveOptions();
    connectingToGoogle = true;
    AuthenticateWithGoogleSignIn();
}

void OptionsView::OnAppleSignInClicked() {
    if (IsConnectingToService() || authenticatingWithAppleSignIn) {
        return;
    }
    SaveOptions();
    connectingToApple = true;
    AuthenticateWithAppleSignIn();
}

void OptionsView::ButtonBeginVerifyEmail() {
    if (IsConnectingToService() || connectingToEmail) {
        return;
    }
    SaveOptions();
    connectingToEmail = true;
    AuthenticateWithEmailSignIn();
}

void OptionsView::OnAppleDeleteAccountClicked() {
    if (IsConnectingToService() || deletingAppleAccount) {
        return;
    }
    SaveOptions();
    deletingAppleAccount = true;
    AuthenticateWithAppleDeleteAccount();
}

void OptionsView::OnGooglePlayClicked() {
    if (IsConnectingToService()) {
        return;
    }
    // The same button works both ways, by the state last drawn. Just the login marks a connection
    // as under way.
    if (connectedToGoogle) {
        GooglePlayLogOut();
    } else {
        connectingToGoogle = true;
        GooglePlayLogIn();
    }
}

void OptionsView::InvokeGooglePlay() {
    // Achievements open on Android alone, and just while the row was last drawn as signed in.
    if (connectedToGoogle && PlatformManager::GetPlatform() == InternalPlatform::Android &&
        AchievementManager::Inst()) {
        AchievementManager::DisplayAchievementUI();
    }
}

void OptionsView::DisconnectFromEmail() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    std::string address;
    // The order of the tests matters: the player is checked before use, and HasEmailLogin fills in
    // the address that the dialogue shows below.
    if (IsConnectingToService() || !player || !player->HasEmailLogin(address) || Unlinking(AuthConnectType::Email)) {
        return;
    }
    SaveOptions();
    UIGenericTextDialogue::ShowMessage(
        LocalizationManager::Localize("UI_DisconnectEmail"),
        LocalizationManager::LocalizeAndReplace("UI_DisconnectEmail_Body", "${email}", MaskedEmail(address)),
        "UI_DisconnectEmail_Button_Cancel", "UI_EmailLink_Button_Disconnect",
        Delegate<void(int)>([self = Ref<UIOptions>(this)](int option) {
            if (self && option == 1) {
                self->DisconnectFromLinkedEmail();
            }
        }));
}

void OptionsView::OnPrivacyPolicyClicked() {
    ShowPrivacyPolicy();
}

void OptionsView::OnTodaysNewsClicked() {
    TodaysNews();
    Dismiss();
}

void OptionsView::OnSkipTutorialClicked() {
    didSkipFTUE = true;
    // Turned off before the skip and the dismissal, so a further tap can't run them again.
    selectedContentData->btnSkipTutorials->SetInteractable(false);
    if (FTUESettingsManager* ftue = FTUESettingsManager::GetInstance()) {
        ftue->SkipFullFTUE();
    }
    pendingSkipFTUERefresh = true;
    Dismiss();
}

void OptionsView::OnResetHintsClicked() {
    ResetHints();
}

void OptionsView::OnCreditsClicked() {
    UIManager::TriggerTransition("Credits");
}

void OptionsView::OnFeedbackClicked() {
    OpenFeedbackForm();
}

void OptionsView::OnExitClicked() {
    SelectedExit();
}

void OptionsView::OnRedeemCodeClicked() {
    UIManager::TriggerTransition("RedeemCode");
}

// The social handlers differ only in the key they pass. It must match the spelling used in the
// SocialURLs setting, since OpenSocialChannelURL looks it up as text.
void OptionsView::OnSocialPellowForumsClicked() {
    OpenSocialChannelURL("PellowForums");
}
void OptionsView::OnSocialFacebookClicked() {
    OpenSocialChannelURL("Facebook");
}
void OptionsView::OnSocialInstagramClicked() {
    OpenSocialChannelURL("Instagram");
}
void OptionsView::OnSocialTwitterClicked() {
    OpenSocialChannelURL("Twitter");
}
void OptionsView::OnSocialYouTubeClicked() {
    OpenSocialChannelURL("YouTube");
}
void OptionsView::OnSocialMailingListClicked() {
    OpenSocialChannelURL("MailingList");
}

// Packs the state behind the rows into one string, with the flags written as "true" or "false",
// and the address in the middle. RefreshAuthenticationUI keeps the result in shownAccounts as a
// record of what it drew.
std::string UIOptions::AccountState() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    std::string address;
    // Asked in a statement of its own, because it fills in address; inside the format call the
    // order in which arguments are evaluated would not be fixed.
    const bool email = player && player->HasEmailLogin(address);
    return fmt::format("{}{}{}{}{}{}{}{}{}", Lists(AuthConnectType::Facebook), FacebookLoggedIn(),
                       Lists(AuthConnectType::Google), Lists(AuthConnectType::Apple), SignedIn(), email, address,
                       Unlinking(AuthConnectType::Google), Unlinking(AuthConnectType::Email));
}

// A service counts as linked when the save lists it and its session is live; Apple must also be
// enabled in the game settings. Each switch row is told about the other two. With just Apple
// linked, Facebook and Google get (false, true) and offer a switch, while Apple gets (true, false)
// and shows as connected.
void UIOptions::RefreshAuthenticationUI() {
    shownAccounts = AccountState();
    const bool facebook = Lists(AuthConnectType::Facebook) && FacebookLoggedIn();
    const bool signedIn = SignedIn();
    const bool apple = Lists(AuthConnectType::Apple) && signedIn && GameSettingsManager::GetAppleSignInEnabled();
    const bool google = Lists(AuthConnectType::Google) && signedIn;
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    std::string address;
    const bool email = player && player->HasEmailLogin(address);
    OptionsView& view = View();
    view.SetFacebookButtonState(facebook, apple || google);
    view.SetGoogleSignInButtonState(google, facebook || apple);
    view.SetAppleSignInButtonState(apple, facebook || google);
    view.SetGooglePlayButtonVisibility(signedIn, Unlinking(AuthConnectType::Google));
    view.SetEmailButtonState(email, address, Unlinking(AuthConnectType::Email));
}

// A hidden screen ignores the event. The platform session means Google on Android and Apple on
// iOS, so the matching login is reported as finished; other platforms just redraw. The redraw
// comes last, so the rows show the state after that report.
void UIOptions::OnPlatformSignInStatusChanged() {
    if (!Object().ActiveInHierarchy()) {
        return;
    }
    if (PlatformManager::GetPlatform() == InternalPlatform::Android) {
        View().GoogleLoginFinished();
    } else if (PlatformManager::GetPlatform() == InternalPlatform::IOS) {
        View().AppleLoginFinished();
    }
    RefreshAuthenticationUI();
}

void UIOptions::OnFacebookStatusChanged() {
    if (!Object().ActiveInHierarchy()) {
        return;
    }
    View().FacebookLoginFinished();
    RefreshAuthenticationUI();
}

// Hands the request to the next screen through GameStateData, which must exist. Both fields are
// written before the transition, so they are in place when AuthConnect opens. With no loaded
// player, or with the old FTUE unfinished, the entry type is FTUEOptions.
void UIOptions::StartAuthConnect(AuthConnectType type) {
    GameStateData& state = *GameStateData::Inst();
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    state.authConnectEntryType =
        player && player->IsOldFTUEFinished() ? AuthFlowEntryType::Options : AuthFlowEntryType::FTUEOptions;
    state.authConnectType = type;
    UIManager::TriggerTransition("AuthConnect");
}

// An account that is both listed and logged in needs no further screen, so the view is told at
// once that the login is finished. The Google and Apple versions follow the same pattern.
void UIOptions::AuthenticateWithFacebook() {
    if (Lists(AuthConnectType::Facebook) && FacebookLoggedIn()) {
        View().FacebookLoginFinished();
        return;
    }
    StartAuthConnect(AuthConnectType::Facebook);
}

void UIOptions::AuthenticateWithGoogleSignIn() {
    if (Lists(AuthConnectType::Google) && SignedIn()) {
        View().GoogleLoginFinished();
        return;
    }
    StartAuthConnect(AuthConnectType::Google);
}

void UIOptions::AuthenticateWithAppleSignIn() {
    // With Apple sign-in disabled in the settings, the attempt ends here too and never reaches the
    // AuthConnect screen.
    if (!GameSettingsManager::GetAppleSignInEnabled() || (Lists(AuthConnectType::Apple) && SignedIn())) {
        View().AppleLoginFinished();
        return;
    }
    StartAuthConnect(AuthConnectType::Apple);
}

// Has no shortcut for an address already linked; SetEmailButtonState hides the login button in
// that case.
void UIOptions::AuthenticateWithEmailSignIn() {
    StartAuthConnect(AuthConnectType::Email);
}

// An id of up to 30 characters is kept whole. A longer one loses its first 24: 36 characters leave
// the last 12, and 31 leave 7. The length test also guarantees that the cut starts inside the
// string.
std::string UIOptions::DeleteAccountDeviceId(std::string_view deviceId) {
    return std::string(deviceId.size() > kDeviceIdMaxLength ? deviceId.substr(kDeviceIdTailStart) : deviceId);
}

// Builds the link with a digest over its own values. For name "Ann", GUID "G1", id "abc" and salt
// "00" the digest covers "AnnG1abc00", and the query reads u=Ann, g=G1, d=abc, then h with 32
// upper-case hex digits. The base address must come without a query, as "?u=" is appended as it
// is.
std::string UIOptions::DeleteAccountLink(std::string_view baseUrl, std::string_view playerName,
                                         std::string_view publicGuid, std::string_view deviceId,
                                         std::string_view salt) {
    const std::string u = playerName.empty() ? "None" : std::string(playerName);
    const std::string d = DeleteAccountDeviceId(deviceId);
    // The digest takes the plain values and the shortened device id; percent-encoding is applied
    // afterwards, for the link alone. Changing the order or the form of a part changes the digest.
    const std::string h = ToUpperAscii(ToHex(Md5(AsBytes(fmt::format("{}{}{}{}", u, publicGuid, d, salt)))));
    return fmt::format("{}?u={}&g={}&d={}&h={}", baseUrl, PercentEncode(u), PercentEncode(publicGuid), PercentEncode(d),
                       PercentEncode(h));
}

void UIOptions::DeleteAccount() {
    if (const PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        // The server in use checks the link with its salt, which a server of its own hands out with the save.
        if (const std::optional<Bytes> salt = SharedKeys::DeleteAccountSalt()) {
            // The salt joins the digest as hex text, not as raw bytes.
            GameApp::OpenURL(DeleteAccountLink(PageURL(GameMain::settings().GetDeleteAccountURL()), player->GetName(),
                                               player->GetPublicGUID(), Device::Get().UniqueId(), ToHex(*salt)));
        } else {
            Log::Warning("The account deletion link is not opened: the server has not handed out its salt.");
        }
    }
    // Reached on every path, also when no player is loaded or no link was opened, so the view
    // hears back from each request.
    View().AppleAccountDeleted();
}

// The row shows the link as the server holds it: it waits for the server's answer, and only a taken unlink forgets
// the address. A refused one says that the address is still linked.
void UIOptions::DisconnectFromLinkedEmail() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    std::string address;
    GameClient* client = GameClient::GetInstance();
    // Checked again although DisconnectFromEmail did so, because the player's state may have
    // changed while the dialogue was open.
    if (!player || !player->HasEmailLogin(address) || !client || client->IsUnlinking(AuthConnectType::Email)) {
        return;
    }
    // The answer may come after this method has returned, so the callback carries its own masked
    // address and touches nothing of the screen.
    client->DisconnectLinkedEmail([masked = MaskedEmail(address)](bool taken) {
        if (!taken) {
            UIGenericTextDialogue::ShowMessage(
                LocalizationManager::Localize("UI_DisconnectEmail_Failed_Title"),
                LocalizationManager::LocalizeAndReplace("UI_DisconnectEmail_Failed_Body", "${email}", masked), "UI_OK",
                {}, {}, false);
        }
    });
    // Redraws right after the request, so that the row can show the pending unlink as soon as the
    // client reports one.
    RefreshAuthenticationUI();
}

void UIOptions::GooglePlayLogIn() {
    if (PlatformManager* platform = PlatformManager::Inst()) {
        platform->SignIn(sdk::SignInOptions::TrySilent | sdk::SignInOptions::AllowGuests);
    }
}

void UIOptions::GooglePlayLogOut() {
    // When the account is linked through Google and signed in, the warning screen takes over:
    // neither the sign-out nor the exclusion below happens here.
    if (Lists(AuthConnectType::Google) && SignedIn()) {
        UIManager::TriggerTransition("GooglePlayLogOutWarning");
        return;
    }
    if (PlatformManager* platform = PlatformManager::Inst()) {
        platform->SignOut();
    }
    if (LocalPlayerData* local = Local()) {
        // Recorded together with the sign-out, to keep Google out of automatic authorization after
        // the player has chosen to leave.
        local->SetAutoAuthorizeExclusion(AuthConnectType::Google, true);
    }
}

void UIOptions::GooglePlayGames() {
    View().OnGooglePlayClicked();
}

void UIOptions::ShowPrivacyPolicy() {
    GameApp::OpenURL(LocalizedPageURL(GameMain::settings().PrivacyPolicyURL));
}

void UIOptions::TodaysNews() {
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        // Cleared first, so that messages the player has already dismissed can be considered again
        // by the call below.
        player->ClearDismissedServerMessages();
        player->TryShowServerMessage();
    }
}

void UIOptions::OpenFeedbackForm() {
    GameApp::OpenURL(LocalizedPageURL(GameMain::settings().GetFeedbackFormURL()));
}

void UIOptions::SelectedExit() {
    SystemUtil::QuitApplication();
}

// Looks for an entry for this platform first, such as "Facebook_IOS", and falls back to plain
// "Facebook" when there is none. Platforms other than iOS and Android count as "PC".
void UIOptions::OpenSocialChannelURL(std::string_view channelKey) {
    const InternalPlatform platform = PlatformManager::GetPlatform();
    const std::string_view platformName = platform == InternalPlatform::IOS       ? "IOS"
                                          : platform == InternalPlatform::Android ? "Android"
                                                                                  : "PC";
    const auto& urls = GameMain::settings().SocialURLs;
    const std::string* url = urls.Lookup(fmt::format("{}_{}", channelKey, platformName));
    if (!url) {
        url = urls.Lookup(std::string(channelKey));
    }
    // The fallback applies to a missing entry, not to an empty one: an empty "Facebook_IOS" is
    // found, so nothing opens on iOS even if "Facebook" has an address.
    if (url && !url->empty()) {
        GameApp::OpenURL(*url);
    }
}

void UIOptions::SkipTutorials() {
    UIManager::TriggerTransition("ConfirmSkipTutorials");
}

}  // namespace tsr
