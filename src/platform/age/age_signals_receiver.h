#pragma once

#include <string>

#include "engine/routines/future.h"
#include "engine/scene/component.h"
#include "platform/age/age_verification_result.h"

namespace tsr {

// The category of a player whose age the store bounds so (a negative bound is none): a range that reaches 18 counts as
// adult, any other by its youngest age.
AgeCategory CategoryOfAgeRange(int ageLower, int ageUpper);

// The store's age signal.
class IAgeSignalsService {
public:
    static IAgeSignalsService& Get();

    // Later sends one JSON answer to the receiver on the scene object of that name. Throws when it cannot be reached.
    virtual void CheckAgeSignals(const std::string& receiverName) = 0;

protected:
    ~IAgeSignalsService() = default;
};

// Takes the store's answer, decodes it on a worker, and ends the request that waits for it.
class AndroidAgeSignalsReceiver : public Component {
public:
    // Answers the name of the receiver's object.
    static std::string EnsureExists();
    // One request can wait under a key: an earlier one is cancelled.
    static Future<AgeVerificationResult> RegisterPending(const std::string& key);
    static void ResolvePending(const std::string& key, AgeVerificationResult result);

    void OnAgeSignalsResult(std::string json);

private:
    Routine Decode(std::string json);
};

}  // namespace tsr
