/*
 * Checks the lighting hub and its two vendor back ends without hardware: one fake is an object
 * that logs the calls it gets, the other a table of plain functions registered as the Chroma
 * module. A test puts a fake in place, adds the matching implementation through the hub, changes
 * colours, then compares what reached the fake with what the implementation reads back. The hub
 * and the Chroma record outlive a single test, so the fixture resets both. The key table test at
 * the end calls a pure lookup and needs no fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/peripheral_fx.h"
#include "platform/lighting/logitech_led.h"
#include "platform/lighting/razer_chroma.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::PeripheralImplInterface;
using Vyr::PeripheralImplLogitech;
using Vyr::PeripheralImplRazer;
using Vyr::VyrPeripheralFx;

// Logs key and fill calls as text in one list, so a test can check values and order together.
// LogiLed is given a bare pointer to it, which the fixture has to clear before this object dies.
class FakeLogitech : public LogiLed::Device {
 public:
  bool Init() override { return available; }
  bool SetTargetDevice(int type) override {
    calls.push_back("target " + std::to_string(type));
    return true;
  }
  bool SetLighting(int r, int g, int b) override {
    calls.push_back("all " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
    return true;
  }
  bool SetLightingForKeyWithScanCode(int scan, int r, int g, int b) override {
    calls.push_back("key " + std::to_string(scan) + " " + std::to_string(r) + " " + std::to_string(g) + " " +
                    std::to_string(b));
    return true;
  }
  bool ExcludeKeysFromBitmap(const int32_t* keys, int count) override {
    // Copied because the array belongs to the caller. A count of 0 leaves the vector empty, which
    // is how a test sees that no key is excluded any more.
    excluded.assign(keys, keys + count);
    return true;
  }
  bool SetLightingFromBitmap(const uint8_t* bitmap) override {
    // No size is passed, so the caller must supply a full bitmap: 21 columns by 6 rows by 4 bytes,
    // 504 in all.
    lastBitmap.assign(bitmap, bitmap + 21 * 6 * 4);
    return true;
  }
  void Shutdown() override { shutdowns++; }

  bool available = true;
  std::vector<std::string> calls;
  std::vector<int32_t> excluded;
  std::vector<uint8_t> lastBitmap;
  int shutdowns = 0;
};

// The fake Chroma SDK: plain functions recording into one shared state.
struct RazerState {
  // Returned by RzInit. 0 lets AddRazer succeed; the error test sets 5.
  long initResult = 0;
  int inits = 0;
  int unInits = 0;
  int keyboardEffects = 0;
  // Stays -1 until a keyboard effect arrives, so it can't be mistaken for a real type.
  int lastEffectType = -1;
  std::vector<uint32_t> lastGrid;
};
// Global because the SDK entry points are plain functions with no context argument to carry state.
RazerState g_razer;

RzChroma::RZRESULT RzInit() {
  ++g_razer.inits;
  return g_razer.initResult;
}
RzChroma::RZRESULT RzUnInit() {
  ++g_razer.unInits;
  return 0;
}
RzChroma::RZRESULT RzCreateEffect(RzChroma::RZDEVICEID, int, const void*, RzChroma::RZEFFECTID*) { return 0; }
RzChroma::RZRESULT RzCreateKeyboardEffect(int type, const void* param, RzChroma::RZEFFECTID*) {
  ++g_razer.keyboardEffects;
  g_razer.lastEffectType = type;
  auto* cells = static_cast<const uint32_t*>(param);
  // Reads 6 rows of 22 cells whatever the effect type, so param must point to at least 132 values.
  g_razer.lastGrid.assign(cells, cells + 6 * 22);
  return 0;
}
// Shared by the five device effects that have this signature: mouse, headset, Chroma Link,
// mousepad and keypad.
RzChroma::RZRESULT RzCreateDeviceEffect(int, const void*, RzChroma::RZEFFECTID*) { return 0; }
RzChroma::RZRESULT RzSetEffect(RzChroma::RZEFFECTID) { return 0; }
RzChroma::RZRESULT RzQueryDevice(RzChroma::RZDEVICEID, void*) { return 0; }

// Maps entry point names to the fakes. It returns a fresh map each time, so a test can erase names
// to mimic an incomplete module without affecting other tests. SetEffect and DeleteEffect share
// one stub because both take just an effect id.
std::map<std::string, void*> FullSdk() {
  return {{"Init", reinterpret_cast<void*>(&RzInit)},
          {"UnInit", reinterpret_cast<void*>(&RzUnInit)},
          {"CreateEffect", reinterpret_cast<void*>(&RzCreateEffect)},
          {"CreateKeyboardEffect", reinterpret_cast<void*>(&RzCreateKeyboardEffect)},
          {"CreateMouseEffect", reinterpret_cast<void*>(&RzCreateDeviceEffect)},
          {"CreateHeadsetEffect", reinterpret_cast<void*>(&RzCreateDeviceEffect)},
          {"CreateChromaLinkEffect", reinterpret_cast<void*>(&RzCreateDeviceEffect)},
          {"CreateMousepadEffect", reinterpret_cast<void*>(&RzCreateDeviceEffect)},
          {"CreateKeypadEffect", reinterpret_cast<void*>(&RzCreateDeviceEffect)},
          {"SetEffect", reinterpret_cast<void*>(&RzSetEffect)},
          {"DeleteEffect", reinterpret_cast<void*>(&RzSetEffect)},
          {"QueryDevice", reinterpret_cast<void*>(&RzQueryDevice)}};
}

class LightingTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    g_razer = RazerState{};
    VyrPeripheralFx::Instance()->RemoveAll();
  }
  void TearDown() override {
    // The implementations are dropped first, while the device and module they were built on are
    // still registered. The device pointer must then be cleared, as the fake is a member of this
    // fixture.
    VyrPeripheralFx::Instance()->RemoveAll();
    LogiLed::SetDevice(nullptr);
    RzChroma::UnregisterModule("RzChromaSDK.dll");
    FreshRootTest::TearDown();
  }
  FakeLogitech logitech;
};

TEST_F(LightingTest, WithoutVendorSoftwareNothingIsAdded) {
  VyrPeripheralFx* hub = VyrPeripheralFx::Instance();
  EXPECT_FALSE(hub->AddRazer());
  EXPECT_FALSE(hub->AddLogitech());
  EXPECT_TRUE(log->Contains("Attempting razer init"));
  EXPECT_TRUE(log->Contains("Synapse driver not found"));
  EXPECT_TRUE(log->Contains("Couldn't initialize Logitech LED SDK"));
  EXPECT_FALSE(hub->HasImpls());
  EXPECT_EQ(hub->FindImpl(PeripheralImplInterface::KIND_STEELSERIES), nullptr);
  // With an empty hub these calls have nothing to forward to and must simply return.
  hub->ClearAll();
  hub->ApplyAll();
  hub->Update(0.1f);
}

TEST_F(LightingTest, LogitechKeysAreRecordedAndExcludedFromTheBitmap) {
  LogiLed::SetDevice(&logitech);
  VyrPeripheralFx* hub = VyrPeripheralFx::Instance();
  ASSERT_TRUE(hub->AddLogitech());
  auto impl = hub->FindImpl(PeripheralImplInterface::KIND_LOGITECH);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(logitech.calls, (std::vector<std::string>{"target 4", "all 0 0 0"}));
  EXPECT_EQ(impl->GetColumns(), 21u);
  // The colour is 0xAARRGGBB and the device takes percentages, rounded down: 0x32 is 50, and 50 *
  // 100 / 255 gives 19, while 0xFF gives 100. Key 59 is 0x3B, the same code that later heads the
  // excluded list.
  impl->SetKey(0x70, 0xFF3232FF);
  EXPECT_EQ(logitech.calls.back(), "key 59 19 19 100");
  // Repeats are recorded again, so with the first key 99 of these fill the list to its cap of 100
  // and the last is coloured but not recorded. Calls add up to 2 from setup, 1 and 100, which is
  // 103.
  for (int i = 0; i < 100; ++i) impl->SetKey(0x41, 0xFF000000);
  auto* logi = static_cast<PeripheralImplLogitech*>(impl.get());
  EXPECT_EQ(logi->GetRecordedKeyCount(), 100);
  EXPECT_EQ(logitech.calls.size(), 103u);  // the 101st key is still coloured
  // The grid is 6 rows by 21 columns, so column 21 and row 6 are just outside it and must be
  // ignored.
  impl->SetGridCell(0, 21, 1, 2, 3);
  impl->SetGridCell(6, 0, 1, 2, 3);
  impl->SetGridCell(5, 20, 0x10, 0x20, 0x30);
  hub->ApplyAll();
  ASSERT_EQ(logitech.excluded.size(), 100u);
  EXPECT_EQ(logitech.excluded[0], 0x03B);
  EXPECT_EQ(logitech.excluded[1], 0x01E);
  // The last cell starts at byte (5 * 21 + 20) * 4 = 500 of 504. Its bytes are in blue, green,
  // red, alpha order.
  const uint8_t* last = logitech.lastBitmap.data() + (5 * 21 + 20) * 4;
  EXPECT_EQ(std::vector<uint8_t>(last, last + 4), (std::vector<uint8_t>{0x30, 0x20, 0x10, 0xFF}));
  EXPECT_EQ(impl->GetGridCell(5, 20), 0u);
  size_t nonZero = 0;
  // Four non-zero bytes in the whole bitmap are exactly the one valid cell, so neither rejected
  // write spilled into another.
  for (uint8_t byte : logitech.lastBitmap) nonZero += byte != 0;
  EXPECT_EQ(nonZero, 4u);
  hub->ClearAll();
  EXPECT_EQ(logi->GetRecordedKeyCount(), 0);
  impl->SetAll(0xFF112233);
  hub->ApplyAll();
  EXPECT_TRUE(logitech.excluded.empty());
  EXPECT_EQ(std::vector<uint8_t>(logitech.lastBitmap.begin(), logitech.lastBitmap.begin() + 4),
            (std::vector<uint8_t>{0x33, 0x22, 0x11, 0xFF}));
  // The local pointer still shares ownership after the hub lets go, so Shutdown can be counted
  // only once that pointer is reset too.
  hub->RemoveAll();
  impl.reset();
  EXPECT_EQ(logitech.shutdowns, 1);
}

TEST_F(LightingTest, RazerGridUsesChromaOrder) {
  RzChroma::RegisterModule("RzChromaSDK.dll", FullSdk());
  VyrPeripheralFx* hub = VyrPeripheralFx::Instance();
  ASSERT_TRUE(hub->AddRazer());
  EXPECT_TRUE(log->Contains("Razer initialized"));
  auto impl = hub->FindImpl(PeripheralImplInterface::KIND_RAZER);
  ASSERT_NE(impl, nullptr);
  auto* razer = static_cast<PeripheralImplRazer*>(impl.get());
  impl->SetAll(0xFF112233);
  EXPECT_EQ(g_razer.keyboardEffects, 1);
  EXPECT_EQ(g_razer.lastEffectType, 2);
  // Chroma cells hold blue, green, red from the high byte down with no alpha, so 0xFF112233 is
  // stored as 0x00332211. GetGridCell converts back and restores the alpha.
  EXPECT_EQ(razer->GetChromaCell(3, 4), 0x00332211u);
  EXPECT_EQ(g_razer.lastGrid[0], 0x00332211u);
  EXPECT_EQ(impl->GetGridCell(5, 21), 0xFF112233u);
  hub->ClearAll();
  // Listed keys land on their cells, Escape too; unlisted and out-of-range codes do nothing.
  const struct {
    uint32_t key;
    uint32_t row, column;
  } keys[] = {{0x70, 0, 3}, {0x1B, 0, 1}, {0x41, 3, 2}, {0x6F, 1, 19}, {0xDF, 3, 12}};
  for (const auto& k : keys) {
    impl->SetKey(k.key, 0xFF0000FF);
    EXPECT_EQ(razer->GetChromaCell(k.row, k.column), 0x00FF0000u) << k.key;
  }
  // The lookup gives an unlisted key Escape's cell (0, 1) as filler. Escape must therefore still
  // be blue after these white writes, which holds only if the listed flag is checked.
  impl->SetKey(0x1C, 0xFFFFFFFF);
  impl->SetKey(0xE0, 0xFFFFFFFF);
  impl->SetKey(0x07, 0xFFFFFFFF);
  EXPECT_EQ(razer->GetChromaCell(0, 1), 0x00FF0000u);
  impl->SetGridCell(0, 22, 9, 9, 9);
  impl->SetGridCell(6, 0, 9, 9, 9);
  impl->SetGridCell(0, 21, 0x01, 0x02, 0x03);
  EXPECT_EQ(razer->GetChromaCell(0, 21), 0x00030201u);
  hub->ApplyAll();
  // One effect came from SetAll and one from ApplyAll. The clear, key and cell changes between
  // them update the grid without sending it.
  EXPECT_EQ(g_razer.keyboardEffects, 2);
  hub->RemoveAll();
  impl.reset();
  EXPECT_EQ(g_razer.unInits, 1);
  EXPECT_EQ(RzChroma::LoadCount("RzChromaSDK.dll"), 0);
}

TEST_F(LightingTest, RazerInitErrorOrMissingEntryPointsLeaveNoImplementation) {
  RzChroma::RegisterModule("RzChromaSDK.dll", FullSdk());
  // When Init itself reports an error, the module has to be unloaded again, hence the load count
  // of 0 below.
  g_razer.initResult = 5;
  VyrPeripheralFx* hub = VyrPeripheralFx::Instance();
  EXPECT_FALSE(hub->AddRazer());
  EXPECT_FALSE(log->Contains("Razer initialized"));
  EXPECT_EQ(RzChroma::LoadCount("RzChromaSDK.dll"), 0);

  // Init would still return 5, so the -1 in the log comes from the missing entry points. Both
  // absent names are logged, which shows that the search goes on after the first one.
  auto partial = FullSdk();
  partial.erase("SetEffect");
  partial.erase("CreateChromaLinkEffect");
  RzChroma::RegisterModule("RzChromaSDK.dll", partial);
  EXPECT_FALSE(hub->AddRazer());
  EXPECT_TRUE(log->Contains("Razer initialized failed, -1"));
  EXPECT_TRUE(log->Contains("no SetEffect"));
  EXPECT_TRUE(log->Contains("no CreateChromaLinkEffect"));
  EXPECT_FALSE(log->Contains("no QueryDevice"));
  EXPECT_FALSE(hub->HasImpls());

  // Only the optional Chroma Link entry point missing: initialised.
  auto noLink = FullSdk();
  noLink.erase("CreateChromaLinkEffect");
  RzChroma::RegisterModule("RzChromaSDK.dll", noLink);
  g_razer.initResult = 0;
  EXPECT_TRUE(hub->AddRazer());
  auto razer = std::static_pointer_cast<PeripheralImplRazer>(hub->FindImpl(PeripheralImplInterface::KIND_RAZER));
  EXPECT_FALSE(razer->HasChromaLink());
  // Calling the absent optional entry point gives -1 instead of jumping through a null pointer.
  EXPECT_EQ(razer->CreateChromaLinkEffect(1, nullptr, nullptr), -1);
  // Initialised once per object.
  EXPECT_FALSE(razer->Init());
}

TEST_F(LightingTest, HubKeepsOrderAndFansOut) {
  RzChroma::RegisterModule("RzChromaSDK.dll", FullSdk());
  LogiLed::SetDevice(&logitech);
  VyrPeripheralFx* hub = VyrPeripheralFx::Instance();
  ASSERT_TRUE(hub->AddRazer());
  ASSERT_TRUE(hub->AddLogitech());
  ASSERT_EQ(hub->GetImpls().size(), 2u);
  EXPECT_EQ(hub->GetImpls()[0]->GetKind(), 0);
  EXPECT_EQ(hub->GetImpls()[1]->GetKind(), 1);
  hub->FillAll(0xFF323232);
  auto razer = hub->FindImpl(0);
  EXPECT_EQ(razer->GetGridCell(5, 21), 0xFF323232u);
  hub->SetAll(0xFF0000FF);
  EXPECT_EQ(razer->GetGridCell(0, 0), 0xFF0000FFu);
  hub->ApplyAll();
  // 0xFF0000FF is opaque blue, so in the bitmap's byte order it becomes FF 00 00 FF.
  EXPECT_EQ(std::vector<uint8_t>(logitech.lastBitmap.begin(), logitech.lastBitmap.begin() + 4),
            (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
}

// Pairs a key code with its Logitech code and its row and column on the Razer grid. Rows stay
// below 6 and columns below 22.
TEST(PeripheralKeyTable, CodesMapToLogitechNamesAndRazerCells) {
  const struct {
    uint32_t key;
    uint16_t logitech;
    uint8_t row, column;
  } cases[] = {{0x08, 0x00E, 1, 14}, {0x30, 0x00B, 1, 11}, {0x39, 0x00A, 1, 10}, {0x5A, 0x2C, 4, 3},
               {0x60, 0x04F, 5, 19}, {0x79, 0x044, 0, 12}, {0x7B, 0x058, 0, 14}, {0xA5, 0x138, 5, 11},
               {0x25, 0x14B, 5, 15}, {0xDD, 0x02B, 2, 14}};
  for (const auto& c : cases) {
    Vyr::PeripheralKey key = Vyr::LookupPeripheralKey(c.key);
    EXPECT_TRUE(key.listed) << c.key;
    EXPECT_EQ(key.logitechKey, c.logitech) << c.key;
    EXPECT_EQ(key.razerRow, c.row) << c.key;
    EXPECT_EQ(key.razerColumn, c.column) << c.key;
  }
  // An unlisted key still gets a code and a cell, and that cell is Escape's. Callers must test
  // listed before they use either value.
  Vyr::PeripheralKey unlisted = Vyr::LookupPeripheralKey(0x1C);
  EXPECT_FALSE(unlisted.listed);
  EXPECT_EQ(unlisted.logitechKey, 0x01);
  EXPECT_EQ(unlisted.razerRow, 0);
  EXPECT_EQ(unlisted.razerColumn, 1);
}

}  // namespace
