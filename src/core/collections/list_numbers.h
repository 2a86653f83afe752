#pragma once

#include <span>
#include <vector>

// The part of the list functions that works on numbers: thresholds, maxima, sums and bit arrays.
namespace tsr::ListExtension {

// The index of the first element greater than the value, or -1.
int UpperBound(std::span<const int> list, int value);
int UpperBound(std::span<const float> list, float value);

// The lowest finite number for an empty list.
int GetHighestValue(std::span<const int> list);
float GetHighestValue(std::span<const float> list);

// The index of the first largest element; -1 when none is above the lowest finite number.
int GetHighestValueIndex(std::span<const int> list);
int GetHighestValueIndex(std::span<const float> list);

int CountUpValues(std::span<const int> list);
// Sums up to and including the index, which is first brought inside the list.
int CountUpValues(std::span<const int> list, int indexToCountTo);
int CountUpValues(std::span<const std::vector<int>> rows);
// The sum of one row; 0 when there is no such row.
int CountUpValues(std::span<const std::vector<int>> rows, int firstIndex);

float TallyValues(std::span<const float> list);

// A bit array keeps this many bits in each word, lowest first. Bits outside it read false and ignore writes.
inline constexpr int kBitCount = 32;
bool IsBitArrayValueSet(std::span<const int> bits, int index);
void SetBitArrayValue(std::span<int> bits, int index, bool set);

}  // namespace tsr::ListExtension
