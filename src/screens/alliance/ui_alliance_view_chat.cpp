// The alliance screen's chat: its history and new messages, their ages, team-up requests and what the player sends.

#include "screens/alliance/ui_alliance_view.h"

#include <algorithm>

#include "alliance/chat/chat.h"
#include "alliance/chat/chat_message.h"
#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/player_xp_types.h"
#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "content/records/purchaseable_items.h"
#include "content/records/ui_names.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/text/scripts.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "missions/events_manager.h"
#include "missions/team_up_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/alliance/alliance_list_items.h"
#include "screens/alliance/alliance_view.h"
#include "screens/alliance/ui_alliance_view_detail.h"

namespace tsr {

using namespace tsr::detail;

namespace {

// A text key's text; a text that is no key stays as it came. None for a key that this client does not know, which hides
// the whole message.
std::optional<std::string> LocalizeIfNeeded(const std::string& text, bool localize) {
    // An empty text comes back as an empty text and not as none, so a notice without a sender's
    // name is still shown.
    if (!localize || text.empty()) {
        return text;
    }
    if (!LocalizationManager::IsValidToken(text)) {
        return std::nullopt;
    }
    return LocalizationManager::Localize(text);
}

}  // namespace

bool UIAllianceView::IsOwnChannel(const std::string& channel) const {
    const GameClient* client = GameClient::GetInstance();
    const std::optional<std::string> own = client ? client->GetCurrentAllianceGuid() : std::nullopt;
    // The player's guid is turned into a channel and the channels are compared. Without a client,
    // an alliance or a guid the answer is false, so no channel counts as theirs.
    return own && !own->empty() && channel == Chat::ConvertAllianceGuidToChannelID(*own);
}

void UIAllianceView::OnGetMessageHistory(const std::string& channel, const std::vector<ChatMessage>& messages) {
    // The player may have left, or moved on to another alliance, since the history was asked for.
    if (!IsOwnChannel(channel)) {
        return;
    }
    // The rows and chatTimeList are emptied together, because UpdateChatMessageTimeStamps pairs
    // them by position.
    View().RemoveMessageEntries();
    chatTimeList.clear();
    UpdateInitialChatMessages(messages);
}

void UIAllianceView::OnReceivedMessage(const std::string& channel, const ChatMessage& message) {
    if (IsOwnChannel(channel)) {
        ShowChatMessage(message);
        // Done for live messages only. The history goes straight to ShowChatMessage, since it may
        // hold messages of people who have left, and these would ask for a refresh without need.
        AskAgainForAnUnknownSender(message);
    }
}

void UIAllianceView::AskAgainForAnUnknownSender(const ChatMessage& message) const {
    GameClient* client = GameClient::GetInstance();
    // A message without a sender's guid names nobody who could be missing from the record.
    if (!client || !message.playerGuid || message.playerGuid->empty()) {
        return;
    }
    const std::vector<AllianceMember>& members = client->GetCurrentAlliance().members;
    // Compares with the members and not the applicants. Until the refreshed record holds the
    // sender, another message from them asks again.
    if (std::ranges::none_of(members,
                             [&](const AllianceMember& member) { return member.guid == *message.playerGuid; })) {
        client->RefreshCurrentPlayerAlliance();
    }
}

void UIAllianceView::UpdateInitialChatMessages(const std::vector<ChatMessage>& messages) {
    // Walked backwards because new entries go in at the front. For C, B, A, newest first, the
    // entries are added as A, B, C, and the list ends as C, B, A again.
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        ShowChatMessage(*message);
    }
}

bool UIAllianceView::ShowChatMessage(const ChatMessage& message) {
    // Works on a copy, so the replacements below leave the message itself unchanged.
    std::optional<std::string> text = LocalizeIfNeeded(message.message, message.locToken);
    if (!text) {
        return false;
    }
    // Only notices have their placeholders filled in; what a player typed stays untouched even if
    // it looks like a placeholder.
    if (message.locToken) {
        for (const auto& [placeholder, value] : message.locReplacements) {
            // The names in a notice keep their own direction inside the sentence of ours.
            *text = engine::ReplaceAll(*text, placeholder, engine::Isolate(value));
        }
    }
    // In a notice the name may be a text key too. It is looked up before anything is added, so an
    // unknown key leaves no half-made row.
    const std::optional<std::string> name = LocalizeIfNeeded(message.playerName, message.locToken);
    if (!name) {
        return false;
    }
    long long unixTime = 0;
    try {
        // Throws on a text that does not start with a number and on one that is too large. The
        // time then becomes 0, the start of 1970, which is past the age limit, so the message
        // shows without a time.
        unixTime = std::stoll(message.timestamp);
    } catch (const std::exception&) {
        unixTime = 0;
    }
    // Messages of the history come this way as well, so whether a row is new rests on the seen
    // flag alone. The last three arguments mark an ordinary chat row with no donations.
    AddChatEntry(*name, message.playerGuid.value_or(""), *text, !message.seen, unixTime, false, false, 0);
    return true;
}

