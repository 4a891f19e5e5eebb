// "Save All" and "Reload All" of the torment and endless managers: the classes with their modifiers
// come back as they were, and saving them again gives the same files.
#include <gtest/gtest.h>

#include "engine/render/sprite_info.h"
#include "game/rules/content/artifact_manager.h"
#include "engine/render/sprite_info_array.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/run/torment_modifier.h"
#include "tests/game/rules/content/content_fixture.h"

namespace {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// A modifier with one setting of its own, so that its record shows in the file.
class SavedModifier : public DskTormentModifier {
  // The class is registered as "TormentSavingTestModifier", a name of its own for this test. The
  // VYR_BUILDABLE_FROM_STREAMS line after the registration is needed as well: a class without it
  // is left out when a torment is loaded.
  VYR_DECLARE_CLASS(SavedModifier)
 public:
  using DskTormentModifier::DskTormentModifier;
  // One method serves for both saving and loading, so the order of fields cannot drift apart. If
  // the version is refused, && stops there and `strength` keeps its value.
  bool Serialize(Vyr::ObjectSerializator* s) override {
    uint8_t version = 0;
    return DskRecord::SerializeVersion(s, 1, version) && DskRecord::SerializeI32(s, strength);
  }
  // Starts at 0, which none of the saved modifiers uses, so a value lost on the way would show.
  int32_t strength = 0;
};
VYR_IMPLEMENT_CLASS(SavedModifier, "TormentSavingTestModifier", &Vyr::NamedFactoryOf<SavedModifier>,
                    &Vyr::DefaultFactoryOf<SavedModifier>, nullptr, nullptr,
                    VYR_BASE(SavedModifier, DskTormentModifier))
VYR_BUILDABLE_FROM_STREAMS(SavedModifier)

void Invoke(Vyr::Object* object, const std::string& name) {
  // Runs the first function property with this name, the same entry the "Save All" and "Reload
  // All" commands use. An unknown name fails the test through ADD_FAILURE instead of passing
  // unnoticed.
  for (Vyr::FunctionPropertyBase* property : object->GetClass()->FunctionProperties())
    if (property->GetName() == name) return property->Invoke(object);
  ADD_FAILURE() << "no function " << name;
}

Names FunctionNames(Vyr::Object* object) {
  Names names;
  for (Vyr::FunctionPropertyBase* property : object->GetClass()->FunctionProperties())
    names.push_back(property->GetName());
  return names;
}

// The artifact manager stays alive through both saving and loading, so that a torment read from a
// file can be joined to the existing ring again.
class TormentSavingTest : public ContentTest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    artifacts = new DskArtifactManager("Artifacts");
    ring = new DskArtifactClass("ring");
    artifacts->InsertObject(ring, 0, 1);
  }
  StrongRef<DskArtifactManager> artifacts;
  DskArtifactClass* ring = nullptr;
};

