#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/widgets/lists/scrollable_element.h"
#include "comics/widget_configs.h"
#include "engine/base/delegate.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/instance_spawned.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// One roster entry of a list: its cover, its shards, and how it stands towards the support being equipped.
struct RosterContentItemInfo {
    using ComicSelectedCallback = Delegate<void(ComicCoverWidget&)>;
    // The hero's recruitment group, and whether it was a favourite before the press.
    using PersonalHeroSelectedCallback = Delegate<void(std::string_view, bool)>;

    RosterContentItemInfo(std::shared_ptr<ComicCoverWidget::Configuration> configuration,
                          ComicSelectedCallback selected, PersonalHeroSelectedCallback personalHeroSelected);
    RosterContentItemInfo(std::shared_ptr<ComicCoverWidget::Configuration> configuration,
                          std::optional<ShardWidgetConfig> shards, bool synergy, bool enableFavoriteHeroButton,
                          bool equipped, ComicSelectedCallback selected,
                          PersonalHeroSelectedCallback personalHeroSelected);

    std::shared_ptr<ComicCoverWidget::Configuration> comicCoverWidgetConfig;
    std::optional<ShardWidgetConfig> shardWidgetConfig;
    bool m_bSynergyWithSupportToEquip = false;
    bool m_bEquippedToSupportToEquip = false;
    bool m_bEnableFavoriteHeroButton = true;
    ComicSelectedCallback comicSelectedCallback;
    PersonalHeroSelectedCallback comicPersonalHeroSelectedCallback;
};

// The favourite-hero toggle of a roster entry.
class ComicManagmentPersonalHero : public OssaBehaviour {
public:
    // Adds the action to the button's listeners, in the place of an earlier one of the same target and method.
    void Setup(const Delegate<void()>& action);

    Ref<TSRButton> btn;
    Ref<SimpleAnimator> states;

private:
    TSR_REFLECTED(ComicManagmentPersonalHero);
};

// One comic cover of a roster list, with its shard meter, the favourite toggle, a synergy highlight and a flag when
// it is equipped to the support being equipped. Its data is a `std::shared_ptr<RosterContentItemInfo>`.
class RosterContentsRosterItemMC : public ScrollableElement, public IReleasedToPoolHandler {
public:
    Vec2 rectSize() const override { return _rectSize; }
    // Anything but a roster entry leaves the cell empty.
    void Setup(const Arg& data) override;
    void Refresh(const std::shared_ptr<RosterContentItemInfo>& info);
    // Bound to the cover: hands it to the entry's callback.
    void ComicSelected();
    // Tells the entry's callback, flips the favourite, and shows it.
    void OnComicPersonalHeroSelected();
    void OnReleasedToPool() override;

    std::shared_ptr<RosterContentItemInfo> itemInfo;
    // "Synergy" or "Default".
    Ref<SimpleAnimator> top;
    Ref<ComicCoverWidget> cover;
    InstanceSpawned shardWidget;
    InstanceSpawned personalHero;
    InstanceSpawned rosterFlagEquippedToThisCharacter;
    bool bPersonalHero = false;
    Vec2 _rectSize{};

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(RosterContentsRosterItemMC);
};

// A header row of a roster list: a label and a count. Its data is an `ItemInfo`.
class RosterHeroesCountMC : public ScrollableElement {
public:
    struct ItemInfo {
        std::string headerLocToken;
        int count = 0;
    };

    // The landscape size in landscape, the portrait one otherwise.
    Vec2 rectSize() const override;
    void Setup(const Arg& data) override;

    Ref<engine::Label> heroes;
    Ref<engine::Label> count;
    Vec2 rectLandscape{};
    Vec2 rectPortrait{};

private:
    TSR_REFLECTED(RosterHeroesCountMC);
};

}  // namespace tsr
