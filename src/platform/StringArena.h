#pragma once

#include <atomic>
#include <cstddef>

// While one is open, the strings built on its thread take their blocks from
// shared chunks instead of one heap allocation each. Code that builds many
// small strings that live together, such as the content tables, opens one for
// the time it builds them. Strings may outlive the arena: a chunk goes back to
// the heap when the arena has moved on and the last string in it is gone.
// Space of strings dropped while their chunk is still in use is not reused.
class StringArena {
public:
    StringArena();
    ~StringArena();
    StringArena(const StringArena&) = delete;
    StringArena& operator=(const StringArena&) = delete;

    // Memory for a string block of the given size from the thread's innermost
    // open arena, aligned for the block's header; nullptr when no arena is open
    // or the block is too large to share a chunk.
    static void* Take(std::size_t bytes) {
        // Most strings are built with no arena open anywhere; they are spared
        // the look at the thread's own arena.
        return openArenas_.load(std::memory_order_relaxed) == 0 ? nullptr : TakeFromThreadArena(bytes);
    }
    // Gives back memory that Take handed out.
    static void Give(void* memory) noexcept;

private:
    struct Chunk;
    static void* TakeFromThreadArena(std::size_t bytes);
    static void Drop(Chunk* chunk) noexcept;

    static std::atomic<int> openArenas_; // on any thread
    StringArena* outer_;
    Chunk* chunk_ = nullptr;
    std::size_t used_ = 0;
};
