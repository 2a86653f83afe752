#pragma once

#include <string>

#include "core/components/singleton_behaviour.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/arg.h"

namespace tsr {

// Keeps a link from outside the game until a screen can act on it.
class DeepLinkManager : public SingletonBehaviour<DeepLinkManager> {
public:
    bool HasPendingDeepLinksParams() const { return !pendingDeepLinkParams.empty(); }
    const OrderedMap<std::string, Arg>& PendingDeepLinkParams() const { return pendingDeepLinkParams; }
    void ActionPendingDeepLink();
    void ClearPendingDeepLinkParams();

private:
    OrderedMap<std::string, Arg> pendingDeepLinkParams;
};

}  // namespace tsr
