#pragma once
// One book tab of a package panel. Qt's tab pane has no tab objects, so a tab
// is the page widget it shows, carrying its label; its text form is the label.
#include <QWidget>
#include <string>

namespace zartofx::sys::fx {

class FX_Tab : public QWidget {
public:
    explicit FX_Tab(std::string label, QWidget* parent = nullptr) : QWidget(parent), label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    void label(std::string text) { label_ = std::move(text); }
    std::string toString() const { return label_; }

private:
    std::string label_;
};

}  // namespace zartofx::sys::fx
