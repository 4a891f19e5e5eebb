// The social links: settings, empty unless configured; only web addresses are opened.
#include <fstream>
#include <vector>

#include "launcher/gui/social_links.h"
#include "platform/win32/open_url.h"
#include "tests/launcher/gui/settings_windows_fixture.h"

namespace SettingsWindowsTest {
namespace {

class SocialLinksTest : public SettingsWindowsFixture {
 protected:
  void SetUp() override {
    SettingsWindowsFixture::SetUp();
    // Stands in for starting a real program: it keeps the last argument, the address, and reports
    // success. It captures this, so TearDown removes it before the fixture goes.
    Win32::SetProgramStarter([this](const std::vector<std::string>& arguments) {
      started.push_back(arguments.back());
      return true;
    });
  }
  void TearDown() override {
    Win32::SetProgramStarter(nullptr);
    SettingsWindowsFixture::TearDown();
  }
  void WriteRegistryNetwork() {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // It holds one web address and one file address, to tell the two cases apart.
    std::ofstream(dir / OrvSettings::kFileName)
        << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Orvenhall>\n<global><ScreenResolution val=\"1280x720\" /></global><network>"
           "<social_discord val=\"https://chat.example.org/invite/abc\" />"
           "<social_youtube val=\"file:///etc/passwd\" /></network></Orvenhall>\n";
  }
  std::vector<std::string> started;
};

TEST_F(SocialLinksTest, AnEmptyAddressOpensNothingAndIsLogged) {
  // The value -1 must get the same harmless answer as 0 to 4.
  for (int32_t link : {0, 1, 2, 3, 4, -1}) {
    EXPECT_EQ(OrvSocialLinks::Address(link), "") << link;
    EXPECT_FALSE(OrvSocialLinks::Open(link)) << link;
  }
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(log->Contains("Social link 2 has no address"));
}

TEST_F(SocialLinksTest, ConfiguredAddressesComeFromTheRegistryAndOnlyWebOnesOpen) {
  WriteRegistryNetwork();
  // SetUp has already created the settings, before this file was written. Dropping them makes the
  // next access read it.
  OrvSettings::DestroyCurrent();
  EXPECT_EQ(OrvSocialLinks::Address(OrvSocialLinks::DISCORD), "https://chat.example.org/invite/abc");
  EXPECT_TRUE(OrvSocialLinks::Open(OrvSocialLinks::DISCORD));
  EXPECT_EQ(started, std::vector<std::string>{"https://chat.example.org/invite/abc"});
  EXPECT_FALSE(OrvSocialLinks::Open(OrvSocialLinks::YOUTUBE)) << "a file address";
  EXPECT_TRUE(log->Contains("Social link 3 is not a web address"));
  // Still the one Discord start: the refused address never reached the starter.
  EXPECT_EQ(started.size(), 1u);
}

}  // namespace
}  // namespace SettingsWindowsTest
