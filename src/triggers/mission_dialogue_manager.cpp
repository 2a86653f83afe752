#include "triggers/mission_dialogue_manager.h"

#include "assets/asset_reference_loader.h"
#include "battle/characters/character_base_data.h"
#include "battle/characters/character_manager.h"
#include "content/holders/mission_holders.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "missions/map_dialog.h"
#include "triggers/help_popup_manager.h"

namespace tsr {

TSR_TYPE(MissionDialogueManager, Component) {
    TSR_FIELD(dataAsset);
}

MapDialog* MissionDialogueManager::GetDialogue(std::string_view dialogueId) const {
    if (!data) {
        return nullptr;
    }
    std::shared_ptr<MapDialog> dialogue;
    return data->dialogueTable.TryGetValue(HString(dialogueId), dialogue) ? dialogue.get() : nullptr;
}

void MissionDialogueManager::OnCompleted(DialogueData* asset) {
    data = asset;
    isLoaded = true;
}

bool MissionDialogueManager::QueueDialoguePopups(std::string_view dialogueId) const {
    const MapDialog* dialogue = dialogueId.empty() ? nullptr : GetDialogue(dialogueId);
    HelpPopupManager* help = HelpPopupManager::GetInstance();
    if (!dialogue || !help) {
        return false;
    }
    for (const MapDialog::DialogLine& line : dialogue->dialogLines) {
        HelpPopupInfo popup(HelpPopupType::CharacterDialogue);
        popup.layout = HelpPopupLayout::CharacterDialogueTop;
        popup.charDialogueLines[0] = line.GetDialogLineToken();
        if (!line.IsNarrative()) {
            popup.charDialogueSpeaker = line.GetCharacter();
            popup.charDialoguePortraitLayoutType = line.IsLeftSide() ? CharacterDialoguePortraitLayouts::PortraitLeft
                                                                     : CharacterDialoguePortraitLayouts::PortraitRight;
            // A speaker who is no character of the game goes by the name in the line.
            if (!CharacterManager::TryGetData(line.GetCharacter())) {
                popup.popupTitleText.SetToken(line.GetCharacter());
            }
        }
        // The lines wait for each other, and for a moment when no other window is in the way.
        popup.waitForOpportunityToLaunch = true;
        help->QueuePopup(std::move(popup));
    }
    return true;
}

void MissionDialogueManager::StartLoading() {
    if (!isLoaded) {
        downloadAddressableOp =
            AssetReferenceLoader::Load<DialogueData>(dataAsset, {this, &MissionDialogueManager::OnCompleted});
    }
}

float MissionDialogueManager::LoadingProgress() const {
    if (isLoaded) {
        return 1;
    }
    return downloadAddressableOp.IsValid() ? downloadAddressableOp.PercentComplete() : 0;
}

}  // namespace tsr
