/*
 * Runs the age check for the start-up window and publishes the answer as a UI condition, with a
 * message when the player is refused. OnLoad clears the condition and starts a routine that awaits
 * the age manager, passes the result to Decide and applies the outcome. Decide is static and uses
 * no window state, so the rules can be followed apart from the display. An exception also ends in
 * a refusal, so the condition turns true only through Decide.
 */
#include "screens/menus/dialogs/age_verification_check.h"

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "platform/age/age_verification_manager.h"

namespace tsr {

TSR_TYPE(AgeVerificationCheck, Window) {
    TSR_FIELDS(errorDialogueBox, errorTextBody);
}

namespace {

// Outside the settings' regions.
constexpr int kDefaultMinimumAge = 18;

}  // namespace

void AgeVerificationCheck::OnCreate() {
    Window::OnCreate();
    errorDialogueBox->Object().SetActive(false);
}

void AgeVerificationCheck::OnLoad() {
    Window::OnLoad();
    // Cleared before the check starts, so a pass from an earlier showing does not count while the
    // new answer is awaited.
    UIManager::SetCondition(kUI_CONDITION_AGE_VERIFICATION_COMPLETE, false);
    if (!checkRunning) {
        checkRunning = true;
        StartRoutine(BeginVerificationCheck());
    }
}

AgeVerificationCheck::Outcome AgeVerificationCheck::Decide(const AgeVerificationResult& result, int minimumAge,
                                                           bool ourRegion) {
    std::string token;
    // The text is chosen before the verdict and is used only for a refusal. A failed result
    // outside the three under-18 categories gets the token ending in "Failed".
    switch (result.category) {
        case AgeCategory::Under13:
        case AgeCategory::Teen13to15:
        case AgeCategory::Teen16to17: token = "UI_AgeVerification_Error_Underage"; break;
        default:
            token = "UI_AgeVerification_Error_Category_" +
                    (result.success ? std::string(EnumName(result.category)) : std::string("Failed"));
            break;
    }
    std::string errorCode;
    bool passes = false;
    if (!result.success) {
        // In a region from the settings, the manager judges the failure: no error back means a
        // pass, and an error supplies its own text and code. Elsewhere a failed request lets the
        // player go on.
        if (ourRegion) {
            Log::Error("Age Verification failed with: {}", result.errorMessage);
            const std::optional<AgeVerificationError> error =
                AgeVerificationManager::Instance().HandleAgeVerificationError(result);
            passes = !error;
            if (error) {
                token = error->messageToken;
                errorCode = error->errorCode;
            }
        } else {
            passes = true;
        }
    } else if (result.isInRegulatedRegion) {
        // In a regulated region only the age counts: a MinimumAge() of 16 fails against 18 and
        // passes against 16.
        passes = result.MinimumAge() >= minimumAge;
    } else {
        // Outside regulated regions a result without a usable category passes too; a known
        // category must still reach the minimum.
        passes = result.category == AgeCategory::NotApplicable || result.category == AgeCategory::Unknown ||
                 result.MinimumAge() >= minimumAge;
    }
    if (passes) {
        return {.passes = true};
    }
    std::string message = LocalizationManager::Localize(token);
    // The code is empty unless the manager supplied one; replacing it anyway keeps the raw marker
    // out of the text.
    message = LocalizationManager::Replace(message, "${errorCode}", errorCode);
    message = LocalizationManager::Replace(message, "${age}", std::to_string(minimumAge));
    message += "\n\n" + LocalizationManager::LocalizeAndReplace("UI_Error_Status", "${status}",
                                                                std::to_string(result.androidStatus));
    return {.passes = false, .message = std::move(message)};
}

Routine AgeVerificationCheck::BeginVerificationCheck() {
    const auto& regions = GameSettingsManager::settings().minAgePerRegionForAgeVerification;
    // Null for a region that the settings do not list. The pointer serves twice: it picks the
    // minimum age, and it tells Decide whether the region is listed.
    const int* regionAge = regions.Lookup(Device::Get().region);
    const int minimumAge = regionAge ? *regionAge : kDefaultMinimumAge;
    Outcome outcome;
    // Catching here lets the routine reach the reset of checkRunning below; otherwise the flag
    // would stay true and later showings would start no check.
    try {
        const AgeVerificationResult result = co_await AgeVerificationManager::Instance().RequestAgeVerificationAsync();
        outcome = Decide(result, minimumAge, regionAge != nullptr);
    } catch (const std::exception& error) {
        Log::Error("The age check could not be read: {}", error.what());
        // This text bypasses Decide, so its markers are filled in here. There is no result to
        // read, hence no status line.
        outcome = {
            .passes = false,
            .message = LocalizationManager::Replace(
                LocalizationManager::Replace(LocalizationManager::Localize("UI_AgeVerification_Error_Category_Failed"),
                                             "${errorCode}", ""),
                "${age}", std::to_string(minimumAge))};
    }
    checkRunning = false;
    UIManager::SetCondition(kUI_CONDITION_AGE_VERIFICATION_COMPLETE, outcome.passes);
    if (!outcome.passes) {
        errorTextBody->SetText(outcome.message);
        errorDialogueBox->Object().SetActive(true);
    }
}

}  // namespace tsr
