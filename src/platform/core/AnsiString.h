#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The module's string: single-byte code page 1250 text behind one
// reference-counted pointer. A null pointer is the empty string, so a zeroed
// record holding AnsiString members is valid. A block is never changed once
// built; appending builds a new one. Reference counts are not atomic: strings
// stay on the UI thread.
class AnsiString {
public:
    AnsiString() noexcept = default;
    // The arguments are cp1250 bytes already (use FromUtf8 or _a for literals).
    AnsiString(const char* cp1250Bytes);
    AnsiString(std::string_view cp1250Bytes);
    AnsiString(const std::string& cp1250Bytes) : AnsiString(std::string_view(cp1250Bytes)) {}
    // Copies share the block; these run for every copied task, so they are inline.
    AnsiString(const AnsiString& other) noexcept : block_(other.block_) {
        if (block_) {
            ++block_->refs;
        }
    }
    AnsiString(AnsiString&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    AnsiString& operator=(const AnsiString& other) noexcept {
        Block* shared = other.block_;
        if (shared) {
            ++shared->refs;
        }
        Release();
        block_ = shared;
        return *this;
    }
    AnsiString& operator=(AnsiString&& other) noexcept {
        if (this != &other) {
            Release();
            block_ = other.block_;
            other.block_ = nullptr;
        }
        return *this;
    }
    ~AnsiString() { Release(); }

    // The parts one after another, built in one block.
    static AnsiString Concat(std::initializer_list<std::string_view> parts);
    // The parts with the separator between each two, built in one block.
    static AnsiString Join(std::span<const std::string_view> parts, std::string_view separator);
    // Unknown characters become '?'.
    static AnsiString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    const char* c_str() const noexcept { return block_ ? block_->Chars() : ""; }
    std::string_view View() const noexcept {
        return block_ ? std::string_view(block_->Chars(), block_->length) : std::string_view();
    }
    std::string Bytes() const { return std::string(View()); }
    int Length() const noexcept { return block_ ? static_cast<int>(block_->length) : 0; }
    bool IsEmpty() const noexcept { return Length() == 0; }
    // The byte at a 0-based index, as an unsigned value.
    unsigned char ByteAt(int index) const noexcept { return static_cast<unsigned char>(c_str()[index]); }

    // 1-based like the framework's strings; a start below 1 counts as 1 and
    // the part beyond the end is clipped.
    AnsiString SubString(int start, int count) const;
    // 1-based position of the first occurrence, 0 when absent.
    int Pos(std::string_view needle) const noexcept;
    bool StartsWith(std::string_view prefix) const noexcept { return View().starts_with(prefix); }
    bool EndsWith(std::string_view suffix) const noexcept { return View().ends_with(suffix); }
    bool Contains(std::string_view needle) const noexcept {
        return View().find(needle) != std::string_view::npos;
    }

    // cp1250 lower-casing (ASCII and the accented capitals).
    AnsiString LowerCase() const;
    static AnsiString LowerCaseOf(std::string_view cp1250Bytes);
    // Without leading and trailing bytes up to the space (controls included).
    AnsiString Trim() const;

    AnsiString& operator+=(std::string_view bytes);
    AnsiString& operator+=(const AnsiString& other) { return *this += other.View(); }
    AnsiString& operator+=(const char* bytes) { return *this += std::string_view(bytes); }
    AnsiString& operator+=(char c) { return *this += std::string_view(&c, 1); }

    friend AnsiString operator+(const AnsiString& a, std::string_view b);
    friend AnsiString operator+(const AnsiString& a, const AnsiString& b) { return a + b.View(); }
    friend AnsiString operator+(const AnsiString& a, const char* b) { return a + std::string_view(b); }
    friend AnsiString operator+(std::string_view a, const AnsiString& b);
    friend AnsiString operator+(const char* a, const AnsiString& b) { return std::string_view(a) + b; }

    friend bool operator==(const AnsiString& a, const AnsiString& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const AnsiString& a, std::string_view b) noexcept { return a.View() == b; }
    friend bool operator==(const AnsiString& a, const char* b) noexcept { return a.View() == b; }
    // Byte order as unsigned values, a prefix first.
    friend std::strong_ordering operator<=>(const AnsiString& a, const AnsiString& b) noexcept;

private:
    // The header of a block; the text and a terminating zero follow it. It is
    // kept small: the content tables hold some hundred thousand short words.
    struct Block {
        // Four billion copies would take 32 GiB of handles; no use comes near it.
        std::uint32_t refs;
        std::uint32_t length;
        std::uint32_t room; // bytes of text the block has room for, and kInArena
        static constexpr std::uint32_t kInArena = 0x8000'0000U; // the block came from a StringArena
        std::size_t Capacity() const { return room & ~kInArena; }
        bool InArena() const { return (room & kInArena) != 0; }
        char* Chars() { return reinterpret_cast<char*>(this + 1); }
    };
    explicit AnsiString(Block* block) noexcept : block_(block) {}
    static Block* Allocate(std::size_t length, std::size_t capacity = 0);
    static void Free(Block* block) noexcept;
    void Release() noexcept {
        if (block_ && --block_->refs == 0) {
            Free(block_);
        }
        block_ = nullptr;
    }

    Block* block_ = nullptr;
};

// A UTF-8 source literal as cp1250: "Wystąpił błąd"_a.
AnsiString operator""_a(const char* utf8, std::size_t length);

int CompareBytes(std::string_view a, std::string_view b) noexcept;
