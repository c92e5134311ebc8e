/*
 * Scans the levels once for local maxima, refines each one that has two finite neighbours, then
 * sorts and cuts the list to k.
 */
#include "tool/peaks.h"

#include <algorithm>
#include <cmath>

std::vector<Peak> FindPeaks(const double* levels, int32_t points, double binHz, int32_t k) {
    std::vector<Peak> peaks;
    if (!levels || points <= 0 || k <= 0) return peaks;
    // The bounds test comes first, so callers may ask about bin -1 or bin points without reading
    // outside the array.
    const auto finite = [&](int32_t i) { return i >= 0 && i < points && std::isfinite(levels[i]); };
    for (int32_t i = 0; i < points; ++i) {
        if (!finite(i)) continue;
        const double b = levels[i];
        const bool hasLeft = finite(i - 1);
        const bool hasRight = finite(i + 1);
        // Strictly above the left neighbour, at least the right one: a flat top counts once.
        if ((hasLeft && !(b > levels[i - 1])) || (hasRight && b < levels[i + 1])) continue;
        if (!hasLeft && !hasRight && points > 1) continue;  // an isolated value is no maximum
        double offset = 0.0;
        double level = b;
        if (hasLeft && hasRight) {
            const double a = levels[i - 1];
            const double c = levels[i + 1];
            const double curvature = a - 2.0 * b + c;
            if (curvature < 0.0) {
                // Vertex of the parabola in bins from i. Levels -12, -6, -8 give curvature -8,
                // offset 0.5 * -4 / -8 = 0.25 and level -6 + 0.25 = -5.75.
                offset = std::clamp(0.5 * (a - c) / curvature, -0.5, 0.5);
                level = b - 0.25 * (a - c) * offset;
            }
        }
        peaks.push_back(Peak{(i + offset) * binHz, level});
    }
    // Stable, so equally strong peaks stay in order of rising frequency.
    std::stable_sort(peaks.begin(), peaks.end(), [](const Peak& x, const Peak& y) { return x.levelDb > y.levelDb; });
    if (peaks.size() > static_cast<size_t>(k)) peaks.resize(static_cast<size_t>(k));
    return peaks;
}
