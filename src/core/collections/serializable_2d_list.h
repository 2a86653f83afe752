#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/collections/list_text.h"
#include "engine/reflect/type_of.h"

namespace tsr {

// A list of rows, which may differ in length: the tables and grids of the content. Rows are copied in and handed out
// by reference; such a reference lasts until rows are added or removed.
template <class T>
class Serializable2DList {
public:
    using Row = std::vector<T>;

    Serializable2DList() = default;
    Serializable2DList(std::initializer_list<Row> source) : rows(source) { Refresh(0); }
    explicit Serializable2DList(std::vector<Row> source) : rows(std::move(source)) { Refresh(0); }

    // The number of rows.
    int Count() const { return engine::Count(rows); }
    size_t size() const { return rows.size(); }

    Row& operator[](int index) { return At(rows, index); }
    const Row& operator[](int index) const { return At(rows, index); }

    // Null when there is no such row.
    Row* SafeGetIndex(int index) { return IsValidIndex(rows, index) ? &rows[index] : nullptr; }
    const Row* SafeGetIndex(int index) const { return IsValidIndex(rows, index) ? &rows[index] : nullptr; }

    // These three look for the very row that the list handed out, not for an equal one.
    int IndexOf(const Row& item) const {
        return ListExtension::FindIndex(rows, [&](const Row& row) { return &row == &item; });
    }
    bool Contains(const Row& item) const { return IndexOf(item) >= 0; }
    bool Remove(const Row& item) {
        const int index = IndexOf(item);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    void Add(Row item) { Insert(Count(), std::move(item)); }

    // The rows behind it keep their numbers.
    void Insert(int index, Row item) {
        if (index != Count()) {
            static_cast<void>(At(rows, index));
        }
        rows.insert(rows.begin() + index, std::move(item));
        numbers.insert(numbers.begin() + index, index);
    }

    void RemoveAt(int index) {
        ListExtension::RemoveAt(rows, index);
        Refresh(index);
    }

    // New rows are empty. A negative count leaves no row.
    void Resize(int count) {
        const int kept = Count();
        rows.resize(std::max(count, 0));
        Refresh(kept);
    }

    void Clear() { Resize(0); }

    void CopyFrom(const Serializable2DList& other) {
        rows = other.rows;
        Refresh(0);
    }

    // "[0:(1,2)", a line break, "1:(3)]".
    std::string ToString() const {
        std::vector<std::string> lines;
        for (int i = 0; i < Count(); ++i) {
            lines.push_back(std::to_string(numbers[i]) + ":(" + ListExtension::ToStringList(rows[i], ",") + ")");
        }
        return "[" + ListExtension::ToStringList(lines, "\n") + "]";
    }

    auto begin() { return rows.begin(); }
    auto end() { return rows.end(); }
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }

private:
    // Numbers the rows from this one on by their positions.
    void Refresh(int startingIndex) {
        numbers.resize(rows.size());
        for (int i = startingIndex; i < Count(); ++i) {
            numbers[i] = i;
        }
    }

    std::vector<Row> rows;
    std::vector<int> numbers;  // Only the text form shows them: rows are always addressed by position.
};

// In JSON it is an array of rows, each an array.
template <class T>
class Serializable2DListType final : public ListType {
    using Grid = Serializable2DList<T>;

public:
    constexpr Serializable2DListType() : ListType(typeid(Grid), kTypeGetter<typename Grid::Row>) {}

    size_t Size(const void* list) const override { return static_cast<const Grid*>(list)->size(); }

    void ForEach(const void* list, Callback<const void*> visit) const override {
        for (const auto& row : *static_cast<const Grid*>(list)) {
            visit(&row);
        }
    }

    bool Reset(void* list, size_t) const override {
        static_cast<Grid*>(list)->Clear();
        return true;
    }

    void Append(void* list, size_t, Callback<void*> fill) const override {
        Grid& grid = *static_cast<Grid*>(list);
        grid.Add({});
        fill(&grid[grid.Count() - 1]);
    }
};

template <class T>
struct engine::TypeTrait<Serializable2DList<T>> : DescribedBy<Serializable2DListType<T>> {};

}  // namespace tsr
