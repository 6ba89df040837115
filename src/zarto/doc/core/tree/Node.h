#pragma once
// Tree node: the parent link and the questions every node in a tree answers.
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::doc::core {

class Node : public CoreComponent {
public:
    Node() = default;
    // A copy is not linked into any tree.
    Node(const Node& o) : CoreComponent(o) {}
    Node(Node&& o) noexcept : CoreComponent(std::move(o)) {}
    Node& operator=(const Node&) { return *this; }

    Node* parent() const noexcept { return parent_; }
    // Sets the link without the virtual setter (for indexed inserts).
    void setParentLink(Node* p) noexcept { parent_ = p; }
    // This node as a document composite, or none; cheaper than a cast in walks.
    virtual DocComposite* asComposite() { return nullptr; }
    // The same for the text layout's walks, which ask this of every token
    // and line they pass.
    virtual AbsLine* asTextLine() { return nullptr; }
    virtual TextCanvas* asTextCanvas() { return nullptr; }

    // The book this node belongs to, asked of the parent one level at a time.
    virtual CoreBook* book() const;
    // The node's value in the formula language (cells and values answer).
    virtual Ref<DataType> eval() const;
    virtual bool hasFormBoundary() const { return false; }
    virtual CorePackage* pack() const;
    // Sets the parent link only; the composites keep their lists themselves.
    virtual void parent(Node* p) { parent_ = p; }
    virtual bool parentLinkOkay() const { return false; }
    // Recalculation when the named value `name` changed; nothing by default.
    virtual void propagateDown(const std::string& name) {}
    virtual void repaint(app::inter::AppBookPanel_I* panel) {}

protected:
    explicit Node(DrawnOid drawn) noexcept : CoreComponent(drawn) {}

private:
    Node* parent_ = nullptr;  // not owned
};

}  // namespace zarto::doc::core
