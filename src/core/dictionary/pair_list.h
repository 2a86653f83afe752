#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tsr {

// The part of a dictionary's pair that does not depend on its types. Pairs live at fixed addresses, and one that a
// walk is standing on outlives its removal.
struct PairNode {
    explicit PairNode(uint32_t keyHash) : hash(keyHash) {}
    PairNode(const PairNode&) = delete;
    PairNode& operator=(const PairNode&) = delete;
    virtual ~PairNode() = default;

    void Release() {
        if (--holders == 0) {
            Destroy();
        }
    }

    PairNode* nextInBucket = nullptr;
    const uint32_t hash;
    int position = 0;
    int holders = 1;
    // Repeats the key of an earlier pair with another value, so the index does not name it.
    bool twin = false;

private:
    void Destroy();
};

// What settling repeated keys among stored pairs needs to know of their types.
struct StoredPairRules {
    bool (*sameKey)(const PairNode&, const PairNode&);
    bool (*sameValue)(const PairNode&, const PairNode&);
    std::string (*keyText)(const PairNode&);
    std::string (*valueText)(const PairNode&);
};

// The ordered pairs of a SerializableDictionary and the key index over them, compiled once for all key and value types.
class PairList {
public:
    PairList() = default;
    PairList(PairList&& other) noexcept;
    PairList& operator=(PairList&& other) noexcept;
    ~PairList();

    int Count() const { return static_cast<int>(data.size()); }

    PairNode& At(int position) const {
        if (static_cast<size_t>(position) >= data.size()) [[unlikely]] {
            FailOutOfRange(position);
        }
        return *data[static_cast<size_t>(position)];
    }

    // The head of the chain in which a key of this hash would be. Builds the index when it is absent.
    PairNode* Candidates(uint32_t hash) const {
        if (buckets.empty()) [[unlikely]] {
            if (data.empty()) {
                return nullptr;
            }
            BuildIndex();
        }
        return buckets[BucketOf(hash)];
    }

    // Takes over a pair whose key the caller has just looked up and not found.
    void Append(PairNode* pair);
    // Takes over a pair unchecked and drops the index; the next build settles repeated keys by `rules`.
    void AppendStored(PairNode* pair, const StoredPairRules& rules);
    // Removes an indexed pair and its twins. The last pair moves into each gap.
    void Remove(PairNode& pair);
    // Closes the gap by shifting, and drops the index.
    void RemoveKeepingOrder(int position);
    void Clear();

    void BuildIndex() const;
    void DropIndex() { buckets.clear(); }

    [[noreturn]] static void FailDuplicateKey(const std::string& keyText);
    [[noreturn]] static void FailRepeatedCopy(const std::string& keyText);
    [[noreturn]] static void FailNullKey();
    static void LogSweptKey(const std::string& keyText);
    static void LogSweptKey(const std::string& keyText, const std::string& selectedText);

private:
    // Ids, small integers and addresses all vary too little in their low bits to be used unmixed.
    size_t BucketOf(uint32_t hash) const { return (hash * 0x9E3779B1u) >> shift; }

    void ResetBuckets(size_t pairCount) const;
    void Link(PairNode& pair) const;
    void Unlink(const PairNode& pair);
    const PairNode* FindEarlier(const PairNode& pair) const;
    // Leaves the pair alive: releasing it may run any destructor, so that comes last.
    void Extract(const PairNode& pair) const;
    [[noreturn]] void FailOutOfRange(int position) const;

    // Building the index, which any look-up may do, drops repeated stored pairs.
    mutable std::vector<PairNode*> data;
    mutable std::vector<PairNode*> buckets;
    mutable int shift = 0;
    const StoredPairRules* storedRules = nullptr;
};

// A position in the live list: it sees pairs added, moved and removed during the walk, and never fails for it. The
// pair last read stays valid until the cursor reads another, whatever happens to the dictionary.
class PairCursor {
public:
    PairCursor() = default;
    explicit PairCursor(const PairList& pairs) : list(&pairs) {}
    PairCursor(const PairCursor& other) : list(other.list), index(other.index) {}
    PairCursor& operator=(const PairCursor& other) {
        list = other.list;
        index = other.index;
        return *this;
    }
    ~PairCursor() {
        if (held) {
            held->Release();
        }
    }

    PairNode& Current() const {
        PairNode& pair = list->At(index);
        ++pair.holders;
        if (PairNode* previous = std::exchange(held, &pair)) {
            previous->Release();
        }
        return pair;
    }

    void Advance() { ++index; }

    // A cursor with no list stands for the end, wherever that is by now.
    bool operator==(const PairCursor& other) const {
        return AtEnd() ? other.AtEnd() : !other.AtEnd() && index == other.index;
    }

private:
    bool AtEnd() const { return !list || index >= list->Count(); }

    const PairList* list = nullptr;
    int index = 0;
    mutable PairNode* held = nullptr;
};

}  // namespace tsr
