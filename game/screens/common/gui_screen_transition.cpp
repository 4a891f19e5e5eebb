/*
 * Runs one screen change as a small state machine driven from outside: Start, then Update with the
 * elapsed time until it returns true, then Finish. Under FADE_NONE the first Update calls the
 * switch and ends; the timed modes wait out the fade-out, switch, then wait out the fade-in. The
 * common overlay found at Start is held by reference, so it can be put back on top once the
 * screens have changed.
 */
#include "game/screens/common/gui_screen_transition.h"

#include "engine/app/fade_transition.h"
#include "engine/app/transition.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/gui_screen_transition_base.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"

namespace {
// The game's common overlay, as the application holds it; null before it is placed there.
Vyr::Object* FindCommonGUI() {
  OrvApp* app = OrvApp::Instance();
  const Vyr::Class* cls = Vyr::Class::FindClass("DskGameCommonGUI");
  if (!app || !cls) return nullptr;
  return app->FindObject(nullptr, cls, Vyr::VYR_GROUP_MULTIPLE);
}

template <class T>
void Hold(T*& slot, T* object) {
  // The new reference is taken before the old one is dropped, so passing the object already in the
  // slot cannot destroy it.
  if (object) object->AddRef();
  if (slot) slot->Release();
  slot = object;
}

// Widgets ignore the mouse while a timed transition runs.
void BlockMouse(bool on) {
  // Start sets this block and Finish lifts it, so a timed transition that was started must also be
  // finished.
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  input.blocked = on ? 1 : 0;
  input.autoUnblock = on ? 0 : 1;
}

// The default factory gives a transition with every field zero or empty; there is none by name.
Vyr::RefObj* NewTransition() { return new DskGUIScreenTransition(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskGUIScreenTransition, "DskGUIScreenTransition", nullptr, &NewTransition, nullptr, nullptr,
                    VYR_BASE(DskGUIScreenTransition, DskGUIScreenTransitionBase))

DskGUIScreenTransition::DskGUIScreenTransition(DskScreenId fromScreen, DskScreenId toScreen)
    : from(fromScreen), to(toScreen) {}

DskGUIScreenTransition::~DskGUIScreenTransition() {
  Hold(commonGui_, static_cast<Vyr::Object*>(nullptr));
  if (overlay_) overlay_->Release();
  overlay_ = nullptr;
}

void DskGUIScreenTransition::SetFade(DskTransitionFade mode, float fadeOut, float fadeIn) {
  fade = mode;
  fadeOutTime = fadeOut;
  fadeInTime = fadeIn;
}

void DskGUIScreenTransition::SetStandardFade() {
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  // The times are stored either way, but Update does not read them under FADE_NONE.
  if (config && config->skipFadeTransitions)
    SetFade(FADE_NONE, 0.6f, 0.6f);
  else
    SetFade(FADE_OVERLAY, 0.6f, 0.6f);
}

void DskGUIScreenTransition::Start() {
  Hold(commonGui_, FindCommonGUI());
  if (onStart) onStart();
  if (fade == FADE_OVERLAY || fade == FADE_TIMED) BlockMouse(true);
  if (fade == FADE_OVERLAY) {
    auto* overlay = new Vyr::FadeTransition("Fade");
    overlay->fadeOutTime = fadeOutTime;
    overlay->fadeInTime = fadeInTime;
    // Matches the end test in Update: 0.6 s out and 0.6 s in give 1.2 s.
    overlay->duration = fadeOutTime + fadeInTime;
    overlay->AddRef();
    if (overlay_) overlay_->Release();
    overlay_ = overlay;
    if (OrvApp* app = OrvApp::Instance()) app->InsertObject(overlay);
  }
}

bool DskGUIScreenTransition::Update(float elapsed) {
  if (fade == FADE_NONE) {
    if (onSwitch) onSwitch();
    return true;
  }
  elapsed_ += elapsed;
  if (elapsed_ < fadeOutTime) return false;
  if (!switched_ && elapsed_ < fadeOutTime + kSwitchWindow) {
    if (onSwitch) {
      onSwitch();
      RaiseCommonGUI();
      if (fade == FADE_OVERLAY && overlay_)
        if (OrvApp* app = OrvApp::Instance()) {
          // Inserted after RaiseCommonGUI has run, so the fade lies above the common overlay
          // again.
          Vyr::StrongRef<Vyr::FadeTransition> keep(overlay_);
          app->RemoveObject(overlay_);
          app->InsertObject(overlay_);
        }
    }
    switched_ = true;
    return false;
  }
  return elapsed_ >= fadeOutTime + fadeInTime;
}

void DskGUIScreenTransition::Finish() {
  if (fade == FADE_OVERLAY || fade == FADE_TIMED) BlockMouse(false);
  // Called before the raise, so objects that the callback inserts end up below the common overlay.
  if (onFinish) onFinish();
  RaiseCommonGUI();
}

void DskGUIScreenTransition::RaiseCommonGUI() {
  if (!commonGui_) return;
  OrvApp* app = OrvApp::Instance();
  if (!app) return;
  Vyr::StrongRef<Vyr::Object> keep(commonGui_);
  if (app->FindObject(nullptr, commonGui_->GetClass(), Vyr::VYR_GROUP_MULTIPLE)) app->RemoveObject(commonGui_);
  app->InsertObject(commonGui_);
}
