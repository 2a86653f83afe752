/*
 * Collects what the system reports about the machine and offers clipboard, link and memory
 * services through one shared `Device`. The constructor reads the hardware facts, then passes the
 * user's locale to the same `SetLocale` that serves later changes. Clipboard and links reach SDL
 * only while its video part is running; without it they work from the object's own strings, so the
 * calls also work without a window.
 */
#include "engine/device/device.h"

#include <SDL.h>
#include <fmt/core.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unicode/locid.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

#include "engine/base/log.h"
#include "engine/files/settings.h"
#include "engine/reflect/enum.h"
#include "engine/text/encoding.h"

namespace tsr::engine {

TSR_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
         English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
         Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
         Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional,
         Hindi, Unknown);

namespace {

SystemLanguage LanguageOf(const icu::Locale& locale) {
    using enum SystemLanguage;
    static constexpr std::pair<std::string_view, SystemLanguage> kLanguages[] = {
        {"af", Afrikaans}, {"ar", Arabic},    {"eu", Basque},        {"be", Belarusian},    {"bg", Bulgarian},
        {"ca", Catalan},   {"cs", Czech},     {"da", Danish},        {"nl", Dutch},         {"en", English},
        {"et", Estonian},  {"fo", Faroese},   {"fi", Finnish},       {"fr", French},        {"de", German},
        {"el", Greek},     {"he", Hebrew},    {"hu", Hungarian},     {"is", Icelandic},     {"id", Indonesian},
        {"it", Italian},   {"ja", Japanese},  {"ko", Korean},        {"lv", Latvian},       {"lt", Lithuanian},
        {"no", Norwegian}, {"nb", Norwegian}, {"nn", Norwegian},     {"pl", Polish},        {"pt", Portuguese},
        {"ro", Romanian},  {"ru", Russian},   {"sr", SerboCroatian}, {"hr", SerboCroatian}, {"bs", SerboCroatian},
        {"sk", Slovak},    {"sl", Slovenian}, {"es", Spanish},       {"sv", Swedish},       {"th", Thai},
        {"tr", Turkish},   {"uk", Ukrainian}, {"vi", Vietnamese},    {"hi", Hindi},
    };
    const std::string_view code = locale.getLanguage();
    // Needs a locale whose script is filled in, as `ParseLocale` does: "zh_TW" gains "Hant" and
    // gives ChineseTraditional, while a bare "zh" gains "Hans". The plain `Chinese` is never
    // returned.
    if (code == "zh") {
        return std::string_view(locale.getScript()) == "Hant" ? ChineseTraditional : ChineseSimplified;
    }
    const auto* found = std::ranges::find(kLanguages, code, [](const auto& entry) { return entry.first; });
    return found == std::end(kLanguages) ? Unknown : found->second;
}

icu::Locale ParseLocale(std::string_view name) {
    // Drops encoding and modifier: "pt_BR.UTF-8" becomes "pt_BR". It must precede the test below,
    // so that "C.UTF-8" also counts as unset and falls back to English.
    name = name.substr(0, name.find_first_of(".@"));
    const bool isUnset = name.empty() || name == "C" || name == "POSIX";
    icu::Locale parsed = icu::Locale::createCanonical(isUnset ? "en" : std::string(name).c_str());
    UErrorCode status = U_ZERO_ERROR;
    // Fills in the likely script and country, so "en" becomes "en_Latn_US" and a name without a
    // country still yields a region.
    parsed.addLikelySubtags(status);
    return parsed;
}

std::string_view UserLocaleName() {
    // This is the POSIX order of precedence: `LC_ALL` overrides the others, and `LANG` is the last
    // resort. A variable that is set but empty is passed over.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* name = std::getenv(variable); name && *name) {
            return name;
        }
    }
    return {};
}

// What follows the colon on the first line of a system file that begins with `label`; or the whole first line.
std::string SystemFact(const char* path, std::string_view label = {}) {
    std::ifstream file(path);
    // The first match wins, which matters in "/proc/cpuinfo", where the label recurs for each
    // processor. "model name : X" gives "X". A file that cannot be opened yields no lines and so
    // "Unknown".
    for (std::string line; std::getline(file, line);) {
        if (label.empty()) {
            return line;
        }
        if (const size_t colon = line.find(": "); line.starts_with(label) && colon != std::string::npos) {
            return line.substr(colon + 2);
        }
    }
    return "Unknown";
}

