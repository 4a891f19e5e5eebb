// The launcher's achievement, avatar and share windows: frames laid out for the 1920 x 1080 design
// screen, their sprites drawn in the launcher's dusk-and-gold look, the game marks and the burst and
// sounds of an avatar's unlock.
#include "tools/content_builder/launcher_achievement_windows.h"

#include <cmath>
#include <string>

#include "engine/fx/aff_speed_control.h"
#include "engine/fx/particle_affector.h"
#include "engine/fx/radial_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "launcher/achievements/achieve_list_tab_mgr.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/achievements/avatar_list.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/gui/widget_listbox.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/large_variant.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_round_widgets.h"
#include "tools/content_builder/font_raster.h"

namespace Vyr::Content {

namespace {

// Colours are packed as 0xAARRGGBB: this one is opaque (FF) with red E8, green BC and blue 82.
// kGold is used for drawn shapes and kGoldText for captions; they hold the same value today but
// can be changed apart.
constexpr uint32_t kGold = 0xFFE8BC82u;
constexpr uint32_t kBrightGold = 0xFFFFE2A8u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGoldText = 0xFFE8BC82u;
constexpr uint32_t kGreyText = 0xFFB4B4B4u;
// Text flags: centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kLeftMiddle = 4;
// Combines to 22. The wrap flag lets a long name or quote break inside its box, whereas
// kLeftMiddle leaves wrapping off, so those texts stay on one line.
constexpr uint32_t kCentred = 2 | 4 | 16;
constexpr const char* kTextFont = "fonts\\tiresias18pt.vyr_fnt";
constexpr const char* kSmallFont = "fonts\\tiresias12pt.vyr_fnt";
constexpr const char* kTitleFont = "fonts\\tiresias24pt.vyr_fnt";

// The game marks, labelled with the game's initial.
bool BuildLogoAtlas(const std::string& ttfPath, AtlasFiles& out, std::string& error) {
  // Two sizes of the same font: 26 for the letters of the 48-unit tab logos, 14 for those of the
  // 32-unit badges. They are shared pointers because the drawing functions stored in the art keep
  // a copy of each.
  auto font = std::make_shared<GlyphRasterizer>();
  auto small = std::make_shared<GlyphRasterizer>();
  if (!font->Open(ttfPath, 26) || !small->Open(ttfPath, 14)) {
    error = "cannot open the font " + ttfPath;
    return false;
  }
  std::map<uint32_t, SpriteArt> art;
  // Stores a disc, a gold ring and a centred letter as sprite id. Nothing is drawn here: the inner
  // function runs later from the art map, so it captures by value. By reference, it would point at
  // size, letter, fill and g after this call had ended.
  auto emblem = [&](uint32_t id, int size, const std::string& letter, uint32_t fill, std::shared_ptr<GlyphRasterizer> g) {
    art[id] = SpriteArt{size, size, -1, -1, [=](Canvas& c) {
                          // The disc stops 2 units short of the edge to leave room for the ring's
                          // stroke: size 48 gives centre 24 and radius 22.
                          const float r = float(size) / 2;
                          c.FillCircle(r, r, r - 2, fill);
                          c.StrokeCircle(r, r, r - 2, 2, kBrightGold);
                          g->DrawCentred(c, r, r, letter, kWhite);
                        }};
  };
  // Tab logos.
  emblem(40, 48, "E", 0xFF7A2A1Au, font);
  emblem(42, 48, "?", 0xFF3A3A44u, font);
  emblem(44, 48, "D", 0xFF2A3A6Au, font);
  // Origin badges: the special avatar's ring (20) and wings (26) round its star (27); the first
  // game's (46, 47) and this game's (50, 51).
  art[20] = SpriteArt{40, 40, -1, -1, [](Canvas& c) { c.StrokeCircle(20, 20, 17, 3, kBrightGold); }};
  art[26] = SpriteArt{48, 24, -1, -1, [](Canvas& c) {
                        c.FillPolygon({{2, 12}, {16, 4}, {20, 12}, {16, 20}}, kGold);
                        c.FillPolygon({{46, 12}, {32, 4}, {28, 12}, {32, 20}}, kGold);
                      }};
  art[27] = SpriteArt{24, 24, -1, -1, [](Canvas& c) { DrawMedal(c, 2, 3); }};
  art[46] = SpriteArt{40, 40, -1, -1, [](Canvas& c) { c.FillCircle(20, 20, 18, 0xFF7A2A1Au); }};
  // The fill has zero alpha, so this mark contributes only its ring and letter. The disc in the
  // first game's red is a sprite of its own, 46.
  emblem(47, 32, "E", 0x00000000u, small);
  art[50] = SpriteArt{32, 32, -1, -1, [](Canvas& c) { c.StrokeCircle(16, 16, 14, 2, kBrightGold); }};
  emblem(51, 32, "D", 0xFF2A3A6Au, small);
  art[60] = SpriteArt{4, 4, -1, -1, [](Canvas& c) { c.FillRect(0, 0, 4, 4, 0xFF808080u); }};
  // The sheet covers ids 0 to 59, and an id in that range without art, such as 45, takes the grey
  // square stored under key 60. As in BuildLauncherAtlas, the key equals the count, so it never
  // collides with a real id. A new mark numbered 60 or above means raising the count and moving
  // the square with it.
  return BuildSpriteSheet(art, 256, 60, 60, kLogoAtlasImage, kLogoAtlasTable, out, error);
}

// Sparks bursting out of the avatar as it is revealed.
bool BuildBurst(std::vector<uint8_t>& out) {
  // The sparks use a sprite of the launcher atlas, not of the logo atlas built above, so sprite
  // 112 must stay in that atlas for the burst to show.
  StrongRef<Texture> atlas(new Texture(kLauncherAtlas));
  StrongRef<ParticleEffect> effect(new ParticleEffect(kAvatarBurstEffect));
  effect->effectTime = 1.2f;
  effect->loops = 0;
  auto* sparks = new RadialEmitter("sparks");
  sparks->SetTexture(atlas.Get());
  // A range with equal ends, so every spark uses the same sprite.
  sparks->spriteId = {kBurstSparkSprite, kBurstSparkSprite};
  sparks->blendMode = 2;
  sparks->burstParticles = 60;
  sparks->emitRate = 1.0f;
  sparks->emitWindow = {0, 0.1f};
  // From minus pi to pi is the full circle, so sparks fly off in all directions.
  sparks->SetAngleMin(-3.1415927f);
  sparks->SetAngleMax(3.1415927f);
  sparks->speedMin = 220;
  sparks->speedMax = 480;
  sparks->partLife = {0.5f, 1.0f};
  // Each key is a point of a spark's life from 0 to 1, followed by the smallest and largest value
  // to pick from. A spark starts at size 1.4 to 2.0 and shrinks to 0.2 to 0.4.
  sparks->SetSizeCurve({{0, 1.4f, 2.0f}, {1, 0.2f, 0.4f}});
  sparks->SetAlphaCurve({{0, 255, 255}, {0.6f, 200, 230}, {1, 0, 0}});
  // After the life point come low and high pairs for red, green and blue. Red stays at 255 while
  // green falls from 230-250 to 150-180 and blue from 160-200 to 40-80, so pale yellow cools to
  // orange.
  sparks->SetColorCurve({{0, 255, 255, 230, 250, 160, 200}, {1, 255, 255, 150, 180, 40, 80}});
  auto* drag = new AffSpeedControl("drag");
  drag->speedMultiply = 0.9f;
  sparks->InsertObject(drag);
  effect->InsertObject(sparks, ParticleEffect::ELEMENTS, 1);
  return TreeBytes(effect.Get(), out);
}

// ---------------------------------------------------------------------------------------------------
// Frames

Font* FontNamed(const char* name) { return new Font(name); }

// Children are inserted in call order, and the builders below add them back to front: a background
// before its mark, a glow before its chalice.
void Add(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS); }

// Makes the root of a window. The returned reference must outlive each use of the raw pointer
// taken from it, which is why every builder keeps it in a local until Export is done. An empty
// title also switches off the text table lookup.
StrongRef<GUIFrame> Frame(const std::string& name, const std::string& title, float w, float h, bool fade = true) {
  StrongRef<GUIFrame> frame(new GUIFrame(name, {300, 200, 0}, true, fade, !title.empty()));
  frame->SetSize({w, h});
  frame->SetLabel(title);
  frame->SetFont(FontNamed(kTitleFont));
  frame->SetFilterColor(Color(0xC00F0801u));
  frame->SetPostProcessColor(Color(0xFFC0C0C0u));
  frame->SetNoShaderFadeColor(Color(0x80000000u));
  // Without fade, both blur and desaturation are zero, so the screen behind the window keeps its
  // sharpness and colour.
  frame->SetBlur(fade ? 2.6f : 0.0f);
  frame->SetDesaturate(fade ? 0.7f : 0.0f);
  return frame;
}

// The label is a key into the text table, not the caption itself, and an empty one turns the
// lookup off. All buttons are 44 high; x and y are the top left corner.
GUIButton* Button(const std::string& name, float x, float y, float w, const std::string& label, int32_t eventId = 0) {
  auto* button = new GUIButton(name, {x, y, 0}, eventId, 1.0f, true, !label.empty(), {w, 44});
  button->SetLabel(label);
  button->SetFont(FontNamed(kTextFont));
  return button;
}

// The text is looked up only if table is set and the label is not empty. An empty label therefore
// never reaches the table, even where the caller leaves table at its default, as "Avatar Name2"
// does.
GUITextWidget* Label(const std::string& name, float x, float y, float w, float h, const std::string& label,
                     uint32_t flags, const char* font = kTextFont, uint32_t colour = kWhite, bool table = true) {
  auto* text = new GUITextWidget(name, label, table && !label.empty(), nullptr, {x, y, 0}, Color(colour), flags, w, h);
  text->SetFont(FontNamed(font));
  return text;
}

// Unlike labels and buttons, a sprite is placed by its centre: a tab's background goes at (100,
// 28), the middle of the 200 x 56 group.
GUISpriteWidget* Sprite(const std::string& name, const char* texture, uint32_t sprite, float x, float y,
                        uint32_t colour = kWhite, float scale = 1) {
  auto* widget = new GUISpriteWidget(name, nullptr, sprite, {x, y, 0}, Color(colour), 0, 0, scale, scale);
  widget->SetTexture(new Texture(texture));
  return widget;
}

// A plain container. Its children are laid out from its own top left corner, so moving the group
// moves them all.
GUIWidget* Group(const std::string& name, float x, float y, float w, float h) {
  auto* group = new GUIWidget(name, {x, y, 0});
  group->SetSize({w, h});
  return group;
}

// Serialises the whole widget tree into memory. On failure out is left as it was.
bool Export(GUIFrame* frame, std::vector<uint8_t>& out) {
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

// A game tab: its tinted background, the game's mark and (on the selected tab) its name.
GUIWidget* Tab(const std::string& name, float x, bool selected) {
  // An unselected tab sits 6 units lower and so spans 6 to 62, ending where the achievement list
  // begins. The selected one spans 0 to 56 and stands out above it.
  GUIWidget* tab = Group(name, x, selected ? 0 : 6, 200, 56);
  Add(tab, Sprite("bg", kLauncherAtlas, kTabSprite, 100, 28, selected ? 0xC8FFFFFFu : 0xA0FFFFFFu));
  Add(tab, Sprite("logo", kLogoAtlas, 44, 32, 28));
  // Both tabs get this label, and it is exported empty, selected or not.
  Add(tab, Label("name", 62, 8, 132, 40, "", kLeftMiddle, kTextFont, kWhite, false));
  return tab;
}

bool AchievementsFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("achievement", "wnd_achiev_title", 1540, 960);
  GUIFrame* f = frame.Get();
  GUIWidget* current = Group("grpCurrentAvatar", 50, 50, 760, 150);
  auto* avatar = new OrvAvatarButton("btnAvatar");
  avatar->SetPosition({74, 74, 0});
  avatar->enabled = true;
  Add(current, avatar);
  Add(current, Label("lblPlayerName", 170, 18, 560, 44, "", kLeftMiddle, kTitleFont, kGoldText, false));
  GUIWidget* total = Group("grpTotalScore", 170, 78, 560, 44);
  Add(total, Label("lblTotalScoreCaption", 0, 0, 260, 44, "wnd_achieve_total_score", kLeftMiddle));
  Add(total, Label("lblTotalScore", 270, 0, 280, 44, "", kLeftMiddle, kTextFont, kWhite, false));
  Add(current, total);
  Add(f, current);

  GUIWidget* podium = Group("grpPodium", 1040, 42, 440, 170);
  Add(podium, Sprite("sprPodium", kLauncherAtlas, kPodiumSprite, 220, 95));
  // Bronze (1) stands right, silver (2) left, gold (3) on the high step in the middle: each chalice
  // on its step's top, its count on the step.
  const float chaliceX[3] = {355, 85, 220}, stepTop[3] = {115, 90, 50};
  // The index picks position, step and sprite ids together. For i = 0 (bronze) the chalice is
  // sprite 131 at (355, 83), 32 above its step at 115; its glow is 132 and its count starts at y
  // 127. Silver takes 133 and 134, gold 135 and 136.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    const float y = stepTop[i] - 32;
    Add(podium, Sprite("sprChalice" + n + "Glow", kLauncherAtlas, 132 + 2 * i, chaliceX[i], y, 0x80FFFFFFu, 4));
    Add(podium, Sprite("sprChalice" + n, kLauncherAtlas, 131 + 2 * i, chaliceX[i], y));
    Add(podium, Label("lblChalice" + n + "Perc", chaliceX[i] - 60, stepTop[i] + 12, 120, 30, "", kCentred,
                      kTextFont, kWhite, false));
    // The tooltip area is as wide as the count's label and starts 32 above the chalice's centre.
    // Its height makes up for y, so all three areas end at 138: bronze runs from 51 for 87 units,
    // gold from -14 for 152.
    Add(podium, Group("grpChalice" + n + "Tip", chaliceX[i] - 60, y - 32, 120, 170 - y));
  }
  Add(f, podium);

