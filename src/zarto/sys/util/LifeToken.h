#pragma once
// Tells a task that runs later whether the object it was posted for still
// exists. The owner keeps the token; a task keeps a watch, which expires
// when the token dies. Owner and task live on the UI thread, so a watch that
// answers alive stays so until the task returns.
#include <memory>

namespace zarto::sys::util {

class LifeWatch {
public:
    LifeWatch() = default;
    // False for a default watch and once the token is gone.
    bool alive() const noexcept { return !flag_.expired(); }

private:
    friend class LifeToken;
    explicit LifeWatch(std::weak_ptr<const char> flag) noexcept : flag_(std::move(flag)) {}
    std::weak_ptr<const char> flag_;
};

class LifeToken {
public:
    LifeToken() : flag_(std::make_shared<const char>('\0')) {}
    // A copied owner is another object: it gets a token of its own.
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    LifeWatch watch() const noexcept { return LifeWatch(flag_); }

private:
    std::shared_ptr<const char> flag_;
};

}  // namespace zarto::sys::util
