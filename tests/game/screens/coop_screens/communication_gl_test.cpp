// The communication menu, its selector and the balloons on the OpenGL device from the built content:
// the menu's keys by state and the click outside, the buttons' selection and glow, the selector's
// height and scroll bar, the rows' wrapping and shortcut gutter, and shots of each. With VYR_TEST_TMP
// set the frames are written out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/input_state.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/screens/common/communication_balloons.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/common/communication_gui_model.h"
#include "game/screens/common/communication_menu.h"
#include "game/screens/common/communication_menu_selector.h"
#include "game/screens/common/communication_selector.h"
#include "game/screens/coop_screens/communication_rose.h"
#include "game/screens/coop_screens/communication_rose_marker.h"
#include "game/screens/coop_screens/emoticon_selection.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/board/dungeon.h"
#include "tests/game/screens/coop_screens/communication_stage.h"
#include "tests/game/screens/common/built_windows_gl.h"
#include "tools/content_builder/dsk_communication_items.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

// These index the same `keys` array, mouse button included, which is why ClickAt can go through
// Press. Letter keys carry their uppercase ASCII code, so tests also press '2' or 0x44 (D)
// directly.
constexpr int kKeyV = 0x56, kKeyA = 0x41, kKeyS = 0x53, kKeyEscape = 0x1B, kLeftButton = 1;

using CommunicationTest::Overlay;
using CommunicationTest::StageModel;

