#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/offensive_activity.h"
#include "alliance/war_map.h"
#include "app/ui/window.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/time/date_time.h"
#include "net/war/operation_schedule.h"
#include "net/war/stamina_results.h"
#include "screens/alliance/war/ava_war_types.h"

namespace tsr {

class AVABattle;
class AVADomainData;
class AVADomainMap;
class AVAMapDomain;
class AVAMapNode;
class AVAMapSegment;
class AVAMapsUI;
class AVASegmentData;
class AVASegmentMap;
class AVASegmentMapUI;
class PanZoomView;
class TSRButton;
class WaitScope;
struct ChangeOptInResult;

// The window of the alliance war, behind every one of its map screens: the landing, the world map, the player's domain
// with its fronts, one front with its objectives, and the defender and attack views on a front. It applies the
// schedule that the war server reports, waits for the next phase when one ends, polls the player's morale during an
// offensive, reports the war's errors and leads back to the main menu. Its two views are the portrait and landscape
// instances of the overlay `AVAMapsUI`, and every wait shows on the current one's wait overlay.
class AVAMaps : public Window, public IAvAActivityMapContext {
public:
    // The view: which map shows, and what the overlay does over it.
    enum class State {
        Landing,
        WorldMap,
        DomainMap,
        SegmentPreview,
        SegmentMap,
        DefenderMapView,
        DefenderRosterView,
        DefenderSelect,
        AttackInfo
    };
    using WaitFlag = tsr::WaitFlag;
    using Ownership = AVAFrontOwnership;

    // The war's error numbers and the texts of its error dialogs.
    struct ErrorCode {
        static constexpr int OPT_IN_STATUS_FAILED = 2000;
        static constexpr int FAILED_TO_GET_OPERATION_SCHEDULE = 3000;
        static constexpr int OPERATION_SCHEDULE_NULL = 3001;
        static constexpr int INVALID_OPERATION_PHASE = 4000;
        static constexpr int FAILED_TO_PARSE_OPERATION_PHASE = 4001;
        static constexpr int NO_DOMAIN_DATA = 5000;
        static constexpr int NO_FRONTS_DATA = 5001;
        static constexpr int FRONT_DATA_NULL = 5002;
        static constexpr int ALL_FRONTS_DATA_NULL = 5003;
        static constexpr int NO_MAP_SEGMENT_DATA = 5004;
        static constexpr int NO_MAP_NODE_DATA = 5005;
        static constexpr int FAILED_TO_GET_PLAYER_MORALE = 6000;
        static constexpr int AVA_BATTLE_DATA_CONSTRUCT = 7000;
        static constexpr int AVA_BATTLE_DATA_ASSIGN = 7001;
        static constexpr int ATTACK_RESERVATION_FAILED = 8000;
        static constexpr int ATTACK_RESERVATION_FAILED_ALREADY_ATTACKED = 8001;
        static constexpr int NO_MISSION_DATA = 9000;

        static constexpr char genericErrorLocKey[] = "UI_AvAMap_Error_Generic";
        static constexpr char genericErrorLocReplaceKey[] = "${errorCode}";
        static constexpr char serverMessageLocKey[] = "UI_AvAMap_Error_ServerMessage";
        static constexpr char serverMessageLocReplaceKey[] = "${serverMessage}";
        static constexpr char errorCodeLocReplacementId[] = "${id}";
        static constexpr char errorCodeLocReplacementCharacterId[] = "${characterId}";
        static constexpr char errorCharacterRemovalLocKey[] = "UI_AvAMap_Error_RemoveCharacter";
        static constexpr char FrontDataUpdateErrorLocKey[] = "UI_AvAMap_Error_FrontData_Update";
        static constexpr char FrontDataGetErrorLocKey[] = "UI_AvAMap_Error_FrontData_Get";
        static constexpr char error502LocKey[] = "UI_AvAMap_ResponseError502";
    };

    static constexpr char latePlayerJoinServerMessage[] = "AVA_ALLIANCE_MEMBERSHIP_MISMATCH";

    // The window while it is open, else null.
    static AVAMaps* Instance;
    // What the window shows, kept for the rest of the run (never saved) so that the view comes back after a battle.
    static std::optional<State> lastState;
    static std::string lastViewedDomainID;
    static std::string lastViewedSegmentID;
    static std::string lastViewedNodeID;
    static std::optional<int> lastViewedSlotIndex;
    static std::optional<int64_t> lastViewedDefenderInstanceID;

    // "MATCHMAKING" ... "END", exactly as sent; None for anything else.
    static AVAOffensivePhase StringToOffensivePhase(std::string_view text);

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;
    void OnWindowModeChanged(WindowMode mode) override;

    // The view. Setting it records it in `lastState`, shows the views that belong to it and tells the overlay.
    State state() const { return _state; }
    void SetState(State value);

