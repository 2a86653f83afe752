/*
 * Shows one pending message at a time, taken from the current mission, the player message queue or
 * the server messages, and tells its source once the popup is released. MessagePopup::OnLoad first
 * resets the pooled view, then runs UIMessagePopup::OnLoad, which picks the message and calls back
 * into the view for text, layout and image. The message type kept from that choice decides who is
 * told on release. All ways of closing meet in FireDone, which triggers the transition once per
 * opening. A separate maintenance window keeps its text in step with the last known maintenance
 * status.
 */
#include "screens/menus/message_popup.h"

#include <optional>

#include "app/common/kelm_constants.h"
#include "app/settings/application_settings.h"
#include "app/ui/async_player_message_manager.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/link_opener.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/mission_records.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/game_state_data.h"
#include "services/connectivity_check.h"
#include "triggers/help_popup_manager.h"

namespace tsr {

TSR_TYPE(UIMessagePopup, Window) {}

TSR_TYPE(MessagePopup, UIMessagePopup) {
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_FIELD(layoutTop);
    TSR_FIELD(title);
    TSR_FIELD(subTitle);
    TSR_FIELD(body);
    TSR_FIELD(textFadeBody);
    TSR_FIELD(textFadeBodyUpper);
    TSR_FIELD(textFadeBodyLower);
    TSR_FIELD(txtBody_Subtitle);
    TSR_FIELD(txtChapterBody);
    TSR_FIELD(txtChapterBody_Subtitile);
    TSR_FIELD(txtImageLabel);
    TSR_FIELD(btnDone);
    TSR_FIELD(btnChapter);
    TSR_FIELD(chapterImageDisplay);
    TSR_FIELD(dynamicImageParent);
    TSR_FIELD(bmpDynamicImage);
    TSR_FIELD(layoutTopBody);
    TSR_FIELD(layoutTopBodyRight);
    TSR_METHOD(OnDoneClicked);
}

TSR_TYPE(UIMaintenanceActive, Window) {
    TSR_FIELD(textBody).Optional();
}

namespace {

using MessageType = UIMessagePopup::UIMessagePopupMessageType;

constexpr char kDone[] = "Done";
constexpr float kClipCompleteAt = 0.9f;

void PlayMessageSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst().Get()) {
        audio->PlayUISound(type);
    }
}

bool IsLiveBuild() {
    return KelmConstants::GetBuildType() == BuildType::Live;
}

bool IsEmpty(std::string_view text) {
    return text.empty();
}

}  // namespace

void UIMessagePopup::OnLoad() {
    Window::OnLoad();
    MessagePopup& view = View();
    // The popup is pooled, so what the last showing left must go before a new message is chosen.
    // If none is found, the type stays Invalid and the release reports nothing.
    displayedServerMessage = ServerMessage();
    messageType = MessageType::Invalid;
    GameStateData* state = GameStateData::GetInstance();
    if (state) {
        // Stays set for as long as the popup is open; OnReleasedToPool clears it.
        state->UIMessagePopupDisplayingMessage = true;
    }

    ServerMessage message;
    bool dynamic = false;
    AsyncPlayerMessageManager* players = AsyncPlayerMessageManager::GetInstance();
    EventsManager* events = EventsManager::GetInstance();
    // The sources are tried in order and one opening shows one message. While the mission
    // condition holds, the two queues are not looked at, even if the mission has no start message.
    if (UIManager::GetCondition(sMissionStartMessageCondition)) {
        const MissionManager* missions = MissionManager::GetInstance();
        const Mission* mission = state && missions && !state->gameBoardMission.empty()
                                     ? missions->GetMission(state->gameBoardMission)
                                     : nullptr;
        if (mission && mission->GetStartMissionMessage()) {
            const StartMessagePopupData& start = *mission->GetStartMissionMessage();
            message.title = LocalizationManager::Localize(start.title);
            message.subtitle = LocalizationManager::Localize(start.subtitle);
            message.message = LocalizationManager::Localize(start.message);
            message.imageText = LocalizationManager::Localize(start.imageText);
            // Start messages number their layouts two below the server's, so a start layout of 1
            // becomes server layout 3.
            message.layout = static_cast<ServerMessageLayoutType>(static_cast<int>(start.layout) + 2);
            message.imagePath = std::string(start.imagePath.ToString());
            messageType = MessageType::Mission;
        }
    } else if (players && players->HasMessages()) {
        // The message is only read here; it is popped when the popup is released.
        const PlayerMessage next = players->GetNextMessage();
        message.title = next.title;
        message.subtitle = next.subtitle;
        message.message = next.message;
        message.layout = ServerMessageLayoutType::TextOnly;
        messageType = MessageType::Player;
    } else if (events && events->HasServerMessagesToDisplay()) {
        if (const std::shared_ptr<ServerMessage> next = events->GetNextServerMessage()) {
            message = *next;
            // Copied before the dynamic image handling, which may change the layout of message, so
            // that the events manager later gets back the message as it handed it out.
            displayedServerMessage = message;
            dynamic = view.HandlePossibleDynamicMessage(message);
            messageType = MessageType::Server;
        }
    }

    view.SetText(message.title, message.subtitle, message.message, message.imageText);
    int layout = static_cast<int>(message.layout);
    // These two layouts have a variant without a subtitle two frames further on, so frame n
    // becomes n + 2. A dynamic message has become ImageFullText by now and is not shifted.
    if (IsEmpty(message.subtitle) && (message.layout == ServerMessageLayoutType::TextOnly ||
                                      message.layout == ServerMessageLayoutType::ChapterImage)) {
        layout += 2;
    }
    // On a live build, a layout or image label that the clips lack closes the popup; on other
    // builds it stays open on frame 1.
    view.SetLayout(layout, IsLiveBuild());
    // A dynamic message has already set its picture, and looking its path up as a frame label
    // would replace that.
    if (!dynamic && !message.imagePath.empty()) {
        view.SetImageByFrameLabel(message.imagePath, IsLiveBuild());
    }
}

