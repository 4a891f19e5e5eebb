// The overlay's frames, built from the engine's widgets and written as the game reads them:
// exported frames for the pause menu, the error message and the full tutorial, an object tree for
// the contextual popup.
#include "tools/content_builder/dsk_overlay_frames.h"

#include <filesystem>

#include "engine/fx/radial_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/file.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "game/screens/common/pause_window.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/common/tutorial_manager.h"
#include "engine/render/texture.h"
#include "launcher/achievements/avatar_button.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"

namespace Vyr::Content {

namespace {

// Centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kCentredWrapped = 2 | 4 | 16;
// Left aligned and wrapped.
constexpr uint32_t kWrapped = 16;
// Text colour of the error message and the full tutorial; the contextual popup takes kPaperInk
// below instead.
constexpr uint32_t kInk = 0xFFCDBA92u;
// Dark ink on the popup's paper.
constexpr uint32_t kPaperInk = 0xFF3A2A1Au;

// DskOverlayTexts turns this table into text lines. The ids must match the labels set by
// BuildPauseMenuFrame and BuildBattleErrorFrame, so renaming one means changing both places. The
// doubled backslash in "Error \\1: " leaves a single backslash and a 1 in the string, which marks
// the place of a number.
constexpr SampleString kTexts[] = {
    {"pause_title", "Paused"},
    {"pause_avatar", "Avatar"},
    {"pause_awards", "Awards"},
    {"pause_options", "Options"},
    {"pause_abandon", "Abandon Run"},
    {"pause_leave", "Main Menu"},
    {"pause_exit", "Quit Game"},
    {"pause_resume", "Resume"},
    {"pause_resume_pad", "Resume (Start)"},
    {"connection_error_msg", "Connection Error"},
    {"msgbox_battle_error_msg", "The battle could not go on."},
    {"battle_error_message", "Error \\1: "},
    {"battle_error_0", "Something went wrong."},
    {"battle_error_200", "The party did not all reach the battle in time."},
    {"battle_error_202", "The party could not connect in time."},
    {"battle_error_203", "The party's members could not be reached."},
    {"battle_error_204", "The party's members could not connect to each other in time."},
    {"battle_error_205", "The battle's start was not confirmed in time."},
    {"battle_error_206", "The battlefield was not made in time."},
    {"battle_error_207", "The monsters were not placed in time."},
    {"battle_error_208", "The heroes did not reach the battlefield in time."},
    {"battle_error_209", "The battlefield of this floor could not be found."},
    {"battle_error_210", "The battle's start could not be agreed."},
    {"battle_error_212", "A member of the party left before the battle began."},
    {"battle_error_215", "The monsters' turn was not confirmed in time."},
    {"battle_error_216", "The party did not confirm the turn in time."},
    {"battle_error_217", "A member of the party lost the connection."},
    {"msgbox_ok", "OK"},
    {"msgbox_ok_pad", "OK (Y)"},
};

// Returns a bare pointer that the callers pass straight to InsertObject. The label is a string id
// such as "pause_resume", and the position is relative to the widget the button is inserted into.
GUIButton* Button(const char* name, Point3D<float> at, int32_t eventId, const char* label, Point2D<float> size) {
  auto* button = new GUIButton(name, at, eventId, 1.0f, true, true, size);
  button->SetLabel(label);
  // The game's drawer gives the button its font.
  button->SetFont(nullptr);
  return button;
}

// The third constructor argument, true, makes the label a string id to look up in the text table.
// A caller that wants literal text has to switch that off afterwards, as BuildBattleErrorFrame
// does.
GUITextWidget* Label(const char* name, const std::string& label, Point3D<float> at, uint32_t colour, uint32_t flags,
                     float width, float height) {
  auto* text = new GUITextWidget(name, label, true, nullptr, at, Color(colour), flags, width, height);
  text->SetFont(nullptr);
  return text;
}

// Clears the frame's own font and exports the frame into a memory file. The bytes are copied to
// out after a successful export, so on failure out keeps what it held before.
bool ExportFrame(GUIFrame* frame, std::vector<uint8_t>& out) {
  frame->SetFont(nullptr);
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

}  // namespace

// Lays the menu out from top to bottom: title, portrait with the awards button, a column of four
// buttons, and Resume at the foot. Positions and button sizes scale with s, giving 420 by 640
// units normally and 525 by 800 for the large interface, but the portrait's side stays kSquare in
// both.
bool BuildPauseMenuFrame(bool large, std::vector<uint8_t>& out) {
  const float s = large ? 1.25f : 1.0f;
  const float width = 420 * s, height = 640 * s;
  StrongRef<GUIFrame> frame(new GUIFrame("pause_menu", {0, 0, 0}, true, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("pause_title");
  // The player's portrait below the title, with the awards beside it. The portrait is placed by its
  // centre.
  const float square = OrvAvatarButton::kSquare, top = 100 * s;
  auto* avatar = new OrvAvatarButton("Avatar");
  // The half square turns the wanted top left corner, (40 * s, top), into the centre that the
  // portrait is placed by.
  avatar->SetPosition({40 * s + square / 2, top + square / 2, 0});
  avatar->SetSize({square, square});
  avatar->SetEventId(DskPauseWindow::AVATAR);
  avatar->enabled = true;
  frame->InsertObject(avatar, GUIWidget::WIDGETS);
  const float besideX = 40 * s + square + 20 * s;
  auto* profile = new GUIWidget("Profile", {besideX, top, 0});
  // What remains of the row after the portrait, the 20 * s gap and a right margin of 40 * s. At
  // normal size that is 320 - square, so the portrait's side must stay well below 320 to leave
  // room for the button.
  const Point2D<float> beside{width - besideX - 40 * s, 48 * s};
  // Profile starts at the portrait's top edge, so half the height difference centres the button
  // vertically against the portrait.
  profile->InsertObject(Button("Awards", {0, (square - beside.y) / 2, 0}, DskPauseWindow::AWARDS, "pause_awards",
                               beside));
  frame->InsertObject(profile, GUIWidget::WIDGETS);
  const Point2D<float> wide{width - 80 * s, 48 * s};
  // The column starts 32 * s below the portrait. At normal size its last button ends at 100 +
  // square + 32 + 3 * 64 + 48 = 372 + square, while Resume starts at 552, so a portrait side above
  // 180 would make them overlap. A fifth entry would take another 64 units.
  auto* buttons = new GUIWidget("Buttons", {40 * s, top + square + 32 * s, 0});
  const struct {
    const char* name;
    DskPauseWindow::EventId id;
    const char* label;
  } column[] = {{"Options", DskPauseWindow::OPTIONS, "pause_options"},
                {"Abandon", DskPauseWindow::ABANDON, "pause_abandon"},
                {"Leave", DskPauseWindow::LEAVE, "pause_leave"},
                {"Exit", DskPauseWindow::EXIT, "pause_exit"}};
  float y = 0;
  for (const auto& entry : column) {
    buttons->InsertObject(Button(entry.name, {0, y, 0}, entry.id, entry.label, wide));
    // A step of 64 * s for buttons 48 * s high leaves gaps of 16 * s.
    y += 64 * s;
  }
  frame->InsertObject(buttons, GUIWidget::WIDGETS);
  // Measured from the bottom edge: 88 * s less the button's height of 48 * s leaves a margin of 40
  // * s, the same as at the sides.
  auto* bottom = new GUIWidget("Bottom", {40 * s, height - 88 * s, 0});
  bottom->InsertObject(Button("Resume", {0, 0, 0}, DskPauseWindow::RESUME, "pause_resume", wide));
  frame->InsertObject(bottom, GUIWidget::WIDGETS);
  return ExportFrame(frame.Get(), out);
}

// Has one size, unlike the other frames here. The text area runs from y 30 to 170 and the button
// from 182 to 230, which leaves 30 units below it.
bool BuildBattleErrorFrame(std::vector<uint8_t>& out) {
  const float width = 480, height = 260;
  StrongRef<GUIFrame> frame(new GUIFrame("connection_error_msg", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  // Inserted empty under the name "lbl", by which it is found again below to turn off the string
  // table.
  frame->InsertObject(Label("lbl", "", {30, 30, 0}, kInk, kCentredWrapped, width - 60, 140), GUIWidget::WIDGETS);
  const Point2D<float> size{200, 48};
  frame->InsertObject(Button("wnd_btn_ok", {(width - size.x) / 2, height - 78, 0}, 0, "msgbox_ok", size),
                      GUIWidget::WIDGETS);
  // The code's text is filled in by the frame: the label is not a string id.
  if (auto* label = Cast<GUITextWidget>(frame->FindObject("lbl"))) label->SetUseTable(false);
  return ExportFrame(frame.Get(), out);
}

// The name goes into the string ids: "battle" gives the title "tutorial_battle_title" and the text
// "tutorial_battle_text". Both sizes use the same ids and the same frame name, so the large
// variant differs in its measurements alone.
bool BuildTutorialFrame(const std::string& name, bool large, std::vector<uint8_t>& out) {
  const float s = large ? 1.25f : 1.0f;
  const float width = 720 * s, height = 420 * s;
  StrongRef<GUIFrame> frame(new GUIFrame(name, {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("tutorial_" + name + "_title");
  frame->InsertObject(
      Label("text", "tutorial_" + name + "_text", {40 * s, 110 * s, 0}, kInk, kWrapped, width - 80 * s, 200 * s),
      GUIWidget::WIDGETS);
  // A row across the foot of the frame. At normal size the text ends at 310 and this row starts at
  // 340, so a taller text area soon runs into the buttons.
  auto* controls = new GUIWidget("common_controls", {0, height - 80 * s, 0});
  const Point2D<float> size{240 * s, 48 * s};
  controls->InsertObject(
      Button("btn_skip", {40 * s, 0, 0}, DskTutorialFrame::kSkipEventId, "tutorial_skip", size));
  // Placed from the right edge: at normal size 720 - 40 - 240 = 440, which leaves 160 units
  // between it and the skip button ending at 280.
  controls->InsertObject(Button("btn_close", {width - 40 * s - size.x, 0, 0}, DskTutorialFrame::kCloseEventId,
                                "tutorial_close", size));
  frame->InsertObject(controls, GUIWidget::WIDGETS);
  return ExportFrame(frame.Get(), out);
}

// The text area of 288 by 108 leaves a margin of 16 on the four sides of the 320 by 140 popup,
// before scaling. The result goes through TreeBytes, not ExportFrame, because the popup is stored
// as an object tree.
bool BuildTutorialPopup(const std::string& name, bool large, std::vector<uint8_t>& out) {
  const float s = large ? 1.25f : 1.0f;
  StrongRef<DskContextualTutorialFrame> popup(new DskContextualTutorialFrame(name));
  popup->SetSize({320 * s, 140 * s});
  popup->InsertObject(
      Label("text", "tutorial_" + name, {16 * s, 16 * s, 0}, kPaperInk, kWrapped, 288 * s, 108 * s),
      DskPaperWidget::ABOVE_TREATMENT);
  return TreeBytes(popup.Get(), out);
}

bool BuildTutorialFlareEffect(std::vector<uint8_t>& out) {
  constexpr float kPi = 3.1415927f;
  StrongRef<Texture> sheet(new Texture(kParticleTexture));
  StrongRef<ParticleEffect> effect(new ParticleEffect(kTutorialFlareEffect));
  effect->effectTime = 1.0f;
  effect->loops = -1;
  auto* embers = new RadialEmitter("burn_fx");
  embers->SetTexture(sheet.Get());
  // Both ends of the sprite range are the same sprite, so the embers do not vary in picture.
  embers->spriteId = {kEmberSprite, kEmberSprite};
  embers->blendMode = 2;
  embers->emitRate = 40;
  // The window spans the whole effectTime, so emission has no pause where one loop meets the next.
  embers->emitWindow = {0, 1.0f};
  // From minus pi to pi is the full circle, so the embers have no preferred direction.
  embers->SetAngleMin(-kPi);
  embers->SetAngleMax(kPi);
  embers->speedMin = 4;
  embers->speedMax = 12;
  embers->partLife = {0.3f, 0.6f};
  // In the three curves a key holds its time and then a lower and an upper bound for the random
  // value. Embers shrink from 0.6 to 0.8 down to 0.1 to 0.2, and their alpha falls from 255 to 0,
  // so they fade out instead of vanishing abruptly.
  embers->SetSizeCurve({{0, 0.6f, 0.8f}, {1, 0.1f, 0.2f}});
  embers->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  embers->SetColorCurve({{0, 255, 255, 220, 240, 140, 170}, {1, 255, 255, 120, 150, 30, 50}});
  effect->InsertObject(embers, ParticleEffect::ELEMENTS, 1);
  return TreeBytes(effect.Get(), out);
}

std::string DskOverlayTexts() {
  return SampleTextLines("# The pause menu and the battle error message.\n", kTexts);
}

// Returns false at the first failure. A failed build sets error here, while a failed write leaves
// that to WriteNamedFile, which is handed the same string.
bool BuildDskOverlayFrames(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  std::vector<uint8_t> pause, pauseLarge, battleError, flare;
  // These four are built before the first write, so a failure here leaves the folder untouched.
  // The tutorials further down are built and written in turn, so a failure there leaves earlier
  // files in place.
  if (!BuildPauseMenuFrame(false, pause) || !BuildPauseMenuFrame(true, pauseLarge) ||
      !BuildBattleErrorFrame(battleError) || !BuildTutorialFlareEffect(flare)) {
    error = "cannot build the overlay's frames";
    return false;
  }
  if (!WriteNamedFile(folder, kPauseMenuFrame, pause, error) ||
      !WriteNamedFile(folder, kPauseMenuFrameLarge, pauseLarge, error) ||
      !WriteNamedFile(folder, kBattleErrorFrame, battleError, error) ||
      !WriteNamedFile(folder, kTutorialFlareEffect, flare, error))
    return false;
  // Every tutorial's content, for the normal and the large text interface: a full tutorial's frame is
  // its content path and ".proto_frm", a popup's tree its content path ("_big" before ".vyr" for large).
  for (const SampleTutorial& tutorial : SampleTutorials())
    for (const bool large : {false, true}) {
      std::vector<uint8_t> bytes;
      // A group other than FULL is treated as a popup, and this one flag picks both the extension
      // and the builder, which keeps the two in step.
      const bool full = tutorial.group == DskTutorialManager::FULL;
      // For a full tutorial named "battle" in the large variant this gives
      // "frames\tutorials\battle_big.proto_frm", the same path as kBattleTutorialFrameLarge. The
      // suffix rule here and the header's constants must change together.
      const std::string path = std::string(kTutorialFolder) + tutorial.name + (large ? "_big" : "") +
                               (full ? ".proto_frm" : ".vyr");
      // The plain name is passed without "_big", since the string ids are built from it and both
      // sizes share their texts.
      if (!(full ? BuildTutorialFrame(tutorial.name, large, bytes) : BuildTutorialPopup(tutorial.name, large, bytes))) {
        error = "cannot build the tutorial " + std::string(tutorial.name);
        return false;
      }
      if (!WriteNamedFile(folder, path, bytes, error)) return false;
    }
  return true;
}

}  // namespace Vyr::Content
