// The alliance screen's view: its chat, with its messages and team-up requests.

#include "screens/alliance/alliance_view.h"

#include <algorithm>
#include <limits>

#include "app/ui/input/keybind_dispatcher.h"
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

using namespace alliance_view_nodes;

// Rich text is turned off before measuring, so tags typed by a player count as ordinary
// characters. The result is at least 1, also when there is no label, and AddChatEntry caps it at
// knMaxChatEntryLines before it asks for an entry of that height.
int AllianceView::MeasureLines(std::string_view text) {
    if (!chatMeasureLabel) {
        return 1;
    }
    chatMeasureLabel->SetRichText(false);
    chatMeasureLabel->SetText(text);
    return std::max(1, chatMeasureLabel->LineCount());
}

// Pool 0 holds team-up entries and pool n the messages of n lines, so for a message `lines` must
// lie between 1 and knMaxChatEntryLines. Null comes back when there is no template or no
// container, and AddChatEntry then adds nothing.
Ref<ChatEntry> AllianceView::TakeChatEntry(bool teamUp, int lines) {
    std::vector<Ref<ChatEntry>>& pool = unusedChatEntries[teamUp ? 0 : static_cast<size_t>(lines)];
    while (!pool.empty()) {
        Ref<ChatEntry> entry = pool.back();
        pool.pop_back();
        if (entry) {
            return entry;
        }
    }
    const SceneObject* prototype = nullptr;
    if (teamUp) {
        prototype = teamUpEntryTemplate.Get();
    } else {
        // Templates are ordered by height from index 0: a message of 3 lines takes index 2, or the
        // last template when there are fewer.
        const size_t index = static_cast<size_t>(std::clamp(lines, 1, knMaxChatEntryLines)) - 1;
        if (index < chatEntryTemplates.size()) {
            prototype = chatEntryTemplates[index].Get();
        } else if (!chatEntryTemplates.empty()) {
            prototype = chatEntryTemplates.back().Get();
        }
    }
    if (!prototype || !chatContainer) {
        return nullptr;
    }
    SceneObject& made = Instantiate(*prototype, chatContainer.Get());
    return made.GetComponent<ChatEntry>();
}

