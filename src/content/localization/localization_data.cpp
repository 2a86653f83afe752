/*
 * Loads one language's texts and answers look-ups in them, and picks a language's reference from
 * those that the build offers. After the fields are read, OnLoaded settles the font name and
 * merges the files of the text folder into the general entries. Look-ups then try the platform's
 * overrides first and the general entries second.
 */
#include "content/localization/localization_data.h"

#include <array>
#include <string>

#include "core/ids/hstring.h"
#include "engine/base/build.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/content/asset_loader.h"
#include "engine/content/asset_reference.h"
#include "engine/content/content.h"
#include "engine/device/device.h"
#include "engine/files/files.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "engine/typography/fonts.h"

namespace tsr {

TSR_TYPE(LocalizationData) {
    TSR_FIELD(languageName);
    TSR_FIELD(languageId);
    TSR_FIELD(isoCode);
    TSR_FIELD(overrideDefaultFont);
    TSR_FIELD(textFolder);
    TSR_FIELD(entries);
    TSR_FIELD(androidOverrides);
    TSR_FIELD(iosOverrides);
    TSR_FIELD(pcOverrides);
    // OnLoaded needs the fields above to hold their values, since it reads the font override and
    // the text folder.
    type.AfterRead(&LocalizationData::OnLoaded);
}

TSR_TYPE(LocalizationHolder::LocaleRef) {
    TSR_FIELD(languageId);
    TSR_FIELD(includeInReleaseBuild);
    TSR_FIELD(data);
}

TSR_TYPE(LocalizationHolder) {
    TSR_FIELD(localeDatas);
}

void LocalizationData::OnLoaded() {
    FontName = overrideDefaultFont.empty() ? Fonts::Default().Name() : overrideDefaultFont;
    if (!textFolder.empty()) {
        for (const std::string& key : Content::Keys(textFolder)) {
            AddTexts(key);
        }
    }
}

void LocalizationData::AddTexts(const std::string& key) {
    const AssetFile file = LocateAssetFile(key);
    const auto texts = FromJsonText<Texts>(*Files::ReadText(file.path), {.file = file.name});
    for (const auto& [token, text] : texts) {
        // The first text of a token wins: one written in the asset itself beats those of the
        // files, and an earlier file beats a later one. A repeat with the same text passes without
        // a warning.
        if (!entries.TryAdd(token, text) && entries[token] != text) {
            Log::Warning("{}: the token \"{}\" already has another text, which stays", file.name, token);
        }
    }
}

bool LocalizationData::IsValidToken(HString token) const {
    return entries.ContainsKey(token) || pcOverrides.ContainsKey(token) || iosOverrides.ContainsKey(token) ||
           androidOverrides.ContainsKey(token);
}

bool LocalizationData::TryGetEntry(LocalizationPlatform platformId, HString textId, std::string& result) const {
    // The order must follow LocalizationPlatform, whose value is the index: IOS is 1 and picks
    // iosOverrides. A value outside the array goes straight to the general entries.
    const std::array overrides = {&androidOverrides, &iosOverrides, &pcOverrides};
    const int platform = static_cast<int>(platformId);
    return (IsValidIndex(overrides, platform) && overrides[platform]->TryGetValue(textId, result)) ||
           entries.TryGetValue(textId, result);
}

bool LocalizationData::TryGetLocalizedString(LocalizationPlatform platformId, HString textId,
                                             std::string& result) const {
    const bool found = TryGetEntry(platformId, textId, result);
    if (found && result.find(kDefaultFontToken) != std::string::npos) {
        // Only the caller's string changes; the tables keep the placeholder.
        result = ReplaceAll(result, kDefaultFontToken, FontName);
    }
    return found;
}

const AssetReferenceOf<LocalizationData>* LocalizationHolder::GetLocaleData(SystemLanguage languageId) const {
    for (const LocaleRef& locale : localeDatas) {
        // A developer build also offers the languages held back from release.
        if (locale.languageId == languageId && (kDeveloperBuild || locale.includeInReleaseBuild)) {
            return &locale.data;
        }
    }
    return nullptr;
}

}  // namespace tsr
