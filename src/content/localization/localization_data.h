#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"
#include "engine/device/device.h"
#include "engine/reflect/fwd.h"

namespace tsr {

// Whose overrides a look-up prefers.
enum class LocalizationPlatform { Android, IOS, PC };

// One language. Its texts are the files of `textFolder`, each an object of tokens and texts, and one for each feature.
class LocalizationData {
public:
    static constexpr std::string_view kDefaultFontToken = "%DEFAULT_FONT%";
    using Texts = SerializableDictionary<HString, std::string>;

    bool IsValidToken(std::string_view token) const { return IsValidToken(HString(token)); }
    bool IsValidToken(HString token) const;
    bool TryGetEntry(LocalizationPlatform platformId, HString textId, std::string& result) const;
    // With the font's name in place of its placeholder.
    bool TryGetLocalizedString(LocalizationPlatform platformId, HString textId, std::string& result) const;

    std::string languageName;
    SystemLanguage languageId = SystemLanguage::English;
    std::string isoCode;
    std::string overrideDefaultFont;
    std::string textFolder;
    Texts entries;
    Texts androidOverrides, iosOverrides, pcOverrides;
    std::string FontName;

private:
    TSR_REFLECTED(LocalizationData);

    void OnLoaded();
    void AddTexts(const std::string& key);
};

// The languages that the game has.
struct LocalizationHolder {
    // One of them, not loaded until it is chosen.
    struct LocaleRef {
        SystemLanguage languageId = SystemLanguage::English;
        bool includeInReleaseBuild = true;
        AssetReferenceOf<LocalizationData> data;
    };

    // Null for a language that this build lacks.
    const AssetReferenceOf<LocalizationData>* GetLocaleData(SystemLanguage languageId) const;

    std::vector<LocaleRef> localeDatas;
};

}  // namespace tsr
