#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

// A conversation before or after a story mission: two speakers facing each other, and narration.
class MapDialog : public IDynamicContent {
public:
    // One line, spoken or narrated.
    class DialogLine {
    public:
        void CopyFrom(const DialogLine& other) { *this = other; }

        const std::string& GetDialogLineToken() const { return lineOfDialogToken.ToString(); }
        // The localised text.
        std::string GetLineOfDialog() const;
        // Empty when none.
        const std::string& GetCharacter() const { return speakingCharacter.ToString(); }
        FilePath GetPortraitOverride() const { return characterPortraitOverride; }
        const std::string& GetOnInSoundEventOverrideName() const { return onInSoundEventOverride.ToString(); }
        const std::string& GetOnOutSoundEventOverrideName() const { return onOutSoundEventOverride.ToString(); }
        bool IsLeftSide() const { return leftSide; }
        bool IsNarrative() const { return isNarrative; }
        bool UseSmallNarrativeBox() const { return useSmallNarrativeBox; }
        bool ShouldHideTextBubble() const { return shouldHideTextBubble; }

        HString lineOfDialogToken;
        HString speakingCharacter;  // A character id, or another name shown with the portrait override.
        FilePath characterPortraitOverride;
        bool isNarrative = false;
        bool useSmallNarrativeBox = false;
        bool shouldHideTextBubble = false;
        HString onInSoundEventOverride;   // Empty: "onStartLine".
        HString onOutSoundEventOverride;  // Empty: "onEndLine".
        bool leftSide = false;
    };

    std::string_view addressableGroupId() const override { return "Dialogues"; }
    // One picture for the background and one for each line's portrait override, empty ones too.
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // Null at or past the end.
    const DialogLine* GetDialogLine(int index) const;
    int NumLines() const { return static_cast<int>(dialogLines.size()); }
    FilePath GetBackgroundImagePath() const { return backgroundImagePath; }
    void CopyFrom(const MapDialog& other);
    // True when every listed mission is known and completed.
    bool HasCompletedPrereqMissions() const;

    std::vector<DialogLine> dialogLines;
    FilePath backgroundImagePath;  // Empty: the settings' default.
    std::vector<HString> visibilityPrereqMissions;
};

}  // namespace tsr
