// The main menu's widget file and the first-arrival notice, built from the engine's widgets and
// written as the menu and the notice read them: an object tree and an exported frame.
#include "tools/content_builder/dsk_menu_frames.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "dungeon/gui/widgets/drawer_params.h"
#include "dungeon/gui/widgets/gui_frame_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "engine/text/font_alias.h"
#include "game/screens/common/main_menu_logo_widget.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"
#include "tools/theora_clip/theora_clip.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;

// Text alignment flags: centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kCentredWrapped = 2 | 4 | 16;
// Light parchment ink: the notice is drawn on the frame look's dark body.
constexpr uint32_t kInk = 0xFFCDBA92u;

// The menu's design size: the buttons stand in a column left of the middle, the logo centred above them.
constexpr float kDesignWidth = 1920, kDesignHeight = 1080;
// The logo shares the button column's centre line. 160 is the column's left edge, 180 half of a
// button's width of 360 and 320 half of the logo's width of 640, so the logo starts at x = 20 and
// its middle falls on x = 340. From y = 170 and 160 high it ends at 330, 50 units above the first
// button at 380. A change to any of these sizes in BuildMainMenuFrame has to be repeated here.
constexpr float kMenuLogoLeft = 160 + 180 - 320, kMenuLogoTop = 170;

// The name becomes the widget's object name in the stored tree; the label is a string id, whose
// English words come from kTexts.
struct MenuButton {
  const char* name;
  const char* label;
};
// The order here is the order on screen from top to bottom, because BuildMainMenuFrame gives each
// entry the next place in the column.
constexpr MenuButton kMenuButtons[] = {
    {"Singleplayer", "mainmenu_singleplayer"}, {"Multiplayer", "mainmenu_multiplayer"},
    {"Statistics", "mainmenu_statistics"},     {"Almanac", "mainmenu_almanac"},
    {"Options", "mainmenu_options"},           {"Back", "mainmenu_back"},
    {"Exit", "mainmenu_exit"},
};

// The builders below store these ids in their widgets and not the words, so an id renamed here
// must be renamed where SetLabel or a text widget uses it too. The mode titles and descriptions
// are not set by the card builder, which leaves those texts empty.
constexpr SampleString kTexts[] = {
    {"mainmenu_singleplayer", "Single Player"},
    {"mainmenu_multiplayer", "Co-op"},
    {"mainmenu_statistics", "Statistics"},
    {"mainmenu_almanac", "Almanac"},
    {"mainmenu_options", "Options"},
    {"mainmenu_back", "Back to the Launcher"},
    {"mainmenu_exit", "Exit"},
    {"mainmenu_twitch", "Drops"},
    {"disclaimer_title", "Welcome to Duskvane"},
    {"disclaimer_text",
     "Duskvane is still being built. Cards, monsters and their balance will change from one update to the "
     "next, and you may meet a fault or two on the way. Tell us what you find and what you would like to "
     "see."},
    {"disclaimer_continue", "Continue"},
    {"disclaimer_continue_pad", "Continue (B)"},
    {"disclaimer_community", "Join the Community"},
    {"disclaimer_community_pad", "Join the Community (Y)"},
    {"game_mode_standard_title", "Standard"},
    {"game_mode_standard_desc", "Lead your hero down twelve floors of the dungeon and defeat what waits at the bottom."},
    {"game_mode_endless_title", "Endless"},
    {"game_mode_endless_desc", "Past the twelfth floor the dungeon goes on, and every floor asks for a new modifier."},
    {"game_mode_play", "Play"},
    {"game_mode_locked", "Locked"},
    {"game_mode_back", "Back"},
    {"ready_btn_not_selected", "Choose a Path"},
    {"ready_btn_ready", "Ready"},
    {"ready_btn_endless_not_selected", "Choose a Modifier"},
    {"ready_btn_cancel", "Cancel"},
    {"ready_btn_play", "Play"},
};

// The vignette: a picture transparent in the middle and darkening towards the edges, stretched over
// the screen; one for 16:9 and one for 16:10 screens.
inline constexpr const char* kVignetteTextures[2] = {"textures\\main_menu_vignette_16_9.tex",
                                                     "textures\\main_menu_vignette_16_10.tex"};
