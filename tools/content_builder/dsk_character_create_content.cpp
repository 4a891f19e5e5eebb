// Hero creation's files, built from the engine's widgets: widget files as object trees, the two
// side frames as exported frames.
#include "tools/content_builder/dsk_character_create_content.h"

#include <filesystem>
#include <functional>
#include <map>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "game/screens/battle_gui/widgets/artifact_bar.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/characters/outfit_list.h"
#include "game/screens/characters/outfit_list_item.h"
#include "game/screens/common/companion_retire_frame.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "tools/content_builder/dsk_cards_window_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_influence_widget_content.h"
#include "tools/content_builder/dsk_overlay_bars_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

constexpr float kW = kCreateFrameWidth, kH = kCreateFrameHeight;
constexpr uint32_t kWrapped = 0x10;
constexpr float kClassButtonSize = 110;

// The texture is the interface atlas in all cases; a sprite whose art lies in another sheet needs
// its texture replaced afterwards, as the class highlight does. The default scale keeps the art at
// its drawn size.
GUISpriteWidget* Sprite(const std::string& name, uint32_t id, Point3D<float> at, Point2D<float> scale = {1, 1}) {
  auto* sprite = new GUISpriteWidget(name);
  sprite->SetTexture(new Texture(kGuiTexture));
  sprite->SetSpriteId(id);
  sprite->SetPosition(at);
  sprite->SetSize(scale);
  return sprite;
}


