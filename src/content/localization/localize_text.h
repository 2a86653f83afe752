#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ref.h"
#include "engine/device/device.h"
#include "engine/scene/component.h"

namespace tsr {

namespace engine {
class Label;
}
class LocalizationData;

// Shows a token's text in the label of its object, and again when the language changes. A template's "@token" adds one.
class LocalizeText : public Component {
public:
    // Shows what `compose` builds from the language's texts, and builds it again when the language changes, also
    // while the label lies hidden or pooled: for texts that code puts together from tokens and values. The function
    // lives as long as the label, so it holds values, not references into things that may go first.
    static void Compose(Label& label, std::function<std::string()> compose);
    // Shows the token's text, as a template's "@token" does.
    static void Show(Label& label, std::string_view token);

    virtual void UpdateText();

    Label* GetTextObject() const;
    bool HasTruncatedText() const { return !FullText.empty(); }
    // The text as it was before any truncation.
    std::string GetFullText() const;
    // Ends the last of these lines with "...".
    void TruncateToMaxLines(int maxLines);

    Ref<Label> textMesh;
    std::string ID;
    bool usingDefaultFont = false;
    std::string FullText;

protected:
    std::function<std::string()> composer;
    // The language that the composed text was built in, to build it again on enabling after a change.
    const LocalizationData* composedIn = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateFont();
};

// The same for the screens of start-up, which carry their own texts until the languages have loaded.
class LocalizeTextBeforeInit : public LocalizeText {
public:
    void UpdateText() override;

    std::string GetUnLocalizedText() const;
    void SetText(std::string newText, bool ignoreUnlocalized);
    void ForceSetText(std::string_view newText);
    void AppendText(std::string_view appendText, bool force);

    SerializableDictionary<SystemLanguage, std::string> UnlocalizedText;
    bool IgnoreUnlocalizedTextDictionary = false;
};

}  // namespace tsr
