#pragma once
// One heap block for an object and the companions it makes in its
// constructor (a node's boundary, its child list), so that they cost one
// allocation instead of several. Each of them still lives and ends on its own
// terms (a companion may be held elsewhere long after the object has gone,
// or be replaced and end first); the block is given back when the last of
// them has ended.
//
// The object's class routes its operator new and delete through allocate and
// deallocate, naming the rooms in the order its constructors ask for them. A
// companion ends with endCompanion in place of delete. A companion may ask
// for the block's next rooms itself, in its own constructor, as its owner
// does (a line's pad and the pad's boundary). An object that did not
// come from allocate just before (one on the stack, one whose new-initializer
// made another such object first), or that asks for more or larger rooms
// than it named, gets none and makes its companions on the heap as usual.
//
// While a BlockArena scope is open on the thread (a document being read),
// the block is cut from the arena's chunks instead of taken from the heap.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <utility>

namespace zarto::sys::util {

class CompanionBlock {
public:
    static constexpr std::size_t kMaxRooms = 16;
    // What the heap promises to any object: owners get it too.
    static constexpr std::size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    // Companions (boundaries, child lists, pads: pointers and doubles) are
    // placed at this alignment, so that a room wastes no more than it needs.
    static constexpr std::size_t kRoomAlign = alignof(void*) > alignof(double) ? alignof(void*) : alignof(double);

    // Room for an object of n bytes, with rooms of the given sizes (at most
    // kMaxRooms) in front of it.
    static void* allocate(std::size_t n, std::initializer_list<std::size_t> rooms);
    // The same without rooms (the most numerous objects a reading makes):
    // only the block's trailer in front of the object.
    static void* allocateAlone(std::size_t n);
    // The object's part of the block has ended (its operator delete).
    static void deallocate(void* obj) noexcept;

    // A companion C made in the next room of obj's block, if obj is the block
    // this thread allocated last (or a companion in it) and that room is free
    // and large enough; else null, and nothing is made. A room holds whatever
    // fits its size rounded up to kAlign.
    template <class C, class... Args>
    static C* makeCompanion(const void* obj, Args&&... args) {
        static_assert(alignof(C) <= kAlign);
        void* room = claim(obj, sizeof(C));
        if (room == nullptr) return nullptr;
        try {
            return ::new (room) C(std::forward<Args>(args)...);
        } catch (...) {
            endRoom(room);
            throw;
        }
    }

    // Keeps the rooms still free in obj's block, while obj is the block this
    // thread allocated last, open to makeCompanion after other blocks have
    // been allocated: for companions its maker adds after the constructor
    // (a reader fills in a cell's frame once the cell and its text are made).
    // Until the next keep on this thread, the last room is taken or obj ends.
    static void keepRooms(const void* obj) noexcept;

    // The part of the block of a companion whose destructor has run; room is
    // the address makeCompanion made it at.
    static void endRoom(const void* room) noexcept;

private:
    static void* claim(const void* obj, std::size_t size) noexcept;
};

}  // namespace zarto::sys::util