  GUIWidget* achievements = Group("grpAchievements", 50, 215, 1440, 640);
  auto* tabs = new OrvAchieveListTabMgr("grpTabs");
  tabs->SetSize({1400, 62});
  Add(tabs, Tab("tab1", 0, true));
  // The first tab's width of 200 plus a gap of 16.
  Add(tabs, Tab("tab2", 216, false));
  Add(achievements, tabs);
  auto* list = new OrvWidgetListbox("lstAchievList", {0, 62, 0}, 1400, 576);
  list->SetFont(FontNamed(kSmallFont));
  // Even rows share the background's colour, so the striping comes from the odd rows, and the
  // first row has a stronger tint of its own.
  list->backgroundColour = Color(0xB0140A04u);
  list->firstRowColour = Color(0xC02A160Au);
  list->oddRowColour = Color(0xB0201008u);
  list->evenRowColour = Color(0xB0140A04u);
  Add(achievements, list);
  Add(f, achievements);

  // Pad glyphs are numbered from 458 in the launcher atlas, so these are glyphs 4 and 5. Their
  // tint has zero alpha, which exports them invisible at the frame's corner.
  Add(f, Sprite("left_trigger_glyph", kLauncherAtlas, 458 + 4, 0, 0, 0x00FFFFFFu));
  Add(f, Sprite("right_trigger_glyph", kLauncherAtlas, 458 + 5, 0, 0, 0x00FFFFFFu));
  Add(f, Button("btnExit", 640, 882, 260, "wnd_btn_close"));
  return Export(f, out);
}

