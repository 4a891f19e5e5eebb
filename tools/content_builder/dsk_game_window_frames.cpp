// The game's small modal windows, exported as the frames import them (the large variants scale
// the layout so the large fonts fit), the statistics screen's background and the main menu's glowing logo.
#include "tools/content_builder/dsk_game_window_frames.h"

#include <cmath>
#include <filesystem>

#include "engine/fx/radial_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"

namespace Vyr::Content {

namespace {

// Applied to positions and sizes alike, so proportions hold: the 520 by 280 question box becomes
// 650 by 350.
constexpr float kLargeScale = 1.25f;
// Centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kCentredWrapped = 2 | 4 | 16;

// "msgbox_ok" is the overlay's; the rest are these windows' own.
constexpr SampleString kTexts[] = {
    {"msgbox_ok_pad", "OK (Y)"},
    {"msgbox_cancel", "Cancel"},
    {"msgbox_cancel_pad", "Cancel (B)"},
    {"character_change_title", "Changing Hero"},
    {"character_change_waiting", "Waiting for the host to answer..."},
    {"character_change_ok", "OK"},
    {"solo_start_title", "Start the Run"},
    {"solo_start_text", "Start the run on your own?"},
    {"solo_open_and_start_text", "Start the run on your own, or open the lobby so that others can join you?"},
    {"solo_start_ok", "Start"},
    {"solo_start_ok_pad", "Start (Y)"},
    {"solo_open_and_start_ok", "Open Lobby and Start"},
    {"solo_open_and_start_ok_pad", "Open Lobby and Start (Y)"},
    {"solo_start_cancel", "Cancel"},
    {"solo_start_cancel_pad", "Cancel (B)"},
    {"statistics_pause_menu", "Menu"},
    {"main_menu_logo", "DUSKVANE"},
};

// Clears the frame's font before exporting, so none set on it goes along. The export goes into a
// VectorFile in memory, whose bytes are then copied to `out`; on failure `out` keeps what it held.
bool ExportFrame(GUIFrame* frame, std::vector<uint8_t>& out) {
  frame->SetFont(nullptr);
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

}  // namespace

// Assigns its picture by id and would replace one already in the map. BuildGuiTexture therefore
// passes an empty map and merges it afterwards, which is where an id drawn twice is caught.
void AddGameWindowArt(std::map<uint32_t, SpriteArt>& art) {
  // Ten dots growing and brightening round the ring: turned, it reads as waiting.
  art[kWaitSpinnerSprite] = {48, 48, -1, -1, [](Canvas& c) {
                               // Dots stand 36 degrees apart on a circle of radius 17 about the
                               // sprite's middle (24, 24). The largest has radius 4.75, so nothing
                               // reaches beyond 45.75 of the 48 pixels.
                               for (int i = 0; i < 10; ++i) {
                                 const float a = 6.2831853f * float(i) / 10;
                                 // Integer steps from 50 for the first dot to exactly 255 for the
                                 // tenth; dot 1 gets 50 + 22 = 72. The value must stay within 255,
                                 // as it is shifted into the top byte of the colour.
                                 const uint32_t alpha = 50 + 205 * uint32_t(i) / 9;
                                 c.FillCircle(24 + 17 * std::cos(a), 24 + 17 * std::sin(a), 2.5f + 0.25f * float(i),
                                              (alpha << 24) | 0x00E8C888u);
                               }
                             }};
}

// Builds the question box: a wrapped text above a row of two buttons. At normal size the text
// spans y 60 to 190 and the buttons y 200 to 248 of 280, so a taller text area would soon run into
// the row.
bool BuildDskMessageBoxFrame(bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  const float width = 520 * s, height = 280 * s;
  StrongRef<GUIFrame> frame(new GUIFrame("message_box", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->InsertObject(FrameText("Description", "", true, {30 * s, 60 * s, 0}, width - 60 * s, 130 * s, kCentredWrapped),
                      GUIWidget::WIDGETS);
  const Point2D<float> size{180 * s, 48 * s};
  // The group carries the vertical offset, so both buttons sit at y 0 inside it and the row moves
  // as one.
  auto* bottom = FrameGroup("Bottom", {0, height - 80 * s, 0}, {width, size.y});
  bottom->InsertObject(FrameButton("Ok", "msgbox_ok", {50 * s, 0, 0}, size));
  // Placed from the right edge to mirror "Ok": 520 - 50 - 180 = 290, which leaves 60 between the
  // two buttons and 50 on either side.
  bottom->InsertObject(FrameButton("Cancel", "msgbox_cancel", {width - 50 * s - size.x, 0, 0}, size));
  frame->InsertObject(bottom, GUIWidget::WIDGETS);
  return ExportFrame(frame.Get(), out);
}

// Builds the popup that shows a waiting text, a spinner and one button. All three are put into the
// frame together; showing the spinner or the button at the right moment is left to whoever uses
// the frame.
bool BuildAcknowledgePopupFrame(bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  const float width = 480 * s, height = 320 * s;
  StrongRef<GUIFrame> frame(new GUIFrame("character_change_popup", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("character_change_title");
  // Below the title band the frame's drawer gives every titled frame.
  frame->InsertObject(
      FrameText("Text", "character_change_waiting", true, {30 * s, 100 * s, 0}, width - 60 * s, 60 * s, kCentredWrapped),
      GUIWidget::WIDGETS);
  // A texture named, not loaded: the game finds it in its packages. A sprite widget's size is the
  // sprite's scale, and the ring turns round its centre, which the widget's position places.
  auto* sprite = new GUISpriteWidget("Spinner");
  sprite->SetTexture(new Texture(kGuiTexture));
  // The id must be the one AddGameWindowArt draws under, or the widget shows another picture of
  // the atlas.
  sprite->SetSpriteId(kWaitSpinnerSprite);
  // This is the ring's centre, not its corner. At normal size the 48 pixel ring covers y 170 to
  // 218, between the text ending at 160 and the button starting at 246.
  sprite->SetPosition({width / 2, 194 * s, 0});
  sprite->SetSize({s, s});
  frame->InsertObject(sprite, GUIWidget::WIDGETS);
  const Point2D<float> size{180 * s, 48 * s};
  frame->InsertObject(FrameButton("Button", "character_change_ok", {(width - size.x) / 2, height - 74 * s, 0}, size),
                      GUIWidget::WIDGETS);
  return ExportFrame(frame.Get(), out);
}

// Builds both solo-start popups from one layout. `openAndStart` changes just the frame's name, the
// question and the confirm button's label; the widget names stay the same, so code looking them up
// can treat both frames alike.
bool BuildSoloStartFrame(bool openAndStart, bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  const float width = 680 * s, height = 280 * s;
  StrongRef<GUIFrame> frame(new GUIFrame(openAndStart ? "solo_lobby_open_and_start" : "solo_lobby_start", {0, 0, 0},
                                         false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("solo_start_title");
  frame->InsertObject(FrameText("wnd_text", openAndStart ? "solo_open_and_start_text" : "solo_start_text", true,
                                {30 * s, 60 * s, 0}, width - 60 * s, 120 * s, kCentredWrapped),
                      GUIWidget::WIDGETS);
  // Two buttons of 300 with margins of 30 leave a gap of 20 in the 680 width: the first spans x 30
  // to 330, the second 350 to 650. Wider buttons need a wider frame.
  const Point2D<float> size{300 * s, 48 * s};
  frame->InsertObject(FrameButton("wnd_btn_ok", openAndStart ? "solo_open_and_start_ok" : "solo_start_ok",
                                  {30 * s, height - 76 * s, 0}, size),
                      GUIWidget::WIDGETS);
  frame->InsertObject(
      FrameButton("wnd_btn_cancel", "solo_start_cancel", {width - 30 * s - size.x, height - 76 * s, 0}, size),
      GUIWidget::WIDGETS);
  return ExportFrame(frame.Get(), out);
}

// Builds a plain widget group rather than a GUIFrame, so it is turned into bytes by TreeBytes and
// not by ExportFrame. It has one size, with no large variant.
bool BuildStatisticsBackground(std::vector<uint8_t>& out) {
  // Laid out on the design screen; the sub-frame shown goes into the background below the button.
  StrongRef<GUIWidget> background(FrameGroup("Background", {0, 0, 0}, {1920, 1080}));
  // Right-aligned with a margin of 40: the button starts at x 1720 and ends at 1880.
  background->InsertObject(FrameButton("Pause menu", "statistics_pause_menu", {1920 - 40 - 160, 30, 0}, {160, 48}));
  return TreeBytes(background.Get(), out);
}

// The text covers the whole 640 by 160 group, so both sizes have to change together. The glow is a
// separate effect with a file of its own.
bool BuildMainMenuLogo(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> logo(FrameGroup("Logo", {0, 0, 0}, {640, 160}));
  logo->InsertObject(FrameText("logo", "main_menu_logo", true, {0, 0, 0}, 640, 160));
  return TreeBytes(logo.Get(), out);
}

// Builds the particle effect behind the logo: one emitter whose particles start on a ring and
// change size, opacity and colour over their life through the curves below.
bool BuildLogoGlowEffect(std::vector<uint8_t>& out) {
  constexpr float kPi = 3.1415927f;
  StrongRef<Texture> sheet(new Texture(kParticleTexture));
  StrongRef<ParticleEffect> effect(new ParticleEffect(kLogoGlowEffect));
  effect->effectTime = 2.0f;
  effect->loops = -1;
  // A soft dusk-red haze drifting out from a ring round the logo's middle, fading to violet. Blended,
  // not added: overlapping embers never grow brighter than one, so no bright or golden core drowns the
  // logo's pale letters, which stand in front of it.
  auto* glow = new RadialEmitter("glow_fx");
  glow->SetTexture(sheet.Get());
  glow->spriteId = {kEmberSprite, kEmberSprite};
  glow->blendMode = 1;
  glow->emitRate = 40;
  // Spans the whole effect time of 2.0, so emission has no pause at the end of a pass. Change both
  // values together.
  glow->emitWindow = {0, 2.0f};
  // From -pi to pi is the full circle; a narrower range would leave a gap in the haze.
  glow->SetAngleMin(-kPi);
  glow->SetAngleMax(kPi);
  glow->SetDistMin(8);
  glow->SetDistMax(14);
  glow->speedMin = 2;
  glow->speedMax = 6;
  glow->partLife = {0.9f, 1.5f};
  // In these curves each key starts with the point in the particle's life, from 0 to 1, followed
  // by a low and a high bound: the size shrinks from 3.4-4.0 to 2.0-2.4.
  glow->SetSizeCurve({{0, 3.4f, 4.0f}, {1, 2.0f, 2.4f}});
  // Opacity starts and ends at zero, so particles neither pop in nor vanish abruptly; the peak of
  // 90 to 120 comes at 35 percent of the life.
  glow->SetAlphaCurve({{0, 0, 0}, {0.35f, 90, 120}, {1, 0, 0}});
  // After the life point come the bounds for red, green and blue in pairs. Red falls from 190-210
  // to 110-130 while blue rises from 50-60 to 110-130, which gives the violet end.
  glow->SetColorCurve({{0, 190, 210, 60, 75, 50, 60}, {1, 110, 130, 40, 50, 110, 130}});
  effect->InsertObject(glow, ParticleEffect::ELEMENTS, 1);
  return TreeBytes(effect.Get(), out);
}

// The ids have to match those the builders above hand to their labels, texts and buttons, so a
// renamed id must change in kTexts too.
std::string DskGameWindowTexts() {
  return SampleTextLines("# The question box, the hero-change popup and the solo-start popup.\n", kTexts);
}

// Writes the three modal windows' four files in normal and then large size, followed by the three
// files that have one size. It stops at the first failed write, and files written before that stay
// on disk.
bool BuildDskGameWindowFrames(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  for (bool large : {false, true}) {
    auto name = [large](const char* plain) {
      return large ? BigVariantName(plain, GUIFrame::kFileExtension) : std::string(plain);
    };
    std::vector<uint8_t> box, popup, start, openAndStart;
    // One flag covers all four builds, and the first failure skips the rest. The first write is
    // then already told that building failed, so one broken window holds back its whole size.
    const bool built = BuildDskMessageBoxFrame(large, box) && BuildAcknowledgePopupFrame(large, popup) &&
                       BuildSoloStartFrame(false, large, start) && BuildSoloStartFrame(true, large, openAndStart);
    if (!WriteBuiltFile(folder, name(kDskMessageBoxFrame), built, box, error) ||
        !WriteBuiltFile(folder, name(kAcknowledgePopupFrame), built, popup, error) ||
        !WriteBuiltFile(folder, name(kSoloStartFrame), built, start, error) ||
        !WriteBuiltFile(folder, name(kSoloOpenAndStartFrame), built, openAndStart, error))
      return false;
  }
  std::vector<uint8_t> statistics, logo, glow;
  // Each builder runs as an argument, so its vector is filled before the body of WriteBuiltFile
  // starts. This relies on the vector being taken by reference, since the order in which arguments
  // are evaluated is not fixed. A failed write also skips building what follows.
  return WriteBuiltFile(folder, kStatisticsBackgroundFrame, BuildStatisticsBackground(statistics), statistics,
                        error) &&
         WriteBuiltFile(folder, kMainMenuLogoFrame, BuildMainMenuLogo(logo), logo, error) &&
         WriteBuiltFile(folder, kLogoGlowEffect, BuildLogoGlowEffect(glow), glow, error);
}

}  // namespace Vyr::Content
