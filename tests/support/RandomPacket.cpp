/*
 * Builds a packet of one to four random tokens, drawing every choice from the caller's generator,
 * so the same seed gives the same packet.
 */
#include "support/RandomPacket.h"

#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"

namespace zarto::test {

using namespace zarto::doc::core;

Ref<TokenPacket> randomPacket(std::mt19937& rng) {
    static const char16_t* const words[] = {u"ox", u"kilowatt", u"a", u"zebra"};
    auto p = makeRef<TokenPacket>();
    const int n = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int i = 0; i < n; ++i) {
        switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
            case 0:
                p->add(makeRef<WhiteToken>(u" "));
                break;
            case 1:
                p->add(makeRef<CarriageReturn>());
                break;
            // Draws 2 to 5 land here, so a token is a word four times in six and a blank or a line
            // end once in six each.
            default:
                p->add(makeRef<TextToken>(words[std::uniform_int_distribution<int>(0, 3)(rng)]));
        }
    }
    return p;
}

}  // namespace zarto::test
