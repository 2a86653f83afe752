#include "net/another_player.h"

#if TSR_DEVELOPER

#include "engine/host/script.h"
#include "engine/net/http.h"
#include "engine/text/encoding.h"
#include "net/application_controller.h"

namespace tsr {

std::optional<Json> AsAnotherPlayer(const std::string& device, const char* method, const std::string& path,
                                    const std::string& form) {
    HttpExchange exchange(method, ApplicationController::ServerPageURL(path));
    exchange.timeoutSeconds = 5;
    exchange.requestHeaders.Set("X-Halvix-Device-Id", device);
    exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
    exchange.Send();
    exchange.Wait();
    if (exchange.Result() != HttpResult::Success || exchange.StatusCode() != 200) {
        Script::Fail(std::string("The server refused ") + path + ": " + exchange.Text() + exchange.Error());
    }
    return Json::TryParse(exchange.Text());
}

}  // namespace tsr

#endif
