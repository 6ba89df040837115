#pragma once
// Package and book panels for benchmarks that drive a real book adapter: the
// book panel keeps the last dirty rectangle and paints nothing, so what is
// measured is the model and view work, never drawing.
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/core/OperationsManager.h"

namespace zarto::bench {

using doc::core::makeRef;
using doc::core::Ref;

class BenchPackPanel : public app::inter::AppPackagePanel_I {
public:
    Ref<op::core::OperationsManager> manager = makeRef<op::core::OperationsManager>();
    op::core::OperationsManager* opMan() const override { return manager.get(); }
};

class BenchBookPanel : public doc::core::Node, public app::inter::AppBookPanel_I {
public:
    Ref<doc::core::CoreBook> shown;
    Ref<app::core::BookAdapter> adapter;
    BenchPackPanel* pack = nullptr;
    app::inter::AppRootPanel_I* root = nullptr;
    doc::core::RectDouble dirty;
    doc::core::Transform tran = doc::core::Transform::viewTransform();
    using doc::core::Node::repaint;
    void repaint(const doc::core::RectDouble& r) override { dirty = r; }
    const doc::core::Transform& tranDisp() const override { return tran; }
    double xMid() const override { return 0; }
    double yMid() const override { return 0; }
    doc::core::CoreBook* book() const override { return shown.get(); }
    double bookCanvas_w() const override { return 1200; }
    double bookCanvas_h() const override { return 800; }
    app::core::BookAdapter* activeAdapter() const override { return adapter.get(); }
    app::inter::AppPackagePanel_I* packPanel() const override { return pack; }
    app::inter::AppRootPanel_I* rootPanel() const override { return root; }
    Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }
};

// Shows the book on the panel in the page view at one display pixel a point,
// its pages loaded; the panel's package panel is `pack`.
inline void showAtZoomOne(BenchBookPanel& panel, BenchPackPanel& pack, Ref<doc::core::CoreBook> book) {
    panel.shown = std::move(book);
    panel.pack = &pack;
    panel.adapter = app::core::BookAdapter::pageViewAdapter(panel);
    panel.adapter->parent(&panel);
    panel.adapter->transform().zoom = 1.0;
    panel.adapter->transform().dpp = 1.0;
    panel.adapter->view()->loadPages();
}

}  // namespace zarto::bench
