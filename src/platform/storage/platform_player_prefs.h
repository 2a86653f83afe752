#pragma once

#include <string>

#include "engine/base/bytes.h"
#include "engine/base/ordered_map.h"
#include "platform/sdk/async_request_scheduler.h"

namespace tsr::sdk {

struct PlatformSettings;

// Small settings kept in a storage container. Load comes first; a change stays in memory until Save.
class IPlatformPlayerPrefs {
public:
    virtual ~IPlatformPlayerPrefs() = default;

    virtual void Initialize(const PlatformSettings& settings) = 0;
    virtual void Update() = 0;

    RequestPtr Load() { return Load("SaveData", "PlayerPrefs"); }
    // A file that is missing or damaged fails the request, and leaves the store empty and usable.
    virtual RequestPtr Load(const ContainerID& container, const std::string& filename) = 0;
    virtual RequestPtr Save() = 0;
    // Also saves.
    virtual RequestPtr DeleteAll() = 0;

    virtual void DeleteKey(const std::string& key) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    virtual float GetFloat(const std::string& key, float fallback) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

// The content of the preferences file. One key may be in several of the maps.
struct PlayerPrefsSaveData {
    // Throws when the bytes end early or hold an impossible count or length.
    static PlayerPrefsSaveData Deserialize(ByteView bytes);
    // Padded with zeros to 256 bytes times a power of two.
    Bytes Serialize() const;

    OrderedMap<std::string, int> savedInt;
    OrderedMap<std::string, float> savedFloat;
    OrderedMap<std::string, std::string> savedString;
};

// The preferences as one binary file, written through whichever back end runs.
class PlatformPlayerPrefs final : public IPlatformPlayerPrefs {
public:
    static void RegisterSelf();

    void Initialize(const PlatformSettings& newSettings) override { settings = &newSettings; }
    void Update() override { scheduler.Update(); }

    using IPlatformPlayerPrefs::Load;
    RequestPtr Load(const ContainerID& newContainer, const std::string& newFilename) override;
    RequestPtr Save() override;
    RequestPtr DeleteAll() override;

    void DeleteKey(const std::string& key) override;
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;
    void SetInt(const std::string& key, int value) override { Deref(data).savedInt.Set(key, value); }
    void SetFloat(const std::string& key, float value) override { Deref(data).savedFloat.Set(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        Deref(data).savedString.Set(key, value);
    }

private:
    const PlatformSettings* settings = nullptr;
    std::shared_ptr<PlayerPrefsSaveData> data;
    ContainerID container;
    std::string filename;
    AsyncRequestScheduler scheduler;
};

}  // namespace tsr::sdk