// Serializes a frame through a file in memory. `out` changes only when the export succeeds.
bool Exported(GUIFrame* frame, std::vector<uint8_t>& out) {
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

bool BuildScreen(std::vector<uint8_t>& out) {
  // The file's root is the layer of floating controls; the screen sizes it to the display.
  StrongRef<GUIWidget> screen(FrameGroup("Floating Elements", {0, 0, 0}, {1920, 1080}));
  // A plain pointer for the insertions; `screen` keeps the root alive until its bytes are taken.
  GUIWidget* floating = screen.Get();
  floating->InsertObject(FrameText("Title", "create_char_title", true, {660, 40, 0}, 600, 60), GUIWidget::WIDGETS, 1);
  floating->InsertObject(FrameButton("Back Button", "create_char_back", {40, 980, 0}, {240, 56}), GUIWidget::WIDGETS, 1);
  floating->InsertObject(FrameButton("Quick Button", "create_char_create", {840, 980, 0}, {240, 56}), GUIWidget::WIDGETS, 1);
  GUIButton* menu = FrameButton("menu_btn", "", {1850, 20, 0}, {50, 50});
  menu->SetUseTable(false);
  // The icon is placed by its centre, so 25, 25 is the middle of the 50 by 50 button.
  menu->InsertObject(Sprite("Icon", kMenuIconSprite, {25, 25, 0}), GUIWidget::WIDGETS, 1);
  floating->InsertObject(menu, GUIWidget::WIDGETS, 1);
  return TreeBytes(screen.Get(), out);
}

// The side frames stay while the screen is up: Escape belongs to the pause menu, not to them.
bool BuildSelectClassFrame(bool extended, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(new GUIFrame("Select Class", {0, 0, 0}, false, true, true));
  frame->SetSize({kW, kH});
  frame->SetLabel("create_char_class_title");
  frame->SetFont(nullptr);
  // The class grid is made by the frame at (40, 111); the stats sit below it.
  const float statsTop = extended ? 400 : 260;
  // The texts are placed relative to this group, so `statsTop` moves all of them at once: the
  // health line at 50 lands at 310 in the normal frame and at 450 in the extended one.
  GUIWidget* stats = FrameGroup("Stats", {40, statsTop, 0}, {kW - 80, 160});
  frame->InsertObject(stats, GUIWidget::WIDGETS, 1);
  stats->InsertObject(FrameText("Class Name", "", false, {0, 0, 0}, kW - 80, 40), GUIWidget::WIDGETS, 1);
  stats->InsertObject(FrameText("HP Label", "create_char_hp", true, {0, 50, 0}, 200, 30, 0x4), GUIWidget::WIDGETS, 1);
  stats->InsertObject(FrameText("HP Value", "", false, {200, 50, 0}, 100, 30, 0x4), GUIWidget::WIDGETS, 1);
  stats->InsertObject(FrameText("Resource Label", "create_char_gemstones", true, {0, 85, 0}, 200, 30, 0x4),
                      GUIWidget::WIDGETS, 1);
  stats->InsertObject(FrameText("Resource Value", "", false, {200, 85, 0}, 100, 30, 0x4), GUIWidget::WIDGETS, 1);
  // The offset is the group's width less the button's, which puts the button flush with the right
  // edge of the stats.
  GUIWidget* cards = FrameGroup("Cards", {kW - 80 - 160, 50, 0}, {160, 56});
  stats->InsertObject(cards, GUIWidget::WIDGETS, 1);
  cards->InsertObject(FrameButton("Cards Button", "create_char_cards", {0, 0, 0}, {160, 56}), GUIWidget::WIDGETS, 1);
  // Starts 20 below the 160 high stats and ends 40 above the frame's bottom in both variants: 440
  // + (kH - 480) and 580 + (kH - 620) both give kH - 40. The extended frame therefore needs kH
  // above 620, or the text has no height left.
  frame->InsertObject(FrameText("Fluff", "", false, {40, statsTop + 180, 0}, kW - 80, kH - statsTop - 220, kWrapped),
                      GUIWidget::WIDGETS, 1);
  return Exported(frame.Get(), out);
}

// The list, its items and their strips all use kOutfitWidth - 20, leaving room for the 14 wide
// scrollbar and a gap of 6. Changing that 20 in one place alone would let them overlap or leave
// the strips too short.
constexpr float kOutfitWidth = kW - 80, kOutfitHeight = 210, kOutfitItemHeight = DskOutfitListItem::kHeight;

// The outfit list: the items' list and the scrollbar the list shows while they overflow.
DskOutfitList* OutfitList() {
  auto* outfits = new DskOutfitList("Outfit");
  outfits->SetPosition({40, 100, 0});
  outfits->SetSize({kOutfitWidth, kOutfitHeight});
  auto* list = new OrvWidgetList("Outfit list", {0, 0, 0}, kOutfitWidth - 20, kOutfitHeight);
  list->SetSpacing(4);
  // The list is only 210 high, so items scrolled past its edges have to be cut off rather than
  // drawn over the rest of the frame.
  list->SetClipContent(true);
  outfits->InsertObject(list, GUIWidget::WIDGETS, 1);
  // For a vertical bar the first size component is the length, so this one is 210 long and 14
  // wide.
  auto* scroll = new GUIScrollbar("Scroll", {kOutfitWidth - 14, 0, 0}, {kOutfitHeight, 14});
  scroll->SetVertical(true);
  outfits->InsertObject(scroll, GUIWidget::WIDGETS, 1);
  return outfits;
}

// One outfit: its background and hover strips under the look's name.
bool BuildOutfitItem(std::vector<uint8_t>& out) {
  // The name is inset by 12 on both sides: it starts at 12 and ends at kOutfitWidth - 32, which is
  // 12 short of the item's width of kOutfitWidth - 20.
  StrongRef<GUIWidget> root(FrameGroup("Outfit List Item", {0, 0, 0}, {kOutfitWidth - 20, kOutfitItemHeight}));
  // A group draws its last child first: the name goes over the hover strip, and that over the background.
  root->InsertObject(FrameText("Outfit Name", "", false, {12, 0, 0}, kOutfitWidth - 44, kOutfitItemHeight, 0x4),
                     GUIWidget::WIDGETS, 1);
  // Both strips start on the clear sprite, so a fresh item shows nothing but its name until other
  // sprites are set.
  root->InsertObject(NamedTextureSprite("Hover over", DskOutfitListItem::kPlainSprite, {0, 0, 0}, 0xFFFFFFFFu,
                                        kCharCreateTexture),
                     GUIWidget::WIDGETS, 1);
  root->InsertObject(NamedTextureSprite("Background", DskOutfitListItem::kPlainSprite, {0, 0, 0}, 0xFFFFFFFFu,
                                        kCharCreateTexture),
                     GUIWidget::WIDGETS, 1);
  return TreeBytes(root.Get(), out);
}

// The outfit strips, drawn from their top-left corner: plain (clear), pointer over, selected
// rim and selected background.
bool BuildCharCreateSheet(AtlasFiles& out, std::string& error) {
  // The strips are drawn at the item's exact size because the item places them unscaled at its
  // corner. The cast drops any fraction.
  const int w = static_cast<int>(kOutfitWidth - 20), h = static_cast<int>(kOutfitItemHeight);
  auto strip = [w, h](std::function<void(Canvas&)> draw) { return SpriteArt{w, h, 0, 0, std::move(draw)}; };
  std::map<uint32_t, SpriteArt> art;
  // Draws nothing, yet the entry is needed: items refer to this id while they are neither pointed
  // at nor selected.
  art[DskOutfitListItem::kPlainSprite] = strip([](Canvas&) {});
  art[DskOutfitListItem::kHoverSprite] = strip([w, h](Canvas& c) {
    c.FillRoundRect(1, 1, float(w) - 1, float(h) - 1, 6, 0x40FFFFFFu);
  });
  // The selected look is split over two sprites, a rim for the upper strip and a fill for the
  // lower one, so that the item can show both at once.
  art[DskOutfitListItem::kSelectedHoverSprite] = strip([w, h](Canvas& c) {
    c.StrokeRoundRect(1, 1, float(w) - 1, float(h) - 1, 6, 2, 0xFFE0B050u);
  });
  art[DskOutfitListItem::kSelectedBackgroundSprite] = strip([w, h](Canvas& c) {
    c.FillRoundRectGradient(1, 1, float(w) - 1, float(h) - 1, 6, 0xD0282420u, 0xD0141210u);
  });
  // A hooded figure against its class's colour: the wayfarer with a lantern, the bellwarden with a bell.
  auto portrait = [](uint32_t backdrop, bool lantern) {
    // The captures are by value because the drawing runs inside BuildSpriteSheet, after this call
    // has returned; references to the parameters would dangle by then. The pivot of -1, -1 goes
    // with placement by the centre, unlike the strips' 0, 0.
    return SpriteArt{96, 96, -1, -1, [backdrop, lantern](Canvas& c) {
      c.FillRoundRectGradient(2, 2, 94, 94, 14, Mix(backdrop, 0xFFFFFFFFu, 0.2f), backdrop);
      c.FillCircle(48, 34, 16, 0xFF2A2420u);
      c.FillPolygon({{22, 92}, {74, 92}, {62, 48}, {34, 48}}, 0xFF2A2420u);
      if (lantern) {
        // The glow comes first so that the lantern's body is drawn over it.
        c.Glow(70, 62, 16, 16, 0xC0FFD070u);
        c.FillRoundRect(64, 54, 76, 70, 3, 0xFFF0C060u);
      } else {
        c.FillPolygon({{62, 70}, {78, 70}, {74, 54}, {66, 54}}, 0xFFB08840u);
        // The clapper is centred just below the bell's rim at y 70 and reaches from 69 to 75, so
        // most of it shows under the bell.
        c.FillCircle(70, 72, 3, 0xFF6A5020u);
      }
      // Drawn last so that the rim stays unbroken over the backdrop and the figure.
      c.StrokeRoundRect(2, 2, 94, 94, 14, 2, 0xFFE0C080u);
    }};
  };
  art[kListSelectedMarkSprite] = SpriteArt{kListMarkWidth, kListItemArtHeight, 0, 0, [](Canvas& c) {
    c.FillRoundRectGradient(0, 0, float(kListMarkWidth), float(kListItemArtHeight), 2, 0xFFF0C868u, 0xFFA07830u);
  }};
  art[kListHoverGlowSprite] = SpriteArt{kListItemArtWidth, kListItemArtHeight, 0, 0, [](Canvas& c) {
    c.FillRoundRect(1, 1, float(kListItemArtWidth) - 1, float(kListItemArtHeight) - 1, 4, 0x30FFF0D0u);
  }};
  // A wide, faint stroke under a narrow, opaque one gives the ring a soft edge. At 108 across it
  // goes around the 96 wide portrait and still fits the 110 wide class button.
  art[kClassHighlightSprite] = SpriteArt{108, 108, -1, -1, [](Canvas& c) {
    c.StrokeRoundRect(2, 2, 106, 106, 16, 6, 0x50FFE0A0u);
    c.StrokeRoundRect(3, 3, 105, 105, 15, 3, 0xFFF0C868u);
  }};
  // The map is keyed by sprite id, so the ids used in this function have to differ from each
  // other; a repeated one would silently replace the earlier picture.
  art[kWayfarerPortraitSprite] = portrait(0xFF4A6078u, true);
  art[kBellwardenPortraitSprite] = portrait(0xFF5A4A70u, false);
  return BuildSpriteSheet(art, 512, DskOutfitListItem::kSelectedBackgroundSprite + 1,
                          DskOutfitListItem::kPlainSprite, kCharCreateImage, kCharCreateTable, out, error);
}

// Stacks four sections below the title at fixed heights: outfits from 100 to 310, artifacts from
// 330 to 440, gemstones from 450 to 490 and torments from 510 to 690. Making one taller means
// moving those below it.
bool BuildCustomizeFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(new GUIFrame("Customize", {0, 0, 0}, false, true, true));
  frame->SetSize({kW, kH});
  frame->SetLabel("create_char_customize_title");
  frame->SetFont(nullptr);
  frame->InsertObject(OutfitList(), GUIWidget::WIDGETS, 1);
  auto* artifacts = new DskArtifactBar("Artifacts");
  artifacts->SetPosition({40, 330, 0});
  // The same size is passed to BuildLock for the artifacts' lock, which covers this bar; the two
  // have to change together.
  artifacts->SetSize({kW - 80, 110});
  frame->InsertObject(artifacts, GUIWidget::WIDGETS, 1);
  GUIWidget* gems = FrameGroup("Gems Left", {40, 450, 0}, {kW - 80, 40});
  frame->InsertObject(gems, GUIWidget::WIDGETS, 1);
  gems->InsertObject(FrameText("Resource Label", "create_char_gems_left", true, {0, 0, 0}, 240, 40, 0x4),
                     GUIWidget::WIDGETS, 1);
  gems->InsertObject(FrameText("Resource Value", "0", false, {250, 0, 0}, 60, 40, 0x4), GUIWidget::WIDGETS, 1);
  // Centred on the 40 high row and drawn at half the art's size.
  gems->InsertObject(Sprite("Resource Icon", kInfluenceFrameSprite, {330, 20, 0}, {0.5f, 0.5f}), GUIWidget::WIDGETS,
                     1);
  // The group's size is repeated for the torment lock. Its rows fill the height exactly: the
  // button from 0 to 56, the separator line from 64 to 94 and the grid from 100 to 180.
  GUIWidget* torments = FrameGroup("Torments", {40, 510, 0}, {kW - 80, 180});
  frame->InsertObject(torments, GUIWidget::WIDGETS, 1);
  // Enabled by the frame once a torment is unlocked.
  GUIButton* tormentButton = FrameButton("Torment Button", "", {0, 0, 0}, {240, 56});
  tormentButton->SetEnabled(false);
  torments->InsertObject(tormentButton, GUIWidget::WIDGETS, 1);
  torments->InsertObject(FrameText("Separator", "", false, {0, 64, 0}, kW - 80, 30), GUIWidget::WIDGETS, 1);
  auto* grid = new DskTormentGrid("TormentGrid");
  grid->SetPosition({0, 100, 0});
  grid->SetSize({kW - 80, 80});
  // Cells may be between 16 and 56 wide, which lets the grid trade cell size against the number of
  // cells within its fixed 80 of height.
  grid->SetMinCellSize(16);
  grid->SetMaxCellSize(56);
  grid->SetSpacing(4, 4);
  torments->InsertObject(grid, GUIWidget::WIDGETS, 1);
  auto* exclamation = Sprite("Exclamation", kComboTormentSprite, {260, 28, 0}, {0.5f, 0.5f});
  // An alpha of zero keeps the mark invisible until its colour is changed. It is in place beside
  // the button from the start: x 260 is past the button's 240, and y 28 is half its height of 56.
  exclamation->SetColor(Color(0x00FFFFFFu));
  torments->InsertObject(exclamation, GUIWidget::WIDGETS, 1);
  return Exported(frame.Get(), out);
}