namespace {

// The words that an entry's age is written with, looked up once for a pass over all the entries.
struct AgeWords {
    // Constructing the struct runs all four lookups, so a loop should build it once and pass it
    // on.
    std::string days = KelmUtilities::GetDaysAbbreviationLocalization();
    std::string hours = KelmUtilities::GetHoursAbbreviationLocalization();
    std::string minutes = KelmUtilities::GetMinutesAbbreviationLocalization();
    std::string seconds = KelmUtilities::GetSecondsAbbreviationLocalization();
};

std::string AgeText(long long unixTime, const AgeWords& words) {
    const long long age = GameClient::GetCurrentServerTime().ToUnixSeconds() - unixTime;
    // The limit is 2,000 days of 86,400 seconds. An age exactly at the limit still shows.
    if (age > UIAllianceView::kMaxChatMessageAgeSeconds) {
        return {};
    }
    // An age of zero or less, as when a message is stamped slightly ahead of the server time read
    // here, is written as one second.
    return LocalizationManager::TimeToString(age <= 0 ? 1 : age, words.days, words.hours, words.minutes, words.seconds);
}

}  // namespace

std::string UIAllianceView::GetChatMessageTimeStampString(long long unixTime) const {
    // Looks the words up for a single text. A pass over many entries should hold one AgeWords and
    // call AgeText, as UpdateChatMessageTimeStamps does.
    return AgeText(unixTime, AgeWords());
}

void UIAllianceView::AddChatEntry(std::string_view name, std::string_view guid, std::string_view text, bool isNew,
                                  long long unixTime, bool initial, bool teamUp, int donations) {
    const PlayerData* player = CurrentPlayerOrNull();
    // A message without a guid is nobody's own, even if the player's guid is empty too.
    const bool own = player && !guid.empty() && guid == player->GetPublicGUID();
    const std::string time = GetChatMessageTimeStampString(unixTime);
    View().AddChatEntry(name, guid, text, own, isNew, time, initial, teamUp, donations);
    // chatTimeList holds ordinary chat rows alone. A team-up entry in it would shift the positions
    // that UpdateChatMessageTimeStamps counts on.
    if (!teamUp) {
        // Goes in at the front, so the list runs newest first. The written time is kept to tell
        // later whether it has changed.
        chatTimeList.insert(chatTimeList.begin(), ChatTimeEntry{DateTime::FromUnixSeconds(unixTime), time});
        // A negative setting becomes 0 here; cast directly to size_t it would turn into a huge
        // number and lift the cap.
        const auto cap = static_cast<size_t>(std::max(0, Settings().GetChatPerChannelMaxMessageCount()));
        // One entry came in, so removing one is enough. With a cap of 50, the 51st entry pushes
        // out the oldest, at the back.
        if (chatTimeList.size() > cap) {
            chatTimeList.pop_back();
        }
    }
}

void UIAllianceView::UpdateTeamUpRequests(bool /*initial*/) {
    AllianceView& view = View();
    // Cleared before the checks below, so that without a manager or a player no old requests stay
    // on show.
    view.ClearTeamUpEntries();
    const TeamUpManager* teamUps = TeamUpManager::GetInstance();
    const PlayerData* player = CurrentPlayerOrNull();
    if (!teamUps || !player) {
        return;
    }
    const int maxDonations = Settings().GetMaxTeamUpDonationsPerRequest();
    const std::vector<TeamUpRequest> requests = teamUps->GetTeamUpRequests();
    for (const TeamUpRequest& request : requests) {
        // The player's own request uses a different text key, for donations received.
        const bool own = request.playerGuid == player->GetPublicGUID();
        const std::string text = LocalizationManager::LocalizeAndReplace(
            own ? "UI_AllianceView_DonationsReceived" : "UI_AllianceView_Donations", "${CurDonations}",
            std::to_string(request.donationCount), "${MaxDonations}", std::to_string(maxDonations));
        const bool isNew = request.createdAtTimeStamp > player->GetLastTeamUpRequestSeenTimestamp();
        // Goes to the view directly and past this class's AddChatEntry, as team-up ages are later
        // read from the manager and not from chatTimeList.
        view.AddChatEntry(request.playerName, request.playerGuid, text, own, isNew,
                          GetChatMessageTimeStampString(request.createdAtTimeStamp.ToUnixSeconds()), true, true,
                          request.donationCount);
    }
}

