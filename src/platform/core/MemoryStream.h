#pragma once

#include <cstdint>
#include <vector>

enum class SeekOrigin { Beginning, Current, End };

// A growable block of memory read and written through a position.
class TMemoryStream {
public:
    std::int64_t Size() const { return static_cast<std::int64_t>(data_.size()); }
    // New bytes are zero; the position is kept within the new size.
    void SetSize(std::int64_t size);
    void Clear();

    void* Memory() { return data_.data(); }
    const void* Memory() const { return data_.data(); }

    std::int64_t Position() const { return position_; }
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);

    // Copies up to `count` bytes from the position; returns how many.
    std::int64_t Read(void* buffer, std::int64_t count);
    // Writes at the position, growing the block as needed.
    std::int64_t Write(const void* buffer, std::int64_t count);

private:
    std::vector<unsigned char> data_;
    std::int64_t position_ = 0;
};
