// The endless modifier selection screen and its cards, the co-op showcase strip, the banner's
// modifier icon and the permanent-modifier notice, on their built layouts and the recording device.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/gui_frame.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/rules_notices.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/coop_net/endless_draft.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/torment_screens/endless_draft_screens.h"
#include "game/screens/torment_screens/endless_modifier_lobby_widget.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "game/screens/torment_screens/endless_modifier_select_widget.h"
#include "game/screens/torment_screens/endless_modifier_showcase_gui.h"
#include "game/screens/torment_screens/endless_permanent_modifier_info_gui.h"
#include "game/screens/torment_screens/endless_select_gui.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "tests/game/screens/torment_screens/torment_widget_fixture.h"
#include "tools/content_builder/dsk_endless_content.h"
#include "tools/content_builder/dsk_game_window_frames.h"

namespace {

using Vyr::StrongRef;
using Card = DskEndlessModifierSelectWidget;
using Screen = DskEndlessModifierSelectGUI;
using Showcase = DskEndlessModifierShowcaseGUI;
using Notice = DskEndlessPermanentModifierInfoGUI;

// Indexes into the input state's key array, which holds the left mouse button as well as the
// keyboard. Adding 0 to 5 to kDigitOne gives the keys 1 to 6.
constexpr int kLeftButton = 1, kEscape = 27, kDigitOne = 0x31;

// Records what the screens tell their observers and parents; as the draft controller does, it closes
// the selection screen on a choice.
class Recorder : public Vyr::GUIWidget {
 public:
  using GUIWidget::GUIWidget;
  // The cast relies on the comparison of the kind just before it. The choice is recorded before
  // the screen is closed, so a close event that follows finds it in the list.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskEndlessEventModifierChosen::kKind) {
      chosen.push_back(static_cast<DskEndlessEventModifierChosen*>(event)->modifier);
      if (closeOnChoice) closeOnChoice->Close(chosen.back());
    }
    if (event->kind == &DskEndlessEventSelectionClosed::kKind) ++closed;
    if (event->kind == &DskEndlessEventLobbyWidgetClicked::kKind) ++lobbyClicks;
    return 1;
  }
  std::vector<DskEndlessModifierInstance*> chosen;
  int closed = 0, lobbyClicks = 0;
  // Set by OpenScreen. The draft tests leave it null, because there the draft itself has to close
  // the screen.
  Screen* closeOnChoice = nullptr;
};

class PadController : public Vyr::VyrController {
 public:
  PadController() : Vyr::VyrController("pad") {}
};

// Puts the built layouts into the package, wraps the sample torments in endless modifier classes
// and lets a Recorder act as both parent and observer of the screens. Tests set input with Press
// or ClickAt, then call Frame, which updates the host and ends the input's edges. The modifiers
// made by Drafted and Skip are kept in picks, so the cards may point at them for the whole test.
class EndlessScreensTest : public TormentWidgetTest::TormentWidgetFixture {
 protected:
  // A power of two: sums of steps land exactly on the screens' times.
  static constexpr float kDt = 1.0f / 128;

  void SetUp() override {
    TormentWidgetFixture::SetUp();
    if (HasFatalFailure()) return;
    // The game lays its screens out on the 1920 x 1080 design.
    Vyr::GraphicsSettings design = root->GetSettings();
    // Positions in the tests are given in this design size, so it has to be set before a screen is
    // laid out.
    design.designWidth = 1920;
    design.designHeight = 1080;
    ASSERT_TRUE(root->VyrInit(design));
    const std::pair<const char*, bool (*)(std::vector<uint8_t>&)> files[] = {
        {Screen::kScreenFile, &Vyr::Content::BuildEndlessSelectScreen},
        {Showcase::kScreenFile, &Vyr::Content::BuildEndlessShowcaseScreen},
        {Card::kLayoutFile, &Vyr::Content::BuildEndlessModifierCard},
        {Card::kSkipLayoutFile, &Vyr::Content::BuildEndlessSkipCard},
        {Card::kChooserIconFile, &Vyr::Content::BuildEndlessChooserIcon},
        {Notice::kFrameFile, &Vyr::Content::BuildEndlessPermanentNoticeFrame},
        {Notice::kWidgetFile, &Vyr::Content::BuildEndlessPermanentNoticeWidget}};
    // Stops at the first layout that cannot be built and names it, instead of letting the screens
    // fail later on a missing file.
    for (const auto& [name, build] : files) {
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(build(bytes)) << name;
      package->Put(name, bytes);
    }
    ContentTest::LoadStrings(root, Vyr::Content::DskEndlessScreenTexts());
    for (const std::string& name : Vyr::Content::EndlessScreenEffectNames()) effects.push_back(KnownEffectOf(name));
    for (const char* name : {"sound\\btn_click.ogg", "sound_emw\\endless_modifier_clicked.ogg",
                             "sound_emw\\endless_modifier_showcase.ogg"})
      heldSounds.push_back(DungeonTest::ManagedSound(name));
    for (size_t i = 0; i < classes.size(); ++i) {
      // Each endless class takes its name from the torment it wraps: "torment_blades" becomes
      // "endless_torment_blades", the name a card is then expected to have.
      StrongRef<DskEndlessModifierClass> cls(new DskEndlessModifierClass("endless_" + classes[i]->GetName()));
      cls->InsertObject(classes[i].Get(), 0, 0);
      modifiers.push_back(cls);
    }
    host = new Recorder("host");
    // The root gets the address of a member of this fixture, so TearDown must take it out again
    // before the fixture is gone.
    root->GetInputState().controllers.push_back(&pad);
    // Away from the cards, whose first one starts at 64, 242, so none is hovered until a test
    // moves the cursor.
    MoveCursor(5, 5);
    log->Clear();
  }
  // Lets go of the pad first, then of the screens and their host, and after these of the modifiers
  // that the cards show.
  void TearDown() override {
    root->GetInputState().activePad = nullptr;
    root->GetInputState().controllers.clear();
    screen.Reset();
    showcase.Reset();
    host.Reset();
    picks.clear();
    modifiers.clear();
    TormentWidgetFixture::TearDown();
  }
  static StrongRef<Vyr::ParticleEffect> KnownEffectOf(const std::string& name) {
    return DungeonTest::KnownEffect(name);
  }

