#pragma once
// A run of tokens cut loose from any text: what a copy puts on the
// clipboard, what a paste or a typed character inserts, what a text edit
// keeps for undo. It owns its tokens until they are inserted into a text.
//
// TokenSpan: a run of consecutive tokens of a text that share one fragment
// style, as the document writer writes it; the tokens stay in their text.
#include <string>
#include <vector>

#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

class FragmentStyle;

class TokenPacket : public CoreComponent {
public:
    TokenPacket() = default;

    // In text order; visible tokens only, never pads.
    std::vector<Ref<VisibleToken>>& tokens() { return tokens_; }
    const std::vector<Ref<VisibleToken>>& tokens() const { return tokens_; }
    void tokens(std::vector<Ref<VisibleToken>> tokens) { tokens_ = std::move(tokens); }
    void add(Ref<VisibleToken> token) { tokens_.push_back(std::move(token)); }
    bool isEmpty() const { return tokens_.empty(); }

    // The first (last) token, or none when empty.
    VisibleToken* first() const { return tokens_.empty() ? nullptr : tokens_.front().get(); }
    VisibleToken* last() const { return tokens_.empty() ? nullptr : tokens_.back().get(); }

    // The plain text: a line feed for each paragraph token, every other
    // token its shown text, nothing between them.
    std::u16string string() const;

    // One line per token: "[" its text (or its two-letter name for a
    // paragraph token) "] " its id.
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "TokenPacket"; }
    Ref<CoreComponent> newClone() const override { return makeRef<TokenPacket>(); }
    // Deep copies of the source's tokens, in order.
    void setCloneValues(const CoreComponent& source) override;
    // Back from the clipboard: the id is raised, then every token readies
    // itself for the text it will join.
    void postSerialize() override;

private:
    std::vector<Ref<VisibleToken>> tokens_;
};

class TokenSpan : public ZrtObj {
public:
    TokenSpan(std::vector<VisibleToken*> tokens, VisibleToken* first) : tokens_(std::move(tokens)), first_(first) {}

    const std::vector<VisibleToken*>& tokens() const { return tokens_; }
    VisibleToken* first() const { return first_; }

    // The span's style: its first token's, when that is a fragment style;
    // none for an empty span.
    const FragmentStyle* fragStyle() const;
    // The tokens' unformatted texts, joined.
    std::u16string stringUnformated() const;

    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "TokenSpan"; }

private:
    std::vector<VisibleToken*> tokens_;  // not owned: they stay in their text
    VisibleToken* first_ = nullptr;      // not owned
};

}  // namespace zarto::doc::core