// The stage is the same at each screen size; W and H pick the size. The base class depends on
// those parameters, so its members have to be reached through this->, or the compiler would not
// look for them there.
template <uint32_t W, uint32_t H>
class CommunicationGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  CommunicationGl() : WindowShots::BuiltWindowsGl<W, H>("communication_gl") {}

  // An ASSERT that fails in the base's SetUp returns from that function alone, so the fatal check
  // is needed here before root is touched.
  void SetUp() override {
    WindowShots::BuiltWindowsGl<W, H>::SetUp();
    if (this->HasFatalFailure()) return;
    // vl_long is long enough to wrap at the selector's width, which the row height test relies on;
    // shortening it would break that test.
    const std::string strings =
        "vl_short = \"Well met.\"\n"
        "vl_long = \"Hold the line here while I circle round behind them, and do not let a single one through "
        "before I am back with the others.\"\n"
        "vl_plain = \"Ready.\"\n";
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    this->root->GetStringTable().Load(file.Get());
    voicelines = new DskVoicelineManager("voicelines");
    emoticons = new DskEmoticonManager("emoticons");
    // The row tests count on this order: row 0 is short, row 1 long, row 2 plain. A shortcut of 0
    // stands for none. Category 7 belongs to no button, so "odd" and its '9' must not turn up in a
    // selector.
    const struct {
      const char* name;
      const char* text;
      uint8_t category;
      int32_t shortcut;
    } lines[] = {{"short", "vl_short", 0, '1'}, {"long", "vl_long", 0, '2'}, {"plain", "vl_plain", 0, 0},
                 {"odd", "vl_plain", 7, '9'}};
    for (const auto& line : lines) {
      auto* voiceline = new DskVoicelineClass(line.name);
      voiceline->SetUtfPrefix(line.text);
      voiceline->category = line.category;
      voiceline->shortcut = line.shortcut;
      voiceline->rarity = 0;
      voicelines->InsertObject(voiceline, 0, 1);
    }
    // Three sprites take turns: 0, 3, 6 and 9 get 292, then 1, 4, 7 and 10 get 428, and the rest
    // 312. Just emo_0 has a shortcut, which gives the emote selector a known count of keys.
    for (int i = 0; i < 12; ++i) {
      auto* emoticon = new DskEmoticonClass("emo_" + std::to_string(i));
      emoticon->spriteId = i % 3 == 0 ? 292 : i % 3 == 1 ? 428 : 312;
      emoticon->rarity = 0;
      emoticon->shortcut = i == 0 ? 'Q' : 0;
      emoticons->InsertObject(emoticon, 0, 1);
    }
    // A battle emote is left out of the menu's list, so 11 of the 12 remain. Tests for the count,
    // the three rows and the last item build on that number.
    emoticons->FindByName("emo_11")->isBattle = true;
    overlay = new Overlay(&center);
    model.stage = overlay.Get();
    // The local portrait at the bottom middle of the design screen.
    model.anchor = {960, 980, 0};
    // The top left corner is far from the menu, so no button is hovered until a test moves the
    // cursor there itself.
    this->root->GetInputState().cursorX = 5;
    this->root->GetInputState().cursorY = 5;
  }
  // Members are destroyed after TearDown has run, which would be after the base has taken its own
  // stage down. The references are therefore dropped by hand first. The overlay is held twice,
  // here and in model.stage, and both have to let go.
  void TearDown() override {
    overlay.Reset();
    model.stage = nullptr;
    emoticons.Reset();
    voicelines.Reset();
    WindowShots::BuiltWindowsGl<W, H>::TearDown();
  }

  Vyr::InputState& Input() { return this->root->GetInputState(); }
  // One frame: the centre, then the overlay's widgets; this frame's edges are cleared after it.
  void Frame(float dt = 1.0f / 30) {
    center.Update(dt);
    // Widgets can leave the overlay during their own update, as a closed menu does. Walking a copy
    // of the member list keeps the loop's iterators valid.
    const std::vector<Vyr::GUIWidget*> shown(overlay->Widgets().Members().begin(),
                                             overlay->Widgets().Members().end());
    // The copy above holds raw pointers. These strong references keep each widget alive to the end
    // of the frame, even when an earlier one in the loop removes it from the overlay.
    std::vector<StrongRef<Vyr::GUIWidget>> held(shown.begin(), shown.end());
    for (Vyr::GUIWidget* widget : shown) widget->UpdateWidget(dt, {0, 0, 0});
    // Masking with KEY_HELD drops the pressed edge and leaves the key down. A press is thus seen
    // for one frame, and later frames do not repeat it.
    for (uint8_t& key : Input().keys) key &= Vyr::KEY_HELD;
    Input().blocked = 0;
    Input().wheel = 0;
  }
  // The key is never released afterwards, but setting the edge again counts as a new press, so
  // Press(kKeyV) twice opens and then closes the menu. One frame has already run when this
  // returns.
  void Press(int key) {
    Input().keys[key] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    Frame();
  }
  // The cursor stays at this spot after the click, so the frames that follow still hover whatever
  // lies there. Fractions are cut off, which moves the point by less than a pixel.
  void ClickAt(float x, float y) {
    Input().cursorX = static_cast<int>(x);
    Input().cursorY = static_cast<int>(y);
    Press(kLeftButton);
  }
  // Draws the widgets as the last Frame left them, without advancing time. The list is copied
  // first, as in Frame.
  void DrawOverlay() {
    for (Vyr::GUIWidget* widget : std::vector<Vyr::GUIWidget*>(overlay->Widgets().Members().begin(),
                                                                overlay->Widgets().Members().end()))
      widget->RenderWidget(0, {0, 0, 0}, 0);
  }
  // The absolute position is the top left corner, so half the size is added to reach the middle.
  // The menu must be open, since the button is read from it.
  Vyr::Point3D<float> ButtonCentre(int index) {
    DskCommunicationMenu* menu = center.GetMenu();
    auto* button = menu->GetButton(index).widget.template GetAs<Vyr::GUIWidget>();
    const Vyr::Point3D<float> at = button->GetAbsolutePosition();
    return {at.x + button->GetSize().x / 2, at.y + button->GetSize().y / 2, 0};
  }

  // The centre is given the model's address, so the model is declared first: members are built in
  // this order and destroyed in reverse, and the model outlives the centre.
  StageModel model;
  DskCommunicationCenter center{&model};
  StrongRef<Overlay> overlay;
  StrongRef<DskVoicelineManager> voicelines;
  StrongRef<DskEmoticonManager> emoticons;
};

using CommunicationGl1080 = CommunicationGl<1920, 1080>;
using CommunicationGl720 = CommunicationGl<1280, 720>;