bool AvatarsFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("avatars", "wnd_avatars_title", 1340, 920);
  GUIFrame* f = frame.Get();
  auto* list = new OrvAvatarList("lstAvatars");
  list->SetPosition({40, 60, 0});
  list->SetSize({720, 820});
  Add(f, list);
  // The size is length, then thickness: once vertical, the bar runs from 64 to 876, just inside
  // the list's 60 to 880. Read as a width, 812 would overrun the 1340-wide frame.
  auto* bar = new GUIScrollbar("sbAvatars", {775, 64, 0}, {812, 20});
  bar->SetVertical(true);
  Add(f, bar);
  GUIWidget* current = Group("currentAvatar", 830, 60, 460, 330);
  Add(current, Label("lblCurrentCaption", 0, 0, 460, 40, "wnd_avatars_current", kCentred, kTextFont, kGreyText));
  auto* item = new AvatarWidget("avWidget");
  // Centred in the 460-wide group: 134 + 192 + 134.
  item->SetPosition({134, 52, 0});
  item->SetSize({192, 192});
  Add(current, item);
  Add(current, Label("Avatar Name2", 0, 262, 460, 50, "", kCentred, kTitleFont, kGoldText));
  Add(f, current);
  Add(f, Button("btn_save", 860, 430, 400, "btn_store_avatar_img"));
  // The atlas tick is white so that it can be tinted, here green. It stands 24 to the right of the
  // save button, and 452 is that button's middle: 430 plus half of 44.
  Add(f, Sprite("tick_save", kLauncherAtlas, 171, 1284, 452, 0xFF38FF02u));
  Add(f, Button("btn_share", 860, 500, 400, "wnd_avatars_share", 7));
  Add(f, Button("Send to website", 860, 570, 400, "wnd_avatars_share"));
  // Event ids count only within their own window: 2 is on the close button here but on the share
  // button of AvatarUnlockedFrame, where close is 1.
  Add(f, Button("btn_close", 860, 820, 400, "wnd_btn_close", 2));
  return Export(f, out);
}