// These run parallel to kVignetteTextures and kVignetteSizes: index 0 is 16:9 and index 1 is 16:10
// in all three, and BuildDskMenuFrames reads them with one index.
inline constexpr const char* kVignetteImages[2] = {"textures\\main_menu_vignette_16_9.tga",
                                                   "textures\\main_menu_vignette_16_10.tga"};
// Small pictures are enough for a smooth gradient. 256 x 144 is exactly 16:9 and 256 x 160 exactly
// 16:10.
constexpr uint32_t kVignetteSizes[2][2] = {{256, 144}, {256, 160}};

// Paints black whose strength depends on the distance from the picture's middle, then packs the
// canvas into a descriptor and an image; `image` is the name of the picture file handed on to the
// packing.
bool BuildVignette(uint32_t width, uint32_t height, const std::string& image, AtlasFiles& out, std::string& error) {
  Canvas canvas(width, height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      // The pixel's centre is mapped to -1..1 on each axis by itself, so the clear middle is an
      // ellipse that follows the picture's proportions. With a width of 256, x = 0 gives about
      // -0.996 and x = 255 about 0.996, which keeps both sides symmetrical.
      const float dx = (float(x) + 0.5f) / float(width) * 2 - 1, dy = (float(y) + 0.5f) / float(height) * 2 - 1;
      // Nothing darkens within a distance of 0.6, and the full effect is reached at 1.4. The
      // middle of a side, at distance 1, gives 0.5; a corner, at about 1.41, is clamped to 1.
      const float edge = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.6f) / 0.8f, 0.0f, 1.0f);
      // Squaring makes the shade set in gently: the 0.5 at the middle of a side becomes a weight
      // of 0.25, while the corners keep the full weight of a black that is itself not quite
      // opaque.
      canvas.Blend(int(x), int(y), 0xE0000000u, edge * edge);
    }
  return BuildSinglePicture(canvas, image, out, error);
}

// Both variants take the whole design size, whatever the proportions of their picture. The result
// is a bare pointer that the caller puts into its tree.
GUISpriteWidget* Vignette(const std::string& name, const char* texture) {
  auto* vignette = new GUISpriteWidget(name);
  vignette->SetTexture(new Texture(texture));
  vignette->SetSpriteId(0);
  vignette->SetSize({kDesignWidth, kDesignHeight});
  return vignette;
}


// A card's parts, placed on its 300 x 460 face.
constexpr float kCardPictureWidth = 240, kCardPictureHeight = 130;
// The rows follow each other down the 460 units of the card: picture 20 to 150, title 160 to 192,
// description 198 to 398, button 406 to 450. A taller row has to take its room from a neighbour.
constexpr float kCardTitleTop = 160, kCardTitleHeight = 32;
// Room for six lines of the large text.
constexpr float kCardDescriptionTop = 198, kCardDescriptionHeight = 200;
constexpr float kCardButtonWidth = 200, kCardButtonHeight = 44, kCardButtonTop = 406;

GUIRectWidget* Rect(const std::string& name, Point3D<float> at, Point2D<float> size, uint32_t colour) {
  auto* rect = new GUIRectWidget(name);
  rect->SetPosition(at);
  rect->SetSize(size);
  rect->SetColor(Color(colour));
  return rect;
}

// A picture: a night scene with the dungeon's gate (standard) or a stair winding on below it (endless).
void ModePicture(Canvas& c, bool endless) {
  // The shapes are placed as fractions of the canvas, so the scene scales with the sprite's size;
  // only the corner radii and the border are in pixels. Later shapes cover earlier ones, so the
  // order runs from the sky to the border.
  const float w = float(c.Width()), h = float(c.Height());
  c.FillRoundRectGradient(0, 0, w, h, 8, endless ? 0xFF2A1838u : 0xFF18263Au, 0xFF0E0C10u);
  c.FillCircle(w * 0.78f, h * 0.24f, h * 0.1f, 0xFFE8E0C0u);
  c.FillPolygon({{0, h}, {w * 0.3f, h * 0.55f}, {w * 0.5f, h * 0.7f}, {w * 0.72f, h * 0.45f}, {w, h}}, 0xFF201A16u);
  // The gate comes after the land, since it has to stand in front of the ridge.
  c.FillRoundRectGradient(w * 0.42f, h * 0.6f, w * 0.58f, h, 6, 0xFFE0902Cu, 0xFF6A3010u);
  if (endless)
    for (int step = 0; step < 5; ++step) {
      // Five steps go down from 0.66 to 0.92 of the height and alternate between 0.44 and 0.50 of
      // the width. With a step width of 0.06 they reach 0.56 at most and so stay inside the gate,
      // which spans 0.42 to 0.58.
      const float y = h * (0.66f + 0.065f * float(step)), x = w * (0.44f + (step % 2 ? 0.06f : 0.0f));
      c.FillRect(x, y, x + w * 0.06f, y + h * 0.03f, 0xFF2A1A10u);
    }
  // Drawn last so that nothing covers the border. The inset of 1 keeps the 2 pixel stroke inside
  // the canvas.
  c.StrokeRoundRect(1, 1, w - 1, h - 1, 8, 2.0f, 0xFFCDBA92u);
}

