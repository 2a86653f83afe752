#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <optional>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/host/script.h"
#include "engine/json/json.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/encoding.h"
#include "engine/ui/canvas/rectangles.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "missions/pvp_mission_manager.h"
#include "net/another_player.h"
#include "net/game_client.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// mission MISSION: on the chapter map, starts that mission as its pin's Start does, whether or not the road has opened
// it yet, and waits until the screen that it leads to has been asked for.
const ScriptStep kMission("mission", [](ScriptLine line) -> Routine {
    const std::string id = line.Word(0);
    co_await Script::Await([id] {
        const MissionManager* missions = MissionManager::GetInstance();
        if (!missions || !UIManager::GetInstance() || !GameStateData::GetInstance()) {
            return std::string("No game yet.");
        }
        return missions->GetMission(id) ? std::string() : "There is no mission " + id + ".";
    });
    co_await Script::Await(
        [] { return GameStateData::GetInstance()->metagameMapInMetagameMap ? "" : "The chapter map is not shown."; });
    MissionManager::GetInstance()->ForceStartMission(id);
    UIManager::TriggerTransition("Mission");
    co_await Script::Await([] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
});

// map-pins-whole PIN: on the chapter map, waits until the pin of that name (`mcMissionPin1`) stands whole in the map's
// view with its banners, every other pin stands wholly in the view or wholly out of it, and, when all the pins would
// fit in the view at once, all of them are in it.
const ScriptStep kMapPinsWhole("map-pins-whole", [](ScriptLine line) -> Routine {
    const std::string wanted = line.Word(0);
    co_await Script::Await([wanted] {
        const std::vector<SceneObject*> views = Script::ActiveNodes("UIMetagameMap/oChapterMapScroller");
        if (views.empty()) {
            return std::string("The chapter map is not shown.");
        }
        const Transform& view = views.front()->GetTransform();
        const Rect sight = view.LocalRect();
        bool found = false;
        Vec2 least(sight.Max()), most(sight.Min());
        std::string faults;
        for (int i = 0; i < 16; ++i) {
            const std::string name = "mcMissionPin" + std::to_string(i);
            const std::vector<SceneObject*> pins = Script::ActiveNodes("UIMetagameMap/" + name);
            if (pins.empty()) {
                continue;
            }
            const Rect pin = BoundsWithChildrenIn(pins.front()->GetTransform(), view);
            least = glm::min(least, pin.Min());
            most = glm::max(most, pin.Max());
            const bool inside = pin.Min().x >= sight.Min().x && pin.Max().x <= sight.Max().x &&
                                pin.Min().y >= sight.Min().y && pin.Max().y <= sight.Max().y;
            found = found || name == wanted;
            if (name == wanted && !inside) {
                faults += " " + name + " is not wholly in sight;";
            } else if (!inside && pin.Overlaps(sight)) {
                faults += " " + name + " is cut by the view's edge;";
            }
        }
        if (!found) {
            return "No pin " + wanted + " is shown.";
        }
        const Rect all = Rect::FromCorners(least, most);
        const bool allFit = all.width <= sight.width && all.height <= sight.height;
        if (allFit && (all.Min().x < sight.Min().x || all.Max().x > sight.Max().x || all.Min().y < sight.Min().y ||
                       all.Max().y > sight.Max().y)) {
            faults += " the pins would all fit in the view, but some are out of it;";
        }
        return faults.empty() ? std::string() : "On the map:" + faults;
    });
});

// Waits until the game knows the versus event of the chapter, and answers its id.
Task<std::string> VersusEventOf(std::string chapter) {
    std::string guid;
    co_await Script::Await([&] {
        const EventsManager* events = EventsManager::GetInstance();
        guid = events ? events->GetALeaderboardGuidForChapter(chapter) : std::string();
        return guid.empty() ? "The chapter " + chapter + " has no event yet." : std::string();
    });
    co_return guid;
}

// As long as the server takes a versus battle to be fought, and a little more.
constexpr int kBattleSeconds = 16;

std::string DeviceOfDefender(const std::string& name) {
    return "script-defender-" + name;
}

// versus-defender CHAPTER NAME HERO: another player of that name, on a device of their own, whose save holds that
// hero, loses a battle of the chapter's versus event with it, fought for as long as a battle takes (the clock moves on
// so far), so that the server keeps their team as a defence and counts the loss for the player whom they attacked; the
// game then lets go of the opponents that it holds for the event and takes the server's, with that player's first,
// into its slots.
const ScriptStep kVersusDefender("versus-defender", [](ScriptLine line) -> Routine {
    const std::string name = line.Word(1);
    const std::string hero = line.Word(2);
    const std::string guid = co_await VersusEventOf(line.Word(0));
    const std::string device = DeviceOfDefender(name);
    AsAnotherPlayer(device, "POST", "/v3/register/", "name=" + PercentEncode(name));
    // Their save holds the hero, as a player's own save holds the heroes of their team.
    UploadAsAnotherPlayer(device, SaveHoldingHero(hero));
    const Json offered = AsAnotherPlayer(device, "POST", "/v3/battles/" + guid + "/?limit=1").value_or(Json());
    if (!offered["battles"].IsArray() || offered["battles"].Size() == 0) {
        Script::Fail("The server offered " + name + " no battle.");
    }
    const Json& battle = offered["battles"].At(size_t{0});
    Clock::SetUtcNow(Clock::UtcNow().AddSeconds(kBattleSeconds));
    AsAnotherPlayer(device, "POST", "/v3/result/",
                    "battle_id=" + PercentEncode(battle["battle_id"].Text()) +
                        "&defender_guid=" + PercentEncode(battle["guid"].Text()) +
                        "&leaderboard_guid=" + PercentEncode(guid) + "&attacker_won=false&num_attacker_losses=3" +
                        "&team=" + PercentEncode(Json::Array({Json::Object({{"id", hero}})}).Dump()));
    PVPBattle against;
    against.leaderboardGuid = guid;
    against.opponentGuid =
        AsAnotherPlayer(device, "GET", "/v3/activity/refresh/").value_or(Json())["player_guid"].Text();

    MissionManager& missions = Deref(MissionManager::GetInstance());
    PVPMissionManager& queues = Deref(PVPMissionManager::GetInstance());
    missions.ClearPVPMissionsForLeaderboard(guid);
    Deref(GameClient::GetInstance())
        .GetPVPBattlesFromServer(guid, missions.FillPvpEventBestServerCharacterData(guid, nullptr),
                                 GameSettingsManager::settings().GetPVPMissionsToRequestOnUpdate());
    co_await Script::Await(
        [&] { return queues.HasBattlesInQueue(guid, true) ? "" : "The server's opponents have not come."; });
    missions.UpdatePVPMissions();
    if (!missions.HasSimilarPvpMission(against)) {
        Script::Fail("No versus slot holds the battle against " + name + ".");
    }
});

// versus-standing CHAPTER NAME WINS: waits until the server counts so many wins for the other player of that name in
// the chapter's versus event, as their own game would read their standing.
const ScriptStep kVersusStanding("versus-standing", [](ScriptLine line) -> Routine {
    const std::string name = line.Word(1);
    const int wins = line.Integer(2);
    const std::string guid = co_await VersusEventOf(line.Word(0));
    co_await Script::Await([&] {
        const Json ranks = AsAnotherPlayer(DeviceOfDefender(name), "GET", "/v3/leaderboard/" + guid + "/self/")
                               .value_or(Json())["player_ranks"];
        const Json standing = ranks.IsArray() && ranks.Size() > 0 ? ranks.At(size_t{0}) : Json();
        if (standing["wins"].IsInteger() && standing["wins"].AsInt() == wins) {
            return std::string();
        }
        return name + " stands at " + standing.Dump() + ".";
    });
});

// versus-offered CHAPTER NAME OPPONENT HERO...: the server offers the other player of that name, first, a battle of the
// chapter's versus event against OPPONENT, whose team holds those heroes in that order: the team of OPPONENT's last
// result.
const ScriptStep kVersusOffered("versus-offered", [](ScriptLine line) -> Routine {
    const std::string name = line.Word(1);
    const std::string opponent = line.Word(2);
    std::string heroes;
    for (int i = 3; i < line.ArgumentCount(); ++i) {
        heroes += (heroes.empty() ? "" : " ") + line.Word(i);
    }
    const std::string guid = co_await VersusEventOf(line.Word(0));
    const Json offered =
        AsAnotherPlayer(DeviceOfDefender(name), "POST", "/v3/battles/" + guid + "/?limit=1").value_or(Json());
    const Json battle =
        offered["battles"].IsArray() && offered["battles"].Size() > 0 ? offered["battles"].At(size_t{0}) : Json();
    std::string team;
    if (battle["enemy_data"].IsArray()) {
        for (const Json& hero : battle["enemy_data"].Items()) {
            team += (team.empty() ? "" : " ") + hero["id"].AsText();
        }
    }
    if (battle["name"].AsText() != opponent || team != heroes) {
        Script::Fail(name + " is offered " + battle.Dump() + ".");
    }
});

}  // namespace
}  // namespace tsr

#endif
