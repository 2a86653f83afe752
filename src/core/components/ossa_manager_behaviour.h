#pragma once

#include "core/components/global_constants.h"
#include "core/components/ossa_behaviour.h"

namespace tsr {

// Something that is started up and shut down.
class IManager {
public:
    virtual InitialisationStatus InitialisedStatus() const = 0;
    virtual bool HasInitialised() const = 0;
    virtual void Initialise() = 0;
    virtual void Finalise() = 0;

protected:
    ~IManager() = default;
};

// A manager that starts before its first frame, unless it asks to be started by hand, and shuts down when destroyed.
class OssaManagerBehaviour : public OssaBehaviour, public IManager {
public:
    InitialisationStatus InitialisedStatus() const final { return status; }
    bool HasInitialised() const final { return status == InitialisationStatus::Initialised; }
    // Does nothing while it is starting or started; a failed manager may try again.
    void Initialise() final;
    void Finalise() final;

protected:
    virtual bool KeepPersistantIfInitialised() const = 0;
    virtual bool ManuallyInitialise() const = 0;
    // The manager's own start-up. After false it stays `Initialising` until it sets its status itself.
    virtual bool OnInitialise() { return true; }
    virtual void OnFinalise() {}
    void SetInitialisedStatus(InitialisationStatus value) { status = value; }

    void OnStart() override;
    void OnDestroy() override;

private:
    InitialisationStatus status = InitialisationStatus::None;
};

}  // namespace tsr
