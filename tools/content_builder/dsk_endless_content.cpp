// The endless-mode screens' files, built through the engine's classes and writers. The screens are
// laid out on the 1920 x 1080 design screen, where four cards stand side by side at x = 64 + 464 i.
#include "tools/content_builder/dsk_endless_content.h"

#include <filesystem>

#include "dungeon/gui/widgets/gui_frame_param.h"
#include "engine/fx/radial_emitter.h"
#include "engine/fx/rect_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "game/rules/content/character_look.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/torment_screens/endless_modifier_lobby_widget.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "game/screens/torment_screens/endless_modifier_select_widget.h"
#include "game/screens/torment_screens/endless_modifier_showcase_gui.h"
#include "game/screens/torment_screens/endless_permanent_modifier_info_gui.h"
#include "launcher/gui/widget_grid.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"
#include "tools/content_builder/sprite_sheet.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.1415927f;
// Across the width, four cards of 400 with a step of 464 leave gaps of 64. The last one spans 1456
// to 1856, which leaves 64 at the right edge as well.
constexpr float kDesignWidth = 1920, kDesignHeight = 1080;
// Text flags: centred across (2) and down (4), wrapped (16).
constexpr uint32_t kCentred = 2 | 4, kCentredWrapped = 2 | 4 | 16;
// Colours are written as alpha, red, green, blue; the leading FF makes these inks opaque.
constexpr uint32_t kInk = 0xFF3A2A18u, kTitleInk = 0xFF5A1E10u, kRangeInk = 0xFF6A4A20u;
constexpr float kCardW = kEndlessCardWidth, kCardH = kEndlessCardHeight;
// The card's parts from its top.
constexpr float kNameTop = 22, kNameHeight = 56, kDescriptionTop = 86, kDescriptionHeight = 330;
// The parts must not run into each other: the description ends at 86 + 330 = 416, the icons take
// 424 to 464, and the OK part starts at 600 - 130 = 470.
constexpr float kChoicesTop = 424, kChoicesHeight = 40;
const Point2D<float> kOkSize{220, 56};
// Serves both as the cell size of the cards' grid and as the size of the icon layout, so that an
// icon fills its cell.
constexpr float kChooserIconSize = 40;
constexpr const char* kClickedSound = "sound_emw\\endless_modifier_clicked.ogg";
constexpr const char* kShowcaseSound = "sound_emw\\endless_modifier_showcase.ogg";

// The layouts below store these keys as their labels, not the English words. A key renamed here
// has to be renamed in the builders too.
constexpr SampleString kTexts[] = {
    {"endless_modifier_select_title", "Choose the Modifier of This Floor"},
    {"endless_modifier_select_hint", "Click a card or press its number. Escape closes without a choice."},
    {"endless_modifier_showcase_title", "The Party's Modifier"},
    {"endless_modifier_floor_spread", "Floors \\1"},
    {"endless_modifier_select_ok", "Choose"},
    {"endless_modifier_skip_title", "Skip"},
    {"endless_modifier_skip_desc", "Take no modifier on this floor. The next draft comes two floors later."},
    {"endless_widget_skip_ttip", "No endless modifier on this floor."},
    {"endless_widget_not_selected_ttip", "No endless modifier chosen yet for this floor."},
    {"skip_modifier_confirmation_title", "Skip the Modifier?"},
    {"skip_modifier_confirmation_desc", "This floor will have no endless modifier. Skip it?"},
    {"endless_perma_mod_added_title", "A Permanent Modifier Joins Your Run"},
    {"endless_perma_mod_added_ok", "OK"},
};

// Children are drawn from the last to the first: what is appended later lies below.
void Append(Object* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS, 1); }
// On a sheet, above its paper grain.
void OnSheet(DskPaperWidget* sheet, GUIWidget* child) {
  sheet->InsertObject(child, DskPaperWidget::ABOVE_TREATMENT, 1);
}

// A parchment sheet behind a card or panel, with a thin gold border.
DskPaperWidget* Sheet(const char* name, Point2D<float> size) {
  // The sheet comes back as a bare pointer; the callers put it in a StrongRef at once, which then
  // keeps the tree alive until it is written.
  auto* paper = new DskPaperWidget(name);
  paper->style = 3;
  paper->SetSize(size);
  paper->innerColour = Color(0xFFEADBB4u);
  paper->borderColour = Color(0xFFB8862Cu);
  return paper;
}

