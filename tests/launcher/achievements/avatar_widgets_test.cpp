// The avatar button, the avatar item and the avatar list: the button's fade, tooltip and click, the
// reference it does not drop, the item's looks by state and its click, and the list built from this
// game's avatars, the other games' shared avatars and the configured placeholders.
#include "launcher/achievements/avatar_button.h"
#include "launcher/achievements/avatar_list.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/achievements/avatar_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "tests/launcher/achievements/windows_fixture.h"

namespace AchievWindowsTest {
namespace {

using Vyr::Point3D;
using Vyr::StrongRef;

// A parent that writes down the widget events its children send.
class Holder : public Vyr::GUIWidget {
 public:
  // The holder spans 1280 by 720, so the places the tests use, such as 600, 300 and 100, 100, lie
  // within it.
  Holder() : GUIWidget("holder") { SetSize({1280, 720}); }
  // The kind is compared by address before the cast, because param and sender can be read only
  // from a Vyr::Event. An activation is written down and answered with 0; other events get 1 and
  // leave no trace.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &Vyr::GUIEventActivated) {
      auto* e = static_cast<Vyr::Event*>(event);
      activations.push_back({e->param, e->sender});
      return 0;
    }
    return 1;
  }
  // The sender is a bare pointer kept for comparing identity; the record does not keep the widget
  // alive.
  struct Activation {
    int32_t id;
    Vyr::Object* sender;
  };
  // Nothing clears this list, so a test that needs a fresh count makes a new Holder.
  std::vector<Activation> activations;
};

// Gives each test a parent that collects events, plus helpers that put a button or an item into it
// and run single frames. A test calls MakeManagers itself when it needs the managers, after any
// configuration or shared data has been written.
class AvatarWidgetsTest : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    holder = new Holder();
  }
  void TearDown() override {
    // The holder lets go of its widgets before the base fixture takes down what it set up for
    // them.
    holder.Reset();
    WindowsFixture::TearDown();
  }
  // The position is the button's centre, unlike that of Item below. The returned pointer is not
  // counted, so it serves only while the holder keeps the widget. Event id 2 is what the holder
  // should later receive.
  OrvAvatarButton* Button(Point3D<float> centre) {
    auto* button = new OrvAvatarButton("btnAvatar");
    button->SetPosition(centre);
    button->SetEventId(2);
    holder->InsertObject(button, Vyr::GUIWidget::WIDGETS);
    return button;
  }
  // State and the unlocked flag are set separately and nothing here ties them together: callers
  // pass true with state 2 and false with the others.
  AvatarWidget* Item(int32_t state, bool unlocked) {
    auto* item = new AvatarWidget("widget");
    item->SetPosition({100, 100, 0});
    item->SetEventId(9);
    item->state = state;
    item->unlocked = unlocked;
    holder->InsertObject(item, Vyr::GUIWidget::WIDGETS);
    return item;
  }
  void Frame(Vyr::GUIWidget* widget, float dt = 0.1f) {
    // The reference keeps the widget alive through its own update, whatever the update's events
    // make its parent do.
    Vyr::StrongRef<Vyr::GUIWidget> hold(widget);
    widget->UpdateWidget(dt, {});
    EndFrame(dt);
  }
  // The draws of one texture since the last look at the device: colour and technique of each quad.
  std::vector<std::pair<uint32_t, std::string>> DrawsOf(Vyr::Texture* texture) {
    // Quads still waiting in the batch are not in the device's log yet, so they are pushed out
    // before it is read.
    DX8::FlushBatch(false);
    std::vector<std::pair<uint32_t, std::string>> out;
    // A draw can batch several quads, so its vertices are walked in fours and the first one's
    // colour stands for the quad: 8 vertices give two entries. Draws without a recorded state are
    // passed over.
    for (const d3d9::RecordedCall* draw : device->Draws())
      if (draw->state && draw->state->textures[0] == texture->GetDeviceTexture())
        for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4)
          out.emplace_back(draw->vertices[i].color, draw->state->technique);
    return out;
  }
  // Tests compare the returned pointer with a widget's texture, so a match means both came from
  // the manager under that name.
  static Vyr::Texture* Picture(const char* name) {
    return Vyr::TextureManager::Get()->GetTexture(name, false);
  }

  StrongRef<Holder> holder;
};