// The class button's file: a button over the class's portrait, with a highlight shown while the
// class is selected. The locked file is no button: it cannot be chosen.
bool BuildClassButton(bool locked, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> root(locked ? new GUIWidget("Button")
                                   : new GUIButton("Button", {0, 0, 0}, 0, 1.0f, true, false,
                                                   {kClassButtonSize, kClassButtonSize}));
  // The plain widget gets no size from its constructor, so the size is set here for both kinds.
  root->SetSize({kClassButtonSize, kClassButtonSize});
  // The cast yields null for the locked file's plain widget, which skips the setup that only a
  // button has.
  if (auto* button = Cast<GUIButton>(root.Get())) {
    button->SetLabel("");
    button->SetFont(nullptr);
    // A picture button without a picture of its own: the portrait and the highlight are its look. With
    // the plain button's look its thin banner outline was drawn over the portrait.
    auto* plain = new EmwGUIButtonParam("style");
    plain->SetSize({kClassButtonSize, kClassButtonSize});
    plain->buttonType = EmwGUIButtonParam::kThemedButton;
    button->InsertObject(plain, GUIWidget::WIDGETS, 1);
  }
  const Point3D<float> centre{kClassButtonSize / 2, kClassButtonSize / 2, 0};
  auto* highlight = Sprite("Highlight", kClassHighlightSprite, centre);
  // Sprite() set the interface atlas, but the highlight's art is in the hero creation sheet. With
  // the atlas left in place the same id would pick a different picture or none.
  highlight->SetTexture(new Texture(kCharCreateTexture));
  // Zero alpha: the highlight is part of the file but unseen until the class is selected.
  highlight->SetColor(Color(0x00FFFFFFu));
  root->InsertObject(highlight, GUIWidget::WIDGETS, 1);
  // The file is not tied to one class, so the icon has sprite 0 here instead of a portrait's id.
  root->InsertObject(Sprite("Class Icon", 0, centre), GUIWidget::WIDGETS, 1);
  if (locked) {
    // The divisors are the art size of the card window's body picture, 200 by 100. The factors 110
    // / 200 = 0.55 and 110 / 100 = 1.1 stretch it to the button's 110 by 110; if the size of that
    // art changes, the divisors here and in the two section locks have to follow.
    auto* lock = Sprite("Lock", kCardsWindowBodySprite, centre, {kClassButtonSize / 200, kClassButtonSize / 100});
    root->InsertObject(lock, GUIWidget::WIDGETS, 1);
  }
  return TreeBytes(root.Get(), out);
}

