#include "zarto/sys/central/AbsFontManager.h"

#include <functional>

namespace zarto::sys::central {

size_t AbsFontManager::WidthKeyHash::operator()(const WidthKey& k) const {
    size_t h = std::hash<std::string>()(k.font);
    // -0.0 and 0.0 are equal keys and must hash alike.
    h ^= std::hash<double>()(k.size == 0.0 ? 0.0 : k.size) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<std::u16string>()(k.text) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

double AbsFontManager::widthMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform&,
                                    double size) {
    // A NaN size is never equal to itself: measure it every time rather than
    // filling the table with keys no look-up can find.
    if (size != size) return measureWidth(fontName, text, size);
    probe_.font.assign(fontName);
    probe_.size = size;
    probe_.text.assign(text);
    if (auto it = widths_.find(probe_); it != widths_.end()) return it->second;
    const double w = measureWidth(fontName, text, size);
    if (widths_.size() >= kWidthTableLimit) widths_.clear();
    widths_.emplace(probe_, w);
    return w;
}

}  // namespace zarto::sys::central
