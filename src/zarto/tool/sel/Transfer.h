#pragma once
// What each selection puts on the clipboard and what a paste reads back:
// the puts encode the selection's content under its format (and plain text
// or the picture beside it), the gets decode a new, independent copy and
// finish it (ids raised by 100000000, new identifiers), or answer none when
// the format is absent or does not decode (the codec logged why).
#include <cstdint>
#include <string_view>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/part/AbsToolkitImage.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::tool::sel {

class Transfer {
public:
    using Clipboard = sys::central::AbsClipboard;
    using Factory = sys::central::AbsToolkitFactory;

    static void putBookData(Clipboard& clip, doc::core::CoreBook& book, int32_t oid);
    static void putPageData(Clipboard& clip, doc::core::CorePage& page, int32_t oid);
    // Parts of one book, under "ZrtMarquee".
    static void putPartData(Clipboard& clip, const std::vector<doc::core::Part*>& parts, int32_t oid);
    // A text frame: its text as a packet and as plain text, and the frame.
    static void putCellData(Clipboard& clip, doc::core::Cell& cell, int32_t oid);
    // An image part, and its picture as the clipboard's image.
    static void putImageData(Clipboard& clip, doc::core::CoreImage& image, int32_t oid);
    // A run of text, and its plain text.
    static void putTextData(Clipboard& clip, const doc::core::TokenPacket& packet, int32_t oid);

    static doc::core::Ref<doc::core::CoreBook> getBookInput(const Clipboard& clip, Factory& factory);
    static doc::core::Ref<doc::core::CorePage> getPageInput(const Clipboard& clip, Factory& factory);
    // The parts in a new marquee for the tool (not yet on any page): its id
    // is the copied selection's raised.
    static doc::core::Ref<Marquee> getPartInput(const Clipboard& clip, Factory& factory, tip::Tool* tool);
    // The program's image, else a picture made into an image part for the
    // page; none for a picture without width or height.
    static doc::core::Ref<Marquee> getRawImageInput(const Clipboard& clip, Factory& factory,
                                                    const doc::core::CorePage& page, tip::Tool* tool);
    static doc::core::Ref<Marquee> privateRawImageInput(doc::core::Ref<doc::core::AbsToolkitImage> image,
                                                        const doc::core::CorePage& page, tip::Tool* tool);
    // The program's run of text, else the plain text made into tokens.
    static doc::core::Ref<doc::core::TokenPacket> getTextPacket(const Clipboard& clip, Factory& factory);
    // Text, white space and line breaks; none for a text over the cap.
    static doc::core::Ref<doc::core::TokenPacket> constructPacketFromString(std::string_view text);

    // The factory of the tip's package, through which pictures are decoded.
    static Factory* factoryOf(const sys::actions::Tooltip& tip);

private:
    static doc::core::Ref<Marquee> marqueeOf(std::vector<doc::core::Ref<doc::core::Part>> parts, int32_t sourceOid,
                                             tip::Tool* tool);
};

}  // namespace zarto::tool::sel
