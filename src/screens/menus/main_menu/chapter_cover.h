#pragma once

#include <array>
#include <string>

#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "missions/chapter.h"
#include "screens/comics/instance_spawned.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The tile inside one layout of a chapter cover: the chapter's art and its title.
class ChapterContentsTile : public OssaBehaviour {
public:
    Ref<TSRButton> button;
    Ref<engine::Image> image;
    Ref<engine::Label> text;
    Ref<SceneObject> backgroundTall;

private:
    TSR_REFLECTED(ChapterContentsTile);

    void OnCreate() override;
    void OnButtonClicked();
};

// The selectable cover of one chapter in a chapter list: its art and title in one of three title layouts, and a
// disabled look.
class ChapterCover : public OssaBehaviour {
public:
    using SelectedCallback = Delegate<void(std::string_view)>;

    void Configure(std::string_view chapterId, ChapterTitleBackgroundType layout, std::string_view nameLocToken,
                   const SpriteReference& artwork, SelectedCallback callback);
    void RefreshTitle();
    void SetDisabled(bool flag);
    bool IsDisabled() const { return disabled; }
    void OnButtonClicked();

    // The layout instance shown, null before the first `Configure`.
    ChapterContentsTile* ShownTile() const;

    static constexpr std::array<std::string_view, 3> baseLevelContainers{
        "mcChapterContentsTitleBakedIn", "mcChapterContentsTitleTall", "mcChapterContentsTitleShort"};

private:
    TSR_REFLECTED(ChapterCover);

    Color enabledColor{255, 255, 255, 1};
    Color disabledColor{0, 0, 0, 0.5f};
    Ref<SimpleAnimator> thisAnim;
    std::string chapterId;
    SelectedCallback selectedCallback;
    std::string chapterNameLocToken;
    std::array<InstanceSpawned, 3> chapterContents;
    bool disabled = false;
    int bgType = 0;
};

// A message over a chapter list, on a dark backing.
class ChapterEngagementMessage : public OssaBehaviour {
public:
    Ref<SceneObject> darkBackground;

private:
    TSR_REFLECTED(ChapterEngagementMessage);
};

// A line of text across a chapter list.
class ChapterTextBanner : public OssaBehaviour {
public:
    Ref<engine::Label> text;

private:
    TSR_REFLECTED(ChapterTextBanner);
};

// An ended event's results over its chapter list: the player's and the alliance's ranks ("DoubleRank" when both show).
class PostEventResults : public OssaBehaviour {
public:
    Ref<SimpleAnimator> thisAnimator;
    Ref<engine::Label> playerTxt;
    Ref<engine::Label> playerTxtShadow;
    Ref<engine::Label> allianceTxt;
    Ref<engine::Label> allianceTxtShadow;
    Ref<engine::Label> resultsTxt;
    Ref<engine::Label> resultsTxtShadow;
    Ref<engine::Label> prizesPendingTxt;

private:
    TSR_REFLECTED(PostEventResults);
};

}  // namespace tsr
