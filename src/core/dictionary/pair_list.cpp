/*
 * Keeps the pairs in a vector for order and position, and chains the same nodes through hash
 * buckets for look-up. The chains are disposable: the next look-up rebuilds them, and that is when
 * repeated stored keys are settled. Between calls, any chains that exist link every pair except
 * the twins. A pair is released only after it has left the vector, since its destructor may reach
 * this list again.
 */
#include "core/dictionary/pair_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

#include "engine/base/checked.h"
#include "engine/base/log.h"

namespace tsr {
namespace {

constexpr size_t kFewestBuckets = 8;
constexpr size_t kBucketsPerPair = 4;

}  // namespace

void PairNode::Destroy() {
    delete this;
}

PairList::PairList(PairList&& other) noexcept
    : data(std::move(other.data)),
      buckets(std::move(other.buckets)),
      shift(other.shift),
      storedRules(other.storedRules) {}

PairList& PairList::operator=(PairList&& other) noexcept {
    // `other` may live inside one of the pairs being replaced, so those go last.
    PairList taken(std::move(other));
    data.swap(taken.data);
    buckets.swap(taken.buckets);
    shift = taken.shift;
    storedRules = taken.storedRules;
    return *this;
}

PairList::~PairList() {
    Clear();
}

// Up to a quarter full, the new pair is just linked; beyond that all chains are rebuilt. The first
// pair makes 8 buckets, the second fits (2 * 4 <= 8), the third needs 12 and gets 16.
void PairList::Append(PairNode* pair) {
    pair->position = Count();
    data.push_back(pair);
    if (data.size() * kBucketsPerPair <= buckets.size()) {
        Link(*pair);
        return;
    }
    ResetBuckets(data.size());
    for (PairNode* each : data) {
        // Twins stay out, or a look-up could find one instead of the earlier pair.
        if (!each->twin) {
            Link(*each);
        }
    }
}

void PairList::AppendStored(PairNode* pair, const StoredPairRules& rules) {
    pair->position = Count();
    data.push_back(pair);
    storedRules = &rules;
    DropIndex();
}

void PairList::Remove(PairNode& pair) {
    Unlink(pair);
    Extract(pair);
    // Twins are in no chain, so the whole vector is searched. `position` stays put after a hit,
    // because Extract has moved the last pair there. `pair` itself is released last, as its key is
    // still being compared.
    for (int position = 0; storedRules && position < Count();) {
        PairNode& other = At(position);
        if (other.twin && storedRules->sameKey(pair, other)) {
            Extract(other);
            other.Release();
        } else {
            ++position;
        }
    }
    pair.Release();
}

void PairList::RemoveKeepingOrder(int position) {
    PairNode& pair = At(position);
    data.erase(data.begin() + position);
    for (int later = position; later < Count(); ++later) {
        At(later).position = later;
    }
    // The chains may still point at the removed pair, so they go before it is released.
    DropIndex();
    pair.Release();
}

void PairList::Clear() {
    std::vector<PairNode*> removed;
    removed.swap(data);
    std::ranges::fill(buckets, nullptr);
    storedRules = nullptr;
    for (PairNode* pair : removed) {
        pair->Release();
    }
    // A destructor may have added pairs meanwhile; only if the list is still empty is the old
    // storage taken back for reuse.
    if (data.empty()) {
        removed.clear();
        data.swap(removed);
    }
}

void PairList::BuildIndex() const {
    if (!buckets.empty()) {
        return;
    }
    ResetBuckets(data.size());
    // With a=1, a=2, a=1 stored, the first is linked, the second stays as a twin, and the third
    // equals the first and is dropped.
    for (int position = 0; position < Count();) {
        PairNode& pair = At(position);
        const PairNode* earlier = FindEarlier(pair);
        pair.twin = earlier != nullptr;
        if (!earlier) {
            Link(pair);
            ++position;
            continue;
        }
        Log::Error("Attempted to add duplicate key to SerializableDictionary:{0} new value:{1} existing:{2}",
                   storedRules->keyText(pair), storedRules->valueText(pair), storedRules->valueText(*earlier));
        if (storedRules->sameValue(*earlier, pair)) {
            Extract(pair);
            pair.Release();
        } else {
            Log::Error(
                "BUG: Mismatch Error, duplicate entries don't match! This most likely means a merge went wrong!");
            ++position;
        }
    }
}

void PairList::ResetBuckets(size_t pairCount) const {
    const size_t count = std::bit_ceil(std::max(kFewestBuckets, pairCount * kBucketsPerPair));
    buckets.assign(count, nullptr);
    // BucketOf keeps the top bits of a 32-bit product: 16 buckets give a shift of 28, which leaves
    // 4 bits, 0 to 15.
    shift = 32 - std::countr_zero(count);
}

void PairList::Link(PairNode& pair) const {
    pair.nextInBucket = std::exchange(buckets[BucketOf(pair.hash)], &pair);
}

// The pair must be linked, since the loop ends only on finding it.
void PairList::Unlink(const PairNode& pair) {
    PairNode** link = &buckets[BucketOf(pair.hash)];
    while (*link != &pair) {
        link = &(*link)->nextInBucket;
    }
    *link = pair.nextInBucket;
}

const PairNode* PairList::FindEarlier(const PairNode& pair) const {
    // Without stored rules, each key was looked up before it was added, so there is nothing to
    // settle.
    if (!storedRules) {
        return nullptr;
    }
    const PairNode* other = buckets[BucketOf(pair.hash)];
    while (other && !storedRules->sameKey(*other, pair)) {
        other = other->nextInBucket;
    }
    return other;
}

void PairList::Extract(const PairNode& pair) const {
    PairNode* last = data.back();
    data[static_cast<size_t>(pair.position)] = last;
    last->position = pair.position;
    data.pop_back();
}

void PairList::FailOutOfRange(int position) const {
    throw Misuse(fmt::format("Position {} is outside a dictionary of {} pairs", position, Count()));
}

void PairList::FailDuplicateKey(const std::string& keyText) {
    throw Misuse(fmt::format("Duplicate key detected {0}", keyText));
}

void PairList::FailRepeatedCopy(const std::string& keyText) {
    throw Misuse(fmt::format("The key index already holds {}", keyText));
}

void PairList::FailNullKey() {
    throw Misuse("A dictionary key cannot be null");
}

void PairList::LogSweptKey(const std::string& keyText) {
    Log::Error("Found duplicate key: {0}", keyText);
}

void PairList::LogSweptKey(const std::string& keyText, const std::string& selectedText) {
    Log::Error("Found duplicate key {0} using transformed key: {1}", keyText, selectedText);
}

}  // namespace tsr
