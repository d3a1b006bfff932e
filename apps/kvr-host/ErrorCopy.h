#pragma once

#include <ostream>
#include <streambuf>
#include <string>

// A stream buffer that passes everything on to a stream (standard error) and
// keeps a copy, so that what a failed start wrote there can be shown in a
// window too.
class ErrorCopy : public std::streambuf {
public:
    explicit ErrorCopy(std::ostream& out) : out_(out) {}
    const std::string& Text() const { return text_; }

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::ostream& out_;
    std::string text_;
};
