#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>
#include "core/ids/hstring.h"
#include "triggers/comparators/event_comparator.h"

namespace tsr {

// The base of one kind of comparator. The kind has `optional<int> CountFor(...)`, whose parameters are its event's
// arguments and whose answer is what the event counts for, or nothing when a filter fails; or `bool`, for an event that
// counts once.
template <class Kind, EventType kType>
class EventComparatorOf : public EventComparator {
public:
    EventType Type() const final { return kType; }

    bool PolymorphicCopyFrom(const EventComparator& other) final {
        if (!HasSameType(other)) {
            return false;
        }
        static_cast<Kind&>(*this) = static_cast<const Kind&>(other);
        return true;
    }

    void Handle(EventArgs arguments) final { Call(&Kind::CountFor, arguments); }

private:
    template <class Result, class... Parameters>
    void Call(Result (Kind::*handler)(Parameters...), EventArgs arguments) {
        if (arguments.size() != sizeof...(Parameters)) {
            ThrowMisuse("the event has the wrong number of arguments");
        }
        const Result result = [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
            return (static_cast<Kind*>(this)->*handler)(
                arguments[kIndex].template Get<std::remove_cvref_t<Parameters>>()...);
        }(std::index_sequence_for<Parameters...>());
        if constexpr (std::is_same_v<Result, bool>) {
            if (result) {
                Trigger(1);
            }
        } else if (result) {
            Trigger(*result);
        }
    }
};

// What the kinds' filters are made of. A filter that content leaves out lets everything through.
namespace ComparatorFilters {

using Texts = std::vector<std::string>;
using Ids = std::vector<HString>;

template <class T>
bool IsUnsetOr(const std::optional<T>& wanted, T actual) {
    return !wanted || *wanted == actual;
}

template <class T>
bool IsEmptyOrShares(const std::vector<T>& wanted, const std::vector<T>& actual) {
    return wanted.empty() || std::ranges::find_first_of(wanted, actual) != wanted.end();
}

inline std::optional<int> CountIf(bool passes, int count) {
    return passes ? std::optional(count) : std::nullopt;
}

// Whether one of the characters is in one of the categories, or there are none. Unknown characters are in none.
bool IsAnyInCategories(std::span<const std::string> characterIds, std::span<const HString> categories);
// Replaces the placeholder with the token's localised text.
std::string FillIn(std::string_view text, std::string_view placeholder, HString token);
std::string FillIn(std::string_view text, std::string_view placeholder, std::string_view token);
// Leaves the placeholder when there is no number.
std::string FillIn(std::string_view text, std::string_view placeholder, std::optional<int> number);

}  // namespace ComparatorFilters

}  // namespace tsr
