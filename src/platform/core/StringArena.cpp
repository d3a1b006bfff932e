#include "StringArena.h"

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <new>

namespace {

// The thread's innermost open arena. It is defined here and reached only
// through the functions below, so the process holds one per thread: a copy
// defined in the header would be instantiated by every binary that opens an
// arena, and the module, which keeps all its symbols to itself, would point
// its own copy at an arena long gone. The direct thread-storage model spares
// every string a lookup call. It holds for a library loaded with the program,
// and these eight bytes fit the room glibc keeps for libraries opened later.
[[gnu::tls_model("initial-exec")]] thread_local StringArena* innermost = nullptr;

} // namespace

StringArena::StringArena() noexcept : outer_(innermost) {
    innermost = this;
}

StringArena::~StringArena() {
    if (chunk_ != nullptr) {
        Drop(chunk_);
    }
    innermost = outer_;
}

void* StringArena::Take(std::size_t bytes) {
    StringArena* const arena = innermost;
    return arena != nullptr && bytes <= kLargestShared ? arena->TakeHere(bytes) : nullptr;
}

void* StringArena::TakeHere(std::size_t bytes) {
    const std::size_t needed = (bytes + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
    if (kChunkBytes - used_ < needed) {
        StartChunk();
    }
    char* const at = reinterpret_cast<char*>(chunk_) + used_;
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
    used_ += needed;
    ++chunk_->holders;
    return at;
}

void StringArena::StartChunk() {
    if (chunk_ != nullptr) {
        Drop(chunk_);
    }
    chunk_ = new (::operator new (kChunkBytes, std::align_val_t{kChunkBytes})) Chunk{1};
    used_ = sizeof(Chunk);
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(chunk_) + used_, kChunkBytes - used_);
}

StringArena::Chunk* StringArena::ChunkOf(void* memory) noexcept {
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    return reinterpret_cast<Chunk*>(address & ~std::uintptr_t{kChunkBytes - 1});
}

void StringArena::Give(void* memory, std::size_t bytes) noexcept {
    ASAN_POISON_MEMORY_REGION(memory, bytes);
    Drop(ChunkOf(memory));
}

void StringArena::Drop(Chunk* chunk) noexcept {
    if (--chunk->holders == 0) {
        ASAN_UNPOISON_MEMORY_REGION(chunk, kChunkBytes);
        chunk->~Chunk();
        ::operator delete (chunk, std::align_val_t{kChunkBytes});
    }
}
