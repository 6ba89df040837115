#pragma once
// The program's own write-only XML tree: elements own their children and
// attributes; a document owns its root and prints the whole tree in the one
// layout of every XML file the program writes.
//
// A long book's content is a tree of hundreds of thousands of elements and
// attributes: elements made by appendElement, every attribute and every name
// and text live in one store per tree and go together with it, so building
// and dropping a tree costs no allocation per node.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/io/xml/AbsXml.h"
#include "zarto/io/xml/ZrtNamespace.h"
#include "zarto/sys/util/FunctionRef.h"

namespace zarto::io::xml {

// The memory of one tree: handed out in growing blocks, freed at once.
class ZrtXmlStore {
public:
    ZrtXmlStore() = default;
    ZrtXmlStore(const ZrtXmlStore&) = delete;
    ZrtXmlStore& operator=(const ZrtXmlStore&) = delete;

    void* allocate(size_t bytes, size_t align) { return resource_.allocate(bytes, align); }
    // A copy of the text that lives as long as the store.
    std::string_view copy(std::string_view text);
    // "prefix:name", or the name alone without a namespace or prefix; the
    // local name starts at the answered offset.
    std::string_view qualified(std::string_view name, const ZrtNamespace* nameSpace, uint32_t& localAt);
    std::pmr::memory_resource* resource() { return &resource_; }

    // Elements with memory of their own (made on their own) hung into a tree
    // of this store, as far as known: while there are none, the elements of
    // the store hold nothing but store memory and go with it unvisited. A
    // count too high only costs the visit.
    size_t foreign = 0;

private:
    // Where the blocks come from: the heap, the large ones kept between
    // trees (a long book's tree is tens of megabytes, built and dropped on
    // every save).
    static std::pmr::memory_resource* blocks();

    // Small at first (most trees are a handful of elements); each block is
    // larger than the last.
    std::pmr::monotonic_buffer_resource resource_{size_t{1} << 10, blocks()};
};

class ZrtXmlAttribute : public AbsZrtXML {
public:
    std::string_view name() const { return qualified_.substr(localAt_); }
    std::string_view value() const { return value_; }
    ZrtXmlElement* element() const { return element_; }
    const ZrtNamespace* nameSpace() const { return nameSpace_; }
    const ZrtXmlAttribute* next() const { return next_; }

private:
    friend class ZrtXmlElement;
    ZrtXmlAttribute(std::string_view qualified, uint32_t localAt, std::string_view value, ZrtXmlElement* element,
                    const ZrtNamespace* nameSpace, bool plain = false)
        : qualified_(qualified),
          value_(value),
          element_(element),
          nameSpace_(nameSpace),
          localAt_(localAt),
          plain_(plain) {}

    std::string_view qualified_;  // in the store or a constant tag's, as the prefix part and the name
    std::string_view value_;      // in the store
    ZrtXmlElement* element_;      // the owner
    const ZrtNamespace* nameSpace_;
    ZrtXmlAttribute* next_ = nullptr;
    uint32_t localAt_;
    bool plain_;  // nothing in the value is ever escaped
};

class ZrtXmlElement : public AbsZrtXML {
public:
    // Frees an element as it was made: from the heap, or in its tree's store.
    struct Release {
        void operator()(ZrtXmlElement* e) const;
    };
    using Owned = std::unique_ptr<ZrtXmlElement, Release>;

    // An element on its own (a root, or a tree to be appended), with a store of its own.
    explicit ZrtXmlElement(std::string_view name, const ZrtNamespace* nameSpace = nullptr);
    explicit ZrtXmlElement(const ZrtXmlNameSpace_Tag& tag);
    ~ZrtXmlElement() override;
    ZrtXmlElement(const ZrtXmlElement&) = delete;
    ZrtXmlElement& operator=(const ZrtXmlElement&) = delete;

    // Declared as this element's default namespace: this element and its
    // descendants print its names without prefix.
    const ZrtNamespace* defaultNameSpace = nullptr;
    // Declared on this element, in the order added; in the tree's store.
    std::pmr::vector<const ZrtNamespace*> nameSpaces;

