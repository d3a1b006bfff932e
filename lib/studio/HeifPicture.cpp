#include "studio/HeifPicture.h"

#include "studio/StudioError.h"

#include <libheif/heif.h>

#include <climits>

namespace studio {
namespace {

void Check(const heif_error& error, const char* what) {
    if (error.code != heif_error_Ok) {
        throw StudioError(std::string(what) + " (" + error.message + ")");
    }
}

} // namespace

void HeifPicture::ContextFree::operator()(heif_context* context) const {
    heif_context_free(context);
}

void HeifPicture::HandleRelease::operator()(heif_image_handle* handle) const {
    heif_image_handle_release(handle);
}

bool HeifPicture::Is(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.size() <= INT_MAX &&
           heif_check_filetype(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                               static_cast<int>(bytes.size())) == heif_filetype_yes_supported;
}

HeifPicture::HeifPicture(std::string_view bytes) : context_(heif_context_alloc()) {
    Check(heif_context_read_from_memory_without_copy(context_.get(), bytes.data(), bytes.size(), nullptr),
          "zdjęcie HEIC jest niepełne albo uszkodzone");
    heif_image_handle* handle = nullptr;
    Check(heif_context_get_primary_image_handle(context_.get(), &handle), "zdjęcie HEIC nie ma obrazka");
    handle_.reset(handle);
}

HeifPicture::~HeifPicture() = default;

QSize HeifPicture::Size() const {
    return {heif_image_handle_get_width(handle_.get()), heif_image_handle_get_height(handle_.get())};
}

QImage HeifPicture::Decode() const {
    heif_image* decoded = nullptr;
    Check(
        heif_decode_image(handle_.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr),
        "zdjęcie HEIC jest niepełne albo uszkodzone: nie można go odczytać w całości");
    int stride = 0;
    std::uint8_t* pixels = heif_image_get_plane(decoded, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (pixels == nullptr || width <= 0 || height <= 0) {
        heif_image_release(decoded);
        throw StudioError("zdjęcie HEIC jest niepełne albo uszkodzone: nie można go odczytać w całości");
    }
    // The picture stays in libheif's memory, released with the last copy.
    return QImage(
        pixels, width, height, stride, QImage::Format_RGB888,
        [](void* image) { heif_image_release(static_cast<heif_image*>(image)); }, decoded);
}

} // namespace studio
