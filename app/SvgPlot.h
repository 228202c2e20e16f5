#pragma once
#include <string>
#include <utility>
#include <vector>

namespace app {

/// One chart as inline SVG: a frame with ticked, labelled axes over value ranges, and the
/// marks drawn in them. Everything is text in the page; no script, font or picture is
/// fetched, so the chart shows the same from a mail attachment as from the disk.
class SvgPlot {
public:
    SvgPlot(std::string series, std::string title, std::string xLabel, std::string yLabel);

    /// The value ranges the axes span; a range of zero width is widened so nothing divides by it.
    void SetRanges(double xMin, double xMax, double yMin, double yMax);
    /// Categories under the x axis in place of numbers (one per bar).
    void SetCategories(std::vector<std::string> names);

    void Line(const std::vector<std::pair<double, double>>& points, const std::string& colour, bool dashed = false);
    /// Holds each value until the next point, as money and counters change.
    void Steps(const std::vector<std::pair<double, double>>& points, const std::string& colour);
    /// A bar from 0 up to `value` in category slot `index`, with the value written on top.
    void Bar(size_t index, double value, const std::string& colour, const std::string& text);
    void Marker(double x, double y, const std::string& colour, const std::string& label);
    /// A vertical guide across the chart, such as where a level ended.
    void Guide(double x, const std::string& label);
    void Legend(const std::string& name, const std::string& colour);

    std::string Svg() const;

    /// Tick values for an axis: round steps of 1, 2 or 5 times a power of ten, about `count` of them.
    static std::vector<double> Ticks(double lo, double hi, int count = 6);

private:
    double X(double v) const;
    double Y(double v) const;

    std::string _series, _title, _xLabel, _yLabel;
    double _xMin = 0, _xMax = 1, _yMin = 0, _yMax = 1;
    std::vector<std::string> _categories;
    std::string _marks;  // drawn inside the frame, in order
    std::vector<std::pair<std::string, std::string>> _legend;
};

/// Text made safe inside SVG and HTML.
std::string EscapeXml(const std::string& text);

}  // namespace app