bool AvatarUnlockedFrame(std::vector<uint8_t>& out) {
  // The one window here built without fade.
  StrongRef<GUIFrame> frame = Frame("avatar_unlocked", "wnd_avatar_unlocked_title", 900, 720, false);
  GUIFrame* f = frame.Get();
  auto* item = new AvatarWidget("avAvatar");
  // Centred in the 900-wide frame: 322 + 256 + 322.
  item->SetPosition({322, 60, 0});
  item->SetSize({256, 256});
  Add(f, item);
  Add(f, Label("lblAvatarName", 50, 336, 800, 46, "", kCentred, kTitleFont, kGoldText, false));
  Add(f, Label("lblAvatarOrigin", 50, 412, 800, 36, "", kCentred, kSmallFont, kWhite, false));
  Add(f, Label("lblAvatarQuote", 50, 456, 800, 72, "", kCentred, kTextFont, kGreyText, false));
  auto* box = new GUICheckbox("btnSet", {70, 580, 0}, {440, 36});
  box->SetLabel("wnd_avatar_unlocked_set");
  // The check box's constructor call carries no table flag, unlike Button's, so the lookup of its
  // label has to be switched on separately.
  box->SetUseTable(true);
  box->SetChecked(true);
  box->SetFont(FontNamed(kTextFont));
  Add(f, box);
  Add(f, Button("btnShare", 560, 560, 280, "wnd_avatar_unlocked_share", 2));
  Add(f, Button("btnClose", 560, 630, 280, "wnd_btn_close", 1));
  return Export(f, out);
}

