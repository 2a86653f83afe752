/*
 * Declares the cover widget, the options it is drawn with and the rim types. Callers either hand
 * over a Configuration, which resets and redraws the cover, or adjust a drawn one through the
 * setters. Those redraw at once from shared state, so their order matters: the text setters bring
 * the name plate back, and the look setters bring back rim and stars. What a setter stores may
 * differ from what it was given, as when a face falls back to the picture.
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include "app/widgets/lists/scrollable_element.h"
#include "comics/widget_configs.h"
#include "core/controls/tsr_button.h"
#include "screens/comics/comic_cover_parts.h"

namespace tsr {

// The frames of a cover's rim. Shards have none.
enum class ComicType {
    // The order is part of the drawing: SetComicType uses the values from Character (1) to Costume
    // (13) as frame numbers of the rim, so a new entry in between would shift the later ones.
    None,
    Character,
    HeroPoints,
    XP,
    Orix,
    Ability,
    Boost,
    HealthPack,
    Token,
    CommandPoints,
    TeamUp,
    Support,
    SupportPoints,
    Costume,
    Shard
};

// Shows a comic's cover; its template is "comics/cover". Most screens draw it with `Configure`, or through a list.
class ComicCoverWidget : public ScrollableElement, public IReleasedToPoolHandler {
public:
    // A click sends this to the widget's ancestors, with the widget.
    static constexpr char kComicSelectedEvent[] = "ComicSelected";

    // What a screen wants shown, apart from the comic itself. Most options are applied during
    // Configure alone, so a change to a cached one takes effect with RunConfigAgain.
    struct Configuration {
        // The comic must not be null, even for an empty slot, as Configure reads it before it
        // looks at the slot options.
        explicit Configuration(std::shared_ptr<ComicWidgetSmallConfig> comic) : nativeConfig(std::move(comic)) {}

        std::shared_ptr<ComicWidgetSmallConfig> nativeConfig;
        // The mark appears when this is set and the comic itself is earned.
        bool showEarnedUI = false;
        bool showOwnedUI = false;
        // Wins over emptySlot when both are set, and either of them wins over defaultCostume.
        bool buySlot = false;
        // Draws the BuyComic face.
        bool emptySlot = false;
        // When false, the ability flags can still be shown, but without their levels.
        bool showAbilityNumber = true;
        bool hideColorFrame = false;
        // The plate also needs a name or a title, so a counted face has none even when this is
        // true.
        bool nameVisible = true;
        // Matters for Icon and the currency faces, which are the ones with a count.
        bool countTextVisible = true;
        bool hideLevel = false;
        bool showBigNumbers = false;
        bool hideAbilities = false;
        bool defaultCostume = false;
        // Has an effect together with showOwnedUI, for a comic that is not owned, and not when
        // hideBanner is set.
        bool showReadyToUpgradeBanner = false;
        bool hideBanner = false;
        // When false, a currency is drawn as a framed picture without its count.
        bool displayCurrencyAsIcon = false;
        // An item whose icon cannot be found is drawn as a picture even when this is true.
        bool displayItemAsIcon = false;
        bool disableButton = false;
        std::string shardFrame = "Large";
        bool showShardCountAsNew = false;
        bool additionToPreviousReward = false;
        // These two are for the row that holds the cover.
        bool showFavoriteHeroUI = false;
        bool disablePersonalHeroButtonWhenShardsAreFull = false;
    };

    void Configure(std::shared_ptr<Configuration> configuration);
    // Copies the configuration, so the caller's own may change or go away afterwards.
    void Configure(const Configuration& configuration) { Configure(std::make_shared<Configuration>(configuration)); }
    // Takes a `Configuration` or a shared one, and ignores anything else.
    void Setup(const Arg& data) override;
    void RunConfigAgain();
    void ClearPrevious();
    Vec2 rectSize() const override { return _rectSize; }
    void OnReleasedToPool() override;

    CoverType GetCoverType() const { return coverType; }
    void SetCoverType(CoverType type);
    ComicType GetComicType() const { return comicType; }
    void SetComicType(ComicType type);
    const std::string& GetComicItemType() const { return comicItemType; }
    void SetComicItemType(std::string_view itemType);
    int GetRarityValue() const { return rarityValue; }
    void SetRarityValue(int rarity);  // Only 1 to 6 are taken.
    void SetSpecialEdition(bool value) { SetLook(specialEdition, value); }
    void SetChampion(bool value) { SetLook(champion, value); }
    void SetMythic(bool value) { SetLook(mythic, value); }
    void SetAscended(bool value) { SetLook(ascended, value); }
    void SetSupport(bool value);
    void SetHideLevel(bool value) { SetLook(hideLevel, value); }
    // Changes the label of the level plate; the star label does not depend on it.
    void SetMissionBonusDisplay(bool value) { SetLook(buffed, value); }
    void SetHideColorFrame(bool value);

    const std::string& GetComicName() const { return comicName; }
    void SetComicName(std::string_view text);
    const std::string& GetComicSubTitle() const { return comicSubTitle; }
    void SetComicSubTitle(std::string_view text);
    void SetCharacterXPLevel(int level);

    // Each hides the picture when it is given none.
    void SetCoverImage(const SpriteReference& sprite);
    void SetCoverImageSymbolID(std::string_view symbol);
    void SetCoverWithoutReplacement(const SpriteReference& sprite);
    void SetCoverDetailFrame(std::string_view detailFrame, std::string_view ribbon);
    void SetTeamUpInfo(int displayLevel, ColorType abilityColor);

    void AddAbilityLevel(ColorType color, int level, int slot);
    void SetAbilityLevelsAndColors(std::span<const int> levels, std::span<const ColorType> colors);
    void HideAbilityLevels();

    void SetShowSelected(bool shown) { selected.SetActive(shown); }
    void SetFocused(bool shown) { focusedIndicator.SetActive(shown); }
    // Read from the part itself, as no flag is kept for it.
    bool GetShowEarned() const { return rewardEarned.IsActive(); }
    void SetShowEarned(bool shown) { rewardEarned.SetActive(shown); }
    void SetNonOwned(bool shown) { nonOwned->SetActive(shown); }
    void SetCharacterWithSupportEquipped(bool shown) { supportEquipped->SetActive(shown); }
    // Not remembered: SetComicName and SetComicSubTitle show the plate again, so hide it after
    // setting the texts.
    void SetNameVisible(bool shown) { coverName.SetActive(shown); }
    void ShouldShowAdditionSign(bool shown) { leftAdditionDisplay->SetActive(shown); }
    void ShowBigNumbers(bool big) { thisAnimator->GotoAndPlayByLabel(big ? "BigNumbers" : "Default"); }
    void SetButtonInteractable(bool interactable) { thisButton->SetInteractable(interactable); }
    // One callback is held, so a second call replaces the first.
    void AddOnSelectedCallback(Action action) { callback = std::move(action); }
    void OnClicked();

    int64_t instanceID = 0;
    std::string comicID;
    std::string characterRecruitmentGroup;
    bool comicSelected = false;
    bool showAbilityNumber = true;
    double actualOddsMultiplier = 1;
    // Owns the options and comic that Configure reads while it draws, and is empty until the first
    // Configure.
    std::shared_ptr<Configuration> cachedConfig;

private:
    TSR_REFLECTED(ComicCoverWidget);

    void OnCreate() override;

    void SetLook(bool& flag, bool value);
    void DrawRarityAndLevel();
    std::string StarsLabel() const;
    std::string LevelPlateLabel() const;
    // Goes through Show, so even a caller that just wants to look at the face brings the cover up.
    // SetCoverType asks cover.Get() first where that matters.
    ComicCoverWidgetCover& Face() { return cover.Show<ComicCoverWidgetCover>(); }
    SpriteReference ItemIcon() const;
    void ShowCount();

    void ConfigureMarks(const Configuration& options, const ComicWidgetSmallConfig& comic);
    void ConfigureSlot(CoverType type);
    void ConfigureDefaultCostume(const ComicWidgetSmallConfig& comic);
    void ConfigureComic(const Configuration& options, const ComicWidgetSmallConfig& comic);
    void ConfigureCurrency(const ComicWidgetSmallConfig& comic);
    void ConfigureItem(const Configuration& options, const ComicWidgetSmallConfig& comic);
    // Whether the plate across the card's foot shows its name and title, once they are set.
    bool ShowsNamePlate(const Configuration& options) const {
        // Either text is enough: an empty name with a title still shows the plate.
        return options.nameVisible && !(comicName.empty() && comicSubTitle.empty());
    }
    void ConfigureCharacter(const Configuration& options, const ComicWidgetSmallConfig& comic);
    void SetSound(UIAudioData::ButtonType button, UIAudioData::ResourceType resource = UIAudioData::ResourceType::None);

    InstanceSpawned selected, focusedIndicator, coverName, cover, rarityValueAnim, colorFrame, rewardEarned,
        shardWidget, coverDetail, abilityFlags;
    Ref<SceneObject> nonOwned, supportEquipped, leftAdditionDisplay;
    Ref<TSRButton> thisButton;
    Ref<SimpleAnimator> thisAnimator;
    Vec2 _rectSize{};

    std::string comicName, comicSubTitle, comicItemType;
    int64_t count = 0;
    ComicType comicType = ComicType::None;
    // The face after any fallback, not the one asked for.
    CoverType coverType = CoverType::Image;
    // Kept within 1 to 6, as it becomes the number at the front of the star label.
    int rarityValue = 1;
    // These are independent and may be set together; StarsLabel and LevelPlateLabel decide which
    // one shows.
    bool specialEdition = false, champion = false, mythic = false, ascended = false, support = false, buffed = false;
    bool displayCurrencyAsIcon = false, displayItemAsIcon = false, hideColorFrame = false, hideLevel = false;
    Action callback;
};

}  // namespace tsr
