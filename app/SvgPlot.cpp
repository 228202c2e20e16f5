/*
 * Draws a simple chart as the text of one SVG element. Lines, steps, bars, markers and guides are
 * converted to pixels and appended to a shared string of marks as they are called, so the ranges
 * or category names must be set before the first mark; changing them later moves the grid and
 * ticks but not the marks already made. The final step wraps that string in the title, grid, tick
 * labels, axes and legend. Marks are not clipped, so a value outside the range can land outside
 * the plot area.
 */
#include "app/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

constexpr double kWidth = 720, kHeight = 280;
// Margins around the plot area, which leaves 640 by 196 pixels: x runs from 64 to 704 and y from
// 36 to 232.
constexpr double kLeft = 64, kRight = 16, kTop = 36, kBottom = 48;
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;

// Used for pixel coordinates and sizes; a tenth of a pixel is enough and keeps the text short.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

/// A tick's label: whole numbers without a fraction, others with as few digits as they need.
std::string TickText(double v) {
    char buf[32];
    // The tolerance lets a value that rounding left a hair off a whole number still print without
    // a fraction.
    if (std::fabs(v - std::round(v)) < 1e-9) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

// Works byte by byte: the bytes of a multi-byte UTF-8 character never equal these five ASCII
// characters, so such text passes through whole. Both quote marks are replaced, so the result also
// fits inside an attribute.
std::string EscapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

SvgPlot::SvgPlot(std::string series, std::string title, std::string xLabel, std::string yLabel)
    : _series(std::move(series)), _title(std::move(title)), _xLabel(std::move(xLabel)), _yLabel(std::move(yLabel)) {}

void SvgPlot::SetRanges(double xMin, double xMax, double yMin, double yMax) {
    // Keeps the divisor in X() above zero: 5 to 5, or 5 to 3, becomes 5 to 6. The negated test
    // also catches a NaN maximum.
    if (!(xMax > xMin)) xMax = xMin + 1;
    if (!(yMax > yMin)) yMax = yMin + 1;
    _xMin = xMin;
    _xMax = xMax;
    _yMin = yMin;
    _yMax = yMax;
}

void SvgPlot::SetCategories(std::vector<std::string> names) { _categories = std::move(names); }

double SvgPlot::X(double v) const {
    // With categories, v is an index and the x range is ignored. Each name gets an equal slot and
    // the half puts the point in its middle: with 4 names a slot is 160 pixels, so index 0 lands
    // on 144.
    if (!_categories.empty()) return kLeft + (v + 0.5) * kPlotWidth / static_cast<double>(_categories.size());
    return kLeft + (v - _xMin) / (_xMax - _xMin) * kPlotWidth;
}

// SVG's y grows downwards, so the minimum maps to the bottom edge, 232, and the maximum to the
// top, 36.
double SvgPlot::Y(double v) const { return kTop + kPlotHeight - (v - _yMin) / (_yMax - _yMin) * kPlotHeight; }

std::vector<double> SvgPlot::Ticks(double lo, double hi, int count) {
    std::vector<double> ticks;
    // An empty or reversed range yields one tick, which also keeps log10 below away from zero and
    // negative numbers.
    if (!(hi > lo) || count < 1) return {lo};
    const double raw = (hi - lo) / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    // Takes the first round step no smaller than the raw one, so there are at most count + 1
    // ticks. For 0 to 10 with count 8, raw is 1.25 and power 1, so the step is 2 and the ticks are
    // 0, 2, 4, 6, 8 and 10.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    // Multiples of the step, not a running sum, so 0.6 is 0.6 and the last tick is not lost.
    const long long first = static_cast<long long>(std::ceil(lo / step - 1e-9));
    // The slack keeps a tick that rounding pushes just past the end: 3 * 0.2 comes out slightly
    // above 0.6.
    for (long long k = first; k * step <= hi + step * 1e-9; ++k) ticks.push_back(k == 0 ? 0.0 : static_cast<double>(k) * step);
    return ticks;
}

void SvgPlot::Line(const std::vector<std::pair<double, double>>& points, const std::string& colour, bool dashed) {
    if (points.empty()) return;
    _marks += "<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.6\"" +
              (dashed ? " stroke-dasharray=\"5 4\"" : "") + " points=\"";
    for (const auto& [x, y] : points) _marks += Num(X(x)) + "," + Num(Y(y)) + " ";
    _marks += "\"/>\n";
}

void SvgPlot::Steps(const std::vector<std::pair<double, double>>& points, const std::string& colour) {
    std::vector<std::pair<double, double>> stepped;
    stepped.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        // Holds the previous value until the new x, then jumps: (0,1), (2,3) becomes (0,1), (2,1),
        // (2,3).
        if (i > 0) stepped.emplace_back(points[i].first, points[i - 1].second);
        stepped.push_back(points[i]);
    }
    Line(stepped, colour);
}

void SvgPlot::Bar(size_t index, double value, const std::string& colour, const std::string& text) {
    const double slot = kPlotWidth / static_cast<double>(std::max<size_t>(_categories.size(), 1));
    // Seven tenths of the slot leaves a gap between neighbours, and the cap stops a few bars from
    // growing too wide: 16 categories give 28 pixels, 4 give 60 instead of 112.
    const double width = std::min(slot * 0.7, 60.0);
    const double x = X(static_cast<double>(index)) - width / 2;
    // Bars stand on the range's minimum, not on zero. A value below it gets height 0, since a
    // negative height is invalid in SVG.
    const double top = Y(std::max(value, _yMin));
    _marks += "<rect x=\"" + Num(x) + "\" y=\"" + Num(top) + "\" width=\"" + Num(width) + "\" height=\"" +
              Num(Y(_yMin) - top) + "\" fill=\"" + colour + "\"/>\n";
    if (!text.empty())
        _marks += "<text x=\"" + Num(x + width / 2) + "\" y=\"" + Num(top - 4) + "\" text-anchor=\"middle\">" +
                  EscapeXml(text) + "</text>\n";
}

