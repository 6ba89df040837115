#pragma once
// A composite without geometry: the base of packages and books.
#include "zarto/doc/core/tree/DocComposite.h"

namespace zarto::doc::core {

class Logical : public DocComposite {
public:
    // Neither walk does anything here but hand on to the children: each child
    // is measured and cached before the next.
    void setMetricsAndCachePropagate() override {
        forEachChildUnheld([](DocComposite& c) { c.setMetricsAndCachePropagate(); });
    }
    // Its registration hands on to the children too, in the same order.
    void addYourExpOutsideTextsAndCachePropagate(CorePackage& package) override {
        forEachChildUnheld([&package](DocComposite& c) { c.addYourExpOutsideTextsAndCachePropagate(package); });
    }
};

}  // namespace zarto::doc::core
