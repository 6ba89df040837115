#pragma once
// Opens a package file, reads its content.xml and hands the document to the
// reader of its format version. Every failure is reported here ("E004") and
// gives no package.
#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/io/zrt/AbsZRT.h"

namespace zarto::io::xml {
class W3CXmlElement;
}

namespace zarto::io::zrt {

class ZrtVersionReader : public AbsZRT {
public:
    // Reads the file that the builder's description names.
    explicit ZrtVersionReader(sys::actions::PackageBuilder& builder) : builder_(builder) {}

    virtual doc::core::Ref<doc::core::CorePackage> buildPackage(sys::central::AbsToolkitFactory& factory);

protected:
    // The package from a parsed content.xml, by its format version. The
    // readers of the versions are not part of this build yet: the document
    // is reported unreadable.
    virtual doc::core::Ref<doc::core::CorePackage> readVersion(const xml::W3CXmlElement& root,
                                                               sys::central::AbsToolkitFactory& factory);

    sys::actions::PackageBuilder& builder() const { return builder_; }
    static void reportFailure();

private:
    sys::actions::PackageBuilder& builder_;
};

}  // namespace zarto::io::zrt
