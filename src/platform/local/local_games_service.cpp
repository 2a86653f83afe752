/*
 * Plays the games service on the device, with the account, achievements, scores and saved games in
 * one JSON tree that is read at construction and written back as it changes. Most calls go through
 * Serve, which picks a status and answers later, and the callbacks then read or change the tree.
 * Authenticate raises the signed-in flag that the other served calls depend on. That flag lives in
 * memory only, while the player's consent is in the file, so a later run can sign in without a
 * prompt. Fields such as failingCall, unansweredCall and promptOutcome steer the outcomes.
 */
#include "platform/local/local_games_service.h"

#include <chrono>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/server_time.h"
#include "content/shared_keys.h"
#include "engine/base/log.h"
#include "engine/crypto/digest.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "platform/local/local_service.h"

namespace tsr::sdk {

TSR_ENUM(SignInStatus, Success, UiSignInRequired, NetworkError, Canceled, InternalError);
TSR_ENUM(SavedGameRequestStatus, Success, TimeoutError, InternalError, AuthenticationError, BadInputError);
TSR_ENUM(SelectUIStatus, SavedGameSelected, UserClosedUI, InternalError);

namespace {

using Status = SavedGameRequestStatus;

constexpr std::string_view kGamesStateFile = "games_service.json";
// Added to the time of issue: a token made at second 1000 expires at second 4600.
constexpr std::chrono::seconds kIdTokenLifetime{3600};

// A tie keeps the original, because both comparisons are strict: two versions with two hours
// played each give false. A policy that is not listed keeps the original as well, unless it is
// UseUnmerged.
bool PrefersUnmerged(StorageConflictResolution policy, const SavedGameMetadata& original,
                     const SavedGameMetadata& unmerged) {
    switch (policy) {
        case StorageConflictResolution::UseLongestPlaytime: return unmerged.totalTimePlayed > original.totalTimePlayed;
        case StorageConflictResolution::UseMostRecentlySaved: return unmerged.lastModified > original.lastModified;
        default: return policy == StorageConflictResolution::UseUnmerged;
    }
}

// Whether an entry has the shape that this service writes in its section, so that no call throws on reading it.
bool FitsItsSection(std::string_view section, const Json& entry) {
    if (section == "achievements") {
        return entry.IsNumber();
    }
    if (section == "scores") {
        return entry.IsObject() && entry["value"].IsInteger() && entry["date"].IsInteger();
    }
    // Only the fields that Stored reads are checked, so a missing description does no harm.
    // Whether the text in "bytes" decodes is not tested here: Stored falls back to no bytes.
    if (section == "savedGames") {
        return entry.IsObject() && entry["played"].IsInteger() && entry["modified"].IsInteger() &&
               entry["bytes"].IsText();
    }
    // The account's entries pass unchecked, because their readers test them: "consented" is
    // compared with true, and "id" is used only if it is text.
    return true;
}

}  // namespace

IGamesServiceClient& IGamesServiceClient::Get() {
    return LocalGamesService::Get();
}

LocalGamesService& LocalGamesService::Get() {
    static LocalGamesService service;
    return service;
}

// Brings the loaded tree into the shape that the other methods rely on. The repaired tree is not
// written back here, so the file keeps the dropped entries until the next change is stored.
LocalGamesService::LocalGamesService() : state(LocalService::ReadState(kGamesStateFile)) {
    std::vector<std::string> dropped;
    for (const char* section : {"account", "achievements", "scores", "savedGames"}) {
        // A missing or malformed section becomes an empty object. Later code dereferences Find on
        // a section without a check and depends on this.
        if (!state[section].IsObject()) {
            state.Set(section, Json::Object());
        }
        Json& entries = *state.Find(section);
        // The keys are gathered first and removed afterwards, since removing an entry would
        // disturb the loop over the members.
        std::vector<std::string> unfit;
        for (const JsonMember& entry : entries.Members()) {
            if (!FitsItsSection(section, entry.value)) {
                unfit.push_back(entry.key);
            }
        }
        for (const std::string& key : unfit) {
            entries.Remove(key);
            dropped.push_back(fmt::format("{}.{}", section, key));
        }
    }
    if (!dropped.empty()) {
        Log::Warning("The state kept in '{}' held entries that cannot be read, and goes on without them: {}",
                     (LocalService::Folder() / kGamesStateFile).string(), Join(dropped, ", "));
    }
}

// The tree changes before the file is written, so after a false result the new value still holds
// in memory. The section has to be one of those that the constructor sets up.
bool LocalGamesService::Store(std::string_view section, std::string_view key, Json value) {
    state.Find(section)->Set(key, std::move(value));
    return LocalService::WriteState(kGamesStateFile, state);
}

void LocalGamesService::Serve(std::string_view call, std::function<void(Status)> answer) {
    // The callback is dropped without being run, so the caller goes on waiting. This imitates a
    // service that never replies.
    if (call == unansweredCall) {
        return;
    }
    // Whether the call is to fail is fixed now, but the connection and the sign-in are looked at
    // when the answer is due. The first match wins: a player who is both offline and signed out
    // gets TimeoutError, not AuthenticationError.
    LocalService::AnswerLater([this, fails = call == failingCall, answer = std::move(answer)] {
        answer(fails                       ? Status::InternalError
               : !Device::Get().IsOnline() ? Status::TimeoutError
               : !authenticated            ? Status::AuthenticationError
                                           : Status::Success);
    });
}

void LocalGamesService::SetPlayerId(const std::string& id) {
    Store("account", "id", id);
}

void LocalGamesService::Authenticate(SignInInteractivity interactivity, Delegate<void(SignInStatus)> done) {
    Serve("Authenticate", [this, interactivity, done](Status served) {
        // AuthenticationError is no obstacle here, as it only says that nobody is signed in yet.
        // It goes on to the consent check just as Success does.
        SignInStatus status = SignInStatus::Success;
        if (served == Status::InternalError) {
            status = SignInStatus::InternalError;
        } else if (served == Status::TimeoutError) {
            status = SignInStatus::NetworkError;
        } else if (state["account"]["consented"] != Json(true)) {
            // Without stored consent, only CanPromptAlways counts a prompt and takes promptOutcome
            // as the player's reply. Other modes end with UiSignInRequired and leave the counter
            // alone.
            const bool prompts = interactivity == SignInInteractivity::CanPromptAlways;
            promptsShown += prompts;
            status = prompts ? promptOutcome : SignInStatus::UiSignInRequired;
        }
        if (status == SignInStatus::Success) {
            // The flag is raised before done runs, so the callback can already read the player
            // through LocalUser.
            authenticated = true;
            Store("account", "consented", true);
        }
        done(status);
    });
}

// Takes effect at once, without Serve. Withdrawing the consent as well means that the next silent
// sign-in ends with UiSignInRequired instead of bringing the player back.
void LocalGamesService::SignOut() {
    authenticated = false;
    Store("account", "consented", false);
}

GamesServicePlayer LocalGamesService::LocalUser() const {
    if (!authenticated) {
        return {};
    }
    const Json& id = state["account"]["id"];
    // A player id set through SetPlayerId wins. Without one the id is built from the device's:
    // "ab12" gives "gab12", the same at each call as long as the device's id is.
    return {true, id.IsText() ? id.Text() : "g" + Device::Get().UniqueId(), "Local Player"};
}

std::string LocalGamesService::IdToken() const {
    const GamesServicePlayer user = LocalUser();
    // The key is that of the server in use: a server of its own hands it out with the player's save.
    const std::optional<Bytes> key = SharedKeys::GamesServiceTokenKey();
    // No token is an empty string, not an error, so callers have to test for it.
    if (!givesIdToken || !user.authenticated || !key) {
        return "";
    }
    // The claims, hex-written, a dot, and their HMAC-SHA256 under the key that the game's server also has.
    const Json claims =
        Json::Object({{"sub", user.id}, {"exp", server_time::Now().ToUnixSeconds() + kIdTokenLifetime.count()}});
    const std::string claimsText = ToHex(AsBytes(claims.Dump()));
    // The HMAC covers the hex text, not the JSON behind it, so whoever checks the token has to
    // hash the part before the dot exactly as it stands. Hex has no dot of its own, which makes
    // the split unambiguous.
    return claimsText + "." + ToHex(HmacSha256(*key, AsBytes(claimsText)));
}

// The callback has no status, so a failed call and a player without achievements both give an
// empty list.
void LocalGamesService::LoadAchievements(Delegate<void(const std::vector<GooglePlayGamesAchievement>&)> done) {
    Serve("LoadAchievements", [this, done](Status status) {
        std::vector<GooglePlayGamesAchievement> achievements;
        if (status == Status::Success) {
            for (const auto& [id, percent] : state["achievements"].Members()) {
                achievements.push_back({id, percent.AsDouble()});
            }
        }
        done(achievements);
    });
}

void LocalGamesService::ReportProgress(const std::string& id, double percent, Delegate<void(bool)> done) {
    // Store runs only after a successful status, and done gets true only if the write succeeded
    // too. The new value replaces the old one even when it is lower.
    Serve("ReportProgress",
          [=, this](Status status) { done(status == Status::Success && Store("achievements", id, percent)); });
}

void LocalGamesService::LoadScores(const std::string& leaderboardId,
                                   Delegate<void(bool, const std::vector<GamesServiceScore>&)> done) {
    Serve("LoadScores", [=, this](Status status) {
        // An empty leaderboard id is refused, but a known or unknown board without a score is
        // served: done then gets true and an empty list.
        const bool served = status == Status::Success && !leaderboardId.empty();
        std::vector<GamesServiceScore> scores;
        if (const Json* best = state["scores"].Find(leaderboardId); served && best) {
            scores.push_back({best->At("value").AsInt64(), DateTime::FromUnixSeconds(best->At("date").AsInt64()),
                              LocalUser().id, 1});
        }
        done(served, scores);
    });
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId, Delegate<void(bool)> done) {
    Serve("ReportScore", [=, this](Status status) {
        bool accepted = status == Status::Success && !leaderboardId.empty();
        const Json* best = state["scores"].Find(leaderboardId);
        // Only a higher score is written, and a lower or equal one is still accepted. With a best
        // of 500, reporting 400 answers true and leaves 500, while reporting 600 answers with the
        // result of the write.
        if (accepted && (!best || score > best->At("value").AsInt64())) {
            accepted = Store("scores", leaderboardId,
                             Json::Object({{"value", score}, {"date", Clock::UtcNow().ToUnixSeconds()}}));
        }
        done(accepted);
    });
}

SavedGameVersion LocalGamesService::Stored(const std::string& name) const {
    const Json* game = state["savedGames"].Find(name);
    // A name that was never saved gives a new, empty version dated now, so opening it succeeds as
    // it does for a first save. Nothing is stored until a commit.
    if (!game) {
        return {{name, {}, Clock::UtcNow()}, {}};
    }
    return {{name, TimeSpan(game->At("played").AsInt64()), DateTime(game->At("modified").AsInt64(), DateTimeKind::Utc)},
            FromBase64(game->At("bytes").Text()).value_or(Bytes())};
}

// With no selection screen to show it on, the cover is not kept.
bool LocalGamesService::StoreSavedGame(const std::string& name, const SavedGameMetadataUpdate& update,
                                       const Bytes& bytes) {
    // Both times are kept in ticks, unlike the dates of scores, which are in seconds. Stored has
    // to read them back in the same unit.
    return Store("savedGames", name,
                 Json::Object({{"played", update.playedTime.Ticks()},
                               {"modified", Clock::UtcNow().Ticks()},
                               {"description", update.description},
                               {"bytes", ToBase64(bytes)}}));
}

void LocalGamesService::ShowSelectSavedGameUI(const std::string&, int, bool, bool,
                                              Delegate<void(SelectUIStatus)> done) {
    // Counted at the call, so a screen that fails or gets no answer is included.
    ++selectionScreensShown;
    Serve("ShowSelectSavedGameUI", [this, done](Status status) {
        done(status == Status::Success ? selectionOutcome : SelectUIStatus::InternalError);
    });
}

void LocalGamesService::OpenWithAutomaticConflictResolution(const std::string& name, StorageConflictResolution policy,
                                                            Opened done) {
    // The automatic policies are the manual route with a ready-made chooser, so both share one way
    // of storing the result.
    const auto choose = [policy](ConflictResolver resolve, const SavedGameVersion& original,
                                 const SavedGameVersion& unmerged) {
        const SavedGameVersion& kept =
            PrefersUnmerged(policy, original.metadata, unmerged.metadata) ? unmerged : original;
        // The kept version's playing time has to be passed on, because the update's value is what
        // gets stored. Two hours stay two hours, but the time of the last change becomes now.
        resolve(kept, {kept.metadata.totalTimePlayed, {}, {}});
    };
    OpenWithManualConflictResolution(name, choose, std::move(done));
}

void LocalGamesService::OpenWithManualConflictResolution(const std::string& name, ConflictCallback onConflict,
                                                         Opened done) {
    Serve("Open", [=, this](Status status) {
        // Without a waiting conflict the open ends here. A failure also passes metadata along, so
        // the callback has to look at the status first.
        if (status != Status::Success || !conflicts.contains(name)) {
            done(status, Stored(name).metadata);
            return;
        }
        // The bytes come from the chosen version and the playing time from the update. The open
        // ends only when the handler calls this: one that never resolves leaves it waiting.
        const auto resolve = [=, this](const SavedGameVersion& kept, const SavedGameMetadataUpdate& update) {
            const bool stored = StoreSavedGame(name, update, kept.bytes);
            done(stored ? Status::Success : Status::InternalError, Stored(name).metadata);
        };
        // Extracting the entry removes it before the handler runs, so each conflict comes up once.
        // Both versions are temporaries that end with this call, so a handler that resolves later
        // has to keep its own copies.
        onConflict(resolve, Stored(name), conflicts.extract(name).mapped());
    });
}

void LocalGamesService::ReadBinaryData(const SavedGameMetadata& game, Delegate<void(Status, const Bytes&)> done) {
    // Only the name of the passed game is used. The bytes are those stored when the answer is due,
    // not those at the time of the open.
    Serve("ReadBinaryData",
          [=, this](Status status) { done(status, status == Status::Success ? Stored(game.name).bytes : Bytes()); });
}

void LocalGamesService::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                     const Bytes& bytes, Delegate<void(Status)> done) {
    Serve("CommitUpdate", [=, this](Status status) {
        // A failed status is passed on and nothing is written. After Success the write decides: if
        // it fails, the answer becomes InternalError.
        done(status != Status::Success || StoreSavedGame(game.name, update, bytes) ? status : Status::InternalError);
    });
}

// Works at once and without Serve, so neither failingCall nor a lost connection affects it, and
// the next fetch no longer lists the game.
void LocalGamesService::Delete(const SavedGameMetadata& game) {
    state.Find("savedGames")->Remove(game.name);
    LocalService::WriteState(kGamesStateFile, state);
}

void LocalGamesService::FetchAllSavedGames(Delegate<void(Status, const std::vector<SavedGameMetadata>&)> done) {
    Serve("FetchAllSavedGames", [this, done](Status status) {
        std::vector<SavedGameMetadata> games;
        if (status == Status::Success) {
            for (const JsonMember& game : state["savedGames"].Members()) {
                games.push_back(Stored(game.key).metadata);
            }
        }
        // A failure also comes with an empty list, so only the status tells it from a player
        // without saved games.
        done(status, games);
    });
}

}  // namespace tsr::sdk
