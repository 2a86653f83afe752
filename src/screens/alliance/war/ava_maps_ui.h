#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "core/ids/file_path.h"
#include "engine/base/ref.h"
#include "engine/time/date_time.h"
#include "screens/missions/map/metagame_map.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AVABuffListingUI;
class AVACountdownClock;
class AVAMaps;
class AVAMoraleUI;
class AVAOptInWidget;
class AVARewardPhaseUI;
class AVAScoreUI;
class AVASegmentMapUI;
class AVAWaitOverlay;
class LocalizeText;
class Mission;
class PIPMissionTask;
class PinInformationPopup;
class TSRButton;
struct BuffSelectionResult;
struct CombatState;
struct CurrentBuffData;

// The layer of labels, buttons and widgets over the war's world, domain and front maps. The window carries one for
// each orientation and drives the one that fits the screen; each decides what of it shows in each view and phase,
// feeds its widgets, and owns the front panel and the attack briefing.
class AVAMapsUI : public OssaBehaviour {
public:
    using DisplayInfo = MetagameMap::MissionDisplayInfoHolder;

    // At most this many defenders have portraits in the briefing.
    static constexpr int kMaxEnemyPortraits = 9;
    static const std::array<std::string, kMaxEnemyPortraits> kaEnemySupportPortraitSym;

    Ref<LocalizeText> domainLabel;  // The window sets its token.
    Ref<SceneObject> enemyAllianceUI;
    Ref<engine::Label> enemyAllianceLabel;
    Ref<AVAScoreUI> scoreUI;
    Ref<AVAMoraleUI> moraleUI;  // Optional.
    Ref<AVARewardPhaseUI> rewardPhaseUI;
    Ref<AVACountdownClock> countdownClock;
    Ref<SceneObject> buffListingUI;                   // Optional.
    std::vector<Ref<AVABuffListingUI>> buffListings;  // Only the first is filled.
    Ref<SceneObject> worldActivityLogButton;          // Optional.
    Ref<SceneObject> segmentActivityLogButton;        // Optional.
    Ref<AVAOptInWidget> optInWidget;
    Ref<AVAWaitOverlay> waitOverlay;
    Ref<SceneObject> zoomButtons;
    Ref<AVASegmentMapUI> segmentMapUI;
    std::vector<Ref<SceneObject>> hideInFrontView;
    Ref<PinInformationPopup> pinInformationPopup;  // The chapter map's briefing, used for attacks.
    Ref<engine::Image> PIPEnvironmentBG;
    Ref<SceneObject> latePlayerJoinMessage;
    std::string buffDescriptionFormatLocKey = "UI_AvAMap_BuffDescriptionFormat";
    std::vector<SpriteReference> kasEnemyPortraitSym = std::vector<SpriteReference>(3);

    // The parts of the briefing that the chapter map holds as its own and fills, which the overlay fills here.
    Ref<engine::Label> txtPIPMissionName;
    Ref<engine::Label> txtPIPMissionDesc;
    Ref<engine::Label> txtPIPMissionDescHeroic;
    Ref<engine::Label> txtPIPPuzzleMode;
    Ref<SceneObject> mcRemotePlayerDataPipInfo;
    Ref<SceneObject> mcRemotePlayerDataPipInfoHitShape;
    Ref<SceneObject> btnPIPPVPDismissManager;
    Ref<engine::Label> txtPIPPVPRatingNumber;
    Ref<engine::Label> txtPIPPVPYieldRatingChange;
    Ref<PIPMissionTask> mcRequiredTaskContainer;
    Ref<TSRButton> btnPIPStartMission;
    Ref<SceneObject> btnPIPSubchapterRulesManager;

    // The attack of the open briefing.
    int currObjectiveIndex = -1;
    Mission* avaMission = nullptr;

    // The window is loaded: blank labels, no buff, no morale.
    void OnLoad();
    // What shows in the window's state and phase; the front panel follows.
    void UpdateForMapsState();
    // The first buff row from a buff record, or none.
    void UpdateBuff(const CurrentBuffData* buff);
    // The first buff row from localised texts.
    void UpdateBuff(std::string_view buffAffiliation, std::string_view buffEffect, std::string_view buffDescription);
    // To the map views' morale widget and the front panel's.
    void UpdateMorale(std::optional<int> moraleCount, std::optional<DateTime> localRefreshTime, bool atMax);
    void UpdateOptInDisplay();
    void UpdateBlessingRewardDisplay();
    bool playerIsAllianceAdmin() const;

    void OnJoinButtonPressed();
    void OnWithdrawButtonPressed();
    void OnHelpButtonPressed();
    void OnAllianceButtonPressed();
    void OnRewardsButtonPressed();
    void OnActivityLogButtonPressed();
    void OnSelectBlessingPressed();
    void OnZoomInPressed();
    void OnZoomOutPressed();

    // The attack briefing. Registers the defenders' portraits, their supports' and the background by their
    // replacement names.
    void SetEnemyPortraitData(const Mission& mission);
    // False without a mission; else remembers the attack and shows the briefing.
    bool OpenPIP(Mission* mission, std::string_view objectiveName, int objectiveIndex);
    DisplayInfo MakeDisplayInfoHolder(const Mission& mission, std::string_view objectiveName) const;
    // Fills and shows the briefing; false without a record.
    bool OpenPIP(const DisplayInfo* info);
    void SetPIPTasksSelectedState(const DisplayInfo& info, bool selected);
    void ClosePIP();
    // The briefing's start button: reserves the attack.
    void OnPIPAttackButtonPressed();
    void TryAttackResult(bool success, const CombatState* combatState, const std::string& message);

    // Found above in the hierarchy on first use; null outside a window.
    AVAMaps* maps();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    TSR_REFLECTED(AVAMapsUI);

    void OnBuffOptions(bool success, const BuffSelectionResult* result, const std::string& message);
    void SetStartButton(std::string_view look, std::string_view labelToken, bool playable);
    void Zoom(float input);

    Ref<AVAMaps> cachedMaps;
};

}  // namespace tsr
