#pragma once

#include <utility>
#include <vector>

#include "core/collections/lists.h"

namespace tsr {

// One row of an Array2D, with a checked index.
template <class T>
class Array1D {
public:
    Array1D() = default;
    explicit Array1D(std::vector<T> list) : cells(std::move(list)) {}

    decltype(auto) operator[](int index) { return At(cells, index); }
    decltype(auto) operator[](int index) const { return At(cells, index); }

    operator std::vector<T>&() { return cells; }
    operator const std::vector<T>&() const { return cells; }

    std::vector<T> cells;
};

// A grid addressed as [x][y]. Its rows start out equally long, and nothing keeps them so.
template <class T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int x, int y) {
        ListExtension::Resize(arrays, x, [y] { return Array1D<T>(ListExtension::CreateFixedList<T>(y)); });
    }

    // The first row sets the width: shorter rows are padded with defaults, and a longer one throws.
    static Array2D ToArray(const std::vector<std::vector<T>>& values) {
        if (values.empty() || values.front().empty()) {
            return {};
        }
        Array2D grid(engine::Count(values), engine::Count(values.front()));
        for (int x = 0; x < grid.Count(); ++x) {
            for (int y = 0; y < engine::Count(values[x]); ++y) {
                grid[x][y] = values[x][y];
            }
        }
        return grid;
    }

    Array1D<T>& operator[](int x) { return At(arrays, x); }
    const Array1D<T>& operator[](int x) const { return At(arrays, x); }
    T operator()(int x, int y) const { return (*this)[x][y]; }

    // The number of rows.
    int Count() const { return engine::Count(arrays); }

    std::vector<Array1D<T>> arrays;
};

}  // namespace tsr
