/*
 * Chooses the language and turns tokens into its texts, numbers and durations. Initialize waits
 * for English, the fallback, and then hands the player's or the device's language to SetLanguage,
 * whose load ends in OnCompletedCurrent, where the locale and its font change and listeners are
 * told. The static look-ups reach this state through Live and LocaleInUse, so they also work
 * before an instance exists. Number formats and the French rules for elision and plurals follow
 * the ISO code of the locale in use.
 */
#include "content/localization/localization_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/asset_loading.h"
#include "content/localization/localization_data.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "core/text/string_cache.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/content/content.h"
#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/component.h"
#include "engine/scene/fwd.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/typography/fonts.h"

namespace tsr {

namespace {

// Whether a French word before this value gives up its last vowel: "d'Orla", "qu'Ilyra". Markup in front of the
// value is looked past; a digit, a consonant or an "h" (which French treats both ways) keeps the word whole.
bool StartsWithVowel(std::string_view value) {
    // A name from outside comes inside the mark that keeps its direction, and markup may stand before its first letter.
    constexpr std::string_view kIsolate = "\u2068";
    // Marks and tags may come in any order and number, and each round removes one. A "<" that is
    // never closed is not markup: it stays and counts as no vowel.
    while (value.starts_with(kIsolate) || (value.starts_with('<') && value.find('>') != std::string_view::npos)) {
        value.remove_prefix(value.starts_with(kIsolate) ? kIsolate.size() : value.find('>') + 1);
    }
    // Accented letters take more than one byte in UTF-8, so whole prefixes are compared and not
    // single characters.
    constexpr std::string_view kVowels[] = {"a", "e", "i", "o", "u", "A", "E", "I", "O", "U", "à", "â", "æ",
                                            "é", "è", "ê", "ë", "î", "ï", "ô", "œ", "ù", "û", "ü", "À", "Â",
                                            "Æ", "É", "È", "Ê", "Ë", "Î", "Ï", "Ô", "Œ", "Ù", "Û", "Ü"};
    return std::ranges::any_of(kVowels, [&](std::string_view vowel) { return value.starts_with(vowel); });
}

// The texts write "de ${PlayerName}" and "que ${Name}", since only the value tells whether French elides them: a
// text that ends in such a word and a space, before a value that starts with a vowel, loses the vowel and the space.
void ElideLastWord(std::string& text) {
    constexpr std::string_view kWords[] = {"de ", "De ", "que ", "Que "};
    for (std::string_view word : kWords) {
        if (!text.ends_with(word)) {
            continue;
        }
        const size_t at = text.size() - word.size();
        // The start of the text counts as a space, so a leading "De " is elided too. The cast
        // matters where char is signed: bytes outside ASCII would be negative, miss the test for
        // 0x80 and be invalid for std::isalnum.
        const unsigned char before = at == 0 ? ' ' : static_cast<unsigned char>(text[at - 1]);
        // Only a whole word: "monde " keeps its "de", and so does a word that ends in a letter outside ASCII.
        if (before >= 0x80 || std::isalnum(before) || before == '-') {
            return;
        }
        // Drops the vowel and the space, which every entry of kWords ends in: "que " becomes "qu"
        // and then "qu'".
        text.resize(text.size() - 2);
        text.push_back('\'');
        return;
    }
}

// The one table behind the codes, the ids and the shipped names. A language without a row here
// cannot be chosen by name.
constexpr struct {
    std::string_view name, code;
    SystemLanguage id;
} kLanguages[] = {
    {LocalizationManager::kLanguageEnglish, "en", SystemLanguage::English},
    {LocalizationManager::kLanguageFrench, "fr", SystemLanguage::French},
    {LocalizationManager::kLanguageGerman, "de", SystemLanguage::German},
    {LocalizationManager::kLanguageItalian, "it", SystemLanguage::Italian},
    {LocalizationManager::kLanguageJapanese, "ja", SystemLanguage::Japanese},
    {LocalizationManager::kLanguageKorean, "ko", SystemLanguage::Korean},
    {LocalizationManager::kLanguageSpanish, "es", SystemLanguage::Spanish},
    {LocalizationManager::kLanguageRussian, "ru", SystemLanguage::Russian},
    {LocalizationManager::kLanguagePortuguese, "pt", SystemLanguage::Portuguese},
};

// Look-ups are many, so they never search the scene.
const LocalizationManager* Live() {
    return LocalizationManager::InstExists() ? LocalizationManager::GetInstance() : nullptr;
}

}  // namespace

TSR_TYPE(LocalizationManager, Component) {
    TSR_FIELD(localizationHolder);
    TSR_FIELD(defaultLocale);
}

const LocalizationData& LocalizationManager::DefaultLocale() {
    if (const LocalizationManager* self = Live(); self && self->defaultCachedLocale) {
        return *self->defaultCachedLocale;
    }
    // Reached only while no instance has cached English. The static keeps the reference, so the
    // content is asked for once.
    static const LocalizationData& english = Content::Get<LocalizationData>(kDefaultLocaleKey);
    return english;
}

const LocalizationData& LocalizationManager::LocaleInUse() {
    const LocalizationManager* self = Live();
    return self && self->currentLocale ? *self->currentLocale : DefaultLocale();
}

std::string LocalizationManager::GetString(HString token) {
    std::string text;
    if (token.IsEmpty()) {
        return text;
    }
    const LocalizationManager* self = Live();
    // Without an instance the platform is the one that a new manager starts with.
    const Platform platform = self ? self->currentPlatform : Platform::Android;
    // The second search needs an instance, since without one LocaleInUse is already the default
    // locale.
    if (LocaleInUse().TryGetLocalizedString(platform, token, text) ||
        (self && self->useFallback && DefaultLocale().TryGetLocalizedString(platform, token, text))) {
        return text;
    }
    return token.ToString();
}

bool LocalizationManager::IsValidToken(HString token) {
    const LocalizationManager* self = Live();
    // Asks the current locale alone: a token that only English has is not valid here, although
    // GetString would still find its text through the fallback.
    return self && self->currentLocale && self->currentLocale->IsValidToken(token);
}

std::string LocalizationManager::LocalizeAndReplace(std::string_view token, std::string_view old1,
                                                    std::string_view new1, std::string_view old2, std::string_view new2,
                                                    std::string_view old3, std::string_view new3) {
    // The innermost pair goes first, so a later pair also searches the values that earlier ones
    // put in. Pairs left out have an empty pattern, which Replace passes over.
    return Replace(Replace(Replace(GetString(token), old1, new1), old2, new2), old3, new3);
}

std::string LocalizationManager::Replace(std::string_view localizedText, std::string_view from, std::string_view to) {
    // An empty pattern matches everywhere, and the loop below would never move past it.
    if (from.empty()) {
        return std::string(localizedText);
    }
    // Elision depends on the new value alone, so one test serves all occurrences.
    if (GetLanguageCode() != "fr" || !StartsWithVowel(to)) {
        return ReplaceAll(localizedText, from, to);
    }
    std::string text;
    size_t start = 0;
    for (size_t at = localizedText.find(from); at != std::string_view::npos; at = localizedText.find(from, start)) {
        text.append(localizedText.substr(start, at - start));
        // By now the text ends just where the value will go. With "Orla" for the name, "Amis de "
        // becomes "Amis d'" and then "Amis d'Orla".
        ElideLastWord(text);
        text.append(to);
        // The search goes on in the source text, so a value that contains the pattern is not
        // replaced again.
        start = at + from.size();
    }
    text.append(localizedText.substr(start));
    return text;
}

std::string LocalizationManager::LocalizeAndReplaceNumber(std::string_view token, std::string_view variable,
                                                          int64_t value) {
    return Replace(GetString(token), variable, FormatNumber(value));
}

std::string LocalizationManager::LocalizeByQuantity(int64_t count, std::string_view singularToken,
                                                    std::string_view pluralToken) {
    return GetString(CountsAsOne(count) ? singularToken : pluralToken);
}

bool LocalizationManager::CountsAsOne(int64_t count) {
    // French counts nothing as it counts one: "0 héros restant".
    return GetLanguageCode() == "fr" ? count == 0 || count == 1 : count == 1;
}

std::string LocalizationManager::FormatNumber(int value) {
    return StringCache::GetIntFormatted(value, 0, GetLanguageCode());
}

std::string LocalizationManager::FormatNumber(int64_t value) {
    return StringCache::GetLongFormatted(value, 0, GetLanguageCode());
}

std::string LocalizationManager::FormatNumber(float value, int decimalPlaces) {
    return Numbers::Grouped(static_cast<double>(value), GetLanguageCode(), decimalPlaces);
}

std::string LocalizationManager::FormatNumber(int64_t value, int decimalPlaces) {
    return StringCache::GetLongFormatted(value, decimalPlaces, GetLanguageCode());
}

std::string LocalizationManager::FormatDecimal(double value, int decimalPlaces, bool trimZeros) {
    const double scale = std::pow(10.0, decimalPlaces);
    // std::round takes halves away from zero; the grouping's own rounding, to even, then finds nothing to round.
    const double rounded = std::round(value * scale) / scale;
    // A small negative value such as -0.04 rounds to negative zero, which equals 0 and is swapped
    // for plain zero, so that no minus sign shows.
    std::string text = Numbers::Grouped(rounded == 0 ? 0.0 : rounded, GetLanguageCode(), decimalPlaces);
    if (!trimZeros || decimalPlaces <= 0) {
        return text;
    }
    // The language's decimal sign, from a number that has nothing else around it.
    const std::string half = Numbers::Grouped(0.5, GetLanguageCode(), 1);
    // Taking the first and last characters off "0,5" leaves the sign, however many bytes it has.
    const std::string sign = half.substr(1, half.size() - 2);
    if (text.find(sign) == std::string::npos) {
        return text;
    }
    // Stops at the decimal sign at the latest, so the zeros of the whole part stay: "100,00"
    // shrinks to "100," and then loses the sign.
    while (text.ends_with('0')) {
        text.pop_back();
    }
    if (text.ends_with(sign)) {
        text.resize(text.size() - sign.size());
    }
    return text;
}

// The largest unit that fits, and the next one down when it is not none: "2d 3h" and "2d", never "2d 30s", which
// leaves out the hours between.
std::string LocalizationManager::TimeToString(int64_t seconds, std::string_view days, std::string_view hours,
                                              std::string_view minutes, std::string_view secondsAbbreviation) {
    // Zero and negative times both read as no seconds.
    if (seconds < 1) {
        return Format("0{0}", secondsAbbreviation);
    }
    const std::pair<int64_t, std::string_view> units[] = {
        {86400, days}, {3600, hours}, {60, minutes}, {1, secondsAbbreviation}};
    size_t first = 0;
    // Ends within the table, since seconds is at least 1 here and the last unit is 1.
    while (seconds < units[first].first) {
        ++first;
    }
    // The days have no upper limit, so this count is grouped like other numbers. The second count
    // stays below 60 and needs no grouping.
    std::string text = Format("{0}{1}", FormatNumber(seconds / units[first].first), units[first].second);
    if (first + 1 < std::size(units)) {
        const auto& [secondsPerUnit, abbreviation] = units[first + 1];
        // For 7325 seconds the first unit is hours: 2 of them leave 125 seconds, which hold 2
        // minutes, and the last 5 seconds are dropped.
        if (const int64_t next = seconds % units[first].first / secondsPerUnit; next > 0) {
            text += Format(" {0}{1}", next, abbreviation);
        }
    }
    return text;
}

const SerializableDictionary<std::string, std::string>& LocalizationManager::LanguageCodes() {
    // Built at the first call and kept for the run, so callers may hold on to the reference.
    static const auto codes = [] {
        SerializableDictionary<std::string, std::string> table;
        for (const auto& language : kLanguages) {
            table.Add(language.name, std::string(language.code));
        }
        return table;
    }();
    return codes;
}

const SerializableDictionary<std::string, SystemLanguage>& LocalizationManager::LanguageIds() {
    static const auto ids = [] {
        SerializableDictionary<std::string, SystemLanguage> table;
        for (const auto& language : kLanguages) {
            table.Add(language.name, language.id);
        }
        return table;
    }();
    return ids;
}

std::vector<std::string> LocalizationManager::ShippedLanguages() {
    std::vector<std::string> names;
    // The outer loop sets the order of the result. The release test is the same as in
    // GetLocaleData, so a name listed here has a reference there.
    for (const LocalizationHolder::LocaleRef& locale :
         Content::Get<LocalizationHolder>("settings/languages").localeDatas) {
        if (kDeveloperBuild || locale.includeInReleaseBuild) {
            for (const auto& language : kLanguages) {
                if (language.id == locale.languageId) {
                    names.emplace_back(language.name);
                }
            }
        }
    }
    return names;
}

void LocalizationManager::ChangeLanguage(std::string_view languageName) {
    const SystemLanguage* id = LanguageIds().Lookup(languageName);
    // An unshipped language is turned down here, because SetLanguage would answer it by switching
    // to English.
    if (id && std::ranges::count(ShippedLanguages(), languageName) > 0) {
        SetLanguage(*id);
    }
}

std::vector<std::string> LocalizationManager::GetLanguages() {
    // Every language of the table, shipped or not, sorted by name.
    std::vector<std::string> names = LanguageIds().Keys().ToList();
    std::ranges::sort(names);
    return names;
}

const Font& LocalizationManager::CurrentLocaleFont() const {
    // No font is set until a switch has found the one that its locale names.
    return currentLocaleFont ? *currentLocaleFont : Fonts::Default();
}

Routine LocalizationManager::Initialize() {
    isInitialized = false;
    currentPlatform = Platform::Android;
    // The Ref lets the callback notice that the manager is gone by the time the load ends.
    asset_loading::Load<LocalizationData>(defaultLocale, [self = Ref(this)](LocalizationData* locale) {
        if (self) {
            self->defaultCachedLocale = locale;
        }
    });
    // English must be there before any switch, since it stands in for missing texts and missing
    // languages.
    while (!defaultCachedLocale) {
        co_await NextFrame();
    }

    // Shared with the callback, which may outlive this routine's frame.
    const auto languageIsSet = std::make_shared<bool>(false);
    const std::string chosen = Preferences::GetString(kLanguagePreference);
    const SystemLanguage* chosenId = LanguageIds().Lookup(chosen);
    // A saved name may be empty, unknown or not offered by this build; the device's language then
    // takes its place.
    const bool shipped = chosenId && std::ranges::count(ShippedLanguages(), chosen) > 0;
    SetLanguage(shipped ? *chosenId : Device::Get().language, {}, [languageIsSet] { *languageIsSet = true; });
    // A newer switch does not leave this waiting: a superseded load still runs its callback.
    while (!*languageIsSet) {
        co_await NextFrame();
    }
    isInitialized = true;
}

void LocalizationManager::SetLanguage(SystemLanguage language, std::optional<Platform> platform,
                                      Delegate<void()> onCompleted) {
    // Numbers the switches so that the latest wins. If French is asked for as 1 and German as 2, a
    // French load that ends last finds 2, leaves the locale alone and only reports completion.
    const int thisSwitch = ++latestSwitch;
    const auto finish = [self = Ref(this), thisSwitch, platform, onCompleted](const LocalizationData* locale) {
        // A slow load must not undo a later choice.
        if (self && self->latestSwitch == thisSwitch) {
            self->OnCompletedCurrent(locale, platform.has_value());
        }
        onCompleted();
    };

    const auto* reference = Content::Get<LocalizationHolder>(localizationHolder.Key()).GetLocaleData(language);
    // With no locale yet, a missing language takes the default one directly. Later, a missing
    // language and English itself both pass null to finish, which stands for the default locale
    // and needs no load.
    if (!reference && !currentLocale) {
        currentLocale = &DefaultLocale();
        onCompleted();
    } else if (!reference || (*reference == defaultLocale && language == kDefaultLanguage)) {
        finish(nullptr);
    } else {
        asset_loading::Load<LocalizationData>(*reference, finish);
    }
}

void LocalizationManager::OnCompletedCurrent(const LocalizationData* locale, bool platformGiven) {
    // The old pointer is kept to tell below whether anything changed.
    const LocalizationData* previous = std::exchange(currentLocale, locale ? locale : &DefaultLocale());
    // A font name that is not found leaves the font of the locale before.
    if (const Font* font = Fonts::Find(currentLocale->FontName)) {
        currentLocaleFont = font;
    }
    if (platformGiven) {
        Log::Error("Changing platforms not allowed.");
    }
    // Comes after the font is set, since listeners such as LocalizeText read it at once. Choosing
    // the locale already in use raises nothing.
    if (currentLocale != previous) {
        OnLocaleChanged();
    }
}

void LocalizationManager::ChangeLanguage(std::string_view languageName, Platform platform) {
    // Unlike the overload without a platform, this does not ask whether the language is shipped;
    // SetLanguage falls back to English for one that is not.
    if (const SystemLanguage* id = LanguageIds().Lookup(languageName)) {
        SetLanguage(*id, platform);
    }
}

}  // namespace tsr
