/*
 * Connects the game to the device's games service for sign-in, achievements, leaderboards and
 * storage. A public call checks what it needs and then schedules a request object on requestQueue,
 * which Update moves along; a call that cannot be served returns a request that carries the
 * reason. A successful sign-in sets the user and then loads achievementStorage, which the progress
 * and unlock calls depend on, and sign-out clears both. With syncCloudAndLocalData set, files are
 * copied to the cloud after the sign-in step and back to the device before the sign-out step.
 */
#include "platform/games_service/google_play_games_platform_sdk.h"

#include <algorithm>

#include "engine/reflect/enum.h"
#include "platform/games_service/cache_files_requests.h"
#include "platform/games_service/games_service_client.h"
#include "platform/games_service/google_play_games_storage_container.h"
#include "platform/games_service/google_play_games_user.h"
#include "platform/sdk/platform.h"
#include "platform/settings/platform_databases.h"

namespace tsr::sdk {

// This device's copy of the player's progress, by the service's ids.
class GooglePlayGamesAchievementStorage {
public:
    explicit GooglePlayGamesAchievementStorage(const std::vector<GooglePlayGamesAchievement>& achievements) {
        for (const auto& [id, percent] : achievements) {
            UpdateProgress(id, percent);
        }
    }

    // Progress is kept in percent, so 99 is not yet complete.
    bool IsAchievementCompleted(const std::string& id) const { return data.GetOr(id) >= 100; }
    void UpdateProgress(const std::string& id, double percent) { data.Set(id, percent); }

private:
    OrderedMap<std::string, double> data;
};

namespace {

using AchievementStoragePtr = std::shared_ptr<GooglePlayGamesAchievementStorage>;

constexpr float kAchievementTimeoutSeconds = 10;

IGamesServiceClient& Service() {
    return IGamesServiceClient::Get();
}

template <class Request = AsyncRequest>
std::shared_ptr<Request> Refused(const std::string& reason) {
    // The caller gets a request object even when nothing is scheduled. The template argument has
    // to match the request type that the calling method returns.
    return std::make_shared<NoopAsyncRequest<Request>>(reason);
}

// Asks the service who the player is.
class SignInRequest final : public AsyncRequestOf<UserPtr> {
public:
    explicit SignInRequest(SignInInteractivity options) : options(options) {}

private:
    void OnStarted() override { Service().Authenticate(options, {this, &SignInRequest::OnAnswer}); }

    void OnAnswer(SignInStatus status) {
        Log::Info("{}", EnumName(status));
        // The request can have ended before the service answers. A late status is still logged,
        // but must not end the request a second time.
        if (IsCompleted()) {
            return;
        }
        if (status == SignInStatus::Success) {
            Success(std::make_shared<GooglePlayGamesUser>());
        } else if (status == SignInStatus::Canceled || status == SignInStatus::UiSignInRequired) {
            // A cancelled sign-in, or one that would need a prompt, fails without a warning or an
            // error in the log, unlike the statuses below.
            Fail("");
        } else {
            // Only the log level differs here: a network error is a warning and an internal error
            // is an error, while the caller sees the same message for both.
            status == SignInStatus::NetworkError ? Log::Warning("Warning: {}", EnumName(status))
                                                 : Log::Error("{}", EnumName(status));
            Fail("Authentication failed.");
        }
    }

    SignInInteractivity options;
};

// Leaves the service; it also succeeds when nobody was signed in.
class SignOutRequest final : public AsyncRequest {
public:
    explicit SignOutRequest(UserPtr user) : user(std::move(user)) {}

private:
    void OnStarted() override {
        if (Service().LocalUser().authenticated) {
            Service().SignOut();
            // The user can be null, since a sign-out may be requested when nobody is signed in;
            // the record is cleared only when there is one of this type.
            if (auto* record = As<GooglePlayGamesUser>(user)) {
                record->ClearUserData();
            }
        }
        Success();
    }

