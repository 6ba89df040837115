#include "zarto/doc/core/geom/Matrix.h"

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberText;

Matrix Matrix::multi(const Matrix& o) const noexcept { return Matrix(elements().multi(o.elements())); }

Matrix Matrix::multiTran(const Matrix& o) const noexcept { return Matrix(elements().multiTran(o.elements())); }

Matrix Matrix::inverse() const noexcept { return Matrix(elements().inverse()); }

RectDouble Matrix::rectMaximal(double x, double y, double x2, double y2) const noexcept {
    double px[4], py[4];
    apply(x, y, px[0], py[0]);
    apply(x, y2, px[1], py[1]);
    apply(x2, y, px[2], py[2]);
    apply(x2, y2, px[3], py[3]);
    double minX = px[0], minY = py[0], maxX = px[0], maxY = py[0];
    for (int i = 1; i < 4; ++i) {
        minX = nanMin(minX, px[i]);
        minY = nanMin(minY, py[i]);
        maxX = nanMax(maxX, px[i]);
        maxY = nanMax(maxY, py[i]);
    }
    return RectDouble(minX, minY, maxX, maxY);
}

const Matrix& Matrix::identity() {
    static const Matrix instance;
    return instance;
}

std::string Matrix::toString() const {
    auto pair = [](double p, double q) {
        return NumberText::printfFixed(p, 2, 6) + "  " + NumberText::printfFixed(q, 2, 6);
    };
    sys::util::TabbedStream s;
    std::string first = "Matrix (";
    first += owner_.text();
    first += ")";
    s.writeCR(first);
    s.writeCR(pair(a_, b_));
    s.writeCR(pair(c_, d_));
    s.writeCR(pair(tx_, ty_));
    return s.toString();
}

Ref<CoreComponent> Matrix::newClone() const { return makeRef<Matrix>(std::nullopt, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); }

void Matrix::setCloneValues(const CoreComponent& source) {
    auto* m = dynamic_cast<const Matrix*>(&source);
    if (!m) throw zarto::sys::util::TypeError("Matrix::setCloneValues");
    owner_ = m->owner_;
    a_ = m->a_;
    b_ = m->b_;
    c_ = m->c_;
    d_ = m->d_;
    tx_ = m->tx_;
    ty_ = m->ty_;
}

}  // namespace zarto::doc::core
