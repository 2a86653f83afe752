/*
 * Lets the player settle which of two saves to keep, first showing the server's and then, after a
 * confirmation, the device's that would be lost. When the popup loads, names, levels, comic counts
 * and covers are copied from the shared game state and the player data loader into its own
 * members, and a redraw puts one side of them on the same set of widgets. Buttons and bindings
 * just set flags and start the closing clip; the event on that clip then turns to the second step,
 * loads the server's save or cancels. Because the data is copied up front, the second step can be
 * drawn after the server's record has been dropped from the shared state.
 */
#include "screens/menus/dialogs/auth_choose_player_popup.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/common/kelm_constants.h"
#include "app/ui/dialogs/auth_connect.h"
#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/progression/player_xp_config.h"
#include "content/records/auth_types.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/player_xp_state.h"
#include "heroes/progress/remote_player_data.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/rewards/player_xp_widget_mc.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

// The two clip names listed for top are the labels that the buttons play and that OnEnable hangs
// its events on, so a renamed clip has to change in all these places.
TSR_TYPE(AuthChoosePlayerPopup, Window) {
    TSR_FIELD(title);
    TSR_FIELD(desc);
    TSR_FIELD(playerName);
    TSR_FIELD(allianceName);
    TSR_FIELD(plusNMore);
    TSR_FIELD(XPWidget);
    TSR_FIELD(comicWidgets);
    TSR_FIELD(covers03);
    TSR_FIELD(btnConfirm);
    TSR_FIELD(btnConfirmLabel);
    TSR_FIELD(btnCancel);
    TSR_FIELD(btnCancelLabel);
    TSR_FIELD(btnClose);
    TSR_FIELD(top).Clips("AnimIn AnimOut");
}

TSR_TYPE(UIAuthConnectConfirmLoad, AuthChoosePlayerPopup) {}

namespace {

constexpr float kAnimEventAt = 0.9f;
// The state of the reload that follows taking another account's save.
constexpr char kAwakePlayerDataLoad[] = "AwakePlayerDataLoad";

// Without an audio manager the popup stays silent and carries on.
void PlaySound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

// Returns a localization token, not the text. An account kind with no title here, such as Apple,
// gives an empty token, and UpdateForChooseState then leaves the title label as it was.
std::string ChooseTitle(std::string_view authMethod) {
    if (authMethod == AuthChoosePlayerPopup::authMethodFacebook) {
        return "UI_AuthChoosePlayer_Choose_TitleFacebook";
    }
    if (authMethod == AuthChoosePlayerPopup::authMethodGoogle) {
        return "UI_AuthChoosePlayer_Choose_TitleGoogle";
    }
    if (authMethod == AuthChoosePlayerPopup::authMethodEmail) {
        return "UI_AuthChoosePlayer_Choose_TitleEmail";
    }
    // No sign-in: the server offers its copy while the game loads.
    if (authMethod.empty()) {
        return "UI_AuthChoosePlayer_Choose_TitleServer";
    }
    return {};
}

// The name by which the titles know the kind of account being linked.
std::string LinkTypeName(std::optional<AuthConnectType> type) {
    // A missing type is treated as None. It and Apple take the default branch and come out under
    // the enum's own name, whereas Google has to be mapped by hand because the titles know it as
    // "GoogleSignIn".
    switch (type.value_or(AuthConnectType::None)) {
        case AuthConnectType::Facebook: return AuthChoosePlayerPopup::authMethodFacebook;
        case AuthConnectType::Google: return AuthChoosePlayerPopup::authMethodGoogle;
        case AuthConnectType::Email: return AuthChoosePlayerPopup::authMethodEmail;
        default: return std::string(EnumName(type.value_or(AuthConnectType::None)));
    }
}

}  // namespace

void AuthChoosePlayerPopup::OnCreate() {
    Window::OnCreate();
    // Both rosters start with three empty slots, so the first drawing, which comes before any
    // cover has been set, finds null entries and hides the widgets.
    remoteComicRosterContentInfos.assign(maxNumComicWidgets, nullptr);
    localComicRosterContentInfos.assign(maxNumComicWidgets, nullptr);
    btnConfirm->AddListener(Action(this, &AuthChoosePlayerPopup::OnConfirmClicked));
    btnCancel->AddListener(Action(this, &AuthChoosePlayerPopup::OnCancelClicked));
    // Closing the popup counts as cancelling: it goes through the same handler and so ends in
    // OnCancel as well.
    btnClose->AddListener(Action(this, &AuthChoosePlayerPopup::OnCancelClicked));
    playerName->SetRichText(false);
    allianceName->SetRichText(false);
}