// Builds one tree for both states. Locking changes the root's name, the colours, the button's
// first flag and the button's label, while every position stays the same, so open and locked cards
// line up side by side. The caller takes over the returned tree.
GUIWidget* GameModeCard(bool locked) {
  auto* card = new GUIWidget(locked ? "game_mode_widget_disabled" : "game_mode_widget");
  card->SetSize({kGameModeCardWidth, kGameModeCardHeight});
  card->InsertObject(Rect("body", {0, 0, 0}, {kGameModeCardWidth, kGameModeCardHeight},
                          locked ? 0xE0242424u : 0xE02A231Cu));
  auto* content = new GUIWidget("content");
  content->SetSize({kGameModeCardWidth, kGameModeCardHeight});
  auto* picture = new GUIWidget("picture", {(kGameModeCardWidth - kCardPictureWidth) / 2, 20, 0});
  picture->SetSize({kCardPictureWidth, kCardPictureHeight});
  // The game sets the picture's sprite; a locked mode shows it darkened.
  picture->InsertObject(NamedTextureSprite("image", kStandardModeSprite, {kCardPictureWidth / 2, kCardPictureHeight / 2, 0},
                                  locked ? 0xFF606060u : 0xFFFFFFFFu));
  content->InsertObject(picture);
  const uint32_t ink = locked ? 0xFF9A9A9Au : kInk;
  // Title and description carry no text id, because the same card serves every mode. The title is
  // centred on both axes but not wrapped, as its row is only 32 high.
  content->InsertObject(new GUITextWidget("title", "", false, nullptr, {0, kCardTitleTop, 0}, Color(ink), 2 | 4,
                                          kGameModeCardWidth, kCardTitleHeight));
  // The middle of the title row, 160 + 16 = 176; the two marks sit there at x = 0 and x = 300, the
  // card's own edges.
  const float decorY = kCardTitleTop + kCardTitleHeight / 2;
  content->InsertObject(NamedTextureSprite("title_decor_left", kGameModeTitleDecorSprite, {0, decorY, 0}));
  content->InsertObject(NamedTextureSprite("title_decor_right", kGameModeTitleDecorSprite, {kGameModeCardWidth, decorY, 0}));
  // A margin of 20 on either side leaves 260 units for the wrapped lines.
  content->InsertObject(new GUITextWidget("description", "", false, nullptr, {20, kCardDescriptionTop, 0}, Color(ink),
                                          kCentredWrapped, kGameModeCardWidth - 40, kCardDescriptionHeight));
  card->InsertObject(content);
  auto* play = new GUIButton("btn_play", {(kGameModeCardWidth - kCardButtonWidth) / 2, kCardButtonTop, 0}, 0, 1.0f,
                             !locked, true, {kCardButtonWidth, kCardButtonHeight});
  play->SetLabel(locked ? "game_mode_locked" : "game_mode_play");
  card->InsertObject(play);
  // GameFonts comes after the last insertion, here and in the other builders, so that it gets the
  // finished tree. A text or button inserted after this call would not be part of what it was
  // given.
  GameFonts(card);
  return card;
}

}  // namespace