    // Waits, each shown on the current overlay until its `Done`; input is blocked while any is open.
    WaitScope loadingOverlay();
    WaitScope refreshingOverlay();
    WaitScope waitingForPhaseOverlay();
    bool blockInput() const;

    // The overlay of the present window mode.
    AVAMapsUI* currentUI() const;
    PanZoomView* currentMapView() const { return _currentMapView.Get(); }

    const std::string& playerGUID() const;
    std::string playerAllianceGUID() const;
    bool playerIsAllianceAdmin() const;
    int currFrontId() const;
    int currObjectiveId() const;
    const std::string& enemyAllianceName() const { return _enemyAllianceName; }
    // Writes the overlay's enemy label, "--" for a blank name.
    void SetEnemyAllianceName(std::string_view name);

    // Asks for the player's morale, no more often than `moraleRetryInterval`.
    void UpdateMorale();
    // The overlay's reward-phase panel again, as the game client asks once a blessing was chosen.
    void UpdateBlessingRewardDisplay();
    // The end of the step that the window watches: the offensive's stage, else the operation's phase; none while it
    // waits for the next.
    const std::optional<DateTime>& WatchedEnd() const;
    // True for a refusal because the offensive is over, of a request asked in a step that has run out since
    // (`askedUntil` is the watched end as it was sent): the wait for the next phase brings the new schedule, so the
    // player is not told of it.
    bool RefusedForAnEndedStep(std::string_view message, const std::optional<DateTime>& askedUntil) const;
    void OnJoinButtonPressed();
    void OnWithdrawButtonPressed();
    void OnBackPressed();
    // The generic text with the number.
    void ShowErrorDialog(int errorCode, std::string_view serverMessage = {}, Delegate<void()> dismissAction = {},
                         bool refreshOnClose = true, std::optional<int64_t> responseCode = {});
    // The text is logged as an error, unless `fault` is false: the answer to a path that a player may take, as
    // reaching the war without an alliance, is logged as information only.
    void ShowErrorDialog(std::string_view text, std::string_view serverMessage = {},
                         Delegate<void()> dismissAction = {}, bool refreshOnClose = true,
                         std::optional<int64_t> responseCode = {}, bool fault = true);
    // Days, hours or minutes left, by the window's three formats.
    std::string FormatCountdown(TimeSpan span) const;
    // Applies a schedule: phases, buff, reservations, and the landing or the domain.
    void OnGetOperationData(std::shared_ptr<OperationSchedule> schedule, std::optional<int64_t> responseCode);
    void OnGetDomainID(bool success, std::string_view domainId, std::string_view message,
                       std::optional<int64_t> responseCode);
    void ExitMaps();

    // What the activity log's texts read.
    const std::string& EnemyAllianceName() const override { return _enemyAllianceName; }
    bool HasDomainMap() const override;
    std::string ObjectiveNameOnMap(int front, int objective) const override;
    std::optional<std::string> FrontNameOnMap(int front) const override;

    // Domains and fronts.
    bool SetDomainWithoutEntering(const AVADomainData* domain);
    bool SetDomainWithoutEntering(std::string_view domainId);
    bool EnterDomain(const AVADomainData* domain, Delegate<void()> onComplete = {});
    bool EnterDomain(std::string_view domainId, Delegate<void()> onComplete = {});
    void ShowDomainMap();
    void OnMapDomainPressed(AVAMapDomain& domain);
    void OnMapSegmentPressed(AVAMapSegment& segment);
    void GoToSegment(AVAMapSegment& segment, Delegate<void()> onComplete = {});
    // The action gets null when the refresh fails or cannot start.
    void RefreshCurrentFront(Delegate<void(const FrontData*)> onRefreshed = {});
    void UnloadCurrentDomainMap();
    void UnloadCurrentSegmentMap();
    // Forgets the view to bring back.
    void ClearUIStateRestoration();
    Ownership OwnershipOf(const FrontData& front) const;
    // The first tile of the domain map with that front index; null without one.
    AVAMapSegment* FindMapSegment(int frontIndex) const;

    // Attacks.
    bool SetMissionGameState(const Defenders& defenders, const FrontData& front, int objectiveId,
                             std::string_view objectiveName, std::string_view buffId, std::string_view affiliationId);
    bool OpenPIPWithAttackMission(std::string_view objectiveName, int objectiveIndex);
    const std::string& GetAvABattleId(bool defenders) const { return defenders ? avaDefenderMissionID : avaMissionID; }
    // Developer aids, with no callers in the game. The first three hand over to the front panel's; `AddDefenders`
    // does nothing; the ids are an empty one, then every playable character's; a record's text (from its `ToString`)
    // is laid out over lines, `indentSize` spaces for each level of brackets, in a buffer that is not re-entrant.
    void SetRandomDefendersOnServer();
    void SetDefendersOnServer(const std::vector<std::string>& characterIds);
    void SetRandomPartiallyDefeatedDefendersLocal();
    void AddDefenders(const std::vector<std::string>& characterIds);
    static std::vector<std::string> GetCharacterIDs();
    static std::string FormatObjectString(std::optional<std::string_view> text, int indentSize);