// One session walked through closed, menu, selector and back. Each step starts from the state the
// one before left, so steps cannot be reordered freely.
TEST_F(CommunicationGl1080, TheKeysFollowTheMenuState) {
  EXPECT_EQ(center.GetShortcuts().Count(), 1u) << "only V while closed";
  Press(kKeyV);
  ASSERT_TRUE(center.IsMenuOpen());
  EXPECT_EQ(center.GetShortcuts().Count(), 7u) << "V, A, S, D, Z, X and Escape";
  DskCommunicationMenu* menu = center.GetMenu();
  // A button's index is not its category: button 1 opens category 4, the emotes, while button 0
  // opens category 0 and button 2 stands for category 1.
  ASSERT_EQ(menu->GetButtonCount(), 5);
  EXPECT_EQ(menu->GetButton(0).state, DskCommunicationMenu::NORMAL);
  EXPECT_EQ(menu->GetButton(2).state, DskCommunicationMenu::DISABLED) << "category 1 has no voicelines";
  Press(kKeyV);
  EXPECT_FALSE(center.IsMenuOpen()) << "V twice closes it";
  Frame();
  EXPECT_TRUE(overlay->Widgets().Members().empty()) << "the menu went on its next update";

  Press(kKeyV);
  // D belongs to button 2, which is disabled because no voiceline was given category 1.
  Press(0x44);
  EXPECT_FALSE(center.IsSelectorOpen()) << "the key of an empty category does nothing";
  Press(kKeyS);
  ASSERT_TRUE(center.IsSelectorOpen());
  EXPECT_EQ(center.GetOpenCategory(), 4);
  EXPECT_EQ(center.GetEmoticons().size(), 11u) << "battle emotes are the rose's";
  EXPECT_EQ(center.GetShortcuts().Count(), 2u) << "Escape and the one emote with a shortcut";
  Press(kKeyA);
  EXPECT_EQ(center.GetOpenCategory(), 4) << "category keys do nothing while the selector is open";
  Press(kKeyEscape);
  EXPECT_FALSE(center.IsSelectorOpen());
  EXPECT_TRUE(center.IsMenuOpen()) << "Escape closes only the selector";
  EXPECT_EQ(center.GetMenu()->GetButton(1).state, DskCommunicationMenu::NORMAL);
  Press(kKeyA);
  ASSERT_TRUE(center.IsSelectorOpen());
  EXPECT_EQ(center.GetVoicelines(0).size(), 3u) << "the category-7 line is listed nowhere";
  // '2' is the shortcut of the "long" line. With the selector open the items' own shortcuts are
  // live, so this sends at once without a click.
  Press('2');
  EXPECT_EQ(model.sent, std::vector<std::string>{"voiceline long"});
  EXPECT_FALSE(center.IsMenuOpen()) << "sending closes both";
  EXPECT_FALSE(center.IsSelectorOpen());
  Press(kKeyV);
  Press(kKeyEscape);
  EXPECT_FALSE(center.IsMenuOpen()) << "Escape without a selector closes the menu";
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
}

TEST_F(CommunicationGl1080, ClicksInsideKeepTheMenuAndAClickElsewhereClosesItUnseen) {
  Press(kKeyV);
  const Vyr::Point3D<float> emotes = ButtonCentre(1);
  ClickAt(emotes.x, emotes.y);
  ASSERT_TRUE(center.IsSelectorOpen()) << "the category button opens its selector";
  EXPECT_EQ(center.GetMenu()->GetButton(1).state, DskCommunicationMenu::SELECTED);
  DskCommunicationMenuSelector* selector = center.GetSelector();
  const Vyr::GUIRect inside = selector->GetRect({0, 0, 0});
  // A spot of the selector's frame beside the icons (its bottom edge lies over the menu).
  ClickAt(inside.right - 8, inside.top + 8);
  EXPECT_TRUE(center.IsMenuOpen());
  EXPECT_TRUE(center.IsSelectorOpen());
  const Vyr::Point3D<float> first = ButtonCentre(0);
  ClickAt(first.x, first.y);
  EXPECT_EQ(center.GetOpenCategory(), 0) << "another button replaces the selector";
  ClickAt(first.x, first.y);
  EXPECT_FALSE(center.IsSelectorOpen()) << "the selected one again closes it";
  EXPECT_EQ(center.GetMenu()->GetButton(0).state, DskCommunicationMenu::NORMAL);
  // Opens the emotes again, so that the click on the disabled button has a selection to clear.
  ClickAt(emotes.x, emotes.y);
  const Vyr::Point3D<float> disabled = ButtonCentre(2);
  ClickAt(disabled.x, disabled.y);
  EXPECT_FALSE(center.IsSelectorOpen()) << "a disabled button clears the selection";
  EXPECT_TRUE(center.IsMenuOpen());

  Input().cursorX = 200;
  Input().cursorY = 200;
  Input().keys[kLeftButton] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  // The centre is updated directly instead of through ClickAt, because Frame wipes the pressed
  // edges at its end. After a whole frame the check below would pass even if the click had not
  // been swallowed.
  center.Update(1.0f / 30);
  EXPECT_FALSE(center.IsMenuOpen());
  EXPECT_FALSE(Input().IsKeyPressed(kLeftButton)) << "the screen below does not see the click";
}

