/*
 * Fills the map's intro popup from a title and body left in the shared game state. The body's
 * buffed-list token is expanded through the current chapter's leaderboard, or removed if there is
 * no valid one, and the gap after an opening size tag is then trimmed. Both texts are cleared once
 * shown, so they must be set before each load.
 */
#include "screens/missions/map/metagame_map_intro_message.h"

#include <string>

#include "app/common/kelm_constants.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/text/regex.h"
#include "missions/events_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(UIMetagameMapIntroMessage, MessagePopup) {}

const Regex& UIMetagameMapIntroMessage::RegexPattern() {
    // Matches a size tag at the start together with the line breaks and spaces after it; being
    // static, it is compiled only once.
    static const Regex pattern(R"(^(?<sizeTag><size=".*">)\n+\s*)");
    return pattern;
}

void UIMetagameMapIntroMessage::OnLoad() {
    MessagePopup::OnLoad();
    GameStateData& state = Deref(GameStateData::GetInstance());
    std::string body = state.metagameMapIntroBody;
    const PlayerData* player = CurrentPlayerOrNull();
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard =
        player && !player->GetChapterName().empty() && events ? events->GetCurrentChapterLeaderboard() : nullptr;
    if (leaderboard && leaderboard->IsValid()) {
        body = leaderboard->GetBuffedListHTMLString(body);
    } else {
        body = LocalizationManager::Replace(body, "${BuffedList}", "");
    }
    const Regex& pattern = RegexPattern();
    const int sizeTag = pattern.GroupIndex("sizeTag");
    // Replacing the match with its captured tag drops just the gap. This runs after the token
    // step, since removing the token can itself leave blank lines there.
    body =
        pattern.ReplaceEach(body, [&](const RegexMatch& match) { return match.groups[static_cast<size_t>(sizeTag)]; });
    SetText(state.metagameMapIntroTitle, "", body, "");
    SetLayout(4, KelmConstants::GetBuildType() == BuildType::Live);
    state.metagameMapIntroTitle.clear();
    state.metagameMapIntroBody.clear();
}

}  // namespace tsr
