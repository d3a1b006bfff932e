#pragma once

#include <stdexcept>
#include <string>

namespace studio {

// Work the content cannot take, or a file that cannot be used. The message
// is Polish, for the therapist; `item` is the index of the item it is about
// in the work's list, or -1.
class StudioError : public std::runtime_error {
public:
    explicit StudioError(const std::string& message, int itemIndex = -1)
        : std::runtime_error(message), item(itemIndex) {}
    int item = -1;
};

} // namespace studio