// The glow rises by 4 a second and falls by 3. Three frames of 0.08 give 0.96, and 0.02 more would
// make 1.04 but stops at 1. On the way down three frames of 0.1 leave 0.1, and 0.04 more would
// take 0.12 but stops at 0.
TEST_F(CommunicationGl1080, AHoveredButtonGlowsInAQuarterSecondAndFadesInAThird) {
  Press(kKeyV);
  const Vyr::Point3D<float> centre = ButtonCentre(0);
  Input().cursorX = static_cast<int>(centre.x);
  Input().cursorY = static_cast<int>(centre.y);
  for (int i = 0; i < 3; ++i) Frame(0.08f);
  EXPECT_NEAR(center.GetMenu()->GetButton(0).glow, 0.96f, 1e-4f);
  Frame(0.02f);
  EXPECT_FLOAT_EQ(center.GetMenu()->GetButton(0).glow, 1.0f);
  auto* normal = center.GetMenu()->GetButton(0).normal.GetAs<Vyr::GUIWidget>();
  // The size of this part works as a scale factor, not a width in pixels: 1.1 is a tenth larger.
  EXPECT_FLOAT_EQ(normal->GetSize().x, 1.1f) << "the part grows with the glow";
  Input().cursorX = 5;
  Input().cursorY = 5;
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_NEAR(center.GetMenu()->GetButton(0).glow, 0.1f, 1e-4f);
  Frame(0.04f);
  EXPECT_FLOAT_EQ(center.GetMenu()->GetButton(0).glow, 0.0f);
}

