/*
 * Keeps a label's text in step with the language. A label shows either a token or the result of a
 * compose function; both end in UpdateText, which runs again on each locale change while the
 * component is enabled. LocalizeTextBeforeInit adds texts of its own for the time before the
 * tables can answer.
 */
#include "content/localization/localize_text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "content/global_cache.h"
#include "content/localization/localization_manager.h"
#include "core/display/ui_utils.h"
#include "engine/base/checked.h"
#include "engine/base/ref.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/text_tokens.h"
#include "engine/typography/fonts.h"
#include "engine/typography/text_layout.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

namespace {

const LocalizationManager* ReadyManager() {
    // Null also while Initialize is still waiting for its locales.
    const LocalizationManager* manager = LocalizationManager::GetInstance();
    return manager && manager->IsInitialized() ? manager : nullptr;
}

LocalizeText& TextOf(Label& label) {
    auto* text = label.GetComponent<LocalizeText>();
    if (!text) {
        text = &label.Object().AddComponent<LocalizeText>();
    }
    text->textMesh = &label;
    return *text;
}

// Initialised for its effect: it hooks the templates' tokens up to this class at start-up.
// Existence is checked against the default locale, which needs no manager.
const bool kTemplatesAreLocalized = [] {
    TextTokens::Get().show = &LocalizeText::Show;
    TextTokens::Get().exists = [](std::string_view token) {
        return LocalizationManager::DefaultLocale().IsValidToken(token);
    };
    return true;
}();

}  // namespace

TSR_TYPE(LocalizeText, Component) {
    TSR_FIELD(textMesh);
    TSR_FIELD(ID);
}

TSR_TYPE(LocalizeTextBeforeInit, LocalizeText) {
    TSR_FIELD(UnlocalizedText);
    TSR_FIELD(IgnoreUnlocalizedTextDictionary);
}

void LocalizeText::Show(Label& label, std::string_view token) {
    LocalizeText& text = TextOf(label);
    // The composer goes first, because UpdateText prefers it to a token.
    text.composer = nullptr;
    text.ID = token;
    text.UpdateText();
}

void LocalizeText::Compose(Label& label, std::function<std::string()> compose) {
    LocalizeText& text = TextOf(label);
    text.ID.clear();
    // Kept and called again at later updates, so whatever it captures must stay valid as long as
    // the component may use it.
    text.composer = std::move(compose);
    text.UpdateText();
}

void LocalizeText::OnCreate() {
    if (!textMesh) {
        textMesh = GetComponent<Label>();
    }
    if (textMesh) {
        const Font* font = textMesh->Style().font;
        // Decided once, from the label's first style: a label with a font of its own keeps it in
        // every language.
        usingDefaultFont = !font || font == &Fonts::Default();
    }
}

void LocalizeText::OnEnable() {
    // Listens only while enabled; a change missed in between is made up for just below.
    LocalizationManager::OnLocaleChanged += {this, &LocalizeText::UpdateText};
    // A composed text may hold values that its owner has not yet brought up to date on enabling: it is built again
    // only when the language has changed meanwhile.
    if (!composer || composedIn != &LocalizationManager::LocaleInUse()) {
        UpdateText();
    }
}

void LocalizeText::OnDisable() {
    LocalizationManager::OnLocaleChanged -= {this, &LocalizeText::UpdateText};
}

void LocalizeText::UpdateFont() {
    if (textMesh && usingDefaultFont && LocalizationManager::InstExists()) {
        textMesh->SetFont(&LocalizationManager::GetInstance()->CurrentLocaleFont());
    }
}

void LocalizeText::UpdateText() {
    UpdateFont();
    if (!textMesh) {
        return;
    }
    if (composer) {
        // Remembered so that OnEnable can tell whether the language has changed since.
        composedIn = &LocalizationManager::LocaleInUse();
        UIUtils::FormatText(*textMesh, composer(), false);
    } else if (!ID.empty()) {
        UIUtils::FormatText(*textMesh, LocalizationManager::Localize(ID), false);
    }
}

Label* LocalizeText::GetTextObject() const {
    return textMesh.Get();
}

std::string LocalizeText::GetFullText() const {
    return HasTruncatedText() || !textMesh ? FullText : textMesh->Text();
}

void LocalizeText::TruncateToMaxLines(int maxLines) {
    if (!textMesh) {
        return;
    }
    const TextLayout& layout = textMesh->Arranged();
    if (Count(layout.Lines()) < maxLines) {
        FullText.clear();
        return;
    }
    // Saved before the cut, so that GetFullText can still give the whole text.
    FullText = textMesh->Text();
    // The index needs maxLines to be at least 1. The end of a line is exclusive, hence the step
    // back.
    const int lastCharacter = At(layout.Lines(), maxLines - 1).end - 1;
    // Gives up three characters for the three dots: if the last one is 39, the cut falls at 37.
    // Layout positions are mapped back to the source, where the offsets can differ.
    const int cut = At(layout.Characters(), std::max(lastCharacter - 2, 0)).sourceBegin;
    textMesh->SetText(FullText.substr(0, cut) + "...");
}

void LocalizeTextBeforeInit::UpdateText() {
    // The token is looked up only when the cache, the manager and the current language can all
    // answer for it.
    if (global_cache::IsLoaded() && ReadyManager() && LocalizationManager::IsValidToken(ID)) {
        LocalizeText::UpdateText();
        return;
    }
    if (ReadyManager()) {
        UpdateFont();
    }
    ForceSetText(GetUnLocalizedText());
}

std::string LocalizeTextBeforeInit::GetUnLocalizedText() const {
    if (!IgnoreUnlocalizedTextDictionary) {
        // The device's language comes before English, and an empty text counts as none. The ID is
        // the last resort.
        for (const SystemLanguage language : {Device::Get().language, SystemLanguage::English}) {
            if (!UnlocalizedText[language].empty()) {
                return UnlocalizedText[language];
            }
        }
    }
    return ID;
}

void LocalizeTextBeforeInit::SetText(std::string newText, bool ignoreUnlocalized) {
    // Must be set before UpdateText, which may read it through GetUnLocalizedText.
    IgnoreUnlocalizedTextDictionary = ignoreUnlocalized;
    ID = std::move(newText);
    UpdateText();
    // Tests what the label ended up with, not what was passed in.
    if (textMesh && textMesh->Text().starts_with('[') && textMesh->Text().ends_with(']')) {
        ForceSetText(ID);
    }
}

void LocalizeTextBeforeInit::ForceSetText(std::string_view newText) {
    if (textMesh) {
        UIUtils::FormatText(*textMesh, newText, false);
    }
}

void LocalizeTextBeforeInit::AppendText(std::string_view appendText, bool force) {
    // Starts from the full text, so the dots of a truncated label do not end up in the middle.
    const std::string newText = GetFullText().append(appendText);
    if (force) {
        ForceSetText(newText);
    } else {
        // Passing true makes a joined text that is no token show as it stands, not as the stored
        // unlocalized text.
        SetText(newText, true);
    }
}

}  // namespace tsr
