/*
 * Checks how OrvGamePlatformManager turns a product id and an action number into a store page,
 * another web page or a game launch. Pages end in an overlay stub that records their addresses. A
 * launch passes its address to a hook on another thread, from which a promise brings it back, and
 * then closes the root. The manager is a single shared instance, rebuilt for each test so that its
 * settings, products and log messages start fresh.
 */
#include "launcher/core/game_platform_manager.h"

#include <future>

#include "launcher/core/launcher_hooks.h"
#include "launcher/core/launcher_utils.h"
#include "tests/support/fresh_root.h"

namespace LauncherTest {
namespace {

class PlatformManagerTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // Without this, Instance could return a manager left from earlier, and the creation message
    // would be missing from this test's log.
    OrvGamePlatformManager::DestroyCurrent();
    manager = OrvGamePlatformManager::Instance();
    manager->SetStorePageAddress("https://store.test/app/");
    manager->SetSpreadTheWordAddress("https://maker.test/spread");
    OrvUtils::SetOverlayBrowser([this](const std::string& address) {
      opened.push_back(address);
      // True reports the page as shown, so no other way of opening it is tried.
      return true;
    });
    // The opener runs on its own thread; its copy of the hook owns the promise.
    auto promise = std::make_shared<std::promise<std::string>>();
    runAddress = promise->get_future();
    // A promise accepts one value and its future can be read once, so a test can make one
    // successful launch at most.
    GetOrvLauncherHooks().openRunAddress = [promise](const std::string& address) { promise->set_value(address); };
  }
  void TearDown() override {
    // Both hooks hold on to the fixture or its promise and are cleared before either goes away.
    OrvUtils::SetOverlayBrowser(nullptr);
    GetOrvLauncherHooks() = OrvLauncherHooks{};
    OrvGamePlatformManager::DestroyCurrent();
    FreshRootTest::TearDown();
  }
  void AddProduct(int id, std::string first, std::string second) {
    manager->Products()[id] = OrvProductInfo{std::move(first), std::move(second), 0};
  }
  // The address the launch handed to the opener thread.
  std::string RunAddress() { return runAddress.get(); }

  OrvGamePlatformManager* manager = nullptr;
  std::vector<std::string> opened;
  std::future<std::string> runAddress;
};

TEST_F(PlatformManagerTest, CreatedOnceAndLogged) {
  EXPECT_EQ(OrvGamePlatformManager::Instance(), manager);
  EXPECT_EQ(log->Count("STEAM Platform manager created"), 1u);
  OrvGamePlatformManager::DestroyCurrent();
  EXPECT_TRUE(log->Contains("STEAM Platform manager destroyed"));
  // The old pointer is dead after DestroyCurrent and has to be fetched again.
  manager = OrvGamePlatformManager::Instance();
  EXPECT_EQ(log->Count("STEAM Platform manager created"), 2u);
}

TEST_F(PlatformManagerTest, UnknownProductDoesNothing) {
  const OrvProductInfo& info = manager->GetProductInfo(7);
  EXPECT_TRUE(info.firstAppNumber.empty());
  EXPECT_TRUE(info.secondAppNumber.empty());
  // Covers the working actions and numbers around them. Even action 3, whose page needs no store
  // number, is refused for an unknown product.
  for (int action = 0; action <= 6; ++action) EXPECT_FALSE(manager->OpenProductPage(7, action, {})) << action;
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(root->IsClosing());
}

TEST_F(PlatformManagerTest, StorePagesUseTheFirstNumberElseTheSecond) {
  AddProduct(1, "111", "222");
  AddProduct(3, "", "333");
  // The two numbers choose campaign and medium: 1 and 1 give Launcher and Pedestal, 2 and 3 give
  // InGame and DuskvaneMenu. The source is Duskvane in both, and action 1 alone adds the cart
  // part.
  EXPECT_TRUE(manager->OpenProductPage(1, 1, {1, 1, "x"}));
  EXPECT_TRUE(manager->OpenProductPage(3, 4, {2, 3, ""}));
  EXPECT_TRUE(manager->OpenProductPage(1, 3, {}));
  EXPECT_FALSE(manager->OpenProductPage(1, 2, {}));
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "https://store.test/app/111?utm_source=Duskvane&utm_campaign=Launcher&utm_medium=Pedestal"
                        "&addtocart=2",
                        "https://store.test/app/333?utm_source=Duskvane&utm_campaign=InGame&utm_medium=DuskvaneMenu",
                        "https://maker.test/spread",
                    }));
}

TEST_F(PlatformManagerTest, StoreNumbersOtherThanDigitsNeverReachAnAddress) {
  // A store page needs a number made entirely of digits, while a launch takes 12 from this same
  // text.
  AddProduct(1, "12ab", "");
  AddProduct(2, "1/../../evil?x=", "");
  EXPECT_FALSE(manager->OpenProductPage(1, 4, {}));
  EXPECT_FALSE(manager->OpenProductPage(2, 1, {}));
  EXPECT_FALSE(manager->OpenStorePage({2, 0, 0}, "", false));
  EXPECT_TRUE(opened.empty());
}

TEST_F(PlatformManagerTest, UnconfiguredPagesAreNotOpened) {
  AddProduct(1, "111", "");
  // The product has a valid number, so the missing addresses are the sole reason for refusal.
  manager->SetStorePageAddress("");
  manager->SetSpreadTheWordAddress("");
  EXPECT_FALSE(manager->OpenProductPage(1, 1, {}));
  EXPECT_FALSE(manager->OpenProductPage(1, 3, {}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(PlatformManagerTest, LaunchTakesLeadingDigitsAndClosesTheRoot) {
  // The first number yields 12, so the second is not consulted.
  AddProduct(1, "12ab", "99");
  EXPECT_TRUE(manager->OpenProductPage(1, 5, {}));
  EXPECT_EQ(RunAddress(), "steam://run/12/");
  EXPECT_TRUE(root->IsClosing());
}

TEST_F(PlatformManagerTest, LaunchFallsBackToTheSecondNumber) {
  EXPECT_TRUE(manager->LaunchProduct("", "480"));
  EXPECT_EQ(RunAddress(), "steam://run/480/");
}

TEST_F(PlatformManagerTest, LaunchWithoutANumberKeepsTheRootOpen) {
  // Zero counts as no number, and a sign or letter in front ends the search. 4294967296 is one
  // more than 32 bits can hold and is refused instead of wrapping round.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"ab", "cd"}, {"0", "x1"}, {"4294967296", ""}, {"99999999999999999999", "-5"}};
  for (const auto& [first, second] : cases) EXPECT_FALSE(manager->LaunchProduct(first, second)) << first;
  EXPECT_FALSE(root->IsClosing());
  // The largest accepted value, with a trailing letter that parsing ignores.
  EXPECT_EQ(OrvGamePlatformManager::ParseLeadingNumber("4294967295x"), 4294967295u);
}

TEST_F(PlatformManagerTest, LaunchWithoutAProgramStarterFailsAndKeepsTheRootOpen) {
  GetOrvLauncherHooks().openRunAddress = nullptr;
  EXPECT_FALSE(manager->LaunchProduct("10", ""));
  // The root closes only when the launch could be handed over; otherwise the launcher would vanish
  // with nothing started.
  EXPECT_FALSE(root->IsClosing());
}

}  // namespace
}  // namespace LauncherTest