void UIAllianceView::UpdateChatMessageTimeStamps() {
    AllianceView& view = View();
    const AgeWords words;
    // The team-up rows come first in the view and the chat rows after them, so this count is the
    // offset of the chat. With 2 team-up rows, chatTimeList[0] is row 2.
    const int teamUpCount = view.TeamUpEntryCount();
    if (const TeamUpManager* teamUps = TeamUpManager::GetInstance()) {
        const std::vector<TeamUpRequest> requests = teamUps->GetTeamUpRequests();
        // The last request sits at the top.
        for (int i = 0; i < teamUpCount && i < static_cast<int>(requests.size()); ++i) {
            // Row 0 is the last request: with 3 requests it reads requests[2], and row 2 reads
            // requests[0]. The loop stops at the smaller of the two counts, because the manager's
            // list may have changed since the rows were built.
            const TeamUpRequest& request = requests[requests.size() - 1 - static_cast<size_t>(i)];
            view.SetChatEntryTimeText(i, AgeText(request.createdAtTimeStamp.ToUnixSeconds(), words));
        }
    }
    for (size_t i = 0; i < chatTimeList.size(); ++i) {
        ChatTimeEntry& entry = chatTimeList[i];
        std::string text = AgeText(entry.messageTime.ToUnixSeconds(), words);
        // Most passes change few texts, since an old message's age moves slowly, so the view is
        // touched only for those that differ.
        if (text != entry.messageTimeStr) {
            entry.messageTimeStr = std::move(text);
            // Reads the entry's text, because the local one has just been moved from.
            view.SetChatEntryTimeText(teamUpCount + static_cast<int>(i), entry.messageTimeStr);
        }
    }
}

void UIAllianceView::MarkMessagesSeen() {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        bool changed = player->MarkCurrentTeamUpRequestsAsSeen();
        const GameClient* client = Client();
        if (Chat* chat = Chat::Inst().Get(); chat && client && client->IsPlayerInAlliance()) {
            const std::string channel =
                Chat::ConvertAllianceGuidToChannelID(client->GetCurrentAllianceGuid().value_or(""));
            // The call stands before the "||" on purpose: the other way round, a change among the
            // team-ups would skip marking the chat.
            changed = chat->MarkMessagesSeen(channel) || changed;
        }
        // Saves once for both kinds, and not at all when nothing was unseen.
        if (changed) {
            player->SaveToSaveGame();
        }
    }
    // Cleared even without a player, as it belongs to the shared game state.
    Deref(GameStateData::GetInstance()).metagameMapPendingChatMessage = false;
}

