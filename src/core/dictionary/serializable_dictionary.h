#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "core/dictionary/dictionary_type.h"
#include "core/dictionary/dictionary_views.h"
#include "core/dictionary/pair_list.h"
#include "core/ids/hash_code.h"
#include "core/ids/text_form.h"

namespace tsr {

// The game's keyed table: pairs in the order they were added, with a hash index over the keys.
//
//  - A miss gives the value type's empty value and never inserts, so `[]` only reads. Write with `Overwrite`, `Insert`
//    or `Add`; change a value in place through `Lookup` or `GetOrAdd`.
//  - `Remove` moves the last pair into the gap.
//  - A walk (`for (const auto& [key, value] : table)`, `Keys()`, `Values()`) goes by position over the live list: it
//    reaches pairs added meanwhile, and misses a pair that a removal moved behind it. Its current pair stays readable
//    even once removed.
//  - A value keeps its address until its pair is removed.
//
// A key is a text, a number, an enumeration, a pointer, or a type with `==` and `GetHashCode()`. Main thread only.
template <class TKey, class TValue>
class SerializableDictionary {
    using Node = TypedPairNode<TKey, TValue>;

public:
    using Key = TKey;
    using Value = TValue;
    using Pair = KeyValuePair<TKey, TValue>;
    // Text keys are looked up without being copied.
    using KeyArg = std::conditional_t<std::is_same_v<TKey, std::string>, std::string_view, const TKey&>;
    using Enumerator = DictionaryIterator<Node, PairPart::Whole, Pair>;
    using ConstEnumerator = DictionaryIterator<Node, PairPart::Whole, const Pair>;
    using KeysCollection = DictionaryView<Node, PairPart::Key, const TKey>;
    using ValuesCollection = DictionaryView<Node, PairPart::Value, TValue>;
    using ConstValuesCollection = DictionaryView<Node, PairPart::Value, const TValue>;

    SerializableDictionary() = default;
    SerializableDictionary(std::initializer_list<Pair> source) { AddRange(source); }
    // From any plain map, in that map's order.
    template <class Map>
        requires(!std::is_base_of_v<SerializableDictionary, Map>) && requires(const Map& map) { map.begin()->second; }
    explicit SerializableDictionary(const Map& source) {
        for (const auto& [key, value] : source) {
            AddNewPair(key, value);
        }
    }
    SerializableDictionary(const SerializableDictionary& other) { AddRange(other); }
    SerializableDictionary(SerializableDictionary&&) noexcept = default;
    SerializableDictionary& operator=(const SerializableDictionary& other) {
        if (this != &other) {
            *this = SerializableDictionary(other);
        }
        return *this;
    }
    SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;

    int Count() const { return pairs.Count(); }
    bool IsEmpty() const { return pairs.Count() == 0; }
    bool ContainsKey(KeyArg key) const { return FindNode(key) != nullptr; }

    // The key's value, or the empty value (null, zero, false, empty) on a miss.
    const TValue& GetValue(KeyArg key) const {
        const Node* node = FindNode(key);
        return node ? node->pair.value : EmptyValue();
    }
    const TValue& operator[](KeyArg key) const { return GetValue(key); }
    const TValue& Find(KeyArg key) const { return GetValue(key); }
    const TValue& GetValueOrDefault(KeyArg key) const { return GetValue(key); }

    // Writes `value` on a miss too: the empty value.
    bool TryGetValue(KeyArg key, TValue& value) const {
        const Node* node = FindNode(key);
        value = node ? node->pair.value : EmptyValue();
        return node != nullptr;
    }
    bool GetValue(KeyArg key, TValue& value) const { return TryGetValue(key, value); }

    // The stored value itself, or null on a miss.
    TValue* Lookup(KeyArg key) {
        Node* node = FindNode(key);
        return node ? &node->pair.value : nullptr;
    }
    const TValue* Lookup(KeyArg key) const {
        const Node* node = FindNode(key);
        return node ? &node->pair.value : nullptr;
    }

    // The position of the key's pair, or -1.
    int GetKeyIndex(KeyArg key) const {
        const Node* node = FindNode(key);
        return node ? node->position : -1;
    }
    Pair& PairAt(int position) { return static_cast<Node&>(pairs.At(position)).pair; }
    const Pair& PairAt(int position) const { return static_cast<const Node&>(pairs.At(position)).pair; }

    // Throws when the key is present.
    void Add(KeyArg key, TValue value) {
        if (FindNode(key)) {
            PairList::FailDuplicateKey(TextForm(key));
        }
        Append(key, std::move(value));
    }
    bool TryAdd(KeyArg key, TValue value) { return Insert(key, std::move(value), false); }
    // A present key keeps its position.
    void Overwrite(KeyArg key, TValue value) { Insert(key, std::move(value), true); }
    // True exactly when the key was new.
    bool Insert(KeyArg key, TValue value, bool overwrite) {
        Node* node = FindNode(key);
        if (!node) {
            Append(key, std::move(value));
        } else if (overwrite) {
            node->pair.value = std::move(value);
        }
        return !node;
    }
    // The stored value, added as the empty value when the key is new.
    TValue& GetOrAdd(KeyArg key) {
        Node* node = FindNode(key);
        return node ? node->pair.value : Append(key, TValue());
    }

