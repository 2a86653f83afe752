#pragma once

#include <optional>
#include <string>

#include "app/common/kelm_maintenance_status.h"
#include "app/ui/generic_window.h"
#include "content/records/server_message.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class MessagePopup;
class SimpleAnimator;
class TSRButton;

// The one popup that shows a text message: a mission's start message, a message that the game queued for the player,
// or a server announcement. It opens on "MessagePopup" and closes on its own "Done".
class UIMessagePopup : public GenericWindow<MessagePopup, UIMessagePopup> {
public:
    enum class UIMessagePopupMessageType { Invalid = -1, Mission, Server, Player };

    static constexpr std::string_view sMissionStartMessageCondition = "StartMissionMessage";
    static constexpr std::string_view sDynamicImageFrameLabel = "DynamicPromoInfo";

    void OnLoad() override;
    void OnReleasedToPool() override;

    UIMessagePopupMessageType MessageType() const { return messageType; }

protected:
    ServerMessage displayedServerMessage;
    UIMessagePopupMessageType messageType = UIMessagePopupMessageType::Invalid;

private:
    TSR_REFLECTED(UIMessagePopup);
};

// The message popup's view, with its six layouts.
class MessagePopup : public UIMessagePopup {
public:
    static constexpr int kcLayouts = 6;

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetText(std::string_view titleText, std::string_view subtitleText, std::string_view bodyText,
                 std::string_view imageText);
    // A layout outside 1 to 6 leaves the popup as it is.
    void SetLayout(int layout, bool bTriggerDoneIfInvalidFrame);
    void SetImageByFrameLabel(std::string_view label, bool closeIfInvalid);
    void SetImageBySymbol(std::string_view frameLabel, std::string_view symbol, bool closeIfInvalid);
    void SetUIPlatform(int /*platform*/, bool /*controllerDriven*/) {}
    // A server message whose image is a promotional picture: it takes the full-picture layout. False otherwise.
    bool HandlePossibleDynamicMessage(ServerMessage& message);

    void OnDoneClicked() { DoneClicked(); }
    void DoneClicked();

private:
    TSR_REFLECTED(MessagePopup);

    void OnCreate() override;
    void AddClipEvents();
    void AnimInComplete() {}
    void AnimOutComplete();
    // "Done", once for each opening.
    void FireDone();

    Ref<SimpleAnimator> top;
    Ref<SimpleAnimator> layoutTop;
    Ref<engine::Label> title;
    Ref<engine::Label> subTitle;
    Ref<engine::Label> body;
    Ref<SceneObject> textFadeBody;
    Ref<SceneObject> textFadeBodyUpper;
    Ref<SceneObject> textFadeBodyLower;
    Ref<engine::Label> txtBody_Subtitle;
    Ref<engine::Label> txtChapterBody;
    Ref<engine::Label> txtChapterBody_Subtitile;
    Ref<engine::Label> txtImageLabel;
    Ref<TSRButton> btnDone;
    Ref<TSRButton> btnChapter;
    Ref<SimpleAnimator> chapterImageDisplay;
    Ref<SceneObject> dynamicImageParent;
    Ref<engine::Image> bmpDynamicImage;
    Ref<engine::Label> layoutTopBody;
    Ref<engine::Label> layoutTopBodyRight;
    bool doneFired = false;
};

// Shown while the game server is in maintenance, with the last notice that the connectivity check heard
// (`CheckNetworkConnectivity::LastMaintenanceStatus`).
class UIMaintenanceActive : public Window {
public:
    void OnMaintenanceStatusUpdated(const std::optional<KelmMaintenanceStatus>& status);

private:
    TSR_REFLECTED(UIMaintenanceActive);

    void OnEnable() override;
    void OnDisable() override;

    Ref<engine::Label> textBody;
};

}  // namespace tsr
