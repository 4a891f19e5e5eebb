/*
 * Makes the launcher menu's media from formulas and stores each result in a map under its file
 * name. BuildMenuContent drives it all: Clip has DuskSky colour the videos pixel by pixel, Pad
 * synthesises the samples that are encoded as sound, and MenuWindowFrame assembles the window and
 * exports it in two font sizes. The steps run in that order and stop at the first failure, with
 * the reason in `error` and the entries made so far still in the map. The name lists use the same
 * constants as the map's keys, so the two must change together.
 */
#include "tools/content_builder/launcher_menu_content.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/menu/menu_background.h"
#include "launcher/menu/window_menu.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/large_variant.h"
#include "tools/theora_clip/theora_clip.h"

namespace Vyr::Content {

namespace {
using M = OrvMenuBackground;
constexpr const char *kIntro = M::kIntro, *kIntroHD = M::kIntroHD, *kLoop = M::kLoop, *kLoopHD = M::kLoopHD,
                     *kIntroMusic = M::kIntroMusic, *kLoopMusic = M::kLoopMusic, *kNarration = M::kNarration;
constexpr float kPi = 3.14159265f;
constexpr int kClipFps = 10;
// 300 frames. The intro music's length is derived from this too, so film and music both last 30
// seconds.
constexpr int kIntroFrames = 30 * kClipFps;

// A dusk over hills: during the intro a bright afternoon turns to dusk as the sun sinks (`progress`
// 0 to 1, eased so that most of the film is light); the loop holds the last sky with drifting cloud.
uint32_t DuskSky(float u, float v, float progress, float drift) {
  // One and a half waves of hills across the width; the line stays between 0.64 and 0.72, so
  // neither division by it or by its remainder can meet zero.
  const float horizon = 0.68f + 0.04f * std::sin(u * 2 * kPi * 1.5f);
  if (v > horizon)
    return Mix(Mix(0xFF5E7440u, 0xFF1A1410u, progress), Mix(0xFF3C4A2Au, 0xFF0C0A08u, progress),
               (v - horizon) / (1 - horizon));
  const uint32_t top = Mix(0xFF5C86CCu, 0xFF0E1230u, progress);
  const uint32_t low = Mix(0xFFF8C878u, 0xFF8A3A3Au, progress);
  // The hills have returned above, so v / horizon is at most 1 here. The power holds the upper
  // colour for longer: halfway to the horizon the blend is only about 0.29.
  uint32_t colour = Mix(top, low, std::pow(v / horizon, 1.8f));
  // The sun sinks from 0.2 to 0.7. At u = 0.64 the hills begin near 0.67, so at the end its centre
  // is hidden and only the upper glow shows.
  const float sunY = 0.2f + 0.5f * progress;
  // 0.5625 is 9 / 16: it measures height in units of width, which keeps the sun round in 16:9
  // clips.
  const float dx = u - 0.64f, dy = (v - sunY) * 0.5625f;
  const float glow = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / 0.12f, 0.0f, 1.0f);
  colour = Mix(colour, 0xFFFFE0A0u, glow * glow);
  // Two waves fit across the width, so a drift from 0 to 1 shifts the cloud by two whole waves and
  // the loop's last frame runs into its first without a jump.
  const float cloud = 0.5f + 0.5f * std::sin((u - drift) * 2 * kPi * 2 + std::sin(v * 9));
  const float band = std::clamp(1.0f - std::fabs(v - 0.3f) / 0.07f, 0.0f, 1.0f);
  return Mix(colour, Mix(0xFFE8E4F0u, 0xFF3A2A40u, progress), 0.45f * band * cloud);
}

std::vector<uint8_t> Clip(int width, int height, int frames, bool intro) {
  Tools::ClipShape shape;
  shape.width = width;
  shape.height = height;
  shape.fpsNumerator = kClipFps;
  shape.frames = frames;
  shape.colour = [=](int frame, int x, int y) {
    // Stays below 1: the last of 20 frames has 0.95, and the next would equal frame 0. Cubed for
    // the intro, the halfway point gives a progress of only 0.125.
    const float t = float(frame) / float(frames);
    return DuskSky(float(x) / float(width), float(y) / float(height), intro ? t * t * t : 1.0f, t);
  };
  return Tools::EncodeTheoraClip(shape);
}

// A slow pad of three voices over a chord sequence; `voice` adds a hummed line for the narration.
std::vector<float> Pad(float seconds, const std::vector<float>& roots, bool voice) {
  std::vector<float> samples(size_t(seconds * kSoundRate), 0.0f);
  // `roots` must not be empty, for this division and for the index below.
  const float chord = seconds / float(roots.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / float(kSoundRate);
    // With six roots over 30 seconds each lasts 5, so t = 12 picks index 2. The minimum guards
    // against rounding past the last root.
    const float root = roots[std::min(roots.size() - 1, size_t(t / chord))];
    const float local = std::fmod(t, chord);
    // Every chord fades in and out over 0.4 seconds, so the pitch changes at silence and does not
    // click. A chord shorter than 0.8 seconds would never reach full level.
    const float swell = std::min(1.0f, local / 0.4f) * std::min(1.0f, (chord - local) / 0.4f);
    float s = 0;
    if (voice) {
      // The hum replaces the chord: one voice an octave above the root, with a vibrato of 5 Hz.
      s = 0.25f * std::sin(2 * kPi * root * 2 * t + 0.3f * std::sin(2 * kPi * 5 * t));
    } else {
      // Root, major third and fifth; together they peak at 0.36 at most, well short of clipping.
      for (float ratio : {1.0f, 1.25f, 1.5f}) s += 0.12f * std::sin(2 * kPi * root * ratio * t);
    }
    samples[i] = s * swell;
  }
  return samples;
}

bool Export(GUIFrame* frame, std::vector<uint8_t>& out) {
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

// The menu window: the profile's name over the avatar, then the column of buttons; with `large` in the
// large interface's fonts.
bool MenuWindowFrame(std::vector<uint8_t>& out, bool large) {
  struct Entry {
    const char* name;
    int32_t eventId;
    const char* label;
  };
  static constexpr Entry kButtons[] = {{"profile", 1, "mmenu_profile"},    {"options", 2, "mmenu_options"},
                                       {"credits", 3, "mmenu_credits"},    {"website", 5, "mmenu_website"},
                                       {"changelog", 11, "mmenu_changelog"}, {"awards", 8, "mmenu_awards"},
                                       {"share", 10, "mmenu_share"},       {"exit", 9, "mmenu_exit"}};
  constexpr float kWidth = 300, kTop = 204, kStep = 52;
  StrongRef<GUIFrame> frame(new GUIFrame("Menu", {300, 200, 0}, true, false, false));
  frame->SetLabel("");
  frame->SetFilterColor(Color(0xE80F0801u));
  // The height follows the table: eight buttons give 204 + 8 * 52 + 10 = 630, and the last one
  // ends at 610.
  frame->SetSize({kWidth, kTop + kStep * float(std::size(kButtons)) + 10});
  auto* avatar = new OrvAvatarButton("OrvAvatarButton");
  avatar->SetPosition({kWidth / 2, 84, 0});
  avatar->SetSize({96, 96});
  avatar->SetEventId(0);
  avatar->enabled = true;
  frame->InsertObject(avatar, GUIWidget::WIDGETS);
  // The fonts are named, not looked up: the builder holds no loaded font, and a widget without one draws in the
  // drawer's small default.
  auto* name =
      new GUITextWidget("prof_name", "", false, nullptr, {10, 164, 0}, Color(0xFFFFE0A0u), 2 | 4, kWidth - 20, 30);
  name->SetFont(new Font(kLauncherFonts[1]));
  frame->InsertObject(name, GUIWidget::WIDGETS);
  // The supporter badge, over the avatar.
  auto* badge = new GUITextWidget(OrvWindowMenu::kSupporterBadge, "", true, nullptr, {10, 10, 0}, Color(0xFFE8C070u),
                                  2 | 4, kWidth - 20, 24);
  badge->SetFont(new Font(kLauncherFonts[0]));
  frame->InsertObject(badge, GUIWidget::WIDGETS);
  float y = kTop;
  for (const Entry& entry : kButtons) {
    auto* button = new GUIButton(entry.name, {30, y, 0}, entry.eventId, 1.0f, true, true, {kWidth - 60, 42});
    button->SetLabel(entry.label);
    button->SetFont(new Font(kLauncherFonts[1]));
    frame->InsertObject(button, GUIWidget::WIDGETS);
    y += kStep;
  }
  // Must come before the export, which writes the frame as it stands.
  if (large) MakeLargeVariant(frame.Get(), 1.0f, LargerLauncherFonts());
  return Export(frame.Get(), out);
}
}  // namespace

std::vector<std::string> MenuMovieNames() { return {kIntro, kIntroHD, kLoop, kLoopHD}; }
std::vector<std::string> MenuSoundNames() { return {kIntroMusic, kLoopMusic, kNarration}; }
std::vector<std::string> MenuFrameNames() {
  return {OrvWindowMenu::kFrameFile, BigVariantName(OrvWindowMenu::kFrameFile)};
}

bool BuildMenuContent(std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  // The intro lasts until the menu is revealed, so that a first start never looks like a blank screen.
  files[kIntro] = Clip(192, 108, kIntroFrames, true);
  files[kIntroHD] = Clip(384, 216, kIntroFrames, true);
  files[kLoop] = Clip(192, 108, 20, false);
  files[kLoopHD] = Clip(384, 216, 20, false);
  // A listed movie that was never built is caught as well, since the lookup inserts an empty
  // entry.
  for (const std::string& movie : MenuMovieNames())
    if (files[movie].empty()) {
      error = "cannot encode " + movie;
      return false;
    }
  const std::vector<float> intro = {220.0f, 174.61f, 196.0f, 164.81f, 220.0f, 146.83f}, loop = {146.83f, 164.81f};
  if (!EncodeVorbis(Pad(float(kIntroFrames) / kClipFps, intro, false), files[kIntroMusic], error) ||
      !EncodeVorbis(Pad(4.0f, loop, false), files[kLoopMusic], error) ||
      !EncodeVorbis(Pad(3.0f, {220.0f, 174.61f, 196.0f}, true), files[kNarration], error))
    return false;
  if (!MenuWindowFrame(files[OrvWindowMenu::kFrameFile], false) ||
      !MenuWindowFrame(files[BigVariantName(OrvWindowMenu::kFrameFile)], true)) {
    error = std::string("cannot write ") + OrvWindowMenu::kFrameFile;
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
