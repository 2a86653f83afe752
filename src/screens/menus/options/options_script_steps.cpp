#include <fmt/format.h>

#include "content/records/options.h"
#include "engine/base/build.h"
#include "engine/files/preferences.h"
#include "engine/host/script.h"
#include "engine/json/serializer.h"
#include "engine/text/strings.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

#if TSR_DEVELOPER
// What the player's settings hold now: a member of the record's settings by its JSON keys ("MusicVolume",
// "NotificationPreferences.TeamRecovered"), or a preference of the device ("preference:fps").
std::string SettingNow(std::string_view name) {
    if (name.starts_with("preference:")) {
        return Preferences::GetString(name.substr(11), fmt::format("{}", Preferences::GetInt(name.substr(11), -1)));
    }
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        return "(no player)";
    }
    Json value = ToJson(player->options);
    for (const std::string_view key : Split(name, '.')) {
        const Json* member = value.IsObject() ? value.Find(key) : nullptr;
        if (!member) {
            return "(none)";
        }
        value = Json(*member);
    }
    return value.IsText() ? value.Text() : value.Dump();
}

// expect-setting NAME VALUE: waits until the setting holds just that, as its JSON writes it.
const ScriptStep kExpectSetting("expect-setting", [](ScriptLine line) -> Routine {
    co_await Script::Await([name = line.Word(0), wanted = line.Word(1)]() -> std::string {
        const std::string now = SettingNow(name);
        return now == wanted ? "" : fmt::format("The setting {} is {}, not {}.", name, now, wanted);
    });
});
#endif

}  // namespace
}  // namespace tsr
