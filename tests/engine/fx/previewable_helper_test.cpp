// Editor previews: the helper that runs a previewable target, and a previewable's settings as
// properties.
#include "engine/fx/previewable_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/property.h"
#include "tests/support/log_capture.h"

namespace {

using Vyr::PreviewableHelper;
using Vyr::PreviewSettings;

// A previewable content object that notes what its previews were asked to do.
class PreviewedThing : public Vyr::Object, public Vyr::CPreviewable {
  VYR_DECLARE_CLASS(PreviewedThing)
 public:
  using Object::Object;
  // Each override just appends its arguments to its own list, so a test can tell a call that was
  // not made from one made with wrong values.
  void PreviewUpdate(float elapsed, uint32_t extra) override { updates.push_back({elapsed, extra}); }
  void PreviewRender(float elapsed, uint32_t extra) override { renders.push_back({elapsed, extra}); }

  struct Call {
    float elapsed;
    uint32_t extra;
  };
  std::vector<Call> updates, renders;
};

// Both bases are registered, which is why the settings that belong to CPreviewable can be looked
// up through this class and used on its objects.
VYR_IMPLEMENT_CLASS(PreviewedThing, "TestPreviewedThing", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(PreviewedThing, Vyr::Object), VYR_BASE(PreviewedThing, Vyr::CPreviewable))

Vyr::ValueProperty* Prop(const std::string& name) {
  Vyr::ValueProperty* p = PreviewedThing::StaticClass()->FindValueProperty(name);
  EXPECT_NE(p, nullptr) << name;
  return p;
}

// Keeps the order in which the class lists its properties, so the comparisons below check the
// order as well as the names.
std::vector<std::string> Names(const Vyr::Class* cls) {
  std::vector<std::string> out;
  for (Vyr::ValueProperty* p : cls->ValueProperties()) out.push_back(p->GetName());
  return out;
}

TEST(PreviewableHelper, RunsItsTargetAsItsSwitchesSay) {
  Vyr::StrongRef<PreviewableHelper> helper(new PreviewableHelper());
  EXPECT_EQ(helper->GetName(), "unnamed");
  EXPECT_TRUE(helper->doRender);
  EXPECT_FALSE(helper->doUpdate);
  // Without a target both do nothing.
  EXPECT_EQ(helper->Update(0.5f), 1);
  EXPECT_EQ(helper->Render(0.5f), 1);

  PreviewedThing thing("thing");
  helper->target = &thing;
  // The result is 1 whether or not the switch lets the call through, so it says nothing about
  // whether the target ran; the recorded lists do. By default a render reaches the target and an
  // update does not.
  EXPECT_EQ(helper->Update(0.5f), 1);
  EXPECT_EQ(helper->Render(0.25f), 1);
  EXPECT_TRUE(thing.updates.empty());
  ASSERT_EQ(thing.renders.size(), 1u);
  EXPECT_EQ(thing.renders[0].elapsed, 0.25f);
  EXPECT_EQ(thing.renders[0].extra, 0u);

  // With the switches swapped the update arrives with its elapsed time unchanged and an extra of
  // 0, and the list of renders stays at one entry.
  helper->doUpdate = true;
  helper->doRender = false;
  helper->Update(0.125f);
  helper->Render(0.25f);
  ASSERT_EQ(thing.updates.size(), 1u);
  EXPECT_EQ(thing.updates[0].elapsed, 0.125f);
  EXPECT_EQ(thing.updates[0].extra, 0u);
  EXPECT_EQ(thing.renders.size(), 1u);
}

TEST(PreviewableHelper, ItsTargetIsSetInCodeAndShownByName) {
  Vyr::CppClass* cls = PreviewableHelper::StaticClass();
  EXPECT_EQ(Names(cls), (std::vector<std::string>{"IPreviewable Target", "Do Update", "Do Render"}));
  // The class cannot be built while loading a stream, yet creating an instance by name in code
  // still works.
  EXPECT_FALSE(cls->IsBuildableFromStreams());
  EXPECT_TRUE(cls->IsKindOf(Vyr::AppObject::StaticClass()));
  Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance("helper"));
  EXPECT_EQ(made->GetName(), "helper");
  auto* helper = Vyr::Cast<PreviewableHelper>(made.Get());
  ASSERT_NE(helper, nullptr);