    // Editor data.
    std::vector<const AVADomainData*> domainData;
    std::string avaChapterID;
    std::string avaMissionID;
    std::string avaDefenderMissionID;
    std::string errorHeaderLocKey = "UI_AvAMap_ErrorHeader";
    std::string invalidPhaseMessageLocKey = "UI_AvAMap_InvalidPhaseError";
    std::string invalidPhaseEndTimeLocKey = "UI_AvAMap_InvalidPhaseErrorWithTime";
    Ref<PanZoomView> worldMapView;  // May be absent.
    Ref<PanZoomView> domainMapView;
    Ref<PanZoomView> segmentMapView;
    Ref<SceneObject> background;
    Ref<TSRButton> backButton;
    Ref<AVAMapsUI> landscapeUI;
    Ref<AVAMapsUI> portraitUI;
    float moraleRetryInterval = 3;
    float operationRequestRetryInterval = 3;
    float operationRequestMaxWaitTime = 15;
    std::string countdownFormatDaysLocKey = "UI_AvAMap_CountdownDays";
    std::string countdownFormatHoursLocKey = "UI_AvAMap_CountdownHours";
    std::string countdownFormatMinutesLocKey = "UI_AvAMap_CountdownMinutes";
#if TSR_DEVELOPER
    // When the domain-id request fails, the first domain is entered instead.
    bool forceEnterDomain = false;
#endif

    // What the schedule says.
    std::shared_ptr<OperationSchedule> currOperationData;
    AVAOperationPhase operationPhase = AVAOperationPhase::None;
    AVAOffensivePhase offensivePhase = AVAOffensivePhase::None;
    std::optional<DateTime> operationPhaseLocalEndTime;
    std::optional<DateTime> offensivePhaseLocalEndTime;
    int offensiveCount = 0;            // From 1; 0 without an offensive.
    int offensiveEngagementCount = 0;  // From 1; 0 without an offensive.
    std::string currBuffId;
    std::string currAffiliationId;
    std::optional<int> playerMorale;
    std::optional<PlayerStaminaResult> cachedPlayerMoraleObject;
    float lastMoraleQueryTime = -1e9f;
    bool shouldQueryMorale = false;
    bool shouldShowIntroMessage = false;
    bool closed = false;  // Leaving or destroyed: every reply is ignored from then on.
    bool playerJoinedTooLate = false;

    // The domain and front shown.
    const AVADomainData* currDomainData = nullptr;
    Ref<AVADomainMap> currDomainMapAsset;
    Ref<AVADomainMap> currDomainMapInstance;
    const AVASegmentData* currSegmentData = nullptr;
    Ref<AVASegmentMap> currSegmentMapAsset;
    Ref<AVASegmentMap> currSegmentMapInstance;
    std::vector<FrontData> allFrontsData;
    std::optional<FrontData> currFrontData;
    Ownership currFrontOwnership = Ownership::None;

    // The view to bring back.
    std::optional<State> stateToRestore;
    std::string segmentIDToRestore;
    std::string nodeIDToRestore;
    std::optional<int> slotIndexToRestore;
    std::optional<int64_t> defenderInstanceIDToRestore;
    const AVADomainData* quickRestoredDomain = nullptr;
    const AVASegmentData* quickRestoredSegment = nullptr;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    TSR_REFLECTED(AVAMaps);

    void Update() override;

    static void NameWarContent();
    AVASegmentMapUI* segmentMapUI() const;
    void ShowLanding();
    void OnAllianceRefreshed(bool success);
    void OnOperationDataReceived(bool success, const OperationSchedule* schedule, const std::string& message,
                                 int64_t responseCode);
    void OnMoraleReceived(bool success, const PlayerStaminaResult* result, const std::string& message,
                          int64_t responseCode, std::optional<DateTime> askedUntil);
    void ChangeOptIn(bool optIn);
    WaitScope OpenWait(WaitFlag flag);
    void OnDomainEntered();
    void OnSegmentRestored();
    void EnterFront();
    const AVADomainData* FindDomain(std::string_view domainId) const;
    void ShowDomainName();
    void PutDomainMap(SceneObject* loaded);
    // The copy's nodes answer presses through the front panel and are labelled; a quick restore labels them before the
    // domain is entered.
    void PutSegmentMap(SceneObject* loaded, bool quickRestore);
    void TakeFrontData(const FrontData& front);
    void QuickRestoreFront();
    void QuickRestore();
    Routine WaitForNextPhase();

    State _state = State::Landing;
    Ref<PanZoomView> _currentMapView;
    std::string _enemyAllianceName;
    bool waitingForPhase = false;
    bool waitingForFronts = false;
    bool waitingForDomainMap = false;
    bool waitingForFrontMap = false;
    bool waitingForFront = false;
    bool frontLoadError = false;
};

}  // namespace tsr
