#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/input_field_utils.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"
#include "screens/alliance/ui_alliance_view.h"

namespace tsr::engine {
class Label;
class TextInput;
}  // namespace tsr::engine

namespace tsr {

class AllianceRosterItem;
class AllianceSearchResult;
class ChatEntry;
class CurrencyWidget;
class SimpleAnimator;
class TSRButton;

// The alliance screen as the player sees it: the chat, search and details tabs, the create and admin panels that slide
// over them, the banners and the loading spinner. Everything that other players wrote shows literally.
class AllianceView : public UIAllianceView {
public:
    static constexpr int knMaxChatEntryLines = 5;
    static constexpr int MaxChatEntries = 50;

    // The details tab's parts.
    struct DetailViewData {
        Ref<SceneObject> root;
        Ref<Transform> detailsListContainer;
        Ref<SceneObject> detailsIntoMessage;
        Ref<SceneObject> membersCount;
        Ref<engine::Label> memberStatus;
        Ref<engine::Label> typeTxt;
        Ref<engine::Label> allianceNameLabel;
        Ref<engine::Label> allianceNameShadowLabel;
        Ref<engine::Label> membersCountLabel;
        Ref<SimpleAnimator> type;  // "Public", "Private", "MultiType"
    };

    enum class Tab { Chat, Search, Details };

    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view binding) override;
    void Update() override;

    // --- Tabs and panels ---
    void ShowTab(Tab tab);
    Tab CurrentTab() const { return currentTab; }
    void ShowCreate();
    void HideCreate();
    // At the end of the create panel's closing clip.
    void HideCreatePanel();
    void ShowAdminOptions();
    void HideAdminOptions();
    void ShowSpinner(bool visible);
    void SetInAllianceState(bool inAlliance, std::string_view allianceName);
    void SetLeaveButtonVisible(bool visible);
    void SetMyAllianceButtonVisible(bool visible);
    void ShowAdminOptionsButton(bool visible, std::string_view typeName, std::string_view purchaseTypeName);
    void SetAvABuffButton(bool visible, bool buffChosen);
    void UpdateCurrencyDisplay();
    void PlayBanner(std::string_view banner);
    void HideBanners();
    void SetAllianceCreationOrixCost(int cost);
    void SetSearchLengthErrorVisible(bool visible);
    void SetCreateLengthErrorVisible(bool visible);
    void SetSearchText(std::string_view text);
    void SetCreateText(std::string_view text);
    std::string SearchText() const;
    std::string CreateText() const;
    void SetMinimumLengths(int search, int create);
    void SetInputLimits(int nameLimit, int chatLimit);
    void SetNoResultsVisible(bool visible);

    // --- Chat ---
    void AddChatEntry(std::string_view name, std::string_view guid, std::string_view text, bool own, bool isNew,
                      std::string_view timeText, bool initial, bool teamUp, int donations);
    void RemoveMessageEntries();
    // Takes the team-up entries out of the list and keeps them for reuse.
    void ClearTeamUpEntries();
    void SetChatEntryTimeText(int index, std::string_view text);
    int TeamUpEntryCount() const;
    const std::vector<Ref<ChatEntry>>& ChatEntries() const { return allianceChatEntries; }
    void OnChatTabMarkedSeen();
    void SubmitChatClicked();
    // The player's messages that did not go out, put back in the field, oldest first, before what is typed there now.
    void GiveBackChat(const std::vector<std::string>& texts);
    // Says why the message in the field did not go out, until the next Send; an empty text hides it.
    void SayChatNotSent(std::string_view text);
    // Says that messages wait for the chat's pace, unless a message not sent is being told of.
    void ShowChatHeld(bool held);
    void OnChatSelected();
    void OnChatDeselected();
    void SetMaxTeamUpDonations(int count) { maxTeamUpRequestDonationCount = count; }

    // --- Search ---
    void SubmitSearch();
    void AddSearchResult(const ClientUtil::MinimalAlliance& alliance, bool joinable, bool playerAlliance);
    void ClearSearchResults();
    void SetSearchResultsJoinable(bool joinable);
    // Drops the row of an alliance that is no more.
    void RemoveSearchResult(const std::string& guid);
    const std::vector<Ref<AllianceSearchResult>>& SearchResults() const { return searchResults; }
    void ToggleShowFullAlliances();
    void ToggleShowPrivateAlliances();
    void ToggleCreateMakePrivate();
    void SubmitCreate();

