#pragma once

namespace tsr {

// A manager that the loading stage starts and waits for. It joins the stage by being in `data/ui/app/logic.yaml`.
class IContentPreloader {
public:
    // From 0 to 1.
    virtual float LoadingProgress() const = 0;
    // Its share of the loading bar.
    virtual float LoadingProgressWeight() const = 0;
    // Whether its data comes from the content system.
    virtual bool RequiresContentAsset() const = 0;
    virtual bool IsLoaded() const = 0;
    // Called on every visit of the loading stage, so also after a soft reboot.
    virtual void StartLoading() = 0;
    // Called as a visit begins, on the preloaders that load afresh each time.
    virtual void ResetProgress() {}

protected:
    ~IContentPreloader() = default;
};

}  // namespace tsr