TEST_F(CommunicationGl1080, SelectorHeightsFollowTheContentAndManyItemsScroll) {
  Press(kKeyV);
  Press(kKeyA);
  DskCommunicationMenuSelector* voices = center.GetSelector();
  ASSERT_NE(voices, nullptr);
  ASSERT_NE(voices->GetVoicelineList(), nullptr);
  EXPECT_FLOAT_EQ(voices->GetSize().x, 280);
  EXPECT_LT(voices->GetSize().y, 275);
  EXPECT_EQ(voices->GetScrollbar(), nullptr) << "three rows fit";
  // The rows: the long line wraps onto several lines and pushes the next row down.
  std::vector<Vyr::GUIWidget*> rows(voices->GetVoicelineList()->Widgets().Members().begin(),
                                    voices->GetVoicelineList()->Widgets().Members().end());
  ASSERT_EQ(rows.size(), 3u);
  // Taking 10 off the one-line row leaves the height used for a line. If that row were 30 high,
  // the long one would have to be over 50.
  EXPECT_GT(rows[1]->GetSize().y, 2.5f * (rows[0]->GetSize().y - 10)) << "three lines or more";
  // Rows are stacked by their real heights with a gap of 4. A row at 34 that is 60 high puts the
  // next one at 98.
  EXPECT_FLOAT_EQ(rows[2]->GetPosition().y, rows[1]->GetPosition().y + rows[1]->GetSize().y + 4);
  this->ShootDrawn("communication_voicelines", [this] { DrawOverlay(); });
  EXPECT_EQ(voices->GetBackgroundBuilds(), 1) << "the background drawn once into its own target";

  // Category keys are ignored while a selector is open, so the voicelines have to be closed before
  // S can open the emotes.
  Press(kKeyEscape);
  Press(kKeyS);
  DskCommunicationMenuSelector* icons = center.GetSelector();
  ASSERT_NE(icons->GetIconGrid(), nullptr);
  EXPECT_EQ(icons->GetIconGrid()->Widgets().Members().size(), 11u);
  // Five icons a row: three rows of 44.
  EXPECT_NEAR(icons->GetContentHeight(), 3 * 40 + 2 * 4, 1.0f);

  // Many icons: 275 high at most, with a scroll bar, scrolled by the wheel only over the selector.
  for (int i = 12; i < 40; ++i) {
    // Brings the total to 40, of which 39 are listed without the battle emote. That is eight rows,
    // 8 * 40 + 7 * 4 = 348 high, well past what the selector can show.
    auto* emoticon = new DskEmoticonClass("emo_" + std::to_string(i));
    emoticon->spriteId = 428;
    emoticon->rarity = 0;
    emoticons->InsertObject(emoticon, 0, 1);
  }
  // The first Escape closes the selector and the second the menu, so the selector opened next is a
  // new one with all 39 icons.
  Press(kKeyEscape);
  Press(kKeyEscape);
  Press(kKeyV);
  Press(kKeyS);
  DskCommunicationMenuSelector* many = center.GetSelector();
  EXPECT_FLOAT_EQ(many->GetSize().y, 275);
  auto* bar = Vyr::Cast<Vyr::GUIScrollbar>(many->GetScrollbar());
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->GetPosition().x, 280 - 33);
  Input().cursorX = 5;
  Input().cursorY = 5;
  // Frame clears the wheel, so it has to be set again before each frame that should scroll. A step
  // of -1 scrolls 20 down.
  Input().wheel = -1;
  Frame(0.01f);
  EXPECT_EQ(many->GetScroll(), 0) << "the mouse is elsewhere";
  const Vyr::GUIRect r = many->GetRect({0, 0, 0});
  Input().cursorX = static_cast<int>(r.right - 10);
  Input().cursorY = static_cast<int>(r.top + 10);
  Input().wheel = -1;
  Frame(0.01f);
  EXPECT_FLOAT_EQ(many->GetScroll(), 20);
  // Fifty steps would scroll 1000, far more than the content has, so the end must stop it.
  for (int i = 0; i < 50; ++i) {
    Input().wheel = -1;
    Frame(0.01f);
  }
  // Of the 275 height 50 is not view, leaving 225. With content 348 high the furthest scroll is
  // 123.
  EXPECT_FLOAT_EQ(many->GetScroll(), many->GetContentHeight() - (275 - 50)) << "clamped to the end";
  many->FocusFirst();
  // A step far past the 39 items shows that the focus is clamped and does not wrap round to the
  // first.
  many->MoveFocus(1000);
  auto* last = dynamic_cast<DskCommunicationMenuSelectorItem*>(many->GetIconGrid()->Widgets().Members().back());
  EXPECT_TRUE(last->focused) << "the focus stops on the last item";
  this->ShootDrawn("communication_emoticons", [this] { DrawOverlay(); });
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
}

TEST_F(CommunicationGl1080, RowsDrawTheirShortcutInTheGutterOnlyWhenPrintable) {
  Press(kKeyV);
  Press(kKeyA);
  DskCommunicationMenuSelector* voices = center.GetSelector();
  std::vector<Vyr::GUIWidget*> rows(voices->GetVoicelineList()->Widgets().Members().begin(),
                                    voices->GetVoicelineList()->Widgets().Members().end());
  const Vyr::RgbaImage image = this->ShootDrawn("communication_gutter", [this] { DrawOverlay(); });
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const Vyr::Point3D<float> at = rows[i]->GetAbsolutePosition();
    // The shortcut is sought from 2 to 22 in the row and the text from 28 on, so ink of one does
    // not count for the other.
    const int gutter = this->Drawn(image, at.x + 2, at.y + 8, at.x + 22, at.y + 24);
    const int text = this->Drawn(image, at.x + 28, at.y + 8, at.x + 120, at.y + 24);
    EXPECT_GT(text, 10);
    // Row 2 has no shortcut. It is left out here and serves as the baseline for the comparison
    // after the loop.
    if (i < 2) { EXPECT_GT(gutter, 10) << "'1' and '2'"; }
  }
  // Against the plain row, the gutter of a lettered row has white ink.
  const Vyr::Point3D<float> lettered = rows[0]->GetAbsolutePosition(), plain = rows[2]->GetAbsolutePosition();
  const int withLetter = this->Drawn(image, lettered.x + 2, lettered.y + 8, lettered.x + 22, lettered.y + 24);
  const int without = this->Drawn(image, plain.x + 2, plain.y + 8, plain.x + 22, plain.y + 24);
  EXPECT_GT(withLetter, without);
}

