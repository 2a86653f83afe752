/*
 * Declares the view of one comic's information, together with the small records it is filled from
 * and the panel for a duplicate costume. The view keeps three groups of state: the data of the
 * comic, the progress of the opening, and references to the template's widgets. Callers store data
 * through the setters and finish with NotifyAllInfoInitialized; the private helpers then resolve
 * the kind and refresh the widgets. The play-tester overrides let an automated run operate the
 * same screen.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/auto_game_test.h"
#include "comics/comic_base_data.h"
#include "comics/widget_configs.h"
#include "core/clips/simple_animator.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/comic_info/ui_comic_info.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ShardWidget;
class TSRButton;
// A scoped enum declared this way has int as its underlying type, so it can be passed by value
// here without including its definition.
enum class CurrencyType;

// One ability of the hero shown: its name, the frame of its colour and its level as shown.
struct ComicAbilityInfo {
    std::string name;
    // Given directly to the flag's animator as a frame number, so it has to match the frames in
    // the template.
    int colorFrameIndex = 0;
    // 0 means not upgraded, and the flag is then hidden; from 1 on the number is written on the
    // flag.
    int upgradeLevel = 0;
};

// One costume of the character screen's costume list.
struct CostumeEquipItemInfo {
    bool equipped = false;
    bool selected = false;
    ComicCoverWidget::Configuration config{nullptr};
};

// What a costume that the player owns already sells for instead.
class DuplicateCostumeInfo : public Component {
public:
    // Shows a single currency. The caller picks it and passes only amounts above zero.
    void SetRewardInfo(CurrencyType currency, int amount);

    Ref<engine::Label> currencyName, currencyAmount;
    Ref<SceneObject> currencyIcons;
    Ref<engine::Image> currencyIcon;
    float iconWidth = 0, iconHeight = 0;

private:
    TSR_REFLECTED(DuplicateCostumeInfo);
};

// The view of the comic information screen: it decides which kind of comic is on screen and shows its heading and
// detail frames, texts, stars, sale value, shards, abilities and the buttons that fit, after a short loading cover.
class ComicInfo : public UIComicInfoPreview, public IAutoGameTestController {
public:
    // The kinds of comic that comicType can hold; 0, its starting value, is none of them. These
    // numbers are not frame numbers: command points are kind 9 but frame 10, so use the
    // HEADINGFRAME constants for the animators.
    static constexpr int COMICTYPE_Orix = 1;
    static constexpr int COMICTYPE_HeroPoints = 2;
    static constexpr int COMICTYPE_Character = 5;
    static constexpr int COMICTYPE_Boost = 6;
    static constexpr int COMICTYPE_HealthPack = 7;
    static constexpr int COMICTYPE_Token = 8;
    static constexpr int COMICTYPE_CommandPoints = 9;
    static constexpr int COMICTYPE_TeamUp = 10;
    static constexpr int COMICTYPE_SupportPoints = 11;
    static constexpr int COMICTYPE_Costume = 12;
    static constexpr int COMICTYPE_EventReplayTickets = 13;
    static constexpr int COMICTYPE_Shard = 14;
    static constexpr int COMICTYPE_SeasonPassXP = 15;
    static constexpr int COMICTYPE_Mystery = 16;
    static constexpr int COMICTYPE_MysteryCharacter = 17;

    // Frame numbers for headingTop and detailCoverTop. They are jumped to by number and not by
    // label, so reordering the frames in the template means changing them here.
    static constexpr int HEADINGFRAME_Orix = 1;
    static constexpr int HEADINGFRAME_HeroPoints = 2;
    static constexpr int HEADINGFRAME_Ability = 4;
    static constexpr int HEADINGFRAME_Character = 5;
    static constexpr int HEADINGFRAME_Boost = 6;
    static constexpr int HEADINGFRAME_HealthPack = 7;
    static constexpr int HEADINGFRAME_Token = 8;
    static constexpr int HEADINGFRAME_TokenHeroic = 9;
    static constexpr int HEADINGFRAME_CommandPoints = 10;
    static constexpr int HEADINGFRAME_SupportPoints = 11;
    static constexpr int HEADINGFRAME_Costume = 12;
    static constexpr int HEADINGFRAME_Shard = 13;
    static constexpr int HEADINGFRAME_SeasonPassXP = 14;
    static constexpr int HEADINGFRAME_MysteryCharacter = 15;

    // Handed to both bonus handlers, so the bonus is the same whether the comic is sold or kept.
    static constexpr std::string_view kCompleteMissionMonetizerBonusDropTable = "CompleteMissionRewards";
    static constexpr int kCompleteMissionMonetizerBonusAwardCount = 1;
    // Counted in calls of Update after the data is complete, not in time, so the loading cover
    // lasts longer at a low frame rate.
    static constexpr int kFramesToShowLoadingScreen = 3;
    // The arrays for ability data, names and flags are written with a literal 3. This bound guards
    // writes to the first of them, so all four have to change together.
    static constexpr int kcMaxAbilities = 3;
    // These labels are both the clips that comicTop plays and the record of which page the screen
    // is on, which the buttons and keys check.
    static constexpr std::string_view PAGE_DetailCover = "AnimIn_DetailCover";
    static constexpr std::string_view PAGE_Cover = "AnimIn_Cover";
    static constexpr std::string_view PAGE_CoverRecruit = "AnimIn_CoverRecruit";

    // The widgets of one ability's flag.
    struct AbilityFlagDetailMovieClips {
        // Switches the whole flag. If it is set, the animator has to be set as well; the remaining
        // widgets may be missing.
        Ref<SceneObject> flag;
        Ref<SimpleAnimator> animator;
        // Alternatives: the value is active for an upgraded ability, the locked icon for one at
        // level 0.
        Ref<SceneObject> value, lockedIcon;
        Ref<engine::Label> valueLabel;
    };

    // Set by the logic.
    void SetComicInfo(std::string_view title, std::string_view subtitle, std::string_view type,
                      bool bForceResetComicState);
    void SetItemComicInfo(std::optional<ItemComicType> itemType, int count, std::string_view itemTitle,
                          bool heroicToken, bool duplicateCostume);
    // Marks the comic as a character, which outranks mystery, item and sale data, and refreshes
    // the screen immediately.
    void SetComicCharacterInfo(int level, bool mustRecruit);
    void SetMysteryComic(int level, MysteryType mystery);
    void SetComicCharacterAbilityInfo(int slot, std::string_view name, int colour, int level);
    void SetContext(bool showContinue, bool openToDetailCover = true);
    // Chooses the layout inside the button container. Whether the container shows at all follows
    // from SetContext and the recruit state.
    void SetContinueAndShareButtonState(bool showContinue, bool fullScreen, bool share, bool bonus);
    void SetConvertedWildCardShard(ConvertedWildCardShardType converted);
    void ShowCharacterInfoNavigation(bool show);
    void SetComicRarityInfo(int rarity, bool specialEdition);
    void SetComicSellInfo(bool canBeSold, int orix, int heroPoints, int commandPoints, int supportPoints,
                          int eventReplayTickets, int seasonPassXP);
    // Only stored, as is the ascended flag below; the stars change at the next UpdateInfo. When
    // both are set, ascended decides the star label.
    void SetComicChampionInfo(bool champion) { championIsUnlocked = champion; }
    void SetComicAscendedInfo(bool ascended) { isAscended = ascended; }
    void InitShardWidget(const ComicWidgetSmallConfig& config);
    void ShowDailyRewardBanner(bool show);
    // Makes BackClicked do nothing, for the button and the cancel key alike. OnLoad lifts it
    // again, so it has to be set for each showing.
    void SetDisableBackButton(bool disable) { disableBackButton = disable; }
    void SetCoverDarkenVisible(bool visible);
    void SetShareButtonText(std::string_view text);
    void SetUIPlatform(bool controllerDriven);
    // Has to be called after the other data has been set, and again after every ResetComicState,
    // or the loading cover stays up.
    void NotifyAllInfoInitialized();
    void ResetComicState();
    void UpdateShardWidget();
    void UpdateInfo();
    void UpdatePage();
    void PlayMonetizerBonusAnimations();
    void OnEnteredComicStoreRewardState();
    bool CurrentlyDisplayingConsumableComic() const;
    static bool IsConsumableKind(int kind);

    // Controls and keys.
    void OnPageRightClicked();
    void BackClicked();
    void OnContinueClickedHelper();
    void SellClicked();
    void OnBonusContinueClicked();
    void OnShareClicked();
    void OnRecruitClicked();
    void FastForward();
    // Empty here, like the one below: calling either has no effect on the screen.
    void OnAnimInPageComplete(SimpleAnimator&) {}
    void PlayBonusRewardAnimation() {}
    void OnBindingDown(std::string_view binding) override;
    void OnLoad() override;
    void Update() override;

    // The automated play-tester prefers what goes on: the continue button while it shows, and the recruit button for a
    // new hero.
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return *_recordData; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return *_recordData; }
    Routine AutoGameTestLoop() override;
    const Weights& GetMenuWeightingDictionary();

    int GetComicType() const { return comicType; }
    const std::string& GetTitle() const { return title; }
    bool IsInfoInitialized() const { return infoInitialized; }
    bool IsFastForwarding() const { return fastForwarding; }
    const std::string& GetPageLabel() const { return coverAnimInFrameLabel; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(ComicInfo);

    // May replace the title as well as the kind, so it has to run before titles are written to
    // labels.
    void ResolveComicKind();
    void ShowFrames(int heading, int detail);
    void RefreshAbilityFlags();
    void UpdateDuplicateCostumeInfo();
    void UpdateFavoriteHeroIcon(ConvertedWildCardShardType converted);
    void UpdateContinueAndBackVisibility();
    void StepOpeningAnimation();
    void OnAnimInComicInfo();
    void SetSaleText(int value);
    // Uses this object after its wait, so its handle is kept in fastForwardTimer, where a new run
    // can stop the old one.
    Routine FastForwardAfterDelay();

    // What is shown.
    int comicType = 0;
    // The title also serves to recognise a change of comic, and it is empty until the first one
    // has been set.
    std::string title, subtitle, type;
    bool itemComic = false;
    // Meaningful only while itemComic is set; empty then stands for a comic that resolves to a
    // token.
    std::optional<ItemComicType> itemType;
    int itemCount = 0;
    std::string itemTitle;
    bool heroicToken = false, duplicateCostume = false, hasCharacterData = false;
    MysteryType mysteryType = MysteryType::None;
    int level = 0;
    // Makes up the front of the star label and, limited to 3 to 6, of the bonus badge's label.
    int rarityValue = 0;
    bool specialEdition = false, canBeSold = false;
    int sellResultOrix = 0, sellResultHeroPoints = 0, sellResultCommandPoints = 0, sellResultSupportPoints = 0,
        sellResultEventReplayTickets = 0, sellResultSeasonPassXP = 0;
    bool championIsUnlocked = false, isAscended = false;
    // An empty slot means that the hero has no ability to show there, which differs from an
    // ability at level 0.
    std::array<std::optional<ComicAbilityInfo>, 3> abilityInfo;
    // Empty for comics without shards, in which case the shard widgets are left untouched.
    std::optional<ComicWidgetSmallConfig> shardComicConfig;

    // Where the screen is.
    bool controllerDriven = false, infoInitialized = false, mustRecruit = false, showContinueButton = false,
         openToDetailCover = false, disableBackButton = false, displayMonetizerBonusContinue = false,
         fastForwarding = false, playAnimationRequested = false;
    // Goes down to -1 during an opening and is set again by OnLoad and ResetComicState.
    int framesToShowLoadingScreenAfterAspectRatioInitialized = 0;
    std::string coverAnimInFrameLabel;
    RoutineHandle fastForwardTimer;
    // Created with the object and never empty at the start, as the play-tester's accessors
    // dereference it without a test.
    std::unique_ptr<AutoGameTestRecordData> _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
    // Made for each showing, since what shows differs from one comic to the next.
    std::optional<Weights> _cachedWeightingItems;

    // The template's widgets.
    Ref<SceneObject> loadingScreen;
    Ref<engine::Image> coverImage;
    Ref<TSRButton> btnPageRight, btnBack, btnContinue, btnFastForward, btnDiscard, btnShare, btnBonusContinue,
        btnRecruit;
    Ref<engine::Label> continueLabel;
    Ref<SimpleAnimator> continueContainer, comicTop, bonusRewardBadge, topAnimation, rarity, headingTop, detailCoverTop,
        characterHeading, bonusDialogue;
    // A currency has no cover: its own picture stands where the cover would.
    Ref<SimpleAnimator> currencyArt;
    Ref<engine::Label> txtTitle, txtAbilityTitle, txtRecruitCoverTitle, txtSubtitle, txtRecruitCoverSubtitle,
        txtComicType, txtRecruitCoverComicType, txtDetailCoverSellValue, txtBoostTitle, txtBoostDescription,
        txtBoostValue, txtHealthAwardValue, txtTokenSubtitle, txtDetailCoverLevel, txtShardName, txtShardSubtitle,
        txtShardSubtitleShadow, shareLabel;
    // Indexed by the same slot as abilityInfo and abilityFlags.
    std::array<Ref<engine::Label>, 3> txtAbilityNames;
    Ref<SceneObject> rarityBarBG, detailCoverDarken, dailyRewardBanner, pageRightHitArea;
    // The panel of the detail frames and of a costume owned already; a new costume puts nothing in it.
    Ref<SceneObject> details;
    // The large widget is the main one; the small one shows progress and is hidden for comics that
    // are not shards and for wild card support.
    Ref<ShardWidget> topShardWidget, progressShardWidget;
    Ref<DuplicateCostumeInfo> duplicateCostumePanel;
    std::array<AbilityFlagDetailMovieClips, 3> abilityFlags;
};

}  // namespace tsr
