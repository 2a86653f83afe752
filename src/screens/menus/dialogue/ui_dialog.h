#pragma once

#include <string>
#include <vector>

#include "app/ui/generic_window.h"
#include "core/ids/file_path.h"
#include "missions/map_dialog.h"

namespace tsr {

class MapDialogue;

// The story told before or after a mission: it picks the mission's dialogue, gives each speaker a portrait slot and
// feeds the view one line at a time. With nothing to tell it closes at once, so that the battle or the results follow.
class UIDialog : public GenericWindow<MapDialogue, UIDialog> {
public:
    // The portrait of the speaker in slot n is the texture replacement of this name followed by n.
    static constexpr std::string_view ksTexturePrefix = "DialogChar";

    void OnLoad() override;
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

    // The view has finished a line: the next one, or the end.
    void OnDialogLineComplete();
    // Gives the line's speaker's slot its picture. A speaker without a slot changes nothing.
    void UpdateTextureSubstitutionForLine(const MapDialog::DialogLine& line) const;
    // A known character's attack pose, turned to face left for the right side; else the line's own portrait, or the
    // empty team slot's.
    static SpriteReference GetTextureSubstitutionFilePathForLine(const MapDialog::DialogLine& line);
    void OnSkip() { skippedDialog = true; }

    // The speaker's portrait slot; -1 for a speaker that has none.
    int GetCharacterSlot(const std::string& speaker) const;
    const std::vector<std::string>& GetCharacters() const { return characters; }
    int GetCurrentDialogLine() const { return _currentDialogLine; }
    bool SkippedDialog() const { return skippedDialog; }

    // When set, shown in place of the mission's own dialogue.
    std::string debugForcedDialogueIdentifier;

protected:
    MapDialog dialog;
    int _currentDialogLine = 0;
    // The distinct speakers in the order that they first speak.
    std::vector<std::string> characters;
    std::string missionIdentifier;
    bool skippedDialog = false;

private:
    TSR_REFLECTED(UIDialog);

    void RebuildCharacters();
    void StartFirstLine(bool postBattle);
};

}  // namespace tsr
