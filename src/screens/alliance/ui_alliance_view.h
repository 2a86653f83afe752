#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/alliance.h"
#include "alliance/alliance_role.h"
#include "app/common/client_util.h"
#include "app/ui/generic_window.h"
#include "engine/time/date_time.h"
#include "net/alliance_screens.h"
#include "net/replies/alliance_replies.h"
#include "screens/comics/teamups/team_up_donation_listener.h"

namespace tsr {

class AllianceView;
struct ChatMessage;
struct ChatTimeEntry;
struct Currency;
struct BuffSelectionResult;

// The alliance screen: find, join, create and run an alliance, and talk in its chat. The logic half decides and talks
// to the game client and the chat; its view is `AllianceView`. While it is open it hears the server's alliance replies
// and the chat's messages, and it stops hearing them as it closes, so a reply that comes later reaches nobody. A reply
// about another alliance than the one it asked for is dropped.
class UIAllianceView : public GenericWindow<AllianceView, UIAllianceView>,
                       public IAllianceView,
                       public IAllianceChatView,
                       public TeamUpDonationListener {
public:
    // The search waiting for its rate limit.
    struct AllianceSearchParameters {
        std::string searchString;
        bool excludeFullAlliances = false;
        bool excludePrivateAlliances = false;
        bool randomSearch = false;
    };

    // Ages past this many seconds show no time at all.
    static constexpr long long kMaxChatMessageAgeSeconds = 172'800'000;
    static constexpr float kChatTextUpdateIntervalSeconds = 5.0f;

    void OnLoad() override;
    void OnReleasedToPool() override;
    void Update() override;

    // --- Errors, the loading overlay and leaving ---
    // Both texts are already localised.
    void DisplayError(std::string_view title, std::string_view body);
    void ShowLoadingOverlay();
    void HideLoadingOverlay();
    void OnServerRefreshCompleteCallback();
    // Lowers the overlay without a word to the machines, which take the player elsewhere from here: a hide that waited
    // for the events' refresh would otherwise tell them once they stand on another screen.
    void OnCloseAllianceView();
    bool IsShowingLoadingOverlay() const { return showingLoadingOverlay; }

    // --- Which alliance shows ---
    void UpdateDisplayedAllianceInfo(bool force);
    void Refresh();
    void ShowMyAlliance();
    // Shows again the player's own alliance, when it shows, as the game client holds it now.
    void RedrawOwnAlliance();
    const std::string& CurrentlyDisplayedAllianceGuid() const { return currentlyDisplayedAllianceGuid; }
    const std::string& DesiredDisplayedAllianceGuid() const { return desiredDisplayedAllianceGuid; }

    // --- The game client's answers ---
    void AllianceMembershipChanged() override;
    void OnSearchForAllianceCallback(const std::vector<ClientUtil::MinimalAlliance>& alliances) override;
    void OnRequestAllianceTeamUps(TeamUpRequestError error) override;
    void OnJoinAllianceCallback(AllianceJoinResultType result, const Alliance& alliance) override;
    void OnPlayerApproveCallback(AllianceApproveResultType result, const Alliance& alliance) override;
    void OnViewAllianceCallback(const Alliance& alliance) override;
    void OnViewAllianceFailedCallback(bool playerAlliance) override;
    void OnViewedAllianceGone(const std::string& guid) override;
    void OnAllianceChanged(const std::string& newGuid, const std::string& previousGuid) override;
    void OnKickedFromAlliance(const std::string& previousGuid) override;
    void OnAllianceRoleChanged(AllianceRole role) override;
    void OnChangeAllianceTypeCallback(AllianceChangeTypeResultType result) override;
    void OnChangeAlliancePurchaseTypeCallback(AllianceChangePurchaseTypeResultType result) override;
    void OnLeaveAllianceCallback(AllianceLeaveResultType result) override;
    void OnCreateAllianceCallback(AllianceCreateResultType result, const std::string& guid, const std::string& name,
                                  bool priceGivenBack) override;
    void OnUpgradeAllianceCallback(bool ok, const std::string& allianceGuid, int maxSize, bool answered) override;
    void OnRecievedAvADataCallback() override;
    void OnWaitingSpendAnswered() override;

    // --- The alliance war's blessing ---
    // Asks for the blessing choices; once they are in, the condition "AvABuffSelectionLoaded" opens the choice.
    void OnAvABuffButtonPressed();
    void OnAvABuffOptions(bool success, const BuffSelectionResult* result, const std::string& message);

    // --- Chat ---
    void OnGetMessageHistory(const std::string& channel, const std::vector<ChatMessage>& messages) override;
    void OnReceivedMessage(const std::string& channel, const ChatMessage& message) override;
    // Gives the player back, in the field, their messages that did not go out, and says whether others wait.
    void OnOutboxChanged() override;
    // Newest first.
    void UpdateInitialChatMessages(const std::vector<ChatMessage>& messages);
    void AddChatEntry(std::string_view name, std::string_view guid, std::string_view text, bool isNew,
                      long long unixTime, bool initial, bool teamUp, int donations);
    void UpdateTeamUpRequests(bool initial);
    void UpdateChatMessageTimeStamps();
    void MarkMessagesSeen();
    // Publishes what the player typed. What to tell them when it cannot go out, and must stay in the field.
    std::optional<std::string> SubmitChat(std::string_view text);
    void OnAttemptDonateTeamUp(const std::string& name, const std::string& guid, int donations);
    void OnSuccessDonateTeamUp(const std::vector<std::string>& donatedComics) override;
    std::string GetChatMessageTimeStampString(long long unixTime) const;
    const std::vector<ChatTimeEntry>& ChatTimes() const { return chatTimeList; }

    // --- Search, join and create ---
    void SearchForAlliance(std::string_view text, bool excludeFull, bool excludePrivate);
    // Asks again the search whose rows the Find tab lists, with no overlay, once the player's alliance has changed or
    // a row no longer says what runs: the rows go meanwhile.
    void AskSearchAgain();
    // The details tab shows no alliance: the one shown was left, or is gone.
    void ForgetShownAlliance();
    void TryViewAlliance(const std::string& guid);
    void TryJoinAlliance(const std::string& guid);
    void TryCreateAlliance(std::string_view name, bool makePrivate);
    // Opens the one-item top-up for the shortfall; `source` names what it is for.
    void ShowPurchaseCurrencyPack(const Currency& need, std::string_view source);

    // --- Details and administration ---
    void PopulateAllianceDetails(const Alliance& alliance, bool forceDetailsTab);
    std::string WorldTimeToAgeString(DateTime time) const;
    void TryApproveAllianceMember(const std::string& guid);
    void TryDeclineAllianceMember(const std::string& guid);
    void TryToggleAllianceType();
    void TryToggleAlliancePurchaseType();
    void UpdateNextUpgradeInfo(int currentMaxSize);
    void TryUpgradeAlliance();
    void ConfirmUpgrade();
    void UpgradeAlliance();
    void TryLeaveAlliance();
    void ConfirmLeave();
    const ClientUtil::AllianceUpgradeLevelInfo& NextUpgrade() const { return nextUpgrade; }

protected:
    // The game client, or null when there is none.
    static class GameClient* Client();

    bool showingLoadingOverlay = false;
    bool showingLoadingOverlayForFullRefresh = false;
    AllianceSearchParameters allianceSearchParameters;
    bool pendingSearch = false;
    // The search whose answer the Find tab lists, or waits for; none before the first.
    std::optional<AllianceSearchParameters> sentSearch;
    // The search that waits, or the one sent last, is asked again unseen: its answer lowers no overlay.
    bool pendingSearchUnseen = false;
    bool searchInFlightUnseen = false;
    // The alliance that the join waiting for its answer asks for.
    std::string joiningAllianceGuid;
    std::string currentlyDisplayedAllianceGuid;
    std::string desiredDisplayedAllianceGuid;
    ClientUtil::AllianceUpgradeLevelInfo nextUpgrade;
    bool waitingOnInitialRandomSearch = false;
    bool refreshedPlayerAlliance = false;
    std::vector<ChatTimeEntry> chatTimeList;
    // A change of type waits out the rate limit; it belongs to the alliance that it was asked for in.
    AllianceType pendingAllianceChangeType = AllianceType::Public;
    bool pendingChangeType = false;
    std::string pendingChangeTypeAllianceGuid;
    AlliancePurchaseType pendingAllianceChangePurchaseType = AlliancePurchaseType::PurchasesPublic;
    bool pendingChangePurchaseType = false;
    std::string pendingChangePurchaseTypeAllianceGuid;
    bool waitingOnCurrencyPurchaseForUpgrade = false;
    bool waitingForUpgradeConfirmation = false;
    bool waitingOnPlayerName = false;
    // The upgrade sent to the server and what it cost, to give back when the server refuses it.
    std::optional<ClientUtil::AllianceUpgradeLevelInfo> upgradeInFlight;
    std::string upgradeAllianceGuid;
    // The size that the enlargement waiting for the server asks for, as the admin options show it; 0 for none.
    int shownUpgradeWaiting = 0;
    bool shownFoundingWaiting = false;  // As the create card last showed it.
    DateTime lastSearchTime;
    DateTime lastChangeTypeTime;
    float chatTextUpdateIntervalCounter = 0;

private:
    TSR_REFLECTED(UIAllianceView);

    void SendPendingRequests();
    void StepUpgradeFlow();
    bool ShowChatMessage(const ChatMessage& message);
    // Shown while the events manager holds a blessing choice that can still change, on the player's own alliance, to
    // an admin of it.
    void RefreshAvABuffButton();
    // Asks for the blessing choices, without an answer, when the running operation lets the player choose.
    void RequestAvABuffDataIfChoosable();
    bool IsOwnChannel(const std::string& channel) const;
    // A live message of a member that the alliance's record does not hold tells of someone who joined since it was
    // fetched: the alliance is asked for again, so that its details count them.
    void AskAgainForAnUnknownSender(const ChatMessage& message) const;
};

}  // namespace tsr
