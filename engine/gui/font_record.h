#pragma once
// Reading and writing a widget's font reference in its record.
#include <functional>

#include "engine/core/object_serializator.h"
#include "engine/text/font.h"

namespace Vyr {

// The optional font of a widget record: a flag, then the font's file name. When loading a record
// that names a font, `setFont` receives it from the font manager.
bool SerializeFontReference(ObjectSerializator* s, Font* current, const std::function<void(Font*)>& setFont);

}  // namespace Vyr
