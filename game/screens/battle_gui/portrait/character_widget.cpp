/*
 * Keeps one animation instance in step with the widget's fields on each update and draws it after
 * the child widgets. A portrait arrives at once through SetAnimObjPath, which also finds the
 * layers that blinking and the shadow switch work on, or through RequestAnimObjPath, which only
 * notes the name and leaves UpdateWidget to run a timer and make the change halfway. RenderWidget
 * derives the fold from that same timer, so an update has to precede the draw for position, tint
 * and swap to be current. Without an instance the children are still updated, but nothing is
 * drawn, children included.
 */
#include "game/screens/battle_gui/portrait/character_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_obj_manager.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/rules/content/content_record.h"

namespace {

constexpr const char* kIdle = "idle";

}  // namespace

// Path, blinking, shadow and animation go through their setters because setting them also acts on
// the instance. The rest are written straight to the fields, which is enough since the update and
// the draw read them again when needed.
void DskCharacterWidget::RegisterProperties(Vyr::CppClass* cls) {
  using W = DskCharacterWidget;
  using P = Vyr::Point2D<float>;
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, std::string>(
      "Anim Obj path", 0, [](W& w) { return w.GetAnimObjPath(); },
      [](W& w, const std::string& v) { w.SetAnimObjPath(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, P>(
      "Offset", 0, [](W& w) { return w.offset; }, [](W& w, const P& v) { w.offset = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, P>(
      "Reference size", 0, [](W& w) { return w.referenceSize; }, [](W& w, const P& v) { w.referenceSize = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Scale", 0, [](W& w) { return w.scale; }, [](W& w, const float& v) { w.scale = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, Vyr::Color>(
      "Outline color", 0, [](W& w) { return w.outlineColor; }, [](W& w, const Vyr::Color& v) { w.outlineColor = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Outline width", 0, [](W& w) { return w.outlineWidth; }, [](W& w, const float& v) { w.outlineWidth = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, bool>(
      "Is blinking", 0, [](W& w) { return w.IsBlinking(); }, [](W& w, const bool& v) { w.SetBlinking(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, P>(
      "Open eyes time range", 0, [](W& w) { return w.openEyesTimeRange; },
      [](W& w, const P& v) { w.openEyesTimeRange = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, P>(
      "Closed eyes time range", 0, [](W& w) { return w.closedEyesTimeRange; },
      [](W& w, const P& v) { w.closedEyesTimeRange = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, bool>(
      "Shadow enabled", 0, [](W& w) { return w.IsShadowEnabled(); },
      [](W& w, const bool& v) { w.SetShadowEnabled(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, int32_t>(
      "Current Animation", 0, [](W& w) { return w.GetCurrentAnimation(); },
      [](W& w, const int32_t& v) { w.SetCurrentAnimation(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, int32_t>(
      "Current State", 0, [](W& w) { return w.currentState; }, [](W& w, const int32_t& v) { w.currentState = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, bool>(
      "Outlined", 0, [](W& w) { return w.outlined; }, [](W& w, const bool& v) { w.outlined = v; }));
}

namespace {

// Starts the object's "idle" animation at once, when it has one, and plays in a loop.
void PlayIdle(Vyr::AnimObjInstance* instance) {
  if (Vyr::AnimObj* object = instance->GetAnimObj())
    if (Vyr::Animation* idle = object->FindAnimation(kIdle)) instance->SetAnimation(idle, 0.0f, true);
  instance->play_mode = Vyr::AnimObjInstance::LOOP;
  instance->playing = true;
}

Vyr::AnimObjLayer* FindLayer(Vyr::AnimObj* object, const char* name) {
  return Vyr::Cast<Vyr::AnimObjLayer>(object->FindObject(name, Vyr::AnimObjLayer::StaticClass(), Vyr::AnimObj::LAYERS));
}

}  // namespace

VYR_CLASS(DskCharacterWidget, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(DskCharacterWidget)

DskCharacterWidget::DskCharacterWidget(std::string name) : GUIWidget(std::move(name)) { size_ = {300, 475}; }

DskCharacterWidget::~DskCharacterWidget() = default;

// Opaque ARGB values. STATE_HIDDEN also gets the white default, which never shows because
// RenderWidget returns before drawing in that state.
uint32_t DskCharacterWidget::TintOf(int32_t state) {
  switch (state) {
    case STATE_DARK:
      return 0xFF4B4B4Bu;
    case STATE_BLACK:
      return 0xFF000000u;
    default:
      return 0xFFFFFFFFu;
  }
}

// Does nothing without an instance or a layer, so the setters work before a portrait is loaded and
// with objects that lack the layer.
void DskCharacterWidget::SetLayer(Vyr::AnimObjInstance* instance, Vyr::AnimObjLayer* layer, bool on, float fadeTime) {
  if (instance && layer) instance->SetLayerEnabled(static_cast<uint8_t>(layer->id), on, fadeTime);
}

void DskCharacterWidget::SetAnimObjPath(const std::string& path) {
  if (path == animObjPath_) return;
  // Noted before the lookup, so a name that is not found counts as handled. Otherwise UpdateWidget
  // would see it differ from the requested name and repeat the sound and the failed lookup on each
  // update until the swap ends.
  animObjPath_ = path;
  if (path.empty()) {
    instance_.Reset();
    eyesLayer_.Reset();
    shadowLayer_.Reset();
    return;
  }
  // Looked up in the mounted packages only, which refuse names that leave their root.
  Vyr::AnimObj* object = Vyr::AnimObjManager::Instance()->GetAnimObj(path, false);
  if (!object) {
    return Vyr::Fail<void>("DskCharacterWidget::SetAnimObjPath -> %s not found", path.c_str());
  }
  instance_ = new Vyr::AnimObjInstance("Character");
  instance_->SetAnimObj(object);
  // The layers are looked up again for each object because SetLayer uses their ids on this
  // instance. A missing one is logged and costs only its effect.
  eyesLayer_ = FindLayer(object, "eyes");
  if (!eyesLayer_) Vyr::Log(Vyr::LOG_ERROR, "DskCharacterWidget::SetAnimObjPath -> eyes layer not found");
  shadowLayer_ = FindLayer(object, "shadow");
  if (!shadowLayer_) Vyr::Log(Vyr::LOG_ERROR, "DskCharacterWidget::SetAnimObjPath -> shadow layer not found");
  PlayIdle(instance_.Get());
}

void DskCharacterWidget::RequestAnimObjPath(const std::string& path) {
  // During a swap the name is compared with the one on its way, otherwise with the current one, so
  // repeating a request does not restart the fold.
  if (swapPending_ ? path == requestedPath_ : path == animObjPath_) return;
  swapPending_ = true;
  // Without a portrait there is nothing to fold: the new one only unfolds.
  swapTimer_ = instance_ ? 0.0f : 1.0f;
  requestedPath_ = path;
}

void DskCharacterWidget::SetCurrentAnimation(int32_t animation) {
  // The number is stored for reading back and selects nothing.
  currentAnimation_ = animation;
  if (instance_) PlayIdle(instance_.Get());
}

void DskCharacterWidget::SetBlinking(bool on) {
  blinking_ = on;
  // Without this, a portrait stopped in the middle of a blink would keep its eyes shut.
  if (!on) SetLayer(instance_.Get(), eyesLayer_.Get(), false, kBlinkFade);
}

void DskCharacterWidget::SetShadowEnabled(bool on) {
  shadowEnabled_ = on;
  SetLayer(instance_.Get(), shadowLayer_.Get(), on, 0.0f);
}

// Flips the eyes at most once per call, when the countdown drops below zero. The timer starts at 0
// with the eyes open, so the first update with time passing closes them.
void DskCharacterWidget::Blink(float dt) {
  blinkTimer_ -= dt;
  if (blinkTimer_ >= 0) return;
  eyesClosed_ = !eyesClosed_;
  const Vyr::Point2D<float>& range = eyesClosed_ ? closedEyesTimeRange : openEyesTimeRange;
  // Scales the random number to a share from 0 to 1. With the open range 0.5 to 1.5 and r = 0.25,
  // the eyes stay open for 0.5 + 0.25 * 1 = 0.75 s.
  const float r = static_cast<float>(Vyr::VisualRandomEngine().Next()) * 0x1p-32f;
  blinkTimer_ = range.x + r * (range.y - range.x);
  SetLayer(instance_.Get(), eyesLayer_.Get(), eyesClosed_, kBlinkFade);
}

int DskCharacterWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> parent) {
  if (swapPending_) {
    // At 5 units a second the portrait changes after 0.2 s and the fold ends after 0.4 s. The two
    // thresholds are tested separately, so one long frame that jumps from 0.5 to 2.5 still makes
    // the change before the swap is closed.
    swapTimer_ += kSwapSpeed * dt;
    if (swapTimer_ >= 1.0f && requestedPath_ != animObjPath_) {
      DskInformationBar::PlayInterfaceSound(kSwapSound, 1.0f, 1.0f);
      SetAnimObjPath(requestedPath_);
      // A later request does not clear this state; currentState has to be set again before a new
      // portrait is drawn.
      if (requestedPath_.empty()) currentState = STATE_HIDDEN;
    }
    if (swapTimer_ >= 2.0f) {
      swapPending_ = false;
      swapTimer_ = 0;
    }
  }
  if (instance_) {
    // Overwrites any size set from outside. With scale 0.5 and a reference size of 500 by 1000 the
    // widget becomes 250 by 500, and an offset of 300 counts as 150.
    SetSize({scale * referenceSize.x, scale * referenceSize.y});
    instance_->scale = {scale, scale};
    const Vyr::Point3D<float> at = GetPosition();
    // The instance is not a child widget, so it needs the full position: parent, own position and
    // scaled offset added up.
    instance_->SetPosition(
        {parent.x + at.x + scale * offset.x, parent.y + at.y + scale * offset.y, parent.z + at.z});
    instance_->color = Vyr::Color(TintOf(currentState));
    instance_->Update(dt);
    if (blinking_) Blink(dt);
  }
  return GUIWidget::UpdateWidget(dt, parent);
}

int DskCharacterWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> parent, int param) {
  if (currentState == STATE_HIDDEN || !instance_) return 1;
  // Transform and clipping are global drawing state; both are put back at the end so that whatever
  // is drawn next is not folded or clipped with the portrait.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const bool wasClipping = DX8::GraphicsState.clipInScreenSpace != 0;
  DX8::SetClipping(true);
  if (swapPending_) {
    // The width share s falls from 1 to 0 as the timer goes from 0 to 1 and rises back to 1 at 2.
    // At 0.5, u is -0.5 and s is 1 - 0.125 = 0.875, so the fold starts slowly and is fastest
    // around the change.
    const float u = std::fabs(1.0f - swapTimer_) - 1.0f;
    const float s = std::clamp(1.0f + u * u * u, 0.0f, 1.0f);
    const Vyr::Point3D<float> at = GetPosition();
    const float x = parent.x + at.x, y = parent.y + at.y;
    const Vyr::Point2D<float> size = GetSize();
    // The last call acts first on what is drawn: to the origin, taper, squash, back.
    DX8::Translate(x, y);
    DX8::Scale(s, 1.0f);
    DX8::Taper(false, 0.95f + 0.05f * s, size.x, size.y);
    DX8::Translate(-x, -y);
  }
  // The children are drawn inside the fold as well, and beneath the portrait.
  const int result = GUIWidget::RenderWidget(dt, parent, param);
  // Drawn first, so that the portrait covers all but the rim of the shifted copies.
  if (outlined && swapPending_) DrawOutline(dt);
  instance_->Render(dt);
  DX8::SetClipping(wasClipping);
  DX8::SetTransform(saved);
  return result;
}

void DskCharacterWidget::DrawOutline(Vyr::VyrTime dt) {
  SetLayer(instance_.Get(), shadowLayer_.Get(), false, 0.0f);
  DX8::SetColorOperation(2);
  DX8::SetConstantColor(outlineColor.argb);
  const Vyr::Point3D<float> at = instance_->GetPosition();
  const float d = outlineWidth;
  // Four diagonal shifts: a width of 2 puts copies at (2, 2), (-2, -2), (2, -2) and (-2, 2).
  const float shifts[4][2] = {{d, d}, {-d, -d}, {d, -d}, {-d, d}};
  for (const auto& shift : shifts) {
    instance_->SetPosition({at.x + shift[0], at.y + shift[1], at.z});
    instance_->Render(dt);
  }
  // RenderWidget draws the portrait itself from this position right afterwards.
  instance_->SetPosition(at);
  DX8::SetColorOperation(1);
  // Returns to the chosen setting, so a shadow that was switched off stays off.
  SetLayer(instance_.Get(), shadowLayer_.Get(), shadowEnabled_, 0.0f);
}

// Reads and writes in one fixed order, which is the record's layout. Records with a version above
// kVersion are refused.
bool DskCharacterWidget::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  // Read into a copy, because SetAnimObjPath returns early when the name equals animObjPath_;
  // reading into the member would leave the portrait unloaded.
  std::string path = animObjPath_;
  if (!s->SerializeString(path)) return false;
  if (s->IsLoading()) SetAnimObjPath(path);
  const bool ok = Vyr::SerializeFloats(s, {&offset.x, &offset.y, &referenceSize.x}) &&
                  s->Serialize32(&outlineColor.argb, 1) && Vyr::SerializeFloats(s, {&outlineWidth}) &&
                  s->SerializeBools(&blinking_, 1) &&
                  Vyr::SerializeFloats(s, {&openEyesTimeRange.x, &openEyesTimeRange.y, &closedEyesTimeRange.x,
                                           &closedEyesTimeRange.y, &scale, &spareRect[0], &spareRect[1],
                                           &spareRect[2], &spareRect[3]});
  if (!ok) return false;
  // The shadow flag exists from version 2 on; older records end here and keep the current value.
  return version < 2 || s->SerializeBools(&shadowEnabled_, 1);
}
