/*
 * Shows a logo frame with a particle effect lit behind it. The constructor loads the frame into
 * the controls group and puts one effect, centred on the logo, into a second group that the widget
 * owns as a member. UpdateWidget advances the effects, and RenderWidget draws them before handing
 * on to the base.
 */
#include "game/screens/common/main_menu_logo_widget.h"

#include <vector>

#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

VYR_CLASS(DskMainMenuLogoWidget, Vyr::GUIWidget)
// The menu's frame file holds the logo by its class name.
VYR_BUILDABLE_FROM_STREAMS(DskMainMenuLogoWidget)

void DskMainMenuLogoWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects", EFFECTS, Vyr::EffectInstObj::StaticClass()));
}

DskMainMenuLogoWidget::DskMainMenuLogoWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  // The control group is fetched before the table is resized and put back after, so slot 0 still
  // lists the base's own group.
  Vyr::IDynGroup* controls = GetGroup(CONTROLS);
  SetGroupCount(2);
  SetGroup(CONTROLS, controls);
  SetGroup(EFFECTS, &effects_);
  if (Vyr::GUIWidget* logo = DskGUIHelpers::OpenWidgetFile(kLogoFile)) {
    Vyr::StrongRef<Vyr::GUIWidget> held = Vyr::AdoptRef(logo);
    InsertObject(logo, CONTROLS);
  }
  Vyr::EffectInstObj* glow =
      Vyr::EffectManager::Get()->CreateObjInstance(kGlowEffect, "Logo_effect", {0, 0, 0}, false, false);
  if (!glow) return;
  Vyr::StrongRef<Vyr::EffectInstObj> heldGlow(glow);
  // The search starts at this widget, so the logo must already be inserted. Edges at 100 and 300
  // give a centre of 200; if the logo is not found, the glow keeps the origin it was created at.
  if (auto* mark = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(this, kLogoPath))) {
    const Vyr::GUIRect rect = mark->GetRect(mark->GetAbsolutePosition() - mark->GetPosition());
    glow->position = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 0};
  }
  glow->scale = {kGlowScale, kGlowScale};
  InsertObject(glow, EFFECTS);
  // From its start, without particles of an earlier play, and running.
  glow->Reset(true);
  glow->flags &= static_cast<uint8_t>(~Vyr::EffectInstanceBase::FLAG_STOPPED);
}

// The table must not keep the member group past this destructor: the base clears every group it lists.
DskMainMenuLogoWidget::~DskMainMenuLogoWidget() {
  effects_.Clear(this, EFFECTS);
  SetGroup(EFFECTS, nullptr);
}

Vyr::EffectInstObj* DskMainMenuLogoWidget::GetGlow() const {
  // Null when the effect could not be created.
  return effects_.Members().empty() ? nullptr : effects_.Members().front();
}

int DskMainMenuLogoWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // The copy of strong references keeps the loop valid if an update changes the group.
  std::vector<Vyr::StrongRef<Vyr::EffectInstObj>> effects(effects_.Members().begin(), effects_.Members().end());
  for (auto& effect : effects) effect->Update(dt);
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskMainMenuLogoWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // The glow's place is in the widget's own space: drawn where the widget is drawn.
  const Vyr::Point3D<float> shift = offset + GetPosition();
  std::vector<Vyr::StrongRef<Vyr::EffectInstObj>> effects(effects_.Members().begin(), effects_.Members().end());
  for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
    Vyr::EffectInstObj* effect = it->Get();
    // An effect at x 200 with a shift of 10 is drawn at 210 and then put back to 200; left moved,
    // it would drift further with each frame.
    const Vyr::Point3D<float> at = effect->position;
    effect->position = at + shift;
    effect->Render(dt);
    effect->position = at;
  }
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}
