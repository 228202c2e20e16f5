/*
 * Declares the colour and touch flag as data fields; the state tint is not among them.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/Schema.h"

namespace engine {

void Graphic::Describe(SchemaBuilder<Graphic> schema) {
    schema.Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

}  // namespace engine
