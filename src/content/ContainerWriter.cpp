#include "content/ContainerWriter.h"

#include "content/ResDatFile.h"

#include "platform/core/FileSystem.h"

#include <cerrno>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace {

void PutInt32(std::string& out, std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((v >> shift) & 0xFF);
    }
}

} // namespace

void ContainerWriter::Add(AnsiString name, std::string data, unsigned char type) {
    entries_.push_back({std::move(name), std::move(data), type});
}

std::int64_t ContainerWriter::DirectorySize() const {
    std::int64_t size = 4;
    for (const Entry& e : entries_) {
        size += e.name.Length() + 17;
    }
    return size;
}

std::string ContainerDirectory(const std::vector<ContainerRecord>& records) {
    std::int64_t directory = 4;
    std::int64_t total = 0;
    for (const ContainerRecord& record : records) {
        directory += record.name.Length() + 17;
        total += record.size;
    }
    if (directory > kDirectoryLimit) {
        throw ContainerError("the directory takes " + std::to_string(directory) + " bytes, more than the " +
                             std::to_string(kDirectoryLimit) +
                             " the reader loads; use fewer or shorter names");
    }
    if (directory + total > std::numeric_limits<std::int32_t>::max()) {
        throw ContainerError(
            "the container would be larger than 2 GiB, which its 32-bit offsets cannot address");
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(directory));
    PutInt32(out, static_cast<std::int64_t>(records.size()));
    std::int64_t offset = directory;
    for (const ContainerRecord& record : records) {
        PutInt32(out, 0);
        out.append(record.name.View());
        out += '\0';
        PutInt32(out, offset);
        PutInt32(out, record.size);
        PutInt32(out, record.type);
        offset += record.size;
    }
    return out;
}

void WriteReplacing(const std::filesystem::path& path, const std::function<bool(int fd)>& write) {
    std::filesystem::path temporary = path;
    temporary += ".partial";
    // Made exclusively, so that a link placed under its name never makes it
    // write over another file; readable as any file the user makes.
    const int fd = kvr::CreateExclusive(temporary, 0666);
    if (fd < 0) {
        throw ContainerError("cannot create " + temporary.string() + ": " +
                             std::generic_category().message(errno));
    }
    if (!write(fd)) {
        close(fd);
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        throw ContainerError("cannot write " + temporary.string());
    }
    if (!kvr::CommitReplacement(fd, temporary, path)) {
        throw ContainerError("cannot rename " + temporary.string() + " to " + path.string());
    }
}

std::string ContainerWriter::Bytes() const {
    std::vector<ContainerRecord> records;
    records.reserve(entries_.size());
    for (const Entry& e : entries_) {
        records.push_back({e.name, static_cast<std::int64_t>(e.data.size()), e.type});
    }
    std::string out = ContainerDirectory(records);
    std::size_t total = out.size();
    for (const Entry& e : entries_) {
        total += e.data.size();
    }
    out.reserve(total);
    for (const Entry& e : entries_) {
        out += e.data;
    }
    return out;
}

void ContainerWriter::WriteTo(const std::filesystem::path& path) const {
    const std::string bytes = Bytes();
    WriteReplacing(path, [&bytes](int fd) { return kvr::WriteAll(fd, bytes); });
}
