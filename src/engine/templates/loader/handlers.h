#pragma once

#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr::engine {

struct TemplateNode;

// The methods that a template names for the events of the control beside it.
class ControlHandlers : public Component {
public:
    struct Handler {
        std::string event;  // The template's key, such as "onClick".
        Ref<Component> receiver;
        std::string method;
        std::vector<Json> arguments;  // The event's own value follows them.
    };

    std::vector<Handler> handlers;

protected:
    void OnCreate() override;

private:
    void Call(std::string_view event, const std::vector<Arg>& values);
};

// Finds the receivers of a built node's handlers, and fails on a method that no component has.
void BindHandlers(TemplateNode& node);

}  // namespace tsr::engine