  // A drafted modifier of sample class i (0 blades, 1 fog, 2 haste).
  DskEndlessModifierInstance* Drafted(size_t i, int32_t begin, std::optional<int32_t> duration = 2,
                                      std::optional<int32_t> param = std::nullopt) {
    // The list owns the modifier and the caller gets a plain pointer. It stays valid until
    // TearDown, also when the list grows, because just the references move.
    picks.emplace_back(new DskEndlessModifierInstance(modifiers[i].Get(), begin, 7, duration, param));
    return picks.back().Get();
  }
  // A modifier without a class is what the draft treats as a skip.
  DskEndlessModifierInstance* Skip(int32_t begin) {
    picks.emplace_back(new DskEndlessModifierInstance(nullptr, begin, 0));
    return picks.back().Get();
  }
  // The selection screen as the draft controller fills it: three modifiers of floor 6 and the skip card.
  Screen& OpenScreen() {
    screen = new Screen("Endless Modifier Selection");
    // The list is evaluated from left to right, so the cards stand in this order: blades for one
    // floor with parameter 4, fog for three floors, haste without an end, and the skip.
    for (DskEndlessModifierInstance* m :
         {Drafted(0, 6, 1, 4), Drafted(1, 6, 3), Drafted(2, 6, std::nullopt), Skip(6)}) {
      StrongRef<Card> card(new Card(m));
      screen->AddModifierWidget(card.Get());
    }
    screen->AddObserver(host.Get());
    host->closeOnChoice = screen.Get();
    host->InsertObject(screen.Get());
    return *screen;
  }
  // The index is not checked, so it must be below the number of cards on the open screen.
  Card& CardAt(size_t i) { return *screen->GetCards()[i]; }

  // One frame: the host's update, then the edges of this frame's input end.
  void Frame(float dt = kDt) {
    // A press counts for one frame: the masks afterwards keep just the held bit, so a key set by
    // Press is fully up in the next frame. Resetting blocked hands the input back to the screens,
    // so a test that wants to read it must call UpdateWidget itself.
    host->UpdateWidget(dt, {0, 0, 0});
    Vyr::InputState& input = root->GetInputState();
    for (uint8_t& k : input.keys) k &= Vyr::KEY_HELD;
    for (uint8_t& b : pad.buttons) b &= Vyr::KEY_HELD;
    input.blocked = 0;
  }
  void Frames(float seconds, float dt = kDt) {
    // Rounds to the nearest number of steps: at 1/128 of a second, 0.5 s gives 64 frames and 0.1
    // s, which is 12.8 steps, gives 13.
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) Frame(dt);
  }
  // Sets the pressed bit alone, without the held one, so the key is released again by the end of
  // the frame.
  void Press(int key) { root->GetInputState().keys[key] |= Vyr::KEY_PRESSED; }
  void ClickAt(int x, int y) {
    MoveCursor(x, y);
    Press(kLeftButton);
  }
  // A screen that has finished closing leaves the host's widgets. The fixture still holds a
  // reference to it then, so tests can go on reading it.
  bool OnScreen(Vyr::GUIWidget* widget) {
    std::vector<Vyr::Object*> members;
    host->EnumObjects(Vyr::GUIWidget::WIDGETS, members);
    return std::find(members.begin(), members.end(), widget) != members.end();
  }
  // Every class of the layouts loads and every part the screens look up is there.
  bool LayoutsLoadedCleanly() {
    return !LoggedContaining("may not be built") && !LoggedContaining("not found, creating") &&
           !LoggedContaining("Could not open file frames");
  }
  bool LoggedContaining(const std::string& part) {
    for (const auto& line : log->lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // The hero names shown in each card's chooser grid.
  std::vector<std::vector<std::string>> Choosers() {
    // Gives one list per card, empty ones included, so that a comparison also shows on which card
    // a name stands.
    std::vector<std::vector<std::string>> out;
    for (const auto& card : screen->GetCards()) {
      out.emplace_back();
      for (Vyr::GUIWidget* icon : card->GetRemoteChoices()->Widgets().Members())
        out.back().push_back(icon->GetTooltipText());
    }
    return out;
  }

  StrongRef<Recorder> host;
  StrongRef<Screen> screen;
  StrongRef<Showcase> showcase;
  std::vector<StrongRef<DskEndlessModifierClass>> modifiers;
  std::vector<StrongRef<DskEndlessModifierInstance>> picks;
  PadController pad;
};

// The card frames the device drew: quads as wide as a card's layout, their left edges.
std::vector<float> DrawnCardLefts(const d3d9::RecordingDevice& device) {
  // Takes the vertices four at a time and measures each quad from its smallest to its largest x,
  // so the order of the corners does not matter. Quads that differ from the card's width by half a
  // pixel or more are passed over. A card may add its left edge more than once.
  std::vector<float> lefts;
  for (const d3d9::RecordedCall* draw : device.Draws())
    for (size_t q = 0; q + 4 <= draw->vertices.size(); q += 4) {
      float x1 = draw->vertices[q].x, x2 = x1;
      for (size_t v = q; v < q + 4; ++v) {
        x1 = std::min(x1, draw->vertices[v].x);
        x2 = std::max(x2, draw->vertices[v].x);
      }
      if (std::abs(x2 - x1 - Vyr::Content::kEndlessCardWidth) < 0.5f) lefts.push_back(x1);
    }
  return lefts;
}

TEST_F(EndlessScreensTest, CardsStandSideBySideInTheMiddleWindowAndShowTheirModifier) {
  Screen& s = OpenScreen();
  EXPECT_EQ(s.GetSize().x, 1920);
  EXPECT_EQ(s.GetSize().y, 1080);
  ASSERT_EQ(s.GetCards().size(), 4u);
  Vyr::Object* area = GUIUtils::FindByPath(&s, Screen::kCardArea);
  ASSERT_NE(area, nullptr);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Card& card = CardAt(i);
    EXPECT_EQ(card.GetEventId(), static_cast<int32_t>(i));
    // The four places are 64, 528, 992 and 1456, a step of 464. Other tests use these numbers to
    // aim their clicks.
    EXPECT_EQ(card.GetPosition().x, 64 + 464.0f * static_cast<float>(i));
    EXPECT_EQ(card.GetPosition().y, 242);
    EXPECT_EQ(card.GetSize().x, Vyr::Content::kEndlessCardWidth);
    std::list<Vyr::Object*> parents;
    card.EnumParents(parents);
    EXPECT_NE(std::find(parents.begin(), parents.end(), area), parents.end());
    EXPECT_NE(card.GetRemoteChoices(), nullptr);
    EXPECT_NE(card.GetOkControl(), nullptr);
  }
  // The screen closes itself on Escape; its frame must not.
  auto* window = Vyr::Cast<Vyr::GUIFrame>(area);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->GetCloseOnEscape());
  // A fifth card has no place.
  StrongRef<Card> extra(new Card(Drafted(0, 6)));
  // The screen ignores a card it has no place for, so the count stays at four.
  s.AddModifierWidget(extra.Get());
  EXPECT_EQ(s.GetCards().size(), 4u);

  Card& blades = CardAt(0);
  EXPECT_EQ(blades.GetName(), "endless_torment_blades");
  EXPECT_EQ(blades.GetNameText()->GetLabel(), "Blades");
  EXPECT_EQ(blades.GetDetailsText()->GetLabel(), "Foes deal 4 more damage.");
  EXPECT_EQ(blades.GetIcon()->GetSpriteId(), 826u);
  // The icon comes from the wrapped torment's own sheet, so the endless class needs no picture of
  // its own.
  EXPECT_EQ(blades.GetIcon()->GetTexture(), sheet.Get());
  // The skip card has its own layout, without the modifier's texts.
  EXPECT_EQ(CardAt(3).GetNameText(), nullptr);
  EXPECT_NE(GUIUtils::FindByPath(&CardAt(3), "endless_modifier_select_widget_skip"), nullptr);
  EXPECT_TRUE(LayoutsLoadedCleanly());
}

