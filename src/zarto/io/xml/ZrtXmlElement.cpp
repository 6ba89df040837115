#include "zarto/io/xml/ZrtXmlElement.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "zarto/io/xml/AbsOutputStream.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/BlockKeeper.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NeverDestroyed.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::io::xml {

using sys::util::TabbedStream;

// ---- the store ----

std::pmr::memory_resource* ZrtXmlStore::blocks() {
    // Blocks from 64 KiB up, at most 64 MiB together: a 1,000-page book's
    // tree takes about 35 MB. Trees of a handful of elements never reach
    // the keeper's lock. Never destroyed: a tree may be dropped at exit.
    static sys::util::NeverDestroyed<sys::util::BlockKeeper> keeper(size_t{64} << 10, size_t{64} << 20);
    return &keeper.get();
}

std::string_view ZrtXmlStore::copy(std::string_view text) {
    if (text.empty()) return std::string_view("", 0);
    auto* out = static_cast<char*>(allocate(text.size(), 1));
    std::memcpy(out, text.data(), text.size());
    return std::string_view(out, text.size());
}

std::string_view ZrtXmlStore::qualified(std::string_view name, const ZrtNamespace* nameSpace, uint32_t& localAt) {
    if (nameSpace == nullptr || nameSpace->prefix().empty()) {
        localAt = 0;
        return copy(name);
    }
    const std::string& prefix = nameSpace->prefix();
    const size_t size = prefix.size() + 1 + name.size();
    auto* out = static_cast<char*>(allocate(size, 1));
    std::memcpy(out, prefix.data(), prefix.size());
    out[prefix.size()] = ':';
    std::memcpy(out + prefix.size() + 1, name.data(), name.size());
    localAt = static_cast<uint32_t>(prefix.size() + 1);
    return std::string_view(out, size);
}

// ---- printing ----

// Appends into a text whose room is made in large steps: the printer writes
// millions of small pieces.
class ZrtXmlElement::Printer {
public:
    explicit Printer(std::string& out) : out_(out), used_(out.size()) { sync(); }
    // Hands the text to the sink in pieces of about the piece size: the
    // buffer stays small and warm.
    Printer(std::string& buffer, sys::util::FunctionRef<void(std::string_view)> sink, size_t pieceBytes)
        : out_(buffer), used_(0), sink_(sink) {
        out_.resize(pieceBytes);
        sync();
    }
    ~Printer() {
        if (sink_) {
            if (used_ > 0) (*sink_)(std::string_view(out_.data(), used_));
            out_.clear();
        } else {
            out_.resize(used_);
        }
    }
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    void reserve(size_t more) {
        if (!sink_ && used_ + more > out_.size()) out_.resize(used_ + more);
        sync();
    }
    char* room(size_t n) {
        if (used_ + n > size_) makeRoom(n);
        char* p = data_ + used_;
        used_ += n;
        return p;
    }
    void put(std::string_view v) {
        if (!v.empty()) std::memcpy(room(v.size()), v.data(), v.size());
    }
    void put(char c) { *room(1) = c; }
    void blanks(size_t n) {
        if (n > 0) std::memset(room(n), ' ', n);
    }
    // The bytes printed, handed over or not.
    size_t total() const { return handed_ + used_; }
    // Forgets what was not handed over yet: nothing more goes to the sink.
    void drop() { used_ = 0; }

private:
    // Out of line: the common case above is a compare and an add.
    [[gnu::noinline]] void makeRoom(size_t n) {
        if (sink_ && used_ > 0) {
            (*sink_)(std::string_view(out_.data(), used_));
            handed_ += used_;
            used_ = 0;
        }
        if (used_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n + 4096));
        data_ = out_.data();
        size_ = out_.size();
    }
    void sync() {
        data_ = out_.data();
        size_ = out_.size();
    }

    std::string& out_;
    size_t used_;
    size_t handed_ = 0;
    std::optional<sys::util::FunctionRef<void(std::string_view)>> sink_;
    char* data_ = nullptr;  // out_'s, while its size stays
    size_t size_ = 0;
};

