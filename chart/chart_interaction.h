// The mouse arithmetic of the review as plain values: the trace step of a drag, the pan of
// the frequency window by whole points and of the levels by pixels, the rubber band and
// the zoom rectangle with the limits it gives.
#pragma once

#include <cstdint>

#include "chart/chart_scales.h"

// The trace a horizontal drag of dx pixels (anchor minus pointer) selects: +1 the next
// when the pointer went more than 25 pixels left of the anchor, -1 the previous when it
// went more than 25 right, else 0.
int32_t TraceStepOf(int32_t dx);

struct FrequencyWindow {
    double xMin;
    double xMax;
};
struct Pan {
    FrequencyWindow window;
    double shift;  // hertz; 0 when the drag moved less than one point
};
// The window moved by the whole points that dx pixels span at pxPerPoint, kept within 0
// to half with its width unchanged. No pan without finite scales.
Pan PanFrequencies(const FrequencyWindow& window, int32_t dx, double pxPerPoint, double binsPerHz, double half);

// Decibels that a vertical drag of dy pixels (pointer minus anchor) adds to both limits,
// so that dragging down raises them; 0 on a plot one pixel high.
double VerticalPanStep(double yMax, double yMin, const ChartRect& plot, int32_t dy);

// p brought into within: columns left to right - 1, rows top to bottom - 1.
ChartPoint BringInto(const ChartPoint& p, const ChartRect& within);
// The rubber band from anchor to p, p first brought into within; the anchor, where the
// button went down, stays where it is.
ChartRect DragRectangle(const ChartPoint& anchor, const ChartPoint& p, const ChartRect& within);
// The rectangle a band zooms to: both corners cut to the plot, so a press in the margin
// never zooms to frequencies or levels beyond the ones on display.
ChartRect ZoomRectangle(const ChartPoint& anchor, const ChartPoint& p, const ChartRect& plot);
// A band is drawn, and a rectangle zoomed to, only above 100 square pixels.
bool ExceedsMinimumArea(const ChartRect& r);

struct ViewLimits {
    double xMin;
    double xMax;
    double yMax;
    double yMin;
};
// The limits shown at the rectangle's edges, all taken from the limits before the zoom;
// the frequencies brought down to whole points of a trace of pointsPerTrace at rateHz.
ViewLimits ZoomLimits(const ViewLimits& limits, const ChartRect& plot, const ChartRect& rect, double rateHz,
                       int32_t pointsPerTrace);
