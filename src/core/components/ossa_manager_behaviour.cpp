/*
 * Drives a manager through its statuses: OnStart leads to Initialise unless it is started by hand,
 * and OnDestroy leads to Finalise, which returns it to None.
 */
#include "core/components/ossa_manager_behaviour.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(OssaManagerBehaviour, OssaBehaviour) {}

void OssaManagerBehaviour::Initialise() {
    if (status != InitialisationStatus::None && status != InitialisationStatus::Failed) {
        return;
    }
    status = InitialisationStatus::Initialising;
    // The status is tested again because OnInitialise may have set its own, such as Failed, which
    // a true result must not overwrite.
    if (OnInitialise() && status == InitialisationStatus::Initialising) {
        status = InitialisationStatus::Initialised;
    }
    if (KeepPersistantIfInitialised() && HasInitialised()) {
        DontDestroyOnLoad();
    }
}

void OssaManagerBehaviour::Finalise() {
    if (status != InitialisationStatus::None) {
        OnFinalise();
        status = InitialisationStatus::None;
    }
}

void OssaManagerBehaviour::OnStart() {
    if (!ManuallyInitialise()) {
        Initialise();
    }
}

void OssaManagerBehaviour::OnDestroy() {
    // Comes before the base releases the loaded assets, so OnFinalise can still use them.
    Finalise();
    OssaBehaviour::OnDestroy();
}

}  // namespace tsr