bool ShareDialogFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("share_dialog", "wnd_share_avatar", 560, 380);
  GUIFrame* f = frame.Get();
  Add(f, Button("btn_template_0", 80, 80, 400, "share_facebook"));
  Add(f, Button("btn_template_1", 80, 150, 400, "share_twitter"));
  // Narrower than the 400-wide choices above but on the same axis: 140 + 280 + 140 fills the
  // 560-wide frame.
  Add(f, Button("btn_close", 140, 280, 280, "wnd_btn_close"));
  return Export(f, out);
}

bool WindowShareFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("window_share", "wnd_share_title", 560, 460);
  GUIFrame* f = frame.Get();
  Add(f, Button("btn_facebook", 80, 80, 400, "share_facebook"));
  Add(f, Button("btn_twitter", 80, 150, 400, "share_twitter"));
  Add(f, Button("btn_reddit", 80, 220, 400, "share_reddit"));
  Add(f, Button("btn_exit", 140, 360, 280, "wnd_btn_close"));
  return Export(f, out);
}

}  // namespace

// The windows' frames, each also under its large variant's name.
constexpr const char* kFrames[] = {kAchievementsFrame, kAvatarsFrame, kAvatarUnlockedFrame, kShareDialogFrame,
                                   kWindowShareFrame};

