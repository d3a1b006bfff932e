#include "StringArena.h"

StringArena::~StringArena() {
    if (chunk_ != nullptr) {
        Drop(chunk_);
    }
    innermost_ = outer_;
}

void StringArena::StartChunk() {
    if (chunk_ != nullptr) {
        Drop(chunk_);
    }
    chunk_ = new (::operator new(kChunkBytes)) Chunk{1};
    used_ = sizeof(Chunk);
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(chunk_) + used_, kChunkBytes - used_);
}

void StringArena::Give(void* memory, std::size_t bytes) noexcept {
    char* const at = static_cast<char*>(memory) - kOwnerBytes;
    Chunk* const chunk = *reinterpret_cast<Chunk**>(at);
    ASAN_POISON_MEMORY_REGION(at, kOwnerBytes + bytes);
    Drop(chunk);
}

void StringArena::Drop(Chunk* chunk) noexcept {
    if (--chunk->holders == 0) {
        ASAN_UNPOISON_MEMORY_REGION(chunk, kChunkBytes);
        chunk->~Chunk();
        ::operator delete(chunk);
    }
}
