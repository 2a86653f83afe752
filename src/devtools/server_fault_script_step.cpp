#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <string>

#include "engine/host/script.h"
#include "engine/net/http.h"
#include "engine/text/encoding.h"
#include "net/application_controller.h"

// server-fail PATH [STATUS] [TIMES]: the game's own server, in developer mode, answers the next calls whose path
// contains PATH with that status (503 unless given), so many times (once unless given), without running them. A
// scenario sees how the game copes with a server that fails, then comes back.
namespace tsr {
namespace {

void OrderFault(const std::string& form) {
    HttpExchange exchange("POST", ApplicationController::ServerPageURL("/v3/cheat/fail_next/"));
    exchange.timeoutSeconds = 5;
    exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
    exchange.Send();
    exchange.Wait();
    if (exchange.Result() != HttpResult::Success || exchange.StatusCode() != 200) {
        Script::Fail("The server did not take the fault: " + exchange.Text() + exchange.Error());
    }
}

const ScriptStep kServerFail("server-fail", [](ScriptLine line) -> Routine {
    if (line.ArgumentCount() < 1 || line.ArgumentCount() > 3) {
        Script::Fail("server-fail PATH [STATUS] [TIMES]");
    }
    std::string form = "path=" + PercentEncode(line.Word(0));
    if (line.ArgumentCount() > 1) {
        form += "&status=" + PercentEncode(line.Word(1));
    }
    if (line.ArgumentCount() > 2) {
        form += "&times=" + PercentEncode(line.Word(2));
    }
    OrderFault(form);
    co_return;
});

// server-refuse PATH REASON: the next call whose path contains PATH is refused as its route would refuse it, with the
// route's own status and that reason (a text token or any words), without running it.
const ScriptStep kServerRefuse("server-refuse", [](ScriptLine line) -> Routine {
    if (line.ArgumentCount() != 2) {
        Script::Fail("server-refuse PATH REASON");
    }
    OrderFault("path=" + PercentEncode(line.Word(0)) + "&refusal=" + PercentEncode(line.Word(1)));
    co_return;
});

}  // namespace
}  // namespace tsr

#endif
