#pragma once

#include <string_view>

namespace tsr {

class TestGame;

// Waits until the message popup stands over whatever screen, telling of a spend refused after its wait with that title
// and sentence, reads it, and checks that it has been told once: nothing is shown again, and the record keeps no
// refusal left to tell.
void ExpectRefusalToldOnce(TestGame& game, std::string_view title, std::string_view body);

}  // namespace tsr
