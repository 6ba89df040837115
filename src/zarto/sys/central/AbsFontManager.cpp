#include "zarto/sys/central/AbsFontManager.h"

namespace zarto::sys::central {

AbsFontManager::Face& AbsFontManager::faceOf(const std::string& fontName, double size) {
    if (last_ && last_->size == size && last_->font == fontName) return *last_;
    auto& sameSize = faces_[size];
    for (const auto& f : sameSize)
        if (f->font == fontName) return *(last_ = f.get());
    sameSize.push_back(std::make_unique<Face>(Face{fontName, size, {}, std::nullopt, std::nullopt}));
    return *(last_ = sameSize.back().get());
}

double AbsFontManager::widthMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform&,
                                    double size) {
    // A NaN size is never equal to itself: measure it every time rather than
    // keeping faces no look-up can find.
    if (size != size) return measureWidth(fontName, text, size);
    catchUpWithFaces();
    Face* face = &faceOf(fontName, size);
    if (auto it = face->widths.find(text); it != face->widths.end()) return it->second;
    const double w = measureWidth(fontName, text, size);
    if (kept_ >= kWidthTableLimit) {
        forgetWidths();
        face = &faceOf(fontName, size);
    }
    face->widths.emplace(std::u16string(text), w);
    ++kept_;
    return w;
}

double AbsFontManager::heightMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform&,
                                     double size) {
    if (size != size) return measureHeight(fontName, text, size);
    catchUpWithFaces();
    Face& face = faceOf(fontName, size);
    if (!face.height) face.height = measureHeight(fontName, text, size);
    return *face.height;
}

double AbsFontManager::ascentMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform&,
                                     double size) {
    if (size != size) return measureAscent(fontName, text, size);
    catchUpWithFaces();
    Face& face = faceOf(fontName, size);
    if (!face.ascent) face.ascent = measureAscent(fontName, text, size);
    return *face.ascent;
}

void AbsFontManager::keepEmbeddedFontBytes(const std::string& entryName, std::string bytes) {
    for (auto& [name, kept] : embeddedBytes_) {
        if (name != entryName) continue;
        embeddedBytesKept_ -= kept.size();
        embeddedBytesKept_ += bytes.size();
        kept = std::move(bytes);
        return;
    }
    embeddedBytesKept_ += bytes.size();
    embeddedBytes_.emplace_back(entryName, std::move(bytes));
}

const std::string* AbsFontManager::embeddedFontBytes(std::string_view entryName) const {
    for (const auto& [name, kept] : embeddedBytes_)
        if (name == entryName) return &kept;
    return nullptr;
}

void AbsFontManager::forgetWidths() {
    faces_.clear();
    last_ = nullptr;
    kept_ = 0;
}

}  // namespace zarto::sys::central
