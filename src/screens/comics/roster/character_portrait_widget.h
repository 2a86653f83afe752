#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comics/roster/character_portrait_widget_item_info.h"
#include "core/components/ossa_behaviour.h"
#include "core/ids/hstring.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AbilityFlagsWidget;
class ComicWidgetSmallConfig;
class SimpleAnimator;
class TSRButton;

// The key of a star label: a rarity and a suffix.
struct ComicWidgetLabelKey {
    int rarity = 0;
    HString suffix;
};

struct ComicWidgetLabelComparer {
    bool operator()(const ComicWidgetLabelKey& a, const ComicWidgetLabelKey& b) const {
        return a.rarity == b.rarity && a.suffix == b.suffix;
    }
    size_t operator()(const ComicWidgetLabelKey& key) const;
};

// One roster entry drawn as a hero's portrait: art, stars, level and its plate, ability flags, mission bonus, status
// bar and text, health and downed bars, the trainable arrow, the loaned or descended banner and the alliance-war
// stamina. A click hands the entry to its click callback. Nothing redraws it but `UpdateDisplay`.
class CharacterPortraitWidget : public OssaBehaviour {
public:
    using Info = CharacterPortraitWidgetItemInfo;

    // Binds the entry without drawing it.
    void Create(Info::Ptr info);
    // With no entry, nothing changes.
    void UpdateDisplay(Info::Ptr info);
    void OnClicked();
    void SetShowAbilityFlags(bool show);
    void SetShowRarityStars(bool show);
    void SetShowTrainingArrow(bool show);
    void SetButtonAcceptInput(bool accept);
    // The press that puts the hero to use, which the keys may hold.
    TSRButton* GetButton() const { return btnButtonManager.Get(); }
    void UpdateInjuredProgressBar(int health, int maximum);
    void UpdateDownedProgressBar(float seconds, float maximumSeconds);
    // For any animator of stars; the labels are cached for the whole run.
    static void UpdateRarity(SimpleAnimator* rarity, const ComicWidgetSmallConfig* config);
    static const std::string& RarityLabel(const ComicWidgetSmallConfig& config);

    const Info::Ptr& displayedInfo() const { return characterPortraitWidgetItemInfo; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(CharacterPortraitWidget);

    void Refresh();
    void UpdateStatusBar(const Info& entry);
    static void Play(SimpleAnimator* animator, const std::string& label);

    Ref<SimpleAnimator> portraitWidgetBackground;
    Ref<SimpleAnimator> portraitWidgetOuterGlow;
    Ref<SimpleAnimator> portaitWidgetAlphaOverlay;
    Ref<SimpleAnimator> portraitWidgetCheck;
    Ref<SimpleAnimator> portraitWidgetInfoBanner;
    Ref<SimpleAnimator> trainable;
    Ref<SimpleAnimator> missionBonus;
    Ref<SimpleAnimator> statusBar;
    Ref<SimpleAnimator> injuredStatus;
    Ref<SimpleAnimator> downedStatus;
    Ref<SimpleAnimator> levelTagTop;
    Ref<SimpleAnimator> rarity;
    Ref<SimpleAnimator> widgetTop;
    Ref<SimpleAnimator> messageHolder;
    Ref<engine::Image> healthIcon;
    Ref<engine::Image> highlightBox;
    Ref<AbilityFlagsWidget> abilityFlags;
    Ref<SceneObject> rewardCollected;
    Ref<SceneObject> staminaWidget;
    std::vector<Ref<SceneObject>> staminaBackings;
    Ref<TSRButton> btnButtonManager;
    Ref<engine::Label> levelTag;
    Ref<engine::Label> status;
    Ref<engine::Label> staminaText;
    Ref<engine::Image> bmpRosterPortrait;

    Info::Ptr characterPortraitWidgetItemInfo;
    std::string lockedLabel;
    std::string activeLabel;
    std::string injuredLabel;
    std::string downedLabel;
    const ComicWidgetSmallConfig* cachedConfig = nullptr;
};

}  // namespace tsr
