#pragma once

#include <string>
#include <string_view>

// What the download screens say.
namespace tsr::DownloadTexts {

inline constexpr char kStarting[] = "UI_DownloadAssets_Starting";
inline constexpr char kProgress[] = "UI_DownloadAssets_Progress";

// The token's text with "${Percent}", "${Downloaded}" and "${Total}" filled in.
std::string Progress(std::string_view token, std::string_view percent, std::string_view downloaded,
                     std::string_view total);

}  // namespace tsr::DownloadTexts
