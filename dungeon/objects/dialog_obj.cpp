/*
 * Runs a speech line as a timed state machine. One progress value, raised by `rate` each second,
 * times the state in hand; when it reaches 1, UpdateObj moves to the next state and sets a new
 * rate. Close jumps to the last state from outside that path, and the following update takes the
 * object out of its scene. All dialogs share one anchor source, which each reads when built and
 * again on every update.
 */
#include "dungeon/objects/dialog_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/core/object_serializator.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"

namespace {
Vyr::RefObj* CreateDialog() { return new EmwDialogObj("", 0xC89B0000u, 1.0f); }

EmwDialogAnchorProvider* g_anchorProvider = nullptr;

constexpr float kSpringRate = 20.0f;
constexpr float kVoiceFade = 0.1f;
constexpr uint32_t kWrapFlag = 16;

}  // namespace

VYR_IMPLEMENT_CLASS(EmwDialogObj, "EmwDialogObj", nullptr, &CreateDialog, nullptr, nullptr,
                    VYR_BASE(EmwDialogObj, EmwDungObj))

EmwDialogObj::EmwDialogObj(std::string line, uint32_t parameter, float appearDelay) : paramC(parameter) {
  radius = 20.0f;
  flags = FLAG_NO_FLOOR_TEST | FLAG_SAVED | FLAG_TOP_PASS | FLAG_PROP | FLAG_EFFECT_STEP | FLAG_UNSCALED;
  font_ = EmwGUIDrawerBase::CurrentDrawerFont(kFontIndex);
  if (font_) font_->AddRef();
  texture_ = Vyr::TextureManager::Get()->GetTexture(EmwDungeonBase::kInterfaceTexture, false);
  if (texture_) texture_->AddRef();
  // The font has to be in place by now, since SetText measures with it.
  SetText(line);
  if (appearDelay > 0.0f) {
    // A delay of 2 gives a rate of 0.5, so the waiting state lasts 2 seconds.
    rate = 1.0f / appearDelay;
    progress = 0.0f;
  } else {
    rate = progress = 1.0f;
  }
  // Starting at the anchor itself keeps the spring from travelling in from 0, 0.
  if (g_anchorProvider) {
    const Vyr::Point2D<float> p = g_anchorProvider->GetDialogAnchor();
    anchorX = p.x;
    anchorY = p.y;
  }
}

EmwDialogObj::~EmwDialogObj() {
  if (voice_) voice_->Release();
  if (font_) font_->Release();
  if (texture_) texture_->Release();
}

void EmwDialogObj::SetAnchorProvider(EmwDialogAnchorProvider* provider) { g_anchorProvider = provider; }
EmwDialogAnchorProvider* EmwDialogObj::GetAnchorProvider() { return g_anchorProvider; }

void EmwDialogObj::SetText(const std::string& value) {
  text = value;
  float height = 0.0f;
  if (font_) {
    Vyr::TextRect rect{};
    rect.right = kWrapWidth;
    height = font_->GetTextHeightInRect(rect, 0.0f, kWrapFlag, text.c_str(), 1.0f, 0, nullptr);
  }
  // The text counts as at least 50 high, so the bubble is never below 90, also without a font; a
  // text of 70 gives 110.
  bubbleHeight = std::max(50.0f, height) + 40.0f;
}

void EmwDialogObj::SetVoiceStream(Vyr::SoundStream* stream) {
  // The new reference is taken before the old one is dropped, so passing the stream already held
  // cannot free it.
  if (stream) stream->AddRef();
  if (voice_) voice_->Release();
  voice_ = stream;
}

void EmwDialogObj::Close() {
  dialogState = STATE_CLOSED;
  rate = progress = 1.0f;
  if (voice_) Vyr::SoundManager::Instance()->StopStream(voice_, kVoiceFade, -1.0f, 0.0f);
}

void EmwDialogObj::FollowAnchor(float dt) {
  // Without an anchor source the dialog keeps its anchor.
  if (!g_anchorProvider) return;
  const Vyr::Point2D<float> p = g_anchorProvider->GetDialogAnchor();
  // Close enough vertically, the anchor snaps and its velocity is cleared, so the next move starts
  // from rest.
  if (std::fabs(p.y - anchorY) < 0.1f) {
    anchorX = p.x;
    anchorY = p.y;
    anchorVelocity = 0.0f;
    return;
  }
  // A critically damped spring: `e` approximates exp(-k) and stays between 0 and 1 for any
  // positive step, so long frames do not make it diverge. With dt 0.05, k is 1 and e is 1 / 2.715,
  // about 0.368.
  const float k = kSpringRate * dt;
  const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  const float c = anchorY - p.y;
  const float t = (anchorVelocity + kSpringRate * c) * dt;
  anchorVelocity = (anchorVelocity - kSpringRate * t) * e;
  anchorY = p.y + (c + t) * e;
}

bool EmwDialogObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (scene && IsInScene())
    scene->MoveDungObj(this, static_cast<float>(scene->cameraX) - x, static_cast<float>(scene->cameraY) - y);
  FollowAnchor(dt);
  progress = std::clamp(progress + rate * dt, 0.0f, 1.0f);
  if (dialogState > STATE_CLOSED) {
    Vyr::Log(Vyr::LOG_ERROR, "EmwDialog: Wrong state");
    return true;
  }
  // A closed dialog does not wait for its progress.
  if (dialogState != STATE_CLOSED && progress < 1.0f) return true;
  switch (dialogState) {
    case STATE_WAITING:
      // Dialogs still waiting keep their delay, and closed ones are passed over so that their
      // voice is not stopped a second time.
      for (EmwDialogObj* other : Instances())
        if (other != this && other->dialogState >= STATE_APPEARING && other->dialogState <= STATE_HIDING)
          other->Close();
      dialogState = STATE_APPEARING;
      rate = 4.0f;
      progress = 0.0f;
      if (voice_) voice_->Play(false);
      break;
    case STATE_APPEARING: {
      dialogState = STATE_SHOWN;
      // A voice of length 6 is shown for 6.5 seconds, one of length 3 for the minimum of 5.
      const float shown = voice_ ? std::max(static_cast<float>(voice_->GetLength()) + 0.5f, kMinShowTime) : kMinShowTime;
      rate = 1.0f / shown;
      progress = 0.0f;
      break;
    }
    case STATE_SHOWN:
      dialogState = STATE_HIDING;
      rate = 2.0f;
      progress = 0.0f;
      break;
    case STATE_HIDING:
      Close();
      break;
    default:
      if (scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
      break;
  }
  return true;
}

bool EmwDialogObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  // The text goes straight into its field, so a loaded bubble height comes from the record and is
  // not measured again.
  if (!s->SerializeString(text)) return false;
  bool ok = s->Serialize32(&paramA, 1) && s->Serialize32(&paramB, 1);
  ok = ok && Vyr::SerializeFloats(s, {&bubbleHeight}) && s->Serialize32(&dialogState, 1);
  ok = ok && Vyr::SerializeFloats(s, {&rate, &progress});
  return ok && Vyr::SerializeFloats(s, {&anchorX, &anchorY, &anchorVelocity});
}