// Entries are assigned by sprite id, so an entry already in the map under one of these ids is
// replaced. The pictures have the size of the card's picture area and are drawn only when the
// stored functions are called.
void AddGameModeArt(std::map<uint32_t, SpriteArt>& art) {
  art[kStandardModeSprite] = {int(kCardPictureWidth), int(kCardPictureHeight), -1, -1,
                              [](Canvas& c) { ModePicture(c, false); }};
  art[kEndlessModeSprite] = {int(kCardPictureWidth), int(kCardPictureHeight), -1, -1,
                             [](Canvas& c) { ModePicture(c, true); }};
  // A diamond with a smaller one inside it. The inner colour matches the body of an open card,
  // which makes the mark look hollow there.
  art[kGameModeTitleDecorSprite] = {16, 16, -1, -1, [](Canvas& c) {
                                      c.FillPolygon({{8, 1}, {15, 8}, {8, 15}, {1, 8}}, kInk);
                                      c.FillPolygon({{8, 5}, {11, 8}, {8, 11}, {5, 8}}, 0xFF2A231Cu);
                                    }};
}

bool BuildGameModeBackground(std::vector<uint8_t>& out) {
  // A plain dark veil over the whole screen: the selection sizes the frame to it. As a frame it
  // takes the input the cards left, so the menu below stays still.
  StrongRef<GUIFrame> frame(new GUIFrame("game_mode_gui_background", {0, 0, 0}, false, false, false));
  frame->SetSize({kDesignWidth, kDesignHeight});
  frame->SetLabel("");
  // The look is an object in the frame's own tree, so it is stored along with the frame.
  auto* look = new EmwGUIFrameParam("EmwGUIFrameParam");
  look->frameStyle = 2;
  look->paperTreatment = false;
  look->paperBorder = false;
  // An alpha of 0xD0 covers about four fifths of what lies behind. The outer and decoration
  // colours have zero alpha, so the veil is all that shows.
  look->innerBackground = 0xD0080808u;
  look->outerBackground = 0x00000000u;
  look->decorationColour = 0x00000000u;
  frame->InsertObject(look);
  GameFonts(frame.Get());
  return TreeBytes(frame.Get(), out);
}

// The two variants differ only in the button's size, 200 x 48 against 250 x 60; its corner stays
// at 40, 40 and the tree keeps the same name.
bool BuildGameModeLayout(bool large, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> layout(new GUIWidget("game_mode_gui_layout"));
  layout->SetSize({kDesignWidth, kDesignHeight});
  const float s = large ? 1.25f : 1.0f;
  auto* back = new GUIButton("back_btn", {40, 40, 0}, 0, 1.0f, true, true, {200 * s, 48 * s});
  back->SetLabel("game_mode_back");
  layout->InsertObject(back);
  GameFonts(layout.Get());
  return TreeBytes(layout.Get(), out);
}

bool BuildGameModeCard(bool locked, std::vector<uint8_t>& out) {
  // GameModeCard returns a bare pointer; the reference held here releases the tree once its bytes
  // are taken.
  StrongRef<GUIWidget> card(GameModeCard(locked));
  return TreeBytes(card.Get(), out);
}

