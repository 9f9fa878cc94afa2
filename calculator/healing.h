#pragma once

// The healing computation behind "계산": fourteen cases of options, each
// v = (t1 + (t2 × w) × 2.464) × h, where t1 is the skill's healing amount,
// t2 the weapon's healing performance, w the weapon option's factor and h the
// healing-amount option's factor (a case without one leaves that step out).
// Pure: the window reads the boxes, calls Compute and writes the captions.

#include <QStringView>

#include <array>
#include <optional>

namespace healing {

inline constexpr double kWeaponScale = 2.464;
inline constexpr double kWeapon7 = 1.07;
inline constexpr double kWeapon14 = 1.14;
inline constexpr double kWeapon21 = 1.21;
inline constexpr double kHeal9_1 = 1.091;
inline constexpr double kHeal18_2 = 1.182;
inline constexpr double kHeal18_3 = 1.183; // only "21% + 18.2%" uses it
inline constexpr double kHeal27_3 = 1.273;

struct Case
{
    std::optional<double> weaponFactor;
    std::optional<double> healingFactor;
};

inline constexpr std::size_t kCaseCount = 14;

// In the order the window lists and computes them.
inline constexpr std::array<Case, kCaseCount> kCases{{
    {std::nullopt, std::nullopt}, // 옵션 없음
    {kWeapon7, std::nullopt},     // 7%
    {std::nullopt, kHeal9_1},     // 9.1%
    {std::nullopt, kHeal18_2},    // 18.2%
    {std::nullopt, kHeal27_3},    // 27.3%
    {kWeapon7, kHeal9_1},         // 7% + 9.1%
    {kWeapon7, kHeal18_2},        // 7% + 18.2%
    {kWeapon7, kHeal27_3},        // 7% + 27.3%
    {kWeapon14, kHeal9_1},        // 14% + 9.1%
    {kWeapon14, kHeal18_2},       // 14% + 18.2%
    {kWeapon14, kHeal27_3},       // 14% + 27.3%
    {kWeapon21, kHeal9_1},        // 21% + 9.1%
    {kWeapon21, kHeal18_3},       // 21% + 18.2%
    {kWeapon21, kHeal27_3},       // 21% + 27.3%
}};

// One case's value, in double precision and in exactly this order:
// (t2 × w) × 2.464, then + t1, then × h.
double CaseValue(double t1, double t2, const Case &option);

enum class Status {
    Ok,
    T1NotNumber,  // the first box is empty or holds no number
    T2NotNumber,  // the second box does (and the first one is fine)
    OutOfRange,   // a value overflows a double, or a caption's float
};

enum class Box { T1, T2 };

struct Result
{
    Status status;
    std::array<double, kCaseCount> values; // meaningful only with Status::Ok
    // The box to correct when there is no result to show: the one without a
    // number, or, where the results are too large (OutOfRange, or Ok values
    // too wide for the window), TooLargeBy of the two numbers.
    Box toCorrect;
};

// Which box makes the results too large: the one with the larger share of
// the largest case, "21% + 27.3%", whose weapon part is |t2| × 1.21 × 2.464;
// the first box on a tie. The factor 1.273 scales both shares alike.
Box TooLargeBy(double t1, double t2);

// Reads both box texts and computes every case. Ok means every value is
// finite and its caption text reads back as a float.
Result Compute(QStringView t1Text, QStringView t2Text);

} // namespace healing
