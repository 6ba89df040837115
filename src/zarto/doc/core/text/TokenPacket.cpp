/*
 * Carries tokens outside a text, or groups tokens that still stand in one, and turns either into
 * plain text or a printed listing. The packet holds counted references and clones its tokens one
 * by one, while the span holds plain pointers and is usable only as long as the text keeps those
 * tokens.
 */
#include "zarto/doc/core/text/TokenPacket.h"

#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

// Tokens of "ab", a paragraph token and "c" give four characters: a, b, a line feed, c. An empty
// packet gives an empty string.
std::u16string TokenPacket::string() const {
    std::u16string out;
    for (const Ref<VisibleToken>& t : tokens_) {
        if (t->isParag())
            out.push_back(u'\n');
        else
            out += t->string();
    }
    return out;
}

void TokenPacket::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    for (const Ref<VisibleToken>& t : tokens_) {
        s.tab();
        s.write("[");
        if (t->isParag())
            s.write(t->tinyName());
        else
            s.write(sys::util::Utf::toUtf8(t->string()));
        s.write("] ");
        s.write(t->oid());
        s.write(std::string_view(&sys::util::TabbedStream::CR, 1));
    }
    --s.level;
}

void TokenPacket::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const TokenPacket*>(&source);
    if (!src) throw sys::util::TypeError("TokenPacket::setCloneValues");
    // The copies gather in a local list and replace the old one at the end, so the packet's own
    // tokens stay untouched while cloning runs. A clone that is no visible token is left out.
    std::vector<Ref<VisibleToken>> copies;
    copies.reserve(src->tokens_.size());
    for (const Ref<VisibleToken>& t : src->tokens_)
        if (Ref<VisibleToken> c = refDynCast<VisibleToken>(t->cloneZRT())) copies.push_back(std::move(c));
    tokens_ = std::move(copies);
}

void TokenPacket::postSerialize() {
    CoreComponent::postSerialize();
    for (const Ref<VisibleToken>& t : tokens_) t->postSerialize();
}

// The constructor takes the list and the first token separately, so both are checked here.
const FragmentStyle* TokenSpan::fragStyle() const {
    if (tokens_.empty() || !first_) return nullptr;
    // A first token whose style is no fragment style gives none as well: the
    // writer then writes the span without a style of its own.
    return dynamic_cast<const FragmentStyle*>(first_->textStyle().get());
}

std::u16string TokenSpan::stringUnformated() const {
    std::u16string out;
    for (const VisibleToken* t : tokens_) out += t->stringUnformated();
    return out;
}

void TokenSpan::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    for (const VisibleToken* t : tokens_) {
        s.tab();
        s.write(sys::util::Utf::toUtf8(t->stringUnformated()));
    }
    --s.level;
}

}  // namespace zarto::doc::core