  auto* target = dynamic_cast<Vyr::TypedValueProperty<void*>*>(cls->FindValueProperty("IPreviewable Target"));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetValueClass(), Vyr::IPreviewable::StaticClass());
  EXPECT_EQ(target->GetText(helper), "NULL Pointer");
  PreviewedThing thing("thing");
  // The property handles a void pointer, so the cast to IPreviewable has to come first. The object
  // has several bases, and the address of that part can differ from the object's own; once it is a
  // void pointer, nothing can correct it.
  EXPECT_TRUE(target->SetValue(helper, static_cast<Vyr::IPreviewable*>(&thing)));
  EXPECT_EQ(helper->target, &thing);
  EXPECT_EQ(target->GetText(helper), "thing (TestPreviewedThing)");
  VyrTest::LogCapture log;
  // A pointer cannot be set from text, not even from the name the property shows. The attempt
  // fails, is logged and leaves the target as it was.
  EXPECT_FALSE(target->SetText(helper, "thing"));
  EXPECT_TRUE(log.Contains("GetSetPointerProp -> SetValue not available for pointer properties."));
  EXPECT_EQ(helper->target, &thing);

  EXPECT_TRUE(cls->FindValueProperty("Do Update")->SetText(helper, "1"));
  EXPECT_TRUE(helper->doUpdate);
  EXPECT_EQ(cls->FindValueProperty("Do Render")->GetText(helper), "1");
}

TEST(PreviewSettings, PropertiesReadAndWriteTheRecordThroughThePointer) {
  EXPECT_EQ(Names(Vyr::CPreviewable::StaticClass()),
            (std::vector<std::string>{"Background mode", "Back Color", "Workplace offset", "Hide Editor",
                                      "Pause App", "Block input"}));
  PreviewedThing thing("thing");
  PreviewSettings settings;
  thing.SetPreviewSettings(&settings);

  // The text lists red, green, blue and alpha, while the stored number has alpha in its top byte:
  // 255, 0, 0, 128 becomes 0x80FF0000. The whole colour is replaced each time, so "10, 20" also
  // clears the alpha set before and gives 0x000A1400.
  EXPECT_TRUE(Prop("Back Color")->SetText(&thing, "255, 0, 0, 128"));
  EXPECT_EQ(settings.backColor, 0x80FF0000u);
  EXPECT_EQ(Prop("Back Color")->GetText(&thing), "255, 0, 0, 128");
  EXPECT_TRUE(Prop("Back Color")->SetText(&thing, "10, 20"));  // missing fields read as 0
  EXPECT_EQ(settings.backColor, 0x000A1400u);

  EXPECT_TRUE(Prop("Background mode")->SetText(&thing, "3"));
  EXPECT_EQ(settings.backgroundMode, 3);
  EXPECT_EQ(Prop("Background mode")->GetText(&thing), "3");
  EXPECT_TRUE(Prop("Workplace offset")->SetText(&thing, "12, -7"));
  EXPECT_EQ(settings.workplaceOffset, (Vyr::Point2D<int32_t>{12, -7}));
  EXPECT_EQ(Prop("Workplace offset")->GetText(&thing), "12, -7");
}

TEST(PreviewSettings, FlagPropertiesChangeOnlyTheirOwnBit) {
  PreviewedThing thing("thing");
  PreviewSettings settings;
  // Bits 0x0002, 0x0004 and 0x0100 belong to none of the three properties, so they must come
  // through each step unchanged.
  settings.flags = 0x0106;
  thing.SetPreviewSettings(&settings);
  struct Step {
    const char* property;
    const char* text;
    uint16_t flags;
  };
  // Each step starts from the flags the one before left. Pause App is bit 0x01, Hide Editor 0x08
  // and Block input 0x10. A number above 0 sets the bit and 0 or less clears it, so "2" turns
  // 0x010F into 0x011F and "-1" turns 0x011E into 0x010E.
  const Step steps[] = {
      {"Pause App", "1", 0x0107},   {"Hide Editor", "1", 0x010F}, {"Block input", "2", 0x011F},
      {"Pause App", "0", 0x011E},   {"Block input", "-1", 0x010E}, {"Hide Editor", "0", 0x0106},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.property << " = " << s.text);
    EXPECT_TRUE(Prop(s.property)->SetText(&thing, s.text));
    EXPECT_EQ(settings.flags, s.flags);
    EXPECT_EQ(Prop(s.property)->GetText(&thing), std::atoi(s.text) > 0 ? "1" : "0");
  }
}

TEST(PreviewSettings, WithoutARecordTheyReadZeroAndRefuseToBeSet) {
  PreviewedThing thing("thing");
  // No settings were attached, so there is nothing to read or write: reading gives zeros, and
  // setting reports failure instead of dropping the value silently.
  EXPECT_EQ(Prop("Back Color")->GetText(&thing), "0, 0, 0, 0");
  EXPECT_EQ(Prop("Pause App")->GetText(&thing), "0");
  EXPECT_FALSE(Prop("Back Color")->SetText(&thing, "1, 2, 3, 4"));
  EXPECT_FALSE(Prop("Hide Editor")->SetText(&thing, "1"));
}

}  // namespace