// A dark sheet over a locked section.
bool BuildLock(const std::string& name, Point2D<float> size, std::vector<uint8_t>& out) {
  // The root is the sprite itself, placed by its centre, so half the size puts its top-left corner
  // at the section's origin. For a height of 110 the vertical factor is 1.1.
  StrongRef<GUISpriteWidget> lock(Sprite(name, kCardsWindowBodySprite, {size.x / 2, size.y / 2, 0},
                                         {size.x / 200, size.y / 100}));
  return TreeBytes(lock.Get(), out);
}

// The torment section's lock says why the section is shut: no torment is unlocked yet.
bool BuildTormentLock(Point2D<float> size, std::vector<uint8_t>& out) {
  // The text is inset by 20 on the left and right. Its flags, 0x16, are kWrapped together with 0x4
  // and 0x2.
  StrongRef<GUIWidget> lock(FrameGroup("No modifiers", {0, 0, 0}, size));
  // A group draws its last child first: the text goes over the sheet.
  lock->InsertObject(FrameText("Text", "create_char_torments_locked", true, {20, 0, 0}, size.x - 40, size.y, 0x16),
                     GUIWidget::WIDGETS, 1);
  lock->InsertObject(Sprite("Sheet", kCardsWindowBodySprite, {size.x / 2, size.y / 2, 0}, {size.x / 200, size.y / 100}),
                     GUIWidget::WIDGETS, 1);
  return TreeBytes(lock.Get(), out);
}

