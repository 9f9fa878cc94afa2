#include "healing.h"

#include "conversions.h"

#include <cmath>

namespace healing {

double CaseValue(double t1, double t2, const Case &option)
{
    double p = t2;
    if (option.weaponFactor)
        p = p * *option.weaponFactor;
    p = p * kWeaponScale;
    double v = t1 + p;
    if (option.healingFactor)
        v = v * *option.healingFactor;
    return v;
}

Box TooLargeBy(double t1, double t2)
{
    const double weaponShare = std::abs(t2) * kWeapon21 * kWeaponScale;
    return std::abs(t1) >= weaponShare ? Box::T1 : Box::T2;
}

Result Compute(QStringView t1Text, QStringView t2Text)
{
    Result result{Status::Ok, {}, Box::T1};
    const auto t1 = TextToDouble(t1Text);
    const auto t2 = TextToDouble(t2Text);
    if (!t1 || !t2) {
        result.status = t1 ? Status::T2NotNumber : Status::T1NotNumber;
        result.toCorrect = t1 ? Box::T2 : Box::T1;
        return result;
    }
    result.toCorrect = TooLargeBy(*t1, *t2);
    for (std::size_t i = 0; i < kCaseCount; ++i) {
        const double v = CaseValue(*t1, *t2, kCases[i]);
        // The float check: from finite inputs, sums and products can only go
        // wrong by overflowing to infinity, so a finite value means no invalid
        // operation, no division by zero and no overflow happened. The caption
        // then goes through a float on its way to the window, which must hold it.
        if (!std::isfinite(v) || !TextToSingle(DoubleToText(v))) {
            result.status = Status::OutOfRange;
            return result;
        }
        result.values[i] = v;
    }
    return result;
}

} // namespace healing