// A full-screen frame without decoration that dims what lies behind it.
template <class Frame>
Frame* Veil(const char* name) {
  // A template because the screens need a DskGUIFrame and the permanent notice a plain GUIFrame,
  // with the same look.
  auto* frame = new Frame(name);
  frame->SetPosition({0, 0, 0});
  frame->SetSize({kDesignWidth, kDesignHeight});
  frame->SetLabel("");
  // The screens close themselves on Escape.
  frame->SetCloseOnEscape(false);
  // The decoration is switched off through a parameter object inserted among the frame's widgets,
  // so the look is saved with the layout.
  auto* bare = new EmwGUIFrameParam("style");
  bare->frameStyle = 2;
  bare->paperTreatment = false;
  bare->paperBorder = false;
  bare->paperBorderCorners = 0;
  bare->decorationCorners = 0;
  // Alpha C0 is 192 of 255, so about a quarter of what lies behind still shows through the
  // near-black.
  bare->innerBackground = 0xC0101014u;
  frame->InsertObject(bare, GUIWidget::WIDGETS, 1);
  return frame;
}

// Builds the layout for both full screens. They share the root's name and the "Middle window" and
// differ only in the title's key and the hint line.
bool Screen(const char* title, bool hint, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> screen(FrameGroup("endless_modifier_select", {0, 0, 0}, {kDesignWidth, kDesignHeight}));
  auto* window = Veil<DskGUIFrame>("Middle window");
  // The label is as wide as the screen, so centring its text centres it on the screen. It ends at
  // 120 + 70 = 190 and the hint starts at 880, which leaves 690 for cards 600 high.
  Append(window, ScaledLabel("Title", title, {0, 120, 0}, kFrameInk, kCentred, {kDesignWidth, 70}, 1.8f));
  if (hint)
    Append(window, ScaledLabel("Hint", "endless_modifier_select_hint", {0, 880, 0}, kFrameInk, kCentred,
                               {kDesignWidth, 40}, 1.1f));
  Append(screen.Get(), window);
  GameFonts(screen.Get());
  return TreeBytes(screen.Get(), out);
}

// The grid of the teammates' chooser icons and the OK button, common to both cards.
void AddChoicesAndOk(DskPaperWidget* card) {
  // Equal minimum and maximum cell sizes keep the icons at 40 however many there are. The grid is
  // 400 - 40 = 360 wide and one cell high, room for nine icons in a row if they touch.
  auto* choices = new OrvWidgetGrid("RemoteChoices", {20, kChoicesTop, 0}, kCardW - 40, kChoicesHeight);
  choices->SetMinCellSize(kChooserIconSize);
  choices->SetMaxCellSize(kChooserIconSize);
  choices->horizontalAlignment = 1;
  OnSheet(card, choices);
  // Centres the button in the card's bottom part: 600 - 130 + (130 - 56) / 2 = 507, so 37 stay
  // free above and below it.
  const float okTop = kCardH - kEndlessCardOkPart + (kEndlessCardOkPart - kOkSize.y) / 2;
  auto* ok = new GUIButton("OK", {(kCardW - kOkSize.x) / 2, okTop, 0}, 0, 1.0f, true, true, kOkSize);
  ok->SetLabel("endless_modifier_select_ok");
  OnSheet(card, ok);
}

