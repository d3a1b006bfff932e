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