// The last floor is the first plus the duration less one: from floor 6, three floors end on 8 and
// a single one on 6 itself. Without a duration the range stays open and no count is shown.
TEST_F(EndlessScreensTest, FloorRangeNamesTheFloorsOfTheModifier) {
  const struct {
    std::optional<int32_t> duration;
    const char* shown;
  } cases[] = {{1, "Floors 6-6 (1)"}, {3, "Floors 6-8 (3)"}, {std::nullopt, "Floors 6+"}};
  for (const auto& c : cases) {
    StrongRef<Card> card(new Card(Drafted(1, 6, c.duration)));
    ASSERT_NE(card->GetFloorRangeText(), nullptr);
    EXPECT_EQ(card->GetFloorRangeText()->GetLabel(), c.shown);
  }
}

// Keys 5 and 6 have no card behind them and must neither choose nor close. The fresh screen in
// each round is needed because a choice closes the one before.
TEST_F(EndlessScreensTest, NumberKeysOneToFourChooseTheirCardAndFiveAndSixNothing) {
  for (int key = 0; key < 6; ++key) {
    SCOPED_TRACE(key + 1);
    OpenScreen();
    Frames(0.1f);
    Press(kDigitOne + key);
    Frame();
    if (key < 4) {
      ASSERT_EQ(host->chosen.size(), 1u);
      EXPECT_EQ(host->chosen[0], CardAt(static_cast<size_t>(key)).GetModifier());
      EXPECT_TRUE(screen->IsClosingWithChoice());
      EXPECT_EQ(CardAt(static_cast<size_t>(key)).GetEffect()->GetName(), "selected");
    } else {
      EXPECT_TRUE(host->chosen.empty());
      EXPECT_FALSE(screen->IsClosing());
    }
    // The record is emptied and the old screen taken off the host, so it cannot hear the next
    // round's key along with the new one.
    host->chosen.clear();
    host->RemoveObject(screen.Get());
  }
}

TEST_F(EndlessScreensTest, AClickedCardPlaysItsEffectAndSoundsAndIsChosen) {
  Screen& s = OpenScreen();
  Frames(0.2f);
  // Throws away the sounds of the opening, so that the list below holds just those of the click.
  TakePlayed();
  // The second card starts at 528, 242, so this point lies well inside it.
  ClickAt(528 + 200, 242 + 300);
  Frame();
  ASSERT_EQ(host->chosen.size(), 1u);
  EXPECT_EQ(host->chosen[0], CardAt(1).GetModifier());
  ASSERT_NE(CardAt(1).GetEffect(), nullptr);
  EXPECT_EQ(CardAt(1).GetEffect()->GetName(), "selected");
  std::vector<std::string> played;
  for (const auto& p : TakePlayed()) played.push_back(p.name);
  EXPECT_EQ(played, (std::vector<std::string>{"sound\\btn_click.ogg", "sound_emw\\endless_modifier_clicked.ogg"}));
  EXPECT_TRUE(s.IsClosingWithChoice());
  EXPECT_TRUE(CardAt(1).selected);
  EXPECT_FALSE(CardAt(0).selected);
}

// Closing without a choice takes 64 frames after the one with the input: after 63 of them the
// screen is still there, and the next removes it and sends the closed event. The step is a power
// of two, so the sums carry no rounding that could shift this by a frame.
TEST_F(EndlessScreensTest, EscapeOrAClickBesideTheCardsClosesWithoutAChoiceWithinHalfASecond) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    Screen& s = OpenScreen();
    host->closed = 0;
    Frames(0.5f);
    EXPECT_EQ(CardAt(0).appear, 1.0f);
    if (way == 0)
      Press(kEscape);
    else
      ClickAt(960, 120);  // above the cards
    Frame();
    EXPECT_TRUE(s.IsClosing());
    EXPECT_FALSE(s.IsClosingWithChoice());
    Frames(0.5f - kDt);
    EXPECT_TRUE(OnScreen(&s));
    EXPECT_EQ(host->closed, 0);
    Frame();
    EXPECT_FALSE(OnScreen(&s));
    EXPECT_EQ(host->closed, 1);
    EXPECT_TRUE(host->chosen.empty());
    for (const auto& card : s.GetCards()) EXPECT_EQ(card->appear, 0.0f);
  }
}

TEST_F(EndlessScreensTest, AChoiceHoldsTheChosenCardForAMomentAndClosesWithinOnePointOneSeconds) {
  Screen& s = OpenScreen();
  Frames(0.5f);
  // The digit 3, which stands for the card with index 2.
  Press(kDigitOne + 2);
  Frame();
  ASSERT_TRUE(s.IsClosingWithChoice());
  Frames(0.5f);
  // The other cards have faded completely by now while the chosen one has not begun to; a further
  // 16 frames later it has.
  EXPECT_EQ(CardAt(2).appear, 1.0f);
  for (size_t other : {0u, 1u, 3u}) EXPECT_EQ(CardAt(other).appear, 0.0f) << other;
  Frames(0.125f);
  EXPECT_LT(CardAt(2).appear, 1.0f);
  EXPECT_TRUE(OnScreen(&s));
  // Input stays taken while the screen closes.
  Press(kDigitOne);
  Frame();
  EXPECT_EQ(host->chosen.size(), 1u);
  // This comes to 59 frames. With the 64, 16 and 1 before it, 140 frames or about 1.094 s have
  // passed since the choice, just short of 1.1; the next frame reaches about 1.102 and removes the
  // screen.
  Frames(1.1f - 0.625f - 2 * kDt);
  EXPECT_TRUE(OnScreen(&s));
  Frame();
  EXPECT_FALSE(OnScreen(&s));
  EXPECT_EQ(host->closed, 1);
}

