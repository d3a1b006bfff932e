#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <string_view>

struct heif_context;
struct heif_image_handle;

namespace studio {

// A HEIF photo (HEIC, as phones save them) read through libheif: its size
// known before anything is decoded, the picture turned as the file says.
class HeifPicture {
public:
    // Whether the bytes are a HEIF file libheif reads.
    static bool Is(std::string_view bytes);

    // Reads the file's structure, not its pictures; the bytes must outlive
    // it. Throws StudioError when it is no HEIF file libheif reads.
    explicit HeifPicture(std::string_view bytes);
    ~HeifPicture();
    HeifPicture(const HeifPicture&) = delete;
    HeifPicture& operator=(const HeifPicture&) = delete;

    // The primary picture's size as shown (after its rotation).
    QSize Size() const;
    // The primary picture, decoded. Throws StudioError when it does not
    // decode whole (a file cut short).
    QImage Decode() const;

private:
    struct ContextFree {
        void operator()(heif_context* context) const;
    };
    struct HandleRelease {
        void operator()(heif_image_handle* handle) const;
    };
    std::unique_ptr<heif_context, ContextFree> context_;
    std::unique_ptr<heif_image_handle, HandleRelease> handle_;
};

} // namespace studio
