#pragma once
// Root of the system's classes: the indented debug-print protocol.
#include <string>
#include <string_view>
#include <typeinfo>

#include "zarto/sys/util/TabbedStream.h"

namespace zarto::doc::core {

using zarto::sys::util::TabbedStream;

class ZrtObj {
public:
    virtual ~ZrtObj() = default;

    // The object's text: its debug line and its children's lines.
    virtual std::string toString() const;
    // Own line, then the children one level deeper.
    virtual void print(TabbedStream& s) const;
    virtual void printBoundary(TabbedStream& s) const {}
    virtual void printChildren(TabbedStream& s) const {}
    // printPre, [tinyName], printOID, printMid, printBoundary, printPost.
    virtual void printLine(TabbedStream& s) const;
    virtual void printMid(TabbedStream& s) const {}
    virtual void printOID(TabbedStream& s) const {}
    virtual void printPost(TabbedStream& s) const {}
    virtual void printPre(TabbedStream& s) const {}
    // The class label: the unqualified class name unless a class says otherwise.
    virtual std::string_view shortName() const;
    // The label shown in brackets on every debug line.
    virtual std::string_view tinyName() const { return shortName(); }
    virtual void toString(TabbedStream& s) const { print(s); }

    // Indentation, the line, and a carriage return.
    void printLineCR(TabbedStream& s) const;
    void printTinyName(TabbedStream& s) const;
    // Writes toString() to the stream logger (debug dump).
    void printToConsole() const;
};

// Unqualified, demangled name of a dynamic type; stable for the program's life.
std::string_view className(const std::type_info& type);

}  // namespace zarto::doc::core
