/*
 * Takes the news window from a filled record to its closing and reads the results off real
 * widgets. A test fills a record, the fixture turns it into a window inside the windows layer, and
 * one frame runs before positions are compared or clicks are sent. The layout tests pin the pixel
 * arithmetic between picture, title, text and action button. The action tests follow a click to
 * what it causes: a message box in the application, or a program start that a replaced starter
 * writes down.
 */
#include "launcher/services/window_news.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "launcher/gui/message_box.h"
#include "launcher/services/launcher_config_manager.h"
#include "platform/win32/open_url.h"
#include "tests/launcher/services/service_windows_fixture.h"

namespace ServiceWindowsTest {
namespace {

class NewsWindowTest : public ServiceWindowsFixture {
 protected:
  void SetUp() override {
    ServiceWindowsFixture::SetUp();
    AddLauncherFonts();
    // Nothing is launched: the argument list is stored and the start reported as successful. The
    // mutex is the one the web link test takes before it reads the list.
    Win32::SetProgramStarter([this](const std::vector<std::string>& arguments) {
      std::lock_guard<std::mutex> lock(mutex);
      started.push_back(arguments);
      return true;
    });
  }
  void TearDown() override {
    // The starter captures this fixture, so it has to be taken out before the fixture goes away.
    Win32::SetProgramStarter(nullptr);
    ServiceWindowsFixture::TearDown();
  }
  // Shown as the main menu shows the news: built from the record, inserted into the layer.
  OrvWindowNews* Show(const OrvLauncherNewsInfo& news) {
    // The layer is left holding the window, so a test must not use the returned pointer once
    // Closed() has returned true.
    OrvWindowNews* window = OrvWindowNews::Create(news);
    layer->InsertObject(window, Vyr::VYR_GROUP_DEFAULT);
    Frame(1.0f);
    return window;
  }
  static OrvLauncherNewsInfo News(const std::string& text = "A short note.") {
    OrvLauncherNewsInfo news;
    news.id = 4;
    news.gameId = 2;
    news.title = "Big news";
    news.text = text;
    return news;
  }
  Vyr::Texture* Pictures() { return Vyr::TextureManager::Get()->GetTexture(OrvWindowNews::kPictures, false); }
  // Gives the closing animation up to 100 frames of 0.05 s, that is 5 s of window time, and stops
  // early once the layer is empty of news windows. It looks at every news window in the layer, so
  // a second one left open makes it false.
  bool Closed() {
    for (int i = 0; i < 100 && !LayerWindows<OrvWindowNews>().empty(); ++i) Frame(0.05f);
    return LayerWindows<OrvWindowNews>().empty();
  }

  std::mutex mutex;
  std::vector<std::vector<std::string>> started;
};

TEST_F(NewsWindowTest, WithoutAPictureTheTitleStartsAt30AndTheTextAt110) {
  OrvWindowNews* window = Show(News());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "News");
  EXPECT_EQ(window->GetLabel(), "News");
  EXPECT_EQ(window->GetImage(), nullptr);
  EXPECT_EQ(window->GetActionButton(), nullptr);
  EXPECT_EQ(window->GetTitleWidget()->GetLabel(), "Big news");
  EXPECT_EQ(window->GetTitleWidget()->GetPosition(), (Vyr::Point3D<float>{40, 30, 0}));
  EXPECT_EQ(window->GetContentWidget()->GetPosition(), (Vyr::Point3D<float>{40, 110, 0}));
  EXPECT_EQ(window->GetSize().x, 1200.0f);
  // Centred on the 1920 px design width: 360 px remain on either side.
  EXPECT_EQ(window->GetPosition().x, (1920 - 1200) / 2);
  EXPECT_EQ(window->GetCloseButton()->GetPosition(), (Vyr::Point3D<float>{1150, 10, 0}));
  // The reflected texts read and write the widgets.
  Vyr::ValueProperty* title = Vyr::Class::FindClass("OrvWindowNews")->FindValueProperty("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(window), "Big news");
  EXPECT_TRUE(title->SetText(window, "Other"));
  EXPECT_EQ(window->GetTitleWidget()->GetLabel(), "Other");
}

TEST_F(NewsWindowTest, ALongTextMakesTheWindowGrowAndTheActionSitsRightBelowIt) {
  std::string text;
  // Sixty sentences of 42 characters give 2520 characters, enough to wrap over many lines at the
  // text's width.
  for (int i = 0; i < 60; ++i) text += "The road to the dusk is long and winding. ";
  OrvLauncherNewsInfo news = News(text);
  const float shortHeight = Show(News())->GetSize().y;
  OrvWindowNews* window = Show(news);
  Vyr::GUITextWidget* content = window->GetContentWidget();
  // The window's 1200 px less the 40 px margin on both sides.
  EXPECT_EQ(content->GetSize().x, 1120.0f);
  EXPECT_GT(content->GetSize().y, 100.0f);
  EXPECT_GT(window->GetSize().y, shortHeight + 80);
  // With no action button the window ends exactly where the text ends, with no margin below it.
  EXPECT_FLOAT_EQ(window->GetSize().y, 110 + content->GetSize().y);
  // The action is added to a window already laid out, so this call has to lay it out again. For a
  // text of height h the window grows from 110 + h to 110 + h + 60 + 30: the button and the space
  // under it.
  window->SetAction("Read more", [] {});
  Vyr::GUIButton* action = window->GetActionButton();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetSize(), (Vyr::Point2D<float>{300, 60}));
  EXPECT_FLOAT_EQ(action->GetPosition().y, 110 + content->GetSize().y);
  EXPECT_FLOAT_EQ(action->GetPosition().x, (1200 - 300) / 2.0f);
  EXPECT_FLOAT_EQ(window->GetSize().y, action->GetPosition().y + 60 + 30);
}

TEST_F(NewsWindowTest, APictureAboveMovesTheTextsDownAndAMissingOneIsRemovedInPlace) {
  // Held: the window's picture widget holds the only other reference, and the loop below lets it go.
  Vyr::StrongRef<Vyr::Texture> pictures(Pictures());
  ASSERT_NE(pictures.Get(), nullptr);
  ASSERT_EQ(pictures->GetSpriteCount(), 4u);
  OrvLauncherNewsInfo news = News();
  news.image = 1;
  OrvWindowNews* window = Show(news);
  Vyr::GUISpriteWidget* image = window->GetImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSpriteId(), 1u);
  const Vyr::SpriteRecord& sprite = pictures->GetSprite(1);
  EXPECT_EQ(sprite.width, 640);
  // Centring leaves 280 px to the left of the picture. The hot spot is added because the widget's
  // position places that point of the sprite, not its corner.
  EXPECT_EQ(image->GetPosition().x, (1200 - 640) * 0.5f + sprite.hotX);
  EXPECT_EQ(image->GetPosition().y, sprite.hotY + 40.0f);
  // A picture moves both texts down by the same 240 px: the title from 30 to 270, the text from
  // 110 to 350.
  EXPECT_EQ(window->GetTitleWidget()->GetPosition().y, 200 + 40 + 30);
  EXPECT_EQ(window->GetContentWidget()->GetPosition().y, 200 + 40 + 110);

