/*
 * Lets a developer build drive sign-in, account linking and friend gifts by hand. The
 * registrations tie GameCommands methods to a category and a label, and the methods check the
 * platform, login or player record they need before handing the work to a manager or the game
 * client. Signing in and linking are separate steps: the Apple and Facebook linking commands do
 * nothing until that service is signed in. Gift commands write pending gifts into the player
 * record, while the choose-player prompt is set up by filling the shared GameStateData. All of it
 * compiles only when TSR_DEVELOPER is set.
 */
#if TSR_DEVELOPER

#include "app/commands/debug_command.h"
#include "app/game_app.h"
#include "app/ui/dialogs/auth_connect.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/alliance_role.h"
#include "content/records/auth_types.h"
#include "content/records/ui_names.h"
#include "core/values/internal_platform.h"
#include "devtools/commands/command_helpers.h"
#include "devtools/commands/game_commands.h"
#include "heroes/progress/player_xp_state.h"
#include "heroes/progress/remote_player_data.h"
#include "net/game_client.h"
#include "platform/games_service/games_service_client.h"
#include "platform/platform_manager.h"
#include "platform/sdk/identifiers.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

using commands::Record;

// Each Param below names one argument of its method, in the order of the method's signature, so a
// change to a signature needs the same change here.
TSR_COMMAND(GameCommands, GSI, {DebugCategory::GooglePlay, "Sign in"});
TSR_COMMAND(GameCommands, GSIRefreshToken, {DebugCategory::GooglePlay, "Refresh Token"});
TSR_COMMAND(GameCommands, GSISignOut, {DebugCategory::GooglePlay, "Sign out"});
TSR_COMMAND(GameCommands, GSIAuth, {DebugCategory::GooglePlay, "Connect"}, Param("acceptRemote"));
TSR_COMMAND(GameCommands, GSIDeAuth, {DebugCategory::GooglePlay, "Disconnect"});
TSR_COMMAND(GameCommands, AppleSignIn, {DebugCategory::AppleSignIn, "Sign in"});
TSR_COMMAND(GameCommands, AppleSignOut, {DebugCategory::AppleSignIn, "Sign out"});
TSR_COMMAND(GameCommands, AppleAuth, {DebugCategory::AppleSignIn, "Connect"}, Param("acceptRemote"),
            Param("bypassServer"));
TSR_COMMAND(GameCommands, AppleDeAuth, {DebugCategory::AppleSignIn, "Disconnect"});
TSR_COMMAND(GameCommands, FacebookAuth, {DebugCategory::Facebook, "FB Connect"}, Param("acceptRemote"),
            Param("bypassServer"));
TSR_COMMAND(GameCommands, FacebookDeAuth, {DebugCategory::Facebook, "Facebook De Auth"});
TSR_COMMAND(GameCommands, TriggerAuthPopup, {DebugCategory::Facebook, "Trigger auth pop-up"});
TSR_COMMAND(GameCommands, LoginIOS, {DebugCategory::Misc, "Login IOS"});
TSR_COMMAND(GameCommands, ShowChoosePlayerPrompt, {DebugCategory::Auth, "Show Choose Player Prompt"},
            Param("numComics"));
TSR_COMMAND(GameCommands, AuthSetAutoExclude, {DebugCategory::Auth, "Auth Set Auto Exclude"}, Param("exclude"),
            Param("authMethod"));
TSR_COMMAND(GameCommands, ResetGDPR, {DebugCategory::Auth, "Reset GDPR"});
TSR_COMMAND(GameCommands, RequestTrackingAuthorization, {DebugCategory::Auth, "Request Tracking Authorization"});

// Choices is given the address of GetComics, so the ids on offer come from that method. The
// free-entry variant below has no such list and takes whatever id is typed.
TSR_COMMAND(GameCommands, QueueFriendGift, {DebugCategory::Facebook, "Queue Friend Gift"},
            Param("comicId").Choices<&GameCommands::GetComics>());
TSR_COMMAND(GameCommands, QueueFriendGiftFreeEntry, {DebugCategory::Facebook, "Queue Friend Gift Free Entry"},
            Param("comicId"));
