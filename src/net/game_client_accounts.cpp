// Linking the account to another identity, and registering the player's name. Tokens and session ids never reach
// the log.
#include "app/ui/dialogs/auth_connect.h"
#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/json/converters.h"
#include "core/json/json_utility_custom.h"
#include "core/values/internal_platform.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/text/strings.h"
#include "net/game_client.h"
#include "net/mission_replies.h"
#include "net/replies/account_records.h"
#include "net/replies/plain_records.h"
#include "net/requests/aws_request_factory.h"
#include "platform/platform_manager.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

// OnAuthorize tests these flags in a fixed order: reload, refreshToken, authError, choosePlayer,
// chooseAuth, success. The first one set decides, so a reply with both reload and success takes
// the reload branch, which then reads success as a detail.
TSR_TYPE(AuthorizeResult) {
    TSR_FIELD(authError).Key("auth_error");
    TSR_FIELD(success);
    TSR_FIELD(choosePlayer).Key("choose_player");
    TSR_FIELD(chooseAuth).Key("choose_auth");
    TSR_FIELD(reload);
    TSR_FIELD(remotePlayerGuid).Key("remote_player_guid");
    TSR_FIELD(remotePlayerData).Key("remote_player_data");
    // The two lists line up by position, so AwsCognito stands opposite Email. A name added to one
    // needs its partner at the same place in the other.
    TSR_FIELD(authMethods)
        .Key("auth_methods")
        .With(EnumConverter("GoogleSignIn/AppleSignIn/AwsCognito", "Google/Apple/Email"));
    // A flag, not a token: the server asks for another attempt with a fresh platform token.
    TSR_FIELD(refreshToken).Key("refresh_token");
    // Used for Apple alone, where OnAuthorize hands a non-empty value to the platform manager as
    // its ID token.
    TSR_FIELD(sessionToken).Key("session_token");
}

// Register's reply. A non-empty message is a refusal and outranks the name; with both fields empty
// the reply says nothing about the name.
TSR_TYPE(PvpNameResult) {
    TSR_FIELD(name);
    TSR_FIELD(message).Key("msg");
}

// Picks the first listed method that differs from the one just tried: for Google against [Google,
// Email] it gives Email. An empty list, or one holding just the tried type, gives None, which
// OnAuthorize turns into a failure.
AuthConnectType AuthorizeResult::GetRemoteAuth(AuthConnectType type) const {
    for (const AuthConnectType method : authMethods) {
        if (method != type) {
            return method;
        }
    }
    return AuthConnectType::None;
}