// A burst of sparks over the whole card.
StrongRef<ParticleEffect> Clicked(Texture* sheet) {
  // The effect's name is also its entry name in the package, so it comes from the widget class's
  // constant.
  StrongRef<ParticleEffect> effect(new ParticleEffect(DskEndlessModifierSelectWidget::kClickedEffect));
  effect->effectTime = 0.8f;
  effect->loops = 0;
  auto* sparks = new RectEmitter("sparks");
  sparks->SetTexture(sheet);
  sparks->spriteId = {kSparkSprite, kSparkSprite};
  sparks->blendMode = 2;
  // The middle of the card, (200, 300), together with a rectangle of the card's full size, spreads
  // the sparks over all of it.
  sparks->position = {kCardW / 2, kCardH / 2};
  sparks->SetRectSize({kCardW, kCardH});
  sparks->burstParticles = 40;
  sparks->emitRate = 1.0f;
  sparks->emitWindow = {0, 0.05f};
  // Y grows downwards on the screen, so the negative speed lets the sparks drift up.
  sparks->speed = {0, -60};
  sparks->speedVariation = {40, 40};
  // The last sparks start at 0.05 and live at most 0.7, so they are gone by 0.75, within the
  // effect's 0.8.
  sparks->partLife = {0.4f, 0.7f};
  // Each key gives a point in the particle's life from 0 to 1, then the lowest and highest value
  // there. The colour keys hold such a pair for red, green and blue in turn.
  sparks->SetSizeCurve({{0, 0.8f, 1.2f}, {1, 0.2f, 0.3f}});
  sparks->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  sparks->SetColorCurve({{0, 255, 255, 230, 240, 150, 170}, {1, 255, 255, 200, 210, 90, 110}});
  effect->InsertObject(sparks, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// Golden embers rising around the chosen card for a few seconds.
StrongRef<ParticleEffect> Showcase(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(DskEndlessModifierSelectWidget::kShowcaseEffect));
  effect->effectTime = 3.0f;
  effect->loops = 0;
  auto* embers = new RadialEmitter("embers");
  embers->SetTexture(sheet);
  embers->spriteId = {kEmberSprite, kEmberSprite};
  embers->blendMode = 2;
  embers->position = {kCardW / 2, kCardH / 2};
  embers->emitRate = 60;
  embers->emitWindow = {0, 2.5f};
  // From -pi to pi is the full circle, so embers leave the card's middle in every direction.
  embers->SetAngleMin(-kPi);
  embers->SetAngleMax(kPi);
  embers->speedMin = 120;
  embers->speedMax = 220;
  embers->partLife = {0.8f, 1.4f};
  embers->SetSizeCurve({{0, 0.6f, 1.0f}, {1, 1.2f, 1.6f}});
  // The embers start invisible, are brightest a fifth of the way through their life and fade out
  // by its end, so none pops in or vanishes abruptly.
  embers->SetAlphaCurve({{0, 0, 0}, {0.2f, 200, 240}, {1, 0, 0}});
  embers->SetColorCurve({{0, 255, 255, 220, 240, 120, 150}, {1, 255, 255, 160, 180, 40, 60}});
  effect->InsertObject(embers, ParticleEffect::ELEMENTS, 1);
  return effect;
}

}  // namespace

bool BuildEndlessSelectScreen(std::vector<uint8_t>& out) { return Screen("endless_modifier_select_title", true, out); }

// No hint here, since its text explains how to pick a card and the showcase only presents the
// chosen one.
bool BuildEndlessShowcaseScreen(std::vector<uint8_t>& out) {
  return Screen("endless_modifier_showcase_title", false, out);
}

bool BuildEndlessModifierCard(std::vector<uint8_t>& out) {
  // The sheet is the layout: a card shortened by its owner shortens its paper too.
  StrongRef<DskPaperWidget> card(Sheet("endless_modifier_select_widget", {kCardW, kCardH}));
  // The name, the details and the floor range stay empty, because this one layout stands for any
  // modifier. Widget names such as "Modifier Name" are what tells the labels apart, so they must
  // not change casually.
  OnSheet(card.Get(), ScaledLabel("Modifier Name", "", {20, kNameTop, 0}, kTitleInk, kCentredWrapped,
                                  {kCardW - 40, kNameHeight}, 1.5f));
  // Children of the group are placed from its own corner: the icon's 64 lies at 86 + 64 = 150 on
  // the card, and the floor range ends at 286 + 36 = 322, within the group's 330.
  GUIWidget* description = FrameGroup("Description", {0, kDescriptionTop, 0}, {kCardW, kDescriptionHeight});
  // The torment's icon, twice its natural size, centred across.
  auto* icon = NamedTextureSprite("icon", 0, {kCardW / 2, 64, 0});
  // This is a scale for the sprite, not a size in pixels.
  icon->SetSize({2, 2});
  Append(description, icon);
  Append(description, ScaledLabel("Details", "", {28, 136, 0}, kInk, kCentredWrapped, {kCardW - 56, 140}, 1.15f));
  Append(description, ScaledLabel("Floor range", "", {28, 286, 0}, kRangeInk, kCentred, {kCardW - 56, 36}, 1.1f));
  OnSheet(card.Get(), description);
  AddChoicesAndOk(card.Get());
  GameFonts(card.Get());
  return TreeBytes(card.Get(), out);
}