constexpr float kPanelW = 460, kPanelH = 640, kPanelGap = 20;

// One companion's panel: name and class, figure and avatar, hit points, description, torments and
// artifacts, the details button and the panel's action (Retire for the current two, Reject for the
// offered one).
GUIWidget* CompanionPanel(int index) {
  // The index counts from zero and the names from one: "cmp1", "cmp2" and "cmp3".
  const std::string name = "cmp" + std::to_string(index + 1);
  // Panels are 460 + 20 = 480 apart, so they start at x 40, 520 and 1000.
  GUIWidget* panel = FrameGroup(name, {40 + index * (kPanelW + kPanelGap), 90, 0}, {kPanelW, kPanelH});
  panel->InsertObject(FrameText("title", "", false, {20, 10, 0}, kPanelW - 40, 40), GUIWidget::WIDGETS, 1);
  panel->InsertObject(FrameText("class_name", "", false, {20, 50, 0}, kPanelW - 40, 30, 0x4), GUIWidget::WIDGETS, 1);
  GUIWidget* avatar = FrameGroup("avatar group", {20, 90, 0}, {kPanelW - 40, 200});
  auto* figure = new HierHierarchyWidget("char_hierarchy");
  // Placed at half the group's width and 20 above its lower edge.
  figure->SetPosition({(kPanelW - 40) / 2, 180, 0});
  avatar->InsertObject(figure, GUIWidget::WIDGETS, 1);
  panel->InsertObject(avatar, GUIWidget::WIDGETS, 1);
  // The avatar picture stands on its centre, below the class line.
  GUIWidget* avatarButton = FrameGroup("avatar_btn", {20, 100, 0}, {128, 128});
  avatarButton->InsertObject(NamedTextureSprite("image", 0, {64, 64, 0}, 0xFFFFFFFFu, "textures\\avatar_00.tex"),
                             GUIWidget::WIDGETS, 1);
  panel->InsertObject(avatarButton, GUIWidget::WIDGETS, 1);
  // From here down the rows are set by hand without overlap: hit points from 300 to 330,
  // description from 340 to 430, torments from 440 to 480, artifacts from 490 to 550 and buttons
  // from 570 to 620, within a panel 640 high.
  GUIWidget* hp = FrameGroup("hp group", {20, 300, 0}, {kPanelW - 40, 30});
  hp->InsertObject(FrameText("hp_label", "comp_retire_hp", true, {0, 0, 0}, 150, 30, 0x4), GUIWidget::WIDGETS, 1);
  hp->InsertObject(FrameText("hp_value", "", false, {150, 0, 0}, 150, 30, 0x4), GUIWidget::WIDGETS, 1);
  panel->InsertObject(hp, GUIWidget::WIDGETS, 1);
  panel->InsertObject(FrameText("description", "", false, {20, 340, 0}, kPanelW - 40, 90, kWrapped), GUIWidget::WIDGETS,
                      1);
  // Both grids are written empty; their widgets depend on the companion shown.
  panel->InsertObject(new OrvWidgetGrid("torments", {20, 440, 0}, kPanelW - 40, 40), GUIWidget::WIDGETS, 1);
  panel->InsertObject(new OrvWidgetGrid("artifact_grid", {20, 490, 0}, kPanelW - 40, 60), GUIWidget::WIDGETS, 1);
  GUIButton* details = FrameButton("details_btn", "comp_retire_details", {20, 570, 0}, {200, 50});
  // The panel's index is added to the first id, so the ids from DETAILS_FIRST to DETAILS_FIRST + 2
  // have to stay free for these buttons.
  details->SetEventId(DskCompanionRetireFrame::DETAILS_FIRST + index);
  panel->InsertObject(details, GUIWidget::WIDGETS, 1);
  // The third panel is the offered companion; the first two are the current ones.
  const bool offered = index == 2;
  GUIButton* action = FrameButton(offered ? "Reject" : "Retire", offered ? "comp_retire_reject" : "comp_retire_retire",
                                  {kPanelW - 220, 570, 0}, {200, 50});
  // Retire needs an id for each of the two panels, RETIRE_FIRST and RETIRE_FIRST + 1, while the
  // single Reject button has one of its own. The index is added only in the Retire case.
  action->SetEventId(offered ? DskCompanionRetireFrame::REJECT : DskCompanionRetireFrame::RETIRE_FIRST + index);
  panel->InsertObject(action, GUIWidget::WIDGETS, 1);
  return panel;
}

