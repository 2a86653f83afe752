#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/ids/hstring.h"
#include "engine/base/math.h"
#include "triggers/screen_specific_movie_clip.h"

namespace tsr {

class FTUEActiveStepNativeState;
struct ForcedComicOffer;

// The look of the pointer that a focused button gets.
enum class PointerClipType { RadarPing, TappingHand };

// A button the player is to press in a step: shorthand for a lock, a latch, a highlight and a pointer.
class FocusedButton {
public:
    void CopyFrom(const FocusedButton& other) { *this = other; }

    ScreenSpecificMovieClip movieClip;
    bool requiredToAdvance = true;
    bool addHighlight = false;
    bool addPointer = false;
    PointerClipType pointerType = PointerClipType::RadarPing;
};

// What a step does to the battle board and other screens while it runs, and the one-off actions it takes.
class StepScreenSpecific {
public:
    static constexpr std::string_view ForcedMatchLocsJsonName = "ForcedMatchLocs";
    static constexpr std::string_view MoveHintOverridesJsonName = "MoveHintOverrides";

    StepScreenSpecific();
    ~StepScreenSpecific();
    StepScreenSpecific(const StepScreenSpecific&) = delete;
    StepScreenSpecific& operator=(const StepScreenSpecific&) = delete;

    // Corrects malformed cell lists for good, fills the step's board state, and applies the screen effects.
    bool Setup(FTUEActiveStepNativeState& nativeState);
    void ExecuteRequiredActions(std::string_view sequenceId, std::string_view stepId);
    void Cleanup();
    void CopyFrom(const StepScreenSpecific& other);

    bool disableTileInfoPanel = false;
    std::shared_ptr<std::vector<Vec2i>> forcedMatchLocs = std::make_shared<std::vector<Vec2i>>();
    std::shared_ptr<std::vector<Vec2i>> moveHintOverrides;
    bool allowRandomHint = false;
    bool pauseGameBoard = false;
    std::shared_ptr<std::vector<HString>> comicsToAward = std::make_shared<std::vector<HString>>();
    bool shouldAwardDuplicates = false;
    bool notifyAwardedComics = false;
    bool setRosterFilterUpgradeWithCover = false;
    bool queueForced3StarFilter = false;
    bool queueForcedGeneralSupport = false;
    std::shared_ptr<std::vector<HString>> supportsToResetCooldown = std::make_shared<std::vector<HString>>();
    std::unique_ptr<ForcedComicOffer> queueShopHighlightComicOffer;
    bool resetShopHighlightComicOffer = false;
    bool displayPushNotificationRequest = false;
};

// The roster screen's part in a tutorial step: it registers itself while it exists.
class IFTUERosterFilter {
public:
    // Null while no roster screen exists.
    static IFTUERosterFilter* Live();
    static void SetLive(IFTUERosterFilter* screen);

    // Switches the forced upgrade-with-cover filter, and reloads the screen.
    virtual void SetForcedUpgradeWithCoverFilter(bool on) = 0;

protected:
    ~IFTUERosterFilter() = default;
};

}  // namespace tsr