TEST_F(CommunicationGl1080, BalloonsAndTheMenuOnScreen) {
  StrongRef<DskCharacterInstanceMultiRemote> mate(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{7})));
  // The anchors are keyed by the player's pointer and tell where that player's balloons belong, so
  // this must be the same object the events name as sender.
  model.anchors[mate.Get()] = {500, 900, 0};
  for (const char* item : {"short", "long"}) {
    DskEventCommunication event(DskEventCommunication::INCOMING_VOICELINE, {mate.Get(), item, {}});
    center.HandleEvent(&event);
  }
  DskEventCommunication emote(DskEventCommunication::INCOMING_EMOTICON, {mate.Get(), "emo_1", {}});
  center.HandleEvent(&emote);
  // Two seconds pass before the menu opens, so the shot shows messages that have been up for a
  // while together with the menu.
  for (int i = 0; i < 60; ++i) Frame(1.0f / 30);
  Press(kKeyV);
  for (int i = 0; i < 10; ++i) Frame(1.0f / 30);
  const Vyr::RgbaImage image = this->ShootDrawn("communication_balloons", [this] { DrawOverlay(); });
  // All three messages come from one player, so they share a single track.
  ASSERT_EQ(center.GetTracks().size(), 1u);
  for (const auto& entry : center.GetTracks()[0].entries) {
    auto* balloon = entry.balloon.GetAs<Vyr::GUIWidget>();
    ASSERT_NE(balloon, nullptr);
    const Vyr::GUIRect r = balloon->GetRect({0, 0, 0});
    EXPECT_GT(this->Drawn(image, r.left, r.top, r.right, r.bottom), 100);
    EXPECT_GE(r.top, 0);
  }
  const Vyr::GUIRect menu = center.GetMenu()->GetRect({0, 0, 0});
  EXPECT_GT(this->Drawn(image, menu.left, menu.top, menu.right, menu.bottom), 500);
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
}

TEST_F(CommunicationGl720, TheMenuAndSelectorAtTheSmallScreen) {
  // 640 is the middle of the 1280 wide screen, and times 1.5 it is 960, the middle in design
  // units, in which anchors are given.
  model.anchor = {640 * 1.5f, 1000, 0};
  Press(kKeyV);
  Press(kKeyA);
  const Vyr::RgbaImage image = this->ShootDrawn("communication_menu", [this] { DrawOverlay(); });
  const Vyr::GUIRect r = center.GetSelector()->GetRect({0, 0, 0});
  EXPECT_GT(this->Drawn(image, r.left, r.top, r.right, r.bottom), 200);
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
}

}  // namespace

