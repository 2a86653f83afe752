#include "platform/local/local_service.h"

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/routines/routine.h"

namespace tsr::LocalService {

Path Folder() {
    return Folders::PlayerData() / "local_services";
}

Json ReadState(std::string_view fileName) {
    const Path path = Folder() / fileName;
    const Result<std::string> text = Files::ReadText(path);
    const std::optional<Json> state = text ? Json::TryParse(*text) : std::nullopt;
    if (state && state->IsObject()) {
        return *state;
    }
    // A service that has never run has no file.
    if (text || Files::Exists(path) || Files::IsSomethingElse(path)) {
        Log::Warning("The state kept in '{}' cannot be read, and starts again: {}", path.string(),
                     text ? "it is no JSON object" : text.Error());
    }
    return Json::Object();
}

bool WriteState(std::string_view fileName, const Json& state) {
    const Result<> written = Files::WriteText(Folder() / fileName, state.Dump(true));
    if (!written) {
        Log::Warning("{}", written.Error());
    }
    return static_cast<bool>(written);
}

void AnswerLater(std::function<void()> answer) {
    Routines::Run([answer = std::move(answer)]() -> Routine {
        co_await NextFrame();
        answer();
    });
}

}  // namespace tsr::LocalService
