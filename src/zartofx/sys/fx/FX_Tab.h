#pragma once
// One book tab of a package panel. Qt's tab pane has no tab objects, so a tab
// is the page widget it shows, carrying its label; its text form is the label.
// It points back at the book panel it shows, through which the package panel
// finds the panel of a chosen tab.
#include <QWidget>
#include <string>

namespace zarto::app::inter {
class AppBookPanel_I;
}

namespace zartofx::sys::fx {

class FX_Tab : public QWidget {
public:
    explicit FX_Tab(std::string label, QWidget* parent = nullptr) : QWidget(parent), label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    void label(std::string text) { label_ = std::move(text); }
    std::string toString() const { return label_; }

    // Not owned: the panel owns its tab.
    zarto::app::inter::AppBookPanel_I* bookPanel() const { return bookPanel_; }
    void bookPanel(zarto::app::inter::AppBookPanel_I* panel) { bookPanel_ = panel; }

private:
    std::string label_;
    zarto::app::inter::AppBookPanel_I* bookPanel_ = nullptr;
};

}  // namespace zartofx::sys::fx
