// Hierarchy files: records of the hierarchy and its parts through the object-tree writer and reader,
// the manager's name map and reload in place, and hostile counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/core/property.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/byte_builder.h"
#include "tests/support/fresh_root.h"

namespace {

using AnimTest::Load;
using AnimTest::MakeFigure;
using AnimTest::Save;
using Vyr::HierHierarchy;
using Vyr::StrongRef;

struct Bytes : VyrTest::LittleEndianBytes<Bytes> {};

template <class T>
std::vector<std::string> NamesOf(const std::vector<T*>& objects) {
  std::vector<std::string> out;
  for (T* o : objects) out.push_back(o->GetName());
  return out;
}

// Gives each test a fresh root with an in-memory package in its PACKAGES group. The round-trip
// tests need only byte vectors; the manager test stores its files in the package and asks for them
// by path.
class HierarchyFileTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new VyrTest::MemoryPackage();
    root->InsertObject(package, Vyr::Root::PACKAGES);
  }
  // The hierarchy read back from `bytes` (one reference held by the test).
  StrongRef<HierHierarchy> Reload(const std::vector<uint8_t>& bytes) {
    Vyr::Object* object = Load(bytes);
    // The StrongRef takes a reference of its own, so the one the loader handed over is released
    // next. If the root has another class the cast gives null, and the object is still released
    // through `object`.
    StrongRef<HierHierarchy> h(Vyr::Cast<HierHierarchy>(object));
    if (object) object->Release();
    return h;
  }
  VyrTest::MemoryPackage* package = nullptr;
};

