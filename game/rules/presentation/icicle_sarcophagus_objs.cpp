/*
 * Small helpers that step a highlight, query the scene about a prop, set the cursor and turn a
 * highlight into a grey.
 */
#include "game/rules/presentation/icicle_sarcophagus_objs.h"

#include <cstdint>

#include "dungeon/scene/dungeon_base.h"
#include "engine/app/app_hooks.h"
#include "launcher/app/app.h"

namespace DskIcicleSarcophagusObjsShared {

Vyr::Object* CreateNamedNothing(const char*) { return nullptr; }

void StepHighlight(float& highlight, bool rising, float dt) {
  // At rate 5 a full rise or fall takes 0.2 seconds; clamping keeps the value within 0 to 1.
  if (rising) {
    highlight += kHighlightRate * dt;
    if (highlight > 1.0f) highlight = 1.0f;
  } else {
    highlight -= kHighlightRate * dt;
    if (highlight < 0.0f) highlight = 0.0f;
  }
}

// Without a scene this answers true, whereas IsHovered answers false.
bool MayHighlight(EmwDungeonBase* scene, EmwDungObj* object) { return !scene || scene->CanHighlight(object); }

bool IsHovered(EmwDungeonBase* scene, EmwDungObj* object) { return scene && scene->GetHoveredObject() == object; }

void ShowCursor(int sprite) {
  if (OrvApp* app = OrvApp::Instance()) app->SetCursorSprite(sprite);
}

}  // namespace DskIcicleSarcophagusObjsShared

Vyr::Color DskPropBrightness(float highlight) {
  // Highlight 0.5 gives 128 + 63 = 191; the multiplication below copies that byte into red, green
  // and blue.
  const uint32_t g = 128u + static_cast<uint32_t>(static_cast<int>(Vyr::EaseInOutQuad(highlight) * 127.0f));
  return Vyr::Color(0xFF000000u + g * 0x010101u);
}
