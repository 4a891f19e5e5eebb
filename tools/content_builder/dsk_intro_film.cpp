#include "tools/content_builder/dsk_intro_film.h"

#include <algorithm>
#include <cmath>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_parts.h"
#include "tools/theora_clip/theora_clip.h"

namespace Vyr::Content {

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kFps = 10;
constexpr int kFrames = 8 * kFps;

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A tower on a hill under a sky that sinks from amber into violet while the vane on its roof swings
// round; a violet mist rises from the valley and swallows the land in the last seconds.
uint32_t IntroPixel(float t, float u, float v) {
  const float dusk = Smooth(0.0f, 0.85f, t);
  const float horizon = 0.72f - 0.05f * std::cos((u - 0.5f) * kPi);
  uint32_t colour;
  if (v < horizon) {
    const uint32_t top = Mix(0xFF3A4C8Au, 0xFF120A26u, dusk);
    const uint32_t low = Mix(0xFFF2B060u, 0xFF5A2456u, dusk);
    colour = Mix(top, low, std::pow(v / horizon, 1.5f));
    // The sun going down behind the hill, then the first star.
    const float dx = u - 0.3f, dy = (v - (0.45f + 0.35f * dusk)) * 0.5625f;
    const float sun = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / 0.09f, 0.0f, 1.0f);
    colour = Mix(colour, 0xFFFFE2A8u, sun * sun * (1.0f - dusk));
    const float sx = (u - 0.78f) * 1.7778f, sy = v - 0.18f;
    colour = Mix(colour, 0xFFFFF4D8u, Smooth(0.5f, 0.9f, dusk) * std::clamp(1.0f - std::sqrt(sx * sx + sy * sy) / 0.006f, 0.0f, 1.0f));
  } else {
    colour = Mix(Mix(0xFF3E4A2Cu, 0xFF0E0A10u, dusk), 0xFF07050Au, (v - horizon) / (1.0f - horizon));
  }
  // The tower and its pointed roof, dark against the sky.
  const float towerLeft = 0.60f, towerRight = 0.66f, towerTop = 0.38f, roofTop = 0.30f;
  const bool inTower = u >= towerLeft && u <= towerRight && v >= towerTop && v < horizon + 0.02f;
  const float roofHalf = (towerRight - towerLeft) * 0.6f * (v - roofTop) / (towerTop - roofTop);
  const bool inRoof = v >= roofTop && v < towerTop && std::fabs(u - 0.63f) <= roofHalf;
  if (inTower || inRoof) colour = Mix(0xFF1A1420u, 0xFF06040Au, dusk);
  // A lit window that comes on at dusk.
  if (u > 0.622f && u < 0.638f && v > 0.45f && v < 0.5f) colour = Mix(colour, 0xFFFFC060u, Smooth(0.3f, 0.6f, dusk));
  // The vane: a thin arrow on a mast whose length follows its turning.
  const float mastTop = 0.2f;
  if (std::fabs(u - 0.63f) < 0.002f && v >= mastTop && v < roofTop) colour = 0xFF0A080Cu;
  const float reach = 0.05f * std::cos(2 * kPi * t * 1.5f);
  const float lo = std::min(0.63f, 0.63f + reach), hi = std::max(0.63f, 0.63f + reach);
  if (v > mastTop + 0.015f && v < mastTop + 0.03f && u >= lo && u <= hi) colour = 0xFF0A080Cu;
  // The mist.
  const float mistTop = 1.0f - 0.75f * Smooth(0.35f, 1.0f, t);
  const float wave = 0.03f * std::sin(u * 2 * kPi * 3 + t * 9);
  const float mist = Smooth(mistTop + wave, mistTop + wave + 0.2f, v);
  colour = Mix(colour, 0xFF3A1450u, 0.85f * mist);
  return colour;
}

std::vector<uint8_t> Film(int width, int height) {
  Tools::ClipShape shape;
  shape.width = width;
  shape.height = height;
  shape.fpsNumerator = kFps;
  shape.frames = kFrames;
  shape.colour = [=](int frame, int x, int y) {
    return IntroPixel(float(frame) / float(kFrames - 1), float(x) / float(width), float(y) / float(height));
  };
  return Tools::EncodeTheoraClip(shape);
}

// A low drone a fifth apart that swells, with a slow tremble that grows as the mist rises.
std::vector<float> Drone(float seconds) {
  std::vector<float> samples(size_t(seconds * kSoundRate), 0.0f);
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / float(kSoundRate);
    const float swell = std::min(1.0f, t / 1.5f) * std::min(1.0f, (seconds - t) / 1.0f);
    const float tremble = 1.0f - 0.3f * (t / seconds) * (0.5f + 0.5f * std::sin(2 * kPi * 4 * t));
    float s = 0.2f * std::sin(2 * kPi * 73.42f * t) + 0.14f * std::sin(2 * kPi * 110.0f * t) +
              0.06f * std::sin(2 * kPi * 146.83f * t + 0.5f * std::sin(2 * kPi * 0.5f * t));
    samples[i] = s * swell * tremble;
  }
  return samples;
}
}  // namespace

bool BuildDskIntroFilm(std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  files[kDskIntroFilm] = Film(192, 108);
  files[kDskIntroFilmHD] = Film(384, 216);
  for (const char* film : {kDskIntroFilm, kDskIntroFilmHD})
    if (files[film].empty()) {
      error = std::string("cannot encode ") + film;
      return false;
    }
  return EncodeVorbis(Drone(float(kFrames) / kFps), files[kDskIntroMusic], error);
}

}  // namespace Vyr::Content
