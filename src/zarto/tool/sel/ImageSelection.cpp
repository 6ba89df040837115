/*
 * Puts the selected image on the clipboard through Transfer, and does nothing when there is no
 * clipboard or the part is no image.
 */
#include "zarto/tool/sel/ImageSelection.h"

#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/tool/sel/Transfer.h"

namespace zarto::tool::sel {

void ImageSelection::copyAction() {
    sys::central::AbsClipboard* clip = clipboard();
    auto* image = dynamic_cast<doc::core::CoreImage*>(part());
    if (clip && image) Transfer::putImageData(*clip, *image, oid());
}

}  // namespace zarto::tool::sel