// A teammate has at most one icon on the screen. A new pick takes the old icon away first, even
// when the new one matches no card.
TEST_F(EndlessScreensTest, ATeammatesIconFollowsItsLatestPick) {
  Screen& s = OpenScreen();
  StrongRef<DskCharacterInstanceMultiRemote> mara(new DskCharacterInstanceMultiRemote("mara"));
  mara->SetUsername("Mara");
  StrongRef<DskCharacterInstanceMultiRemote> olek(new DskCharacterInstanceMultiRemote("olek"));
  olek->SetUsername("Olek");
  using Grid = std::vector<std::vector<std::string>>;
  // Picks arrive as the teammates' own instances: they match by value.
  s.ShowRemoteChoice(mara.Get(), Drafted(1, 6, 3));
  s.ShowRemoteChoice(olek.Get(), Drafted(1, 6, 3));
  // The grid shows its newest icon first.
  EXPECT_EQ(Choosers(), (Grid{{}, {"Olek", "Mara"}, {}, {}}));
  // Equal to the first card in class, floor, duration and parameter, so Mara's icon moves there
  // and Olek's stays.
  s.ShowRemoteChoice(mara.Get(), Drafted(0, 6, 1, 4));
  EXPECT_EQ(Choosers(), (Grid{{"Mara"}, {"Olek"}, {}, {}}));
  s.ShowRemoteChoice(olek.Get(), Skip(6));
  EXPECT_EQ(Choosers(), (Grid{{"Mara"}, {}, {}, {"Olek"}}));
  // A pick of another floor, or a different parameter, matches no card.
  s.ShowRemoteChoice(mara.Get(), Drafted(0, 8, 1, 4));
  // The class and floor fit the first card, but its parameter is 4, so Olek's icon disappears from
  // the skip card and is put nowhere.
  s.ShowRemoteChoice(olek.Get(), Drafted(0, 6, 1, 5));
  EXPECT_EQ(Choosers(), (Grid{{}, {}, {}, {}}));
  s.ShowRemoteChoice(mara.Get(), Drafted(2, 6, std::nullopt));
  // A null pick takes the icon back: it had just been placed on the third card.
  s.ShowRemoteChoice(mara.Get(), nullptr);
  EXPECT_EQ(Choosers(), (Grid{{}, {}, {}, {}}));
  EXPECT_TRUE(LayoutsLoadedCleanly());
}

// An icon is recognised by the name and the avatar together, since two players may use the same
// name.
TEST_F(EndlessScreensTest, ChooserIconShowsTheHerosAvatarAndIsMissedWithAWarning) {
  StrongRef<DskCharacterInstanceMultiRemote> mara(new DskCharacterInstanceMultiRemote("mara"));
  mara->SetUsername("Mara");
  StrongRef<DskCharacterInstanceMultiRemote> namesake(new DskCharacterInstanceMultiRemote("namesake"));
  namesake->SetUsername("Mara");
  StrongRef<DskCharacterLook> look(new DskCharacterLook("look"));
  look->defaultAvatar = 3;
  namesake->SetLook(look.Get());
  StrongRef<Card> card(new Card(Drafted(0, 6)));
  StrongRef<Vyr::GUIWidget> icon(card->CreateChooserIcon(mara.Get()));
  ASSERT_NE(icon.Get(), nullptr);
  // Creating the icon hands over a reference and the StrongRef above added its own, so one is
  // given back here.
  icon->Release();
  auto* image = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(icon.Get(), "button/image"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSpriteId(), 0u);
  EXPECT_EQ(icon->GetTooltipText(), "Mara");
  EXPECT_TRUE(Card::IsChooserIconOf(mara.Get(), icon.Get()));
  // The same name with another avatar is another hero.
  EXPECT_FALSE(Card::IsChooserIconOf(namesake.Get(), icon.Get()));

  package->files.erase(Card::kChooserIconFile);
  log->Clear();
  // Without its layout file there is no icon, and the caller gets null along with the logged
  // warning.
  EXPECT_EQ(card->CreateChooserIcon(mara.Get()), nullptr);
  EXPECT_TRUE(LoggedContaining("Could not open file frames\\lobby\\endless_modifier_chose_icon.vyr in any package"));
}

// The first effect stays as it is; asking again just logs a warning and must not replace or
// restart it.
TEST_F(EndlessScreensTest, ASecondShowcaseEffectIsRefused) {
  StrongRef<Card> card(new Card(Drafted(0, 6)));
  card->AddShowcaseEffect();
  ASSERT_NE(card->GetEffect(), nullptr);
  Vyr::EffectInstObj* first = card->GetEffect();
  EXPECT_EQ(first->GetName(), "showcase");
  card->AddShowcaseEffect();
  EXPECT_EQ(card->GetEffect(), first);
  EXPECT_TRUE(LoggedContaining("DskEndlessModifierSelectWidget::AddShowcaseEffect: effect already exists"));
}

// The first value runs from hidden at 0 to fully shown at 1, going past full size on the way, as
// at 0.8. With the second value at 0 a shown card is drawn 1/32 smaller, at 0.96875.
TEST_F(EndlessScreensTest, DrawScaleOvershootsOnAppearingAndShrinksIdleCards) {
  EXPECT_FLOAT_EQ(Card::DrawScale(0, 1), 0);
  EXPECT_FLOAT_EQ(Card::DrawScale(1, 1), 1);
  EXPECT_FLOAT_EQ(Card::DrawScale(1, 0), 1 - 1.0f / 32);
  EXPECT_GT(Card::DrawScale(0.8f, 1), 1);
}

TEST_F(EndlessScreensTest, AShortDraftsCardsAreDrawnAsARowCentredOnTheScreen) {
  for (size_t count = 1; count <= 4; ++count) {
    SCOPED_TRACE(count);
    screen = new Screen("Endless Modifier Selection");
    for (size_t i = 0; i < count; ++i) {
      // The last card is the skip, as in a draft, so with a count of one the skip card stands
      // alone.
      StrongRef<Card> card(new Card(i + 1 < count ? Drafted(i % 3, 6) : Skip(6)));
      screen->AddModifierWidget(card.Get());
    }
    host->InsertObject(screen.Get());
    // Long enough for the cards to be fully shown, since the device's quads are matched by their
    // full width.
    Frames(1.0f);
    device->ClearLog();
    screen->Render(0);
    std::set<float> lefts;
    // Rounding and the set merge the quads that one card draws at the same place, so the size
    // equals the number of cards.
    for (float left : DrawnCardLefts(*device)) lefts.insert(std::round(left));
    ASSERT_EQ(lefts.size(), count);
    const float rowLeft = *lefts.begin(), rowRight = *lefts.rbegin() + Vyr::Content::kEndlessCardWidth;
    EXPECT_EQ((rowLeft + rowRight) / 2, 960);
    // With a single card the iterator stays on the first edge and the gap is 0. With more,
    // neighbours are 464 apart, the same step as in the layout.
    EXPECT_EQ(*std::next(lefts.begin(), count > 1 ? 1 : 0) - rowLeft, count > 1 ? 464 : 0);
    host->RemoveObject(screen.Get());
  }
}

// ---- showcase

