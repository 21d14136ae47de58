/*
 * Builds candidate lines from longest to shortest and returns the first whose length fits width.
 */
#include "core/run/progress_line.h"

#include <optional>
#include <vector>

namespace core {

std::string progressTextWithin(const RunSpeed& speed, std::size_t width) {
    const std::string percent = std::to_string(percentDone(speed)) + "%";
    std::vector<std::string> forms = {progressText(speed)};
    const std::string figures = speedAndTimeLeftText(speed);
    if (!figures.empty()) forms.push_back(percent + ", " + figures);
    if (const std::optional<double> left = speed.secondsLeft())
        forms.push_back(percent + ", " + durationText(*left) + " left");
    forms.push_back(percent);
    for (const std::string& form : forms)
        if (form.size() <= width) return form;
    // Reached only when even the bare percentage is too wide: at width 2, "100%" becomes "10".
    return percent.substr(0, width);
}

}  // namespace core
