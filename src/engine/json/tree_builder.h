#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace tsr::engine {

// Assembles a tree from a parser's events. Finished values wait on one stack, so that each array and object is
// allocated once, at its final size.
class TreeBuilder {
public:
    void Key(std::string key) { pendingKey = std::move(key); }
    void Value(Json value, int line);
    void Open(Json::Kind kind, int line);
    // The container just finished; valid until the next event.
    const Json& Close();

    // Where the parser stands, as an error's path.
    void Locate(JsonError& error) const;
    Json TakeRoot();

private:
    struct Container {
        Json::Kind kind;
        std::size_t slot;  // Its own place in `values`; its children follow.
    };

    std::vector<JsonMember> values;
    std::vector<Container> open;
    std::string pendingKey;
};

}  // namespace tsr::engine
