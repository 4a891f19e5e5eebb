/*
 * Gives the launcher's service windows stateless helpers for opening, drawing, placing and reading
 * clicks. The application comes from the launcher hooks and the input state from the root, both
 * looked up anew on each call, so without them the lookups give null or false instead of failing.
 * Clicked and ConsumeInput work on one shared input state.
 */
#include "launcher/services/service_windows.h"

#include "engine/app/app.h"
#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/services/side_button.h"

namespace OrvServiceWindows {

bool InsertIntoApp(Vyr::Object* object) {
  Vyr::App* app = GetOrvLauncherHooks().application();
  return app && app->InsertObject(object, Vyr::VYR_GROUP_DEFAULT) != Vyr::VYR_GROUP_NONE;
}

OrvSideButton* FindSideButton(const char* name) {
  Vyr::App* app = GetOrvLauncherHooks().application();
  return app ? Vyr::Cast<OrvSideButton>(app->FindObject(name, OrvSideButton::StaticClass(), Vyr::VYR_GROUP_MULTIPLE))
             : nullptr;
}

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// Only the low eight bits of `alpha` count and nothing is clamped: 0xFF102030 with alpha 0x80
// gives 0x80102030, while an alpha of 0x100 gives a fully transparent colour.
Vyr::Color WithAlpha(Vyr::Color colour, uint32_t alpha) {
  return Vyr::Color((colour.argb & 0x00FFFFFFu) | ((alpha & 0xFFu) << 24));
}

int DrawPanel(Vyr::GUIFrame& frame, Vyr::Color background, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // The fill, the clip and the outline use the frame's place on screen, but RenderContents below
  // gets the bare `offset`, without the frame's position added.
  const Vyr::Point3D<float> p = offset + frame.GetPosition();
  const Vyr::Point2D<float> size = frame.GetSize();
  Vyr::EnsureAlphaBlend();
  Vyr::DrawRect(p.x, p.y, p.x + size.x, p.y + size.y, 0, background.argb, 0, 0, 0, 0);
  frame.ApplyCustomDrawer();
  Vyr::ClipRectScope clip;
  clip.Narrow({p.x, p.y, p.x + size.x, p.y + size.y});
  const int result = frame.RenderContents(dt, offset, param);
  // The clip ends before the outline is drawn, so a border lying on the panel's edge is not cut
  // off.
  clip.Restore();
  if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance()) drawer->DrawBox(p.x, p.y, size.x, size.y, 0, 1.0f);
  frame.RestoreDrawer();
  return result;
}

Vyr::GUIRect ScreenRect(Vyr::GUIWidget* widget) {
  if (!widget) return {};
  // The widget's own rectangle test (a sprite's is its picture's) at its parents' place.
  const Vyr::Point3D<float> parents = widget->GetAbsolutePosition() - widget->GetPosition();
  // GetRect adds the widget's own position itself, so passing the absolute position would count it
  // twice. With an absolute x of 110 and an own x of 10, `parents` holds 100.
  return widget->GetRect(parents);
}

bool Clicked() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(1);
}

void ConsumeInput() {
  if (Vyr::Root* root = Vyr::Root::Instance()) {
    root->GetInputState().blocked = 1;
    root->GetInputState().autoUnblock = 1;
  }
}

void AddPadTarget(Vyr::PadNavigationList& list, Vyr::GUIWidget* widget, const Vyr::GUIRect& rect, float anchorX,
                  float anchorY) {
  Vyr::AddPadNavigationTarget(list, false, widget, -1, anchorX, anchorY, rect.left, rect.top, rect.right, rect.bottom,
                              0, 0);
}

}  // namespace OrvServiceWindows