// Not at creation: the animator forgets its callbacks each time that a pooled popup closes.
void AuthChoosePlayerPopup::OnEnable() {
    const SimpleAnimator::EventCallback in{this, &AuthChoosePlayerPopup::AnimInComplete};
    const SimpleAnimator::EventCallback out{this, &AuthChoosePlayerPopup::AnimOutComplete};
    // Removing before adding keeps one registration however often the popup is enabled. With two,
    // a single confirmation in the first step would run AnimOutComplete twice: the first run
    // enters the replace step, and the second finds inReplaceState set but loadRemoteSave clear,
    // and cancels.
    top->RemoveEventListener("AnimIn", in);
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimIn", in, kAnimEventAt);
    top->AddAnimationEvent("AnimOut", out, kAnimEventAt);
}

// Stores the values without drawing them; Refresh has to follow for the labels to change. The
// counts are held as floats and cast back to int when the covers are drawn.
void AuthChoosePlayerPopup::SetInfo(std::string_view sAuthMethod, std::string_view sLocalName,
                                    std::string_view sLocalAllianceName, int iLocalNumComics,
                                    std::string_view sRemoteName, std::string_view sRemoteAllianceName,
                                    int iRemoteNumComics) {
    m_sAuthMethod = sAuthMethod;
    localPlayerName = sLocalName;
    localAllianceName = sLocalAllianceName;
    localNumComics = static_cast<float>(iLocalNumComics);
    remotePlayerName = sRemoteName;
    remoteAllianceName = sRemoteAllianceName;
    remoteNumComics = static_cast<float>(iRemoteNumComics);
}

void AuthChoosePlayerPopup::OnLoad() {
    Window::OnLoad();
    // A pooled popup still holds the flags of its last showing. Left set, inReplaceState would
    // make the first confirmation load the server's save without the second question, and
    // cancelled would turn it into a refusal.
    inReplaceState = loadRemoteSave = cancelled = false;
    // Draws whatever the members hold at this moment. A subclass that fills them after calling
    // this method must call Refresh, as UIAuthConnectConfirmLoad does.
    UpdateForChooseState();
    PlaySound(UIAudioData::SpecialType::Open);
}

void AuthChoosePlayerPopup::Refresh() {
    // Picks the drawing by the current step, so data that arrives late can be shown without moving
    // the player back or forward.
    inReplaceState ? UpdateForReplaceState() : UpdateForChooseState();
}

void AuthChoosePlayerPopup::UpdateForChooseState() {
    if (const std::string token = ChooseTitle(m_sAuthMethod); !token.empty()) {
        title->SetText(LocalizationManager::Localize(token));
    }
    desc->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Choose_Body"));
    btnConfirmLabel->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Choose_ButtonYes"));
    btnCancelLabel->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Choose_ButtonCancel"));
    // The first step shows the remote side throughout: name, level and covers must come from the
    // same save, or the player would judge a mixture of the two.
    ShowPlayer(remotePlayerName, remoteAllianceName, remotePlayerLevel, remoteXPTowardNextLevel,
               remoteRequiredXPForNextLevel, remoteAtMaxLevel);
    // The count is that of the whole roster, which may be larger than the number of covers held;
    // UpdateComics needs it for the "more" label.
    UpdateComics(static_cast<int>(remoteNumComics), remoteComicRosterContentInfos);
}

void AuthChoosePlayerPopup::UpdateForReplaceState() {
    title->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Replace_Title"));
    // The question names the save that will be taken, so it uses the remote name even though the
    // rest of this step shows the local player. Without a name, a separate text with no
    // placeholder is used.
    desc->SetText(remotePlayerName.empty()
                      ? LocalizationManager::Localize("UI_AuthChoosePlayer_Replace_Body_No_Name")
                      : LocalizationManager::LocalizeAndReplace("UI_AuthChoosePlayer_Replace_Body", "${PLAYER_NAME}",
                                                                remotePlayerName));
    btnConfirmLabel->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Replace_ButtonReplace"));
    btnCancelLabel->SetText(LocalizationManager::Localize("UI_AuthChoosePlayer_Replace_ButtonCancel"));
    // From here on the local side is shown, since that is the save a confirmation in this step
    // gives up.
    ShowPlayer(localPlayerName, localAllianceName, localPlayerLevel, localXPTowardNextLevel,
               localRequiredXPForNextLevel, localAtMaxLevel);
    UpdateComics(static_cast<int>(localNumComics), localComicRosterContentInfos);
}