std::optional<std::string> UIAllianceView::SubmitChat(std::string_view typed) {
    GameClient* client = Client();
    Chat* chat = Chat::Inst().Get();
    std::string text(engine::Trim(typed));
    // Nothing to send and nothing to say, so a text of spaces gets the same result as a message
    // that went out.
    if (text.empty()) {
        return std::nullopt;
    }
    // Longer than the field lets the player type, as several messages given back at once may be: nothing is cut.
    if (const int limit = Settings().GetChatMaxMessageLength(); limit > 0 && engine::Utf16Length(text) > limit) {
        // Measured before the signs are escaped, so a typed "&" counts as one and not as five. A
        // limit of 0 or less means no limit.
        return LocalizationManager::LocalizeAndReplace("UI_AllianceView_Chat_NotSent_TooLong", "${Limit}",
                                                       std::to_string(limit));
    }
    // Checked before the message is built. Returning a text tells the caller to leave what was
    // typed in the field.
    if (!client || !client->IsPlayerInAlliance() || !client->IsConnected() || !chat) {
        return Loc("UI_AllianceView_Chat_NotSent_Unreachable");
    }
    // Every receiver reads entities back, so a typed "&amp;" must reach them as "&amp;amp;" to show as typed.
    text = engine::ReplaceAll(engine::ReplaceAll(engine::ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
    const PlayerData& player = CurrentPlayer();
    const Alliance& alliance = client->GetCurrentAlliance();
    ChatMessage message;
    message.message = text;
    message.playerName = player.GetName();
    message.playerGuid = player.GetPublicGUID();
    message.allianceName = alliance.name;
    message.allianceGuid = alliance.guid;
    // Server time in whole seconds, written as decimal text, the form that ShowChatMessage reads
    // back.
    message.timestamp = std::to_string(GameClient::GetCurrentServerTime().ToUnixSeconds());
    chat->PublishMessage(Chat::ConvertAllianceGuidToChannelID(alliance.guid), message);
    // None means handed to the chat, not delivered. A message that fails later comes back through
    // OnOutboxChanged.
    return std::nullopt;
}

namespace {

// The text as the player typed it, from the one that went out with its signs written as references.
std::string AsTyped(std::string_view sent) {
    static constexpr std::pair<std::string_view, char> kReferences[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string typed;
    // A single pass, so a sign just restored is not read again. A typed "&lt;" goes out as
    // "&amp;lt;" and comes back as "&lt;"; replacing over the whole text in turn could make it
    // "<".
    for (size_t at = 0; at < sent.size();) {
        const auto* reference = std::ranges::find_if(
            kReferences, [&](const auto& candidate) { return sent.substr(at).starts_with(candidate.first); });
        if (reference != std::end(kReferences)) {
            typed += reference->second;
            at += reference->first.size();
        } else {
            // Other text is copied byte by byte, which leaves UTF-8 intact, as the references are
            // plain ASCII.
            typed += sent[at++];
        }
    }
    return typed;
}

std::string NotSentText(ChatSendFailure why) {
    switch (why) {
        case ChatSendFailure::TooFast: return LocalizationManager::Localize("UI_AllianceView_Chat_NotSent_TooFast");
        case ChatSendFailure::Unreachable:
            return LocalizationManager::Localize("UI_AllianceView_Chat_NotSent_Unreachable");
        // Leaves the switch for the general text below, which also covers a value outside the
        // named ones.
        case ChatSendFailure::Refused: break;
    }
    return LocalizationManager::Localize("UI_AllianceView_Chat_NotSent_Refused");
}

}  // namespace

void UIAllianceView::OnOutboxChanged() {
    Chat* chat = Chat::Inst().Get();
    const GameClient* client = Client();
    if (!chat || !client || !client->IsPlayerInAlliance()) {
        return;
    }
    const std::vector<UnsentChatMessage> unsent =
        chat->TakeUnsent(Chat::ConvertAllianceGuidToChannelID(client->GetCurrentAllianceGuid().value_or("")));
    AllianceView& view = View();
    if (!unsent.empty()) {
        std::vector<std::string> texts;
        for (const UnsentChatMessage& message : unsent) {
            // The outbox holds the escaped text, so it is turned back first. Otherwise sending it
            // again would escape it twice.
            texts.push_back(AsTyped(message.message.message));
        }
        view.GiveBackChat(texts);
        // Several messages may come back at once with different reasons; the player is told that
        // of the last one.
        view.SayChatNotSent(NotSentText(unsent.back().why));
    }
    // Runs whether or not messages came back, so the notice also goes away once nothing is held.
    view.ShowChatHeld(chat->HeldCount() > 0);
}

void UIAllianceView::OnAttemptDonateTeamUp(const std::string& name, const std::string& guid, int donations) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    // The transition carries no data, so the donation's target is left in the shared state, and it
    // has to be there before the transition is triggered.
    state.teamUpDonatePlayerName = name;
    state.teamUpDonatePlayerGuid = guid;
    state.teamUpDonateDonateCount = donations;
    UIManager::TriggerTransition(UITrigger::kDonateTeamUp);
}

void UIAllianceView::OnSuccessDonateTeamUp(const std::vector<std::string>& donatedComics) {
    std::vector<Arg> comics;
    for (const std::string& comic : donatedComics) {
        comics.emplace_back(comic);
    }
    // The script gets every donated id, including those that earn no XP below.
    UIManager::BroadcastEvent("SCRIPT_OnTeamupsGiven", comics);
    // Each hero that the player gave earns its rarity's XP, once; a comic that is not the player's own earns nothing.
    PlayerData& player = CurrentPlayer();
    const ComicManager* owned = ComicManager::GetInstance();
    for (const std::string& id : donatedComics) {
        int64_t instanceId = 0;
        // Null in three cases: there is no comic manager, the id does not parse, or no comic is
        // found for it. None of them stops the remaining ids.
        const std::shared_ptr<ComicCharacter> comic = owned && UIMovieHelpers::TryParseComicInstanceID(id, instanceId)
                                                          ? owned->GetCharacterComic(instanceId)
                                                          : nullptr;
        if (comic) {
            // The rarity is passed counting from zero, so a rarity value of 3 goes in as 2.
            player.playerXPState.AwardXPForEvent(PlayerXPEvent::DonateTeamUp, comic->GetRarityValue() - 1);
        }
    }
    View().PlayBanner("teamUpSent");
}

}  // namespace tsr
