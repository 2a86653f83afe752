// A support's perk rows: one per slot, locked or unlocked, or "NoPerk" past the support's own slots.

#include "screens/comics/supports/perk_info_slot_display.h"

#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/clips/sprite_references.h"
#include "core/display/ui_utils.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data_view.h"
#include "heroes/progress/views/remote_player_views.h"
#include "heroes/progress/views/support_progress_data_view.h"
#include "save/game_state_data.h"

namespace tsr {

// The slot number is not registered, because SetPerkInfoData assigns it. The icon, title,
// description and animator are tested before use, so a row may lack any of them.
TSR_TYPE(PerkInfoSlotDisplayParentMC, OssaBehaviour) {
    TSR_FIELD(top);
    TSR_FIELD(perkIconBmp);
    TSR_FIELD(title);
    TSR_FIELD(description);
    TSR_FIELD(iconParent);
}

// With six rows, uNumSlots 4 and a support defining 3 slots, rows 0 to 2 get perks, row 3 gets
// "NoPerk" and rows 4 and 5 are hidden.
void PerkInfoSlotDisplayParentMC::InitializeFromMovieClip(std::span<PerkInfoSlotDisplayParentMC* const> mcPerkList,
                                                          const SupportProgressDataView* supportView,
                                                          const RemoteSupportRosterDataView* remoteSupportView,
                                                          int uNumSlots) {
    const GameStateData& state = *GameStateData::GetInstance();
    // Stays 0 without a support or without its base data, which turns all the shown rows into
    // "NoPerk".
    int definitionSlots = 0;
    if (supportView) {
        if (std::optional<CharacterBaseDataView> baseData = supportView->GetBaseDataView()) {
            definitionSlots = baseData->GetNumAbilitySlots();
        }
    }
    for (int slot = 0; slot < kuMaxPerkCount && slot < static_cast<int>(mcPerkList.size()); ++slot) {
        PerkInfoSlotDisplayParentMC* row = mcPerkList[slot];
        // A missing row ends the whole fill, so rows after it keep what they showed before.
        if (!row) {
            break;
        }
        if (slot >= uNumSlots) {
            SceneObjects::Show(&row->Object(), false);
            continue;
        }
        // The support view is needed even when the other player's view is given, because the icon,
        // title and unlock requirement are read from it alone.
        if (!supportView || slot >= definitionSlots) {
            row->ShowNoPerk();  // Keeps its visibility.
            continue;
        }
        const bool locked =
            remoteSupportView ? remoteSupportView->GetAbilitySlotLocked(slot) : supportView->GetAbilitySlotLocked(slot);
        // The two "show at max" settings affect only the description from the support view; the
        // other player's description is taken without them.
        const std::string description =
            remoteSupportView ? remoteSupportView->GetAbilitySlotDescription(slot)
                              : supportView->GetAbilitySlotDescription(slot, state.supportInfoShowAtMaxLevelForRank,
                                                                       state.supportInfoShowAtMaxRank);
        // While the state's remote support flag is set, a locked slot is still drawn as unlocked,
        // so its heading is the perk's title and not the requirement.
        row->SetPerkInfoData(slot, true, supportView->GetAbilitySlotIconFilePath(slot),
                             locked && !state.supportInfoRemoteSupport, supportView->GetAbilitySlotTitle(slot),
                             supportView->GetAbilitySlotUnlockRequirement(slot), description);
    }
}

// The slot number is stored even for a row that does not exist. Such a row is then hidden and
// returns early, leaving its icon and texts as they were.
void PerkInfoSlotDisplayParentMC::SetPerkInfoData(int uSlotNumber, bool bExists, const SpriteReference& fpIconPath,
                                                  bool bLocked, std::string_view sSlotTitle,
                                                  std::string_view sUnlockRequirementInfo,
                                                  std::string_view sDescription) {
    slotNumber = uSlotNumber;
    SceneObjects::Show(&Object(), bExists);
    if (!bExists) {
        return;
    }
    if (perkIconBmp) {
        SpriteReferences::Show(*perkIconBmp, fpIconPath);
    }
    InternalSetData(bLocked, sSlotTitle, sUnlockRequirementInfo, sDescription);
}

void PerkInfoSlotDisplayParentMC::InternalSetData(bool bLocked, std::string_view sSlotTitle,
                                                  std::string_view sUnlockRequirementInfo,
                                                  std::string_view sDescription) {
    if (top) {
        top->GotoAndStopByLabel(bLocked ? ksLockedLabel : ksUnlockedLabel);
    }
    // A locked row puts the unlock requirement where the perk's title would stand, in the same
    // bold format: a title "Shield" becomes "<b>Shield</b>". The description is shown in both
    // states.
    const std::string heading =
        LocalizationManager::Replace(ksPerkTitleFormat, "${Title}", bLocked ? sUnlockRequirementInfo : sSlotTitle);
    if (title) {
        UIUtils::FormatText(*title, heading, false);
    }
    if (description) {
        UIUtils::FormatText(*description, sDescription, false);
    }
}

// Only the animator moves. The slot number, icon and texts stay from the last fill, so the
// "NoPerk" label alone sets the row's look.
void PerkInfoSlotDisplayParentMC::ShowNoPerk() {
    if (top) {
        top->GotoAndStopByLabel(ksNoPerkLabel);
    }
}

}  // namespace tsr
