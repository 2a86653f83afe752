#pragma once

#include <concepts>
#include <type_traits>

#include "core/collections/lists.h"
#include "engine/scene/random.h"

// Picks and shuffles. Each takes a generator, which is an RNGoddess or an engine stream; without one it draws from the
// rules' stream, so pass `Random::Decoration()` for what only shows. An empty list gives the default element.
namespace tsr::ListExtension {

template <class G>
concept RangeGenerator = requires(G& rng) { rng.Range(0, 1); };

template <IndexedList L>
ElementOf<L> GetRandom(const L& list, RangeGenerator auto& rng) {
    return GetItemAt(list, rng.Range(0, Count(list)));
}

template <IndexedList L>
ElementOf<L> GetRandom(const L& list, bool throwException = false) {
    return GetItemAt(list, Random::Rules().Range(0, Count(list)), throwException);
}

// The first valid element from a random start, going round once. That favours those after invalid ones.
template <IndexedList L>
ElementOf<L> GetRandom(const L& list, RangeGenerator auto& rng, auto&& isValid) {
    const int count = Count(list);
    const int start = rng.Range(0, count);
    for (int step = 0; step < count; ++step) {
        if (ElementOf<L> element = At(list, (start + step) % count); isValid(element)) {
            return element;
        }
    }
    return {};
}

template <IndexedList L, std::predicate<const ElementOf<L>&> Predicate>
ElementOf<L> GetRandom(const L& list, Predicate&& isValid) {
    return GetRandom(list, Random::Rules(), isValid);
}

template <IndexedList L, RangeGenerator G = Random>
ElementOf<L> GetRandomAndRemove(L& list, G& rng = Random::Rules()) {
    const int index = rng.Range(0, Count(list));
    ElementOf<L> element{};
    if (TryGet(list, index, element)) {
        RemoveAt(list, index);
    }
    return element;
}

// `weighting` gives an int or a float. When every weight is 0, floats pick the first element; ints pick nothing from
// an engine stream, and usually the first element from an RNGoddess, whose empty range can give -1.
template <IndexedList L>
ElementOf<L> GetRandomWeighted(const L& list, RangeGenerator auto& rng, auto&& weighting) {
    using Weight = std::conditional_t<std::is_integral_v<std::decay_t<decltype(weighting(list[0]))>>, int, float>;
    Weight total = 0;
    for (const auto& element : list) {
        total += weighting(element);
    }
    for (int attempt = 0; attempt < Count(list); ++attempt) {
        Weight rest = rng.Range(Weight{0}, total);
        for (const auto& element : list) {
            rest -= weighting(element);
            if (std::is_integral_v<Weight> ? rest < 0 : rest <= 0) {
                return element;
            }
        }
    }
    return {};
}

template <IndexedList L>
ElementOf<L> GetRandomWeighted(const L& list, auto&& weighting) {
    return GetRandomWeighted(list, Random::Rules(), weighting);
}

// Fisher-Yates, from the back.
template <IndexedList L, RangeGenerator G = Random>
void Shuffle(L&& list, G& rng = Random::Rules()) {
    for (int count = Count(list); count > 1; --count) {
        std::iter_swap(std::begin(list) + rng.Range(0, count), std::begin(list) + (count - 1));
    }
}

}  // namespace tsr::ListExtension