// Encodes 50 frames at 25 per second, a loop of two seconds. The colour function depends on
// nothing but frame and pixel, and whatever moves in it completes whole periods in kFrames, which
// is what hides the seam. New motion has to keep to that rule.
std::vector<uint8_t> BuildMainMenuVideo() {
  constexpr int kFrames = 50;
  Tools::ClipShape shape;
  shape.width = 320;
  shape.height = 180;
  shape.fpsNumerator = 25;
  shape.frames = kFrames;
  shape.colour = [](int frame, int x, int y) {
    // Runs from 0 to 49/50 of a full turn. Frame 50 would equal frame 0, so the step from the last
    // frame back to the first is as large as any other.
    const float phase = 2 * 3.14159265f * float(frame) / float(kFrames);
    // The divisors repeat the clip's width and height from above and must change with them.
    const float u = float(x) / 320.0f, v = float(y) / 180.0f;
    // Sky from deep blue above to amber at the horizon (v 0.7), dark land below it.
    uint32_t colour = v < 0.7f ? Mix(0xFF141A3Au, 0xFFE08A3Cu, std::pow(v / 0.7f, 1.6f)) : 0xFF15110Eu;
    // 0.5625 is 180 / 320: it turns the vertical distance into units of the width, so the sun is
    // round and not stretched. Its centre lies on the horizon.
    const float dx = u - 0.62f, dy = (v - 0.7f) * 0.5625f;
    const float sun = std::sqrt(dx * dx + dy * dy);
    // Sun and cloud are mixed into the sky only, so the land cuts off the lower half of the glow.
    if (v < 0.7f) {
      // The radius swings between 0.15 and 0.17 of the width, 48 to about 54 pixels, once per
      // loop.
      const float glow = std::clamp(1.0f - sun / (0.16f + 0.01f * std::sin(phase)), 0.0f, 1.0f);
      colour = Mix(colour, 0xFFFFD890u, glow * glow);
      // A band of cloud drifting across one width per loop.
      const float cloud = std::sin((u - float(frame) / float(kFrames)) * 2 * 3.14159265f * 2) * 0.5f + 0.5f;
      // The band is strongest at v = 0.35, row 63, and fades to nothing 0.06 away, about 11 rows
      // above and below. The wave across it has two crests per width and moves one whole width in
      // 50 frames, so it ends where it began.
      const float band = std::clamp(1.0f - std::fabs(v - 0.35f) / 0.06f, 0.0f, 1.0f);
      colour = Mix(colour, 0xFF3A2A3Au, 0.5f * band * cloud);
    }
    return colour;
  };
  return Tools::EncodeTheoraClip(shape);
}

bool BuildMainMenuFrame(std::vector<uint8_t>& out) {
  // A frame, so that its buttons take input as a frame's controls; see-through and without a title.
  StrongRef<GUIFrame> content(new GUIFrame("Main Menu Content", {0, 0, 0}, false, false, false));
  content->SetSize({kDesignWidth, kDesignHeight});
  content->SetLabel("");
  content->SetFilterColor(Color(0x00000000u));
  auto* vignettes = new GUIWidget("Vignette");
  vignettes->InsertObject(Vignette("16_10", kVignetteTextures[1]));
  vignettes->InsertObject(Vignette("16_9", kVignetteTextures[0]));
  content->InsertObject(vignettes);
  // Stored bare: made by its class name, the widget loads its logo and starts its glow in the game.
  auto* logo = new DskMainMenuLogoWidget("Logo");
  for (VyrGroup group : {VyrGroup(DskMainMenuLogoWidget::CONTROLS), VyrGroup(DskMainMenuLogoWidget::EFFECTS)}) {
    // The children are collected first and removed afterwards, so the group does not change while
    // it is being enumerated. Left in place, they would be stored with the widget in addition to
    // those it loads by itself.
    std::vector<Object*> loaded;
    logo->EnumObjects(group, loaded);
    for (Object* child : loaded) logo->RemoveObject(child, group);
  }
  logo->SetPosition({kMenuLogoLeft, kMenuLogoTop, 0});
  // Half of this width is part of kMenuLogoLeft.
  logo->SetSize({640, 160});
  content->InsertObject(logo);
  // The buttons' positions count from this corner, so moving the column means changing this one
  // point and the logo's constants.
  auto* buttons = new GUIWidget("Buttons", {160, 380, 0});
  float y = 0;
  for (const MenuButton& b : kMenuButtons) {
    auto* button = new GUIButton(b.name, {0, y, 0}, 0, 1.0f, true, true, {360, 56});
    button->SetLabel(b.label);
    buttons->InsertObject(button);
    // 56 for the button and 16 for the gap. The seventh button starts at 380 + 6 * 72 = 812 and
    // ends at 868, within the design height of 1080.
    y += 72;
  }
  content->InsertObject(buttons);
  // The menu moves it into the screen's lower right corner.
  auto* twitch = new GUIButton("TwitchButton", {0, 0, 0}, 0, 1.0f, true, true, {200, 48});
  twitch->SetLabel("mainmenu_twitch");
  content->InsertObject(twitch);
  GameFonts(content.Get());
  return TreeBytes(content.Get(), out);
}

