/*
 * Keeps the data a character card displays together with the choices of page, ability slot and set
 * that decide which part is on screen. Content comes in through the Set calls, browsing goes
 * through the page and ability calls, and requests that concern the owner go out through three
 * callbacks. Stats live in parallel arrays of fixed length, while abilities live in nested vectors
 * whose sizes come with the data. A chosen slot or set therefore has meaning only against the
 * ability data held at that moment.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/ids/file_path.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "screens/battle/hud/hud_host.h"

namespace tsr {

// Declared by name only, since the panel holds these through Ref. Code that calls their members
// has to include their headers.
class ComicCoverWidget;
class TileWidgetMono;

// The card that describes one character, on two pages: its eight stats, and its abilities one slot at a time, with
// the sets of a slot to browse. It shows only what it is given. Its template is "battle/character_info".
class CharacterInfoPanel : public Component {
public:
    static constexpr std::string_view ksSupportedStatColor = "#e8ce26";
    static constexpr std::string_view ksUnsupportedStatColor = "#baf1ff";
    // The page numbers double as positions from left to right: 0 is the leftmost page and 1 the
    // page to its right. CanPageLeft relies on the stats page being the leftmost.
    static constexpr int PAGE_Stats = 0;
    static constexpr int PAGE_Ability = 1;
    // Fixes the length of the three stat arrays, so a stat number runs from 0 to 7.
    static constexpr int kcPageStats = 8;
    // Fixes the length of the per-slot choices, not of the ability data, whose outer vector can be
    // shorter, or empty before data arrives.
    static constexpr int kcPageAbilities = 3;
    // The icon frames are not consecutive, so a new status needs its own constant and cannot be
    // reached by counting on from the last one.
    static constexpr int knDownedIconFrame = 1;
    static constexpr int knStunnedIconFrame = 2;
    static constexpr int knInvisibleIconFrame = 4;
    static constexpr int knAirborneIconFrame = 5;

    // One set of one slot. The texts are owned strings, so the caller's buffers need not outlive
    // the call that hands them over. The cost is text too, and is not meant for arithmetic as it
    // stands.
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
    // Accepts the flag and does nothing with it, so calling it changes neither the state nor the
    // look of the card.
    void SetChampion(bool) {}
    void SetStatInfo(int stat, int colorFrame, std::string_view description, bool supported);
    // Taken by value: a caller that is done with its data can move it in and spare a copy of the
    // nested vectors and their strings.
    void SetAbilityData(AbilityData data);
    // Each is ignored for a slot, or a set, that is not there.
    void SetShowAbilitySetsForSlot(int slot, bool show);
    void SetCurrentAbilityIndexForSlot(int slot, int index);
    void SetShowAuxiliaryCharacterDisplay(bool isTeamUp);
    void ReplacePlaceholderPortraitTexture(const SpriteReference& sprite);
    void SetPortraitImageOffset(int x, int y);
    void SetPortraitFlipped(bool flipped);
    void UpdateComicState(bool showComic);
    void SetTeamAndChar(int team, int character);
    void SetSupportComic(int team, int character);
    void SetNextCharacterButtonVisible(bool visible);
    void SetPreviousCharacterButtonVisible(bool visible);
    void SetUIPlatform(bool controllerDriven);

    void Show();
    void Hide();
    // Leaves the closing to the owner by running fnCloseCallback. The panel's own state, bHiding
    // included, is not touched here.
    void Dismiss() { fnCloseCallback(); }
    void NextCharacter();
    void PreviousCharacter();
    void PageRight();
    void PageLeft();
    bool CanPageRight() const;
    // With stats as page 0, any other page has one to its left: on page 1 this gives true, on page
    // 0 false.
    bool CanPageLeft() const { return nCurPage != PAGE_Stats; }
    void AbilityPageForward();
    void AbilityPageBackward();
    bool CanAbilityPageForward() const;
    bool CanAbilityPageBackward() const;
    // For a controller: through the slots of the abilities page, and from the stats onto it and back.
    void NextPageOrAbility();
    void PreviousPageOrAbility();
    void UpdateAbilityFocus(int delta);
    void ClickFocusedAbility();
    bool IsVisible() const;
    bool IsOnAbilitiesPage() const { return nCurPage == PAGE_Ability; }
    // Team 0 is the friendly side. The index starts at 0, so the answer is true until another team
    // has been stored.
    bool IsOnFriendlyCharacter() const { return m_nTeamIndex == 0; }

    Action fnCloseCallback, m_fnNextCharCallback, m_fnPreviousCharCallback;

private:
    TSR_REFLECTED(CharacterInfoPanel);

    void OnCreate() override;
    void OnHideFinished();
    void OnClickedPageAbility(int slot);
    void ComicSelected();
    void UpdatePage();
    const AbilityDisplayData* ShownAbility() const;
    void ShowCharacterButtons();

    bool bHasNextCharacter = true;
    bool bHasPreviousCharacter = true;
    AbilityData abilityDisplayData;
    // Starts at slot 0 while the ability data is still empty, so this number alone does not prove
    // that there is an ability to show.
    int nCurrentAbilitySlotDisplayed = 0;
    // Indexed by slot, with a set of that slot as the value. Each slot keeps its own choice: {0,
    // 2, 0} picks the third set in slot 1 and the first set in the other two.
    std::array<int, kcPageAbilities> vCurrentAbilityIndexDisplayed = {};
    std::array<bool, kcPageAbilities> vShowAbilitySets = {};
    // This array and the two after it share one index, the stat number. A stat's color frame,
    // support flag and description must be changed together to stay in step.
    std::array<int, kcPageStats> statColorFrame = {};
    std::array<bool, kcPageStats> statSupported = {};
    std::array<std::string, kcPageStats> statDesc;
    bool bShowingAuxiliaryLayout = false;
    int nCurPage = PAGE_Stats;
    bool bHiding = false;
    int nSupportRankValue = 0;
    int m_nTeamIndex = 0;
    int m_nCharIndex = 0;
    bool controllerDriven = false;
    int focusedAbility = 0;

    Ref<SimpleAnimator> thisAnimator, mcTop, mcLevel, mcStatusIcon, mcPageTop, mcBottomAbilityColorPanel, mcAbilitySet,
        m_mcStatTilesTop;
    Ref<SimpleAnimator> mcMissionBonusDisplay;
    // The support's cover: its stars are the support's rank, and its level plate shows a mission bonus.
    Ref<ComicCoverWidget> mcSupportCover;
    Ref<SceneObject> mcBackground, mcTopHealthDisplay, mcTopTeamUpBG, mcTopCharBG, mcPageDesc, mcAbilityCost,
        mcNextCharButton, mcPreviousCharButton, characterImageParent, characterImageParentFlipped;
    Ref<TSRButton> m_btnPreviousChar, m_btnNextChar, btnAbilityPageBackward, btnAbilityPageForward,
        oPageLeftButtonManager, oPageRightButtonManager, btnClose;
    Ref<Label> txtName, txtIncarnation, txtLevel, txtHealth, txtDescriptionHeading, txtPageDesc, txtAbilityCost,
        txtPageLabel, txtSupportRank;
    Ref<Image> bmpCharacterImage, bmpCharacterImageFlipped;
    std::vector<Ref<TileWidgetMono>> aoPageStatTile, aoPageAbilityTile;
    std::vector<Ref<SceneObject>> amcPageStatDesc;
    std::vector<Ref<Label>> atxtPageStatDesc;
    std::vector<Ref<TSRButton>> pageAbilityTileButtonManager;
};

}  // namespace tsr