TEST_F(EndlessScreensTest, ShowcaseEntryIsCentredWithoutItsOkButton) {
  // A showcase card is there to be looked at, so its OK part is removed both from the card and
  // from the layout, and the layout is made shorter by that part's height.
  showcase = new Showcase("Endless Modifier Showcase");
  showcase->AddEntry(Drafted(0, 6), true);
  ASSERT_EQ(showcase->GetEntries().size(), 1u);
  Card* card = showcase->GetEntries()[0].card.Get();
  EXPECT_EQ(card->GetOkControl(), nullptr);
  EXPECT_EQ(GUIUtils::FindByPath(card->GetLayout(), "OK"), nullptr);
  EXPECT_EQ(card->GetLayout()->GetSize().y, Vyr::Content::kEndlessCardHeight - Showcase::kOkHeight);
  EXPECT_EQ(card->GetPosition().x, 960 - 200);
  EXPECT_EQ(card->GetPosition().y, 540 - 300);
  std::list<Vyr::Object*> parents;
  card->EnumParents(parents);
  EXPECT_EQ(parents.front(), GUIUtils::FindByPath(showcase.Get(), Showcase::kCardArea));
}

// The strip runs to the right and slows down to a halt. The chosen card starts at -2240 and has to
// end at 760, which is 3000 pixels; a speed falling evenly from 6000 to 0 within one second covers
// just that.
TEST_F(EndlessScreensTest, ShowcaseStripStopsOnTheChosenPickNearTheCentre) {
  showcase = new Showcase("Endless Modifier Showcase");
  showcase->AddEntry(Drafted(0, 6), false);
  showcase->AddEntry(Drafted(1, 6), true);
  showcase->AddEntry(Drafted(2, 6), false);
  showcase->Start();
  EXPECT_EQ(showcase->speed, 6000);
  const auto& entries = showcase->GetEntries();
  // The chosen pick leads; copies fill the strip past the right edge.
  ASSERT_EQ(entries.size(), 12u);
  EXPECT_TRUE(entries[0].chosen);
  EXPECT_EQ(entries[0].card->GetModifier()->GetModifierClass(), modifiers[1].Get());
  for (size_t i = 0; i < entries.size(); ++i) {
    // The cards stand 440 apart, so the twelfth starts at 2600, beyond the right edge of the
    // screen.
    EXPECT_EQ(entries[i].card->GetPosition().x, -2240 + 440.0f * static_cast<float>(i)) << i;
    // Copies of the chosen pick, at 3, 6 and 9, are not marked as chosen, so a single card gets
    // the effect when the strip stops.
    EXPECT_EQ(entries[i].chosen, i == 0) << i;
    constexpr size_t kOrder[] = {1, 0, 2};
    EXPECT_EQ(entries[i].card->GetModifier()->GetModifierClass(), modifiers[kOrder[i % 3]].Get()) << i;
  }
  Card* chosen = entries[0].card.Get();
  host->InsertObject(showcase.Get());
  constexpr float step = 1.0f / 400;
  // 360 steps make 0.9 s, when the strip must still be moving. The 44 steps that follow bring it
  // to 1.01 s, past the stop.
  Frames(0.9f, step);
  EXPECT_GT(showcase->speed, 0);
  EXPECT_EQ(chosen->GetEffect(), nullptr);
  Frames(0.11f, step);
  EXPECT_EQ(showcase->speed, 0);
  // Moving in steps is off by up to half a step at full speed, 6000 / 400 / 2 = 7.5 pixels, and
  // one more pixel is allowed for rounding.
  EXPECT_NEAR(chosen->GetPosition().x, 760, 3000 * step + 1);
  ASSERT_NE(chosen->GetEffect(), nullptr);
  EXPECT_EQ(chosen->GetEffect()->GetName(), "showcase");
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_TRUE(entries[i].card->closing) << i;
  // Every card stayed on the belt: none ran off the right edge.
  for (const auto& e : entries) EXPECT_LE(e.card->GetPosition().x, 1920);
  Frames(0.5f);
  EXPECT_EQ(entries[1].card->appear, 0.0f);
  EXPECT_EQ(chosen->appear, 1.0f);
  // About 1.51 s have passed; the screen goes at 6 s.
  Frames(4.44f);
  // The 568 steps before this make about 5.95 s in all, so the screen is still up; the 13 that
  // follow take it past 6 s.
  EXPECT_TRUE(OnScreen(showcase.Get()));
  Frames(0.1f);
  EXPECT_FALSE(OnScreen(showcase.Get()));
}

// The steps are coarse here, and the tolerance used in the test above would allow about 101 pixels
// at 1/30 of a second. What the player sees must be within half a pixel, so the drawn quads are
// checked instead of the card's position.
TEST_F(EndlessScreensTest, TheStripStopsWithTheChosenCardDrawnInTheCentreAtAnyFrameRate) {
  for (const float step : {1.0f / 60, 1.0f / 30, 1.0f / 144}) {
    SCOPED_TRACE(step);
    showcase = new Showcase("Endless Modifier Showcase");
    showcase->AddEntry(Drafted(0, 6), false);
    showcase->AddEntry(Drafted(1, 6), true);
    showcase->AddEntry(Drafted(2, 6), false);
    showcase->Start();
    host->InsertObject(showcase.Get());
    // The limit makes a strip that does not stop fail on the next line instead of running forever.
    for (int frame = 0; frame < 600 && showcase->speed > 0; ++frame) Frame(step);
    ASSERT_EQ(showcase->speed, 0);
    // The other cards fade out; the chosen one stays where the strip stopped.
    Frames(0.6f, step);
    device->ClearLog();
    showcase->Render(0);
    const std::vector<float> lefts = DrawnCardLefts(*device);
    ASSERT_FALSE(lefts.empty());
    // Goes over the edges of every card-wide quad, so it also fails if another card is still being
    // drawn.
    for (float left : lefts) EXPECT_NEAR(left, 960 - Vyr::Content::kEndlessCardWidth / 2, 0.5f);
    host->RemoveObject(showcase.Get());
  }
}

TEST_F(EndlessScreensTest, ACardLayoutTooNarrowForAStepLeavesTheStripUnfilled) {
  StrongRef<Vyr::GUIWidget> odd(new Vyr::GUIWidget("endless_modifier_select_widget"));
  // The width cancels the gap, so the step from one card to the next is 0 and no number of copies
  // could reach the right edge. The showcase has to leave the two entries alone rather than fill
  // the strip endlessly.
  odd->SetSize({-Showcase::kCardGap, 600});
  PutWidgetFile(Card::kLayoutFile, odd.Get());
  showcase = new Showcase("Endless Modifier Showcase");
  showcase->AddEntry(Drafted(0, 6), false);
  showcase->AddEntry(Drafted(1, 6), true);
  showcase->StartSpin();
  EXPECT_EQ(showcase->GetEntries().size(), 2u);
}