// A name from a server is shown as it is, never as markup.
void AuthChoosePlayerPopup::ShowPlayer(std::string_view name, std::string_view alliance, std::string_view level,
                                       int xpToward, int xpRequired, bool atMaxLevel) {
    XPWidget->Init(level, "", xpToward, xpRequired, false, false, atMaxLevel, false);
    // A missing name is replaced by a localized placeholder first, and then passes through the
    // same format as a real one, so both look alike. An empty alliance gets no such text and
    // leaves its label blank.
    const std::string shown =
        name.empty() ? LocalizationManager::Localize("UI_AuthChoosePlayer_PlayerNameNotChosen") : std::string(name);
    playerName->SetText(
        LocalizationManager::LocalizeAndReplace("UI_AuthChoosePlayer_PlayerNameFormat", "${PLAYER_NAME}", shown));
    allianceName->SetText(alliance);
}

// The level arrives as text already formatted for the player's language, while the XP values stay
// numbers for the widget. As with SetInfo, nothing is drawn here.
void AuthChoosePlayerPopup::SetLocalPlayerLevelData(std::string_view sPlayerLevel, int iXPTowardNextLevel,
                                                    int iRequiredXPForNextLevel, bool bAtMaxLevel) {
    localPlayerLevel = sPlayerLevel;
    localXPTowardNextLevel = iXPTowardNextLevel;
    localRequiredXPForNextLevel = iRequiredXPForNextLevel;
    localAtMaxLevel = bAtMaxLevel;
}

void AuthChoosePlayerPopup::SetRemotePlayerLevelData(std::string_view sPlayerLevel, int iXPTowardNextLevel,
                                                     int iRequiredXPForNextLevel, bool bAtMaxLevel) {
    remotePlayerLevel = sPlayerLevel;
    remoteXPTowardNextLevel = iXPTowardNextLevel;
    remoteRequiredXPForNextLevel = iRequiredXPForNextLevel;
    remoteAtMaxLevel = bAtMaxLevel;
}

void AuthChoosePlayerPopup::SetNextComicInfoParameters(bool bRemote, int nIndex) {
    // The check comes before either member is written, so a bad index throws and leaves the
    // previous side and slot in force.
    if (nIndex < 0 || nIndex >= maxNumComicWidgets) {
        throw std::out_of_range(fmt::format("WARNING - Unexpected index in SetNextComicInfoParameters: {}", nIndex));
    }
    // Side and slot stay selected until the next call. Two SetComicInfo calls in a row without a
    // new selection would write to the same slot, the second replacing the first.
    nextComicInfoRemote = bRemote;
    nextComicInfoIndex = nIndex;
}

// Returns a reference into one of the two roster vectors, so that the caller can assign the slot
// in place. The reference must not be kept across a change of that vector's size.
PlayerChoiceComicInfo& AuthChoosePlayerPopup::GetNextComicInfo() {
    std::vector<PlayerChoiceComicInfo>& infos =
        nextComicInfoRemote ? remoteComicRosterContentInfos : localComicRosterContentInfos;
    // Growing the vector to three entries makes the lookup below valid for the indexes that
    // SetNextComicInfoParameters accepts; new entries are null, meaning no cover.
    if (infos.size() < maxNumComicWidgets) {
        infos.resize(maxNumComicWidgets);
    }
    return infos.at(nextComicInfoIndex);
}

void AuthChoosePlayerPopup::SetComicInfo(const ComicWidgetSmallConfig& config) {
    // The configuration is copied into shared ownership, so callers may pass a temporary, as both
    // roster methods do, and the cover outlives it for the second step.
    auto info = std::make_shared<ComicCoverWidget::Configuration>(std::make_shared<ComicWidgetSmallConfig>(config));
    info->showEarnedUI = true;
    info->showAbilityNumber = true;
    GetNextComicInfo() = std::move(info);
}

