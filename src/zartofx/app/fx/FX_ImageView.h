#pragma once
// An icon: a picture at its own pixel size, with the URI of the file it was
// read from so that more views of the same file can be made. Both absent is
// the empty icon: a control given it shows no graphic.
#include <QImage>
#include <QPixmap>
#include <optional>
#include <string>

#include "zarto/doc/core/object/ZrtObj.h"

namespace zartofx::app::fx {

class FX_ImageView : public zarto::doc::core::ZrtObj {
public:
    // The empty icon.
    FX_ImageView() = default;
    FX_ImageView(QImage image, std::string uri) : view_(std::move(image)), uri_(std::move(uri)) {}

    bool isEmpty() const { return !view_.has_value(); }
    // The picture to show; a null pixmap for the empty icon or an unreadable file.
    QPixmap pixmap() const { return view_ ? QPixmap::fromImage(*view_) : QPixmap(); }
    const QImage* image() const { return view_ ? &*view_ : nullptr; }
    const std::string& uri() const { return uri_; }

    // A new view over the file read again; the empty icon stays empty.
    static FX_ImageView Duplicate(const FX_ImageView& source);

private:
    std::optional<QImage> view_;
    std::string uri_;
};

}  // namespace zartofx::app::fx