// The fade moves with time and stops at 0 and 1. Clicks and tooltips are tried for a full second
// in both silent cases, disabled and not following, so that a lack of hover time cannot explain
// the silence.
TEST_F(AvatarWidgetsTest, TheButtonFadesWithEnabledAndIgnoresTheCursorWhileDisabled) {
  MakeManagers();
  OrvAvatarButton* button = Button({600, 300, 0});
  EXPECT_EQ(button->GetAvatarId(), 1) << "the current avatar from the start";
  button->enabled = true;
  Frame(button, 0.5f);
  EXPECT_FLOAT_EQ(button->GetShowFade(), 1);
  button->enabled = false;
  Frame(button, 0.1f);
  // A tenth of a second takes off 0.3, which is a rate of 3 a second: 1 - 3 * 0.1 = 0.7.
  EXPECT_NEAR(button->GetShowFade(), 0.7f, 1e-5f);
  MoveCursor(600, 300);
  Press(1);
  // Ten frames of 0.1 make one second, twice the half second a tooltip waits for, and enough for
  // the fade to reach 0 from 0.7.
  for (int i = 0; i < 10; ++i) Frame(button, 0.1f);
  Release(1);
  EXPECT_FLOAT_EQ(button->GetShowFade(), 0);
  EXPECT_TRUE(holder->activations.empty());
  EXPECT_FALSE(button->IsHovered());
  EXPECT_EQ(tooltips->GetTooltip(), nullptr);

  // A button that does not follow the selected avatar shows no tooltip and reports no click either.
  button->enabled = true;
  button->trackSelected = false;
  Press(1);
  for (int i = 0; i < 10; ++i) Frame(button, 0.1f);
  Release(1);
  EXPECT_TRUE(holder->activations.empty());
  // The hover time stays at zero although the cursor has rested on the button's centre all the
  // while.
  EXPECT_FLOAT_EQ(button->GetHoverTime(), 0);
}

// Two buttons differ only in their x, so that one has room for the tooltip at its left and the
// other does not. Anchors count from the centre: 64 is half the button and 40 the gap, giving 496
// for the first and 404 for the second.
TEST_F(AvatarWidgetsTest, TheButtonTellsAboutItsAvatarAfterHalfASecondBesideItself) {
  MakeManagers();
  struct Case {
    float centreX;
    int anchorX;
    uint8_t placement;
  };
  // Left of the button, unless that would put its left edge under 5 pixels.
  for (Case c : {Case{600, 600 - 64 - 40, Vyr::TooltipSystem::LEFT}, Case{300, 300 + 64 + 40, 0}}) {
    SCOPED_TRACE(c.centreX);
    // Both the holder and the tooltip system are replaced, so the second case starts without the
    // first one's button or its request.
    holder = new Holder();
    delete tooltips;
    tooltips = new Vyr::TooltipSystem();
    OrvAvatarButton* button = Button({c.centreX, 300, 0});
    button->enabled = true;
    MoveCursor(static_cast<int>(c.centreX) + 10, 310);
    // Four frames make 0.4 seconds, just short of the delay; the fifth below brings the total to
    // half a second.
    for (int i = 0; i < 4; ++i) Frame(button, 0.1f);
    EXPECT_EQ(tooltips->requested, false) << "not before half a second";
    EXPECT_TRUE(button->IsShineRunning()) << "entering starts the shine";
    Frame(button, 0.1f);
    // This update adds no time and is not followed by EndFrame, so the request is read within the
    // frame that made it. The frame is ended after the checks.
    button->UpdateWidget(0.0f, {});
    ASSERT_TRUE(tooltips->requested);
    EXPECT_EQ(tooltips->anchorX, c.anchorX);
    // The anchor stands 20 above the button's top edge: 300 - 64 - 20 = 216 in both cases.
    EXPECT_EQ(tooltips->anchorY, 300 - 64 - 20);
    EXPECT_EQ(tooltips->placement, c.placement);
    Vyr::ToolTip* tip = tooltips->GetTooltip();
    ASSERT_NE(tip, nullptr);
    // The size is asserted, not just expected, because the lines below index the entries and cast
    // them to text. Entry 3 is counted but its words are not compared.
    ASSERT_EQ(tip->entries.size(), 5u) << "name, quote, origin, a line, the click hint";
    EXPECT_EQ(static_cast<Vyr::ToolTipText*>(tip->entries[0])->text, "One");
    EXPECT_EQ(static_cast<Vyr::ToolTipText*>(tip->entries[1])->text, "\"Quote one\"");
    EXPECT_EQ(static_cast<Vyr::ToolTipText*>(tip->entries[2])->text, "From Duskvane");
    EXPECT_EQ(static_cast<Vyr::ToolTipText*>(tip->entries[4])->text, "Click");
    EndFrame();
  }
}

