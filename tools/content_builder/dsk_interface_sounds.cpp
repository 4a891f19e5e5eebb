// The drawer's event sounds: short clicks for buttons, soft sweeps for frames and tooltips, and a
// bright chime for the card sounds, each name a little apart in pitch.
#include "tools/content_builder/dsk_interface_sounds.h"

#include "dungeon/gui/gui_drawer_base.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

// Event ids are small; the drawer answers null for every id without a sound.
constexpr int kLastEventId = 64;

Tone ToneOf(const std::string& name, size_t index) {
  Tone tone{0.08f, 1800, 1500, 0.25f, 40};  // clicks and hovers
  if (name.find("frm_") != std::string::npos) tone = {0.35f, 300, 600, 0.25f, 6};
  if (name.find("ttip_") != std::string::npos) tone = {0.2f, 900, 1200, 0.15f, 12};
  if (name.find("crd_") != std::string::npos) tone = {0.25f, 1000, 1400, 0.25f, 10};
  const float step = 1.0f + 0.03f * static_cast<float>(index % 7);
  tone.startHz *= step;
  tone.endHz *= step;
  return tone;
}

}  // namespace

std::vector<std::string> DskInterfaceSoundNames() {
  std::vector<std::string> names;
  for (int id = 0; id <= kLastEventId; ++id)
    if (const char* sound = EmwGUIDrawerBase::GUIEventSound(id)) names.emplace_back(sound);
  return names;
}

bool BuildDskInterfaceSounds(const std::string& dskFolder, std::string& error) {
  const std::vector<std::string> names = DskInterfaceSoundNames();
  for (size_t i = 0; i < names.size(); ++i) {
    std::vector<uint8_t> ogg;
    if (!BuildTone(ToneOf(names[i], i), ogg, error) || !WriteNamedFile(dskFolder, names[i], ogg, error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
