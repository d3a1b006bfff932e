#include "StringArena.h"

#include <new>

// The chunk's header. Its count holds one for every string block in the chunk
// and one for the arena while the arena still takes from it.
struct StringArena::Chunk {
    std::size_t holders;
};

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
// Larger blocks would waste much of a chunk; they come from the heap.
constexpr std::size_t kLargestShared = 1024;
// String blocks start with size_t fields.
constexpr std::size_t kAlignment = alignof(std::size_t);
// Every shared block is preceded by the address of its chunk.
constexpr std::size_t kOwnerBytes = sizeof(void*);
static_assert(kOwnerBytes % kAlignment == 0);

// The library is loaded with the program, so its few bytes of thread storage
// can take the direct model instead of a lookup call on every string.
[[gnu::tls_model("initial-exec")]] thread_local StringArena* innermost = nullptr;

std::size_t RoundUp(std::size_t bytes) {
    return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

} // namespace

StringArena::StringArena() : outer_(innermost) {
    innermost = this;
    openArenas_.fetch_add(1, std::memory_order_relaxed);
}

StringArena::~StringArena() {
    if (chunk_ != nullptr) {
        Drop(chunk_);
    }
    innermost = outer_;
    openArenas_.fetch_sub(1, std::memory_order_relaxed);
}

std::atomic<int> StringArena::openArenas_{0};

void* StringArena::TakeFromThreadArena(std::size_t bytes) {
    StringArena* const arena = innermost;
    if (arena == nullptr || bytes > kLargestShared) {
        return nullptr;
    }
    const std::size_t needed = kOwnerBytes + RoundUp(bytes);
    if (arena->chunk_ == nullptr || arena->used_ + needed > kChunkBytes) {
        if (arena->chunk_ != nullptr) {
            Drop(arena->chunk_);
        }
        arena->chunk_ = new (::operator new(kChunkBytes)) Chunk{1};
        arena->used_ = RoundUp(sizeof(Chunk));
    }
    char* const at = reinterpret_cast<char*>(arena->chunk_) + arena->used_;
    arena->used_ += needed;
    ++arena->chunk_->holders;
    *reinterpret_cast<Chunk**>(at) = arena->chunk_;
    return at + kOwnerBytes;
}

void StringArena::Give(void* memory) noexcept {
    Drop(*reinterpret_cast<Chunk**>(static_cast<char*>(memory) - kOwnerBytes));
}

void StringArena::Drop(Chunk* chunk) noexcept {
    if (--chunk->holders == 0) {
        chunk->~Chunk();
        ::operator delete(chunk);
    }
}
