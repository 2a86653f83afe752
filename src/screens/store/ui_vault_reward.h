#pragma once

#include <cstdint>

#include "app/ui/window.h"
#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"

namespace tsr::engine {
class Image;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The vault pull after a vault draw: the door closes, its lights cycle, the inner door spins while icons flash, and
// then the drawn comic's cover is projected out, or without a cover the window simply ends. A tap on the vault skips
// ahead. The store hands it the cover and fires "VaultReward"; it ends with "Done".
class UIVaultReward : public Window {
public:
    static constexpr int32_t kVaultStateOpen = 0;
    static constexpr int32_t kVaultStateClosing = 1;
    static constexpr int32_t kVaultStateLightCycle = 2;
    static constexpr int32_t kVaultStateIconCycle = 3;
    static constexpr int32_t kVaultStateIconCycleSpinDown = 4;
    static constexpr int32_t kVaultStateProjector = 4;
    static constexpr int32_t kVaultStateResetting = 5;

    // The cover for the next opening; an empty one shows none.
    static void QueueVaultPull(const SpriteReference& cover) { queuedCoverPath = cover; }
    static inline SpriteReference queuedCoverPath;

    void OnLoad() override;
    void OnReleasedToPool() override;

    void StartVaultPull(const SpriteReference& cover);
    void Done();
    void OnVaultOpenClick();

    void OnVaultClosingComplete();
    void OnVaultOpeningComplete();
    void OnStartDoorLightsFX();
    void OnVaultWallCycleDone();
    void OnVaultDonePulling();
    void OnStartLoopSFX();
    void OnStartCenterLightFX();
    void OnIcon1Appeared();
    void OnIcon2Appeared();
    void OnShowInstructions();
    void SpinDown();

    int32_t VaultState() const { return vaultState; }
    bool HasCoverImage() const { return hasCoverImage; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(UIVaultReward);

    void StopSound(int& id);

    Ref<SimpleAnimator> vaultContents;          // "VaultClosing", "VaultSpin", "VaultOpening", "VaultDoneOpening"
    Ref<SimpleAnimator> vaultDoor2;             // "Static", "AnimIn", "Loop", "AnimOut"
    Ref<SimpleAnimator> vaultWallAnim;          // "VaultLightsOff", "AnimIn"
    Ref<SimpleAnimator> vaultPanelInstruction;  // "AnimIn", "AnimOut"
    Ref<TSRButton> vaultWall;
    Ref<engine::Image> coverBitmap;
    Ref<SceneObject> comicCover;
    Ref<Transform> icon1;
    Ref<Transform> centerLightFX;
    bool hasCoverImage = false;
    int32_t vaultState = -1;
    int doorLightSfxId = -1;
    int loopSfxId = -1;
    int loopWindDownSfxId = -1;
};

}  // namespace tsr
