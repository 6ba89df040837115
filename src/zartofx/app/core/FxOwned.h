#pragma once
// A toolkit object an element made. It lives no longer than the element, also
// when a layout or window holds it: its handlers call the element. An object
// the toolkit deleted first is not deleted again.
#include <QObject>
#include <QPointer>

namespace zartofx::app::core {

template <class T>
class FxOwned {
public:
    FxOwned() = default;
    explicit FxOwned(T* o) : p_(o) {}
    FxOwned(const FxOwned&) = delete;
    FxOwned& operator=(const FxOwned&) = delete;
    ~FxOwned() { delete p_.data(); }
    // Takes the new object; the old one goes as at destruction.
    void reset(T* o) {
        delete p_.data();
        p_ = o;
    }
    T* get() const { return p_.data(); }
    T* operator->() const { return p_.data(); }
    explicit operator bool() const { return !p_.isNull(); }

private:
    QPointer<T> p_;
};

}  // namespace zartofx::app::core
