#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/collections/lists.h"
#include "core/values/window_mode.h"

namespace tsr {

// A record in up to three variants: for portrait screens, for landscape screens, and for both. Copies share them.
template <class T>
class AspectRatioDependent {
public:
    static constexpr std::string_view kMobileJsonName = "Mobile";
    static constexpr std::string_view kWidescreenJsonName = "Widescreen";

    bool IsNull() const { return !widescreen && !mobile && !both; }

    // The variant for the mode, or else `both`, which may be null.
    T* GetForAspectRatio(WindowMode windowMode) const {
        if (windowMode == WindowMode::Portrait && mobile) {
            return mobile.get();
        }
        if (windowMode == WindowMode::Landscape && widescreen) {
            return widescreen.get();
        }
        return both.get();
    }

    void CopyFrom(const AspectRatioDependent& other) { *this = other; }

    // Maps each variant that is present through `U convertFunc(T&)`.
    template <class ConvertFunc, class U = std::invoke_result_t<ConvertFunc, T&>>
    AspectRatioDependent<U> Convert(ConvertFunc convertFunc) const {
        AspectRatioDependent<U> converted;
        for (int i = 0; i < kVariantCount; ++i) {
            if (const std::shared_ptr<T>& variant = this->*kVariants[i]) {
                converted.*converted.kVariants[i] = std::make_shared<U>(convertFunc(*variant));
            }
        }
        return converted;
    }

    // Calls `mergeFunc(T& mergeTo, U& mergeFrom)` for each variant. False, with nothing merged, when the two differ
    // in which variants they have. With a `mobile` list, having a variant means having a list that holds something.
    template <class U, class MergeFunc>
    bool Merge(const AspectRatioDependent<U>& other, MergeFunc mergeFunc) {
        const bool asLists = ListExtension::IsGenericList<T> && mobile;
        for (int i = 0; i < kVariantCount; ++i) {
            if (HasVariant(i, asLists) != other.HasVariant(i, asLists)) {
                return false;
            }
        }
        for (int i = 0; i < kVariantCount; ++i) {
            if (const std::shared_ptr<U>& from = other.*other.kVariants[i]) {
                std::shared_ptr<T>& to = this->*kVariants[i];
                if constexpr (ListExtension::IsGenericList<T>) {
                    to = to ? to : std::make_shared<T>();
                }
                mergeFunc(*to, *from);
            }
        }
        return true;
    }

    std::shared_ptr<T> both;
    std::shared_ptr<T> mobile;
    std::shared_ptr<T> widescreen;

private:
    template <class>
    friend class AspectRatioDependent;

    static constexpr int kVariantCount = 3;
    static constexpr std::array kVariants = {&AspectRatioDependent::widescreen, &AspectRatioDependent::mobile,
                                             &AspectRatioDependent::both};

    bool HasVariant(int index, bool asList) const {
        const T* variant = (this->*kVariants[index]).get();
        if constexpr (ListExtension::IsGenericList<T>) {
            return variant && !(asList && variant->empty());
        } else {
            return variant && !asList;
        }
    }
};

}  // namespace tsr
