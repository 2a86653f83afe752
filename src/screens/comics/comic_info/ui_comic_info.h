#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/ui/generic_window.h"

namespace tsr {

class CharacterBaseData;
class CharacterProgressData;
class Comic;
class ComicBaseData;
class ComicCharacter;
class ComicInfo;

// Which screen the comic information window is: the comic store's award screen goes on through the pack manager.
enum class ComicInfoType { Normal = 0, UIComicStoreComicInfo = 1 };

// What a wild-card shard shown as the shards it became was resolved to.
enum class ConvertedWildCardShardType { None = 0, Favorite = 1, All = 2 };

// The comic information screen: one comic (a hero, an item, a currency or a mystery card) that another screen handed
// over in the game state, after it was awarded or as a preview. From it the player sells or claims the comic, goes on
// to the next award, recruits a new hero, shares a gift, fast-forwards a pack or takes a bonus.
class UIComicInfo : public GenericWindow<ComicInfo, UIComicInfo> {
public:
    static constexpr std::string_view ksCoverTextureSymbol = "ComicInfo_CoverTexture";
    static constexpr std::string_view ksShareLocToken = "UI_ComicInfo_ShareButton";
    static constexpr std::string_view ksTransitionBack = "Back";
    static constexpr std::string_view ksTransitionContinue = "Continue";
    static constexpr std::string_view ksTransitionSellNoConfirmation = "SellNoConfirmation";
    static constexpr std::string_view ksTransitionCostumeUnlocked = "CostumeUnlock";
    static constexpr std::string_view ksFoilRewardFlowClaimComic = "FoilRewardFlowClaimComic";
    static constexpr std::string_view ksVipPopupClaimComic = "VipPopupClaimComic";
    static constexpr std::string_view ksShardContentIconSymbol = "ComicInfo_ShardContentIconSymbol";
    static constexpr std::string_view kUnlockedComicKey = "UnlockedComic";

    ComicInfoType comicInfoType = ComicInfoType::Normal;

    void OnLoad() override;
    void Update() override;
    void OnEnterState(UIState* previous, UIState* next, bool wasInPreviousState) override;
    void OnReleasedToPool() override;

    // Re-reads the comic that the game state names, and shows it.
    void Refresh();
    void SelectedContinue();
    void CollectHeroCard();
    void SelectedSell();
    void SelectedRecruit();
    void SelectedFastForward();
    void SelectedSellShare();
    void SelectedContinueShare();
    void SelectedSellWithMonetizerBonus(std::string_view dropTable, int amount);
    void SelectedContinueWithMonetizerBonus(std::string_view dropTable, int amount);
    bool ShouldUseFullscreenContinueButton() const;

    // Forgets what the comic information screen was handed; nothing without a game state.
    static void ResetGameStateData();

    const std::shared_ptr<Comic>& GetComic() const { return comic; }
    const std::string& GetCharacterIdentifier() const { return characterIdentifier; }
    bool MustBeRecruited() const { return characterMustBeRecruited; }

protected:
    void OnCreate() override;
    // Pushes the hero's level when it changed, or always when forced.
    void RefreshBasicCharacterData(bool bForceRefresh);
    void ShowHeroPageArrow();
    void AfterSellTransition();
    // The definition to show for the comic or character, and what a resolved wild-card shard became.
    const ComicBaseData* DefinitionToDisplay(ConvertedWildCardShardType& converted) const;
    bool IsStoreAwardScreen() const { return comicInfoType == ComicInfoType::UIComicStoreComicInfo; }

    std::shared_ptr<Comic> comic;
    std::shared_ptr<ComicCharacter> charComic;
    std::string characterIdentifier;
    std::string costumeUnlocked;
    bool transitionPostCostumeUnlockedOnEnter = false;
    const CharacterBaseData* characterBaseData = nullptr;
    std::shared_ptr<CharacterProgressData> characterProgressData;
    int m_uCharacterEffectiveLevel = -1;
    bool characterMustBeRecruited = false;
    bool characterGroupRecruitedBefore = false;
    bool isDailyReward = false;
    bool waitingToPlayMonetizerBonusAnimations = false;
    // The comic has a hero page for its arrow to open; the arrow shows where that is taken.
    bool heroPageOffered = false;

private:
    TSR_REFLECTED(UIComicInfo);

    // After the comic is read: the buttons depend on it.
    void LoadButtons(bool bonusOffered);
    void RefreshHero();
};

// The comic information screen as a preview of a comic that the store or a reward list offers: it shows the
// definition alone, and sells, saves and recruits nothing.
class UIComicInfoPreview : public UIComicInfo {
public:
    static constexpr std::string_view ksShardContentIconSymbol = UIComicInfo::ksShardContentIconSymbol;

    bool isPreview = false;

    void OnLoad() override;
    void Update() override;
    void OnEnterState(UIState* previous, UIState* next, bool wasInPreviousState) override;
    void OnExitState(UIState* previous, UIState* next, bool wasInPreviousState) override;
    void OnReleasedToPool() override;

private:
    TSR_REFLECTED(UIComicInfoPreview);

    void LoadPreview();
};

namespace comic_screens {

// The comic screens' names of the friend-gift flow; the friend picker's own window shares nothing with it.
class UIFriendSelection {
public:
    static constexpr std::string_view kAuthLogin = "AuthLogin";
    static constexpr std::string_view kFriendPanelCover = "FriendPanel_Cover";
    static constexpr std::string_view kSetComicData = "SetComicData";
    static constexpr std::string_view kAddComicAbilityData = "AddComicAbilityData";
    static constexpr std::string_view kCharacterDetailDesc = "UI_FriendPanel_CharacterDetailDesc";
    static constexpr std::string_view kOrixDetailDesc = "UI_FriendPanel_OrixDetailDesc";
    static constexpr std::string_view kFriendGift = "FriendGift";

    // The condition that the results set to offer a gift.
    static std::string_view GetShowFriendGiftCondition() { return kFriendGift; }
};

}  // namespace comic_screens

}  // namespace tsr