TSR_COMMAND(GameCommands, QueueItemGifts, {DebugCategory::Facebook, "Queue Item Gifts"});
TSR_COMMAND(GameCommands, QueueFacebookUserFriendGiftByID,
            {DebugCategory::Facebook, "Queue Facebook User Friend Gift By ID"}, Param("facebookID"),
            Param("comicId").Choices<&GameCommands::GetComics>());
TSR_COMMAND(GameCommands, QueueFakeFacebookFriendGift, {DebugCategory::Facebook, "Queue Fake Friend Gift"},
            Param("numOfComics"), Param("comicId").Choices<&GameCommands::GetComics>(), Param("friendName"),
            Param("facebookID"));

namespace {

// Shared by AddPendingGift and UpdateGiftListGiverName: the gift is stored under this id and its
// giver's name is then set through the same id, so both calls must use one value.
constexpr char kTestGiftId[] = "TESTID_ZZZZZZQQQQQQ";
constexpr char kTestSenderName[] = "Wren Tallowby";
constexpr char kTestAllianceName[] = "The Lantern Wardens";
constexpr char kTestGiverName[] = "Osric Fenmoor";
// The hero on every roster entry of the made-up account.
constexpr char kRemoteRosterCharacter[] = "Brannoch";
// Used for the made-up player and for the made-up alliance alike. It also goes into
// authRemotePlayerGuid, which has to agree with the guid inside the remote data.
constexpr char kRemoteGuid[] = "123";

// The two flags are joined as integers and cast back to the enum, so one value asks for a silent
// attempt and for guests to be allowed.
constexpr sdk::SignInOptions kSilentWithGuests = static_cast<sdk::SignInOptions>(
    static_cast<int>(sdk::SignInOptions::TrySilent) | static_cast<int>(sdk::SignInOptions::AllowGuests));

// The platform manager, on Android with sign-in there.
PlatformManager* GooglePlatform() {
    // The null test comes first, so the sign-in check is not reached without a manager. On any
    // platform but Android the result is null, and the callers then do nothing.
    PlatformManager* platform = PlatformManager::Inst().Get();
    return platform && PlatformManager::GetPlatform() == InternalPlatform::Android && platform->IsSignInSupported()
               ? platform
               : nullptr;
}

// The platform manager, on iOS with sign-in there and Apple sign-in on in the settings.
PlatformManager* ApplePlatform() {
    // The settings switch is read on each call, so a change to it takes effect at the next
    // command.
    PlatformManager* platform = PlatformManager::Inst().Get();
    return platform && PlatformManager::GetPlatform() == InternalPlatform::IOS && platform->IsSignInSupported() &&
                   GameSettingsManager::GetAppleSignInEnabled()
               ? platform
               : nullptr;
}

// Links an account in one of two ways. Through the server, the game client gets the method and
// acceptRemote, and nothing happens if there is no client. With bypassServer, only the local state
// and the connect dialog are told that the link is done, and acceptRemote plays no part. Callers
// check first that the service is signed in.
void Link(AuthConnectType method, bool acceptRemote, bool bypassServer) {
    if (!bypassServer) {
        if (GameClient* client = GameClient::GetInstance()) {
            client->AuthorizeSignIn(method, acceptRemote, false);
        }
        // Returns even when there was no client, so a server link never falls through to the local
        // shortcut below.
        return;
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->authConnectType = method;
    }
    // Reached without a GameStateData too: the dialog is then marked complete although no state
    // has recorded the method.
    UIAuthConnect::SetAuthConnectComplete(method, true, false);
}

}  // namespace

// Unlike AppleSignIn, this does not ask whether someone is signed in already, so each run on
// Android makes a new sign-in call.
void GameCommands::GSI() {
    if (PlatformManager* platform = GooglePlatform()) {
        platform->SignIn(kSilentWithGuests);
    }
}

void GameCommands::GSIRefreshToken() {
    GooglePlatform();
}

void GameCommands::GSISignOut() {
    if (PlatformManager* platform = GooglePlatform()) {
        platform->SignOut();
    }
}

// Goes straight to the client and has no bypass choice, unlike the Apple and Facebook versions
// that use Link. GooglePlatform serves only as a gate here; its pointer is not needed.
void GameCommands::GSIAuth(bool acceptRemote) {
    if (!GooglePlatform()) {
        return;
    }
    if (GameClient* client = GameClient::GetInstance()) {
        client->AuthorizeSignIn(AuthConnectType::Google, acceptRemote, false);
    }
}

