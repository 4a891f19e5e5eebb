/*
 * Checks message boxes without opening one: the button list built from a request, the refusal
 * under headless SDL drivers, and a handler that answers in place of a box. Handler and
 * environment belong to the whole process, so a test that changes them must leave them fit for the
 * next.
 */
#include "platform/win32/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(MessageBoxTest, ButtonsTakeTheGivenCaptionsElseTheSystemOnes) {
  struct Case {
    uint32_t buttons;
    std::vector<std::pair<int, std::string>> shown;
  };
  Win32::MessageBoxRequest request;
  request.okYesCaption = "Fine";
  request.cancelCaption = "Back";
  // One caption serves both OK and Yes, while No keeps the system's. A value outside the known
  // sets, such as 0x7, is expected to give a lone OK.
  const Case cases[] = {
      {Win32::MB_OK, {{Win32::IDOK, "Fine"}}},
      {Win32::MB_OKCANCEL, {{Win32::IDOK, "Fine"}, {Win32::IDCANCEL, "Back"}}},
      {Win32::MB_YESNO, {{Win32::IDYES, "Fine"}, {Win32::IDNO, "No"}}},
      {Win32::MB_YESNOCANCEL, {{Win32::IDYES, "Fine"}, {Win32::IDNO, "No"}, {Win32::IDCANCEL, "Back"}}},
      {0x7, {{Win32::IDOK, "Fine"}}},
  };
  for (const Case& c : cases) {
    request.buttons = c.buttons;
    std::vector<std::pair<int, std::string>> shown;
    for (const Win32::MessageBoxButton& b : Win32::MessageBoxButtons(request)) shown.emplace_back(b.id, b.caption);
    EXPECT_EQ(shown, c.shown) << c.buttons;
  }
  Win32::MessageBoxRequest plain;
  plain.buttons = Win32::MB_YESNOCANCEL;
  std::vector<std::string> captions;
  for (const Win32::MessageBoxButton& b : Win32::MessageBoxButtons(plain)) captions.push_back(b.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"Yes", "No", "Cancel"}));
}

TEST(MessageBoxTest, HeadlessDriversShowNothingAndFailAtOnce) {
  // Even with a display named, the offscreen and dummy drivers must never open a blocking box.
  const char* savedDisplay = std::getenv("DISPLAY");
  // Copied before setenv can invalidate the pointer; savedDisplay is later used only to tell set
  // from unset.
  std::string display = savedDisplay ? savedDisplay : "";
  setenv("DISPLAY", ":0", 1);
  for (const char* driver : {"offscreen", "dummy"}) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    EXPECT_FALSE(Win32::CanShowMessageBox()) << driver;
    Win32::MessageBoxRequest request;
    request.buttons = Win32::MB_YESNO;
    // 0 is no button's id, so a caller can tell that nothing was chosen.
    EXPECT_EQ(Win32::ShowMessageBox(request), 0) << driver;
  }
  // The loop ends on dummy; later tests in this process go on with offscreen.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (savedDisplay)
    setenv("DISPLAY", display.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

TEST(MessageBoxTest, AnInstalledHandlerSeesTheRequestInsteadOfABox) {
  std::vector<Win32::MessageBoxRequest> seen;
  Win32::SetMessageBoxHandler([&](const Win32::MessageBoxRequest& request) {
    seen.push_back(request);
    return Win32::IDNO;
  });
  Win32::MessageBoxRequest request;
  request.title = "T";
  request.text = "X";
  request.icon = Win32::MB_ICONWARNING;
  EXPECT_EQ(Win32::ShowMessageBox(request), Win32::IDNO);
  // The handler holds a reference to seen, so it is removed before the assertion below can leave
  // the test.
  Win32::SetMessageBoxHandler(nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "T");
  EXPECT_EQ(seen[0].icon, Win32::MB_ICONWARNING);
}

}  // namespace