void UIMessagePopup::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // The source is told at release, not at opening, so a message stays pending for as long as it
    // is on screen.
    switch (messageType) {
        case MessageType::Player:
            if (AsyncPlayerMessageManager* players = AsyncPlayerMessageManager::GetInstance()) {
                players->PopMessage();
            }
            break;
        case MessageType::Server:
            if (EventsManager* events = EventsManager::GetInstance()) {
                events->SetServerMessageDisplayed(displayedServerMessage);
            }
            break;
        case MessageType::Mission:
            if (HelpPopupManager* help = HelpPopupManager::GetInstance()) {
                help->NotifyHelpPopupClosed(false);
            }
            break;
        case MessageType::Invalid: break;
    }
    // With the type back at Invalid, another release without a load in between reports nothing
    // twice.
    messageType = MessageType::Invalid;
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UIMessagePopupDisplayingMessage.reset();
    }
}

void MessagePopup::OnCreate() {
    UIMessagePopup::OnCreate();
    btnDone->AddListener(Action(this, &MessagePopup::OnDoneClicked));
    btnChapter->Object().SetActive(false);
    for (engine::Label* text : {layoutTopBody.Get(), layoutTopBodyRight.Get()}) {
        text->Object().GetOrAddComponent<LinkOpener>();
    }
}

// Each time it opens: the pooled popup's animator forgets its callbacks when it closes.
void MessagePopup::AddClipEvents() {
    const SimpleAnimator::EventCallback entered{this, &MessagePopup::AnimInComplete};
    const SimpleAnimator::EventCallback left{this, &MessagePopup::AnimOutComplete};
    // Removing first keeps a callback that is still registered from being added a second time and
    // firing twice.
    top->RemoveEventListener("AnimIn", entered);
    top->RemoveEventListener("AnimOut", left);
    top->AddAnimationEvent("AnimIn", entered, kClipCompleteAt);
    top->AddAnimationEvent("AnimOut", left, kClipCompleteAt);
}

void MessagePopup::OnLoad() {
    // Must be reset before UIMessagePopup::OnLoad, which can already fire Done through an invalid
    // layout or image; a flag left from the last showing would swallow that.
    doneFired = false;
    AddClipEvents();
    PlayMessageSound(UIAudioData::SpecialType::Open);
    textFadeBodyUpper->SetActive(false);
    textFadeBodyLower->SetActive(false);
    btnChapter->Object().SetActive(false);
    // Shown again because SetImageBySymbol hides it when there is no symbol. This too has to
    // precede the base OnLoad, which may hide it for the new message.
    dynamicImageParent->SetActive(true);
    UIMessagePopup::OnLoad();
}

void MessagePopup::OnBindingDown(std::string_view bindingName) {
    UIMessagePopup::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kAction || bindingName == KelmConstants::InputBinding::kCancel) {
        PlayMessageSound(UIAudioData::SpecialType::Back);
        DoneClicked();
    }
}

