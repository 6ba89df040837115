#pragma once
// Root of the system's classes: the indented debug-print protocol.
#include <string>
#include <string_view>
#include <typeinfo>

#include "zarto/sys/util/TabbedStream.h"

namespace zarto::doc::core {

class ZrtObj {
public:
    virtual ~ZrtObj() = default;

    // The object's text: its debug line and its children's lines.
    virtual std::string toString() const;
    // Own line, then the children one level deeper.
    virtual void print(sys::util::TabbedStream& s) const;
    virtual void printBoundary(sys::util::TabbedStream& s) const {}
    virtual void printChildren(sys::util::TabbedStream& s) const {}
    // printPre, [tinyName], printOID, printMid, printBoundary, printPost.
    virtual void printLine(sys::util::TabbedStream& s) const;
    virtual void printMid(sys::util::TabbedStream& s) const {}
    virtual void printOID(sys::util::TabbedStream& s) const {}
    virtual void printPost(sys::util::TabbedStream& s) const {}
    virtual void printPre(sys::util::TabbedStream& s) const {}
    // The class label: the unqualified class name unless a class says otherwise.
    virtual std::string_view shortName() const;
    // The label shown in brackets on every debug line.
    virtual std::string_view tinyName() const { return shortName(); }
    virtual void toString(sys::util::TabbedStream& s) const { print(s); }

    // Indentation, the line, and a carriage return.
    void printLineCR(sys::util::TabbedStream& s) const;
    void printTinyName(sys::util::TabbedStream& s) const;
    // Writes toString() to the stream logger (debug dump).
    void printToConsole() const;
};

// Unqualified, demangled name of a dynamic type; stable for the program's life.
std::string_view className(const std::type_info& type);

}  // namespace zarto::doc::core
