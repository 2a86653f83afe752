#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/widgets/focus_state_manager.h"
#include "battle/screen/hud/hud_host.h"
#include "core/ids/file_path.h"

namespace tsr {

// The card that describes one character: a page of stats and a page of abilities. It shows only what it is given. Its
// template is "battle/character_info".
class CharacterInfoPanel : public Component {
public:
    static constexpr int kPageStats = 0;
    static constexpr int kPageAbility = 1;
    static constexpr int kcPageStats = 8;
    static constexpr int kcPageAbilities = 3;

    struct AbilityDisplayData {
        std::string name;
        int colorFrame = 0;
        std::string desc;
        std::string iconSymbol;
        std::string cost;
        bool ready = false;
    };
    using AbilityData = std::vector<std::vector<AbilityDisplayData>>;  // By slot, then by set.

    void SetCharacterName(std::string_view name);
    void SetIncarnation(std::string_view incarnation);
    void SetLevel(int level);
    void SetHealth(int current, int max, bool modifiedFromSupport);
    void SetStatus(bool visible, std::string_view description, int status);
    void SetMissionBonusDisplay(bool show, std::string_view frameName);
    void SetSupportRankValue(int rank);
    void SetChampion(bool) {}
    void SetStatInfo(int stat, int colorFrame, std::string_view description, bool supported);
    void SetAbilityData(AbilityData data);
    void SetShowAbilitySetsForSlot(int slot, bool show);
    void SetCurrentAbilityIndexForSlot(int slot, int index);
    void SetShowAuxiliaryCharacterDisplay(bool isTeamUp);
    void ReplacePlaceholderPortraitTexture(const SpriteReference& portrait);
    void SetPortraitImageOffset(int x, int y);
    void SetPortraitFlipped(bool flipped);
    void UpdateComicState(bool showComic);
    void SetTeamAndChar(int team, int character);
    void SetSupportComic(int team, int character);
    void SetNextCharacterButtonVisible(bool visible);
    void SetPreviousCharacterButtonVisible(bool visible);
    void SetUIPlatform(bool controllerDriven) { oAbilitiesFocusStateManager.focusEnabled = controllerDriven; }

    void Show();
    void Hide();
    void Dismiss() { closeCallback(); }
    void NextCharacter();
    void PreviousCharacter();

    bool CanPageLeft() const { return nCurPage != kPageStats; }
    bool CanPageRight() const { return nCurPage == kPageStats && NumSetsShown() > 0; }
    void PageLeft();
    void PageRight();
    bool CanAbilityPageForward() const { return SetShown() < NumSetsShown() - 1; }
    bool CanAbilityPageBackward() const { return SetShown() > 0; }
    void AbilityPageForward();
    void AbilityPageBackward();

    // For keys and controllers.
    void NextPageOrAbility();
    void PreviousPageOrAbility();
    void UpdateAbilityFocus(int delta) { oAbilitiesFocusStateManager.UpdateFocus(delta); }
    void ClickFocusedAbility();

    bool IsVisible() const;
    bool IsOnAbilitiesPage() const { return nCurPage == kPageAbility; }
    bool IsOnFriendlyCharacter() const { return m_nTeamIndex == 0; }

    Action closeCallback, nextCharacterCallback, previousCharacterCallback;

private:
    TSR_REFLECTED(CharacterInfoPanel);

    struct Stat {
        int colorFrame = 0;
        std::string desc;
        bool supported = false;
    };

    void OnCreate() override;
    void OnHideFinished();
    void OnClickedPageAbility(int slot);
    void ComicSelected();
    void UpdatePage();
    void ShowAbilitiesPage();
    void ShowStatsPage();
    int SetShown() const { return vCurrentAbilityIndexDisplayed.at(nCurrentAbilitySlotDisplayed); }
    int NumSetsShown() const;

    AbilityData abilityDisplayData;
    std::array<Stat, kcPageStats> stats;
    int nCurPage = kPageStats;
    int nCurrentAbilitySlotDisplayed = 0;
    std::array<int, kcPageAbilities> vCurrentAbilityIndexDisplayed = {};
    std::array<bool, kcPageAbilities> vShowAbilitySets = {};
    bool bShowingAuxiliaryLayout = false;
    bool bHiding = false;
    int m_nTeamIndex = 0;
    int m_nCharIndex = 0;
    FocusStateManager oAbilitiesFocusStateManager;

    Ref<SimpleAnimator> thisAnimator, mcTop, mcLevel, mcStatusIcon, mcPageTop, mcBottomAbilityColorPanel, mcAbilitySet;
    Ref<SceneObject> mcBackground, mcTopHealthDisplay, mcTopTeamUpBG, mcMissionBonusDisplay;
    Ref<Label> txtName, txtIncarnation, txtLevel, txtHealth, txtPageLabel, txtDescriptionHeading, txtPageDesc,
        txtAbilityCost, txtSupportRank;
    Ref<Image> bmpCharacterImage, bmpSupportCover;
    Ref<TSRButton> mcSupportCover, btnClose, m_btnPreviousChar, m_btnNextChar, oPageLeftButtonManager,
        oPageRightButtonManager, btnAbilityPageBackward, btnAbilityPageForward;
    std::vector<Ref<SimpleAnimator>> aoPageStatTile, aoPageAbilityTile;
    std::vector<Ref<Label>> atxtPageStatDesc;
    std::vector<Ref<TSRButton>> pageAbilityTileButtonManager;
};

}  // namespace tsr
