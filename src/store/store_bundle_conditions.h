/*
 * Declares the kinds of test that decide whether a store bundle may be shown and, for two of them,
 * whether it may be bought. Each class derives from StoreBundleCondition, names its kind through
 * type() and answers EvaluateCanDisplay with its own public fields as the settings. Some kinds
 * that depend on time also override GetStartTime or GetEndTime, so a caller that holds only the
 * base type can ask for the limits. StoreBundleManager::SetData hands a bundle's conditions the id
 * of the bundle that owns them, which has to happen before a condition that needs its bundle is
 * evaluated.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/kelm_feature.h"
#include "core/values/compare_type.h"
#include "store/store_bundle_condition.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

// On which platforms an offer shows.
enum class Visibility { None, PackInvisible, PackVisible, PackPC, PackAndroid, PackiOS, PackAmazon };

// Shown for a while after the bundle was first shown; with a repeat, again once the repeat interval has passed.
class StoreBundleConditionAvailabilityDuration : public StoreBundleCondition {
public:
    // The parameter is the base type, so the concrete kind of other is known only at run time, and
    // the bool reports the outcome to the caller. When a condition gains a field, the copy has to
    // be considered as well as the evaluation.
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "AvailabilityDuration"; }
    bool EvaluateCanDisplay() const override;
    bool GetEndTime(DateTime& end) const override;

    int days = 0;
    int hours = 0;
    // The repeat fields start at -1 where the duration starts at 0, so an interval that was never
    // set can be told from an interval of zero.
    int repeatIntervalDays = -1;
    int repeatIntervalHours = -1;
};

// Shown when so many of the nested conditions show.
class StoreBundleConditionConditionListCount : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    // The tag is not the class name without its StoreBundleCondition prefix, which would give
    // ConditionListCount. Code that matches on the kind has to use the string as it stands here.
    std::string_view type() const override { return "StoreConditionListCount"; }
    bool EvaluateCanDisplay() const override;

    // The elements are shared pointers, so assigning this vector to another makes both lists refer
    // to the same nested conditions.
    std::vector<std::shared_ptr<StoreBundleCondition>> conditionList;
    int trueCount = 0;
    CompareType compareType = CompareType::GreaterThan;
};

class StoreBundleConditionFTUEVersion : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "FTUEVersion"; }
    bool EvaluateCanDisplay() const override;

    FTUEType requiredVersion = FTUEType::Version2014;
};

// Depends on the state of one feature; the flag picks whether the unlocked or the locked state is
// wanted.
class StoreBundleConditionFeatureUnlocked : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "FeatureUnlocked"; }
    bool EvaluateCanDisplay() const override;

    KelmFeature feature = KelmFeature::Campaign;
    bool unlocked = true;
};

// Shown while another bundle has, or has not, a record of the player's.
class StoreBundleConditionInstallmentCheck : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "InstallmentCheck"; }
    bool EvaluateCanDisplay() const override;

    std::string itemIDToCheck;
    // Selects which of the two cases counts as a match: a record that is there, or one that is
    // missing.
    bool active = true;
};

class StoreBundleConditionLastSeen : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "LastSeen"; }
    bool EvaluateCanDisplay() const override;

    // Both parts of the age start at -1, which keeps an unset part distinct from zero days or zero
    // hours.
    int daysAgo = -1;
    int hoursAgo = -1;
    CompareType compareType = CompareType::GreaterThan;
};

class StoreBundleConditionMissionCompletion : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "MissionCompletion"; }
    bool EvaluateCanDisplay() const override;

    std::string missionID;
    std::string contextID;
    bool hasCompleted = true;
};

// Shown to players who have, or have not, spent money.
class StoreBundleConditionMonetizer : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "Monetizer"; }
    bool EvaluateCanDisplay() const override;

    bool value = true;
};

class StoreBundleConditionPlatform : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "Platform"; }
    bool EvaluateCanDisplay() const override;

    Visibility visibility = Visibility::None;
};

// The player's age in play days.
class StoreBundleConditionPlayerAge : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "PlayerAge"; }
    bool EvaluateCanDisplay() const override;
    // Only an end is overridden here, not a start, although the comparison can be set to other
    // directions.
    bool GetEndTime(DateTime& end) const override;

    CompareType compareType = CompareType::GreaterThan;
    int days = 0;
};

class StoreBundleConditionPlayerLevel : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "PlayerLevel"; }
    bool EvaluateCanDisplay() const override;

    CompareType compareType = CompareType::GreaterThan;
    int level = 0;
};

// Whether a bundle was bought within a window: a one-time offer, an offer after another, one per timer period.
class StoreBundleConditionPurchaseHistoryCheck : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "PurchaseHistoryCheck"; }
    bool EvaluateCanDisplay() const override;
    // Display and purchase are answered separately, so a bundle can be on show while it cannot be
    // bought.
    StoreBundleCanPurchaseResult EvaluateCanPurchase() const override;
    bool IsOneTimeOffer() const override;

    std::string storeBundleIDToCheck;
    bool hasPurchased = true;
    int sinceDaysAgo = -1;
    int sinceHoursAgo = -1;
    bool allowDisplayAlreadyPurchased = false;
    bool sinceServerAvailabilityStart = false;
    std::string storeTimerID;
};

// Bought within the server's window for the bundle.
class StoreBundleConditionServerDrivenAvailability : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    std::string_view type() const override { return "ServerDrivenAvailability"; }
    bool EvaluateCanDisplay() const override;
    StoreBundleCanPurchaseResult EvaluateCanPurchase() const override;
    bool GetStartTime(DateTime& start) const override;
    bool GetEndTime(DateTime& end) const override;

    // Concerns display only; EvaluateCanPurchase is a separate answer, so showing a bundle early
    // need not put it on sale.
    bool allowDisplayComingSoon = false;
};

class StoreBundleConditionWorldTime : public StoreBundleCondition {
public:
    bool PolymorphicCopyFrom(const StoreBundleCondition& other) override;
    // As with the nested list, the tag carries an extra Store that the end of the class name
    // lacks.
    std::string_view type() const override { return "StoreWorldTime"; }
    bool EvaluateCanDisplay() const override;
    // Both limits are overridden because the one moment in time can open or close the offer,
    // depending on compareType.
    bool GetStartTime(DateTime& start) const override;
    bool GetEndTime(DateTime& end) const override;

    CompareType compareType = CompareType::GreaterThan;
    DateTime time;
};

}  // namespace tsr
