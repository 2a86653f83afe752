#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/collections/lists.h"

namespace tsr {

// A double-ended queue in a ring that doubles when full. An edit in the middle moves the shorter side.
template <class T>
class CircularDequeue {
public:
    explicit CircularDequeue(int capacity) : ring(ListExtension::CreateFixedList<T>(capacity)) {}

    int Count() const { return size; }

    void AddFirst(T item) { InsertAt(0, std::move(item)); }
    void AddLast(T item) { InsertAt(size, std::move(item)); }

    T RemoveFirst() {
        if (size == 0) {
            throw Misuse("Circular Queue is Empty!");
        }
        return RemoveAt(0);
    }

    T RemoveLast() {
        if (size == 0) {
            throw Misuse("Empty");
        }
        return RemoveAt(size - 1);
    }

    // A position outside the queue means the nearest end.
    void InsertAt(int logicalIndex, T item) {
        if (size == Capacity()) {
            Grow();
        }
        const int position = std::clamp(logicalIndex, 0, size);
        if (position < size - position) {
            head = SlotOf(Capacity() - 1);
            Close(0, position, 1);
        } else {
            Close(size, position, -1);
        }
        ring[SlotOf(position)] = std::move(item);
        ++size;
    }

    // A position outside the queue means the nearest end. An empty queue gives the default value.
    T RemoveAt(int logicalIndex) {
        if (size == 0) {
            return T{};
        }
        const int position = std::clamp(logicalIndex, 0, size - 1);
        T item = std::move(ring[SlotOf(position)]);
        if (position < size - 1 - position) {
            Close(position, 0, -1);
            head = SlotOf(1);
        } else {
            Close(position, size - 1, 1);
        }
        --size;
        return item;
    }

private:
    int Capacity() const { return engine::Count(ring); }
    int SlotOf(int position) const { return (head + position) % Capacity(); }

    // Closes the gap at one position by shifting its neighbours, which leaves a cleared gap at `newGap`.
    void Close(int gap, int newGap, int step) {
        for (; gap != newGap; gap += step) {
            ring[SlotOf(gap)] = std::move(ring[SlotOf(gap + step)]);
        }
        ring[SlotOf(newGap)] = T{};
    }

    void Grow() {
        if (ring.empty()) {
            throw Misuse("A circular queue of capacity 0 cannot hold anything");
        }
        std::rotate(ring.begin(), ring.begin() + head, ring.end());
        ring.resize(ring.size() * 2);
        head = 0;
    }

    std::vector<T> ring;
    int head = 0;
    int size = 0;
};

}  // namespace tsr
