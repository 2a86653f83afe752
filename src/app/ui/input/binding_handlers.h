#pragma once

#include <string_view>

namespace tsr {

// A component of the top window hears of key bindings such as "UI.Cancel" going down.
class IBindingDownHandler {
public:
    virtual void OnBindingDown(std::string_view bindingName) = 0;

protected:
    ~IBindingDownHandler() = default;
};

// And of their coming up.
class IBindingUpHandler {
public:
    virtual void OnBindingUp(std::string_view bindingName) = 0;

protected:
    ~IBindingUpHandler() = default;
};

}  // namespace tsr
