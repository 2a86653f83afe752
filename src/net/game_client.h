#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <memory>
#include "engine/base/bytes.h"
#include "engine/base/delegate.h"
#include "engine/scene/component.h"
#include "engine/time/date_time.h"

namespace tsr {

struct ResolveAttackResponse;
struct ResolveAttackRequestBody;
enum class AuthConnectType;

struct Alliance;

// The game's one way to its server.
class GameClient : public Component {
public:
    GameClient();

    // Null while the scene has none.
    static GameClient* GetInstance();

    // In UTC; the device's time until the server has told its own.
    static DateTime GetCurrentServerTime();
    // The same for the whole launch. Without `create` it is empty until someone else has asked.
    static const std::string& GetSessionID(bool create = true);
    // "Development", "Live" or "Unknown".
    static std::string GetHumanReadableServerName();

    void AuthorizeSignIn(AuthConnectType type, bool acceptRemoteSave, bool updateExistingAuth);
    // The versions come with every activity and save reply: there is nothing to ask.
    void GetRecommendedAndRequiredVersions() {}

    // Start-up and the cloud save.
    void Setup();
    void LoadPlayerData(std::string_view saveIdentifier, std::string_view playerID, std::string_view lastSessionID,
                        int64_t saveCounter);
    void GameLoading();
    void OnPlayerDataLoaded();
    void SavePlayerData(std::string_view saveIdentifier, Bytes data, int64_t saveCounter);
    void AdjustTimeSinceSuccessfulSaveInSeconds(float seconds) { timeSinceSuccessfulSaveInSeconds += seconds; }

    std::shared_ptr<Alliance> currentPlayerAlliance;  // Its guid is empty while the player has none.
    void DisconnectGoogleSignIn();
    bool CharacterReleaseOffsetIsSet() const;
    int64_t GetCharacterReleaseOffset() const;
    bool characterReleaseOffsetIsSet = false;  // From the first reply on.
    void CancelPVPShield(std::string_view leaderboardGuid, bool resendOnFailure);
    void CompletedPVEMission(std::string_view leaderboardGuid, std::string_view chapter, std::string_view missionId,
                             int damage, int turns, int enemyMaxHealth, bool success);
    void ResolveAttack(std::string_view playerGuid, const ResolveAttackRequestBody& body,
                       Delegate<void(bool, const ResolveAttackResponse*, const std::string&)> callback,
                       std::string_view operationId);

private:
    float timeSinceSuccessfulSaveInSeconds = 0;
};

}  // namespace tsr
