#!/usr/bin/env python3
"""Finds box inputs for which a fused multiply-add would change a case's value.

The calculator computes each case as (t1 + (t2 x w) x 2.464) x h, every
operation rounded to double in that order. Where the target has FMA, GCC and
Clang may contract "t1 + p x 2.464" into one multiply-add with a single
rounding unless built with -ffp-contract=off. This script computes both orders
in exact rational arithmetic (fractions.Fraction), rounding to the nearest
double (ties to even) only where each order rounds, and lists whole-number
inputs of up to ten digits, the kind typing gives, where the two disagree.

Its output was pasted into TestHealing::everyOperationRoundedInOrder_data
(tests/tst_healing.cpp): the hex-float literal of each row is the value with
every operation rounded; the comment beside it is what the fused order gives.
That test passes only when the computation is built without contraction, so
test.sh runs it once more from a build with -mfma.

    python3 tests/tools/fused_cases.py            # the table, and the share of inputs
    python3 tests/tools/fused_cases.py --seed 7   # another sample
"""

import argparse
import random
from fractions import Fraction

# Python parses a float literal to the nearest double, as the C++ compiler does.
SCALE = Fraction(2.464)
W = {7: Fraction(1.07), 14: Fraction(1.14), 21: Fraction(1.21)}
H = {9.1: Fraction(1.091), 18.2: Fraction(1.182), 18.3: Fraction(1.183), 27.3: Fraction(1.273)}

# The fourteen cases in the window's order: (caption, weapon factor, healing factor).
CASES = [
    ("옵션 없음", None, None),
    ("7%", W[7], None),
    ("9.1%", None, H[9.1]),
    ("18.2%", None, H[18.2]),
    ("27.3%", None, H[27.3]),
    ("7% + 9.1%", W[7], H[9.1]),
    ("7% + 18.2%", W[7], H[18.2]),
    ("7% + 27.3%", W[7], H[27.3]),
    ("14% + 9.1%", W[14], H[9.1]),
    ("14% + 18.2%", W[14], H[18.2]),
    ("14% + 27.3%", W[14], H[27.3]),
    ("21% + 9.1%", W[21], H[9.1]),
    ("21% + 18.2%", W[21], H[18.3]),
    ("21% + 27.3%", W[21], H[27.3]),
]


WORKED_EXAMPLE = (1995, 1003)


def rnd(q: Fraction) -> Fraction:
    """The double nearest to q, ties to even (int / int is correctly rounded)."""
    return Fraction(q.numerator / q.denominator)


def separate(t1: int, t2: int, w, h) -> Fraction:
    p = Fraction(t2)
    if w is not None:
        p = rnd(p * w)
    p = rnd(p * SCALE)
    v = rnd(t1 + p)
    if h is not None:
        v = rnd(v * h)
    return v


def fused(t1: int, t2: int, w, h) -> Fraction:
    p = Fraction(t2)
    if w is not None:
        p = rnd(p * w)
    v = rnd(t1 + p * SCALE)  # one rounding for the product and the sum
    if h is not None:
        v = rnd(v * h)
    return v


def hexfloat(q: Fraction) -> str:
    return float(q).hex()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1995)
    parser.add_argument("--samples", type=int, default=2000,
                        help="input pairs per digit count")
    args = parser.parse_args()
    rng = random.Random(args.seed)

    differing = 0
    total = 0
    found = {row: [] for row in range(len(CASES))}  # row -> [(t1, t2)]
    for digits in range(1, 11):
        for _ in range(args.samples):
            t1 = rng.randrange(10 ** (digits - 1) if digits > 1 else 0, 10**digits)
            t2 = rng.randrange(10 ** (digits - 1) if digits > 1 else 0, 10**digits)
            for row, (_, w, h) in enumerate(CASES):
                total += 1
                if separate(t1, t2, w, h) != fused(t1, t2, w, h):
                    differing += 1
                    found[row].append((t1, t2))

    share = 100 * differing / total
    print(f"// {differing} of {total} row values ({share:.1f}%) differ when fused")
    print("// row, t1, t2, every operation rounded; what the fused order gives")
    for row, (caption, w, h) in enumerate(CASES):
        # The shortest and the longest pair of the sample, and the worked
        # example where it is one of them.
        pairs = sorted(found[row], key=lambda pair: (len(str(max(pair))), pair))
        picks = [pairs[0], pairs[-1]] if pairs else []
        if separate(*WORKED_EXAMPLE, w, h) != fused(*WORKED_EXAMPLE, w, h):
            picks.insert(1, WORKED_EXAMPLE)
        for t1, t2 in dict.fromkeys(picks):
            s = separate(t1, t2, w, h)
            f = fused(t1, t2, w, h)
            print(f'QTest::newRow("{caption}: {t1}, {t2}") // fused: {hexfloat(f)}\n'
                  f"    << {row + 1} << {t1}.0 << {t2}.0 << {hexfloat(s)};")


if __name__ == "__main__":
    main()
