// The launcher logo's reveal paths: strokes of two points each, in gate space (the emblem sprite's
// anchor at 0, 0), written as object trees of the logo's gate class.
#include <algorithm>
#include <cmath>

#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "launcher/menu/launcher_logo.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "launcher/menu/g_point.h"
#include "launcher/menu/logo_gate.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/launcher_pedestal_content.h"
#include "tools/theora_clip/theora_clip.h"

namespace Vyr::Content {

namespace {

bool GateBytes(float duration, const std::vector<std::pair<Point2D<float>, Point2D<float>>>& strokes, float width,
               std::vector<uint8_t>& bytes) {
  StrongRef<OrvLogoGate> gate(new OrvLogoGate("gate"));
  gate->duration = duration;
  for (const auto& [a, b] : strokes) {
    gate->InsertObject(new OrvGPoint("point", a, width), 0);
    gate->InsertObject(new OrvGPoint("point", b, width), 0);
  }
  StrongRef<VectorFile> file(new VectorFile);
  if (!BasicSerializator(file.Get()).SaveHierarchy(gate.Get())) return false;
  bytes = file->Bytes();
  return true;
}

// The fumes behind the logo: dim violet wisps drifting upwards, colour on the left half and the
// alpha as grey on the right half of each frame.
std::vector<uint8_t> FumesClip(int frames, float drift) {
  Tools::ClipShape shape;
  shape.width = 2 * kLogoClipWidth;
  shape.height = kLogoClipHeight;
  shape.fpsNumerator = 4;
  shape.frames = frames;
  shape.colour = [drift, frames](int frame, int x, int y) {
    const bool alphaHalf = x >= kLogoClipWidth;
    const float u = static_cast<float>(x % kLogoClipWidth) / kLogoClipWidth, v = static_cast<float>(y) / kLogoClipHeight;
    const float t = drift * static_cast<float>(frame) / static_cast<float>(frames);
    const float wisp = 0.5f + 0.5f * std::sin((u * 5.0f + std::sin(v * 7.0f + t * 6.28f)) * 3.14159265f);
    const float centre = std::max(0.0f, 1.0f - std::hypot(u - 0.5f, (v - 0.55f) * 1.4f) * 1.8f);
    const float a = std::clamp(wisp * centre, 0.0f, 1.0f);
    if (alphaHalf) {
      const auto g = static_cast<uint32_t>(a * 160.0f);
      return 0xFF000000u | g << 16 | g << 8 | g;
    }
    return Mix(0xFF1A1024u, 0xFF6A4A8Au, a);
  };
  return Tools::EncodeTheoraClip(shape);
}

}  // namespace

std::vector<std::string> LogoClipNames() { return {kLogoFumesClip, kLogoLoopClip}; }

std::vector<std::string> LogoGateNames() { return {kLogoGateFile, kLogoUnderscoreGateFile}; }

bool BuildLogoGates(std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  // The emblem (64 x 64 about its centre): the ring in twelve chords, then the diamond's four sides.
  std::vector<std::pair<Point2D<float>, Point2D<float>>> emblem;
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < 12; ++i) {
    const float a0 = i * kPi / 6, a1 = (i + 1) * kPi / 6;
    emblem.push_back({{29 * std::cos(a0), 29 * std::sin(a0)}, {29 * std::cos(a1), 29 * std::sin(a1)}});
  }
  const Point2D<float> diamond[4] = {{0, -24}, {11, 0}, {0, 24}, {-11, 0}};
  for (int i = 0; i < 4; ++i) emblem.push_back({diamond[i], diamond[(i + 1) % 4]});
  emblem.push_back({{0, -24}, {0, 24}});
  if (!GateBytes(2.0f, emblem, 26.0f, files[kLogoGateFile])) {
    error = std::string("cannot write ") + kLogoGateFile;
    return false;
  }
  files[kLogoFumesClip] = FumesClip(8, 1.0f);
  files[kLogoLoopClip] = FumesClip(8, 1.0f);
  if (files[kLogoFumesClip].empty() || files[kLogoLoopClip].empty()) {
    error = "cannot encode the logo's fumes";
    return false;
  }
  // The underscore (120 x 10 about its centre), one stroke left to right.
  if (!GateBytes(0.5f, {{{-60, 0}, {60, 0}}}, 14.0f, files[kLogoUnderscoreGateFile])) {
    error = std::string("cannot write ") + kLogoUnderscoreGateFile;
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