TEST_F(TormentSavingTest, AClassWithModifiersComesBackWholeAndSavesTheSameBytes) {
  StrongRef<DskTormentManager> first(new DskTormentManager("Torments"));
  EXPECT_EQ(FunctionNames(first.Get()), (Names{"Reload All", "Save All"}));
  auto* blades = new DskTormentClass("blades");
  blades->utfPrefix = "torment_blades";
  blades->hasParam = true;
  blades->paramDefault = 3;
  blades->InsertObject(ring, DskTormentClass::ARTIFACTS, 1);
  // The strengths 3, 5, 1 are in no sorted order, so a reload that ordered the modifiers by
  // strength would be caught by the list expected below.
  for (auto [name, strength] : {std::pair{"sharp", 3}, std::pair{"keen", 5}, std::pair{"dull", 1}}) {
    auto* modifier = new SavedModifier(name);
    modifier->strength = strength;
    blades->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);
  }
  first->InsertObject(blades, DskTormentManager::REGULAR, 1);
  first->InsertObject(new DskTormentClass("omen"), DskTormentManager::SPECIAL, 1);
  Invoke(first.Get(), "Save All");
  const auto files = FilesBelow("dsk");
  // Two torment classes were added, one regular and one special, and each gets a file of its own.
  EXPECT_EQ(files.size(), 2u);

  StrongRef<DskTormentManager> second(new DskTormentManager("Torments"));
  Invoke(second.Get(), "Reload All");
  ASSERT_EQ(second->Regular().Size(), 1u);
  ASSERT_EQ(second->Special().Size(), 1u);
  DskTormentClass* read = second->FindTormentClass("blades", true);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->paramDefault, 3);
  // The comparison is by address: the loaded torment must refer to the ring already in the
  // artifact manager, not to a new artifact of the same name.
  EXPECT_EQ(std::vector<DskArtifactClass*>(read->Artifacts().Members().begin(), read->Artifacts().Members().end()),
            (std::vector<DskArtifactClass*>{ring}));
  Names modifiers;
  for (DskTormentModifier* modifier : read->Modifiers().Members()) {
    auto* saved = Vyr::Cast<SavedModifier>(modifier);
    ASSERT_NE(saved, nullptr);
    modifiers.push_back(saved->GetName() + "=" + std::to_string(saved->strength));
  }
  EXPECT_EQ(modifiers, (Names{"sharp=3", "keen=5", "dull=1"}));
  EXPECT_EQ(second->GetSpriteTable()->GetCount(), 2u) << "the icon table is rebuilt after the reload";

  // The first manager is let go before the second one saves. Equal files then show that the
  // reloaded classes alone carry everything that was written.
  first.Reset();
  Invoke(second.Get(), "Save All");
  EXPECT_EQ(FilesBelow("dsk"), files);
}

TEST_F(TormentSavingTest, EndlessClassesFindTheirTormentsByNameAfterAReload) {
  StrongRef<DskTormentManager> torments(new DskTormentManager("Torments"));
  auto* blades = new DskTormentClass("blades");
  torments->InsertObject(blades, DskTormentManager::SPECIAL, 1);
  StrongRef<DskEndlessManager> first(new DskEndlessManager("Endless"));
  EXPECT_EQ(FunctionNames(first.Get()), (Names{"Reload All", "Save All"}));
  auto* storm = new DskEndlessModifierClass("storm");
  // The last argument is 0 here, while the other insertions in this test pass 1. The torment class
  // already belongs to `torments`, and that manager stays alive until the end so the reload can
  // find "blades" in it.
  storm->InsertObject(blades, 0, 0);
  storm->isExclusive = true;
  // paramMax is the last of the five values, so the 5 checked after the reload shows that the
  // anchor was read through to its end.
  storm->anchors[1] = {20, 2, 3, 4, 5};
  first->InsertObject(storm, 0, 1);
  first->InsertObject(new DskEndlessModifierClass("calm"), 0, 1);
  Invoke(first.Get(), "Save All");
  const auto files = FilesBelow("dsk/endless");
  EXPECT_EQ(files.size(), 2u);

  StrongRef<DskEndlessManager> second(new DskEndlessManager("Endless"));
  Invoke(second.Get(), "Reload All");
  DskEndlessModifierClass* read = second->FindByName("storm");
  ASSERT_NE(read, nullptr);
  // The torment must be the same object as before the save, found again by its name. "calm" was
  // saved without one and has to come back with null, not with some other torment.
  EXPECT_EQ(read->GetTormentClass(), blades);
  EXPECT_TRUE(read->isExclusive);
  EXPECT_EQ(read->anchors[1].paramMax, 5);
  ASSERT_NE(second->FindByName("calm"), nullptr);
  EXPECT_EQ(second->FindByName("calm")->GetTormentClass(), nullptr);
  // As in the test above, only the reloaded manager is left when the files are written again.
  first.Reset();
  Invoke(second.Get(), "Save All");
  EXPECT_EQ(FilesBelow("dsk/endless"), files);
}

}  // namespace
