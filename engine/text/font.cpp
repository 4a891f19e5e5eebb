/*
 * Registers the font base class and moves its four metrics between streams, fields and the
 * property system. Property writes go through the setters, so an override of SetFontHeight runs,
 * whereas Serialize assigns the fields directly and bypasses it.
 */
#include "engine/text/font.h"

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/text/font_manager.h"

namespace Vyr {

using namespace FontShared;

namespace FontShared {

// The first call creates the manager and inserts it into the root.
Object* FontManagerAccessor() { return FontManager::Get(); }

}  // namespace FontShared

void Font::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<Font, uint32_t>(
      "Font height", 0, [](Font& f) { return f.GetFontHeight(); },
      [](Font& f, const uint32_t& v) { f.SetFontHeight(v); }));
  cls->AddValueProperty(new GetSetMemberProp<Font, int32_t>(
      "Max Bearing Y", 0, [](Font& f) { return f.GetMaxBearingY(); },
      [](Font& f, const int32_t& v) { f.SetMaxBearingY(v); }));
  cls->AddValueProperty(new GetSetMemberProp<Font, int32_t>(
      "Max Bearing Y (down)", 0, [](Font& f) { return f.GetMaxBearingYDown(); },
      [](Font& f, const int32_t& v) { f.SetMaxBearingYDown(v); }));
  cls->AddValueProperty(new GetSetMemberProp<Font, int32_t>(
      "Space size", 0, [](Font& f) { return f.GetSpaceSize(); },
      [](Font& f, const int32_t& v) { f.SetSpaceSize(v); }));
}

VYR_IMPLEMENT_CLASS(Font, "Font", nullptr, nullptr, &FontManagerAccessor, &Font::RegisterProperties,
                    VYR_BASE(Font, Object))

Font::Font(std::string name) : Object(std::move(name)) {}

bool Font::Serialize(ObjectSerializator* s) {
  uint8_t version = 1;
  if (!s->SerializeBytes(&version, 1)) return false;
  // Versions 0 and 1 load alike; a higher one is refused before any metric is read.
  if (s->IsLoading() && version > 1) return false;
  // This order is the stream layout. Signed metrics travel as their bit pattern: -3 is stored as
  // 0xFFFFFFFD and cast back to -3.
  uint32_t values[4] = {static_cast<uint32_t>(spaceSize_), static_cast<uint32_t>(maxBearingY_),
                        static_cast<uint32_t>(maxBearingYDown_), fontHeight_};
  for (uint32_t& v : values)
    if (!s->Serialize32(&v, 1)) return false;
  // Assigned only after all four reads succeed, so a failed load keeps the old metrics.
  if (s->IsLoading()) {
    spaceSize_ = static_cast<int32_t>(values[0]);
    maxBearingY_ = static_cast<int32_t>(values[1]);
    maxBearingYDown_ = static_cast<int32_t>(values[2]);
    fontHeight_ = values[3];
  }
  return true;
}

}  // namespace Vyr