TEST_F(AvatarWidgetsTest, AClickReportsTheButtonAndItsOwnEventSlotDropsNoReference) {
  MakeManagers();
  OrvAvatarButton* button = Button({600, 300, 0});
  button->enabled = true;
  MoveCursor(610, 290);
  // One frame with the cursor already over the button comes before the press, so hovering is
  // settled when the click arrives.
  Frame(button);
  Press(1);
  Frame(button);
  Release(1);
  ASSERT_EQ(holder->activations.size(), 1u);
  EXPECT_EQ(holder->activations[0].id, 2);
  EXPECT_EQ(holder->activations[0].sender, button);

  // Events reaching the button itself, whatever their id, are consumed and change no reference.
  const int32_t references = button->GetRefCount();
  // Id 2 is the button's own event id; 0 and 1 stand for foreign ones. All must be answered with
  // 0.
  for (int32_t id : {0, 1, 2}) {
    Vyr::Event event(&Vyr::GUIEventActivated, id, button);
    EXPECT_EQ(button->ProcessEvent(&event), 0);
  }
  EXPECT_EQ(button->GetRefCount(), references);
}

TEST_F(AvatarWidgetsTest, TheButtonFollowsTheCurrentAvatarOrKeepsItsOwn) {
  MakeManagers();
  OrvAvatarButton* button = Button({600, 300, 0});
  // The picture is right before any update has run, so it was set when the button was made.
  EXPECT_EQ(button->GetTexture(), Picture("textures\\avatar_01.tex"));
  avatars->SetCurrentAvatar(2);
  // The button picks up a new current avatar in its update, hence the frame between the change and
  // the checks.
  Frame(button);
  EXPECT_EQ(button->GetAvatarId(), 2);
  EXPECT_EQ(button->GetTexture(), Picture("textures\\avatar_02.tex"));
  button->trackSelected = false;
  // 77 is no avatar of this game. The id is kept as given and just the picture falls back, so
  // GetAvatarId still answers 77.
  button->SetAvatar(77);
  // Making avatar 1 current gives the following frame something to pull in, which a button that
  // does not track must ignore.
  avatars->SetCurrentAvatar(1);
  Frame(button);
  EXPECT_EQ(button->GetAvatarId(), 77);
  EXPECT_EQ(button->GetTexture(), Picture("textures\\avatar_00.tex")) << "an unknown avatar shows the stand-in";
  EXPECT_EQ(button->GetSprite(), 0);
}

TEST_F(AvatarWidgetsTest, TheButtonsRecordHoldsItsEnabledFlagAfterAVersionByte) {
  StrongRef<OrvAvatarButton> button(new OrvAvatarButton("b"));
  button->enabled = true;
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  ASSERT_TRUE(writer.SaveHierarchy(button.Get()));
  std::vector<uint8_t> bytes = file->Bytes();
  // The record's last bytes before the end marker: version 1, then the flag.
  const auto tail = std::vector<uint8_t>(bytes.end() - 6, bytes.end() - 4);
  EXPECT_EQ(tail, (std::vector<uint8_t>{1, 1}));
  // Loads the bytes into a new button and file each time, so no result leaks between the two
  // reads. The pair holds whether the load returned an object and the flag the copy ended with.
  auto read = [&](const std::vector<uint8_t>& source) {
    StrongRef<Vyr::VectorFile> in(new Vyr::VectorFile);
    in->Bytes() = source;
    Vyr::BasicSerializator reader(in.Get());
    StrongRef<OrvAvatarButton> copy(new OrvAvatarButton("b"));
    const bool ok = reader.LoadHierarchy(copy.Get(), false, true) != nullptr;
    return std::make_pair(ok, copy->enabled);
  };
  EXPECT_EQ(read(bytes), std::make_pair(true, true));
  std::vector<uint8_t> later = bytes;
  // Six from the end is the first of the two tail bytes, the version; the flag after it stays as
  // it was.
  later[later.size() - 6] = 2;
  EXPECT_FALSE(read(later).first) << "another version fails the load";
}