    std::string_view name() const { return qualified_.substr(localAt_); }
    const ZrtNamespace* nameSpace() const { return nameSpace_; }
    ZrtXmlElement* parent() const { return parent_; }

    // The children in order, as a range.
    class Children {
    public:
        class iterator {
        public:
            explicit iterator(ZrtXmlElement* e) : e_(e) {}
            ZrtXmlElement& operator*() const { return *e_; }
            iterator& operator++() {
                e_ = e_->next_;
                return *this;
            }
            bool operator==(const iterator& other) const { return e_ == other.e_; }

        private:
            ZrtXmlElement* e_;
        };
        explicit Children(ZrtXmlElement* first) : first_(first) {}
        iterator begin() const { return iterator(first_); }
        iterator end() const { return iterator(nullptr); }
        bool empty() const { return first_ == nullptr; }

    private:
        ZrtXmlElement* first_;
    };
    Children children() const { return Children(first_); }
    // The first attribute; each leads to the next in the order set.
    const ZrtXmlAttribute* firstAttribute() const { return firstAttribute_; }

    // A new child of the tag at the end of the children, made in this tree's store.
    ZrtXmlElement& appendElement(const ZrtXmlNameSpace_Tag& tag);
    ZrtXmlElement& appendElement(std::string_view name, const ZrtNamespace* nameSpace);
    // Takes the child and answers it. A child that has a parent already, or
    // this element or one of its ancestors, is refused with std::logic_error
    // and stays with the caller: two owners would free it twice.
    ZrtXmlElement& appendChild(std::unique_ptr<ZrtXmlElement>&& child);
    ZrtXmlElement& appendChild(Owned&& child);
    // Hands the child back to the caller, without parent; null when it is not
    // a child. A child made by appendElement lives in this tree's store and
    // must not outlive the tree.
    Owned removeChild(ZrtXmlElement& child);

    // Setting an attribute the element has (same name and prefix) replaces its value.
    void setAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value);
    void setAttribute(std::string_view name, std::string_view value, const ZrtNamespace* nameSpace);
    // Appends without looking for one of the same name: for a writer that
    // sets each attribute of an element once.
    void addAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value);
    // The same for a value made only of characters the printer never
    // escapes (the text of a number): printed as it stands.
    void addPlainAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value);
    // With text the element prints that text as its whole content.
    void setText(std::string_view text);
    // Text already in its printed form, escaped by the caller by the rules
    // of writeEscapedText: printed as it stands, and answered so by text().
    void setPrintedText(std::string_view printed);
    std::optional<std::string_view> text() const;
    // The text as the only item, or nothing.
    std::vector<std::string> getTextChildren() const;
    // Whether this element or an ancestor declares a default namespace with
    // the namespace's prefix.
    bool isInDefaultNameSpace(const ZrtNamespace* nameSpace) const;

    void printNameSpaces(sys::util::TabbedStream& s) const;
    void printAttributes(sys::util::TabbedStream& s) const;
    void printChildren(sys::util::TabbedStream& s) const override;
    void printLine(sys::util::TabbedStream& s) const override {}
    // The element at the writer's level: whatever precedes its "<" is the caller's.
    void toString(sys::util::TabbedStream& s) const override;
    using AbsZrtXML::toString;
    // Appends the element printed at the level to the text.
    void printInto(std::string& out, int level) const;

    // The escaping of every XML file the program writes: "&" and "<", ">"
    // after "]]" in text, the double quote in values; code points from 128
    // up as references. Characters XML cannot hold are replaced so that a
    // printed file always reads back: controls (other than tab, line feed,
    // carriage return) by a blank, broken UTF-8, surrogates and U+FFFE/U+FFFF
    // by U+FFFD.
    static void writeEscapedText(sys::util::TabbedStream& s, std::string_view text);
    static void writeEscapedValue(sys::util::TabbedStream& s, std::string_view value);

