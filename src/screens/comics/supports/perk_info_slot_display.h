#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/components/ossa_behaviour.h"
#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class RemoteSupportRosterDataView;
class SimpleAnimator;
class SupportProgressDataView;

// One row of a support's perk list: the perk's icon, a title and a description, locked or unlocked. A screen keeps a
// row per possible slot and fills them together.
class PerkInfoSlotDisplayParentMC : public OssaBehaviour {
public:
    static constexpr int kuMaxPerkCount = 6;
    static constexpr char ksLockedLabel[] = "Locked";
    static constexpr char ksUnlockedLabel[] = "Unlocked";
    static constexpr char ksNoPerkLabel[] = "NoPerk";
    static constexpr char ksPerkTitleFormat[] = "<b>${Title}</b>";

    // Shows `uNumSlots` rows: the support's perks, then "NoPerk" rows; hides the rest. Either view may be absent; the
    // other player's is read for locks and descriptions when given.
    static void InitializeFromMovieClip(std::span<PerkInfoSlotDisplayParentMC* const> mcPerkList,
                                        const SupportProgressDataView* supportView,
                                        const RemoteSupportRosterDataView* remoteSupportView, int uNumSlots);

    void SetPerkInfoData(int uSlotNumber, bool bExists, const SpriteReference& fpIconPath, bool bLocked,
                         std::string_view sSlotTitle, std::string_view sUnlockRequirementInfo,
                         std::string_view sDescription);
    void InternalSetData(bool bLocked, std::string_view sSlotTitle, std::string_view sUnlockRequirementInfo,
                         std::string_view sDescription);
    void ShowNoPerk();

    int SlotNumber() const { return slotNumber; }

private:
    TSR_REFLECTED(PerkInfoSlotDisplayParentMC);

    int slotNumber = 0;
    Ref<SimpleAnimator> top;
    Ref<engine::Image> perkIconBmp;
    Ref<engine::Label> title;
    Ref<engine::Label> description;
    Ref<SceneObject> iconParent;
};

}  // namespace tsr
