#pragma once

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <new>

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
    StringArena() noexcept : outer_(innermost_) { innermost_ = this; }
    ~StringArena();
    StringArena(const StringArena&) = delete;
    StringArena& operator=(const StringArena&) = delete;

    // Memory for a string block of the given size from the thread's innermost
    // open arena, aligned for the block's header; nullptr when no arena is open
    // or the block is too large to share a chunk. Inline: it runs for every
    // string built.
    static void* Take(std::size_t bytes) {
        StringArena* const arena = innermost_;
        return arena != nullptr && bytes <= kLargestShared ? arena->TakeHere(bytes) : nullptr;
    }
    // Gives back memory that Take handed out for a block of that size.
    static void Give(void* memory, std::size_t bytes) noexcept;

private:
    // A chunk's count holds one for every string block in the chunk and one
    // for the arena while the arena still takes from it.
    struct Chunk {
        std::size_t holders;
    };
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    // Larger blocks would waste much of a chunk; they come from the heap.
    static constexpr std::size_t kLargestShared = 1024;
    // Every shared block is preceded by the address of its chunk; blocks start
    // with size_t fields, which this keeps aligned.
    static constexpr std::size_t kOwnerBytes = sizeof(Chunk*);
    static_assert(kOwnerBytes % alignof(std::size_t) == 0 && sizeof(Chunk) % kOwnerBytes == 0);

    void* TakeHere(std::size_t bytes) {
        const std::size_t needed = kOwnerBytes + (bytes + kOwnerBytes - 1) / kOwnerBytes * kOwnerBytes;
        if (kChunkBytes - used_ < needed) {
            StartChunk();
        }
        char* const at = reinterpret_cast<char*>(chunk_) + used_;
        ASAN_UNPOISON_MEMORY_REGION(at, kOwnerBytes + bytes);
        used_ += needed;
        ++chunk_->holders;
        new (at) Chunk*(chunk_);
        return at + kOwnerBytes;
    }
    void StartChunk();
    static void Drop(Chunk* chunk) noexcept;

    // The direct thread-storage model spares every string a lookup call. It
    // holds for a library loaded with the program, and these eight bytes fit
    // the room glibc keeps for libraries opened later.
    [[gnu::tls_model("initial-exec")]] static inline thread_local StringArena* innermost_ = nullptr;
    StringArena* outer_;
    Chunk* chunk_ = nullptr;
    std::size_t used_ = kChunkBytes; // counted as full: the first string starts a chunk
};
