#pragma once

#include <cstddef>

// While one is open, the strings built on its thread take their blocks from
// shared chunks instead of one heap allocation each. Code that builds many
// small strings that live together, such as the content tables, opens one for
// the time it builds them. Strings may outlive the arena: a chunk goes back to
// the heap when the arena has moved on and the last string in it is gone.
// Space of strings dropped while their chunk is still in use is not reused.
// Under the address sanitizer a chunk's free space and dropped strings are
// poisoned, so reads past a string or after its end are caught as on the heap.
class StringArena {
public:
    StringArena() noexcept;
    ~StringArena();
    StringArena(const StringArena&) = delete;
    StringArena& operator=(const StringArena&) = delete;

    // Memory for a string block of the given size from the thread's innermost
    // open arena, aligned for the block's header; nullptr when no arena is open
    // or the block is too large to share a chunk.
    static void* Take(std::size_t bytes);
    // Gives back memory that Take handed out for a block of that size.
    static void Give(void* memory, std::size_t bytes) noexcept;

private:
    // A chunk's count holds one for every string block in the chunk and one
    // for the arena while the arena still takes from it.
    struct Chunk {
        std::size_t holders;
    };
    // A chunk is aligned to its size, so that a block's chunk is found from
    // the block's address alone.
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    // Larger blocks would waste much of a chunk; they come from the heap.
    static constexpr std::size_t kLargestShared = 1024;
    // Blocks hold pointers and size_t fields, which this keeps aligned.
    static constexpr std::size_t kBlockAlignment = 8;
    static_assert(sizeof(Chunk) % kBlockAlignment == 0);

    void* TakeHere(std::size_t bytes);
    void StartChunk();
    static void Drop(Chunk* chunk) noexcept;
    static Chunk* ChunkOf(void* memory) noexcept;

    StringArena* outer_;
    Chunk* chunk_ = nullptr;
    std::size_t used_ = kChunkBytes; // counted as full: the first string starts a chunk
};
