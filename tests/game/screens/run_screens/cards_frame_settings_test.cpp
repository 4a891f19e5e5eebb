// The card list window's settings object: its record field by field, older and newer versions,
// its reflected properties and the change notice every setter sends to its holders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/cards_frame_settings.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/object_records.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The lowest byte goes out first, so 180 becomes B4 00 00 00. Signed values arrive converted to
// unsigned: a spacing of -4 is written as FC FF FF FF.
void PutWord(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Copies the bit pattern with memcpy, because reading a float through an integer pointer is
// undefined behaviour in C++. The value is stored bit for bit, not rounded.
void PutFloat(Bytes& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutWord(out, v);
}

// The record of a settings object as a file of that version holds it.
Bytes Record(uint8_t version, const DskCardsFrameSettings& s) {
  // Built by hand, apart from the serializer under test, so that a mistake shared by its reader
  // and writer still shows. With the values of Fill, a version 3 record takes 44 bytes: version 1,
  // size 8, title length 4, title 10, two flags 2, four numbers 16, three flags 3.
  Bytes out{version};
  PutFloat(out, s.size.x);
  PutFloat(out, s.size.y);
  PutWord(out, uint32_t(s.title.size()));
  out.insert(out.end(), s.title.begin(), s.title.end());
  out.push_back(s.translateTitle);
  out.push_back(s.cardCountInTitle);
  for (int32_t v : {s.cardWidth, s.horizontalSpacing, s.verticalSpacing, s.cardsToSelect}) PutWord(out, uint32_t(v));
  out.push_back(s.showScrollbar);
  // Later versions only append, so the fields before them keep their offsets. A version above 3
  // gets both flags here, and the caller adds what lies beyond.
  if (version >= 2) out.push_back(s.confirmPresent);
  if (version >= 3) out.push_back(s.showUpgradesOnClick);
  return out;
}

// A holder that writes down the change notices it receives and answers `answer`.
class Holder : public Vyr::GUIWidget {
 public:
  Holder(std::string name, int answer) : GUIWidget(std::move(name)), answer_(answer) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // The kind is compared by address, and the match must come before the cast: static_cast checks
    // nothing at run time, and other events may reach this widget as well.
    if (event->kind == &DskCardsFrameSettingsChangedEvent) {
      auto* record = static_cast<Vyr::Event*>(event);
      notices.push_back({record->param, record->sender});
    }
    // The answer goes back for every event, whether it was recorded or not.
    return answer_;
  }
  // The sender is kept as a bare pointer that owns nothing, so it may only be used while the test
  // still holds the settings object.
  std::vector<std::pair<int32_t, Vyr::Object*>> notices;

 private:
  int answer_;
};

class CardsFrameSettingsTest : public TextureTest::RenderFixture {
 protected:
  // The values differ from every default that the last test of this file checks, so a field the
  // reader skips shows up as a mismatch. 1200.5 has an exact float form, which lets the comparison
  // be exact.
  static void Fill(DskCardsFrameSettings& s) {
    s.size = {1200.5f, 640};
    s.title = "pick_title";
    s.translateTitle = true;
    s.cardCountInTitle = true;
    s.cardWidth = 180;
    s.horizontalSpacing = -4;
    s.verticalSpacing = 44;
    s.cardsToSelect = 2;
    s.showScrollbar = false;
    s.confirmPresent = true;
    s.showUpgradesOnClick = true;
  }
  // Names are left out on purpose, since the record test reads an object called "s" into one
  // called "r". Floats are compared exactly because they are copied, never computed.
  static void ExpectSame(const DskCardsFrameSettings& a, const DskCardsFrameSettings& b) {
    EXPECT_EQ(a.size.x, b.size.x);
    EXPECT_EQ(a.size.y, b.size.y);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.translateTitle, b.translateTitle);
    EXPECT_EQ(a.cardCountInTitle, b.cardCountInTitle);
    EXPECT_EQ(a.cardWidth, b.cardWidth);
    EXPECT_EQ(a.horizontalSpacing, b.horizontalSpacing);
    EXPECT_EQ(a.verticalSpacing, b.verticalSpacing);
    EXPECT_EQ(a.cardsToSelect, b.cardsToSelect);
    EXPECT_EQ(a.showScrollbar, b.showScrollbar);
    EXPECT_EQ(a.confirmPresent, b.confirmPresent);
    EXPECT_EQ(a.showUpgradesOnClick, b.showUpgradesOnClick);
  }
};