    // --- Details ---
    void SetDetailInfo(std::string_view guid, std::string_view name, int size, int maxSize, bool own,
                       std::string_view role, bool joinable, std::string_view typeName,
                       std::string_view purchaseTypeName);
    void AddDetailsEntry(std::string_view name, std::string_view guid, std::string_view lastPlayed,
                         std::string_view role, bool own, bool pending, bool showApprove);
    void ClearDetailsEntries();
    void ShowDetailsIntro();
    void SetMemberStatusText(std::string_view text);
    void SetUpgradeAllianceCost(int cost, bool costsHP, int newMaxSize);
    void SetMaxSizeReached();
    // An enlargement to that size waits for the server's answer: nothing more is sold meanwhile.
    void SetUpgradeWaiting(int newMaxSize);
    // A founding waits for the server's answer: the create card says so, and founds nothing more meanwhile.
    void SetCreateWaiting(bool waiting);
    void OnLeftAlliance();
    void OnDetailsPlayerInfo(const std::string& guid, const std::string& name);
    const std::vector<Ref<AllianceRosterItem>>& DetailsResults() const { return detailsResults; }

    // The buttons.
    void OnBackClicked();
    void OnCreateClicked();
    void OnChatTabClicked();
    void OnSearchTabClicked();
    void OnDetailsTabClicked();
    void OnLeaveClicked();
    void OnJoinDetailsClicked();
    void OnMyAllianceClicked();
    void OnAdminOptionsClicked();
    void OnDismissAdminOptionsClicked();
    void OnChangeTypeClicked();
    void OnChangePurchaseTypeClicked();
    void OnUpgradeClicked();
    void OnAvABuffsClicked();

    bool enablePrivateAlliances = true;
    bool enablePublicPurchases = true;
    bool UICancelBackCloseCreateTab = false;
    bool UICancelBackCloseAdminOptions = false;
    bool startedInputCreateTxt = false;
    bool startedInputSearchTxt = false;
    bool startedInputChatTxt = false;
    // The head of the chat's field that holds the messages given back, in the order written, before what was typed.
    std::string givenBackChat;
    bool showFullAlliances = false;
    bool showPrivateAlliances = false;
    bool createMakePrivate = false;
    std::string currentDetailAllianceGuid;
    std::string currentDetailAllianceName;
    std::string currentDetailAllianceRole;
    int allianceSize = 0;
    int maxAllianceSize = 0;
    int minSearchStringLength = 0;
    int minCreateStringLength = 0;
    int maxTeamUpRequestDonationCount = 0;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(AllianceView);

    Ref<ChatEntry> TakeChatEntry(bool teamUp, int lines);
    int MeasureLines(std::string_view text);
    void RefreshChatAlert();
    void OnChatEntryInfo(const std::string& guid, const std::string& name);
    void OnSearchInfo(const std::string& guid);
    void OnSearchJoin(const std::string& guid);
    void OnRosterApprove(const std::string& guid, bool approve);
    void OnAdminOptionsHidden();
    void OnChatSubmitted(const std::string& text);
    void ShowChatCount();
    void OnSearchCharacterTyped(char32_t character, bool refused);
    void OnCreateCharacterTyped(char32_t character, bool refused);
    void SayNameNotice(const Ref<engine::Label>& label, const NameFieldNotice& notice, std::string_view token);

    Tab currentTab = Tab::Search;
    NameFieldNotice searchNotice, createNotice;
    // The last message typed or pasted did not all fit.
    bool chatFull = false;
    bool chatOpen = false;  // The player is in an alliance, whose chat takes what they type.
    bool chatNotSentShown = false;
    std::vector<Ref<AllianceSearchResult>> searchResults;
    std::vector<Ref<AllianceRosterItem>> detailsResults;
    std::vector<Ref<ChatEntry>> allianceChatEntries;
    // Index 0 holds team-up entries, index n entries of n lines.
    std::array<std::vector<Ref<ChatEntry>>, knMaxChatEntryLines + 1> unusedChatEntries;

    // Tabs and their art.
    Ref<SceneObject> chatView;
    Ref<SceneObject> searchView;
    Ref<SceneObject> detailsView;
    Ref<SimpleAnimator> chatTabArt;     // "Selected", "Unselected"
    Ref<SimpleAnimator> searchTabArt;   // "Selected", "Unselected"
    Ref<SimpleAnimator> detailsTabArt;  // "Selected", "Unselected"
    Ref<SceneObject> chatAlert;
    Ref<TSRButton> btnBack;
    Ref<TSRButton> btnChatTab;
    Ref<TSRButton> btnSearchTab;
    Ref<TSRButton> btnDetailsTab;
    Ref<CurrencyWidget> currencyWidget;
    Ref<SceneObject> spinner;

