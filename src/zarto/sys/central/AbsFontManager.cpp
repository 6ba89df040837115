/*
 * Answers text widths, line heights and ascents from a table of faces, calling the toolkit's
 * measuring methods only for values not held yet. The single questions and the combined one first
 * drop the table if faces were registered since the last question, then find the face, then read
 * or fill it. Forgetting destroys every face, so a face pointer is good only while the epoch it
 * was looked up in is current. The bytes of embedded fonts are held separately and survive a
 * forgetting.
 */
#include "zarto/sys/central/AbsFontManager.h"

namespace zarto::sys::central {

AbsFontManager::Face& AbsFontManager::faceOf(const std::string& fontName, double size) {
    if (last_ && last_->size == size && last_->font == fontName) return *last_;
    auto& sameSize = faces_[size];
    for (const auto& f : sameSize)
        if (f->font == fontName) return *(last_ = f.get());
    // Each face has its own heap allocation, so pointers in last_ and in a RunFace stay valid when
    // this vector grows or the map rehashes.
    sameSize.push_back(std::make_unique<Face>(Face{fontName, size, {}, std::nullopt, std::nullopt, std::nullopt}));
    return *(last_ = sameSize.back().get());
}

double AbsFontManager::widthIn(Face*& face, const std::string& fontName, std::u16string_view text, double size) {
    if (const double* kept = keptWidth(*face, text)) return *kept;
    const double w = measureWidth(fontName, text, size);
    // With 65536 widths held, the next new one empties the table and is then stored as the only
    // entry. The caller's face dies in that step, which is why it comes in as a reference to a
    // pointer and is looked up again here.
    if (kept_ >= kWidthTableLimit) {
        forgetWidths();
        face = &faceOf(fontName, size);
    }
    face->widths.insert(text, w);
    // keptWidth answers a single space from this field alone; without it each space would be
    // measured and counted again.
    if (isOneSpace(text)) face->space = w;
    ++kept_;
    return w;
}

double AbsFontManager::heightIn(Face& face, const std::string& fontName, std::u16string_view text, double size) {
    // The first text asked about settles the height for all later texts of this face.
    if (!face.height) face.height = measureHeight(fontName, text, size);
    return *face.height;
}

double AbsFontManager::ascentIn(Face& face, const std::string& fontName, std::u16string_view text, double size) {
    if (!face.ascent) face.ascent = measureAscent(fontName, text, size);
    return *face.ascent;
}

double AbsFontManager::widthMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform&,
                                    double size) {
    // A NaN size is never equal to itself: measure it every time rather than
    // keeping faces no look-up can find.
    if (size != size) return measureWidth(fontName, text, size);
    // Must come before faceOf, since it may destroy the faces.
    catchUpWithFaces();
    Face* face = &faceOf(fontName, size);
    return widthIn(face, fontName, text, size);
}

double AbsFontManager::heightMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform&,
                                     double size) {
    if (size != size) return measureHeight(fontName, text, size);
    catchUpWithFaces();
    return heightIn(faceOf(fontName, size), fontName, text, size);
}

double AbsFontManager::ascentMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform&,
                                     double size) {
    if (size != size) return measureAscent(fontName, text, size);
    catchUpWithFaces();
    return ascentIn(faceOf(fontName, size), fontName, text, size);
}

AbsFontManager::Measures AbsFontManager::measures(const std::string& fontName, std::u16string_view text, double size,
                                                  double lineSize) {
    // A new run has epoch 0 and managers' epochs start at 1, so its faces are always looked up.
    RunFace run(fontName, size, lineSize);
    return measures(run, text);
}

void AbsFontManager::lookUpFaces(RunFace& run) {
    // A NaN size is measured every time (see widthMetrics): no face.
    run.width_ = run.size_ == run.size_ ? &faceOf(run.font_, run.size_) : nullptr;
    // Equal sizes share one face: 12 and 12 need one look-up, 8 and 12 need two.
    run.line_ = run.lineSize_ != run.lineSize_             ? nullptr
                : run.width_ && run.lineSize_ == run.size_ ? run.width_
                                                           : &faceOf(run.font_, run.lineSize_);
    run.epoch_ = epoch_;
}

AbsFontManager::Measures AbsFontManager::measuresAsked(RunFace& run, std::u16string_view text) {
    // Asked in the order of the three single questions, so that a toolkit
    // measures exactly what they would have it measure.
    catchUpWithFaces();
    if (run.epoch_ != epoch_) lookUpFaces(run);
    Measures m{};
    m.width = run.width_ ? widthIn(run.width_, run.font_, text, run.size_) : measureWidth(run.font_, text, run.size_);
    // A full table starts afresh while the width is kept.
    if (run.epoch_ != epoch_) lookUpFaces(run);
    if (run.line_) {
        m.height = heightIn(*run.line_, run.font_, text, run.lineSize_);
        m.ascent = ascentIn(*run.line_, run.font_, text, run.lineSize_);
    } else {
        m.height = measureHeight(run.font_, text, run.lineSize_);
        m.ascent = measureAscent(run.font_, text, run.lineSize_);
    }
    return m;
}

void AbsFontManager::keepEmbeddedFontBytes(const std::string& entryName, std::string bytes) {
    for (auto& [name, kept] : embeddedBytes_) {
        if (name != entryName) continue;
        // Replacing 300 bytes with 500 raises the total by 200; both sizes are read before the
        // move.
        embeddedBytesKept_ -= kept.size();
        embeddedBytesKept_ += bytes.size();
        kept = std::move(bytes);
        return;
    }
    embeddedBytesKept_ += bytes.size();
    embeddedBytes_.emplace_back(entryName, std::move(bytes));
}

const std::string* AbsFontManager::embeddedFontBytes(std::string_view entryName) const {
    // The pointer returned aims into the vector, so keeping another entry's bytes may invalidate
    // it.
    for (const auto& [name, kept] : embeddedBytes_)
        if (name == entryName) return &kept;
    return nullptr;
}

void AbsFontManager::forgetWidths() {
    faces_.clear();
    epoch_ = newEpoch();
    // faceOf reads through last_ before anything else, so it must not outlive the faces.
    last_ = nullptr;
    kept_ = 0;
}

}  // namespace zarto::sys::central
