#!/usr/bin/env python3
"""Summarises interleaved timing rounds: the median of each variant and its
ratio to the baseline variant within the same run; the median of the ratios
round by round (the two runs of a round see the same load, which moves a
lot on a shared machine); and the ratio of the fastest runs (the machine's
other load only ever adds time).

usage: stats.py TITLE BASELINE FILE [UNIT]
FILE holds lines `VARIANT VALUE`, one per measurement, rounds interleaved;
VALUE is in UNIT, seconds (`s`) unless given.
"""

import statistics
import sys


def main():
    title, baseline, path = sys.argv[1:4]
    unit = sys.argv[4] if len(sys.argv) > 4 else "s"
    digits = 3 if unit == "s" else 0
    samples = {}
    order = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) != 2:
                continue
            name, value = parts[0], float(parts[1])
            if name not in samples:
                samples[name] = []
                order.append(name)
            samples[name].append(value)
    if baseline not in samples:
        sys.exit(f"stats.py: no samples of the baseline {baseline}")
    base = statistics.median(samples[baseline])
    base_min = min(samples[baseline])
    print(f"{title}")
    for name in order:
        values = samples[name]
        median = statistics.median(values)
        spread = (f"min {min(values):.{digits}f} max {max(values):.{digits}f}, "
                  f"{len(values)} runs")
        ratio = ""
        if name != baseline:
            rounds = statistics.median(
                value / base_value
                for value, base_value in zip(values, samples[baseline]))
            ratio = (f"  {median / base:.2f}x {baseline} (per round: "
                     f"{rounds:.2f}x, fastest: {min(values) / base_min:.2f}x)")
        print(f"  {name:<8} {median:7.{digits}f} {unit} ({spread}){ratio}")


if __name__ == "__main__":
    main()
