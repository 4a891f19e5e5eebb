/*
 * Plays a run of pictures with fades, as laid out in a keyword file that the constructor parses.
 * LogoReader cuts the text into words and Read turns them into the entries of `screens`. Update
 * then advances `time` within the current screen and moves `currentScreen` on, while Render draws
 * from the same two values and changes neither. When `currentScreen` lies outside the list, Render
 * only fills the background. Finish reports the end through onFinished, either after the last
 * screen or when `currentScreen` was set to -1.
 */
#include "engine/app/logo_screen_sequence.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/app/app_hooks.h"
#include "engine/app/app_loader_layer.h"
#include "engine/app/script_interface.h"
#include "engine/storage/file.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"

namespace Vyr {

using namespace AppLoaderLayerShared;

namespace {
constexpr int kEscape = 27, kSpace = 32, kEnter = 13, kRightMouse = 2;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads the keyword file's tokens: blanks separate them and '#' starts a comment to the line end.
class LogoReader {
 public:
  explicit LogoReader(const std::string& text) : text_(text) {}
  void SkipBlanks() {
    while (pos_ < text_.size()) {
      if (IsBlank(text_[pos_])) {
        ++pos_;
      } else if (text_[pos_] == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  // A token: up to a blank, a comment or an '='.
  std::string Word() {
    SkipBlanks();
    size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '=' && text_[pos_] != '#') ++pos_;
    // Empty at the end of the text and in front of an '='. A value such as a file path therefore
    // cannot contain blanks, '=' or '#'.
    return text_.substr(start, pos_ - start);
  }
  bool Equals() {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '=') {
      ++pos_;
      return true;
    }
    return false;
  }

 private:
  std::string text_;
  size_t pos_ = 0;
};

// Three separate statements fix the reading order, which the arguments of one call would not. Text
// that is no number counts as 0, and 300 is clamped to 255.
Color Rgb(LogoReader& reader) {
  int r = std::atoi(reader.Word().c_str());
  int g = std::atoi(reader.Word().c_str());
  int b = std::atoi(reader.Word().c_str());
  auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  return Color(byte(r), byte(g), byte(b), 255);
}
}  // namespace

VYR_CLASS(LogoScreenSequence, AppObject)

LogoScreenSequence::LogoScreenSequence(std::string fileName) : AppObject(fileName) { Read(fileName); }

void LogoScreenSequence::Read(const std::string& fileName) {
  File* opened = Root::Get()->OpenFile(fileName);
  if (!opened) return;
  StrongRef<File> file(opened);
  std::string text;
  if (!ReadWholeFile(file.Get(), text, kMaxTextFileBytes) || text.size() <= 24) return;
  time = -0.5f;
  background = Color(0xFF000000u);
  currentScreen = 0;
  // Reading clears the callback, so it has to be set after construction.
  onFinished = nullptr;

  LogoReader reader(text);
  const char* name = fileName.c_str();
  // The first prefix that fits wins, so each form ending in '_' stands before its shorter twin.
  // Otherwise "screen_time_2" would match "screen_time" and change every screen.
  static const char* const kKeywords[] = {"screen_count", "screen_time_", "screen_time",
                                          "screen_back_", "screen_back",  "screen_file_"};
  while (!reader.AtEnd()) {
    std::string keyword = reader.Word();
    bool strayEquals = keyword.empty();  // an '=' where a keyword belongs
    const char* matched = nullptr;
    for (const char* k : kKeywords)
      if (StartsWith(keyword, k)) {
        matched = k;
        break;
      }
    if (!matched || strayEquals) {
      Log(LOG_WARNING, "Syntax error in <%s>. Unrecognized command skipped", name);
      // Word does not move past an '=', so it is consumed here; without this the loop would never
      // advance. For "foo = 3" the loop warns three times: for "foo", for '=' and for "3".
      if (strayEquals) reader.Equals();
      continue;
    }
    if (!reader.Equals()) {
      Log(LOG_WARNING, "Syntax error in <%s>. = must follow a keyword", name);
      return;
    }
    std::string key(matched);
    Screen* numbered = nullptr;
    if (key.back() == '_') {
      int n = std::atoi(keyword.c_str() + key.size());
      // Numbers in the file start at 1. The list is empty until screen_count has been read, so
      // that keyword must come before any numbered one. Returning keeps what was read so far.
      if (n < 1 || n > static_cast<int>(screens.size())) {
        Log(LOG_WARNING, "Logic error in <%s>. Invalid screen idd (%d in file)", name, n);
        return;
      }
      numbered = &screens[static_cast<size_t>(n - 1)];
    }
    if (key == "screen_count") {
      int count = std::atoi(reader.Word().c_str());
      if (count < 1 || count > 99) return;
      screens.resize(static_cast<size_t>(count));
    } else if (key == "screen_time_") {
      numbered->displayTime = static_cast<float>(std::atof(reader.Word().c_str()));
    } else if (key == "screen_time") {
      float t = static_cast<float>(std::atof(reader.Word().c_str()));
      // Reaches only the screens that exist now: it must follow screen_count, and it overrides any
      // screen_time_ line above it.
      for (Screen& s : screens) s.displayTime = t;
    } else if (key == "screen_back_") {
      numbered->background = Rgb(reader);
    } else if (key == "screen_back") {
      Color c = Rgb(reader);
      for (Screen& s : screens) s.background = c;
      background = c;
    } else {  // screen_file_
      Object* picture = GetAppRenderer().LoadTexture(reader.Word());
      numbered->picture = picture;  // replaces (and releases) an earlier picture
      if (picture) picture->Release();  // the holder keeps the loader's reference
    }
  }
}

void LogoScreenSequence::Finish() {
  if (onFinished) onFinished(this);
}

int LogoScreenSequence::Update(VyrTime elapsed) {
  int32_t count = static_cast<int32_t>(screens.size());
  if (currentScreen == -1) {
    // One past the normal end value, so the next Update finds an index outside the list and does
    // not finish a second time.
    currentScreen = count + 1;
    Finish();
    return 1;
  }
  if (currentScreen < 0 || currentScreen >= count) return 1;
  Screen& screen = screens[static_cast<size_t>(currentScreen)];
  time += elapsed;
  const InputState& input = Root::Get()->GetInputState();
  bool skip = input.IsKeyPressed(kLeftMouse) || input.IsKeyPressed(kRightMouse) || input.IsKeyPressed(kEscape) ||
              input.IsKeyPressed(kSpace) || input.IsKeyPressed(kEnter);
  if (skip) {
    // During the fade-in the screen is shortened to 1.6, so the fade-out starts as soon as the
    // fade-in ends. Later the clock jumps to the start of the fade-out: with a display time of 3,
    // a skip at 1.5 moves it to 2.2. A fade-out already running is left alone.
    if (time < kFadeTime)
      screen.displayTime = 2 * kFadeTime;
    else if (time < screen.displayTime - kFadeTime)
      time = screen.displayTime - kFadeTime;
  }
  if (time >= screen.displayTime) {
    // The surplus carries over: 3.02 on a 3-second screen starts the next one at 0.02.
    time -= screen.displayTime;
    ++currentScreen;
    if (currentScreen == count) Finish();
  }
  return 1;
}

int LogoScreenSequence::Render(VyrTime) {
  AppRenderer& r = GetAppRenderer();
  r.EnsureAlphaBlend();
  int32_t count = static_cast<int32_t>(screens.size());
  // The starting time of -0.5 gives half a second of plain background before the first picture.
  if (currentScreen < 0 || currentScreen >= count || time <= 0) {
    r.FillScreen(false, 0, background.argb);
    return 1;
  }
  const Screen& screen = screens[static_cast<size_t>(currentScreen)];
  float a = 0, s = 1;
  // Factor 1.25 is 1 / kFadeTime, so the overlay's easing runs over 0 to 1, while 0.625 takes the
  // scale's easing over half that range. At time 0.4 the two arguments are 0.5 and 0.25.
  if (time < kFadeTime) {
    a = 1 - EaseInOutQuad(time * 1.25f);
    s = 1 - 0.25f * EaseInOutQuad((kFadeTime - time) * 0.625f);
  } else if (time > screen.displayTime - kFadeTime) {
    a = 1 - EaseInOutQuad((screen.displayTime - time) * 1.25f);
    s = 1 + 0.25f * EaseInOutQuad((time - (screen.displayTime - kFadeTime)) * 0.625f);
  }
  const GraphicsSettings& settings = Root::Get()->GetSettings();
  r.FillScreen(false, 0, screen.background.argb);
  if (screen.picture)
    r.DrawSprite(screen.picture.Get(), 0, static_cast<float>(settings.DesignWidth() / 2),
                 static_cast<float>(settings.DesignHeight() / 2), s);
  if (a > 0) {
    r.UnbindTexture();
    uint32_t alpha = static_cast<uint32_t>(std::clamp(a, 0.0f, 1.0f) * 255);
    // Fades use the sequence's background, not the screen's own, with its alpha byte replaced. An
    // `a` of 0.5 gives 127; the clamp keeps the value within one byte before the shift.
    r.FillScreen(false, 0, (background.argb & 0x00FFFFFFu) | (alpha << 24));
  }
  return 1;
}

}  // namespace Vyr