TEST_F(CardsFrameSettingsTest, TheRecordIsWrittenFieldByFieldAsVersionThree) {
  Vyr::StrongRef<DskCardsFrameSettings> settings(new DskCardsFrameSettings("s"));
  Fill(*settings);
  // Comparing with the hand-built bytes pins the order and width of the fields; the round trip
  // below would also pass if reader and writer were wrong in the same way.
  EXPECT_EQ(VyrTest::WriteObjectRecord(*settings), Record(3, *settings));

  Vyr::StrongRef<DskCardsFrameSettings> read(new DskCardsFrameSettings("r"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*read, VyrTest::WriteObjectRecord(*settings)));
  ExpectSame(*read, *settings);
}

TEST_F(CardsFrameSettingsTest, OlderVersionsReadAsFarAsTheyGoAndNewerOnesAreRefused) {
  Vyr::StrongRef<DskCardsFrameSettings> stored(new DskCardsFrameSettings("s"));
  Fill(*stored);
  // Both flags are true in the stored object, so a false after reading can only be the reader's
  // own default. Version 1 therefore ends with neither flag and version 2 with the first alone.
  const struct {
    uint8_t version;
    bool read;
    bool confirm, upgrades;  // what the reader ends with; the defaults when the record has none
  } cases[] = {
      {1, true, false, false},
      {2, true, true, false},
      {3, true, true, true},
      {4, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.version));
    Vyr::StrongRef<DskCardsFrameSettings> read(new DskCardsFrameSettings("r"));
    // A record of a newer version carries the newest fields and whatever that version added.
    Bytes bytes = Record(c.version, *stored);
    if (c.version > 3) bytes.push_back(7);
    EXPECT_EQ(VyrTest::ReadObjectRecord(*read, bytes), c.read);
    // What a refused record leaves in the object is not part of the contract tested here.
    if (!c.read) continue;
    EXPECT_EQ(read->cardWidth, 180);
    EXPECT_FALSE(read->showScrollbar);
    EXPECT_EQ(read->confirmPresent, c.confirm);
    EXPECT_EQ(read->showUpgradesOnClick, c.upgrades);
  }
}

TEST_F(CardsFrameSettingsTest, ACardWidthBelowOneIsRefusedWithALogLine) {
  // The grid divides its row by the card width.
  for (int32_t width : {0, -5, 1}) {
    SCOPED_TRACE(width);
    log->Clear();
    Vyr::StrongRef<DskCardsFrameSettings> stored(new DskCardsFrameSettings("s"));
    Fill(*stored);
    stored->cardWidth = width;
    Vyr::StrongRef<DskCardsFrameSettings> read(new DskCardsFrameSettings("r"));
    // The same bound decides the result and the log line: 0 and -5 fail and are logged, 1 is the
    // smallest width that loads and stays silent.
    EXPECT_EQ(VyrTest::ReadObjectRecord(*read, Record(3, *stored)), width >= 1);
    EXPECT_EQ(log->Contains("DskCardsFrameSettings::Serialize -> card width " + std::to_string(width) + " below 1"),
              width < 1);
  }
}

TEST_F(CardsFrameSettingsTest, ATruncatedRecordFails) {
  Vyr::StrongRef<DskCardsFrameSettings> stored(new DskCardsFrameSettings("s"));
  Fill(*stored);
  Bytes bytes = Record(3, *stored);
  // Each cut ends in a different place: 0 lacks even the version, 5 stops between width and
  // height, 13 has the title length but none of its ten characters, and 43 misses only the last
  // flag.
  for (size_t cut : {size_t(0), size_t(5), size_t(13), bytes.size() - 1}) {
    SCOPED_TRACE(cut);
    Vyr::StrongRef<DskCardsFrameSettings> read(new DskCardsFrameSettings("r"));
    EXPECT_FALSE(VyrTest::ReadObjectRecord(*read, Bytes(bytes.begin(), bytes.begin() + long(cut))));
  }
}