// Example: with count 5 and three covers, all three widgets are shown, the "more" label is given 2
// and the frame is "covers4". With count 2, the third widget is hidden and the frame is "covers2".
void AuthChoosePlayerPopup::UpdateComics(int count, const std::vector<PlayerChoiceComicInfo>& infos) {
    // Runs over the widgets rather than the covers, so that one left on by the other step is
    // switched off when this side has nothing for it.
    for (int i = 0; i < maxNumComicWidgets; ++i) {
        const Ref<ComicCoverWidget>& widget = comicWidgets[i];
        const PlayerChoiceComicInfo info = i < static_cast<int>(infos.size()) ? infos[i] : nullptr;
        const bool shown = i < count && info;
        widget->Object().SetActive(shown);
        if (shown) {
            widget->Configure(info);
        }
    }
    plusNMore->SetText(LocalizationManager::LocalizeAndReplaceNumber("UI_AuthChoosePlayer_PlusNCharacters",
                                                                     "${NUM_CHARACTERS}", count - maxNumComicWidgets));
    // The clamp limits the labels to "covers0" through "covers4", the last standing for four or
    // more comics.
    covers03->GotoAndStopByLabel(fmt::format("covers{}", std::clamp(count, 0, 4)));
}

void AuthChoosePlayerPopup::OnConfirmClicked() {
    // In the first step a confirmation sets no flag: AnimOutComplete reads that as "go on to the
    // replace question". The flag is raised in the second step alone, so taking the server's save
    // needs two confirmations.
    if (inReplaceState) {
        loadRemoteSave = true;
    }
    top->GotoAndPlayByLabel("AnimOut");
}

void AuthChoosePlayerPopup::OnCancelClicked() {
    // Cancelling wins over a confirmation made while the closing clip is still running. The
    // reverse does not hold: a later confirmation leaves cancelled set, and AnimOutComplete tests
    // that first.
    loadRemoteSave = false;
    cancelled = true;
    top->GotoAndPlayByLabel("AnimOut");
}

void AuthChoosePlayerPopup::OnBindingDown(std::string_view bindingName) {
    Window::OnBindingDown(bindingName);
    if (bindingName == InputBinding::kCancel) {
        // The click handler makes no sound itself, so the binding plays the back sound here.
        PlaySound(UIAudioData::SpecialType::Back);
        OnCancelClicked();
    } else if (bindingName == InputBinding::kAction) {
        OnConfirmClicked();
    }
}

// Decides what the closing clip meant. Confirming twice goes first through the first branch, which
// swaps in the local save and plays the popup in again, then through the second, which loads. A
// cancellation in either step falls to the last branch.
void AuthChoosePlayerPopup::AnimOutComplete() {
    if (!cancelled && !inReplaceState) {
        inReplaceState = true;
        UpdateForReplaceState();
        top->GotoAndPlayByLabel("AnimIn");
    } else if (!cancelled && loadRemoteSave) {
        OnLoadRemoteSave();
    } else {
        OnCancel();
    }
}