    // Taken when the request is built, so it remains the user of that moment however long the
    // request waits in the queue.
    UserPtr user;
};

// Whether all of some achievements are complete.
class GooglePlayGamesAchievementUnlockedCheck final : public AsyncRequestOf<bool> {
public:
    GooglePlayGamesAchievementUnlockedCheck(AchievementStoragePtr storage, std::vector<std::string> keys)
        : achievementStorage(std::move(storage)), keys(std::move(keys)) {
        timeout = kAchievementTimeoutSeconds;
    }

private:
    void OnStarted() override {
        // Answers from the device's copy, without asking the service. Progress of 100 and 99 gives
        // false. An empty list would give true, which is why AreAchievementsUnlocked refuses one
        // beforehand.
        Success(std::ranges::all_of(
            keys, [&](const std::string& key) { return achievementStorage->IsAchievementCompleted(key); }));
    }

    // Shared, because OnSignedOut can drop the platform's pointer while this request still waits
    // to run.
    AchievementStoragePtr achievementStorage;
    std::vector<std::string> keys;
};

// Reports progress in whole percents, and notes it once the service has accepted it.
class GooglePlayGamesSetAchievementProgress final : public AsyncRequestOf<bool> {
public:
    GooglePlayGamesSetAchievementProgress(AchievementStoragePtr storage, std::string id, float fraction)
        : achievementStorage(std::move(storage)), achievementId(std::move(id)) {
        const float percent = fraction * 100;
        // 0.456 becomes 46, and 1.2 is cut to 100. NaN and infinity have no integer value, so they
        // are caught before the rounding and count as 0. A half goes to the even neighbour: 0.125
        // is 12.5 percent and becomes 12.
        progress = std::isfinite(percent) ? Clamp(RoundHalfEvenToInt(percent), 0, 100) : 0;
        timeout = kAchievementTimeoutSeconds;
    }

private:
    void OnStarted() override {
        // The callback keeps the request, because an acceptance that comes after the time limit still counts.
        Service().ReportProgress(achievementId, progress, [this, keepAlive = shared_from_this()](bool accepted) {
            if (accepted) {
                // Noted before the request ends, so a check that starts on its completion already
                // sees the new percentage.
                achievementStorage->UpdateProgress(achievementId, progress);
                Success(true);
            } else {
                Fail(fmt::format("Failed to report achievement ({}).", achievementId));
            }
        });
    }

    // The storage at the time of the call. An acceptance that comes after another sign-in has
    // replaced the platform's storage is written here, not into the new one.
    AchievementStoragePtr achievementStorage;
    std::string achievementId;
    double progress;
};

// Opens the service's screen, and does not wait for it to close.
class GooglePlayGamesShowAchievementUIRequest final : public AsyncRequest {
    void OnStarted() override {
        Service().ShowAchievementsUI();
        Success();
    }
};

// Reads a leaderboard's scores.
class GetLeaderboardRequest final : public AsyncRequestOf<Leaderboard> {
public:
    explicit GetLeaderboardRequest(std::string id) : leaderboardId(std::move(id)) {}

private:
    void OnStarted() override { Service().LoadScores(leaderboardId, {this, &GetLeaderboardRequest::OnLoaded}); }

    void OnLoaded(bool loaded, const std::vector<GamesServiceScore>& scores) {
        if (!loaded) {
            Fail("Could not get leaderboard with ID: " + leaderboardId);
            return;
        }
        // The strings in each row below must follow the order of these columns: a value of 1500
        // becomes "1500" under Score, with its date as text under Date.
        Leaderboard leaderboard{leaderboardId, {{"Score", &typeid(int64_t)}, {"Date", &typeid(DateTime)}}, {}};
        for (const GamesServiceScore& score : scores) {
            leaderboard.rows.push_back({score.playerId,
                                        static_cast<uint32_t>(score.rank),
                                        {std::to_string(score.value), score.date.ToString()}});
        }
        Success(std::move(leaderboard));
    }

    std::string leaderboardId;
};

// Reports a score.
class SetStatRequest final : public AsyncRequest {
public:
    SetStatRequest(std::string id, int64_t value) : leaderboardId(std::move(id)), value(value) {}

private:
    void OnStarted() override { Service().ReportScore(value, leaderboardId, {this, &SetStatRequest::OnReported}); }

    void OnReported(bool accepted) {
        accepted ? Success() : Fail(fmt::format("Failed to update leaderboard with id {}.", leaderboardId));
    }

