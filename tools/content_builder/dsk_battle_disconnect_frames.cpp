// The battle's disconnect and newcomer frames exported as the frames import them; the large variants scale the
// layout so the large fonts fit.
#include "tools/content_builder/dsk_battle_disconnect_frames.h"

#include <filesystem>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr float kLargeScale = 1.25f;
constexpr uint32_t kCentredWrapped = 2 | 4 | 16;
constexpr uint32_t kLeftMiddle = 0x4;

// The frames below refer to their labels by these keys, so a key renamed here has to be renamed
// there as well.
constexpr SampleString kTexts[] = {
    {"msgbox_battle_disconnect_title", "Connection Lost"},
    {"msgbox_battle_disconnect_desc",
     "A teammate's connection was lost. Wait for them and go on, or retreat to the party?"},
    {"msgbox_battle_disconnect_desc_no_internet", "Your internet connection is gone. Waiting for it to come back..."},
    {"msgbox_battle_disconnect_desc_regained_internet", "Your internet connection is back."},
    {"msgbox_battle_disconnect_desc_waiting_for_others", "Waiting for the others to agree..."},
    {"msgbox_battle_disconnect_disconnected", "Disconnected"},
    {"msgbox_battle_disconnect_deciding", "Deciding"},
    {"msgbox_battle_disconnect_retreated", "Retreated"},
    {"msgbox_battle_disconnect_ready", "Ready"},
    {"msgbox_battle_disconnect_reconnected", "Reconnected"},
    {"msgbox_battle_disconnect_back", "Back to Battle"},
    {"msgbox_battle_disconnect_waiting", "Waiting..."},
    {"msgbox_battle_disconnect_retreat", "Retreat"},
    {"msgbox_battle_disconnect_nickname_appendix", " (you)"},
    {"msgbox_battle_disconnect_prompt", "Are you sure?"},
    {"msgbox_battle_disconnect_retreat_reconnect", "Retreat to the party? Everyone leaves the battle."},
    {"msgbox_battle_disconnect_battle_reconnect", "Go on with the battle once everyone is back?"},
    {"msgbox_battle_disconnect_force_title", "Retreat"},
    {"msgbox_battle_disconnect_force_desc", "A teammate retreated: the party left the battle."},
    // "\\1" the newcomer's name, "\\2" the hero's class, "\\3" its floor.
    {"player_joined_title", "A Player Wants to Join"},
    {"player_joined_desc", "\\1 (\\2, floor \\3) wants to join. Leave the battle for the party so they can?"},
    {"player_joined_and_left_desc", "\\1 (\\2, floor \\3) left again."},
    {"player_joined_accept", "Let In"},
    {"player_joined_dismiss", "Not Now"},
    {"player_joined_not_owner_title", "A Player Joined"},
    {"player_joined_not_owner_desc", "The party left the battle to let a new player in."},
};

// Both frames leave through here. The font is cleared before the frame is turned into bytes; the
// other way round, the bytes would be taken while the font was still set.
bool ExportFrame(GUIFrame* frame, std::vector<uint8_t>& out) {
  frame->SetFont(nullptr);
  return FrameBytes(frame, out);
}

}  // namespace

