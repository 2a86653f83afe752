#include "engine/json/tree_builder.h"

#include <fmt/format.h>

#include <iterator>

namespace tsr::engine {

void TreeBuilder::Value(Json value, int line) {
    value.SetLine(line);
    values.push_back({std::move(pendingKey), std::move(value)});
    pendingKey.clear();
}

void TreeBuilder::Open(Json::Kind kind, int line) {
    if (open.size() == Json::kMaxDepth) {
        throw JsonError(fmt::format("Nested deeper than {} levels.", Json::kMaxDepth), line);
    }
    open.push_back({kind, values.size()});
    Value(kind == Json::Kind::Array ? Json::Array() : Json::Object(), line);
}

const Json& TreeBuilder::Close() {
    const auto self = values.begin() + static_cast<std::ptrdiff_t>(open.back().slot);
    open.pop_back();
    if (self->value.IsObject()) {
        self->value.Members().assign(std::make_move_iterator(self + 1), std::make_move_iterator(values.end()));
    } else {
        std::vector<Json>& items = self->value.Items();
        items.reserve(static_cast<std::size_t>(values.end() - self - 1));
        for (auto child = self + 1; child != values.end(); ++child) {
            items.push_back(std::move(child->value));
        }
    }
    values.erase(self + 1, values.end());
    return values.back().value;
}

void TreeBuilder::Locate(JsonError& error) const {
    std::size_t child = values.size();
    for (auto container = open.rbegin(); container != open.rend(); ++container) {
        const std::string& key = child < values.size() ? values[child].key : pendingKey;
        if (container->kind == Json::Kind::Array) {
            error.InsideItem(child - container->slot - 1);
        } else if (!key.empty()) {
            error.InsideKey(key);
        }
        child = container->slot;
    }
}

Json TreeBuilder::TakeRoot() {
    return values.empty() ? Json() : std::move(values.front().value);
}

}  // namespace tsr::engine
