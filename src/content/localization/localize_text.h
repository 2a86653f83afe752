#pragma once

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

// Shows a token's text in the label of its object, and again when the language changes. A template's "@token" adds one.
class LocalizeText : public Component {
public:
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
