#pragma once

#include "engine/json/json.h"

namespace tsr {

// `value` with the members at `depth` (0 for itself) each of another kind: a text a number, a number or a truth value a
// text, an object a list and a list an object. What a stored record could hold that its writer never wrote.
Json OfAnotherKind(const Json& value, int depth);

}  // namespace tsr
