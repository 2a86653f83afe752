#include "platform/local/local_service.h"

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/routines/routine.h"

namespace tsr::LocalService {

Path Folder() {
    return Folders::PlayerData() / "local_services";
}

Json ReadState(std::string_view fileName) {
    const Result<std::string> text = Files::ReadText(Folder() / fileName);
    const std::optional<Json> state = text ? Json::TryParse(*text) : std::nullopt;
    return state && state->IsObject() ? *state : Json::Object();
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
