#pragma once

#include "comics/comic.h"

namespace tsr {

// An owned item card: boosts, a team-up, a token, shards and the like, given when it is claimed.
class ComicItem : public Comic {
public:
    using Comic::Comic;

    bool IsItemComic() const override { return true; }
};

// A card that turns into another when it is claimed; owned only as read from older saves.
class ComicMystery : public Comic {
public:
    using Comic::Comic;
};

// A plain card; one that sells for anything is a currency card.
class ComicSimple : public Comic {
public:
    using Comic::Comic;
};

}  // namespace tsr