// The retire window stays until the player decides: Escape does not close it.
bool BuildRetireCompanionFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(new GUIFrame("retire frame", {0, 0, 0}, false, true, true));
  // Room for three panels: 40 + 1380 + 40 + 40 = 1500 wide, with the last panel ending at 1460.
  // The height of 770 leaves 90 above the panels and 40 below.
  frame->SetSize({40 + 3 * kPanelW + 2 * kPanelGap + 40, kPanelH + 130});
  frame->SetLabel("comp_retire_title");
  frame->SetFont(nullptr);
  // The width above and the offered panel's index are both written for three panels, so a change
  // of kPanels has to be carried into both.
  for (int i = 0; i < DskCompanionRetireFrame::kPanels; ++i) frame->InsertObject(CompanionPanel(i), GUIWidget::WIDGETS, 1);
  return Exported(frame.Get(), out);
}

}  // namespace

// Collects each file's name and bytes in memory and writes nothing to disk. On failure `out` holds
// the files built before the failing one, so its content is complete only when the result is true.
bool BuildCharacterCreateFiles(std::vector<std::pair<std::string, std::vector<uint8_t>>>& out) {
  out.clear();
  // Builds into a local buffer first, so a failed builder adds no entry. `build` is a template
  // parameter because each lambda passed in has a type of its own.
  auto add = [&out](const char* name, auto build) {
    std::vector<uint8_t> bytes;
    if (!build(bytes)) return false;
    out.emplace_back(name, std::move(bytes));
    return true;
  };
  // The lambdas fix the extra arguments, such as the variant or the lock's size, so that `add` can
  // call all builders alike. The chain stops at the first one that fails.
  return add(kCharacterCreateScreen, [](auto& b) { return BuildScreen(b); }) &&
         add(kSelectClassFrame, [](auto& b) { return BuildSelectClassFrame(false, b); }) &&
         add(kSelectClassFrameExtended, [](auto& b) { return BuildSelectClassFrame(true, b); }) &&
         add(kCustomizeFrame, [](auto& b) { return BuildCustomizeFrame(b); }) &&
         add(kClassButton, [](auto& b) { return BuildClassButton(false, b); }) &&
         add(kClassButtonLocked, [](auto& b) { return BuildClassButton(true, b); }) &&
         add(kNoArtifactsLock, [](auto& b) { return BuildLock("No artifacts", {kW - 80, 110}, b); }) &&
         add(kNoModifiersLock, [](auto& b) { return BuildTormentLock({kW - 80, 180}, b); }) &&
         add(kOutfitListItem, [](auto& b) { return BuildOutfitItem(b); }) &&
         add(DskCompanionRetireFrame::kFrameFile, [](auto& b) { return BuildRetireCompanionFrame(b); });
}