    // Chat.
    Ref<Transform> chatContainer;
    Ref<engine::Label> chatHeading;
    Ref<SceneObject> chatIntro;
    Ref<SceneObject> chatJoinMessage;
    Ref<engine::TextInput> chatInput;
    Ref<TSRButton> btnChatSubmit;
    Ref<engine::Label> chatMeasureLabel;
    // How much of the tuning's limit the message in the field uses.
    Ref<engine::Label> chatCounter;
    Ref<SceneObject> chatHeld;
    Ref<engine::Label> chatNotSent;
    std::vector<Ref<SceneObject>> chatEntryTemplates;  // 1 to 5 lines
    Ref<SceneObject> teamUpEntryTemplate;

    // Search.
    Ref<Transform> searchContainer;
    Ref<SceneObject> searchResultTemplate;
    Ref<SceneObject> searchIntroMessage;
    Ref<SceneObject> noResultsMessage;
    Ref<engine::TextInput> searchInput;
    Ref<TSRButton> btnSearchSubmit;
    Ref<engine::Label> searchLengthError;
    // Says which character a search cannot hold, from the moment that it is typed until one that it can is.
    Ref<engine::Label> searchCharacterRefused;
    Ref<SimpleAnimator> searchLengthErrorAnim;  // "AnimIn"
    Ref<SceneObject> typeFilter;
    Ref<TSRButton> btnShowFull;
    Ref<TSRButton> btnShowPrivate;
    Ref<SimpleAnimator> showFullCheck;     // "Checked", "Unchecked"
    Ref<SimpleAnimator> showPrivateCheck;  // "Checked", "Unchecked"
    Ref<TSRButton> btnMyAlliance;

    // Create.
    Ref<TSRButton> btnCreate;
    Ref<SimpleAnimator> createPanel;  // "AnimIn", "AnimOut"
    Ref<engine::TextInput> createInput;
    Ref<TSRButton> btnCreateSubmit;
    Ref<SceneObject> createWaiting;
    Ref<TSRButton> btnDismissCreate;
    Ref<engine::Label> createLengthError;
    // Says which character an alliance's name cannot hold, from the moment that it is typed until one that it can is.
    Ref<engine::Label> createCharacterRefused;
    Ref<SceneObject> createMakePrivateBox;
    Ref<TSRButton> btnCreateMakePrivate;
    Ref<SimpleAnimator> createMakePrivateCheck;  // "Checked", "Unchecked"
    Ref<SimpleAnimator> createCostPanel;         // "Orix"
    Ref<engine::Label> createCostLabel;

    // Details.
    DetailViewData details;
    Ref<SceneObject> rosterItemTemplate;
    Ref<TSRButton> btnJoin;
    Ref<TSRButton> btnLeave;
    Ref<TSRButton> btnAdminOptions;

    // Admin options.
    Ref<SimpleAnimator> adminPanel;  // "AnimIn", "AnimOut", "AdminOptions_animOut_A"
    Ref<TSRButton> btnDismissAdminOptions;
    Ref<TSRButton> btnChangeType;
    Ref<SimpleAnimator> changeTypeState;  // "MakePrivate", "MakePublic"
    Ref<TSRButton> btnChangePurchaseType;
    Ref<SimpleAnimator> changePurchaseTypeState;  // "MakePrivate", "MakePublic"
    Ref<engine::Label> upgradeHeading;
    Ref<TSRButton> btnUpgrade;
    Ref<SimpleAnimator> upgradeCostPanel;  // "HeroPts", "Orix"
    Ref<engine::Label> upgradeCostLabel;
    Ref<engine::Label> upgradeButtonCostLabel;
    Ref<SceneObject> maxSizeReached;
    Ref<SceneObject> upgradeWaiting;

    // Banners and the alliance-war buffs.
    Ref<SimpleAnimator> leftBanner;        // "AnimIn"
    Ref<SimpleAnimator> createdBanner;     // "AnimIn"
    Ref<SimpleAnimator> joinedBanner;      // "AnimIn"
    Ref<SimpleAnimator> teamUpSentBanner;  // "AnimIn"
    Ref<TSRButton> btnAvABuffs;
    Ref<engine::Label> avaBuffsLabel;
};

}  // namespace tsr