namespace {

template <class Out>
void writeReference(Out& s, char32_t cp) {
    static constexpr char hex[] = "0123456789abcdef";
    char buf[12];
    int n = sizeof buf;
    buf[--n] = ';';
    do {
        buf[--n] = hex[cp & 0xF];
        cp >>= 4;
    } while (cp != 0);
    buf[--n] = 'x';
    buf[--n] = '#';
    buf[--n] = '&';
    s.put(std::string_view(buf + n, sizeof buf - n));
}

// Whether any of the eight bytes is one a value may not hold as it is: a
// byte from 128 up, a control, "&", "<" or the double quote. Every test is
// exact for the word as a whole.
constexpr bool anyValueEscape(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101u;
    constexpr uint64_t highs = 0x8080808080808080u;
    auto hasZero = [](uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    return (w & highs) != 0 || ((w - 0x20 * ones) & ~w & highs) != 0 || hasZero(w ^ ('&' * ones)) ||
           hasZero(w ^ ('<' * ones)) || hasZero(w ^ ('"' * ones));
}

// Whether the value prints as it stands: most values (names, identifiers)
// have nothing to escape, and are passed eight bytes at a time.
bool plainValue(std::string_view t) {
    size_t i = 0;
    for (; i + 8 <= t.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, t.data() + i, 8);
        if (anyValueEscape(w)) return false;
    }
    for (; i < t.size(); ++i) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b >= 0x80 || b < 32 || b == '&' || b == '<' || b == '"') return false;
    }
    return true;
}

// Runs of characters that need no escaping go out in one piece.
template <bool attribute, class Out>
void writeEscaped(Out& s, std::string_view t) {
    if constexpr (attribute) {
        if (plainValue(t)) {
            s.put(t);
            return;
        }
    }
    size_t runStart = 0;
    size_t i = 0;
    int brackets = 0;  // "]" just before position i
    auto flush = [&](size_t end) {
        if (end > runStart) s.put(t.substr(runStart, end - runStart));
    };
    while (i < t.size()) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b >= 0x80) {
            flush(i);
            char32_t cp = sys::util::decodeUtf8(t, i);
            if (cp == 0xFFFE || cp == 0xFFFF) cp = 0xFFFD;  // not XML characters either
            writeReference(s, cp);
            runStart = i;
            brackets = 0;
            continue;
        }
        // Most bytes are letters, digits and blanks: one test passes them.
        if (b > '>' && b != ']') {
            brackets = 0;
            ++i;
            continue;
        }
        const char* replacement = nullptr;
        if (b == '&') {
            replacement = "&amp;";
        } else if (b == '<') {
            replacement = "&lt;";
        } else if (attribute && b == '"') {
            replacement = "&quot;";
        } else if (!attribute && b == '>' && brackets >= 2) {
            replacement = "&gt;";
        } else if (b == '\r' || (attribute && (b == '\t' || b == '\n'))) {
            // As they stand, a reader takes a carriage return in text for a
            // line feed and these three in a value for blanks: references
            // read back as the characters.
            replacement = b == '\r' ? "&#xd;" : b == '\n' ? "&#xa;" : "&#x9;";
        } else if (b < 32 && b != '\t' && b != '\n') {
            replacement = " ";
        }
        if (replacement != nullptr) {
            flush(i);
            s.put(std::string_view(replacement));
            runStart = i + 1;
        }
        brackets = b == ']' ? brackets + 1 : 0;
        ++i;
    }
    flush(t.size());
}

// The stream's side of the escaping, for callers that print into one.
struct StreamOut {
    TabbedStream& s;
    void put(std::string_view v) { s.write(v); }
};

bool shortenedAt(const ZrtXmlElement* e, const ZrtNamespace* nameSpace) {
    return nameSpace != nullptr && e->isInDefaultNameSpace(nameSpace);
}

// Whether any element from this one up declares a default namespace: most
// trees have none, and then no name is ever shortened.
bool anyDefaultUp(const ZrtXmlElement* e) {
    for (; e != nullptr; e = e->parent())
        if (e->defaultNameSpace != nullptr) return true;
    return false;
}

}  // namespace

