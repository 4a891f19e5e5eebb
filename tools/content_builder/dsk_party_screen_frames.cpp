/*
 * Builds the parts of a party member's slot as separate widget trees, and the question whether to
 * stay in the party as an exported frame in two sizes. The slot parts are placed in the
 * coordinates of one slot 400 units wide, so they line up although they are stored in different
 * files. Their builders share a pattern: a root held by a StrongRef, children inserted in drawing
 * order, and TreeBytes to fill the output. BuildDskPartyScreenFrames runs them from a table and
 * then writes the two frames. The banner refers by id to two sprites whose art AddPartyBannerArt
 * supplies, so ids and art width must agree between them.
 */
#include "tools/content_builder/dsk_party_screen_frames.h"

#include <filesystem>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/screens/run_screens/stay_in_party_frame.h"
#include "game/screens/torment_screens/endless_modifier_lobby_widget.h"
#include "launcher/gui/widget_grid.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_game_window_frames.h"

namespace Vyr::Content {

namespace {

// Widths and right-hand positions in the slot parts are derived from this value, but several
// insets, such as the node's 60 and 280, are fixed and assume 400.
constexpr float kSlotWidth = 400;
// Together with the tops below this stacks the slot: the banner covers y 150 to 450, the status
// plate 460 to 508, and the buttons start at 520. A taller banner needs the other two moved down.
constexpr float kBannerHeight = 300;
// Inside the slot: the banner, then the status plate, then the buttons.
constexpr float kBannerTop = 150, kStatusTop = 460, kButtonsTop = 520;
// The top byte is the alpha. The empty slot has the same brown as the panel at 0x80 instead of
// 0xD0, so it looks fainter than a taken one.
constexpr uint32_t kPanel = 0xD0201812u, kPanelEdge = 0xFF8A6A3Au, kEmptyPanel = 0x80201812u;
// Without the wrapping bit 16, which StayInParty adds for its longer text.
constexpr uint32_t kCentred = 2 | 4;

// The ids must match those given to the widgets below. Tooltips and the destination texts stand
// here without a widget in these layouts. "\\1" leaves a backslash and a 1 in the string, the
// place of a number such as the changes left.
constexpr SampleString kTexts[] = {
    {"ready_btn_tooltip_hotjoin", "A party member is still in a battle."},
    {"ready_btn_tooltip_reconnect", "Waiting for a player to reconnect."},
    {"ready_btn_tooltip_choose_destination", "Choose your next destination first."},
    {"lobby_change_character_tooltip", "You cannot change your hero while you are ready."},
    {"lobby_character_dungeon", "In a battle"},
    {"lobby_choosing_rewards", "Choosing rewards"},
    {"lobby_in_adventure", "In the adventure"},
    {"lobby_character_change", "Changing hero"},
    {"lobby_status_ready", "Ready"},
    {"lobby_change_character", "Change hero"},
    {"lobby_find_players", "Find players"},
    {"lobby_invite_friend", "Invite a friend"},
    {"lobby_close_slot", "Close"},
    {"lobby_searching", "Searching for players..."},
    {"lobby_slot_acknowledging", "A player is joining..."},
    {"lobby_slot_reconnecting", "Waiting for the player to come back..."},
    {"lobby_waiting_friend", "Waiting for your friend..."},
    {"lobby_banner_floor", "Floor"},
    {"lobby_joined_with_generated", "A hero was made for you"},
    {"lobby_joined_with_generated_desc", "No hero of yours fitted this run, so a new one was made to join it."},
    {"comp_map_change_confirm_title", "Change the destination?"},
    {"comp_map_change_confirm_msg", "This uses one of your companion's destination changes."},
    {"comp_map_change_confirm_yes", "Change"},
    {"comp_map_change_confirm_no", "Keep"},
    {"companion_destination_title_positive", "Choose your companion's destination (\\1 changes left)"},
    {"stay_in_party_title", "Stay in the Party?"},
    {"stay_in_party_text", "Your party has changed. Stay with these players or leave the party?"},
    {"stay_in_party_stay", "Stay"},
    {"stay_in_party_stay_pad", "Stay (Y)"},
    {"stay_in_party_leave", "Leave"},
    {"stay_in_party_leave_pad", "Leave (B)"},
    {"companion_destination_title_negative", "Your companion's destination is set (no changes left)"},
};

// Like Text and Group, returns a bare pointer that the caller must either insert into a parent or
// hold in a StrongRef.
GUIRectWidget* Rect(const std::string& name, Point3D<float> at, Point2D<float> size, uint32_t colour) {
  auto* rect = new GUIRectWidget(name);
  rect->SetPosition(at);
  rect->SetSize(size);
  rect->SetColor(Color(colour));
  return rect;
}

// With table true the label is a string id; with false it is literal text, which the banner uses
// for fields that start empty.
GUITextWidget* Text(const char* name, const char* label, bool table, Point3D<float> at, Point2D<float> size) {
  return new GUITextWidget(name, label, table, nullptr, at, Color(kFrameInk), kCentred, size.x, size.y);
}

// A plain container. Children are placed relative to its corner, so moving a group moves its whole
// row.
GUIWidget* Group(const char* name, Point3D<float> at, Point2D<float> size) {
  auto* group = new GUIWidget(name, at);
  group->SetSize(size);
  return group;
}

bool Banner(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> banner(Group("slot_banner", {0, kBannerTop, 0}, {kSlotWidth, kBannerHeight}));
  // The edge is a full-size rectangle drawn first. The background covers it except for 3 units on
  // each side, and that remainder is the visible border.
  banner->InsertObject(Rect("Edge", {0, 0, 0}, {kSlotWidth, kBannerHeight}, kPanelEdge));
  banner->InsertObject(Rect("Background", {3, 3, 0}, {kSlotWidth - 6, kBannerHeight - 6}, kPanel));
  // The glow first: the strip lies over its top edge.
  const float stretch = kSlotWidth / float(kBannerStripArtWidth);
  // A sprite widget's size is its scale, so {stretch, 1} is 400 / 200 = 2 across and unchanged in
  // height: the art 200 wide fills the slot.
  GUISpriteWidget* glow = NamedTextureSprite("Player Color Glow", kBannerColorGlowSprite, {0, 0, 0});
  glow->SetSize({stretch, 1});
  banner->InsertObject(glow);
  GUISpriteWidget* colour = NamedTextureSprite("Player Color", kBannerColorStripSprite, {0, 0, 0});
  colour->SetSize({stretch, 1});
  banner->InsertObject(colour);

  GUIWidget* cls = Group("Class", {0, 16, 0}, {kSlotWidth, 40});
  // The class picture at its own size (a sprite widget's size is its scale), centred in the row's first 32 units.
  auto* icon = new GUISpriteWidget("Class icon", nullptr, 0, {32, 20, 0});
  icon->SetSize({1, 1});
  cls->InsertObject(icon);
  // Starts at 56 and is 328 wide, so it ends at 384 and keeps 16 units free at the right.
  cls->InsertObject(Text("Text", "", false, {56, 4, 0}, {kSlotWidth - 72, 32}));
  banner->InsertObject(cls);

  // The label takes the left half of the row and the value the right half, with the node's area
  // below them.
  GUIWidget* floor = Group("Floor", {0, 64, 0}, {kSlotWidth, 140});
  floor->InsertObject(Text("Floor label", "lobby_banner_floor", true, {0, 0, 0}, {kSlotWidth / 2, 28}));
  floor->InsertObject(Text("Floor value", "", false, {kSlotWidth / 2, 0, 0}, {kSlotWidth / 2, 28}));
  floor->InsertObject(Group("Node", {60, 36, 0}, {280, 100}));
  banner->InsertObject(floor);
  // Covers the same rectangle as Node: that one sits at y 36 in a group at 64, which makes 100 in
  // the banner, with equal x and size. Move one and the other has to follow.
  banner->InsertObject(Group("ClickableNode", {60, 100, 0}, {280, 100}));
  // The endless run's floor modifier, right of the floor's node; it draws its icon about its own (30, 35).
  auto* endless = new DskEndlessModifierLobbyWidget("EndlessWidgetArea");
  // Fills the strip from x 340 to 400, which begins exactly where the node's area ends (60 + 280).
  endless->SetPosition({kSlotWidth - 60, 120, 0});
  endless->SetSize({60, 70});
  banner->InsertObject(endless);

  GUIWidget* torments = Group("Torments", {0, 216, 0}, {kSlotWidth, 70});
  auto* tormentIcon = new GUISpriteWidget("Torment icon", nullptr, 0, {16, 16, 0});
  tormentIcon->SetSize({32, 32});
  torments->InsertObject(tormentIcon);
  torments->InsertObject(Text("Text", "", false, {52, 16, 0}, {60, 32}));
  // From x 120 with a width of 264 it ends at 384, the same right margin as the class name.
  auto* grid = new OrvWidgetGrid("TormentGrid", {120, 8, 0}, kSlotWidth - 136, 56);
  torments->InsertObject(grid);
  banner->InsertObject(torments);
  return TreeBytes(banner.Get(), out);
}

// Takes the banner's position and size, so an empty slot and a filled one occupy the same area.
bool EmptySlot(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> empty(Group("slot_empty", {0, kBannerTop, 0}, {kSlotWidth, kBannerHeight}));
  empty->InsertObject(Rect("Background", {0, 0, 0}, {kSlotWidth, kBannerHeight}, kEmptyPanel));
  return TreeBytes(empty.Get(), out);
}

// The line's top is at 150 + 150 + 20 = 320, a little below the middle of the banner's area. The
// label must be a string id, since the table flag is fixed to true.
bool SlotText(const char* name, const char* label, std::vector<uint8_t>& out) {
  StrongRef<GUITextWidget> text(Text(name, label, true, {0, kBannerTop + kBannerHeight / 2 + 20, 0}, {kSlotWidth, 40}));
  return TreeBytes(text.Get(), out);
}

// 300 wide at x 50, so it is centred in the slot. The y is relative to the row it is inserted
// into, and the ids passed in run from 100 to 103, one for each button.
GUIButton* SlotButton(const char* name, const char* label, int32_t id, float y) {
  auto* button = new GUIButton(name, {50, y, 0}, id, 1.0f, true, true, {kSlotWidth - 100, 48});
  button->SetLabel(label);
  return button;
}

bool Searching(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> buttons(Group("buttons_searching", {0, kBannerTop, 0}, {kSlotWidth, kBannerHeight}));
  buttons->InsertObject(Text("Searching", "lobby_searching", true, {0, 60, 0}, {kSlotWidth, 40}));
  // The wait ring turns round its centre; a sprite widget's size is the sprite's scale.
  buttons->InsertObject(NamedTextureSprite("Connecting icon", kWaitSpinnerSprite, {kSlotWidth / 2, 134, 0}));
  // The root already sits at kBannerTop, so that is subtracted: 520 - 150 = 370 here puts the row
  // at slot height 520, level with the change button. It lies below the root's own height of 300.
  GUIWidget* row = Group("buttons", {0, kButtonsTop - kBannerTop, 0}, {kSlotWidth, 60});
  row->InsertObject(SlotButton("Close Btn", "lobby_close_slot", 103, 0));
  buttons->InsertObject(row);
  return TreeBytes(buttons.Get(), out);
}

// These buttons lie inside the banner's area, from y 220. At 0 and 64 with a height of 48 they
// leave a gap of 16 and end at 112 of the group's 130 units.
bool Find(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> buttons(Group("buttons_find", {0, kBannerTop + 70, 0}, {kSlotWidth, 130}));
  GUIWidget* row = Group("buttons", {0, 0, 0}, {kSlotWidth, 130});
  row->InsertObject(SlotButton("Find Btn", "lobby_find_players", 101, 0));
  row->InsertObject(SlotButton("Invite Btn", "lobby_invite_friend", 102, 64));
  buttons->InsertObject(row);
  return TreeBytes(buttons.Get(), out);
}

// The root itself is at kButtonsTop here, so the inner row stays at zero.
bool ChangeCharacter(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> buttons(Group("buttons_change_character", {0, kButtonsTop, 0}, {kSlotWidth, 60}));
  GUIWidget* row = Group("buttons", {0, 0, 0}, {kSlotWidth, 60});
  row->InsertObject(SlotButton("Change Btn", "lobby_change_character", 100, 0));
  buttons->InsertObject(row);
  return TreeBytes(buttons.Get(), out);
}

// The root takes the status's own name, so the plates can be told apart. The plate is 280 wide and
// centred, and its text of 32 units sits 8 from the top and bottom of the 48.
bool Status(const char* name, const char* label, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> plate(Group(name, {0, kStatusTop, 0}, {kSlotWidth, 48}));
  plate->InsertObject(Rect("Plate", {60, 0, 0}, {kSlotWidth - 120, 48}, kPanel));
  plate->InsertObject(Text("Texts", label, true, {60, 8, 0}, {kSlotWidth - 120, 32}));
  return TreeBytes(plate.Get(), out);
}

// The stay-or-leave question, scaled for the large interface so its fonts fit.
bool StayInParty(bool large, std::vector<uint8_t>& out) {
  const float s = large ? 1.25f : 1.0f;
  const float width = 560 * s, height = 280 * s;
  StrongRef<GUIFrame> frame(new GUIFrame("wnd_stay_in_party", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("stay_in_party_title");
  // The text ends at 180 and the buttons start at 200, before scaling.
  frame->InsertObject(FrameText("Text", "stay_in_party_text", true, {30 * s, 70 * s, 0}, width - 60 * s, 110 * s,
                                kCentred | 16),
                      GUIWidget::WIDGETS);
  const Point2D<float> size{200 * s, 48 * s};
  auto* bottom = FrameGroup("Bottom", {0, height - 80 * s, 0}, {width, size.y});
  bottom->InsertObject(FrameButton("Stay", "stay_in_party_stay", {50 * s, 0, 0}, size));
  // Placed from the right edge: 560 - 50 - 200 = 310 at normal size, 60 units after Stay ends at
  // 250.
  bottom->InsertObject(FrameButton("Leave", "stay_in_party_leave", {width - 50 * s - size.x, 0, 0}, size));
  frame->InsertObject(bottom, GUIWidget::WIDGETS);
  frame->SetFont(nullptr);
  return FrameBytes(frame.Get(), out);
}

}  // namespace

// Registers painting functions under the two sprite ids, replacing an entry already there. They
// are kept in the map after this call returns, so they capture the width by value.
void AddPartyBannerArt(std::map<uint32_t, SpriteArt>& art) {
  const int w = kBannerStripArtWidth;
  art[kBannerColorStripSprite] = {w, 10, 0, 0, [w](Canvas& c) {
                                    const float right = float(w);
                                    // A light grey bar with a white top edge and a darker bottom
                                    // edge, 2 units each. It has no hue of its own, so tinting
                                    // gives the member's colour and keeps the shading.
                                    c.FillRect(0, 0, right, 10, 0xFFE8E8E8u);
                                    c.FillRect(0, 0, right, 2, 0xFFFFFFFFu);
                                    c.FillRect(0, 8, right, 10, 0xFF9A9A9Au);
                                  }};
  art[kBannerColorGlowSprite] = {w, 40, 0, 0, [w](Canvas& c) {
                                   // One white row at a time with falling alpha: row 0 has 255,
                                   // row 20 has 127 and row 39 has 6, so the glow fades downwards
                                   // without a visible end.
                                   for (int y = 0; y < 40; ++y) {
                                     const auto alpha = static_cast<uint32_t>(255.0f * (1.0f - float(y) / 40.0f));
                                     c.FillRect(0, float(y), float(w), float(y + 1), (alpha << 24) | 0xFFFFFFu);
                                   }
                                 }};
}

std::string DskPartyScreenTexts() { return SampleTextLines("# The party screens' slots and banners.\n", kTexts); }

bool BuildDskPartyScreenFrames(const std::string& dskFolder, std::string& error) {
  // SlotText and Status take more arguments than a table entry's function, so lambdas fix the name
  // and label for each file.
  const std::vector<NamedFileBuilder> files = {
      {"frames\\lobby\\slot_banner.vyr", Banner},
      {"frames\\lobby\\slot_empty.vyr", EmptySlot},
      {"frames\\lobby\\buttons_searching.vyr", Searching},
      {"frames\\lobby\\buttons_find.vyr", Find},
      {"frames\\lobby\\buttons_change_character.vyr", ChangeCharacter},
      {"frames\\lobby\\slot_acknowledging_text.vyr",
       [](std::vector<uint8_t>& out) { return SlotText("Acknowledging", "lobby_slot_acknowledging", out); }},
      {"frames\\lobby\\slot_reconnecting_text.vyr",
       [](std::vector<uint8_t>& out) { return SlotText("Reconnecting", "lobby_slot_reconnecting", out); }},
      {"frames\\lobby\\slot_waiting_friend_text.vyr",
       [](std::vector<uint8_t>& out) { return SlotText("Waiting", "lobby_waiting_friend", out); }},
      {"frames\\lobby\\status_ready.vyr",
       [](std::vector<uint8_t>& out) { return Status("status_ready", "lobby_status_ready", out); }},
      {"frames\\lobby\\status_adventure.vyr",
       [](std::vector<uint8_t>& out) { return Status("status_adventure", "", out); }},
  };
  const std::filesystem::path folder(dskFolder);
  if (!WriteBuiltFiles(folder, files, error)) return false;
  for (bool large : {false, true}) {
    std::vector<uint8_t> bytes;
    const std::string name = large ? BigVariantName(DskStayInPartyFrame::kLayout, GUIFrame::kFileExtension)
                                   : std::string(DskStayInPartyFrame::kLayout);
    // StayInParty fills bytes and its result is passed along, so WriteBuiltFile learns of a failed
    // build too.
    if (!WriteBuiltFile(folder, name, StayInParty(large, bytes), bytes, error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
