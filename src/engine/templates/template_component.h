#pragma once

namespace tsr::engine {

// For a component that derives something from its template, or has demands on it that its fields cannot state.
class ITemplateComponent {
public:
    // Once, on the prototype, when every node is built and every field bound. What it sets reaches the copies through
    // the type table. What it throws fails the template.
    virtual void OnTemplateBuilt() = 0;

protected:
    ~ITemplateComponent() = default;
};

}  // namespace tsr::engine