void ZrtXmlElement::writeEscapedText(TabbedStream& s, std::string_view text) {
    StreamOut out{s};
    writeEscaped<false>(out, text);
}
void ZrtXmlElement::writeEscapedValue(TabbedStream& s, std::string_view value) {
    StreamOut out{s};
    writeEscaped<true>(out, value);
}

// ---- the tree ----

void ZrtXmlElement::Release::operator()(ZrtXmlElement* e) const {
    if (e == nullptr) return;
    if (e->inStore_)
        e->~ZrtXmlElement();  // its memory goes with the store
    else
        delete e;
}

ZrtXmlElement::ZrtXmlElement(std::string_view name, const ZrtNamespace* nameSpace)
    // On its own the element is always destroyed, and its declarations with it.
    : nameSpaces(std::pmr::new_delete_resource()),
      ownStore_(std::make_unique<ZrtXmlStore>()),
      store_(ownStore_.get()),
      nameSpace_(nameSpace) {
    qualified_ = store_->qualified(name, nameSpace, localAt_);
}

ZrtXmlElement::ZrtXmlElement(const ZrtXmlNameSpace_Tag& tag) : ZrtXmlElement(tag.name(), tag.nameSpace()) {}

ZrtXmlElement::ZrtXmlElement(InStore, ZrtXmlStore& store, std::string_view qualified, uint32_t localAt,
                             const ZrtNamespace* nameSpace)
    : nameSpaces(store.resource()),
      store_(&store),
      qualified_(qualified),
      nameSpace_(nameSpace),
      localAt_(localAt),
      inStore_(true) {}

ZrtXmlElement::~ZrtXmlElement() {
    // Below, only elements of this store: their memory and all they hold go
    // with the store, without a visit to each.
    if (store_->foreign == 0) return;
    // The children go first: their memory may be in this element's store.
    for (ZrtXmlElement* c = first_; c != nullptr;) {
        ZrtXmlElement* next = c->next_;
        Release()(c);
        c = next;
    }
}

ZrtXmlElement& ZrtXmlElement::adopt(ZrtXmlElement& child) {
    if (child.store_ != store_) ++store_->foreign;
    child.parent_ = this;
    child.prev_ = last_;
    child.next_ = nullptr;
    if (last_ != nullptr)
        last_->next_ = &child;
    else
        first_ = &child;
    last_ = &child;
    return child;
}

std::string_view ZrtXmlElement::qualifiedOf(const ZrtXmlNameSpace_Tag& tag, uint32_t& localAt) {
    const std::string_view lasting = tag.lastingQualifiedName();
    if (lasting.empty()) return store_->qualified(tag.name(), tag.nameSpace(), localAt);
    localAt = static_cast<uint32_t>(lasting.size() - tag.name().size());
    return lasting;
}

ZrtXmlElement& ZrtXmlElement::appendElement(const ZrtXmlNameSpace_Tag& tag) {
    uint32_t localAt = 0;
    const std::string_view qualified = qualifiedOf(tag, localAt);
    void* memory = store_->allocate(sizeof(ZrtXmlElement), alignof(ZrtXmlElement));
    return adopt(*new (memory) ZrtXmlElement(InStore{}, *store_, qualified, localAt, tag.nameSpace()));
}

ZrtXmlElement& ZrtXmlElement::appendElement(std::string_view name, const ZrtNamespace* nameSpace) {
    uint32_t localAt = 0;
    const std::string_view qualified = store_->qualified(name, nameSpace, localAt);
    void* memory = store_->allocate(sizeof(ZrtXmlElement), alignof(ZrtXmlElement));
    return adopt(*new (memory) ZrtXmlElement(InStore{}, *store_, qualified, localAt, nameSpace));
}