// With one entry there is nothing to spin: the speed stays 0, the card stands in the middle from
// the start and the effect and its sound come after a short delay.
TEST_F(EndlessScreensTest, ASinglePickShowcasePlaysItsEffectAfterFourTenthsOfASecond) {
  showcase = new Showcase("Endless Modifier Showcase");
  showcase->AddEntry(Drafted(0, 6), true);
  showcase->Start();
  EXPECT_EQ(showcase->speed, 0);
  host->InsertObject(showcase.Get());
  TakePlayed();
  Card* card = showcase->GetEntries()[0].card.Get();
  // 51 steps are just short of 0.4 s, 52 just past it.
  Frames(51 * kDt);
  EXPECT_EQ(card->GetEffect(), nullptr);
  Frame();
  ASSERT_NE(card->GetEffect(), nullptr);
  EXPECT_EQ(card->GetEffect()->GetName(), "showcase");
  const auto played = TakePlayed();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "sound_emw\\endless_modifier_showcase.ogg");
  EXPECT_EQ(card->GetPosition().x, 760);
  // The showcase takes all input while it is up.
  Press(kDigitOne);
  // Updates the host directly because Frame would reset blocked before it could be read.
  host->UpdateWidget(kDt, {0, 0, 0});
  EXPECT_NE(root->GetInputState().blocked, 0);
}

// ---- lobby widget

class EndlessLobbyWidgetTest : public EndlessScreensTest {
 protected:
  // The hero stands on floor 6, so modifiers drafted for 6 count as the current floor's. The
  // widget covers 100 to 190 across and 200 to 290 down, which is where the tests put the cursor.
  void SetUp() override {
    EndlessScreensTest::SetUp();
    if (HasFatalFailure()) return;
    hero = new DskCharacterInstanceSingle("hero");
    hero->SetCharParam(CP_FLOOR, 6);
    widget = new DskEndlessModifierLobbyWidget("EndlessWidgetArea");
    widget->SetPosition({100, 200, 0});
    widget->SetSize({90, 90});
    widget->SetHero(hero.Get());
    host->InsertObject(widget.Get());
  }
  // Releases the widget before the hero it shows, and both before the base takes down the host and
  // the modifiers.
  void TearDown() override {
    widget.Reset();
    hero.Reset();
    EndlessScreensTest::TearDown();
  }
  void Give(DskEndlessModifierInstance* m) { hero->InsertObject(m, DskCharacterInstanceBase::ENDLESS_MODIFIERS); }

  StrongRef<DskCharacterInstanceBase> hero;
  StrongRef<DskEndlessModifierLobbyWidget> widget;
};

// Goes through the three pictures in turn on one widget: nothing chosen, a skip, then a torment.
// SetModifier has to be called after each change to the hero, as that is what picks the icon anew.
TEST_F(EndlessLobbyWidgetTest, ShowsTheNotChosenMarkTheSkipMarkOrTheTormentsIcon) {
  // A permanent modifier of the floor and the modifier of another floor do not count.
  DskEndlessModifierInstance* permanent = Drafted(2, 6);
  // Marks the shared class, not just this pick. The classes are made anew in SetUp, so other tests
  // do not see it.
  modifiers[2]->isPermanent = true;
  Give(permanent);
  Give(Drafted(1, 4));
  widget->SetModifier(true);
  Vyr::GUISpriteWidget* icon = widget->GetIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetName(), "Modifier");
  EXPECT_EQ(icon->GetSpriteId(), 918u);
  EXPECT_EQ(icon->GetTexture(), sheet.Get());
  EXPECT_EQ(icon->GetTooltipText(), "No endless modifier chosen yet for this floor.");
  EXPECT_EQ(icon->GetSize().x, 1.25f);
  EXPECT_EQ(icon->GetPosition().x, 30);
  EXPECT_EQ(icon->GetPosition().y, 35);
  EXPECT_EQ(widget->GetShownModifier(), nullptr);

  Give(Skip(6));
  widget->SetModifier(true);
  // The new icon takes the place of the old one instead of being laid on top.
  EXPECT_EQ(widget->Widgets().Members().size(), 1u);
  EXPECT_EQ(widget->GetIcon()->GetSpriteId(), 676u);
  EXPECT_EQ(widget->GetIcon()->GetTooltipText(), "No endless modifier on this floor.");

  // Takes the skip off the hero, so that the torment given next is the only pick for this floor
  // that counts.
  hero->RemoveObject(widget->GetShownModifier(), DskCharacterInstanceBase::ENDLESS_MODIFIERS);
  Give(Drafted(0, 6, 2, 5));
  widget->SetModifier(true);
  EXPECT_EQ(widget->GetIcon()->GetSpriteId(), 826u);
  // Left empty because the torment draws its own tooltip on hovering, checked below with the
  // parameter 5 filled into the text.
  EXPECT_EQ(widget->GetIcon()->GetTooltipText(), "");
  // Hovering shows the torment's own tooltip above the widget.
  MoveCursor(140, 240);
  widget->RenderWidget(kDt, {0, 0, 0}, 0);
  EXPECT_EQ(TooltipTexts(), (std::vector<std::string>{"Blades", "Foes deal 5 more damage."}));

  widget->SetModifier(false);
  EXPECT_EQ(widget->GetIcon(), nullptr);
  EXPECT_TRUE(widget->Widgets().Members().empty());
}

// The click is the same in the three parts and the count must stay at 1 after the first. The
// teammate is on the same floor, so what makes the difference is that its instance is a remote
// one.
TEST_F(EndlessLobbyWidgetTest, OnlyTheLocalHerosWidgetAsksForTheDraft) {
  widget->SetModifier(true);
  ClickAt(140, 240);
  Frame();
  EXPECT_EQ(host->lobbyClicks, 1);

  StrongRef<DskCharacterInstanceMultiRemote> teammate(new DskCharacterInstanceMultiRemote("teammate"));
  teammate->SetCharParam(CP_FLOOR, 6);
  widget->SetHero(teammate.Get());
  widget->SetModifier(true);
  ClickAt(140, 240);
  Frame();
  EXPECT_EQ(host->lobbyClicks, 1);

  // An empty widget asks for nothing either.
  widget->SetHero(hero.Get());
  widget->SetModifier(false);
  ClickAt(140, 240);
  Frame();
  EXPECT_EQ(host->lobbyClicks, 1);
}

// ---- permanent-modifier notice

