#pragma once
// A word's glyphs as a run prepared beforehand, each glyph at the advance of
// those before it: what the bare-QPainter references draw.
#include <QGlyphRun>
#include <QRawFont>
#include <string>

namespace zarto::bench {

inline QGlyphRun glyphRun(const QRawFont& raw, const std::u16string& text) {
    const QString q = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const QList<quint32> glyphs = raw.glyphIndexesForString(q);
    QList<QPointF> at = raw.advancesForGlyphIndexes(glyphs);
    double x = 0;
    for (QPointF& p : at) {
        const double w = p.x();
        p = QPointF(x, 0);
        x += w;
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(at);
    return run;
}

}  // namespace zarto::bench
