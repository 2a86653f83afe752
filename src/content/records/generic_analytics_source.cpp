/*
 * Recycles analytics records through one pool shared by the whole program. The pool owns the free
 * records; a record that is taken out belongs to the caller as a raw pointer until Dispose empties
 * it and puts it back, or deletes it when the pool is full.
 */
#include "content/records/generic_analytics_source.h"

#include <vector>

#include "engine/base/checked.h"

namespace tsr {
namespace {

constexpr size_t kInitialPoolCapacity = 10;
// Limits the free records kept, not the number that may be in use at once.
constexpr size_t kMaxPooled = 10000;

std::vector<std::unique_ptr<GenericAnalyticsSource>>& Pool() {
    static std::vector<std::unique_ptr<GenericAnalyticsSource>> pool = [] {
        std::vector<std::unique_ptr<GenericAnalyticsSource>> made;
        made.reserve(kInitialPoolCapacity);
        return made;
    }();
    return pool;
}

}  // namespace

GenericAnalyticsSource* GenericAnalyticsSource::GetFromPool(std::string_view id) {
    std::vector<std::unique_ptr<GenericAnalyticsSource>>& pool = Pool();
    std::unique_ptr<GenericAnalyticsSource> record;
    if (pool.empty()) {
        record = std::make_unique<GenericAnalyticsSource>();
    } else {
        // The record given back last is reused first; Dispose has already emptied it.
        record = std::move(pool.back());
        pool.pop_back();
    }
    record->pooled = true;
    record->SetID(id);
    return record.release();
}

int GenericAnalyticsSource::PooledCount() {
    return static_cast<int>(Pool().size());
}

void GenericAnalyticsSource::Dispose() {
    if (!pooled) {
        throw Misuse("An analytics record was given back to the pool twice, or was never taken from it.");
    }
    Reset();
    // Cleared before the record returns to the pool, so that a second Dispose of a waiting record
    // throws.
    pooled = false;
    std::vector<std::unique_ptr<GenericAnalyticsSource>>& pool = Pool();
    if (pool.size() < kMaxPooled) {
        pool.emplace_back(this);
    } else {
        delete this;
    }
}

void GenericAnalyticsSource::Reset() {
    ID.clear();
    stringData.Clear();
    boolData.Clear();
    intData.Clear();
    longData.Clear();
    floatData.Clear();
}

}  // namespace tsr