// Unlike the modifier's card, its texts are fixed keys and there is no description group. The mark
// and details therefore add kDescriptionTop themselves, which puts them at 150 and 222, level with
// the icon and details of a card beside it.
bool BuildEndlessSkipCard(std::vector<uint8_t>& out) {
  StrongRef<DskPaperWidget> card(Sheet("endless_modifier_select_widget_skip", {kCardW, kCardH}));
  OnSheet(card.Get(), ScaledLabel("Title", "endless_modifier_skip_title", {20, kNameTop, 0}, kTitleInk, kCentred,
                                  {kCardW - 40, kNameHeight}, 1.5f));
  auto* mark =
      NamedTextureSprite("mark", DskEndlessModifierLobbyWidget::kSkipSprite, {kCardW / 2, kDescriptionTop + 64, 0});
  mark->SetSize({2, 2});
  OnSheet(card.Get(), mark);
  OnSheet(card.Get(), ScaledLabel("Details", "endless_modifier_skip_desc", {28, kDescriptionTop + 136, 0}, kInk,
                                  kCentredWrapped, {kCardW - 56, 140}, 1.15f));
  AddChoicesAndOk(card.Get());
  GameFonts(card.Get());
  return TreeBytes(card.Get(), out);
}

bool BuildEndlessChooserIcon(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> icon(
      FrameGroup("endless_modifier_chose_icon", {0, 0, 0}, {kChooserIconSize, kChooserIconSize}));
  GUIWidget* button = FrameGroup("button", {0, 0, 0}, {kChooserIconSize, kChooserIconSize});
  auto* image = NamedTextureSprite("image", 0, {kChooserIconSize / 2, kChooserIconSize / 2, 0}, 0xFFFFFFFFu,
                                   DskCharacterLook::kDefaultAvatarTexture);
  // Scales an avatar of side kAvatarSide down or up to exactly 40, the width of the button around
  // it.
  image->SetSize({kChooserIconSize / kAvatarSide, kChooserIconSize / kAvatarSide});
  Append(button, image);
  Append(icon.Get(), button);
  return TreeBytes(icon.Get(), out);
}

// Only the veil is written here, exported straight into a memory file; the panel has a layout of
// its own. On a failed export the output is left untouched.
bool BuildEndlessPermanentNoticeFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(Veil<GUIFrame>("endless_perma_mod_added"));
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

bool BuildEndlessPermanentNoticeWidget(std::vector<uint8_t>& out) {
  // The notice is not a card and has its own size. Its description ends at 400, and the OK button
  // starts at 520 - 56 - 30 = 434.
  constexpr float width = 620, height = 520;
  StrongRef<DskPaperWidget> panel(Sheet("endless_perma_modifier_info", {width, height}));
  OnSheet(panel.Get(), ScaledLabel("Title", "endless_perma_mod_added_title", {30, 24, 0}, kTitleInk, kCentredWrapped,
                                   {width - 60, 70}, 1.5f));
  GUIWidget* description = FrameGroup("Description", {0, 100, 0}, {width, 300});
  auto* icon = NamedTextureSprite("icon", 0, {width / 2, 64, 0});
  icon->SetSize({2, 2});
  Append(description, icon);
  Append(description, ScaledLabel("Details", "", {40, 136, 0}, kInk, kCentredWrapped, {width - 80, 150}, 1.15f));
  OnSheet(panel.Get(), description);
  auto* ok = new GUIButton("OK", {(width - kOkSize.x) / 2, height - kOkSize.y - 30, 0}, 0, 1.0f, true, true, kOkSize);
  ok->SetLabel("endless_perma_mod_added_ok");
  OnSheet(panel.Get(), ok);
  GameFonts(panel.Get());
  return TreeBytes(panel.Get(), out);
}

