#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"

namespace tsr {

// One analytics event being assembled: a name and five maps of parameters, each walked in the order of insertion. One
// name may appear in more than one map.
class GenericAnalyticsSource {
public:
    GenericAnalyticsSource() = default;
    explicit GenericAnalyticsSource(std::string_view id) : ID(id) {}

    // A free record from the pool, or a new one, named `id`. Hand it back with `Dispose`.
    static GenericAnalyticsSource* GetFromPool(std::string_view id);
    // How many free records the pool holds.
    static int PooledCount();

    void SetID(std::string_view id) { ID = id; }
    // Each overwrites a key of its own map.
    void Set(std::string_view key, std::string_view value) { stringData.Set(key, std::string(value)); }
    void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    void Set(std::string_view key, const std::string& value) { Set(key, std::string_view(value)); }
    void Set(std::string_view key, bool value) { boolData.Set(key, value); }
    void Set(std::string_view key, int value) { intData.Set(key, value); }
    void Set(std::string_view key, int64_t value) { longData.Set(key, value); }
    void Set(std::string_view key, float value) { floatData.Set(key, value); }

    // Gives a pooled record back; it is reset first. Giving one back twice is a Misuse.
    void Dispose();
    void Reset();

    std::string ID;
    OrderedMap<std::string, std::string> stringData;
    OrderedMap<std::string, bool> boolData;
    OrderedMap<std::string, int> intData;
    OrderedMap<std::string, int64_t> longData;
    OrderedMap<std::string, float> floatData;

private:
    bool pooled = false;  // Taken from the pool and not yet given back.
};

// Gives a pooled record back when it goes out of scope, also when filling it throws.
class PooledAnalyticsSource {
public:
    explicit PooledAnalyticsSource(std::string_view id) : record(GenericAnalyticsSource::GetFromPool(id)) {}
    ~PooledAnalyticsSource() { record->Dispose(); }
    PooledAnalyticsSource(const PooledAnalyticsSource&) = delete;
    PooledAnalyticsSource& operator=(const PooledAnalyticsSource&) = delete;

    GenericAnalyticsSource& operator*() const { return *record; }
    GenericAnalyticsSource* operator->() const { return record; }

private:
    GenericAnalyticsSource* record;
};

}  // namespace tsr
