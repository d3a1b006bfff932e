#include "SolidJpeg.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kvrtest {

namespace {

// Writes bits most significant first, with the 0xFF byte stuffing of a scan.
class BitWriter {
public:
    void Put(unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = static_cast<unsigned>(byte_ << 1U) | ((value >> static_cast<unsigned>(i)) & 1U);
            if (++filled_ == 8) {
                Flush();
            }
        }
    }
    std::string Finish() {
        while (filled_ != 0) {
            Put(1, 1); // pad with ones
        }
        return out_;
    }

private:
    void Flush() {
        out_ += static_cast<char>(byte_);
        if (byte_ == 0xFF) {
            out_ += '\0';
        }
        byte_ = 0;
        filled_ = 0;
    }
    std::string out_;
    unsigned byte_ = 0;
    int filled_ = 0;
};

void Marker(std::string& out, unsigned char code, const std::vector<unsigned char>& body) {
    out += '\xFF';
    out += static_cast<char>(code);
    const std::size_t length = body.size() + 2;
    out += static_cast<char>(length >> 8U);
    out += static_cast<char>(length & 0xFFU);
    out.append(body.begin(), body.end());
}

// The DC coefficient of a flat block of `value` with a quantisation of 1.
int FlatDc(double value) {
    return static_cast<int>(std::lround(8.0 * (value - 128.0)));
}

// A DC difference: its size category (as a 4-bit code of our own table) and
// its magnitude bits.
void PutDc(BitWriter& bits, int value) {
    int category = 0;
    for (int magnitude = std::abs(value); magnitude != 0; magnitude >>= 1) {
        ++category;
    }
    bits.Put(static_cast<unsigned>(category), 4);
    if (category > 0) {
        const int coded = value >= 0 ? value : value + (1 << category) - 1;
        bits.Put(static_cast<unsigned>(coded), category);
    }
    bits.Put(0, 1); // end of block: no AC coefficients
}

} // namespace

std::string SolidJpeg(TColor color) {
    const auto rgb = static_cast<unsigned>(color);
    const double r = rgb & 0xFFU;
    const double g = (rgb >> 8U) & 0xFFU;
    const double b = (rgb >> 16U) & 0xFFU;
    const std::array<double, 3> ycc = {0.299 * r + 0.587 * g + 0.114 * b,
                                       128.0 - 0.168736 * r - 0.331264 * g + 0.5 * b,
                                       128.0 + 0.5 * r - 0.418688 * g - 0.081312 * b};
    std::string out = "\xFF\xD8";
    std::vector<unsigned char> quant(65, 1);
    quant[0] = 0;
    Marker(out, 0xDB, quant);
    Marker(out, 0xC0, {8, 0, 8, 0, 8, 3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
    // DC: twelve categories, all four bits long. AC: the end of block alone, one bit.
    std::vector<unsigned char> dc = {0x00, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (unsigned char category = 0; category < 12; ++category) {
        dc.push_back(category);
    }
    Marker(out, 0xC4, dc);
    Marker(out, 0xC4, {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
    Marker(out, 0xDA, {3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0});
    BitWriter bits;
    for (const double component : ycc) {
        PutDc(bits, FlatDc(component));
    }
    out += bits.Finish();
    out += "\xFF\xD9";
    return out;
}

} // namespace kvrtest