bool HasWindow() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool MayOpen(const std::string& url, const std::vector<std::string>& otherSchemes) {
    const auto hasScheme = [&](std::string_view scheme) {
        return SDL_strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    };
    const bool isKnown =
        std::ranges::any_of(std::array{"http://", "https://", "mailto:"}, hasScheme) ||
        std::ranges::any_of(otherSchemes, [&](const std::string& scheme) { return hasScheme(scheme + "://"); });
    // Refuses control characters such as line breaks. The parameter is unsigned so that the bytes
    // of UTF-8 text, negative as a signed char, are not taken for them.
    return isKnown && std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
}

}  // namespace

Device& Device::Get() {
    static Device device;
    return device;
}

Device::Device()
    : model(SystemFact("/sys/class/dmi/id/product_name")),
      processor(SystemFact("/proc/cpuinfo", "model name")),
      processorCount(SDL_GetCPUCount()),
      memoryMb(SDL_GetSystemRAM()) {
    if (utsname system; uname(&system) == 0) {
        operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    }
    SetLocale(UserLocaleName());
}

void Device::ReleaseFreeMemory() {
#ifdef __GLIBC__
    // Only glibc has this call; with another C library the method does nothing.
    malloc_trim(0);
#endif
}

void Device::SetLocale(std::string_view name) {
    icu::Locale parsed = ParseLocale(name);

    language = LanguageOf(parsed);
    region = parsed.getISO3Country();
    // The script is left out: "zh-Hant" gives the locale "zh-TW", the region "TWN" and the
    // language ChineseTraditional.
    locale = parsed.getLanguage();
    if (*parsed.getCountry() != '\0') {
        locale += fmt::format("-{}", parsed.getCountry());
    }
}

std::string Device::LanguageCode(std::string_view name) {
    return ParseLocale(name).getLanguage();
}

Rect Device::SafeArea(Vec2 screenSize) const {
    // The origin is the bottom left corner, so the bottom inset is the y offset. A 1000 by 2000
    // screen with 100 covered at the top and 50 at the bottom gives {0, 50, 1000, 1850}.
    return {insets.left, insets.bottom, screenSize.x - insets.left - insets.right,
            screenSize.y - insets.top - insets.bottom};
}

std::string Device::UniqueId() const {
    return ToHex(Settings::Key("installationId", 16));
}

int64_t Device::UsedMemoryBytes() {
    int64_t mappedPages = 0, residentPages = 0;
    // The first two figures are the total and the resident size, both in pages: 2560 resident
    // pages of 4096 bytes make 10485760 bytes. If the file cannot be read, the answer is 0.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

std::string Device::Clipboard() const {
    if (!HasWindow()) {
        return clipboard;
    }
    // SDL allocates this text, so it is copied and then released with `SDL_free`.
    char* systemText = SDL_GetClipboardText();
    std::string text = systemText ? systemText : "";
    SDL_free(systemText);
    return text;
}

void Device::SetClipboard(const std::string& text) {
    clipboard = text;
    if (HasWindow() && SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("The clipboard could not be set: {}", SDL_GetError());
    }
}

size_t Device::HeapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    // glibc serves large blocks by `mmap` and counts them apart from its arenas, so both figures
    // are needed.
    return heap.uordblks + heap.hblkhd;
}

bool Device::OpenUrl(const std::string& url, const std::vector<std::string>& otherSchemes) {
    if (!MayOpen(url, otherSchemes)) {
        Log::Warning("Refused to open '{}': it is not a web or mail address", url);
        return false;
    }
    // Noted before the attempt, so it also holds an address that the system then failed to open; a
    // refused one leaves it unchanged. Without a window the call still returns true.
    lastOpenedUrl = url;
    if (HasWindow() && SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("'{}' could not be opened: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace tsr::engine