    // The merges throw at the first key that is present; the pairs before it stay added.
    void Add(const SerializableDictionary& source) {
        for (const Pair& pair : source) {
            Add(pair.key, pair.value);
        }
    }
    void AddRange(const SerializableDictionary& toAdd) {
        for (const Pair& pair : toAdd) {
            AddNewPair(pair.key, pair.value);
        }
    }
    template <class Sequence>
    void AddRange(const Sequence& source) {
        for (const auto& [key, value] : source) {
            Add(key, value);
        }
    }

    bool Remove(KeyArg key) {
        Node* node = FindNode(key);
        if (node) {
            pairs.Remove(*node);
        }
        return node != nullptr;
    }
    void Clear() { pairs.Clear(); }

    Enumerator begin() { return Enumerator(pairs); }
    Enumerator end() { return {}; }
    ConstEnumerator begin() const { return ConstEnumerator(pairs); }
    ConstEnumerator end() const { return {}; }
    KeysCollection Keys() const { return KeysCollection(pairs); }
    ValuesCollection Values() { return ValuesCollection(pairs); }
    ConstValuesCollection Values() const { return ConstValuesCollection(pairs); }

    // Appends a pair of a stored list, which may repeat keys. The next look-up logs each repeat, drops it when its
    // value is equal too, and otherwise keeps it as a twin that only walks reach.
    void AppendStored(KeyArg key, TValue value) {
        static constexpr StoredPairRules kRules = {
            [](const PairNode& a, const PairNode& b) { return PairOf(a).key == PairOf(b).key; },
            [](const PairNode& a, const PairNode& b) { return DefaultEquals(PairOf(a).value, PairOf(b).value); },
            [](const PairNode& node) { return TextForm(PairOf(node).key); },
            [](const PairNode& node) { return TextForm(PairOf(node).value); },
        };
        pairs.AppendStored(MakeNode(key, std::move(value)), kRules);
    }
    void OnAfterDeserialize() { pairs.DropIndex(); }
    // Does now what the first look-up would do.
    void BuildKeyIndexTable() const { pairs.BuildIndex(); }

    // Logs and removes every pair that repeats an earlier key, keeping the order of the rest.
    void FindAndRemoveDuplicates() {
        Sweep([](const TKey& key) { return key; },
              [](const TKey& key, const TKey&) { PairList::LogSweptKey(TextForm(key)); });
    }
    // The same for keys that `selector` maps to equal values.
    template <class Selector>
    void FindAndRemoveDuplicates(Selector selector) {
        Sweep(selector,
              [](const TKey& key, const auto& selected) { PairList::LogSweptKey(TextForm(key), TextForm(selected)); });
    }

    // Changes with the content, and differs between two dictionaries of equal content.
    int GetHashCode() const {
        int hash = HashOf(this) + Count();
        for (const Pair& pair : *this) {
            hash += HashCode::Combine(pair.key, pair.value);
        }
        return hash;
    }

    // Equal pairs in the same order.
    bool operator==(const SerializableDictionary& other) const {
        bool equal = Count() == other.Count();
        for (int position = 0; equal && position < Count(); ++position) {
            equal = PairAt(position) == other.PairAt(position);
        }
        return equal;
    }

private:
    static const Pair& PairOf(const PairNode& node) { return static_cast<const Node&>(node).pair; }

    static const TValue& EmptyValue() {
        static const TValue kEmpty = TValue();
        return kEmpty;
    }

    static Node* MakeNode(KeyArg key, TValue&& value) {
        if constexpr (PointerLike<TKey>) {
            if (!key) {
                PairList::FailNullKey();
            }
        }
        return new Node(static_cast<uint32_t>(HashOf(key)), TKey(key), std::move(value));
    }

    Node* FindNode(KeyArg key) const {
        const auto hash = static_cast<uint32_t>(HashOf(key));
        PairNode* node = pairs.Candidates(hash);
        while (node && !(node->hash == hash && static_cast<Node*>(node)->pair.key == key)) {
            node = node->nextInBucket;
        }
        return static_cast<Node*>(node);
    }

    TValue& Append(KeyArg key, TValue&& value) {
        Node* node = MakeNode(key, std::move(value));
        pairs.Append(node);
        return node->pair.value;
    }

    void AddNewPair(KeyArg key, TValue value) {
        if (FindNode(key)) {
            PairList::FailRepeatedCopy(TextForm(key));
        }
        Append(key, std::move(value));
    }

    template <class Selector, class Report>
    void Sweep(Selector selector, Report report) {
        std::unordered_set<std::decay_t<std::invoke_result_t<Selector, const TKey&>>, DefaultHasher> seen;
        for (int position = 0; position < Count();) {
            const TKey& key = PairAt(position).key;
            const auto [selected, isNew] = seen.insert(selector(key));
            if (isNew) {
                ++position;
            } else {
                report(key, *selected);
                pairs.RemoveKeepingOrder(position);
            }
        }
    }

    PairList pairs;
};

// As a record's member it is one JSON object, with a property for each pair. It needs no converter.
template <class TKey, class TValue>
struct engine::TypeTrait<SerializableDictionary<TKey, TValue>>
    : DescribedBy<DictionaryTypeOf<SerializableDictionary<TKey, TValue>>> {};

}  // namespace tsr
