#pragma once

namespace tsr {

// A version of the app; -1 is unknown.
struct KelmVersionData {
    bool IsInitialized() const { return versionMajor != -1 && versionMinor != -1 && changelist != -1; }
    bool IsLessThanOrEqualToCurrentBuild() const;

    int versionMajor = -1;
    int versionMinor = -1;
    int changelist = -1;
};

// The versions that the server asks for.
struct KelmVersionRequestData {
    bool IsInitialized() const { return required.IsInitialized() && recommended.IsInitialized(); }

    KelmVersionData required;
    KelmVersionData recommended;
};

}  // namespace tsr