// Needs only a game client. There is no platform test, so a Google link can be removed while
// running on another platform; AppleDeAuth and FacebookDeAuth work the same way.
void GameCommands::GSIDeAuth() {
    if (GameClient* client = GameClient::GetInstance()) {
        client->DisconnectGoogleSignIn();
    }
}

void GameCommands::AppleSignIn() {
    PlatformManager* platform = ApplePlatform();
    if (platform && !platform->IsSignedIn()) {
        platform->SignIn(kSilentWithGuests);
    }
}

// Repeats the platform tests instead of calling ApplePlatform, which also demands the settings
// switch. A player who is signed in can therefore still sign out after Apple sign-in has been
// turned off in the settings.
void GameCommands::AppleSignOut() {
    PlatformManager* platform = PlatformManager::Inst().Get();
    if (platform && PlatformManager::GetPlatform() == InternalPlatform::IOS && platform->IsSignInSupported() &&
        platform->IsSignedIn()) {
        platform->SignOut();
    }
}

// Linking needs an existing Apple session, so AppleSignIn has to have succeeded first.
void GameCommands::AppleAuth(bool acceptRemote, bool bypassServer) {
    const PlatformManager* platform = ApplePlatform();
    if (platform && platform->IsSignedIn()) {
        Link(AuthConnectType::Apple, acceptRemote, bypassServer);
    }
}

void GameCommands::AppleDeAuth() {
    if (GameClient* client = GameClient::GetInstance()) {
        client->DisconnectAppleSignIn();
    }
}

// Does not log in by itself: without a supported and active Facebook login nothing is linked, even
// with bypassServer set.
void GameCommands::FacebookAuth(bool acceptRemote, bool bypassServer) {
    const FacebookManager* facebook = FacebookManager::Inst().Get();
    if (facebook && facebook->FacebookLoginSupported() && facebook->IsLoggedIn()) {
        Link(AuthConnectType::Facebook, acceptRemote, bypassServer);
    }
}

void GameCommands::FacebookDeAuth() {
    if (GameClient* client = GameClient::GetInstance()) {
        client->DisconnectFacebookId();
    }
}

void GameCommands::TriggerAuthPopup() {
    UIManager::TriggerTransition(UITrigger::kAuthLoginPrompt);
}

void GameCommands::LoginIOS() {
    // The device's sign-in service stands for the Apple one: it asks for an identity and proves it with a token.
    sdk::IGamesServiceClient::Get().Authenticate(sdk::SignInInteractivity::CanPromptAlways, [](sdk::SignInStatus) {
        const std::string token = sdk::IGamesServiceClient::Get().IdToken();
        [[maybe_unused]] const std::string result = token.empty() ? "Retrieving Apple Id Token failed." : token;
    });
}

// Stages a conflict between the local player and a made-up remote one. The name, level and XP are
// copied from the local record, the guid and roster are invented, and the result is left in
// GameStateData with the flags that ask for the prompt. Nothing is opened here. Without a player
// record or a state it changes nothing.
void GameCommands::ShowChoosePlayerPrompt(int numComics) {
    const PlayerData* player = Record();
    GameStateData* state = GameStateData::GetInstance();
    if (!player || !state) {
        return;
    }
    RemotePlayerData remote;
    remote.name = player->GetName();
    remote.guid = kRemoteGuid;
    remote.playerLevel = player->GetPlayerXPState().GetPlayerLevel();
    remote.playerXPTotal = player->GetPlayerXPState().GetPlayerXPTotal();
    if (const GameClient* client = GameClient::GetInstance()) {
        // A player without an alliance gives an empty name. The made-up guid and the Member role
        // are filled in regardless.
        remote.allianceName = client->GetCurrentAllianceName().value_or("");
    }
    remote.allianceGuid = kRemoteGuid;
    remote.allianceRole = AllianceRole::Member;
    // Adds numComics identical entries, so 3 gives three copies of one hero; zero or a negative
    // number leaves the roster empty.
    for (int i = 0; i < numComics; ++i) {
        RemoteRosterData& entry = remote.roster.emplace_back();
        entry.characterIdentifier = kRemoteRosterCharacter;
        entry.effectiveLevel = 271;
        entry.abilityLevels = {10, 20, 20};
        entry.isChampion = true;
    }
    // The data is moved in because the local copy is not used again. The data and guid are written
    // before the two flags, so the flags are never set over an unfilled account.
    state->authRemotePlayerData = std::move(remote);
    state->authRemotePlayerGuid = kRemoteGuid;
    state->forceNextAuthConnectChoosePlayer = true;
    state->shouldPromptAuthLogin = true;
}

