#pragma once

#include "core/clips/simple_animator.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/instance_spawned.h"

namespace tsr {

// What fills a cover.
enum class CoverType {
    None = -1,
    Image = 1,
    Empty,
    BuySlot,
    BuyComic,
    Unknown,
    TeamUp,
    Icon,
    Orix,
    HeroPoints,
    CommandPoints,
    SupportPoints,
    SeasonPassXP
};

// The face of a cover, which shows the pieces of one cover type.
class ComicCoverWidgetCover : public Component, public IReleasedToPoolHandler {
public:
    void GotoAndStop(CoverType type);
    void OnReleasedToPool() override;

    Ref<SceneObject> blank;
    InstanceSpawned bmpCoverImage, addButton, buyNewComic, mysteryCover, teamUp, itemIconRect, countText;
    InstanceSpawned orix, heroPoints, commandPoints, redOrix, seasonPassXp;
};

// The rim of a cover, with its level plate.
class ComicCoverWidgetColorFrame : public Component {
public:
    Ref<Label> characterLevel;
    Ref<SimpleAnimator> textBG;
};

// The name plate.
class ComicCoverWidgetCoverName : public Component {
public:
    Ref<Label> comicName, subTitle;
};

// The ribbon, and where it sits.
class ComicCoverWidgetCoverDetail : public Component {
public:
    Ref<SimpleAnimator> coverDetail, coverDetailChild;
    Ref<Label> txtCoverDetailComputedOdds;
};

// The face of a team-up item.
class ComicCoverWidgetTeamUpComic : public Component {
public:
    Ref<Image> origArt;
    Ref<Label> levelNumber;
    Ref<SimpleAnimator> abilityInfo;
};

}  // namespace tsr
