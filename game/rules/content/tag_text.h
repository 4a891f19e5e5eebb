#pragma once
// Tag sets as the content shows and stores them: one text of the tags in ascending byte order joined
// by ",", and back by cutting the text at every "," without trimming, so empty tags survive.
#include <set>
#include <string>
#include <string_view>

namespace DskTagText {

std::string Join(const std::set<std::string>& tags);
// Every piece between commas, empty ones included: an empty text gives the empty tag.
std::set<std::string> Split(std::string_view text);

}  // namespace DskTagText
