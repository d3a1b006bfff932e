#pragma once

#include "AnsiString.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// A list of strings behind one reference-counted pointer, as AnsiString is
// one string: an empty list is a null pointer, a copy shares the list, and a
// change to a shared list copies it first, so every copy reads as a value of
// its own. The content tables hold four lists for each of thousands of items,
// most of them copied from one another (a word's caption is its presentation)
// and copied again onto every board; while a StringArena is open, a list takes
// its block from the arena's chunks, like the strings in it. Counts are not
// atomic: lists stay on the UI thread, like their strings.
class StringList {
public:
    using value_type = AnsiString;
    using size_type = std::size_t;
    using const_iterator = const AnsiString*;
    using iterator = const_iterator; // elements change through Set only

    StringList() noexcept = default;
    StringList(std::initializer_list<AnsiString> items)
        : StringList(std::span(items.begin(), items.size())) {}
    explicit StringList(std::span<const AnsiString> items);
    StringList(const std::vector<AnsiString>& items) : StringList(std::span(items)) {}
    StringList(const StringList& other) noexcept : block_(other.block_) {
        if (block_ != nullptr) {
            ++block_->refs;
        }
    }
    StringList(StringList&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    StringList& operator=(const StringList& other) noexcept {
        Block* shared = other.block_;
        if (shared != nullptr) {
            ++shared->refs;
        }
        Release();
        block_ = shared;
        return *this;
    }
    StringList& operator=(StringList&& other) noexcept {
        if (this != &other) {
            Release();
            block_ = other.block_;
            other.block_ = nullptr;
        }
        return *this;
    }
    ~StringList() { Release(); }

    std::size_t size() const noexcept { return block_ != nullptr ? block_->count : 0; }
    bool empty() const noexcept { return size() == 0; }
    const AnsiString* data() const noexcept { return block_ != nullptr ? block_->Items() : nullptr; }
    const AnsiString* begin() const noexcept { return data(); }
    const AnsiString* end() const noexcept { return data() + size(); }
    const AnsiString& operator[](std::size_t i) const noexcept { return data()[i]; }
    // Throws std::out_of_range past the end.
    const AnsiString& at(std::size_t i) const;
    const AnsiString& front() const noexcept { return data()[0]; }
    const AnsiString& back() const noexcept { return data()[size() - 1]; }

    // Room for at least this many strings in a list of its own.
    void reserve(std::size_t count);
    void push_back(AnsiString item);
    void clear() noexcept { Release(); }
    // The string at the index replaced.
    void Set(std::size_t i, AnsiString item);
    // Removes the strings for which the test holds, keeping the order of the
    // rest; the test is asked once of each string, in order.
    template <typename Test> void RemoveIf(Test test) {
        std::size_t kept = 0;
        while (kept < size() && !test((*this)[kept])) {
            ++kept;
        }
        if (kept == size()) {
            return;
        }
        Own(size());
        AnsiString* items = block_->Items();
        for (std::size_t i = kept + 1; i < block_->count; ++i) {
            if (!test(items[i])) {
                items[kept++] = std::move(items[i]);
            }
        }
        Shrink(kept);
    }

    friend bool operator==(const StringList& a, const StringList& b) noexcept;

private:
    // The header of a list; the strings follow it.
    struct Block {
        std::uint32_t refs;
        std::uint32_t count;
        std::uint32_t room; // strings the block has room for, and kInArena
        std::uint32_t unused;
        static constexpr std::uint32_t kInArena = 0x8000'0000U; // the block came from a StringArena
        std::size_t Capacity() const { return room & ~kInArena; }
        bool InArena() const { return (room & kInArena) != 0; }
        AnsiString* Items() { return reinterpret_cast<AnsiString*>(this + 1); }
    };
    static_assert(sizeof(Block) % alignof(AnsiString) == 0);

    static Block* Allocate(std::size_t capacity);
    static void Free(Block* block) noexcept;
    // Makes the list its own, with room for at least `capacity` strings.
    void Own(std::size_t capacity);
    // Drops the strings from `count` on.
    void Shrink(std::size_t count) noexcept;
    void Release() noexcept {
        if (block_ != nullptr && --block_->refs == 0) {
            Free(block_);
        }
        block_ = nullptr;
    }

    Block* block_ = nullptr;
};
