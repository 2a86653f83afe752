// The alliance screen's view: its tabs, panels, lists and banners.

#include "screens/alliance/alliance_view.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "core/pools/template_pool.h"
#include "core/text/input_field_utils.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/utf16.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "screens/alliance/alliance_list_items.h"
#include "screens/alliance/alliance_view_nodes.h"

namespace tsr {

// The clip names listed here are the strings that SetDetailInfo plays on the type art. "Public"
// and "Private" arrive there straight from the caller's typeName, so a new type name needs a clip
// of the same name in this list.
TSR_TYPE(AllianceView::DetailViewData) {
    TSR_FIELD(type).Clips("Public Private MultiType");
    TSR_FIELDS(root, detailsListContainer, detailsIntoMessage, membersCount, memberStatus, typeTxt, allianceNameLabel,
               allianceNameShadowLabel, membersCountLabel);
}

// Registers the view with UIAllianceView as its base. Each Clips list holds the names that this
// code passes to PlayAnimation as plain strings, so renaming a clip means changing both the list
// and the call that plays it.
TSR_TYPE(AllianceView, UIAllianceView) {
    TSR_FIELD(chatTabArt).Clips("Selected Unselected");
    TSR_FIELD(searchTabArt).Clips("Selected Unselected");
    TSR_FIELD(detailsTabArt).Clips("Selected Unselected");
    TSR_FIELD(createPanel).Clips("AnimIn AnimOut");
    // HideAdminOptions closes the panel with "AdminOptions_animOut_A", not "AnimOut", and the
    // event added in OnLoad hangs on that same name.
    TSR_FIELD(adminPanel).Clips("AnimIn AnimOut AdminOptions_animOut_A");
    TSR_FIELD(showFullCheck).Clips("Checked Unchecked");
    TSR_FIELD(showPrivateCheck).Clips("Checked Unchecked");
    TSR_FIELD(createMakePrivateCheck).Clips("Checked Unchecked");
    TSR_FIELD(changeTypeState).Clips("MakePrivate MakePublic");
    TSR_FIELD(changePurchaseTypeState).Clips("MakePrivate MakePublic");
    TSR_FIELD(upgradeCostPanel).Clips("HeroPts Orix");
    TSR_FIELD(createCostPanel).Clips("Orix");
    TSR_FIELD(leftBanner).Clips("AnimIn");
    TSR_FIELD(createdBanner).Clips("AnimIn");
    TSR_FIELD(joinedBanner).Clips("AnimIn");
    TSR_FIELD(teamUpSentBanner).Clips("AnimIn");
    TSR_FIELD(searchLengthErrorAnim).Clips("AnimIn");
    TSR_FIELDS(chatView, searchView, detailsView, chatAlert, btnBack, btnChatTab, btnSearchTab, btnDetailsTab,
               currencyWidget, spinner);
    TSR_FIELDS(chatContainer, chatHeading, chatIntro, chatJoinMessage, chatInput, btnChatSubmit, chatMeasureLabel,
               chatCounter, chatHeld, chatNotSent, chatEntryTemplates, teamUpEntryTemplate);
    TSR_FIELDS(searchContainer, searchResultTemplate, searchIntroMessage, noResultsMessage, searchInput,
               btnSearchSubmit, searchLengthError, searchCharacterRefused, typeFilter, btnShowFull, btnShowPrivate,
               btnMyAlliance);
    TSR_FIELDS(btnCreate, createInput, btnCreateSubmit, createWaiting, btnDismissCreate, createLengthError,
               createCharacterRefused, createMakePrivateBox, btnCreateMakePrivate, createCostLabel);
    TSR_FIELDS(details, rosterItemTemplate, btnJoin, btnLeave, btnAdminOptions);
    TSR_FIELDS(btnDismissAdminOptions, btnChangeType, btnChangePurchaseType, upgradeHeading, btnUpgrade,
               upgradeCostLabel, upgradeButtonCostLabel, maxSizeReached, upgradeWaiting, btnAvABuffs, avaBuffsLabel);
    // These methods are registered by name, so renaming one also changes the name that it is
    // looked up by. Handlers attached in code, such as OnChatSubmitted or OnSearchInfo, are passed
    // as member pointers and need no entry.
    TSR_METHOD(OnBackClicked);
    TSR_METHOD(OnCreateClicked);
    TSR_METHOD(SubmitCreate);
    TSR_METHOD(SubmitSearch);
    TSR_METHOD(OnChatTabClicked);
    TSR_METHOD(OnSearchTabClicked);
    TSR_METHOD(OnDetailsTabClicked);
    TSR_METHOD(HideCreate);
    TSR_METHOD(OnLeaveClicked);
    TSR_METHOD(OnJoinDetailsClicked);
    TSR_METHOD(ToggleShowFullAlliances);
    TSR_METHOD(ToggleShowPrivateAlliances);
    TSR_METHOD(OnMyAllianceClicked);
    TSR_METHOD(OnAdminOptionsClicked);
    TSR_METHOD(OnDismissAdminOptionsClicked);
    TSR_METHOD(OnChangeTypeClicked);
    TSR_METHOD(OnChangePurchaseTypeClicked);
    TSR_METHOD(OnUpgradeClicked);
    TSR_METHOD(OnAvABuffsClicked);
    TSR_METHOD(ToggleCreateMakePrivate);
    TSR_METHOD(SubmitChatClicked);
    // Nothing else in this file calls HideCreatePanel: it is reached through this entry when the
    // closing clip ends. Without it the panel would stay shown after HideCreate.
    TSR_METHOD(HideCreatePanel);
}

using namespace alliance_view_nodes;

// Attaches the field handlers that last as long as the view. What has to be renewed at each load,
// such as validators and texts, is set in OnLoad instead.
void AllianceView::OnCreate() {
    UIAllianceView::OnCreate();
    if (chatInput) {
        chatInput->onSubmit.Add({this, &AllianceView::OnChatSubmitted});
        // A change clears chatFull and onFull sets it, so for the "full" wording to stay after an
        // edit that did not fit, onFull has to come after that edit's change event.
        chatInput->onValueChanged.Add({this, [this](const std::string& /*text*/) {
                                           chatFull = false;
                                           ShowChatCount();
                                       }});
        chatInput->onFull.Add({this, [this](const std::string& /*text*/) {
                                   chatFull = true;
                                   ShowChatCount();
                               }});
    }
    if (searchInput) {
        // The search and create fields each have their own notice and label, so what one field
        // refused does not show beside the other. The callback redraws the label from the notice
        // as it then stands.
        WatchNameField(*searchInput, searchNotice, {this, [this] {
                                                        SayNameNotice(searchCharacterRefused, searchNotice,
                                                                      "UI_AllianceView_Search_CharacterRefused");
                                                    }});
    }
    if (createInput) {
        WatchNameField(*createInput, createNotice, {this, [this] {
                                                        SayNameNotice(createCharacterRefused, createNotice,
                                                                      "UI_AllianceView_Create_CharacterRefused");
                                                    }});
    }
}

// The counter says when what was typed did not all fit, until the next change. It stands beside the field, and goes
// with it.
void AllianceView::ShowChatCount() {
    // A limit of 0 stands for "no counter" here. It results when the field is missing, when the
    // player is in no alliance (chatOpen is false), or when SetInputLimits was given 0 or less.
    const int limit = chatInput && chatOpen ? chatInput->characterLimit : 0;
    ShowTarget(chatCounter, limit > 0);
    if (limit > 0) {
        // The count is in UTF-16 units, not in visible characters: a letter followed by an emoji
        // outside the basic plane counts as 1 + 2 = 3. Both wordings receive the same count and
        // limit.
        SetText(chatCounter,
                LocalizationManager::LocalizeAndReplace(
                    chatFull ? "UI_AllianceView_Chat_Full" : "UI_AllianceView_Chat_Count", "${Count}",
                    std::to_string(engine::Utf16Length(chatInput->Text())), "${Limit}", std::to_string(limit)));
    }
}

// Submitting from the keyboard takes the same path as the send button. The text passed by the
// event is not used.
void AllianceView::OnChatSubmitted(const std::string& /*text*/) {
    SubmitChatClicked();
}

// --- Loading ---

void AllianceView::OnLoad() {
    // Puts the view back to its starting state before the base class loads. The currency widget
    // stays hidden until the last line, so it is not seen while the rest is being reset.
    ShowTarget(currencyWidget, false);
    ShowTarget(btnCreate, false);
    // The two filter flags are not reset here. The check marks are drawn from them, so a choice
    // made earlier on this same view object still holds and still shows.
    PlayAnimation(showFullCheck, showFullAlliances ? "Checked" : "Unchecked");
    PlayAnimation(showPrivateCheck, showPrivateAlliances ? "Checked" : "Unchecked");
    ClearSearchResults();
    ClearDetailsEntries();
    // An empty guid makes SetDetailInfo clear the stored alliance, hide the name, counts, type art
    // and join button, and return before it touches the intro messages.
    SetDetailInfo({}, {}, 0, 0, false, {}, false, {}, {});
    ShowTarget(createPanel, false);
    // The panels are hidden directly here, without their closing methods, so the flags must be
    // cleared by hand. One left true would make the next UI.Cancel close a panel that is not shown
    // instead of leaving the screen.
    UICancelBackCloseCreateTab = false;
    UICancelBackCloseAdminOptions = false;
    ShowTarget(chatView, false);
    ShowTarget(chatAlert, false);
    ShowTarget(btnMyAlliance, false);
    HideBanners();
    ShowTarget(searchLengthError, false);
    ShowTarget(searchCharacterRefused, false);
    // The label and the notice behind it are reset together. If the notice kept its old
    // characters, the next refusal would bring them back into the text.
    searchNotice.Clear();
    ShowTarget(createLengthError, false);
    ShowTarget(createCharacterRefused, false);
    createNotice.Clear();
    ShowTarget(btnAdminOptions, false);
    ShowTarget(adminPanel, false);
    ShowTarget(maxSizeReached, false);
    ShowTarget(upgradeWaiting, false);
    ShowTarget(searchIntroMessage, true);
    ShowDetailsIntro();
    RemoveMessageEntries();
    ClearTeamUpEntries();
    for (std::vector<Ref<ChatEntry>>& pool : unusedChatEntries) {
        pool.clear();
    }
    ShowTarget(chatIntro, false);
    ShowTarget(chatJoinMessage, false);
    ShowTarget(btnAvABuffs, false);
    ShowSpinner(false);
    SetText(chatHeading, ViewText("UI_ChatPanel_AllianceHeading_Default"));
    // Also sets the tab art and the type filter, so it has to run after enablePrivateAlliances has
    // its value.
    ShowTab(Tab::Search);
    ShowTarget(noResultsMessage, false);
    if (chatInput) {
        chatInput->lineType = engine::LineType::MultiLineSubmit;
        chatInput->validator = GameSettingsManager::settings().MakeChatInputCharValidator();
    }
    // One alliance validator serves both name fields. Each field wraps it in its own reporting
    // callback, which is how a refused character reaches the right notice.
    const InputValidator allianceValidator = GameSettingsManager::settings().MakeAllianceInputCharValidator();
    if (searchInput) {
        searchInput->validator = InputFieldUtils::SingleSpaced(
            InputFieldUtils::Reporting(allianceValidator, {this, &AllianceView::OnSearchCharacterTyped}));
    }
    if (createInput) {
        createInput->validator = InputFieldUtils::SingleSpaced(
            InputFieldUtils::Reporting(allianceValidator, {this, &AllianceView::OnCreateCharacterTyped}));
    }
    if (adminPanel) {
        // This event hides the admin panel near the end of its closing clip. HideAdminOptions
        // starts the clip and leaves the hiding to OnAdminOptionsHidden.
        adminPanel->AddAnimationEvent("AdminOptions_animOut_A", {this, &AllianceView::OnAdminOptionsHidden}, 0.9f);
    }
    // The base class loads after the reset, so whatever it shows or fills in through this view's
    // methods is not wiped by the lines above.
    UIAllianceView::OnLoad();
    ShowTarget(currencyWidget, true);
}

// Destroys the rows and entries that the view created, then lets the base class finish. The lists
// are emptied too, so a later load does not find references to destroyed objects.
void AllianceView::OnReleasedToPool() {
    ClearSearchResults();
    for (Ref<AllianceSearchResult>& row : searchResults) {
        Destroy(row ? &row->Object() : nullptr);
    }
    searchResults.clear();
    ClearDetailsEntries();
    RemoveMessageEntries();
    // Has to come before the loop over unusedChatEntries: team-up entries are moved into that
    // pool, and the loop then destroys them with the rest.
    ClearTeamUpEntries();
    for (std::vector<Ref<ChatEntry>>& pool : unusedChatEntries) {
        for (Ref<ChatEntry>& entry : pool) {
            Destroy(entry ? &entry->Object() : nullptr);
        }
        pool.clear();
    }
    UIAllianceView::OnReleasedToPool();
}

// UI.Cancel closes one layer at a time: the create panel first, then the admin panel, then the
// screen. With the create panel open, the first press closes it and a second one leaves, provided
// the admin panel is closed. Other bindings are ignored here.
void AllianceView::OnBindingDown(std::string_view binding) {
    if (binding != "UI.Cancel") {
        return;
    }
    if (AudioManager* audio = AudioManager::Inst().Get()) {
        audio->PlayUISound(UIAudioData::SpecialType::Back);
    }
    if (UICancelBackCloseCreateTab) {
        HideCreate();
    } else if (UICancelBackCloseAdminOptions) {
        HideAdminOptions();
    } else {
        OnCloseAllianceView();
    }
}

// The three flags record that a field has had focus at some time. They are latches: losing focus
// does not set them back to false.
void AllianceView::Update() {
    UIAllianceView::Update();
    if (chatInput && chatInput->IsFocused()) {
        startedInputChatTxt = true;
    }
    if (searchInput && searchInput->IsFocused()) {
        startedInputSearchTxt = true;
    }
    if (createInput && createInput->IsFocused()) {
        // SubmitCreate reads this flag. Until the field has had focus, the text in it is not taken
        // as a name that the player typed.
        startedInputCreateTxt = true;
    }
}

// --- Tabs and panels ---

void AllianceView::ShowTab(Tab tab) {
    currentTab = tab;
    ShowTarget(chatView, tab == Tab::Chat);
    ShowTarget(searchView, tab == Tab::Search);
    ShowTarget(details.root, tab == Tab::Details);
    PlayAnimation(chatTabArt, tab == Tab::Chat ? "Selected" : "Unselected");
    PlayAnimation(searchTabArt, tab == Tab::Search ? "Selected" : "Unselected");
    PlayAnimation(detailsTabArt, tab == Tab::Details ? "Selected" : "Unselected");
    // The filter depends on a setting as well as on the tab, so it is switched on its own instead
    // of along with the search view.
    ShowTarget(typeFilter, tab == Tab::Search && enablePrivateAlliances);
    if (tab == Tab::Chat) {
        // Runs each time the chat tab is shown, also when the player clicks the tab while it is
        // already open.
        OnChatTabMarkedSeen();
    }
}

void AllianceView::ShowCreate() {
    ShowTarget(createPanel, true);
    PlayAnimation(createPanel, "AnimIn");
    // From here UI.Cancel closes this panel instead of leaving the screen.
    UICancelBackCloseCreateTab = true;
    // What was said about an earlier attempt is dropped when the panel opens. The text in the
    // field is left as it is.
    ShowTarget(createLengthError, false);
    ShowTarget(createCharacterRefused, false);
    createNotice.Clear();
    ShowTarget(createMakePrivateBox, enablePrivateAlliances);
}

// What the field refused stays said, every character of it, until the field is shown again or emptied; that a name
// did not fit, until the next change.
void AllianceView::OnSearchCharacterTyped(char32_t character, bool refused) {
    // Refuse decides whether the character changes what the notice says. The label is rewritten
    // just when it returns true, so repeats of a character it already holds need not redraw it.
    if (refused && searchNotice.Refuse(character)) {
        SayNameNotice(searchCharacterRefused, searchNotice, "UI_AllianceView_Search_CharacterRefused");
    }
}

void AllianceView::OnCreateCharacterTyped(char32_t character, bool refused) {
    if (refused && createNotice.Refuse(character)) {
        SayNameNotice(createCharacterRefused, createNotice, "UI_AllianceView_Create_CharacterRefused");
    }
}

void AllianceView::SayNameNotice(const Ref<engine::Label>& label, const NameFieldNotice& notice,
                                 std::string_view token) {
    // The token gives the sentence for the particular field, while the quoting pattern and the
    // "full" text are shared by both. An empty notice hides the label, so callers can use this
    // both to show and to remove a message.
    SetText(label,
            notice.Text(LocalizationManager::Localize(token), LocalizationManager::Localize("UI_Names_QuotedCharacter"),
                        LocalizationManager::Localize("UI_Names_Full")));
    ShowTarget(label, !notice.Empty());
}

void AllianceView::HideCreate() {
    // The flag drops when the clip starts, not when it ends, so a UI.Cancel pressed during the
    // closing clip already goes to the next layer.
    UICancelBackCloseCreateTab = false;
    PlayAnimation(createPanel, "AnimOut");
}

void AllianceView::HideCreatePanel() {
    // Hiding waits for the end of the "AnimOut" clip. Doing it in HideCreate would cut the clip
    // off.
    ShowTarget(createPanel, false);
}

void AllianceView::ShowAdminOptions() {
    UICancelBackCloseAdminOptions = true;
    ShowTarget(adminPanel, true);
    PlayAnimation(adminPanel, "AnimIn");
    // Each change button appears just when its feature is enabled. The panel itself opens even if
    // both are off, since it also holds the upgrade offer.
    ShowTarget(btnChangeType, enablePrivateAlliances);
    ShowTarget(btnChangePurchaseType, enablePublicPurchases);
}

void AllianceView::HideAdminOptions() {
    UICancelBackCloseAdminOptions = false;
    // It must be this clip: the event that hides the panel is attached to its name, and with
    // another clip the panel would stay shown.
    PlayAnimation(adminPanel, "AdminOptions_animOut_A");
}

void AllianceView::OnAdminOptionsHidden() {
    ShowTarget(adminPanel, false);
}

void AllianceView::ShowSpinner(bool visible) {
    ShowTarget(spinner, visible);
}

void AllianceView::SetInAllianceState(bool inAlliance, std::string_view allianceName) {
    ShowTarget(btnCreate, !inAlliance);
    if (inAlliance) {
        ShowTarget(chatJoinMessage, false);
        // The intro fills an empty chat, so it stays hidden when messages are already listed.
        ShowTarget(chatIntro, allianceChatEntries.empty());
        if (chatHeading) {
            // The heading contains a name written by a player. With rich text off, any markup in
            // that name shows as typed instead of being applied.
            chatHeading->SetRichText(false);
            chatHeading->SetText(LocalizationManager::LocalizeAndReplace("UI_ChatPanel_AllianceHeading_AllianceName",
                                                                         "${AllianceName}", allianceName));
        }
        ShowTarget(btnChatSubmit, true);
        ShowTarget(chatInput, true);
    } else {
        // The messages belong to the alliance that the player is no longer in, so they go before
        // the join message takes their place.
        RemoveMessageEntries();
        ShowTarget(chatIntro, false);
        ShowTarget(chatJoinMessage, true);
        SetText(chatHeading, ViewText("UI_ChatPanel_AllianceHeading_Default"));
        ShowTarget(btnChatSubmit, false);
        // Nothing typed could be sent: the field goes with its button, and what was said of its messages.
        ShowTarget(chatInput, false);
        ShowTarget(chatHeld, false);
        SayChatNotSent("");
    }
    // Must be set before ShowChatCount, which reads it to decide whether the counter is shown.
    chatOpen = inAlliance;
    ShowChatCount();
}

void AllianceView::SetLeaveButtonVisible(bool visible) {
    ShowTarget(btnLeave, visible);
}

void AllianceView::SetMyAllianceButtonVisible(bool visible) {
    ShowTarget(btnMyAlliance, visible);
}

void AllianceView::ShowAdminOptionsButton(bool visible, std::string_view typeName, std::string_view purchaseTypeName) {
    ShowTarget(btnAdminOptions, visible);
    if (!visible) {
        return;
    }
    // The clip names what the button will do, not the present state: a "Public" alliance gets
    // "MakePrivate", and one with "PurchasesPrivate" gets "MakePublic".
    PlayAnimation(changeTypeState, typeName == "Public" ? "MakePrivate" : "MakePublic");
    PlayAnimation(changePurchaseTypeState, purchaseTypeName == "PurchasesPrivate" ? "MakePublic" : "MakePrivate");
}

void AllianceView::SetAvABuffButton(bool visible, bool buffChosen) {
    ShowTarget(btnAvABuffs, visible);
    SetText(avaBuffsLabel,
            ViewText(buffChosen ? "UI_AvABuffSelection_ButtonChange" : "UI_AvABuffSelection_ButtonSelect"));
}

void AllianceView::UpdateCurrencyDisplay() {
    if (currencyWidget) {
        currencyWidget->UpdateCurrencies();
    }
}

// Shows one banner at a time by hiding all four first. The two intro messages are hidden as well
// and are not brought back when the banner goes.
void AllianceView::PlayBanner(std::string_view banner) {
    HideBanners();
    ShowTarget(searchIntroMessage, false);
    ShowTarget(details.detailsIntoMessage, false);
    // "left", "created" and "joined" have their own banners. Any other string selects the team-up
    // banner, so a misspelt name shows that one instead of failing.
    const Ref<SimpleAnimator>& chosen = banner == "left"      ? leftBanner
                                        : banner == "created" ? createdBanner
                                        : banner == "joined"  ? joinedBanner
                                                              : teamUpSentBanner;
    if (banner == "teamUpSent") {
        ShowTarget(btnCreate, false);
    }
    ShowTarget(chosen, true);
    PlayAnimation(chosen, "AnimIn");
}

void AllianceView::HideBanners() {
    // The loop goes over pointers to the members, so the references are not copied into the list.
    for (const Ref<SimpleAnimator>* banner : {&leftBanner, &createdBanner, &joinedBanner, &teamUpSentBanner}) {
        ShowTarget(*banner, false);
    }
}

void AllianceView::SetAllianceCreationOrixCost(int cost) {
    // A cost of 0 or less hides the whole cost panel. The label is filled in regardless, with bold
    // markup around the formatted number.
    ShowTarget(createCostPanel, cost > 0);
    PlayAnimation(createCostPanel, "Orix");
    SetText(createCostLabel, "<b>" + LocalizationManager::FormatNumber(cost) + "</b>");
}

void AllianceView::SetSearchLengthErrorVisible(bool visible) {
    ShowTarget(searchLengthError, visible);
    // The clip starts after the label is shown, and replays each time this is called with true, so
    // a repeated mistake is visible again.
    if (visible) {
        PlayAnimation(searchLengthErrorAnim, "AnimIn");
    }
}

void AllianceView::SetCreateLengthErrorVisible(bool visible) {
    ShowTarget(createLengthError, visible);
}

void AllianceView::SetSearchText(std::string_view text) {
    if (searchInput) {
        // Set without notifying, so the field's change handlers do not take it for typing.
        searchInput->SetTextWithoutNotify(text);
    }
}

void AllianceView::SetCreateText(std::string_view text) {
    if (createInput) {
        createInput->SetTextWithoutNotify(text);
    }
}

std::string AllianceView::SearchText() const {
    return searchInput ? searchInput->Text() : "";
}

std::string AllianceView::CreateText() const {
    return createInput ? createInput->Text() : "";
}

// Stores the minimums and writes them into both error texts without showing either. Showing them
// is left to SetSearchLengthErrorVisible and SetCreateLengthErrorVisible.
void AllianceView::SetMinimumLengths(int search, int create) {
    minSearchStringLength = search;
    minCreateStringLength = create;
    SetText(searchLengthError, LocalizationManager::LocalizeAndReplace("UI_AllianceView_Min_Search_String_Length",
                                                                       "${Length}", std::to_string(search)));
    SetText(createLengthError, LocalizationManager::LocalizeAndReplace("UI_AllianceView_Min_Create_String_Length",
                                                                       "${Length}", std::to_string(create)));
}

void AllianceView::SetInputLimits(int nameLimit, int chatLimit) {
    for (const Ref<engine::TextInput>* field : {&searchInput, &createInput}) {
        if (*field) {
            (*field)->characterLimit = std::max(0, nameLimit);
        }
    }
    if (chatInput) {
        // Negative limits become 0. ShowChatCount then hides the counter, so it has to be called
        // after the new limit is in place.
        chatInput->characterLimit = std::max(0, chatLimit);
    }
    ShowChatCount();
}

void AllianceView::SetNoResultsVisible(bool visible) {
    ShowTarget(noResultsMessage, visible);
}

// --- Search ---

void AllianceView::SubmitSearch() {
    // Submitting counts as having used the field, even if it never had focus.
    startedInputSearchTxt = true;
    const std::string text = searchInput ? searchInput->Text() : "";
    ShowTarget(searchIntroMessage, false);
    ShowTarget(searchLengthError, false);
    ShowTarget(searchCharacterRefused, false);
    searchNotice.Clear();
    // The check boxes say what to include, while the call takes the opposite: with both boxes
    // unchecked, as they are at first, it passes true and true.
    SearchForAlliance(text, !showFullAlliances, !showPrivateAlliances);
    ClearSearchResults();
    ShowTarget(noResultsMessage, false);
}

// Fills one row, reusing an invalidated one where possible. If eight rows were cleared and five
// results arrive, the first five rows are refilled, three stay invalid and nothing is
// instantiated.
void AllianceView::AddSearchResult(const ClientUtil::MinimalAlliance& alliance, bool joinable, bool playerAlliance) {
    if (!searchResultTemplate || !searchContainer) {
        return;
    }
    Ref<AllianceSearchResult> row;
    for (const Ref<AllianceSearchResult>& candidate : searchResults) {
        // The first invalid row is taken, so SetData below has to leave the row valid: otherwise
        // the next call would pick the same row and overwrite it.
        if (candidate && !candidate->isValid()) {
            row = candidate;
            break;
        }
    }
    if (!row) {
        row = Instantiate(*searchResultTemplate, searchContainer.Get()).GetComponent<AllianceSearchResult>();
        if (!row) {
            return;
        }
        searchResults.push_back(row);
    }
    row->GetTransform().SetParent(searchContainer.Get(), Keep::Local);
    // Keeps the shown order equal to the order of the calls when rows are reused. With rows A, B
    // and C, if B is removed and then reused for a new result, the list reads A, C, B, although B
    // keeps its place in searchResults.
    row->GetTransform().SetAsLastSibling();
    row->SetCallbacks({this, &AllianceView::OnSearchInfo}, {this, &AllianceView::OnSearchJoin});
    row->SetData(alliance.name, alliance.guid, alliance.size, alliance.maxSize, joinable, playerAlliance,
                 alliance.type == ClientUtil::AllianceType::Private ? "Private" : "Public", enablePrivateAlliances);
}

// Rows are invalidated, not destroyed, and stay in searchResults for AddSearchResult to reuse.
// Code that walks the list must therefore check isValid.
void AllianceView::ClearSearchResults() {
    for (const Ref<AllianceSearchResult>& row : searchResults) {
        if (row) {
            row->Invalidate();
        }
    }
}

void AllianceView::RemoveSearchResult(const std::string& guid) {
    for (const Ref<AllianceSearchResult>& row : searchResults) {
        // The isValid check matters because an invalidated row stays in the list and may still
        // carry an old guid.
        if (row && row->isValid() && row->allianceGuid == guid) {
            row->Invalidate();
        }
    }
}

void AllianceView::SetSearchResultsJoinable(bool joinable) {
    for (const Ref<AllianceSearchResult>& row : searchResults) {
        if (row && row->isValid()) {
            // The player's own alliance stays unjoinable whatever the caller passes.
            row->SetJoinable(joinable && !row->currentPlayerAlliance);
        }
    }
}

void AllianceView::OnSearchInfo(const std::string& guid) {
    TryViewAlliance(guid);
}

void AllianceView::OnSearchJoin(const std::string& guid) {
    TryJoinAlliance(guid);
}

void AllianceView::ToggleShowFullAlliances() {
    // Flips the flag and its check mark, but starts no search. The rows on screen stay as they are
    // until the next SubmitSearch reads the flag.
    showFullAlliances = !showFullAlliances;
    PlayAnimation(showFullCheck, showFullAlliances ? "Checked" : "Unchecked");
}

void AllianceView::ToggleShowPrivateAlliances() {
    showPrivateAlliances = !showPrivateAlliances;
    PlayAnimation(showPrivateCheck, showPrivateAlliances ? "Checked" : "Unchecked");
}

void AllianceView::ToggleCreateMakePrivate() {
    createMakePrivate = !createMakePrivate;
    PlayAnimation(createMakePrivateCheck, createMakePrivate ? "Checked" : "Unchecked");
}

void AllianceView::SubmitCreate() {
    // The name is copied before the field is emptied below, since afterwards the field has nothing
    // left to read. The field is emptied whether or not the founding succeeds.
    const std::string name = createInput ? createInput->Text() : "";
    if (createInput) {
        createInput->SetTextWithoutNotify("");
    }
    ShowTarget(createLengthError, false);
    ShowTarget(createCharacterRefused, false);
    // A field that never had focus sends an empty name and no private flag. After focus, "Foo"
    // with the box checked becomes TryCreateAlliance("Foo", true).
    if (startedInputCreateTxt) {
        TryCreateAlliance(name, createMakePrivate);
    } else {
        TryCreateAlliance({}, false);
    }
}

// --- Details ---

void AllianceView::SetDetailInfo(std::string_view guid, std::string_view name, int size, int maxSize, bool own,
                                 std::string_view role, bool joinable, std::string_view typeName,
                                 std::string_view purchaseTypeName) {
    // The details are stored before the empty check, so a call with an empty guid also clears what
    // was remembered about the last alliance.
    currentDetailAllianceGuid = guid;
    currentDetailAllianceName = name;
    currentDetailAllianceRole = role;
    allianceSize = size;
    maxAllianceSize = maxSize;
    if (guid.empty()) {
        ShowTarget(details.allianceNameLabel, false);
        ShowTarget(details.allianceNameShadowLabel, false);
        ShowTarget(details.membersCount, false);
        ShowTarget(details.memberStatus, false);
        ShowTarget(details.type, false);
        ShowTarget(btnJoin, false);
        return;
    }
    // With public purchases enabled, one text joins the alliance type and the purchase type, and
    // the art plays "MultiType". Otherwise the type name itself is the clip, shown just when
    // private alliances are enabled.
    if (enablePublicPurchases) {
        const std::string type = ViewText(typeName == "Public" ? "UI_AllianceView_AlliancePublicLabel"
                                                               : "UI_AllianceView_AlliancePrivateLabel");
        const std::string purchases =
            ViewText(purchaseTypeName == "PurchasesPublic" ? "UI_AllianceView_PurchasesPublicLabel"
                                                           : "UI_AllianceView_PurchasesPrivateLabel");
        SetText(details.typeTxt,
                LocalizationManager::LocalizeAndReplace("UI_AllianceView_Type_PurchaseType_Conjoiner",
                                                        "${AllianceType}", type, "${PurchaseType}", purchases));
        PlayAnimation(details.type, "MultiType");
        ShowTarget(details.type, true);
    } else {
        PlayAnimation(details.type, typeName);
        ShowTarget(details.type, enablePrivateAlliances);
    }
    ShowTarget(details.detailsIntoMessage, false);
    ShowTarget(searchIntroMessage, false);
    // The name is the founder's own text: shown as it was written, without markup around it.
    for (const Ref<engine::Label>* label : {&details.allianceNameLabel, &details.allianceNameShadowLabel}) {
        ShowTarget(*label, true);
        SetLiteralText(*label, name);
    }
    ShowTarget(btnJoin, joinable);
    ShowTarget(details.membersCount, true);
    SetText(details.membersCountLabel,
            LocalizationManager::LocalizeAndReplace("UI_AllianceView_Details_MemberCount", "${Size}",
                                                    std::to_string(size), "${MaxSize}", std::to_string(maxSize)));
    ShowTarget(details.memberStatus, true);
    // For another alliance the status reads "Viewing" instead of a role.
    SetMemberStatusText(own ? role : "Viewing");
}

void AllianceView::SetMemberStatusText(std::string_view text) {
    // The text is the end of a localization key, not words to display: "Viewing" gives
    // UI_AllianceView_Status_Viewing. A new role needs a string under the matching key.
    SetText(details.memberStatus, ViewText("UI_AllianceView_Status_" + std::string(text)));
}

// Appends one roster row. Unlike search rows, these are made anew for each entry and destroyed by
// ClearDetailsEntries, so a refresh must clear first or members would be listed twice.
void AllianceView::AddDetailsEntry(std::string_view name, std::string_view guid, std::string_view lastPlayed,
                                   std::string_view role, bool own, bool pending, bool showApprove) {
    if (!rosterItemTemplate || !details.detailsListContainer) {
        return;
    }
    Ref<AllianceRosterItem> row =
        Instantiate(*rosterItemTemplate, details.detailsListContainer.Get()).GetComponent<AllianceRosterItem>();
    if (!row) {
        return;
    }
    row->SetCallbacks({this, &AllianceView::OnDetailsPlayerInfo}, {this, &AllianceView::OnRosterApprove});
    row->SetData(name, guid, lastPlayed, role, own, pending, showApprove);
    detailsResults.push_back(row);
}

void AllianceView::ClearDetailsEntries() {
    for (const Ref<AllianceRosterItem>& row : detailsResults) {
        Destroy(row ? &row->Object() : nullptr);
    }
    detailsResults.clear();
}

void AllianceView::ShowDetailsIntro() {
    ShowTarget(details.detailsIntoMessage, true);
}

// One of three states of the upgrade area, with SetMaxSizeReached and SetUpgradeWaiting. Each sets
// the heading, the button, the waiting sign and the maximum-size message, so they can follow one
// another in any order without leftovers.
void AllianceView::SetUpgradeAllianceCost(int cost, bool costsHP, int newMaxSize) {
    ShowTarget(maxSizeReached, false);
    ShowTarget(upgradeWaiting, false);
    ShowTarget(upgradeHeading, true);
    ShowTarget(btnUpgrade, true);
    SetText(upgradeHeading, LocalizationManager::LocalizeAndReplace("UI_AllianceView_Options_Upgrade_Heading",
                                                                    "${NewMaxSize}", std::to_string(newMaxSize)));
    // The art shows the currency and both labels show the same amount. A cost of 500 with costsHP
    // true plays "HeroPts" and writes the formatted 500 in the panel and on the button.
    PlayAnimation(upgradeCostPanel, costsHP ? "HeroPts" : "Orix");
    SetText(upgradeCostLabel, LocalizationManager::FormatNumber(cost));
    SetText(upgradeButtonCostLabel, LocalizationManager::FormatNumber(cost));
}

void AllianceView::SetMaxSizeReached() {
    ShowTarget(upgradeHeading, false);
    ShowTarget(btnUpgrade, false);
    ShowTarget(upgradeWaiting, false);
    ShowTarget(maxSizeReached, true);
}

void AllianceView::SetCreateWaiting(bool waiting) {
    ShowTarget(createWaiting, waiting);
    // The submit button and the waiting sign replace each other, so a second founding cannot be
    // sent by that button while one is pending.
    ShowTarget(btnCreateSubmit, !waiting);
}

void AllianceView::SetUpgradeWaiting(int newMaxSize) {
    ShowTarget(maxSizeReached, false);
    // The button goes but the heading stays, so the player still sees which size the pending
    // upgrade leads to.
    ShowTarget(btnUpgrade, false);
    ShowTarget(upgradeHeading, true);
    SetText(upgradeHeading, LocalizationManager::LocalizeAndReplace("UI_AllianceView_Options_Upgrade_Heading",
                                                                    "${NewMaxSize}", std::to_string(newMaxSize)));
    ShowTarget(upgradeWaiting, true);
}

void AllianceView::OnLeftAlliance() {
    PlayBanner("left");
}

void AllianceView::OnDetailsPlayerInfo(const std::string& guid, const std::string& name) {
    if (guid.empty()) {
        return;
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    // The next screen's player is handed over through the shared game state, so both fields must
    // be written before the transition is triggered.
    state.UIRemotePlayerDataPlayerGUID = guid;
    state.UIRemotePlayerDataPlayerName = name;
    UIManager::TriggerTransition(UITrigger::kRemotePlayerData);
}

void AllianceView::OnRosterApprove(const std::string& guid, bool approve) {
    if (approve) {
        TryApproveAllianceMember(guid);
    } else {
        TryDeclineAllianceMember(guid);
    }
}

// --- Buttons ---

void AllianceView::OnBackClicked() {
    OnCloseAllianceView();
}

void AllianceView::OnCreateClicked() {
    ShowCreate();
}

void AllianceView::OnChatTabClicked() {
    ShowTab(Tab::Chat);
}

void AllianceView::OnSearchTabClicked() {
    ShowTab(Tab::Search);
}

void AllianceView::OnDetailsTabClicked() {
    ShowTab(Tab::Details);
}

void AllianceView::OnLeaveClicked() {
    TryLeaveAlliance();
}

void AllianceView::OnJoinDetailsClicked() {
    // Joins the alliance whose details are on display, which need not be one from the search
    // results.
    TryJoinAlliance(CurrentlyDisplayedAllianceGuid());
}

void AllianceView::OnMyAllianceClicked() {
    ShowMyAlliance();
}

void AllianceView::OnAdminOptionsClicked() {
    ShowAdminOptions();
    // What they sell is of the alliance as the server holds it: another admin may have enlarged it since it showed.
    if (GameClient* client = Client()) {
        client->RefreshCurrentPlayerAlliance();
    }
}

void AllianceView::OnDismissAdminOptionsClicked() {
    HideAdminOptions();
}

void AllianceView::OnChangeTypeClicked() {
    TryToggleAllianceType();
}

void AllianceView::OnChangePurchaseTypeClicked() {
    TryToggleAlliancePurchaseType();
}

void AllianceView::OnUpgradeClicked() {
    TryUpgradeAlliance();
}

void AllianceView::OnAvABuffsClicked() {
    OnAvABuffButtonPressed();
}

}  // namespace tsr