ZrtXmlElement& ZrtXmlElement::appendChild(std::unique_ptr<ZrtXmlElement>&& child) {
    if (!child) throw std::logic_error("appendChild: no element");
    if (child->inStore_) throw std::logic_error("appendChild: the element belongs to a tree");
    Owned owned(child.get());
    try {
        ZrtXmlElement& out = appendChild(std::move(owned));
        child.release();
        return out;
    } catch (...) {
        (void)owned.release();  // still the caller's
        throw;
    }
}

ZrtXmlElement& ZrtXmlElement::appendChild(Owned&& child) {
    if (!child) throw std::logic_error("appendChild: no element");
    if (child->parent_ != nullptr) throw std::logic_error("appendChild: the element has a parent already");
    for (const ZrtXmlElement* e = this; e != nullptr; e = e->parent_)
        if (e == child.get()) throw std::logic_error("appendChild: the element would contain itself");
    return adopt(*child.release());
}

ZrtXmlElement::Owned ZrtXmlElement::removeChild(ZrtXmlElement& child) {
    if (child.parent_ != this) return nullptr;
    if (child.prev_ != nullptr)
        child.prev_->next_ = child.next_;
    else
        first_ = child.next_;
    if (child.next_ != nullptr)
        child.next_->prev_ = child.prev_;
    else
        last_ = child.prev_;
    child.parent_ = child.next_ = child.prev_ = nullptr;
    if (child.store_ != store_ && store_->foreign > 0) --store_->foreign;
    return Owned(&child);
}

void ZrtXmlElement::append(ZrtXmlAttribute* attribute) {
    if (lastAttribute_ != nullptr)
        lastAttribute_->next_ = attribute;
    else
        firstAttribute_ = attribute;
    lastAttribute_ = attribute;
}

void ZrtXmlElement::setAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value) {
    setAttribute(tag.name(), value, tag.nameSpace());
}

void ZrtXmlElement::setAttribute(std::string_view name, std::string_view value, const ZrtNamespace* nameSpace) {
    for (ZrtXmlAttribute* a = firstAttribute_; a != nullptr; a = a->next_) {
        const bool sameSpace =
            a->nameSpace() == nullptr ? nameSpace == nullptr : a->nameSpace()->samePrefixAs(nameSpace);
        if (sameSpace && a->name() == name) {
            a->value_ = store_->copy(value);
            a->plain_ = false;
            return;
        }
    }
    uint32_t localAt = 0;
    const std::string_view qualified = store_->qualified(name, nameSpace, localAt);
    void* memory = store_->allocate(sizeof(ZrtXmlAttribute), alignof(ZrtXmlAttribute));
    append(new (memory) ZrtXmlAttribute(qualified, localAt, store_->copy(value), this, nameSpace));
}

void ZrtXmlElement::addAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value) {
    addAttribute(tag, value, false);
}

void ZrtXmlElement::addPlainAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value) {
    addAttribute(tag, value, true);
}

void ZrtXmlElement::addAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value, bool plain) {
    uint32_t localAt = 0;
    const std::string_view qualified = qualifiedOf(tag, localAt);
    // The value right behind its attribute: one piece of the store for both.
    void* memory = store_->allocate(sizeof(ZrtXmlAttribute) + value.size(), alignof(ZrtXmlAttribute));
    char* kept = static_cast<char*>(memory) + sizeof(ZrtXmlAttribute);
    if (!value.empty()) std::memcpy(kept, value.data(), value.size());
    append(new (memory)
               ZrtXmlAttribute(qualified, localAt, std::string_view(kept, value.size()), this, tag.nameSpace(), plain));
}

void ZrtXmlElement::setText(std::string_view text) {
    const std::string_view kept = store_->copy(text);
    text_ = kept.data();
    textSize_ = static_cast<uint32_t>(kept.size());
    textPrinted_ = false;
}

void ZrtXmlElement::setPrintedText(std::string_view printed) {
    setText(printed);
    textPrinted_ = true;
}

std::optional<std::string_view> ZrtXmlElement::text() const {
    if (text_ == nullptr) return std::nullopt;
    return std::string_view(text_, textSize_);
}