namespace {

// The battle's rose with three emotes and the full selection, as the board draws them over it.
TEST_F(CommunicationGl1080, TheRoseAndTheEmoticonSelectionOnScreen) {
  StrongRef<DskCommunicationRose> rose(new DskCommunicationRose("Communication Rose"));
  for (int i = 0; i < 4; ++i) rose->entries.push_back(emoticons->FindByName("emo_" + std::to_string(i)));
  rose->centreX = 600;
  rose->centreY = 500;
  rose->colour = 0xFF20E030u;
  // On the left slot's ring, 25 units out from its middle.
  Input().cursorX = 600 - 78 - 25;
  Input().cursorY = 500;
  for (int i = 0; i < 10; ++i) rose->Update(1.0f / 30);
  EXPECT_EQ(rose->GetSelection(), std::optional<int>(DskCommunicationRose::LEFT)) << "the left slot's rim";
  StrongRef<DskEmoticonSelection> selection(new DskEmoticonSelection("Emoticons"));
  std::vector<DskEmoticonClass*> rest;
  for (int i = 0; i < 11; ++i) rest.push_back(emoticons->FindByName("emo_" + std::to_string(i)));
  selection->Load(rest);
  // The cursor moves after the rose's last update, so the rose keeps its left slot selected while
  // the selection is placed here. It must be set before PlaceAtCursor reads it.
  Input().cursorX = 1300;
  Input().cursorY = 500;
  selection->PlaceAtCursor();
  for (int i = 0; i < 10; ++i) selection->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage image = this->ShootDrawn("communication_rose", [&] {
    rose->Render(0);
    selection->RenderWidget(0, {0, 0, 0}, 0);
  });
  EXPECT_GT(this->Drawn(image, 600 - 110, 500 - 110, 600 + 110, 500 + 110), 500);
  const Vyr::GUIRect r = selection->GetRect({0, 0, 0});
  EXPECT_EQ(r.right - r.left, 276);
  EXPECT_GT(this->Drawn(image, r.left, r.top, r.right, r.bottom), 500);
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
}

// A blue player's ping half a second old: the brackets closing in on the spot from the board's
// interface texture, the built emote's blue face floating above it.
TEST_F(CommunicationGl1080, APingMarkerOnTheBoard) {
  StrongRef<DskDungeon> board(new DskDungeon());
  StrongRef<DskEmoticonClass> look(new DskEmoticonClass("emo_021"));
  look->textureOverride = Vyr::Content::kEmoticonTexture;
  look->spriteId = Vyr::Content::EmoticonSpriteId("emo_021");
  ASSERT_GT(look->spriteId, 0);
  StrongRef<DskCommunicationRoseMarker> marker(new DskCommunicationRoseMarker());
  marker->x = 700;
  marker->y = 500;
  marker->colour = 0xFF3040F0u;
  marker->colourIndex = 1;
  marker->SetEmoticon(look.Get());
  // Fifteen steps of a thirtieth bring the marker's age to half a second, on which the brackets'
  // layout and the icon's height both depend.
  for (int i = 0; i < 15; ++i) marker->UpdateObj(1.0f / 30, nullptr);
  const Vyr::RgbaImage image = this->ShootDrawn("communication_marker", [&] {
    marker->RenderBack(0, board.Get());
    marker->RenderTop(0, board.Get());
  });
  float scale = 0, offset = 0;
  // The expected places come from the marker's own layout for its age, so the boxes below follow
  // it and no fixed pixels are needed.
  DskCommunicationRoseMarker::BracketLayout(marker->age, scale, offset);
  ASSERT_GT(scale, 0) << "the brackets still show";
  // Each bracket lies outside its corner point, the offset out from the spot; the face rises above it.
  const float arm = 8 * scale;
  // The top left bracket's box with 2 pixels to spare. For a scale of 1 and an offset of 30 the
  // arm is 8, so x runs from 660 to 672.
  EXPECT_GT(this->Drawn(image, 700 - offset - arm - 2, 500 - offset - arm - 2, 700 - offset + 2, 500 - offset + 2),
            15);
  EXPECT_GT(this->Drawn(image, 700 + offset - 2, 500 + offset - 2, 700 + offset + arm + 2, 500 + offset + arm + 2),
            15);
  EXPECT_LT(this->Drawn(image, 700 - offset + 3, 500 - offset + 3, 700 + offset - 3, 500 + offset - 3), 5)
      << "the spot itself is clear";
  EXPECT_LT(this->Drawn(image, 700 - offset - arm - 30, 500 + offset + arm + 4, 700 - offset - arm - 4,
                        500 + offset + arm + 30),
            5)
      << "nothing beyond the bottom-left bracket";
  // The icon rises 40 a second, so at half a second it is 20 above where it started.
  const float top = 500 + marker->height - 40 * marker->age;
  EXPECT_GT(this->Drawn(image, 700 - 32, top - 40, 700 + 32, top + 40), 500);
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
}

}  // namespace