namespace {

// Raised by BeginTransaction and lowered when a platform token fails to come or the server's
// answer is handled.
constexpr const char* kIsAuthorizing = "IsAuthorizing";
// Raised when a reply leaves the player to choose between two saves or two sign-in methods.
constexpr const char* kNeedsPlayerInput = "AuthNeedsPlayerInput";

// The instance is dereferenced without a check, so the game state must exist before any sign-in
// starts and still exist when a reply arrives.
GameStateData& State() {
    return *GameStateData::GetInstance();
}

void SetStatus(AuthConnectStatus status) {
    State().authConnectStatus = status;
}

// Starts a new attempt made by the player. The two choices are kept in the game state so that a
// token refresh can repeat the request with them. A refresh must not come through here: zeroing
// the counter each time would keep its limit from ever being reached.
void BeginTransaction(bool acceptRemoteSave, bool updateExistingAuth) {
    UIManager::SetCondition(kIsAuthorizing, true);
    State().authTransactionAcceptRemoteSave = acceptRemoteSave;
    State().authTransactionUpdateExistingAuth = updateExistingAuth;
    State().authTransactionTokenRefreshAttempts = 0;
}

// May be null, so each caller checks the pointer before use.
PlatformManager* Platform() {
    return PlatformManager::Inst().Get();
}

// Call it inside a try: callers count on an exception when the reply cannot be read as texts.
std::vector<std::pair<std::string, std::string>> TextsOf(const HttpExchange& exchange) {
    return ReadTextsReply(exchange.Text());
}

// Returns the first match, so a repeated key's later values are ignored. An absent key gives
// nullopt, which stays distinct from a key present with an empty value.
std::optional<std::string> Find(const std::vector<std::pair<std::string, std::string>>& texts, std::string_view key) {
    for (const auto& [name, value] : texts) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

// An absent field counts as false, since the server may leave it out. Text other than the four
// spellings, such as "1", throws; in the one-time password reply that ends in the Failure status
// rather than in a guessed answer.
bool ReadsTrue(const std::optional<std::string>& text) {
    if (!text) {
        return false;
    }
    if (*text == "true" || *text == "True") {
        return true;
    }
    if (*text == "false" || *text == "False") {
        return false;
    }
    throw std::runtime_error("The value is not a boolean.");
}

}  // namespace

// E-mail takes its address from the game state, where BeginLinkEmailAddress puts it. An unlisted
// type is logged and starts no transaction, so neither the condition nor the stored choices
// change.
void GameClient::AuthorizeSignIn(AuthConnectType type, bool acceptRemoteSave, bool updateExistingAuth) {
    Log::Info("Starting authorize sign in");
    switch (type) {
        case AuthConnectType::Google:
        case AuthConnectType::Apple: AuthorizePlatformSignIn(type, acceptRemoteSave, updateExistingAuth); break;
        case AuthConnectType::Email:
            AuthorizeEmailSignIn(State().authEmailToVerify, acceptRemoteSave, updateExistingAuth, type);
            break;
        case AuthConnectType::Facebook: AuthorizeFacebook(acceptRemoteSave, updateExistingAuth); break;
        default: Log::Error("KelmClient AuthorizeSignIn: Invalid auth connect type."); break;
    }
}

void GameClient::AuthorizeFacebook(bool acceptRemoteSave, bool updateExistingAuth) {
    BeginTransaction(acceptRemoteSave, updateExistingAuth);
    const FacebookManager* facebook = FacebookManager::Inst().Get();
    // Without a Facebook manager the request still goes out, with an empty token, and the outcome
    // comes back through OnAuthorize like any other.
    const AwsWebRequestPtr request = AWSRequestFactory::CreateFacebookAuthorizeRequest(
        facebook ? facebook->GetAuthToken() : std::string(), acceptRemoteSave, updateExistingAuth);
    request->resendOnFailure = true;
    request->callback = [this](WebRequestResult result, HttpExchange& exchange) {
        return OnAuthorize(AuthConnectType::Facebook, result, exchange);
    };
    request->Submit();
}

void GameClient::AuthorizePlatformSignIn(AuthConnectType type, bool acceptRemoteSave, bool updateExistingAuth) {
    BeginTransaction(acceptRemoteSave, updateExistingAuth);
    AuthorizePlatformSignInFromCurrentState(type);
}

// Shared by the first attempt and the token refresh. It reads the choices BeginTransaction stored
// and leaves the attempt counter alone, so repeated refreshes add up.
void GameClient::AuthorizePlatformSignInFromCurrentState(AuthConnectType type) {
    const bool acceptRemoteSave = State().authTransactionAcceptRemoteSave;
    const bool updateExistingAuth = State().authTransactionUpdateExistingAuth;
    PlatformManager* platform = Platform();
    if (!platform) {
        // With no platform to supply a token, this reports a failed token fetch, so the condition
        // is lowered and the status set in the same place as for a real failure.
        AuthorizePlatformSignInInternal(type, {}, false, acceptRemoteSave, false);
        return;
    }
    // The choices are captured by value: the token may arrive later, and the request must carry
    // what was chosen when it was asked for, even if the game state has changed since.
    platform->AuthorizeSignIn(type, acceptRemoteSave, updateExistingAuth,
                              [this, type, acceptRemoteSave, updateExistingAuth](const std::string& token, bool ok) {
                                  // Taking the remote save outranks updating the existing sign-in.
                                  // With both true, the server request carries accept true and
                                  // update false, though the platform call above still receives
                                  // both as given.
                                  AuthorizePlatformSignInInternal(type, token, ok, acceptRemoteSave,
                                                                  updateExistingAuth && !acceptRemoteSave);
                              });
}

void GameClient::AuthorizePlatformSignInInternal(AuthConnectType type, const std::string& token, bool success,
                                                 bool acceptRemoteSave, bool updateExistingAuth) {
    Log::Info("AuthorizePlatformSignInInternal, success={}", success ? "True" : "False");
    // No request will be sent, so no reply would lower the condition that BeginTransaction raised;
    // it has to be done here.
    if (!success) {
        UIManager::SetCondition(kIsAuthorizing, false);
        Log::Info("Failed to retreive refreshed ID Token. Aborting authorization.");
        SetStatus(AuthConnectStatus::Failure);
        return;
    }
    AwsWebRequestPtr request;
    if (type == AuthConnectType::Apple) {
        request = AWSRequestFactory::CreateAppleAuthorizeRequest(token, acceptRemoteSave, updateExistingAuth);
    } else if (type == AuthConnectType::Google) {
        request = AWSRequestFactory::CreateGoogleAuthorizeRequest(token, acceptRemoteSave, updateExistingAuth);
    } else {
        Log::Error("KelmClient AuthorizePlatformSignInInternal: Invalid platform auth connect type.");
        return;
    }
    Log::Info("Beginning Authorization with server for {}.", EnumName(type));
    Log::Info("accept_remote_save: {}", acceptRemoteSave);
    Log::Info("update_existing_auth: {}", updateExistingAuth);
    request->resendOnFailure = true;
    request->callback = [this, type](WebRequestResult result, HttpExchange& exchange) {
        return OnAuthorize(type, result, exchange);
    };
    request->Submit();
}

// Needs both an address and the access token earned by a one-time password. It runs twice in a
// first login: once without the token, which opens the password screen, and again from
// AuthorizeEmailLoginOTP once the token is stored.
void GameClient::AuthorizeEmailSignIn(std::string_view email, bool acceptRemoteSave, bool updateExistingAuth,
                                      AuthConnectType type) {
    BeginTransaction(acceptRemoteSave, updateExistingAuth);
    State().authConnectType = AuthConnectType::Email;
    if (email.empty()) {
        Log::Error("No email or awsCognitoAuthId");
        return;
    }
    // No token yet, so the player must enter a code first. AuthorizeEmailLoginOTP carries on from
    // there.
    if (State().awsCognitoAuthId.empty()) {
        UIManager::TriggerTransition("EnterOneTimePassword");
        return;
    }
    const AwsWebRequestPtr request =
        AWSRequestFactory::CreateEmailAuthorizeRequest(State().awsCognitoAuthId, acceptRemoteSave, updateExistingAuth);
    request->resendOnFailure = true;
    request->callback = [this, type](WebRequestResult result, HttpExchange& exchange) {
        return OnAuthorize(type, result, exchange);
    };
    request->Submit();
}

// The player reads why no code came under the address: the server's reason when it is one of the e-mail link's texts,
// with when to ask again for a refusal of the codes' pace; a status line, a connection's error or another reason of the
// server's is no sentence for them.
std::string GameClient::EmailCodeRefusal(const HttpExchange& exchange) {
    constexpr std::string_view kTooManyCodes = "UI_EmailLink_Error_TooManyCodes";
    std::optional<std::string> reason;
    std::optional<std::string> wait;
    // Both values stay empty when reading throws, which leads to the general SendFailed text
    // below.
    try {
        const std::vector<std::pair<std::string, std::string>> texts = TextsOf(exchange);
        reason = Find(texts, "message");
        wait = Find(texts, "retry_after");
    } catch (const std::exception&) {
        // No reply, or one that is not the server's: it gives no reason.
    }
    Log::Warning("A code for the e-mail link was not sent: {}", exchange.Error());
    // An empty optional compares unequal to the text, so a reply without a message skips this
    // branch.
    if (reason == kTooManyCodes) {
        const std::optional<int64_t> seconds = wait ? ParseInt64(*wait) : std::nullopt;
        // A refusal for pace is of use only with a waiting time. If that is missing, not a number,
        // zero or negative, the player gets the general text and the earliest time to ask again is
        // unchanged.
        if (!seconds || *seconds <= 0) {
            return "UI_EmailLink_Error_SendFailed";
        }
        // The later time wins, so a new refusal cannot shorten an earlier wait. If the first
        // allows asking at second 160 and another at second 110 names 30 seconds, 140 loses and
        // 160 stands.
        emailCodesAskableAt = std::max(emailCodesAskableAt, GetServerTimeOnDeviceClock().AddSeconds(*seconds));
        return *reason;
    }
    // Both tests are needed: the prefix keeps out texts that belong to other screens, and the
    // token check keeps out a key the game has no text for, which could not be shown as a
    // sentence.
    return reason && reason->starts_with("UI_EmailLink_Error_") && LocalizationManager::IsValidToken(*reason)
               ? *reason
               : "UI_EmailLink_Error_SendFailed";
}

// Asks the server to send a code. An address without '@' returns null, and then the callback is
// never called, so the caller must handle null itself. Otherwise the callback receives true with
// the verification session, or false with a text key.
AwsWebRequestPtr GameClient::BeginLinkEmailAddress(std::string_view address,
                                                   Delegate<void(bool, const std::string&)> callback) {
    if (address.find('@') == std::string_view::npos) {
        return nullptr;
    }
    const AwsWebRequestPtr request = AWSRequestFactory::CreateEmailVerifyBeginRequest(address);
    request->resendOnFailure = true;
    // The address is copied into a string because the view may no longer be valid when the reply
    // comes. The result code is ignored: the exchange's error text decides.
    request->callback = [this, callback, address = std::string(address)](WebRequestResult, HttpExchange& exchange) {
        if (!exchange.Error().empty()) {
            callback(false, EmailCodeRefusal(exchange));
            return HttpCallbackResult::Success;
        }
        // Declared outside the try so that the catch can still list the keys. If the reading
        // itself failed, the list is empty.
        std::vector<std::pair<std::string, std::string>> texts;
        try {
            // Kept for AuthorizeEmailLoginOTP, which sends this address with the code. It is
            // stored before the callback runs, so the callback already finds it in place. After a
            // refusal the earlier address stays.
            State().authEmailToVerify = address;
            texts = TextsOf(exchange);
            const std::optional<std::string> session = Find(texts, "session");
            if (!session) {
                throw std::runtime_error("The reply names no session.");
            }
            // The session goes to the callback and is not stored here, while
            // AuthorizeEmailLoginOTP reads it from authCognitoSessionId. It must be there before
            // the code is sent.
            callback(true, *session);
        } catch (const std::exception& error) {
            // The keys only: the values hold the verification session.
            std::string lines;
            for (const auto& [key, value] : texts) {
                lines += key + ": …\n";
            }
            // The reader's words are for the log: the player is told that no code came.
            Log::Error("Exception error when parsing email notification: {}\nResponse:\n{}", error.what(), lines);
            callback(false, "UI_EmailLink_Error_SendFailed");
        }
        return HttpCallbackResult::Success;
    };
    request->Submit();
    return request;
}

// Checks the typed code and, if it is right, goes straight on to the e-mail sign-in. The address
// and authCognitoSessionId must already be in the game state. The choices are stored now because
// the reply handler reads them back from there.
void GameClient::AuthorizeEmailLoginOTP(std::string_view otp, bool acceptRemoteSave, bool updateAuth,
                                        std::string_view triggerTransitionOnSuccess,
                                        Delegate<void(const std::string&, bool)> onErrorRetryCallback) {
    State().authTransactionAcceptRemoteSave = acceptRemoteSave;
    State().authTransactionUpdateExistingAuth = updateAuth;
    const AwsWebRequestPtr request = AWSRequestFactory::CreateEmailVerifyCompleteRequest(State().authEmailToVerify, otp,
                                                                                         State().authCognitoSessionId);
    request->resendOnFailure = true;
    request->callback = [this, onErrorRetryCallback, trigger = std::string(triggerTransitionOnSuccess)](
                            WebRequestResult result, HttpExchange& exchange) {
        try {
            const std::vector<std::pair<std::string, std::string>> texts = TextsOf(exchange);
            // The presence of an access token alone marks success; neither the result nor the
            // status code is consulted for it.
            if (const std::optional<std::string> token = Find(texts, "access_token")) {
                // Must be stored before AuthorizeEmailSignIn is called, which would otherwise find
                // no token and send the player back to the password screen.
                State().awsCognitoAuthId = *token;
                if (!trigger.empty()) {
                    UIManager::TriggerTransition(trigger);
                }
                AuthorizeEmailSignIn(State().authEmailToVerify, State().authTransactionAcceptRemoteSave,
                                     State().authTransactionUpdateExistingAuth, AuthConnectType::Email);
                return HttpCallbackResult::Success;
            }
            // The reply's body holds the session: only the server's reason and the status are logged. A code that
            // is not right, or has run out, is the player's to type again; any other answer is a fault.
            const bool retry = ReadsTrue(Find(texts, "retry"));
            const bool expired = ReadsTrue(Find(texts, "auth_error"));
            if (retry || expired) {
                Log::Warning("Email verification error: {}. Request: [{}]",
                             retry ? "the code is not right" : "the code has run out", exchange.StatusCode());
            } else {
                Log::Error("Email verification error: {}. Request: [{}]", EnumName(result), exchange.StatusCode());
            }
            UIManager::SetCondition(kIsAuthorizing, false);
            // A wrong code outranks an expired one if the reply names both. The callback's second
            // argument tells the dialog whether the same code may be tried again: true here, false
            // once it has run out.
            if (retry) {
                if (onErrorRetryCallback) {
                    onErrorRetryCallback("UI_EmailLink_Error_OtpRetry", true);
                }
                // The next attempt sends authCognitoSessionId, so a session that comes with the
                // refusal replaces the old one. Without one, the old session stays in use.
                if (const std::optional<std::string> session = Find(texts, "session")) {
                    State().authCognitoSessionId = *session;
                }
            } else if (expired && onErrorRetryCallback) {
                // The server says which of the code's ends came: its time, or its tries.
                onErrorRetryCallback(ReadsTrue(Find(texts, "tries_used_up")) ? "UI_EmailLink_Error_OtpTriesUsedUp"
                                                                             : "UI_EmailLink_Error_OtpExpired",
                                     false);
            } else if (!expired) {
                // Neither the route's answer nor a code's: the dialog would wait hidden for an answer that has come.
                SetStatus(AuthConnectStatus::Failure);
            }
        } catch (const std::exception& error) {
            SetStatus(AuthConnectStatus::Failure);
            Log::Error("The password check cannot be read: {}", error.what());
        }
        return HttpCallbackResult::Success;
    };
    request->Submit();
}

// Every authorize request, whatever the sign-in type, ends here. The reply either finishes the
// link, asks for a retry, asks the player to choose, or fails, and the dialog learns of it through
// the status in the game state. The return value is Success in all cases, as the outcome is dealt
// with here.
HttpCallbackResult GameClient::OnAuthorize(AuthConnectType type, WebRequestResult result, HttpExchange& exchange) {
    try {
        AuthorizeResult reply;
        // The body is parsed only for a successful request with status 200, so an error page never
        // reaches the JSON reader.
        const bool good = result == WebRequestResult::Success && exchange.StatusCode() == 200;
        if (good) {
            reply = JsonUtilityCustom::Deserialize<AuthorizeResult>(exchange);
        }
        UIManager::SetCondition(kIsAuthorizing, false);
        if (!good) {
            SetStatus(AuthConnectStatus::Failure);
            return HttpCallbackResult::Success;
        }
        PlatformManager* platform = Platform();
        // Done before the flags are looked at, so the platform has the new token even when the
        // reply goes on to ask the player something.
        if (type == AuthConnectType::Apple && !reply.sessionToken.empty() && platform) {
            platform->SetIDToken(reply.sessionToken, {});
        }
        GameStateData& state = State();
        // The server has moved this sign-in to another player, so the game restarts to load it.
        // The guid is not read from this reply: it is the one the choosePlayer branch below stores
        // when the player is asked.
        if (reply.reload) {
            if (type == AuthConnectType::Email && reply.success) {
                // Written by guid, since the login belongs to the remote player and not to the one
                // now loaded. The plain success branch below writes to the loaded player instead.
                PlayerData::SetPlayerEmailLogin(state.authRemotePlayerGuid, state.authEmailToVerify);
            }
            // The remote copy replaces local data only if the player agreed to it in this
            // transaction.
            if (PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
                loader && state.authTransactionAcceptRemoteSave) {
                loader->AcceptCopyOfPlayer(state.authRemotePlayerGuid);
            }
            UIAuthConnect::SetAuthConnectComplete(type, true, true);
            UIManager::SetCondition("PendingSoftReboot", true);
            UIManager::TriggerTransition("ImmediatelySoftReboot");
        } else if (reply.refreshToken) {
            // The counter is compared before it is raised. With a limit of 2, the replies met at 0
            // and 1 are acted on, and a third starts no further attempt.
            if (state.authTransactionTokenRefreshAttempts <
                GameSettingsManager::settings().GetAuthTokenRefreshAttempts(type)) {
                ++state.authTransactionTokenRefreshAttempts;
                if (type == AuthConnectType::Google) {
                    // Not AuthorizePlatformSignIn, which would begin a new transaction and set the
                    // counter back to zero.
                    AuthorizePlatformSignInFromCurrentState(AuthConnectType::Google);
                } else if (type == AuthConnectType::Apple) {
                    if (platform) {
                        platform->SignOut();
                    }
                    // Apple is not retried silently as Google is: the platform session is closed
                    // and the status asks for a new login.
                    SetStatus(AuthConnectStatus::RestartLogin);
                }
            }
        } else if (reply.authError) {
            Log::Error("Authorization response error.");
            if (type == AuthConnectType::Apple && platform) {
                platform->SignOut();
            }
            SetStatus(AuthConnectStatus::Failure);
        } else if (reply.choosePlayer) {
            UIManager::SetCondition(kNeedsPlayerInput, true);
            state.authRemotePlayerData = reply.remotePlayerData;
            state.authRemotePlayerGuid = reply.remotePlayerData.guid;
            SetStatus(AuthConnectStatus::ConfirmLoad);
        } else if (reply.chooseAuth) {
            UIManager::SetCondition(kNeedsPlayerInput, true);
            const AuthConnectType remote = reply.GetRemoteAuth(type);
            // Without a second method there is nothing to offer the player, so the question
            // becomes a failure.
            if (remote != AuthConnectType::None) {
                state.authConnectRemoteAuth = remote;
                SetStatus(AuthConnectStatus::ConfirmAuth);
            } else {
                SetStatus(AuthConnectStatus::Failure);
            }
        } else if (reply.success) {
            // On iOS, linking by anything but Apple closes an open platform session; linking by
            // Apple keeps it.
            if (PlatformManager::GetPlatform() == InternalPlatform::IOS && type != AuthConnectType::Apple && platform &&
                platform->IsSignedIn()) {
                platform->SignOut();
            }
            if (type == AuthConnectType::Email) {
                if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
                    player->SetEmailLogin(state.authEmailToVerify);
                }
            }
            UIAuthConnect::SetAuthConnectComplete(type, true, false);
            SetStatus(AuthConnectStatus::Success);
        } else {
            Log::Error(
                "Authorization failure for type {0}: {1}.\nGot bad response from Kelm server when connecting to {0}",
                EnumName(type), exchange.StatusCode());
            SetStatus(AuthConnectStatus::Failure);
        }
    } catch (const std::exception& error) {
        SetStatus(AuthConnectStatus::Failure);
        Log::Error("The sign-in reply cannot be read: {}", error.what());
    }
    return HttpCallbackResult::Success;
}

