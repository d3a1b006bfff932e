#include "AnsiString.h"

#include "Cp1250.h"
#include "StringArena.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

AnsiString::Block* AnsiString::Allocate(std::size_t length, std::size_t capacity) {
    if (length >= Block::kInArena) {
        throw std::length_error("AnsiString: a text of 2 GiB or more");
    }
    capacity = std::min(std::max(capacity, length), std::size_t{Block::kInArena - 1});
    const std::size_t bytes = sizeof(Block) + capacity + 1;
    const auto room = static_cast<std::uint32_t>(capacity);
    const auto size = static_cast<std::uint32_t>(length);
    void* shared = StringArena::Take(bytes);
    auto* block = shared != nullptr ? new (shared) Block{1, size, room | Block::kInArena}
                                    : new (::operator new(bytes)) Block{1, size, room};
    block->Chars()[length] = '\0';
    return block;
}

AnsiString::AnsiString(const char* cp1250Bytes)
    : AnsiString(cp1250Bytes ? std::string_view(cp1250Bytes) : std::string_view()) {}

AnsiString::AnsiString(std::string_view cp1250Bytes) {
    if (!cp1250Bytes.empty()) {
        block_ = Allocate(cp1250Bytes.size());
        std::memcpy(block_->Chars(), cp1250Bytes.data(), cp1250Bytes.size());
    }
}

AnsiString AnsiString::Concat(std::initializer_list<std::string_view> parts) {
    return Join(std::span(parts.begin(), parts.size()), {});
}

AnsiString AnsiString::Join(std::span<const std::string_view> parts, std::string_view separator) {
    std::size_t length = parts.empty() ? 0 : separator.size() * (parts.size() - 1);
    for (const std::string_view part : parts) {
        length += part.size();
    }
    if (length == 0) {
        return {};
    }
    AnsiString out(Allocate(length));
    char* to = out.block_->Chars();
    const auto put = [&to](std::string_view bytes) {
        if (!bytes.empty()) {
            std::memcpy(to, bytes.data(), bytes.size());
            to += bytes.size();
        }
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            put(separator);
        }
        put(parts[i]);
    }
    return out;
}

void AnsiString::Free(Block* block) noexcept {
    const bool inArena = block->InArena();
    const std::size_t bytes = sizeof(Block) + block->Capacity() + 1;
    block->~Block();
    if (inArena) {
        StringArena::Give(block, bytes);
    } else {
        ::operator delete(block);
    }
}

AnsiString AnsiString::FromUtf8(std::string_view utf8) {
    return AnsiString(std::string_view(kvr::cp1250::FromUtf8(utf8)));
}

std::string AnsiString::ToUtf8() const {
    return kvr::cp1250::ToUtf8(View());
}

AnsiString AnsiString::SubString(int start, int count) const {
    const int from = std::max(start, 1) - 1;
    const int take = std::min(count, Length() - from);
    if (take <= 0) {
        return {};
    }
    return AnsiString(View().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(take)));
}

int AnsiString::Pos(std::string_view needle) const noexcept {
    const auto at = View().find(needle);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

AnsiString AnsiString::LowerCase() const {
    return LowerCaseOf(View());
}

AnsiString AnsiString::LowerCaseOf(std::string_view cp1250Bytes) {
    if (cp1250Bytes.empty()) {
        return {};
    }
    AnsiString out(Allocate(cp1250Bytes.size()));
    char* to = out.block_->Chars();
    for (std::size_t i = 0; i < cp1250Bytes.size(); ++i) {
        to[i] = static_cast<char>(kvr::cp1250::ToLower(static_cast<unsigned char>(cp1250Bytes[i])));
    }
    return out;
}

AnsiString AnsiString::Trim() const {
    std::string_view v = View();
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!v.empty() && isBlank(v.front())) {
        v.remove_prefix(1);
    }
    while (!v.empty() && isBlank(v.back())) {
        v.remove_suffix(1);
    }
    if (v.size() == View().size()) {
        return *this;
    }
    return AnsiString(v);
}

AnsiString& AnsiString::operator+=(std::string_view bytes) {
    if (bytes.empty()) {
        return *this;
    }
    const std::size_t oldLength = block_ ? block_->length : 0;
    const std::size_t newLength = oldLength + bytes.size();
    if (block_ && block_->refs == 1 && newLength <= block_->Capacity()) {
        // The bytes may be this string's own: they lie before the end.
        std::memmove(block_->Chars() + oldLength, bytes.data(), bytes.size());
        block_->length = static_cast<std::uint32_t>(newLength);
        block_->Chars()[newLength] = '\0';
        return *this;
    }
    // A string that grows by appending keeps room for as much again, so a
    // text built line by line is copied a few times, not once a line.
    Block* grown = Allocate(newLength, oldLength > 0 ? 2 * newLength : newLength);
    if (oldLength > 0) {
        std::memcpy(grown->Chars(), block_->Chars(), oldLength);
    }
    std::memcpy(grown->Chars() + oldLength, bytes.data(), bytes.size());
    Release();
    block_ = grown;
    return *this;
}

AnsiString operator+(const AnsiString& a, std::string_view b) {
    AnsiString out(a);
    out += b;
    return out;
}

AnsiString operator+(std::string_view a, const AnsiString& b) {
    AnsiString out(a);
    out += b;
    return out;
}

int CompareBytes(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    if (c != 0) {
        return c;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::strong_ordering operator<=>(const AnsiString& a, const AnsiString& b) noexcept {
    return CompareBytes(a.View(), b.View()) <=> 0;
}

AnsiString operator""_a(const char* utf8, std::size_t length) {
    return AnsiString::FromUtf8(std::string_view(utf8, length));
}
