#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <optional>
#include <string>

#include "alliance/chat/chat.h"
#include "alliance/chat/chat_message.h"
#include "engine/host/script.h"
#include "engine/json/json.h"
#include "engine/text/encoding.h"
#include "net/another_player.h"
#include "net/game_client.h"

namespace tsr {
namespace {

// alliance-member NAME TEXT: another player of that name, on a device of their own, with a hero in their roster, joins
// the player's alliance (or, a member already, plays again) and says TEXT in its chat, as a second member would while
// the player's game runs.
const ScriptStep kAllianceMember("alliance-member", [](ScriptLine line) -> Routine {
    if (line.ArgumentCount() < 2) {
        Script::Fail("alliance-member NAME TEXT");
    }
    const GameClient* client = GameClient::GetInstance();
    const std::string alliance = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    if (alliance.empty()) {
        Script::Fail("The player is in no alliance.");
    }
    const std::string device = "script-member-" + line.Word(0);
    AsAnotherPlayer(device, "POST", "/v3/register/", "name=" + PercentEncode(line.Word(0)));
    const std::optional<Json> joined = AsAnotherPlayer(device, "POST", "/v3/alliance/" + alliance + "/join/");
    const bool member =
        joined && (*joined)["result_type"] == "FailedAlreadyInAlliance" &&
        AsAnotherPlayer(device, "GET", "/v3/alliance/player/get/").value_or(Json())["alliance_guid"].Text() == alliance;
    if (!joined || ((*joined)["result_type"] != "Success" && !member)) {
        Script::Fail("The member could not join the alliance.");
    }
    // A new member has a hero of their own, whose roster the alliance's members can open.
    if (!member) {
        UploadAsAnotherPlayer(device, SaveHoldingHero("Ilyra"));
    }
    const Json activity = AsAnotherPlayer(device, "GET", "/v3/activity/onloading/").value_or(Json());
    ChatMessage message;
    message.message = line.Rest(1);
    message.playerGuid = activity["player_guid"].Text();
    message.allianceGuid = alliance;
    message.timestamp = std::to_string(GameClient::GetCurrentServerTime().ToUnixSeconds());
    AsAnotherPlayer(device, "GET",
                    "/chat/publish/p/s/0/" + PercentEncode(Chat::ConvertAllianceGuidToChannelID(alliance)) + "/0/" +
                        message.Pack() + "?uuid=" + PercentEncode(*message.playerGuid) +
                        "&auth=" + PercentEncode(activity["chat_auth_key"].Text()));
    co_return;
});

}  // namespace
}  // namespace tsr

#endif