private:
    friend class ZrtXmlDocument;
    friend class ZrtXmlGrowingPrint;
    struct InStore {};
    class Printer;
    ZrtXmlElement(InStore, ZrtXmlStore& store, std::string_view qualified, uint32_t localAt,
                  const ZrtNamespace* nameSpace);
    ZrtXmlElement& adopt(ZrtXmlElement& child);
    void append(ZrtXmlAttribute* attribute);
    void addAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value, bool plain);
    // A constant tag's own qualified name, else a copy in the store.
    std::string_view qualifiedOf(const ZrtXmlNameSpace_Tag& tag, uint32_t& localAt);
    // defaultAbove: whether an ancestor declares a default namespace.
    void print(Printer& p, int level, bool defaultAbove) const;
    std::string_view printStartTag(Printer& p, bool anyDefault) const;
    // Bytes the element takes printed at the level, escapes not counted.
    size_t printedSize(int level) const;

    std::unique_ptr<ZrtXmlStore> ownStore_;  // the tree's store, at its root; first made, last freed
    ZrtXmlStore* store_;
    std::string_view qualified_;  // in the store
    const ZrtNamespace* nameSpace_;
    ZrtXmlElement* parent_ = nullptr;
    ZrtXmlElement* first_ = nullptr;  // owned, as each next_
    ZrtXmlElement* last_ = nullptr;
    ZrtXmlElement* next_ = nullptr;
    ZrtXmlElement* prev_ = nullptr;
    ZrtXmlAttribute* firstAttribute_ = nullptr;
    ZrtXmlAttribute* lastAttribute_ = nullptr;
    const char* text_ = nullptr;  // in the store; null for no text
    uint32_t textSize_ = 0;
    uint32_t localAt_ = 0;
    bool inStore_ = false;
    bool textPrinted_ = false;  // the text is escaped already
};

class ZrtXmlDocument : public AbsZrtXML {
public:
    static constexpr std::string_view standardHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

    std::string header{standardHeader};

    ZrtXmlElement* root() const { return root_.get(); }
    // The document owns the root; a root with a parent is refused (std::logic_error).
    ZrtXmlElement& setRoot(std::unique_ptr<ZrtXmlElement>&& root);

    // The header, a carriage return, then the root at level 0.
    void toString(sys::util::TabbedStream& s) const override;
    using AbsZrtXML::toString;
    // The whole text, in a buffer sized for it at once.
    std::string printed() const;
    // The whole text handed to the sink in order, in pieces of about the
    // piece size: for a consumer (a deflater) that takes it as it comes.
    void printInPieces(sys::util::FunctionRef<void(std::string_view)> sink, size_t pieceBytes) const;
    // Prints the whole text into the open entry. A failed write is reported
    // ("E029") and answered false, so the caller keeps any earlier file.
    bool prettyPrint(AbsOutputStream& out) const;

private:
    std::unique_ptr<ZrtXmlElement> root_;
};

// Prints a document in pieces while its tree still grows at its end, so
// that a consumer (a deflater) can start before the tree is complete. Each
// printUpTo prints what lies before the given element in the text; all of
// that must be complete by then: nothing is added to it or changed in it
// later (the caller knows which parts of its tree those are). The text and
// its pieces are exactly those of printInPieces of the finished tree.
class ZrtXmlGrowingPrint {
public:
    ZrtXmlGrowingPrint(const ZrtXmlDocument& document, sys::util::FunctionRef<void(std::string_view)> sink,
                       size_t pieceBytes);
    // Without finish, the piece not handed over yet is dropped.
    ~ZrtXmlGrowingPrint();
    ZrtXmlGrowingPrint(const ZrtXmlGrowingPrint&) = delete;
    ZrtXmlGrowingPrint& operator=(const ZrtXmlGrowingPrint&) = delete;

    // Prints up to the element, an element of the document below its root.
    // False, with nothing printed, for one it cannot reach that way (outside
    // the tree, behind what was printed, or under an element with text).
    bool printUpTo(const ZrtXmlElement& next);
    // Prints the rest and hands over the last piece.
    void finish();
    // The bytes printed so far, handed over or not.
    size_t printedBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zarto::io::xml
