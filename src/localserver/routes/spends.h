#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/route.h"

// What the game pays for and the server then carries out (an alliance founded or enlarged, a shield, a war's resolve)
// comes with an id of its own, made when the player confirms it and sent again with each resend. The server keeps each
// id with its player, its route and the reply that it gave, and answers the id again with that reply, whatever has
// changed since: a spend is carried out once, and the game hears what its own request did. See docs/server.md.
namespace tsr::server {

// The longest spend id taken; the game's are guids.
constexpr size_t kLongestSpendId = 100;

// The spend's id as a form carries it, `request_guid`: none when the request carries none (an older game's), and a
// refusal (400) for one that is empty, longer than `kLongestSpendId` or given twice.
std::optional<std::string> SpendIdOf(const Call& call);

// Answers the spend `id` of `player` on `route` (the spend's kind, as its route names it: "alliance/upgrade"): with
// the reply kept for the id when the server answered it before; else by `carryOut`, whose reply, a refusal within a
// reply of 200 too, is kept with the id. An id kept for another player or another route is refused (409). Without an
// id, `carryOut` answers and nothing is kept. What `carryOut` refuses by throwing is kept nowhere, as it changes
// nothing.
// A spend new to the server whose call comes from a record that does not go on from the player's stored copy (another
// device of the account has played on from the copy that it began from) is refused (409, with
// `remote_login`, as the save's upload is), and nothing carried out.
Reply AnswerSpend(Call& call, std::string_view player, std::string_view route, const std::optional<std::string>& id,
                  const std::function<Reply()>& carryOut);

// Defining one at namespace scope tells how a spend of that kind, which the player's last uploaded save holds as
// waiting (its record's `Type`) and whose kept answer is gone, shows that it was carried out: `answer` gives the reply
// that the server gave it, rebuilt from what the server holds, or none when it cannot tell, and the spend is then
// carried out when it is sent again. `pending` is the save's record of the request. A kind whose record keeps its id in
// its form (`PostData.request_guid`) is taken only when that is its own; one that the game puts in its body as it sends
// it (`idInForm` false) is taken by its `ID`.
struct HeldSpend {
    using Answer = std::optional<Json> (*)(Call& call, const Json& player, const Json& pending);

    HeldSpend(std::string_view type, std::string_view route, Answer answer, bool idInForm = true);

    std::string_view type;
    std::string_view route;
    Answer answer;
    bool idInForm;
};

}  // namespace tsr::server