void UIAuthConnectConfirmLoad::OnLoad() {
    // The base runs first because it resets the step and the flags. It also draws the old values,
    // which the Refresh further down replaces.
    AuthChoosePlayerPopup::OnLoad();
    // The popup is now up to take the player's answer, so the condition asking for that input is
    // lowered whether or not there is data to show.
    UIManager::SetCondition(UICondition::kAuthNeedsPlayerInput, false);
    GameStateData* state = GameStateData::Inst();
    PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    // While loading, the device's save in question is not the one in use yet.
    const PlayerData* local =
        loader ? (loader->GetLocalCopyInQuestion() ? loader->GetLocalCopyInQuestion() : loader->GetPlayerData())
               : nullptr;
    // A non-null local save implies a loader, which is why the loader is used below without
    // another test. If any of the three is missing, the popup keeps what the base drew.
    if (state && local && state->authRemotePlayerData) {
        const RemotePlayerData& remote = *state->authRemotePlayerData;
        const GameClient* client = GameClient::GetInstance();
        const std::string alliance = client ? client->GetCurrentAllianceName().value_or("") : "";
        // A save from the server while loading comes from no sign-in.
        const std::string authMethod = loader->GetLocalCopyInQuestion() ? "" : LinkTypeName(state->authConnectType);
        std::vector<int64_t> comicIds;
        if (const ComicManager* comics = ComicManager::GetInstance()) {
            comics->GetDisplayableComicInstanceIds(comicIds);
        }
        // Sorting has to come before the roster is sent, because SendLocalRosterToAS takes covers
        // from the front of this list. The sort is stable, so comics that compare equal keep the
        // order in which they were listed.
        StableSortWith(comicIds, &ComicIIDComparatorByLevelWithTieBreaks::Compare);
        // Both counts cover the complete lists, not just the comics that get a cover.
        SetInfo(authMethod, local->GetName(), alliance, static_cast<int>(comicIds.size()), remote.name,
                remote.allianceName, static_cast<int>(remote.roster.size()));
        SendLocalPlayerLevelToAS(*local);
        SendLocalRosterToAS(comicIds);
        SendRemotePlayerLevelToAS(remote.playerLevel, remote.playerXPTotal);
        SendRemoteRosterToAS(remote);
        Refresh();
    }
    if (state) {
        // The offer is used up by one showing. This must stay after the block above, where remote
        // refers to the object being released, and it also runs when the block was skipped, so
        // that an old offer is not shown later.
        state->authRemotePlayerData.reset();
    }
}

namespace {

// The level's text, the XP toward the next and the XP that it needs; none needed at the last level.
struct LevelValues {
    std::string text;
    int required = 0;
    bool atMax = false;
};

LevelValues LevelValuesOf(int level) {
    LevelValues values{.text = LocalizationManager::FormatNumber(level)};
    // The lookup's failure is read as "there is no next level".
    values.atMax = !PlayerXPConfigManager::GetXPToLevelFrom(level, values.required);
    if (values.atMax) {
        // Clears whatever the failed lookup left in the output, so that atMax goes with a
        // requirement of zero.
        values.required = 0;
    }
    return values;
}

}  // namespace

void UIAuthConnectConfirmLoad::SendLocalPlayerLevelToAS(const PlayerData& player) {
    // The local XP toward the next level is read from the player's own state. The remote record
    // carries just a level and a total, so SendRemotePlayerLevelToAS has to work the same figure
    // out from those two.
    const PlayerXPState& xp = player.GetPlayerXPState();
    const LevelValues values = LevelValuesOf(xp.playerLevel);
    SetLocalPlayerLevelData(values.text, xp.GetXPTowardNextLevel(), values.required, values.atMax);
}

void UIAuthConnectConfirmLoad::SendRemotePlayerLevelToAS(int iPlayerLevel, int iPlayerXPTotal) {
    const LevelValues values = LevelValuesOf(iPlayerLevel);
    SetRemotePlayerLevelData(values.text, PlayerXPConfigManager::GetXPTowardNextLevel(iPlayerXPTotal, iPlayerLevel),
                             values.required, values.atMax);
}

void UIAuthConnectConfirmLoad::SendLocalRosterToAS(const std::vector<int64_t>& sortedComicIds) {
    const ComicManager* comics = ComicManager::GetInstance();
    // Counts filled slots, not ids looked at, so a skipped comic leaves no gap: if the first id is
    // no longer found, the second one's cover goes into slot 0.
    int placed = 0;
    for (const int64_t id : sortedComicIds) {
        // Stopping at three also keeps the slot in range, since SetNextComicInfoParameters throws
        // for index 3.
        if (placed >= kMaxComicsToDisplay) {
            break;
        }
        const std::shared_ptr<Comic> comic = comics ? comics->GetComic(id) : nullptr;
        // The test for a character comic is what makes the cast to ComicCharacter below valid.
        if (!comic || !comic->GetBaseData() || !comic->IsCharacterComic()) {
            continue;
        }
        SetNextComicInfoParameters(false, placed++);
        const auto& hero = static_cast<const ComicCharacter&>(*comic);
        const std::shared_ptr<CharacterProgressData> progress = hero.GetCharacterProgressData();
        if (progress && progress->IsValid()) {
            SetComicInfo(
                ComicWidgetSmallConfig(*progress, progress->BaseCharacterData()->GetCharacterRecruitmentGroup()));
        } else {
            // A character without valid progress still gets a cover, built from the comic's base
            // data alone.
            SetComicInfo(ComicWidgetSmallConfig(comic->GetBaseData(), "", ComicWidgetSmallConfig::kNoAmountOverride));
        }
    }
}