void MessagePopup::SetText(std::string_view titleText, std::string_view subtitleText, std::string_view bodyText,
                           std::string_view imageText) {
    title->SetText(titleText);
    subTitle->SetText(subtitleText);
    // Every body label gets the same text, since the layout is chosen only after this call and any
    // of them may be the one in view.
    for (engine::Label* label :
         {body.Get(), txtBody_Subtitle.Get(), txtChapterBody.Get(), txtChapterBody_Subtitile.Get()}) {
        label->SetText(bodyText);
    }
    txtImageLabel->SetText(imageText);
}

void MessagePopup::SetLayout(int layout, bool bTriggerDoneIfInvalidFrame) {
    // A number outside 1 to kcLayouts leaves the frame as it is and does not close the popup; only
    // a frame in range that the clip fails to reach does.
    if (layout < 1 || layout > kcLayouts) {
        return;
    }
    if (!layoutTop->GotoAndStop(layout, 0)) {
        layoutTop->GotoAndStop(1, 0);
        if (bTriggerDoneIfInvalidFrame) {
            FireDone();
        }
    }
}

void MessagePopup::SetImageByFrameLabel(std::string_view label, bool closeIfInvalid) {
    if (!chapterImageDisplay->GotoAndStopByLabel(label, 0)) {
        chapterImageDisplay->GotoAndStop(1, 0);
        if (closeIfInvalid) {
            FireDone();
        }
    }
}

void MessagePopup::SetImageBySymbol(std::string_view frameLabel, std::string_view symbol, bool closeIfInvalid) {
    chapterImageDisplay->GotoAndStopByLabel(frameLabel, 0);
    // The texture may arrive later, so the bitmap is handed over to wait for it under this symbol.
    // Without a symbol there is nothing to wait for and the picture's parent is hidden.
    if (!symbol.empty()) {
        UIManager::WaitForTexture(symbol, bmpDynamicImage.Get());
        return;
    }
    dynamicImageParent->SetActive(false);
    if (closeIfInvalid) {
        FireDone();
    }
}

// Returns true when the image path is a key with a picture of its own. It then also changes the
// caller's layout, so it has to run before the layout is set; on false the message is untouched
// and its path is used as a frame label.
bool MessagePopup::HandlePossibleDynamicMessage(ServerMessage& message) {
    if (message.imagePath.empty()) {
        return false;
    }
    const SpriteReference& picture = MOTDSettings::GetImagePathByKey(message.imagePath);
    if (AssetReferenceLoader::IsNull(picture)) {
        return false;
    }
    message.layout = ServerMessageLayoutType::ImageFullText;
    // The picture is registered under the image path first, as the next call waits for a texture
    // by that same key.
    UIManager::UpdateTextureReplacement(message.imagePath, picture);
    SetImageBySymbol(sDynamicImageFrameLabel, message.imagePath, IsLiveBuild());
    return true;
}

// Leaves at once instead of waiting for the clip. When "AnimOut" later reaches its event,
// AnimOutComplete runs again and FireDone ignores it.
void MessagePopup::DoneClicked() {
    top->GotoAndPlayByLabel("AnimOut", 1);
    AnimOutComplete();
}

void MessagePopup::AnimOutComplete() {
    FireDone();
}

// "Done" leaves the popup once: the close button fires it at once and the end of "AnimOut" would again, which would
// reach whatever stands below.
void MessagePopup::FireDone() {
    if (doneFired) {
        return;
    }
    // Set before the transition, so that a call arriving while the transition runs is ignored as
    // well.
    doneFired = true;
    UIManager::TriggerTransition(kDone);
}

void UIMaintenanceActive::OnEnable() {
    Window::OnEnable();
    CheckNetworkConnectivity::LastMaintenanceStatus.AddListener(
        {this, &UIMaintenanceActive::OnMaintenanceStatusUpdated}, true);
}

void UIMaintenanceActive::OnDisable() {
    // Names the same object and method as OnEnable did, which is how the listener is matched; a
    // disabled window then gets no more updates.
    CheckNetworkConnectivity::LastMaintenanceStatus.RemoveListener(
        {this, &UIMaintenanceActive::OnMaintenanceStatusUpdated});
    Window::OnDisable();
}

void UIMaintenanceActive::OnMaintenanceStatusUpdated(const std::optional<KelmMaintenanceStatus>& status) {
    // Without a status the last text stays, and the label itself is optional.
    if (status && textBody) {
        textBody->SetText(status->LocalizeMessage());
    }
}

}  // namespace tsr