std::vector<std::string> ZrtXmlElement::getTextChildren() const {
    if (text_ == nullptr) return {};
    return {std::string(text_, textSize_)};
}

bool ZrtXmlElement::isInDefaultNameSpace(const ZrtNamespace* nameSpace) const {
    if (nameSpace == nullptr) return false;
    for (const ZrtXmlElement* e = this; e != nullptr; e = e->parent_)
        if (e->defaultNameSpace != nullptr && e->defaultNameSpace->samePrefixAs(nameSpace)) return true;
    return false;
}

void ZrtXmlElement::printNameSpaces(TabbedStream& s) const {
    for (const ZrtNamespace* ns : nameSpaces) {
        if (ns == defaultNameSpace) {
            s.write(" xmlns=\"");
        } else {
            s.write(" xmlns:");
            s.write(ns->prefix());
            s.write("=\"");
        }
        s.write(ns->uri());
        s.write("\"");
    }
}

void ZrtXmlElement::printAttributes(TabbedStream& s) const {
    std::string out;
    {
        Printer p(out);
        const bool anyDefault = anyDefaultUp(this);
        for (const ZrtXmlAttribute* a = firstAttribute_; a != nullptr; a = a->next_) {
            p.put(' ');
            p.put(anyDefault && shortenedAt(this, a->nameSpace()) ? a->name() : a->qualified_);
            p.put(std::string_view("=\""));
            writeEscaped<true>(p, a->value());
            p.put('"');
        }
    }
    s.write(out);
}

void ZrtXmlElement::printChildren(TabbedStream& s) const {
    std::string out;
    {
        Printer p(out);
        for (const ZrtXmlElement* c = first_; c != nullptr; c = c->next_) {
            p.blanks(4 * static_cast<size_t>(s.level + 1));
            c->print(p, s.level + 1, anyDefaultUp(this));
        }
    }
    s.write(out);
}

void ZrtXmlElement::toString(TabbedStream& s) const {
    std::string out;
    printInto(out, s.level);
    s.write(out);
}

void ZrtXmlElement::printInto(std::string& out, int level) const {
    Printer p(out);
    p.reserve(printedSize(level));
    print(p, level, parent_ != nullptr && anyDefaultUp(parent_));
}

size_t ZrtXmlElement::printedSize(int level) const {
    const size_t L = 2 * static_cast<size_t>(level);
    size_t n = 1 + qualified_.size() + L + 1;  // "<" Q ... I(L) CR
    for (const ZrtNamespace* ns : nameSpaces) n += 10 + ns->prefix().size() + ns->uri().size();
    for (const ZrtXmlAttribute* a = firstAttribute_; a != nullptr; a = a->next_)
        n += 4 + a->qualified_.size() + a->value_.size();
    if (text_ != nullptr) {
        n += 4 + textSize_ + qualified_.size();
    } else if (first_ != nullptr) {
        n += 1 + L + 1 + 2 * L + 3 + qualified_.size();
        for (const ZrtXmlElement* c = first_; c != nullptr; c = c->next_) n += 2 * (L + 2) + c->printedSize(level + 1);
    } else {
        n += 2;
    }
    return n;
}

// "<", the name, the namespaces and the attributes; answers the name as printed.
inline std::string_view ZrtXmlElement::printStartTag(Printer& p, bool anyDefault) const {
    const std::string_view q = anyDefault && shortenedAt(this, nameSpace_) ? name() : qualified_;
    p.put('<');
    p.put(q);
    for (const ZrtNamespace* ns : nameSpaces) {
        if (ns == defaultNameSpace) {
            p.put(std::string_view(" xmlns=\""));
        } else {
            p.put(std::string_view(" xmlns:"));
            p.put(ns->prefix());
            p.put(std::string_view("=\""));
        }
        p.put(ns->uri());
        p.put('"');
    }
    for (const ZrtXmlAttribute* a = firstAttribute_; a != nullptr; a = a->next_) {
        const std::string_view n = anyDefault && shortenedAt(this, a->nameSpace()) ? a->name() : a->qualified_;
        char* at = p.room(n.size() + 3);
        *at++ = ' ';
        std::memcpy(at, n.data(), n.size());
        at[n.size()] = '=';
        at[n.size() + 1] = '"';
        if (a->plain_)
            p.put(a->value());
        else
            writeEscaped<true>(p, a->value());
        p.put('"');
    }
    return q;
}

