#pragma once

// The program's pictures, as compiled into it through Qt's resource system.

#include <string_view>

inline constexpr std::string_view kWindowIcon = ":/pictures/icon.ico";
inline constexpr std::string_view kBackgroundPicture = ":/pictures/background.jpg";
inline constexpr std::string_view kSkillPicture = ":/pictures/skill.jpg";
