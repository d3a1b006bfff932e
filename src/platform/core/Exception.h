#pragma once

#include "AnsiString.h"

#include <exception>
#include <string>

// The framework's exception: a cp1250 message. what() gives it in UTF-8.
class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : message_(std::move(message)), utf8_(message_.ToUtf8()) {}
    const AnsiString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    AnsiString message_;
    std::string utf8_;
};

// A text that does not convert to a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
