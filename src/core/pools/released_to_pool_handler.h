#pragma once

namespace tsr {

// For a component that must reset itself when its instance is handed back, to be kept for reuse or destroyed.
class IReleasedToPoolHandler {
public:
    virtual void OnReleasedToPool() = 0;

protected:
    ~IReleasedToPoolHandler() = default;
};

}  // namespace tsr
