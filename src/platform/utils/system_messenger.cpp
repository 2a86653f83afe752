/*
 * Queues messages and shows them one at a time through the hooks of a subclass. The Show methods
 * only fill the queue or renew an overlay; LateUpdate takes the next message once none is active
 * and the subclass is ready. An overlay ends when its time runs out, a confirm or prompt when a
 * button is clicked, and Discard can end whichever is active.
 */
#include "platform/utils/system_messenger.h"

#include <algorithm>

#include "engine/scene/clock.h"

namespace tsr::sdk {

// A repeat of the overlay on screen sets its remaining time to the new value, so 0.5 seconds left
// becomes 3 if 3 is passed. A repeat of a waiting one is dropped and the first duration stands.
void PlatformSystemMessengerBase::ShowOverlay(const std::string& text, float seconds) {
    const auto isSame = [&](const Message& other) {
        return other.type == MessageType::Overlay && other.message == text;
    };
    if (activeMessage && isSame(*activeMessage)) {
        activeMessage->duration = seconds;
    } else if (std::ranges::none_of(messages, isSame)) {
        messages.push_back({.type = MessageType::Overlay, .duration = seconds, .message = text});
    }
}

void PlatformSystemMessengerBase::ShowConfirm(const std::string& text, const std::string& button, Action callback) {
    messages.push_back({.type = MessageType::Confirm,
                        .message = text,
                        .btnPrimaryText = button,
                        .btnPrimaryCallback = std::move(callback)});
}

void PlatformSystemMessengerBase::ShowPrompt(const std::string& text, const std::string& positive,
                                             const std::string& negative, Delegate<void(bool)> callback) {
    messages.push_back({.type = MessageType::Prompt,
                        .message = text,
                        .btnPrimaryText = positive,
                        .btnSecondaryText = negative,
                        .btnPrimaryCallback = [callback] { callback(true); },
                        .btnSecondaryCallback = [callback] { callback(false); }});
}

// Goes through OnDiscardMessage for overlays as well; OnDiscardOverlay is kept for those whose
// time ran out.
void PlatformSystemMessengerBase::Discard(const std::string& text) {
    if (activeMessage && activeMessage->message == text) {
        const Message discarded = *std::exchange(activeMessage, std::nullopt);
        OnDiscardMessage(discarded.message);
    }
}

void PlatformSystemMessengerBase::Answer(Action Message::* callback) {
    if (activeMessage) {
        ((*activeMessage).*callback)();
        activeMessage.reset();
    }
}

void PlatformSystemMessengerBase::LateUpdate() {
    if (activeMessage && activeMessage->type == MessageType::Overlay) {
        // Tested before subtracting, so the overlay goes one frame after its time is used up: 0.03
        // at 0.016 a frame falls to 0.014, then -0.002, and ends on the third pass.
        if (activeMessage->duration > 0) {
            activeMessage->duration -= Clock::UnscaledDeltaTime();
        } else {
            OnDiscardOverlay();
            activeMessage.reset();
        }
    }
    if (!activeMessage && IsReadyToShowMessage() && !messages.empty()) {
        const Message next = std::move(messages.front());
        messages.pop_front();
        // Set before Present, so a button click that arrives while the message is being shown
        // already finds it. Present works on the local copy, which outlives a reset of
        // activeMessage.
        activeMessage = next;
        Present(next);
    }
}

void PlatformSystemMessengerBase::Present(const Message& message) {
    // The subclass gets these handlers instead of the stored callbacks, so each click passes
    // through Answer, which clears activeMessage and lets the queue go on.
    const Action primary = {this, &PlatformSystemMessengerBase::OnPrimaryButtonClick};
    switch (message.type) {
        case MessageType::Overlay: OnShowOverlay(message.message); break;
        case MessageType::Confirm: OnShowConfirm(message.message, message.btnPrimaryText, primary); break;
        case MessageType::Prompt:
            OnShowPrompt(message.message, message.btnPrimaryText, message.btnSecondaryText, primary,
                         {this, &PlatformSystemMessengerBase::OnSecondaryButtonClick});
            break;
    }
}

}  // namespace tsr::sdk
