#pragma once

#include <memory>

#include "core/components/singleton_behaviour.h"

namespace tsr {

class LocalPlayerData;
class PlayerData;

// Owns the player's records. A load or a soft reboot replaces them, so nobody else keeps a pointer to one.
class PlayerDataLoader : public SingletonBehaviour<PlayerDataLoader> {
public:
    // Null while the scene has none.
    static PlayerDataLoader* GetInstance() { return Inst().Get(); }
    // The record in use, once it has finished loading; null until then.
    static PlayerData* LoadedPlayerData();

    PlayerDataLoader();

    bool IsLoading() const { return loadInProgress; }

    bool loadInProgress = false;

    // The record in use; null until a load has chosen it.
    std::shared_ptr<PlayerData> selectedPlayerData;
    std::shared_ptr<LocalPlayerData> localPlayerData;

protected:
    void OnCreate() override;
};

}  // namespace tsr
