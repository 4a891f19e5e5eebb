#pragma once
// The content of the launcher's service windows: the frames of the feedback, newsletter, feedback
// agreement, changelog and supporter acknowledgement windows, their icons, and the news pictures.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kFeedbackFrame = "frames\\window_feedback.proto_frm";
inline constexpr const char* kFeedbackUploadFrame = "frames\\window_feedback_upload.proto_frm";
inline constexpr const char* kNewsletterFrame = "frames\\newsletter.proto_frm";
inline constexpr const char* kNewsletterUploadFrame = "frames\\newsletter_upload.proto_frm";
inline constexpr const char* kFeedbackAgreementFrame = "frames\\feedback_agreement.proto_frm";
inline constexpr const char* kChangelogFrame = "frames\\window_changelog.proto_frm";
inline constexpr const char* kSupporterAcknowledgementFrame = "frames\\supporter_acknowledgement.proto_frm";

// The icons of the service windows: the spinner, the send arrow, the question mark, the community
// mark, and the six moods of the feedback window in colour and in grey.
inline constexpr const char* kServiceIcons = "textures\\launcher_services.tex";
inline constexpr const char* kServiceIconsImage = "textures\\launcher_services.tga";
inline constexpr const char* kServiceIconsTable = "textures\\launcher_services.tga_ex";
enum ServiceIcon : uint32_t {
  kSpinnerIcon = 1,
  kSendIcon = 2,
  kQuestionIcon = 3,
  kCommunityIcon = 4,
  kFirstMoodIcon = 10,      // 10 to 15, in colour
  kFirstGreyMoodIcon = 20,  // 20 to 25
};
inline constexpr uint32_t kServiceIconCount = 26;

// The pictures of the news window: sprite n is the picture of news image n (1 to kNewsPictureCount).
inline constexpr const char* kNewsPictures = "textures\\news_sprites.tex";
inline constexpr const char* kNewsPicturesImage = "textures\\news_sprites.tga";
inline constexpr const char* kNewsPicturesTable = "textures\\news_sprites.tga_ex";
inline constexpr uint32_t kNewsPictureCount = 3;

// The changelog installed beside the program.
inline constexpr const char* kChangelogFile = "changelog_dsk.txt";

// The frame files, by name.
bool BuildServiceFrames(std::map<std::string, std::vector<uint8_t>>& files, std::string& error);
std::vector<std::string> ServiceFrameNames();
// The icon and news textures: descriptor, image and table of each, by name.
bool BuildServiceTextures(const std::string& ttfPath, std::map<std::string, std::vector<uint8_t>>& files,
                          std::string& error);
// The descriptors and tables (small, read at once) and the images (streamed).
std::vector<std::string> ServiceTextureNames();
std::vector<std::string> ServiceTextureImages();

}  // namespace Vyr::Content
