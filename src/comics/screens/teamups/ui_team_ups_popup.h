#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class SceneObject;
class Label;
}  // namespace tsr::engine

namespace tsr {

class CurrencyWidget;
class Mission;
class ReRecycleScrollingList;
class SimpleAnimator;
class TeamSelectItemContext;
class TeamUpsPopup;
class TSRButton;

// Fills the team's three equip slots before a battle: each slot takes one team-up or one stack of a boost. The popup
// keeps no equip state: every choice is written into the team selection's context, which refills and redraws its own
// slots when the popup closes and spends the boosts when the fight starts.
class UITeamUpsPopup : public GenericWindow<TeamUpsPopup, UITeamUpsPopup> {
public:
    // What a row of the team-ups list shows of one token, for the coming mission.
    struct TeamUpWidgetConfig;
    // What a row of the boosts list shows of one boost; the popup keeps a copy of each config put into a slot.
    struct BoostWidgetConfig;

    static constexpr std::string_view ksTransitionTeamUpCharOnFriendTeam = "TeamUpCharOnFriendTeamNotification";
    static constexpr std::string_view ksTransitionTeamUpCharOnEnemyTeam = "TeamUpCharOnEnemyTeamNotification";
    static constexpr std::string_view ksTransitionTeamUpCharNotCorrectCategory =
        "TeamUpCharNotCorrectCategoryNotification";
    static constexpr std::string_view ksTransitionTeamUpCharLevelTooHigh = "TeamUpCharLevelTooHighNotification";
    static constexpr std::string_view ksTransitionTeamUpCharLevelTooLow = "TeamUpCharLevelTooLowNotification";
    static constexpr std::string_view kTileColorAuxArtSymbol = "TileBase_Auxiliary";

    // The live popup, looked up on first use and cached until it is released.
    static UITeamUpsPopup* GetInstance();

    void OnLoad() override;

    // Indices are positions in the context's lists: team-ups unlocked first, then locked; boosts in their order.
    void TryEquipTeamUpToSlot(int slot, int teamUpIndex);
    void DeleteTeamUp(int teamUpIndex);
    void TryEquipBoostToSlot(int slot, int boostIndex);
    void OnAddStack(int slot, int boostIndex);
    void OnPurchaseBoost(int boostIndex);
    void ClearSlot(int slot);
    void SendTeamUpConfigsToScript(const Mission* mission);
    void SendBoostConfigsToScript();
    // Tokens given while the popup is open: refreshes the list and the team-up slots, leaving boost slots alone.
    void ForceRefreshTeamUps(const Mission* mission);

    bool m_bPlayerCanSeeAlliances = false;
    bool m_bPlayerIsInAnAlliance = false;

protected:
    void Update() override;

private:
    static UITeamUpsPopup* INSTANCE;
};

// The popup's view: the three slots, the two tabs over a recycling list, the info and buy panels, the alliance button.
class TeamUpsPopup : public UITeamUpsPopup {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // Rows and slots call these; a team-up's id is its index as decimal text, a boost's its identifier.
    void OnSelectTeamUp(std::string_view id);
    void OnShowCharacterInfo(std::string_view id);
    void OnDeleteTeamUp(std::string_view id);
    void OnSelectBoost(std::string_view id);
    void OnShowBoostInfo(std::string_view id);
    void OnAddBoostStack(std::string_view id);
    void OnSlotSelected(int slot);
    void OnSlotInfoPressed(int slot);
    void OnBoughtBoostPack(std::string_view boostId, int newCount);
    void OnBoostBuyFailed(std::string_view boostId);
    void OnClickedDismiss();
    void OnAnimOutComplete();
    void OnCharacterInfoPanelClose();
    void OnDismissBoostInfo();
    void OnBoostPurchase(std::string_view boostId);
    void SwitchToTeamUpsTab();
    void SwitchToBoostsTab();
    void OnAllianceButton();
    void UpdateAllianceButton(int count, int maximum);
    void UpdateAllianceFlags(bool canSeeAlliances, bool inAlliance);

    // The context draws the slots through these three.
    void ShowTeamUpInSlot(int slot, int teamUpIndex);
    void ShowBoostInSlot(int slot, int boostIndex, std::shared_ptr<BoostWidgetConfig> config);
    void ShowEmptySlot(int slot);

    std::pair<int, std::shared_ptr<TeamUpWidgetConfig>> GetTeamUpConfigFromId(std::string_view id) const;
    std::pair<int, std::shared_ptr<BoostWidgetConfig>> GetBoostConfigFromId(std::string_view id) const;
    static std::string GetTeamUpIdForConfig(int index, const TeamUpWidgetConfig* config);
    static std::string GetBoostIdForConfig(int index, const BoostWidgetConfig& config);

    void BeginAddingTeamUps();
    void AddTeamUp(std::shared_ptr<TeamUpWidgetConfig> config);
    void EndAddingTeamUps();
    void BeginAddingBoosts();
    void AddBoost(std::shared_ptr<BoostWidgetConfig> config);
    void EndAddingBoosts();

    engine::SceneObject* m_mcRoot = nullptr;
    std::vector<engine::SceneObject*> m_SlotsWidget;
    // Kept between openings.
    int m_iSelectedSlotIndex = 0;
    engine::SceneObject* m_mcDismissButton = nullptr;
    TSRButton* m_btnDismiss = nullptr;
    engine::SceneObject* m_mcCharacterInfoPanel = nullptr;
    bool m_bShowingCharacterInfoPanel = false;
    engine::SceneObject* m_mcInfoBuyPanel = nullptr;
    bool m_bShowingBoostInfoBuyPanel = false;
    ReRecycleScrollingList* m_mcScrollContainer = nullptr;
    std::vector<std::shared_ptr<TeamUpWidgetConfig>> m_aTeamUpConfigs;
    // The config each boost showed before it went into a slot, by boost identifier.
    std::map<std::string, std::shared_ptr<BoostWidgetConfig>, std::less<>> m_tBoostConfigBackups;
    std::vector<std::shared_ptr<BoostWidgetConfig>> m_aBoostConfigs;
    TSRButton* m_btnTeamUpsTab = nullptr;
    engine::Label* m_txtTeamUpsTab = nullptr;
    TSRButton* m_btnBoostsTab = nullptr;
    engine::Label* m_txtBoostsTab = nullptr;
    engine::SceneObject* m_mcAllianceButton = nullptr;
    TSRButton* m_btnAlliance = nullptr;
    engine::SceneObject* m_mcCountText = nullptr;
    engine::Label* m_txtCount = nullptr;
    engine::SceneObject* m_mcNoTeamUpsText = nullptr;
    CurrencyWidget* m_mcCurrencyWidget = nullptr;
    engine::SceneObject* teamUpswidgetTemplate = nullptr;
    engine::SceneObject* boostWidgetTemplate = nullptr;
    bool m_bShowingBoosts = false;
    bool m_bCanSeeAlliances = false;
    bool m_bInAlliance = false;
    // -1 while no sale waits for its confirmation.
    int m_iTeamUpIndexBeingDeleted = -1;
    SimpleAnimator* thisAnimator = nullptr;

protected:
    void OnCreate() override;
    void Update() override;
};

}  // namespace tsr