// Must name exactly what BuildAchievementWindowFiles produces, and the two are kept in step by
// hand: 5 frames, their 5 large variants, 3 files for each of the two sheets, the burst and 4
// sounds, 21 in all. A file added in one place has to be added in the other.
std::vector<std::string> AchievementWindowFileNames() {
  std::vector<std::string> names = {kAchievementsFrame, kAvatarsFrame,   kAvatarUnlockedFrame, kShareDialogFrame,
                                    kWindowShareFrame,  kLogoAtlas,      kLogoAtlasImage,      kLogoAtlasTable,
                                    kAvatarBurstEffect, kEffectsTexture, kEffectsImage,        kEffectsTable};
  for (const char* frame : kFrames) names.push_back(BigVariantName(frame));
  for (const char* sound : kAvatarUnlockSounds) names.push_back(sound);
  return names;
}

// Stops at the first failure with error set. Files built before it stay in the map, so the
// contents are complete only when this returns true.
bool BuildAchievementWindowFiles(const std::string& ttfPath, std::map<std::string, std::vector<uint8_t>>& files,
                                 std::string& error) {
  using Builder = bool (*)(std::vector<uint8_t>&);
  const std::pair<const char*, Builder> frames[] = {{kAchievementsFrame, &AchievementsFrame},
                                                    {kAvatarsFrame, &AvatarsFrame},
                                                    {kAvatarUnlockedFrame, &AvatarUnlockedFrame},
                                                    {kShareDialogFrame, &ShareDialogFrame},
                                                    {kWindowShareFrame, &WindowShareFrame}};
  for (const auto& [name, build] : frames) {
    // Indexing creates the map entry before the builder runs, so a failed frame still leaves its
    // name in files.
    if (!build(files[name])) {
      error = std::string("cannot write ") + name;
      return false;
    }
    // The large interface keeps these layouts: their texts fill their boxes in the normal fonts already.
    files[BigVariantName(name)] = files[name];
  }
  AtlasFiles logos;
  // The atlas, effects sheet and tone builders fill in error themselves; the frame and burst
  // builders only return false, so their messages are written here.
  if (!BuildLogoAtlas(ttfPath, logos, error)) return false;
  // The parts are moved out, so logos must not be read after these three lines.
  files[kLogoAtlas] = std::move(logos.descriptor);
  files[kLogoAtlasImage] = std::move(logos.image);
  files[kLogoAtlasTable] = std::move(logos.spriteTable);
  // The avatar pictures' shine, also where the game's packages are not mounted.
  AtlasFiles effects;
  if (!BuildEffectsSheet(effects, error)) return false;
  files[kEffectsTexture] = std::move(effects.descriptor);
  files[kEffectsImage] = std::move(effects.image);
  files[kEffectsTable] = std::move(effects.spriteTable);
  if (!BuildBurst(files[kAvatarBurstEffect])) {
    error = std::string("cannot write ") + kAvatarBurstEffect;
    return false;
  }
  // The unlock chime, the swoosh of the flight, its impact and the breaking lock.
  const Tone tones[4] = {{0.9f, 520, 1560, 0.4f, 3}, {0.45f, 300, 900, 0.3f, 5}, {0.35f, 160, 90, 0.45f, 9},
                         {0.3f, 1800, 700, 0.35f, 12}};
  // Tones and file names are paired by position, so the order above must follow
  // kAvatarUnlockSounds: the third tone, the impact, goes to card_join_impact.ogg. A fifth sound
  // needs both arrays and this bound extended.
  for (size_t i = 0; i < 4; ++i)
    if (!BuildTone(tones[i], files[kAvatarUnlockSounds[i]], error)) return false;
  return true;
}

}  // namespace Vyr::Content
