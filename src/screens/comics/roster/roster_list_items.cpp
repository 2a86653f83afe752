/*
 * Fills the cells of a scrolling roster list: comic covers with shards and a favourite toggle, and
 * header rows with a count. A cover cell receives a shared entry in `Setup`, keeps it, and draws
 * everything from it in `Refresh`. Presses go back to the list's owner through the callbacks
 * stored in the entry. A favourite press also writes the new state into the entry's configuration,
 * so later drawings of that entry show it.
 */
#include "screens/comics/roster/roster_list_items.h"

#include <algorithm>

#include "app/ui/window_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/shard_settings.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/shard_widget.h"

namespace tsr {

TSR_TYPE(ComicManagmentPersonalHero, OssaBehaviour) {
    TSR_FIELD(btn);
    TSR_FIELD(states).Clips("Hidden");
}

TSR_TYPE(RosterContentsRosterItemMC, ScrollableElement) {
    TSR_FIELD(top).Clips("Synergy Default");
    TSR_FIELDS(cover, shardWidget, personalHero, rosterFlagEquippedToThisCharacter, _rectSize);
    TSR_METHOD(ComicSelected);
}

TSR_TYPE(RosterHeroesCountMC, ScrollableElement) {
    TSR_FIELDS(heroes, count, rectLandscape, rectPortrait);
}

RosterContentItemInfo::RosterContentItemInfo(std::shared_ptr<ComicCoverWidget::Configuration> configuration,
                                             ComicSelectedCallback selected,
                                             PersonalHeroSelectedCallback personalHeroSelected)
    : comicCoverWidgetConfig(std::move(configuration)),
      comicSelectedCallback(std::move(selected)),
      comicPersonalHeroSelectedCallback(std::move(personalHeroSelected)) {}

RosterContentItemInfo::RosterContentItemInfo(std::shared_ptr<ComicCoverWidget::Configuration> configuration,
                                             std::optional<ShardWidgetConfig> shards, bool synergy,
                                             bool enableFavoriteHeroButton, bool equipped,
                                             ComicSelectedCallback selected,
                                             PersonalHeroSelectedCallback personalHeroSelected)
    : comicCoverWidgetConfig(std::move(configuration)),
      shardWidgetConfig(std::move(shards)),
      m_bSynergyWithSupportToEquip(synergy),
      m_bEquippedToSupportToEquip(equipped),
      m_bEnableFavoriteHeroButton(enableFavoriteHeroButton),
      comicSelectedCallback(std::move(selected)),
      comicPersonalHeroSelectedCallback(std::move(personalHeroSelected)) {}

void ComicManagmentPersonalHero::Setup(const Delegate<void()>& action) {
    btn->AddListener(action);
}

void RosterContentsRosterItemMC::OnCreate() {
    ScrollableElement::OnCreate();
    // With no entry, both press handlers return at once.
    itemInfo = nullptr;
    shardWidget.SetActive(false);
    // The cover's touch reaches `ComicSelected` as the message that it sends up: a callback as well would choose twice.
}

void RosterContentsRosterItemMC::Setup(const Arg& data) {
    // The type is tested before `Get`; data of another type becomes a null entry.
    itemInfo = data.Is<std::shared_ptr<RosterContentItemInfo>>() ? data.Get<std::shared_ptr<RosterContentItemInfo>>()
                                                                 : nullptr;
    Refresh(itemInfo);
}

void RosterContentsRosterItemMC::Refresh(const std::shared_ptr<RosterContentItemInfo>& info) {
    if (!info) {
        return;
    }
    // The entry itself may be null, but one that exists must carry both a cover configuration and
    // a native config within it.
    const ComicCoverWidget::Configuration& coverConfig = Deref(info->comicCoverWidgetConfig);
    const ComicWidgetSmallConfig& comic = Deref(coverConfig.nativeConfig);
    cover->Object().SetActive(true);
    cover->Configure(info->comicCoverWidgetConfig);

    const std::optional<ShardWidgetConfig>& shards = info->shardWidgetConfig;
    // A meter needs a positive goal: an entry with `shardsNeeded` at 0 is treated like one without
    // shards.
    if (shards && shards->shardsNeeded > 0) {
        shardWidget.Show<ShardWidget>().Init({.nativeConfig = *shards, .frame = ShardWidget::WIDGET_FRAME_Small});
    } else {
        shardWidget.SetActive(false);
    }

    // Kept as a member because the press handler reports it as the state before the press.
    bPersonalHero = coverConfig.showFavoriteHeroUI && comic.favoriteHero;
    const std::vector<int>& rarities = ShardSettingsManager::GetAllowedCharacterRarities();
    const bool eligible =
        std::ranges::find(rarities, comic.baseRarity) != rarities.end() && comic.characterReadyToUseShards;
    // Two separate reasons show the toggle. The first, full shards on a hero of an allowed rarity,
    // shows it only as a display, since the same two conditions make `interactable` false below.
    // The second is the ordinary case of a hero that may be made a favourite.
    personalHero.SetActive((eligible && coverConfig.disablePersonalHeroButtonWhenShardsAreFull) ||
                           (coverConfig.showFavoriteHeroUI && comic.favoriteHeroEligible));

    auto* toggle = personalHero.As<ComicManagmentPersonalHero>();
    if (toggle && !bPersonalHero) {
        // Only the state clip is hidden here. The button is still set up below, so a hero that is
        // not yet a favourite can be made one.
        toggle->states->GotoAndStopByLabel("Hidden");
    } else if (toggle) {
        // An entry without shards has no type of its own and falls back to the character type.
        ShardWidget::UpdateFavoriteHeroShardMC(*toggle->states, false, true, comic.baseRarity,
                                               comic.characterReadyToUseShards, comic.characterAcknowledgedShards,
                                               shards ? shards->shardType : ShardType::Character);
    }

    const bool interactable =
        info->m_bEnableFavoriteHeroButton &&
        !(comic.characterReadyToUseShards && coverConfig.disablePersonalHeroButtonWhenShardsAreFull);
    if (toggle) {
        if (interactable) {
            // The sound follows what the press will do, not the present state: a current favourite
            // gets `FavouriteFalse`.
            toggle->btn->SetAudioType(bPersonalHero ? UIAudioData::ButtonType::FavouriteFalse
                                                    : UIAudioData::ButtonType::FavouriteTrue);
        }
        // This runs on each refresh of a reused cell. The listener replaces its earlier self, so
        // one press still toggles once.
        toggle->Setup({this, &RosterContentsRosterItemMC::OnComicPersonalHeroSelected});
        toggle->btn->SetInteractable(interactable);
    }

    // Both outcomes are set outright, because the cell may still show the highlight or flag of an
    // earlier entry.
    top->GotoAndStopByLabel(info->m_bSynergyWithSupportToEquip ? "Synergy" : "Default");
    rosterFlagEquippedToThisCharacter.SetActive(info->m_bEquippedToSupportToEquip);
}

void RosterContentsRosterItemMC::ComicSelected() {
    if (!itemInfo || !itemInfo->comicSelectedCallback) {
        return;
    }
    // The callback may rebuild the list, which hands this cell another entry: call a copy.
    const RosterContentItemInfo::ComicSelectedCallback callback = itemInfo->comicSelectedCallback;
    callback(*cover);
}

void RosterContentsRosterItemMC::OnComicPersonalHeroSelected() {
    if (!itemInfo || !itemInfo->comicPersonalHeroSelectedCallback) {
        return;
    }
    // The entry may be handed to another cell by the callback: keep it for the refresh.
    const std::shared_ptr<RosterContentItemInfo> info = itemInfo;
    // The group and the old state are read before the callback, which may redraw this cell and
    // change both.
    const std::string group = cover->characterRecruitmentGroup;
    const bool wasFavourite = bPersonalHero;
    info->comicPersonalHeroSelectedCallback(group, wasFavourite);
    // The flag flips after the callback, for a named group only. For example, a hero that was not
    // a favourite reports false, then becomes true and is drawn so. With an empty group the
    // callback still runs, but the flag stays as it was.
    if (!group.empty()) {
        Deref(Deref(info->comicCoverWidgetConfig).nativeConfig).favoriteHero = !wasFavourite;
    }
    Refresh(info);
}

void RosterContentsRosterItemMC::OnReleasedToPool() {
    // The spawned meter and toggle are given up with the cell; the next `Refresh` asks for them
    // again as its entry needs.
    shardWidget.Release();
    personalHero.Release();
}

Vec2 RosterHeroesCountMC::rectSize() const {
    // Read from the window mode at each call, so the answer follows a rotation without another
    // `Setup`.
    return WindowManager::Mode().Value() == WindowMode::Landscape ? rectLandscape : rectPortrait;
}

void RosterHeroesCountMC::Setup(const Arg& data) {
    // Other data leaves both labels as they were.
    if (!data.Is<ItemInfo>()) {
        return;
    }
    const auto& info = data.Get<ItemInfo>();
    heroes->SetText(LocalizationManager::Localize(info.headerLocToken));
    count->SetText(std::to_string(info.count));
}

}  // namespace tsr
