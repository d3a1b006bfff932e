#pragma once

#include "content/ResDatFile.h"

#include <istream>
#include <memory>
#include <streambuf>
#include <vector>

// An input stream over a copy of one container entry. A name that is not in
// the container gives an empty stream.
class memistream {
public:
    memistream(RESDATFILE& reader, const AnsiString& name);
    memistream(const memistream&) = delete;
    memistream& operator=(const memistream&) = delete;
    ~memistream();

    std::vector<char> buffer; // the entry's bytes (those the file holds), no terminating zero added
    std::int32_t length = 0;  // bytes in buffer
    std::unique_ptr<std::istream> stream;

private:
    struct BufferView : std::streambuf {
        BufferView(char* begin, char* end) { setg(begin, begin, end); }
    };
    std::unique_ptr<BufferView> view;
};
