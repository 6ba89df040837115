/*
 * Wraps the bare-element arithmetic of Affine in Matrix objects, and adds the shared identity, the
 * debug text and the two steps of cloning: a blank object, then its values.
 */
#include "zarto/doc/core/geom/Matrix.h"

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberText;

Matrix Matrix::multi(const Matrix& o) const noexcept { return Matrix(elements().multi(o.elements())); }

Matrix Matrix::multiTran(const Matrix& o) const noexcept { return Matrix(elements().multiTran(o.elements())); }

Matrix Matrix::inverse() const noexcept { return Matrix(elements().inverse()); }

// A quarter turn (a 0, b 1, c -1, d 0, no offset) takes the box (0, 0, 2, 1) to (-1, 0, 0, 2).
RectDouble Matrix::rectMaximal(double x, double y, double x2, double y2) const noexcept {
    return elements().boundsOf(x, y, x2, y2).rect();
}

const Matrix& Matrix::identity() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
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

// The zeros are placeholders until setCloneValues overwrites them.
Ref<CoreComponent> Matrix::newClone() const { return makeRef<Matrix>(std::nullopt, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); }

void Matrix::setCloneValues(const CoreComponent& source) {
    auto* m = dynamic_cast<const Matrix*>(&source);
    // Thrown before the first assignment, so a source of another type leaves this matrix
    // unchanged.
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