// An unlink is taken when the server answers it with its success: any other answer, or none, leaves the link where
// it stands.
void GameClient::SendUnlink(const AwsWebRequestPtr& request, AuthConnectType type, bool resend,
                            Delegate<void(bool)> answered) {
    // One unlink per type at a time. A second call while the first is waiting is dropped, and its
    // callback is not called. Different types do not block each other.
    if (IsUnlinking(type)) {
        return;
    }
    // Marked before Submit, so the reply handler always finds an entry to remove.
    unlinking.insert(type);
    request->resendOnFailure = resend;
    request->callback = [this, type, answered](WebRequestResult result, HttpExchange& exchange) {
        const bool taken = result == WebRequestResult::Success && exchange.StatusCode() == 200;
        if (!taken) {
            Log::Warning("The server did not unlink the {} sign-in: {}", EnumName(type), exchange.Error());
        }
        // Removed whether or not the server agreed, and before the callback runs, so the callback
        // can see the unlink as over or start another.
        unlinking.erase(type);
        PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        // The e-mail address is also held in the player's data and is cleared only once the server
        // has agreed. The other types have nothing cleared here.
        if (taken && type == AuthConnectType::Email && player) {
            player->SetEmailLogin("");
        }
        // Facebook and Apple pass an empty delegate, so their outcome goes no further than the
        // log.
        if (answered) {
            answered(taken);
        }
        return HttpCallbackResult::Success;
    };
    request->Submit();
}

