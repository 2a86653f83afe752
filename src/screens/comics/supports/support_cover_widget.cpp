// The support card's values and how each is drawn.

#include "screens/comics/supports/support_cover_widget.h"
#include "screens/comics/supports/support_view_helpers.h"

#include <string>

#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/clips/sprite_references.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/views/remote_player_views.h"
#include "heroes/progress/views/support_progress_data_view.h"
#include "save/player_data.h"
#include "screens/comics/shard_widget.h"

namespace tsr {

using SupportViews::SetText;
using SupportViews::Show;

// Registers the card's scene references by name; plain values such as the id, ranks and levels are
// not registered and start from their header defaults. The setters that move clips skip a missing
// one, so a card may lack those parts. SetSupportCoverInfo fills a card value by value: it resets
// the card, looks up ownership and hero through SetSupportEquippableState, and then runs the
// setters.
TSR_TYPE(SupportCoverWidgetParent, OssaBehaviour) {
    TSR_FIELD(top);
    TSR_FIELD(notEarned);
    TSR_FIELD(equipWidget);
    TSR_FIELD(txtEquipTo);
    TSR_FIELD(txtName);
    TSR_FIELD(txtSubTitle);
    TSR_FIELD(txtCharacterLevel);
    TSR_FIELD(supportRankStars);
    TSR_FIELD(supportRankStarsList);
    TSR_FIELD(supportTypeBackgroundGO);
    TSR_FIELD(bmpCoverImage);
    TSR_FIELD(coverImageParent);
    TSR_FIELD(supportLevelGO);
    TSR_FIELD(duplicateSupport);
    TSR_FIELD(btn);
    TSR_FIELD(redOrixEarned);
    TSR_FIELD(txtRedOrixEarned);
    TSR_FIELD(synergy);
    TSR_FIELD(supportEquipFXAnchor);
    TSR_FIELD(txtShardsEarned);
    TSR_FIELD(shardWidget);
    TSR_FIELD(btnShardWidget);
    TSR_FIELD(coverDetail);
    TSR_FIELD(awardShardIcon);
}

namespace {

std::string Bold(std::string_view text) {
    return "<b>" + std::string(text) + "</b>";
}

}  // namespace

// The award, shard and life-cycle parts start hidden and wait for the code that fills the card.
// The shard button is wired up only when there is a shard widget too.
void SupportCoverWidgetParent::OnCreate() {
    if (btn) {
        btn->AddListener(Action(this, &SupportCoverWidgetParent::OnClicked));
    }
    if (redOrixEarned) {
        SceneObjects::Show(&redOrixEarned->Object(), false);
        redOrixEarned->GotoAndStopByLabel("TwoRewards");
    }
    if (shardWidget) {
        if (btnShardWidget) {
            btnShardWidget->AddListener(Action(this, &SupportCoverWidgetParent::OnShardClicked));
            SceneObjects::Show(&btnShardWidget->Object(), false);
        }
        SceneObjects::Show(&shardWidget->Object(), false);
    }
    if (coverDetail) {
        SceneObjects::Show(&coverDetail->Object(), false);
    }
}

SupportEquippedWidget* SupportCoverWidgetParent::EquipWidget() const {
    return equipWidget.Get();
}

void SupportCoverWidgetParent::SetSupportName(std::string_view value) {
    sName = value;
    SetText(txtName, Bold(value));
}

void SupportCoverWidgetParent::SetSupportSubTitle(std::string_view value) {
    subTitle = value;
    SetText(txtSubTitle, value);
}

void SupportCoverWidgetParent::SetSupportRank(int value) {
    iSupportRank = value;
    for (size_t i = 0; i < supportRankStarsList.size(); ++i) {
        if (supportRankStarsList[i]) {
            // Star i is lit while i is below the rank: rank 3 of five stars lights 0, 1 and 2. The
            // cast keeps the comparison signed, as a negative rank turned into size_t would light
            // them all.
            supportRankStarsList[i]->GotoAndStopByLabel(static_cast<int>(i) < value ? ksStarOn : ksStarOff);
        }
    }
}

void SupportCoverWidgetParent::SetSupportMaxRank(int value) {
    // The field starts at 0, so setting 0 on a new card leaves the clip alone; a maximum of 5
    // jumps to the label "5Star".
    if (value == iMaxSupportRank) {
        return;
    }
    iMaxSupportRank = value;
    if (supportRankStars) {
        supportRankStars->GotoAndStopByLabel(std::to_string(value) + "Star");
    }
}

void SupportCoverWidgetParent::SetSupportLevel(int value) {
    // The pulse has to be decided before the field is overwritten. It plays on a rise from a level
    // already held, such as 10 to 11; from 0 it does not, so filling a new or reset card stays
    // still.
    if (value > iSupportLevel && iSupportLevel > 0 && supportLevelGO) {
        supportLevelGO->GotoAndPlayByLabel("LevelUpPulse");
    }
    iSupportLevel = value;
    RefreshSupportLevelText();
}

void SupportCoverWidgetParent::SetSupportMaxLevel(int value) {
    iSupportMaxLevel = value;
    RefreshSupportLevelText();
}

void SupportCoverWidgetParent::SetSuppportTypeBackground(std::string_view value) {
    if (value == supportTypeBackground) {
        return;
    }
    // The kind is also the clip's label; an empty one is stored as "Environment", so later
    // comparisons go by the label in use.
    supportTypeBackground = value.empty() ? std::string_view(ksDefaultTypeBackground) : value;
    if (supportTypeBackgroundGO) {
        supportTypeBackgroundGO->GotoAndStopByLabel(supportTypeBackground);
    }
}

void SupportCoverWidgetParent::SetSupportEquipToCategory(std::string_view value) {
    // An empty category gives the localized text for all categories, so ResetData leaves that text
    // on the card and not a blank.
    equipToCategory =
        value.empty() ? LocalizationManager::Localize("SupportCoverWidget_EquipToAllCategories") : std::string(value);
    SetText(txtEquipTo, Bold(equipToCategory));
}

void SupportCoverWidgetParent::SetSupportDuplicate(bool value) {
    Show(duplicateSupport, value);
}

void SupportCoverWidgetParent::SetSupportSynergyWithSelectedCharacter(bool value) {
    Show(synergy, value);
}

void SupportCoverWidgetParent::SetShowAwardedCurrency(bool value) {
    if (redOrixEarned) {
        SceneObjects::Show(&redOrixEarned->Object(), value);
    }
}

void SupportCoverWidgetParent::SetSupportPointAwardAmount(std::string_view value) {
    // No amount clears the text, which would otherwise read as a lone plus.
    SetText(txtRedOrixEarned, value.empty() ? std::string()
                                            : LocalizationManager::LocalizeAndReplace("SupportCoverWidget_PlusCurrency",
                                                                                      "${CurrencyAmount}", value));
}

void SupportCoverWidgetParent::SetSupportShardIsWildcard(bool value) {
    if (awardShardIcon) {
        awardShardIcon->GotoAndStopByLabel(value ? "2" : "1");
    }
}

void SupportCoverWidgetParent::SetSupportShardAwardAmount(int amount) {
    supportShardAwardAmount = amount;
    // An amount of 0 still writes its text but moves the award clip to "OneReward"; whether the
    // clip shows at all is up to SetShowAwardedCurrency.
    SetText(txtShardsEarned,
            LocalizationManager::LocalizeAndReplace("SupportCoverWidget_PlusCurrency", "${CurrencyAmount}",
                                                    LocalizationManager::FormatNumber(amount)));
    if (redOrixEarned) {
        redOrixEarned->GotoAndStopByLabel(amount == 0 ? "OneReward" : "TwoRewards");
    }
}

// Both numbers are read from the fields, so code that writes iSupportMaxLevel directly has to call
// this afterwards. With level 12 and maximum 40 the placeholders get "12" and "40".
void SupportCoverWidgetParent::RefreshSupportLevelText() {
    SetText(txtCharacterLevel, LocalizationManager::LocalizeAndReplace(
                                   "SupportCoverWidget_LevelSlashMaxLevel", "${uLevel}", std::to_string(iSupportLevel),
                                   "${uMaxLevel}", std::to_string(iSupportMaxLevel)));
}

// Clears the id, texts, ranks and levels so that a reused card starts afresh. Level 0 matters:
// without it, a card going from one support at level 10 to another at 30 would play the level-up
// pulse. The picture, life-cycle banner, shards, synergy marker and equip banner are left as they
// are.
void SupportCoverWidgetParent::ResetData() {
    sSupportId.clear();
    SetSupportEquipToCategory("");
    SetSupportName("");
    SetSupportSubTitle("");
    SetSupportRank(0);
    SetSuppportTypeBackground(ksDefaultTypeBackground);
    SetSupportLevel(0);
    iSupportMaxLevel = 0;
    RefreshSupportLevelText();
    SetSupportMaxRank(0);
    SetSupportDuplicate(false);
}

// bUnowned is not used, as SetSupportEquippableState looks ownership up itself. A card for another
// player therefore needs SetRemotePlayerDataMode called before this.
void SupportCoverWidgetParent::SetSupportCoverInfo(std::string_view supportId, std::string_view name,
                                                   std::string_view sSubTitle, int uRank, int uLevel, int uMaxLevel,
                                                   std::string_view sSupportType, bool /*bUnowned*/, int uMaxRank,
                                                   bool bCategoryLocked, bool bTimerLocked,
                                                   bool bEquippedToSelectedCharacter, std::string_view sEquipToCategory,
                                                   bool bSynergyWithSelectedCharacter) {
    ResetData();
    // The id is stored after ResetData, which clears it, and before SetSupportEquippableState,
    // which looks the support up by it.
    sSupportId = supportId;
    SetSupportEquippableState(bCategoryLocked, bTimerLocked, bEquippedToSelectedCharacter, false);
    SetSupportEquipToCategory(sEquipToCategory);
    SetSupportName(name);
    SetSupportSubTitle(sSubTitle);
    SetSupportRank(uRank);
    SetSuppportTypeBackground(sSupportType);
    SetSupportLevel(uLevel);
    iSupportMaxLevel = uMaxLevel;
    RefreshSupportLevelText();
    SetSupportMaxRank(uMaxRank);
    SetSupportSynergyWithSelectedCharacter(bSynergyWithSelectedCharacter);
}

// Finds ownership and hero for the stored id, in the remote roster or the player's own progress as
// remotePlayerDataMode says. A support not found there counts as unowned, and its hero id stays 0.
void SupportCoverWidgetParent::SetSupportEquippableState(bool bCategoryLocked, bool bTimerLocked,
                                                         bool bEquippedToSelectedCharacter, bool bEquipWidgetEnabled) {
    bool unowned = true;
    int64_t hero = 0;
    if (remotePlayerDataMode) {
        if (std::optional<RemoteSupportRosterDataView> remote =
                RemotePlayerDataGameStateDataView::GetSupportViewFromSupportId(sSupportId)) {
            unowned = false;
            hero = remote->GetEquippedCharacterInstanceID();
        }
    } else {
        const SupportProgressDataView view = PlayerData::GetSupportProgressDataView(sSupportId);
        if (view.IsOwned()) {
            unowned = false;
            hero = view.GetSupportedCharacterInstanceID();
        }
    }
    Show(notEarned, unowned);
    if (equipWidget) {
        // bEquipWidgetEnabled is passed as the banner's bShowButton, while bEnableButton is true
        // on each call from here. SetSupportCoverInfo passes false, so it asks for no button.
        equipWidget->SetSupportEquippableState(unowned, bCategoryLocked, bTimerLocked, bEquippedToSelectedCharacter,
                                               sSupportId, hero, remotePlayerDataMode, bEquipWidgetEnabled, true);
    }
}

}  // namespace tsr
