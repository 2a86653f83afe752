#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/components/singleton_behaviour.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/arg.h"

namespace tsr {

// Keeps a link from outside the game until a screen can act on it, and drives the UI to the screen that it names.
class DeepLinkManager : public SingletonBehaviour<DeepLinkManager> {
public:
    using Params = OrderedMap<std::string, Arg>;

    enum class DeepLinkKeyType { Invalid = -1, ID, State, StateMachine, Count };
    enum class StateType { Invalid = -1, Wait, ActionImmediately, PromptPlayer, Ignore };

    static constexpr std::string_view kDefaultStateMachine = "GameScreens";
    static constexpr std::string_view kHasPendingDeepLink = "HasPendingDeepLink";
    static constexpr std::string_view kDeepLinkTransitioning = "DeepLinkTransitioning";

    // Turns the query of an outside link into the JSON that the attribution service's link record reads: an object
    // whose member "deepLink" holds the escaped text of an object of the query's keys and values. A link without a
    // query gives an empty object.
    static std::string SanitiseDeepLinkString(std::string_view link);
    // Waits for a manager if there is none yet; of several links that wait, only the newest is recorded.
    static void RecordPendingDeepLinkParams(const Params& params);
    static void SetDeepLinkActionState(StateType state);
    // False, with both empty, when the link names no state.
    static bool GetDeepLinkStateValues(const Params& params, std::string& stateMachine, std::string& state);
    static bool IsDeepLinkForCurrentState(const Params& params);
    static bool CanActionDeepLink(const Params& params);

    // The main menu sets it: whether it shows its tiles.
    static inline std::function<bool()> mainMenuTilesVisible;
    static bool IsInMainMenuTiles();

    bool HasPendingDeepLinksParams() const { return !pendingDeepLinkParams.empty(); }
    const Params& PendingDeepLinkParams() const { return pendingDeepLinkParams; }
    StateType DeepLinkActionState() const { return actionState; }
    void ActionPendingDeepLink();
    void ClearPendingDeepLinkParams();
    void SetPendingDeepLinkParamsUsed();
    void PromptPlayerToActionPendingDeepLink();

private:
    void OnCreate() override;
    void OnStart() override;
    void InternalRecordPendingDeepLinkParams(const Params& params);
    static void LogParamsError(const Params& params, std::string_view error);

    Params pendingDeepLinkParams;
    StateType actionState = StateType::Invalid;
};

}  // namespace tsr
