// The launcher logo's reveal paths: strokes of two points each, in gate space (the emblem sprite's
// anchor at 0, 0), written as object trees of the logo's gate class.
#include <cmath>

#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "launcher/menu/launcher_logo.h"
#include "tools/content_builder/launcher_pedestal_content.h"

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

}  // namespace

std::vector<std::string> LogoGateNames() { return {kLogoGateFile, kLogoUnderscoreGateFile}; }

bool BuildLogoGates(std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  // The emblem (200 x 200 about its centre): the ring in twelve chords, then the diamond's four sides.
  std::vector<std::pair<Point2D<float>, Point2D<float>>> emblem;
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < 12; ++i) {
    const float a0 = i * kPi / 6, a1 = (i + 1) * kPi / 6;
    emblem.push_back({{94 * std::cos(a0), 94 * std::sin(a0)}, {94 * std::cos(a1), 94 * std::sin(a1)}});
  }
  const Point2D<float> diamond[4] = {{0, -75}, {35, 0}, {0, 75}, {-35, 0}};
  for (int i = 0; i < 4; ++i) emblem.push_back({diamond[i], diamond[(i + 1) % 4]});
  emblem.push_back({{0, -75}, {0, 75}});
  if (!GateBytes(2.0f, emblem, 80.0f, files[kLogoGateFile])) {
    error = std::string("cannot write ") + kLogoGateFile;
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
