/*
 * Supplies two serializable test objects and an event recorder for the save manager's tests. The
 * recorder appends one entry per event, and Kinds returns their kinds in arrival order; the macros
 * at the end register both objects under the names that streams use.
 */
#include "tests/engine/storage/save_test_classes.h"

#include "engine/core/object_serializator.h"
#include "engine/storage/save_manager2.h"

namespace SaveTest {

bool TestProfile::Serialize(Vyr::ObjectSerializator* serializator) {
  return serializator->Serialize32(&value, 1) && serializator->SerializeString(text);
}

bool TestSetting::Serialize(Vyr::ObjectSerializator* serializator) { return serializator->Serialize32(&value, 1); }

int EventRecorder::ProcessEvent(Vyr::VyrEvent* event) {
  auto* record = static_cast<Vyr::SaveEvent*>(event);
  entries.push_back({event->kind, record->parameter, std::this_thread::get_id()});
  return 1;
}

std::vector<const void*> EventRecorder::Kinds() const {
  std::vector<const void*> kinds;
  for (const Entry& e : entries) kinds.push_back(e.kind);
  return kinds;
}

// Lengths stay between 1 and 700, so the text is never empty: n = 0 gives one letter a, n = 1
// gives 38 letters b.
std::string CrashTestText(uint32_t n) { return std::string(1 + (n * 37) % 700, static_cast<char>('a' + n % 26)); }

VYR_IMPLEMENT_CLASS(TestProfile, "SaveTestProfile", &Vyr::NamedFactoryOf<TestProfile>,
                    &Vyr::DefaultFactoryOf<TestProfile>, nullptr, nullptr, VYR_BASE(TestProfile, Vyr::Object))
VYR_IMPLEMENT_CLASS(TestSetting, "SaveTestSetting", &Vyr::NamedFactoryOf<TestSetting>,
                    &Vyr::DefaultFactoryOf<TestSetting>, nullptr, nullptr, VYR_BASE(TestSetting, Vyr::Object))
VYR_BUILDABLE_FROM_STREAMS(TestProfile)
VYR_BUILDABLE_FROM_STREAMS(TestSetting)

}  // namespace SaveTest
