/*
 * Runs the popup in which a player picks friends to receive a copy of a comic. Entering the window
 * resolves the comic and fills its cover, then Update polls until the friend list can be read and
 * hands a random draw of friends to the view through View(). The view builds its rows once both
 * that draw and the opening animation are done. Ticks live in the rows until Continue copies them
 * into recipientList, from which one request is sent. The closing flag makes input handlers ignore
 * further input once the closing animation has started.
 */
#include "screens/missions/map/friend_panel.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/auth_types.h"
#include "content/services/friend_list_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data_loader.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

// Fields not marked optional are dereferenced below without a null check. friendPic is the
// exception and goes through ShowPanelPart, which accepts null.
TSR_TYPE(FriendSelectionWidget, OssaBehaviour) {
    TSR_FIELDS(checkbox, friendNameLabel, btnMgr);
    TSR_FIELD(friendPic).Optional();
}

TSR_TYPE(FriendPanel::FriendPanelData) {
    TSR_FIELD(thisAnim).Clips("Friends NoFriends");
    TSR_FIELDS(details, detailsShadow, loadingPanel, detailsLabel, detailsShadowLabel);
}

TSR_TYPE(UIFriendSelection, Window) {}

TSR_TYPE(FriendPanel, UIFriendSelection) {
    TSR_FIELD(friendPanel);
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_FIELDS(btnDismiss, btnContinue, btnCheckAll, btnContinueNoFriends, btnInviteFriends, comicCover,
               checkAllButtonCheckbox, rowTemplate, slidingPanel);
}

namespace {

// The logic points this symbol at the gift's cover file, and the cover widget then draws the
// symbol, so both uses must keep the same name.
constexpr char kCoverSymbol[] = "FriendPanel_Cover";

void PlayUISound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst().Get()) {
        audio->PlayUISound(type);
    }
}

bool LoggedIn() {
    const FacebookManager* facebook = FacebookManager::Inst().Get();
    return facebook && facebook->IsLoggedIn();
}

// Looks at the sign-in stored in the local player data, which is separate from the live session
// that LoggedIn checks. The window needs both.
bool DeviceHasFacebookSignIn() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader && loader->GetLocalPlayerData().LookupAuthentication(AuthConnectType::Facebook);
}