TEST_F(CardsFrameSettingsTest, ATreeRoundTripsThroughTheObjectTreeFiles) {
  Vyr::StrongRef<DskCardsFrameSettings> settings(new DskCardsFrameSettings("card_window_default_settings"));
  Fill(*settings);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::BasicSerializator writer(file.Get());
  ASSERT_TRUE(writer.SaveHierarchy(settings.Get()));
  // Saving leaves the position behind the written data, so the reader would find nothing without
  // this rewind.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::BasicSerializator reader(file.Get());
  reader.SetExpectedRootClass(DskCardsFrameSettings::StaticClass());
  Vyr::Object* root = reader.LoadHierarchy(nullptr, true, false);
  // The reference is taken before the root is released, or the release could destroy the tree
  // while it is still needed. If the root has another class, the cast gives null, the root is
  // still released and the assertion below stops the test.
  Vyr::StrongRef<DskCardsFrameSettings> read(Vyr::Cast<DskCardsFrameSettings>(root));
  if (root) root->Release();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetName(), "card_window_default_settings");
  ExpectSame(*read, *settings);
}

TEST_F(CardsFrameSettingsTest, EveryPropertySetterTellsTheHoldersUntilOneAnswersZero) {
  Vyr::StrongRef<DskCardsFrameSettings> settings(new DskCardsFrameSettings("s"));
  Vyr::StrongRef<Holder> first(new Holder("first", 0)), second(new Holder("second", 1));
  // Insertion order decides who hears first. The widget named "second" goes in before "first" and
  // so is the older holder, the one that must hear nothing.
  second->InsertObject(settings.Get(), Vyr::GUIWidget::OBJECTS, 1);
  first->InsertObject(settings.Get(), Vyr::GUIWidget::OBJECTS, 1);
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"Size", "900, 500"},          {"Title", "deck_label"},           {"Translate title", "1"},
      {"Card count in title", "1"}, {"Card width", "150"},             {"Card horizontal spacing", "12"},
      {"Card vertical spacing", "14"}, {"Card cards to select", "3"},  {"Show scrollbar", "0"},
      {"Confirm button present", "1"}, {"Show upgrades on click", "1"},
  };
  // A running total, checked after each property, names the setter that sent no notice or two; it
  // ends at 11.
  size_t expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Vyr::ValueProperty* property = settings->GetClass()->FindValueProperty(c.key);
    ASSERT_NE(property, nullptr);
    ASSERT_TRUE(property->SetText(settings.Get(), c.text));
    ++expected;
    // The newest holder hears first; its 0 ends the notice before the older holder hears it.
    EXPECT_EQ(first->notices.size(), expected);
    EXPECT_TRUE(second->notices.empty());
  }
  for (const auto& notice : first->notices) {
    EXPECT_EQ(notice.first, 1);
    EXPECT_EQ(notice.second, settings.Get());
  }
  EXPECT_EQ(settings->size.x, 900);
  EXPECT_EQ(settings->title, "deck_label");
  EXPECT_EQ(settings->cardWidth, 150);
  EXPECT_EQ(settings->cardsToSelect, 3);
  EXPECT_FALSE(settings->showScrollbar);
  EXPECT_TRUE(settings->showUpgradesOnClick);
}

TEST_F(CardsFrameSettingsTest, DefaultsMatchTheDeckViewer) {
  // The two flags checked last are also what records too old to hold them load as, so changing
  // those defaults changes how version 1 and 2 files read.
  Vyr::StrongRef<DskCardsFrameSettings> s(new DskCardsFrameSettings());
  EXPECT_EQ(s->GetName(), "unnamed");
  EXPECT_EQ(s->size.x, 1650);
  EXPECT_EQ(s->size.y, 800);
  EXPECT_EQ(s->cardWidth, 165);
  EXPECT_EQ(s->horizontalSpacing, 30);
  EXPECT_EQ(s->verticalSpacing, 30);
  EXPECT_EQ(s->cardsToSelect, 0);
  EXPECT_TRUE(s->showScrollbar);
  EXPECT_FALSE(s->translateTitle);
  EXPECT_FALSE(s->confirmPresent);
  EXPECT_FALSE(s->showUpgradesOnClick);
}

}  // namespace
