/*
 * Fades a light record by rewriting its colour from an unscaled target colour and a level between
 * 0 and 1. Both constructors set up the level and the speeds, in levels per second. UpdateObj runs
 * the fade-in while its speed is positive, then the fade-out, and removes the object at level 0.
 */
#include "dungeon/scene/light_fade_obj.h"

#include <cstdint>

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/log_sink.h"

namespace {
// The colour with red, green and blue scaled by the level and the alpha kept.
Vyr::Color Dimmed(Vyr::Color color, float level) {
  auto channel = [level](uint8_t value) { return static_cast<uint8_t>(static_cast<float>(value) * level); };
  return Vyr::Color(channel(color.r()), channel(color.g()), channel(color.b()), color.a());
}
}  // namespace

VYR_IMPLEMENT_CLASS(EmwLightFadeObj, "EmwLightFadeObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwLightFadeObj, EmwDungObj))

EmwLightFadeObj::EmwLightFadeObj(float fadeTime, EmwDungObj* object) {
  radius = 1.0f;
  flags = FLAG_NO_FLOOR_TEST | FLAG_PROP;
  if (object) SetPos(object->x, object->y);
  EmwLightParams* taken = object ? object->light : nullptr;
  if (!taken) {
    Vyr::Log(Vyr::LOG_WARNING, "EmwLightFadeObj -> bad params");
    // Level 0 with fadeInSpeed at its default of -1 sends the first update into the fade-out
    // branch, which removes the object.
    level = 0;
    fadeOutSpeed = 1.0f;
    return;
  }
  object->light = nullptr;  // the record moves here; it is not given back to the pool
  SetLight(taken);
  targetColor = taken->color;
  level = 1.0f;
  fadeOutSpeed = 1.0f / fadeTime;
  fadeInSpeed = -1.0f;
}

EmwLightFadeObj::EmwLightFadeObj(float lightRadius, float fadeIn, Vyr::Color color, float fadeOut, float posX,
                                 float posY) {
  radius = 1.0f;
  flags = FLAG_NO_FLOOR_TEST | FLAG_PROP;
  SetPos(posX, posY);
  fadeInSpeed = fadeIn > 0 ? 1.0f / fadeIn : -1.0f;
  fadeOutSpeed = fadeOut > 0 ? 1.0f / fadeOut : 0.0f;
  level = fadeInSpeed > 0 ? 0.0f : 1.0f;
  SetLightParams(lightRadius, color, 0, false, false);
  if (light) light->color = fadeInSpeed > 0 ? Vyr::Color(0xFF000000u) : color;
  targetColor = color;
}

bool EmwLightFadeObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (fadeInSpeed > 0) {
    level += dt * fadeInSpeed;
    if (level > 1.0f) {
      level = 1.0f;
      // The negative speed switches to the fade-out, which starts with the next update.
      fadeInSpeed = -1.0f;
    }
  } else {
    level -= dt * fadeOutSpeed;
    if (level <= 0) {
      if (scene) scene->RemoveDungObj(this, 0.0f);
      return true;
    }
  }
  // Scaled from targetColor, not the record's current colour, so the dimming does not compound: a
  // channel of 200 is 100 at level 0.5.
  if (light) light->color = Dimmed(targetColor, level);
  return true;
}
