#include "StringList.h"

#include "StringArena.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

StringList::Block* StringList::Allocate(std::size_t capacity) {
    if (capacity >= Block::kInArena) {
        throw std::length_error("StringList: too many strings");
    }
    const std::size_t bytes = sizeof(Block) + capacity * sizeof(AnsiString);
    const auto room = static_cast<std::uint32_t>(capacity);
    void* shared = StringArena::Take(bytes);
    return shared != nullptr ? new (shared) Block{1, 0, room | Block::kInArena, 0}
                             : new (::operator new(bytes)) Block{1, 0, room, 0};
}

void StringList::Free(Block* block) noexcept {
    AnsiString* items = block->Items();
    for (std::size_t i = 0; i < block->count; ++i) {
        items[i].~AnsiString();
    }
    const bool inArena = block->InArena();
    const std::size_t bytes = sizeof(Block) + block->Capacity() * sizeof(AnsiString);
    block->~Block();
    if (inArena) {
        StringArena::Give(block, bytes);
    } else {
        ::operator delete(block);
    }
}

StringList::StringList(std::span<const AnsiString> items) {
    if (items.empty()) {
        return;
    }
    block_ = Allocate(items.size());
    std::uninitialized_copy(items.begin(), items.end(), block_->Items());
    block_->count = static_cast<std::uint32_t>(items.size());
}

const AnsiString& StringList::at(std::size_t i) const {
    if (i >= size()) {
        throw std::out_of_range("StringList::at");
    }
    return (*this)[i];
}

void StringList::Own(std::size_t capacity) {
    if (block_ != nullptr && block_->refs == 1 && capacity <= block_->Capacity()) {
        return;
    }
    Block* own = Allocate(std::max(capacity, size()));
    if (block_ != nullptr) {
        AnsiString* from = block_->Items();
        if (block_->refs == 1) {
            std::uninitialized_move(from, from + block_->count, own->Items());
        } else {
            std::uninitialized_copy(from, from + block_->count, own->Items());
        }
        own->count = block_->count;
    }
    Release();
    block_ = own;
}

void StringList::reserve(std::size_t count) {
    if (count > 0) {
        Own(count);
    }
}

void StringList::push_back(AnsiString item) {
    const std::size_t count = size();
    if (block_ == nullptr || block_->refs != 1 || count == block_->Capacity()) {
        // A list grown string by string doubles its room.
        Own(count < 2 ? 2 : 2 * count);
    }
    new (block_->Items() + count) AnsiString(std::move(item));
    ++block_->count;
}

void StringList::Set(std::size_t i, AnsiString item) {
    Own(size());
    block_->Items()[i] = std::move(item);
}

void StringList::Shrink(std::size_t count) noexcept {
    AnsiString* items = block_->Items();
    for (std::size_t i = count; i < block_->count; ++i) {
        items[i].~AnsiString();
    }
    block_->count = static_cast<std::uint32_t>(count);
    if (count == 0) {
        Release();
    }
}

bool operator==(const StringList& a, const StringList& b) noexcept {
    return a.block_ == b.block_ || std::equal(a.begin(), a.end(), b.begin(), b.end());
}