void AllianceView::AddChatEntry(std::string_view name, std::string_view guid, std::string_view text, bool own,
                                bool isNew, std::string_view timeText, bool /*initial*/, bool teamUp, int donations) {
    ShowTarget(chatIntro, false);
    const int lines = std::min(MeasureLines(text), knMaxChatEntryLines);
    const Ref<ChatEntry> entry = TakeChatEntry(teamUp, lines);
    if (!entry) {
        return;
    }
    if (teamUp) {
        // A new request goes to the very front, which keeps the list as requests first and
        // messages after them, newest first within both groups.
        allianceChatEntries.insert(allianceChatEntries.begin(), entry);
    } else {
        // A message goes behind the requests and ahead of the older messages. With no message in
        // the list yet, the search gives the end, which is the same place.
        const auto firstMessage = std::find_if(allianceChatEntries.begin(), allianceChatEntries.end(),
                                               [](const Ref<ChatEntry>& e) { return e && !e->isTeamUpRequest; });
        allianceChatEntries.insert(firstMessage, entry);
        // Requests count towards MaxChatEntries but are not removed here; the loop takes messages
        // from the back, where the oldest one is.
        while (static_cast<int>(allianceChatEntries.size()) > MaxChatEntries &&
               !allianceChatEntries.back()->isTeamUpRequest) {
            const Ref<ChatEntry> oldest = allianceChatEntries.back();
            allianceChatEntries.pop_back();
            oldest->isValid(false);
            Destroy(&oldest->Object());
        }
    }
    entry->SetInfoCallback({this, &AllianceView::OnChatEntryInfo});
    entry->SetDonateCallback({static_cast<UIAllianceView*>(this), &UIAllianceView::OnAttemptDonateTeamUp});
    entry->isAllianceEntry = true;
    entry->SetData(name, guid, text, timeText, lines, own, isNew, teamUp, donations, maxTeamUpRequestDonationCount);
    entry->isValid(true);
    entry->GetTransform().SetParent(chatContainer.Get(), Keep::Local);
    // The scene order follows the vector, so after an insertion each entry gets its index as
    // sibling index.
    for (size_t i = 0; i < allianceChatEntries.size(); ++i) {
        if (allianceChatEntries[i]) {
            allianceChatEntries[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
        }
    }
    if (isNew && currentTab != Tab::Chat) {
        ShowTarget(chatAlert, true);
    }
    // With the chat in front of the player the new entry counts as seen at once, which also clears
    // its newMessage flag for later calls of RefreshChatAlert.
    if (currentTab == Tab::Chat && chatView && chatView->ActiveInHierarchy()) {
        OnChatTabMarkedSeen();
    }
}

void AllianceView::RemoveMessageEntries() {
    std::vector<Ref<ChatEntry>> kept;
    for (const Ref<ChatEntry>& entry : allianceChatEntries) {
        if (entry && entry->isTeamUpRequest) {
            kept.push_back(entry);
        } else if (entry) {
            entry->isValid(false);
            Destroy(&entry->Object());
        }
    }
    allianceChatEntries = std::move(kept);
    // The alert is worked out again because the unseen messages may have been among those just
    // destroyed.
    RefreshChatAlert();
}

void AllianceView::ClearTeamUpEntries() {
    std::vector<Ref<ChatEntry>> kept;
    std::vector<Ref<ChatEntry>>& pool = unusedChatEntries[0];
    for (const Ref<ChatEntry>& entry : allianceChatEntries) {
        if (entry && entry->isTeamUpRequest) {
            entry->isValid(false);
            // Unlike messages, which RemoveMessageEntries destroys, requests are parked in pool 0,
            // where TakeChatEntry looks before it makes a new one.
            pool.push_back(entry);
        } else if (entry) {
            kept.push_back(entry);
        }
    }
    allianceChatEntries = std::move(kept);
}

void AllianceView::SetChatEntryTimeText(int index, std::string_view text) {
    // The index is a position in the mixed list, requests included, so it shifts whenever an entry
    // is inserted ahead of it. An index out of range is ignored.
    if (index >= 0 && index < static_cast<int>(allianceChatEntries.size()) && allianceChatEntries[index]) {
        allianceChatEntries[index]->SetTimeText(text);
    }
}

int AllianceView::TeamUpEntryCount() const {
    return static_cast<int>(std::count_if(allianceChatEntries.begin(), allianceChatEntries.end(),
                                          [](const Ref<ChatEntry>& e) { return e && e->isTeamUpRequest; }));
}

void AllianceView::RefreshChatAlert() {
    const bool anyNew = std::any_of(allianceChatEntries.begin(), allianceChatEntries.end(),
                                    [](const Ref<ChatEntry>& e) { return e && e->newMessage; });
    ShowTarget(chatAlert, anyNew);
}

void AllianceView::OnChatTabMarkedSeen() {
    ShowTarget(chatAlert, false);
    MarkMessagesSeen();
    // The flags are cleared together with the alert; otherwise the next RefreshChatAlert would
    // light it again.
    for (const Ref<ChatEntry>& entry : allianceChatEntries) {
        if (entry) {
            entry->newMessage = false;
        }
    }
}

void AllianceView::SubmitChatClicked() {
    // The flag stays false until the field has been selected or GiveBackChat has filled it, and
    // until then a submit does nothing.
    if (!startedInputChatTxt || !chatInput) {
        return;
    }
    const std::string text = chatInput->Text();
    // The last refusal is withdrawn before the new attempt, so that ShowChatHeld is free to show
    // its notice again.
    SayChatNotSent("");
    // A message that cannot go out stays in the field, and the player is told why.
    if (const std::optional<std::string> refusal = SubmitChat(text)) {
        SayChatNotSent(*refusal);
        return;
    }
    givenBackChat.clear();
    chatInput->SetText("");
}

void AllianceView::GiveBackChat(const std::vector<std::string>& texts) {
    if (!chatInput || texts.empty()) {
        return;
    }
    // Messages given back earlier stay ahead of these, and what the player has typed since comes after them all.
    std::string typed = chatInput->Text();
    std::string given;
    // Text given back earlier is recognised only as an unchanged prefix. With "a" given back,
    // "a\nb" in the field and "c" arriving now, `typed` shrinks to "b" and the field ends as
    // "a\nc\nb". If the player has edited the prefix, the whole field counts as typed and follows
    // the new text.
    if (!givenBackChat.empty() && typed.starts_with(givenBackChat)) {
        given = givenBackChat;
        typed.erase(0, givenBackChat.size());
        if (typed.starts_with('\n')) {
            typed.erase(0, 1);
        }
    }
    for (const std::string& text : texts) {
        given += (given.empty() ? "" : "\n") + text;
    }
    givenBackChat = given;
    // The field takes it though it may be longer than the player could type: Send then says so, and cuts nothing.
    chatInput->SetText(typed.empty() ? given : given + "\n" + typed);
    // Marks the field as used, so that Send works even if the player never selected it.
    startedInputChatTxt = true;
    // The field keeps the keyboard, or takes it back, with the caret at its end: what is typed next joins the text,
    // and Return sends it.
    if (chatInput->IsActiveAndEnabled() && chatInput->IsInteractable() && KeybindDispatcher::IsFocused(*chatInput)) {
        if (chatInput->IsFocused()) {
            chatInput->SetCaretPosition(std::numeric_limits<int>::max());
        } else {
            chatInput->Activate();
        }
    }
}

void AllianceView::SayChatNotSent(std::string_view text) {
    // The refusal and the held notice exclude each other: a refusal hides the notice, and
    // ShowChatHeld keeps it hidden while this flag is set. Clearing the refusal does not bring the
    // notice back; the next ShowChatHeld does.
    chatNotSentShown = !text.empty();
    if (chatNotSentShown) {
        SetText(chatNotSent, text);
        ShowTarget(chatHeld, false);
    }
    ShowTarget(chatNotSent, chatNotSentShown);
}

void AllianceView::ShowChatHeld(bool held) {
    ShowTarget(chatHeld, held && !chatNotSentShown);
}

void AllianceView::OnChatSelected() {
    startedInputChatTxt = true;
}

// Leaves startedInputChatTxt set, so a press on Send still submits after the field has lost focus.
void AllianceView::OnChatDeselected() {}

void AllianceView::OnChatEntryInfo(const std::string& guid, const std::string& name) {
    UIMovieHelpers::ShowRemotePlayerData(guid, name);
}

}  // namespace tsr
