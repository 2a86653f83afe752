#pragma once

namespace tsr::engine {

struct TemplateNode;

// Gives a built node the animator that its `states` describe.
void BuildStates(TemplateNode& node);
// Fails unless the method of every authored event, and every state asked of another node, exists. Call it last.
void CheckStates(TemplateNode& node);

}  // namespace tsr::engine
