#pragma once

#include <string>
#include <vector>

#include "app/latches/latch.h"
#include "save/local_player_data.h"

namespace tsr {

// Chooses how to sign in, once both the server's record and the device's own have loaded.
class AuthLatch : public Latch {
public:
    static AuthLatch& Current();

    static void ResetStatic() { Current().Reset(); }
    // With the sign-in methods that the server knows for this player.
    static void ApplyPlayerDataLoadedFromServer(std::vector<AuthConnectType> methods);
    static void ApplyLocalPlayerDataLoaded();
    static bool IsLoginUIConditionSet();

    void Reset() override;

private:
    AuthLatch() { Reset(); }
    void Execute() override;
    // True when an authorisation is under way afterwards.
    bool AllowServerMethods(LocalPlayerData& localData) const;

    std::vector<AuthConnectType> userAuthMethods;
};

// Connects the chat, once its key, the player's id and the alliance's are known.
class ChatInitializationLatch : public Latch {
public:
    static constexpr char kConditionPlayerGUID[] = "PlayerGUID";
    static constexpr char kConditionAllianceGUID[] = "AllianceGUID";
    static constexpr char kConditionChatKey[] = "ChatKey";

    static ChatInitializationLatch& Current();

    static void ApplyKey(std::string chatKey);
    static void ApplyPlayerGUID(std::string id);
    static void ApplyAllianceGUID(std::string id);

    void Reset() override;

private:
    ChatInitializationLatch() { Reset(); }
    void Execute() override;

    std::string key;
    std::string playerGUID;
    std::string allianceGUID;
};

// Keeps answers about push notifications until there are records to save them in.
class LocalPlayerDataLatch : public Latch {
public:
    static constexpr char kPlayerDataNeedsSave[] = "PlayerDataNeedsSave";
    static constexpr char kLocalPlayerDataLoaded[] = "LocalPlayerDataLoaded";

    static LocalPlayerDataLatch& Current();

    static void ResetStatic() { Current().Reset(); }
    static void ApplyPlayerDataLoaded() { Current().Trigger(kPlayerDataNeedsSave); }

    void Reset() override;

    LocalPlayerData::PushQueries pushNotificationQueries;
    LocalPlayerData::PushQueries pendingPushNotificationQueries;

private:
    LocalPlayerDataLatch() { Reset(); }
    void Execute() override;
};

}  // namespace tsr
