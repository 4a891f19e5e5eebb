/*
 * Loads and saves a font that holds just the name of another one. Font::Serialize is not called,
 * so the stream has no metrics. FontManager::GetFont follows the stored name and then releases the
 * alias.
 */
#include "engine/text/font_alias.h"

#include <cstdint>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/text/font_manager.h"

namespace Vyr {

using namespace FontShared;

VYR_IMPLEMENT_CLASS(FontAlias, "FontAlias", &NamedFactoryOf<FontAlias>, &DefaultFactoryOf<FontAlias>,
                    &FontManagerAccessor, &FontAlias::RegisterProperties, VYR_BASE(FontAlias, Font))
VYR_BUILDABLE_FROM_STREAMS(FontAlias)

void FontAlias::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberPropRef2<FontAlias>(
      "Linked font", 0, [](FontAlias& a) { return a.GetLinkedFont(); },
      [](FontAlias& a, const std::string& v) { a.SetLinkedFont(v); }));
}

bool FontAlias::Serialize(ObjectSerializator* s) {
  uint8_t version = 1;
  if (!s->SerializeBytes(&version, 1)) return false;
  // Stricter than Font::Serialize: version 0 is refused too.
  if (s->IsLoading() && version != 1) return false;
  return s->SerializeString(linkedFont_);
}

}  // namespace Vyr
