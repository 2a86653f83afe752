#pragma once

namespace tsr::engine {

struct TemplateNode;

// Sets the fields of a built template's components: from `fields`, or else to the nodes that bear their names, adding
// the components that those nodes need. Fails on a reference that is neither bound, optional nor listed as unused.
void BindFields(TemplateNode& root);

}  // namespace tsr::engine