void UIAuthConnectConfirmLoad::SendRemoteRosterToAS(const RemotePlayerData& remote) {
    int placed = 0;
    for (const RemoteRosterData& entry : remote.roster) {
        if (placed >= kMaxComicsToDisplay) {
            break;
        }
        // A character that this build has no awarding comic for is passed over without using up a
        // slot, which can happen because the roster comes from the server.
        if (!ComicManager::GetComicBaseDataThatAwardsCharacter(entry.characterIdentifier)) {
            continue;
        }
        SetNextComicInfoParameters(true, placed++);
        const CharacterBaseData* character = CharacterManager::GetCharacter(entry.characterIdentifier);
        // An unknown character is still shown, with an empty recruitment group.
        SetComicInfo(ComicWidgetSmallConfig(entry, character ? character->GetCharacterRecruitmentGroup() : ""));
    }
}

int ComicIIDComparatorByLevelWithTieBreaks::Compare(int64_t first, int64_t second) {
    const ComicManager* comics = ComicManager::GetInstance();
    const std::shared_ptr<Comic> a = comics ? comics->GetComic(first) : nullptr;
    const std::shared_ptr<Comic> b = comics ? comics->GetComic(second) : nullptr;
    // A comic that is not found or is no character sorts behind a character comic: it gives 1 as
    // the first argument here, and -1 as the second one below. The casts at the end rely on both
    // tests.
    if (!a || !a->IsCharacterComic()) {
        return 1;
    }
    if (!b || !b->IsCharacterComic()) {
        return -1;
    }
    return CharComicComparatorByLevelWithTieBreaks::Compare(static_cast<const ComicCharacter&>(*a),
                                                            static_cast<const ComicCharacter&>(*b));
}

void UIAuthConnectConfirmLoad::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    AuthChoosePlayerPopup::OnExitState(previous, next, bIsInNextState);
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // When the popup gives way to the reload and the save now loaded has not finished the old
    // FTUE, a soft reboot is marked as pending. Other next states leave the condition alone.
    if (next && next->GetStateIdentifier() == kAwakePlayerDataLoad && player && !player->IsOldFTUEFinished()) {
        UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
    }
}

void UIAuthConnectConfirmLoad::OnLoadRemoteSaveSelected() {
    PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    // The two origins part here. A copy offered during loading is settled by telling the loader;
    // one found by a sign-in needs a new authorization request to the server.
    if (loader && loader->GetLocalCopyInQuestion()) {
        loader->OnCloudCopyChosen(true);  // A copy that the server offered while the game loaded.
    } else {
        UIAuthConnect::SetAuthConnectStatus(AuthConnectStatus::PendingSync);
        const std::optional<AuthConnectType> type = GameStateData::Inst()->authConnectType;
        GameClient* client = GameClient::GetInstance();
        if (type && client) {
            // The two flags are the opposite of those that UIAuthConnectConfirmAuth passes for a
            // plain second sign-in.
            client->AuthorizeSignIn(*type, true, false);
        }
    }
    UIManager::TriggerTransition(UITrigger::kLoad);
}

void UIAuthConnectConfirmLoad::OnCancelSelected() {
    if (GameStateData* state = GameStateData::Inst()) {
        state->ResetEmailAuthValues();
    }
    PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    if (loader && loader->GetLocalCopyInQuestion()) {
        // Refusing a copy offered during loading involves no sign-in, so this path returns before
        // the analytics and the exclusion below.
        loader->OnCloudCopyChosen(false);
        UIManager::TriggerTransition(UITrigger::kDone);
        return;
    }
    UIAuthConnect::RecordAnalyticsFlowEnd(true, false, UIAuthConnect::GetEntryType(), false);
    UIManager::TriggerTransition(UITrigger::kDone);
    const std::optional<AuthConnectType> type = GameStateData::Inst()->authConnectType;
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (type && player) {
        // The refused method is excluded from automatic authorization, so that the player is not
        // led back to the same question by a sign-in they did not start.
        player->SetAutoAuthorizeExclusion(*type, true);
    }
}

}  // namespace tsr