TEST_F(EndlessScreensTest, NoticeShowsTheModifierAndClosesOnOkOrPadButtonThree) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    StrongRef<Notice> notice(new Notice(Drafted(0, 13, std::nullopt, 2)));
    EXPECT_EQ(notice->GetName(), "Endless Permanent Modifier");
    ASSERT_NE(notice->GetOkButton(), nullptr);
    EXPECT_EQ(notice->GetOkButton()->GetEventId(), Notice::kOkEventId);
    EXPECT_EQ(notice->GetDetails()->GetLabel(), "Foes deal 2 more damage.");
    EXPECT_EQ(notice->GetIcon()->GetSpriteId(), 826u);
    std::vector<Vyr::Object*> above;
    notice->EnumObjects(DskGUIFrame::ABOVE_PAPER, above);
    ASSERT_EQ(above.size(), 1u);
    auto* panel = static_cast<Vyr::GUIWidget*>(above[0]);
    EXPECT_EQ(panel->GetPosition().x, (1920 - panel->GetSize().x) / 2);
    EXPECT_EQ(panel->GetPosition().y, (1080 - panel->GetSize().y) / 2);
    host->InsertObject(notice.Get());
    notice->SetState(Vyr::GUIFrame::OPEN);
    // Completes the opening at once, so the notice is ready for input. The idle frame that follows
    // shows that it does not close by itself.
    notice->SetProgress(1);
    Frame();
    EXPECT_EQ(notice->GetState(), Vyr::GUIFrame::OPEN);
    if (way == 0) {
      Vyr::Event ok(&Vyr::GUIEventActivated, Notice::kOkEventId, notice->GetOkButton());
      notice->ProcessEvent(&ok);
    } else {
      pad.buttons[Notice::kOkPadButton] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
      root->GetInputState().activePad = &pad;
      // Updates the host without Frame, which would clear blocked before the check below.
      host->UpdateWidget(kDt, {0, 0, 0});
      // The screen below gets no input while the notice is open.
      EXPECT_NE(root->GetInputState().blocked, 0);
      pad.buttons[Notice::kOkPadButton] = 0;
    }
    EXPECT_EQ(notice->GetState(), Vyr::GUIFrame::DISAPPEARING);
    host->RemoveObject(notice.Get());
  }
  EXPECT_TRUE(LayoutsLoadedCleanly());
}

TEST_F(EndlessScreensTest, NoticeLogsMissingFilesAndAMissingModifier) {
  {
    // The cast chooses between the constructors, as a bare null could also be meant for the one
    // that takes a name. The notice is still built, with an empty text.
    StrongRef<Notice> notice(new Notice(static_cast<DskEndlessModifierInstance*>(nullptr)));
    EXPECT_TRUE(LoggedContaining("DskEndlessPermanentModifierInfoGUI::Setup() - missing modifier instance"));
    EXPECT_EQ(notice->GetDetails()->GetLabel(), "");
  }
  package->files.erase(Notice::kWidgetFile);
  {
    StrongRef<Notice> notice(new Notice(Drafted(0, 13)));
    EXPECT_TRUE(LoggedContaining("DskEndlessPermanentModifierInfoGUI::InitLayout() - missing widget file"));
    // With the frame present but its inner widget missing the notice exists without an OK button,
    // so the getter returns null.
    EXPECT_EQ(notice->GetOkButton(), nullptr);
  }
  package->files.erase(Notice::kFrameFile);
  {
    StrongRef<Notice> notice(new Notice(std::string("Notice")));
    EXPECT_TRUE(LoggedContaining("DskEndlessPermanentModifierInfoGUI::InitLayout() - missing layout file"));
  }
}

// ---- the draft's windows, built on its notices

class EndlessDraftScreensTest : public EndlessScreensTest {
 protected:
  // Adds what the draft's windows need: the subscription that turns its notices into screens, the
  // frame of the skip box, the common layer that windows over the screens go into, and a manager
  // with the modifiers to draw from. The log is cleared again, as the base did that before these
  // objects were made.
  void SetUp() override {
    EndlessScreensTest::SetUp();
    if (HasFatalFailure()) return;
    DskEndlessDraftScreens::Subscribe();
    std::vector<uint8_t> boxFrame;
    ASSERT_TRUE(Vyr::Content::BuildDskMessageBoxFrame(false, boxFrame));
    package->Put(DskMessageBox::kFrameFile, boxFrame);
    common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    endless = new DskEndlessManager("Endless");
    for (const auto& cls : modifiers) endless->InsertObject(cls.Get(), 0, 1);
    hero = new DskCharacterInstanceSingle("hero");
    hero->SetCharParam(CP_FLOOR, 6);
    draft = new DskEndlessDraftController("Endless Draft Controller");
    draft->SetHero(hero.Get());
    log->Clear();
  }
  // The open selection goes before the draft, and the draft before its hero and the manager.
  void TearDown() override {
    screen.Reset();
    draft.Reset();
    hero.Reset();
    endless.Reset();
    common.Reset();
    EndlessScreensTest::TearDown();
  }
  // The draft's selection, shown and observed as the party screen shows it.
  Screen& OpenDraftSelection() {
    screen = DskEndlessDraftScreens::OpenSelection(*draft, hero.Get());
    EXPECT_TRUE(screen);
    // The host listens but does not close the screen here, so a closing seen by these tests comes
    // from the draft.
    screen->AddObserver(host.Get());
    host->InsertObject(screen.Get());
    return *screen;
  }
  bool OverTheScreens(Vyr::Object* window) {
    std::vector<Vyr::Object*> members;
    common->EnumObjects(DskGameCommonGUI::GUI_ELEMENTS, members);
    return std::find(members.begin(), members.end(), window) != members.end();
  }
  // Looks the box up by the ticket of the pending skip, and gives null when no box is open for it.
  DskMessageBox* SkipBox() { return DskEndlessDraftScreens::SkipBoxOf(draft->GetSkipTicket()); }

  StrongRef<DskGameCommonGUI> common;
  StrongRef<DskEndlessManager> endless;
  StrongRef<DskCharacterInstanceSingle> hero;
  StrongRef<DskEndlessDraftController> draft;
};

TEST_F(EndlessDraftScreensTest, TheDraftsSelectionShowsItsCandidatesAndClosesOnTheChoice) {
  Screen& s = OpenDraftSelection();
  EXPECT_EQ(s.GetName(), "Endless Modifier Selection");
  ASSERT_GE(s.GetCards().size(), 2u);
  EXPECT_TRUE(s.GetCards().back()->GetModifier()->IsSkip());
  const DskNoticeTicket ticket = draft->GetSelectionTicket();
  EXPECT_EQ(DskEndlessDraftScreens::SelectionOf(ticket), &s);

  // A modifier card: chosen at once, the screen closes on it, and the draft hears once it is gone.
  Frames(0.2f);
  CardAt(0).Click();
  EXPECT_EQ(hero->FindEndlessModifierForCurrentFloor(), CardAt(0).GetModifier());
  EXPECT_TRUE(s.IsClosing() && s.IsClosingWithChoice());
  EXPECT_TRUE(CardAt(0).selected);
  EXPECT_EQ(host->chosen, std::vector<DskEndlessModifierInstance*>{CardAt(0).GetModifier()});
  // The ticket outlives the choice: the draft lets go of it once the screen has closed and left
  // the host, and then it reads 0.
  EXPECT_EQ(draft->GetSelectionTicket(), ticket);
  Frames(Screen::kChoiceCloseTime);
  EXPECT_FALSE(OnScreen(&s));
  EXPECT_EQ(host->closed, 1);
  EXPECT_EQ(draft->GetSelectionTicket(), 0u);
  EXPECT_EQ(DskEndlessDraftScreens::SelectionOf(ticket), nullptr);
  host->chosen.clear();

  // The skip card: the screen stays open until the box is confirmed, then closes on the skip.
  Screen& again = OpenDraftSelection();
  Card& skip = *again.GetCards().back();
  skip.Click();
  // A skip has to be confirmed, so the click alone neither closes the screen nor settles the
  // floor.
  EXPECT_FALSE(again.IsClosing());
  ASSERT_NE(SkipBox(), nullptr);
  SkipBox()->Accept();
  EXPECT_EQ(hero->FindEndlessModifierForCurrentFloor(), skip.GetModifier());
  EXPECT_TRUE(again.IsClosingWithChoice());
  EXPECT_TRUE(skip.selected);

  // A skip confirmed after the screen closed without a choice still settles the floor; the screen keeps
  // its own close.
  hero->SetCharParam(CP_FLOOR, 8);
  Screen& third = OpenDraftSelection();
  third.GetCards().back()->Click();
  // Closing without a choice leaves the box open. Accepting it afterwards records the skip on the
  // hero, but must not turn the running close into one with a choice.
  third.Close(nullptr);
  ASSERT_NE(SkipBox(), nullptr);
  SkipBox()->Accept();
  EXPECT_TRUE(hero->FindEndlessModifierForCurrentFloor()->IsSkip());
  EXPECT_TRUE(third.IsClosing());
  EXPECT_FALSE(third.IsClosingWithChoice());
  EXPECT_TRUE(LayoutsLoadedCleanly());
}