// Every position and size is multiplied by s, so both variants keep the same proportions: 640 by
// 460 becomes 800 by 575. A new measure added without s would drift out of place in the large
// variant only.
bool BuildDisconnectWidgetFrame(bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  const float width = 640 * s, height = 460 * s;
  // The strong reference keeps the frame alive until its bytes are written and lets go of it on
  // return.
  StrongRef<GUIFrame> frame(new GUIFrame("player_disconnected", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("msgbox_battle_disconnect_title");
  frame->InsertObject(FrameText("Description", "msgbox_battle_disconnect_desc", true, {30 * s, 90 * s, 0},
                                width - 60 * s, 70 * s, kCentredWrapped),
                      GUIWidget::WIDGETS);
  // The description ends at 90 + 70 = 160, which leaves 15 units above the list. Three rows of 40
  // then reach down to 295, well above the buttons at 384.
  const float rowHeight = 40 * s, listTop = 175 * s;
  GUIWidget* list = FrameGroup("List of players", {40 * s, listTop, 0}, {width - 80 * s, 3 * rowHeight});
  for (int row = 0; row < 3; ++row) {
    // Rows count from 0 for their position but from 1 in their names, giving Player1 to Player3
    // and Status1 to Status3.
    const std::string number = std::to_string(row + 1);
    const float y = row * rowHeight;
    // The name starts out empty, so the flag that accompanies text keys elsewhere is false here.
    list->InsertObject(FrameText("Player" + number, "", false, {0, y, 0}, 320 * s, rowHeight, kLeftMiddle),
                       GUIWidget::WIDGETS);
    // The status starts 10 units after the 320 wide name and takes the rest of the row. The list
    // is inset by 40 on both sides, hence the 80: 640 - 80 - 330 leaves 230.
    list->InsertObject(FrameText("Status" + number, "msgbox_battle_disconnect_deciding", true, {330 * s, y, 0},
                                 width - 80 * s - 330 * s, rowHeight, kLeftMiddle),
                       GUIWidget::WIDGETS);
  }
  frame->InsertObject(list, GUIWidget::WIDGETS);
  const Point2D<float> button{250 * s, 48 * s};
  const float buttonY = height - 76 * s;
  // The group carries the vertical position, so its buttons sit at y 0 within it. It is also part
  // of their path, as in Bottom/Retreat.
  GUIWidget* bottom = FrameGroup("Bottom", {0, buttonY, 0}, {width, button.y});
  bottom->InsertObject(FrameButton("Retreat", "msgbox_battle_disconnect_retreat", {30 * s, 0, 0}, button),
                       GUIWidget::WIDGETS);
  // Placed from the right edge to mirror the other button's margin: 640 - 30 - 250 gives 360, and
  // the button ends at 610.
  bottom->InsertObject(FrameButton("Battle", "msgbox_battle_disconnect_back", {width - 30 * s - button.x, 0, 0},
                                   button),
                       GUIWidget::WIDGETS);
  frame->InsertObject(bottom, GUIWidget::WIDGETS);
  return ExportFrame(frame.Get(), out);
}

// Scaled like the disconnect widget, from 600 by 280 to 750 by 350, but its buttons are inserted
// straight into the frame, so they carry buttonY themselves and have no group in their path.
bool BuildDungeonJoinFrame(bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  const float width = 600 * s, height = 280 * s;
  StrongRef<GUIFrame> frame(new GUIFrame("player_joined", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("player_joined_title");
  frame->InsertObject(FrameText("lbl", "", false, {30 * s, 84 * s, 0}, width - 60 * s, 90 * s, kCentredWrapped),
                      GUIWidget::WIDGETS);
  const Point2D<float> button{250 * s, 48 * s};
  const float buttonY = height - 76 * s;
  // The widget names do not follow the labels: wnd_btn_cancel lets the newcomer in and wnd_btn_ok
  // turns them down. Code that handles these buttons has to go by this pairing.
  frame->InsertObject(FrameButton("wnd_btn_cancel", "player_joined_accept", {30 * s, buttonY, 0}, button),
                      GUIWidget::WIDGETS);
  frame->InsertObject(FrameButton("wnd_btn_ok", "player_joined_dismiss", {width - 30 * s - button.x, buttonY, 0},
                                  button),
                      GUIWidget::WIDGETS);
  return ExportFrame(frame.Get(), out);
}

std::string DskBattleDisconnectTexts() {
  return SampleTextLines("# Co-op: a lost teammate and a newcomer during a battle.\n", kTexts);
}

// Writes four files, the two plain frames first and then the two large ones. It stops at the first
// failure, and files written before that stay on disk.
bool BuildDskBattleDisconnectFrames(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  for (bool large : {false, true}) {
    for (const char* plain : {kDisconnectWidgetFrame, kDungeonJoinFrame}) {
      const std::string name = large ? BigVariantName(plain, GUIFrame::kFileExtension) : std::string(plain);
      std::vector<uint8_t> bytes;
      // This compares pointers, not text. It works because the loop runs over the same constants;
      // an equal path from another string would fall through to the join frame.
      const bool built = plain == kDisconnectWidgetFrame ? BuildDisconnectWidgetFrame(large, bytes)
                                                         : BuildDungeonJoinFrame(large, bytes);
      // The build result is handed on together with the bytes instead of being tested here, so
      // this one check ends the run.
      if (!WriteBuiltFile(folder, name, built, bytes, error)) return false;
    }
  }
  return true;
}

}  // namespace Vyr::Content