// The exclusion is kept per sign-in method in the local player data, not in the player record that
// the gift commands use. Without a loader or its data the call has no effect.
void GameCommands::AuthSetAutoExclude(bool exclude, AuthConnectType authMethod) {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    if (loader && loader->localPlayerData) {
        loader->localPlayerData->SetAutoAuthorizeExclusion(authMethod, exclude);
        // Saved right after the change, so that the exclusion goes into the save game and not only
        // into memory.
        loader->localPlayerData->SaveToSaveGame();
    }
}

void GameCommands::ResetGDPR() {
    if (PlatformManager* platform = PlatformManager::Inst().Get()) {
        platform->SetGDPRAccepted(false);
    }
}

void GameCommands::RequestTrackingAuthorization() {
    if (PlatformManager* platform = PlatformManager::Inst().Get()) {
        platform->RequestTrackingAuthorization();
    }
}

// Queues one gift from a fixed test sender. It stops early when there is no player or when
// CanPlayerReceiveComic refuses the id, which also catches ids typed through the free-entry
// command.
void GameCommands::QueueFriendGift(std::string comicId) {
    PlayerData* player = Record();
    if (!player || !ComicManager::CanPlayerReceiveComic(comicId)) {
        return;
    }
    player->AddPendingGift(kTestGiftId, comicId, "TestPlayerGUID", kTestSenderName, kTestAllianceName,
                           "TestAllianceGuid", AllianceRole::Admin);
    // Must follow AddPendingGift, since it looks up the id under which the gift was just stored.
    // The giver's name set here differs from the sender name given above.
    player->UpdateGiftListGiverName(kTestGiftId, kTestGiverName);
}

void GameCommands::QueueFriendGiftFreeEntry(std::string comicId) {
    QueueFriendGift(std::move(comicId));
}

// Sends each listed item through QueueFriendGift, so a refused id is skipped and the rest still go
// in. All these gifts share the one test id.
void GameCommands::QueueItemGifts() {
    std::vector<std::string> items;
    ComicManager::GetItemComicIdentifierList(items);
    for (const std::string& id : items) {
        QueueFriendGift(id);
    }
}

// The Facebook id serves as the gift id, and sender and alliance details stay blank. The gift is
// queued whether or not Facebook is logged in; only the user update that follows needs the login.
void GameCommands::QueueFacebookUserFriendGiftByID(std::string facebookID, std::string comicId) {
    PlayerData* player = Record();
    if (!player || !ComicManager::CanPlayerReceiveComic(comicId)) {
        return;
    }
    player->AddPendingGift(facebookID, comicId, "", "", "", "", AllianceRole::Member);
    const FacebookManager* facebook = FacebookManager::Inst().Get();
    GameApp* app = GameApp::Inst().Get();
    if (facebook && facebook->IsLoggedIn() && app) {
        app->TryUpdateFacebookGiftUsers();
    }
}

// Queues several copies of one comic from an invented friend. The Facebook id is both the gift id
// and the sender's guid, so no Facebook login is needed.
void GameCommands::QueueFakeFacebookFriendGift(int numOfComics, std::string comicId, std::string friendName,
                                               std::string facebookID) {
    PlayerData* player = Record();
    // A count below 1 stops here as well, so the giver's name is not touched when no gift would be
    // added.
    if (numOfComics < 1 || !player || !ComicManager::CanPlayerReceiveComic(comicId)) {
        return;
    }
    for (int i = 0; i < numOfComics; ++i) {
        player->AddPendingGift(facebookID, comicId, facebookID, "testFbUser", "TestAllianceName", "TestAllianceGuid",
                               AllianceRole::Admin);
    }
    // Runs once after the loop because the copies share an id: with numOfComics 3 there are three
    // AddPendingGift calls and one renaming.
    player->UpdateGiftListGiverName(facebookID, friendName);
}

}  // namespace tsr

#endif
