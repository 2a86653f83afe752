/*
 * Registers the fields of a cover's parts for reflection and switches a cover's face by type.
 * GotoAndStop sets the spawned pieces anew on each call, so it does not matter which face was
 * shown before. It leaves blank alone, which ComicCoverWidget::SetCoverType sets right after.
 */
#include "screens/comics/comic_cover_parts.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ComicCoverWidgetCover, Component) {
    TSR_FIELD(blank);
    TSR_FIELD(bmpCoverImage);
    TSR_FIELD(addButton);
    TSR_FIELD(buyNewComic);
    TSR_FIELD(mysteryCover);
    TSR_FIELD(teamUp);
    TSR_FIELD(itemIconRect);
    TSR_FIELD(countText);
    TSR_FIELD(orix);
    TSR_FIELD(heroPoints);
    TSR_FIELD(commandPoints);
    TSR_FIELD(redOrix);
    TSR_FIELD(seasonPassXp);
}

TSR_TYPE(ComicCoverWidgetColorFrame, Component) {
    TSR_FIELD(characterLevel);
    TSR_FIELD(textBG);
}

TSR_TYPE(ComicCoverWidgetCoverName, Component) {
    TSR_FIELD(comicName);
    TSR_FIELD(subTitle);
}

TSR_TYPE(ComicCoverWidgetCoverDetail, Component) {
    TSR_FIELD(coverDetail);
    TSR_FIELD(coverDetailChild);
    TSR_FIELD(txtCoverDetailComputedOdds);
}

TSR_TYPE(ComicCoverWidgetTeamUpComic, Component) {
    TSR_FIELD(origArt);
    TSR_FIELD(levelNumber);
    TSR_FIELD(abilityInfo);
}

void ComicCoverWidgetCover::GotoAndStop(CoverType type) {
    using enum CoverType;
    // None is -1 and matches no test here, so it turns all these pieces off.
    bmpCoverImage.SetActive(type == Image || type == Empty);
    addButton.SetActive(type == BuySlot);
    buyNewComic.SetActive(type == BuyComic);
    mysteryCover.SetActive(type == Unknown);
    teamUp.SetActive(type == TeamUp);
    itemIconRect.SetActive(type == Icon);
    // A range, not one type: Orix (8) lights its own piece and the count, while TeamUp (6) gets no
    // count.
    countText.SetActive(type >= Icon);
    orix.SetActive(type == Orix);
    heroPoints.SetActive(type == HeroPoints);
    commandPoints.SetActive(type == CommandPoints);
    redOrix.SetActive(type == SupportPoints);
    seasonPassXp.SetActive(type == SeasonPassXP);
}

// blank is a plain reference rather than a spawned piece, so it is not released.
void ComicCoverWidgetCover::OnReleasedToPool() {
    for (InstanceSpawned* part : {&bmpCoverImage, &addButton, &buyNewComic, &mysteryCover, &teamUp, &itemIconRect,
                                  &countText, &orix, &heroPoints, &commandPoints, &redOrix, &seasonPassXp}) {
        part->Release();
    }
}

}  // namespace tsr
