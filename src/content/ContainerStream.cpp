#include "content/ContainerStream.h"

#include "platform/core/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

ContainerStream::ContainerStream(std::filesystem::path path) : path_(std::move(path)) {
    spoolPath_ = path_;
    spoolPath_ += ".spool";
    spool_ = kvr::CreateExclusive(spoolPath_, 0666);
    if (spool_ < 0) {
        throw ContainerError("cannot create " + spoolPath_.string() + ": " +
                             std::generic_category().message(errno));
    }
}

ContainerStream::~ContainerStream() {
    RemoveSpool();
}

void ContainerStream::RemoveSpool() {
    if (spool_ >= 0) {
        close(spool_);
        spool_ = -1;
        std::error_code ec;
        std::filesystem::remove(spoolPath_, ec);
    }
}

void ContainerStream::Add(AnsiString name, std::string_view data, unsigned char type) {
    if (!kvr::WriteAll(spool_, data)) {
        throw ContainerError("cannot write " + spoolPath_.string());
    }
    records_.push_back({std::move(name), static_cast<std::int64_t>(data.size()), type});
}

void ContainerStream::Finish() {
    const std::string directory = ContainerDirectory(records_);
    // The spool is open for writing only; it is read through a descriptor of
    // its own, never through a link put in its place.
    const int spool = ::open(spoolPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (spool < 0) {
        throw ContainerError("cannot read back " + spoolPath_.string());
    }
    try {
        WriteReplacing(path_, [&](int fd) {
            if (!kvr::WriteAll(fd, directory)) {
                return false;
            }
            std::vector<char> block(1 << 20);
            ssize_t read = 0;
            while ((read = ::read(spool, block.data(), block.size())) > 0) {
                if (!kvr::WriteAll(fd, std::string_view(block.data(), static_cast<std::size_t>(read)))) {
                    return false;
                }
            }
            return read == 0;
        });
    } catch (const ContainerError&) {
        close(spool);
        throw;
    }
    close(spool);
    RemoveSpool();
}