TEST_F(EndlessDraftScreensTest, TheSkipBoxAsksOverTheScreensAndAnswersOnlyOnAClick) {
  Screen& s = OpenDraftSelection();
  Card& skip = *s.GetCards().back();
  skip.Click();
  // Held here so that the box can still be used while it is being answered and leaves its parent.
  StrongRef<DskMessageBox> box(SkipBox());
  ASSERT_NE(box.Get(), nullptr);
  EXPECT_EQ(box->GetName(), "Confirm");
  EXPECT_EQ(box->GetLabel(), "skip_modifier_confirmation_title");
  EXPECT_EQ(box->GetDescription()->GetLabel(), "skip_modifier_confirmation_desc");
  EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "comp_retire_confirm_yes");
  EXPECT_EQ(box->GetCancelButton()->GetLabel(), "join_popup_button_label");
  EXPECT_TRUE(OverTheScreens(box.Get()));
  EXPECT_NE(root->GetInputState().blocked, 0) << "the click that chose skip goes no further";

  box->Cancel();
  // Cancel forgets the skip and leaves the selection open, so the floor is still to be drafted.
  EXPECT_EQ(draft->GetPendingSkip(), nullptr);
  EXPECT_FALSE(s.IsClosing());
  EXPECT_TRUE(DskEndlessDraftController::IsDraftFloor(hero.Get()));

  // A box destroyed unanswered answers nothing: the skip still waits.
  skip.Click();
  box = SkipBox();
  ASSERT_NE(box.Get(), nullptr);
  box->DetachFromParents();
  // Drops the test's own reference after the box has left its parents. Going away is not an
  // answer, so the pending skip and its ticket must both remain.
  box.Reset();
  EXPECT_EQ(draft->GetPendingSkip(), skip.GetModifier());
  EXPECT_NE(draft->GetSkipTicket(), 0u);
  EXPECT_TRUE(DskEndlessDraftController::IsDraftFloor(hero.Get()));
}

TEST_F(EndlessDraftScreensTest, TeammatesPicksShowOnTheOpenSelectionOnly) {
  Screen& s = OpenDraftSelection();
  const DskNoticeTicket ticket = draft->GetSelectionTicket();
  StrongRef<DskCharacterInstanceMultiRemote> mara(new DskCharacterInstanceMultiRemote("mara"));
  mara->SetUsername("Mara");
  std::vector<std::vector<std::string>> none(s.GetCards().size()), onSkip = none;
  onSkip.back() = {"Mara"};
  DskEndlessModifierInstance* skip = Skip(6);
  const struct {
    DskNoticeTicket ticket;
    DskEndlessModifierInstance* pick;
    const std::vector<std::vector<std::string>>& shown;
  } steps[] = {{ticket, skip, onSkip}, {ticket + 1, nullptr, onSkip}, {ticket, nullptr, none}, {ticket, skip, onSkip}};
  for (const auto& step : steps) {
    GetDskRulesNotices().EndlessRemoteChoice({step.ticket, mara.Get(), step.pick});
    EXPECT_EQ(Choosers(), step.shown);
  }
  // A closing screen keeps what it shows.
  s.Close(nullptr);
  // The ticket is the right one and would clear the icon on an open screen, so the icon that stays
  // shows that a closing one no longer listens.
  GetDskRulesNotices().EndlessRemoteChoice({ticket, mara.Get(), nullptr});
  EXPECT_EQ(Choosers(), onSkip);
}

TEST_F(EndlessDraftScreensTest, AnAnswerForAGoneDraftIsDropped) {
  Screen& s = OpenDraftSelection();
  // Destroys the controller while its selection is still on the screen. The click then finds no
  // draft to answer, so the hero gets no modifier and the screen is not closed.
  draft.Reset();
  s.GetCards().front()->Click();
  EXPECT_EQ(hero->FindEndlessModifierForCurrentFloor(), nullptr);
  EXPECT_FALSE(s.IsClosing());
  EXPECT_EQ(host->chosen.size(), 1u) << "the screen's observers still hear it";
}

TEST_F(EndlessDraftScreensTest, TheShowcaseStartsOverTheScreensAndGoesWhenClosed) {
  DskEndlessShowcaseNotice notice;
  notice.entries = {{Drafted(0, 6), false}, {Drafted(1, 6), true}};
  GetDskRulesNotices().EndlessShowcase(notice);
  // Held so that the showcase can still be looked at after it was closed.
  StrongRef<Showcase> shown(DskEndlessDraftScreens::Showcase());
  ASSERT_NE(shown.Get(), nullptr);
  EXPECT_EQ(shown->GetName(), "Endless Modifier Showcase");
  EXPECT_TRUE(OverTheScreens(shown.Get()));
  EXPECT_EQ(shown->speed, Showcase::kSpinSpeed) << "started";
  ASSERT_FALSE(shown->GetEntries().empty());
  EXPECT_TRUE(shown->GetEntries()[0].chosen);
  // The chosen entry came second in the notice and is moved to the front when the strip starts.
  EXPECT_EQ(shown->GetEntries()[0].card->GetModifier(), notice.entries[1].modifier);
  DskEndlessDraftController::CloseShowcase();
  EXPECT_FALSE(OverTheScreens(shown.Get()));
  // The last reference goes here, and the lookup below must give null: the screens do not keep a
  // closed showcase alive.
  shown.Reset();
  EXPECT_EQ(DskEndlessDraftScreens::Showcase(), nullptr);
  // Closing again with no showcase up must do nothing.
  DskEndlessDraftController::CloseShowcase();
}

}  // namespace
