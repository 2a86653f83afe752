#pragma once

#include <string_view>

namespace tsr {

class ComicCoverWidget;

// What a hero's info panel asks of its support's comic cover. The cover is a widget of the comics' screens, which stand
// above the battle's: they answer this as the program starts, and a question with nobody to answer it throws.
class SupportCover {
public:
    static SupportCover& Get();
    static void SetAnswer(SupportCover* answer);

    // A support's cover shows its picture and its rank, with no name, level, selection or earned mark.
    virtual void ShowAsSupport(ComicCoverWidget& cover) = 0;
    virtual void SetMissionBonusDisplay(ComicCoverWidget& cover, bool show) = 0;
    virtual void SetRank(ComicCoverWidget& cover, int rank) = 0;
    // A cover that is shown takes the picture bound under `symbol`.
    virtual void SetShown(ComicCoverWidget& cover, bool shown, std::string_view symbol) = 0;

protected:
    ~SupportCover() = default;
};

}  // namespace tsr
