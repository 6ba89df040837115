#pragma once
// Small concrete nodes and tiles for tests of the tree and its containers.
#include <string>

#include "zarto/doc/core/text/Tile.h"
#include "zarto/doc/core/tree/Node.h"

namespace zarto::test {

// A node with nothing of its own.
class PlainNode : public doc::core::Node {
public:
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<PlainNode>(); }
};

// Stands in for a book: answers book() with its own marker, asks its parent
// for everything else. The marker is an address, never dereferenced.
class StandInBook : public PlainNode {
public:
    doc::core::CoreBook* marker() const {
        return reinterpret_cast<doc::core::CoreBook*>(const_cast<StandInBook*>(this));
    }
    doc::core::CoreBook* book() const override { return marker(); }
};

// Stands in for a package in the same way.
class StandInPackage : public PlainNode {
public:
    doc::core::CorePackage* marker() const {
        return reinterpret_cast<doc::core::CorePackage*>(const_cast<StandInPackage*>(this));
    }
    doc::core::CorePackage* pack() const override { return marker(); }
};

// A tile for list tests; counts the instances alive so tests can see lists free
// themselves, and keeps a label for messages.
class PadTile : public doc::core::Tile {
public:
    explicit PadTile(std::string label = {}) : label(std::move(label)) { ++alive(); }
    ~PadTile() override { --alive(); }

    static int& alive() {
        static int count = 0;
        return count;
    }

    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<PadTile>(); }

    std::string label;
};

}  // namespace zarto::test
