#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace tsr::engine {

enum class PlatformKind { Phone, Desktop };

enum class Reachability { NotReachable, CarrierData, LocalNetwork };

// The numbers are stored in content and mapped by index: never reorder them.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// The edges of the screen that a notch or a system bar covers, in pixels.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The machine that the game runs on. The fields start as the system reports them; the host sets what is chosen at
// launch or known only to the window, and a test may set any of them.
class Device {
public:
    static Device& Get();
    // What the process has allocated and not yet freed.
    static size_t HeapBytes();

    PlatformKind platform = PlatformKind::Phone;
    Reachability reachability = Reachability::LocalNetwork;  // While NotReachable, every HTTP request fails.

    std::string locale;  // "en-US"
    SystemLanguage language = SystemLanguage::English;
    std::string region;  // ISO 3166, three letters: "USA".

    std::string model;
    std::string operatingSystem;
    std::string processor;
    int processorCount = 1;
    int memoryMb = 0;
    std::string graphicsName;
    int graphicsMemoryMb = 0;

    ScreenInsets insets;
    float dpi = 160;
    // What the game has asked of the system's bars.
    bool statusBarHidden = false;
    bool navigationBarHidden = false;
    int refreshRate = 60;
    int targetFrameRate = -1;  // The frame-rate cap; none when not positive.
    // Screen refreshes that a frame waits for before it shows; 0 leaves the pace to the frame-rate cap alone.
    int vSyncCount = 1;

    bool IsPhone() const { return platform == PlatformKind::Phone; }
    bool IsDesktop() const { return platform == PlatformKind::Desktop; }
    bool IsOnline() const { return reachability != Reachability::NotReachable; }

    // Hands the memory that the process has freed back to the system.
    static void ReleaseFreeMemory();

    // Sets `locale`, `language` and `region` from a name such as "pt_BR.UTF-8" or "zh-Hant".
    void SetLocale(std::string_view name);
    // The code of a locale's language, such as "pt" for "pt_BR.UTF-8".
    static std::string LanguageCode(std::string_view name);

    // The part of a screen of this size that nothing covers: pixels, from the bottom left corner.
    Rect SafeArea(Vec2 screenSize) const;

    // 32 hex digits that stay the same for this installation and say nothing about the machine.
    std::string UniqueId() const;

    // What this process holds in main memory now.
    static int64_t UsedMemoryBytes();

    // The system's clipboard, or the game's own when there is no window.
    std::string Clipboard() const;
    void SetClipboard(const std::string& text);

    // Shows an http, https or mailto address in the system's own program, when there is a window.
    // Any other address is refused with a warning, unless it has one of `otherSchemes`, such as "market".
    bool OpenUrl(const std::string& url, const std::vector<std::string>& otherSchemes = {});
    const std::string& LastOpenedUrl() const { return lastOpenedUrl; }

private:
    Device();

    std::string clipboard;
    std::string lastOpenedUrl;
};

}  // namespace tsr::engine
