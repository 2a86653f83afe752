/*
 * Localises a token and puts the percentage and both sizes, which the caller has already
 * formatted, in place of their markers.
 */
#include "assets/downloads/download_texts.h"

#include "content/localization/localization_manager.h"

namespace tsr {

std::string DownloadTexts::Progress(std::string_view token, std::string_view percent, std::string_view downloaded,
                                    std::string_view total) {
    return LocalizationManager::LocalizeAndReplace(token, "${Percent}", percent, "${Downloaded}", downloaded,
                                                   "${Total}", total);
}

}  // namespace tsr