void ZrtXmlElement::print(Printer& p, int level, bool defaultAbove) const {
    // Names lose their prefix only below a default namespace; trees without
    // one skip the search up the tree for every name.
    const bool anyDefault = defaultAbove || defaultNameSpace != nullptr;
    const std::string_view q = printStartTag(p, anyDefault);
    const size_t indent = 2 * static_cast<size_t>(level);
    if (text_ != nullptr) {
        p.put('>');
        if (textPrinted_)
            p.put(std::string_view(text_, textSize_));
        else
            writeEscaped<false>(p, std::string_view(text_, textSize_));
        p.put(std::string_view("</"));
        p.put(q);
        p.put('>');
    } else if (first_ != nullptr) {
        p.put('>');
        p.blanks(indent);
        p.put(TabbedStream::CR);
        for (const ZrtXmlElement* c = first_; c != nullptr; c = c->next_) {
            p.blanks(2 * (indent + 2));
            c->print(p, level + 1, anyDefault);
        }
        p.blanks(2 * indent);
        p.put(std::string_view("</"));
        p.put(q);
        p.put('>');
    } else {
        p.put(std::string_view("/>"));
    }
    p.blanks(indent);
    p.put(TabbedStream::CR);
}

ZrtXmlElement& ZrtXmlDocument::setRoot(std::unique_ptr<ZrtXmlElement>&& root) {
    if (!root) throw std::logic_error("setRoot: no element");
    if (root->parent() != nullptr) throw std::logic_error("setRoot: the element has a parent already");
    root_ = std::move(root);
    return *root_;
}

std::string ZrtXmlDocument::printed() const {
    std::string out;
    out.reserve(header.size() + 1);
    out.append(header).push_back(TabbedStream::CR);
    if (root_) root_->printInto(out, 0);
    return out;
}

void ZrtXmlDocument::printInPieces(sys::util::FunctionRef<void(std::string_view)> sink, size_t pieceBytes) const {
    std::string buffer;
    ZrtXmlElement::Printer p(buffer, sink, std::max<size_t>(pieceBytes, 4096));
    p.put(header);
    p.put(TabbedStream::CR);
    if (root_) root_->print(p, 0, false);
}

void ZrtXmlDocument::toString(TabbedStream& s) const {
    s.write(header);
    s.write(std::string_view(&TabbedStream::CR, 1));
    if (root_) root_->toString(s);
}

bool ZrtXmlDocument::prettyPrint(AbsOutputStream& out) const {
    // The whole text first: a failure can then only come from the output.
    if (out.write(printed())) return true;
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E029", "Output UTF8 exception"));
    return false;
}

// ---- printing a growing tree ----

// The elements whose start tag is printed and whose end tag is not, from the
// root down, each with the next of its children to print.
struct ZrtXmlGrowingPrint::Impl {
    struct Open {
        const ZrtXmlElement* element;
        std::string_view q;  // the name as printed
        int level;
        bool anyDefault;
        const ZrtXmlElement* next;
    };

    Impl(const ZrtXmlDocument& d, sys::util::FunctionRef<void(std::string_view)> sink, size_t pieceBytes)
        : document(d) {
        p.emplace(buffer, sink, std::max<size_t>(pieceBytes, 4096));
    }

    static size_t indentOf(const Open& o) { return 2 * static_cast<size_t>(o.level); }

