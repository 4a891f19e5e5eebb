/*
 * Makes the path point a class the registry can create by name, exposes its position and width as
 * properties, and reads or writes both through a versioned stream.
 */
#include "launcher/menu/g_point.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/render/video_player.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/launcher_logo.h"
#include "launcher/menu/pedestals.h"

using namespace OrvLauncherLogoShared;

VYR_IMPLEMENT_CLASS(OrvGPoint, "OrvGPoint", &Named<OrvGPoint>, &Unnamed<OrvGPoint>, nullptr,
                    &OrvGPoint::RegisterProperties,
                    VYR_BASE(OrvGPoint, Vyr::AppObject))
// The logo's reveal paths are files of the program's own packages.
VYR_BUILDABLE_FROM_STREAMS(OrvGPoint)

void OrvGPoint::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Pos", &OrvGPoint::pos);
  Vyr::AddMemberField(cls, "Width", &OrvGPoint::width);
}

OrvGPoint::OrvGPoint(std::string name, Vyr::Point2D<float> at, float strokeWidth)
    : Vyr::AppObject(std::move(name)), pos(at), width(strokeWidth) {}

// A version byte comes first, then width, x and y as floats; that order is the stream's layout. A
// byte other than kVersion returns false before the floats are reached, so the point keeps its
// values.
bool OrvGPoint::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  return Vyr::SerializeFloats(s, {&width, &pos.x, &pos.y});
}

// Draws an untextured, translucent green square centred on pos: width 20 at (100, 50) covers 90 to
// 110 by 40 to 60.
int OrvGPoint::Render(Vyr::VyrTime) {
  DX8::SetTexture(nullptr);
  Vyr::DrawRect(pos.x - width / 2, pos.y - width / 2, pos.x + width / 2, pos.y + width / 2, 0, 0x3700FF00u);
  return 1;
}
