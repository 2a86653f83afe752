#pragma once

#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "engine/content/handle.h"

namespace tsr {

// Makes the content catalogue usable. It tries the server's change list, then its fallback, then the latest catalogue,
// then asks the player, and starts over. It never gives up.
class ContentCatalogStartup : public Trackable {
public:
    // The change list whose catalogue is loaded; empty for the latest.
    static inline std::string catalogPathOverride;
    static inline std::string catalogFallbackOverride;

    // Adopts the server's change list, unless it is older than the build's.
    static Routine ContentVersionRequest();
    // Whether a text from outside may go into the catalogue's address.
    static bool IsValidChangeList(std::string_view text);
    static std::string OnGenerateContentCatalogPath(const std::string& address);

    // `waitForInternet` ends when the device is online.
    Routine InitializeContentCatalog(std::function<Routine()> waitForInternet);

private:
    enum class Outcome { Ready, CheckAgain, Failed };

    static void LogContentLoadException(const ContentHandle& operation);
    void LogContentLoadExceptionWith404Check(const ContentHandle& operation);

    Task<bool> InitializeContentSystem();
    Task<Outcome> UpdateCatalogs();
    void FallBack();
    Routine AskPlayer(std::string preferred);
    std::string TakeErrorSummary();

    bool wasCatalogError404 = false;
    int retryCount = 0;
    int catalogRetryCount = 0;
    int totalRetries = 0;
    OrderedMap<std::string, int> displayErrorMessages;  // How often each has come.
};

}  // namespace tsr