    // The children of the innermost open element before the stop, whole.
    void printChildrenBefore(const ZrtXmlElement* stop) {
        Open& o = open.back();
        for (; o.next != stop; o.next = o.next->next_) {
            p->blanks(2 * (indentOf(o) + 2));
            o.next->print(*p, o.level + 1, o.anyDefault);
        }
    }
    // What ZrtXmlElement::print does for an element with children, up to
    // its first child.
    void openElement(const ZrtXmlElement& e) {
        int level = 0;
        bool defaultAbove = false;
        if (!open.empty()) {
            printChildrenBefore(&e);
            Open& parent = open.back();
            p->blanks(2 * (indentOf(parent) + 2));
            level = parent.level + 1;
            defaultAbove = parent.anyDefault;
            parent.next = &e;  // open; the children after it follow when it is closed
        }
        const bool anyDefault = defaultAbove || e.defaultNameSpace != nullptr;
        const std::string_view q = e.printStartTag(*p, anyDefault);
        open.push_back(Open{&e, q, level, anyDefault, e.first_});
        p->put('>');
        p->blanks(indentOf(open.back()));
        p->put(TabbedStream::CR);
    }
    // The rest of the innermost open element, down to its end.
    void closeElement() {
        printChildrenBefore(nullptr);
        const Open o = open.back();
        open.pop_back();
        if (!open.empty()) open.back().next = o.element->next_;
        p->blanks(2 * indentOf(o));
        p->put(std::string_view("</"));
        p->put(o.q);
        p->put('>');
        p->blanks(indentOf(o));
        p->put(TabbedStream::CR);
    }
    void start() {
        if (started) return;
        started = true;
        p->put(document.header);
        p->put(TabbedStream::CR);
    }

    const ZrtXmlDocument& document;
    std::string buffer;
    std::optional<ZrtXmlElement::Printer> p;  // gone after the finish
    std::vector<Open> open;
    size_t printed = 0;  // after the finish
    bool started = false;
};

ZrtXmlGrowingPrint::ZrtXmlGrowingPrint(const ZrtXmlDocument& document,
                                       sys::util::FunctionRef<void(std::string_view)> sink, size_t pieceBytes)
    : impl_(std::make_unique<Impl>(document, sink, pieceBytes)) {}

ZrtXmlGrowingPrint::~ZrtXmlGrowingPrint() {
    if (impl_->p) impl_->p->drop();
}

bool ZrtXmlGrowingPrint::printUpTo(const ZrtXmlElement& next) {
    Impl& m = *impl_;
    if (!m.p) return false;
    std::vector<const ZrtXmlElement*> chain;  // the root down to the element
    for (const ZrtXmlElement* e = &next; e != nullptr; e = e->parent_) {
        if (e->text_ != nullptr && e != &next) return false;  // its children are never printed
        chain.push_back(e);
    }
    std::reverse(chain.begin(), chain.end());
    if (chain.size() < 2 || chain.front() != m.document.root()) return false;
    // The open elements on the element's way stay open; the others are complete.
    size_t kept = 0;
    while (kept < m.open.size() && kept + 1 < chain.size() && m.open[kept].element == chain[kept]) ++kept;
    if (kept == 0) {
        if (m.started) return false;  // the root was printed whole
    } else {
        // The first element to open (or the element itself) must be one of
        // the children not printed yet.
        const ZrtXmlElement* c = kept < m.open.size() ? m.open[kept].element->next_ : m.open[kept - 1].next;
        while (c != nullptr && c != chain[kept]) c = c->next_;
        if (c == nullptr) return false;
    }
    m.start();
    while (m.open.size() > kept) m.closeElement();
    for (size_t i = kept; i + 1 < chain.size(); ++i) m.openElement(*chain[i]);
    m.printChildrenBefore(&next);
    return true;
}

void ZrtXmlGrowingPrint::finish() {
    Impl& m = *impl_;
    if (!m.p) return;
    m.start();
    if (m.open.empty()) {
        if (m.document.root() != nullptr) m.document.root()->print(*m.p, 0, false);
    } else {
        while (!m.open.empty()) m.closeElement();
    }
    m.printed = m.p->total();
    m.p.reset();  // hands over the last piece
}

size_t ZrtXmlGrowingPrint::printedBytes() const { return impl_->p ? impl_->p->total() : impl_->printed; }

}  // namespace zarto::io::xml
