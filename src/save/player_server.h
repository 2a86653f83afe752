#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/given_answer.h"
#include "engine/base/bytes.h"

namespace tsr {

struct NotificationPreferences;
enum class AuthConnectType;

// What the player's record, its load and the account link ask of the game server's client: to fetch and upload the
// record, to sign in, to tell the server of the player's notification choices and ask for the ends of events, and the
// launch's session id; and of the application controller, the names of the record's files and the build's version. The
// record owns this, so that it includes none of the net above it; the game client implements it and sets up how it is
// found, and the controller gives its settings, as the program starts.
// Where a record comes from, so that the server tells a copy that another device of the account has gone on from
// meanwhile: the line of saves that this device makes (`id`), and the server's copy that the line began from (its line,
// none for a copy of before the lines, and its counter, -1 for none).
struct SaveLineage {
    std::string id;
    std::string from;
    int fromCounter = -1;
};

class PlayerServer {
public:
    // Null while the scenes have no game client, or when nothing has set up how to find it.
    static PlayerServer* FindServer() { return finder ? finder() : nullptr; }
    // The same for the whole launch, whether or not a client is in the scenes. A question with nobody to answer it is a
    // fault, and throws.
    static const std::string& GetSessionID() {
        if (!sessionId) {
            throw std::logic_error("the player's record asks for the session id with nobody to answer it");
        }
        return sessionId();
    }
    static void SetAnswers(PlayerServer* (*find)(), const std::string& (*session)()) {
        finder = find;
        sessionId = session;
    }

    // What the application controller's settings give the record: the names of its files on the device, and the major
    // version of the running build. A question with nobody to answer it is a fault, and throws.
    struct ControllerAnswers {
        std::string (*saveGameFilename)();
        std::string (*auxiliarySaveGameFilename)();
        int (*majorBuildVersion)();
    };
    static std::string GetSaveGameFilename() { return GivenAnswer(controller.saveGameFilename, kNoController)(); }
    static std::string GetAuxiliarySaveGameFilename() {
        return GivenAnswer(controller.auxiliarySaveGameFilename, kNoController)();
    }
    static int GetMajorBuildVersion() { return GivenAnswer(controller.majorBuildVersion, kNoController)(); }
    static void SetControllerAnswers(const ControllerAnswers& answers) { controller = answers; }

    // `playerGuid` names the player of the device's record, when it has one: a server that knows the device as
    // another player's sends its copy whatever the counters, so that the record is never played on as theirs. So does
    // one whose copy the record's `lineage` does not go on from.
    virtual void LoadPlayerData(std::string_view saveIdentifier, std::string_view playerID,
                                std::string_view lastSessionID, int64_t saveCounter, std::string_view playerGuid,
                                const SaveLineage& lineage) = 0;
    virtual void GameLoading() = 0;
    // Asks for the start's activity again once the upload that the record has started is answered, success or not,
    // and takes no answer to the first ask: the server is being filled from the record, and what the record sends
    // waits for that too.
    virtual void GameLoadingAfterUpload() = 0;
    virtual void OnPlayerDataLoaded() = 0;
    virtual void SavePlayerData(std::string_view saveIdentifier, Bytes data, int64_t saveCounter) = 0;
    virtual void AdjustTimeSinceSuccessfulSaveInSeconds(float seconds) = 0;
    virtual void AuthorizeSignIn(AuthConnectType type, bool acceptRemoteSave, bool updateExistingAuth) = 0;
    virtual void GetExpiredLeaderboardByGuid(std::string_view guid) = 0;
    virtual void SetRemoteNotificationPreferences(bool enabled, const NotificationPreferences& prefs) = 0;

protected:
    ~PlayerServer() = default;

private:
    static inline constinit PlayerServer* (*finder)() = nullptr;
    static inline constinit const std::string& (*sessionId)() = nullptr;
    static constexpr char kNoController[] =
        "the player's record asks for the application controller's settings with nobody to answer it";
    static inline constinit ControllerAnswers controller{};
};

}  // namespace tsr
