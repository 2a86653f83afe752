#pragma once

namespace tsr {

// The front of the analytics module.
class Analytics {
public:
    // Above 0 for a player who is marked as a cheater.
    static inline int ID = -1;
};

}  // namespace tsr
