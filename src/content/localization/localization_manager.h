#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/localization/localization_data.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/content/asset_reference.h"
#include "engine/device/device.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/fwd.h"

namespace tsr {

namespace engine {
class Font;
}

// Turns tokens into the texts of the current language. A look-up tries that language, then English, and then gives the
// token itself. Look-ups need no instance: until one has chosen a language, they answer in English.
class LocalizationManager : public ManagerBehaviour<LocalizationManager> {
public:
    using Platform = LocalizationPlatform;

    static constexpr SystemLanguage kDefaultLanguage = SystemLanguage::English;
    static constexpr std::string_view kLanguageEnglish = "English";
    static constexpr std::string_view kLanguageFrench = "French";
    static constexpr std::string_view kLanguageGerman = "German";
    static constexpr std::string_view kLanguageItalian = "Italian";
    static constexpr std::string_view kLanguageJapanese = "Japanese";
    static constexpr std::string_view kLanguageKorean = "Korean";
    static constexpr std::string_view kLanguageSpanish = "Spanish";
    static constexpr std::string_view kLanguageRussian = "Russian";
    static constexpr std::string_view kLanguagePortuguese = "Portuguese";

    // Raised when a switch ends in another locale.
    static inline Event<> OnLocaleChanged;

    static std::string GetString(HString token);
    static std::string GetString(std::string_view token) { return GetString(HString::Create(token)); }
    static std::string Localize(std::string_view token) { return GetString(token); }
    static std::string Localize(HString token) { return GetString(token); }
    // Whether the current language itself has the token; false before there is one.
    static bool IsValidToken(HString token);
    static bool IsValidToken(std::string_view token) { return IsValidToken(HString(token)); }

    // The pairs are applied in order. In French, a "de" or "que" just before a value that starts with a vowel is
    // elided as the language writes it: "Effectif de ${PlayerName}" reads "Effectif d'Orla Venn".
    static std::string LocalizeAndReplace(std::string_view token, std::string_view old1, std::string_view new1,
                                          std::string_view old2 = {}, std::string_view new2 = {},
                                          std::string_view old3 = {}, std::string_view new3 = {});
    static std::string Replace(std::string_view localizedText, std::string_view from, std::string_view to);
    static std::string LocalizeAndReplaceNumber(std::string_view token, std::string_view variable, int64_t value);
    // The singular's text for a count of one, and in French for none too; the plural's otherwise.
    static std::string LocalizeByQuantity(int64_t count, std::string_view singularToken, std::string_view pluralToken);
    // Whether the current language counts that many as it counts one.
    static bool CountsAsOne(int64_t count);

    // Numbers as the current language writes them: "1 200" in French, "1,200" in English. Every number that the
    // player reads goes through these, so that one number never shows in two forms.
    static std::string FormatNumber(int value);
    static std::string FormatNumber(int64_t value);
    static std::string FormatNumber(float value, int decimalPlaces);
    // Every digit is exact, however large the value.
    static std::string FormatNumber(int64_t value, int decimalPlaces);
    // With `decimalPlaces` digits after the decimal sign, halves rounded away from zero as the texts' own number styles
    // round them ("2,3" for 2.25 in French); `trimZeros` leaves out trailing zeros and a bare sign ("2,5", "3").
    static std::string FormatDecimal(double value, int decimalPlaces, bool trimZeros = false);
    // The largest unit that fits, then the next one down unless it is none: "1d 1h", "1d", "5m 30s".
    static std::string TimeToString(int64_t seconds, std::string_view days, std::string_view hours,
                                    std::string_view minutes, std::string_view secondsAbbreviation);

    // By language name.
    static const SerializableDictionary<std::string, std::string>& LanguageCodes();
    static const SerializableDictionary<std::string, SystemLanguage>& LanguageIds();
    static std::vector<std::string> GetLanguages();
    // The languages whose texts this build ships, by name, in the order of the languages' file.
    static std::vector<std::string> ShippedLanguages();
    // The device's preference that names the player's chosen language; the device's own language without it.
    static constexpr char kLanguagePreference[] = "Language";
    static const std::string& GetLanguageCode() { return LocaleInUse().isoCode; }
    static const std::string& GetCurrentLanguage() { return LocaleInUse().languageName; }
    // English, loaded on the spot if need be.
    static const LocalizationData& DefaultLocale();
    // The locale that look-ups answer from: English until a language is chosen.
    static const LocalizationData& LocaleInUse();

    // Loads English and then the device's language.
    Routine Initialize();
    // A language that the game lacks selects English. The platform cannot be changed; giving one is an error.
    void SetLanguage(SystemLanguage language, std::optional<Platform> platform = {}, Delegate<void()> onCompleted = {});
    void ChangeLanguage(std::string_view languageName, Platform platform);
    // A language of `ShippedLanguages`, for the rest of the run; any other changes nothing.
    void ChangeLanguage(std::string_view languageName);

    void ToggleDontUseFallbackLanguage() { useFallback = !useFallback; }
    void DebugToggleOnlyShowTokens() { debugOnlyShowTokens = !debugOnlyShowTokens; }

    const LocalizationData* CurrentLocale() const { return currentLocale; }
    Platform CurrentPlatform() const { return currentPlatform; }
    const Font& CurrentLocaleFont() const;
    bool IsInitialized() const { return isInitialized; }

private:
    TSR_REFLECTED(LocalizationManager);

    static constexpr const char* kDefaultLocaleKey = "settings/locales/en";

    int ExecutionOrder() const override { return -10; }
    void OnCompletedCurrent(const LocalizationData* locale, bool platformGiven);

    AssetReferenceOf<LocalizationHolder> localizationHolder{"settings/languages"};
    AssetReferenceOf<LocalizationData> defaultLocale{kDefaultLocaleKey};
    const LocalizationData* currentLocale = nullptr;
    const LocalizationData* defaultCachedLocale = nullptr;
    const Font* currentLocaleFont = nullptr;
    Platform currentPlatform = Platform::Android;
    int latestSwitch = 0;
    bool isInitialized = false;
    bool useFallback = true;
    bool debugOnlyShowTokens = false;
};

}  // namespace tsr
