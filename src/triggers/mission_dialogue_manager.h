#pragma once

#include <string_view>

#include "content/content_preloader.h"
#include "core/components/manager_behaviour.h"
#include "engine/content/asset_reference.h"
#include "engine/content/handle.h"
#include "engine/reflect/fwd.h"
#include "missions/mission_tutorials.h"

namespace tsr {

class DialogueData;
class MapDialog;

// The story dialogues that missions show before and after a battle and on the map. The loading stage loads their
// table, and the tutorial waits for it.
class MissionDialogueManager : public ManagerBehaviour<MissionDialogueManager>,
                               public IContentPreloader,
                               public MissionDialogues {
public:
    // Null for an id that names no dialogue, and until the table has arrived.
    MapDialog* GetDialogue(std::string_view dialogueId) const override;
    // The table has arrived; the loader keeps it for the life of the process.
    void OnCompleted(DialogueData* asset);

    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 0.1f; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override { return isLoaded; }
    // Does nothing once the table is there.
    void StartLoading() override;

    AssetReference dataAsset;

private:
    TSR_REFLECTED(MissionDialogueManager);

    DialogueData* data = nullptr;
    ContentHandle downloadAddressableOp;
    bool isLoaded = false;
};

}  // namespace tsr