TEST_F(AvatarWidgetsTest, OnlyAnUnlockedItemReportsAClick) {
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked ? "unlocked" : "locked");
    holder = new Holder();
    // State 2 goes with unlocked and 1 with locked, so both passes show an item that could exist.
    AvatarWidget* item = Item(unlocked ? 2 : 1, unlocked);
    MoveCursor(98, 98);  // inside the 4-pixel margin round the item
    Press(1);
    Frame(item);
    Release(1);
    EXPECT_EQ(holder->activations.size(), unlocked ? 1u : 0u);
    if (unlocked) {
      // 9 is the event id given in Item, not the avatar's id.
      EXPECT_EQ(holder->activations[0].id, 9);
      EXPECT_EQ(holder->activations[0].sender, item);
    }
  }
}

// Each row sets an item's state and lists what it must draw: one quad of a picture with its
// colour, then the atlas sprites in drawing order. Colours are alpha, red, green, blue: 0xB2FFFFFF
// is white at about 70 percent, 0xFF323232 a dark opaque tint.
TEST_F(AvatarWidgetsTest, ItemsDrawTheirStateLocksSelectionAndGreyFrame) {
  Vyr::Texture* image = Picture("textures\\avatar_03.tex");
  Vyr::Texture* stand = Picture("textures\\avatar_00.tex");
  struct Case {
    const char* name;
    int32_t state;
    bool researched, selected;
    Vyr::Texture* picture;
    uint32_t pictureColour;
    std::vector<std::pair<uint32_t, uint32_t>> sprites;  // atlas id, colour
  };
  const Case cases[] = {
      {"unknown", 0, false, false, stand, 0xB2FFFFFFu, {{110, 0xFFFFFFFFu}, {114, 0xFFFFFFFFu}}},
      {"locked", 1, false, false, stand, 0xFFFFFFFFu, {{110, 0xFFFFFFFFu}}},
      {"next to unlock", 1, true, false, image, 0xFF323232u,
       {{110, 0xFFFFFFFFu}, {111, 0x50FF8040u}, {168, 0xFFFFE27Eu}}},
      {"unlocked", 2, false, false, image, 0xFFFFFFFFu, {{110, 0xFFFFFFFFu}}},
      {"chosen", 2, false, true, image, 0xFFFFFFFFu, {{110, 0xFFFFFFFFu}, {111, 0x5000FF00u}, {171, 0xFF38FF02u}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AvatarWidget* item = Item(c.state, c.state == 2);
    item->researched = c.researched;
    item->selected = c.selected;
    item->SetAvatar(3, image, 0);
    // Earlier rows' items stay in the holder, but just this one is rendered, and clearing the log
    // removes what was drawn before.
    device->ClearLog();
    item->RenderWidget(0, {}, 0);
    const auto pictures = DrawsOf(c.picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].first, c.pictureColour);
    std::vector<std::pair<uint32_t, uint32_t>> drawn;
    for (const DrawnSprite& s : DrawnSprites()) {
      drawn.emplace_back(s.id, s.colour);
      // The plain frame of unknown and locked avatars is drawn grey through the renderer.
      if (s.id == 110) { EXPECT_EQ(s.technique, c.state == 2 || c.researched ? "" : "Saturation"); }
    }
    // Comparing whole vectors checks the order too, so a frame drawn over its overlay would fail.
    EXPECT_EQ(drawn, c.sprites);
  }
  // Without shaders the grey frame is tinted instead.
  d3d9::RecordingConfig().shaderVersionMajor = 1;
  // This is the locked row again: state 1 and not researched, whose frame was grey through the
  // technique above.
  AvatarWidget* item = Item(1, false);
  item->RenderWidget(0, {}, 0);
  const std::vector<DrawnSprite> frame = WithId(DrawnSprites(), 110);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].colour, 0xFFC8C8C8u);
  EXPECT_EQ(frame[0].technique, "");
  d3d9::RecordingConfig().shaderVersionMajor = 3;
}

