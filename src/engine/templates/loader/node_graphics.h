#pragma once

#include "engine/reflect/fwd.h"

namespace tsr::engine {

class Label;
struct TemplateNode;

// Gives a node's object the box, the image and the text that its keys describe, in that order.
void AddGraphics(const TemplateNode& node);

// Sets a label from text keys, laid over those of the theme's "text" style.
void StyleLabel(Label& label, const Json& keys);

}  // namespace tsr::engine