// Each length is multiplied by the same scale, so the large notice, 1075 x 650, keeps the layout
// of the normal one, 860 x 520. Unlike the other frames here it is written by the frame's own
// Export and not by TreeBytes.
bool BuildDisclaimerFrame(bool large, std::vector<uint8_t>& out) {
  const float scale = large ? 1.25f : 1.0f;
  const float width = 860 * scale, height = 520 * scale;
  StrongRef<GUIFrame> frame(new GUIFrame("disclaimer_ea", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("disclaimer_title");
  auto* text = new GUITextWidget("text", "disclaimer_text", true, nullptr, {60 * scale, 90 * scale, 0},
                                 Color(kInk), kCentredWrapped, width - 120 * scale, 260 * scale);
  // Only the body text has its font scaled here; the buttons get a larger area but no font scale.
  if (large) text->SetFontScale(scale);
  frame->InsertObject(text, GUIWidget::WIDGETS);
  // In the normal size the row starts at y = 410, below the text's end at 350, and its buttons end
  // at 466.
  auto* buttons = new GUIWidget("buttons", {0, height - 110 * scale, 0});
  const Point2D<float> size{320 * scale, 56 * scale};
  auto* community = new GUIButton("discord", {60 * scale, 0, 0}, 0, 1.0f, true, true, size);
  community->SetLabel("disclaimer_community");
  // Placed from the right edge: 860 - 60 - 320 = 480, which mirrors the left button's margin of 60
  // and leaves 100 between the two.
  auto* exit = new GUIButton("exit", {width - 60 * scale - size.x, 0, 0}, 0, 1.0f, true, true, size);
  exit->SetLabel("disclaimer_continue");
  buttons->InsertObject(community);
  buttons->InsertObject(exit);
  frame->InsertObject(buttons, GUIWidget::WIDGETS);
  GameFonts(frame.Get());
  StrongRef<VectorFile> file(new VectorFile());
  // Export writes into a file held in memory. When it fails, `out` keeps what it held before.
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

std::string DskMenuTexts() {
  return SampleTextLines(
      "# The main menu, its first-arrival notice and game-mode selection, and the ready button.\n",
      kTexts);
}

// All frames are built before the first one is written, so a failed frame leaves the folder
// untouched. A failed write returns at once, and the files written before it stay.
bool BuildDskMenuFrames(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  std::vector<uint8_t> menu, notice, largeNotice;
  // The frame builders report only success or failure, so the message is set here; the writing
  // calls and BuildVignette receive `error` themselves.
  if (!BuildMainMenuFrame(menu) || !BuildDisclaimerFrame(false, notice) || !BuildDisclaimerFrame(true, largeNotice)) {
    error = "cannot build the main menu's frames";
    return false;
  }
  std::vector<uint8_t> modeBackground, modeLayout, largeModeLayout, modeCard, lockedModeCard;
  if (!BuildGameModeBackground(modeBackground) || !BuildGameModeLayout(false, modeLayout) ||
      !BuildGameModeLayout(true, largeModeLayout) ||
      !BuildGameModeCard(false, modeCard) || !BuildGameModeCard(true, lockedModeCard)) {
    error = "cannot build the game-mode selection's frames";
    return false;
  }
  if (!WriteNamedFile(folder, kGameModeBackgroundFrame, modeBackground, error) ||
      !WriteNamedFile(folder, kGameModeLayoutFrame, modeLayout, error) ||
      !WriteNamedFile(folder, kGameModeLayoutFrameLarge, largeModeLayout, error) ||
      !WriteNamedFile(folder, kGameModeCardFrame, modeCard, error) ||
      !WriteNamedFile(folder, kGameModeLockedCardFrame, lockedModeCard, error))
    return false;
  if (!WriteNamedFile(folder, kMainMenuFrame, menu, error) ||
      !WriteNamedFile(folder, kDisclaimerFrame, notice, error) ||
      !WriteNamedFile(folder, kDisclaimerFrameLarge, largeNotice, error))
    return false;
  for (size_t i = 0; i < 2; ++i) {
    AtlasFiles vignette;
    // The conditions run from left to right: neither file of a vignette is written unless its
    // build succeeded, and the first failure ends the whole run.
    if (!BuildVignette(kVignetteSizes[i][0], kVignetteSizes[i][1], kVignetteImages[i], vignette, error) ||
        !WriteNamedFile(folder, kVignetteTextures[i], vignette.descriptor, error) ||
        !WriteNamedFile(folder, kVignetteImages[i], vignette.image, error))
      return false;
  }
  return true;
}

}  // namespace Vyr::Content