  // None of these numbers gives a picture: 0 means none although the texture has a sprite there, 4
  // is one past the last of the four, 99 is far beyond. Setting picture 1 first in each round
  // makes sure there is something to remove.
  for (int32_t index : {0, 4, 99}) {
    SCOPED_TRACE(index);
    window->SetImage(pictures.Get(), 1);
    window->SetImage(pictures.Get(), index);
    EXPECT_EQ(window->GetImage(), nullptr);
    EXPECT_EQ(window->GetTitleWidget()->GetPosition().y, 270) << "kept until the next setter lays out";
  }
  window->SetImage(nullptr, 1);
  EXPECT_EQ(window->GetImage(), nullptr);
  // Setting the title runs the layout again, and only now does the title return to its place
  // without a picture.
  window->SetTitle("Again");
  EXPECT_EQ(window->GetTitleWidget()->GetPosition().y, 30);
}

TEST_F(NewsWindowTest, TheActionOfAMessageOptionClosesTheNewsAndOpensTheMessageBox) {
  OrvLauncherNewsInfo news = News();
  OrvLauncherGameOption option;
  option.name = "About";
  option.type = OrvGameOptionMessage;
  option.title = "A message";
  option.content = "Its text";
  news.option = option;
  OrvWindowNews* window = Show(news);
  ASSERT_NE(window->GetActionButton(), nullptr);
  EXPECT_EQ(window->GetActionButton()->GetLabel(), "About");
  EXPECT_EQ(window->GetActionButton()->GetEventId(), OrvWindowNews::ACTION);
  Click(window->GetActionButton());
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // The message box belongs to the application, not to the windows layer that holds the news,
  // hence the other lookup. It is there while the news is still fading out.
  EXPECT_EQ(AppWindows<OrvMessageBox>().size(), 1u);
  EXPECT_EQ(AppWindows<OrvMessageBox>().front()->GetName(), "A message");
  EXPECT_TRUE(Closed());
}

TEST_F(NewsWindowTest, TheCloseButtonAndAClickOutsideCloseIt) {
  OrvWindowNews* window = Show(News());
  Click(window->GetCloseButton());
  EXPECT_TRUE(Closed());
  window = Show(News());
  // The window starts at x = 360, so this point lies to its left.
  ClickAt(10, 10);
  EXPECT_TRUE(Closed());
}

TEST_F(NewsWindowTest, AWebLinkOpensOnlyAsAWebAddressAndWithoutAShell) {
  struct Case {
    const char* url;
    bool opens;
  };
  // A web scheme alone is not enough: the last address has one and is still refused because of
  // what follows it.
  for (const Case c : {Case{"https://news.invalid/post", true}, Case{"file:///etc/passwd", false},
                       Case{"javascript:alert(1)", false}, Case{"https://a.invalid/x; rm -rf ~", false}}) {
    SCOPED_TRACE(c.url);
    started.clear();
    OrvLauncherNewsInfo news = News();
    OrvLauncherGameOption option;
    option.name = "Open";
    option.type = OrvGameOptionWeb;
    option.url = c.url;
    news.option = option;
    OrvWindowNews* window = Show(news);
    Click(window->GetActionButton());
    // The window closes whether or not the address was accepted.
    EXPECT_TRUE(Closed());
    std::lock_guard<std::mutex> lock(mutex);
    if (!c.opens) {
      EXPECT_TRUE(started.empty());
      continue;
    }
    ASSERT_EQ(started.size(), 1u);
    // The program and the address as its one argument: no shell reads it.
    EXPECT_EQ(started[0], (std::vector<std::string>{
                              "xdg-open",
                              "https://news.invalid/post?utm_source=Duskvane&utm_campaign=Launcher&utm_medium=Pedestal"}));
  }
}

}  // namespace
}  // namespace ServiceWindowsTest
