#pragma once
// The icon registry: one entry per picture file of the "icons" folder in the
// resources folder, each decoded on its first request, and the logo.
#include <QImage>
#include <array>
#include <string>
#include <string_view>

#include "zartofx/app/fx/FX_ImageView.h"

namespace zartofx::app::fx {

class FX_Icons {
public:
    FX_Icons() = delete;

    // The file names of the entries, in the order they are read.
    static const std::array<std::string_view, 190>& names();
    static constexpr std::string_view logoName = "zartoLogoRed850Font.gif";

    // Binds the registry to the resources folder and reads the logo; a
    // missing or broken file gives an empty picture and is not reported.
    static void init();
    // The same from another resources folder (tests, a moved installation).
    static void init(const std::string& resourcesDir);

    static QImage buildImage(const std::string& fileName);
    static FX_ImageView buildImageView(const std::string& fileName);
    // The entry of a file name of the table, matched exactly; the empty icon
    // for any other name.
    static const FX_ImageView& imageView(std::string_view fileName);
    static const QImage& logoImage();
    // The URI text of a file of the icons folder.
    static std::string uriOf(const std::string& fileName);
};

}  // namespace zartofx::app::fx