void GameClient::DisconnectFacebookId() {
    SendUnlink(AWSRequestFactory::CreateFacebookDisableRequest(), AuthConnectType::Facebook, false, {});
}

void GameClient::DisconnectGoogleSignIn(Delegate<void(bool)> answered) {
    SendUnlink(AWSRequestFactory::CreateGoogleDisconnectRequest(), AuthConnectType::Google, false, std::move(answered));
}

void GameClient::DisconnectAppleSignIn() {
    SendUnlink(AWSRequestFactory::CreateAppleDisconnectRequest(), AuthConnectType::Apple, false, {});
}

// The only unlink that asks for a resend on failure; the other three pass false.
void GameClient::DisconnectLinkedEmail(Delegate<void(bool)> answered) {
    SendUnlink(AWSRequestFactory::CreateEmailDisableRequest(), AuthConnectType::Email, true, std::move(answered));
}

// The callback is called once per reply. Its text is the accepted name with true, the server's
// reason with false, or nullopt with false when there was no usable answer about the name.
void GameClient::Register(std::string_view name, Delegate<void(bool, const std::optional<std::string>&)> onRegistered) {
    const AwsWebRequestPtr request = AWSRequestFactory::CreateRegisterRequest(name);
    request->resendOnFailure = false;
    // A refusal may come with any status: its body holds the reason that the registration popup shows. A reply with
    // neither the name taken nor a reason, as a failing server's, answers nothing about the name.
    const auto OnRegister = [onRegistered](WebRequestResult result, HttpExchange& exchange) {
        if (result != WebRequestResult::Success) {
            onRegistered(false, std::nullopt);
            return HttpCallbackResult::Success;
        }
        PvpNameResult reply;
        try {
            reply = JsonUtilityCustom::Deserialize<PvpNameResult>(exchange);
        } catch (const std::exception&) {
            onRegistered(false, std::nullopt);
            return HttpCallbackResult::Success;
        }
        // Tested before the name, so a refusal that repeats the requested name is not taken for an
        // acceptance.
        if (!reply.message.empty()) {
            onRegistered(false, reply.message);
            return HttpCallbackResult::Success;
        }
        if (reply.name.empty()) {
            onRegistered(false, std::nullopt);
            return HttpCallbackResult::Success;
        }
        if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
            // The name from the reply is stored, not the one asked for, in case the server changed
            // it. It is set first so that the two leaderboard updates run with the new name in
            // place.
            player->SetName(reply.name);
            MissionReplies::Get().UpdateLeaderboardNameReplacementStrings();
            player->UpdateQueuedPVPBattleResultLeaderboardNames();
        }
        // Reported as a success even when no player is loaded, because the server has taken the
        // name either way.
        onRegistered(true, reply.name);
        return HttpCallbackResult::Success;
    };
    request->callback = OnRegister;
    request->Submit();
}

}  // namespace tsr
