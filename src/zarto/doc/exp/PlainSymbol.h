#pragma once
// Punctuation that only marks a place in the unit list, the two list ends,
// the end-of-text marker and the marker of a character that starts no token.
#include "zarto/doc/exp/AbsUnit.h"

namespace zarto::doc::exp {

class PlainSymbol : public AbsUnit {};

// Head of every unit list.
class FirstSymbol : public PlainSymbol {
public:
    std::string printedForm() const override { return "FIRST"; }
};
// Tail of every unit list.
class LastSymbol : public PlainSymbol {
public:
    std::string printedForm() const override { return "LAST"; }
};
// What the scanner answers at the end of the text, again and again.
class EofSymbol : public PlainSymbol {
public:
    std::string printedForm() const override { return "EOF"; }
};
// A character that starts no token (a tab, a comma, a digit of another script ...).
class InvalidSymbol : public PlainSymbol {
public:
    std::string printedForm() const override { return "INVALID"; }
};
// "=" not followed by "=".
class AssignmentSymbol : public PlainSymbol {
public:
    std::string printedForm() const override { return "="; }
};
class ColonSymbol : public PlainSymbol {
public:
    std::string printedForm() const override { return ":"; }
};
class DotSymbol : public PlainSymbol {
public:
    std::string printedForm() const override { return "."; }
};
class SemicolonSymbol : public PlainSymbol {
public:
    std::string printedForm() const override { return ";"; }
};
// Closes a group.
class RParenSymbol : public PlainSymbol {
public:
    std::string printedForm() const override { return ")"; }
};
class LSQUARE : public PlainSymbol {
public:
    std::string printedForm() const override { return "["; }
};
class RSQUARE : public PlainSymbol {
public:
    std::string printedForm() const override { return "]"; }
};

}  // namespace zarto::doc::exp
