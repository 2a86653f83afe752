/*
 * Sends single blocking requests to the game's server under a device id that the caller picks, so
 * that the server takes them for another player's. A developer step can build a record with
 * SaveHoldingHero, upload it with UploadAsAnotherPlayer, and then act as that device through
 * AsAnotherPlayer.
 */
#include "net/another_player.h"

#if TSR_DEVELOPER

#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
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
    // Both tests are needed: the first catches an exchange that failed before any answer came, the
    // second an answer other than 200.
    if (exchange.Result() != HttpResult::Success || exchange.StatusCode() != 200) {
        Script::Fail(std::string("The server refused ") + path + ": " + exchange.Text() + exchange.Error());
    }
    // A 200 whose text is not JSON gives no value and does not fail the step, so the caller must
    // check before reading.
    return Json::TryParse(exchange.Text());
}

void UploadAsAnotherPlayer(const std::string& device, const Json& record) {
    // The MD5 header below is taken over these deflated bytes, which are what is sent, and not
    // over the JSON text.
    const Bytes body = Deflate(AsBytes(record.Dump()));
    HttpExchange exchange("POST", ApplicationController::ServerPageURL("/v3/save/slot_0/"));
    exchange.timeoutSeconds = 5;
    exchange.requestHeaders.Set("X-Halvix-Device-Id", device);
    exchange.requestHeaders.Set("X-Halvix-Save-Counter", "1");
    exchange.requestHeaders.Set("X-Halvix-Save-MD5", ToHex(Md5(body)));
    exchange.SetBody(body, "application/zlib");
    exchange.Send();
    exchange.Wait();
    if (exchange.Result() != HttpResult::Success || exchange.StatusCode() != 200) {
        Script::Fail("The server refused the save of " + device + ": " + exchange.Text() + exchange.Error());
    }
}

Json SaveHoldingHero(const std::string& hero) {
    return Json::Object(
        {{"ComicProgressData",
          Json::Object({{"id1", Json::Object({{"Type", "ComicProgressData_Character"},
                                              {"InstanceID", 1},
                                              {"CharacterProgress", Json::Object({{"Identifier", hero},
                                                                                  {"Recruited", true},
                                                                                  {"XPLevel", 1},
                                                                                  {"EffectiveLevel", 1}})}})}})}});
}

}  // namespace tsr

#endif
