#pragma once
// The large text interface's variant of a frame laid out for the normal one: the program loads
// "<name>_big" in its place when the player asks for larger texts.
#include <map>
#include <string>

namespace Vyr {
class GUIWidget;
}

namespace Vyr::Content {

// The large variant's file name: "_big" before the extension.
std::string BigVariantName(const std::string& name);

// Every position and size of the tree times `scale`, and every font named in `larger` replaced by
// the font it names there (the next size up).
void MakeLargeVariant(GUIWidget* root, float scale, const std::map<std::string, std::string>& larger);

// The launcher fonts one size up: 12 to 18, 18 to 24 points (24 stays).
const std::map<std::string, std::string>& LargerLauncherFonts();

}  // namespace Vyr::Content
