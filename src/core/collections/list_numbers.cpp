/*
 * Searches and sums lists of numbers, and reads and writes single bits in lists of words. The
 * maxima share one scan that yields both value and index, and both bit functions check the index
 * before they touch a word.
 */
#include "core/collections/list_numbers.h"

#include <limits>
#include <numeric>

#include "core/collections/lists.h"

namespace tsr::ListExtension {
namespace {

template <class T>
struct Highest {
    T value = std::numeric_limits<T>::lowest();
    int index = -1;
};

template <class T>
Highest<T> FindHighest(std::span<const T> list) {
    Highest<T> highest;
    for (int i = 0; i < Count(list); ++i) {
        // Strictly greater, so the first of equal maxima wins: {3, 7, 7} gives index 1. A NaN is
        // never chosen.
        if (list[i] > highest.value) {
            highest = {list[i], i};
        }
    }
    return highest;
}

bool HoldsBit(std::span<const int> bits, int index) {
    // The sign needs its own test, because -1 / 32 is 0 and would pass as the first word.
    return index >= 0 && IsInRange(index / kBitCount, bits);
}

int MaskOf(int index) {
    // Bit 37 is bit 5 of word 1, so its mask is 32. The shift is unsigned because bit 31 is the
    // sign bit of an int.
    return static_cast<int>(1u << (index % kBitCount));
}

}  // namespace

int UpperBound(std::span<const int> list, int value) {
    // Scans from the front, so the list needn't be sorted. In {1, 3, 3, 5}, the value 3 gives
    // index 3.
    return FindIndex(list, [value](int element) { return element > value; });
}

int UpperBound(std::span<const float> list, float value) {
    return FindIndex(list, [value](float element) { return element > value; });
}

int GetHighestValue(std::span<const int> list) {
    return FindHighest(list).value;
}

float GetHighestValue(std::span<const float> list) {
    return FindHighest(list).value;
}

int GetHighestValueIndex(std::span<const int> list) {
    return FindHighest(list).index;
}

int GetHighestValueIndex(std::span<const float> list) {
    return FindHighest(list).index;
}

int CountUpValues(std::span<const int> list) {
    return std::accumulate(list.begin(), list.end(), 0);
}

int CountUpValues(std::span<const int> list, int indexToCountTo) {
    // `End` is 0 for an empty list too, and taking one element from that would be out of range.
    // For {4, 5, 6}, index 1 gives 9, index 9 gives 15 and index -1 gives 4.
    return list.empty() ? 0 : CountUpValues(list.first(std::clamp(indexToCountTo, 0, End(list)) + 1));
}

int CountUpValues(std::span<const std::vector<int>> rows) {
    int sum = 0;
    for (const std::vector<int>& row : rows) {
        sum += CountUpValues(row);
    }
    return sum;
}

int CountUpValues(std::span<const std::vector<int>> rows, int firstIndex) {
    return IsInRange(firstIndex, rows) ? CountUpValues(rows[firstIndex]) : 0;
}

float TallyValues(std::span<const float> list) {
    // The start value sets the type of the sum; a plain 0 would cut off fractions at each step.
    return std::accumulate(list.begin(), list.end(), 0.0f);
}

bool IsBitArrayValueSet(std::span<const int> bits, int index) {
    return HoldsBit(bits, index) && (bits[index / kBitCount] & MaskOf(index)) != 0;
}

void SetBitArrayValue(std::span<int> bits, int index, bool set) {
    if (HoldsBit(bits, index)) {
        int& word = bits[index / kBitCount];
        word = set ? word | MaskOf(index) : word & ~MaskOf(index);
    }
}

}  // namespace tsr::ListExtension