void SvgPlot::Marker(double x, double y, const std::string& colour, const std::string& label) {
    const std::string cx = Num(X(x)), cy = Num(Y(y));
    _marks += "<circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"3.5\" fill=\"" + colour + "\"><title>" + EscapeXml(label) +
              "</title></circle>\n";
    if (!label.empty())
        _marks += "<text class=\"note\" transform=\"translate(" + cx + "," + Num(Y(y) - 6) + ") rotate(-40)\">" +
                  EscapeXml(label) + "</text>\n";
}

void SvgPlot::Guide(double x, const std::string& label) {
    const std::string gx = Num(X(x));
    _marks += "<line class=\"guide\" x1=\"" + gx + "\" x2=\"" + gx + "\" y1=\"" + Num(kTop) + "\" y2=\"" +
              Num(kTop + kPlotHeight) + "\"/>\n";
    // Near the right edge the label goes on the line's left, where it is not cut off.
    const bool left = X(x) > kLeft + kPlotWidth - 70;
    if (!label.empty())
        _marks += "<text class=\"note\" x=\"" + Num(X(x) + (left ? -3 : 3)) + "\" y=\"" + Num(kTop + 10) + "\"" +
                  (left ? " text-anchor=\"end\"" : "") + ">" + EscapeXml(label) + "</text>\n";
}

void SvgPlot::Legend(const std::string& name, const std::string& colour) { _legend.emplace_back(name, colour); }

// Later elements paint over earlier ones, so the order here is the stacking order. Grid and axis
// lines carry only a class: their stroke has to come from a stylesheet, as SVG draws no line
// without one.
std::string SvgPlot::Svg() const {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" data-series=\"" + EscapeXml(_series) +
                      "\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) + "\" viewBox=\"0 0 " + Num(kWidth) +
                      " " + Num(kHeight) + "\" role=\"img\" aria-label=\"" + EscapeXml(_title) + "\">\n";
    svg += "<title>" + EscapeXml(_title) + "</title>\n";
    svg += "<text class=\"title\" x=\"" + Num(kLeft) + "\" y=\"20\">" + EscapeXml(_title) + "</text>\n";
    // Grid and y ticks.
    for (double t : Ticks(_yMin, _yMax)) {
        const std::string y = Num(Y(t));
        svg += "<line class=\"grid\" x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft + kPlotWidth) + "\" y1=\"" + y + "\" y2=\"" +
               y + "\"/>\n";
        // Text is placed by its baseline, so 4 pixels down centres the label on its grid line.
        svg += "<text x=\"" + Num(kLeft - 6) + "\" y=\"" + Num(Y(t) + 4) + "\" text-anchor=\"end\">" + TickText(t) + "</text>\n";
    }
    // X ticks: numbers, or one name under each category.
    const double axisY = kTop + kPlotHeight;
    auto xTick = [&](double px, const std::string& text) {
        svg += "<line class=\"axis\" x1=\"" + Num(px) + "\" x2=\"" + Num(px) + "\" y1=\"" + Num(axisY) + "\" y2=\"" +
               Num(axisY + 5) + "\"/>\n";
        svg += "<text x=\"" + Num(px) + "\" y=\"" + Num(axisY + 18) + "\" text-anchor=\"middle\">" + EscapeXml(text) + "</text>\n";
    };
    if (_categories.empty())
        for (double t : Ticks(_xMin, _xMax, 8)) xTick(X(t), TickText(t));
    else
        for (size_t i = 0; i < _categories.size(); ++i) xTick(X(static_cast<double>(i)), _categories[i]);
    svg += _marks;
    // The axes last, so the marks never hide them.
    svg += "<line class=\"axis\" x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft) + "\" y1=\"" + Num(kTop) + "\" y2=\"" +
           Num(axisY) + "\"/>\n";
    svg += "<line class=\"axis\" x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft + kPlotWidth) + "\" y1=\"" + Num(axisY) +
           "\" y2=\"" + Num(axisY) + "\"/>\n";
    svg += "<text class=\"label\" x=\"" + Num(kLeft + kPlotWidth / 2) + "\" y=\"" + Num(kHeight - 8) +
           "\" text-anchor=\"middle\">" + EscapeXml(_xLabel) + "</text>\n";
    svg += "<text class=\"label\" transform=\"translate(16," + Num(kTop + kPlotHeight / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">" + EscapeXml(_yLabel) + "</text>\n";
    double legendX = kLeft + kPlotWidth;
    // Laid out from the right edge leftwards, so walking the list backwards makes the entries read
    // in the order they were added.
    for (auto it = _legend.rbegin(); it != _legend.rend(); ++it) {
        // Text width is estimated at 7 pixels a byte plus 14 for the swatch: a 4-letter name takes
        // 42, so as the last entry it starts at 662.
        legendX -= 14 + 7.0 * static_cast<double>(it->first.size());
        svg += "<rect x=\"" + Num(legendX) + "\" y=\"11\" width=\"10\" height=\"10\" fill=\"" + it->second + "\"/>\n";
        svg += "<text x=\"" + Num(legendX + 13) + "\" y=\"20\">" + EscapeXml(it->first) + "</text>\n";
        legendX -= 10;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace app
