#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/base/delegate.h"
#include "engine/scene/component.h"

namespace tsr::sdk {

// Shows the platform layer's own messages to the player.
class ISystemMessenger {
public:
    virtual ~ISystemMessenger() = default;

    // A text with no buttons that goes by itself.
    virtual void ShowOverlay(const std::string& text, float seconds) = 0;
    virtual void ShowConfirm(const std::string& text, const std::string& button, Action callback) = 0;
    virtual void ShowPrompt(const std::string& text, const std::string& positive, const std::string& negative,
                            Delegate<void(bool)> callback) = 0;
    // Affects only the message on screen.
    virtual void Discard(const std::string& text) = 0;
};

// The queue of a messenger: one message at a time, oldest first. A subclass draws them.
class PlatformSystemMessengerBase : public Component, public ISystemMessenger {
public:
    void ShowOverlay(const std::string& text, float seconds) override;
    void ShowConfirm(const std::string& text, const std::string& button, Action callback) override;
    void ShowPrompt(const std::string& text, const std::string& positive, const std::string& negative,
                    Delegate<void(bool)> callback) override;
    void Discard(const std::string& text) override;

    virtual bool IsShowingMessage() const = 0;

protected:
    virtual bool IsReadyToShowMessage() const = 0;
    virtual void OnShowOverlay(const std::string& text) = 0;
    virtual void OnDiscardOverlay() = 0;
    virtual void OnShowConfirm(const std::string& text, const std::string& ok, Action onOk) = 0;
    virtual void OnShowPrompt(const std::string& text, const std::string& yes, const std::string& no, Action onYes,
                              Action onNo) = 0;
    virtual void OnDiscardMessage(const std::string& text) = 0;

    void OnPrimaryButtonClick() { Answer(&Message::btnPrimaryCallback); }
    void OnSecondaryButtonClick() { Answer(&Message::btnSecondaryCallback); }
    void LateUpdate() override;

private:
    enum class MessageType { Overlay, Confirm, Prompt };

    struct Message {
        MessageType type;
        float duration = 0;  // What is left of an overlay's time.
        std::string message;
        std::string btnPrimaryText = {};
        std::string btnSecondaryText = {};
        Action btnPrimaryCallback = {};
        Action btnSecondaryCallback = {};
    };

    void Answer(Action Message::* callback);
    void Present(const Message& message);

    std::optional<Message> activeMessage;
    std::deque<Message> messages;
};

}  // namespace tsr::sdk