// The widget files are all built before the first is written. The sheet is built only after they
// are on disk, so a failure there leaves the widget files without the pictures they refer to.
bool BuildDskCharacterCreateContent(const std::string& dskFolder, std::string& error) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  if (!BuildCharacterCreateFiles(files)) {
    // The builders report no reason, so the message is set here; the sheet's builder and the file
    // writer are handed `error` themselves.
    error = "cannot build the hero creation files";
    return false;
  }
  for (const auto& [name, bytes] : files)
    if (!WriteNamedFile(std::filesystem::path(dskFolder), name, bytes, error)) return false;
  AtlasFiles sheet;
  if (!BuildCharCreateSheet(sheet, error)) return false;
  const std::filesystem::path folder(dskFolder);
  // The sheet consists of three files: descriptor, image and sprite table. The first failed write
  // skips the rest.
  return WriteNamedFile(folder, kCharCreateTexture, sheet.descriptor, error) &&
         WriteNamedFile(folder, kCharCreateImage, sheet.image, error) &&
         WriteNamedFile(folder, kCharCreateTable, sheet.spriteTable, error);
}

// The literals join at compile time, and the heroes' texts are appended at run time. Each
// statement has to end in a line break, the last one too, or the first appended line would run
// into it.
std::string DskCharacterCreateTexts() {
  return "# Hero creation.\n"
         "create_char_title = \"Create a Hero\"\n"
         "create_char_title_endless = \"Create an Endless Hero\"\n"
         "create_char_back = \"Back\"\n"
         "create_char_create = \"Create\"\n"
         "create_char_class_title = \"Class\"\n"
         "create_char_customize_title = \"Outfit and Equipment\"\n"
         "create_char_hp = \"Health\"\n"
         "create_char_gemstones = \"Gemstones\"\n"
         "create_char_cards = \"Cards\"\n"
         "create_char_gems_left = \"Gemstones left\"\n"
         "create_char_button_locked_ttip = \"Win a run to the twelfth floor to open this class.\"\n"
         "create_char_outfit_torments_satisfy = \"Choose torments within the required range.\"\n"
         "create_char_outfit_torments_required_single = \"Torments required: \\1\"\n"
         "create_char_outfit_torments_required_multi = \"Torments required: \\1 to \\2\"\n"
         "create_char_save_failed = \"The hero could not be saved. Check that the save folder can be written.\"\n"
         "torment_button_label = \"Torments (\\1)\"\n"
         "create_char_torments_locked = \"Torments unlock as your heroes gain experience on their runs.\"\n"
         "# The deck window's title follows the class's name.\n"
         "starting_deck_title = \": starting deck\"\n"
         "# The companion retire window.\n"
         "comp_retire_title = \"Your companions\"\n"
         "comp_retire_confirm = \"Send this companion home? It will not travel with you again.\"\n"
         "comp_retire_retire = \"Send home\"\n"
         "comp_retire_reject = \"Turn away\"\n"
         "comp_retire_details = \"Details\"\n"
         "comp_retire_hp = \"Health\"\n" +
         DskCreationHeroTexts();
}

}  // namespace Vyr::Content