TEST_F(AvatarWidgetsTest, TheListHoldsThisGamesAvatarsThenOtherGamesAndPlaceholders) {
  // Game 1 has shared data with two avatars, game 3 none (three unknown placeholders), game 4 a
  // count beyond any game's avatars.
  WriteSharedGame("emw",
                  "<meta><achievements/><avatars><a id=\"101\" state=\"2\" type=\"1\" tex=\"textures\\avatar_04.tex\" "
                  "sprite=\"0\"/><a id=\"102\" state=\"1\" type=\"0\" tex=\"missing.tex\" sprite=\"3\"/></avatars></meta>");
  WriteConfig("<pedestal id=\"1\"><game id=\"2\"><name>Duskvane</name><status>released</status>"
              "<codename>dsk</codename><color>#FFFFFF</color></game></pedestal>",
              "<count game_id=\"1\">2</count><count game_id=\"3\">3</count><count game_id=\"4\">100000</count>");
  MakeConfig();
  MakeManagers();
  StrongRef<OrvAvatarList> list(new OrvAvatarList("list"));
  list->SetSize({600, 500});
  StrongRef<Vyr::GUIScrollbar> bar(new Vyr::GUIScrollbar("bar"));
  list->Build(bar.Get());
  const std::vector<AvatarWidget*>& items = list->Items();
  // Two shared avatars of game 1, this game's four, three placeholders for game 3, and for game 4
  // the cap in place of 100000.
  ASSERT_EQ(items.size(), 2u + 4u + 3u + OrvAvatarList::kMaxAvatarsPerGame);
  // Game 1 first, from its shared data; a missing texture falls back to the stand-in.
  EXPECT_EQ(items[0]->avatarId, 101);
  EXPECT_EQ(items[0]->gameId, 1);
  // State 2 in the shared data makes an avatar unlocked and type 1 makes it special.
  EXPECT_TRUE(items[0]->unlocked);
  EXPECT_TRUE(items[0]->special);
  EXPECT_EQ(items[0]->GetImage(), Picture("textures\\avatar_04.tex"));
  EXPECT_EQ(items[1]->GetImage(), Picture("textures\\avatar_00.tex"));
  EXPECT_EQ(items[1]->GetTooltipText(), "avatar_ttip_unknown");
  // Then this game's, in id order: 1 current, 3 the next to unlock.
  for (int i = 0; i < 4; ++i) {
    // This game's block starts at index 2, after game 1's two items, so avatar i + 1 sits at 2 +
    // i.
    AvatarWidget* item = items[static_cast<size_t>(2 + i)];
    EXPECT_EQ(item->avatarId, i + 1);
    EXPECT_EQ(item->gameId, 2);
    EXPECT_EQ(item->GetEventId(), 9);
    EXPECT_TRUE(item->showBadge);
  }
  // Avatar 1 is the current one; an avatar already owned has no hint on how to get it, so its text
  // is empty.
  EXPECT_TRUE(items[2]->selected);
  EXPECT_TRUE(items[2]->GetTooltipText().empty());
  EXPECT_TRUE(items[4]->researched);
  EXPECT_EQ(items[4]->GetTooltipText(), "avatar_ttip_researched");
  EXPECT_EQ(items[5]->GetTooltipText(), "avatar_ttip_unknown");
  EXPECT_TRUE(items[5]->special);
  // Game 3's placeholders.
  for (int i = 0; i < 3; ++i) {
    // Index 6 is past the first two blocks, 2 + 4. Placeholders have no avatar behind them and
    // carry the id -1.
    AvatarWidget* placeholder = items[static_cast<size_t>(6 + i)];
    EXPECT_EQ(placeholder->avatarId, -1);
    EXPECT_EQ(placeholder->state, 0);
    EXPECT_EQ(placeholder->gameId, 3);
    EXPECT_FALSE(placeholder->unlocked);
  }
  // A step is the item's height of 128 plus a gap of 30, the 158 checked below.
  EXPECT_EQ(list->GetItemStep(), 128 + 30);
  // Items run down the column a step apart.
  EXPECT_FLOAT_EQ(items[1]->GetPosition().y - items[0]->GetPosition().y, 158);
  EXPECT_FLOAT_EQ(items[0]->GetPosition().x, 50);
}

TEST_F(AvatarWidgetsTest, AnotherGamesSharedAvatarsAreTakenUpToAGamesAvatarCount) {
  std::string entries;
  // Ids 1000 to 1299 make 300 entries, as many as the configuration's count for this game.
  for (int id = 1000; id < 1300; ++id)
    entries += "<a id=\"" + std::to_string(id) + "\" state=\"1\" type=\"0\" tex=\"t.tex\" sprite=\"0\"/>";
  WriteSharedGame("emw", "<meta><achievements/><avatars>" + entries + "</avatars></meta>");
  WriteConfig("<pedestal id=\"1\"><game id=\"2\"><name>Duskvane</name><status>released</status>"
              "<codename>dsk</codename><color>#FFFFFF</color></game></pedestal>",
              "<count game_id=\"1\">300</count>");
  MakeConfig();
  MakeManagers();
  StrongRef<OrvAvatarList> list(new OrvAvatarList("list"));
  list->Build(nullptr);
  // The rest of the 300 are dropped and not turned into placeholders; the 4 are this game's own
  // avatars.
  EXPECT_EQ(list->Items().size(), OrvAvatarList::kMaxAvatarsPerGame + 4);
}