// Art is stored under the sprite's id, so an entry already present under the same id is replaced.
// The drawing functions capture nothing and can run after this call has returned.
void AddEndlessScreenArt(std::map<uint32_t, SpriteArt>& art) {
  // The skip mark: an arrow stepping over a bar.
  art[DskEndlessModifierLobbyWidget::kSkipSprite] = {40, 40, -1, -1, [](Canvas& c) {
    // Later strokes cover earlier ones: first the disc, then the bar at height 28, then two
    // strokes meeting at (20, 11) as the arrow's tip.
    c.FillCircle(20, 20, 19, 0xFF2E3440u);
    c.StrokeLine(8, 28, 32, 28, 3.0f, 0xFFB0B8C8u);
    c.StrokeLine(9, 22, 20, 11, 3.0f, 0xFFF0E0A0u);
    c.StrokeLine(20, 11, 31, 22, 3.0f, 0xFFF0E0A0u);
  }};
  // Not chosen yet: a question mark on a dark coin with a gold rim.
  art[DskEndlessModifierLobbyWidget::kNotSelectedSprite] = {40, 40, -1, -1, [](Canvas& c) {
    // The gold disc of radius 19 goes first; the dark one of radius 16 on top leaves a rim 3 wide.
    c.FillCircle(20, 20, 19, 0xFFC89A3Au);
    c.FillCircle(20, 20, 16, 0xFF2A2030u);
    c.StrokeLine(15, 14, 20, 10, 3.0f, 0xFFF0D890u);
    c.StrokeLine(20, 10, 25, 14, 3.0f, 0xFFF0D890u);
    c.StrokeLine(25, 14, 20, 22, 3.0f, 0xFFF0D890u);
    c.FillCircle(20, 29, 2.2f, 0xFFF0D890u);
  }};
}

// Must list the same effects that AddEndlessScreenEffects packs; a new effect has to be added in
// both. The static list is built once, so the returned reference stays valid.
const std::vector<std::string>& EndlessScreenEffectNames() {
  static const std::vector<std::string> names = {DskEndlessModifierSelectWidget::kClickedEffect,
                                                 DskEndlessModifierSelectWidget::kShowcaseEffect};
  return names;
}

bool AddEndlessScreenEffects(PacWriter& pac, std::string& error) {
  // One texture object serves both effects, and this reference keeps it alive until both have been
  // written.
  StrongRef<Texture> sheet(new Texture(kParticleTexture));
  for (const StrongRef<ParticleEffect>& effect : {Clicked(sheet.Get()), Showcase(sheet.Get())}) {
    std::vector<uint8_t> bytes;
    // The bytes are moved into the package only once the tree has been written. Either failure
    // stops the loop with the effect's name in the error, and an effect added before it is not
    // taken out again.
    if (!TreeBytes(effect.Get(), bytes) || !pac.AddEntry(effect->GetName(), std::move(bytes))) {
      error = "cannot write " + effect->GetName();
      return false;
    }
  }
  return true;
}

bool BuildDskEndlessScreenContent(const std::string& dskFolder, std::string& error) {
  // Pairs each file name with the function that builds its bytes. The names come from the classes
  // of the screens and widgets, so builder and game agree on them. If this step fails, no sound is
  // made.
  if (!WriteBuiltFiles(dskFolder,
                       {{DskEndlessModifierSelectGUI::kScreenFile, &BuildEndlessSelectScreen},
                        {DskEndlessModifierShowcaseGUI::kScreenFile, &BuildEndlessShowcaseScreen},
                        {DskEndlessModifierSelectWidget::kLayoutFile, &BuildEndlessModifierCard},
                        {DskEndlessModifierSelectWidget::kSkipLayoutFile, &BuildEndlessSkipCard},
                        {DskEndlessModifierSelectWidget::kChooserIconFile, &BuildEndlessChooserIcon},
                        {DskEndlessPermanentModifierInfoGUI::kFrameFile, &BuildEndlessPermanentNoticeFrame},
                        {DskEndlessPermanentModifierInfoGUI::kWidgetFile, &BuildEndlessPermanentNoticeWidget}},
                       error))
    return false;
  // A bright rising chime for a choice, a longer falling one for the showcase.
  const std::pair<const char*, Tone> sounds[] = {{kClickedSound, {0.35f, 660, 990, 0.35f, 6}},
                                                 {kShowcaseSound, {0.9f, 1320, 880, 0.35f, 3}}};
  // The click goes from 660 up to 990 and the showcase from 1320 down to 880, at 0.35 against 0.9
  // in length. Whichever step fails ends the build, and a sound already written stays in the
  // folder.
  for (const auto& [name, tone] : sounds) {
    std::vector<uint8_t> ogg;
    if (!BuildTone(tone, ogg, error) || !WriteNamedFile(dskFolder, name, ogg, error)) return false;
  }
  return true;
}

// Covers the layouts' labels as well as texts no layout here uses, such as the tooltips and the
// skip confirmation.
std::string DskEndlessScreenTexts() {
  return SampleTextLines("# The endless modifier selection, showcase, banner icon and permanent-modifier notice.\n",
                         kTexts);
}

}  // namespace Vyr::Content
