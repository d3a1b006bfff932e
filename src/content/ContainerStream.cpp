#include "content/ContainerStream.h"

#include <system_error>

ContainerStream::ContainerStream(std::filesystem::path path) : path_(std::move(path)) {
    spoolPath_ = path_;
    spoolPath_ += ".spool";
    spool_ = std::fopen(spoolPath_.c_str(), "w+b");
    if (spool_ == nullptr) {
        throw ContainerError("cannot create " + spoolPath_.string() + ": " +
                             std::generic_category().message(errno));
    }
}

ContainerStream::~ContainerStream() {
    RemoveSpool();
}

void ContainerStream::RemoveSpool() {
    if (spool_ != nullptr) {
        std::fclose(spool_);
        spool_ = nullptr;
    }
    std::error_code ec;
    std::filesystem::remove(spoolPath_, ec);
}

void ContainerStream::Add(AnsiString name, std::string_view data, unsigned char type) {
    if (std::fwrite(data.data(), 1, data.size(), spool_) != data.size()) {
        throw ContainerError("cannot write " + spoolPath_.string());
    }
    records_.push_back({std::move(name), static_cast<std::int64_t>(data.size()), type});
}

void ContainerStream::Finish() {
    const std::string directory = ContainerDirectory(records_);
    if (std::fflush(spool_) != 0 || std::fseek(spool_, 0, SEEK_SET) != 0) {
        throw ContainerError("cannot read back " + spoolPath_.string());
    }
    WriteReplacing(path_, [&](std::FILE* file) {
        if (std::fwrite(directory.data(), 1, directory.size(), file) != directory.size()) {
            return false;
        }
        std::vector<char> block(1 << 20);
        for (std::size_t read = 0; (read = std::fread(block.data(), 1, block.size(), spool_)) > 0;) {
            if (std::fwrite(block.data(), 1, read, file) != read) {
                return false;
            }
        }
        return std::ferror(spool_) == 0;
    });
    RemoveSpool();
}
