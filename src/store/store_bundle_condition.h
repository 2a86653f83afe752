#pragma once

#include <string_view>

#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

// Whether a bundle can be bought now, and if not, why.
enum class StoreBundleCanPurchaseResult {
    CanPurchase,
    CannotPurchase_ComingSoon,
    CannotPurchase_AlreadyPurchased,
    CannotPurchase_Hidden,
};

// A condition of a bundle or a wall item: whether it shows, whether it can be bought, and when its window starts and
// ends. Stored by its "Type".
class StoreBundleCondition {
public:
    virtual ~StoreBundleCondition() = default;

    // Copies only from a condition of the same kind.
    virtual bool PolymorphicCopyFrom(const StoreBundleCondition& other) = 0;
    virtual std::string_view type() const = 0;
    virtual bool EvaluateCanDisplay() const = 0;
    virtual StoreBundleCanPurchaseResult EvaluateCanPurchase() const {
        return StoreBundleCanPurchaseResult::CanPurchase;
    }
    virtual bool GetEndTime(DateTime& /*end*/) const { return false; }
    virtual bool GetStartTime(DateTime& /*start*/) const { return false; }
    virtual bool IsOneTimeOffer() const { return false; }

    std::string_view GetType() const { return type(); }
    void SetStoreBundleID(HString id) { storeBundleID = id; }
    // A negative part counts as 0.
    static TimeSpan ConstructInterval(int days, int hours);

    HString storeBundleID;  // Of the bundle that owns the condition.
};

}  // namespace tsr