// The placeholders of a game that is not installed: this build has no text for its name, so they
// name it as the configuration does.
TEST_F(AvatarWidgetsTest, AnUninstalledGamesPlaceholdersNameItAsTheConfigurationDoes) {
  WriteConfig("<pedestal id=\"1\"><game id=\"2\"><name>Duskvane</name><status>released</status>"
              "<codename>dsk</codename><color>#FFFFFF</color></game></pedestal>"
              "<pedestal id=\"2\"><game id=\"3\"><name>Ash\\fall</name><status>released</status>"
              "<codename>ash</codename><color>#FFFFFF</color></game></pedestal>",
              "<count game_id=\"3\">2</count>");
  MakeConfig();
  MakeManagers();
  // The text takes the game's name as its first parameter, written as a backslash and 1.
  AddStrings("avatar_origin = \"From \\1\"\n");
  // The test means something only while the name has no text in the table, since the fallback
  // would otherwise not be reached.
  ASSERT_FALSE(root->GetStringTable().HasString("product_ash"));
  StrongRef<OrvAvatarList> list(new OrvAvatarList("list"));
  list->Build(nullptr);
  int placeholders = 0;
  for (AvatarWidget* item : list->Items())
    if (item->gameId == 3) {
      ++placeholders;
      // The configured name holds one backslash and the finished text two: it is doubled on the
      // way, since a single one introduces a parameter in these texts.
      EXPECT_EQ(OrvAvatarTexts::Origin(item->gameId), "From Ash\\\\fall");
    }
  // The counter makes sure the loop met both placeholders, as its check would pass unnoticed on a
  // list without them.
  EXPECT_EQ(placeholders, 2);
}

TEST_F(AvatarWidgetsTest, WithoutOtherGamesCountsTheListShowsThisGamesAvatarsOnly) {
  MakeManagers();
  StrongRef<OrvAvatarList> list(new OrvAvatarList("list"));
  list->Build(nullptr);
  ASSERT_EQ(list->Items().size(), 4u);
  for (AvatarWidget* item : list->Items()) EXPECT_EQ(item->gameId, 2);
  // Items start at 15, 173, 331 and 489. In a column of 400 the third still shows its top, while
  // the fourth begins below the edge.
  list->SetSize({600, 400});
  list->UpdateWidget(0, {});
  EXPECT_EQ(list->GetVisible().size(), 3u) << "the fourth item lies below the column";
}

TEST_F(AvatarWidgetsTest, SelectingMovesTheFocusAndScrollsItIntoView) {
  MakeManagers();
  StrongRef<OrvAvatarList> list(new OrvAvatarList("list"));
  list->SetSize({600, 300});
  StrongRef<Vyr::GUIScrollbar> bar(new Vyr::GUIScrollbar("bar"));
  // Without smoothing the bar stands at its new position at once, so it can be read with no frames
  // in between.
  bar->SetSmooth(false);
  list->Build(bar.Get());
  // Four steps of 158 plus 50 give a column of 682, of which the list shows 300.
  bar->SetResolution(static_cast<uint32_t>(list->GetItemStep() * 4 + 50));
  bar->SetDisplayed(300);
  list->SelectPrevious();
  EXPECT_EQ(list->GetFocused(), list->Items()[0]) << "nothing focused: the first item";
  list->SelectNext();
  list->SelectNext();
  EXPECT_EQ(list->GetFocused(), list->Items()[2]);
  // Item 2 spans 15 + 316 to 15 + 444 of the column: scrolled by its overhang below 300.
  EXPECT_EQ(bar->GetScrollPos(), 15u + 316 + 128 - 300);
  EXPECT_EQ(list->GetScrollOffset(), -static_cast<int32_t>(bar->GetScrollPos()));
  // Item 3's own overhang would be 15 + 474 + 128 - 300 = 317; the last item goes to the end of
  // the range instead, so the margin below it shows as well.
  list->SelectNext();
  EXPECT_EQ(bar->GetScrollPos(), bar->GetRange()) << "the last item scrolls to the end";
  list->SelectNext();
  EXPECT_EQ(list->GetFocused(), list->Items()[3]) << "nothing after the last";
  for (int i = 0; i < 3; ++i) list->SelectPrevious();
  // Going up, the item's top edge is lined up with the view's, so the bar stops at the margin of
  // 15 and not at 0.
  EXPECT_EQ(bar->GetScrollPos(), 15u) << "the first item's top shows";
}

}  // namespace
}  // namespace AchievWindowsTest
