/*
 * Loads the table of mission dialogues and looks dialogues up in it by id. StartLoading requests
 * the asset, and OnCompleted stores it and raises isLoaded. Until that flag is up, LoadingProgress
 * reports the pending request, or 0 without a valid handle.
 */
#include "triggers/mission_dialogue_manager.h"

#include "assets/asset_reference_loader.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "missions/map_dialog.h"
#include "missions/mission_holders.h"

namespace tsr {

TSR_TYPE(MissionDialogueManager, Component) {
    TSR_FIELD(dataAsset);
}

namespace {

// A mission chooses its dialogues through the interface that the missions own, and finds the table by it.
const bool kDialoguesFoundByTheMissions = [] {
    MissionDialogues::SetFinder([]() -> MissionDialogues* { return MissionDialogueManager::GetInstance(); });
    return true;
}();

}  // namespace

MapDialog* MissionDialogueManager::GetDialogue(std::string_view dialogueId) const {
    if (!data) {
        return nullptr;
    }
    std::shared_ptr<MapDialog> dialogue;
    // The raw pointer stays good after the local shared_ptr ends because the table keeps its own
    // reference.
    return data->dialogueTable.TryGetValue(HString(dialogueId), dialogue) ? dialogue.get() : nullptr;
}

void MissionDialogueManager::OnCompleted(DialogueData* asset) {
    data = asset;
    // Raised whatever the asset is; GetDialogue tests data itself, so a null asset yields null
    // dialogues.
    isLoaded = true;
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