    std::string leaderboardId;
    int64_t value;
};

}  // namespace

void GooglePlayGamesPlatformSDK::RegisterSelf() {
    Platform::RegisterPlatformSDK(BackEndKind::Of<GooglePlayGamesPlatformSDK>());
}

PlatformFeature GooglePlayGamesPlatformSDK::SupportedFeatures() const {
    using enum PlatformFeature;
    return AndroidPlatformSDK::SupportedFeatures() | UserManagment | Achievements | AchievementsWithProgress |
           Leaderboards | SafeArea | ChangeUsers | ShowAchievementsUI;
}

void GooglePlayGamesPlatformSDK::Init(const PlatformSettings& settings) {
    AndroidPlatformSDK::Init(settings);
    Service().Activate(/*requestIdToken=*/true);
    // Set last, so that the platform does not count as initialized before the service has been
    // activated.
    SetInitialized(true);
}

void GooglePlayGamesPlatformSDK::Update() {
    AndroidPlatformSDK::Update();
    // A chain moves one step to a pass.
    requestQueue->Update();
}

std::shared_ptr<IStorageContainer> GooglePlayGamesPlatformSDK::CreateContainer(const ContainerID& id) {
    // The container is given the user of this moment and the same queue as the other requests.
    // OnSignedOut calls ForgetContainers before it clears that user.
    return std::make_shared<GooglePlayGamesStorageContainer>(requestQueue, id, GetSettings().googlePlayGames, User());
}

RequestPtr GooglePlayGamesPlatformSDK::SignIn(SignInOptions options) {
    isUserSigningIn = true;
    // A silent sign-in, as at start-up, never prompts; one that the player asked for (the options and the account
    // link sign in with TrySilent and AllowGuests) prompts when the silent one cannot succeed.
    const bool silentOnly = HasAll(options, SignInOptions::TrySilent) && !HasAll(options, SignInOptions::AllowGuests);
    // TrySilent alone gives NoPrompt. TrySilent with AllowGuests, or no TrySilent at all, gives
    // CanPromptAlways.
    const auto signIn = std::make_shared<SignInRequest>(silentOnly ? SignInInteractivity::NoPrompt
                                                                   : SignInInteractivity::CanPromptAlways);
    // The step receives a plain AsyncRequest, which has no typed user to give, so the lambda holds
    // the sign-in request itself and reads the result from it.
    const auto chain = signIn->ContinueWith({this, [this, signIn](AsyncRequest&) { OnSignInEnded(signIn->Result()); }});
    if (GetSettings().googlePlayGames.syncCloudAndLocalData) {
        chain->Continue(std::make_shared<GooglePlayGamesCacheFilesCloud>(GetSettings()));
    }
    return requestQueue->Schedule(chain);
}

void GooglePlayGamesPlatformSDK::OnSignInEnded(UserPtr signedIn) {
    isUserSigningIn = false;
    SetUser(std::move(signedIn));
    // The answer comes in a later frame than SetUser. After a first sign-in there is thus a time
    // with a user but no storage, in which the achievement calls are refused with "Achievement
    // storage missing."
    Service().LoadAchievements({this, [this](const std::vector<GooglePlayGamesAchievement>& achievements) {
                                    achievementStorage =
                                        std::make_shared<GooglePlayGamesAchievementStorage>(achievements);
                                }});
}

RequestPtr GooglePlayGamesPlatformSDK::SignOut() {
    RequestPtr request =
        std::make_shared<SignOutRequest>(User())->ContinueWith({this, [this](AsyncRequest&) { OnSignedOut(); }});
    if (GetSettings().googlePlayGames.syncCloudAndLocalData) {
        // The copy has to come first in the chain, because the saved games belong to the signed-in
        // player and cannot be fetched once the service has been left.
        request = std::make_shared<GooglePlayGamesCacheFilesLocal>(GetSettings())->Continue(request);
    }
    return requestQueue->Schedule(request);
}

void GooglePlayGamesPlatformSDK::OnSignedOut() {
    ForgetContainers();
    SetUser(nullptr);
    achievementStorage = nullptr;
}

RequestPtrOf<bool> GooglePlayGamesPlatformSDK::AreAchievementsUnlocked(const std::vector<AchievementID>& ids) {
    const AchievementDatabase* database = GetSettings().shared.achievements;
    if (!achievementStorage || !database) {
        // Storage is tested first, so when both are missing the reason names the storage.
        return Refused<AsyncRequestOf<bool>>(!achievementStorage ? "Achievement storage missing."
                                                                 : "Achievement database missing.");
    }
    std::vector<std::string> keys;
    for (const AchievementID& id : ids) {
        // An id without a key is left out. With three ids, one of them unmapped, the answer covers
        // the other two; the call is refused only when no key remains.
        if (std::string key = database->GetGooglePlayGamesAchivementID(id).value_or(""); !key.empty()) {
            keys.push_back(std::move(key));
        }
    }
    if (keys.empty()) {
        return Refused<AsyncRequestOf<bool>>("Requested achievements not found in achievement database.");
    }
    return requestQueue->Schedule(
        std::make_shared<GooglePlayGamesAchievementUnlockedCheck>(achievementStorage, std::move(keys)));
}

RequestPtr GooglePlayGamesPlatformSDK::SetAchievementProgress(const AchievementID& id, float progress) {
    const AchievementDatabase* database = GetSettings().shared.achievements;
    if (!achievementStorage || !database) {
        return Refused(!achievementStorage ? "Achievement storage missing." : "Achievement Database missing.");
    }
    // An id that is not in the database and one whose key is empty end up alike, and the check
    // below refuses both.
    const std::string key = database->GetGooglePlayGamesAchivementID(id).value_or("");
    if (key.empty()) {
        return Refused(fmt::format("Achievement key invalid ({}).", id.ToString()));
    }
    return requestQueue->Schedule(
        std::make_shared<GooglePlayGamesSetAchievementProgress>(achievementStorage, key, progress));
}

RequestPtr GooglePlayGamesPlatformSDK::ShowAchievementsUI() {
    // Needs neither the storage nor the database, so it is scheduled even before any progress has
    // been loaded.
    return requestQueue->Schedule(std::make_shared<GooglePlayGamesShowAchievementUIRequest>());
}

Result<std::string> GooglePlayGamesPlatformSDK::FindLeaderboard(const StatID& id) const {
    if (!User()) {
        return Failure{"User not logged in."};
    }
    const LeaderboardsDatabase* database = GetSettings().shared.leaderboards;
    // A missing database and an id that it does not map both end in the failure below.
    if (const auto key = database ? database->GetGooglePlayGamesID(id) : std::nullopt) {
        return *key;
    }
    return Failure{fmt::format("Leaderboard {} not found in leaderboards database", id.ToString())};
}

RequestPtrOf<Leaderboard> GooglePlayGamesPlatformSDK::GetLeaderboard(const StatID& id) {
    const Result<std::string> key = FindLeaderboard(id);
    if (!key) {
        return Refused<AsyncRequestOf<Leaderboard>>(key.Error());
    }
    return requestQueue->Schedule(std::make_shared<GetLeaderboardRequest>(*key));
}

RequestPtr GooglePlayGamesPlatformSDK::SetStat(const StatID& id, float value, const std::vector<int>&) {
    // Written as a negated range so that NaN is refused too, since every comparison with NaN is
    // false. The lower end, -2^63, fits an int64_t; 2^63 is the first value that does not. This
    // comes before the leaderboard lookup, so such a value throws even when nobody is signed in.
    if (!(value >= -0x1p63f && value < 0x1p63f)) {
        throw std::overflow_error("A score must fit a 64-bit integer.");
    }
    const Result<std::string> key = FindLeaderboard(id);
    if (!key) {
        return Refused(key.Error());
    }
    // Halves go to the even neighbour: 2.5 is reported as 2 and 3.5 as 4. A float holds every
    // whole number only up to 2^24, so a score of 16777217 already arrives here as 16777216.
    return requestQueue->Schedule(std::make_shared<SetStatRequest>(*key, RoundHalfEvenToInt<int64_t>(value)));
}

}  // namespace tsr::sdk