void ShowPanelPart(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

// The row.

void FriendSelectionWidget::OnCreate() {
    OssaBehaviour::OnCreate();
    // The button reports to the row, which passes itself on, so one callback can serve the whole
    // list.
    btnMgr->AddListener(Action(this, &FriendSelectionWidget::OnClicked));
}

void FriendSelectionWidget::SetData(std::string_view id, std::string_view name) {
    ID = std::string(id);
    friendNameLabel->SetText(name);
}

// The flag and the checkbox frame change together here. Setting one without the other would make
// the tick shown differ from the one that Continue reads.
void FriendSelectionWidget::SetChecked(bool checked) {
    _checked = checked;
    checkbox->GotoAndStopByLabel(checked ? "Checked" : "Unchecked");
}

void FriendSelectionWidget::OnClicked() {
    if (callback) {
        callback(*this);
    }
}

// The list.

void FriendSelectionPanel::Init(Transform& parent, const Ref<FriendSelectionWidget>& rowTemplate, int count,
                                FriendSelectionWidget::Callback callback) {
    // Rows of an earlier use are destroyed first, so calling this again does not stack a second
    // list on the old one.
    Clear();
    mc = rowTemplate;
    std::vector<Ref<TSRButton>> buttons;
    // A null template ends the loop at once and leaves an empty list.
    for (int i = 0; i < count && rowTemplate; ++i) {
        FriendSelectionWidget& row = TemplatePool::Instantiate(*rowTemplate, &parent);
        row.Object().SetName("mcFriendData" + std::to_string(i));
        row.SetCallback(callback);
        ShowPanelPart(row.friendPic.Get(), false);
        row.Object().SetActive(true);
        friendSelectionWidgets.emplace_back(&row);
        buttons.push_back(row.btnMgr);
    }
    // The count is taken before the vector is moved into the focus manager, since its size
    // afterwards can't be relied on.
    _numButtons = static_cast<int>(buttons.size());
    focusStateManager = FocusStateManager(std::move(buttons));
}

void FriendSelectionPanel::Clear() {
    // The exchange empties the member before the first row is destroyed, so a lookup made during
    // destruction finds no rows.
    for (const Ref<FriendSelectionWidget>& row : std::exchange(friendSelectionWidgets, {})) {
        if (row) {
            Destroy(&row->Object());
        }
    }
    _numButtons = 0;
    focusStateManager = FocusStateManager();
}

// An index out of range gives null: with three rows, 0 to 2 are valid, while -1 and 3 are not.
FriendSelectionWidget* FriendSelectionPanel::GetNthWidget(int index) const {
    return index >= 0 && index < static_cast<int>(friendSelectionWidgets.size())
               ? friendSelectionWidgets[static_cast<size_t>(index)].Get()
               : nullptr;
}

FriendSelectionWidget* FriendSelectionPanel::GetWidgetById(std::string_view id) const {
    for (const Ref<FriendSelectionWidget>& row : friendSelectionWidgets) {
        if (row && row->ID == id) {
            return row.Get();
        }
    }
    return nullptr;
}

// The logic.

void UIFriendSelection::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
    // The window is pooled: a new gift starts with no recipients and draws its friends anew.
    recipientList.clear();
    initializedFriends = false;
    maxFriendCount = 0;
    // Returning here leaves the gift id in the game state, so it is still there for a later entry
    // that puts this window on top.
    if (!UIManager::IsTop(next, this)) {
        return;
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    // The id is handed over through the game state and cleared once taken. An entry without a new
    // id goes on with the giftComicID kept from before, which is why that member is not reset
    // above.
    if (!state.friendSelectionGiftComicID.empty()) {
        giftComicID = state.friendSelectionGiftComicID;
    }
    state.friendSelectionGiftComicID.clear();

    const FacebookManager* facebook = FacebookManager::Inst().Get();
    if (!facebook || !facebook->FacebookLoginSupported()) {
        UIManager::TriggerTransition("Back");
        return;
    }
    // Lacking either the session or the stored sign-in leads to the login flow. The entry and
    // connect types are set before the transition is requested.
    if (!facebook->IsLoggedIn() || !DeviceHasFacebookSignIn()) {
        state.authConnectEntryType = AuthFlowEntryType::FacebookShare;
        state.authConnectType = AuthConnectType::Facebook;
        UIManager::TriggerTransition("AuthLogin");
        return;
    }
    if (GameApp* app = GameApp::Inst().Get(); app && !app->HasEverUpdatedFacebookFriendsList()) {
        app->UpdateFacebookFriendsList();
    }

    const ComicBaseData* comic = ComicManager::GetComicBaseData(giftComicID, true);
    // An unknown comic, or one with no shares, leaves nothing to give. Past this point the share
    // count caps the number of friends drawn.
    if (!comic || comic->GetFriendShareCount() == 0) {
        UIManager::TriggerTransition("Back");
        return;
    }
    maxFriendCount = comic->GetFriendShareCount();
    // For a comic that is not a character's, hero stays null, and the calls below then pass level
    // 0, no support flag and no ability slots.
    const CharacterBaseData* hero =
        comic->IsCharacterComic() ? CharacterManager::GetCharacter(comic->GetIdentifier()) : nullptr;
    // The cast gives null for comics that are not items. The item type is then passed as empty,
    // and the view goes by the sell currency instead.
    const auto* item = dynamic_cast<const ComicBaseDataItem*>(comic);
    // The replacement is set before the symbol is handed to the cover.
    UIManager::UpdateTextureReplacement(kCoverSymbol, comic->GetCoverIconFilePath());
    View().SetComicData(comic->GetLocalizedName(),
                        comic->DisplaySubtitleOnSmallComic() ? comic->GetLocalizedSubtitle() : std::string(),
                        comic->GetRarityValue(), comic->GetSellResultCurrencyDisplayType(1),
                        hero ? hero->GetMinDisplayLevel() : 0, kCoverSymbol,
                        LocalizationManager::Localize(comic->IsCharacterComic() ? "UI_FriendPanel_CharacterDetailDesc"
                                                                                : "UI_FriendPanel_OrixDetailDesc"),
                        item ? EnumName(item->GetItemType()) : std::string(),
                        hero && CharacterManager::IsSupport(hero->GetIdentifier()));
    for (int slot = 0; hero && slot < hero->GetNumAbilitySlots(); ++slot) {
        const ColorType color = hero->GetNthAbilitySlotColor(slot);
        View().AddComicAbilityData(color, hero->GetAbilityUpgradeStrengthForColor(color), slot);
    }
}

void UIFriendSelection::OnLoad() {
    Window::OnLoad();
}

void UIFriendSelection::Update() {
    TryInitializeFriends();
}

// Polled from Update, as the friend list and the login may come later than the window. It does its
// work once per entry: initializedFriends stops further runs until OnEnterState resets it.
void UIFriendSelection::TryInitializeFriends() {
    const GameStateData* state = GameStateData::GetInstance();
    if (initializedFriends || !state || state->friendSelectionWaitingOnFriendsList || !LoggedIn()) {
        return;
    }
    initializedFriends = true;
    std::vector<FriendDataHolder> pool;
    if (const FriendListManager* list = FriendListManager::Inst().Get()) {
        for (const FriendListManager::FriendEntry& entry : list->GetFriendList()) {
            pool.push_back({entry.id, entry.fullName, entry.firstName});
        }
    }
    // Ends at the share count or when the pool runs out: with a count of 5 and 3 friends, all 3
    // are offered.
    for (int i = 0; i < maxFriendCount && !pool.empty(); ++i) {
        const int draw = engine::Random::Decoration().Range(0, INT_MAX);
        // The remainder brings the draw into the pool's range: a draw of 13 from 5 friends picks
        // index 3. The picked entry is then erased, so it can't be drawn again, and the next
        // remainder is taken by 4.
        const size_t index = static_cast<size_t>(draw) % pool.size();
        View().AddFriend(pool[index].id, pool[index].name, pool[index].firstName, false);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Called even when no friend was added, since the view waits for it before it shows its empty
    // state and ends loading.
    View().OnCompleteAddingAddFriends();
}

void UIFriendSelection::AddRecipient(const std::string& id) {
    // Keeps each id once, in the order of adding, so the request doesn't name a recipient twice.
    if (std::ranges::find(recipientList, id) == recipientList.end()) {
        recipientList.push_back(id);
    }
}

void UIFriendSelection::OnCompleteRecipientList(bool /*selectedAll*/) {
    if (recipientList.empty()) {
        return;
    }
    std::string recipients;
    for (const std::string& id : recipientList) {
        // The comma goes before each id but the first, so "12" and "34" give "12,34".
        recipients += (recipients.empty() ? "" : ",") + id;
    }
    const ComicBaseData* comic = ComicManager::GetComicBaseData(giftComicID, true);
    FacebookManager* facebook = FacebookManager::Inst().Get();
    if (!comic || !facebook) {
        return;
    }
    const std::string message =
        LocalizationManager::LocalizeAndReplace("Social_GiftMessage", "${GiftName}", comic->GetLocalizedName());
    facebook->SendRequest(message, LocalizationManager::Localize("Social_GiftTitle"), recipients, "", giftComicID);
}

void UIFriendSelection::OnClickedInviteFriends() {
    const std::string& url = GameSettingsManager::settings().GetFacebookInviteFriendsUrl();
    if (!url.empty()) {
        if (FacebookManager* facebook = FacebookManager::Inst().Get()) {
            facebook->ShareLink(url);
        }
    }
    // Asked for whether or not a link could be shared.
    UIManager::TriggerTransition("Back");
}

// The view.

void FriendPanel::OnCreate() {
    UIFriendSelection::OnCreate();
    btnDismiss->AddListener(TSRButtonActionEmpty({this, &FriendPanel::OnClickedDismiss}));
    btnContinue->AddListener(TSRButtonActionEmpty({this, &FriendPanel::OnClickedContinue}));
    btnContinueNoFriends->AddListener(TSRButtonActionEmpty({this, &FriendPanel::OnClickedContinue}));
    btnCheckAll->AddListener(TSRButtonActionEmpty({this, &FriendPanel::OnClickedCheckAll}));
    btnInviteFriends->AddListener(TSRButtonActionEmpty({this, &FriendPanel::OnClickedInviteFriendsButton}));
    // The cover stays hidden until SetComicData has filled it.
    comicCover->Object().SetActive(false);
}

void FriendPanel::OnLoad() {
    // The pooled window's animator forgets its callbacks when it closes.
    const SimpleAnimator::EventCallback opened{this, &FriendPanel::OnOpenAnimComplete};
    const SimpleAnimator::EventCallback closed{this, &FriendPanel::OnCloseAnimComplete};
    // Removing before adding keeps the callback from being registered twice if the animator still
    // holds it.
    top->RemoveEventListener("AnimIn", opened);
    top->AddAnimationEvent("AnimIn", opened, 0.9f);
    top->RemoveEventListener("AnimOut", closed);
    top->AddAnimationEvent("AnimOut", closed, 0.9f);
    top->GotoAndPlayByLabel("AnimIn");
    // Friends and rows of the last opening go here, so AddFriend has to come after this for its
    // entries to count.
    friends.clear();
    friendSelectionPanel.Clear();
    // Without this reset, a reopened window would ignore its buttons, as the last closing left the
    // flag set.
    closing = false;
    addFriendsComplete = openComplete = initScrollerComplete = false;
    for (const Ref<SceneObject>& object : {friendPanel.details, friendPanel.detailsShadow}) {
        ShowPanelPart(object.Get(), false);
    }
    // The loading panel stands in for the list and its buttons until InitializeScroller swaps
    // them.
    ShowPanelPart(friendPanel.loadingPanel.Get(), true);
    ShowPanelPart(&btnCheckAll->Object(), false);
    ShowPanelPart(&btnContinue->Object(), false);
    UIFriendSelection::OnLoad();
}

void FriendPanel::OnBindingDown(std::string_view binding) {
    UIFriendSelection::OnBindingDown(binding);
    if (binding == "UI.Cancel" && !closing) {
        PlayUISound(UIAudioData::SpecialType::Back);
        Close();
    }
}

void FriendPanel::SetComicData(std::string_view name, std::string_view subtitle, int rarity, CurrencyType sellCurrency,
                               int level, std::string_view symbol, std::string_view detail, std::string_view itemType,
                               bool isSupport) {
    ComicCoverWidget& cover = *comicCover;
    cover.SetShowSelected(false);
    cover.HideAbilityLevels();
    cover.SetComicName(name);
    cover.SetComicSubTitle(subtitle);
    cover.SetRarityValue(rarity);
    cover.SetCoverType(CoverType::Image);
    cover.SetCoverImageSymbolID(symbol);
    // The first match decides the cover: support, then a level of at least 1, then an item type,
    // and last the sell currency. A non-support hero at level 5 gets the Character type, whatever
    // the currency; a comic with level 0 and no item type that sells for Orix gets the Orix type.
    if (isSupport) {
        cover.SetSupport(true);
        cover.SetCharacterXPLevel(level);
    } else if (level >= 1) {
        cover.SetComicType(ComicType::Character);
        cover.SetCharacterXPLevel(level);
    } else if (!itemType.empty()) {
        cover.SetComicItemType(itemType);
    } else {
        switch (sellCurrency) {
            case CurrencyType::Orix: cover.SetComicType(ComicType::Orix); break;
            case CurrencyType::HeroPoints: cover.SetComicType(ComicType::HeroPoints); break;
            case CurrencyType::CommandPoints: cover.SetComicType(ComicType::CommandPoints); break;
            case CurrencyType::SupportPoints: cover.SetComicType(ComicType::SupportPoints); break;
            default: cover.SetComicType(ComicType::XP); break;
        }
    }
    cover.Object().SetActive(true);
    friendPanel.detailsLabel->SetText(detail);
    friendPanel.detailsShadowLabel->SetText(detail);
    ShowPanelPart(friendPanel.details.Get(), true);
    ShowPanelPart(friendPanel.detailsShadow.Get(), true);
}

void FriendPanel::AddComicAbilityData(ColorType color, int strength, int slot) {
    comicCover->AddAbilityLevel(color, strength, slot);
}

void FriendPanel::AddFriend(std::string_view id, std::string_view name, std::string_view firstName, bool installed) {
    friends.push_back({std::string(id), std::string(name), std::string(firstName), installed});
}

void FriendPanel::OnCompleteAddingAddFriends() {
    addFriendsComplete = true;
    friendPanel.thisAnim->GotoAndStopByLabel(friends.empty() ? "NoFriends" : "Friends");
    TryInitializeScroller();
}

void FriendPanel::OnOpenAnimComplete() {
    openComplete = true;
    TryInitializeScroller();
}

// The friends and the end of the opening animation may come in either order. Each sets its flag
// and calls this, and the later one starts the build; initScrollerComplete prevents a second one.
void FriendPanel::TryInitializeScroller() {
    if (openComplete && addFriendsComplete && !initScrollerComplete) {
        InitializeScroller();
    }
}

void FriendPanel::InitializeScroller() {
    initScrollerComplete = true;
    friendSelectionPanel.Init(*slidingPanel, rowTemplate, static_cast<int>(friends.size()),
                              {this, &FriendPanel::OnSelectFriend});
    // Set after Init, because Init replaces the focus manager and a listener set earlier would be
    // lost with it.
    friendSelectionPanel.focusStateManager.onFocusChangedListener = {
        this, [this](FocusStateManager*, int, int) { StartSoundEvent("onFocusChanged"); }};
    for (int i = 0; i < static_cast<int>(friends.size()); ++i) {
        // Rows are made in order from the number of friends, so row i belongs to friends[i].
        if (FriendSelectionWidget* row = friendSelectionPanel.GetNthWidget(i)) {
            row->SetData(friends[static_cast<size_t>(i)].ID, friends[static_cast<size_t>(i)].name);
            // Friends start ticked, so pressing Continue straight away chooses everyone offered.
            row->SetChecked(true);
        }
    }
    ShowPanelPart(friendPanel.loadingPanel.Get(), false);
    ShowPanelPart(&btnCheckAll->Object(), true);
    ShowPanelPart(&btnContinue->Object(), true);
    UpdateCheckAllButton();
}

bool FriendPanel::AllFriendsChecked() const {
    // A friend whose row is missing counts as unticked. With no friends the result is true, as
    // all_of is for an empty range.
    return std::ranges::all_of(friends, [&](const FriendEntry& entry) {
        const FriendSelectionWidget* row = friendSelectionPanel.GetWidgetById(entry.ID);
        return row && row->IsChecked();
    });
}

void FriendPanel::UpdateCheckAllButton() {
    checkAllButtonCheckbox->GotoAndStopByLabel(AllFriendsChecked() ? "Checked" : "Unchecked");
}

void FriendPanel::OnSelectFriend(FriendSelectionWidget& row) {
    // Clicks are ignored during closing, and so are rows whose id is not among the friends.
    if (closing || std::ranges::none_of(friends, [&](const FriendEntry& entry) { return entry.ID == row.ID; })) {
        return;
    }
    StartSoundEvent("onFriendClicked");
    row.SetChecked(!row.IsChecked());
    UpdateCheckAllButton();
}

void FriendPanel::OnClickedCheckAll() {
    if (closing) {
        return;
    }
    StartSoundEvent("onFriendClicked");
    // One unticked row is enough to make the press tick them all; only when nothing needed ticking
    // does it clear them. With two of three ticked, the first press ticks the third and the next
    // unticks all three.
    bool ticked = false;
    for (const Ref<FriendSelectionWidget>& row : friendSelectionPanel.friendSelectionWidgets) {
        if (row && !row->IsChecked()) {
            row->SetChecked(true);
            ticked = true;
        }
    }
    if (!ticked) {
        for (const Ref<FriendSelectionWidget>& row : friendSelectionPanel.friendSelectionWidgets) {
            if (row) {
                row->SetChecked(false);
            }
        }
    }
    UpdateCheckAllButton();
}

// Only starts the animation. The transition back is asked for by OnCloseAnimComplete, which the
// animation's event calls.
void FriendPanel::Close() {
    closing = true;
    top->GotoAndPlayByLabel("AnimOut");
}

void FriendPanel::OnClickedDismiss() {
    if (!closing) {
        Close();
    }
}

// Serves both continue buttons. Without ticked rows no recipient is added, and
// OnCompleteRecipientList returns without sending a request.
void FriendPanel::OnClickedContinue() {
    if (closing) {
        return;
    }
    // Closing first sets the flag that stops a second click from sending again. The rows remain
    // until the next OnLoad, so their ticks can still be read below.
    Close();
    for (const Ref<FriendSelectionWidget>& row : friendSelectionPanel.friendSelectionWidgets) {
        if (row && row->IsChecked()) {
            AddRecipient(row->ID);
        }
    }
    OnCompleteRecipientList(AllFriendsChecked());
}

void FriendPanel::OnClickedInviteFriendsButton() {
    if (closing) {
        return;
    }
    Close();
    OnClickedInviteFriends();
}

void FriendPanel::OnCloseAnimComplete() {
    UIManager::TriggerTransition("Back");
}

}  // namespace tsr
