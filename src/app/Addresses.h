// The game's own addresses: its home page, its maker's home page and the support mail.
#pragma once

namespace quillane::address {

inline constexpr const char* kHomePage = "https://quillane.example.org/";
inline constexpr const char* kMakerPage = "https://wexley.example.org/";
inline constexpr const char* kSupportMail = "support@quillane.example.org";

}  // namespace quillane::address
