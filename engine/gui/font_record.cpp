/*
 * Stores a font by its name behind a presence flag, so a widget without a font writes the flag
 * alone and loading it leaves its current font untouched.
 */
#include "engine/gui/font_record.h"

#include <string>

#include "engine/text/font_manager.h"

namespace Vyr {

bool SerializeFontReference(ObjectSerializator* s, Font* current, const std::function<void(Font*)>& setFont) {
  bool hasFont = current != nullptr;
  if (!s->SerializeBools(&hasFont, 1)) return false;
  if (!hasFont) return true;
  std::string name = current ? current->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) setFont(FontManager::Get()->GetFont(name, false));
  return true;
}

}  // namespace Vyr
