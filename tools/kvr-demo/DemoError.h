#pragma once

#include <stdexcept>

// A fault in the demo content's sources or in making it, said so that its
// author can mend it.
class DemoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