TEST_F(HierarchyFileTest, GroupsKeepTheirOrderAndTheUnsavedStateIsDropped) {
  StrongRef<HierHierarchy> h(MakeFigure());
  // Drops the reference MakeFigure took for its caller; the StrongRef keeps the hierarchy alive
  // from here on.
  h->Release();
  // Inserted between states that are kept, so the reader has to come out with "default", "death",
  // "attack" and no gap where this one stood.
  h->InsertObject(new Vyr::HierState("xxxxtouchmenot"), HierHierarchy::STATES, 1);
  h->InsertObject(new Vyr::HierState("attack"), HierHierarchy::STATES, 1);
  h->note = "kept as written";
  // Deliberately unequal to the 16 directions in the group. Both numbers come back as they were,
  // so the count is stored and not taken from the group's size.
  h->direction_count = 12;
  h->reference_speed = 75.0f;
  auto* bounds = new Vyr::HierPolyGroup("Bounds");
  auto* polygon = new Vyr::HierPolygon("outline");
  polygon->points = {{-5, -30}, {5, -30}, {5, 0}, {-5, 0}};
  polygon->direction = 3;
  bounds->AddPolygon(polygon);
  // The parent is a link to another object of the tree. After loading it must lead to the new
  // hierarchy's "body", not to the one that was saved.
  bounds->SetParentBodyPart(h->BodyParts()[1]);
  h->InsertObject(bounds, HierHierarchy::POLY_GROUPS, 1);

  StrongRef<HierHierarchy> back = Reload(Save(h.Get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(NamesOf(back->BodyParts()), (std::vector<std::string>{"shadow", "body", "arm", "legs"}));
  EXPECT_EQ(NamesOf(back->States()), (std::vector<std::string>{"default", "death", "attack"}));
  ASSERT_EQ(back->Directions().size(), 16u);
  EXPECT_EQ(back->Directions()[9]->GetName(), "dir9");
  EXPECT_EQ(NamesOf(back->Directions()[9]->Elements()),
            (std::vector<std::string>{"shadow.9", "body.9", "arm.9", "legs.9"}));
  // An element is one object in its body part and its direction.
  EXPECT_EQ(back->Directions()[9]->Elements()[2], back->BodyParts()[2]->Elements()[9]);
  EXPECT_EQ(back->note, "kept as written");
  EXPECT_EQ(back->direction_count, 12);
  EXPECT_FLOAT_EQ(back->reference_speed, 75.0f);
  EXPECT_EQ(back->GetDefaultState(), back->States()[0]);
  EXPECT_EQ(back->loaded, 1);
  ASSERT_EQ(back->PolyGroups().size(), 1u);
  EXPECT_EQ(back->PolyGroups()[0]->GetParentBodyPart(), back->BodyParts()[1]);
  ASSERT_NE(back->PolyGroups()[0]->FindForDirection(3), nullptr);
  EXPECT_EQ(back->PolyGroups()[0]->FindForDirection(3)->points.size(), 4u);
  EXPECT_EQ(back->BodyParts()[2]->m_BodyType, 0);
  EXPECT_EQ(back->BodyParts()[0]->m_RenderPass, 0);
  // Still two bytes, one each for "default" and "death": inserting further states does not
  // lengthen the parts' lists.
  EXPECT_EQ(back->BodyParts()[2]->m_StateVisibility, (std::vector<uint8_t>{0, 1}));
  EXPECT_EQ(back->BodyParts()[2]->Elements()[0]->bodyPartIndex, 2);
}

// Saving advances the revision of the live object as well as the written one, which is why the
// second save of the same hierarchy gives 3. The field is one byte, so 255 is followed by 0.
TEST_F(HierarchyFileTest, EverySaveWritesTheNextRevisionAByteWide) {
  StrongRef<HierHierarchy> h(MakeFigure());
  h->Release();
  const uint8_t start = h->revision;
  EXPECT_EQ(start, 1);
  EXPECT_EQ(Reload(Save(h.Get()))->revision, 2);
  EXPECT_EQ(Reload(Save(h.Get()))->revision, 3);
  h->revision = 255;
  EXPECT_EQ(Reload(Save(h.Get()))->revision, 0);
}

TEST_F(HierarchyFileTest, AVersionOneRecordHasNoRevision) {
  StrongRef<HierHierarchy> empty(new HierHierarchy("old"));
  const std::vector<uint8_t> saved = Save(empty.Get());
  // Everything before the root record is the stream's header.
  const std::string cls = "HierHierarchy";
  // The search finds the first letter of the class name; four bytes back is its length prefix,
  // where the root record starts.
  const auto at = std::search(saved.begin(), saved.end(), cls.begin(), cls.end()) - saved.begin() - 4;
  Bytes data;
  // The leading 1 is the record's version. No revision byte is written, and the note and the count
  // of 8 are checked after the load.
  data.U8(1).Str("").Str("an old note").U32(8).F32(40.0f).U32(0);
  Bytes file;
  file.Raw(std::vector<uint8_t>(saved.begin(), saved.begin() + at))
      .Str(cls)
      .U32(1)
      .Str("old")
      .U32(static_cast<uint32_t>(data.data.size() + 4))
      .Raw(data.data)
      .U32(0);
  StrongRef<HierHierarchy> h = Reload(file.data);
  ASSERT_TRUE(h);
  // With no revision in the record the hierarchy reports 1, so its next save writes 2.
  EXPECT_EQ(h->revision, 1);
  EXPECT_EQ(h->note, "an old note");
  EXPECT_EQ(h->direction_count, 8);
  // Saved again it is a version-2 record with the next revision.
  const std::vector<uint8_t> again = Save(h.Get());
  // Steps from the record's start over the class name with its length, a four-byte field, the
  // length and three letters of "old" and the size field: 4 + 13 + 4 + 4 + 3 + 4 = 32 bytes on
  // lies the version.
  EXPECT_EQ(again[static_cast<size_t>(at) + 4 + cls.size() + 4 + 4 + 3 + 4], 2);
  EXPECT_EQ(Reload(again)->revision, 2);
}

TEST_F(HierarchyFileTest, BodyPartRecordsOfEachVersion) {
  struct Case {
    uint8_t version;
    bool loads;
    bool wobble;
  };
  // Version 1 has no wobble byte, so the part loads with wobble on although it was saved off.
  // Version 2 brings back the stored false, and version 3 is refused.
  const Case cases[] = {{1, true, true}, {2, true, false}, {3, false, false}};
  for (const Case& c : cases) {
    // A part of colour alpha 128 whose wobble is switched off, with the version patched.
    StrongRef<Vyr::HierBodyPart> part(new Vyr::HierBodyPart("arm"));
    part->m_Color = Vyr::Color(0x80FFFFFFu);
    part->m_Wobble = false;
    std::vector<uint8_t> bytes = Save(part.Get());
    const std::string cls = "HierBodyPart";
    // Counted from the first letter of the class name, without its length prefix: 12 + 4 + 4 + 3 +
    // 4 = 27 bytes on is the version byte.
    const size_t data = static_cast<size_t>(std::search(bytes.begin(), bytes.end(), cls.begin(), cls.end()) -
                                            bytes.begin()) + cls.size() + 4 + 4 + 3 + 4;
    bytes[data] = c.version;
    if (c.version == 1) bytes.erase(bytes.begin() + static_cast<long>(data) + 1 + 4 * 8 + 1);  // no wobble byte
    // The size field sits just before the data. Its low byte goes down by one to match the byte
    // removed, or the record would claim more than it holds.
    if (c.version == 1) bytes[data - 4] -= 1;
    Vyr::Object* loaded = Load(bytes);
    auto* back = Vyr::Cast<Vyr::HierBodyPart>(loaded);
    EXPECT_EQ(back != nullptr, c.loads) << int(c.version);
    if (back) {
      EXPECT_EQ(back->m_Wobble, c.wobble) << int(c.version);
      std::unique_ptr<Vyr::HierIBodyPartInstance> instance(back->CreateInstance());
      // A new instance takes its opacity from the alpha of the part's colour: 0x80 is 128, about
      // 0.502.
      EXPECT_FLOAT_EQ(instance->m_Alpha, 128.0f / 255.0f);
      EXPECT_EQ(instance->GetState(), 5);
    }
    if (loaded) loaded->Release();
  }
}

TEST_F(HierarchyFileTest, CountsBeyondTheBytesLeftFailTheRecord) {
  // A polygon that claims two billion points in a record of a few bytes.
  StrongRef<Vyr::HierPolygon> polygon(new Vyr::HierPolygon("outline"));
  polygon->points = {{1, 2}};
  std::vector<uint8_t> bytes = Save(polygon.Get());
  const std::string cls = "HierPolygon";
  // The same walk as for the body part, with the seven letters of "outline" and one step past the
  // version byte, ends at the low byte of the point count.
  const size_t count = static_cast<size_t>(std::search(bytes.begin(), bytes.end(), cls.begin(), cls.end()) -
                                           bytes.begin()) + cls.size() + 4 + 4 + 7 + 4 + 1;
  // One point was saved, so a 1 here proves the offset is right before the byte three further on
  // is overwritten.
  ASSERT_EQ(bytes[count], 1);
  // The count is little-endian, so this sets its top byte: 0x7F000001, or 2,130,706,433 points.
  bytes[count + 3] = 0x7F;
  Vyr::Object* loaded = Load(bytes);
  EXPECT_EQ(loaded, nullptr);
  if (loaded) loaded->Release();
}

TEST_F(HierarchyFileTest, TheManagerLoadsEachNameOnceAndReloadsInPlace) {
  StrongRef<HierHierarchy> source(MakeFigure("hero.hier"));
  source->Release();
  source->reference_speed = 60.0f;
  package->Put("hier\\hero.hier", Save(source.Get()));
  Vyr::HierarchyManager* manager = Vyr::HierarchyManager::Get();

  HierHierarchy* first = manager->GetHierarchy("hier\\hero.hier", true);
  ASSERT_NE(first, nullptr);
  const int count = first->GetRefCount();
  // The second request returns the same object and adds a reference for the caller, which is
  // released below.
  EXPECT_EQ(manager->GetHierarchy("hier\\hero.hier", true), first);
  EXPECT_EQ(first->GetRefCount(), count + 1);
  // The manager names the hierarchy by the path asked for, replacing the "hero.hier" stored in the
  // file.
  EXPECT_EQ(first->GetName(), "hier\\hero.hier");
  EXPECT_EQ(first->BodyParts().size(), 4u);
  first->Release();

  std::unique_ptr<Vyr::HierHierarchyInstance> instance(first->CreateInstance());
  ASSERT_TRUE(instance);
  // `source` is a separate object, so the new speed can reach `first` only through the package and
  // the reload.
  source->reference_speed = 90.0f;
  package->Put("hier\\hero.hier", Save(source.Get()));
  EXPECT_TRUE(manager->ReloadResource(first));
  EXPECT_EQ(manager->GetHierarchy("hier\\hero.hier", false), first);
  EXPECT_FLOAT_EQ(first->reference_speed, 90.0f);
  EXPECT_EQ(first->BodyParts().size(), 4u);
  EXPECT_EQ(instance->GetHierarchy(), first);
  // The instance made before the reload still updates and draws over its old parts.
  instance->Update(0.1f, 0, 0);
  instance.reset();
  first->Release();

  EXPECT_EQ(manager->GetHierarchy("hier\\missing.hier", false), nullptr);
  EXPECT_TRUE(log->Contains("Hierarchy Resource <hier\\missing.hier> not found..."));
  package->Put("hier\\state.hier", Save(StrongRef<Vyr::HierState>(new Vyr::HierState("lonely")).Get()));
  // The file exists but its root is a state, not a hierarchy. That also gives null, with a
  // different message from the missing file.
  EXPECT_EQ(manager->GetHierarchy("hier\\state.hier", false), nullptr);
  EXPECT_TRUE(log->Contains("Could not load resource <hier\\state.hier>..."));
}

TEST_F(HierarchyFileTest, PropertiesUseTheirDisplayNames) {
  Vyr::CppClass* cls = HierHierarchy::StaticClass();
  // The trailing space belongs to the property's name. Lookup is exact, so the name without it
  // finds nothing.
  EXPECT_NE(cls->FindValueProperty("Reference speed "), nullptr);
  EXPECT_EQ(cls->FindValueProperty("Reference speed"), nullptr);
  EXPECT_NE(cls->FindValueProperty("Default state"), nullptr);
  std::vector<std::string> groups;
  for (const Vyr::GroupProperty* g : cls->GroupProperties()) groups.push_back(g->GetName());
  EXPECT_EQ(groups, (std::vector<std::string>{"BodyParts", "Directions", "Constraints", "Polygon groups", "States"}));
}

}  // namespace
